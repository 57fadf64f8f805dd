// The K-line analysis screen in a page frame against the local demo service
// (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context:
// the day chain's replies arrive in order and build the series with the
// index's values, back at day with every list held nothing is asked, an
// expired token restarts the chain after its renewal, another stock leaves
// nothing of the first, and failed replies leave the screen with its bars.
#include "DialogFixture.h"
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/LegendPrices.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class KLineDemo : public FrameScreenDemo {
protected:
    KLineDemo() { demo.folder = "kline"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterKLineScreens();
        kline = dynamic_cast<AnalyseKUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(kline, nullptr) << screenName;
        ASSERT_TRUE(kline->Create(false));
        kline->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (kline)
            kline->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }

    void Show(const std::string& code)
    {
        page->ShowStock(code, "");
        if (kline->IsVisible()) {
            UIMessage message { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
            bool handled = false;
            kline->OnMessage(message, handled);
        } else {
            kline->SetVisible(true);
        }
    }
    // The recorder takes every message first; the screen gets each one
    // afterwards, as its window would deliver it.
    void Forward() { ScreenDemo::Forward(kline, true); }
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            kline->Update(0.05f);
            return done();
        });
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Deliver();
            Forward();
            kline->Update(0.05f);
            connection->Wait(10);
        }
        Deliver();
        Forward();
    }
    std::vector<int32_t> ChainReplies() const
    {
        const int32_t chain[] = { GameCenter::kKLineMessage,        GameCenter::kMarketKLineMessage,
                                  GameCenter::kCandlesMessage,      GameCenter::kCorporateMessage,
                                  GameCenter::kIndicatorDataMessage, GameCenter::kPriceVolumeDaysMessage,
                                  GameCenter::kCalendarMessage,     GameCenter::kCalendarDatesAMessage,
                                  GameCenter::kCalendarDatesBMessage };
        std::vector<int32_t> ids;
        for (const Seen& s : Messages())
            if (std::find(std::begin(chain), std::end(chain), s.id) != std::end(chain))
                ids.push_back(s.id);
        return ids;
    }
    bool RunDayChain()
    {
        const bool done = RunUntil([&] { return Find(GameCenter::kCalendarDatesBMessage) && !kline->bars.empty(); });
        if (!done) {
            std::string text;
            for (const Seen& s : Messages())
                text += std::to_string(s.id) + "(" + std::to_string(s.p1) + ") ";
            ADD_FAILURE() << "messages: " << text;
        }
        return done;
    }

    // The legend over the chart reads the newest day of the K-line reply:
    // its day, then its open, high, low and close, each under its own
    // heading.
    void CheckNewestDayLegend()
    {
        ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        Clear();
        Show("2330");
        ASSERT_TRUE(RunDayChain());
        auto* viewer = dynamic_cast<VCHTMLViewer*>(kline->Control("SubDescriptionViewer0"));
        ASSERT_NE(viewer, nullptr);
        const LegendPrices legend(viewer->Document);
        ASSERT_EQ(legend.prices.size(), 4u) << legend.text;
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
        ASSERT_TRUE(newest);
        EXPECT_EQ(legend.day, "05/06") << legend.text;
        const float expected[4] = { newest->open, newest->high, newest->low, newest->close };
        for (size_t k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(legend.prices[k], expected[k]) << k << ": " << legend.text;
    }

    const char* screenName { "AnalyseKUI" };
    StockPage* page { nullptr };
    AnalyseKUI* kline { nullptr };
};

// The full-page form of the chart, as its button opens it.
class KLineFullDemo : public KLineDemo {
protected:
    KLineFullDemo() { screenName = "AnalyseFullKUI"; }
};

TEST_F(KLineDemo, TheDayChainArrivesInOrderAndHeldListsAreNotAskedAgain)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    const std::vector<int32_t> expected = {
        GameCenter::kKLineMessage,         GameCenter::kMarketKLineMessage,    GameCenter::kCandlesMessage,
        GameCenter::kCorporateMessage,     GameCenter::kIndicatorDataMessage,  GameCenter::kPriceVolumeDaysMessage,
        GameCenter::kCalendarMessage,      GameCenter::kCalendarDatesAMessage, GameCenter::kCalendarDatesBMessage,
    };
    EXPECT_EQ(ChainReplies(), expected);
    for (int32_t id : expected)
        EXPECT_EQ(Find(id)->p1, 0) << id;
    const size_t count = kline->bars.size();
    ASSERT_GT(count, 30u);
    EXPECT_EQ(count, center->dailyKLine.Count());
    EXPECT_TRUE(std::any_of(kline->bars.begin(), kline->bars.end(),
                            [](const AnalyseBar& bar) { return bar.indexClose > 0; }))
        << "no bar took the index's values";
    for (size_t i = 1; i < count; ++i)
        ASSERT_LT(kline->bars[i - 1].dateKey, kline->bars[i].dateKey) << i;

    // Away to the week and back: every day list is held, nothing is asked.
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kWeekPeriod));
    ASSERT_TRUE(RunUntil([&] { return !kline->bars.empty(); }));
    EXPECT_NE(Find(GameCenter::kCandlesMessage), nullptr);
    Clear();
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kDayPeriod));
    RunFrames(5);
    EXPECT_TRUE(ChainReplies().empty());
    EXPECT_EQ(kline->bars.size(), count);
}

TEST_F(KLineDemo, TheLegendShowsTheNewestDayOfTheReply)
{
    CheckNewestDayLegend();
}

TEST_F(KLineFullDemo, TheLegendShowsTheNewestDayOfTheReply)
{
    CheckNewestDayLegend();
}

// With the feed still, the page tells the chart of its quote again each
// time it joins the feed again: once a frame has drawn the legends at their
// height, the same legends mark no redraw.
TEST_F(KLineDemo, TheSameQuoteAgainDrawsNoFrame)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    RunFrames(5);
    const auto frame = [&] {
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    };
    frame();
    const auto quoteAgainMarks = [&] {
        const uint64_t before = RedrawGeneration();
        UIMessage quote { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr };
        quote.handlersMarkRedraw = true; // as the page sends it
        bool handled = false;
        kline->OnMessage(quote, handled);
        frame();
        return RedrawGeneration() != before;
    };
    EXPECT_FALSE(quoteAgainMarks()) << "the same legend drew the window again";
    EXPECT_FALSE(quoteAgainMarks()) << "the same legend drew the window again";
    // Another sub-chart's legend is drawn.
    kline->subChartKind = KindMacd;
    EXPECT_TRUE(quoteAgainMarks());
    EXPECT_FALSE(quoteAgainMarks());
}

// The foreign investors' cost over the chart is an average of the days'
// prices: each day's traded value over its shares, the value read in
// millions as the daily reply gives it. Ticked, the legend reads it among the
// window's prices (a value in dollars read as millions drew it a million
// times too high).
TEST_F(KLineDemo, TheForeignCostLegendReadsAPriceOfTheWindow)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    kline->OverlayBox(AnalyseKUI::OverlayForeign)->Checked = true;
    kline->OnOverlayCheckBox();
    auto* viewer = dynamic_cast<VCHTMLViewer*>(kline->Control("SubDescriptionViewer0"));
    ASSERT_NE(viewer, nullptr);
    const LegendPrices legend(viewer->Document);
    const std::string heading = "外資成本 ";
    const size_t at = legend.text.find(heading);
    ASSERT_NE(at, std::string::npos) << legend.text;
    const double cost = std::atof(legend.text.c_str() + at + heading.size());
    // The prices of the reply's last 22 days.
    double low = 1e300, high = 0;
    for (size_t i = 0; i < center->dailyKLine.Count() && i < 22; ++i) {
        RefPtr<GameCenter::CandleChartData> day = center->dailyKLine.At(i);
        low = std::min(low, double(day->low));
        high = std::max(high, double(day->high));
    }
    ASSERT_GT(low, 0);
    EXPECT_GE(cost, low / 2) << legend.text;
    EXPECT_LE(cost, high * 2) << legend.text;
}

// An emerging-board stock's reply counts shares: the volume legend reads the
// newest day as lots ("2711.9", as the page's header has it) and its MA5 the
// lots of the reply's last five days, never shares with ".00".
TEST_F(KLineDemo, AnEmergingStocksVolumeLegendReadsLots)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show("7402");
    ASSERT_TRUE(RunDayChain());
    RunFrames(3);
    const size_t count = center->dailyKLine.Count();
    ASSERT_GE(count, 5u);
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
    ASSERT_TRUE(newest);
    ASSERT_GT(newest->volume, 100000) << "the demo's emerging volumes count shares";
    double sum = 0;
    for (size_t i = 0; i < 5; ++i)
        sum += double(kline->bars[kline->bars.size() - 1 - i].volume);
    std::string lots;
    FormatMsAsSeconds(newest->volume, lots);
    auto* viewer = dynamic_cast<VCHTMLViewer*>(kline->Control("SubDescriptionViewer1"));
    ASSERT_NE(viewer, nullptr);
    std::string legend;
    for (const std::string& line : viewer->Document)
        legend += line;
    EXPECT_NE(legend.find(GetText(122, lots)), std::string::npos) << legend;
    const size_t at = legend.find("MA5 ");
    ASSERT_NE(at, std::string::npos) << legend;
    const size_t digits = legend.find_first_of("0123456789", at + 4);
    ASSERT_NE(digits, std::string::npos) << legend;
    EXPECT_NEAR(std::atof(legend.c_str() + digits), sum / 5 / 1000, 0.006) << legend;
}

TEST_F(KLineDemo, TheMonthChainAndAMinutePollBuildTheirSeries)
{
    Clear();
    Show("2330");
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kMonthPeriod));
    ASSERT_TRUE(RunUntil([&] { return !kline->bars.empty(); }));
    for (int32_t id : { GameCenter::kKLineMessage, GameCenter::kMarketKLineMessage, GameCenter::kCandlesMessage })
        ASSERT_NE(Find(id), nullptr) << id;
    EXPECT_EQ(kline->bars.size(), center->monthlyKLine.Count());
    Clear();
    kline->SelectPeriod(kline->PeriodButton(2)); // 5 minutes
    ASSERT_TRUE(RunUntil([&] { return !kline->bars.empty(); }));
    ASSERT_NE(Find(GameCenter::kMinuteKHistoryMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kMinuteKHistoryMessage)->p1, 0);
    EXPECT_EQ(kline->bars.front().dateKey.size(), 12u);
}

TEST_F(KLineDemo, AnExpiredTokenIsRenewedAndTheChainRestarts)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-12189a/2330", "unauthorized"));
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kIndicatorDataMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kIndicatorDataMessage)->p1, 401);
    EXPECT_TRUE(kline->bars.empty());
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kDataTokenMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    ASSERT_TRUE(RunDayChain());
    EXPECT_GT(kline->bars.size(), 30u);
}

// One HTTP 500 on the daily K-line: the member is told once, and after Ok
// the chart asks again by itself and fills, with no second box.
TEST_F(KLineDemo, AServerErrorIsToldOnceAndTheDayListIsAskedAgainUntilTheChartFills)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", "status500"));
    Clear();
    Show("2330");
    MessageBoxUI* box = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        box = kline->MessageBox();
        return box && box->IsVisible();
    }));
    EXPECT_NE(box->Request().text.find("500"), std::string::npos) << box->Request().text;
    EXPECT_TRUE(kline->bars.empty());
    int boxes = 0;
    CloseCounted(box, boxes);
    ASSERT_TRUE(RunUntil([&] {
        CloseCounted(box, boxes);
        return !kline->bars.empty() && kline->AwaitedStep() == AnalyseKUI::kNoStep;
    })) << "the chart still waits for step " << kline->AwaitedStep();
    EXPECT_EQ(boxes, 1) << "told more than once";
    EXPECT_GT(kline->bars.size(), 30u);
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName(kline->bars.back().dateKey);
    ASSERT_TRUE(newest);
    EXPECT_FLOAT_EQ(kline->bars.back().close, newest->close);
}

TEST_F(KLineDemo, AnotherStockLeavesNothingOfTheFirst)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    const float first = kline->bars.back().close;
    Clear();
    Show("2317");
    EXPECT_TRUE(kline->bars.empty());
    ASSERT_TRUE(RunDayChain());
    EXPECT_EQ(center->dailyKLine.Key(), "2317");
    RefPtr<GameCenter::CandleChartData> own = center->dailyKLine.FindByName(kline->bars.back().dateKey);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(kline->bars.back().close, own->close);
    EXPECT_NE(kline->bars.back().close, first);
}

TEST_F(KLineDemo, FailedRepliesLeaveTheScreenWithItsBars)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    const size_t bars = kline->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10036a/2330", fault));
        center->calendar.Clear();
        Clear();
        // The restore button rebuilds from the lists as they stand.
        kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kDayPeriod));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCalendarMessage) != nullptr; }));
        RunFrames(10);
        kline->ReloadBars();
        EXPECT_EQ(kline->bars.size(), bars);
        EXPECT_GT(kline->bars.back().close, 0.0f);
    }
}

} // namespace

// At 10:30 the longer minute periods hold only a few bars (60分: three):
// each keeps the width a bar has in the opening window of sixty and the
// series stands at the left instead of stretching over the chart: the
// right of the chart is left to the bars still to come.
TEST_F(KLineDemo, AShortMinuteSeriesKeepsABarsWidthAndStandsAtTheLeft)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Show("2330");
    VisualComponent* chart = kline->Control("ChartPanel");
    ASSERT_NE(chart, nullptr);
    const float width = float(chart->Width);
    ASSERT_GT(width, 300);
    for (int32_t period = 0; period < AnalyseKUI::kMinutePeriodCount; ++period) {
        SCOPED_TRACE(period);
        Clear();
        kline->SelectPeriod(kline->PeriodButton(period));
        ASSERT_TRUE(RunUntil([&] { return !kline->bars.empty(); }));
        const int32_t n = int32_t(kline->bars.size());
        if (period == AnalyseKUI::kMinutePeriodCount - 1) {
            EXPECT_LE(n, 5) << "60分 at 10:30";
        }
        EXPECT_GT(kline->barWidth, 0);
        EXPECT_LE(kline->barWidth, width / 60 + 0.01f) << n << " bars";
        kline->OnResize(1440, 800);
        EXPECT_LE(kline->barWidth, width / 60 + 0.01f) << "after a resize";
        if (n < 59) {
            EXPECT_LT(float(n) * kline->barWidth, width - kline->barWidth) << "the bars to come have room";
        }
    }
}
