// The page frame on the demo service's quote feed: the page subscribes its
// current stock through the stock feed pool on its own update, the quotes
// come back through the quote store as message 45 and fill the page's quote
// copy and header; switched quickly to another stock, the page never shows a
// quote of the stock before.
#include "StockPageFixture.h"

#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceSettings.h"
#include "net/FeedEnvironment.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/PeerProcess.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct UpdateFeedDemo : StockPageTest {
    std::unique_ptr<PeerProcess> demo;
    TaskScheduler scheduler;
    std::string settings;

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        unsetenv("VC_DEMO_NO_FEEDS");
        demo = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        ASSERT_TRUE(demo->Ready()) << "the demo service did not start";
        settings = documents + "/feed-settings.xml";
        FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "<Settings>\n<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>\n</Settings>\n",
                     demo->Port("http_port"));
        std::fclose(f);
        ASSERT_TRUE(ServiceSettings::Load(settings));
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        LumenfallStockStomp::PoolCreate();
    }
    void TearDown() override
    {
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        SetFeedScheduler(nullptr);
        scheduler.Stop();
        demo.reset();
        StockPageTest::TearDown();
    }

    // Frames of the window with the feed pool polled, until `done` holds;
    // false after the time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            LumenfallStockStomp::PoolTick(0.016f);
            Frame(0.016f);
            if (done())
                return true;
            usleep(2000);
        }
        return false;
    }
    static double StorePrice(const std::string& code)
    {
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        GetRealtimeStockStore().GetOrCreate(code)->ParseMatch(price, volume, total, value3, time, bid, ask);
        return price;
    }
};

TEST_F(UpdateFeedDemo, TheCurrentStocksQuoteArrivesFromTheFeedAndASwitchShowsNoOldQuote)
{
    page->ShowStock("2330", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->Quote().matchPrice > 0; })) << "no quote of 2330 reached the page";
    EXPECT_EQ(page->CurrentStock()->feedSubscription, "sub-2330");
    EXPECT_TRUE(page->CurrentStock()->feedReceived);
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, StorePrice("2330"));
    EXPECT_GT(page->Quote().limitUp, page->Quote().limitDown);
    EXPECT_NE(page->HeaderText().find(page->CurrentStock()->priceText), std::string::npos) << page->HeaderText();

    // Quickly to another stock, while 2330's quotes keep arriving: every
    // frame's quote copy is empty or 2317's own.
    page->ShowStock("2317", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, 0);
    bool stale = false;
    ASSERT_TRUE(RunUntil([&] {
        const double shown = page->Quote().matchPrice;
        if (shown > 0 && shown != StorePrice("2317"))
            stale = true;
        return shown > 0;
    })) << "no quote of 2317 reached the page";
    EXPECT_FALSE(stale);
    EXPECT_EQ(page->CurrentCode(), "2317");
    EXPECT_EQ(page->HeaderText().find("2330"), std::string::npos);
}

} // namespace
