#pragma once

// A vertex of a chart's coloured strips and lines: the colour rounded to
// bytes, the alpha held in 0..255.

#include "graphics/display/GLDraw.h"

#include <algorithm>
#include <cstdint>

namespace chart_vertex {

inline GLColoredVertex ColoredVertex(float x, float y, const GLColor& c, int32_t alpha)
{
    GLColoredVertex v;
    v.x = x;
    v.y = y;
    v.r = uint8_t(c.r * 255 + 0.5f);
    v.g = uint8_t(c.g * 255 + 0.5f);
    v.b = uint8_t(c.b * 255 + 0.5f);
    v.a = uint8_t(std::clamp(alpha, 0, 255));
    return v;
}

} // namespace chart_vertex
