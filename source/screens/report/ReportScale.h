#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The period rows of the report charts and the scale arithmetic their
// writers share. Plain values; no locks.

// One period of a report series: its label and up to eight values, each with
// a flag telling that the value is not a plain number. Rows run newest first.
struct SeriesRow {
    static constexpr int kValues = 8;
    // A value the data set did not carry.
    static constexpr double kAbsent = 100000000.0;
    // Values at or above this stay out of the filtered scales.
    static constexpr double kAbsentFloor = 99999999.0;
    // Money is kept in units of this many dollars.
    static constexpr double kMoneyUnit = 100000.0;

    std::string label;
    double value[kValues] {};
    uint8_t missing[kValues] {};
};

// A tick label of a chart axis: its text and its offset below the top of the
// chart panel.
struct ReportAxisTick {
    std::string text;
    int32_t yOffset { 0 };
};

namespace report_scale {

// Quarter label of a performance label "YYYYQQ": "4Q23" for "202304"; the
// label unchanged when it is shorter than six characters.
std::string QuarterLabel(const std::string& performanceLabel);
// Quarter label of a dividend: "3Q24" for quarter 3 of the year "2024".
std::string DividendQuarterLabel(int32_t quarter, const std::string& yearLabel);

// A value range collected from the rows in view. Non-finite values never
// enter it.
struct Range {
    float min { 1e9f };
    float max { -1e9f };
    static Range Seeded(float seed) { return Range { seed, -seed }; }
    void Take(double value);
};

enum class Fit { Standard, ZeroIncluding, TopKept };

// The fitted limits of one scale: `fitted` false when the values have no
// spread (the scale then reads 0 to 0 and has no ticks).
struct FitResult {
    bool fitted { false };
    float top { 0 };
    float bottom { 0 };
    int32_t step { 0 };
    int32_t intervals { 0 };
};

// Limits are clamped to the 32-bit range before they are truncated.
FitResult FitScale(Range range, Fit fit, bool fallback);

enum class TickFormat { None, Whole, Percent, Unit };

// The ticks of a fitted scale, bottom first: entry k at int(base - k * (spacing / n)).
std::vector<ReportAxisTick> MakeTicks(const FitResult& fit, TickFormat format, float baseHeight, float spacingHeight);

// The period window of one chart: slots shown and the scroll bar's range.
struct Window {
    int32_t visible { 0 };
    int32_t max { 0 };
    int32_t position { 0 };
};
constexpr int32_t kDefaultPeriods = 10;
constexpr int32_t kFewestPeriods = 5;

// The window over `rows` rows showing the newest periods.
Window DefaultWindow(int32_t rows);
// The wheel zoom: `delta` steps fewer periods, at least five (never more
// than the rows), the right edge kept on the same period where it can.
Window ZoomWindow(int32_t rows, Window old, float delta);

} // namespace report_scale
