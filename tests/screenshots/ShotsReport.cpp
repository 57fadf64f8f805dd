// Pictures of the financial reports and the finance charts.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/report/AnalyseFinanceUI.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportRows.h"
#include "screens/report/ReportScreens.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "ui/CalendarUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// The report screen of 2330 on kind `kind`: the tab strip, the kind's titles,
// legends and list; no rows yet, so the charts say so.
bool ShowReportPage(Backdrop* owner, int kind)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseReportUI", "2330", [kind](ViewPageframeUI&, CustomUI& screen,
                                                                         GameCenter&) {
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        // The lambda returns nothing, so a failed cast or a kind outside the strip leaves the
        // screen as it opened and cannot be reported to the caller. A negative kind is caught too,
        // since the cast to size_t makes it a huge number.
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        // Nothing more is asked for in the picture.
        report->chain.Stop(AnalyseReportUI::DailyKLineStep);
        // Lays the label across the panel and centres it in height: a panel at Top 100 with Height
        // 200 and a label 20 high give 100 + 100 - 10 = 190. Without the panel the label is still
        // shown, at the place it already has.
        if (VisualComponent* label = report->Control("NoDataLabel")) {
            if (VisualComponent* panel = report->Control("ChartPanel0")) {
                label->Left = panel->Left;
                label->Top = panel->Top + panel->Height / 2 - label->Height / 2;
                label->Width = panel->Width;
            }
            label->Show();
        }
    });
}

// Kind `kind` of the report of `code` over the sample fundamentals; with
// `note` the revised revenue's note held open on the revenue list.
bool ShowReportSample(Backdrop* owner, const char* code, int kind, bool note)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseReportUI", code, [kind, note](ViewPageframeUI& page, CustomUI& screen,
                                                                             GameCenter& center) {
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        // The tables are filled before BuildAllRows, so that the rows can be made from the sample
        // figures.
        FillReportSample(center, page.CurrentCode());
        report->chain.Stop(AnalyseReportUI::DailyKLineStep);
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        // Values over the bars where they do not crowd the lines.
        for (const char* name : { "ValueCheckBox0", "ValueCheckBox1" })
            if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name)))
                box->Checked = kind == 1 || name[13] == '1';
        auto* list = dynamic_cast<VCListBox*>(report->Control("IncomeListBox"));
        if (note && list) {
            list->Update();
            // The press lands 4 units into the second column and halfway down the second row: with
            // a header of 30 and rows of 20, y is 30 + 20 + 10 = 60. FillReportSample raises cell6
            // for back == 1 alone, the second month it adds, so that row is the one with a
            // revision to explain.
            if (list->ColumnWidths.size() > 1)
                report->OnRevenueListPress(list, 0, list->ColumnWidths[0] + 4,
                                           list->HeaderHeight + list->ItemHeight + list->ItemHeight / 2);
        }
    });
}

// The further figures the quarterly kinds read: balances, cash flows,
// margins, returns and debt ratios of every quarter, the company basics and
// three years of trading days (every weekday but a few holidays).
void FillQuarterSample(GameCenter& center)
{
    // Builds on FillReportSample, which must have run: the records, columns 9 and 10 and the key
    // are taken from there. With no records, as for a fund, the loops over performance do nothing.
    const size_t n = center.performance.Count();
    for (size_t i = 0; i < n; ++i) {
        RefPtr<GameCenter::PerformanceData> p = center.performance.At(i);
        if (!p)
            continue;
        // Index 0 is the newest quarter, so t runs against the index: with 44 records the newest
        // gets t = 44 and the oldest t = 1. Terms that add a multiple of t therefore grow towards
        // the present.
        const double t = double(n - i);
        const double wave = std::sin(t * 0.7);
        // Takes a column number counted from 1 and writes slot c - 1, so c must not be 0. Clearing
        // the empty flag is what keeps ShowFinanceSample from putting its filler figure over the
        // value.
        auto cell = [&p](size_t c, double v) {
            p->cells[c - 1].value = v;
            p->cells[c - 1].empty = false;
        };
        // Writes the value back unchanged to clear the flag, as FillReportSample sets values
        // without touching empty.
        cell(9, p->Column(9).value);
        cell(10, p->Column(10).value);
        const double revenue = (5.0e8 + 9.0e6 * t) * (1 + 0.08 * wave);
        cell(13, revenue);
        // The shares keep one order at every wave from -1 to 1: 14 is the largest, then 16, 15, 17
        // and 47. At wave = 0 they are 52, 44, 41, 38 and 37 percent of revenue. Columns 15, 16,
        // 17 and 47 lose the values FillReportSample gave them.
        cell(14, revenue * (0.52 + 0.02 * wave));
        cell(15, revenue * (0.41 + 0.02 * wave));
        cell(16, revenue * (0.44 + 0.015 * wave));
        cell(17, revenue * (0.38 + 0.015 * wave));
        cell(47, revenue * (0.37 + 0.015 * wave));
        cell(18, revenue * 0.6);
        cell(19, -revenue * (0.35 + 0.1 * std::cos(t)));
        cell(20, -revenue * (0.12 + 0.08 * wave));
        // Equals column 18 plus column 19, as 0.6 - (0.35 + 0.1 cos) = 0.25 - 0.1 cos. A change to
        // one of the three factors has to be carried over to the others.
        cell(21, revenue * (0.25 - 0.1 * std::cos(t)));
        cell(22, 6.5 + 1.2 * wave);
        cell(23, 4.2 + 0.8 * wave);
        // Columns 25 to 28 are columns 14 to 17 as a percentage of revenue, so those must be
        // written first. At wave = 0 column 25 is 100 * 0.52 = 52.
        for (size_t c = 25; c <= 28; ++c)
            cell(c, 100.0 * p->Column(c == 25 ? 14 : c == 26 ? 15 : c == 27 ? 16 : 17).value / revenue);
        cell(29, 32 + 4 * wave);
        cell(30, 220 + 30 * std::cos(t * 0.5));
        cell(31, 180 + 25 * std::cos(t * 0.5));
        cell(12, 95 + 2.5 * t);
        // The same for all quarters, and equal to column 11 of the sums below. Column 45 is a
        // multiple of it, from 9.75 times at t = 1 to 20.5 times at t = 44.
        cell(33, 2.593e8);
        cell(38, revenue * (0.45 + 0.05 * wave));
        cell(39, revenue * (0.50 + 0.08 * std::cos(t)));
        cell(41, 12 + 15 * wave);
        cell(45, 2.593e8 * (9.5 + 0.25 * t));
        cell(48, revenue * 0.47);
        cell(40, revenue * 0.02);
        cell(43, revenue * 0.05);
        cell(44, revenue * 0.01);
        cell(54, revenue * 0.03);
        cell(91, revenue * 0.04);
    }
    for (size_t i = 0; i < n; ++i)
        if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i)) {
            // Reads the revenue that the first pass stored, so this pass has to come after it.
            const double revenue = p->Column(13).value;
            for (const auto& [c, v] : { std::pair<size_t, double> { 8, revenue * (0.3 + 0.02 * double(i % 5)) },
                                        { 90, revenue * 0.05 }, { 125, revenue * 0.01 }, { 127, revenue * 0.01 },
                                        { 34, revenue * 3.0 }, { 35, revenue * 2.2 } }) {
                p->cells[c - 1].value = v;
                p->cells[c - 1].empty = false;
            }
        }
    // Capital expenditure by year, the newest year not reported to its end.
    center.capitalExpenditures.Clear();
    for (int y = 2024; y >= 2005; --y) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = std::to_string(y);
        // The value stays negative, since 4.0e8 outweighs the swing of 6.0e7. The yearly rise
        // reaches 19 * 2.5e7 = 4.75e8 in 2024, and the factor 0.3 then cuts that year to about
        // 2.5e8.
        c->cell1.value = -float(4.0e8 + 6.0e7 * std::sin(y * 0.9) + 2.5e7 * (y - 2005)) * (y == 2024 ? 0.3f : 1.0f);
        center.capitalExpenditures.Add(c);
    }
    // The key is copied from performance so that the tables name the same stock; FillReportSample
    // has to have set it by then.
    center.capitalExpenditures.SetKey(center.performance.Key());
    // Monthly candles around the closes.
    for (size_t i = 0; i < center.monthlyKLine.Count(); ++i)
        if (RefPtr<GameCenter::CandleChartData> bar = center.monthlyKLine.At(i)) {
            // The swing goes round 18, 24, 30 and 36. Bar 0 with its close of 500 opens at 518,
            // peaks at 518 + 10.8 = 528.8 and bottoms at 500 - 9 = 491. High starts from the
            // greater and low from the lesser of open and close, so the body stays inside the
            // wicks.
            const float swing = 18 + float(i % 4) * 6;
            bar->open = bar->close + (i % 3 == 0 ? swing : -swing * 0.7f);
            bar->high = std::max(bar->open, bar->close) + swing * 0.6f;
            bar->low = std::min(bar->open, bar->close) - swing * 0.5f;
        }
    // The four-quarter sums of the same figures.
    for (size_t i = 0; i < center.performanceSums.Count(); ++i) {
        RefPtr<GameCenter::PerformanceSumData> sum = center.performanceSums.At(i);
        if (!sum)
            continue;
        // Has to list each column the loop below adds to: FillReportSample already put figures in
        // some of them, and += would count those in. Columns 11 and 12 are not sums and stay out.
        for (size_t c : { 2, 3, 4, 5, 6, 7, 14, 31, 65, 67 })
            sum->values[c - 1] = 0;
        // Both tables hold the same quarters at the same index, newest first, so i to i + 3 is a
        // quarter and the three before it. The old end has fewer: with 44 records, i = 42 adds
        // just two.
        for (size_t j = i; j < i + 4 && j < n; ++j) {
            RefPtr<GameCenter::PerformanceData> q = center.performance.At(j);
            if (!q)
                continue;
            const size_t from[6] = { 13, 14, 15, 16, 17, 47 };
            const size_t to[6] = { 2, 3, 4, 5, 6, 14 };
            for (int k = 0; k < 6; ++k)
                sum->values[to[k] - 1] += q->Column(from[k]).value;
            sum->values[7 - 1] += q->Column(18).value;
            sum->values[31 - 1] += q->Column(90).value;
            sum->values[65 - 1] += q->Column(125).value;
            sum->values[67 - 1] += q->Column(127).value;
        }
        sum->values[11 - 1] = 2.593e8;
    }
    center.basics.Clear();
    auto b = MakeRef<GameCenter::BasicData>();
    b->text0 = "2024";
    b->cell24 = 10;
    center.basics.Add(b);
    center.dailyKLine.Clear();
    std::tm day = report_rows::DateOfNumber(20210104);
    std::vector<RefPtr<GameCenter::CandleChartData>> bars;
    // k counts calendar days, the skipped ones too, so the price moves on over a weekend. AddDays
    // sits in the loop head and so also runs after continue.
    for (int k = 0; k < 3 * 366; ++k, AddDays(day, 1.0f)) {
        if (day.tm_wday == 0 || day.tm_wday == 6 || (day.tm_mon == 0 && day.tm_mday <= 2))
            continue;
        // tm_year counts from 1900 and tm_mon from 0, so 4 January 2021 gives (121 + 1900) * 10000
        // + 100 + 4 = 20210104.
        const int32_t d = (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
        if (d > 20240428)
            break;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = std::to_string(d);
        bar->close = float(520 + 0.25 * k + 40 * std::sin(k * 0.03));
        bars.push_back(bar);
    }
    for (const auto& bar : bars) // oldest first, as the data center keeps them
        center.dailyKLine.Add(bar);
    center.dailyKLine.SetKey(center.performance.Key());
    center.basics.SetKey(center.performance.Key());
}

// A quarterly kind of the report of 2330 with the period choice `season`
// (0 quarters, 1 four quarters, 2 years) on both charts.
bool ShowReportQuarters(Backdrop* owner, int kind, int season, const char* screenName = "AnalyseReportUI")
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, screenName, "2330", [kind, season](ViewPageframeUI& page,
                                                                                   CustomUI& screen,
                                                                                   GameCenter& center) {
        // The cast also has to hold for another screenName: a class not derived from
        // AnalyseReportUI would be left as it opened, without sample figures.
        auto* report = dynamic_cast<AnalyseReportUI*>(&screen);
        if (!report || size_t(kind) >= report->kindStrip.size())
            return;
        FillReportSample(center, page.CurrentCode());
        FillQuarterSample(center);
        report->chain.Stop(AnalyseReportUI::DailyKLineStep);
        report->BuildAllRows();
        report->ShowKind(report->kindStrip[size_t(kind)].button);
        // name[13] is the digit at the end of the name, so box 0 is cleared and box 1 checked.
        for (const char* name : { "ValueCheckBox0", "ValueCheckBox1" })
            if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name)))
                box->Checked = name[13] == '1';
        // Season 0 presses nothing and keeps the choice the screen starts with. Otherwise each
        // side is pressed through its own handler, with the button found by name, such as
        // SeasonLButton2.
        if (season > 0) {
            report->OnLeftSeasonClick(report->Control("SeasonLButton" + std::to_string(season)));
            report->OnRightSeasonClick(report->Control("SeasonRButton" + std::to_string(season)));
        }
    });
}

// The statement screen of 2330 over the report's sample fundamentals:
// function `function` in type `type`, with value labels when `marks`.
bool ShowFinanceSample(Backdrop* owner, int function, int type, bool marks)
{
    RegisterReportScreens();
    return ShowSideScreenInPage(owner, "AnalyseFinanceUI", "2330", [=](ViewPageframeUI& page, CustomUI& screen,
                                                                       GameCenter& center) {
        auto* finance = dynamic_cast<AnalyseFinanceUI*>(&screen);
        if (!finance)
            return;
        FillReportSample(center, page.CurrentCode());
        FillQuarterSample(center);
        // Columns the sample leaves empty get a steady figure of their own:
        // an amount, or on the ratios' page a percentage (an amount there
        // drew an earnings growth of 229,578,000.00%).
        const double scale = function == 3 ? 0.01 : 1e5;
        // Has to follow both fill calls, because the columns they left alone are told by the empty
        // flag.
        const size_t n = center.performance.Count();
        for (size_t i = 0; i < n; ++i)
            if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i))
                for (size_t c = 1; c <= GameCenter::PerformanceData::kColumns; ++c)
                    if (p->cells[c - 1].empty) {
                        // For column 1 of the newest of 44 quarters, 800 + 53 = 853 times 1 +
                        // 0.015 * 44 = 1.66 gives about 1,416 before scaling: 1.416e8 as an
                        // amount, 14.16 as a percentage. The modulus keeps the base between 800
                        // and 1,699.
                        p->cells[c - 1].value = (800.0 + double((c * 53) % 900)) * scale * (1 + 0.015 * double(n - i));
                        p->cells[c - 1].empty = false;
                    }
        // The ratios' page divides the operating cash flow by the current
        // liabilities, an amount.
        if (function == 3)
            for (size_t i = 0; i < n; ++i)
                if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i))
                    p->cells[5 - 1].value = p->cells[18 - 1].value / 0.65;
        // The chain is stopped as a whole here, not at one step as in the report shots, and the
        // rows are then made by hand: the definitions first, then the values for them.
        finance->reloadDelay = 0;
        finance->chain.Stop();
        finance->LoadRowDefinitions();
        finance->BuildRowValues();
        if (auto* list = dynamic_cast<VCListBox*>(finance->Control("FuncListBox"))) {
            // Setting RowIndex and calling the handler stands for a click on the row. The function
            // is chosen before the type because it decides what a type means: type 1 is annual for
            // function 0 and trailing for the others.
            list->RowIndex = function;
            finance->SelectFunction(list);
        }
        if (auto* list = dynamic_cast<VCListBox*>(finance->Control("TypeListBox"))) {
            list->RowIndex = type;
            finance->SelectType(list);
        }
        if (auto* box = dynamic_cast<VCCheckBox*>(finance->Control("ShowCheckBox")))
            box->Checked = marks;
    });
}

} // namespace

// Fills seven tables of the center for one code. Each is cleared first, so the call can be
// repeated, and keyed at the end. A code that starts with 0 is taken as a fund: it gets candles
// and dividends, but no revenue or results. An empty code counts as a company.
void FillReportSample(GameCenter& center, const std::string& code)
{
    const bool etf = !code.empty() && code[0] == '0';
    auto month = [](int back) {
        // Months are counted through from year 0 so that the division handles the turn of the
        // year: back = 4 gives 24291 - 4 = 24287, which is 2023 * 12 + 11, so "202312".
        const int index = 2024 * 12 + 3 - back; // April 2024 back
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d", index / 12, index % 12 + 1);
        return std::string(text);
    };
    center.monthlyKLine.Clear();
    center.monthlyRevenues.Clear();
    for (int back = 40; back >= 0; --back) { // oldest first, as the data center keeps them
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = month(back) + "01";
        bar->close = float(500 + 8 * (40 - back) + (back % 5) * 12);
        center.monthlyKLine.Add(bar);
    }
    // Thousands of dollars: 2000 in units of a hundred million a month.
    auto revenue = [](int back) { return (1800.0 + 35.0 * (36 - back) + (back % 4) * 120.0) * 1e5; };
    // A fund has no revenue and no results of its own.
    for (int back = 0; back < (etf ? 0 : 36); ++back) {
        auto r = MakeRef<GameCenter::MonthlyRevenue>();
        r->date = month(back);
        r->cell1.value = revenue(back);
        // The month's number, which is also how many months its year to date has: 4 for April, so
        // k runs over April, March, February and January.
        const int m = (2024 * 12 + 3 - back) % 12 + 1;
        double year = 0, yearBefore = 0;
        for (int k = 0; k < m; ++k) {
            year += revenue(back + k);
            yearBefore += revenue(back + k + 12);
        }
        r->cell2.value = year;
        // For April 2024 the four months add up to 1.275e9 against 1.107e9 a year before, so 15.2
        // percent. cell5 compares the single month: 3.06e8 against 2.64e8, 15.9 percent.
        r->cell4.value = float((year / yearBefore - 1) * 100);
        r->cell5.value = float((revenue(back) / revenue(back + 12) - 1) * 100);
        // For March 2024 the year-ago figure is 4 percent above what the record of March 2023
        // holds in cell1: 2.834e8 against 2.725e8. That mismatch is the revision.
        r->cell6.value = back == 1 ? revenue(back + 12) * 1.04 : revenue(back + 12);
        center.monthlyRevenues.Add(r);
    }
    center.performance.Clear();
    center.performanceSums.Clear();
    const double eps[12] = { 9.56, 8.7, 7.01, 5.25, 5.45, 7.98, 5.6, 7.36, 7.22, 5.2, 6.98, -0.4 };
    const double shares = 2.593e7; // thousands
    for (int i = 0; i < (etf ? 0 : 44); ++i) {
        // Adding 3 makes the newest quarter a first quarter: i = 0 gives 2024 and 4 - 3 = 1, i = 1
        // gives 2023 and 4 - 0 = 4, and i = 43 ends at the second quarter of 2013.
        const int y = 2024 - (i + 3) / 4, q = 4 - (i + 3) % 4; // 2024 Q1 back
        const double e = i < 12 ? eps[i] : 2.5 + 0.35 * double((44 - i) % 9);
        const std::string label = std::to_string(y) + "0" + std::to_string(q);
        auto p = MakeRef<GameCenter::PerformanceData>();
        p->date = label;
        p->cells[9 - 1].value = e * 4;
        p->cells[10 - 1].value = e;
        p->cells[15 - 1].value = e * shares * 1.1;
        p->cells[16 - 1].value = e * shares * 1.2;
        p->cells[17 - 1].value = e * shares;
        p->cells[47 - 1].value = e * shares;
        center.performance.Add(p);
        // One sum record for each quarter under the same label, which keeps the indexes of both
        // tables in step; FillQuarterSample relies on that.
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->date = label;
        s->values[2 - 1] = 2.4e9;
        s->values[4 - 1] = 9.2e8 - i * 1e7;
        s->values[5 - 1] = 1.0e9 - i * 1e7;
        s->values[6 - 1] = 8.4e8 - i * 1e7;
        s->values[12 - 1] = shares;
        s->values[14 - 1] = 8.4e8 - i * 1e7;
        center.performanceSums.Add(s);
    }
    center.dailyKLine.Clear();
    for (int d = 28; d >= 1; --d) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "202404%02d", d);
        bar->date = date;
        bar->close = 780 + float(d);
        center.dailyKLine.Add(bar);
    }
    center.seasonDividends.Clear();
    center.etfDividends.Clear();
    for (int y = 2024; y >= 2013; --y) {
        auto d = MakeRef<GameCenter::SeasonDividendData>();
        d->date = std::to_string(y);
        for (int g = 0; g < 4; ++g) {
            // The last two quarters of 2024 keep empty dates, which is what the fund loop below
            // checks to leave them out.
            if (y == 2024 && g > 1)
                continue;
            char ex[48], paid[48];
            // Paid for quarter g + 1 in a month after it.
            const int exMonth = etf ? 1 + 3 * g : (g == 3 ? 3 : 6 + 3 * g);
            // A company's first three quarters get ex dates in June, September and December, the
            // fourth in March of the next year: y = 2023 with g = 3 gives 20240319, paid 20240329.
            // A fund's fall in January, April, July and October of the same year.
            const int exYear = etf ? y : y + (g == 3 ? 1 : 0);
            std::snprintf(ex, sizeof ex, "%04d%02d%02d", exYear, exMonth, 16 + g);
            std::snprintf(paid, sizeof paid, "%04d%02d%02d", exYear, exMonth, 26 + g);
            d->text1[g] = ex;
            d->text2[g] = paid;
            d->cell3[g].value = etf ? 0.7f + 0.05f * float(g) : 2.75f + 0.25f * float(y - 2013) / 4;
            d->cell4[g].value = g == 3 && y % 3 == 0 ? 0.5f : 0;
            d->cell5[g].value = 300 + 40 * float(y - 2013);
            d->cell6[g].value = 3 + (y * 7 + g * 13) % 40;
            // The value stays in place under the flag, so isNull has to be checked before it is
            // read; the fund record below turns it into the text "null".
            d->cell6[g].isNull = y == 2024 && g == 1;
        }
        center.seasonDividends.Add(d);
        if (!etf)
            continue;
        // Counts down so that etfDividends, like the years around it, runs from the newest payment
        // to the oldest.
        for (int g = 3; g >= 0; --g) {
            if (d->text1[g].empty())
                continue;
            auto e = MakeRef<GameCenter::ETF_DividendData>();
            e->date = d->text1[g];
            e->text1 = d->text1[g];
            e->text3 = d->text2[g];
            e->cell4.value = d->cell3[g].value;
            e->cell6.value = 33 + 0.5f * float(g);
            e->text7 = d->cell6[g].isNull ? "null" : std::to_string(d->cell6[g].value);
            center.etfDividends.Add(e);
        }
    }
    for (auto* list : { &center.monthlyKLine, &center.dailyKLine })
        list->SetKey(code);
    center.monthlyRevenues.SetKey(code);
    center.performance.SetKey(code);
    center.performanceSums.SetKey(code);
    center.seasonDividends.SetKey(code);
    center.etfDividends.SetKey(code);
}

// Adds the report shots behind whatever the list already holds. The first two open the screen
// without rows, the next five use the figures of FillReportSample alone, and the rest add those of
// FillQuarterSample.
void RegisterReportShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysereportui.xml", [](Backdrop* owner) { return ShowReportPage(owner, 0); } },
        { "analysereportui-kind2.xml", [](Backdrop* owner) { return ShowReportPage(owner, 2); } },
        { "analysereportui-kind0.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 0, false); } },
        { "analysereportui-kind0-note.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 0, true); } },
        { "analysereportui-kind1.xml", [](Backdrop* owner) { return ShowReportSample(owner, "2330", 1, false); } },
        { "analysereportui-kind0-etf.xml", [](Backdrop* owner) { return ShowReportSample(owner, "0056", 0, false); } },
        { "analysereportui-kind1-etf.xml", [](Backdrop* owner) { return ShowReportSample(owner, "0056", 1, false); } },
        { "analysereportui-kind2-quarters.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 0); } },
        { "analysereportui-kind2-trailing.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 1); } },
        { "analysereportui-kind2-years.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 2, 2); } },
        { "analysereportui-kind4.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 4, 0); } },
        { "analysereportui-kind5-quarters.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 0); } },
        { "analysereportui-kind5-trailing.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 1); } },
        { "analysereportui-kind5-years.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 5, 2); } },
        { "analysereportui-kind6.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 6, 0); } },
        { "analysereportui-kind3.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 3, 0); } },
        { "analysereportui-kind7.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 7, 0); } },
        { "analysereportui-kind8.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 8, 0); } },
        { "analysereportui-kind8-sums.xml", [](Backdrop* owner) { return ShowReportQuarters(owner, 8, 1); } },
        { "analyseqmreportui.xml",
          [](Backdrop* owner) { return ShowReportQuarters(owner, 0, 0, "AnalyseQMReportUI"); } },
    });
}

// The first number is the page: 0 balance, 1 income, 2 cash flow, 3 ratios. The second is the
// period: 0 is by quarter, and the last one is annual, which is 1 on the balance page and 2 on the
// others, where 1 is trailing.
void RegisterFinanceShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysefinanceui-balance-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 0, 0, false); } },
        { "analysefinanceui-balance-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 0, 1, false); } },
        { "analysefinanceui-income-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 0, false); } },
        { "analysefinanceui-income-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 1, false); } },
        { "analysefinanceui-income-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 1, 2, true); } },
        { "analysefinanceui-cashflow-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 0, false); } },
        { "analysefinanceui-cashflow-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 1, false); } },
        { "analysefinanceui-cashflow-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 2, 2, false); } },
        { "analysefinanceui-ratios-quarter.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 0, false); } },
        { "analysefinanceui-ratios-trailing.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 1, false); } },
        { "analysefinanceui-ratios-annual.xml", [](Backdrop* owner) { return ShowFinanceSample(owner, 3, 2, false); } },
    });
}

} // namespace shots
