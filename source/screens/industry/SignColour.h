#pragma once

#include "graphics/controls/VCColor.h"

namespace industry {

// A figure drawn by its sign: a rise red, a fall green, no change white.
inline VCColor SignColour(float value)
{
    if (value > 0)
        return VCColor { 0.882f, 0.231f, 0.231f, 1 };
    if (value < 0)
        return VCColor { 0.192f, 0.663f, 0.192f, 1 };
    return VCColor { 1, 1, 1, 1 };
}

} // namespace industry
