// The Voxa realtime chart on the demo service's quote feed (RabbitMQ with
// Web-STOMP, started by the demo peer): the page frame subscribes its stock,
// the published trades reach the quote store, and each quote message the
// page passes on extends the chart's live minute and its trade list.
#include "StockPageFixture.h"

#include "chart/MinuteBucket.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "ui/UIMessage.h"

#include <functional>

namespace {

class VoxaFeedPage : public StockPage {
public:
    using ViewPageframeUI::m_minuteBars;
};

struct VoxaFeedDemo : StockPageTest {
    FeedDemo feeds;
    VoxaFeedPage* feedPage { nullptr };
    AnalyseVoxaRealtimeChartUI* chart { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        feedPage = new VoxaFeedPage();
        page = feedPage;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        LumenfallStockStomp::PoolCreate();
        chart = new AnalyseVoxaRealtimeChartUI(page);
        ASSERT_TRUE(chart->Create(false));
        chart->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (chart)
            chart->Release();
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        feeds.Stop();
        StockPageTest::TearDown();
    }
    // Frames with the feed pool polled; each frame passes the page's quote
    // messages on to the chart as the page frame does. False after the
    // time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        FeedTicks feedTicks; // the time that really passed
        return RunFeedFramesUntil(
            [&] {
                LumenfallStockStomp::PoolTick(feedTicks.Next());
                Frame(0.016f);
                if (chart->IsVisible()) {
                    UIMessage message { ViewPageframeUI::MsgTicksRefreshed, 0, 0, nullptr, nullptr };
                    bool handled = false;
                    chart->OnMessage(message, handled);
                    chart->Update(0.016f);
                }
            },
            done, timeoutMs);
    }
};

TEST_F(VoxaFeedDemo, PublishedTradesExtendTheLiveMinuteAndTheTradeList)
{
    // The demo peer's day: 2024-05-06 10:30 Taiwan time.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 30)); });
    page->ShowStock("2330", "");
    ASSERT_TRUE(RunUntil([&] { return page->Quote().matchPrice > 0 && !page->TradingDate().empty(); }))
        << "no quote of 2330 reached the page";
    // Today's minutes up to two minutes before the quote, as the page's
    // minute list would hold them.
    int32_t t = 0;
    ASSERT_TRUE(IntradayMinuteEnd(page->TradingDate(), t)) << page->TradingDate();
    PageframeMinuteBar bar;
    bar.open = bar.high = bar.low = bar.close = float(page->Quote().matchPrice);
    bar.volume = 1;
    bar.seconds = std::min(t, voxa::kDaySeconds) - 120;
    bar.displayText = page->TradingDate().substr(0, 16);
    feedPage->m_minuteBars.assign(1, bar);
    // The day's trades so far as the page's history request leaves them
    // (none here): live trades are listed after it.
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate("2330");
    record->SetTickHistory("{\"symbol\":\"2330\"}");
    record->BuildTickList();
    chart->SetVisible(true);
    std::vector<StockTick> probe;
    const size_t listedAtStart = chart->Side().trades.Count();
    ASSERT_TRUE(RunUntil([&] { return chart->Side().trades.Count() > listedAtStart; }))
        << "no published trade reached the trade list; quote " << page->TradingDate() << " store ticks "
        << GetRealtimeStockStore().CopyTicksFrom("2330", 0, probe);
    // The clock stands still: every later round publishes the same trade,
    // under the same number, and the list holds it once.
    const long rounds = feeds.Rounds();
    ASSERT_GE(rounds, 0);
    ASSERT_TRUE(RunUntil([&] { return feeds.Rounds() >= rounds + 3; }));
    EXPECT_EQ(chart->Side().trades.Count(), listedAtStart + 1);
    EXPECT_EQ(chart->series.size(), 1u);
    // The live minute follows the newest quote after the listed minute.
    EXPECT_EQ(chart->liveBar.time, t) << page->TradingDate();
    EXPECT_FLOAT_EQ(chart->liveBar.close, float(page->Quote().matchPrice));
    EXPECT_EQ(chart->liveBar.cumulativeVolume, page->Quote().totalVolume);
    EXPECT_EQ(chart->selectedMinute, -1);
}

} // namespace
