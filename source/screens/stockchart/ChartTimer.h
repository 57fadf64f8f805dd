#pragma once

#include "engine/core/Clock.h"

// The one-shot timers of the chart screens' request steps: they run down as
// the engine's CountDown does, and the tick that fires one leaves it at
// exactly 0, the stopped value the steps arm and test against.
inline bool CountDownToStop(float& timer, float elapsed)
{
    if (!CountDown(timer, elapsed))
        return false;
    timer = 0;
    return true;
}
