// The token services against the demo service: one bearer token per service,
// the discipline, Voxa and bond-strategy requests, and what their failures
// leave behind.
#include "DemoCenter.h"

#include <algorithm>

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"

#include <functional>
#include <set>

namespace {

// These short names are the ids of the messages that the tests wait for after a token request, one
// for each service.
constexpr int32_t kDisciplineToken = GameCenter::kDisciplineTokenMessage;
constexpr int32_t kVoxaToken = GameCenter::kVoxaTokenMessage;
constexpr int32_t kBondToken = GameCenter::kBondStrategyTokenMessage;
// The numbers here and below are message ids, and some serve two requests: 254 answers
// RequestLogicStrategyHistory and RequestTodayStrategy, 300 answers RequestJokerStrategyHistory
// and RequestJokerHistoryToday, and 316 answers RequestBondStrategies and RequestBrokerStrategy. A
// test therefore can't tell from the id alone which of the two was answered.
constexpr int32_t kStrategyStocks = 251, kStockHistory = 253, kStrategyHistory = 254, kHighLow = 255,
                  kHighLowMatch = 256;
constexpr int32_t kEma23 = 282, kEma5 = 284, kMatch0905 = 285, kSymbolMatch = 286, kHistory = 287,
                  kLongShortState = 290, kHistoryToday = 291, kLongShortList = 294, kLongShortHistory = 295;
constexpr int32_t kCowbearHistory = 288, kTypeHistory = 292, kCowbearMatch = 296, kCowbearKLine = 297,
                  kJokerMatch = 298, kJokerHistory = 299, kJokerStrategy = 300;
constexpr int32_t kBondStrategies = 316, kBondStrategy = 317, kBrokerD101 = 318, kBrokerD102 = 319;
// Unreadable bodies are reported with two different codes. In these tests RequestCowbearKLine and
// RequestCowbearMatch give the data center's code, and the other requests tried with such a body
// give the service code.
constexpr int32_t kServiceNotJson = GameCenter::ResultServiceNotJson;
constexpr int32_t kDataCenterNotJson = GameCenter::ResultDataCenterNotJson;

// The fixture adds three things to the demo center: fetching all three service tokens, replacing
// one setting for the length of a test, and copying a record list for comparison. The tokens
// aren't fetched in set-up, because several tests need to start without them.
class ServiceTokens : public DemoCenter {
protected:
    void FetchTokens()
    {
        // The requests run one after another, each waiting for its own message. A failed ASSERT
        // leaves only this helper and not the calling test, which then goes on without the
        // remaining tokens.
        ASSERT_EQ(Ask([&] { return center->RequestDisciplineToken("t"); }, kDisciplineToken), 0);
        ASSERT_EQ(Ask([&] { return center->RequestVoxaToken("t"); }, kVoxaToken), 0);
        ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, kBondToken), 0);
    }

    // The demo's settings with `key` replaced, for the rest of the test.
    void OverrideSetting(const char* key, const std::string& value)
    {
        // The demo's own settings are the starting point, and the origins of the running service
        // are put in before the chosen key. The key is written last, so replacing WebOrigin or
        // AcademyOrigin itself also works.
        DataNode settings;
        ASSERT_TRUE(settings.Load("demo/client_settings.xml"));
        const std::string web = Origin();
        settings.Child("WebOrigin").value = web;
        settings.Child("AcademyOrigin").value = web;
        settings.Child(key).value = value;
        // The name must be a writable array, because mkdtemp replaces the six X characters in
        // place. A new folder for each call keeps test runs on the same machine from overwriting
        // each other's file.
        char folder[] = "/tmp/vc-token-settings-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        const std::string path = std::string(folder) + "/" + ServiceSettings::kFileName;
        ASSERT_TRUE(settings.Save(path, false, false));
        ServiceSettings::Load(path);
        // The file is removed as soon as Load has returned. It has to go before its folder, since
        // rmdir removes only an empty one.
        unlink(path.c_str());
        rmdir(folder);
        // The flag is set only after the changed settings have been loaded. A failed check further
        // up returns early, and TearDown then has nothing to restore.
        m_overridden = true;
    }

    // ServiceSettings::Load is a static call and isn't tied to this fixture, so a replaced value
    // would carry over into the next tests of the same process. That is why the demo's settings
    // are loaded again here. Googletest runs TearDown even after a fatal failure in the test body.
    void TearDown() override
    {
        if (m_overridden) {
            DataNode settings;
            settings.Load("demo/client_settings.xml");
            char folder[] = "/tmp/vc-token-settings-XXXXXX";
            // A plain condition is used instead of an ASSERT, which would return from TearDown and
            // skip the base class's part at the end.
            if (mkdtemp(folder)) {
                settings.Child("WebOrigin").value = Origin();
                settings.Child("AcademyOrigin").value = Origin();
                settings.Child("FeedOrigin").value = "ws://127.0.0.1:" + std::to_string(HttpPort());
                const std::string path = std::string(folder) + "/" + ServiceSettings::kFileName;
                settings.Save(path, false, false);
                ServiceSettings::Load(path);
                unlink(path.c_str());
                rmdir(folder);
            }
        }
        // The base tear-down comes last, after Origin() and HttpPort() have been used to write the
        // settings.
        DemoCenter::TearDown();
    }

    // The vector holds counted references, so the records can still be read after a later reply
    // has replaced the list. The bond test relies on this when it compares old strategies with new
    // ones.
    template<typename T>
    static std::vector<RefPtr<T>> Records(const RecordList<T>& list)
    {
        std::vector<RefPtr<T>> records;
        for (size_t i = 0; i < list.Count(); ++i)
            records.push_back(list.At(i));
        return records;
    }

private:
    bool m_overridden { false };
};

TEST_F(ServiceTokens, EachServiceGetsItsOwnTokenAndPendingFlag)
{
    EXPECT_FALSE(center->serviceTokenPending);
    // Both requests are sent before any reply is processed, so the two flags are up at the same
    // time and the third stays down.
    ASSERT_TRUE(center->RequestDisciplineToken("t"));
    ASSERT_TRUE(center->RequestVoxaToken("t"));
    EXPECT_TRUE(center->IsServiceTokenPending(GameCenter::DisciplineService));
    EXPECT_TRUE(center->IsServiceTokenPending(GameCenter::VoxaService));
    EXPECT_FALSE(center->IsServiceTokenPending(GameCenter::BondStrategyService));
    EXPECT_TRUE(center->serviceTokenPending);
    // The first answer clears only its own service's flag.
    ASSERT_TRUE(PumpUntil([&] { return Find(kDisciplineToken) || Find(kVoxaToken); }));
    // The replies may arrive in either order, or both before the wait ends. The Voxa flag can be
    // checked only while its answer is still missing; otherwise this step is skipped.
    if (!Find(kVoxaToken)) {
        EXPECT_TRUE(center->IsServiceTokenPending(GameCenter::VoxaService));
        EXPECT_TRUE(center->serviceTokenPending);
    }
    ASSERT_TRUE(PumpUntil([&] { return Find(kDisciplineToken) && Find(kVoxaToken); }));
    EXPECT_EQ(Find(kDisciplineToken)->p1, 0);
    EXPECT_EQ(Find(kVoxaToken)->p1, 0);
    // The common flag stands for all the services together and falls only when the last open token
    // request has been answered.
    EXPECT_FALSE(center->serviceTokenPending);
    EXPECT_FALSE(center->disciplineToken.empty());
    EXPECT_FALSE(center->voxaToken.empty());
    EXPECT_NE(center->disciplineToken, center->voxaToken);
    // Nobody has asked for the bond token yet, so the other two replies must have left it empty.
    EXPECT_TRUE(center->bondStrategyToken.empty());
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, kBondToken), 0);
    EXPECT_FALSE(center->bondStrategyToken.empty());
}

TEST_F(ServiceTokens, AFailedTokenBlocksNoOtherService)
{
    // Replacing this one setting makes the Voxa token request fail, while the other two services
    // keep the settings they need.
    OverrideSetting("VoxaAppSecret", "00000000000000000000000000000000");
    // A known token is put in place first, so that the check below can tell a kept token from one
    // that was cleared or overwritten.
    center->voxaToken = "kept";
    ASSERT_TRUE(center->RequestVoxaToken("t"));
    ASSERT_TRUE(center->RequestDisciplineToken("t"));
    ASSERT_TRUE(center->RequestBondStrategyToken("t"));
    // All three requests are open together. The wait ends only when each one has posted its
    // message, whether it failed or not.
    ASSERT_TRUE(PumpUntil([&] { return Find(kVoxaToken) && Find(kDisciplineToken) && Find(kBondToken); }));
    EXPECT_EQ(Find(kVoxaToken)->p1, 401);
    EXPECT_EQ(center->voxaToken, "kept"); // a failed reply keeps the old token
    EXPECT_EQ(Find(kDisciplineToken)->p1, 0);
    EXPECT_EQ(Find(kBondToken)->p1, 0);
    // A failed answer also ends the waiting. If it didn't, the common flag would stay up after the
    // 401.
    EXPECT_FALSE(center->serviceTokenPending);
    // The discipline and bond tokens are put to use here, which shows that they really work and
    // didn't just arrive.
    EXPECT_EQ(Ask([&] { return center->RequestLogicStrategy("D1", false, "t"); }, kStrategyStocks), 0);
    EXPECT_EQ(Ask([&] { return center->RequestBondStrategies("A123", "t", false); }, kBondStrategies), 0);
}

TEST_F(ServiceTokens, RequestsWithoutTokenOrArgumentSendNothing)
{
    // No token has been fetched at this point, so each call must return false although its
    // arguments are fine. The calls cover all three services.
    EXPECT_FALSE(center->RequestLogicStrategy("D1", true, "t"));
    EXPECT_FALSE(center->RequestEma23("2330", true, "t"));
    EXPECT_FALSE(center->RequestBondStrategies("A1234", "t", true));
    EXPECT_FALSE(center->RequestJokerHistoryToday("907", true, "t"));
    // From here on the tokens exist, so a refusal can only come from the argument. The token
    // messages are cleared because the test ends by requiring that no message was posted.
    FetchTokens();
    ClearMessages();
    EXPECT_FALSE(center->RequestLogicHistory("", true, "t"));
    EXPECT_FALSE(center->RequestLogicHighLowMatch({}, true));
    EXPECT_FALSE(center->RequestEma5Min("", true, "t"));
    // Symbol lists and match bodies must be what they say.
    EXPECT_FALSE(center->RequestJokerMatch("\"2330\"]", true, "t"));
    // The quotes balance in this text, but the bracket would close the list early and start
    // another member. The accepted form is quoted symbols with commas between them, such as
    // "2330","2317" in the Joker test.
    EXPECT_FALSE(center->RequestJokerMatch("\"2330\"],\"x\":[\"1\"", true, "t"));
    EXPECT_FALSE(center->RequestStrategy0905Match("{\"a\":1}", true, "t"));
    // This is valid JSON but an array, while the accepted match bodies are objects such as
    // {"symbols":["2330"]}. The next line tries an object that is cut off.
    EXPECT_FALSE(center->RequestCowbearMatch("[1]", true, true, "t"));
    EXPECT_FALSE(center->RequestCowbearMatch("{\"symbols\":", true, true, "t"));
    EXPECT_EQ(connection->InFlightCount(), 0u);
    // Messages that are still queued are handed over first, so that an empty list really means
    // that nothing was posted.
    Deliver();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ServiceTokens, ExpiredTokenGives401UntilAFreshTokenIsFetched)
{
    // The token is given as a pointer to a member of GameCenter, so that one loop can spoil, renew
    // and compare the token of each service. The rows function gives the size of the list that the
    // request fills.
    struct Family {
        const char* what;
        std::string GameCenter::*token;
        std::function<bool(GameCenter&)> tokenRequest;
        int32_t tokenMessage;
        std::function<bool(GameCenter&)> request;
        int32_t message;
        std::function<size_t(GameCenter&)> rows;
    };
    const Family families[] = {
        { "discipline", &GameCenter::disciplineToken, [](GameCenter& c) { return c.RequestDisciplineToken("t"); },
          kDisciplineToken, [](GameCenter& c) { return c.RequestLogicStrategy("D1", true, "t"); }, kStrategyStocks,
          [](GameCenter& c) { return c.strategyStocks.Count(); } },
        { "voxa", &GameCenter::voxaToken, [](GameCenter& c) { return c.RequestVoxaToken("t"); }, kVoxaToken,
          [](GameCenter& c) { return c.RequestEma23("2330", true, "t"); }, kEma23,
          [](GameCenter& c) { return c.ema23Series.Count(); } },
        { "bond", &GameCenter::bondStrategyToken, [](GameCenter& c) { return c.RequestBondStrategyToken("t"); },
          kBondToken, [](GameCenter& c) { return c.RequestBondStrategies("A1234", "t", true); }, kBondStrategies,
          [](GameCenter& c) { return c.bondStrategies.Count(); } },
    };
    for (const Family& f : families) {
        // The member pointer f.token is read first and then applied to the center. FetchTokens
        // isn't called in this test, so the made-up text is the first token the service gets to
        // see.
        SCOPED_TRACE(f.what);
        (*center).*f.token = "expired";
        EXPECT_EQ(Ask([&] { return f.request(*center); }, f.message), 401);
        // The list has never been filled in this test, so the refused request must leave it empty.
        // The check for more than 0 rows below then proves that the repeated request filled it.
        EXPECT_EQ(f.rows(*center), 0u);
        // The screen asks for a fresh token and repeats its request once.
        EXPECT_EQ(Ask([&] { return f.tokenRequest(*center); }, f.tokenMessage), 0);
        EXPECT_NE((*center).*f.token, "expired");
        EXPECT_EQ(Ask([&] { return f.request(*center); }, f.message), 0);
        EXPECT_GT(f.rows(*center), 0u);
    }
}

TEST_F(ServiceTokens, DisciplineRequestsFillTheirLists)
{
    FetchTokens();
    ASSERT_EQ(Ask([&] { return center->RequestLogicStrategy("D1", true, "t"); }, kStrategyStocks), 0);
    auto stocks = Records(center->strategyStocks);
    ASSERT_EQ(stocks.size(), 5u);
    for (const auto& s : stocks) {
        EXPECT_EQ(s->symbol.size(), 4u);
        EXPECT_EQ(s->datetime, "20240506090500"); // date digits first, as the strategy pages read it
        EXPECT_GT(s->price, 0.f);
    }

    // Stock history appends to the list the screen cleared and keyed by the
    // stock it asks for; a reply for another stock adds nothing.
    center->stockHistory.Clear();
    // The key tells the reply handler which stock the screen is showing. Replies are compared with
    // it, so it has to be set before the request is sent.
    center->stockHistory.SetKey("2330");
    ASSERT_EQ(Ask([&] { return center->RequestLogicHistory("2330", true, "t"); }, kStockHistory), 0);
    ClearMessages();
    // Ask would wait for a message that never comes, so the request is sent directly.
    // PumpUntilIdle lets the reply arrive, and Deliver hands over whatever was posted.
    ASSERT_TRUE(center->RequestLogicHistory("2317", true, "t"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(Find(kStockHistory), nullptr);
    auto history = Records(center->stockHistory);
    // The three rows are those of the first request. The reply for 2317 was readable too, so only
    // its stock can have kept it out.
    ASSERT_EQ(history.size(), 3u);
    for (const auto& row : history)
        EXPECT_EQ(row->symbol, "2330");
    // A row's key begins with the date, and the symbol starts at character 12, after four more
    // characters.
    EXPECT_EQ(history[0]->key.substr(0, 8), "20240506");
    EXPECT_EQ(history[0]->key.substr(12), "2330");

    ASSERT_EQ(Ask([&] { return center->RequestLogicStrategyHistory("D1", 2, true, "t"); }, kStrategyHistory), 0);
    EXPECT_EQ(center->strategyHistory.Count(), 6u); // two days of three stocks
    ASSERT_EQ(Ask([&] { return center->RequestLogicStrategyHistory("D1", 0, true, "t"); }, kStrategyHistory), 0);
    EXPECT_EQ(center->strategyHistory.Count(), 15u); // no query: the service's five days
    // The strategy history is replaced by each reply, unlike the stock history: after 6 and then
    // 15 rows the count is 4 and not 25.
    ASSERT_EQ(Ask([&] { return center->RequestTodayStrategy("D1", true, "t"); }, kStrategyHistory), 0);
    EXPECT_EQ(center->strategyHistory.Count(), 4u);

    // High/low of one stock: the first two entries are no marks.
    {
        // The inner block releases the mutex before the request is sent, since the reply has to
        // fill the same list.
        RefMutexLock lock(center->highLowBySymbol.mutex());
        center->highLowBySymbol.SetKey("2330");
    }
    ASSERT_EQ(Ask([&] { return center->RequestLogicHighLow("2330", true, "t"); }, kHighLow), 0);
    auto marks = Records(center->highLowBySymbol);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(center->highLowBySymbol.Key(), "2330"); // still the stock the marks belong to
    // Newest first.
    EXPECT_EQ(marks[0]->text, "H20240503");
    EXPECT_EQ(marks[1]->text.substr(0, 1), "L");
    EXPECT_EQ(marks[2]->text.substr(0, 1), "H");
    // The text is a letter followed by the date. Both marks begin with "H" and the dates have
    // eight digits each, so comparing the texts as strings also compares the dates.
    EXPECT_GT(marks[0]->text, marks[2]->text);
    for (const auto& m : marks)
        EXPECT_GT(m->high, m->low);

    // A reply for a stock the screen has left: busy off, nothing else.
    {
        RefMutexLock lock(center->highLowBySymbol.mutex());
        center->highLowBySymbol.SetKey("2317");
    }
    ClearMessages();
    // The list is keyed to 2317 by now, while this request asks for 2330 as before. Its reply
    // arrives whole and is dropped because of the key.
    ASSERT_TRUE(center->RequestLogicHighLow("2330", true, "t"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(Count(kHighLow), 0u);
    // The busy state has to end even when the reply is dropped, or a screen would go on showing
    // that it is waiting.
    EXPECT_EQ(Find(UIMessageId::Busy)->p1, 0);
    EXPECT_EQ(center->highLowBySymbol.Count(), 3u);

    // A list of symbols: the pairs end at the first element that is too short.
    ASSERT_EQ(Ask([&] { return center->RequestLogicHighLowMatch({ "2330", "2317" }, true); }, kHighLowMatch), 0);
    auto pairs = Records(center->highLowMatches);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0]->text, "2330");
    EXPECT_EQ(pairs[1]->text, "2317");
    EXPECT_GT(pairs[0]->high, pairs[0]->low);
    // The first element of the shortened reply stays whole and the next one is too short. Of the
    // three symbols asked for only 2454 is left, and it replaces the two pairs from before.
    ASSERT_TRUE(ArmFault("setharyApi/api/logic/highLow/match", "shortrows"));
    ASSERT_EQ(Ask([&] { return center->RequestLogicHighLowMatch({ "2454", "2330", "2317" }, true); },
                  kHighLowMatch),
              0);
    pairs = Records(center->highLowMatches);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->text, "2454");
}

// Failed replies keep what the lists held and report the parse operation's
// code; an empty body is unreadable like a cut-off one.
TEST_F(ServiceTokens, FailuresKeepTheListsAndReportTheirCodes)
{
    FetchTokens();
    // Each family brings its own code for an unreadable body, because the K-line request reports a
    // different one from the other four.
    struct Family {
        const char* path;
        std::function<bool(GameCenter&, const std::string&)> request;
        int32_t message;
        std::function<size_t(GameCenter&)> rows;
        int32_t notJson;
    };
    const Family families[] = {
        { "setharyApi/api/logic/strategy", [](GameCenter& c, const std::string& a) { return c.RequestLogicStrategy(a, false, "t"); },
          kStrategyStocks, [](GameCenter& c) { return c.strategyStocks.Count(); }, kServiceNotJson },
        { "voxaApi/api/ema/5mk", [](GameCenter& c, const std::string& a) { return c.RequestEma5Min(a, false, "t"); }, kEma5,
          [](GameCenter& c) { return c.ema5MinSeries.Count(); }, kServiceNotJson },
        { "voxaApi/api/strategy/strategyLongShort/history",
          [](GameCenter& c, const std::string& a) { return c.RequestLongShortHistory(a, false, "t"); },
          kLongShortHistory, [](GameCenter& c) { return c.strategyHistory.Count(); }, kServiceNotJson },
        { "voxaApi/api/cowbear/kline", [](GameCenter& c, const std::string& a) { return c.RequestCowbearKLine(a, false, "t"); },
          kCowbearKLine, [](GameCenter& c) { return c.cowbearKLine.Count(); }, kDataCenterNotJson },
        { "MarlowenApi/api/logic/strategy",
          [](GameCenter& c, const std::string& a) { return c.RequestBondStrategies(a, "t", false); },
          kBondStrategies, [](GameCenter& c) { return c.bondStrategies.Count(); }, kServiceNotJson },
    };
    // The arguments stand in the same order as the families and are taken by a running index, so a
    // new family needs its argument at the same position here.
    const std::string good[] = { "D1", "2330", "903", "2330", "A1234" };
    size_t i = 0;
    for (const Family& f : families) {
        SCOPED_TRACE(f.path);
        const std::string argument = good[i++];
        ASSERT_EQ(Ask([&] { return f.request(*center, argument); }, f.message), 0);
        const size_t held = f.rows(*center);
        // Keeping an empty list would prove nothing, so the good reply must have brought rows
        // before the faults are tried.
        ASSERT_GT(held, 0u);
        // A fault serves one request only, so it is armed again before each attempt.
        ASSERT_TRUE(ArmFault(f.path, "status500"));
        EXPECT_EQ(Ask([&] { return f.request(*center, argument); }, f.message), 500);
        EXPECT_EQ(f.rows(*center), held);
        for (const char* fault : { "truncated", "empty" }) {
            ASSERT_TRUE(ArmFault(f.path, fault));
            EXPECT_EQ(Ask([&] { return f.request(*center, argument); }, f.message), f.notJson) << fault;
            EXPECT_EQ(f.rows(*center), held) << fault;
        }
    }
    // Appending lists keep their rows too.
    center->stockHistory.Clear();
    center->stockHistory.SetKey("2330");
    ASSERT_EQ(Ask([&] { return center->RequestLogicHistory("2330", false, "t"); }, kStockHistory), 0);
    for (const char* fault : { "truncated", "empty" }) {
        ASSERT_TRUE(ArmFault("setharyApi/api/logic/history/2330", fault));
        EXPECT_EQ(Ask([&] { return center->RequestLogicHistory("2330", false, "t"); }, kStockHistory),
                  kServiceNotJson) << fault;
    }
    // The good reply added 3 rows, and neither of the two failed ones added or removed any.
    EXPECT_EQ(center->stockHistory.Count(), 3u);
    // A path argument stays inside its segment: unencoded, the dots would
    // lead back to the series of 2330.
    EXPECT_EQ(Ask([&] { return center->RequestEma23("../23/2330", false, "t"); }, kEma23), 404);
    // Nothing in this test has filled this list before, so a single row would mean that the
    // request had reached the series of 2330.
    EXPECT_EQ(center->ema23Series.Count(), 0u);
}

TEST_F(ServiceTokens, VoxaSeriesMatchesAndLongShortState)
{
    FetchTokens();
    ASSERT_EQ(Ask([&] { return center->RequestEma23("2330", true, "t"); }, kEma23), 0);
    auto daily = Records(center->ema23Series);
    // One point per candle day, the list keyed to the symbol asked for.
    ASSERT_GT(daily.size(), 30u);
    // The key is set by the reply here. The test didn't set it beforehand, unlike the history
    // lists, which the screen keys itself.
    EXPECT_EQ(center->ema23Series.Key(), "2330");
    EXPECT_EQ(daily.back()->text, "20240506");
    EXPECT_GT(daily.back()->ema, 0.f);
    ASSERT_EQ(Ask([&] { return center->RequestEma5Min("2330", true, "t"); }, kEma5), 0);
    // Yesterday's steps and today's, 09:05 among them.
    auto minutes = Records(center->ema5MinSeries);
    ASSERT_FALSE(minutes.empty());
    EXPECT_EQ(minutes.front()->text.substr(0, 8), "20240503");
    // The text is the date followed by hours and minutes, so 09:05 on 6 May 2024 reads
    // "202405060905". The search goes over the whole list, because the position depends on how
    // many steps come before it.
    EXPECT_TRUE(std::any_of(minutes.begin(), minutes.end(), [](const auto& r) { return r->text == "202405060905"; }));

    ASSERT_EQ(Ask([&] { return center->RequestStrategy0905Match("\"2330\",\"2317\",\"9999\"", true, "t"); },
                  kMatch0905),
              0);
    // A symbol without a match gets no entry: three were asked for, and 9999 is left out.
    ASSERT_EQ(center->strategy0905Matches.size(), 2u);
    EXPECT_EQ(center->strategy0905Matches[0].symbol, "2330");
    EXPECT_NE(center->strategy0905Matches[0].strategy_id, 0);
    ASSERT_EQ(Ask([&] { return center->RequestLongShortSymbolMatch("\"2330\"", true, "t"); }, kSymbolMatch), 0);
    ASSERT_EQ(center->longShortSymbolMatches.size(), 1u);
    EXPECT_EQ(center->longShortSymbolMatches[0]->text, "2330");
    EXPECT_EQ(center->longShortSymbolMatches[0]->strategyIds.size(), 7u); // "9xx,9xx"

    // 2330 has no short matches: that list stays empty, the others fill.
    ASSERT_EQ(Ask([&] { return center->RequestLongShortState("2330", true, "t"); }, kLongShortState), 0);
    // One reply fills three lists at once. Each is checked, so that an empty part can't keep the
    // parts after it from being read.
    ASSERT_EQ(center->longMatches.Count(), 5u);
    EXPECT_EQ(center->longMatches.At(0)->strategyIds, "903");
    EXPECT_EQ(center->longMatches.At(0)->text.substr(0, 8), "20240503");
    EXPECT_EQ(center->shortMatches.Count(), 0u);
    ASSERT_EQ(center->shortBuySellLogs.Count(), 4u);
    EXPECT_EQ(center->shortBuySellLogs.At(0)->strategyId, 905);
    EXPECT_EQ(center->shortBuySellLogs.At(0)->status, 1);

    // Today's history and the long/short lists give the symbols text too.
    ASSERT_EQ(Ask([&] { return center->RequestStrategyHistoryToday("905", true, "t", 7); }, kHistoryToday), 0);
    EXPECT_EQ(Find(kHistoryToday)->p2, 7);
    EXPECT_EQ(center->strategyHistory.Count(), 4u);
    // Four symbols of four characters and three commas make 19 characters, which also rules out a
    // trailing comma.
    EXPECT_EQ(center->stockListSymbols.size(), 4u * 4 + 3);
    for (const char* id : { "903", "910" }) {
        SCOPED_TRACE(id);
        ASSERT_EQ(Ask([&] { return center->RequestLongShortList(id, true, "t", 3); }, kLongShortList), 0);
        EXPECT_EQ(Find(kLongShortList)->p2, 3);
        // Both strategies go through the same checks, and the list is replaced each time, so each
        // round finds 4 rows that carry its own id.
        auto rows = Records(center->strategyHistory);
        ASSERT_EQ(rows.size(), 4u);
        for (const auto& r : rows) {
            EXPECT_EQ(r->id, id);
            EXPECT_TRUE(r->current_match);
        }
        // The last row's key has twelve zeros where other keys have their date and time.
        EXPECT_EQ(rows[3]->key.substr(0, 12), "000000000000");
        EXPECT_EQ(center->stockListSymbols.size(), 4u * 4 + 3);
    }
    ASSERT_EQ(Ask([&] { return center->RequestLongShortHistory("903", true, "t"); }, kLongShortHistory), 0);
    auto reversed = Records(center->strategyHistory);
    // The list has the opposite order to the reply, so it runs from the oldest day to the newest.
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(reversed[0]->key.substr(0, 8), "20240502"); // the oldest reply row came last
    EXPECT_EQ(reversed[2]->key.substr(0, 8), "20240506");
}

TEST_F(ServiceTokens, StrategyHistoriesOfAStockAreFilteredAndKeyed)
{
    FetchTokens();
    center->stockHistory.Clear();
    {
        RefMutexLock lock(center->stockHistory.mutex());
        center->stockHistory.SetKey("2330");
    }
    ASSERT_EQ(Ask([&] { return center->RequestStrategyHistory("2330", "901", true, "t"); }, kHistory), 0);
    // The strategy's id is sent as text and comes back as a number in p2.
    EXPECT_EQ(Find(kHistory)->p2, 901);
    EXPECT_EQ(center->stockHistory.Count(), 3u); // no multiples: all pass
    // With both multiples set, the history is filtered before it is added. The count below stays
    // at 3 because the three rows of strategy 901 don't pass.
    center->upMultiple = 100;
    center->downMultiple = 100;
    ASSERT_EQ(Ask([&] { return center->RequestStrategyHistory("2330", "901", true, "t"); }, kHistory), 0);
    EXPECT_EQ(center->stockHistory.Count(), 3u); // 901 below the up multiple: dropped
    // With a down multiple of 0, the up multiple of 100 drops nothing by itself. The three rows of
    // strategy 905 are added to the three already there, which makes 6.
    center->downMultiple = 0;
    ASSERT_EQ(Ask([&] { return center->RequestStrategyHistory("2330", "905", true, "t"); }, kHistory), 0);
    EXPECT_EQ(center->stockHistory.Count(), 6u); // without a down multiple every record passes
    // The filter is switched off again, so that the counts below depend only on the replies.
    center->upMultiple = 0;

    ASSERT_EQ(Ask([&] { return center->RequestCowbearHistory("2330", true, true, "t"); }, kCowbearHistory), 0);
    EXPECT_EQ(center->stockHistory.Count(), 7u); // today: one row
    ASSERT_EQ(Ask([&] { return center->RequestJokerHistory("2330", "907", true, "t"); }, kJokerHistory), 0);
    EXPECT_EQ(Find(kJokerHistory)->p2, 907);
    // This list keeps growing in this test: 6 rows, one more from today's cowbear history and two
    // from the Joker history make 9.
    EXPECT_EQ(center->stockHistory.Count(), 9u);

    // The screen has moved to another stock: the replies are dropped.
    {
        RefMutexLock lock(center->stockHistory.mutex());
        center->stockHistory.SetKey("2317");
    }
    ClearMessages();
    // The three requests are sent together and without Ask, because none of them should post its
    // message once the key has changed to 2317.
    ASSERT_TRUE(center->RequestStrategyHistory("2330", "901", true, "t"));
    ASSERT_TRUE(center->RequestJokerHistory("2330", "907", true, "t"));
    ASSERT_TRUE(center->RequestCowbearHistory("2330", false, true, "t"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    // Adding up the three counts lets one check cover all the messages, since the sum is 0 only if
    // each count is 0.
    EXPECT_EQ(Count(kHistory) + Count(kJokerHistory) + Count(kCowbearHistory), 0u);
    EXPECT_EQ(center->stockHistory.Count(), 9u);
}

TEST_F(ServiceTokens, CowbearAndJokerReplies)
{
    FetchTokens();
    // No trading day: the all-day path whatever the clock says.
    center->isTradingDay = false;
    ASSERT_EQ(Ask([&] { return center->RequestCowbearTypeHistory("801", true, true, "t", 5); }, kTypeHistory), 0);
    EXPECT_EQ(Find(kTypeHistory)->p2, 5);
    auto rows = Records(center->strategyHistory);
    ASSERT_EQ(rows.size(), 4u);
    // The rows from "historys" stand in front of those whose key has zeros for the time, and the
    // checks by index below rely on that order.
    EXPECT_EQ(rows[0]->key.substr(0, 8), "20240503"); // from "historys"
    EXPECT_EQ(rows[2]->key.substr(0, 12), "000000000000");
    EXPECT_TRUE(rows[2]->current_match); // icon "8" is the strategy's type
    EXPECT_FALSE(rows[3]->current_match); // icon "0"
    EXPECT_EQ(center->stockListSymbols.size(), 4u * 4 + 3);

    ASSERT_EQ(Ask([&] { return center->RequestCowbearMatch("{\"symbols\":[\"2330\"]}", true, true, "t"); },
                  kCowbearMatch),
              0);
    // The reply is kept as raw text and not split into records, so only its first ten characters
    // are compared, up to the opening of the first entry.
    EXPECT_EQ(center->cowbearMatchText.substr(0, 10), "{\"data\":[{");
    const std::string kept = center->cowbearMatchText;
    ASSERT_EQ(Ask([&] { return center->RequestCowbearMatch("{\"symbols\":[\"2317\"]}", false, true, "t"); },
                  kCowbearMatch),
              0);
    // This request passes false as its second argument and asks for another symbol. Its reply is a
    // success, but the stored text must stay that of 2330.
    EXPECT_EQ(center->cowbearMatchText, kept);
    ASSERT_EQ(Ask([&] { return center->RequestCowbearMatch("{\"symbols\":[]}", true, true, "t"); }, kCowbearMatch),
              0);
    EXPECT_EQ(center->cowbearMatchText, "{\"data\":[]}");
    // The path of a match request contains the symbol, so the fault is armed for 2330 and the
    // request has to ask for exactly that stock.
    ASSERT_TRUE(ArmFault("voxaApi/api/cowbear/match/2330", "truncated"));
    EXPECT_EQ(Ask([&] { return center->RequestCowbearMatch("{\"symbols\":[\"2330\"]}", true, true, "t"); },
                  kCowbearMatch),
              kDataCenterNotJson);
    // The empty result of the request before is still there, so the cut-off body neither replaced
    // the text nor cleared it.
    EXPECT_EQ(center->cowbearMatchText, "{\"data\":[]}");

    ASSERT_EQ(Ask([&] { return center->RequestCowbearKLine("2330", true, "t"); }, kCowbearKLine), 0);
    ASSERT_EQ(center->cowbearKLine.Count(), 6u);
    // One character stands in front of the date in each text, so the comparison starts at the
    // second one.
    EXPECT_EQ(center->cowbearKLine.At(5)->text.substr(1), "20240502");
    EXPECT_EQ(center->cowbearKLine.Key(), "2330");

    ASSERT_EQ(Ask([&] { return center->RequestJokerMatch("\"2330\",\"2317\"", true, "t"); }, kJokerMatch), 0);
    ASSERT_EQ(center->jokerMatches.size(), 2u);
    EXPECT_EQ(center->jokerMatches[1].symbol, "2317");

    ASSERT_EQ(Ask([&] { return center->RequestJokerStrategyHistory("907", true, "t"); }, kJokerStrategy), 0);
    // On success p2 carries the strategy's number. After the server error below it is 0, and it is
    // also 0 for today's history, so a receiver can't always rely on it.
    EXPECT_EQ(Find(kJokerStrategy)->p2, 907);
    EXPECT_EQ(center->strategyHistory.Count(), 3u);
    ASSERT_TRUE(ArmFault("voxaApi/api/strategy/joker/history/907", "status500"));
    EXPECT_EQ(Ask([&] { return center->RequestJokerStrategyHistory("907", true, "t"); }, kJokerStrategy), 500);
    EXPECT_EQ(Find(kJokerStrategy)->p2, 0);
    EXPECT_EQ(center->strategyHistory.Count(), 3u);
    ASSERT_EQ(Ask([&] { return center->RequestJokerHistoryToday("907", true, "t"); }, kJokerStrategy), 0);
    EXPECT_EQ(Find(kJokerStrategy)->p2, 0);
    // Today's history goes into the same list as the strategy history and has the same number of
    // rows here, so the marks of its rows are checked as well.
    rows = Records(center->strategyHistory);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->current_match);
    EXPECT_FALSE(rows[1]->current_match);
}

TEST_F(ServiceTokens, BondStrategies)
{
    FetchTokens();
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategies("A1234", "t", true); }, kBondStrategies), 0);
    // These references are kept for the whole test, since the list itself is refilled several
    // times below.
    auto strategies = Records(center->bondStrategies);
    // The bonds listed on the day: real bonds, each named after its stock.
    ASSERT_EQ(strategies.size(), 3u);
    std::set<std::string> codes;
    for (const auto& s : strategies) {
        EXPECT_EQ(s->strategyId, "A1234");
        codes.insert(s->text10001);
        // A bond's code is its stock's symbol plus one more digit: 26034 belongs to 2603.
        EXPECT_EQ(s->text10001.substr(0, 4), s->text10003);
        EXPECT_TRUE(s->flag10023);
        EXPECT_FLOAT_EQ(s->float10036, 100.f);
        EXPECT_EQ(s->int10040, 5); // five-year bonds
    }
    EXPECT_EQ(codes, (std::set<std::string> { "26034", "26107", "26184" }));
    // The group is the first four characters: the same strategies.
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategies("A123", "t", true); }, kBondStrategies), 0);
    EXPECT_EQ(center->bondStrategies.At(0)->text10001, strategies[0]->text10001);
    // The strategy id is the argument of the request and not a property of the bond, so the same
    // bonds now carry "A123" instead of "A1234".
    EXPECT_EQ(center->bondStrategies.At(0)->strategyId, "A123");
    ASSERT_TRUE(ArmFault("MarlowenApi/api/logic/strategy", "norows"));
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategies("NONE", "t", true); }, kBondStrategies), 0);
    // A readable reply without rows empties the list. That differs from a failed reply, which
    // keeps it.
    EXPECT_EQ(center->bondStrategies.Count(), 0u);

    ASSERT_EQ(Ask([&] { return center->RequestBondStrategy(strategies[1]->text10001, "t", true); }, kBondStrategy),
              0);
    ASSERT_TRUE(center->bondStrategy);
    EXPECT_EQ(center->bondStrategy->text10001, strategies[1]->text10001);
    // This bond was asked for by its own code and not through a strategy, so its strategy id stays
    // empty. The figures must agree with those from the list.
    EXPECT_EQ(center->bondStrategy->strategyId, "");
    EXPECT_FLOAT_EQ(center->bondStrategy->float10013, strategies[1]->float10013);
    // The failing request asks for a different bond than the one held, so the check below would
    // notice if the record had been exchanged.
    ASSERT_TRUE(ArmFault("MarlowenApi/api/logic", "truncated"));
    EXPECT_EQ(Ask([&] { return center->RequestBondStrategy(strategies[0]->text10001, "t", true); }, kBondStrategy),
              kServiceNotJson);
    EXPECT_EQ(center->bondStrategy->text10001, strategies[1]->text10001);

    // The broker strategy is reported with the same message id as the bond strategies. It also
    // writes the symbols text: three symbols of four characters and two commas make 14.
    ASSERT_EQ(Ask([&] { return center->RequestBrokerStrategy("D101", "t", true); }, kBondStrategies), 0);
    EXPECT_EQ(center->stockListSymbols.size(), 3u * 4 + 2);
    const std::string symbols = center->stockListSymbols;
    ASSERT_TRUE(ArmFault("MarlowenApi/api/logic/broker/strategy", "empty"));
    EXPECT_EQ(Ask([&] { return center->RequestBrokerStrategy("D101", "t", true); }, kBondStrategies),
              kServiceNotJson);
    EXPECT_EQ(center->stockListSymbols, symbols);

    // The two fixed broker strategies fill their own lists.
    ASSERT_EQ(Ask([&] { return center->RequestBrokerStrategyD101("t", true); }, kBrokerD101), 0);
    ASSERT_EQ(center->brokerStrategyD101.Count(), 3u);
    // The second list is still empty at this point, which shows that the first reply wrote only to
    // its own list.
    EXPECT_EQ(center->brokerStrategyD102.Count(), 0u);
    auto overBuy = center->brokerStrategyD101.At(0);
    EXPECT_EQ(overBuy->datetime, "2024-05-06");
    EXPECT_GT(overBuy->value10031, 0.f);
    EXPECT_GT(overBuy->value10033, overBuy->value10034);
    EXPECT_GT(overBuy->value10032, 0.0);
    ASSERT_EQ(Ask([&] { return center->RequestBrokerStrategyD102("t", true); }, kBrokerD102), 0);
    EXPECT_EQ(center->brokerStrategyD102.Count(), 3u);
    // The first two symbols of each list are joined before they are compared, so the lists may
    // share one of them and still count as different.
    EXPECT_NE(center->brokerStrategyD102.At(0)->symbol + center->brokerStrategyD102.At(1)->symbol,
              overBuy->symbol + center->brokerStrategyD101.At(1)->symbol);
}

} // namespace
