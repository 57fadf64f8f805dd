/*
 * Checks the Taiwan time helpers: turning epoch seconds into wall-clock records and back, the
 * trading windows, day arithmetic and calendar rules. Most tests build a tm with Record or Clock,
 * pass it to a helper and compare single fields or a yes/no answer. The AnyZone tests run once per
 * time zone, because results must not depend on the zone of the computer. Two pieces of
 * process-wide state are changed along the way, the TZ variable and the clock source, and both are
 * put back so that later tests see the real ones.
 */
#include "globalfunc/TaiwanTime.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Takes ordinary calendar numbers and stores them the way tm counts, years from 1900 and months
// from 0: Record(2024, 5, 6) holds 124, 4, 6. Nothing is normalised, so a minute of 90 reaches the
// helper under test as 90.
tm Record(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // Zeroing leaves tm_wday, tm_yday and tm_isdst at 0 whatever the date is; they mean nothing
    // until a helper or timegm fills them in.
    tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

tm Clock(int hour, int minute, int second) { return Record(2024, 5, 6, hour, minute, second); }

// Zones with and without daylight saving, given as POSIX rules so no zone
// database is needed: New York (DST in force in May), UTC, Tokyo, Sydney.
const char* const kZones[] = { "EST5EDT,M3.2.0,M11.1.0", "UTC0", "JST-9", "AEST-10AEDT,M10.1.0,M4.1.0/3" };

// Sets TZ to the test parameter for the length of one test and restores the earlier setting
// afterwards.
class AnyZone : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The text is copied into m_oldZone before setenv runs, since setenv may invalidate the
        // pointer getenv returned.
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (old)
            m_oldZone = old;
        setenv("TZ", GetParam(), 1);
        // localtime_r need not look at TZ by itself, so the C library is told to reread it after
        // each change.
        tzset();
    }
    void TearDown() override
    {
        // A variable that was absent is removed again, because an unset TZ means the system's
        // default zone, which no stored text could stand for.
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST_P(AnyZone, TaiwanTimeIsUtcPlusEight)
{
    // 2024-05-05 23:30:00 UTC
    tm t {};
    // Eight hours on from 23:30 is 07:30 the next day, so the day, weekday and day of year must
    // all cross midnight. Day of year counts from 0: 31 + 29 + 31 + 30 + 5 = 126.
    TaiwanTimeAt(1714951800, t);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 4);
    EXPECT_EQ(t.tm_mday, 6);
    EXPECT_EQ(t.tm_hour, 7);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(t.tm_wday, 1);
    EXPECT_EQ(t.tm_yday, 126);
    EXPECT_EQ(t.tm_isdst, 0);
    // And back: the wall-clock time gives the moment, month 13 carried.
    EXPECT_EQ(TaiwanEpochSeconds(2024, 5, 6, 7, 30, 0), 1714951800);
    // Month 17 of 2023 is 12 + 5, that is May 2024.
    EXPECT_EQ(TaiwanEpochSeconds(2023, 17, 6, 7, 30, 0), 1714951800);

    time_t before = time(nullptr);
    tm now {};
    GetTaiwanNow(now);
    tm expected {};
    TaiwanTimeAt(before, expected);
    // The comparison gets a copy, so now keeps its fields for the date text check below.
    tm copy = now;
    EXPECT_LE(std::abs(SecondsBetween(copy, expected)), 2.0);

    tm local {}, expectedLocal {};
    time_t at = time(nullptr);
    GetLocalNow(local);
    localtime_r(&at, &expectedLocal);
    // The offset is compared rather than the hour or second, so the two readings may be moments
    // apart and still agree.
    EXPECT_EQ(local.tm_gmtoff, expectedLocal.tm_gmtoff) << "the computer's own zone";

    std::string date;
    GetTaiwanDateText(date);
    char want[48];
    std::snprintf(want, sizeof want, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    EXPECT_EQ(date, want);
}

TEST_P(AnyZone, ArithmeticIgnoresTheComputersDaylightSaving)
{
    // New York and Sydney change their clocks inside these spans.
    tm a = Record(2024, 3, 11), b = Record(2024, 3, 10);
    EXPECT_EQ(SecondsBetween(a, b), 86400.0);
    // In Sydney 7 April 2024 lasts 25 hours, which would give 90000 in local time.
    tm c = Record(2024, 4, 8), d = Record(2024, 4, 7);
    EXPECT_EQ(SecondsBetween(c, d), 86400.0);

    // Adding 48 hours in New York local time would land on 13:00 instead of 12:00.
    tm t = Record(2024, 3, 9, 12, 0, 0);
    AddDays(t, 2);
    EXPECT_EQ(t.tm_mday, 11);
    EXPECT_EQ(t.tm_hour, 12);

    // Weeks start on Monday and days before the first Monday are week 0: 1 January was a Monday in
    // 2024 but a Sunday in 2023.
    EXPECT_EQ(WeekOfYear(2024, 1, 1), 1);
    EXPECT_EQ(WeekOfYear(2023, 1, 1), 0);
    EXPECT_EQ(WeekOfYear(2024, 3, 11), 11);
}

INSTANTIATE_TEST_SUITE_P(Zones, AnyZone, ::testing::ValuesIn(kZones));

// The rows pair the last second of one window with the first second of the next. The closing
// auction ends with 13:29:59, while the trading session runs on through the whole minute of 13:30.
TEST(TaiwanTime, TradingWindowEdges)
{
    struct Case {
        int h, m, s;
        bool opening, preOpen, continuous, closing, trading;
    } cases[] = {
        { 8, 24, 59, false, false, false, false, false },
        { 8, 25, 0, true, false, false, false, false },
        { 8, 29, 59, true, false, false, false, false },
        { 8, 30, 0, false, true, false, false, false },
        { 8, 59, 59, false, true, false, false, false },
        { 9, 0, 0, false, false, true, false, true },
        { 13, 24, 59, false, false, true, false, true },
        { 13, 25, 0, false, false, false, true, true },
        { 13, 29, 59, false, false, false, true, true },
        { 13, 30, 0, false, false, false, false, true },
        { 13, 30, 59, false, false, false, false, true },
        { 13, 31, 0, false, false, false, false, false },
        { 0, 0, 0, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        tm t = Clock(c.h, c.m, c.s);
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        EXPECT_EQ(IsOpeningAuction(t), c.opening);
        EXPECT_EQ(IsPreOpenPeriod(t), c.preOpen);
        EXPECT_EQ(IsContinuousSession(t), c.continuous);
        EXPECT_EQ(IsClosingAuction(t), c.closing);
        EXPECT_EQ(IsTradingSession(t), c.trading);
        EXPECT_EQ(IsPreOpenOrClosingAuction(t), c.preOpen || c.closing);
    }
}

// The result is the sign of the comparison, and seconds play no part: 13:30:59 still equals 13:30.
TEST(TaiwanTime, HourMinuteComparisons)
{
    EXPECT_EQ(CompareHourMinute(Clock(13, 30, 59), 13, 30), 0); // at or before 13:30 still
    EXPECT_EQ(CompareHourMinute(Clock(13, 31, 0), 13, 30), 1);
    EXPECT_EQ(CompareHourMinute(Clock(9, 0, 0), 9, 0), 0); // not before 09:00
    EXPECT_EQ(CompareHourMinute(Clock(8, 59, 59), 9, 0), -1);
    EXPECT_EQ(CompareHourMinute(Clock(10, 5, 0), 9, 30), 1); // hour decides first

}

namespace {

// The clock source is a plain function pointer and can't carry a value, so the moment it reports
// lives here.
time_t g_fixed = 0;
time_t FixedClock() { return g_fixed; }

} // namespace

// Every reading of now goes through the one clock: a fixed moment moves the
// calendar times, today's date, the trading windows and the hour:minute tests
// together, and nullptr gives the system clock back.
TEST(TaiwanTime, EveryReadingOfNowFollowsTheClockSource)
{
    // In each row before0900 is the opposite of atOrAfter0900, and after1330 the opposite of
    // atOrBefore1330.
    struct Case {
        int h, m, s;
        bool atOrAfter0900, atOrBefore1330, before0900, after1330, continuous, opening, trading;
    } cases[] = {
        { 8, 25, 0, false, true, true, false, false, true, false },
        { 8, 59, 59, false, true, true, false, false, false, false },
        { 9, 0, 0, true, true, false, false, true, false, true },
        { 13, 30, 59, true, true, false, false, false, false, true },
        { 13, 31, 0, true, false, false, true, false, false, false },
    };
    {
        // The inner braces end this scope before the checks that the system clock is back.
        ClockSourceScope scope(FixedClock);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
            // FixedClock reads the variable on each call, so assigning it moves the clock without
            // installing the source again.
            g_fixed = TaiwanEpochSeconds(2024, 5, 6, c.h, c.m, c.s);
            EXPECT_EQ(ClockNow(), g_fixed);
            tm now {};
            GetTaiwanNow(now);
            EXPECT_EQ(now.tm_hour, c.h);
            EXPECT_EQ(now.tm_sec, c.s);
            std::string date;
            GetTaiwanDateText(date);
            EXPECT_EQ(date, "20240506");
            EXPECT_EQ(IsNowAtOrAfter(9, 0), c.atOrAfter0900);
            EXPECT_EQ(IsNowAtOrBefore(13, 30), c.atOrBefore1330);
            EXPECT_EQ(IsTaiwanTimeBefore(9, 0), c.before0900);
            EXPECT_EQ(IsNowAfter(13, 30), c.after1330);
            EXPECT_EQ(IsContinuousSession(), c.continuous);
            EXPECT_EQ(IsOpeningAuction(), c.opening);
            EXPECT_EQ(IsTradingSession(), c.trading);
        }
        // 23:30 Taiwan time on 6 May is 15:30 UTC; the local record is that
        // moment in the machine's zone.
        g_fixed = TaiwanEpochSeconds(2024, 5, 6, 23, 30, 0);
        tm local {}, expected {};
        GetLocalNow(local);
        // The expected record is computed, not written out, as the day depends on the zone: at
        // UTC+9 this moment is already 00:30 on 7 May.
        localtime_r(&g_fixed, &expected);
        EXPECT_EQ(local.tm_mday, expected.tm_mday);
        EXPECT_EQ(local.tm_hour, expected.tm_hour);
        EXPECT_EQ(GetClockSource(), &FixedClock);
    }
    EXPECT_EQ(GetClockSource(), nullptr) << "the scope puts the earlier clock back";
    EXPECT_LE(std::abs(double(ClockNow() - time(nullptr))), 2.0);
}

// At exactly the given second the strict tests are false and the inclusive ones true.
TEST(TaiwanTime, TimeOfDayComparisons)
{
    tm t = Clock(13, 30, 0);
    EXPECT_FALSE(IsTimeAfter(t, 13, 30, 0));
    EXPECT_FALSE(IsTimeBefore(t, 13, 30, 0));
    EXPECT_TRUE(IsTimeAtOrAfter(t, 13, 30, 0));
    EXPECT_TRUE(IsTimeAtOrBefore(t, 13, 30, 0));
    EXPECT_TRUE(IsTimeAfter(t, 13, 29, 59));
    EXPECT_TRUE(IsTimeBefore(t, 14, 0, 0));
    EXPECT_TRUE(IsTimeBefore(t, 13, 30, 1));

    tm low = Record(2024, 5, 6, 9), high = Record(2024, 5, 6, 13, 30), in = Record(2024, 5, 6, 13, 30);
    // The upper bound belongs to the range; one second past it does not.
    EXPECT_TRUE(IsTimeBetween(in, low, high));
    tm out = Record(2024, 5, 6, 13, 30, 1);
    EXPECT_FALSE(IsTimeBetween(out, low, high));
    // Fields out of range are normalised in place.
    tm carried = Record(2024, 5, 6, 8, 60 + 30);
    // 8:90 becomes 9:30, which lies inside 9:00 to 13:30.
    EXPECT_TRUE(IsTimeBetween(carried, low, high));
    EXPECT_EQ(carried.tm_hour, 9);
    EXPECT_EQ(carried.tm_min, 30);

    EXPECT_TRUE(IsSameDay(Record(2024, 5, 6), Record(2024, 5, 6, 23, 59, 59)));
    // The day number matches but the month differs, so comparing tm_mday alone would not do.
    EXPECT_FALSE(IsSameDay(Record(2024, 5, 6), Record(2024, 6, 6)));
}

TEST(TaiwanTime, AddDays)
{
    tm t = Record(2024, 3, 1);
    // Stepping back from 1 March 2024 reaches the leap day, and the weekday Record left at 0 is
    // worked out as Thursday.
    AddDays(t, -1);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_wday, 4);

    tm half = Record(2024, 5, 6, 6);
    // Fractions of a day count: 0.5 is 43200 seconds, so 06:00 becomes 18:00.
    AddDays(half, 0.5f);
    EXPECT_EQ(half.tm_mday, 6);
    EXPECT_EQ(half.tm_hour, 18);

    tm year = Record(2023, 12, 31, 23, 59, 59);
    AddDays(year, 1);
    EXPECT_EQ(year.tm_year, 124);
    EXPECT_EQ(year.tm_yday, 0);
    EXPECT_EQ(year.tm_hour, 23);
}

TEST(TaiwanTime, CalendarByNumbers)
{
    // Weekdays count from Sunday as 0. The years 2000 and 1900 cover the century rule: only a
    // century divisible by 400 has 29 days in February.
    struct Case {
        int year, month, firstWeekday, days;
    } cases[] = {
        { 2024, 1, 1, 31 }, { 2024, 2, 4, 29 }, { 2024, 3, 5, 31 }, { 2006, 1, 0, 31 },
        { 2000, 2, 2, 29 }, { 1900, 2, 4, 28 }, { 2023, 2, 3, 28 }, { 2024, 12, 0, 31 },
        { 1, 1, 1, 31 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(WeekdayOfFirstOfMonth(c.year, c.month), c.firstWeekday);
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
    }
    // A month outside 1 to 12 has 0 days.
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(WeekdayOfDate(2024, 5, 5), 0);
    EXPECT_EQ(WeekdayOfDate(2024, 5, 11), 6);
    EXPECT_EQ(WeekdayOfDate(2024, 2, 29), 4);
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));

    // Agrees with %W of strftime over two whole years.
    for (int year : { 2023, 2024 }) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                tm t = Record(year, month, day);
                // strftime works out %W from tm_wday and tm_yday, which Record leaves at 0; timegm
                // fills them in without involving the local zone.
                timegm(&t);
                char text[8];
                strftime(text, sizeof text, "%W", &t);
                // ASSERT stops at the first wrong day, where EXPECT could report up to 731 of
                // them.
                ASSERT_EQ(WeekOfYear(year, month, day), std::atoi(text)) << year << "-" << month << "-" << day;
                ASSERT_EQ(WeekdayOfDate(year, month, day), t.tm_wday);
            }
        }
    }
}

} // namespace

namespace {

// These weeks start on Sunday, unlike those of WeekOfYear, which start on Monday.
TEST(TaiwanTime, SameWeekRunsSundayToSaturday)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        { "2024/05/05", "2024/05/11 23:00:00", true },  // Sunday .. Saturday
        { "2024/05/04", "2024/05/05", false },          // Saturday | Sunday
        { "2024/05/11 23:59:59", "2024/05/12 00:00:00", false },
        { "2024-05-06T09:05:00", "2024/5/8 9:5:0", true },
        { "2006/01/01", "2006/01/07", true },
        { "2005/12/31", "2006/01/01", false }, // the week before the count's base
        { "2005/12/25", "2005/12/31", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameWeek(c.a, c.b), c.same) << c.a << " | " << c.b;
}

// A date read from a reply goes into a request only when it is a day.
TEST(TaiwanTime, CalendarDateDigitsAreDaysOnly)
{
    // 19000101 is the earliest day accepted; 18991231 in the list below is the day before it.
    for (const char* day : { "20240506", "20240229", "19000101" })
        EXPECT_TRUE(IsCalendarDateDigits(day)) << day;
    // The rejected texts include impossible months and days, 29 February in a common year,
    // separators and wrong lengths. 202405060 begins with a real day, so the length has to count
    // too.
    for (const char* notADay : { "90071992", "20230229", "20241301", "20240500", "2024056", "2024-5-6", "",
                                 "18991231", "202405060" })
        EXPECT_FALSE(IsCalendarDateDigits(notADay)) << notADay;
}

} // namespace
