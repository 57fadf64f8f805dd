// The page frame on the demo service's quote feed: the page subscribes its
// current stock through the stock feed pool on its own update, the quotes
// come back through the quote store as message 45 and fill the page's quote
// copy and header; switched quickly to another stock, the page never shows a
// quote of the stock before.
#include "StockPageFixture.h"

#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "support/FeedDemo.h"

#include <functional>

namespace {

struct UpdateFeedDemo : StockPageTest {
    FeedDemo feeds;

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        LumenfallStockStomp::PoolCreate();
    }
    void TearDown() override
    {
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        feeds.Stop();
        StockPageTest::TearDown();
    }

    // Frames of the window with the feed pool polled, until `done` holds;
    // false after the time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        return RunFeedFramesUntil(
            [&] {
                LumenfallStockStomp::PoolTick(0.016f);
                Frame(0.016f);
            },
            done, timeoutMs);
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
