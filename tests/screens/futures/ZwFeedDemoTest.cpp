// The stock-futures list and the ZW page on the demo service's feeds (its
// broker on loopback): the list's rows subscribe one a frame and take the
// futures quotes; after the feed's error message they subscribe again, one
// a frame; the ZW page's rows take both feeds' best levels and its premium
// and discount lists come out as the demo's bases put them.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCLabel.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/ZWFuturesUI.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "support/MediaTables.h"
#include "ui/UIMessage.h"

#include <chrono>
#include <functional>
#include <map>

namespace {

struct ZwFeedDemo : DialogTest {
    FeedDemo feeds;
    std::unique_ptr<GameCenter> center;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        LumenfallFutureStomp::PoolCreate();
        NydraStockStompClient::PoolCreate();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
        FuturePreset::Table().Clear();
        FuturePreset::Table().SetKeyColumn(2);
        FuturePreset::Table().RegisterPrototype(new FuturePreset);
        ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
    }
    void TearDown() override
    {
        for (UI* view : views)
            view->Release();
        if (manager)
            manager->Update(0);
        LumenfallFutureStomp::PoolClose(false);
        NydraStockStompClient::PoolClose(false);
        LumenfallFutureStomp::PoolDestroy();
        NydraStockStompClient::PoolDestroy();
        feeds.Stop();
        StockPreset::Table().Clear();
        FuturePreset::Table().Clear();
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    template<typename Screen>
    Screen* Show()
    {
        auto* view = new Screen();
        if (!view->Create(false)) {
            view->Release();
            return nullptr;
        }
        views.push_back(view);
        view->SetVisible(true);
        Frame(0);
        return view;
    }
    // Frames with the feed pools polled until `done`; false after the
    // time-out (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        // The feeds' heart-beat watch counts the seconds it is given, so the
        // pools get the time that really passed.
        FeedTicks feedTicks;
        return RunFeedFramesUntil(
            [&] {
                const float dt = feedTicks.Next();
                LumenfallFutureStomp::PoolTick(dt);
                NydraStockStompClient::PoolTick(dt);
                Frame(0.016f);
            },
            done, timeoutMs);
    }
    static bool Send(UI& screen, int32_t id, int64_t p1)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        screen.OnMessage(message, handled);
        return handled;
    }
    std::vector<UI*> views;
};

int Subscribed(const FuturesUI& view)
{
    int n = 0;
    for (const auto& row : view.Rows())
        n += !row->subscriptionId.empty();
    return n;
}

TEST_F(ZwFeedDemo, TheListsRowsSubscribeOneAFrameTakeTheQuotesAndSubscribeAgainAfterAFeedError)
{
    FuturesUI* view = Show<FuturesUI>();
    ASSERT_NE(view, nullptr);
    // An empty first reply: the rows of the stock table without figures.
    Send(*view, GameCenter::kStockFuturesMatchMessage, 0);
    ASSERT_EQ(view->Rows().size(), 6u);
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& row : view->Rows())
            if (!(row->price > 0) || row->priceText.empty())
                return false;
        return true;
    })) << Subscribed(*view) << " rows subscribed";
    for (const auto& row : view->Rows())
        EXPECT_EQ(row->subscriptionId, "sub-" + row->subscriptionKey);
    // The feed's error: every row asks again, one a frame, in display order.
    Send(*view, FeedMessage::kFutureError, 0);
    EXPECT_EQ(Subscribed(*view), 0);
    int before = 0;
    bool oneAFrame = true;
    ASSERT_TRUE(RunUntil([&] {
        const int now = Subscribed(*view);
        oneAFrame = oneAFrame && now - before <= 1;
        before = now;
        return now == 5;
    }));
    EXPECT_TRUE(oneAFrame);
}

TEST_F(ZwFeedDemo, ThePremiumAndDiscountListsFollowTheDemosBases)
{
    center->lecturerToken = "lecturer";
    ZWFuturesUI* view = Show<ZWFuturesUI>();
    ASSERT_NE(view, nullptr);
    // First replies as the data center keeps them: each stock's snapshot and
    // each future's.
    auto element = [](const std::string& symbol, int32_t keyLength) {
        DataNode node;
        node.name = "data";
        node.Child("symbol").value = symbol;
        node.Child("match").value = "100.00,1,1,0,20240506103000,99,100,0,0";
        auto match = MakeRef<GameCenter::Match>();
        match->Parse(node, keyLength);
        return match;
    };
    for (const char* stock : { "1303", "2002", "2303", "2317", "2330", "2603" })
        center->matches.Add(element(stock, -1));
    for (const char* code : { "CAFE4", "CBFE4", "CCFE4", "DHFE4", "CDFE4", "CZFE4" })
        center->stockFuturesMatches.Add(element(code, 3));
    Send(*view, ZWFuturesUI::kStockReplyMessage, 0);
    Send(*view, GameCenter::kStockFuturesMatchMessage, 0);
    ASSERT_EQ(view->Rows().size(), 6u);
    // Both feeds' best levels on every row; the stock's own price comes with
    // the stock quote replies (the first one's 100 here, and the demo's
    // depth around its own price: the ratios follow the demo's bases).
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& row : view->Rows())
            if (!(row->stockAsk > 0 && row->futureBid > 0 && row->stockBid > 0 && row->futureAsk > 0))
                return false;
        return true;
    }));
    for (auto& row : view->MutableRows()) {
        row->stockPrice = row->stockAsk; // the stock's price at its best ask, as the match reply would bring it
        row->RecomputeSpreads();
    }
    // A stock-futures reply sets the lists.
    view->ApplyFuturesReplies();
    std::map<std::string, std::string> sides;
    for (const auto& row : view->Rows())
        sides[row->commodityCode] = row->inList[0] ? "premium" : row->inList[1] ? "discount" : "neither";
    EXPECT_EQ(sides, (std::map<std::string, std::string> { { "CAF", "premium" }, { "CDF", "premium" },
                                                          { "CBF", "discount" }, { "DHF", "discount" },
                                                          { "CZF", "discount" }, { "CCF", "neither" } }));
    ASSERT_TRUE(RunUntil([&] { return view->ListSortTimer() == 0; }));
    EXPECT_FALSE(view->NoDataLabel(0)->Visible);
    EXPECT_FALSE(view->NoDataLabel(1)->Visible);
}

} // namespace
