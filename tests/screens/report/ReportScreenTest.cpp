// The report screen on its shipped layout, owned by a page frame on a real GL
// display, with a data center that records the requests it is given and
// answers none (the tests fill its lists and send the replies themselves).
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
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

namespace {

class ReportRecorder : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        urls.push_back(request->url);
        return true;
    }
    size_t Count(const std::string& part) const
    {
        size_t n = 0;
        for (const std::string& url : urls)
            if (url.find(part) != std::string::npos)
                ++n;
        return n;
    }
    std::vector<std::string> urls;
};

// The screen with its control table open to the tests.
class OpenReport : public AnalyseReportUI {
public:
    using AnalyseReportUI::AnalyseReportUI;
    void Forget(const std::string& name) { m_controls.erase(name); }
};

struct ReportScreenTest : StockPageTest {
    ReportRecorder connection;
    OpenReport* report { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        report = new OpenReport(page);
        ASSERT_TRUE(report->Create(false)) << "the screen did not load its layout";
        report->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (report)
            report->Release();
        GameCenter::Platform() = GameCenter::PlatformHooks();
        StockPageTest::TearDown();
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        report->OnMessage(message, handled);
        return handled;
    }
    template<typename Record>
    static void Fill(RecordList<Record>& list, size_t n)
    {
        list.Clear();
        for (size_t i = 0; i < n; ++i)
            list.Prepend(MakeRef<Record>().Detach());
        list.key = "2330";
    }
    void FillAll(size_t daily = 40)
    {
        Fill(center->dailyKLine, daily);
        Fill(center->weeklyKLine, 5);
        Fill(center->monthlyKLine, 5);
        Fill(center->performance, 5);
        Fill(center->performanceSums, 5);
        Fill(center->seasonDividends, 5);
        Fill(center->monthlyRevenues, 5);
        Fill(center->capitalExpenditures, 5);
        Fill(center->basics, 1);
    }
    // The page shows 2330 (which empties the sets it keeps per stock), then
    // the sets are filled when asked and the screen is shown.
    void Start(bool fill = false)
    {
        page->ShowStock("2330", "");
        if (fill)
            FillAll();
        report->SetVisible(true);
        report->OnShow(true);
        connection.urls.clear();
    }
    VCButton* Tab(int k) { return dynamic_cast<VCButton*>(report->Control("FuncButton" + std::to_string(k))); }
    std::string NoData()
    {
        auto* label = dynamic_cast<VCLabel*>(report->Control("NoDataLabel"));
        return label ? label->Caption : std::string("(none)");
    }
};

TEST_F(ReportScreenTest, TheRegistryMakesTheRealScreen)
{
    RegisterReportScreens();
    CustomUI* screen = MakeAnalysisScreen("AnalyseReportUI", page);
    ASSERT_NE(dynamic_cast<AnalyseReportUI*>(screen), nullptr);
    EXPECT_EQ(screen->ClassName(), "AnalyseReportUI");
    EXPECT_EQ(screen->LayoutFileName(), "analysereportui.xml");
    delete screen;
    // Every tab of the strip is bound in order.
    ASSERT_EQ(report->kindStrip.size(), size_t(AnalyseReportUI::kKinds));
    EXPECT_EQ(report->kindStrip[8].button, Tab(8));
}

TEST_F(ReportScreenTest, TheChainAsksThirtyDailyRecordsAgainButNotThirtyOne)
{
    for (size_t daily : { size_t(30), size_t(31) }) {
        Fill(center->dailyKLine, daily);
        Start();
        report->Update(0.05f);
        EXPECT_EQ(connection.Count("BU1-10001a/2330/999"), daily == 30 ? 1u : 0u) << daily;
        // With 31 the chain went on to the weekly set in the same frame.
        EXPECT_EQ(connection.Count("BU1-12181a/2330/999"), daily == 30 ? 0u : 1u) << daily;
    }
}

TEST_F(ReportScreenTest, EveryReplyArmsTheNextStepAndTheLastShowsTheKind)
{
    Start();
    report->Update(0.05f);
    ASSERT_EQ(connection.Count("BU1-10001a"), 1u);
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
    EXPECT_TRUE(Send(GameCenter::kBasicDataMessage));
    EXPECT_TRUE(Tab(0)->Down);
    EXPECT_EQ(report->currentKind, 0);
    // Empty sets: the builders leave the no-data text.
    EXPECT_EQ(NoData(), GetText(88));
}

TEST_F(ReportScreenTest, AFilledCenterRunsTheWholeChainInOneFrame)
{
    Start(true);
    report->Update(0.05f);
    EXPECT_TRUE(connection.urls.empty()) << (connection.urls.empty() ? "" : connection.urls[0]);
    EXPECT_TRUE(Tab(0)->Down);
    EXPECT_TRUE(report->Control("ChartPanel0")->Visible);
    EXPECT_TRUE(report->Control("IncomeListBox")->Visible);
}

TEST_F(ReportScreenTest, ARefusedTokenAsksOnceAndTheRestartSkipsFilledSteps)
{
    Start();
    report->Update(0.05f);
    ASSERT_EQ(connection.Count("BU1-10001a"), 1u);
    connection.urls.clear();
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401, GameCenter::kDailyPeriod));
    EXPECT_EQ(connection.urls.size(), 1u); // the token request
    report->Update(0.05f);
    EXPECT_EQ(connection.urls.size(), 1u); // the chain waits
    connection.urls.clear();
    Fill(center->dailyKLine, 40);
    Fill(center->weeklyKLine, 3);
    center->dataTokenInFlight = false; // the token came
    EXPECT_FALSE(Send(GameCenter::kDataTokenMessage, 0));
    report->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-10001a"), 0u);
    EXPECT_EQ(connection.Count("BU1-12181a"), 0u);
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

TEST_F(ReportScreenTest, AnotherStockKeepsTheKind)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(5));
    ASSERT_EQ(report->currentKind, 5);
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

TEST_F(ReportScreenTest, TapsSelectAndDragsScroll)
{
    Start(true);
    report->Update(0.05f);
    const KindButtonSlot& slot = report->kindStrip[2];
    const int32_t x = slot.x + slot.width / 2;
    for (int32_t travel : { 10, 11 }) {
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
    const int32_t border = slot.x - (bar ? bar->Position : 0);
    report->OnStripPress(1, border, 10);
    report->OnStripRelease(1, border, 10);
    EXPECT_EQ(report->currentKind, 0);
}

TEST_F(ReportScreenTest, KindsShowTheirPanelsLegendsAndPeriodButtons)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(2));
    EXPECT_TRUE(report->Control("RChartLPanel0")->Visible);
    EXPECT_TRUE(report->Control("ChartLPanel1")->Visible);
    EXPECT_FALSE(report->Control("ChartPanel0")->Visible);
    EXPECT_TRUE(dynamic_cast<VCButton*>(report->Control("SeasonLButton0"))->Down);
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
    EXPECT_EQ(box0->Caption, GetText(322).substr(1, GetText(322).find(',') - 1));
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

TEST_F(ReportScreenTest, WindowsWheelAndScrollFollowTheRows)
{
    Start(true);
    report->Update(0.05f);
    report->ShowKind(Tab(3));
    report->kind3LeftRows.assign(25, SeriesRow {});
    for (size_t i = 0; i < 25; ++i)
        report->kind3LeftRows[i].value[0] = double(i);
    report->RefreshChartWindows();
    auto* bar = dynamic_cast<VCScrollBar*>(report->Control("ScrollBar0"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(report->visiblePeriods[0], 10);
    EXPECT_EQ(bar->Max, 15);
    EXPECT_EQ(bar->Position, 15);
    // Rows 9 down to 0 are in view: values 0..9.
    EXPECT_FLOAT_EQ(report->leftScaleMin[0], 0);
    EXPECT_GT(report->leftScaleMax[0], 9);
    report->OnRegionWheel(report->Control("ChartLPanel0"), 0, 0, -3);
    EXPECT_EQ(report->visiblePeriods[0], 13);
    EXPECT_EQ(bar->Max, 12);
    EXPECT_EQ(bar->Position, 12);
    // Scrolling to the oldest rows moves the scale with them.
    bar->Position = 0;
    report->OnChartScroll();
    EXPECT_GT(report->leftScaleMax[0], 24);
    // A wheel over something else does nothing.
    report->OnRegionWheel(report->Control("TopPanel"), 0, 0, 3);
    EXPECT_EQ(report->visiblePeriods[0], 13);
}

TEST_F(ReportScreenTest, TheBuildPassTwiceGivesTheSameRowsAndEmptySetsSayNoData)
{
    report->BuildAllRows();
    EXPECT_TRUE(report->kind0LeftRows.empty());
    EXPECT_EQ(NoData(), GetText(88));
    Start(true);
    report->BuildAllRows();
    const size_t first = report->kind1Rows.size();
    report->BuildAllRows();
    EXPECT_EQ(report->kind1Rows.size(), first);
    EXPECT_EQ(report->kind1Rows.size(), report->kind1ExtraRows[2].size());
}

TEST_F(ReportScreenTest, AMissingControlIsSkipped)
{
    Start(true);
    for (const char* name : { "ChartLPanel0", "SeasonLButton0", "BitCheckBox1", "NoDataLabel", "ScrollBar0",
                              "IncomeListBox", "InfoButton0" })
        report->Forget(name);
    report->Update(0.05f);
    for (int k = 0; k < AnalyseReportUI::kKinds; ++k) {
        report->ShowKind(Tab(k));
        report->OnRegionWheel(report->Control("ChartLPanel1"), 0, 0, 1);
        report->OnChartScroll();
    }
    report->OnLeftSeasonClick(nullptr);
    report->Resize(1200, 700);
    SUCCEED();
}

TEST_F(ReportScreenTest, HiddenScreenIgnoresItsMessages)
{
    Start();
    report->SetVisible(false);
    EXPECT_FALSE(Send(GameCenter::kKLineMessage, 0, GameCenter::kDailyPeriod));
    EXPECT_FLOAT_EQ(report->weeklyKLineTimer, 0);
}

} // namespace
