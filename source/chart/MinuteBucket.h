#pragma once

#include <cstdint>

// Which live minute bar a match belongs to. A bar is named by its end: a
// match strictly inside a period belongs to the bar ending at the period's
// next boundary, a match exactly on a boundary to the bar ending there.
// Bars of fewer than 60 minutes end at 13:30 at the latest (the closing
// auction trades then); hourly bars are not capped (13:20 ends at 14:00).
struct MinuteBucket {
    bool valid { false };   // false for a match after 13:59 (no bar)
    int32_t endSeconds { 0 }; // the bar's end in seconds after 09:00
    int32_t hour { 0 };
    int32_t minute { 0 };

    static constexpr int32_t kSessionStartSeconds = 9 * 3600;
    static constexpr int32_t kSessionCloseSeconds = 16200; // 13:30 after 09:00
    static constexpr int32_t kLastHour = 13;

    static MinuteBucket For(int32_t minutesPerBar, int32_t hour, int32_t minute, int32_t second);
};
