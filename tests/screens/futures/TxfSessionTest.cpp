// The clock rules of the two TXF sessions: which bar a quote falls in, which
// minute bars share a session, weeks across New Year, the calendar day
// before a date.
#include "screens/futures/TxfSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace txfsession;

namespace {

std::string Hm(const MinuteBarTime& t)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    return text;
}

TEST(TxfSession, RegularBarsAreNamedByTheEndOfTheirPeriod)
{
    const struct {
        int minutes, h, m, s;
        const char* bar;
    } cases[] = {
        { 5, 9, 0, 0, "09:00" },   // on the boundary: the bar ending then
        { 5, 9, 0, 1, "09:05" },   // one second later: the next bar
        { 1, 8, 45, 1, "08:46" },  // the session's first minute
        { 1, 8, 59, 30, "09:00" },
        { 15, 8, 50, 0, "09:00" },
        { 60, 9, 10, 0, "09:45" }, // hours run from 08:45
        { 1, 13, 44, 59, "13:45" },
        { 1, 13, 50, 0, "13:45" }, // after the close: the last bar
        { 30, 13, 59, 59, "13:45" },
    };
    for (const auto& c : cases) {
        const MinuteBarTime t = RegularBarTime(c.minutes, c.h, c.m, c.s);
        ASSERT_TRUE(t.valid);
        EXPECT_EQ(Hm(t), c.bar) << c.minutes << " " << c.h << ":" << c.m << ":" << c.s;
    }
    EXPECT_FALSE(RegularBarTime(0, 9, 0, 0).valid);
}

TEST(TxfSession, AfterHoursBarsRunAcrossMidnightToFive)
{
    const struct {
        int minutes, h, m, s;
        const char* bar;
    } cases[] = {
        { 1, 15, 0, 1, "15:01" },
        { 5, 15, 5, 0, "15:05" },
        { 1, 23, 59, 30, "00:00" }, // the last minute before midnight
        { 1, 0, 0, 10, "00:01" },   // the first quote after midnight
        { 60, 0, 30, 0, "01:00" },
        { 1, 4, 59, 30, "05:00" },  // the session's last bar
        { 15, 4, 59, 59, "05:00" },
    };
    for (const auto& c : cases) {
        const MinuteBarTime t = NightBarTime(c.minutes, c.h, c.m, c.s);
        ASSERT_TRUE(t.valid);
        EXPECT_EQ(Hm(t), c.bar) << c.minutes << " " << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(TxfSession, NightSessionsJoinAcrossMidnightAndSplitAtThree)
{
    const struct {
        const char* bar;
        const char* previous;
        bool same;
    } cases[] = {
        { "2024/05/06 15:02", "2024/05/06 15:01", true },
        { "2024/05/07 00:00", "2024/05/06 23:59", true }, // over midnight
        { "2024/05/07 00:01", "2024/05/07 00:00", true },
        { "2024/05/07 04:59", "2024/05/07 04:58", true },
        { "2024/05/07 15:01", "2024/05/07 05:00", false }, // a new session
        { "2024/05/07 15:01", "2024/05/06 23:59", false },
        { "2024/05/07 10:00", "2024/05/07 09:59", false }, // not a night bar
        { "short", "2024/05/07 09:59", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameNightSession(c.bar, c.previous), c.same) << c.bar << " after " << c.previous;
}

TEST(TxfSession, WeeksCompareTheYearToo)
{
    EXPECT_TRUE(IsSameTradingWeek("2024/05/06", "2024/05/10"));
    EXPECT_FALSE(IsSameTradingWeek("2024/05/10", "2024/05/13"));
    // Week 1 of 2024 and week 1 of 2025 have the same number.
    EXPECT_FALSE(IsSameTradingWeek("2024/01/02", "2025/01/07"));
    // A week across New Year counts as two.
    EXPECT_FALSE(IsSameTradingWeek("2024/12/31", "2025/01/02"));
    EXPECT_FALSE(IsSameTradingWeek("", "2025/01/02"));
}

TEST(TxfSession, PreviousDayAndTextOrder)
{
    EXPECT_EQ(PreviousDay("2024/03/01"), "2024/02/29");
    EXPECT_EQ(PreviousDay("2025/01/01"), "2024/12/31");
    EXPECT_EQ(PreviousDay("bad"), "");
    EXPECT_TRUE(SortsBefore("2024/05/06 23:59:30", "2024/05/07 00:00"));
    EXPECT_TRUE(SortsBefore("2024/05/06 23", "2024/05/06 23:59"));
    EXPECT_FALSE(SortsBefore("2024/05/06 23:59:30", "2024/05/06 00:00"));
}

} // namespace
