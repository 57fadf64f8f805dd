// The market K-line screen on the demo service's index feed (its own demo
// peer, with the broker, at the fixed clock 10:30): the screen subscribes
// from its update, the index bodies fill the tick list newest first, and
// the intraday series ends on the newest tick.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/FeedEnvironment.h"
#include "net/NydraExponentStompClient.h"
#include "net/PeerProcess.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketkline/MarketBigKUI.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct MarketBigKFeedDemo : DialogTest {
    std::unique_ptr<PeerProcess> demo;
    TaskScheduler scheduler;
    std::unique_ptr<GameCenter> center;
    MarketBigKUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        unsetenv("VC_DEMO_NO_FEEDS");
        demo = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        ASSERT_TRUE(demo->Ready()) << "the demo service did not start";
        const std::string settings = documents + "/feed-settings.xml";
        FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "<Settings>\n<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>\n</Settings>\n",
                     demo->Port("http_port"));
        std::fclose(f);
        ASSERT_TRUE(ServiceSettings::Load(settings));
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        GetNydraExponentStompClient()->DeleteSubscriptionsLocked();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        view = new MarketBigKUI(MarketBigKUI::kTseCode);
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        GetNydraExponentStompClient()->CloseLocked(false);
        SetFeedScheduler(nullptr);
        scheduler.Stop();
        demo.reset();
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    // Frames with the index feed polled until `done` holds; false after the
    // time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            GetNydraExponentStompClient()->TickLocked(0.016f);
            Frame(0.016f);
            if (done())
                return true;
            usleep(2000);
        }
        return false;
    }
};

TEST_F(MarketBigKFeedDemo, APublishedTickTopsTheListAndCloseTheLastMinute)
{
    ASSERT_TRUE(RunUntil([&] { return !view->subscriptionId.empty() && !view->intradayMinutes.empty(); }))
        << "no index body reached the screen";
    ASSERT_FALSE(view->intradayTicks.empty());
    const BigKBar& newest = view->intradayTicks.back();
    EXPECT_EQ(newest.timeLabel, "10:30:00"); // the demo's clock
    const std::vector<std::string> rows = view->MatchList()->ShownItems();
    ASSERT_EQ(rows.size(), view->intradayTicks.size() * 4);
    EXPECT_EQ(rows[0], newest.timeLabel);
    EXPECT_EQ(rows[1], GetText(9, double(newest.close)));
    EXPECT_EQ(view->FullList()->ShownItems(), rows);
    // The newest minute closes at the newest tick, which the feed's quote
    // line carries too.
    EXPECT_FLOAT_EQ(view->intradayMinutes.back().close, newest.close);
    EXPECT_FLOAT_EQ(view->lastPrice, newest.close);
    EXPECT_GT(view->intradayMinutes.back().dayAmount, 0);
    EXPECT_GT(view->referencePrice, 0);
    EXPECT_EQ(view->RealtimeDescription(0)->Document.size(), 3u);
    EXPECT_NE(view->RealtimeDescription(1)->Document.size(), 0u);
    // The feed goes on publishing the same day: the list neither grows nor
    // changes while the clock stands.
    const std::vector<std::string> before = rows;
    for (int i = 0; i < 30; ++i) {
        GetNydraExponentStompClient()->TickLocked(0.016f);
        Frame(0.016f);
        usleep(10000);
    }
    EXPECT_EQ(view->MatchList()->ShownItems(), before);
}

} // namespace
