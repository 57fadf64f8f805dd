// The stock quote pool against a real RabbitMQ broker: subscriptions through
// the pool, bodies into the quote store, holds counted per holder with
// UNSUBSCRIBE when the last one lets go, more clients past 30 symbols, a
// symbol live on one client only, a broker restart, and the failures that
// must bring a client back to idle and into its back-off.
#include "FeedTestSupport.h"
#include "net/LumenfallStockStomp.h"
#include "net/FeedFields.h"
#include "net/RealtimeStockStore.h"
#include "net/TLSSocket.h"

#include <algorithm>
#include <random>
#include <set>

using namespace feed_test;

namespace {

testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new feed_test::FeedEnvironment);

void Tick(float seconds) { LumenfallStockStomp::PoolTick(seconds); }

std::vector<std::string> Symbols(int first, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(first + i));
    return out;
}

// Asks for every symbol each frame, as the screens do, until all are held.
bool SubscribeAll(const std::vector<std::string>& symbols, FeedHolder& holder,
                  std::map<std::string, std::string>* ids = nullptr, int timeoutMs = 30000)
{
    std::set<std::string> held;
    return PumpUntil(Tick,
                     [&] {
                         for (const std::string& symbol : symbols) {
                             std::string id;
                             if (!held.count(symbol) && LumenfallStockStomp::PoolSubscribe(symbol, id, holder)) {
                                 held.insert(symbol);
                                 if (ids)
                                     (*ids)[symbol] = id;
                             }
                         }
                         return held.size() == symbols.size();
                     },
                     timeoutMs);
}

std::string MatchOf(const std::string& symbol) { return GetRealtimeStockStore().GetOrCreate(symbol)->Match(); }

// Publishes one quote per symbol with `price` and waits until the store
// holds every one of them. A SUBSCRIBE the client has just sent may not be
// bound at the broker yet, and the topic drops what reaches no queue, so a
// quote not seen within a second is sent again.
bool PublishAndSee(Publisher& publisher, const std::vector<std::string>& symbols, const std::string& price)
{
    auto seen = [&](const std::string& symbol) { return MatchOf(symbol).compare(0, price.size() + 1, price + ",") == 0; };
    auto sendUnseen = [&] {
        for (const std::string& symbol : symbols) {
            if (!seen(symbol))
                publisher.Send(LumenfallStockStomp::Destination(symbol), QuoteBody(price));
        }
    };
    sendUnseen();
    auto lastSend = std::chrono::steady_clock::now();
    return PumpUntil(Tick, [&] {
        if (std::all_of(symbols.begin(), symbols.end(), seen))
            return true;
        if (std::chrono::steady_clock::now() - lastSend > std::chrono::seconds(1)) {
            sendUnseen();
            lastSend = std::chrono::steady_clock::now();
        }
        return false;
    });
}

// Ticks for a moment, so that frames queued reach the broker.
void Settle(int ms = 250) { PumpUntil(Tick, [] { return false; }, ms); }

std::set<std::string> IdsOf(const std::vector<std::string>& symbols)
{
    std::set<std::string> out;
    for (const std::string& symbol : symbols)
        out.insert(LumenfallStockStomp::IdFor(symbol));
    return out;
}

// The ids among those of `symbols` the broker has a consumer for.
std::set<std::string> BrokerSubscriptions(const std::vector<std::string>& symbols)
{
    std::set<std::string> wanted = IdsOf(symbols);
    std::set<std::string> out;
    for (const std::string& id : BrokerSubscriptionIds(Tick)) {
        if (wanted.count(id))
            out.insert(id);
    }
    return out;
}

// The broker takes a client's SUBSCRIBE and UNSUBSCRIBE frames in its own
// time (a broker just restarted on a loaded machine lists its consumers
// late): waits up to a minute for its consumers among `symbols` to be
// `want`, then checks they stay so.
void ExpectBrokerSubscriptions(const std::vector<std::string>& symbols, const std::set<std::string>& want)
{
    PumpUntil(Tick, [&] { return BrokerSubscriptions(symbols) == want; }, 60000);
    Settle();
    EXPECT_EQ(BrokerSubscriptions(symbols), want);
}

int ConnectedClients()
{
    int n = 0;
    LumenfallStockStomp::ForEachClient([&](LumenfallStockStomp& c) { n += c.GetState() == NydraStompClient::Connected; });
    return n;
}

class StockPool : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Broker() && Broker()->Ready());
        LumenfallStockStomp::PoolCreate();
        Messages::Get().Clear();
    }
    void TearDown() override
    {
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        GetRealtimeStockStore().Clear();
        SetReachabilityCheck(nullptr);
    }
};

TEST_F(StockPool, HundredSymbolsReachTheStoreThroughFourClients)
{
    std::vector<std::string> symbols = Symbols(1101, 100);
    FeedHolder list;
    std::map<std::string, std::string> ids;
    ASSERT_TRUE(SubscribeAll(symbols, list, &ids));
    EXPECT_EQ(ConnectedClients(), 4); // 30 symbols a client
    for (const std::string& symbol : symbols)
        EXPECT_EQ(ids[symbol], "sub-" + symbol);
    int holding[4] = {};
    int index = 0;
    LumenfallStockStomp::ForEachClient([&](LumenfallStockStomp& c) {
        if (index < 4)
            holding[index] = static_cast<int>(c.SymbolCount());
        ++index;
    });
    EXPECT_EQ(holding[0], 30);
    EXPECT_EQ(holding[3], 10);

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    ASSERT_TRUE(PublishAndSee(publisher, symbols, "101.5"));
    for (const std::string& symbol : symbols)
        EXPECT_GE(Messages::Get().Count(QuoteMessage::kQuote, "sub-" + symbol), 1u) << symbol;
}

TEST_F(StockPool, ASymbolStreamsUntilItsLastHolderLetsGo)
{
    std::vector<std::string> symbols = Symbols(2301, 3);
    FeedHolder list;
    FeedHolder page;
    ASSERT_TRUE(SubscribeAll(symbols, list));
    // Already carried: the page's first ask answers true.
    std::string id;
    EXPECT_TRUE(LumenfallStockStomp::PoolSubscribe("2301", id, page));
    EXPECT_EQ(id, "sub-2301");
    // Asking again counts once.
    EXPECT_TRUE(LumenfallStockStomp::PoolSubscribe("2301", id, page));
    EXPECT_EQ(LumenfallStockPool().HolderCount("2301"), 2u);
    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    ASSERT_TRUE(PublishAndSee(publisher, symbols, "50"));

    // The list lets go of 2301: the page still receives it, and the broker
    // still has the subscription.
    LumenfallStockStomp::PoolKeepOnly({ "2302", "2303" }, list);
    EXPECT_EQ(LumenfallStockPool().HolderCount("2301"), 1u);
    Settle();
    ASSERT_TRUE(PublishAndSee(publisher, symbols, "51"));
    EXPECT_EQ(BrokerSubscriptions(symbols), IdsOf(symbols));

    // The page lets go too: the broker sees the UNSUBSCRIBE and no body
    // reaches the store any more.
    LumenfallStockStomp::PoolUnsubscribe("2301", page);
    EXPECT_FALSE(page.HoldsAny());
    ExpectBrokerSubscriptions(symbols, IdsOf({ "2302", "2303" }));
    Messages::Get().Clear();
    publisher.Send(LumenfallStockStomp::Destination("2301"), QuoteBody("60"));
    ASSERT_TRUE(PublishAndSee(publisher, { "2302", "2303" }, "52"));
    Settle(300);
    EXPECT_EQ(Messages::Get().Count(QuoteMessage::kQuote, "sub-2301"), 0u);
    EXPECT_EQ(MatchOf("2301").compare(0, 3, "51,"), 0);
    EXPECT_EQ(ConnectedClients(), 1);
}

TEST_F(StockPool, TheSlotOfASymbolLetGoTakesTheNextOne)
{
    // A page browsing stock after stock holds one at a time: 45 stocks stay
    // on the first client, where they used to fill it and a second.
    FeedHolder page;
    std::vector<std::string> browsed = Symbols(2501, 45);
    for (const std::string& symbol : browsed) {
        ASSERT_TRUE(SubscribeAll({ symbol }, page)) << symbol;
        LumenfallStockStomp::PoolKeepOnly({ symbol }, page);
    }
    EXPECT_EQ(ConnectedClients(), 1);
    EXPECT_EQ(LumenfallStockPool().Clients()[0]->SymbolCount(), 1u);

    // A full client that lets a symbol go takes the next one itself.
    FeedHolder list;
    std::vector<std::string> rows = Symbols(2601, 29);
    ASSERT_TRUE(SubscribeAll(rows, list));
    EXPECT_EQ(LumenfallStockPool().Clients()[0]->SymbolCount(), 30u);
    LumenfallStockStomp::PoolUnsubscribe("2601", list);
    ASSERT_TRUE(SubscribeAll({ "2630" }, list));
    EXPECT_TRUE(LumenfallStockPool().Clients()[0]->HoldsKey("2630"));
    EXPECT_EQ(ConnectedClients(), 1);
    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    EXPECT_TRUE(PublishAndSee(publisher, { "2630", browsed.back() }, "80"));
}

TEST_F(StockPool, ABrokerRestartBringsBackOnlyTheLiveHolds)
{
    std::vector<std::string> symbols = Symbols(2401, 40);
    FeedHolder list;
    FeedHolder page;
    ASSERT_TRUE(SubscribeAll(symbols, list));
    ASSERT_TRUE(SubscribeAll({ "2401" }, page));
    {
        Publisher publisher;
        ASSERT_TRUE(publisher.Ok());
        ASSERT_TRUE(PublishAndSee(publisher, symbols, "70"));
    }
    size_t records = GetRealtimeStockStore().Count();
    // The list scrolls: its first ten rows go.
    std::vector<std::string> rows(symbols.begin() + 10, symbols.end());
    LumenfallStockStomp::PoolKeepOnly(std::set<std::string>(rows.begin(), rows.end()), list);

    ASSERT_EQ(Broker()->Request("restart", 120000), "restarted");
    // Both clients notice the drop, report it and go idle; the holds stay.
    ASSERT_TRUE(PumpUntil(Tick, [] { return ConnectedClients() == 0 && Messages::Get().Count(FeedMessage::kStockError) >= 2; }));
    EXPECT_EQ(LumenfallStockPool().HolderCount("2401"), 1u);
    EXPECT_EQ(LumenfallStockPool().HolderCount("2411"), 1u);
    EXPECT_EQ(LumenfallStockPool().HolderCount("2402"), 0u);
    // A row let go while the broker is away is not held either.
    LumenfallStockStomp::PoolUnsubscribe(rows.back(), list);
    rows.pop_back();

    // The screens answer message 48 by asking again for what they show.
    ASSERT_TRUE(SubscribeAll(rows, list, nullptr, 60000));
    ASSERT_TRUE(SubscribeAll({ "2401" }, page));
    EXPECT_EQ(ConnectedClients(), 1); // 30 symbols: one client
    std::vector<std::string> live = rows;
    live.push_back("2401");
    ExpectBrokerSubscriptions(symbols, IdsOf(live));
    // What the store held is still there.
    EXPECT_EQ(GetRealtimeStockStore().Count(), records);
    EXPECT_EQ(MatchOf("2401").compare(0, 3, "70,"), 0);

    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    EXPECT_TRUE(PublishAndSee(publisher, live, "71"));
    // Asking again after the drop counted nobody twice: once both let go,
    // nothing is left on the broker.
    LumenfallStockStomp::PoolForgetSymbols(list);
    EXPECT_EQ(LumenfallStockPool().HolderCount("2401"), 1u);
    LumenfallStockStomp::PoolForgetSymbols(page);
    ExpectBrokerSubscriptions(symbols, {});
}

// How many clients carry each symbol, and on how many its id is live: at
// most one each.
void ExpectCarriedOnce(const std::vector<std::string>& symbols)
{
    for (const std::string& symbol : symbols) {
        int carriers = 0;
        int live = 0;
        LumenfallStockStomp::ForEachClient([&](LumenfallStockStomp& c) {
            carriers += c.HoldsKey(symbol);
            live += c.IsLive(LumenfallStockStomp::IdFor(symbol));
        });
        EXPECT_LE(carriers, 1) << symbol;
        EXPECT_LE(live, 1) << symbol;
    }
}

TEST_F(StockPool, ASymbolIsLiveOnOneClientWhateverTheOrderOfAsking)
{
    // Three screens ask for overlapping sets of symbols, each in its own
    // shuffled order every frame, change their sets, and meet a client that
    // fails half-way (message 48: every screen forgets its ids and asks
    // again, the client's symbols go to whichever client has room).
    const std::vector<std::string> symbols = Symbols(3101, 75);
    struct Screen {
        FeedHolder holder;
        std::set<std::string> wanted;
        std::map<std::string, std::string> ids;
    };
    Screen screens[3];
    std::mt19937 random(49);
    auto pick = [&](size_t count) {
        std::vector<std::string> all = symbols;
        std::shuffle(all.begin(), all.end(), random);
        return std::set<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (Screen& screen : screens) {
            screen.wanted = pick(std::uniform_int_distribution<size_t>(15, 45)(random));
            LumenfallStockStomp::PoolKeepOnly(screen.wanted, screen.holder);
            for (auto it = screen.ids.begin(); it != screen.ids.end();)
                it = screen.wanted.count(it->first) ? std::next(it) : screen.ids.erase(it);
        }
        int frames = 0;
        const int failAt = std::uniform_int_distribution<int>(1, 40)(random);
        ASSERT_TRUE(PumpUntil(Tick, [&] {
            if (++frames == failAt) {
                std::vector<LumenfallStockStomp*> connected;
                LumenfallStockStomp::ForEachClient([&](LumenfallStockStomp& c) {
                    if (c.GetState() == NydraStompClient::Connected)
                        connected.push_back(&c);
                });
                if (!connected.empty()) {
                    size_t victim = std::uniform_int_distribution<size_t>(0, connected.size() - 1)(random);
                    RefMutexLock hold(LumenfallStockPool().Lock());
                    connected[victim]->Close();
                    for (Screen& screen : screens)
                        screen.ids.clear();
                }
            }
            bool all = true;
            for (Screen& screen : screens) {
                std::vector<std::string> order(screen.wanted.begin(), screen.wanted.end());
                std::shuffle(order.begin(), order.end(), random);
                for (const std::string& symbol : order) {
                    std::string id;
                    if (!screen.ids.count(symbol) && LumenfallStockStomp::PoolSubscribe(symbol, id, screen.holder))
                        screen.ids[symbol] = id;
                }
                all = all && screen.ids.size() == screen.wanted.size();
            }
            return all && frames > failAt;
        }, 60000));
        ExpectCarriedOnce(symbols);
    }

    // The broker agrees: one consumer for each symbol some screen holds,
    // none for the others, and one quote reaches the store once.
    Settle();
    std::set<std::string> held;
    for (Screen& screen : screens)
        held.insert(screen.wanted.begin(), screen.wanted.end());
    std::map<std::string, int> consumers = BrokerConsumerCounts(Tick);
    for (const std::string& symbol : symbols) {
        auto found = consumers.find(LumenfallStockStomp::IdFor(symbol));
        EXPECT_EQ(found == consumers.end() ? 0 : found->second, held.count(symbol) ? 1 : 0) << symbol;
    }
    Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    Messages::Get().Clear();
    std::vector<std::string> live(held.begin(), held.end());
    ASSERT_TRUE(PublishAndSee(publisher, live, "33.5"));
    Settle(300);
    for (const std::string& symbol : live)
        EXPECT_EQ(Messages::Get().Count(QuoteMessage::kQuote, LumenfallStockStomp::IdFor(symbol)), 1u) << symbol;
}

// A client with its own address, for servers that misbehave.
class PeerStockClient : public LumenfallStockStomp {
public:
    explicit PeerStockClient(std::string url) : m_url(std::move(url)) { }
    std::string Url() const override { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }

private:
    std::string m_url;
};

bool SubscribeUntilState(NydraStompClient& client, int state, int timeoutMs = 20000)
{
    return PumpUntil([&](float dt) { client.Tick(dt); },
                     [&] {
                         std::string id;
                         static_cast<LumenfallStockStomp&>(client).Subscribe("2330", id);
                         return client.GetState() == state;
                     },
                     timeoutMs);
}

TEST_F(StockPool, RefusedOrUnansweredConnectReturnsToIdleWithAMessage)
{
    {
        SCOPED_TRACE("ERROR frame");
        PeerStockClient client(PeerUrl("/stomp-refuse"));
        ASSERT_TRUE(SubscribeUntilState(client, NydraStompClient::ConnectSent));
        ASSERT_TRUE(PumpUntil([&](float dt) { client.Tick(dt); }, [&] { return client.GetState() == NydraStompClient::Idle; }));
        EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 1u);
    }
    Messages::Get().Clear();
    {
        SCOPED_TRACE("no CONNECTED");
        PeerStockClient client(PeerUrl("/stomp-silent"));
        ASSERT_TRUE(SubscribeUntilState(client, NydraStompClient::ConnectSent));
        client.Tick(NydraStompClient::kConnectReplySeconds / 2);
        EXPECT_EQ(client.GetState(), NydraStompClient::ConnectSent);
        client.Tick(NydraStompClient::kConnectReplySeconds / 2);
        EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
        EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 1u);
        // The next subscription starts over once the back-off has run out.
        std::string id;
        EXPECT_FALSE(client.Subscribe("2330", id));
        EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
        client.Tick(NydraStompClient::kFirstRetrySeconds);
        EXPECT_FALSE(client.Subscribe("2330", id));
        // A connect began; its worker may already have opened the socket.
        EXPECT_GE(client.GetState(), NydraStompClient::Connecting);
    }
}

TEST_F(StockPool, EachFailureDoublesTheBackOffUpToAMinuteAndCONNECTEDEndsIt)
{
    std::string id;
    {
        SCOPED_TRACE("nobody listening");
        PeerStockClient client("ws://127.0.0.1:1/ws");
        ASSERT_TRUE(PumpUntil([&](float dt) { client.Tick(dt); }, [&] {
            client.Subscribe("2330", id);
            return client.RetryDelay() > 0;
        }));
        EXPECT_EQ(client.RetryDelay(), NydraStompClient::kFirstRetrySeconds);
        EXPECT_EQ(client.ConnectAttempts(), 1);
    }
    PeerStockClient client(PeerUrl("/stomp-refuse"));
    for (float delay : { 1.f, 2.f, 4.f, 8.f, 16.f, 32.f, 60.f, 60.f }) {
        SCOPED_TRACE(delay);
        const int attempts = client.ConnectAttempts();
        const size_t failures = Messages::Get().Count(FeedMessage::kStockError);
        // Asked every frame, as the screens ask: one connect, refused.
        ASSERT_TRUE(PumpUntil([&](float dt) { client.Tick(dt); }, [&] {
            client.Subscribe("2330", id);
            return Messages::Get().Count(FeedMessage::kStockError) > failures;
        }));
        EXPECT_EQ(client.ConnectAttempts(), attempts + 1);
        EXPECT_EQ(client.RetryDelay(), delay);
        // However often it is asked, it connects no sooner.
        for (int frame = 0; frame < 50; ++frame) {
            EXPECT_FALSE(client.Subscribe("2330", id));
            client.Tick(0.001f);
        }
        EXPECT_EQ(client.ConnectAttempts(), attempts + 1);
        EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
        client.Tick(delay);
    }
    client.SetUrl(BrokerWsUrl());
    ASSERT_TRUE(SubscribeUntilState(client, NydraStompClient::Connected));
    EXPECT_EQ(client.RetryDelay(), 0.f);
    EXPECT_EQ(client.RetryCountdown(), 0.f);
}

// A feed whose server's certificate does not verify tells the member so:
// message 28 (the global box) with its own text, once for the address
// however often the client tries again, and one line at each attempt naming
// the host and the reason. Nobody listening tells nothing of the kind.
TEST_F(StockPool, ARefusedCertificateIsToldOnceWithItsHostAndReason)
{
    TLSSocket::SetTrustedCertificates(WsPeer()->Text("ca_file"));
    struct Restore {
        ~Restore() { TLSSocket::SetTrustedCertificates(""); }
    } restore;
    auto tls = [](const char* listener) {
        return "wss://localhost:" + std::to_string(WsPeer()->Port(listener)) + "/raw";
    };
    struct Case {
        const char* what;
        std::string url;
        const char* reason; // null: not a refusal
    } cases[] = {
        { "expired", tls("expired_port"), "expired" },
        { "another host's", tls("wrong_host_port"), "CN" },
        { "untrusted root", tls("untrusted_port"), "not correctly signed" },
        { "closed port", "ws://127.0.0.1:1/ws", nullptr },
    };
    const std::string refusedText = GetText(9051);
    ASSERT_FALSE(refusedText.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages::Get().Clear();
        PeerStockClient client(c.url);
        std::string id;
        auto tick = [&](float dt) { client.Tick(dt); };
        testing::internal::CaptureStderr();
        // The first connect fails; after its back-off, the second.
        const bool first = PumpUntil(tick, [&] {
            client.Subscribe("2330", id);
            return client.RetryDelay() > 0;
        });
        client.Tick(client.RetryDelay());
        const bool second = PumpUntil(tick, [&] {
            client.Subscribe("2330", id);
            return client.ConnectAttempts() == 2 && client.RetryDelay() > NydraStompClient::kFirstRetrySeconds;
        });
        const std::string written = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(first && second) << written;
        EXPECT_EQ(Messages::Get().Count(FeedMessage::kOffline), c.reason ? 1u : 0u);
        EXPECT_EQ(Messages::Get().Count(FeedMessage::kOffline, refusedText), c.reason ? 1u : 0u);
        const std::string line = "ERROR: localhost: certificate refused: ";
        size_t lines = 0;
        for (size_t at = written.find(line); at != std::string::npos; at = written.find(line, at + 1)) {
            ++lines;
            EXPECT_NE(written.substr(at, written.find('\n', at) - at).find(c.reason ? c.reason : ""), std::string::npos)
                << written;
        }
        EXPECT_EQ(lines, c.reason ? 2u : 0u) << written;
    }
}

TEST_F(StockPool, ScreensAskingAgainOnMessage48DoNotRestartTheStorm)
{
    // Every client of the pool meets a server that refuses CONNECT. The
    // list answers each message 48 by forgetting its ids and asking again
    // every frame: the first client with room meets its back-off, so three
    // and a half seconds see connects at 0, 1 and 3 s, not one a frame.
    ASSERT_TRUE(PointFeedsAt(BrokerWsUrl(), PeerUrl("/stomp-refuse")));
    FeedHolder list;
    const std::vector<std::string> rows = Symbols(3301, 40);
    std::map<std::string, std::string> ids;
    size_t seen = 0;
    PumpUntil(Tick, [&] {
        size_t failures = Messages::Get().Count(FeedMessage::kStockError);
        if (failures != seen) {
            seen = failures;
            ids.clear();
        }
        for (const std::string& row : rows) {
            std::string id;
            if (!ids.count(row) && LumenfallStockStomp::PoolSubscribe(row, id, list))
                ids[row] = id;
        }
        return false;
    }, 3500);
    ASSERT_TRUE(PointFeedsAt(BrokerWsUrl()));
    int attempts = 0;
    LumenfallStockStomp::ForEachClient([&](LumenfallStockStomp& c) { attempts += c.ConnectAttempts(); });
    EXPECT_GE(attempts, 2);
    EXPECT_LE(attempts, 4);
    EXPECT_LE(Messages::Get().Count(FeedMessage::kStockError), 4u);
    EXPECT_TRUE(ids.empty());
}

TEST_F(StockPool, MessagesForIdsNeverSubscribedMakeNoRecords)
{
    // The server answers a SUBSCRIBE with 200 MESSAGE frames under ids
    // nobody subscribed, then one under the id asked for.
    PeerStockClient client(PeerUrl("/stomp-foreign"));
    ASSERT_TRUE(SubscribeUntilState(client, NydraStompClient::Connected));
    const size_t records = GetRealtimeStockStore().Count();
    const uint64_t rejected = RejectedFeedBodies();
    ASSERT_TRUE(PumpUntil([&](float dt) { client.Tick(dt); }, [&] {
        std::string id;
        client.Subscribe("2330", id);
        return Messages::Get().Count(QuoteMessage::kQuote, "sub-2330") > 0;
    }));
    EXPECT_EQ(GetRealtimeStockStore().Count(), records + 1);
    EXPECT_GE(RejectedFeedBodies() - rejected, 200u);
    EXPECT_EQ(Messages::Get().Count(QuoteMessage::kQuote), 1u);
}

bool g_reachable = true;
bool Reachable() { return g_reachable; }

TEST_F(StockPool, OfflinePostsMessage28OncePerChangeAndQueuesNothing)
{
    // A connect queued by an earlier test finishes first.
    ASSERT_TRUE(PumpUntil([](float) {}, [] { return Scheduler().ReadyCount() + Scheduler().PendingCount() == 0; }));
    SetReachabilityCheck(Reachable);
    g_reachable = false;
    FeedHolder page;
    std::string id;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(LumenfallStockStomp::PoolSubscribe("2330", id, page));
        Tick(0.016f);
    }
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kOffline), 1u);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kOffline, GetText(9039)), 1u);
    EXPECT_EQ(Scheduler().ReadyCount() + Scheduler().PendingCount(), 0u);
    LumenfallStockStomp::ForEachClient([](LumenfallStockStomp& c) { EXPECT_EQ(c.GetState(), NydraStompClient::Idle); });

    g_reachable = true;
    EXPECT_FALSE(LumenfallStockStomp::PoolSubscribe("2330", id, page)); // queues the connect
    g_reachable = false;
    EXPECT_FALSE(LumenfallStockStomp::PoolSubscribe("2330", id, page));
    EXPECT_FALSE(LumenfallStockStomp::PoolSubscribe("2330", id, page));
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kOffline), 2u);
}

TEST_F(StockPool, PoolClosePostsOnlyWhenAsked)
{
    LumenfallStockStomp::PoolClose(false);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 0u);
    LumenfallStockStomp::PoolClose(true);
    EXPECT_EQ(Messages::Get().Count(FeedMessage::kStockError), 1u);
}

} // namespace
