#pragma once

#include "graphics/display/GLDraw.h"

// The colours every chart draws its frames, grids and change bars in, one
// palette for the K-line, tile and intraday charts.
namespace chart_colours {

constexpr GLColor kRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kWhite { 1, 1, 1, 1 };
// The hour lines and the frame's grid.
constexpr GLColor kGrid { 0.3f, 0.3f, 0.3f, 1 };

} // namespace chart_colours
