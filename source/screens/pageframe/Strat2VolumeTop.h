#pragma once

#include "engine/core/CheckedNumber.h"

#include <cstdint>

// The rounded top of a volume axis: the next whole hundred below 1000, the
// next whole thousand from 1000 on (999 gives 1000, 1000 gives 2000). A
// volume near the 32-bit limit (a hostile reply, clamped as read) has no
// step above it: the axis then ends at the volume itself.
inline int32_t RoundedVolumeTop(int32_t largest)
{
    constexpr int32_t kFineStep = 100, kStep = 1000;
    const int32_t step = largest < kStep ? kFineStep : kStep;
    return CheckedIntOr<int32_t>((int64_t(largest) / step + 1) * step, largest);
}
