// The quote store: routing of bodies by destination and the UI messages it
// posts.
#include "RealtimeFixtures.h"

#include "net/RealtimeStockStore.h"
#include "ui/CustomUIManager.h"
#include "ui/UI.h"

#include <functional>

namespace {

using namespace realtime_test;

class RealtimeStockStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTaiwanClock(10, 0);
        PostedMessages().clear();
        store.ReloadDestinations();
    }

    RealtimeStockStore store;
};

// Every destination row: what is filed where, and the message that follows.
TEST_F(RealtimeStockStoreTest, DispatchFilesEachDestinationAndPostsItsMessage)
{
    const std::string quote = Envelope(QuoteContent(MatchAt(9, 30, 1), "77"));
    const std::string five = Envelope("{\"depthBuy\":\"99.9,10\",\"depthSell\":\"100,20\",\"dayHighLow\":\"101,98\"}");
    using Check = std::function<bool(const LumenfallStock&)>;
    struct Row {
        std::string destination;
        std::string body;
        int message;
        int64_t second;
        Check check;
    } rows[] = {
        { GetText(4103), "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[\"1,1,1,0,20240506090001,1,1,1\"]}", 46, 0,
          [](const LumenfallStock& s) { return s.TickProgress() == 0 && s.Text().find("\"match\"") != std::string::npos; } },
        { GetText(4104), "12345", 45, 0, [](const LumenfallStock& s) { return s.HasPlainValue() && s.PlainValueText() == "12345"; } },
        { "/topic/mk", "{\"kbars\":[]}", 49, 0, [](const LumenfallStock& s) { return s.GetKBarsText(1) == "{\"kbars\":[]}"; } },
        { GetText(4111), "{\"symbol\":\"2330\",\"sell\":\"3\",\"buy\":\"4\",\"total\":\"7\"}", 47, 0,
          [](const LumenfallStock& s) { return s.Buy() == "4" && s.Sell() == "3" && s.Total() == "7"; } },
        { GetText(3211), "sellbuy", 51, 0, [](const LumenfallStock& s) { return s.GetSellBuyMinutesText() == "sellbuy"; } },
        { GetText(3201) + "1", "k1", 50, 0, [](const LumenfallStock& s) { return s.GetKBarsText(1) == "k1"; } },
        { GetText(3201) + "5", "k5", 52, 0, [](const LumenfallStock& s) { return s.GetKBarsText(5) == "k5"; } },
        { GetText(3201) + "15", "k15", 53, 0, [](const LumenfallStock& s) { return s.GetKBarsText(15) == "k15"; } },
        { GetText(3201) + "30", "k30", 54, 0, [](const LumenfallStock& s) { return s.GetKBarsText(30) == "k30"; } },
        { GetText(3201) + "60", "k60", 55, 0, [](const LumenfallStock& s) { return s.GetKBarsText(60) == "k60"; } },
        { GetText(3201) + "3", "k3", 45, 0, [](const LumenfallStock& s) { return s.GetKBarsText(3).empty() && s.GetKBarsText(1).empty(); } },
        { GetText(3202), "daily", 56, 0, [](const LumenfallStock& s) { return s.DailyKLineText() == "daily"; } },
        { GetText(3205), "corp", 57, 0, [](const LumenfallStock& s) { return s.CorporateText() == "corp"; } },
        { GetText(3203), "weekly", 58, 0, [](const LumenfallStock& s) { return s.WeeklyKLineText() == "weekly"; } },
        { GetText(3204), "monthly", 59, 0, [](const LumenfallStock& s) { return s.MonthlyKLineText() == "monthly"; } },
        { GetText(4102) + "2330", five, 67, 0,
          [](const LumenfallStock& s) { return s.DepthBuy() == "99.9,10" && s.DepthSell() == "100,20" && s.DayHighLow() == "101,98"; } },
        { "/topic/quote.2330", quote, 45, 1, [](const LumenfallStock& s) { return s.Match() == MatchAt(9, 30, 1) + ",77"; } },
        // Only the exact minute-bar topic and the symbol's own best-five
        // topic are theirs; the rest are quotes.
        { "/topic/mk2", quote, 45, 1, [](const LumenfallStock& s) { return s.GetKBarsText(1).empty() && !s.Match().empty(); } },
        { GetText(4102) + "2317", quote, 45, 1, [](const LumenfallStock& s) { return s.DepthBuy().empty() && !s.Match().empty(); } },
    };
    for (const Row& row : rows) {
        store.Clear();
        PostedMessages().clear();
        store.Dispatch("sub-2330", row.destination, row.body, 2);
        ASSERT_EQ(store.Count(), 1u) << row.destination;
        LumenfallStock* record = store.GetOrCreate("2330");
        EXPECT_EQ(record->Name(), "sub-2330") << row.destination;
        EXPECT_TRUE(row.check(*record)) << row.destination;
        ASSERT_EQ(PostedMessages().size(), 1u) << row.destination;
        const Posted& posted = PostedMessages()[0];
        EXPECT_EQ(posted.id, row.message) << row.destination;
        EXPECT_EQ(posted.p2, row.second) << row.destination;
        EXPECT_EQ(posted.manager, 2) << row.destination;
        EXPECT_EQ(posted.name, "sub-2330") << row.destination;
    }
}

TEST_F(RealtimeStockStoreTest, BodySymbolWinsForHistoryAndBuySell)
{
    store.DispatchMessage("sub-9999", GetText(4103), "{\"exchange\":\"TSE\",\"symbol\":\"2317\",\"match\":[]}");
    store.DispatchMessage("sub-9999", GetText(4111), "{\"symbol\":\"2454\",\"buy\":\"1\"}");
    store.DispatchMessage("sub-9999", GetText(4111), "{\"buy\":\"1\"}");
    EXPECT_EQ(store.Count(), 3u);
    EXPECT_EQ(store.GetOrCreate("2317")->Text(), "{\"exchange\":\"TSE\",\"symbol\":\"2317\",\"match\":[]}");
    EXPECT_EQ(store.GetOrCreate("2454")->Buy(), "1");
    EXPECT_EQ(store.GetOrCreate("")->Name(), "sub-");
    ASSERT_EQ(PostedMessages().size(), 3u);
    EXPECT_EQ(PostedMessages()[0].name, "sub-2317");
    EXPECT_EQ(PostedMessages()[0].manager, kAllUIManagers);
    EXPECT_EQ(PostedMessages()[2].name, "sub-");
}

// A screen of a window that notes the quote messages it is offered.
class QuoteScreen : public UI {
public:
    std::string ClassName() const override { return "QuoteScreen"; }
    UI* New() const override { return new QuoteScreen; }
    void OnMessage(UIMessage& message, bool& handled) override
    {
        if (message.id == QuoteMessage::kQuote)
            seen.push_back(reinterpret_cast<const char*>(intptr_t(message.p1)));
        handled = false;
    }
    std::vector<std::string> seen;
};

// Through a real window manager: the message names the symbol by its own
// copy, so a page change that clears the store between the post and its
// delivery leaves nothing dangling (ASan watches the read).
TEST_F(RealtimeStockStoreTest, PostedNameOutlivesTheRecords)
{
    SetUIBroadcastObserver(nullptr);
    CustomUIManager manager;
    UIManager* previous = UIManager::Current();
    UIManager::SetCurrent(&manager);
    auto* screen = new QuoteScreen;
    manager.AddScreen(screen);
    UIManager::SetCurrent(previous);

    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 30), "1")));
    store.Dispatch("sub-2317", "/topic/quote.2317", Envelope(QuoteContent(MatchAt(9, 30), "1")), manager.Id() + 100);
    store.Clear();
    EXPECT_EQ(manager.PendingMessages(), 1u);
    manager.Update(0);
    EXPECT_EQ(screen->seen, (std::vector<std::string> { "sub-2330" }));
    SetUIBroadcastObserver(Capture);
    screen->Release();
    manager.Update(0);
}

TEST_F(RealtimeStockStoreTest, ProducersShareARecordAndCopyTicksCreatesNone)
{
    LumenfallStock* record = store.GetOrCreate("2330");
    store.Dispatch("sub-2330", GetText(4103),
                   "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[\"1,1,1,0,20240506090001,1,1,1\"]}", 1);
    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 0, 2), "")));
    EXPECT_EQ(store.GetOrCreate("2330"), record);
    record->BuildTickList();
    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 0, 3), "2")));

    std::vector<StockTick> ticks;
    store.CopyTicks("2330", ticks);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1].seq, 2);

    std::vector<StockTick> untouched(3);
    store.CopyTicks("1101", untouched);
    EXPECT_EQ(untouched.size(), 3u);
    EXPECT_EQ(store.Count(), 1u);

    store.DispatchMessage("sub-2330", GetText(3202), "daily");
    store.ResetAll();
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_TRUE(record->Ticks().empty());
    EXPECT_TRUE(record->DailyKLineText().empty());
    EXPECT_FALSE(record->Match().empty());
}

// A market's worth of symbols, filed in turn (the table grows many times on
// the way): each keeps its own record, made once, with its own price, and
// an emptied store starts again from nothing.
TEST_F(RealtimeStockStoreTest, EverySymbolOfAMarketKeepsItsOwnRecord)
{
    constexpr int kSymbols = 5000;
    std::vector<LumenfallStock*> records;
    for (int i = 0; i < kSymbols; ++i) {
        const std::string symbol = std::to_string(1101 + i);
        records.push_back(store.GetOrCreate(symbol));
        const std::string match = std::to_string(10 + i) + ".5,1,1,0,20240506090001,1,1";
        store.DispatchMessage("sub-" + symbol, "/topic/quote." + symbol, Envelope(QuoteContent(match, "1")));
    }
    EXPECT_EQ(store.Count(), size_t(kSymbols));
    for (int i = 0; i < kSymbols; ++i) {
        const std::string symbol = std::to_string(1101 + i);
        ASSERT_EQ(store.GetOrCreate(symbol), records[size_t(i)]) << symbol;
        EXPECT_EQ(records[size_t(i)]->Name(), "sub-" + symbol);
        EXPECT_EQ(records[size_t(i)]->Match().rfind(std::to_string(10 + i) + ".5,", 0), 0u)
            << symbol << ": " << records[size_t(i)]->Match();
    }
    EXPECT_EQ(store.Count(), size_t(kSymbols));
    std::vector<StockTick> untouched(1);
    store.CopyTicks("99999", untouched);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_EQ(store.Count(), size_t(kSymbols));

    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.CopyTicksFrom("1101", 0, untouched), 0u);
    EXPECT_TRUE(store.GetOrCreate("1101")->Match().empty());
    EXPECT_EQ(store.Count(), 1u);
}

// A quote's match is read by its non-empty fields: doubled, leading and
// trailing commas change no figure of the trade it appends, and a match of
// fewer than seven fields appends none.
TEST_F(RealtimeStockStoreTest, EmptyFieldsOfAMatchChangeNoFigure)
{
    struct Case {
        const char* match;
        bool appended;
    } cases[] = {
        { "100.5,5,1200,0,20240506093001,99.9,100", true },
        { ",100.5,5,,1200,0,20240506093001,,99.9,100,", true },
        { ",,100.5,,,5,1200,0,20240506093001,99.9,100,,", true },
        { "100.5,,5,,1200,,0,,20240506093001", false },
        { ",,,,,,,,", false },
    };
    for (const Case& c : cases) {
        store.Clear();
        LumenfallStock* record = store.GetOrCreate("2330");
        record->SetTickHistory("{\"symbol\":\"2330\"}");
        record->BuildTickList();
        store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(c.match, "77")));
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        EXPECT_EQ(record->GetMatch(price, volume, total, value3, time, bid, ask), c.appended) << c.match;
        if (!c.appended) {
            EXPECT_TRUE(record->Ticks().empty()) << c.match;
            continue;
        }
        ASSERT_EQ(record->Ticks().size(), 1u) << c.match;
        const StockTick& tick = record->Ticks()[0];
        EXPECT_EQ(tick.seq, 77) << c.match;
        EXPECT_EQ(tick.TimeText(), "2024/05/06 09:30:01") << c.match;
        EXPECT_EQ(time, "20240506093001") << c.match;
        EXPECT_DOUBLE_EQ(price, 100.5) << c.match;
        EXPECT_EQ(volume, 5) << c.match;
        EXPECT_EQ(total, 1200) << c.match;
        EXPECT_DOUBLE_EQ(bid, 99.9) << c.match;
        EXPECT_DOUBLE_EQ(ask, 100) << c.match;
        EXPECT_EQ(tick.BuyVolume(), 5) << c.match;
    }
}

// Two symbols' bodies in turn: each trade is priced at its own symbol's best
// levels, a side its best-five body leaves out taken from the depth that
// symbol holds, and a quote without a sequence number after another symbol's
// with one carries none.
TEST_F(RealtimeStockStoreTest, EachSymbolsTradesTakeItsOwnBestLevelsAndSequence)
{
    for (const char* symbol : { "2330", "2603" }) {
        LumenfallStock* record = store.GetOrCreate(symbol);
        record->SetTickHistory(std::string("{\"symbol\":\"") + symbol + "\"}");
        record->BuildTickList();
        // The session, from a quote before the open.
        store.DispatchMessage(std::string("sub-") + symbol, std::string("/topic/quote.") + symbol,
                              Envelope(QuoteContent(MatchAt(8, 59))));
    }
    auto five = [&](const std::string& symbol, int second, const std::string& head, const char* buy,
                    const char* sell) {
        std::string body = "{\"time\":\"2024050609300" + std::to_string(second) + "\",\"seq\":\""
            + std::to_string(second) + "\",\"match\":\"" + head + "\"";
        if (buy)
            body += std::string(",\"depthBuy\":\"") + buy + "\"";
        if (sell)
            body += std::string(",\"depthSell\":\"") + sell + "\"";
        store.DispatchMessage("sub-" + symbol, GetText(4102) + symbol, Envelope(body + "}"));
    };
    five("2330", 1, "600,1,1,0", "599,5,598,1", "601,3");
    five("2603", 1, "50,2,2,0", "49.9,5", "50.1,3,50.2,9");
    five("2330", 2, "601,1,2,0", "598,5", nullptr);
    five("2603", 2, "50.1,1,3,0", nullptr, "50.2,3");
    five("2330", 3, "598,1,3,0", nullptr, nullptr);
    auto levels = [&](const char* symbol) {
        std::vector<std::pair<double, double>> seen;
        std::vector<StockTick> ticks;
        store.CopyTicks(symbol, ticks);
        for (const StockTick& tick : ticks)
            seen.emplace_back(tick.bid, tick.ask);
        return seen;
    };
    using Levels = std::vector<std::pair<double, double>>;
    EXPECT_EQ(levels("2330"), (Levels { { 599, 601 }, { 598, 601 }, { 598, 601 } }));
    EXPECT_EQ(levels("2603"), (Levels { { 49.9, 50.1 }, { 49.9, 50.2 } }));

    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 30, 5), "9")));
    store.DispatchMessage("sub-2603", "/topic/quote.2603", Envelope(QuoteContent(MatchAt(9, 30, 6))));
    EXPECT_EQ(store.GetOrCreate("2330")->Match(), MatchAt(9, 30, 5) + ",9");
    EXPECT_EQ(store.GetOrCreate("2603")->Match(), MatchAt(9, 30, 6));
}

// A reader that polls every frame copies only the ticks past what it has.
TEST_F(RealtimeStockStoreTest, CopyTicksFromCopiesOnlyTheTail)
{
    store.Dispatch("sub-2330", GetText(4103),
                   "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[\"1,1,1,0,20240506090001,1,1,1\","
                   "\"2,1,2,0,20240506090002,2,2,2\",\"3,1,3,0,20240506090003,3,3,3\"]}",
                   1);
    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 0, 3), "3")));
    store.GetOrCreate("2330")->BuildTickList();

    struct Case {
        size_t first;
        std::vector<int32_t> seqs;
    };
    for (const Case& c : { Case { 0, { 1, 2, 3 } }, Case { 2, { 3 } }, Case { 3, {} }, Case { 9, {} } }) {
        std::vector<StockTick> tail(5);
        EXPECT_EQ(store.CopyTicksFrom("2330", c.first, tail), 3u) << c.first;
        std::vector<int32_t> seqs;
        for (const StockTick& tick : tail)
            seqs.push_back(tick.seq);
        EXPECT_EQ(seqs, c.seqs) << c.first;
    }

    std::vector<StockTick> none(2);
    EXPECT_EQ(store.CopyTicksFrom("1101", 0, none), 0u);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(store.Count(), 1u);
}

// Bodies that do not parse, or are too long, leave the record as it was, are
// counted, and still post their message.
TEST_F(RealtimeStockStoreTest, RefusedBodiesLeaveTheRecordAsItWas)
{
    store.DispatchMessage("sub-2330", "/topic/quote.2330", Envelope(QuoteContent(MatchAt(9, 30), "1")));
    store.DispatchMessage("sub-2330", GetText(4111), "{\"symbol\":\"2330\",\"buy\":\"4\"}");
    store.DispatchMessage("sub-2330", GetText(4102) + "2330", Envelope("{\"depthBuy\":\"1,1\"}"));
    store.DispatchMessage("sub-2330", GetText(3202), "daily");
    LumenfallStock* record = store.GetOrCreate("2330");
    const std::string match = record->Match();
    PostedMessages().clear();

    // One body just over the limit: a quote whose content would parse.
    std::string huge = "{\"content\":" + JsonQuote(QuoteContent(MatchAt(9, 31), "2")) + "}";
    huge.insert(1, kMaxFeedBodyBytes + 1 - huge.size(), ' ');
    const std::string truncatedQuote = "{\"content\":\"{\\\"match\\\":\\\"1,1";
    const std::string openQuote = Envelope("{\"match\":\"5,5,5,0,20240506093000,5,5\"");
    const std::string openBuySell = "{\"symbol\":\"2330\",\"buy\":\"9\"";
    const std::string openFive = "{\"content\":\"{\\\"depthBuy\\\":\\\"9,9\\\"}\"";
    const std::string openFiveContent = Envelope("{\"depthBuy\":\"9,9\"");
    struct Case {
        std::string destination;
        const std::string& body;
        int message;
    } cases[] = {
        { "/topic/quote.2330", truncatedQuote, 45 },
        { "/topic/quote.2330", openQuote, 45 },
        { GetText(4111), openBuySell, 47 },
        { GetText(4102) + "2330", openFive, 67 },
        { GetText(4102) + "2330", openFiveContent, 67 },
        { GetText(3202), huge, 56 },
        { "/topic/quote.2330", huge, 45 },
    };
    for (const Case& c : cases) {
        uint64_t before = RejectedFeedBodies();
        store.DispatchMessage("sub-2330", c.destination, c.body);
        EXPECT_EQ(RejectedFeedBodies() - before, 1u) << c.destination;
        EXPECT_EQ(record->Match(), match) << c.destination;
        EXPECT_EQ(record->Buy(), "4") << c.destination;
        EXPECT_EQ(record->DepthBuy(), "1,1") << c.destination;
        EXPECT_EQ(record->DailyKLineText(), "daily") << c.destination;
        ASSERT_FALSE(PostedMessages().empty());
        EXPECT_EQ(PostedMessages().back().id, c.message) << c.destination;
    }
}

} // namespace
