/*
 * Checks the bar series behind the institutional-investor chart: grouping dates into periods,
 * merging a live quote into the newest bar, axis labels, zooming, scales and the detail rows. Most
 * tests build a few bars by hand with Bar and compare the outcome with figures worked out from
 * them; one goes through a GameCenter's K-line and corporate lists instead. Expected dates are
 * made with GetText, so the fixture loads the string table before its first test. The opening-time
 * test swaps the clock and the TZ variable, and puts TZ back at its end.
 */
#include "screens/chips/LegalBars.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

class LegalBarsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is changed before the string table is loaded, and a failure of either
        // stops the suite's set-up, as the tests compare against GetText results.
        ASSERT_EQ(GetFileSystem()->ChangeDir(VC_MEDIA_DIR), 0);
        StringPreset::Table().Clear();
        ASSERT_TRUE(StringPreset::LoadDefault());
    }

    // A flat bar whose high and low lie one above and below the close. It counts as institutional,
    // which tells it apart from a bar that a quote has added.
    static LegalBar Bar(int y, int m, int d, float close)
    {
        LegalBar bar;
        bar.date = GetText(107, y, m, d);
        bar.open = bar.close = close;
        bar.high = close + 1;
        bar.low = close - 1;
        bar.institutional = true;
        return bar;
    }
};

} // namespace

TEST_F(LegalBarsTest, WeekIsTheCalendarWeekAcrossNewYear)
{
    // 2024-12-30 is a Monday; 2025-01-03 is the Friday of the same week.
    EXPECT_TRUE(LegalSamePeriod(kLegalWeek, 2024, 12, 30, 2025, 1, 3));
    // Same week number one year later is another week.
    EXPECT_FALSE(LegalSamePeriod(kLegalWeek, 2024, 3, 6, 2025, 3, 5));
    // Friday to the next Monday is only three days, yet a new week.
    EXPECT_FALSE(LegalSamePeriod(kLegalWeek, 2025, 1, 3, 2025, 1, 6));
    EXPECT_TRUE(LegalSamePeriod(kLegalMonth, 2025, 1, 2, 2025, 1, 31));
    EXPECT_FALSE(LegalSamePeriod(kLegalMonth, 2024, 1, 2, 2025, 1, 2));
    EXPECT_EQ(LegalDayNumber(1970, 1, 1), 0);
    // 1970-01-04 is a Sunday, so it belongs to the Monday before it. That Monday lies three days
    // before day 0, which also covers negative day numbers.
    EXPECT_EQ(LegalWeekMonday(1970, 1, 4), LegalDayNumber(1969, 12, 29));
}

TEST_F(LegalBarsTest, MergesByPeriod)
{
    // Each case has one existing bar and one quote; a count of 1 means that the quote went into
    // the bar, 2 that it opened a new one.
    struct Case {
        const char* name;
        int32_t period;
        int y, m, d;            // newest bar
        int qy, qm, qd;         // quote
        size_t bars;            // bars after the merge
    };
    const Case cases[] = {
        { "same day", kLegalDay, 2025, 3, 5, 2025, 3, 5, 1 },
        { "new day", kLegalDay, 2025, 3, 5, 2025, 3, 6, 2 },
        { "same week", kLegalWeek, 2025, 3, 3, 2025, 3, 7, 1 },
        { "new week", kLegalWeek, 2025, 3, 7, 2025, 3, 10, 2 },
        { "week over new year", kLegalWeek, 2024, 12, 30, 2025, 1, 2, 1 },
        { "week number a year later", kLegalWeek, 2024, 3, 6, 2025, 3, 5, 2 },
        { "same month", kLegalMonth, 2025, 3, 3, 2025, 3, 28, 1 },
        { "month a year later", kLegalMonth, 2024, 3, 3, 2025, 3, 3, 2 },
    };
    for (const Case& c : cases) {
        std::vector<LegalBar> bars { Bar(c.y, c.m, c.d, 50) };
        // After the date the prices run close, open, high, low, so 55 is the close and 52 the
        // open.
        LegalQuote quote { c.qy, c.qm, c.qd, 55, 52, 56, 48 };
        LegalMergeQuote(bars, c.period, quote);
        ASSERT_EQ(bars.size(), c.bars) << c.name;
        const LegalBar& last = bars.back();
        // The newest bar takes the quote's date in both outcomes, so a weekly bar of Monday 3
        // March moves to Friday 7 March.
        EXPECT_EQ(last.date, GetText(107, c.qy, c.qm, c.qd)) << c.name;
        EXPECT_FLOAT_EQ(last.close, 55) << c.name;
        // A merge inside the period keeps the bar's own open and its institutional mark. A new bar
        // takes the quote's open, and has neither the mark nor an axis label.
        if (c.bars == 1) {
            EXPECT_FLOAT_EQ(last.open, 50) << c.name;
            EXPECT_TRUE(last.institutional) << c.name;
        } else {
            EXPECT_FLOAT_EQ(last.open, 52) << c.name;
            EXPECT_FALSE(last.institutional) << c.name;
            EXPECT_TRUE(last.axisLabel.empty()) << c.name;
        }
    }
}

TEST_F(LegalBarsTest, WeeklyHighOnlyRisesAndAveragesNeedFiveBars)
{
    std::vector<LegalBar> bars;
    for (int i = 0; i < 4; ++i) {
        // The dates are four Mondays from 3 to 24 February 2025, closing at 10, 11, 12 and 13.
        bars.push_back(Bar(2025, 2, 3 + 7 * i, float(10 + i)));
        LegalUpdateLastAverages(bars);
        EXPECT_EQ(bars.back().ma5, 0.0f);
    }
    bars.back().high = 100;
    bars.back().low = 1;
    // 26 February falls in the last bar's week, so no bar is added. The close goes from 13 to 20,
    // but the quote's 30 and 5 lie inside the range of 100 to 1 and must not narrow it.
    LegalMergeQuote(bars, kLegalWeek, LegalQuote { 2025, 2, 26, 20, 0, 30, 5 });
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_FLOAT_EQ(bars.back().high, 100);
    EXPECT_FLOAT_EQ(bars.back().low, 1);
    EXPECT_EQ(bars.back().ma5, 0.0f);
    // Monday 3 March opens the fifth bar, and the merge itself refreshes the average: 83 / 5 =
    // 16.6, with 20 for the fourth week rather than its first close of 13.
    LegalMergeQuote(bars, kLegalWeek, LegalQuote { 2025, 3, 3, 30, 25, 31, 24 });
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_FLOAT_EQ(bars.back().ma5, (10 + 11 + 12 + 20 + 30) / 5.0f);
}

TEST_F(LegalBarsTest, AxisLabels)
{
    // These carry the previous bar's year and month from call to call, so the order of the calls
    // matters; zeros mean that there is no previous bar.
    int py = 0, pm = 0;
    EXPECT_EQ(LegalAxisLabel(kLegalDay, "20250131", 2025, 1, py, pm), "01");
    EXPECT_EQ(LegalAxisLabel(kLegalDay, "20250203", 2025, 2, py, pm), "02");
    EXPECT_EQ(LegalAxisLabel(kLegalDay, "20250204", 2025, 2, py, pm), "");
    // The year and the month both change here, and the year wins.
    EXPECT_EQ(LegalAxisLabel(kLegalDay, "20260102", 2026, 1, py, pm), "2026");
    py = pm = 0;
    // A monthly series labels its first bar with the year, where the daily one above began with
    // the month, and later months of that year stay blank.
    EXPECT_EQ(LegalAxisLabel(kLegalMonth, "20250131", 2025, 1, py, pm), "2025");
    EXPECT_EQ(LegalAxisLabel(kLegalMonth, "20250228", 2025, 2, py, pm), "");
}

TEST(LegalZoom, KeepsNewestAtTheRight)
{
    // A positive delta shows fewer bars and a negative one more; position is the index of the
    // leftmost visible bar.
    struct Case { int32_t bars, visible, position; float delta; int32_t wantVisible, wantPosition; };
    const Case cases[] = {
        { 8, 8, 0, 3, 8, 0 },        // fewer than 10 bars keep them all
        { 200, 12, 188, 5, 10, 190 }, // never below 10
        { 200, 60, 140, -30, 90, 110 },
        { 200, 120, 80, -500, 200, 0 },
        { 200, 60, 100, 10, 50, 110 }, // the right edge stays on bar 160
    };
    for (const Case& c : cases) {
        LegalWindow w = LegalZoom(c.bars, c.visible, c.position, c.delta);
        EXPECT_EQ(w.visible, c.wantVisible) << c.bars << " " << c.visible << " " << c.delta;
        EXPECT_EQ(w.position, c.wantPosition) << c.bars << " " << c.visible << " " << c.delta;
        // Whatever the limits do to the count, the bar at the right edge stays where it was, or at
        // the last bar if the old window reached past it.
        EXPECT_EQ(w.position + w.visible, std::min(c.bars, c.position + c.visible));
    }
}

namespace {

// LegalTestClock takes no arguments, so the test sets the time it reports through this variable.
time_t g_legalClock = 0;
time_t LegalTestClock() { return g_legalClock; }

} // namespace

TEST_F(LegalBarsTest, MergesFromNineOnTheTaiwanClockWhateverTheLocalZone)
{
    const char* saved = getenv("TZ");
    // The value is copied because setenv may invalidate the text that getenv returned; saved then
    // only tells whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    ClockSourceScope clock(&LegalTestClock);
    for (const char* zone : { "UTC", "America/New_York" }) {
        setenv("TZ", zone, 1);
        // The C library has to be told to read the changed variable, since not every time function
        // does so by itself.
        tzset();
        // 2025-03-05 00:59:30 UTC is 08:59 in Taipei, 01:00:00 UTC is 09:00.
        const time_t beforeOpen = 1741136370;
        const time_t atOpen = 1741136400;
        std::vector<LegalBar> bars { Bar(2025, 3, 4, 50) };
        // In New York this moment is still 19:59 on 4 March, so a check by local hour or local
        // date would give another answer there than in UTC.
        g_legalClock = beforeOpen;
        // EXPECT rather than ASSERT matters in this loop: an ASSERT would leave the test on
        // failure and skip the restoring of TZ below.
        EXPECT_FALSE(LegalMergeQuoteFromOpen(bars, kLegalDay, LegalQuote { 2025, 3, 5, 51, 50, 52, 49 })) << zone;
        EXPECT_EQ(bars.size(), 1u) << zone;
        g_legalClock = atOpen;
        EXPECT_TRUE(LegalMergeQuoteFromOpen(bars, kLegalDay, LegalQuote { 2025, 3, 5, 51, 50, 52, 49 })) << zone;
        EXPECT_EQ(bars.size(), 2u) << zone;
    }
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(LegalBarsTest, SeriesFromTheKLineLists)
{
    GameCenter center(nullptr, nullptr);
    const char* dates[] = { "20250131", "bad", "20250203", "20260102", "20260105", "20260112" };
    float close = 10;
    for (const char* date : dates) {
        for (auto* list : { &center.dailyKLine, &center.weeklyKLine }) {
            // Each list gets a record of its own, so the daily and weekly series do not share
            // objects.
            RefPtr<GameCenter::CandleChartData> bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->open = bar->close = close;
            bar->high = close + 1;
            bar->low = close - 1;
            bar->cell23 = 7;
            bar->foreign = 3;
            list->Add(bar.Detach()); // the data center keeps the oldest first
        }
        // The close also rises for the bad date, so the five bars that remain close at 10, 12, 13,
        // 14 and 15.
        close += 1;
    }
    RefPtr<GameCenter::CorporateData> row = MakeRef<GameCenter::CorporateData>();
    // Only this one day has a corporate row; its figures differ from the K-line's foreign of 3,
    // which shows where a series took them from.
    row->date = "20250203";
    row->foreign = 120;
    row->investment = -40;
    row->selfEmploy = 5;
    center.corporateData.Add(row.Detach());

    std::vector<LegalBar> bars;
    LegalBuildSeries(center, kLegalDay, bars);
    ASSERT_EQ(bars.size(), 5u); // the short date is skipped
    EXPECT_EQ(bars[0].axisLabel, "01");
    EXPECT_EQ(bars[1].axisLabel, "02");
    EXPECT_EQ(bars[2].axisLabel, "2026");
    EXPECT_EQ(bars[1].date, GetText(107, 2025, 2, 3));
    EXPECT_EQ(bars[1].foreign, 120);
    EXPECT_EQ(bars[1].investmentTrust, -40);
    EXPECT_EQ(bars[1].dealer, 5);
    EXPECT_EQ(bars[0].foreign, 0); // no corporate row: zeros, still institutional
    EXPECT_TRUE(bars[0].institutional);
    EXPECT_FLOAT_EQ(bars[0].ma5, 7); // the daily averages come from the data set

    // The same vector is used again and still ends with five bars, so a build replaces what it
    // held.
    LegalBuildSeries(center, kLegalWeek, bars);
    ASSERT_EQ(bars.size(), 5u);
    // The weekly series reads the net figures from the K-line record itself, not from the
    // corporate rows.
    EXPECT_EQ(bars[0].foreign, 3);
    // The weekly averages are calculated from the closes and ignore the 7 in cell23, so the fourth
    // bar has none yet.
    EXPECT_EQ(bars[3].ma5, 0.0f);
    EXPECT_FLOAT_EQ(bars[4].ma5, (10 + 12 + 13 + 14 + 15) / 5.0f);
}

TEST_F(LegalBarsTest, ScalesOfTheWindow)
{
    std::vector<LegalBar> bars;
    const float closes[] = { 50, 58, 40, 45, 52 };
    for (int i = 0; i < 5; ++i) {
        bars.push_back(Bar(2025, 3, 3 + i, closes[i]));
        bars.back().foreign = (i - 2) * 1000;
        bars.back().dealer = i == 1 ? -7 : 3;
    }
    bars[3].ma20 = 30; // an average below every low widens the range
    // The window starts at bar 1 and shows four bars at a height of 200. Slots count from the
    // window's start, so bar 1's high of 59 is slot 0 and bar 2's low of 39 is slot 1.
    LegalScales s = LegalComputeScales(bars, 1, 4, 200);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.highest, 0); // slot of bar 1
    EXPECT_EQ(s.lowest, 1);
    EXPECT_LE(s.priceBottom, 30);
    EXPECT_GE(s.priceTop, 59);
    ASSERT_EQ(s.ticks.size(), 5u);
    EXPECT_EQ(s.ticks[0].offset, 0);
    EXPECT_EQ(s.ticks[2].offset, 100);
    EXPECT_EQ(s.ticks[4].offset, 200);
    // Each row's bound is the largest size in the window regardless of sign: foreign reaches 2000,
    // the investment trust has nothing, and the dealer's -7 outweighs its 3s.
    EXPECT_EQ(s.rowBound[0], 2000);
    EXPECT_EQ(s.rowBound[1], 0);
    EXPECT_EQ(s.rowBound[2], 7);

    // All prices equal still give a positive span; an empty window nothing.
    std::vector<LegalBar> flat(3, Bar(2025, 3, 3, 10));
    for (LegalBar& bar : flat)
        bar.high = bar.low = 10;
    // Asking for 120 bars when there are three is allowed; a start at or past the end is what
    // makes a window empty.
    LegalScales f = LegalComputeScales(flat, 0, 120, 100);
    EXPECT_GT(f.priceTop, f.priceBottom);
    EXPECT_FALSE(LegalComputeScales(flat, 3, 10, 100).valid);
    EXPECT_FALSE(LegalComputeScales({}, 0, 10, 100).valid);
}

TEST_F(LegalBarsTest, DetailRowsNewestFirstWithoutTheQuoteBar)
{
    std::vector<LegalBar> bars { Bar(2025, 3, 3, 10), Bar(2025, 3, 4, 11) };
    bars[0].shortDate = "03/03";
    bars[1].shortDate = "03/04";
    bars[1].foreign = 5;
    bars[1].investmentTrust = -2;
    bars[1].dealer = 1;
    LegalMergeQuote(bars, kLegalDay, LegalQuote { 2025, 3, 5, 12, 11, 12, 11 });
    ASSERT_EQ(bars.size(), 3u);
    // Five cells make a row: the date, the three groups and their sum, here 5 - 2 + 1 = 4. The bar
    // of 5 March came from a quote, has no institutional figures and is left out.
    EXPECT_EQ(LegalDetailCells(bars), (std::vector<std::string> { "03/04", "5", "-2", "1", "4", "03/03", "0", "0",
                                                                   "0", "0" }));
}
