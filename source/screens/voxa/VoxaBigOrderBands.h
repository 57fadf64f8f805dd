#pragma once

// The bands of the Voxa big-order and net-funds panels, apart from GL: each
// band has a title strip on top and a plot whose zero line is in its
// middle; values are vertical columns from the zero line, red up for a
// value above 0 and green down below it.

#include "graphics/display/GLDraw.h"

#include <array>
#include <vector>

namespace voxa {

constexpr int32_t kBigOrderBands = 4;

struct OrderBand {
    float plotTop { 0 };
    float plotBottom { 0 };
    float zeroY { 0 };
    float half { 0 }; // pixels from the zero line to the plot's edge
};

// `count` bands over a panel at `top`, `height` high, leaving `labelHeight`
// at the bottom for the scale labels and `titleHeight` on top of each band.
std::vector<OrderBand> OrderBandsOf(float top, float height, float labelHeight, float titleHeight, int32_t count);

// The columns of the four big-order bands, as coloured line pairs drawn in
// one call: per point x[i] and values[i][band]; a band whose scale is 0 or
// less, and a value of 0, add nothing.
GLColoredList BuildBigOrderColumns(const std::vector<float>& x,
                                   const std::vector<std::array<int64_t, kBigOrderBands>>& values,
                                   const std::array<int64_t, kBigOrderBands>& scales,
                                   const std::vector<OrderBand>& bands);

} // namespace voxa
