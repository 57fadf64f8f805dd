#pragma once

#include "graphics/display/GLDraw.h"

// The frames of the high and low marks every price chart stamps beside its
// extremes (the K-line charts and the intraday charts alike).
namespace chart_marks {

constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };

} // namespace chart_marks
