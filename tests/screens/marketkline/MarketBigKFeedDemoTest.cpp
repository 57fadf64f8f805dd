// The market K-line screen on the demo service's index feed (its own demo
// peer, with the broker, at the fixed clock 10:30): the screen subscribes
// from its update, the index bodies fill the tick list newest first, and
// the intraday series ends on the newest tick.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraExponentStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "support/FeedDemo.h"

#include <functional>
#include <unistd.h>

namespace {

struct MarketBigKFeedDemo : DialogTest {
    FeedDemo feeds;
    std::unique_ptr<GameCenter> center;
    MarketBigKUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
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
        feeds.Stop();
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    // Frames with the index feed polled until `done` holds; false after the
    // time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        return RunFeedFramesUntil(
            [&] {
                GetNydraExponentStompClient()->TickLocked(0.016f);
                Frame(0.016f);
            },
            done, timeoutMs);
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

// The counter market's screen lists its own index's trades: at the same
// minutes as the exchange's, with its own (smaller) traded values.
TEST_F(MarketBigKFeedDemo, TheCounterIndexListsItsOwnTradedValues)
{
    auto* otc = new MarketBigKUI(MarketBigKUI::kOtcCode);
    ASSERT_TRUE(otc->Create(false));
    otc->SetVisible(true);
    const bool filled = RunUntil([&] {
        return !view->intradayTicks.empty() && !otc->intradayTicks.empty() &&
               view->intradayTicks.back().timeLabel == otc->intradayTicks.back().timeLabel;
    });
    const std::vector<std::string> tse = view->MatchList()->ShownItems();
    const std::vector<std::string> rows = otc->MatchList()->ShownItems();
    // Read only when both lists filled: a loaded machine may leave one empty.
    const double tseTotal = filled ? view->intradayTicks.back().dayAmount : 0;
    const double otcTotal = filled ? otc->intradayTicks.back().dayAmount : 0;
    otc->Release();
    ASSERT_TRUE(filled) << "the two index feeds did not reach the same minute";
    ASSERT_EQ(rows.size(), tse.size());
    ASSERT_GE(rows.size(), 8u);
    // Four cells a row: time, index, the trade's value, the day's value.
    size_t differing = 0;
    for (size_t i = 0; i + 3 < rows.size(); i += 4) {
        EXPECT_EQ(rows[i], tse[i]);
        EXPECT_NE(rows[i + 1], tse[i + 1]) << rows[i];
        differing += rows[i + 2] != tse[i + 2];
        EXPECT_NE(rows[i + 3], tse[i + 3]) << rows[i];
    }
    EXPECT_GT(differing, rows.size() / 8);
    EXPECT_GT(otcTotal, 0);
    EXPECT_LT(otcTotal, tseTotal / 2);
}

} // namespace
