#pragma once

#include "globalfunc/ChartScale.h"

#include <utility>

// A price scale about the middle of the values in view: one nice span tall
// (AxisSpanForValue of the distance from `low` to `high`); its top, then its
// bottom.
inline std::pair<float, float> CentredAxis(float high, float low)
{
    const float span = AxisSpanForValue(high - low);
    const float middle = (high + low) / 2;
    return { middle + span / 2, middle - span / 2 };
}
