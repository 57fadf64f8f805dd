// The page frame's update and messages: quotes reach the page through the
// quote store's message, a quick switch shows no quote of the stock before,
// the feed watchdog on injected frame times, the message table, the strategy
// chain's order, and what a hidden page and typing do.
#include "StockPageFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/display/Redraw.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

struct UpdateTest : StockPageTest {
    // The current stock as the feed pool subscribes it ("sub-" + code).
    MyStockInfo* ShowSubscribed(const std::string& code)
    {
        page->ShowStock(code, "");
        MyStockInfo* stock = page->CurrentStock();
        if (stock)
            stock->feedSubscription = "sub-" + code;
        return stock;
    }
};

TEST_F(UpdateTest, FeedQuotesReachThePageAndAQuickSwitchShowsNoOldQuote)
{
    MyStockInfo* stock = ShowSubscribed("2330");
    ASSERT_NE(stock, nullptr);
    FeedQuote("2330", "600,5,1000,0,20240506100000,599,600", "660,540,590");
    Frame(0.016f); // the store's message 45 is delivered
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, 600);
    EXPECT_DOUBLE_EQ(page->Quote().referencePrice, 590);
    EXPECT_EQ(page->Quote().totalVolume, 1000);
    EXPECT_EQ(page->TradingDate().substr(0, 10), "2024/05/06");
    EXPECT_TRUE(stock->feedReceived);
    EXPECT_NE(page->HeaderText().find("600"), std::string::npos) << page->HeaderText();

    // Switch, and the old stock's quotes keep coming.
    ASSERT_NE(ShowSubscribed("2317"), nullptr);
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, 0);
    FeedQuote("2330", "610,5,1005,0,20240506100005,609,610", "660,540,590");
    Frame(0.016f);
    EXPECT_EQ(page->CurrentCode(), "2317");
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, 0);
    EXPECT_EQ(page->HeaderText().find("610"), std::string::npos) << page->HeaderText();
    FeedQuote("2317", "150,5,1000,0,20240506100005,149,150", "165,135,148");
    Frame(0.016f);
    EXPECT_DOUBLE_EQ(page->Quote().matchPrice, 150);
}

TEST_F(UpdateTest, AFeedQuoteDrawsThePageOnlyWhenItsHeaderChanged)
{
    ASSERT_NE(ShowSubscribed("2330"), nullptr);
    const auto marks = [&](const char* match) {
        Frames(0.016f, 3);
        const uint64_t before = RedrawGeneration();
        FeedQuote("2330", match, "660,540,590");
        manager->Update(0.016f);
        return RedrawGeneration() != before;
    };
    EXPECT_TRUE(marks("600,5,1000,0,20240506100000,599,600"));
    EXPECT_FALSE(marks("600,5,1000,0,20240506100000,599,600")); // a repeat
    EXPECT_FALSE(marks("600,5,1000,0,20240506100003,599,600")); // a time the header does not show
    EXPECT_TRUE(marks("601,5,1001,0,20240506100004,600,601"));
    EXPECT_NE(page->HeaderText().find("601"), std::string::npos) << page->HeaderText();
}

TEST_F(UpdateTest, ThePageHoldsItsOwnStocksQuoteBesideTheList)
{
    // The quote pool has no clients here: the holds are counted all the
    // same.
    using Codes = std::set<std::string>;
    FeedPoolBase& quotes = LumenfallStockPool();
    ViewStockUI* list = page->GetStockList();
    list->SetVisible(true);
    list->SetStocks({ "2330", "2317" });
    page->SelectStockInList("2330");
    Frame(0.016f);
    EXPECT_EQ(quotes.KeysHeldBy(page->Feeds()), Codes { "2330" });
    EXPECT_EQ(quotes.HolderCount("2330"), 2u);

    // Another stock: the page lets go of 2330, which the list still shows.
    page->SelectStockInList("2317");
    Frame(0.016f);
    EXPECT_EQ(quotes.KeysHeldBy(page->Feeds()), Codes { "2317" });
    EXPECT_EQ(quotes.HolderCount("2330"), 1u);
    // The list's next group lacks it: nobody holds it any more.
    list->SetStocks({ "2317", "1101" });
    Frame(0.016f);
    EXPECT_EQ(page->CurrentCode(), "2317");
    EXPECT_EQ(quotes.HolderCount("2330"), 0u);
    EXPECT_EQ(quotes.HolderCount("2317"), 2u);

    // A closed feed keeps the holds; a page without a stock or hidden holds
    // nothing.
    EXPECT_FALSE(Deliver(FeedMessage::kStockError));
    EXPECT_EQ(quotes.KeysHeldBy(page->Feeds()), Codes { "2317" });
    page->ShowStock("", "");
    EXPECT_FALSE(page->Feeds().HoldsAny());
    page->SelectStockInList("1101");
    Frame(0.016f);
    EXPECT_TRUE(page->Feeds().HoldsAny());
    page->SetVisible(false);
    EXPECT_FALSE(page->Feeds().HoldsAny());
    EXPECT_FALSE(list->Feeds().HoldsAny());
}

TEST_F(UpdateTest, FeedWatchdogDropsASilentSubscriptionAfterTenSeconds)
{
    MyStockInfo* stock = ShowSubscribed("2330");
    ASSERT_NE(stock, nullptr);
    // No quote yet: only the watchdog runs, no timer.
    const float minuteBarTimer = page->m_minuteBarsChain.Countdown(ViewPageframeUI::MinuteBarsAsk);
    page->Update(4);
    page->Update(4);
    EXPECT_EQ(stock->feedSubscription, "sub-2330");
    EXPECT_FLOAT_EQ(page->m_minuteBarsChain.Countdown(ViewPageframeUI::MinuteBarsAsk), minuteBarTimer);
    page->Update(2.5f);
    EXPECT_TRUE(stock->feedSubscription.empty()); // subscribed again next update
    EXPECT_FLOAT_EQ(stock->feedIdleSeconds, 0);

    // A subscription that delivers is kept however long.
    stock->feedSubscription = "sub-2330";
    FeedQuote("2330", "600,5,1000,0,20240506100000,599,600", "660,540,590");
    Frame(0.016f);
    EXPECT_EQ(page->m_exchange, "TSE");
    page->Update(30);
    EXPECT_EQ(stock->feedSubscription, "sub-2330");
    // With the exchange known the timers run: the minute-bar timer fired
    // and restarted at 15 s.
    EXPECT_FLOAT_EQ(page->m_minuteBarsChain.Countdown(ViewPageframeUI::MinuteBarsAsk), 15);
}

TEST_F(UpdateTest, MessageTable)
{
    using Check = std::function<void()>;
    struct Row {
        int32_t id;
        int64_t p1;
        int64_t p2;
        const char* text;
        bool handled;
        Check check;
    };
    auto timer = [this](int32_t t) { return page->m_strategyChain.Countdown(size_t(t)); };
    const Row rows[] = {
        // Trade details the page did not ask for: a failure asks nothing
        // again; a refused token asks them again after 5 s.
        { GameCenter::kMatchDetailsFailedMessage, 500, 0, "", true,
          [&] { EXPECT_FLOAT_EQ(page->m_detailsChain.Countdown(ViewPageframeUI::MatchDetailsStep), 0); } },
        { GameCenter::kMatchDetailsFailedMessage, 401, 0, "", true,
          [&] { EXPECT_FLOAT_EQ(page->m_detailsChain.Countdown(ViewPageframeUI::MatchDetailsStep), 5); } },
        { 287, 0, 901, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::Timer902), 0.1f); } },
        { 287, 0, 902, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::TimerCowbear), 0.1f); } },
        { 288, 0, 0, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::TimerLongShort), 0.1f); } },
        { 299, 0, 907, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::Timer908), 0.1f); } },
        { 299, 0, 910, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::Timer901), 0.1f); } },
        // A joker reply of another strategy ends the chain.
        { 299, 0, 911, "", true, [&] {
             for (int32_t t = 0; t < ViewPageframeUI::kStrategyTimers; ++t)
                 EXPECT_FLOAT_EQ(timer(t), 0) << t;
         } },
        // A failure of a step the chain no longer waits for (a stock shown
        // before) asks nothing again; 401 asks a token only.
        { 288, 500, 0, "", true, [&] {
             for (int32_t t = 0; t < ViewPageframeUI::kStrategyTimers; ++t)
                 EXPECT_FLOAT_EQ(timer(t), 0) << t;
         } },
        { 287, 401, 901, "", true, [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::Timer907), 0); } },
        { GameCenter::kVoxaTokenMessage, 0, 0, "", false,
          [&] { EXPECT_FLOAT_EQ(timer(ViewPageframeUI::Timer907), 5); } },
        // Tick history of this stock asks a tick refresh and stays unhandled.
        { 46, 0, 0, "sub-2330", false, [&] { EXPECT_TRUE(page->m_tickRefreshAsked); } },
        { 46, 0, 0, "sub-2317", false, [&] { EXPECT_FALSE(page->m_tickRefreshAsked); } },
        // Buy/sell totals: consumed only for this stock.
        { 47, 0, 0, "sub-2330", true, [] {} },
        { 47, 0, 0, "sub-2317", false, [] {} },
        // A closed feed drops the subscription and resets the stock.
        { FeedMessage::kStockError, 0, 0, "", false, [&] {
             EXPECT_TRUE(page->CurrentStock()->feedSubscription.empty());
             EXPECT_FLOAT_EQ(page->m_seriesTimers[ViewPageframeUI::TimerLargePower], 0);
         } },
        { UIMessageId::KeyDown, VKey::Up, 0, "", true, [] {} },
        { UIMessageId::KeyDown, 'A', 0, "", false, [] {} },
        { 223, 401, 0, "", true, [] {} },
        { GameCenter::kEstimateVolumeMessage, 0, 0, "", true, [] {} },
        { 209, 0, 0, "", false, [] {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " " + std::to_string(row.p1) + " " + std::to_string(row.p2));
        ShowSubscribed("2330");
        page->m_tickRefreshAsked = false;
        page->m_strategyChain.Stop();
        page->m_detailsChain.Stop();
        if (page->MessageBox())
            page->MessageBox()->SetVisible(false);
        EXPECT_EQ(Deliver(row.id, row.p1, row.p2, row.text), row.handled);
        row.check();
        page->ShowStock("", "");
    }
}

TEST_F(UpdateTest, OneJokerFiringRunsTheWholeStrategyChainInOrder)
{
    MyStockInfo* stock = ShowSubscribed("2330");
    ASSERT_NE(stock, nullptr);
    stock->feedReceived = true;
    page->m_exchange = "TSE";
    page->m_strategyChain.Arm(ViewPageframeUI::Timer907, 0.1f);
    // The reply each strategy timer's request gets: (message, p2).
    const std::pair<int32_t, int64_t> replies[ViewPageframeUI::kStrategyTimers] = {
        { 287, 901 }, { 287, 902 }, { 288, 0 }, { 289, 0 }, { 299, 907 }, { 299, 908 }, { 299, 909 }, { 299, 910 },
    };
    const char* names[] = { "901", "902", "cowbear", "longshort", "907", "908", "909", "910" };
    std::vector<std::string> fired;
    listener->counts.clear();
    for (int frame = 0; frame < 40 && listener->counts[ViewPageframeUI::MsgLongShortHistory] == 0; ++frame) {
        float before[ViewPageframeUI::kStrategyTimers];
        for (int32_t t = 0; t < ViewPageframeUI::kStrategyTimers; ++t)
            before[t] = page->m_strategyChain.Countdown(size_t(t));
        page->Update(0.05f);
        for (int32_t t = 0; t < ViewPageframeUI::kStrategyTimers; ++t)
            if (before[t] > 0 && page->m_strategyChain.Countdown(size_t(t)) <= 0) {
                fired.push_back(names[t]);
                Deliver(replies[t].first, 0, replies[t].second);
            }
        Frame(0);
    }
    EXPECT_EQ(fired, (std::vector<std::string> { "907", "908", "909", "910", "901", "902", "cowbear", "longshort" }));
    EXPECT_EQ(listener->counts[ViewPageframeUI::MsgLongShortHistory], 1);
}

// A data center that keeps the address of every request instead of sending it.
struct RecordingCenter : GameCenter {
    RecordingCenter() : GameCenter(nullptr, nullptr) { }
    bool SendRequest(HTTPRequest* request, bool) override
    {
        if (request)
            sent.push_back(request->url);
        return false;
    }
    size_t Count(const std::string& path) const
    {
        return size_t(std::count_if(sent.begin(), sent.end(),
                                    [&](const std::string& url) { return url.find(path) != std::string::npos; }));
    }
    std::vector<std::string> sent;
};

// A centre that records what the page asks, on a trading day with its
// tokens, in place of the fixture's `center`.
template<class Owner>
RecordingCenter& UseRecordingCenter(Owner& center)
{
    auto recording = std::make_unique<RecordingCenter>();
    RecordingCenter& data = *recording;
    data.isTradingDay = true;
    data.dataToken = "token";
    data.voxaToken = "token";
    MainFrameUI::SetDataCenter(recording.get());
    center = std::move(recording);
    return data;
}

time_t g_taiwanNow = 0;
time_t TaiwanNowForTest() { return g_taiwanNow; }

// A strategy reply that keeps failing: the member is told once, the failed
// step is asked again after 2 s, then 4, and a good reply goes on down the
// chain from there, not from its start.
TEST_F(UpdateTest, AFailingStrategyStepIsToldOnceAndAskedAgainWithABackoff)
{
    RecordingCenter& data = UseRecordingCenter(center);
    g_taiwanNow = TaiwanEpochSeconds(2024, 5, 6, 20, 0, 0); // no 907 repeat
    ClockSourceScope clock(TaiwanNowForTest);
    MyStockInfo* stock = ShowSubscribed("2330");
    ASSERT_NE(stock, nullptr);
    stock->feedReceived = true;
    page->m_exchange = "TSE";
    page->m_strategyChain.Start(ViewPageframeUI::Timer908, 0.01f);
    int boxes = 0;
    const auto failOnce = [&] {
        data.sent.clear();
        page->Update(0.05f);
        ASSERT_EQ(data.Count("api/strategy/joker/history/2330/908"), 1u);
        Deliver(299, 500, 908);
        if (page->MessageBox() && page->MessageBox()->IsVisible()) {
            ++boxes;
            page->MessageBox()->SetVisible(false);
        }
    };
    failOnce();
    EXPECT_FLOAT_EQ(page->m_strategyChain.Countdown(ViewPageframeUI::Timer908), RequestChain::kRetryFirst);
    page->Update(RequestChain::kRetryFirst - 0.01f);
    failOnce();
    EXPECT_FLOAT_EQ(page->m_strategyChain.Countdown(ViewPageframeUI::Timer908), 2 * RequestChain::kRetryFirst);
    EXPECT_EQ(boxes, 1);
    EXPECT_FLOAT_EQ(page->m_strategyChain.Countdown(ViewPageframeUI::Timer907), 0) << "not from the chain's start";
    page->Update(2 * RequestChain::kRetryFirst - 0.01f);
    data.sent.clear();
    page->Update(0.05f);
    ASSERT_EQ(data.Count("api/strategy/joker/history/2330/908"), 1u);
    Deliver(299, 0, 908);
    EXPECT_FLOAT_EQ(page->m_strategyChain.Countdown(ViewPageframeUI::Timer909), 0.1f);
}

// The page's request windows on a fixed Taiwan clock (a Monday): minute bars
// again only while the market trades (09:00-13:35, the emerging board until
// 15:05), the estimated volume from 09:16 to 13:35, and the 907 history
// re-armed only from 09:00 to 13:30; nothing repeats on a day without trading.
TEST_F(UpdateTest, TheRequestWindowsFollowTheTaiwanClock)
{
    RecordingCenter& data = UseRecordingCenter(center);
    ClockSourceScope clock(TaiwanNowForTest);

    struct Case {
        int hour, minute;
        const char* exchange;
        bool tradingDay;
        bool minuteBars, estimate, rearm907;
    } cases[] = {
        { 8, 59, "TSE", true, false, false, false },
        { 9, 0, "TSE", true, true, false, true },
        { 9, 15, "TSE", true, true, false, true },
        { 9, 16, "TSE", true, true, true, true },
        { 13, 30, "TSE", true, true, true, true },
        { 13, 31, "TSE", true, true, true, false },
        { 13, 35, "TSE", true, true, true, false },
        { 13, 36, "TSE", true, false, false, false },
        { 10, 0, "TSE", false, false, false, false },
        { 15, 5, LumenfallStock::kEmergingExchange, true, true, false, false },
        { 15, 6, LumenfallStock::kEmergingExchange, true, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " " + c.exchange +
                     (c.tradingDay ? "" : " no trading"));
        g_taiwanNow = TaiwanEpochSeconds(2024, 5, 6, c.hour, c.minute, 30);
        data.isTradingDay = c.tradingDay;
        MyStockInfo* stock = ShowSubscribed("2330");
        ASSERT_NE(stock, nullptr);
        stock->feedReceived = true;
        page->m_exchange = c.exchange;
        page->m_barsBuilt = true; // only the repeats are gated
        page->m_strategyChain.Start(ViewPageframeUI::Timer907, 0.01f);
        page->m_minuteBarsChain.Arm(ViewPageframeUI::MinuteBarsAsk, 0.01f);
        page->m_estimateChain.Arm(ViewPageframeUI::EstimateVolumeAsk, 0.01f);
        data.sent.clear();
        page->Update(0.05f);
        const bool emerging = std::string(c.exchange) == LumenfallStock::kEmergingExchange;
        EXPECT_EQ(data.Count(emerging ? "api/stock/mk/2330" : "api/stock/mkHistory/1/2330"), c.minuteBars ? 1u : 0u);
        EXPECT_EQ(data.Count("api/strategy/estimate/volume"), c.estimate ? 1u : 0u);
        EXPECT_EQ(data.Count("api/strategy/joker/history/2330/907"), 1u) << "the 907 timer fires at any hour";
        if (c.rearm907)
            EXPECT_FLOAT_EQ(page->m_strategyChain.Countdown(ViewPageframeUI::Timer907), 60);
        else
            EXPECT_LE(page->m_strategyChain.Countdown(ViewPageframeUI::Timer907), 0);
    }
    // The first bars of a stock are asked at any hour.
    g_taiwanNow = TaiwanEpochSeconds(2024, 5, 6, 20, 0, 0);
    page->m_exchange = "TSE";
    page->m_barsBuilt = false;
    page->m_minuteBarsChain.Arm(ViewPageframeUI::MinuteBarsAsk, 0.01f);
    data.sent.clear();
    page->Update(0.05f);
    EXPECT_EQ(data.Count("api/stock/mkHistory/1/2330"), 1u);
}

TEST_F(UpdateTest, TickHistoryOfTheStockIsTakenOnTheNextUpdate)
{
    struct Case {
        const char* name;
        std::string matches;
        bool frozen;
    };
    const Case cases[] = {
        { "today's ticks", "\"600,1,1,0,20240506090001,599,600,1\",\"601,2,3,0,20240506090002,600,601,2\"", false },
        { "no trade yet", "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetRealtimeStockStore().Clear();
        MyStockInfo* stock = ShowSubscribed("2330");
        ASSERT_NE(stock, nullptr);
        FeedQuote("2330", "601,2,3,0,20240506090002,600,601", "660,540,590");
        Frame(0.016f);
        listener->counts.clear();
        GetRealtimeStockStore().DispatchMessage(
            "sub-2330", GetText(4103), "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[" + c.matches + "]}");
        Frame(0.016f); // message 46, then the page's update
        EXPECT_FALSE(page->m_tickRefreshAsked);
        EXPECT_TRUE(page->m_tickAccumulate);
        EXPECT_EQ(page->m_quoteFrozen, c.frozen);
        EXPECT_EQ(listener->counts[ViewPageframeUI::MsgTicksRefreshed], 1);
        EXPECT_EQ(listener->counts[ViewPageframeUI::MsgQuoteFrozen], c.frozen ? 1 : 0);
        page->ShowStock("", "");
    }
}

TEST_F(UpdateTest, AHiddenPageIgnoresEveryMessage)
{
    ShowSubscribed("2330");
    page->SetVisible(false);
    EXPECT_FALSE(Deliver(GameCenter::kUploadGroupsMessage, 0));
    EXPECT_FALSE(Deliver(46, 0, 0, "sub-2330"));
    EXPECT_FALSE(page->m_tickRefreshAsked);
}

TEST_F(UpdateTest, TypingWithoutAFocusStartsASearchOnlyOnTheWatchlistPage)
{
    EXPECT_TRUE(Deliver(UIMessageId::TextTyped, 0, 0, "23"));
    EXPECT_EQ(page->m_addEdit->Text, "23");

    class OtherPage : public StockPage {
    public:
        std::string ClassName() const override { return "ScoutPageframeUI"; }
    };
    auto* other = new OtherPage();
    ASSERT_TRUE(other->Create(false));
    other->SetVisible(true);
    UIMessage message = UIMessage::WithText(UIMessageId::TextTyped, "23", 0);
    bool handled = false;
    other->OnMessage(message, handled);
    EXPECT_TRUE(other->m_addEdit->Text.empty());
    other->Release();
}

} // namespace
