#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/report/StatementRow.h"

// One period of the statement chart: a value per series (0 = none) and the
// period label under it (empty for most quarterly points).
struct ChartPoint {
    double value[5] {};
    std::string label;
};

// A scale label of the statement chart, `yOffset` pixels below the panel top.
struct AxisTick {
    std::string text;
    int32_t yOffset { 0 };
};

namespace statement {

constexpr size_t kVisiblePeriods = 20;

// The chart points of `function` for `type` (0 quarterly, 1 trailing, 2
// annual), oldest first; `slots` gets the chart slot of each series. `label`
// formats a year.
std::vector<ChartPoint> BuildChartPoints(const StatementRows& rows, int function, int type,
                                         std::vector<int>& slots);

// The scale over the newest 20 points: a step from a quarter of the spread
// (its first digit plus one, in its order of magnitude) and the multiples of
// it around the values. False, with nothing changed, when the values do not
// span a range.
struct ChartScale {
    double max { 0 };
    double min { 0 };
    double step { 0 };
    int64_t bottom { 0 }; // scale min = bottom x step
    int64_t top { 0 };    // scale max = top x step
};
bool FindChartScale(const std::vector<ChartPoint>& points, ChartScale& scale);

// The step of a spread: q printed with no decimals, (first digit + 1) x
// 10^(length - 1).
double ChartStep(double spread);

} // namespace statement
