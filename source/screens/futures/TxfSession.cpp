/*
 * Turns clock times and date texts into the times that minute bars are filed under, and tells
 * whether two bars share a week or a night session. A bar time is found by counting seconds from
 * the session start, rounding up to the end of the period, capping at the session length and
 * converting back to a clock time. The readers of text report failure through their return value,
 * which callers must test before using the outputs. No state is kept between calls.
 */
#include "screens/futures/TxfSession.h"

#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <cstdio>

namespace txfsession {

namespace {

constexpr int32_t kRegularStartSeconds = 31500; // 08:45:00
constexpr int32_t kRegularLength = 18000;
constexpr int32_t kNightLength = 50400;
constexpr int32_t kNightStartSeconds = 54000; // 15:00:00
constexpr int32_t kFromPreviousEvening = 32400; // 15:00 to midnight
constexpr int32_t kFirstQuarter = 900;          // 08:45 to 09:00
constexpr int32_t kHourSeconds = 3600;
constexpr int32_t kDaySeconds = 86400;
constexpr int32_t kNightSplitHour = 6;

// The end of the period of `p` seconds that offset t falls in.
int32_t PeriodEnd(int32_t t, int32_t p)
{
    // A time exactly on a boundary belongs to the period ending there: with p at 300, 300 stays
    // 300 and 301 becomes 600. p must not be 0, which both callers rule out first.
    if (t % p > 0)
        t = (t / p + 1) * p;
    return t;
}

bool ReadDateOnly(const std::string& text, int& y, int& m, int& d)
{
    return text.size() >= kDateLength && std::sscanf(text.c_str(), "%04d/%02d/%02d", &y, &m, &d) == 3;
}

} // namespace

MinuteBarTime RegularBarTime(int32_t minutes, int32_t hour, int32_t minute, int32_t second)
{
    MinuteBarTime out;
    if (minutes <= 0)
        return out;
    const int32_t t = PeriodEnd(hour * kHourSeconds + minute * 60 + second - kRegularStartSeconds, minutes * 60);
    // The last period may run past the close, so its bar is filed at 13:45 at the latest.
    const int32_t c = std::min(t, kRegularLength);
    // From 09:00 on, hours are counted from 9 after taking off the first quarter. For 5-minute
    // bars, 09:02:10 is offset 1030, which rounds to 1200 and gives 09:05.
    if (t > kFirstQuarter - 1) {
        out.hour = (c - kFirstQuarter) / kHourSeconds + 9;
        out.minute = ((c - kFirstQuarter) % kHourSeconds) / 60;
    } else {
        out.hour = kRegularStartHour;
        out.minute = (c % kHourSeconds) / 60 + kRegularStartMinute;
    }
    out.valid = true;
    return out;
}

MinuteBarTime NightBarTime(int32_t minutes, int32_t hour, int32_t minute, int32_t second)
{
    MinuteBarTime out;
    if (minutes <= 0)
        return out;
    // Hours before 6 belong to the session begun the evening before, so the nine hours up to
    // midnight are added instead of 15:00 being taken off.
    const int32_t since = hour >= kNightSplitHour ? hour * kHourSeconds - kNightStartSeconds
                                                  : hour * kHourSeconds + kFromPreviousEvening;
    const int32_t t = PeriodEnd(since + minute * 60 + second, minutes * 60);
    const int32_t c = std::min(t, kNightLength);
    // The remainder carries the hour past midnight: a 5-minute bar for 23:58:30 ends at offset
    // 32400, which is 15 + 9 = 24 and becomes 00:00.
    out.hour = (kNightStartHour + c / kHourSeconds) % 24;
    out.minute = (c % kHourSeconds) / 60;
    out.valid = true;
    return out;
}

bool ReadStamp(const std::string& text, int32_t v[6])
{
    static constexpr size_t kWidths[6] = { 4, 2, 2, 2, 2, 2 };
    size_t at = 0;
    for (int k = 0; k < 6; ++k) {
        if (text.size() < at + kWidths[k])
            return false;
        int32_t value = 0;
        for (size_t i = at; i < at + kWidths[k]; ++i) {
            // Checks digits only, not ranges. On failure the fields read so far stay in v, and
            // text after the fourteenth digit is ignored.
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        v[k] = value;
        at += kWidths[k];
    }
    return true;
}

bool LabelSeconds(const std::string& label, int64_t& seconds, int32_t& hour)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Five fields are enough: a label without seconds counts as second 0.
    if (std::sscanf(label.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &y, &mo, &d, &h, &mi, &s) < 5)
        return false;
    seconds = TaiwanEpochSeconds(y, mo, d, h, mi, s);
    hour = h;
    return true;
}

bool SessionBase(const std::string& label, int32_t hour, int32_t minute, int64_t& seconds)
{
    int y = 0, mo = 0, d = 0;
    if (!ReadDateOnly(label, y, mo, d))
        return false;
    // Only the label's date is used; the clock comes from the arguments.
    seconds = TaiwanEpochSeconds(y, mo, d, hour, minute, 0);
    return true;
}

bool IsSameTradingWeek(const std::string& a, const std::string& b)
{
    int ya = 0, ma = 0, da = 0, yb = 0, mb = 0, db = 0;
    if (!ReadDateOnly(a, ya, ma, da) || !ReadDateOnly(b, yb, mb, db))
        return false;
    return ya == yb && WeekOfYear(ya, ma, da) == WeekOfYear(yb, mb, db);
}

bool IsSameNightSession(const std::string& bar, const std::string& previous)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    int py = 0, pmo = 0, pd = 0, ph = 0, pmi = 0;
    if (std::sscanf(bar.c_str(), "%04d/%02d/%02d %02d:%02d", &y, &mo, &d, &h, &mi) != 5 ||
        std::sscanf(previous.c_str(), "%04d/%02d/%02d %02d:%02d", &py, &pmo, &pd, &ph, &pmi) != 5)
        return false;
    if (d == pd && h >= kNightStartHour && ph >= kNightStartHour)
        return true;
    if (d == pd && h < kNightSplitHour && ph < kNightStartHour + 1)
        return true;
    // After midnight the bar before may still be from the evening, when the day numbers differ:
    // 00:05 after 23:55 is one session.
    return h < kNightSplitHour && ph >= kNightStartHour;
}

bool SortsBefore(const std::string& a, const std::string& b)
{
    // Text order equals time order only while the labels are zero-padded and run from year down to
    // second.
    return a.compare(b) < 0;
}

std::string PreviousDay(const std::string& date)
{
    int y = 0, mo = 0, d = 0;
    if (!ReadDateOnly(date, y, mo, d))
        return std::string();
    // Starting from noon keeps the result well inside the day before, clear of either midnight.
    const time_t noon = time_t(TaiwanEpochSeconds(y, mo, d, 12, 0, 0) - kDaySeconds);
    tm t {};
    TaiwanTimeAt(noon, t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

} // namespace txfsession
