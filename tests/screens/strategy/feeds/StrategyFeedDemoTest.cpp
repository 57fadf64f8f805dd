// The warning and robot pages on the partner feed pool connected to the demo
// service's broker: each page subscribes its own pools from its update, the
// bodies the demo publishes reach the history view and the robot groups, a
// kept body is there at once when the page is shown again, a closed feed
// (64) makes the page subscribe again, and a body of another screen's topic
// changes nothing.
#include "StockListDrawn.h"
#include "StockPageFixture.h"

#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceSettings.h"
#include "graphics/controls/VCButton.h"
#include "net/FeedEnvironment.h"
#include "net/PeerProcess.h"
#include "net/PlendorStomp.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "ui/ControlBinding.h"
#include "support/FeedTicks.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

// The one demo service (with its broker) of this program.
PeerProcess& FeedDemo()
{
    static std::unique_ptr<PeerProcess> peer = [] {
        unsetenv("VC_DEMO_NO_FEEDS");
        return std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
    }();
    return *peer;
}

struct StrategyFeedDemo : StockPageTest {
    TaskScheduler scheduler;
    std::string settings;

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FeedDemo().Ready()) << "the demo service did not start";
        settings = documents + "/feed-settings.xml";
        FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "<Settings>\n<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>\n</Settings>\n",
                     FeedDemo().Port("http_port"));
        std::fclose(f);
        ASSERT_TRUE(ServiceSettings::Load(settings));
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        PlendorStomp::PoolCreate();
        page->SetVisible(false);
    }
    void TearDown() override
    {
        for (CustomUI* screen : opened)
            if (!screen->IsReleased())
                screen->Release();
        Frame(0);
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        SetFeedScheduler(nullptr);
        scheduler.Stop();
        StockPageTest::TearDown();
    }
    template<typename Page>
    Page* Open()
    {
        auto* made = new Page();
        opened.push_back(made);
        EXPECT_TRUE(made->Create(true));
        made->SetVisible(true);
        return made;
    }
    // Frames with the pool ticked until `done`; false after the time-out
    // (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        FeedTicks feedTicks; // the time that really passed
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            PlendorStomp::PoolTick(feedTicks.Next());
            Frame(0.016f);
            if (done())
                return true;
            usleep(2000);
        }
        return false;
    }
    static std::vector<std::string> Codes(const ViewStockUI& list)
    {
        std::vector<std::string> codes;
        list.GetCodes(codes);
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    static std::vector<std::string> SortedCodesOf(const std::string& body)
    {
        std::vector<std::string> codes = PoolTopic::CodesOf(body);
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        return codes;
    }
    std::vector<CustomUI*> opened;
};

TEST_F(StrategyFeedDemo, TheWarningPagesPoolsComeFromTheFeedAndStayWhenShownAgain)
{
    auto* scout = Open<ScoutPageframeUI>();
    const PoolTopic& longPool = scout->Pool(ScoutPageframeUI::LongPool);
    const PoolTopic& shortPool = scout->Pool(ScoutPageframeUI::ShortPool);
    ASSERT_TRUE(RunUntil([&] {
        return !longPool.subscription.empty() && !shortPool.subscription.empty() &&
               !PoolTopic::CodesOf(longPool.body).empty() && !PoolTopic::CodesOf(shortPool.body).empty();
    })) << "the demo's pools did not reach the page";
    EXPECT_NE(longPool.subscription, shortPool.subscription);

    // History mode lists the long pool's stocks, then the short pool's.
    auto* history = dynamic_cast<VCButton*>(FindControl(*scout, "HistoryButton"));
    ASSERT_NE(history, nullptr);
    history->Down = true;
    scout->OnHistoryClick();
    EXPECT_EQ(Codes(*scout->GetStockList()), SortedCodesOf(longPool.body));
    scout->OnShortClick();
    const std::string shortBody = shortPool.body;
    EXPECT_EQ(Codes(*scout->GetStockList()), SortedCodesOf(shortBody));
    {
        // As drawn: only the short pool's stocks, the short button down.
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *manager);
        const std::vector<std::string> shortCodes = SortedCodesOf(shortBody);
        const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *scout->GetStockList());
        ASSERT_FALSE(rows.empty());
        for (const DrawnListRow& row : rows)
            EXPECT_TRUE(std::binary_search(shortCodes.begin(), shortCodes.end(), row.code)) << row.code;
    }

    // Shown again: the ids are new, the kept rows are there at once.
    scout->SetVisible(false);
    scout->SetVisible(true);
    EXPECT_TRUE(longPool.subscription.empty());
    EXPECT_EQ(shortPool.body, shortBody);
    EXPECT_EQ(Codes(*scout->GetStockList()), SortedCodesOf(shortBody));
    ASSERT_TRUE(RunUntil([&] { return !longPool.subscription.empty() && !shortPool.subscription.empty(); }));

    // A body of another screen's topic changes nothing.
    const std::string kept = longPool.body;
    UIMessage other { FeedMessage::kPartnerMessage, 99999, 0, nullptr, nullptr };
    bool handled = false;
    scout->OnMessage(other, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(longPool.body, kept);

    // The feed's clients closed (64): the page subscribes again.
    PlendorStomp::PoolClose(true);
    ASSERT_TRUE(RunUntil([&] { return longPool.subscription.empty(); }, 5000));
    ASSERT_TRUE(RunUntil([&] { return !longPool.subscription.empty() && !shortPool.subscription.empty(); }))
        << "the page did not subscribe again";
}

TEST_F(StrategyFeedDemo, TheRobotPoolsOfTheFeedFeedTheirGroups)
{
    auto* robot = Open<AIPageframeUI>();
    ASSERT_TRUE(RunUntil([&] {
        for (int32_t side = 0; side < AIPageframeUI::kSides; ++side)
            for (int32_t i = 0; i < AIPageframeUI::kPoolsPerSide; ++i)
                if (robot->Pool(side, i).subscription.empty() || robot->Pool(side, i).codes.empty())
                    return false;
        return true;
    })) << "the demo's robot pools did not reach the page";
    // No data token here: only the pools give stocks.
    robot->OnOkClick();
    std::map<std::string, std::vector<int32_t>> rows;
    for (const auto& row : robot->GetStockList()->Rows())
        rows[row->code] = row->tagTextIds;
    for (int32_t i = 0; i < AIPageframeUI::kPoolsPerSide; ++i)
        for (const std::string& code : robot->Pool(AIPageframeUI::LongSide, i).codes) {
            const auto& tags = rows[code];
            EXPECT_NE(std::find(tags.begin(), tags.end(), AIPageframeUI::RobotLong1 + i), tags.end()) << code;
        }
    // Choosing the side renews its three subscriptions only.
    robot->OnSideRelease(FindControl(*robot, "FuncButton1"));
    EXPECT_TRUE(robot->Pool(AIPageframeUI::ShortSide, 0).subscription.empty());
    EXPECT_FALSE(robot->Pool(AIPageframeUI::LongSide, 0).subscription.empty());
    ASSERT_TRUE(RunUntil([&] { return !robot->Pool(AIPageframeUI::ShortSide, 0).subscription.empty(); }));
}

} // namespace
