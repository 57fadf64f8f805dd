// The page frame on the demo service's quote feed: the page subscribes its
// current stock through the stock feed pool on its own update, the quotes
// come back through the quote store as message 45 and fill the page's quote
// copy and header; switched quickly to another stock, the page never shows a
// quote of the stock before; through a broker restart the header keeps the
// last quote, marked as not live, and is live again once the feed is back.
#include "StockPageFixture.h"

#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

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
        FeedTicks feedTicks; // the time that really passed
        return RunFeedFramesUntil(
            [&] {
                LumenfallStockStomp::PoolTick(feedTicks.Next());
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

TEST_F(UpdateFeedDemo, TheHeaderKeepsTheLastQuoteNotLiveWhileTheBrokerRestarts)
{
    constexpr const char* kGrey = "#808080";
    page->ShowStock("2330", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->CurrentStock()->feedReceived && page->Quote().matchPrice > 0; }))
        << "no quote of 2330 came over the feed";
    const std::string name = page->CurrentStock()->name;
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(page->QuoteNotLive());
    EXPECT_EQ(page->HeaderText().find(kGrey), std::string::npos) << page->HeaderText();

    // Every frame of the outage shows name, code and the last price; once
    // the feed dropped, greyed with the quote's time.
    std::atomic<bool> restarted { false };
    bool answered = false;
    std::thread restart([&] {
        answered = feeds.RestartBroker();
        restarted = true;
    });
    std::string blank, notLive, notLiveTime;
    const bool back = RunUntil(
        [&] {
            const std::string header = page->HeaderText();
            const std::string& price = page->CurrentStock()->priceText;
            if (blank.empty()
                && (header.find(name) == std::string::npos || header.find("2330") == std::string::npos
                    || price.empty() || header.find(price) == std::string::npos))
                blank = header.empty() ? "(empty)" : header;
            if (page->QuoteNotLive() && notLive.empty()) {
                notLive = header;
                notLiveTime = page->TradingDate().substr(std::min<size_t>(11, page->TradingDate().size()));
            }
            return restarted && !notLive.empty() && !page->QuoteNotLive() && page->CurrentStock()->feedReceived;
        },
        240000);
    restart.join();
    ASSERT_TRUE(answered) << "the demo's broker did not restart";
    EXPECT_EQ(blank, "") << "a frame of the outage lost name, code or price";
    ASSERT_FALSE(notLive.empty()) << "the page never learnt that the feed dropped";
    ASSERT_TRUE(back) << "the header did not become live again: " << page->HeaderText();
    EXPECT_NE(notLive.find(kGrey), std::string::npos) << notLive;
    ASSERT_EQ(notLiveTime.size(), 8u) << page->TradingDate();
    EXPECT_NE(notLive.find(notLiveTime), std::string::npos) << notLive;
    // Live again: coloured, and the new subscription brings quotes.
    EXPECT_EQ(page->HeaderText().find(kGrey), std::string::npos) << page->HeaderText();
    EXPECT_NE(page->HeaderText().find(page->CurrentStock()->priceText), std::string::npos) << page->HeaderText();
    EXPECT_EQ(page->CurrentStock()->feedSubscription, "sub-2330");
}

} // namespace
