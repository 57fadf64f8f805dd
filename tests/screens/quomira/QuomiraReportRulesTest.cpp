// The state rules of codes 27 to 36, 56 to 67 and 71 to 77 at their
// boundaries, with their records missing and with figures that are not
// finite.
#include "RulesFixture.h"

#include "datacenter/records/QuomRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using quomira_test::Performance;
using quomira_test::kBlank;
using Dividend = GameCenter::SeasonDividendData;

// The no-value text, leading space included. It differs from kBlank: code 29 with a zero figure
// gives kNone as value and sentence but kBlank as grade.
const std::string kNone = " -";

// The helpers fill the fixture's record lists, and each Run works on the lists as they stand at
// that moment. Statement order inside a test therefore matters, and a list has to be cleared
// before a case that must not see earlier records.
class ReportRules : public quomira_test::RulesFixture {
protected:
    // Performance records "2024q", ... with column `column` set per record.
    void Column(size_t column, const std::vector<double>& values)
    {
        // Records that exist are reused, so columns set one after another land on the same
        // records, and records past the end of `values` keep what they had. Labels repeat every
        // four: indexes 0 to 3 give 202404 down to 202401, and index 4 gives 202404 again.
        for (size_t i = 0; i < values.size(); ++i) {
            RefPtr<Performance> p = i < performance.Count() ? performance.At(i) : Quarter("20240" + std::to_string(4 - i % 4));
            Set(*p, column, values[i]);
        }
    }
    // A dividend year with one distribution per group given; an empty date
    // leaves the group undated.
    struct Group {
        std::string date;
        float cash { 0 };
        float stock { 0 };
        int32_t days { 0 };
        // A null day count is not a count of 0: code 65 leaves a null one out of its average but
        // counts a 0.
        bool nullDays { false };
    };
    void DividendYear(const std::vector<Group>& groups)
    {
        auto d = MakeRef<Dividend>();
        // Every record gets the same date, so only the order of adding tells the years apart; the
        // first one added is record 0.
        d->date = "2023";
        // The record's arrays are filled in parallel for at most four groups; further groups are
        // ignored, and slots without a group keep the record's defaults.
        for (size_t g = 0; g < groups.size() && g < 4; ++g) {
            d->text1[g] = groups[g].date;
            d->cell3[g].value = groups[g].cash;
            d->cell4[g].value = groups[g].stock;
            d->cell6[g].value = groups[g].days;
            d->cell6[g].isNull = groups[g].nullDays;
        }
        dividends.Add(d);
    }
    void Capital(float value)
    {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->cell1.value = value;
        capital.Add(c);
    }
    // Shared figures with a yield of `cash` per cent of a close of 100 (one
    // dividend year, par 10).
    void YieldOf(float cash, float stock = 0)
    {
        // With a close of 100 the dividend amount equals the yield in per cent, so a cash amount
        // of 7 reads as a yield of 7.
        Closes(daily, { 100 });
        Year("2023", cash, stock);
    }
    // Expected texts are built from the string table, so the tests pin the figure and the text id,
    // not the wording.
    static std::string Pct(double x) { return GetText(8162, x); }
};

TEST_F(ReportRules, FirstTwoRecordComparisonsAndTheChangeOfColumn38)
{
    // Code 27 with one record, then equal, then rising and falling values.
    Column(25, { 5 });
    EXPECT_EQ(Run("27").value, kNone);
    EXPECT_EQ(Run("27").sentence, kBlank);
    // Record 0 is the newer one. Equal values still show the figure but give neither a sentence
    // nor a grade.
    Column(25, { 5, 5 });
    EXPECT_EQ(Run("27").value, Pct(5));
    EXPECT_EQ(Run("27").sentence, kBlank);
    EXPECT_EQ(Run("27").grade, kBlank);
    Column(26, { 6, 4 });
    EXPECT_EQ(Run("28").sentence, GetText(8141));
    EXPECT_EQ(Run("28").grade, "2");
    Column(46, { 1.5, 2 });
    EXPECT_EQ(Run("30").value, GetText(8164, 1.5));
    EXPECT_EQ(Run("30").grade, "1");
    Column(41, { 3, 3 });
    EXPECT_EQ(Run("74").sentence, kBlank);

    struct Case {
        double a, b;
        std::string value, sentence, grade;
    };
    // The change is (a - b) / a: 200 and 100 give 100 / 200 = 50 per cent, 100 and 200 give -100 /
    // 100 = -100 per cent. No change grades like a fall. A zero on either side gives no value,
    // even as the older figure, where the division itself would be finite.
    const Case cases[] = {
        { 200, 100, Pct(50), GetText(8141), "2" }, // relative to the newer value
        { 100, 200, Pct(-100), GetText(8142), "1" },
        { 100, 100, Pct(0), GetText(8142), "1" },
        { 0, 100, kNone, kNone, kBlank },
        { 100, 0, kNone, kNone, kBlank },
    };
    for (const Case& c : cases) {
        Column(38, { c.a, c.b });
        const auto row = Run("29");
        EXPECT_EQ(row.value, c.value) << c.a << " " << c.b;
        EXPECT_EQ(row.sentence, c.sentence) << c.a << " " << c.b;
        EXPECT_EQ(row.grade, c.grade) << c.a << " " << c.b;
    }
}

TEST_F(ReportRules, FourRecordSumsAndEarningsGrowth)
{
    Column(23, { 1, 2, 3 });
    EXPECT_EQ(Run("34").value, Pct(0)); // fewer than four records
    // The sum is 1 + 2 + 3 + 4 = 10. The two 100s are there to show up at once, as 210, if records
    // 4 and 5 were read.
    Column(23, { 1, 2, 3, 4, 100, 100 });
    Column(22, { 0.5, 0.5, 0.5, 0.5, 9, 9 });
    EXPECT_EQ(Run("34").value, Pct(10)); // records 0-3 only
    EXPECT_EQ(Run("35").value, Pct(2));
    EXPECT_EQ(Run("35").sentence, kBlank);

    // Code 57: trailing EPS 3 (record 0) against previous figures.
    struct Case {
        double c12, c14;
        std::string sentence, grade;
    };
    // Each EPS is c14 / c12, and growth compares 3 with it: 3 / 2 gives 50, 3 / 2.5 gives 20, 3 /
    // 3 gives 0. A c12 of 0 makes the previous EPS infinite, and the row falls to the lowest grade
    // without printing "inf".
    const Case cases[] = {
        { 1, 2, GetText(8102), "3" }, // growth 50
        { 1, 2.5, GetText(8104), "2" },
        { 1, 3, GetText(8106), "1" }, // growth 0
        { 0, 3, GetText(8106), "1" }, // previous infinite: does not compare
    };
    for (const Case& c : cases) {
        sums.Clear();
        Sums(1, 3);
        Sums(c.c12, c.c14);
        const auto row = Run("57");
        EXPECT_EQ(row.sentence, c.sentence) << c.c14;
        EXPECT_EQ(row.grade, c.grade) << c.c14;
        EXPECT_EQ(row.value.find("inf"), std::string::npos);
    }
    sums.Clear();
    Sums(1, 3);
    EXPECT_EQ(Run("57").value, kNone); // a single record
    EXPECT_EQ(Run("57").sentence, kNone);
}

TEST_F(ReportRules, CashYieldGradesAndYieldPricesAtTheirBoundaries)
{
    struct Case {
        float cash;
        std::string sentence, grade;
        bool priced;
    };
    const Case cases[] = {
        { 7, GetText(8102), "3", true },
        { 3, GetText(8104), "2", true },
        { 2.99f, GetText(8106), "1", false },
    };
    for (const Case& c : cases) {
        // Without this the earlier cases' dividend years would stay in the list beside the new
        // one.
        dividends.Clear();
        YieldOf(c.cash);
        const quomira::SharedFigures f = quomira::ComputeSharedFigures(Sources(), "2330", now);
        // Checks the setup first: the expected prices below come from these same figures, so a
        // wrong yield here would make the later comparisons meaningless.
        ASSERT_FLOAT_EQ(f.cashYield, c.cash);
        EXPECT_EQ(Run("31").sentence, c.sentence) << c.cash;
        EXPECT_EQ(Run("31").grade, c.grade) << c.cash;
        // Codes 32, 33 and 63 show a price only from a yield of 3 upwards; at 2.99 all three show
        // text 8178 instead.
        EXPECT_EQ(Run("32").value, c.priced ? GetText(8161, double(f.cashPrice7)) : GetText(8178)) << c.cash;
        EXPECT_EQ(Run("33").value, c.priced ? GetText(8161, double(f.cashPrice3)) : GetText(8178)) << c.cash;
        EXPECT_EQ(Run("63").value, c.priced ? GetText(8161, double(f.cashPrice5)) : GetText(8178)) << c.cash;
    }
    // Total yield 5: code 72 shows the total average over 0.04.
    dividends.Clear();
    // Cash 2 and stock 3 on a close of 100 make the total average 5, so code 72 is expected to
    // show 5 / 0.04 = 125.
    YieldOf(2, 3);
    const quomira::SharedFigures f = quomira::ComputeSharedFigures(Sources(), "2330", now);
    EXPECT_EQ(Run("72").value, GetText(8161, double(f.avgTotalDividend / 0.04f)));
    EXPECT_EQ(Run("71").value, GetText(8161, double(f.totalPrice6)));
    EXPECT_EQ(Run("73").sentence, kBlank);
    // No close: an infinite yield grades as high and shows no value.
    daily.Clear();
    EXPECT_EQ(Run("31").grade, "3");
    EXPECT_EQ(Run("31").value, kNone);
    // Nor any dividend: the yield does not compare, the prices show no value.
    dividends.Clear();
    EXPECT_EQ(Run("31").grade, "1");
    EXPECT_EQ(Run("31").value, kNone);
    EXPECT_EQ(Run("33").value, kNone);
    EXPECT_EQ(Run("73").value, kNone);
}

TEST_F(ReportRules, DividendDayCountOfTheFirstYear)
{
    // Today is 2024-05-08.
    struct Case {
        std::vector<Group> groups;
        std::string value;
    };
    // A count of 239 is shown, exactly 240 gives no value and 241 gives text 8181. In the cases
    // with several groups, a dated third group does not displace the first group's 30 days, but a
    // dated fourth group with neither cash nor stock leads to text 8179.
    const Case cases[] = {
        { {}, kNone },
        { { { "20240101", 1, 0, 239 } }, GetText(8126, 239) },
        { { { "20240101", 1, 0, 240 } }, kNone },
        { { { "20240101", 1, 0, 241 } }, GetText(8181) },
        { { { "20240508", 1, 0, 10 } }, GetText(8126, 10) }, // today passes
        { { { "20240509", 1, 0, 10 } }, GetText(8180) },     // tomorrow is ahead
        { { { "20240101", 1, 0, 0, true } }, GetText(8182) },
        { { { "20240101", 1, 0, 30 }, {}, { "20231001", 1, 0, 200 } }, GetText(8126, 30) },
        { { { "20240101", 1, 0, 30 }, {}, {}, { "20231001", 0, 0, 20 } }, GetText(8179) },
        { { { "20240101", 0, 0.5f, 12 } }, GetText(8126, 12) }, // stock alone counts
        { { { "", 1, 0, 30 } }, kNone },
    };
    for (const Case& c : cases) {
        dividends.Clear();
        if (!c.groups.empty())
            DividendYear(c.groups);
        const auto row = Run("56");
        EXPECT_EQ(row.value, c.value) << (c.groups.empty() ? "none" : c.groups[0].date);
        EXPECT_EQ(row.sentence, kBlank);
    }
}

TEST_F(ReportRules, StockAmountsOfOneYearAndTheAverageDayCount)
{
    // Code 64: record 0 without a fourth date gives way to record 1.
    DividendYear({ { "20230101", 1, 9 } });
    DividendYear({ { "20220101", 1, 0.5f } });
    EXPECT_EQ(Run("64").sentence, GetText(8161, 0.5));
    EXPECT_EQ(Run("64").value, kBlank);
    dividends.Clear();
    DividendYear({ { "20230101", 1, 9 } });
    EXPECT_EQ(Run("64").sentence, kNone);

    struct Case {
        std::vector<std::vector<Group>> years;
        std::string value;
    };
    // A date after today is left out, so the first case averages 10 and not 50. Here 240 days
    // still count and 241 do not, unlike code 56, where 240 already gives no value. Two counts of
    // 10 and 0 average 5, but an average of 0 shows no value. Reading the sixth year would give
    // 250 / 6, about 41.7, instead of 10.
    const Case cases[] = {
        { { { { "20240508", 1, 0, 10 }, { "20240509", 1, 0, 90 } } }, GetText(8127, 10.0) },
        { { { { "20240101", 1, 0, 240 }, { "20240102", 1, 0, 241 } } }, GetText(8127, 240.0) },
        { { { { "20240101", 1, 0, 10 }, { "20240102", 1, 0, 99, true }, { "20240103", 1, 0, 0 } } },
          GetText(8127, 5.0) }, // "null" passed over, an empty count counted as 0
        { { { { "20240101", 1, 0, 0 }, { "20240102", 0, 0, 99 } } }, kNone },
        { { { { "20240101", 1, 0, 10 } },
            { { "20230101", 1, 0, 10 } },
            { { "20220101", 1, 0, 10 } },
            { { "20210101", 1, 0, 10 } },
            { { "20200101", 1, 0, 10 } },
            { { "20190101", 1, 0, 200 } } },
          GetText(8127, 10.0) }, // the sixth year is not read
    };
    for (const Case& c : cases) {
        dividends.Clear();
        for (const auto& year : c.years)
            DividendYear(year);
        EXPECT_EQ(Run("65").value, c.value) << c.years.size();
    }
}

TEST_F(ReportRules, ValuationTrendsAndCapitalExpenditure)
{
    Closes(daily, { 120 });
    Column(10, { 1, 1, 1 });
    Column(22, { 1, 1, 1 });
    EXPECT_EQ(Run("58").value, kNone); // three records
    Column(10, { 1, 1, 1, 1, 50, 50 });
    // Columns 10 and 22 are summed over records 0 to 3, giving 4 and 6, so 120 / 4 = 30 and 30 / 6
    // = 5. The 50s lie outside the four records. Negating column 22 makes its sum -6, for which no
    // value is shown.
    Column(22, { 1, 1, 1, 3, 50, 50 });
    EXPECT_EQ(Run("58").value, GetText(8163, 5.0)); // 120 / 4 / 6
    Column(22, { -1, -1, -1, -3, 50, 50 });
    EXPECT_EQ(Run("58").value, kNone);

    // With no stock record the row shows 0, not the no-value text, so this check has to come
    // before the record is added.
    EXPECT_EQ(Run("59").value, GetText(8124, 0));
    auto stock = MakeRef<GameCenter::QuomStock>();
    stock->stockNo = "2330";
    stock->ROA_sort = 17;
    quomStocks.Add(stock);
    EXPECT_EQ(Run("60").value, GetText(8124, 17));

    struct Case {
        float close;
        std::string sentence, grade;
    };
    // The grade runs against the ratio: a close at 150 per cent of column 12 gets the lowest
    // grade, one under 80 the highest.
    const Case cases[] = {
        { 150, GetText(8113), "1" },
        { 80, GetText(8112), "2" },
        { 79.9f, GetText(8114), "3" },
    };
    Column(12, { 100, 1, 1, 1, 1, 1 });
    for (const Case& c : cases) {
        Closes(daily, { c.close });
        EXPECT_EQ(Run("62").sentence, c.sentence) << c.close;
        EXPECT_EQ(Run("62").grade, c.grade) << c.close;
    }
    EXPECT_EQ(Run("61").value, GetText(8161, 100.0));
    // Only record 0 becomes 0; records 1 to 5 keep their 1. The missing value shows that the
    // divisor comes from record 0 alone.
    Column(12, { 0 });
    EXPECT_EQ(Run("62").value, kNone);

    // Capital expenditure: no record gives the no-value row.
    Column(33, { 1000 });
    for (const char* code : { "66", "67" }) {
        const auto row = Run(code);
        EXPECT_EQ(row.value, kNone) << code;
        EXPECT_EQ(row.sentence, kNone) << code;
        EXPECT_EQ(row.grade, kBlank) << code;
    }
    struct Capex {
        float capex;
        double c33;
        std::string sentence, grade;
    };
    // Signs are dropped on both sides: -800 over 1000 counts as 80 per cent and 400 over -1000 as
    // 40. A divisor of 0 makes the share infinite, which grades as the highest but must not print
    // "inf".
    const Capex capexCases[] = {
        { -800, 1000, GetText(8101), "3" },
        { 400, -1000, GetText(8103), "2" },
        { 1, 1000, GetText(8104), "2" },
        { 0, 1000, GetText(8107), "1" },
        { 5, 0, GetText(8101), "3" }, // infinite share
    };
    for (const Capex& c : capexCases) {
        capital.Clear();
        Capital(c.capex);
        Column(33, { c.c33 });
        const auto row = Run("67");
        EXPECT_EQ(row.sentence, c.sentence) << c.capex;
        EXPECT_EQ(row.grade, c.grade) << c.capex;
        EXPECT_EQ(row.value.find("inf"), std::string::npos);
    }
    capital.Clear();
    // The sign is dropped and the amount divided by 100000: 250000 becomes 2.5.
    Capital(-250000);
    EXPECT_EQ(Run("66").value, GetText(58, 2.5));

    // Counts steps from the newest record while each older value is higher: 1 < 2 and 2 < 3 make
    // two, then 3 > 2 ends the run, so the later rise to 9 adds nothing. With 5, 4, 3, 2 the run
    // ends at the first step and there is no value.
    Column(39, { 1, 2, 3, 2, 9, 9 });
    EXPECT_EQ(Run("75").sentence, GetText(8120, 2));
    EXPECT_EQ(Run("75").value, kBlank);
    Column(39, { 5, 4, 3, 2, 9, 9 });
    EXPECT_EQ(Run("75").sentence, kNone);
    // All six records are below zero, and all six are counted, not just the first four.
    Column(18, { -1, -1, -1, -1, -1, -1 });
    EXPECT_EQ(Run("76").sentence, GetText(8120, 6));
    Column(39, { 0 });
    Column(110, { 5 });
    EXPECT_EQ(Run("77").value, kNone);
    // Column 110 over column 39: 5 / 50 = 10 per cent. The 0 set before it is a zero divisor and
    // gives no value.
    Column(39, { 50 });
    EXPECT_EQ(Run("77").value, Pct(10));

    // Clearing is needed because Column never shortens the list; otherwise five older records
    // would remain behind the new figure.
    performance.Clear();
    Column(39, { 1 });
    EXPECT_EQ(Run("75").sentence, kNone); // a single record
    EXPECT_EQ(Run("74").value, kNone);
}

} // namespace

namespace {

// Each graded report rule on both sides of every boundary of its table: the
// figure on the boundary and a step past it.
TEST_F(ReportRules, EachGradedRuleOnBothSidesOfItsBoundaries)
{
    struct Case {
        const char* code;
        double figure;
        std::string sentence, grade;
    };
    // The records that make `code`'s graded figure `figure`.
    auto make = [&](const std::string& code, double figure) {
        const float f = float(figure);
        performance.Clear();
        dividends.Clear();
        sums.Clear();
        capital.Clear();
        if (code == "29") { // column 38's change, percent of the newer value
            // With b = 100, a = 100 / (1 - figure / 100) makes (a - b) / a equal the figure; a
            // figure of 0 gives a = 100, hence no change.
            Column(38, { 100 / (1 - figure / 100), 100 });
        } else if (code == "31") { // the cash yield, percent
            YieldOf(f);
        } else if (code == "57") { // earnings growth, percent, over a trailing 3
            Sums(1, 3);
            // The previous EPS that yields the growth: for 50 it is 3 / 1.5 = 2, and 3 over 2 is a
            // rise of 50 per cent.
            Sums(1, 3 / (1 + figure / 100));
        } else if (code == "62") { // the close over column 12 of 100, percent
            Column(12, { 100, 1, 1, 1, 1, 1 });
            Closes(daily, { f });
        } else if (code == "67") { // capital expenditure over column 33 of 1000, percent
            // Ten times the figure over 1000 is the figure in per cent: 80 becomes 800 / 1000.
            Capital(f * 10);
            Column(33, { 1000 });
        }
    };
    // Two sentences can share a grade: for code 67 both sides of 40 grade "2", so only the
    // sentence shows that boundary.
    const Case cases[] = {
        { "29", 0.01, GetText(8141), "2" }, { "29", 0, GetText(8142), "1" },
        { "29", -0.01, GetText(8142), "1" }, { "31", 7, GetText(8102), "3" },
        { "31", 6.99, GetText(8104), "2" }, { "31", 3, GetText(8104), "2" },
        { "31", 2.99, GetText(8106), "1" }, { "57", 50, GetText(8102), "3" },
        { "57", 49.99, GetText(8104), "2" }, { "57", 0.01, GetText(8104), "2" },
        { "57", 0, GetText(8106), "1" },    { "57", -0.01, GetText(8106), "1" },
        { "62", 150, GetText(8113), "1" },  { "62", 149.99, GetText(8112), "2" },
        { "62", 80, GetText(8112), "2" },   { "62", 79.99, GetText(8114), "3" },
        { "67", 80, GetText(8101), "3" },   { "67", 79.99, GetText(8103), "2" },
        { "67", 40, GetText(8103), "2" },   { "67", 39.99, GetText(8104), "2" },
        { "67", 0.01, GetText(8104), "2" }, { "67", 0, GetText(8107), "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " at " << c.figure);
        make(c.code, c.figure);
        const auto row = Run(c.code);
        // Stops the test if the code does not give exactly one row, before the row's texts are
        // compared.
        ASSERT_EQ(row.count, 1u);
        EXPECT_EQ(row.sentence, c.sentence);
        EXPECT_EQ(row.grade, c.grade);
    }
}

} // namespace
