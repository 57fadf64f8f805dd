#pragma once

#include <cstdint>
#include <string>

// The clock rules of the TXF sessions: the regular session 08:45 to 13:45
// and the after-hours session 15:00 to 05:00 of the next day (Taiwan time).
// Minute bars are named by the end of their period.
namespace txfsession {

constexpr size_t kDateLength = 10;  // "yyyy/mm/dd"
constexpr size_t kMonthLength = 7;  // "yyyy/mm"
constexpr int32_t kRegularStartHour = 8;
constexpr int32_t kRegularStartMinute = 45;
constexpr int32_t kNightStartHour = 15;
constexpr int32_t kNightEndHour = 5;
// Where the time of day starts in a minute label ("yyyy/mm/dd hh:mm").
constexpr size_t kTimeOfDayFrom = 11;
// Display texts of the clock: two digits, and hour:minute.
constexpr int32_t kTextTwoDigits = 10;
constexpr int32_t kTextHourMinute = 109;

struct MinuteBarTime {
    bool valid { false };
    int32_t hour { 0 };
    int32_t minute { 0 };
};

// The end of the regular-session bar of `minutes` that a quote at
// hour:minute:second falls in; quotes after 13:45 fall in the 13:45 bar.
MinuteBarTime RegularBarTime(int32_t minutes, int32_t hour, int32_t minute, int32_t second);
// The same for the after-hours session (a quote from 23:59:01 gives 00:00);
// quotes after 05:00 fall in the 05:00 bar.
MinuteBarTime NightBarTime(int32_t minutes, int32_t hour, int32_t minute, int32_t second);

// "yyyymmddhhmmss" read into six numbers; false when short or not digits.
bool ReadStamp(const std::string& text, int32_t v[6]);
// Seconds since the epoch of "yyyy/mm/dd hh:mm:ss" (Taiwan time) and its
// hour; false when it does not read.
bool LabelSeconds(const std::string& label, int64_t& seconds, int32_t& hour);
// The date of a "yyyy/mm/dd ..." label at hour:minute:00, in seconds.
bool SessionBase(const std::string& label, int32_t hour, int32_t minute, int64_t& seconds);
// Two "yyyy/mm/dd" dates in the same week of the same year (weeks begin on
// Monday; a week across New Year counts as two).
bool IsSameTradingWeek(const std::string& a, const std::string& b);
// Whether two "yyyy/mm/dd hh:mm" bar times belong to one after-hours
// session.
bool IsSameNightSession(const std::string& bar, const std::string& previous);
// Whether text `a` sorts before `b` character by character (a prefix sorts
// first).
bool SortsBefore(const std::string& a, const std::string& b);
// The Taiwan calendar day before "yyyy/mm/dd", in the same form; empty when
// it does not read.
std::string PreviousDay(const std::string& date);

} // namespace txfsession

// The minute history's re-poll window: a trading day (the main frame's data
// center) from 09:00 to 13:31 on the Taiwan clock.
bool TxfInRepollWindow();
