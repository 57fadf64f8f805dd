// The feed code against the local demo service (tests/net/peers/demo_peer.py):
// a quote subscribed over the service's feed path reaches the quote store and
// reads back as a quote of that symbol at the service's simulated time; a
// tick-history request sent through the broker is answered with the day's
// trades, which the store turns into the symbol's tick list.
#include "PeerProcess.h"
#include "StompSession.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "net/StockTick.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(ticks.size(), 91u); // one trade a minute, 09:00 to 10:30
    EXPECT_EQ(ticks.front().TimeText(), "2024/05/06 09:00:00");
    EXPECT_EQ(ticks.back().TimeText(), "2024/05/06 10:30:00");
    EXPECT_DOUBLE_EQ(ticks.back().price, price);
    EXPECT_EQ(ticks.back().totalVolume, total);

    GetRealtimeStockStore().Clear();
    SetClockSource(nullptr);
    StringPreset::Table().Clear();
}

} // namespace
