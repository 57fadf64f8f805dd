// The state rules of codes 1 to 26 on small report fixtures: the dispatch,
// the shared figures, each code at its thresholds and with its records
// missing, and the accessors.
#include "screens/quomira/QuomiraRules.h"
#include "screens/quomira/SummaryTopic.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "support/MediaTables.h"
#include "RulesFixture.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "screens/quomira/QuomiraTips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <unistd.h>

namespace {

using quomira_test::Candle;
using quomira_test::Performance;
using quomira_test::RulesFixture;

TEST_F(RulesFixture, CodesAreReadFromTheirFirstTwoCharactersAndOnlyRuledNumbersAddRows)
{
    Closes(daily, { 10 });
    SummaryTopic topic;
    // The list holds a code with a label behind it, one that starts with no digit, a zero, a
    // single digit and several two-digit numbers that no state rule answers to. An entry without a
    // rule is passed over and does not stop the ones after it.
    topic.ruleCodes = { "07abc", "x7", "00", "37none", "55", "68", "70", "99", "7", "20price" };
    quomira::EvaluateStateRules(Sources(), "2330", now, topic);
    // 07abc, "7" (read as 7) and 20 run; the others add nothing.
    EXPECT_EQ(topic.RowCount(), 3u);
    // The two accessors split one string: the first two characters give the number and the
    // remainder is the label. A start that is not a number reads as 0, the same as "00", and 0 has
    // no rule.
    EXPECT_EQ(quomira::RuleCode("07abc"), 7);
    EXPECT_EQ(quomira::RuleLabel("07abc"), "abc");
    EXPECT_EQ(quomira::RuleCode("x7"), 0);
    SummaryTopic none;
    quomira::EvaluateStateRules(Sources(), "2330", now, none);
    EXPECT_EQ(none.RowCount(), 0u);
}

TEST_F(RulesFixture, SharedFiguresScaleDividendsByParAndKeepInfiniteYields)
{
    // No basics at all: par 10 for every year; a year with an empty column
    // 28 is skipped.
    Closes(daily, { 50 });
    Year("2023", 2);
    Year("2022", 4)->cell3[3].empty = true;
    Year("2021", 3);
    quomira::SharedFigures f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    // The 2022 record drops out of both the sum and the divisor: (2 + 3) / 2 = 2.5. Over the close
    // of 50 that is a yield of 5 percent.
    EXPECT_FLOAT_EQ(f.avgCashDividend, 2.5f);
    EXPECT_FLOAT_EQ(f.cashYield, 5.0f);
    EXPECT_TRUE(f.cashPriceValid7);
    EXPECT_FALSE(f.cashYieldLow);
    // A year whose par was 5 (today's 10) counts double; a par of 0 is 10.
    Basics("2024", 10);
    Basics("2023", 5);
    Basics("2021", 0);
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    // 2023 counts as 2 * 10 / 5 = 4. 2021 has a par of 0, read as 10, so its 3 stays 3.
    EXPECT_FLOAT_EQ(f.avgCashDividend, (4 + 3) / 2.0f);
    // A year without its basics takes the last record's par (0 -> 10).
    Year("2019", 6);
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    EXPECT_FLOAT_EQ(f.avgCashDividend, (4 + 3 + 6) / 3.0f);

    // A zero close: an infinite yield is valid and not low; no dividend: NaN.
    Closes(daily, { 0 });
    // The figures are a snapshot of the records at the time of the call, so they are computed
    // again after each change. Here a positive average is divided by 0, which gives infinity in
    // floating point and no trap.
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    EXPECT_TRUE(std::isinf(f.cashYield));
    EXPECT_TRUE(f.cashPriceValid5);
    EXPECT_FALSE(f.cashYieldLow);
    dividends.Clear();
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    // The average is 0 without any year, so the yield is 0 / 0. NaN fails every ordered
    // comparison, which is why it must come out as neither valid nor low.
    EXPECT_TRUE(std::isnan(f.cashYield));
    EXPECT_FALSE(f.cashPriceValid5);
    EXPECT_FALSE(f.cashYieldLow);
    Closes(daily, { 20 });
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    // With a close of 20 the same missing dividends give 0 / 20 = 0, an ordinary number, and that
    // does count as low.
    EXPECT_TRUE(f.cashYieldLow);
    // Trailing EPS and P/E.
    Sums(4, 10);
    f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    // The trailing figure is the second sum over the first, 10 / 4 = 2.5, and the P/E ratio is the
    // close of 20 over it.
    EXPECT_DOUBLE_EQ(f.trailingEps, 2.5);
    EXPECT_FLOAT_EQ(f.peRatio, 8);
}

TEST_F(RulesFixture, RevenueAndPriceTrendRules)
{
    // Code 1: no record, then the thresholds.
    Row row = Run("01");
    // Value and sentence mark a missing figure with " -", leading space included, while the grade
    // uses a bare "-". The comparisons are exact, so the two marks are not interchangeable.
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.sentence, " -");
    EXPECT_EQ(row.grade, "-");
    struct Case {
        float v;
        const char* value;
        int32_t sentence;
        const char* grade;
    };
    // 30 itself belongs to the top grade and 0 to the lowest. The value text keeps six significant
    // digits, hence 1.23457e+06 for 1234567. NaN satisfies neither bound, so it ends in the lowest
    // grade while its value has no number and no percent sign.
    for (const Case& c : { Case { 30, "30%", 8101, "3" }, Case { 12.5f, "12.5%", 8104, "2" },
                           Case { 0, "0%", 8105, "1" }, Case { 1234567, "1.23457e+06%", 8101, "3" },
                           Case { std::numeric_limits<float>::quiet_NaN(), " -", 8105, "1" } }) {
        revenues.Clear();
        auto r = MakeRef<GameCenter::MonthlyRevenue>();
        r->cell5.value = c.v;
        revenues.Add(r);
        row = Run("01");
        EXPECT_EQ(row.value, c.value) << c.v;
        EXPECT_EQ(row.sentence, GetText(c.sentence)) << c.v;
        EXPECT_EQ(row.grade, c.grade) << c.v;
    }
    // Code 2: months exceeded.
    auto revenue = [&](std::vector<double> values) {
        revenues.Clear();
        for (double v : values) {
            auto r = MakeRef<GameCenter::MonthlyRevenue>();
            r->cell1.value = v;
            revenues.Add(r);
        }
        return Run("02");
    };
    // Revenue records run from the newest month back, and the count stops at the first month that
    // the newest does not exceed. The equal 5 stops it at once, although the 1 behind it is lower.
    row = revenue({ 5, 5, 1 });
    EXPECT_EQ(row.sentence, " -");
    EXPECT_EQ(row.grade, "1");
    // 4 and 3 are exceeded and 6 ends the count, so k = 2.
    row = revenue({ 5, 4, 3, 6 });
    EXPECT_EQ(row.sentence, GetText(8122, 2));
    EXPECT_EQ(row.grade, "2");
    // Three months exceeded is the lowest count with the top grade. In the next case a single
    // month has nothing to be compared with and shows no sentence.
    EXPECT_EQ(revenue({ 5, 4, 3, 2 }).grade, "3");
    EXPECT_EQ(revenue({ 5 }).sentence, " -");
    // Code 3: the close against earlier monthly highs.
    Closes(daily, { 100 });
    monthly.Clear();
    // Price bars are stored oldest first, the reverse of the revenue records, so this count walks
    // back from the end. The 90 and 99 in front of the equal 100 are never reached.
    for (float high : { 90.0f, 99.0f, 100.0f, 95.0f, 80.0f }) {
        auto bar = MakeRef<Candle>();
        bar->high = high;
        monthly.Add(bar);
    }
    // Newest (80) is not compared; 95 below, 100 equal stops: k = 1.
    EXPECT_EQ(Run("03").sentence, GetText(8122, 1));
    // Code 12 across New Year: today is Tuesday 2025-12-30; the newest bar
    // dated Friday 2026-01-02 lies in the same week, so the bar before is used.
    now.tm_year = 2025 - 1900;
    // tm_mon counts from 0, so 11 is December, just as tm_year counts from 1900.
    now.tm_mon = 11;
    now.tm_mday = 30;
    Closes(weekly, std::vector<float>(20, 10.0f), "20251226");
    {
        RefPtr<Candle> last = weekly.At(19);
        last->date = "20260102";
        last->close = 50;
    }
    row = Run("12");
    // idx 18: fewer than 20 bars end there, so the mean is 0 and 10 is above it.
    EXPECT_EQ(row.sentence, GetText(8131));
    EXPECT_EQ(row.grade, "2");
    // The same week number a year earlier is not the running week.
    {
        RefPtr<Candle> last = weekly.At(19);
        last->date = "20241231";
        last->close = 5;
    }
    // The newest bar now counts as finished and is used itself. Twenty bars end there, so the mean
    // is (19 * 10 + 5) / 20 = 9.75 and the close of 5 lies below it. A test on the week number
    // alone would skip this bar, since both dates fall in week 1 of the following year.
    row = Run("12");
    EXPECT_EQ(row.sentence, GetText(8132));
    // No weekly bar at all: the no-value row.
    weekly.Clear();
    row = Run("12");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.sentence, " -");
    // Code 13: five months of six examined with no crossing.
    now.tm_year = 2024 - 1900;
    // Month 4 is May, so the April bar is a finished month and takes part in the first pair.
    now.tm_mon = 4;
    monthly.Clear();
    // Six bars make five neighbouring pairs. Column 16 (cell12) stays above column 17 (cell13) in
    // each of them, so the count runs through to 5.
    for (const char* date : { "202311", "202312", "202401", "202402", "202403", "202404" }) {
        auto bar = MakeRef<Candle>();
        bar->date = date;
        bar->cell12 = 50;
        bar->cell13 = 40;
        monthly.Add(bar);
    }
    EXPECT_EQ(Run("13").sentence, GetText(8123, 5));
    // The newest month running, a low crossing right before it: k = 1.
    {
        RefPtr<Candle> running = MakeRef<Candle>();
        running->date = "202405";
        monthly.Add(running);
        // The May bar sits at index 6 and is left out as the running month, which makes April (5)
        // and March (4) the first pair. From March to April column 16 goes from 10 under 30 to 20
        // over 10.
        RefPtr<Candle> a = monthly.At(5), b = monthly.At(4);
        a->cell12 = 20; // A: column 16 above column 17 below 25
        a->cell13 = 10;
        b->cell12 = 10; // B: column 17 above column 16
        b->cell13 = 30;
    }
    EXPECT_EQ(Run("13").sentence, GetText(8123, 1));
    // An empty list is no no-value row for code 13, unlike code 12 above: it has a sentence for
    // finding nothing.
    monthly.Clear();
    EXPECT_EQ(Run("13").sentence, GetText(8107));
}

TEST_F(RulesFixture, DividendEarningsAndValuationRules)
{
    // Code 4.
    for (int i = 0; i < 5; ++i)
        Year(std::to_string(2023 - i), 1);
    // A year with a dividend of 0 ends the run of 2023 to 2019. The count is therefore 5, the
    // lowest that grades "2".
    Year("2018", 0);
    Row row = Run("04");
    EXPECT_EQ(row.value, GetText(8121, 5));
    EXPECT_EQ(row.grade, "2");
    // Code 5 at its boundaries, and without earnings.
    EXPECT_EQ(Run("05").sentence, " -");
    struct PeCase {
        float close;
        int32_t sentence;
    };
    // Earnings of 1 make the ratio equal to the close, so one number serves as both the input and
    // the expected value.
    Sums(1, 1);
    for (const PeCase& c : { PeCase { 25, 8102 }, PeCase { 15, 8104 }, PeCase { 0, 8106 }, PeCase { 14.9f, 8106 } }) {
        Closes(daily, { c.close });
        row = Run("05");
        EXPECT_EQ(row.sentence, GetText(c.sentence)) << c.close;
        EXPECT_EQ(row.value, GetText(8163, double(c.close))) << c.close;
    }
    sums.Clear();
    // The ratio is 10 / -1 = -10. A negative ratio has a sentence of its own and does not fall
    // into the low class, which still includes 0.
    Sums(1, -1);
    Closes(daily, { 10 });
    EXPECT_EQ(Run("05").sentence, GetText(8115));
    // Code 6: record 0 without its last date falls back to record 1.
    dividends.Clear();
    Year("2024", 3, 0, false);
    // There is no record 1 to fall back on yet, so the undated record alone yields nothing.
    EXPECT_EQ(Run("06").sentence, " -");
    Year("2023", 2.5f);
    EXPECT_EQ(Run("06").sentence, GetText(8161, 2.5));
    // Codes 8 and 9: the fourth quarter of 2024 is missing, so 2023 is used.
    RefPtr<Performance> q4 = Quarter("202304");
    Set(*q4, 9, 4);
    Closes(daily, { 50 });
    row = Run("08");
    // 2.5 over the close of 50 is 5 percent, between the bounds of 3 and 7.
    EXPECT_EQ(row.value, GetText(8162, 5.0));
    EXPECT_EQ(row.grade, "2");
    row = Run("09");
    // The same dividend over column 9 is 2.5 / 4 = 62.5 percent, between the bounds of 40 and 75.
    EXPECT_EQ(row.value, GetText(8162, 62.5));
    EXPECT_EQ(row.grade, "2");
    // A zero close: an infinite yield shows no value yet grades "3".
    Closes(daily, { 0 });
    row = Run("08");
    EXPECT_EQ(row.value, " -");
    // Value and grade are decided separately: infinity has no text to show, yet it is still above
    // 7, the bound of the top grade.
    EXPECT_EQ(row.grade, "3");
    // Column 9 at 0: an infinite ratio grades "3"; NaN (0 / 0) gives 8115.
    Set(*q4, 9, 0);
    EXPECT_EQ(Run("09").grade, "3");
    dividends.Clear();
    Year("2024", 0, 0, false);
    // The undated 2024 record is passed over again, so the dividend is the 0 of 2023, and column 9
    // is still 0 from the step before.
    Year("2023", 0);
    row = Run("09");
    EXPECT_EQ(row.sentence, GetText(8115));
    EXPECT_EQ(row.grade, "-");
    // Codes 10 and 11 without a performance record: the no-value row.
    performance.Clear();
    row = Run("10");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.sentence, " -");
    EXPECT_EQ(Run("11").value, " -");
    // Code 10 without basics: the no-value row; with a par of 0: par 10.
    RefPtr<Performance> p = Quarter("202401");
    Set(*p, 16, 5);
    Set(*p, 33, 100);
    Closes(daily, { 10 });
    // Columns 16 and 33 and the close are already filled in, so the missing basics alone are the
    // cause of the no-value row.
    EXPECT_EQ(Run("10").value, " -");
    Basics("2024", 0);
    EXPECT_EQ(Run("10").value, GetText(8162, 5.0)); // 5 / (100 * 10 / 10) * 100
    // Code 11 with a capital figure of 0.
    EXPECT_EQ(Run("11").value, " -");
    Set(*p, 4, 50);
    // Column 16 over column 4: 5 / 50 * 100 = 10. While the divisor was 0 the rule showed no value
    // and did not divide.
    EXPECT_EQ(Run("11").value, GetText(8162, 10.0));
}

TEST_F(RulesFixture, PriceSeriesRules)
{
    // Code 18 with too few bars and with equal means.
    Closes(daily, std::vector<float>(19, 10));
    // 19 bars are one short of a 20-day mean. With 20 equal closes the means coincide and the
    // spread is 0, which is a value and must not look like a missing one.
    EXPECT_EQ(Run("18").value, " -");
    Closes(daily, std::vector<float>(20, 10));
    EXPECT_EQ(Run("18").value, "0%");
    // Code 19 has the same edge at 240 bars: 239 show nothing, and 240 equal closes show 0%.
    Closes(daily, std::vector<float>(239, 10));
    EXPECT_EQ(Run("19").value, " -");
    Closes(daily, std::vector<float>(240, 10));
    EXPECT_EQ(Run("19").value, "0%");
    // Code 20: base record n - 900, or 0.
    std::vector<float> closes(1000, 1);
    // With 1000 bars the base is index 1000 - 900 = 100, so the rise from 50 to 100 is 100
    // percent. The neighbouring closes are 1, so a base one place off would give 9900.
    closes[100] = 50;
    closes[999] = 100;
    Closes(daily, closes);
    EXPECT_EQ(Run("20").value, GetText(8162, 100.0));
    // 500 bars are fewer than 900, so the base is held at index 0: from 25 to 50 is again 100
    // percent.
    closes.assign(500, 1);
    closes[0] = 25;
    closes[499] = 50;
    Closes(daily, closes);
    EXPECT_EQ(Run("20").value, GetText(8162, 100.0));
    daily.Clear();
    EXPECT_EQ(Run("20").value, " -");
    // Code 14: column 17 at exactly 75 is no crossing; a crossing above it is.
    monthly.Clear();
    for (const char* date : { "202401", "202402", "202403" }) {
        auto bar = MakeRef<Candle>();
        bar->date = date;
        monthly.Add(bar);
    }
    {
        // Bar a is March and b is February. Column 16 drops from above column 17 (80 over 70) to
        // below it (70 under 75), so only the limit on column 17 decides whether the pair counts.
        // Without a crossing the three bars give two pairs, hence k = 2.
        RefPtr<Candle> a = monthly.At(2), b = monthly.At(1);
        b->cell12 = 80;
        b->cell13 = 70;
        a->cell12 = 70;
        a->cell13 = 75;
    }
    EXPECT_EQ(Run("14").sentence, GetText(8123, 2));
    monthly.At(2)->cell13 = 76;
    EXPECT_EQ(Run("14").sentence, GetText(8123, 1));
}

TEST_F(RulesFixture, SpreadBoundariesOfCode18)
{
    // Ten closes of 100, five of 200 - h and five of h: the 10- and 20-day
    // means are 100 and the 5-day mean h, so the spread is h - 100.
    struct Case {
        float high;
        const char* value;
    };
    // The spread is rounded up to whole percent: 3.01 becomes 4, 2.4 becomes 3 and 9.2 becomes 10,
    // while 10.5 is beyond the range and shows nothing. At 103 the whole-numbered closes keep the
    // means exact, otherwise rounding up would turn 3 into 4.
    for (const Case& c : { Case { 103, "3%" }, Case { 103.01f, "4%" }, Case { 110.5f, " -" }, Case { 102.4f, "3%" },
                           Case { 109.2f, "10%" } }) {
        std::vector<float> closes(20, 100);
        for (int i = 10; i < 15; ++i)
            closes[size_t(i)] = 200 - c.high;
        for (int i = 15; i < 20; ++i)
            closes[size_t(i)] = c.high;
        Closes(daily, closes);
        EXPECT_EQ(Run("18").value, c.value) << c.high;
    }
}

TEST_F(RulesFixture, PerformanceReportRules)
{
    RefPtr<Performance> p = Quarter("202401");
    Basics("2023", 10);
    // Code 15.
    EXPECT_EQ(Run("15").value, " -");
    // The value is shown in hundred thousands: 2,500,000 becomes 25.
    Set(*p, 8, 2500000);
    EXPECT_EQ(Run("15").value, GetText(58, 25.0));
    // Code 16.
    Row row = Run("16");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.grade, "-");
    // 2,500,000 over 5,000,000 is 50 percent, exactly the lower bound of the top grade.
    Set(*p, 33, 5000000);
    row = Run("16");
    EXPECT_EQ(row.sentence, GetText(8101));
    EXPECT_EQ(row.grade, "3");
    // A negative share hides only the number. The row still gets the sentence that a share of 0
    // gets, unlike the case above where column 33 is missing and the grade is hidden too.
    Set(*p, 8, -1);
    row = Run("16");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.sentence, GetText(8107));
    // Code 17: four records only, then exactly 30, equal and falling.
    for (const char* period : { "202304", "202303", "202302" })
        Quarter(period);
    // Growth is measured against record 4, the same quarter a year earlier. With records 0 to 3
    // only, the row takes the sentence and grade of no growth.
    row = Run("17");
    EXPECT_EQ(row.sentence, GetText(8107));
    EXPECT_EQ(row.grade, "1");
    RefPtr<Performance> p4 = Quarter("202301");
    Set(*p, 8, 130);
    Set(*p4, 8, 100);
    EXPECT_EQ(Run("17").grade, "3");
    Set(*p, 8, 100);
    row = Run("17");
    EXPECT_EQ(row.value, GetText(8162, 0.0));
    EXPECT_EQ(row.sentence, GetText(8107));
    // 90 against 100 is a fall of 10 percent, which has a different sentence from the unchanged
    // quarter above.
    Set(*p, 8, 90);
    EXPECT_EQ(Run("17").sentence, GetText(8105));
    // Code 24 classes.
    for (auto c : { std::make_pair(10000000.0, 8151), std::make_pair(2500000.0, 8153), std::make_pair(0.0, 8154) }) {
        // In hundred thousands the three figures are 100, 25 and 0. The first two lie on the lower
        // bounds of their classes.
        Set(*p, 33, c.first);
        EXPECT_EQ(Run("24").sentence, GetText(c.second)) << c.first;
    }
    // Codes 25 and 26: the year's basics are missing, so the last one (par 10).
    Set(*p, 33, 100);
    Set(*p, 45, 1000);
    Closes(daily, { 120 });
    EXPECT_EQ(Run("25").value, GetText(8161, 100.0));
    // The book value is 100 a share, so the close reads directly as a percentage: 120 is the
    // lowest of grade "1", and 80 further down is the lowest of grade "2".
    row = Run("26");
    EXPECT_EQ(row.sentence, GetText(8113));
    EXPECT_EQ(row.grade, "1");
    Closes(daily, { 80 });
    EXPECT_EQ(Run("26").grade, "2");
    // Column 45 goes into the value per share. At 0 there is nothing to set the close against, so
    // the whole row is empty.
    Set(*p, 45, 0);
    row = Run("26");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(row.sentence, " -");
}

TEST_F(RulesFixture, CapitalExpenditureRules)
{
    auto add = [&](const char* period, float amount) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = period;
        c->cell1.value = amount;
        capital.Add(c);
    };
    // With no capital records code 21 still shows a figure of 0, whereas codes 22 and 23 show no
    // value.
    EXPECT_EQ(Run("21").value, GetText(58, 0.0));
    Row row = Run("22");
    EXPECT_EQ(row.value, " -");
    EXPECT_EQ(Run("23").sentence, " -");
    add("2023", -50);
    add("2022", -2000000);
    // Code 21 reads record 1, not the newest one: -2,000,000 with its sign turned, in hundred
    // thousands, is 20.
    EXPECT_EQ(Run("21").value, GetText(58, 20.0));
    // Code 22 finds the fourth quarter of capital record 1's year.
    for (const char* period : { "202304", "202303", "202204", "202203" }) {
        RefPtr<Performance> p = Quarter(period);
        // Only the fourth quarter of 2022 holds a usable divisor, 2,000,000 / 2,500,000 = 80
        // percent. The 1 in the other quarters would make a wrong choice show up as an enormous
        // percentage.
        Set(*p, 33, std::string(period) == "202204" ? 2500000 : 1);
    }
    row = Run("22");
    EXPECT_EQ(row.value, GetText(8162, 80.0));
    EXPECT_EQ(row.sentence, GetText(8101));
    // Code 23: -50 against 2,000,000 falls.
    row = Run("23");
    // The change is close to -100 percent. Comparing the signed amounts directly would take -50
    // for a rise over -2,000,000.
    EXPECT_EQ(row.sentence, GetText(8106));
    capital.Clear();
    add("2023", 100);
    add("2022", 100);
    EXPECT_EQ(Run("23").sentence, GetText(8107));
    capital.Clear();
    add("2023", 100);
    add("2022", 0);
    // Growth over an amount of 0 is undefined, so no percentage is shown.
    EXPECT_EQ(Run("23").value, " -");
}

TEST_F(RulesFixture, AccessorsAndTheDividendEstimate)
{
    Closes(daily, { 1, 2, 3, 4, 5 });
    const quomira::RuleSources s = Sources();
    // The arguments are the index of the last bar and the number of bars: five bars ending at
    // index 4 average 3. A window that reaches before the first bar, or an index outside the list,
    // gives 0, so callers cannot tell a missing mean from a mean of 0.
    EXPECT_FLOAT_EQ(quomira::DailyMeanClose(s, 4, 5), 3);
    EXPECT_FLOAT_EQ(quomira::DailyMeanClose(s, 4, 6), 0);
    EXPECT_FLOAT_EQ(quomira::DailyMeanClose(s, 5, 5), 0);
    EXPECT_FLOAT_EQ(quomira::WeeklyMeanClose(s, -1, 1), 0);
    EXPECT_FLOAT_EQ(quomira::EstimateDividend(s, 4), 0);
    Year("2023", 2);
    Year("2022", 0);
    Year("2021", 3);
    Set(*Quarter("202304"), 9, 4);
    Set(*Quarter("202204"), 9, 5);
    Set(*Quarter("202104"), 9, 2);
    // The yearly payout shares are 2 / 4 = 0.5, 0 / 5 = 0 and 3 / 2 = 1.5. The expected 0.75 is
    // the mean of 0.5 and 1: the year without a dividend is left out and a share above 1 counts as
    // 1.
    EXPECT_FLOAT_EQ(quomira::EstimateDividend(Sources(), 4), 0.75f * 4);
    // Negative earnings carry their sign into the estimate, which is not held at 0.
    EXPECT_LT(quomira::EstimateDividend(Sources(), -4), 0);
    EXPECT_EQ(quomira::FloatText(std::numeric_limits<float>::infinity()), " -");
    EXPECT_EQ(quomira::FloatText(100), "100");
}

// Random report fixtures, written for an independent evaluation of codes 1,
// 2, 5, 8, 9, 13, 18, 25, 26, 29, 31, 56, 62, 65 and tip rules 6, 8 and 34
// (state_rules_oracle.py): the rows must match.
TEST_F(RulesFixture, TheOracleAgreesOnRandomFixtures)
{
    // The fixed seed makes a failing fixture come back on the next run. The distributions are up
    // to the standard library, so another library may produce other fixtures.
    std::mt19937 random(20240506);
    // Drawing from short lists puts many figures exactly on a rule's bound or at 0, which a
    // continuous range would hardly ever hit.
    auto pick = [&](std::initializer_list<float> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random));
    };
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    // mkstemp overwrites the X characters with the name it chose, so this must be a writable
    // array. The descriptor is closed because the stream below opens the file by name.
    char name[] = "/tmp/vc-quomira-oracle-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream out(name);
    constexpr int kFixtures = 60;
    // One list per fixture, filled in the order of codes and then tipCodes. The comparison at the
    // end works out its column from that same order.
    std::vector<std::vector<std::string>> rows(kFixtures);
    const int32_t codes[] = { 1, 2, 5, 8, 9, 13, 18, 25, 26, 29, 31, 56, 62, 65 };
    const int32_t tipCodes[] = { 6, 8, 34 };
    RecordList<GameCenter::ShareHolder> holders;
    for (int fx = 0; fx < kFixtures; ++fx) {
        revenues.Clear();
        daily.Clear();
        sums.Clear();
        dividends.Clear();
        performance.Clear();
        basics.Clear();
        monthly.Clear();
        std::ostringstream json;
        // 17 significant digits bring a double back from text unchanged, so both evaluations start
        // from the same numbers, even right at a bound.
        json.precision(17);
        auto num = [&](double v) { json << v; };
        json << "{\"revenue\": [";
        const int nRevenue = std::uniform_int_distribution<int>(0, 5)(random);
        for (int i = 0; i < nRevenue; ++i) {
            auto r = MakeRef<GameCenter::MonthlyRevenue>();
            // Only record 0, the newest month, can get 50 on top, so code 2 meets ties as well as
            // narrow wins.
            r->cell1.value = double(pick({ 100, 200, 300 }) + (i == 0 ? pick({ 0, 50 }) : 0));
            r->cell5.value = pick({ 30, 0, -5, 12.5f, 29.99f, uniform(-50, 80) });
            revenues.Add(r);
            json << (i ? ", " : "") << "{\"c1\": ";
            num(r->cell1.value);
            json << ", \"c5\": ";
            num(r->cell5.value);
            json << "}";
        }
        json << "], \"daily\": [";
        // The counts lie on both sides of the 20 bars that code 18 needs, with the empty list and
        // a single bar besides.
        const int nDaily = pick({ 0, 1, 19, 20, 25 });
        for (int i = 0; i < nDaily; ++i) {
            auto bar = MakeRef<Candle>();
            bar->close = chance(10) ? 0 : pick({ 100, 103, 97, uniform(50, 150) });
            daily.Add(bar);
            json << (i ? ", " : "");
            num(bar->close);
        }
        json << "], \"sums\": [";
        if (chance(80)) {
            auto s = MakeRef<GameCenter::PerformanceSumData>();
            s->values[12 - 1] = pick({ 1, 2, 4 });
            s->values[14 - 1] = pick({ 0, 4, -4, 8, 10, uniform(-20, 40) });
            sums.Add(s);
            json << "{\"c12\": ";
            num(s->values[11]);
            json << ", \"c14\": ";
            num(s->values[13]);
            json << "}";
        }
        json << "], \"dividends\": [";
        const int nYears = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < nYears; ++i) {
            auto d = MakeRef<GameCenter::SeasonDividendData>();
            d->date = std::to_string(2023 - i);
            json << (i ? ", " : "") << "{\"year\": \"" << d->date << "\", \"cash\": [";
            for (int g = 0; g < 4; ++g) {
                d->cell3[g].value = chance(30) ? 0 : pick({ 0.5f, 1, 2.5f, uniform(0, 3) });
                json << (g ? ", " : "");
                num(d->cell3[g].value);
            }
            json << "], \"stock\": [";
            for (int g = 0; g < 4; ++g) {
                d->cell4[g].value = chance(80) ? 0 : pick({ 0.5f, 1 });
                json << (g ? ", " : "");
                num(d->cell4[g].value);
            }
            // Distribution dates around today (2024-05-08), day counts around
            // the 240-day limit, some "null".
            json << "], \"date\": [";
            for (int g = 0; g < 4; ++g) {
                // A quarter of the dates are empty. Of the others a quarter are today, and the
                // remainder split evenly between tomorrow and a day in the past.
                d->text1[g] = chance(25) ? "" : pick({ 0, 1, 2, 3 }) == 0 ? "20240508" : chance(50) ? "20240509" : "20231120";
                json << (g ? ", " : "") << "\"" << d->text1[g] << "\"";
            }
            json << "], \"days\": [";
            for (int g = 0; g < 4; ++g) {
                d->cell6[g].value = int32_t(pick({ 0, 30, 239, 240, 241 }));
                d->cell6[g].isNull = chance(10);
                // A null count is written as -1, which none of the drawn counts can be. The record
                // keeps its number under the null mark, so a rule has to look at the mark first.
                json << (g ? ", " : "") << (d->cell6[g].isNull ? -1 : d->cell6[g].value);
            }
            json << "]}";
            dividends.Add(d);
        }
        json << "], \"performance\": [";
        const int nQuarters = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < nQuarters; ++i) {
            auto p = MakeRef<Performance>();
            p->date = std::to_string(2023 - i) + (chance(60) ? "04" : "02");
            json << (i ? ", " : "") << "{\"key\": \"" << p->date << "\"";
            // Each figure goes into the record and the JSON together, which keeps the two in step.
            // Columns are numbered from 1 and the cells from 0.
            auto cell = [&](size_t column, double value) {
                p->cells[column - 1].value = value;
                p->cells[column - 1].empty = false;
                json << ", \"c" << column << "\": ";
                num(value);
            };
            cell(9, double(pick({ 0, 2, 4, -1, uniform(-2, 8) })));
            cell(33, double(pick({ 0, 100, 250, 1000 })));
            for (size_t c : { 38, 39, 40, 43, 44, 54, 91 })
                cell(c, double(pick({ 0, 5, 20 })));
            cell(45, double(pick({ 0, 100, 1000, 5000 })));
            cell(12, double(pick({ 0, -5, 50, 100, 125 })));
            // Column 38 was already written in the loop above. The record keeps this later value
            // and the JSON carries the key twice, so the reading side has to take the last one, as
            // Python's json module does.
            cell(38, double(pick({ 0, 100, 200, -50 })));
            cell(23, double(pick({ 1.5f, -2, 4, uniform(-5, 5) })));
            cell(92, double(pick({ 0, 50 })));
            cell(93, double(pick({ 0, -50, 25 })));
            json << "}";
            performance.Add(p);
        }
        json << "], \"basics\": [";
        const int nBasics = std::uniform_int_distribution<int>(0, 2)(random);
        for (int i = 0; i < nBasics; ++i) {
            auto b = MakeRef<GameCenter::BasicData>();
            b->text0 = std::to_string(2023 - i);
            b->cell24 = pick({ 10, 5, 1, 0 });
            basics.Add(b);
            json << (i ? ", " : "") << "{\"year\": \"" << b->text0 << "\", \"par\": ";
            num(b->cell24);
            json << "}";
        }
        json << "], \"monthly\": [";
        const int nMonths = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < nMonths; ++i) {
            auto bar = MakeRef<Candle>();
            // Months are numbered as year * 12 + month from 0, which makes steps across New Year
            // plain subtraction. With 12 bars the first is 24292 - 11 = 24281, that is 2023 with
            // remainder 5, or "202306".
            const int index = 2024 * 12 + 4 - (nMonths - 1 - i); // up to May 2024, the running month
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d", index / 12, index % 12 + 1);
            bar->date = date;
            bar->cell12 = pick({ 10, 20, 30, 60 });
            bar->cell13 = pick({ 10, 20, 24.99f, 25, 40 });
            monthly.Add(bar);
            json << (i ? ", " : "") << "{\"date\": \"" << date << "\", \"c16\": ";
            num(bar->cell12);
            json << ", \"c17\": ";
            num(bar->cell13);
            json << "}";
        }
        // The date is written out here, while the rules take theirs from the fixture's clock,
        // which this test leaves alone. The two must name the same day.
        json << "], \"now\": [2024, 5], \"today\": 20240508}";
        out << json.str() << "\n";
        for (int32_t code : codes) {
            // The number is padded to two digits, the form in which codes are read, and the three
            // texts are joined by tabs for one comparison.
            Row row = Run((code < 10 ? "0" : "") + std::to_string(code));
            rows[size_t(fx)].push_back(row.value + "\t" + row.sentence + "\t" + row.grade);
        }
        // Tip rules, reported as 100 + n: sentence, mark and the label's added
        // line (without its line feed).
        for (int32_t tip : tipCodes) {
            SummaryTopic topic;
            topic.ruleCodes = { (tip < 10 ? "0" : "") + std::to_string(tip) };
            quomira::EvaluateTipChain(Sources(), holders, "2330", false, now, topic);
            // The chain adds its line to the code string in the topic, so the label has to be read
            // back after the call.
            const std::string label = topic.ruleCodes[0];
            const size_t feed = label.find('\n');
            ASSERT_EQ(topic.sentences.size(), 1u);
            rows[size_t(fx)].push_back(topic.sentences[0] + "\t" + topic.marks[0] + "\t" +
                                       (feed == std::string::npos ? std::string() : label.substr(feed + 1)));
        }
    }
    // Closing flushes the last fixtures to disk; the script opens the file by name and would
    // otherwise miss them.
    out.close();
    const std::string script = std::string(VC_UI_TEST_DIR) + "/../screens/quomira/state_rules_oracle.py";
    FILE* pipe = popen(("python3 '" + script + "' '" + name + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Decodes one field of the oracle into the text the rule shows.
    auto decode = [](const std::string& field) -> std::string {
        // A field starts with its kind: literal text, a text id, a percentage, or an id with an
        // argument. "I:8122:2" becomes GetText(8122, 2). Any kind not tested for is read as an id
        // with a floating-point argument.
        const std::string kind = field.substr(0, 2), rest = field.substr(2);
        if (kind == "L:")
            return rest;
        if (kind == "T:")
            return GetText(std::stoi(rest));
        // The number passes through float, as FloatText is fed in the rules' own tests, so both
        // sides are rounded alike.
        if (kind == "P:")
            return quomira::FloatText(float(std::stod(rest))) + "%";
        const size_t colon = rest.find(':');
        const int32_t id = std::stoi(rest.substr(0, colon));
        if (kind == "I:")
            return GetText(id, std::stoi(rest.substr(colon + 1)));
        return GetText(id, std::stod(rest.substr(colon + 1)));
    };
    char line[1024];
    size_t compared = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        int index = 0, code = 0, used = 0;
        // %n does not count as a conversion, so 2 means that both numbers were read, and used then
        // points at the first field. Other lines are skipped here, but the final count still
        // notices a result that went missing.
        if (std::sscanf(text.c_str(), "%d %d %n", &index, &code, &used) != 2)
            continue;
        std::vector<std::string> fields;
        std::string rest = text.substr(size_t(used)), piece;
        std::istringstream split(rest);
        while (std::getline(split, piece, '\t'))
            fields.push_back(piece);
        ASSERT_EQ(fields.size(), 3u) << text;
        // Codes above 100 are tip rules and come after the 14 state codes: 108 is tip 8, at column
        // 14 + 1 = 15.
        const size_t column = code > 100 ? std::size(codes) + size_t(std::find(std::begin(tipCodes), std::end(tipCodes),
                                                                                  code - 100) - std::begin(tipCodes))
                                         : size_t(std::find(std::begin(codes), std::end(codes), code) - std::begin(codes));
        ASSERT_LT(size_t(index), rows.size());
        ASSERT_LT(column, rows[size_t(index)].size());
        EXPECT_EQ(rows[size_t(index)][column], decode(fields[0]) + "\t" + decode(fields[1]) + "\t" + decode(fields[2]))
            << "fixture " << index << " code " << code;
        ++compared;
    }
    // pclose waits for the script and returns its status, so a script that failed after printing
    // its rows still fails the test.
    EXPECT_EQ(pclose(pipe), 0);
    std::remove(name);
    // 60 fixtures with 14 state codes and 3 tip rules make 1020 rows. Without this check a script
    // that printed nothing would pass.
    EXPECT_EQ(compared, size_t(kFixtures) * (std::size(codes) + std::size(tipCodes)));
}

} // namespace
