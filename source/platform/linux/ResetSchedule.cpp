#include "platform/linux/ResetSchedule.h"

namespace {

constexpr time_t kSecondsPerDay = 86400;

// The record as seconds, its fields read as UTC (no zone rules apply).
time_t AsSeconds(const tm& record)
{
    tm copy = record;
    copy.tm_isdst = 0;
    return timegm(&copy);
}

time_t InstantOnDay(time_t dayStart, const ResetInstant& instant)
{
    return dayStart + instant.hour * 3600 + instant.minute * 60 + instant.second;
}

} // namespace

int DueResetInstant(const tm& lastReset, const tm& now)
{
    const time_t nowSeconds = AsSeconds(now);
    tm midnight = now;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    const time_t today = AsSeconds(midnight);
    int index = -1;
    time_t latest = 0;
    for (int i = 0; i < kResetInstantCount; ++i) {
        const time_t at = InstantOnDay(today, kResetInstants[i]);
        if (at <= nowSeconds) {
            index = i;
            latest = at;
        }
    }
    if (index < 0) {
        index = kResetInstantCount - 1;
        latest = InstantOnDay(today - kSecondsPerDay, kResetInstants[index]);
    }
    return AsSeconds(lastReset) < latest ? index : -1;
}

float ElapsedTickSeconds(uint32_t now, uint32_t last)
{
    const uint32_t elapsed = now - last;
    return float(elapsed) / 1000.0f;
}
