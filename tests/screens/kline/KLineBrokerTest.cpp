// The K-line screen with five prices in a page frame against the demo
// service with its broker, through the real best-five feed pool: the rows
// show each best five the broker publishes as it arrives.
#include "DemoCenter.h"
#include "StockPageFixture.h"
#include "../stocklist/demo/DemoMessage.h"

#include "engine/core/TaskScheduler.h"
#include "net/FeedEnvironment.h"
#include "platform/linux/HTTPConnectionImp.h"
#include "net/NydraStockStompClient.h"
#include "net/SubscribedFivePrice.h"
#include "screens/kline/AnalyseKlineUI.h"

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

struct KLineBrokerTest : StockPageTest {
    static PeerProcess& Demo()
    {
        // The service of these tests runs its broker.
        unsetenv("VC_DEMO_NO_FEEDS");
        return StockListDemoPeer();
    }
    void TearDown() override
    {
        if (pool) {
            NydraStockStompClient::PoolClose(false);
            NydraStockStompClient::PoolDestroy();
            NydraStockStompClient::DeleteAllFivePrice();
            SetFeedScheduler(nullptr);
            SetDataCenterTokenSource(nullptr);
            scheduler.Stop();
        }
        StockPageTest::TearDown();
        center.reset();
        http.reset();
        GameCenter::Platform() = GameCenter::PlatformHooks();
    }
    // Frames (and the pool's ticks) until `done` holds; false after the time-out.
    bool Pump(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (pool)
                NydraStockStompClient::PoolTick(0.02f);
            Frame(0.02f);
            if (done())
                return true;
            http->Wait(20);
        }
        return false;
    }
    // A data center on the demo with its data token, and the best-five pool.
    void SignInAndOpenPool()
    {
        DemoCenter::WriteSettings(Demo().Port("http_port"),
                                  std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml");
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        http = std::make_unique<HTTPConnectionImp>();
        center = std::make_unique<GameCenter>(nullptr, http.get());
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(center->Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo"));
        ASSERT_TRUE(Pump([&] { return center->memberState == GameCenter::SignInComplete; }));
        ASSERT_TRUE(center->RequestDataToken());
        ASSERT_TRUE(Pump([&] { return !center->dataTokenInFlight && !center->dataToken.empty(); }));
        static std::string token;
        token = center->dataToken;
        SetDataCenterTokenSource([] { return token; });
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        NydraStockStompClient::PoolCreate();
        pool = true;
    }

    std::unique_ptr<HTTPConnectionImp> http;
    TaskScheduler scheduler;
    bool pool { false };
};

} // namespace

TEST_F(KLineBrokerTest, TheFivePriceRowsFollowTheBestFivePublishedOnTheBroker)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    SignInAndOpenPool();
    if (HasFatalFailure())
        return;
    auto* screen = new AnalyseKlineUI(page);
    ASSERT_TRUE(screen->Create(false));
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    // The rows shown are the record the pool keeps from the broker's frames.
    auto shownMatchesRecord = [&] {
        SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice("2330");
        if (!record)
            return false;
        std::vector<DepthLevel> buy, sell;
        record->GetDepthBuy(buy);
        record->GetDepthSell(sell);
        const FivePricePanel& depth = screen->Side().depth;
        auto same = [](const std::vector<DepthLevel>& a, const std::vector<DepthLevel>& b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].price != b[i].price || a[i].volume != b[i].volume)
                    return false;
            return true;
        };
        return !buy.empty() && same(buy, depth.depthBuy) && same(sell, depth.depthSell);
    };
    EXPECT_TRUE(Pump([&] { return screen->Side().FivePriceId() == "sub-2330" && shownMatchesRecord(); }))
        << "no best five of 2330 reached the rows: '" << screen->Side().FivePriceId() << "'";
    EXPECT_EQ(screen->Side().depth.depthBuy.size(), 5u);
    EXPECT_GT(screen->Side().depth.depthBuyTotal, 0);
    // Each later publication is shown as it arrives: emptied here, the rows
    // fill again only from the next one.
    for (int update = 0; update < 2; ++update) {
        screen->Side().depth.Clear();
        EXPECT_TRUE(Pump([&] { return !screen->Side().depth.Empty(); })) << "no further best five " << update;
        EXPECT_TRUE(shownMatchesRecord()) << update;
    }
    screen->Release();
}
