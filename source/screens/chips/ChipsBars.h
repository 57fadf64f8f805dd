#pragma once

#include "chart/ChartBar.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;

// A daily bar of the chips page: the K-line with its 5-, 10-, 20- and
// 60-bar averages, and the chosen branch's trading that day. dateKey holds
// the eight-digit date, shortLabel text 106, dateText text 107 and
// dateText2 text 103.
struct ChipsBar : ChartBar {
    int32_t branchNet { 0 };  // shares
    int32_t branchBuy { 0 };
    int32_t branchSell { 0 };
    bool inRange { false };   // rangeStart <= date <= rangeEnd, as texts
};

// The page shows at most this many of the newest daily bars.
constexpr size_t kChipsMostBars = 120;

// The newest daily K-line records as bars, oldest first, with their
// averages and in-range flags.
std::vector<ChipsBar> ChipsBuildBarSeries(const GameCenter& center, const std::string& rangeStart,
                                          const std::string& rangeEnd);
// The number the digits of date[from, from + length) spell, up to the first
// non-digit (0 when there is none): a year, month or day of a date text.
int32_t ChipsDatePart(const std::string& date, size_t from, size_t length);

// The mean close of the `period` bars ending at bar j, 0 while fewer exist.
float ChipsBarAverage(const std::vector<ChipsBar>& bars, size_t j, size_t period);

// Scales of the visible bars [first, first + count).
struct ChipsScales {
    bool valid { false };
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t highest { 0 }; // bar indexes
    int32_t lowest { 0 };
    int32_t volumeMax { 100 };
    int32_t branchNetMax { 0 }; // units; 0 hides the branch-net chart
};
ChipsScales ChipsComputeScales(const std::vector<ChipsBar>& bars, int32_t first, int32_t count);
