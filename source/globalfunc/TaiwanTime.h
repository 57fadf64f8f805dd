#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Taiwan time is UTC + 8 hours whatever the computer's zone (Taiwan keeps no
// daylight saving). Calendar records here are plain `tm` broken-down times;
// all arithmetic on them is done as UTC, so no result depends on the
// computer's zone or its daylight-saving rules.

constexpr time_t kTaiwanOffsetSeconds = 28800;

// The program's one clock: seconds since the epoch (UTC). Every reading of
// "now" goes through it (the calendar times and trading windows below, the
// data center's clock, the quote store's trade dates, the page timers, the
// shell's daily reset), so a test that puts a fixed moment here moves every
// time window at once. nullptr gives the system clock back. The hook is an
// atomic pointer, read from any thread (the feed workers date trades with
// it); a fake whose moment moves while workers run keeps its moment atomic.
using ClockSource = time_t (*)();
void SetClockSource(ClockSource source);
ClockSource GetClockSource();
time_t ClockNow();

// Puts a clock in place for its lifetime and the earlier one back after it.
class ClockSourceScope {
public:
    explicit ClockSourceScope(ClockSource source) : m_previous(GetClockSource()) { SetClockSource(source); }
    ~ClockSourceScope() { SetClockSource(m_previous); }
    ClockSourceScope(const ClockSourceScope&) = delete;
    ClockSourceScope& operator=(const ClockSourceScope&) = delete;

private:
    ClockSource m_previous;
};

// Current time, from the clock above.
void GetTaiwanNow(tm& out);
void GetLocalNow(tm& out);
// Today's Taiwan date as "YYYYMMDD".
void GetTaiwanDateText(std::string& out);
// The Taiwan calendar time of a moment given in seconds since the epoch.
// Leaves `out` unchanged when the moment cannot be broken down.
void TaiwanTimeAt(time_t utcSeconds, tm& out);
// Seconds since the epoch of a Taiwan wall-clock time (UTC+8, no daylight
// saving), whatever the machine's zone. Fields out of range carry over as in
// mktime (month 13 is January of the next year).
int64_t TaiwanEpochSeconds(int year, int month, int day, int hour, int minute, int second);
// A Taiwan calendar date `months` months after year-month-day, the day kept:
// a day the target month lacks rolls over into the next month (2023-11-30
// plus three months is 2024-03-01, never a "2024-02-30"). The time of day of
// `out` is midnight.
void AddMonthsToDate(int year, int month, int day, int months, tm& out);

// Arithmetic on records. Both records are normalised in place (fields out of
// range carried, weekday and day of year filled).
double SecondsBetween(tm& a, tm& b); // a minus b
bool IsTimeBetween(tm& t, tm& low, tm& high);
bool IsSameDay(const tm& a, const tm& b);
void AddDays(tm& record, float days);
// Time of day against hour:minute:second.
bool IsTimeAfter(const tm& record, int hour, int minute, int second);
bool IsTimeBefore(const tm& record, int hour, int minute, int second);
bool IsTimeAtOrAfter(const tm& record, int hour, int minute, int second);
bool IsTimeAtOrBefore(const tm& record, int hour, int minute, int second);

// Calendar by numbers: months 1 to 12, full years, weekdays 0 (Sunday) to 6.
bool IsLeapYear(int year);
int WeekdayOfFirstOfMonth(int year, int month);
int DaysInMonth(int year, int month); // 0 for a month outside 1 to 12
// True for eight digits "YYYYMMDD" that name a day of the calendar (from
// 1900): a date taken from a reply before it goes into a request.
bool IsCalendarDateDigits(const std::string& digits);
int WeekdayOfDate(int year, int month, int day);
// Weeks start on Monday; days before the year's first Monday are week 0.
int WeekOfYear(int year, int month, int day);
// True when two date-time texts ("2024/05/06 09:05:00", the time optional)
// fall in the same Sunday-to-Saturday week.
bool IsSameWeek(const std::string& a, const std::string& b);

// Trading windows of the Taiwan stock market, by hour and minute (seconds
// ignored: a window ending at 13:24 includes 13:24:59). The forms without a
// record read the Taiwan clock.
bool IsOpeningAuction(const tm& taiwan);    // 08:25 - 08:29
bool IsPreOpenPeriod(const tm& taiwan);     // 08:30 - 08:59
bool IsContinuousSession(const tm& taiwan); // 09:00 - 13:24
bool IsClosingAuction(const tm& taiwan);    // 13:25 - 13:29
bool IsTradingSession(const tm& taiwan);    // 09:00 - 13:30
bool IsPreOpenOrClosingAuction(const tm& taiwan);
bool IsOpeningAuction();
bool IsPreOpenPeriod();
bool IsContinuousSession();
bool IsClosingAuction();
bool IsTradingSession();
bool IsPreOpenOrClosingAuction();

// The Taiwan clock's hour:minute against the caller's.
bool IsNowAtOrAfter(int hour, int minute);
bool IsNowAtOrBefore(int hour, int minute);
bool IsTaiwanTimeBefore(int hour, int minute);
bool IsNowAfter(int hour, int minute);
// The same tests on a given Taiwan record.
int CompareHourMinute(const tm& taiwan, int hour, int minute); // -1, 0 or 1
