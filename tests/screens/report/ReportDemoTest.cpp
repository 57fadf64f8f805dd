// The report screen in a page frame against the local demo service (its
// clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context: the
// chain fetches every data set and shows kind 0; failed replies leave the
// screen usable with what it showed.
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportScreens.h"
#include "support/DrawnTexts.h"
#include "support/ListFit.h"
#include "ui/LayoutScaling.h"

#include <functional>

namespace {

class ReportDemo : public FrameScreenDemo {
protected:
    ReportDemo()
    {
        demo.folder = "report";
        // The kinds' titles, legends and palette are display texts.
        demo.stringTable = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        report = new AnalyseReportUI(page);
        ASSERT_TRUE(report->Create(false));
        report->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (report)
            report->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    void Forward() { ScreenDemo::Forward(report); }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(report, done); }
    bool KindShown(int k)
    {
        auto* tab = dynamic_cast<VCButton*>(report->Control("FuncButton" + std::to_string(k)));
        return tab && tab->Down;
    }

    StockPage* page { nullptr };
    AnalyseReportUI* report { nullptr };
};

TEST_F(ReportDemo, TheChainFetchesEverySetAndShowsKindZero)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
    for (int32_t id : { GameCenter::kKLineMessage, GameCenter::kPerformanceMessage,
                        GameCenter::kPerformanceSumMessage, GameCenter::kSeasonDividendMessage,
                        GameCenter::kMonthlyRevenueMessage, GameCenter::kCapitalExpenditureMessage,
                        GameCenter::kBasicDataMessage }) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_EQ(Find(id)->p1, 0) << id;
    }
    EXPECT_EQ(Find(GameCenter::kEtfDividendMessage), nullptr);
    EXPECT_GT(center->dailyKLine.Count(), 30u);
    EXPECT_GT(center->performance.Count(), 0u);
    EXPECT_GT(center->monthlyRevenues.Count(), 0u);
    EXPECT_GT(center->basics.Count(), 0u);
    EXPECT_TRUE(report->Control("ChartPanel0")->Visible);

    // Failed replies of a set leave the screen usable with its kind and the
    // rows it showed.
    report->ShowKind(report->Control("FuncButton4"));
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        const size_t quarters = report->kind4LeftRows.size();
        ASSERT_GT(quarters, 0u);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15026a/2330", fault));
        center->performance.Clear();
        Clear();
        UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        report->OnMessage(restart, handled);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kPerformanceMessage) != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            Deliver();
            Forward();
            report->Update(0.05f);
        }
        EXPECT_EQ(report->currentKind, 4);
        EXPECT_EQ(report->kind4LeftRows.size(), quarters);
        report->ShowKind(report->Control("FuncButton2"));
        report->OnRegionWheel(report->Control("RChartLPanel0"), 0, 0, 1);
        report->ShowKind(report->Control("FuncButton4"));
    }
}

// One HTTP 500 on the first opening's revenue months: the member is told
// once, and the screen asks again by itself until it shows its first kind
// with the months in its table.
TEST_F(ReportDemo, AServerErrorIsToldOnceAndTheSetIsAskedAgainUntilTheScreenFills)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15027a/2330", "status500"));
    Clear();
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    EXPECT_TRUE(ToldOnceThenFilled(report, [&] { return KindShown(0) && !report->kind0LeftRows.empty(); }));
}

// What a member reads on the monthly revenue tab of both forms: the demo's
// months of 2330 newest first, March 2024's revenue (marked as the month
// that may still change), its growth over the year before in red, and the
// year's sum so far with its growth.
TEST_F(ReportDemo, TheMonthlyRevenueTableReadsTheReplyNewestFirst)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    RegisterReportScreens();
    for (const char* name : { "AnalyseReportUI", "AnalyseQMReportUI" }) {
        SCOPED_TRACE(name);
        report->Release();
        report = dynamic_cast<AnalyseReportUI*>(MakeAnalysisScreen(name, page));
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(report->Create(false));
        report->Resize(1440, 800);
        Clear();
        page->ShowStock("2330", "");
        report->SetVisible(false);
        report->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
        Settle(report);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        // The table's rows, under its heading (the chart's axis names months too).
        const size_t table = frame.Find("月份");
        const size_t months[3] = { frame.Find("202403", table), frame.Find("202402", table),
                                   frame.Find("202401", table) };
        EXPECT_LT(months[0], months[1]) << frame.Joined();
        EXPECT_LT(months[1], months[2]) << frame.Joined();
        ASSERT_LT(months[0] + 4, frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[months[0] + 1].text, "128.12*");
        EXPECT_EQ(frame.texts[months[0] + 2].text, "9.37");
        EXPECT_TRUE(IsRisingRed(frame.texts[months[0] + 2].colour)) << std::hex << frame.texts[months[0] + 2].colour;
        EXPECT_EQ(frame.texts[months[0] + 3].text, "406.29");
        EXPECT_EQ(frame.texts[months[0] + 4].text, "7.31%");
        // Three months left to right, each figure under its heading: the
        // column of the list whose heading is drawn over it.
        auto* list = dynamic_cast<VCListBox*>(report->Control("IncomeListBox"));
        ASSERT_TRUE(list && list->ColumnWidths.size() >= 5u);
        using C = CellWant;
        const std::vector<CellWant> rows[3] = {
            { { "202403", C::kFlat }, { "128.12*", C::kFlat }, { "9.37", C::kRise }, { "406.29", C::kFlat },
              { "7.31%", C::kRise } },
            { { "202402", C::kFlat }, { "147.28", C::kFlat }, { "5.70", C::kRise }, { "278.17", C::kFlat },
              { "5.46%", C::kRise } },
            { { "202401", C::kFlat }, { "130.89", C::kFlat }, { "5.20", C::kRise }, { "130.89", C::kFlat },
              { "5.20%", C::kRise } },
        };
        std::vector<int32_t> edges { list->Left };
        for (int32_t width : list->ColumnWidths)
            edges.push_back(edges.back() + width);
        const std::string headings[5] = { "月份", "營收", "年增率", "累計營收", "累計年增率" };
        for (size_t c = 0; c < 5; ++c) {
            // A heading may wrap: its first piece stands in its column.
            const size_t at = frame.Find(headings[c].substr(0, c == 4 ? 6 : headings[c].size()), table);
            ASSERT_LT(at, frame.texts.size()) << headings[c];
            EXPECT_GE(frame.texts[at].x, edges[c]) << headings[c];
            EXPECT_LT(frame.texts[at].x, edges[c + 1]) << headings[c];
        }
        EXPECT_LT(frame.texts[months[0]].y, frame.texts[months[1]].y);
        EXPECT_LT(frame.texts[months[1]].y, frame.texts[months[2]].y);
        for (size_t m = 0; m < 3; ++m) {
            SCOPED_TRACE(rows[m].front().text);
            const std::vector<DrawnText> line = LineCellsLeftToRight(frame.texts, months[m], list->Left, 2, edges.back());
            EXPECT_TRUE(RowReads(line, 0, rows[m]));
            for (size_t c = 0; c < rows[m].size() && c < line.size(); ++c) {
                EXPECT_GE(line[c].x, edges[c]) << line[c].text;
                EXPECT_LT(line[c].x, edges[c + 1]) << line[c].text;
            }
        }
        report->SetVisible(false);
    }
}

// The quarterly income and cash-flow tables of 2330 as a member reads them:
// each heading over its column, the three newest quarters top down and each
// figure under its heading in order, every figure in the list's own colour
// (an amount, a negative one too, is not a change). The same figures as the
// statement screen's.
TEST_F(ReportDemo, TheQuarterlyTablesReadEachFigureUnderItsHeading)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
    using Row = std::vector<std::string>;
    const struct {
        int kind;
        const char* list;
        std::vector<std::string> headings; // each heading's first line
        std::vector<Row> rows;
    } tables[] = {
        { 2, "LossListBox", { "季別", "營收", "毛利", "營業", "稅前", "稅後", "母公司" },
          { { "4Q23", "399.12", "143.64", "52.95", "56.29", "46.16", "43.02" },
            { "3Q23", "348.59", "123.23", "61.14", "64.67", "53.03", "49.42" },
            { "2Q23", "373.60", "125.31", "54.55", "57.99", "47.55", "44.31" } } },
        { 2, "ProfitListBox", { "季別", "毛利率", "營益率", "稅前", "稅後", "母公司", "EPS" },
          { { "4Q23", "35.99", "13.27", "14.10", "11.57", "10.78", "22.17" },
            { "3Q23", "35.35", "17.54", "18.55", "15.21", "14.18", "25.47" },
            { "2Q23", "33.54", "14.60", "15.52", "12.73", "11.86", "22.84" } } },
        { 5, "CashListBox", { "季別", "自由", "營業", "投資", "融資" },
          { { "4Q23", "16.50", "20.81", "-4.31", "10.85" },
            { "3Q23", "67.19", "70.95", "-3.76", "-186.26" },
            { "2Q23", "52.96", "57.00", "-4.03", "33.02" } } },
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.list);
        report->ShowKind(report->Control("FuncButton" + std::to_string(table.kind)));
        Settle(report);
        auto* list = dynamic_cast<VCListBox*>(report->Control(table.list));
        ASSERT_TRUE(list && list->Visible);
        ASSERT_GE(list->ColumnWidths.size(), table.headings.size());
        std::vector<int32_t> edges { list->Left };
        for (int32_t width : list->ColumnWidths)
            edges.push_back(edges.back() + width);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        // The first drawn `text` within the list's columns and, for a
        // heading, on its header band.
        auto find = [&](const std::string& text, bool heading) {
            for (size_t i = 0; i < frame.texts.size(); ++i) {
                const DrawnText& t = frame.texts[i];
                if (t.text == text && t.x >= edges.front() && t.x < edges.back() &&
                    (!heading || (t.y >= list->Top - 2 && t.y < list->Top + list->HeaderHeight)))
                    return i;
            }
            return frame.texts.size();
        };
        for (size_t c = 0; c < table.headings.size(); ++c) {
            const size_t at = find(table.headings[c], true);
            ASSERT_LT(at, frame.texts.size()) << table.headings[c] << " in " << frame.Joined();
            EXPECT_GE(frame.texts[at].x, edges[c]) << table.headings[c];
            EXPECT_LT(frame.texts[at].x, edges[c + 1]) << table.headings[c];
        }
        int32_t above = INT32_MIN;
        for (const Row& row : table.rows) {
            SCOPED_TRACE(row.front());
            const size_t at = find(row.front(), false);
            ASSERT_LT(at, frame.texts.size()) << frame.Joined();
            EXPECT_GT(frame.texts[at].y, above) << "the quarters newest first, top down";
            above = frame.texts[at].y;
            const std::vector<DrawnText> line = LineCellsLeftToRight(frame.texts, at, edges.front(), 2, edges.back());
            std::vector<CellWant> wants;
            for (const std::string& cell : row)
                wants.push_back({ cell, CellWant::kFlat });
            EXPECT_TRUE(RowReads(line, 0, wants));
            for (size_t c = 0; c < row.size() && c < line.size(); ++c) {
                EXPECT_GE(line[c].x, edges[c]) << line[c].text;
                EXPECT_LT(line[c].x, edges[c + 1]) << line[c].text;
            }
        }
    }
}

TEST_F(ReportDemo, KindsZeroAndOneOfAStockAndAnEtf)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    for (const char* code : { "2330", "00878" }) {
        SCOPED_TRACE(code);
        const bool etf = code[0] == '0';
        Clear();
        page->ShowStock(code, "");
        report->SetVisible(false);
        report->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
        if (etf) {
            // A fund has no revenue or results: both charts say so.
            EXPECT_TRUE(report->kind0LeftRows.empty());
            EXPECT_TRUE(report->kind0RightRows.empty());
        } else {
            ASSERT_GT(report->kind0LeftRows.size(), 13u);
            ASSERT_GT(report->kind0RightRows.size(), 4u);
            EXPECT_EQ(report->kind0LeftRows[0].label, "202403");
            // March 2024 restates March 2023: its revenue cell is marked.
            auto* income = dynamic_cast<VCListBox*>(report->Control("IncomeListBox"));
            ASSERT_NE(income, nullptr);
            ASSERT_FALSE(income->Items.size() < 2);
            EXPECT_EQ(income->Items[1].back(), '*');
            auto* eps = dynamic_cast<VCListBox*>(report->Control("EpsListBox"));
            ASSERT_NE(eps, nullptr);
            EXPECT_EQ(eps->Items.size(), report->kind0RightRows.size() * 7);
            EXPECT_NE(dynamic_cast<VCLabel*>(report->Control("Data1Label0"))->Caption, "");
        }
        report->ShowKind(report->Control("FuncButton1"));
        ASSERT_FALSE(report->kind1Rows.empty());
        ASSERT_FALSE(report->kind1ExtraRows[0].empty());
        bool dayCode = false;
        for (const SeriesRow& row : report->kind1ExtraRows[0])
            dayCode = dayCode || row.value[4] == (etf ? 8181 : 8180);
        EXPECT_TRUE(dayCode) << "the null count of an older distribution, or the ex-date still ahead";
        EXPECT_NE(dynamic_cast<VCLabel*>(report->Control("Data0Label0"))->Caption, "");

        // A bar in the fund's or the company's own colour on a real display.
        VisualComponent* panel = report->Control("RChartPanel0");
        ASSERT_NE(panel, nullptr);
        panel->Left = 40;
        panel->Top = 20;
        panel->Width = 200;
        panel->Height = 200;
        report->RefreshChartWindows();
        report->visiblePeriods[0] = 1;
        report->periodWidth[0] = 200;
        if (auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar0")))
            bar->Position = int32_t(report->kind1Rows.size()) - 1;
        report->leftTicks[0].clear();
        report->leftScaleMin[0] = 0;
        report->leftScaleMax[0] = float(report->kind1Rows[0].value[2]) * 2;
        if (auto* box = dynamic_cast<VCCheckBox*>(report->Control("BitCheckBox1")))
            box->Checked = false;
        ASSERT_FALSE(report->seriesColours[0].empty());
        const ColorRGBA c = report->seriesColours[0][0];
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->Clear(0xFF000000);
        display->BeginFrame();
        report->PaintLeftChart(panel);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        const uint32_t pixel = ctx->ReadPixel(40 + 100, 20 + 195);
        EXPECT_NEAR(int(pixel & 255), int(c.r * 255), 40) << std::hex << pixel;
        EXPECT_NEAR(int((pixel >> 8) & 255), int(c.g * 255), 40);
        EXPECT_NEAR(int((pixel >> 16) & 255), int(c.b * 255), 40);
    }

    // Failed replies of the revenue, results and dividend sets leave kinds 0
    // and 1 usable with the rows they showed.
    Clear();
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
    report->ShowKind(report->Control("FuncButton1"));
    struct Set {
        const char* id;
        int32_t message;
        std::function<void()> empty;
    } sets[] = {
        { "BU25-15027a", GameCenter::kMonthlyRevenueMessage, [this] { center->monthlyRevenues.Clear(); } },
        { "BU25-15026a", GameCenter::kPerformanceMessage, [this] { center->performance.Clear(); } },
        { "BU1-10011a", GameCenter::kSeasonDividendMessage, [this] { center->seasonDividends.Clear(); } },
    };
    for (const Set& set : sets)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(set.id) + " " + fault);
            const size_t months = report->kind0LeftRows.size(), years = report->kind1Rows.size();
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/data/") + set.id + "/2330", fault));
            set.empty();
            Clear();
            UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
            bool handled = false;
            report->OnMessage(restart, handled);
            // The fund's two dividend sets are asked for together: the step
            // ends when both replies are in.
            ASSERT_TRUE(RunUntil([&] { return Replied(set.message); }));
            for (int i = 0; i < 5; ++i) {
                Deliver();
                Forward();
                report->Update(0.05f);
            }
            // A reply of cut rows is taken as the service gave it: a cut
            // row has no period to file under, so fewer months and years
            // remain.
            if (std::string(fault) != "shortrows") {
                EXPECT_EQ(report->kind0LeftRows.size(), months);
                EXPECT_EQ(report->kind1Rows.size(), years);
            }
            EXPECT_EQ(report->currentKind, 1);
            report->ShowKind(report->Control("FuncButton0"));
            report->ShowKind(report->Control("FuncButton1"));
        }
}

TEST_F(ReportDemo, QuarterlyKindsOfCompaniesWithTheirCasesAndFaults)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    auto show = [&](const char* code) {
        Clear();
        page->ShowStock(code, "");
        report->SetVisible(false);
        report->SetVisible(true);
        return RunUntil([&] { return KindShown(0); });
    };
    // 2330 reported 2023 Q4 last: its years start with 2023, no year so far.
    ASSERT_TRUE(show("2330"));
    for (int kind : { 2, 4, 5, 6 }) {
        SCOPED_TRACE(kind);
        report->ShowKind(report->Control("FuncButton" + std::to_string(kind)));
        EXPECT_GT(report->RowCount(0), 0);
        EXPECT_GT(report->RowCount(1), 0);
    }
    ASSERT_FALSE(report->kind2LeftChoices[2].empty());
    EXPECT_EQ(report->kind2LeftChoices[2][0].label, "2023");
    // Twenty years of capital expenditure fill the yearly view; only the
    // years of the statements have a share capital to set them against.
    report->ShowKind(report->Control("FuncButton3"));
    ASSERT_EQ(report->kind3LeftRows.size(), 20u);
    EXPECT_EQ(report->kind3LeftRows[1].label, "2022");
    EXPECT_EQ(report->kind3LeftRows.back().label, "2004");
    for (const SeriesRow& row : report->kind3LeftRows)
        EXPECT_GT(row.value[0], 0) << row.label;
    EXPECT_LT(report->kind3LeftRows[1].value[2], SeriesRow::kAbsentFloor);
    EXPECT_EQ(report->kind3LeftRows.back().value[2], SeriesRow::kAbsent);
    // The chart opens on the newest ten years; its scroll bar reaches the
    // other ten.
    auto* years = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar0"));
    ASSERT_NE(years, nullptr);
    EXPECT_TRUE(years->Visible);
    EXPECT_EQ(report->visiblePeriods[0], 10);
    EXPECT_EQ(years->Max, 10);
    EXPECT_EQ(years->Position, 10);
    EXPECT_FALSE(report->kind3RightRows.empty());
    bool priced = false;
    for (const SeriesRow& row : report->kind5LeftChoices[0])
        priced = priced || !row.missing[2];
    EXPECT_TRUE(priced) << "some quarter's window lies within the daily bars";
    for (int season = 0; season < 3; ++season) {
        report->ShowKind(report->Control("FuncButton5"));
        report->OnLeftSeasonClick(report->Control("SeasonLButton" + std::to_string(season)));
        report->OnRightSeasonClick(report->Control("SeasonRButton" + std::to_string(season)));
        EXPECT_EQ(report->kind5RightRows.size(), report->kind5RightChoices[season].size()) << season;
    }
    // A company reporting late, with 2023 Q2 last: the year so far leads.
    ASSERT_TRUE(show("2049"));
    ASSERT_FALSE(report->kind2LeftChoices[2].empty());
    EXPECT_EQ(report->kind2LeftChoices[2][0].label, "2023" + GetText(8100));
    // Three quarters: no four-quarter rows; no company basics: no computed net value.
    ASSERT_TRUE(show("1227"));
    EXPECT_EQ(report->kind2LeftChoices[0].size(), 3u);
    EXPECT_TRUE(report->kind2LeftChoices[1].empty());
    EXPECT_TRUE(report->kind5LeftChoices[0].empty());
    ASSERT_TRUE(show("2201"));
    ASSERT_FALSE(report->kind6RightRows.empty());
    for (const SeriesRow& row : report->kind6RightRows)
        EXPECT_EQ(row.value[1], SeriesRow::kAbsent);
    // Empty cells and no receivables: dashes, never infinities.
    ASSERT_TRUE(show("2376"));
    ASSERT_FALSE(report->kind4LeftRows.empty());
    EXPECT_EQ(report->kind4LeftRows[0].missing[1], 1);
    ASSERT_FALSE(report->kind2RightChoices[0].empty());
    EXPECT_EQ(report->kind2RightChoices[0][0].missing[4], 1);

    // Failed replies of the quarterly sets leave the kinds usable with
    // their rows.
    ASSERT_TRUE(show("2330"));
    report->ShowKind(report->Control("FuncButton4"));
    struct Set {
        const char* id;
        int32_t message;
        std::function<void()> empty;
    } sets[] = {
        { "BU25-15026a", GameCenter::kPerformanceMessage, [this] { center->performance.Clear(); } },
        { "BU1-10038a", GameCenter::kPerformanceSumMessage, [this] { center->performanceSums.Clear(); } },
        { "BU25-14681a", GameCenter::kBasicDataMessage, [this] { center->basics.Clear(); } },
    };
    for (const Set& set : sets)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(set.id) + " " + fault);
            const size_t quarters = report->kind4LeftRows.size(), debts = report->kind6LeftRows.size();
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/data/") + set.id + "/2330", fault));
            set.empty();
            Clear();
            UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
            bool handled = false;
            report->OnMessage(restart, handled);
            // The fund's two dividend sets are asked for together: the step
            // ends when both replies are in.
            ASSERT_TRUE(RunUntil([&] { return Replied(set.message); }));
            for (int i = 0; i < 5; ++i) {
                Deliver();
                Forward();
                report->Update(0.05f);
            }
            EXPECT_EQ(report->kind4LeftRows.size(), quarters);
            EXPECT_EQ(report->kind6LeftRows.size(), debts);
            EXPECT_EQ(report->currentKind, 4);
            for (int kind : { 2, 3, 5, 6, 4 })
                report->ShowKind(report->Control("FuncButton" + std::to_string(kind)));
        }
}

TEST_F(ReportDemo, CapitalExpenditureFundDividendsAndDailyBarsFailSafely)
{
    // The sets the other walks leave out: the capital expenditure of kind 3,
    // a fund's dividends of kind 1 and the daily bars every kind prices with.
    // A failed reply leaves the kind usable with its rows.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    struct Set {
        const char* code;
        const char* id;
        int32_t message;
        int32_t kind;
        std::function<void()> empty;
        std::function<size_t()> rows;
    } sets[] = {
        { "2330", "BU25-15031a", GameCenter::kCapitalExpenditureMessage, 3,
          [this] { center->capitalExpenditures.Clear(); }, [this] { return report->kind3LeftRows.size(); } },
        { "2330", "BU1-12189a", GameCenter::kKLineMessage, 3, [this] { center->dailyKLine.Clear(); },
          [this] { return report->kind3LeftRows.size(); } },
        // A fund's dividends are asked for beside the season dividends.
        { "00878", "BU1-10028a", GameCenter::kEtfDividendMessage, 1,
          [this] {
              center->etfDividends.Clear();
              center->seasonDividends.Clear();
          },
          [this] { return report->kind1Rows.size(); } },
    };
    for (const Set& set : sets) {
        Clear();
        page->ShowStock(set.code, "");
        report->SetVisible(false);
        report->SetVisible(true);
        // A fund's dividends may still be on their way when the chain ends.
        ASSERT_TRUE(RunUntil([&] { return KindShown(0) && Idle(); })) << set.id;
        const std::string tab = "FuncButton" + std::to_string(set.kind);
        report->ShowKind(report->Control(tab));
        ASSERT_GT(set.rows(), 0u) << set.id;
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(set.id) + " " + fault);
            const size_t before = set.rows();
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/data/") + set.id + "/" + set.code, fault));
            set.empty();
            Clear();
            UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
            bool handled = false;
            report->OnMessage(restart, handled);
            // The fund's two dividend sets are asked for together: the step
            // ends when both replies are in.
            ASSERT_TRUE(RunUntil([&] { return Replied(set.message); }));
            for (int i = 0; i < 5; ++i) {
                Deliver();
                Forward();
                report->Update(0.05f);
            }
            EXPECT_EQ(set.rows(), before);
            EXPECT_EQ(report->currentKind, set.kind);
            report->ShowKind(report->Control("FuncButton0"));
            report->ShowKind(report->Control(tab));
        }
    }
}

// A fund's distributions that come after the chain built the rows are shown
// when they come; a failed one leaves the rows of the season dividends.
TEST_F(ReportDemo, AFundsLateDistributionsAreShownWhenTheyCome)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    page->ShowStock("00878", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0) && Idle(); }));
    report->ShowKind(report->Control("FuncButton1"));
    auto* distributions = dynamic_cast<VCListBox*>(report->Control("SeasonDividListBox"));
    ASSERT_NE(distributions, nullptr);
    const size_t shown = distributions->Items.size();
    ASSERT_GT(shown, 0u);
    const size_t years = report->kind1Rows.size();

    // The chain runs again while the fund's list is empty: every other set is
    // held, so the rows are built without distributions.
    center->etfDividends.Clear();
    Clear();
    UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    report->OnMessage(restart, handled);
    ASSERT_TRUE(RunUntil([&] { return distributions->Items.empty(); }));
    EXPECT_EQ(report->kind1Rows.size(), years);
    EXPECT_EQ(Find(GameCenter::kEtfDividendMessage), nullptr);

    for (const char* fault : { "status500", "" }) {
        SCOPED_TRACE(fault);
        if (*fault) {
            ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10028a/00878", fault));
        }
        Clear();
        ASSERT_TRUE(center->RequestEtfDividend("00878", 50, report->ClassName(), false));
        ASSERT_TRUE(RunUntil([&] { return Replied(GameCenter::kEtfDividendMessage); }));
        Settle(report);
        EXPECT_EQ(report->currentKind, 1);
        EXPECT_EQ(report->kind1Rows.size(), years);
        EXPECT_EQ(distributions->Items.size(), *fault ? 0u : shown);
    }
}

} // namespace

// In the windows members use, the monthly revenue table draws every row's
// last figure left of its scroll bar (at 1366 the cumulative revenue ran
// under the bar and the cumulative rate was not shown).
TEST_F(ReportDemo, TheRevenueTablesLastColumnIsDrawnWithinTheListAtEveryWindowSize)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
    Settle(report);
    auto* list = dynamic_cast<VCListBox*>(report->Control("IncomeListBox"));
    ASSERT_NE(list, nullptr);
    const size_t columns = 5;
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The analysis area the page gives at that window, and its texts' scale.
        const double ratio = double(w) / DesignSize::Width;
        display->SetTextScale(float(ratio), float(ratio));
        display->ClearTextCache();
        report->Resize(ScaleSize(1440, ratio), ScaleSize(800, ratio));
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager(), w, h);
        // Each row draws its five cells, the next month after them, and
        // its last ends within the list's room.
        size_t at = frame.Find("202403", frame.Find("月份"));
        ASSERT_LT(at, frame.texts.size()) << frame.Joined();
        for (const char* next : { "202402", "202401" }) {
            const size_t following = frame.Find(next, at + 1);
            ASSERT_LT(following, frame.texts.size()) << next << frame.Joined();
            EXPECT_EQ(following - at, columns) << "the row before " << next << " draws " << following - at
                                               << " cells";
            const DrawnText& last = frame.texts[following - 1];
            EXPECT_LE(DrawnEnd(*display, *list, last), ListRoomRight(*list)) << last.text;
            at = following;
        }
    }
    display->SetTextScale(1, 1);
    display->ClearTextCache();
}
