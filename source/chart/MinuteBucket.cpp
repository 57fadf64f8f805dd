/*
 * Assigns live matches to minute bars and folds them into a bar list. MergeMinuteMatch asks
 * MinuteBucket::For for the slot, then updates the last bar or appends a new one. Only the last
 * bar is compared, so matches have to come in time order. IntradayMinuteEnd stands apart and
 * counts boundaries differently: a match on a full minute belongs to the minute that starts there.
 */
#include "chart/MinuteBucket.h"

#include "engine/tables/StringPreset.h"

#include <algorithm>
#include <climits>
#include <cstdio>

// Counts seconds from 09:00 and rounds up to a multiple of the period. For 5-minute bars, 10:02:30
// is 3750 seconds; 3750 / 300 is 12, so the end is 13 * 300 = 3900, which reads 10:05. At exactly
// 3900 the remainder is 0 and the end stays there.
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

bool IntradayMinuteEnd(const std::string& matchTime, int32_t& seconds)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char a = 0, b = 0, c = 0, d = 0;
    // All ten conversions must succeed: six numbers and four separators. The separators are read
    // but not compared, so other characters in their places pass too.
    if (std::sscanf(matchTime.c_str(), "%d%c%d%c%d %d%c%d%c%d", &year, &a, &month, &b, &day, &hour, &c, &minute, &d,
                    &second) != 10)
        return false;
    // A second of 60 is let through, as a leap second is written.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    const int32_t t = hour * 3600 + minute * 60 + second - MinuteBucket::kSessionStartSeconds;
    seconds = t < 0 ? t : std::min(t / 60 * 60 + 60, MinuteBucket::kSessionCloseSeconds);
    return true;
}

void MergeMinuteMatch(std::vector<ChartBar>& bars, int32_t minutes, const std::string& date, int32_t hour,
                      int32_t minute, int32_t second, float price, int32_t cumulative, int32_t hourMinuteText)
{
    const MinuteBucket slot = MinuteBucket::For(minutes, hour, minute, second);
    if (!slot.valid)
        return;
    constexpr size_t kDayChars = 10; // "YYYY/MM/DD"
    const std::string slotText = GetText(hourMinuteText, slot.hour, slot.minute);
    const std::string slotDate = date + " " + slotText;
    // Compares the first ten characters with the whole of `date`, so a `date` of another length
    // matches no bar.
    auto sameDay = [&date](const ChartBar& bar) { return bar.dateText2.compare(0, kDayChars, date) == 0; };
    // Volumes from replies and feeds: the difference is held inside int32.
    auto since = [cumulative](const ChartBar& bar) {
        return int32_t(std::clamp<int64_t>(int64_t(cumulative) - bar.rawVolume, INT32_MIN, INT32_MAX));
    };
    if (!bars.empty() && bars.back().dateText2 == slotDate) {
        ChartBar& last = bars.back();
        last.shortLabel = slotText;
        last.close = price;
        last.high = std::max(last.high, price);
        last.low = std::min(last.low, price);
        // The volume is worked out anew from the bar before, not added up, so a repeated match
        // does not count twice. With 1200 kept there, a cumulative 1500 gives 300 and a later 1650
        // gives 450.
        const ChartBar* before = bars.size() > 1 ? &bars[bars.size() - 2] : nullptr;
        last.volume = before && sameDay(*before) ? since(*before) : cumulative;
        last.rawVolume = cumulative;
        return;
    }
    ChartBar bar;
    bar.shortLabel = slotText;
    bar.dateText2 = slotDate;
    bar.open = bar.close = bar.high = bar.low = price;
    bar.rawVolume = cumulative;
    // The last bar is still the one before at this point, so this must precede the push_back. The
    // first bar of a day takes the whole cumulative volume.
    bar.volume = !bars.empty() && sameDay(bars.back()) ? since(bars.back()) : cumulative;
    bars.push_back(std::move(bar));
}
