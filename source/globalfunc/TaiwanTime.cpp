/*
 * Turns moments into Taiwan calendar records and back, and answers questions about dates, weeks
 * and trading hours. A reading of the present starts at ClockNow, which asks the installed source
 * or the system; GetTaiwanNow adds the offset and breaks the sum down as UTC, and the window tests
 * compare the resulting hour and minute. The tests without a record fetch one and hand it to the
 * forms that take one. The clock pointer is shared by all threads, while the last broken-down
 * second is kept in each thread separately.
 */
#include "globalfunc/TaiwanTime.h"

#include "engine/text/TextParse.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

std::atomic<ClockSource> g_clock { nullptr };

tm TaiwanNow()
{
    // Starts zeroed, because GetTaiwanNow leaves its argument untouched when the moment cannot be
    // broken down.
    tm now {};
    GetTaiwanNow(now);
    return now;
}

int MinuteOfDay(const tm& t) { return t.tm_hour * 60 + t.tm_min; }

// Both end minutes count. The window must lie within one day: a start later than the end matches
// nothing.
bool MinutesWithin(const tm& t, int fromHour, int fromMinute, int toHour, int toMinute)
{
    int m = MinuteOfDay(t);
    return m >= fromHour * 60 + fromMinute && m <= toHour * 60 + toMinute;
}

int CompareTimeOfDay(const tm& t, int hour, int minute, int second)
{
    long a = (long(t.tm_hour) * 60 + t.tm_min) * 60 + t.tm_sec;
    long b = (long(hour) * 60 + minute) * 60 + second;
    return a < b ? -1 : a > b ? 1 : 0;
}

const int kMonthDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

} // namespace

void TaiwanTimeAt(time_t utcSeconds, tm& out)
{
    // With the offset added, the UTC fields read as Taiwan time: second 0 becomes 08:00 on 1
    // January 1970.
    time_t shifted = utcSeconds + kTaiwanOffsetSeconds;
    tm broken {};
    if (gmtime_r(&shifted, &broken))
        out = broken;
}

void AddMonthsToDate(int year, int month, int day, int months, tm& out)
{
    // The month may leave 1 to 12 here; TaiwanEpochSeconds carries it into the year.
    TaiwanTimeAt(time_t(TaiwanEpochSeconds(year, month + months, day, 0, 0, 0)), out);
}

// Release here pairs with acquire in GetClockSource: a thread that sees the new source also sees
// what was written before it was installed.
void SetClockSource(ClockSource source) { g_clock.store(source, std::memory_order_release); }

ClockSource GetClockSource() { return g_clock.load(std::memory_order_acquire); }

time_t ClockNow()
{
    ClockSource source = GetClockSource();
    return source ? source() : time(nullptr);
}

int64_t TaiwanEpochSeconds(int year, int month, int day, int hour, int minute, int second)
{
    // Days from the civil date (proleptic Gregorian), computed without the C
    // library so the machine's zone never enters.
    int64_t y = year;
    int64_t m = month - 1;
    // Carries whole years, rounding down. Month 14 of 2023 has m = 13 and becomes month 2 of 2024;
    // month 0 has m = -1 and becomes December of the year before.
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12 + 1;
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, after which the calendar repeats; the adjustment rounds down for
    // negative years too.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // The fraction gives the days before the month, counted from March: April gives (153 + 2) / 5
    // = 31.
    int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Shifts the count so that 1 January 1970 is day 0: 4 * 146097 + 135080 - 719468 = 0.
    int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second - kTaiwanOffsetSeconds;
}

void GetTaiwanNow(tm& out)
{
    // Every quote message asks: the broken-down time of the second asked
    // last is kept per thread, and worked out again only for another second.
    thread_local time_t keptAt = 0;
    thread_local tm kept {};
    thread_local bool haveKept = false;
    const time_t now = ClockNow();
    // The flag is needed because 0 is also a moment a clock may report, so keptAt alone cannot
    // show that nothing is kept yet.
    if (!haveKept || now != keptAt) {
        const time_t shifted = now + kTaiwanOffsetSeconds;
        tm broken {};
        if (!gmtime_r(&shifted, &broken))
            return;
        kept = broken;
        keptAt = now;
        haveKept = true;
    }
    out = kept;
}

// Uses the computer's own zone, so its hour can differ from GetTaiwanNow's for the same moment.
void GetLocalNow(tm& out)
{
    time_t now = ClockNow();
    tm broken {};
    if (localtime_r(&now, &broken))
        out = broken;
}

void GetTaiwanDateText(std::string& out)
{
    tm now = TaiwanNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    out = text;
}

double SecondsBetween(tm& a, tm& b)
{
    // Both records are calendar fields of one zone: UTC arithmetic gives the
    // plain difference, with no daylight-saving hour in between.
    a.tm_isdst = 0;
    b.tm_isdst = 0;
    return std::difftime(timegm(&a), timegm(&b));
}

bool IsTimeBetween(tm& t, tm& low, tm& high)
{
    time_t lo = timegm(&low);
    time_t hi = timegm(&high);
    time_t at = timegm(&t);
    // Both ends are included, and a low end later than the high one gives false.
    return at >= lo && at <= hi;
}

bool IsSameDay(const tm& a, const tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

void AddDays(tm& record, float days)
{
    // timegm normalises what it is given, so it works on a copy and record stays untouched if the
    // move is refused.
    tm copy = record;
    time_t base = timegm(&copy);
    float seconds = days * 86400.0f;
    // Keeps the cast to 32 bits in range: 24855 days still pass, 24856 leave the record as it was.
    // Fractions work as well, 0.5 being 43200 seconds.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 2147483648.0f)
        return;
    time_t moved = base + time_t(int32_t(seconds));
    tm broken {};
    if (gmtime_r(&moved, &broken))
        record = broken;
}

bool IsTimeAfter(const tm& record, int hour, int minute, int second)
{
    return CompareTimeOfDay(record, hour, minute, second) > 0;
}

bool IsTimeBefore(const tm& record, int hour, int minute, int second)
{
    return CompareTimeOfDay(record, hour, minute, second) < 0;
}

bool IsTimeAtOrAfter(const tm& record, int hour, int minute, int second)
{
    return CompareTimeOfDay(record, hour, minute, second) >= 0;
}

bool IsTimeAtOrBefore(const tm& record, int hour, int minute, int second)
{
    return CompareTimeOfDay(record, hour, minute, second) <= 0;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

bool IsCalendarDateDigits(const std::string& digits)
{
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The checks above guarantee eight digits, so stoi cannot throw here.
    const int year = std::stoi(digits.substr(0, 4)), month = std::stoi(digits.substr(4, 2)),
              day = std::stoi(digits.substr(6, 2));
    // DaysInMonth gives 0 for a month such as 13, so no day passes; "20240230" fails because 30
    // exceeds 29.
    return year >= 1900 && day >= 1 && day <= DaysInMonth(year, month);
}

int WeekdayOfFirstOfMonth(int year, int month)
{
    // 1 January of year 1 (proleptic Gregorian) was a Monday.
    long long y = year - 1;
    // The remainder by 7 is the weekday, with Sunday as 0. For 2024 the sum is 738886, remainder
    // 1, a Monday.
    long long days = 1 + 365 * y + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month && m <= 12; ++m)
        days += DaysInMonth(year, m);
    int weekday = int(days % 7);
    return weekday < 0 ? weekday + 7 : weekday;
}

int WeekdayOfDate(int year, int month, int day)
{
    int weekday = (day + WeekdayOfFirstOfMonth(year, month) - 1) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

int WeekOfYear(int year, int month, int day)
{
    tm record {};
    record.tm_year = year - 1900;
    record.tm_mon = month - 1;
    record.tm_mday = day;
    // Called for its side effect: it fills in the weekday and day of the year used below.
    timegm(&record);
    // Steps from the date back to the Monday of its week; a Sunday goes back six days. Sunday 1
    // January 2023 gives (0 - 6 + 7) / 7 = 0, and the next day (1 + 0 + 7) / 7 = 1.
    int offset = record.tm_wday == 0 ? -6 : 1 - record.tm_wday;
    return (record.tm_yday + offset + 7) / 7;
}

namespace {

// Weeks counted from Sunday 1 January 2006; floor division keeps earlier
// dates in their own weeks too.
long long WeekIndex(const std::string& text)
{
    tm record {};
    ParseDateTimePrefix(text, record);
    tm base = {};
    base.tm_year = 106;
    base.tm_mday = 1;
    long long days = (long long)std::floor(SecondsBetween(record, base) / 86400);
    // Saturday 31 December 2005 is day -1 and must be week -1; plain division would give 0 and
    // join it to the following week.
    return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

} // namespace

bool IsSameWeek(const std::string& a, const std::string& b) { return WeekIndex(a) == WeekIndex(b); }

// This window and the next three adjoin without overlap, so each minute from 08:25 to 13:29 lies
// in exactly one of them.
bool IsOpeningAuction(const tm& t) { return MinutesWithin(t, 8, 25, 8, 29); }
bool IsPreOpenPeriod(const tm& t) { return MinutesWithin(t, 8, 30, 8, 59); }
bool IsContinuousSession(const tm& t) { return MinutesWithin(t, 9, 0, 13, 24); }
bool IsClosingAuction(const tm& t) { return MinutesWithin(t, 13, 25, 13, 29); }
// Spans the continuous session and the closing auction, plus the minute 13:30, which neither
// holds.
bool IsTradingSession(const tm& t) { return MinutesWithin(t, 9, 0, 13, 30); }
bool IsPreOpenOrClosingAuction(const tm& t) { return IsPreOpenPeriod(t) || IsClosingAuction(t); }

// Each of these calls reads the clock anew. Code that combines several tests should take one
// record and pass it to them, or the minute may change in between.
bool IsOpeningAuction() { return IsOpeningAuction(TaiwanNow()); }
bool IsPreOpenPeriod() { return IsPreOpenPeriod(TaiwanNow()); }
bool IsContinuousSession() { return IsContinuousSession(TaiwanNow()); }
bool IsClosingAuction() { return IsClosingAuction(TaiwanNow()); }
bool IsTradingSession() { return IsTradingSession(TaiwanNow()); }
bool IsPreOpenOrClosingAuction() { return IsPreOpenOrClosingAuction(TaiwanNow()); }

int CompareHourMinute(const tm& taiwan, int hour, int minute)
{
    if (taiwan.tm_hour != hour)
        return taiwan.tm_hour < hour ? -1 : 1;
    return taiwan.tm_min < minute ? -1 : taiwan.tm_min > minute ? 1 : 0;
}

bool IsNowAtOrAfter(int hour, int minute) { return CompareHourMinute(TaiwanNow(), hour, minute) >= 0; }
bool IsNowAtOrBefore(int hour, int minute) { return CompareHourMinute(TaiwanNow(), hour, minute) <= 0; }
bool IsTaiwanTimeBefore(int hour, int minute) { return CompareHourMinute(TaiwanNow(), hour, minute) < 0; }
// Seconds do not count, so for 13:30 this turns true at 13:31:00.
bool IsNowAfter(int hour, int minute) { return CompareHourMinute(TaiwanNow(), hour, minute) > 0; }
