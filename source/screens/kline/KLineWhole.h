#pragma once

#include <algorithm>
#include <cstdint>

// A server or computed value as a whole number: truncated toward zero and
// held inside the int32 range (casting a larger float is undefined); NaN
// gives 0.
inline int32_t KLineWhole(double value)
{
    constexpr double kLimit = 2147483000.0;
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -kLimit, kLimit));
}
