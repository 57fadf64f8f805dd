// The best-five, index, partner, futures, minute K-bar and request clients
// against the broker of this program (started by StockPoolTest.cpp's
// environment), and their message routes.
#include "FeedTestSupport.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStockMatchingStomp.h"
#include "net/LumenfallStockMinuteKBarStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStockStompClient.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedExponent.h"
#include "net/SubscribedFivePrice.h"
#include "net/StompFrame.h"
#include "net/SubscribedStock.h"

#include <set>

using namespace feed_test;

namespace {

// Asks every frame until `ask` answers true for every key.
template<typename Ask>
bool AskUntilHeld(const std::vector<std::string>& keys, void (*tick)(float), Ask ask, std::map<std::string, std::string>& ids,
                  int timeoutMs = 30000)
{
    return PumpUntil(tick,
                     [&] {
                         for (const std::string& key : keys) {
                             std::string id;
                             if (!ids.count(key) && ask(key, id))
                                 ids[key] = id;
                         }
                         return ids.size() == keys.size();
                     },
                     timeoutMs);
}

// Ticks for a moment, so that frames queued go out before a publisher
// sends.
void Settle(void (*tick)(float)) { PumpUntil(tick, [] { return false; }, 250); }

void PlendorTick(float dt) { PlendorStomp::PoolTick(dt); }

TEST(PartnerPool, IdsAreUniqueAcrossThePoolAndMessage63FindsItsOwnBody)
{
    Messages::Get().Clear();
    PlendorStomp::PoolCreate();
    std::vector<std::string> topics;
    for (int i = 0; i < 32; ++i)
        topics.push_back("/topic/signal.t" + std::to_string(i));
    // A topic is true once it has an id: first ask sends, the next answers.
    FeedHolder screen;
    auto ask = [&](const std::string& topic, std::string& id) { return PlendorStomp::PoolSubscribe(topic, id, screen); };
    std::map<std::string, std::string> ids;
    ASSERT_TRUE(AskUntilHeld(topics, PlendorTick, ask, ids));
    Settle(PlendorTick);
    std::set<std::string> distinct;
    for (auto& entry : ids)
        distinct.insert(entry.second);
    EXPECT_EQ(distinct.size(), topics.size());
    EXPECT_EQ(ids["/topic/signal.t0"], "sub-0");
    EXPECT_EQ(ids["/topic/signal.t31"], "sub-31"); // on the second client

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send("/topic/signal.t31", "{\"signal\":\"late\"}");
    publisher.Send("/topic/signal.t1", "{\"signal\":\"early\"}");
    ASSERT_TRUE(PumpUntil(PlendorTick, [] { return Messages::Get().Count(FeedMessage::kPartnerMessage) >= 2; }));
    std::map<int64_t, std::string> seen;
    for (const Posted& p : Messages::Get().All()) {
        if (p.id == FeedMessage::kPartnerMessage)
            seen[p.p1] = "";
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count(31));
    EXPECT_TRUE(seen.count(1));
    EXPECT_EQ(PlendorStomp::GetLastMessage("/topic/signal.t31"), "{\"signal\":\"late\"}");
    EXPECT_EQ(PlendorStomp::GetLastMessage("/topic/signal.t1"), "{\"signal\":\"early\"}");
    EXPECT_EQ(PlendorStomp::GetLastMessage("/topic/signal.t2"), "");

    // Bodies that arrive together are each read by the serial of the message
    // that announced them (an order taken and filled at once), in order.
    Messages::Get().Clear();
    const std::vector<std::string> burst = { "{\"m\":\"RN\"}", "{\"m\":\"RF\"}", "{\"m\":\"RF2\"}" };
    for (const std::string& body : burst)
        publisher.Send("/topic/signal.t1", body);
    ASSERT_TRUE(PumpUntil(PlendorTick, [] { return Messages::Get().Count(FeedMessage::kPartnerMessage) >= 3; }));
    std::vector<std::string> read;
    for (const Posted& p : Messages::Get().All())
        if (p.id == FeedMessage::kPartnerMessage && p.p1 == 1)
            read.push_back(PlendorStomp::GetMessage("/topic/signal.t1", p.p2));
    EXPECT_EQ(read, burst);
    EXPECT_EQ(PlendorStomp::GetLastMessage("/topic/signal.t1"), burst.back());
    EXPECT_EQ(PlendorStomp::GetMessage("/topic/signal.t1", 0), "") << "no body has serial 0";
    EXPECT_EQ(PlendorStomp::GetMessage("/topic/signal.t2", 1), "");

    PlendorStomp::PoolClose(true);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kPartnerError), 1u);
    // Closing the pool starts the numbers again.
    ids.clear();
    ASSERT_TRUE(AskUntilHeld({ "/topic/signal.again" }, PlendorTick, ask, ids));
    EXPECT_EQ(ids["/topic/signal.again"], "sub-0");
    PlendorStomp::PoolClose(false);
    PlendorStomp::ClearLastMessages();
    PlendorStomp::PoolDestroy();
}

TEST(PartnerPool, ABrowsingPageHoldsOneTopicAndGivesTheOthersBack)
{
    Messages::Get().Clear();
    PlendorStomp::PoolCreate();
    FeedHolder page;
    auto ask = [&](const std::string& topic, std::string& id) { return PlendorStomp::PoolSubscribe(topic, id, page); };
    // One stock after another, more than one client carries: each topic
    // goes back when the next stock shows.
    std::map<std::string, std::string> ids;
    std::string previous;
    std::string last;
    for (int i = 0; i < 35; ++i) {
        previous = last;
        last = "/topic/cowbear.b" + std::to_string(i);
        std::map<std::string, std::string> held;
        ASSERT_TRUE(AskUntilHeld({ last }, PlendorTick, ask, held)) << last;
        ids[last] = held[last];
        PlendorStomp::PoolKeepOnly({ last }, page);
    }
    int connected = 0;
    for (auto& client : PlendorPool().Clients())
        connected += client->GetState() == NydraStompClient::Connected;
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(PlendorPool().Clients()[0]->DestinationCount(), 1u);
    Settle(PlendorTick);
    std::set<std::string> live = BrokerSubscriptionIds(PlendorTick);
    EXPECT_TRUE(live.count(ids[last]));
    EXPECT_FALSE(live.count(ids[previous]));

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(previous, "{\"signal\":\"gone\"}");
    publisher.Send(last, "{\"signal\":\"shown\"}");
    ASSERT_TRUE(PumpUntil(PlendorTick, [] { return Messages::Get().Count(FeedMessage::kPartnerMessage) >= 1; }));
    Settle(PlendorTick);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kPartnerMessage), 1u);
    EXPECT_EQ(PlendorStomp::GetLastMessage(last), "{\"signal\":\"shown\"}");
    EXPECT_EQ(PlendorStomp::GetLastMessage(previous), "");

    // A topic asked for again after it went back gets a new id.
    std::map<std::string, std::string> again;
    ASSERT_TRUE(AskUntilHeld({ previous }, PlendorTick, ask, again));
    EXPECT_NE(again[previous], ids[previous]);
    PlendorStomp::PoolClose(false);
    PlendorStomp::ClearLastMessages();
    PlendorStomp::PoolDestroy();
}

// The eight partner topics the Plen induction screen holds for its stock.
const char* const kInductionTopics[] = { "/topic/turnoverKamaDaily.", "/topic/turnoverKamaShortDaily.",
                                         "/topic/infantryDaily.",     "/topic/infantryShortDaily.",
                                         "/topic/poolHistoryDaily.",  "/topic/poolEmptyHistoryDaily.",
                                         "/topic/VE1.",               "/topic/VE2." };

std::set<std::string> InductionTopics(const std::string& code)
{
    std::set<std::string> topics;
    for (const char* prefix : kInductionTopics)
        topics.insert(prefix + code);
    return topics;
}

TEST(PartnerPool, EightTopicsOverAHundredAndFiftyStocksAreHeldOnceAndAllGivenBack)
{
    Messages::Get().Clear();
    PlendorStomp::PoolCreate();
    // A screen browsing 150 stocks as the induction screen does (the
    // previous stock's topics go back, the new ones are asked for every
    // frame until held), beside a second screen that holds the first
    // stock's topics throughout.
    FeedHolder browsing;
    FeedHolder other;
    const std::set<std::string> first = InductionTopics("1101");
    std::map<std::string, std::string> otherIds;
    auto askOther = [&](const std::string& topic, std::string& id) { return PlendorStomp::PoolSubscribe(topic, id, other); };
    ASSERT_TRUE(AskUntilHeld({ first.begin(), first.end() }, PlendorTick, askOther, otherIds));
    auto ask = [&](const std::string& topic, std::string& id) { return PlendorStomp::PoolSubscribe(topic, id, browsing); };
    std::map<std::string, std::string> ids;
    std::set<std::string> last;
    for (int i = 0; i < 150; ++i) {
        last = InductionTopics(i == 0 ? std::string("1101") : std::to_string(2000 + i));
        PlendorStomp::PoolKeepOnly(last, browsing);
        ids.clear();
        ASSERT_TRUE(AskUntilHeld({ last.begin(), last.end() }, PlendorTick, ask, ids)) << "stock " << i;
    }
    // The first stock's topics went back from the browsing screen, not from
    // the other one: each carried once, with the other screen's ids.
    size_t carried = 0;
    for (auto& client : PlendorPool().Clients())
        carried += client->DestinationCount();
    EXPECT_EQ(carried, 16u);
    for (const std::string& topic : first)
        EXPECT_EQ(PlendorPool().HolderCount(topic), 1u) << topic;
    Settle(PlendorTick);
    std::map<std::string, int> consumers = BrokerConsumerCounts(PlendorTick);
    std::map<std::string, int> expected;
    for (auto& entry : otherIds)
        expected[entry.second] = 1;
    for (auto& entry : ids)
        expected[entry.second] = 1;
    EXPECT_EQ(consumers, expected);

    // The other screen still receives its topics; a body kept for a topic
    // goes with the topic's last holder.
    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    const std::string held = *first.begin();
    const std::string shown = *last.begin();
    publisher.Send(held, "{\"signal\":\"held\"}");
    publisher.Send(shown, "{\"signal\":\"shown\"}");
    ASSERT_TRUE(PumpUntil(PlendorTick, [&] {
        return PlendorStomp::GetLastMessage(held) != "" && PlendorStomp::GetLastMessage(shown) != "";
    }));
    browsing.ReleaseAll();
    EXPECT_EQ(PlendorStomp::GetLastMessage(shown), "");
    EXPECT_EQ(PlendorStomp::GetLastMessage(held), "{\"signal\":\"held\"}");
    other.ReleaseAll();
    EXPECT_EQ(PlendorStomp::GetLastMessage(held), "");
    carried = 0;
    for (auto& client : PlendorPool().Clients())
        carried += client->DestinationCount();
    EXPECT_EQ(carried, 0u);
    Settle(PlendorTick);
    EXPECT_EQ(BrokerConsumerCounts(PlendorTick), (std::map<std::string, int> {}));
    PlendorStomp::PoolClose(false);
    PlendorStomp::ClearLastMessages();
    PlendorStomp::PoolDestroy();
}

void FivePriceTick(float dt) { NydraStockStompClient::PoolTick(dt); }

TEST(FivePricePool, RecordMadeOnFirstMessageAndNoRepeatedSubscribe)
{
    Messages::Get().Clear();
    NydraStockStompClient::PoolCreate();
    FeedHolder screen;
    std::string id;
    // Until a body arrives the symbol is held but has no record: asking on
    // does not SUBSCRIBE again (the broker would end the connection).
    ASSERT_TRUE(PumpUntil(FivePriceTick, [&] {
        NydraStockStompClient::PoolSubscribe("2330", id, screen);
        return !id.empty();
    }));
    EXPECT_EQ(id, "sub-2330");
    Settle(FivePriceTick);
    PumpUntil(FivePriceTick, [&] { return NydraStockStompClient::PoolSubscribe("2330", id, screen) && false; }, 300);
    EXPECT_EQ(NydraStockStompClient::FindFivePrice("2330"), nullptr);

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(NydraStockStompClient::Destination("2330"),
                   "{\"content\":\"{\\\"depthBuy\\\":\\\"100,5,99.5,3\\\",\\\"depthSell\\\":\\\"100.5,2\\\"}\"}");
    ASSERT_TRUE(PumpUntil(FivePriceTick, [] { return Messages::Get().Count(FeedMessage::kFivePrice, "sub-2330") == 1; }));
    SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice("2330");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DepthBuy(), "100,5,99.5,3");
    EXPECT_TRUE(NydraStockStompClient::PoolSubscribe("2330", id, screen));

    NydraStockStompClient::PoolClose(true);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kFivePriceError), 1u);
    EXPECT_NE(NydraStockStompClient::FindFivePrice("2330"), nullptr); // closing keeps records
    NydraStockStompClient::DeleteAllFivePrice();
    EXPECT_EQ(NydraStockStompClient::FindFivePrice("2330"), nullptr);
    NydraStockStompClient::PoolDestroy();
}

TEST(FivePricePool, ASymbolGoesBackWhenItsLastHolderLetsGo)
{
    Messages::Get().Clear();
    NydraStockStompClient::PoolCreate();
    FeedHolder chart;
    FeedHolder browse;
    std::string id;
    ASSERT_TRUE(PumpUntil(FivePriceTick, [&] {
        NydraStockStompClient::PoolSubscribe("2454", id, chart);
        NydraStockStompClient::PoolSubscribe("2454", id, browse);
        return !id.empty();
    }));
    Settle(FivePriceTick);
    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    const std::string body = "{\"content\":\"{\\\"depthBuy\\\":\\\"10,1\\\"}\"}";
    auto sent = [&](size_t count) {
        publisher.Send(NydraStockStompClient::Destination("2454"), body);
        return PumpUntil(FivePriceTick, [&] { return Messages::Get().Count(FeedMessage::kFivePrice, "sub-2454") >= count; }, 3000);
    };
    ASSERT_TRUE(sent(1));
    NydraStockStompClient::PoolUnsubscribe("2454", chart);
    Settle(FivePriceTick);
    ASSERT_TRUE(sent(2)); // the browse screen still receives

    NydraStockStompClient::PoolForgetDestinations(browse);
    Settle(FivePriceTick);
    EXPECT_FALSE(BrokerSubscriptionIds(FivePriceTick).count("sub-2454"));
    EXPECT_FALSE(sent(3));
    EXPECT_EQ(NydraStockPool().Clients()[0]->DestinationCount(), 0u);
    NydraStockStompClient::PoolClose(false);
    NydraStockStompClient::DeleteAllFivePrice();
    NydraStockStompClient::PoolDestroy();
}

TEST(IndexClient, IdsByTheDestinationsWords)
{
    const struct {
        const char* destination;
        const char* id;
    } cases[] = {
        { "/topic/securitiesIndex.12", "sub-12" },
        { "/topic/securitiesIndex.x", "sub-0" },
        { "/topic/index.taiex", "sub-2" },
        { "/topic/index.tpex", "sub-3" },
        { "/topic/other", "sub-/topic/other" }, // never an empty id
    };
    for (const auto& c : cases)
        EXPECT_EQ(NydraExponentStompClient::IdFor(c.destination), c.id) << c.destination;
}

void IndexTick(float dt) { GetNydraExponentStompClient()->TickLocked(dt); }

TEST(IndexClient, RecordsAndContributionTextsFromTheBroker)
{
    Messages::Get().Clear();
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    std::string contribution = GetText(3021);
    std::vector<std::string> destinations = { "/topic/index.taiex", "/topic/taiex.futures", contribution };
    std::map<std::string, std::string> ids;
    // Subscribed once each; the records need a body before true.
    PumpUntil(IndexTick, [&] {
        for (const std::string& d : destinations) {
            std::string id;
            client->SubscribeLocked(d, id);
            if (!id.empty())
                ids[d] = id;
        }
        return ids.size() == destinations.size();
    });
    ASSERT_EQ(ids.size(), destinations.size());
    Settle(IndexTick); // the last SUBSCRIBE reaches the broker
    EXPECT_EQ(ids["/topic/index.taiex"], "sub-2");
    // The second "taiex" destination does not share the live id.
    EXPECT_EQ(ids["/topic/taiex.futures"], "sub-/topic/taiex.futures");

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send("/topic/index.taiex", "{\"content\":\"{\\\"data\\\":\\\"100000,20000.5,1,2,3,19900\\\"}\"}");
    publisher.Send("/topic/taiex.futures", "{\"content\":\"{\\\"data\\\":\\\"100000,1,1,2,3,1\\\"}\"}");
    publisher.Send(contribution, "{\"content\":\"[1,2,3]\"}");
    ASSERT_TRUE(PumpUntil(IndexTick, [] { return Messages::Get().Count(FeedMessage::kIndex) >= 3; }));
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kIndex, "sub-2"), 1u);
    SubscribedExponent* record = client->FindSubscription("/topic/index.taiex");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsEmpty());
    ASSERT_NE(client->FindSubscription(contribution), nullptr);
    EXPECT_FALSE(client->FindSubscription(contribution)->ContentText().empty());
    std::string id;
    EXPECT_TRUE(client->SubscribeLocked("/topic/index.taiex", id));
    EXPECT_EQ(client->GetState(), NydraStompClient::Connected);

    client->CloseLocked(true);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kIndexError), 1u);
    EXPECT_EQ(client->FindSubscription("/topic/index.taiex"), nullptr);
}

void FutureTick(float dt) { LumenfallFutureStomp::PoolTick(dt); }

TEST(FuturePool, SubscribeStreamUnsubscribeAndSubscribeAgain)
{
    Messages::Get().Clear();
    LumenfallFutureStomp::PoolCreate();
    FeedHolder screen;
    std::string quote = "/topic/txf.quote.TXFA";
    std::string id;
    ASSERT_TRUE(PumpUntil(FutureTick, [&] {
        LumenfallFutureStomp::PoolSubscribe("100001", quote, id, screen);
        return !id.empty();
    }));
    EXPECT_EQ(id, "sub-100001");
    Settle(FutureTick);

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    std::string body = "{\"content\":\"{\\\"match\\\":\\\"20000,1,100,0,2024/05/06 10:00:00,19999,20001,0,0\\\"}\"}";
    publisher.Send(quote, body);
    ASSERT_TRUE(PumpUntil(FutureTick, [] { return Messages::Get().Count(FeedMessage::kFutureQuote, "sub-100001") == 1; }));
    ASSERT_NE(LumenfallFutureStomp::FindSubscribedFuture(quote), nullptr);
    EXPECT_TRUE(LumenfallFutureStomp::PoolSubscribe("100001", quote, id, screen));

    // With a second screen on it, one letting go keeps the stream.
    FeedHolder tiles;
    EXPECT_TRUE(LumenfallFutureStomp::PoolSubscribe("100001", quote, id, tiles));
    LumenfallFutureStomp::PoolUnsubscribe(quote, screen);
    Settle(FutureTick);
    publisher.Send(quote, body);
    ASSERT_TRUE(PumpUntil(FutureTick, [] { return Messages::Get().Count(FeedMessage::kFutureQuote, "sub-100001") == 2; }));

    // After the last one's UNSUBSCRIBE the stream stops, and asking again
    // subscribes again.
    LumenfallFutureStomp::PoolUnsubscribe(quote, tiles);
    Settle(FutureTick);
    publisher.Send(quote, body);
    PumpUntil(FutureTick, [] { return false; }, 300);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kFutureQuote, "sub-100001"), 2u);
    id.clear();
    ASSERT_TRUE(PumpUntil(FutureTick, [&] { return !LumenfallFutureStomp::PoolSubscribe("100001", quote, id, screen) && !id.empty(); }));
    Settle(FutureTick);
    publisher.Send(quote, body);
    ASSERT_TRUE(PumpUntil(FutureTick, [] { return Messages::Get().Count(FeedMessage::kFutureQuote, "sub-100001") == 3; }));

    LumenfallFutureStomp::PoolClose(true);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kFutureError), 1u);
    LumenfallFutureStomp::PoolDestroy();
}

TEST(FuturePool, RoutesByDestinationAndPushedReplies)
{
    Messages::Get().Clear();
    LumenfallFutureStomp::PoolCreate();
    LumenfallFutureStomp client;
    const struct {
        std::string destination;
        int message;
        int64_t second;
    } cases[] = {
        { GetText(3012), FeedMessage::kFutureBars, 0 },
        { GetText(3019), FeedMessage::kFutureBars, 0 },
        { GetText(3112) + "TXF", FeedMessage::kFutureDepth, 0 },
        { GetText(3013) + "5", FeedMessage::kFutureText, 5 },
        { GetText(3019) + "15", FeedMessage::kFutureText, 15 },
        { "/topic/txf.quote.X", FeedMessage::kFutureQuote, 0 },
    };
    for (const auto& c : cases) {
        Messages::Get().Clear();
        client.OnMessage("sub-1", c.destination, "{\"content\":\"{}\"}", 3);
        std::vector<Posted> all = Messages::Get().All();
        ASSERT_EQ(all.size(), 1u) << c.destination;
        EXPECT_EQ(all[0].id, c.message) << c.destination;
        EXPECT_EQ(all[0].p2, c.second) << c.destination;
        EXPECT_EQ(all[0].text, "sub-1");
    }
    EXPECT_EQ(client.RecordOf(GetText(3013) + "5")->Text(), "{\"content\":\"{}\"}");

    // A details reply for a destination nobody holds waits in the first
    // client with room.
    Messages::Get().Clear();
    LumenfallFutureStomp::PushReply("sub-100001", GetText(3009), "{\"match\":[]}", 2);
    LumenfallFutureStomp* first = LumenfallFuturePool().Clients()[0].get();
    ASSERT_NE(first->RecordOf(GetText(3009)), nullptr);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kFutureQuote), 1u);
    LumenfallFutureStomp::PoolDeleteSubscriptions();
    EXPECT_EQ(first->RecordOf(GetText(3009)), nullptr);
    LumenfallFutureStomp::PoolDestroy();
}

TEST(MinuteKBars, DestinationsIdsAndThePeriodOfAMessage)
{
    const struct {
        const char* part;
        const char* symbol;
        const char* destination;
        const char* id;
    } cases[] = {
        { "1", "2330", "/topic/mk1.2330", "sub-mk.1.2330" },
        { "5", "001", "/topic/securitiesIndex.mk5.001", "sub-se-in-mk.5.001" },
        { "5", "101", "/topic/securitiesIndex.mk5.101", "sub-se-in-mk.5.101" },
    };
    for (const auto& c : cases) {
        std::string destination, id;
        LumenfallStockMinuteKBarStomp::DestinationFor(c.part, c.symbol, destination, id);
        EXPECT_EQ(destination, c.destination);
        EXPECT_EQ(id, c.id);
    }
    Messages::Get().Clear();
    LumenfallStockMinuteKBarStomp client;
    std::string bars = "{\"content\":\"[{\\\"date\\\":\\\"20240506\\\",\\\"time\\\":\\\"0901\\\",\\\"close\\\":\\\"1\\\"}]\"}";
    client.OnMessage("sub-mk.5.2330", "/topic/mk5.2330", bars);
    client.OnMessage("sub-mk.5.2330", "/topic/mk5.2330", bars);
    client.OnMessage("sub-short", "/topic/mk", bars); // fewer pieces: period 0
    std::vector<Posted> all = Messages::Get().All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, FeedMessage::kMinuteKBars);
    EXPECT_EQ(all[0].p2, 5);
    EXPECT_EQ(all[2].p2, 0);
    LumenfallKBars* record = LumenfallStockMinuteKBarStomp::FindKBars("sub-mk.5.2330");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name(), "sub-mk.5.2330");
    LumenfallStockMinuteKBarStomp::DeleteAllKBars();
    EXPECT_EQ(LumenfallStockMinuteKBarStomp::FindKBars("sub-mk.5.2330"), nullptr);
}

void MatchingTick(float dt) { GetLumenfallStockMatchingStomp()->TickLocked(dt); }

TEST(MatchingClient, ARequestHoldsTheClientUntilItsReply)
{
    Messages::Get().Clear();
    LumenfallStockMatchingStomp* client = GetLumenfallStockMatchingStomp();
    std::string id;
    ASSERT_TRUE(PumpUntil(MatchingTick, [&] {
        client->SubscribeLocked("2330", id);
        return !id.empty();
    }));
    EXPECT_TRUE(client->IsSubscribed());
    Settle(MatchingTick);
    ASSERT_TRUE(PumpUntil(MatchingTick, [&] { return client->Send("2330", "tick", -1, 0); }));
    EXPECT_TRUE(client->IsHoldingOff());
    EXPECT_FALSE(client->SubscribeLocked("2317", id));
    PumpUntil(MatchingTick, [] { return false; }, 200);
    EXPECT_TRUE(client->IsHoldingOff());

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(GetText(4103), "{\"content\":\"{\\\"symbol\\\":\\\"2330\\\",\\\"ticks\\\":[]}\"}");
    ASSERT_TRUE(PumpUntil(MatchingTick, [&] { return !client->IsHoldingOff(); }));
    EXPECT_GE(Messages::Get().Count(QuoteMessage::kTickHistory), 1u);
    client->CloseLocked();
    EXPECT_FALSE(client->IsSubscribed());
    EXPECT_FALSE(client->IsHoldingOff());
    GetRealtimeStockStore().Clear();
}

// A client whose server echoes: CONNECT and every heart-beat come back.
class EchoClient : public LumenfallStockStomp {
public:
    std::string Url() const override { return PeerUrl("/echo"); }
};

// A client whose server takes CONNECT and never sends anything.
class SilentServerClient : public LumenfallStockStomp {
public:
    std::string Url() const override { return PeerUrl("/stomp-silent"); }
};

TEST(HeartBeat, NegotiatedAsStomp11Says)
{
    // The client offers 10 s both ways (the default).
    const struct {
        const char* server;
        int send;
        int receive;
    } cases[] = { { "", 0, 0 },
                  { "0,0", 0, 0 },
                  { "10000,10000", 10000, 10000 },
                  { "4000,30000", 30000, 10000 },
                  { "20000,0", 0, 20000 },
                  { "0,5000", 10000, 0 },
                  { "1000", 0, 10000 },
                  { "x,1000", 10000, 0 },
                  { "-5,-5", 0, 0 },
                  { "2000,99999999999", 0, 10000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        int send = -1;
        int receive = -1;
        NydraStompClient::NegotiateHeartBeat(10000, c.server, send, receive);
        EXPECT_EQ(send, c.send);
        EXPECT_EQ(receive, c.receive);
    }
    int send = -1;
    int receive = -1;
    NydraStompClient::NegotiateHeartBeat(0, "10000,10000", send, receive);
    EXPECT_EQ(send + receive, 0);

    // The broker answers the client's offer with its own: 10 s each way.
    LumenfallStockStomp client;
    std::string id;
    ASSERT_TRUE(PumpUntil([&](float dt) { client.Tick(dt); }, [&] {
        client.Subscribe("2330", id);
        return client.GetState() == NydraStompClient::Connected;
    }));
    EXPECT_EQ(client.SendBeatMs(), 10000);
    EXPECT_EQ(client.ReceiveBeatMs(), 10000);
}

TEST(HeartBeat, BeatsKeepAnAnsweringServerAndASilentOneIsALostConnection)
{
    Messages::Get().Clear();
    StompFrame connected { "CONNECTED", { "version", "1.1", "heart-beat", "10000,10000" }, "" };
    {
        SCOPED_TRACE("echo");
        EchoClient client;
        ASSERT_EQ(client.Open(), NydraStompClient::Opened);
        client.SendConnect("token");
        client.HandleFrame(connected);
        ASSERT_EQ(client.GetState(), NydraStompClient::Connected);
        for (int period = 0; period < 5; ++period) {
            // Nothing sent for a period: a line feed goes out, and its echo
            // is the server's sign of life.
            client.Tick(10.5f);
            ASSERT_TRUE(PumpUntil([&](float) { client.Tick(0.001f); }, [&] { return client.SecondsSinceReceived() < 1; },
                                  5000));
            EXPECT_EQ(client.GetState(), NydraStompClient::Connected);
        }
    }
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 0u);
    {
        SCOPED_TRACE("silent");
        SilentServerClient client;
        ASSERT_EQ(client.Open(), NydraStompClient::Opened);
        client.SendConnect("token");
        client.HandleFrame(connected);
        client.Tick(19.5f);
        EXPECT_EQ(client.GetState(), NydraStompClient::Connected);
        // Two of the server's beats missed: the connection is lost.
        client.Tick(1.0f);
        EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
        EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 1u);
        EXPECT_EQ(client.RetryDelay(), NydraStompClient::kFirstRetrySeconds);
    }
}

} // namespace
