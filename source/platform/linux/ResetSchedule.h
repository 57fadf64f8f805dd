#pragma once

#include <cstdint>
#include <ctime>

// When the market data of the previous session is dropped: at 08:25:30,
// 08:30:00, 09:00:00 and 14:45:30 Taiwan time each day. A reset is due when
// the latest of these instants at or before now (today's, or yesterday's
// last one before the first of the day) lies after the last reset, so an
// instant slept through still resets once as soon as the program runs again,
// and never twice. Records are Taiwan calendar times (see TaiwanTime.h).
struct ResetInstant {
    int hour;
    int minute;
    int second;
};

constexpr ResetInstant kResetInstants[] = { { 8, 25, 30 }, { 8, 30, 0 }, { 9, 0, 0 }, { 14, 45, 30 } };
constexpr int kResetInstantCount = 4;

// The index in kResetInstants of the instant that makes a reset due, or -1.
int DueResetInstant(const tm& lastReset, const tm& now);

// Seconds between two readings of the 32-bit millisecond tick, correct across
// its wrap at 2^32.
float ElapsedTickSeconds(uint32_t now, uint32_t last);
