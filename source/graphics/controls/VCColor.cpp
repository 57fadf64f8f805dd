/*
 * Converts between float colours and 32-bit packed ones: PackColor goes through ClampedByte,
 * PackColorUnclamped through RawByte and its saturating TruncToInt.
 */
#include "graphics/controls/VCColor.h"

#include <cmath>
#include <limits>

int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

namespace {

uint32_t ClampedByte(float channel)
{
    // Negated so that NaN, which fails the comparison, gives 0 as well.
    if (!(channel > 0))
        return 0;
    if (channel > 1)
        channel = 1;
    return uint32_t(channel * 255.0f);
}

uint32_t RawByte(float channel)
{
    return uint32_t(TruncToInt(double(channel * 255.0f)));
}

} // namespace

uint32_t PackColor(const VCColor& c)
{
    return ClampedByte(c.r) | ClampedByte(c.g) << 8 | ClampedByte(c.b) << 16 | ClampedByte(c.a) << 24;
}

uint32_t PackColorUnclamped(const VCColor& c)
{
    // Sums let an overflow carry: a red of 2 gives 510, which is 254 in the red byte plus 1 in
    // green.
    return RawByte(c.r) + (RawByte(c.g) << 8) + (RawByte(c.b) << 16) + (RawByte(c.a) << 24);
}

VCColor UnpackColor(uint32_t v)
{
    return VCColor { float(v & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float((v >> 16) & 255) / 255.0f,
                     float(v >> 24) / 255.0f };
}
