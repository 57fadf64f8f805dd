#include "chart/MinuteBucket.h"

MinuteBucket MinuteBucket::For(int32_t minutesPerBar, int32_t hour, int32_t minute, int32_t second)
{
    MinuteBucket bucket;
    if (hour > kLastHour || minutesPerBar <= 0)
        return bucket;
    constexpr int32_t kHourMinutes = 60;
    const int32_t period = minutesPerBar * 60;
    const int32_t s = hour * 3600 + minute * 60 + second - kSessionStartSeconds;
    int32_t end = s % period <= 0 ? s : (s / period + 1) * period;
    if (minutesPerBar < kHourMinutes && end > kSessionCloseSeconds)
        end = kSessionCloseSeconds;
    bucket.valid = true;
    bucket.endSeconds = end;
    bucket.hour = end / 3600 + 9;
    bucket.minute = (end % 3600) / 60;
    return bucket;
}
