// The feed code against the local demo service (tests/net/peers/demo_peer.py):
// a quote subscribed over the service's feed path reaches the quote store and
// reads back as a quote of that symbol at the service's simulated time; a
// tick-history request sent through the broker is answered with the day's
// trades, which the store turns into the symbol's tick list. With the demo's
// idle cut shortened, the feed clients' heart-beats keep their connections
// through many cuts.
#include "PeerProcess.h"
#include "StompSession.h"
#include "engine/core/TaskScheduler.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/IFileSystem.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedEnvironment.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStockStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/StockTick.h"
#include "support/FeedTicks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// The service's clock: 2024-05-06 10:30 Taiwan time.
time_t DemoClock() { return 1714962600; }

TEST(DemoService, QuotesOfASubscribedSymbolReachTheQuoteStore)
{
    ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
    StringPreset::Table().Clear();
    ASSERT_TRUE(StringPreset::LoadDefault());
    GetFileSystem()->ChangeDir("..");
    SetClockSource(DemoClock);

    PeerProcess demo(PeerScript("demo_peer.py"), 120000);
    ASSERT_TRUE(demo.Ready());
    StompSession s("ws://127.0.0.1:" + std::to_string(demo.Port("http_port")) + "/nydra2-realtime/portfolio/websocket");
    ASSERT_TRUE(s.Connected());
    s.Send(StompFrame { "CONNECT", { "accept-version", "1.1" }, "" });
    StompFrame connected;
    ASSERT_TRUE(s.Next("CONNECTED", connected, 20000));

    const std::string destination = GetText(4101) + "2330";
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-2330", "destination", destination }, "" });
    StompFrame message;
    ASSERT_TRUE(s.Next("MESSAGE", message, 30000));
    EXPECT_EQ(message.FindHeader("destination"), destination);
    GetRealtimeStockStore().DispatchMessage(message.FindHeader("subscription"), message.FindHeader("destination"),
                                            message.body);

    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate("2330");
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    ASSERT_TRUE(stock->ParseMatch(price, volume, total, value3, time, bid, ask));
    EXPECT_EQ(time, "2024/05/06 10:30:00");
    EXPECT_GT(volume, 0);
    EXPECT_LE(bid, ask);
    double up = 0, down = 0, reference = 0;
    ASSERT_TRUE(stock->GetBullBearRefPx(up, down, reference));
    EXPECT_LE(down, price);
    EXPECT_LE(price, up);
    EXPECT_EQ(stock->TradingSession(), 0);

    // Buy and sell totals travel on one destination for every symbol; the
    // store files them by the symbol in the body.
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-buysell", "destination", GetText(4111) }, "" });
    bool found = false;
    for (int i = 0; i < 2000 && !found; ++i) {
        ASSERT_TRUE(s.Next("MESSAGE", message, 30000));
        if (message.FindHeader("destination") != GetText(4111))
            continue;
        GetRealtimeStockStore().DispatchMessage(message.FindHeader("subscription"), message.FindHeader("destination"),
                                                message.body);
        found = message.body.find("\"symbol\":\"2330\"") != std::string::npos;
    }
    ASSERT_TRUE(found);
    int32_t buy = -1, sell = -1;
    ASSERT_TRUE(stock->GetBuySell(buy, sell));
    EXPECT_EQ(buy + sell, total);

    // Tick history: replies come on one destination for every symbol; the
    // request goes out only once the broker confirmed the subscription. The
    // request has a topic of its own: a subscriber of the average volumes
    // (4104) never sees another client's requests.
    const std::string replies = GetText(4103);
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-avg", "destination", GetText(4104) }, "" });
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-ticks", "destination", replies, "receipt", "ticks" }, "" });
    StompFrame receipt;
    ASSERT_TRUE(s.Next("RECEIPT", receipt, 30000));
    ASSERT_NE(GetText(4107), GetText(4104));
    s.Send(StompFrame { "SEND", { "destination", GetText(4107) }, GetText(4105, "0", "2330") });
    found = false;
    for (int i = 0; i < 2000 && !found; ++i) {
        ASSERT_TRUE(s.Next("MESSAGE", message, 30000));
        EXPECT_NE(message.FindHeader("subscription"), "sub-avg") << message.body;
        found = message.FindHeader("destination") == replies;
    }
    ASSERT_TRUE(found);
    // The matching client hands the body's "content" to the store.
    DataNode root;
    JsonParser parser(root);
    ASSERT_TRUE(parser.Parse(message.body));
    DataNode* content = root.FindChild("content");
    ASSERT_NE(content, nullptr);
    GetRealtimeStockStore().DispatchMessage("sub-ticks", replies, content->value);
    stock->BuildTickList();
    ASSERT_TRUE(stock->TicksLoaded());
    const std::vector<StockTick>& ticks = stock->Ticks();
    ASSERT_EQ(ticks.size(), 361u); // four trades a minute, 09:00:00 to 10:30:00
    EXPECT_EQ(ticks.front().TimeText(), "2024/05/06 09:00:00");
    EXPECT_EQ(ticks.back().TimeText(), "2024/05/06 10:30:00");
    EXPECT_DOUBLE_EQ(ticks.back().price, price);
    EXPECT_EQ(ticks.back().totalVolume, total);

    GetRealtimeStockStore().Clear();
    SetClockSource(nullptr);
    StringPreset::Table().Clear();
}

void LoadTexts()
{
    ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
    StringPreset::Table().Clear();
    ASSERT_TRUE(StringPreset::LoadDefault());
    GetFileSystem()->ChangeDir("..");
}

// Ticks about every 5 ms for `ms` milliseconds, or until `done` holds.
bool RunFor(int ms, const std::function<void(float)>& tick, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    FeedTicks ticks;
    ticks.Next();
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        tick(ticks.Next());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(DemoService, FeedConnectionsOutliveManyIdleCuts)
{
    // The feeds close a client that sent nothing for 3 s; the program's
    // clients beat every second.
    constexpr int kIdleCutSeconds = 3;
    LoadTexts();
    setenv("VC_DEMO_FEED_IDLE_CUT", std::to_string(kIdleCutSeconds).c_str(), 1);
    PeerProcess demo(PeerScript("demo_peer.py"), 120000);
    unsetenv("VC_DEMO_FEED_IDLE_CUT");
    ASSERT_TRUE(demo.Ready());
    const std::string url = "ws://127.0.0.1:" + std::to_string(demo.Port("http_port")) + "/nydra2-realtime/portfolio/websocket";
    const std::string settings = "/tmp/vc-demo-feed-settings-" + std::to_string(getpid()) + ".xml";
    FILE* f = std::fopen(settings.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "<Settings>\n<StockFeedUrl>%s</StockFeedUrl>\n<FeedHeartBeatSeconds>1</FeedHeartBeatSeconds>\n</Settings>\n",
                 url.c_str());
    std::fclose(f);
    ASSERT_TRUE(ServiceSettings::Load(settings));

    // A client that sends nothing after its SUBSCRIBE is cut, quotes flowing
    // to it or not: the cut is real.
    StompSession quiet(url);
    ASSERT_TRUE(quiet.Connected());
    quiet.Send(StompFrame { "CONNECT", { "accept-version", "1.1" }, "" });
    StompFrame connected;
    ASSERT_TRUE(quiet.Next("CONNECTED", connected, 20000));
    quiet.Send(StompFrame { "SUBSCRIBE", { "id", "sub-2330", "destination", GetText(4101) + "2330" }, "" });

    // The quote, best-five and index connections of a signed-in program.
    TaskScheduler scheduler;
    ASSERT_TRUE(scheduler.Start(1));
    SetFeedScheduler(&scheduler);
    LumenfallStockStomp::PoolCreate();
    NydraStockStompClient::PoolCreate();
    NydraExponentStompClient* index = GetNydraExponentStompClient();
    const int indexAttempts = index->ConnectAttempts();
    auto tick = [&](float dt) {
        LumenfallStockStomp::PoolTick(dt);
        NydraStockStompClient::PoolTick(dt);
        index->TickLocked(dt);
    };
    FeedHolder page;
    bool quote = false, five = false, indices = false;
    ASSERT_TRUE(RunFor(60000, tick, [&] {
        std::string id;
        quote = quote || LumenfallStockStomp::PoolSubscribe("2330", id, page);
        five = five || NydraStockStompClient::PoolSubscribe("2330", id, page);
        indices = indices || index->SubscribeLocked(GetText(3003), id);
        return quote && five && indices;
    }));
    const NydraStompClient* connections[] = { LumenfallStockPool().Clients()[0].get(), NydraStockPool().Clients()[0].get(),
                                              index };
    EXPECT_EQ(index->SendBeatMs(), 1000);
    EXPECT_EQ(index->ReceiveBeatMs(), 1000);

    // Seven idle cuts: not one connection drops or reconnects.
    int dropped = 0;
    RunFor(7 * kIdleCutSeconds * 1000, tick, [&] {
        for (const NydraStompClient* client : connections)
            dropped += client->GetState() != NydraStompClient::Connected;
        return false;
    });
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(LumenfallStockPool().Clients()[0]->ConnectAttempts(), 1);
    EXPECT_EQ(NydraStockPool().Clients()[0]->ConnectAttempts(), 1);
    EXPECT_EQ(index->ConnectAttempts(), indexAttempts + 1);
    EXPECT_TRUE(quiet.Driver().WaitForClosed(2000));

    page.ReleaseAll();
    LumenfallStockStomp::PoolClose(false);
    NydraStockStompClient::PoolClose(false);
    index->CloseLocked(false);
    LumenfallStockStomp::PoolDestroy();
    NydraStockStompClient::PoolDestroy();
    SetFeedScheduler(nullptr);
    scheduler.Stop();
    std::remove(settings.c_str());
    ServiceSettings::Load(settings);
    GetRealtimeStockStore().Clear();
    StringPreset::Table().Clear();
}

} // namespace
