#include "engine/core/Clock.h"

#include <ctime>

uint64_t GetTickMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

bool CountDown(float& timer, float elapsed)
{
    if (timer <= 0)
        return false;
    timer -= elapsed;
    return timer <= 0;
}
