#pragma once

#include <cstdint>
#include <cstdlib>

// Colours as GLTestContext::ReadPixel packs them (red in the lowest byte),
// for the drawing tests' pixel checks.
namespace gltest {

inline uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
}

// Each of red, green and blue within `tolerance` of the expected.
inline bool Near(uint32_t actual, uint32_t expected, int tolerance = 4)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((actual >> shift) & 255) - int((expected >> shift) & 255)) > tolerance)
            return false;
    return true;
}

} // namespace gltest
