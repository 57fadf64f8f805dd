#pragma once

#include "chart/ChartBar.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Folds a match of `date` ("YYYY/MM/DD") into minute bars of `minutes`
// (oldest first, each bar's dateText2 "YYYY/MM/DD HH:mm" naming its end, HH:mm
// from display text `hourMinuteText`): the bar of the match's slot takes the
// price, else a new bar opens at it. A bar's volume is the day's cumulative
// volume less that of the bar before on the same day. A match after 13:59
// changes nothing.
// The running minute of an intraday chart for a match at `matchTime`
// ("YYYY/MM/DD hh:mm:ss"): the seconds from 09:00 to the end of the minute
// the match lies in. A minute is named by its end and holds its own first
// second, as the day's minute bars are keyed (09:01 holds 09:00:00 to
// 09:00:59): a match at 10:15:00 is in the 10:16 minute, not in the 10:15 bar
// that has already closed. The day's minutes end at 13:30 at the latest; a
// match before 09:00 keeps its negative offset. False, with `seconds`
// untouched, for a text that is not such a time.
bool IntradayMinuteEnd(const std::string& matchTime, int32_t& seconds);

void MergeMinuteMatch(std::vector<ChartBar>& bars, int32_t minutes, const std::string& date, int32_t hour,
                      int32_t minute, int32_t second, float price, int32_t cumulative, int32_t hourMinuteText);
