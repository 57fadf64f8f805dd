// The quarterly kinds of the report screen: the period rules, the rows of
// income, margins, balances and turnovers, returns, cash flows, debts and
// net value, the lists the writers refill, and the pixels of their charts.
#include "ReportFixture.h"

#include "screens/report/AnalyseQMReportUI.h"

#include <cstdlib>

namespace {

// A quarter label "YYYYQQ" of `back` quarters before (y, q).
std::string QuarterBefore(int y, int q, int back)
{
    const int index = y * 4 + (q - 1) - back;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", index / 4, index % 4 + 1);
    return text;
}

struct ReportQuarterScreen : ReportScreenTest {
    // Quarters from (y, q) back `count`, newest first; every cell the
    // quarterly kinds read is filled with a number of its own.
    void Quarters(int y, int q, int count)
    {
        center->performance.Clear();
        center->performanceSums.Clear();
        for (int back = 0; back < count; ++back) {
            auto p = MakeRef<GameCenter::PerformanceData>();
            p->date = QuarterBefore(y, q, back);
            for (size_t c = 1; c <= GameCenter::PerformanceData::kColumns; ++c) {
                p->cells[c - 1].value = double(c) + back;
                p->cells[c - 1].empty = false;
            }
            center->performance.Add(p);
        }
        center->performance.SetKey("2330");
    }
    GameCenter::PerformanceData& P(size_t i) { return *center->performance.At(i); }
    void Cell(size_t i, size_t column, double v, bool empty = false)
    {
        P(i).cells[column - 1].value = v;
        P(i).cells[column - 1].empty = empty;
    }
    void Sum(const std::string& label, std::initializer_list<std::pair<size_t, double>> cells)
    {
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->date = label;
        for (const auto& [c, v] : cells)
            s->values[c - 1] = v;
        center->performanceSums.Add(s);
    }
    void Basics(const std::string& year, float par)
    {
        auto b = MakeRef<GameCenter::BasicData>();
        b->text0 = year;
        b->cell24 = par;
        center->basics.Add(b);
    }
    // Trading days from..to (YYYYMMDD), weekdays only, newest first.
    void Days(int32_t from, int32_t to, float close = 100)
    {
        center->dailyKLine.Clear();
        std::vector<RefPtr<GameCenter::CandleChartData>> bars;
        std::tm day = report_rows::DateOfNumber(from);
        for (int k = 0; k < 3000; ++k, AddDays(day, 1.0f)) {
            const int32_t d = (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
            if (d > to)
                break;
            if (day.tm_wday == 0 || day.tm_wday == 6)
                continue;
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = std::to_string(d);
            bar->close = close + float(bars.size());
            bars.push_back(bar);
        }
        for (auto it = bars.rbegin(); it != bars.rend(); ++it)
            center->dailyKLine.Add(*it);
    }
    std::vector<std::string> Labels(const std::vector<SeriesRow>& rows)
    {
        std::vector<std::string> labels;
        for (const SeriesRow& r : rows)
            labels.push_back(r.label);
        return labels;
    }
    std::vector<std::string> Items(const char* name)
    {
        auto* list = dynamic_cast<VCListBox*>(report->Control(name));
        return list ? list->Items : std::vector<std::string> { "(none)" };
    }
    std::string Number(double v) { return "n" + GetText(9, v); }
};

TEST(ReportPeriods, ReportedQuartersWindowsAndLabels)
{
    using namespace report_rows;
    const struct {
        int32_t date, quarter;
    } reported[] = { { 20240331, 202303 }, { 20240401, 202304 }, { 20240515, 202304 }, { 20240516, 202401 },
                     { 20240814, 202401 }, { 20240815, 202402 }, { 20241114, 202402 }, { 20241115, 202403 },
                     { 20241231, 202403 }, { 20230515, 202204 } };
    for (const auto& c : reported)
        EXPECT_EQ(ReportedQuarter(c.date), c.quarter) << c.date;
    const struct {
        const char* label;
        bool ok;
        int32_t first, last;
    } windows[] = { { "202303", true, 20231115, 20240331 }, { "202304", true, 20240401, 20240515 },
                    { "202401", true, 20240516, 20240814 }, { "202402", true, 20240815, 20241114 },
                    { "202405", false, 0, 0 },              { "2024", false, 0, 0 } };
    for (const auto& c : windows) {
        int32_t first = 0, last = 0;
        EXPECT_EQ(ReportWindow(c.label, first, last), c.ok) << c.label;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.label;
            EXPECT_EQ(last, c.last) << c.label;
        }
    }
    const struct {
        const char* label;
        const char* quarterRule;
        const char* swapRule;
    } labels[] = { { "4Q23", "23-4", "23-4" }, { "2023", "2023", "23-2" }, { "2024累計", "2024", "24累計-2" },
                   { "AB", "AB", "AB" },       { "A", "A", "A" } };
    for (const auto& c : labels) {
        EXPECT_EQ(QuarterRuleLabel(c.label), c.quarterRule) << c.label;
        EXPECT_EQ(SwapRuleLabel(c.label), c.swapRule) << c.label;
    }
    EXPECT_EQ(YearLabel("4Q23"), "2023");
}

TEST_F(ReportQuarterScreen, IncomeChoicesWalkQuartersTrailingSumsAndYears)
{
    Start();
    // 2024 Q2 back to 2022 Q3: the year-to-date row sums 2024 Q2 and Q1.
    Quarters(2024, 2, 8);
    Cell(0, 47, 0, true); // one quarter of the year without its figure
    report->BuildKind2LeftRows();
    const auto& c = report->kind2LeftChoices;
    EXPECT_EQ(c[0].size(), 8u);
    EXPECT_EQ(Labels(c[1]), (std::vector<std::string> { "2Q24", "1Q24", "4Q23", "3Q23", "2Q23" }));
    ASSERT_EQ(Labels(c[2]), (std::vector<std::string> { "2024" + GetText(8100), "2023" }));
    // Column 13 is 13 + back: 13 + 14 in the year so far.
    EXPECT_DOUBLE_EQ(c[2][0].value[0], (13.0 + 14.0) / 100000);
    EXPECT_EQ(c[2][0].missing[5], 0) << "one filled quarter clears the flag";
    // The trailing sums are float sums divided in float; the year row copies 4Q23's.
    EXPECT_EQ(c[1][2].value[0], double((((0.0f + 15.0f) + 16.0f) + 17.0f + 18.0f) / 100000.0f));
    EXPECT_EQ(c[2][1].value[0], c[1][2].value[0]);
    EXPECT_EQ(c[0][1].missing[5], 0);
    EXPECT_EQ(c[0][0].missing[5], 1);

    // A newest fourth quarter has no year-to-date row.
    Quarters(2023, 4, 6);
    report->BuildKind2LeftRows();
    ASSERT_FALSE(c[2].empty());
    EXPECT_EQ(c[2][0].label, "2023");
    EXPECT_EQ(c[2][0].value[0], c[1][0].value[0]);
    // Three quarters: no trailing rows and no years.
    Quarters(2024, 2, 3);
    report->BuildKind2LeftRows();
    EXPECT_EQ(c[0].size(), 3u);
    EXPECT_TRUE(c[1].empty());
    EXPECT_TRUE(c[2].empty());
    // No quarters at all: text 88.
    center->performance.Clear();
    report->BuildKind2LeftRows();
    EXPECT_TRUE(c[0].empty());
    EXPECT_EQ(NoData(), GetText(88));
}

TEST_F(ReportQuarterScreen, MarginsGuardTheirDivisors)
{
    Start();
    Quarters(2024, 2, 5);
    Cell(1, 13, 0); // no revenue in 2024 Q1
    Sum("202402", { { 2, 400 }, { 3, 100 }, { 4, 80 }, { 5, 60 }, { 6, 40 }, { 12, 10 }, { 14, 50 } });
    Sum("202401", { { 2, 0 }, { 14, 50 }, { 12, 0 } }); // an empty summary
    report->BuildKind2RightRows();
    const auto& c = report->kind2RightChoices;
    ASSERT_EQ(c[0].size(), 5u);
    EXPECT_EQ(c[0][1].missing[4], 1);
    EXPECT_EQ(c[0][0].missing[4], 0);
    EXPECT_FLOAT_EQ(float(c[0][0].value[4]), float(47.0 / 13.0 * 100.0));
    ASSERT_EQ(c[1].size(), 2u);
    EXPECT_DOUBLE_EQ(c[1][0].value[0], 25.0);
    EXPECT_DOUBLE_EQ(c[1][0].value[5], 5.0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(c[1][1].missing[k], 1) << k;
        EXPECT_TRUE(std::isfinite(c[1][1].value[k])) << k;
    }
    // The year so far: 2024 Q2 and Q1 (revenue 13 + 0), per the newest share count.
    ASSERT_FALSE(c[2].empty());
    EXPECT_EQ(c[2][0].label, "2024" + GetText(8100));
    EXPECT_DOUBLE_EQ(c[2][0].value[0], (14.0 + 15.0) / 13.0 * 100.0);
    EXPECT_DOUBLE_EQ(c[2][0].value[5], (47.0 + 48.0) / 10.0);
    // No revenue in the year at all: the margins are missing, not infinite.
    Cell(0, 13, 0);
    report->BuildKind2RightRows();
    EXPECT_EQ(c[2][0].missing[0], 1);
    EXPECT_TRUE(std::isfinite(c[2][0].value[0]));
}

TEST_F(ReportQuarterScreen, BalancesTurnoversAndTheirLists)
{
    Start();
    Quarters(2024, 1, 5);
    // Pair 0: receivables 10 and 30 (average 20), inventory 5 and 15 (10).
    Cell(0, 38, 10);
    Cell(1, 38, 30);
    Cell(0, 39, 5);
    Cell(1, 39, 15);
    Cell(0, 13, 40);
    Cell(0, 48, 20);
    // Pair 2: no receivables in either quarter; pair 3 (the oldest) the balance before it is 0.
    Cell(2, 38, 0);
    Cell(3, 38, 0);
    Cell(4, 38, 0);
    Sum("202401", { { 2, 160 } }); // the year's revenue: four times the quarter's
    report->BuildKind4LeftRows();
    report->BuildKind4RightRows();
    const auto& left = report->kind4LeftRows;
    const auto& right = report->kind4RightRows;
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    EXPECT_DOUBLE_EQ(left[0].value[1], 40.0 / 20.0 * 4);
    EXPECT_DOUBLE_EQ(left[0].value[2], 365.0 / 8.0);
    EXPECT_DOUBLE_EQ(left[0].value[4], 20.0 / 10.0 * 4);
    EXPECT_EQ(left[2].missing[1], 1);
    EXPECT_EQ(left[2].missing[2], 1);
    EXPECT_DOUBLE_EQ(left[2].value[1], 13.0 + 2);
    // Inventory over the year's revenue: the summary's sum and, without a
    // summary, the quarter taken four times give the same unit.
    EXPECT_DOUBLE_EQ(left[0].value[6], 5.0 / 160.0);
    center->performanceSums.Clear();
    report->BuildKind4LeftRows();
    EXPECT_DOUBLE_EQ(left[0].value[6], 5.0 / 160.0);
    Cell(0, 13, 0);
    report->BuildKind4LeftRows();
    EXPECT_EQ(left[0].missing[6], 1);
    EXPECT_TRUE(std::isfinite(left[0].value[6]));
    // Receivables' growth: 10 over 30; the quarter before 2 holds none; the oldest row keeps 0.
    EXPECT_DOUBLE_EQ(right[0].value[2], (10.0 - 30.0) * 100 / 30.0);
    EXPECT_EQ(right[1].missing[2], 1);
    EXPECT_EQ(right[2].missing[2], 1);
    EXPECT_EQ(right[3].value[2], 0.0);
    EXPECT_EQ(right[3].missing[2], 0);
    const std::vector<std::string> manage = Items("ManageListBox");
    ASSERT_EQ(manage.size(), 4u * 6);
    EXPECT_EQ(manage[18], "n" + right[3].label);
    EXPECT_EQ(manage[18 + 4], Number(0)) << "the oldest growth is shown as 0";
    EXPECT_EQ(manage[12 + 4], "n-");
    EXPECT_EQ(Items("StockListBox").size(), 4u * 8);
}

TEST_F(ReportQuarterScreen, NetValueNeedsACapitalAndAParValue)
{
    Start();
    Quarters(2024, 1, 3);
    Cell(1, 33, 0);      // no share capital in 2023 Q4
    Cell(2, 12, 0, true); // an empty reported value in 2023 Q3
    report->BuildKind6LeftRows();
    report->BuildKind6RightRows();
    ASSERT_EQ(report->kind6LeftRows.size(), 3u);
    ASSERT_EQ(report->kind6RightRows.size(), 3u);
    // No company basics: nothing is computed with a guessed par value.
    for (const SeriesRow& row : report->kind6RightRows)
        EXPECT_EQ(row.value[1], SeriesRow::kAbsent);
    std::vector<std::string> items = Items("NetvalueListBox");
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[4], "n- -");
    EXPECT_EQ(items[5], "n- -");
    EXPECT_EQ(items[7], Number(0)) << "an empty cell still shows its number";
    Basics("2024", 10);
    report->BuildKind6RightRows();
    const GameCenter::PerformanceData& p = P(0);
    auto c = [&p](size_t n) { return p.Column(n).value; };
    const double rest = c(45) - c(38) - c(54) - c(39) - c(40) - c(43) - c(44) - c(91);
    EXPECT_DOUBLE_EQ(report->kind6RightRows[0].value[1], 10 * (rest / (c(33) + c(92) + c(93))));
    EXPECT_EQ(report->kind6RightRows[1].value[1], SeriesRow::kAbsent);
    // A year without its own record takes the oldest one's.
    Basics("2019", 5);
    Cell(0, 33, 33);
    center->performance.At(0)->date = "202101";
    report->BuildKind6RightRows();
    EXPECT_DOUBLE_EQ(report->kind6RightRows[0].value[1], 5 * (rest / (c(33) + c(92) + c(93))));
}

TEST_F(ReportQuarterScreen, ReturnsArePricedAtTheFirstDayOfTheReportWindow)
{
    Start();
    for (const char* zone : { "Asia/Taipei", "America/Los_Angeles" }) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        center->basics.Clear();
        // 2024 Q2 back to 2023 Q2; bars 2 January to 10 August 2024.
        Quarters(2024, 2, 5);
        Basics("2024", 10);
        Days(20240102, 20240810);
        for (size_t i = 0; i < 5; ++i) {
            Cell(i, 33, 1000); // 100 shares at a par of 10
            Cell(i, 47, 25);
            Cell(i, 22, 5);
        }
        report->BuildKind5LeftRows();
        const auto& c = report->kind5LeftChoices;
        ASSERT_EQ(c[0].size(), 2u);
        ASSERT_EQ(c[1].size(), 2u);
        // 2024 Q2's window starts on 15 August, after the last bar.
        EXPECT_EQ(c[0][0].missing[2], 1);
        // 2024 Q1's from 16 May: that day's close (a Thursday, the 96th weekday).
        float close = 0;
        for (size_t i = 0; i < center->dailyKLine.Count(); ++i)
            if (center->dailyKLine.At(i)->date == "20240516")
                close = center->dailyKLine.At(i)->close;
        ASSERT_GT(close, 0);
        const float eps = float(100.0 / 100.0); // four quarters of 25 over 100 shares
        EXPECT_EQ(c[0][1].missing[2], 0);
        EXPECT_FLOAT_EQ(float(c[0][1].value[2]), close / eps / 20.0f);
        EXPECT_EQ(Labels(report->kind5LeftRows), Labels(c[0]));
        // Losses, a zero growth figure and a missing par value leave it out.
        for (size_t i = 0; i < 5; ++i)
            Cell(i, 22, 0);
        report->BuildKind5LeftRows();
        EXPECT_EQ(c[0][1].missing[2], 1);
        EXPECT_TRUE(std::isfinite(c[0][1].value[2]));
        center->basics.Clear();
        for (size_t i = 0; i < 5; ++i)
            Cell(i, 22, 5);
        report->BuildKind5LeftRows();
        EXPECT_EQ(c[0][1].missing[2], 1);
        // Bars ending before a window that starts after them: missing, and the
        // search stops at the last bar.
        Basics("2024", 10);
        Days(20230101, 20230630);
        report->BuildKind5LeftRows();
        for (const SeriesRow& row : c[0])
            EXPECT_EQ(row.missing[2], 1) << row.label;
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(ReportQuarterScreen, CashFlowsFlagTrailingGapsAndWritersRefillTheirLists)
{
    Start();
    Quarters(2024, 2, 6);
    Cell(2, 18, 0, true); // 4Q23 without its operating cash flow
    Cell(1, 21, 0, true); // 1Q24 without its free cash flow
    report->BuildKind5RightRows();
    const auto& c = report->kind5RightChoices;
    ASSERT_EQ(c[1].size(), 3u);
    EXPECT_EQ(c[1][0].missing[1], 1) << "any quarter without it";
    EXPECT_EQ(c[1][1].missing[1], 1);
    EXPECT_EQ(c[1][2].missing[1], 1);
    ASSERT_EQ(Labels(c[2]), (std::vector<std::string> { "2024" + GetText(8100), "2023" }));
    EXPECT_EQ(c[2][0].missing[0], 0) << "the year so far: only when every quarter lacks it";
    // The writers fill the lists from the chosen rows.
    report->kind5RightRows.assign(c[0].begin(), c[0].begin() + 2);
    report->WriteKind5Right();
    const std::vector<std::string> cash = Items("CashListBox");
    ASSERT_EQ(cash.size(), 10u);
    EXPECT_EQ(cash[0], "n2Q24");
    EXPECT_EQ(cash[5], "n1Q24");
    EXPECT_EQ(cash[6], "n-");
    report->kind8Rows.assign(1, SeriesRow());
    report->kind8Rows[0].label = "1Q24";
    report->kind8Rows[0].value[0] = 2;
    report->kind8Rows[0].missing[1] = 1;
    report->WriteKind8Left();
    EXPECT_EQ(Items("RewardListBox"), (std::vector<std::string> { "n1Q24", Number(2), "n-", Number(0) }));
    // Switching the season replaces every item of the list.
    Quarters(2024, 2, 8);
    report->BuildKind2LeftRows();
    report->ShowKind(Tab(2));
    const size_t quarters = Items("LossListBox").size();
    EXPECT_EQ(quarters, 8u * 7);
    report->OnLeftSeasonClick(report->Control("SeasonLButton2"));
    EXPECT_EQ(Items("LossListBox").size(), report->kind2LeftRows.size() * 7);
    EXPECT_EQ(Items("LossListBox")[0], "n2024" + GetText(8100));
}

TEST_F(ReportQuarterScreen, CapitalExpenditureAndContractRows)
{
    Start();
    Quarters(2024, 1, 6); // 2024 Q1 back to 2022 Q4
    center->capitalExpenditures.Clear();
    auto year = [this](const char* label, float spent) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = label;
        c->cell1.value = spent;
        center->capitalExpenditures.Add(c);
    };
    year("2024", -1000000); // not reported to a fourth quarter yet
    year("2023", -5000000);
    year("2022", -4000000);
    year("2021", -3000000); // no fourth quarter of 2021 among the records
    Cell(1, 33, 10000000);  // 2023 Q4
    Cell(0, 33, 20000000);  // 2024 Q1, the newest
    report->BuildKind3LeftRows();
    const auto& years = report->kind3LeftRows;
    ASSERT_EQ(years.size(), 4u);
    EXPECT_EQ(years[0].label, "2024" + GetText(8100));
    EXPECT_DOUBLE_EQ(years[1].value[0], 50);
    EXPECT_DOUBLE_EQ(years[1].value[1], 25);
    EXPECT_DOUBLE_EQ(years[1].value[2], 50);
    EXPECT_DOUBLE_EQ(years[0].value[2], 5) << "the newest quarter stands in for the year's fourth";
    EXPECT_EQ(years[3].value[1], SeriesRow::kAbsent);
    EXPECT_EQ(years[3].value[2], SeriesRow::kAbsent);
    const std::vector<std::string> expend = Items("ExpendListBox");
    ASSERT_EQ(expend.size(), 16u);
    EXPECT_EQ(expend[4 + 1], Number(50));
    EXPECT_EQ(expend[12 + 2], "n- -");

    // The contract amount: 2,000,000 against 1,600,000 a year earlier.
    Cell(0, 8, 2000000);
    Cell(4, 8, 1600000);
    Cell(0, 33, 10000000);
    Sum("202401", { { 2, 40000000 } });
    Cell(2, 33, 0, true); // 2023 Q3 without its share capital
    report->BuildKind3RightRows();
    const auto& quarters = report->kind3RightRows;
    ASSERT_EQ(quarters.size(), 6u);
    EXPECT_DOUBLE_EQ(quarters[0].value[0], 20);
    EXPECT_DOUBLE_EQ(quarters[0].value[1], 25);
    EXPECT_DOUBLE_EQ(quarters[0].value[2], 20);
    EXPECT_DOUBLE_EQ(quarters[0].value[3], 5);
    EXPECT_EQ(quarters[2].value[1], SeriesRow::kAbsent);
    EXPECT_EQ(quarters[2].value[2], SeriesRow::kAbsent);
    EXPECT_EQ(quarters[2].missing[0], 1);
    EXPECT_NE(quarters[2].value[0], SeriesRow::kAbsent);
    EXPECT_EQ(quarters[5].value[1], SeriesRow::kAbsent) << "no quarter a year before the oldest";
    EXPECT_EQ(quarters[1].missing[3], 1) << "no summary for 2023 Q4";
    EXPECT_EQ(Items("ContractListBox").size(), 6u * 5);
}

TEST_F(ReportQuarterScreen, MonthlyRatiosPairEachMonthWithItsReportedQuarter)
{
    Start();
    Quarters(2024, 1, 5); // 2024 Q1 back to 2023 Q1
    for (const char* label : { "202401", "202304", "202303", "202302", "202301" })
        Sum(label, { { 12, 100 }, { 14, 200 } });
    center->monthlyKLine.Clear();
    for (const char* date : { "20230515", "20230831", "20240430", "20240531" }) { // oldest first
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->close = 60;
        bar->open = 50;
        bar->high = 70;
        bar->low = 40;
        center->monthlyKLine.Add(bar);
    }
    report->BuildKind7LeftRows();
    report->BuildKind7RightRows();
    // PER from 2023 Q4 on (four quarters back from the newest): May and April 2024.
    EXPECT_EQ(Labels(report->kind7LeftRows), (std::vector<std::string> { "202405", "202404" }));
    EXPECT_FLOAT_EQ(float(report->kind7LeftRows[0].value[0]), 30.0f);
    // PBR from the oldest quarter (2023 Q1, reported from 16 May 2023): 31 August 2023 pairs with 2023 Q2.
    ASSERT_EQ(Labels(report->kind7RightRows), (std::vector<std::string> { "202405", "202404", "202308" }));
    EXPECT_FLOAT_EQ(float(report->kind7RightRows[0].value[0]), 60.0f / float(12 + 0));
    EXPECT_FLOAT_EQ(float(report->kind7RightRows[1].value[0]), 60.0f / float(12 + 1));
    EXPECT_FLOAT_EQ(float(report->kind7RightRows[2].value[0]), 60.0f / float(12 + 3));
    // No earnings: no ratio (never an infinity).
    center->performanceSums.Clear();
    for (const char* label : { "202401", "202304" })
        Sum(label, { { 12, 100 }, { 14, 0 } });
    report->BuildKind7LeftRows();
    ASSERT_FALSE(report->kind7LeftRows.empty());
    EXPECT_EQ(report->kind7LeftRows[0].missing[0], 1);
    EXPECT_TRUE(std::isfinite(report->kind7LeftRows[0].value[0]));
    EXPECT_EQ(Items("PerListBox")[1], "n-");

    // Kind 8: every quarter but the oldest, and no summary row without its quarter.
    Sum("202204", { { 7, 1 } }); // a summary of a quarter the list lacks
    Sum("202203", { { 7, 1 } });
    report->BuildKind8Rows();
    EXPECT_EQ(report->kind8Choices[0].size(), 4u);
    EXPECT_EQ(Labels(report->kind8Choices[1]), (std::vector<std::string> { "1Q24", "4Q23" }));
}

TEST_F(ReportQuarterScreen, TheLatestQuarterReportedByAMonth)
{
    const struct {
        int32_t year, month;
        const char* key;
    } cases[] = { { 2024, 4, "202304" }, { 2024, 6, "202401" }, { 2024, 12, "202403" }, { 2024, 1, "202303" },
                  { 2024, 0, "" },       { 2024, 13, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyseQMReportUI::ReportedQuarterKey(c.year, c.month), c.key) << c.year << "-" << c.month;
}

// Every period boundary of the quarterly kinds, read from both sides.
TEST_F(ReportQuarterScreen, PeriodBoundariesFromBothSides)
{
    using namespace report_rows;
    auto shifted = [](int32_t yyyymmdd, float days) {
        std::tm d = DateOfNumber(yyyymmdd);
        AddDays(d, days);
        return (d.tm_year + 1900) * 10000 + (d.tm_mon + 1) * 100 + d.tm_mday;
    };
    auto number = [](const std::string& label) { return std::atoi(label.c_str()); };
    // A quarter's report window holds exactly the days that report it: the
    // day before its first day and the day after its last report the
    // quarters either side, across the turn of the year too.
    for (int back = 0; back < 6; ++back) {
        const std::string label = QuarterBefore(2024, 4, back);
        SCOPED_TRACE(label);
        int32_t first = 0, last = 0;
        ASSERT_TRUE(ReportWindow(label, first, last));
        EXPECT_EQ(ReportedQuarter(shifted(first, -1)), number(QuarterBefore(2024, 4, back + 1)));
        EXPECT_EQ(ReportedQuarter(first), number(label));
        EXPECT_EQ(ReportedQuarter(last), number(label));
        EXPECT_EQ(ReportedQuarter(shifted(last, 1)), number(QuarterBefore(2024, 4, back - 1)));
    }
    EXPECT_EQ(ReportedQuarter(20231231), 202303);
    EXPECT_EQ(ReportedQuarter(20240101), 202303);
    EXPECT_EQ(ReportedQuarter(20240229), 202303);

    // The quarter each revenue month reads, at every change of quarter.
    const struct {
        int32_t month;
        const char* key;
    } months[] = { { 1, "202303" }, { 3, "202303" }, { 4, "202304" }, { 5, "202304" }, { 6, "202401" },
                   { 8, "202401" }, { 9, "202402" }, { 11, "202402" }, { 12, "202403" } };
    for (const auto& c : months)
        EXPECT_EQ(AnalyseQMReportUI::ReportedQuarterKey(2024, c.month), c.key) << c.month;

    // Trailing rows need four quarters; a year so far leads the years unless
    // the newest quarter closes its year.
    const std::string ytd = GetText(8100);
    const struct {
        int year, quarter, count;
        std::vector<std::string> trailing, years;
    } walks[] = {
        { 2023, 4, 3, {}, {} },
        { 2023, 4, 4, { "4Q23" }, { "2023" } },
        { 2024, 1, 4, { "1Q24" }, { "2024" + ytd } },
        { 2024, 1, 5, { "1Q24", "4Q23" }, { "2024" + ytd, "2023" } },
        { 2024, 3, 7, { "3Q24", "2Q24", "1Q24", "4Q23" }, { "2024" + ytd, "2023" } },
        { 2024, 4, 8, { "4Q24", "3Q24", "2Q24", "1Q24", "4Q23" }, { "2024", "2023" } },
    };
    Start();
    for (const auto& w : walks) {
        SCOPED_TRACE(std::to_string(w.year) + " Q" + std::to_string(w.quarter) + " x" + std::to_string(w.count));
        Quarters(w.year, w.quarter, w.count);
        report->BuildKind2LeftRows();
        EXPECT_EQ(report->kind2LeftChoices[0].size(), size_t(w.count));
        EXPECT_EQ(Labels(report->kind2LeftChoices[1]), w.trailing);
        EXPECT_EQ(Labels(report->kind2LeftChoices[2]), w.years);
    }

    // The estimate is made for the year of the newest revenue month, or the
    // year before while that month is January or February.
    auto* qm = new AnalyseQMReportUI(page);
    ASSERT_TRUE(qm->Create(false));
    qm->Resize(1440, 800);
    qm->kind0RightRows.assign(1, SeriesRow());
    center->monthlyRevenues.Clear();
    center->monthlyRevenues.Add(MakeRef<GameCenter::MonthlyRevenue>());
    const struct {
        const char* month;
        int year;
    } titles[] = { { "202501", 2024 }, { "202502", 2024 }, { "202503", 2025 }, { "202512", 2025 } };
    for (const auto& t : titles) {
        center->monthlyRevenues.At(0)->date = t.month;
        qm->WriteKind0Right();
        EXPECT_EQ(dynamic_cast<VCLabel*>(qm->Control("Title1Label0"))->Caption, GetText(303, t.year)) << t.month;
    }
    qm->Release();
}

TEST_F(ReportQuarterScreen, TheQuantitativeReportAddsRevenuePerShare)
{
    Start();
    RegisterReportScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseQMReportUI", page);
    ASSERT_NE(dynamic_cast<AnalyseQMReportUI*>(made), nullptr);
    delete made;
    auto* qm = new AnalyseQMReportUI(page);
    ASSERT_TRUE(qm->Create(false)) << "the variant did not load its layout";
    qm->Resize(1440, 800);
    Quarters(2024, 1, 1);
    Cell(0, 33, 1000000);
    Cell(0, 92, 0);
    Cell(0, 93, 0);
    Basics("2024", 10);
    center->monthlyKLine.Clear();
    center->monthlyRevenues.Clear();
    for (const char* month : { "202406", "202404" }) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = std::string(month) + "01";
        center->monthlyKLine.Prepend(bar.Detach()); // bars oldest first, revenues newest first
        auto r = MakeRef<GameCenter::MonthlyRevenue>();
        r->date = month;
        r->cell1.value = 500000;
        center->monthlyRevenues.Add(r);
    }
    qm->BuildKind0LeftRows();
    ASSERT_EQ(qm->kind0LeftRows.size(), 2u);
    EXPECT_DOUBLE_EQ(qm->kind0LeftRows[0].value[7], 5) << "June reads 2024 Q1";
    EXPECT_EQ(qm->kind0LeftRows[1].missing[7], 1) << "April reads 2023 Q4, which is not there";
    auto* income = dynamic_cast<VCListBox*>(qm->Control("IncomeListBox"));
    ASSERT_NE(income, nullptr);
    ASSERT_EQ(income->Items.size(), 12u);
    EXPECT_EQ(income->Items[5], Number(5));
    EXPECT_EQ(income->Items[11], Number(0));
    // The estimate's title names the year it is made for.
    qm->kind0RightRows.assign(1, SeriesRow());
    qm->kind0RightRows[0].value[7] = 0;
    qm->kind0RightRows[0].value[6] = 12.5;
    center->monthlyRevenues.At(0)->date = "202502";
    qm->WriteKind0Right();
    EXPECT_EQ(dynamic_cast<VCLabel*>(qm->Control("Title1Label0"))->Caption, GetText(303, 2024));
    EXPECT_EQ(dynamic_cast<VCLabel*>(qm->Control("Data1Label0"))->Caption, "-");
    EXPECT_EQ(dynamic_cast<VCLabel*>(qm->Control("Data1Label1"))->Caption, GetText(9, 12.5));
    qm->Release();
}

// The same figures from a short computation of their own in Python.
TEST_F(ReportQuarterScreen, FormulasAgreeWithAnIndependentComputation)
{
    Start();
    Quarters(2024, 1, 6);
    Basics("2024", 10);
    Days(20230102, 20240430);
    report->BuildAllRows();
    const std::string script = std::string(VC_UI_TEST_DIR) + "/../screens/report/quarter_formulas.py";
    FILE* pipe = popen(("python3 '" + script + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::map<std::string, double> expected;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        char name[64];
        double value = 0;
        if (std::sscanf(line, "%63s %lf", name, &value) == 2)
            expected[name] = value;
    }
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_EQ(expected.size(), 79u);
    const std::pair<const char*, const std::vector<SeriesRow>*> series[] = {
        { "k4l", &report->kind4LeftRows },          { "k4r", &report->kind4RightRows },
        { "k6r", &report->kind6RightRows },         { "k2l", &report->kind2LeftChoices[1] },
        { "k2r", &report->kind2RightChoices[0] },   { "k5r", &report->kind5RightChoices[1] },
        { "k5l", &report->kind5LeftChoices[1] },
    };
    size_t checked = 0;
    for (const auto& [name, value] : expected) {
        const std::string prefix = name.substr(0, 3);
        size_t dot = name.find('.');
        const size_t row = size_t(std::atoi(name.substr(3, dot - 3).c_str()));
        const int k = std::atoi(name.substr(dot + 1).c_str());
        for (const auto& [p, rows] : series)
            if (prefix == p) {
                ASSERT_LT(row, rows->size()) << name;
                const double actual = (*rows)[row].value[k];
                EXPECT_LE(std::fabs(actual - value), 1e-9 * std::max(1.0, std::fabs(value)))
                    << name << ": " << actual << " against " << value;
                ++checked;
            }
    }
    EXPECT_EQ(checked, expected.size());
}

struct ReportQuarterCharts : ReportQuarterScreen {
    VisualComponent* panel { nullptr };
    void SetUp() override
    {
        ReportQuarterScreen::SetUp();
        if (HasFatalFailure())
            return;
        Start();
        panel = report->Control("ChartLPanel0");
        ASSERT_NE(panel, nullptr);
        panel->Left = 40;
        panel->Top = 20;
        panel->Width = 200;
        panel->Height = 200;
        if (auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar0")))
            bar->Position = 0;
        for (int i = 0; i < 5; ++i)
            if (auto* box = dynamic_cast<VCCheckBox*>(report->Control("BitCheckBox" + std::to_string(i)))) {
                box->Visible = true;
                box->Checked = true;
            }
        if (auto* box = dynamic_cast<VCCheckBox*>(report->Control("ValueCheckBox0")))
            box->Checked = false;
        report->leftTicks[0].clear();
        report->rightTicks[0].clear();
    }
    uint32_t Paint(int kind, int x, int y)
    {
        report->currentKind = kind;
        display->Clear(0xFF000000);
        display->BeginFrame();
        report->PaintLeftChart(panel);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        return ctx->ReadPixel(40 + x, 20 + y);
    }
    uint32_t At(int x, int y) { return ctx->ReadPixel(40 + x, 20 + y); }
    // Whether a one-pixel line of `colour` crosses column x within a pixel of row y.
    bool LineAt(int x, int y, uint32_t colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            if (Near(At(x, y + dy), colour, 40))
                return true;
        return false;
    }
};

TEST_F(ReportQuarterCharts, TheSmallerAmountStandsInFrontOfTheLarger)
{
    // One period of -3 (series 0) and 5 (series 1) on -10..10.
    report->kind2LeftRows.assign(1, SeriesRow());
    report->kind2LeftRows[0].label = "1Q24";
    report->kind2LeftRows[0].value[2] = -3;
    report->kind2LeftRows[0].value[3] = 5;
    report->visiblePeriods[0] = 1;
    report->periodWidth[0] = 200;
    report->leftScaleMax[0] = 10;
    report->leftScaleMin[0] = -10;
    report->seriesColours[0] = { ColorRGBA { 1, 0, 0, 1 }, ColorRGBA { 0, 0, 1, 1 } };
    // 5 from 0.25 h to 0.5 h, -3 from 0.5 h to 0.65 h, both from c - pw/4 to c + pw/4.
    EXPECT_TRUE(Near(Paint(2, 100, 70), Rgb(0, 0, 255), 40));
    EXPECT_TRUE(Near(At(100, 120), Rgb(255, 0, 0), 40));
    EXPECT_TRUE(Near(At(100, 40), Rgb(0, 0, 0), 40));
    EXPECT_TRUE(Near(At(100, 140), Rgb(0, 0, 0), 40));
    EXPECT_TRUE(Near(At(40, 70), Rgb(0, 0, 0), 40));
    // Equal magnitudes: series 0 in front; a flat scale draws nothing.
    report->kind2LeftRows[0].value[2] = 5;
    EXPECT_TRUE(Near(Paint(2, 100, 70), Rgb(255, 0, 0), 40));
    report->leftScaleMax[0] = report->leftScaleMin[0] = 4;
    EXPECT_TRUE(Near(Paint(2, 100, 70), Rgb(0, 0, 0), 40));
}

TEST_F(ReportQuarterCharts, CandlesOfTheMonthsAndAFlatContractChart)
{
    // One month rising from 20 to 60 on 0..100, one flat at 50 (a doji).
    report->kind7LeftRows.assign(2, SeriesRow());
    auto month = [](SeriesRow& row, const char* label, double close, double open) {
        row.label = label;
        row.value[1] = close;
        row.value[2] = open;
        row.value[3] = std::max(close, open) + 10;
        row.value[4] = std::min(close, open) - 10;
    };
    month(report->kind7LeftRows[0], "202402", 50, 50);
    month(report->kind7LeftRows[1], "202401", 60, 20);
    report->visiblePeriods[0] = 2;
    report->periodWidth[0] = 100;
    report->rightScaleMax[0] = 100;
    report->rightScaleMin[0] = 0;
    report->leftScaleMax[0] = report->leftScaleMin[0] = 0;
    // Slot 0 (January): a red body from 80 to 160 below the top, 75 wide.
    EXPECT_TRUE(Near(Paint(7, 50, 120), Rgb(225, 59, 59), 8));
    EXPECT_TRUE(Near(At(20, 120), Rgb(225, 59, 59), 8));
    EXPECT_TRUE(Near(At(49, 75), Rgb(225, 59, 59), 8) || Near(At(50, 75), Rgb(225, 59, 59), 8))
        << "the wick above the body";
    EXPECT_FALSE(Near(At(20, 75), Rgb(225, 59, 59), 8));
    // Slot 1 (February): a white body one pixel high at 100.
    bool white = false;
    for (int y = 99; y <= 101; ++y)
        white = white || Near(At(130, y), Rgb(255, 255, 255), 8);
    EXPECT_TRUE(white);
    EXPECT_FALSE(Near(At(130, 104), Rgb(255, 255, 255), 8));

    // Kind 3's right chart with both scales flat draws nothing.
    report->kind3RightRows.assign(1, SeriesRow());
    report->kind3RightRows[0].value[0] = 5;
    report->kind3RightRows[0].label = "1Q24";
    report->leftScaleMax[1] = report->leftScaleMin[1] = report->rightScaleMax[1] = report->rightScaleMin[1] = 0;
    report->visiblePeriods[1] = 1;
    report->periodWidth[1] = 200;
    report->currentKind = 3;
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintRightChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    EXPECT_TRUE(Near(At(100, 190), Rgb(0, 0, 0), 40));
}

TEST_F(ReportQuarterCharts, MissingValuesBreakTheLinesOfKindsFiveAndSix)
{
    // Three periods of one flat line at 5 on 0..10 (the middle of the panel).
    report->kind5LeftRows.assign(3, SeriesRow());
    for (SeriesRow& row : report->kind5LeftRows) {
        row.label = "1Q24";
        row.value[0] = 5;
    }
    report->visiblePeriods[0] = 3;
    report->periodWidth[0] = 60;
    report->leftScaleMax[0] = 10;
    report->leftScaleMin[0] = 0;
    report->seriesColours[0] = { ColorRGBA { 1, 0, 0, 1 }, ColorRGBA { 0, 0, 1, 1 }, ColorRGBA { 0, 1, 0, 1 } };
    // Slots 0..2 centre at 30, 90, 150: segments 30-90 and 90-150 on row 100.
    const uint32_t red = Rgb(255, 0, 0);
    Paint(5, 0, 0);
    EXPECT_TRUE(LineAt(60, 100, red));
    EXPECT_TRUE(LineAt(120, 100, red));
    // The middle period (row 1) missing: both its segments go.
    report->kind5LeftRows[1].missing[0] = 1;
    Paint(5, 0, 0);
    EXPECT_FALSE(LineAt(60, 100, red));
    EXPECT_FALSE(LineAt(120, 100, red));
    // Kind 6's right chart drops a value that could not be formed the same way.
    report->kind6RightRows = report->kind5LeftRows;
    report->kind6RightRows[1].missing[0] = 0;
    report->kind6RightRows[1].value[0] = SeriesRow::kAbsent;
    for (int i = 0; i < 2; ++i)
        if (auto* box = dynamic_cast<VCCheckBox*>(report->Control("RCheckBox" + std::to_string(i)))) {
            box->Visible = true;
            box->Checked = true;
        }
    report->visiblePeriods[1] = 3;
    report->periodWidth[1] = 60;
    report->leftScaleMax[1] = 10;
    report->leftScaleMin[1] = 0;
    report->leftTicks[1].clear();
    report->seriesColours[1] = report->seriesColours[0];
    if (auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar1")))
        bar->Position = 0;
    report->currentKind = 6;
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintRightChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    EXPECT_FALSE(LineAt(60, 100, red));
    report->kind6RightRows[1].value[0] = 5;
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintRightChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    EXPECT_TRUE(LineAt(60, 100, red));
}

} // namespace
