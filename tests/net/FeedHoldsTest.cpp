// Counted holds of the feed pools, without a network: a pool of clients that
// only record the keys they carry and those they withdraw, and the program's
// own pools (made without clients, so nothing connects) through their
// PoolSubscribe, PoolUnsubscribe and PoolKeepOnly.
#include "net/FeedPool.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockMinuteKBarStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/PlendorStomp.h"
#include "net/SubscribedStock.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class RecordingClient : public NydraStompClient {
public:
    const char* ClassName() const override { return "RecordingClient"; }
    std::string Url() const override { return std::string(); }
    void ConnectWithToken() override { }
    bool HoldsKey(const std::string& key) const override { return keys.count(key) != 0; }
    size_t KeyCount() const override { return keys.size(); }
    void DropKey(const std::string& key) override
    {
        keys.erase(key);
        dropped.push_back(key);
    }
    // The base destination map, as the map-keyed clients fill it.
    void Record(const std::string& key, const std::string& id) { m_destinations[key] = id; }

    std::set<std::string> keys;
    std::vector<std::string> dropped;
};

using Pool = FeedPool<RecordingClient>;

bool Ask(Pool& pool, const std::string& key, FeedHolder& holder)
{
    return pool.HoldAndSubscribe(key, holder, [&](RecordingClient& client) {
        client.keys.insert(key);
        return true;
    });
}

RecordingClient& ClientOf(Pool& pool, size_t i) { return *pool.Clients().at(i); }

std::vector<std::string> Dropped(Pool& pool)
{
    std::vector<std::string> all;
    for (auto& client : pool.Clients())
        all.insert(all.end(), client->dropped.begin(), client->dropped.end());
    return all;
}

TEST(FeedHolds, AKeyIsWithdrawnWhenItsLastHolderLetsGo)
{
    Pool pool;
    pool.Create(2);
    FeedHolder list;
    FeedHolder page;
    EXPECT_FALSE(Ask(pool, "", list)); // an empty key is never held
    EXPECT_FALSE(list.HoldsAny());
    EXPECT_TRUE(Ask(pool, "2330", list));
    EXPECT_TRUE(Ask(pool, "2330", list)); // once per holder
    EXPECT_TRUE(Ask(pool, "2330", page));
    EXPECT_EQ(pool.HolderCount("2330"), 2u);
    EXPECT_EQ(ClientOf(pool, 0).keys, std::set<std::string> { "2330" });

    pool.Release("2330", list);
    EXPECT_TRUE(Dropped(pool).empty());
    pool.Release("2330", list); // not held any more: nothing
    pool.Release("2317", page);
    EXPECT_EQ(pool.HolderCount("2330"), 1u);
    pool.Release("2330", page);
    EXPECT_EQ(Dropped(pool), std::vector<std::string> { "2330" });
    EXPECT_EQ(ClientOf(pool, 0).KeyCount(), 0u);
    EXPECT_FALSE(list.HoldsAny());
    EXPECT_FALSE(page.HoldsAny());
}

TEST(FeedHolds, AHolderLetsGoOfEverythingInEveryPoolAtOnce)
{
    Pool quotes;
    Pool topics;
    quotes.Create(1);
    topics.Create(1);
    FeedHolder list;
    FeedHolder page;
    Ask(quotes, "2330", list);
    Ask(quotes, "2317", list);
    Ask(quotes, "2330", page);
    Ask(topics, "/topic/warning01", list);
    EXPECT_EQ(quotes.KeysHeldBy(list), (std::set<std::string> { "2317", "2330" }));

    list.ReleaseAll();
    EXPECT_FALSE(list.HoldsAny());
    EXPECT_EQ(Dropped(quotes), std::vector<std::string> { "2317" });
    EXPECT_EQ(Dropped(topics), std::vector<std::string> { "/topic/warning01" });
    EXPECT_EQ(quotes.HolderCount("2330"), 1u);
    {
        FeedHolder released;
        Ask(topics, "/topic/warning02", released);
        Ask(topics, "/topic/warning03", released);
    }
    EXPECT_EQ(Dropped(topics).size(), 3u);
    EXPECT_EQ(ClientOf(topics, 0).KeyCount(), 0u);
}

TEST(FeedHolds, KeepOnlyLetsGoOfTheRestAndTakesNothing)
{
    Pool pool;
    pool.Create(1);
    FeedHolder list;
    for (const char* key : { "1101", "2317", "2330" })
        Ask(pool, key, list);
    pool.KeepOnly({ "2317", "6488" }, list);
    EXPECT_EQ(pool.KeysHeldBy(list), std::set<std::string> { "2317" });
    EXPECT_EQ(pool.HolderCount("6488"), 0u);
    EXPECT_EQ(Dropped(pool), (std::vector<std::string> { "1101", "2330" }));
}

TEST(FeedHolds, ASlotLetGoTakesTheNextKeyAndAFullPoolStillCountsTheHold)
{
    Pool pool;
    pool.Create(2);
    FeedHolder list;
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(Ask(pool, std::to_string(1000 + i), list));
    EXPECT_EQ(ClientOf(pool, 0).KeyCount(), kKeysPerClient);
    EXPECT_EQ(ClientOf(pool, 1).KeyCount(), 1u);
    pool.Release("1005", list);
    EXPECT_TRUE(Ask(pool, "2000", list));
    EXPECT_TRUE(ClientOf(pool, 0).HoldsKey("2000"));

    for (int i = 0; i < 29; ++i)
        Ask(pool, std::to_string(3000 + i), list);
    EXPECT_EQ(ClientOf(pool, 1).KeyCount(), kKeysPerClient);
    // No room: refused, but wanted; letting it go withdraws nothing.
    EXPECT_FALSE(Ask(pool, "9999", list));
    EXPECT_EQ(pool.HolderCount("9999"), 1u);
    size_t dropped = Dropped(pool).size();
    pool.Release("9999", list);
    EXPECT_EQ(Dropped(pool).size(), dropped);
}

TEST(FeedHolds, AHolderOutlivesItsPool)
{
    FeedHolder list;
    {
        Pool pool;
        pool.Create(1);
        Ask(pool, "2330", list);
        pool.Destroy(); // shut-down: the holds go with the clients
        EXPECT_FALSE(list.HoldsAny());
        Ask(pool, "2317", list);
        EXPECT_TRUE(list.HoldsAny());
    }
    EXPECT_FALSE(list.HoldsAny());
    list.ReleaseAll(); // reaches no pool
}

TEST(FeedHolds, UnsubscribeFreesTheDestinationsSlot)
{
    RecordingClient client;
    client.Record("/topic/a", "sub-0");
    client.Unsubscribe("/topic/never"); // no entry is made for it
    EXPECT_EQ(client.DestinationCount(), 1u);
    client.Unsubscribe("/topic/a");
    EXPECT_EQ(client.DestinationCount(), 0u);
    EXPECT_FALSE(client.HasDestination("/topic/a"));
}

// Every pool of the program, by its own functions; the pools have no clients
// here, so nothing connects and only the holds are counted.
TEST(FeedHolds, EveryPoolCountsItsHoldersThroughItsOwnFunctions)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&, FeedHolder&)> subscribe;
        std::function<void(const std::string&, const FeedHolder&)> unsubscribe;
        FeedPoolBase& pool;
        std::string key; // as the pool counts it
    };
    auto minuteKey = [] {
        std::string destination, id;
        LumenfallStockMinuteKBarStomp::DestinationFor("5", "2330", destination, id);
        return id;
    };
    std::string id;
    const Case cases[] = {
        { "stocks", [&](const std::string& k, FeedHolder& h) { LumenfallStockStomp::PoolSubscribe(k, id, h); },
          LumenfallStockStomp::PoolUnsubscribe, LumenfallStockPool(), "2330" },
        { "bonds", [&](const std::string& k, FeedHolder& h) { LumenfallCBStockStomp::PoolSubscribe(k, id, h); },
          LumenfallCBStockStomp::PoolUnsubscribe, LumenfallCBStockPool(), "2330" },
        { "best five", [&](const std::string& k, FeedHolder& h) { NydraStockStompClient::PoolSubscribe(k, id, h); },
          NydraStockStompClient::PoolUnsubscribe, NydraStockPool(), "2330" },
        { "partner", [&](const std::string& k, FeedHolder& h) { PlendorStomp::PoolSubscribe(k, id, h); },
          PlendorStomp::PoolUnsubscribe, PlendorPool(), "/topic/cowbear.2330" },
        { "futures",
          [&](const std::string& k, FeedHolder& h) { LumenfallFutureStomp::PoolSubscribe("100001", k, id, h); },
          LumenfallFutureStomp::PoolUnsubscribe, LumenfallFuturePool(), "/topic/txf.quote" },
        { "minute bars",
          [&](const std::string&, FeedHolder& h) { LumenfallStockMinuteKBarStomp::PoolSubscribe("5", "2330", id, h); },
          [](const std::string&, const FeedHolder& h) { LumenfallStockMinuteKBarStomp::PoolUnsubscribe("5", "2330", h); },
          MinuteKBarPool(), minuteKey() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedHolder list;
        FeedHolder page;
        c.subscribe(c.key, list);
        c.subscribe(c.key, page);
        EXPECT_EQ(c.pool.HolderCount(c.key), 2u);
        c.unsubscribe(c.key, list);
        EXPECT_EQ(c.pool.HolderCount(c.key), 1u);
        EXPECT_FALSE(list.HoldsAny());
        c.unsubscribe(c.key, page);
        EXPECT_EQ(c.pool.HolderCount(c.key), 0u);
    }
    // The list functions of the pools that screens fill with rows.
    FeedHolder list;
    LumenfallStockStomp::PoolSubscribe("2330", id, list);
    LumenfallCBStockStomp::PoolSubscribe("2330", id, list);
    NydraStockStompClient::PoolSubscribe("2330", id, list);
    LumenfallStockStomp::PoolForgetSymbols(list);
    EXPECT_EQ(LumenfallStockPool().HolderCount("2330"), 0u);
    EXPECT_EQ(LumenfallCBStockPool().HolderCount("2330"), 1u);
    LumenfallCBStockStomp::PoolKeepOnly({}, list);
    NydraStockStompClient::PoolForgetDestinations(list);
    EXPECT_FALSE(list.HoldsAny());
}

} // namespace
