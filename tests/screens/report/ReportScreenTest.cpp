// The report screen on its shipped layout, owned by a page frame on a real GL
// display, with a data center that records the requests it is given and
// answers none (the tests fill its lists and send the replies themselves).
#include "screens/pageframe/StockPageFixture.h"
#include "ReportFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRows.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportScreens.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>


namespace {

// Registration has to come before MakeAnalysisScreen, which finds the screen by its name string.
// The cast proves the concrete type, and the class and layout names are then read from the made
// object, not from the fixture's own report.
TEST_F(ReportScreenTest, TheRegistryMakesTheRealScreen)
{
    RegisterReportScreens();
    CustomUI* screen = MakeAnalysisScreen("AnalyseReportUI", page);
    ASSERT_NE(dynamic_cast<AnalyseReportUI*>(screen), nullptr);
    EXPECT_EQ(screen->ClassName(), "AnalyseReportUI");
    EXPECT_EQ(screen->LayoutFileName(), "analysereportui.xml");
    // The test frees the screen it made. The checks after this use the fixture's report, which is
    // a separate object.
    delete screen;
    // Every tab of the strip is bound in order.
    ASSERT_EQ(report->kindStrip.size(), size_t(AnalyseReportUI::kKinds));
    EXPECT_EQ(report->kindStrip[8].button, Tab(8));
}

// Pins the limit at which a daily set counts as enough: 30 bars are still too few and are
// requested, 31 let the chain pass on. Both outcomes are read after a single Update.
TEST_F(ReportScreenTest, TheChainAsksThirtyDailyRecordsAgainButNotThirtyOne)
{
    for (size_t daily : { size_t(30), size_t(31) }) {
        // The list is filled before Start, so Start without an argument has to leave the center's
        // lists as they are. The second pass expects 0 daily requests after the first pass sent
        // one, so recorded requests must not carry over between passes either.
        Fill(center->dailyKLine, daily);
        Start();
        report->Update(0.05f);
        EXPECT_EQ(connection.Count("BU1-10001a/2330/999"), daily == 30 ? 1u : 0u) << daily;
        // With 31 the chain went on to the weekly set in the same frame.
        EXPECT_EQ(connection.Count("BU1-12181a/2330/999"), daily == 30 ? 0u : 1u) << daily;
    }
}

// Walks the chain one reply at a time. A reply only arms the next step; the following Update looks
// at the center and sends that step's request. Send returning true means the screen took the
// message as its own.
TEST_F(ReportScreenTest, EveryReplyArmsTheNextStepAndTheLastShowsTheKind)
{
    Start();
    report->Update(0.05f);
    ASSERT_EQ(connection.Count("BU1-10001a"), 1u);
    // The center answers nothing itself, so the test puts the bars in the list before sending the
    // reply. 40 is above the limit of 30, so the daily step is satisfied.
    Fill(center->dailyKLine, 40);
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 0, GameCenter::kDailyPeriod));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-12181a"), 1u);
    // An empty weekly reply still moves on, and the weekly set is not asked again.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 0, GameCenter::kWeeklyPeriod));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-12179a"), 1u);
    EXPECT_EQ(connection.Count("BU1-12181a"), 1u);
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 0, GameCenter::kMonthlyPeriod));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU25-15026a"), 1u);
    EXPECT_TRUE(Send(GameCenter::kPerformanceMessage));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-10038a"), 1u);
    EXPECT_TRUE(Send(GameCenter::kPerformanceSumMessage));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-10011a"), 1u);
    EXPECT_EQ(connection.Count("BU1-10028a"), 0u); // not an ETF
    EXPECT_TRUE(Send(GameCenter::kSeasonDividendMessage));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU25-15027a"), 1u);
    EXPECT_TRUE(Send(GameCenter::kMonthlyRevenueMessage));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU25-15031a"), 1u);
    EXPECT_TRUE(Send(GameCenter::kCapitalExpenditureMessage));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU25-14681a"), 1u);
    // No Update follows this last reply: the message itself ends the chain, and kind 0 must be
    // shown by the time Send returns.
    EXPECT_TRUE(Send(GameCenter::kBasicDataMessage));
    EXPECT_TRUE(Tab(0)->Down);
    EXPECT_EQ(report->currentKind, 0);
    // Empty sets: the builders leave the no-data text.
    EXPECT_EQ(NoData(), GetText(88));
}

// With the lists already filled, each step finds its data and falls through to the next, so one
// Update reaches the end and shows kind 0 without any reply. On a failure the first unexpected
// request is printed.
TEST_F(ReportScreenTest, AFilledCenterRunsTheWholeChainInOneFrame)
{
    Start(true);
    report->Update(0.05f);
    EXPECT_TRUE(connection.urls.empty()) << (connection.urls.empty() ? "" : connection.urls[0]);
    EXPECT_TRUE(Tab(0)->Down);
    EXPECT_TRUE(report->Control("ChartPanel0")->Visible);
    EXPECT_TRUE(report->Control("IncomeListBox")->Visible);
}

// Status 401 makes the screen ask for a new data token and hold the chain. The token message
// starts the chain again from the top, where filled steps are skipped, and a per-stock limit of
// one token request stops an endless loop of refusals.
TEST_F(ReportScreenTest, ARefusedTokenAsksOnceAndTheRestartSkipsFilledSteps)
{
    Start();
    report->Update(0.05f);
    ASSERT_EQ(connection.Count("BU1-10001a"), 1u);
    connection.urls.clear();
    // The reply counts as handled although it failed. The list was cleared just before, so the one
    // recorded request can only come from this refusal.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401, GameCenter::kDailyPeriod));
    EXPECT_EQ(connection.urls.size(), 1u); // the token request
    report->Update(0.05f);
    EXPECT_EQ(connection.urls.size(), 1u); // the chain waits
    connection.urls.clear();
    // Both sets arrive while the chain is held. Three weekly bars are enough to skip that step;
    // the minimum of more than 30 applies to the daily set.
    Fill(center->dailyKLine, 40);
    Fill(center->weeklyKLine, 3);
    center->dataTokenInFlight = false; // the token came
    // The token message restarts the chain but is returned as not handled, unlike the data
    // replies, which return true.
    EXPECT_FALSE(Send(GameCenter::kDataTokenMessage, 0));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-10001a"), 0u);
    EXPECT_EQ(connection.Count("BU1-12181a"), 0u);
    // Daily and weekly are skipped, so the first request after the restart is for the monthly set,
    // the first one still empty.
    EXPECT_EQ(connection.Count("BU1-12179a"), 1u);
    // The server refuses again: no second token request for this stock.
    connection.urls.clear();
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401, GameCenter::kMonthlyPeriod));
    EXPECT_TRUE(connection.urls.empty());
    // Another stock may ask once more.
    Send(ViewPageframeUI::MsgStockShown);
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401, GameCenter::kDailyPeriod));
    EXPECT_EQ(connection.urls.size(), 1u);
}

// Tells apart two ways of starting over: a new stock keeps the chosen kind, while showing the
// screen again drops back to kind 0.
TEST_F(ReportScreenTest, AnotherStockKeepsTheKind)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(5));
    ASSERT_EQ(report->currentKind, 5);
    // The old stock's panel is hidden at once, inside the message. The kind comes back only with
    // the next Update, when the chain has run through the filled lists.
    EXPECT_FALSE(Send(ViewPageframeUI::MsgStockShown));
    EXPECT_FALSE(report->Control("ChartLPanel0")->Visible);
    report->Update(0.05f);
    EXPECT_EQ(report->currentKind, 5);
    EXPECT_TRUE(Tab(5)->Down);
    // Showing the screen again returns to kind 0.
    report->OnShow(true);
    report->Update(0.05f);
    EXPECT_EQ(report->currentKind, 0);
}

// A press and release count as a tap when the pointer has moved at most 10 units between them;
// from 11 on it is a drag and the kind must not change.
TEST_F(ReportScreenTest, TapsSelectAndDragsScroll)
{
    Start(true);
    report->Update(0.05f);
    const KindButtonSlot& slot = report->kindStrip[2];
    // The middle of the tab keeps the release well inside slot 2, so only the length of travel
    // decides the result, not a nearby border.
    const int32_t x = slot.x + slot.width / 2;
    for (int32_t travel : { 10, 11 }) {
        // Each pass starts from kind 0. Without this the pass with 11 would inherit kind 2 from
        // the pass with 10 and prove nothing.
        report->ShowKind(Tab(0));
        report->OnStripPress(1, x - travel, 10);
        report->OnStripDrag(x, 10);
        report->OnStripRelease(1, x, 10);
        auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar2"));
        const int32_t pos = bar ? bar->Position : 0;
        (void)pos;
        EXPECT_EQ(report->currentKind, travel == 10 ? 2 : 0) << travel;
    }
    // A release on the border of two tabs selects neither.
    report->ShowKind(Tab(0));
    auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar2"));
    // Slot positions count from the start of the strip's content, so the scroll position is taken
    // off to get the place on the screen. A slot at 200 with the bar at 30 is pressed at 170.
    const int32_t border = slot.x - (bar ? bar->Position : 0);
    report->OnStripPress(1, border, 10);
    report->OnStripRelease(1, border, 10);
    EXPECT_EQ(report->currentKind, 0);
}

// Covers what ShowKind switches besides the rows: the panels, the pressed period button, the
// legend's captions and places, and the right scroll bar.
TEST_F(ReportScreenTest, KindsShowTheirPanelsLegendsAndPeriodButtons)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(2));
    EXPECT_TRUE(report->Control("RChartLPanel0")->Visible);
    EXPECT_TRUE(report->Control("ChartLPanel1")->Visible);
    EXPECT_FALSE(report->Control("ChartPanel0")->Visible);
    EXPECT_TRUE(dynamic_cast<VCButton*>(report->Control("SeasonLButton0"))->Down);
    // Picks the second period button, then leaves the kind and comes back. The choice is not
    // remembered: entering kind 2 presses button 0 again and releases button 1.
    report->OnLeftSeasonClick(report->Control("SeasonLButton1"));
    report->ShowKind(Tab(5));
    report->ShowKind(Tab(2));
    EXPECT_TRUE(dynamic_cast<VCButton*>(report->Control("SeasonLButton0"))->Down);
    EXPECT_FALSE(dynamic_cast<VCButton*>(report->Control("SeasonLButton1"))->Down);
    // Legend of kind 0: the names of its text, each with a palette colour.
    report->ShowKind(Tab(0));
    auto* box0 = dynamic_cast<VCCheckBox*>(report->Control("BitCheckBox0"));
    auto* box1 = dynamic_cast<VCCheckBox*>(report->Control("BitCheckBox1"));
    ASSERT_TRUE(box0 && box1);
    EXPECT_TRUE(box0->Visible && box1->Visible);
    // The legend text starts with one extra character and separates its names with commas. With
    // the first comma at index 4, substr(1, 3) takes characters 1 to 3, which is the first name
    // alone.
    EXPECT_EQ(box0->Caption, GetText(322).substr(1, GetText(322).find(',') - 1));
    // The gap between two legend boxes is the first box's margin to the background plus a quarter
    // of its width. With the background at 0, the box at 20, a full width of 80 and a width of 16,
    // the next box stands at 20 + 20 + 80 + 4 = 124.
    EXPECT_EQ(box1->Left, box0->Left + (box0->Left - report->Control("BgPanel")->Left) + box0->GetFullWidth() +
                              box0->Width / 4);
    // Two lines and the bars.
    EXPECT_EQ(report->seriesColours[0].size(), 3u);
    // Kind 8 keeps the chart scroll bar of the right side, kind 1 hides it.
    report->ShowKind(Tab(8));
    EXPECT_TRUE(report->Control("ScrollBar1")->Visible);
    report->ShowKind(Tab(1));
    EXPECT_FALSE(report->Control("ScrollBar1")->Visible);
}

// Ties together the row count, the number of visible periods, the scroll bar and the vertical
// scale. Rows are stored newest first while the chart runs from old to new, so the bar's far end
// shows the lowest row numbers.
TEST_F(ReportScreenTest, WindowsWheelAndScrollFollowTheRows)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(3));
    // Each row's first value equals its index, so the scale's limits show directly which rows were
    // taken into account.
    report->kind3LeftRows.assign(25, SeriesRow {});
    for (size_t i = 0; i < 25; ++i)
        report->kind3LeftRows[i].value[0] = double(i);
    // The rows were put in by hand after ShowKind, so the windows have to be worked out again
    // before the bar and the scale fit them.
    report->RefreshChartWindows();
    auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar0"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(report->visiblePeriods[0], 10);
    // The bar's maximum is the rows that do not fit: 25 - 10 = 15. Position 15 is the newest end.
    EXPECT_EQ(bar->Max, 15);
    EXPECT_EQ(bar->Position, 15);
    // Rows 9 down to 0 are in view: values 0..9.
    EXPECT_FLOAT_EQ(report->leftScaleMin[0], 0);
    EXPECT_GT(report->leftScaleMax[0], 9);
    // A wheel step of -3 widens the window by three periods, from 10 to 13. The bar's maximum
    // falls to 25 - 13 = 12, and the position moves with it so that the newest row stays in view.
    report->OnRegionWheel(report->Control("ChartLPanel0"), 0, 0, -3);
    EXPECT_EQ(report->visiblePeriods[0], 13);
    EXPECT_EQ(bar->Max, 12);
    EXPECT_EQ(bar->Position, 12);
    // Scrolling to the oldest rows moves the scale with them.
    bar->Position = 0;
    // Setting Position alone does not rescale the chart; OnChartScroll does. At position 0 the
    // window holds rows 12 to 24, so the upper limit has to lie above 24.
    report->OnChartScroll();
    EXPECT_GT(report->leftScaleMax[0], 24);
    // A wheel over something else does nothing.
    report->OnRegionWheel(report->Control("TopPanel"), 0, 0, 3);
    EXPECT_EQ(report->visiblePeriods[0], 13);
}

// The builders must replace their rows, not append to them, because a rebuild can happen while old
// rows are still there.
TEST_F(ReportScreenTest, TheBuildPassTwiceGivesTheSameRowsAndEmptySetsSayNoData)
{
    // Runs before Start(true) fills the center, so this is the pass over empty sets. It must leave
    // no rows behind and set the no-data text.
    report->BuildAllRows();
    EXPECT_TRUE(report->kind0LeftRows.empty());
    EXPECT_EQ(NoData(), GetText(88));
    Start(true);
    report->BuildAllRows();
    const size_t first = report->kind1Rows.size();
    report->BuildAllRows();
    EXPECT_EQ(report->kind1Rows.size(), first);
    // The year chart and the year list get one row for each of the same years, so their counts
    // must stay equal.
    EXPECT_EQ(report->kind1Rows.size(), report->kind1ExtraRows[2].size());
}

// Drops one control of each sort and checks that the work on the remaining ones still gets done. A
// missing control may cost only its own part, not the rest of the step it belongs to.
TEST_F(ReportScreenTest, AMissingControlIsSkipped)
{
    Start(true);
    for (const char* name : { "ChartLPanel0", "SeasonLButton0", "BitCheckBox1", "NoDataLabel", "ScrollBar0",
                              "IncomeListBox", "InfoButton0" })
        report->Forget(name);
    report->Update(0.05f);
    // Every tab still shows its kind: its tab down, its title over the left
    // chart, its panel and the list that is left.
    for (int k = 0; k < AnalyseReportUI::kKinds; ++k) {
        report->ShowKind(Tab(k));
        EXPECT_EQ(report->currentKind, k);
        // Checks all tabs for each kind, so a tab left down from the kind before is caught as well
        // as one that failed to go down.
        for (int other = 0; other < AnalyseReportUI::kKinds; ++other)
            EXPECT_EQ(Tab(other)->Down, other == k) << k << " " << other;
        auto* title = dynamic_cast<VCLabel*>(report->Control("LeftTitleLabel"));
        ASSERT_NE(title, nullptr);
        // Each kind owns a block of six texts starting with its title: kind 0 uses 321, kind 1
        // uses 327 and kind 2 uses 333.
        EXPECT_EQ(title->Caption, GetText(321 + 6 * k)) << k;
        report->OnRegionWheel(report->Control("ChartLPanel1"), 0, 0, 1);
        report->OnChartScroll();
    }
    report->ShowKind(Tab(0));
    EXPECT_TRUE(report->Control("ChartPanel0")->Visible);
    EXPECT_TRUE(report->Control("EpsListBox")->Visible);
    // The second info button is lined up with its list even though the first button and its list
    // are gone.
    EXPECT_EQ(report->Control("InfoButton1")->Top, report->Control("EpsListBox")->Top);

    // The left chart zooms without its scroll bar; the right one with its own.
    report->kind0LeftRows.assign(25, SeriesRow {});
    report->RefreshChartWindows();
    // The count of visible periods is worked out from the rows, not read back from the bar, so it
    // is 10 here as well.
    EXPECT_EQ(report->visiblePeriods[0], 10);
    report->OnRegionWheel(report->Control("ChartPanel0"), 0, 0, -3);
    EXPECT_EQ(report->visiblePeriods[0], 13);
    report->ShowKind(Tab(3));
    report->kind3RightRows.assign(25, SeriesRow {});
    report->RefreshChartWindows();
    report->OnRegionWheel(report->Control("ChartLPanel1"), 0, 0, -3);
    // The right chart keeps its own window in index 1. Its bar is still there and follows: 25 - 13
    // = 12, again at the newest end.
    EXPECT_EQ(report->visiblePeriods[1], 13);
    auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Max, 12);
    EXPECT_EQ(bar->Position, 12);

    // The season buttons that are left still choose the left chart's rows.
    report->ShowKind(Tab(2));
    // Gives the second choice seven rows, a count that the click below can be recognised by.
    report->kind2LeftChoices[1].assign(7, SeriesRow {});
    auto* second = dynamic_cast<VCButton*>(report->Control("SeasonLButton1"));
    ASSERT_NE(second, nullptr);
    report->OnLeftSeasonClick(second);
    EXPECT_TRUE(second->Down);
    EXPECT_FALSE(dynamic_cast<VCButton*>(report->Control("SeasonLButton2"))->Down);
    // The click makes the choice's rows the chart's rows and refreshes the window. Seven rows are
    // fewer than the usual ten, so all seven are shown.
    EXPECT_EQ(report->kind2LeftRows.size(), 7u);
    EXPECT_EQ(report->visiblePeriods[0], 7);

    // A new size still fills the window and stands the lists on the bar.
    report->Resize(1200, 700);
    EXPECT_EQ(report->Control("BgPanel")->Width, 1200);
    EXPECT_EQ(report->Control("BgPanel")->Height, 700);
    // The lower edge of the right panel has to meet the top of the right scroll bar exactly, with
    // no gap and no overlap.
    const VisualComponent* right = report->Control("RightBasePanel");
    EXPECT_EQ(right->Top + right->Height, bar->Top);
}

// A hidden screen must return false for a reply that a visible one would take, and its chain must
// not move.
TEST_F(ReportScreenTest, HiddenScreenIgnoresItsMessages)
{
    Start();
    report->SetVisible(false);
    EXPECT_FALSE(Send(GameCenter::kKLineMessage, 0, GameCenter::kDailyPeriod));
    // A daily reply normally arms the weekly step, so that step still being unarmed shows that the
    // message had no effect.
    EXPECT_FALSE(report->chain.Armed(AnalyseReportUI::WeeklyKLineStep));
}

// -- kinds 0 and 1: rows, cells, labels and charts

struct ReportRowsScreen : ReportScreenTest {
    // Monthly bars from (y, m) back `count` months, oldest first as the
    // data center keeps them.
    void Bars(int y, int m, int count)
    {
        center->monthlyKLine.Clear();
        // Counts down so that the oldest month is added first. Bars(2024, 6, 18) starts with
        // 20230101 at a close of 117 and ends with 20240601 at 100, so the close tells how many
        // months back a bar lies.
        for (int back = count - 1; back >= 0; --back) {
            auto bar = MakeRef<Bar>();
            bar->date = MonthBefore(y, m, back) + "01";
            bar->close = float(100 + back);
            center->monthlyKLine.Add(bar);
        }
    }
    // Revenue records from (y, m) back `count` months, newest first; the
    // month `back` months ago earned 1000 + back (in dollars x 100000).
    void Revenues(int y, int m, int count)
    {
        center->monthlyRevenues.Clear();
        // Counts up, so the newest month comes first, the opposite order to the bars above.
        for (int back = 0; back < count; ++back) {
            auto r = MakeRef<Revenue>();
            r->date = MonthBefore(y, m, back);
            r->cell1.value = (1000.0 + back) * SeriesRow::kMoneyUnit;
            r->cell2.value = (20000.0 + back) * SeriesRow::kMoneyUnit;
            // Repeats every seven months from -2.5 to 3.5: the newest month has -2.5, the one two
            // months back -0.5. This makes it visible which month's growth an estimate used.
            r->cell4.value = float(back % 7) - 2.5f;
            // Runs through all three signs: -3 for the newest month, 0 three months back and 1
            // four months back.
            r->cell5.value = float(back) - 3;
            // As reported with this month: the revenue a year earlier.
            r->cell6.value = (1000.0 + back + 12) * SeriesRow::kMoneyUnit;
            center->monthlyRevenues.Add(r);
        }
    }
    // Adds one quarter to both lists under the same label, since the rows are joined by it. Calls
    // have to go from the newest quarter to the oldest.
    void Quarter(const std::string& label, double eps, double operating, double shares)
    {
        auto p = MakeRef<GameCenter::PerformanceData>();
        p->date = label;
        // Takes column numbers that start at 1, while the array starts at 0; the index arithmetic
        // on the sums below does the same.
        auto cell = [&p](size_t c, double v) { p->cells[c - 1].value = v; };
        // Column 9 holds the figure for the whole year and column 10 the single quarter: an eps of
        // 1.25 gives 5.0 for the year.
        cell(9, eps * 4);
        cell(10, eps);
        cell(15, operating);
        cell(16, operating);
        cell(17, operating);
        cell(47, operating);
        center->performance.Add(p);
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->date = label;
        // Together these make easy results: 50 over 100 shares is an EPS of 0.5, and 50 over 500
        // is a margin of 0.1.
        s->values[12 - 1] = shares;
        s->values[14 - 1] = 50;
        s->values[2 - 1] = 500;
        s->values[4 - 1] = 80;
        s->values[5 - 1] = 80;
        s->values[6 - 1] = 80;
        center->performanceSums.Add(s);
    }
    VCListBox* List(const char* name) { return dynamic_cast<VCListBox*>(report->Control(name)); }
    std::string Caption(const char* name)
    {
        auto* label = dynamic_cast<VCLabel*>(report->Control(name));
        // A missing label gives a text that no expected caption equals, so the comparison fails
        // readably instead of reading through a null pointer.
        return label ? label->Caption : std::string("(none)");
    }
};

// Follows the revenue list from the joined rows through the cell texts and the revision mark to
// the note shown while a marked cell is held.
TEST_F(ReportRowsScreen, RevenueRowsJoinTheMonthlyBarsAndMarkRevisedMonths)
{
    Start();
    // Bars 2023-01 to 2024-06, revenue 2023-03 to 2024-06: 16 rows, newest first.
    Bars(2024, 6, 18);
    Revenues(2024, 6, 16);
    {
        // Row 0's year-earlier figure was revised; the others agree.
        auto r = center->monthlyRevenues.At(0);
        // The record twelve months older says 1012, so a stated 2000 now disagrees with it and row
        // 0 must be marked.
        r->cell6.value = 2000 * SeriesRow::kMoneyUnit;
    }
    report->BuildKind0LeftRows();
    ASSERT_EQ(report->kind0LeftRows.size(), 16u);
    EXPECT_EQ(report->kind0LeftRows[0].label, "202406");
    EXPECT_EQ(report->kind0LeftRows[15].label, "202303");
    EXPECT_DOUBLE_EQ(report->kind0LeftRows[0].value[0], 1000);
    // The close of the bar for the same month: the newest bar was made with 100.
    EXPECT_DOUBLE_EQ(report->kind0LeftRows[0].value[6], 100);
    VCListBox* list = List("IncomeListBox");
    ASSERT_NE(list, nullptr);
    // Cells lie in one flat list, row after row, so row r and column c are at 5 * r + c.
    ASSERT_EQ(list->Items.size(), 16u * 5);
    ASSERT_EQ(list->Columns(), 5);
    // The first letter of a cell is its colour: n for neutral, g for a fall and r for a rise. The
    // star at the end marks a revised month.
    EXPECT_EQ(list->Items[1], "n" + GetText(9, 1000.0) + "*");
    EXPECT_EQ(list->Items[5 + 1], "n" + GetText(9, 1001.0));
    EXPECT_EQ(list->Items[2], "g" + GetText(9, -3.0));
    EXPECT_EQ(list->Items[5 * 4 + 2], "r" + GetText(9, 1.0));
    EXPECT_EQ(list->Items[5 * 3 + 2], "n" + GetText(9, 0.0));

    // With 13 rows only row 0 can be marked, with 12 none.
    for (int rows : { 12, 13 }) {
        Revenues(2024, 6, rows);
        // A figure of -1 disagrees with every revenue, so each row that can be compared at all
        // will be marked.
        for (size_t i = 0; i < center->monthlyRevenues.Count(); ++i)
            center->monthlyRevenues.At(i)->cell6.value = -1;
        report->BuildKind0LeftRows();
        int marks = 0;
        for (const std::string& cell : list->Items)
            marks += !cell.empty() && cell.back() == '*';
        EXPECT_EQ(marks, rows == 13 ? 1 : 0) << rows;
    }

    // The note: held on a marked cell of column 1, kept over unmarked rows
    // of that column, gone in another column and on release.
    Revenues(2024, 6, 16);
    center->monthlyRevenues.At(0)->cell6.value = 2000 * SeriesRow::kMoneyUnit;
    report->BuildKind0LeftRows();
    // The press positions below are derived from the column widths, so the list is updated before
    // they are read.
    list->Update();
    ASSERT_GE(list->ColumnWidths.size(), 2u);
    // Four units past the end of column 0 lies safely inside column 1.
    const int32_t x1 = list->ColumnWidths[0] + 4;
    // The middle of row r, below the header: with a header of 20 and rows of 30, row 3 gives 20 +
    // 90 + 15 = 125.
    auto rowY = [list](int r) { return list->HeaderHeight + r * list->ItemHeight + list->ItemHeight / 2; };
    report->OnRevenueListPress(list, 0, x1, rowY(0));
    EXPECT_EQ(report->selectedRevenueRow, 0);
    EXPECT_EQ(report->selectedRevenueColumn, 1);
    auto* note = dynamic_cast<VCLabel*>(report->Control("DifferentLabel"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->Hint.empty());
    // The note joins the label's own hint with the year-earlier figure as stated in the record,
    // 2000, not the 1012 that the older row holds.
    EXPECT_EQ(note->Caption, note->Hint + "\n" + GetText(58, 2000.0));
    report->OnRevenueListMove(list, x1, rowY(3));
    EXPECT_EQ(report->selectedRevenueRow, 0);
    // An x of 4 falls in column 0, so the selection goes although the row is the marked one.
    report->OnRevenueListMove(list, 4, rowY(0));
    EXPECT_EQ(report->selectedRevenueRow, -1);
    // Row 5 is in the right column but has no mark, so pressing it selects nothing.
    report->OnRevenueListPress(list, 0, x1, rowY(5));
    EXPECT_EQ(report->selectedRevenueRow, -1);
    report->OnRevenueListPress(list, 0, x1, rowY(0));
    // The same position in another list must not count as a hit, and it also ends the selection
    // made just before.
    report->OnRevenueListPress(List("EpsListBox"), 0, x1, rowY(0));
    EXPECT_EQ(report->selectedRevenueRow, -1);
    report->OnRevenueListPress(list, 0, x1, rowY(0));
    report->OnRevenueListRelease(list, 0, x1, rowY(0));
    EXPECT_EQ(report->selectedRevenueColumn, -1);
}

// Checks the quarter rows: growth against the same quarter a year earlier, the trailing EPS and
// the two estimates in values 6 and 7, including the cases where no estimate can be made.
TEST_F(ReportRowsScreen, EpsRowsGrowthCellsAndYearEstimates)
{
    Start();
    center->performance.Clear();
    center->performanceSums.Clear();
    // Newest first: 2024 Q4 .. 2023 Q1.
    const double eps[8] = { 1.5, 0.4, -0.3, -0.4, 1.0, -0.3, 0.4, -0.3 };
    // Builds the labels from the index: i = 5 gives the year 2024 - 1 and the quarter 4 - 1, so
    // "202303".
    for (int i = 0; i < 8; ++i)
        Quarter(std::to_string(2024 - i / 4) + "0" + std::to_string(4 - i % 4), eps[i], 10, 100);
    struct Case {
        int y, m, count;
        int growthBack, baseBack; // months back of the growth and the base record; -1: none
    } cases[] = {
        { 2024, 3, 15, -1, -1 }, // too few months
        { 2024, 3, 16, 0, 3 },   // March: its own growth over December 2023
        { 2024, 2, 16, 2, 14 },  // February: December 2023's growth over December 2022
        { 2024, 1, 16, 1, 13 },  // January: the same rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y * 100 + c.m) + " with " + std::to_string(c.count));
        Revenues(c.y, c.m, c.count);
        report->BuildKind0RightRows();
        ASSERT_EQ(report->kind0RightRows.size(), 8u);
        // Kept in float so that the expected figure goes through the same rounding as the
        // screen's.
        const float margin = float(50.0 / 500.0);
        // Works out the inputs again with the formulas of Revenues. For March 2024 that is a
        // growth of -2.5 on a base of 20003 units; for February it is -0.5 on 20014.
        const float expected = c.growthBack < 0 ? 0.0f
            : report_rows::YearToDateEstimate(float(c.growthBack % 7) - 2.5f, (20000.0 + c.baseBack) * 1e5,
                                              margin, 100);
        EXPECT_FLOAT_EQ(float(report->kind0RightRows[0].value[7]), expected);
        double r12 = 0, p12 = 0;
        // Sums the last twelve months and the up to twelve before them. With 16 records the first
        // sum is 12066 and the second has only four months, 1012 to 1015, or 4054.
        for (int back = 0; back < std::min(c.count, 24); ++back)
            (back < 12 ? r12 : p12) += 1000.0 + back;
        EXPECT_FLOAT_EQ(float(report->kind0RightRows[0].value[6]),
                        report_rows::RunRateEstimate(r12 * 1e5, p12 * 1e5, margin, 100));
    }
    // A revenue list without the December record gives no estimate.
    Revenues(2024, 6, 16);
    center->monthlyRevenues.Clear();
    // Seventeen months without December 2023 leave 16 records, which is enough by count. The
    // estimate can therefore only be 0 because its base month is missing.
    for (int back = 0; back < 17; ++back)
        if (MonthBefore(2024, 6, back) != "202312") {
            auto r = MakeRef<Revenue>();
            r->date = MonthBefore(2024, 6, back);
            r->cell1.value = 1e8;
            r->cell2.value = 1e9;
            center->monthlyRevenues.Add(r);
        }
    report->BuildKind0RightRows();
    EXPECT_EQ(report->kind0RightRows[0].value[7], 0);

    VCListBox* list = List("EpsListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items.size(), 8u * 7);
    EXPECT_EQ(list->Items[0], "n4Q24");
    // Growth of 1.5 over 1.0 is 50 percent. The next three rows show a text in place of a
    // percentage, because a ratio with a loss in it has no useful meaning.
    EXPECT_EQ(list->Items[3], "n" + GetText(70, 50.0));
    EXPECT_EQ(list->Items[7 + 3], "n" + GetText(2301));
    EXPECT_EQ(list->Items[14 + 3], "n" + GetText(2302));
    EXPECT_EQ(list->Items[21 + 3], "n" + GetText(2303));
    // The four quarters of 2023 have no year-earlier quarter in the list, so both growth columns
    // show a dash.
    for (int row = 4; row < 8; ++row) {
        EXPECT_EQ(list->Items[size_t(row * 7 + 3)], "n-") << row;
        EXPECT_EQ(list->Items[size_t(row * 7 + 6)], "n-") << row;
    }
    // Trailing EPS: 50 / 100 shares.
    EXPECT_DOUBLE_EQ(report->kind0RightRows[0].value[1], 0.5);

    // A share count of 0: no estimate, shown "-".
    for (size_t i = 0; i < center->performanceSums.Count(); ++i)
        center->performanceSums.At(i)->values[12 - 1] = 0;
    Revenues(2024, 6, 30);
    Bars(2024, 6, 30);
    report->BuildAllRows();
    report->ShowKind(Tab(0));
    // Dividing by a share count of 0 must not reach the screen as an infinity: the value is stored
    // as 0, and the label and the EPS cell show a dash.
    EXPECT_EQ(report->kind0RightRows[0].value[6], 0);
    EXPECT_EQ(Caption("Data1Label1"), "-");
    EXPECT_EQ(list->Items[2], "n-");
    // The newest accumulated growth is negative: the fall colour.
    auto* growth = dynamic_cast<VCLabel*>(report->Control("Data0Label4"));
    ASSERT_NE(growth, nullptr);
    // This is the newest record's cell4, which Revenues sets to 0 - 2.5.
    EXPECT_EQ(growth->Caption, "-2.50%");
    EXPECT_NEAR(growth->Font.TextColor.g, 0.662745f, 1e-5);
    EXPECT_EQ(Caption("Data0Label3"), "1000.00" + GetText(36));
}

struct ReportDividendScreen : ReportRowsScreen {
    using Dividend = GameCenter::SeasonDividendData;
    // Sets up two years of distributions that between them cover each kind of day count. It clears
    // all the lists it fills, so it can be called again within one test.
    void SetUpDividends()
    {
        center->seasonDividends.Clear();
        center->performance.Clear();
        center->performanceSums.Clear();
        center->dailyKLine.Clear();
        // 2023 has a fourth quarter and 2024 does not, so only 2023 can be summed up as a finished
        // year.
        for (const char* label : { "202402", "202401", "202304", "202301" })
            Quarter(label, 1.25, 10, 100);
        auto y2024 = MakeRef<Dividend>();
        y2024->date = "2024";
        y2024->text1[0] = "20240315"; // quarter 1, its count still "null"
        y2024->cell3[0].value = 2;
        // A null count is different from a count of 0 and has its own text in the list.
        y2024->cell6[0].isNull = true;
        y2024->text1[1] = "20240615"; // quarter 2, ex-date after the clock
        y2024->cell3[1].value = 1;
        y2024->cell6[1].value = 5;
        center->seasonDividends.Add(y2024);
        auto y2023 = MakeRef<Dividend>();
        y2023->date = "2023";
        y2023->text1[0] = "20230615";
        y2023->text2[0] = "20230710";
        y2023->cell3[0].value = 1.0f;
        y2023->cell6[0].value = 35;
        y2023->text1[3] = "20231215";
        y2023->cell3[3].value = 1.5f;
        y2023->cell4[3].value = 1.0f;
        y2023->cell5[3].value = 50;
        // A count of 241 is shown as a text and not as a number of days, unlike the 35 of the
        // first quarter.
        y2023->cell6[3].value = 241;
        center->seasonDividends.Add(y2023);
        for (const char* date : { "20230614", "20230615", "20240503" }) {
            auto bar = MakeRef<Bar>();
            bar->date = date;
            // The closes differ on the day before the ex-date (60) and on the day itself (80), so
            // a row shows which of the two was taken. 75 is the last close, used for the current
            // yield.
            bar->close = std::string(date) == "20230614" ? 60.0f : std::string(date) == "20230615" ? 80.0f : 75.0f;
            center->dailyKLine.Add(bar);
        }
        // The fourth quarter of 2023 earned 5.0 for the year.
        center->performance.FindByName("202304")->cells[9 - 1].value = 5.0;
    }
};

TEST_F(ReportDividendScreen, YearAndDistributionRowsWithTheirDayCounts)
{
    // This moment lies after the ex-date of 15 March and before that of 15 June, so one
    // distribution of 2024 has passed and one is still ahead.
    g_reportNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
    ClockSourceScope clock(ReportNow);
    Start();
    SetUpDividends();
    report->BuildKind1Rows();
    // 2024 has no fourth-quarter results yet: one year row.
    ASSERT_EQ(report->kind1ExtraRows[2].size(), 1u);
    const SeriesRow& year = report->kind1ExtraRows[2][0];
    // Cash of 1.0 and 1.5 gives 2.5; the stock dividend of 1.0 brings the total to 3.5.
    EXPECT_DOUBLE_EQ(year.value[0], 2.5);
    EXPECT_DOUBLE_EQ(year.value[1], 1.0);
    EXPECT_DOUBLE_EQ(year.value[2], 3.5);
    EXPECT_NEAR(year.value[5], 57.5, 1e-5);
    // The cash yield on the average price: 2.5 / 57.5 is 4.3478 percent. The payout below is 2.5
    // of the year's 5.0, or 50 percent, so it leaves the stock dividend out.
    EXPECT_NEAR(year.value[3], 4.3478, 1e-3);
    EXPECT_NEAR(year.value[4], 50, 1e-5);
    EXPECT_EQ(report->kind1Rows.size(), 1u);
    VCListBox* years = List("YearDividListBox");
    ASSERT_EQ(years->Items.size(), 6u);
    EXPECT_EQ(years->Items[5], "n" + GetText(9, 50.0));

    const std::vector<SeriesRow>& paid = report->kind1ExtraRows[0];
    // Only quarters with an ex-date get a row: two in each year, the newest first.
    ASSERT_EQ(paid.size(), 4u);
    const char* labels[] = { "2Q24", "1Q24", "4Q23", "1Q23" };
    // The day-count column holds either a number of days or a text number. 8180 stands for an
    // ex-date still ahead, 8182 for a null count and 8181 for the count of 241; 35 is a real
    // number of days.
    const int codes[] = { 8180, 8182, 8181, 35 };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(paid[i].label, labels[i]);
        EXPECT_EQ(paid[i].value[4], codes[i]) << labels[i];
    }
    EXPECT_EQ(paid[3].value[3], 60); // the close of the day before
    EXPECT_EQ(paid[2].value[3], 0);  // no bar on that date
    VCListBox* list = List("SeasonDividListBox");
    ASSERT_EQ(list->Items.size(), 24u);
    // The list has six cells per row, so the fourth row starts at 18.
    EXPECT_EQ(list->Items[18 + 1], "n2023/06/15");
    EXPECT_EQ(list->Items[18 + 4], "n" + GetText(16, 35));
    EXPECT_EQ(list->Items[18 + 5], "n2023/07/10");
    EXPECT_EQ(list->Items[4], "n" + GetText(8180));
    // Without a second date the cell keeps only its colour letter.
    EXPECT_EQ(list->Items[5], "n");

    // The labels: the newest dated quarter is Q2, still ahead.
    report->ShowKind(Tab(1));
    EXPECT_EQ(Caption("Data0Label0"), "2.50");
    EXPECT_EQ(Caption("Title0Label3"), "(2024Q2" + GetText(8180) + ")");
    EXPECT_EQ(Caption("Title0Label2"), GetText(313) + Caption("Title0Label3"));
    EXPECT_EQ(Caption("Data0Label1"), "2.50");
    EXPECT_EQ(Caption("Data0Label2"), "3.33"); // 2.5 over the last close 75
    // One of three considered distributions filled, in 35 days (the one
    // ahead is not considered).
    EXPECT_EQ(Caption("Data2Label0"), GetText(70, 100.0 / 3));
    EXPECT_EQ(Caption("Data2Label1"), GetText(8127, 35.0));
}

// An ex-dividend date that is no date number (an infinity, past any year)
// leaves its distribution out; the others stay as they were.
TEST_F(ReportDividendScreen, ExDatesThatAreNoDatesLeaveTheirRowsOut)
{
    g_reportNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
    ClockSourceScope clock(ReportNow);
    for (const char* hostile : { "inf", "-inf", "nan", "1e308", "99999999999999" }) {
        SCOPED_TRACE(hostile);
        // Each pass builds the data afresh, so the dates spoiled in the pass before are gone.
        Start();
        SetUpDividends();
        for (size_t i = 0; i < center->seasonDividends.Count(); ++i) {
            RefPtr<Dividend> year = center->seasonDividends.At(i);
            // One date is spoiled in each year, and each year keeps a good one. Two of the four
            // rows remain, which makes 12 cells.
            if (year->date == "2024")
                year->text1[1] = hostile; // the newest, ahead of the clock
            if (year->date == "2023")
                year->text1[0] = hostile;
        }
        report->BuildKind1Rows();
        const std::vector<SeriesRow>& paid = report->kind1ExtraRows[0];
        ASSERT_EQ(paid.size(), 2u);
        EXPECT_EQ(paid[0].label, "1Q24");
        EXPECT_EQ(paid[1].label, "4Q23");
        VCListBox* list = List("SeasonDividListBox");
        ASSERT_EQ(list->Items.size(), 12u);
        EXPECT_EQ(list->Items[1], "n2024/03/15");
    }
}

TEST_F(ReportDividendScreen, DayCountsUseTaiwanTimeWhateverTheMachinesZone)
{
    // 00:30 on 15 June in Taiwan is still 14 June in New York: the ex-date
    // of the second quarter has come.
    g_reportNow = time_t(TaiwanEpochSeconds(2024, 6, 15, 0, 30, 0));
    ClockSourceScope clock(ReportNow);
    const char* old = std::getenv("TZ");
    // The value is copied because the text returned by getenv may no longer be valid after setenv.
    // After that the old pointer serves only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    for (const char* zone : { "America/New_York", "Asia/Taipei" }) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ for certain only after tzset.
        tzset();
        Start();
        SetUpDividends();
        report->BuildKind1Rows();
        ASSERT_FALSE(report->kind1ExtraRows[0].empty());
        EXPECT_EQ(report->kind1ExtraRows[0][0].label, "2Q24");
        // The stored count of 5 appears only if the ex-date has come; a date taken from the
        // machine's New York time would give 8180 instead.
        EXPECT_EQ(report->kind1ExtraRows[0][0].value[4], 5);
    }
    // Puts the zone back for the tests that follow, and removes the variable if there was none
    // before.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Paints the charts with hand-set rows, scales and colours and reads single pixels back, so each
// bar's place can be worked out from round numbers.
TEST_F(ReportRowsScreen, ChartsDrawTheirBarsAndTheNoDataLabel)
{
    Start();
    auto* panel = report->Control("RChartPanel1");
    auto* left = report->Control("ChartPanel0");
    ASSERT_TRUE(panel && left);
    for (VisualComponent* p : { panel, left }) {
        // Both panels are 200 by 200 at (40, 20). Each pixel read below adds this offset to a
        // position inside the panel.
        p->Left = 40;
        p->Top = 20;
        p->Width = 200;
        p->Height = 200;
    }
    // Kind 0's right chart: one quarter of 30 and one of -10 on -40 to 60.
    report->currentKind = 0;
    // Row 0 is the newest and is drawn last, so the 30 appears in the right slot and the -10 in
    // the left one.
    report->kind0RightRows.assign(2, SeriesRow());
    report->kind0RightRows[0].value[0] = 30;
    report->kind0RightRows[1].value[0] = -10;
    report->visiblePeriods[1] = 2;
    report->periodWidth[1] = 100;
    report->leftScaleMax[1] = 60;
    report->leftScaleMin[1] = -40;
    report->leftTicks[1].clear();
    report->seriesColours[1] = { ColorRGBA { 1, 0, 0, 1 }, ColorRGBA { 0, 0, 1, 1 } };
    if (auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar1")))
        bar->Position = 0;
    for (const char* name : { "RCheckBox0", "RCheckBox1", "ValueCheckBox1" })
        if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name))) {
            // Turns on the two series boxes, whose names start with R, and turns the value box
            // off.
            box->Visible = name[0] == 'R';
            box->Checked = name[0] == 'R';
        }
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintRightChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    // Slot 0 (the older row, -10) hangs from the zero line at 0.6 h (120)
    // down by 0.1 h (to 140) in its left half: x 25..50 of the panel.
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 40, 20 + 130), Rgb(255, 0, 0), 40));
    EXPECT_FALSE(Near(ctx->ReadPixel(40 + 40, 20 + 110), Rgb(255, 0, 0), 40));
    EXPECT_FALSE(Near(ctx->ReadPixel(40 + 40, 20 + 150), Rgb(255, 0, 0), 40));
    // Slot 1 (30) stands on the zero line up to 0.3 h (60): x 125..150.
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 140, 20 + 100), Rgb(255, 0, 0), 40));
    EXPECT_FALSE(Near(ctx->ReadPixel(40 + 140, 20 + 130), Rgb(255, 0, 0), 40));
    // The right halves stay empty: the second series is all zero.
    EXPECT_FALSE(Near(ctx->ReadPixel(40 + 160, 20 + 100), Rgb(0, 0, 255), 40));

    // A flat scale draws nothing, and no rows show the no-data label.
    report->leftScaleMax[1] = report->leftScaleMin[1] = 0;
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintRightChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 140, 20 + 100), Rgb(0, 0, 0), 40));
    // With no rows the paint call itself moves the no-data label over the chart, so its place is
    // compared with the panel afterwards.
    report->kind0LeftRows.clear();
    report->PaintLeftChart(left);
    VisualComponent* noData = report->Control("NoDataLabel");
    ASSERT_NE(noData, nullptr);
    EXPECT_EQ(noData->Left, left->Left);
    EXPECT_EQ(noData->Width, left->Width);

    // Kind 1 stacks the stock dividend over the cash one: 3 and 2 on 0..10.
    report->currentKind = 1;
    report->kind1Rows.assign(1, SeriesRow());
    report->kind1Rows[0].label = "2023";
    report->kind1Rows[0].value[0] = 3;
    report->kind1Rows[0].value[1] = 2;
    report->kind1Rows[0].value[2] = 5;
    report->visiblePeriods[0] = 1;
    report->periodWidth[0] = 200;
    // Ten units on 200 pixels make 20 pixels per unit: the cash 3 takes 60 pixels from the bottom,
    // and the stock 2 takes the 40 above them.
    report->leftScaleMax[0] = 10;
    report->leftScaleMin[0] = 0;
    report->leftTicks[0].clear();
    report->seriesColours[0] = { ColorRGBA { 1, 0, 0, 1 }, ColorRGBA { 0, 0, 1, 1 } };
    for (const char* name : { "BitCheckBox0", "BitCheckBox1", "ValueCheckBox0" })
        if (auto* box = dynamic_cast<VCCheckBox*>(report->Control(name))) {
            box->Visible = false; // hidden toggles still count here
            box->Checked = name[0] == 'B';
        }
    display->Clear(0xFF000000);
    display->BeginFrame();
    report->PaintLeftChart(left);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 100, 20 + 180), Rgb(255, 0, 0), 40));  // cash: 140..200
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 100, 20 + 120), Rgb(0, 0, 255), 40));  // stock: 100..140
    EXPECT_TRUE(Near(ctx->ReadPixel(40 + 100, 20 + 80), Rgb(0, 0, 0), 40));     // above the stack
}


// The same figures from a short computation of their own in Python.
TEST_F(ReportDividendScreen, FormulasAgreeWithAnIndependentComputation)
{
    g_reportNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
    ClockSourceScope clock(ReportNow);
    Start();
    SetUpDividends();
    // The year rows are built first because they need the year's EPS set by SetUpDividends. The
    // next lines replace those lists with the data for the quarter rows.
    report->BuildKind1Rows();
    center->performance.Clear();
    center->performanceSums.Clear();
    const double eps[8] = { 1.5, 0.4, -0.3, -0.4, 1.0, -0.3, 0.4, -0.3 };
    for (int i = 0; i < 8; ++i) {
        const std::string label = std::to_string(2024 - i / 4) + "0" + std::to_string(4 - i % 4);
        auto p = MakeRef<GameCenter::PerformanceData>();
        p->date = label;
        p->cells[10 - 1].value = eps[i];
        // The figures change with i, so a formula that picks the wrong quarter or column gives a
        // different result. The two negative entries, at i = 2 and i = 5, bring losses into the
        // ratios.
        p->cells[15 - 1].value = 10.0 + i;
        p->cells[16 - 1].value = i == 2 ? -2.0 : 12.0 + i;
        p->cells[17 - 1].value = 9.0 + i;
        p->cells[47 - 1].value = 8.0 + i;
        center->performance.Add(p);
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->date = label;
        s->values[2 - 1] = 500;
        s->values[4 - 1] = 80.0 + i;
        s->values[5 - 1] = i == 5 ? -3.0 : 90.0;
        s->values[6 - 1] = 70;
        s->values[12 - 1] = 100;
        s->values[14 - 1] = 50.0 + i;
        center->performanceSums.Add(s);
    }
    Revenues(2024, 3, 16);
    report->BuildKind0RightRows();
    ASSERT_EQ(report->kind0RightRows.size(), 8u);
    ASSERT_EQ(report->kind1ExtraRows[2].size(), 1u);

    const std::string script = std::string(VC_UI_TEST_DIR) + "/../screens/report/report_formulas.py";
    // The single quotes keep a path with spaces together as one argument for the shell.
    FILE* pipe = popen(("python3 '" + script + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::map<std::string, double> expected;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        char name[64];
        double value = 0;
        // The width of 63 leaves room for the ending zero in the 64 characters of name. Lines that
        // are not a name and a number are skipped.
        if (std::sscanf(line, "%63s %lf", name, &value) == 2)
            expected[name] = value;
    }
    // A script that could not run or that ended with an error gives a status other than 0 and
    // stops the test here.
    ASSERT_EQ(pclose(pipe), 0);
    // 40 quarter figures, 2 estimates and 6 year figures make 48. The count matters because
    // looking up an absent name in the map below would quietly give 0.
    ASSERT_EQ(expected.size(), 8u * 5 + 2 + 6);
    // The tolerance is relative for large figures and fixed for small ones: 2e-7 at 200, but 1e-9
    // at 0.5 and at 0.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
    for (size_t j = 0; j < 8; ++j)
        for (int k = 1; k <= 5; ++k) {
            const std::string name = "eps" + std::to_string(j) + "." + std::to_string(k);
            EXPECT_TRUE(near(report->kind0RightRows[j].value[k], expected[name]))
                << name << ": " << report->kind0RightRows[j].value[k] << " against " << expected[name];
        }
    // The estimates and the year figures must match the script exactly; the tolerance applies only
    // to the quarter figures above.
    EXPECT_EQ(report->kind0RightRows[0].value[6], expected["run"]);
    EXPECT_EQ(report->kind0RightRows[0].value[7], expected["ytd"]);
    for (int k = 0; k <= 5; ++k) {
        const std::string name = "year." + std::to_string(k);
        EXPECT_EQ(report->kind1ExtraRows[2][0].value[k], expected[name]) << name;
    }
}

} // namespace
