// Trade details, minute bars, per-minute buy/sell, news, calendars and the
// symbol-list requests against the demo service: what a success stores or
// hands to the quote store, and how a refused token, a server error, an
// empty body, a cut-off body and short rows are reported without losing
// what the lists held. The demo's clock stands at 2024-05-06 10:30, so
// today's session has 90 one-minute bars.
#include "DemoCenter.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "net/HTTPRequest.h"
#include "net/RealtimeStockStore.h"

namespace {

// These values are compared with the p1 member of a reply's message, which is 0 on success, the
// HTTP status when the server refuses or fails, and a GameCenter::Result code when the body is
// unreadable or the network is down.
constexpr int32_t kUnauthorised = 401;
constexpr int32_t kNotFound = 404;
constexpr int32_t kServerError = 500;
// Bars carry the minute in which they end, so the first is 09:01 and the last 10:30, which makes
// 90. The period lists are derived from it: 90 / 5 = 18 five-minute bars and 90 / 15 = 6 complete
// quarter-hour bars.
constexpr size_t kSessionMinutes = 90; // 09:00 to 10:30


// Each test starts with a fetched token. Answer suits a request that posts its own message with a
// result code. Settle suits one whose success shows only in the quote store or its messages, where
// waiting for an own message would fail.
class Trades : public DemoCenter {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the token is requested. A fatal failure here makes
        // GoogleTest skip the test body, so no test runs without a token.
        DemoCenter::SetUp();
        ASSERT_TRUE(FetchDataToken());
    }

    // The result code of the next message `id` after `send` returned true.
    int64_t Answer(int32_t id, const std::function<bool()>& send)
    {
        // The count is taken before sending, so messages of the same id left from earlier requests
        // cannot satisfy the wait below.
        const size_t before = Count(id);
        if (!send()) {
            // ADD_FAILURE with a return is used because the ASSERT macros need a function
            // returning void. The -1 then normally fails the caller's comparison as well, while
            // the rest of the test goes on.
            ADD_FAILURE() << "nothing was sent for message " << id;
            return -1;
        }
        if (!PumpUntil([&] { return Count(id) > before; })) {
            ADD_FAILURE() << "no message " << id;
            return -1;
        }
        // Tests call this repeatedly for one id without clearing the messages and expect a
        // different code each time, so Find has to yield the latest message of that id.
        return Find(id)->p1;
    }

    // Sends, waits until nothing is in flight, and delivers what came.
    void Settle(const std::function<bool()>& send)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after a
        // Settle call still run.
        ASSERT_TRUE(send());
        ASSERT_TRUE(PumpUntilIdle());
        // Delivery comes after the pump has gone idle, so the messages of every finished reply are
        // handed out together before the caller looks for them.
        Deliver();
    }

    // What a screen does on 401: drop the token and ask for a new one.
    bool RenewToken()
    {
        // An empty token stops requests before they are sent, whereas a non-empty stale one such
        // as "expired" is sent and answered with 401.
        center->dataToken.clear();
        return FetchDataToken();
    }

    template<typename T>
    static std::string Key(const RecordList<T>& list)
    {
        // The returned string is built before the lock's destructor runs, so the key is copied
        // while the list's mutex is still held.
        RefMutexLock lock(list.mutex());
        return list.Key();
    }
};

TEST_F(Trades, WithoutTokenNothingIsSent)
{
    // SetUp has already fetched a token, so it has to be emptied to reach the refusal.
    center->dataToken.clear();
    const std::vector<std::string> symbols { "2330" };
    // The lambdas capture by reference, so symbols has to outlive the loop that calls them. The
    // empty match list is included because it is answered without sending when a token is present,
    // and here it must return false too.
    const std::vector<std::function<bool()>> requests {
        [&] { return center->RequestMatchDetails("2330", "TSE", true, "t"); },
        [&] { return center->RequestTxfDetails(true, "t"); },
        [&] { return center->RequestSellBuy("2330", true, "t"); },
        [&] { return center->RequestMinuteKBars("2330", false, true, "t"); },
        [&] { return center->RequestMinuteKHistory(5, "2330", true, false, "t"); },
        [&] { return center->RequestTxfMinuteKHistory(5, true, false, "t"); },
        [&] { return center->RequestSellBuyMinutes("20240506", "20240506", "2330", true, false, "t"); },
        [&] { return center->RequestNews("all", 300, true, "t"); },
        [&] { return center->RequestMarketCalendar("", true, "t"); },
        [&] { return center->RequestCalendar("2330", true, "t"); },
        [&] { return center->RequestCalendarDatesA("2330", true, "t"); },
        [&] { return center->RequestMatchList(symbols, 1, true, "t"); },
        [&] { return center->RequestMatchList({}, 1, true, "t"); },
        [&] { return center->RequestQuote(symbols, true, true, "t"); },
        [&] { return center->RequestBest5(symbols, "t", true); },
        [&] { return center->RequestHighLowMatch(symbols, true, "t"); },
    };
    for (const auto& request : requests)
        EXPECT_FALSE(request());
    // With the token, requests without their symbol, or with an address
    // longer than its limit, send nothing either.
    ASSERT_TRUE(FetchDataToken());
    // Whatever the token fetch left in flight or undelivered is drained and dropped, so the zero
    // counts at the end speak only of the refused requests.
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    ClearMessages();
    EXPECT_FALSE(center->RequestMatchDetails("", "TSE", true, "t"));
    EXPECT_FALSE(center->RequestMinuteKBars("", false, true, "t"));
    EXPECT_FALSE(center->RequestNews("", 300, true, "t"));
    EXPECT_FALSE(center->RequestNews(std::string(300, '1'), 300, true, "t"));
    EXPECT_FALSE(center->RequestCalendar(std::string(300, '1'), true, "t"));
    // Empty symbol lists are not treated alike: these two requests refuse them, while RequestQuote
    // sends one and gets an empty data array back.
    EXPECT_FALSE(center->RequestSellBuyList({}, true, "t"));
    EXPECT_FALSE(center->RequestEstimateVolume({}, "t", true));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    // A refused request must not announce itself as busy, since no reply would follow to end that
    // state.
    EXPECT_EQ(Count(UIMessageId::Busy), 0u);
    // The sweep covers the ids lying between these two constants, both included. A message
    // numbered outside that range is not checked here.
    for (int32_t id = GameCenter::kMatchListMessage; id <= GameCenter::kHighLowMatchMessage; ++id)
        EXPECT_EQ(Count(id), 0u) << id;
}

TEST_F(Trades, MinuteBarsFillTheirPeriodListsAndAnExpiredTokenIsRenewed)
{
    EXPECT_EQ(Answer(GameCenter::kMinuteKBarsMessage,
                     [&] { return center->RequestMinuteKBars("2330", false, true, "t"); }),
              0);
    // The index stands for the period, not for a number of minutes: 0 holds one-minute bars, 2
    // five-minute, 3 fifteen-minute and 5 sixty-minute bars.
    RecordList<GameCenter::MinK>& ones = center->minuteBars[0];
    ASSERT_EQ(ones.Count(), kSessionMinutes);
    EXPECT_EQ(Key(ones), "2330");
    EXPECT_EQ(ones.At(0)->date, "202405060901");
    EXPECT_EQ(ones.At(kSessionMinutes - 1)->date, "202405061030");
    for (size_t i = 0; i < kSessionMinutes; ++i) {
        RefPtr<GameCenter::MinK> bar = ones.At(i);
        EXPECT_GT(bar->close, 0.f);
        // Open and close must both lie within the range from low to high, so low is held against
        // the smaller of the two and high against the larger.
        EXPECT_LE(bar->low, std::min(bar->open, bar->close));
        EXPECT_GE(bar->high, std::max(bar->open, bar->close));
    }

    EXPECT_EQ(Answer(GameCenter::kMinuteKHistoryMessage,
                     [&] { return center->RequestMinuteKHistory(5, "2330", true, false, "t"); }),
              0);
    // The different periods answer with the same message id, so p2 carries the period and tells a
    // receiver which list was filled.
    EXPECT_EQ(Find(GameCenter::kMinuteKHistoryMessage)->p2, 5);
    RecordList<GameCenter::MinK>& fives = center->minuteBars[2];
    ASSERT_EQ(fives.Count(), kSessionMinutes / 5);
    // A five-minute bar must agree with the one-minute bars it spans, 09:01 to 09:05 at indexes 0
    // to 4: the open of the first, the close of the fifth and the sum of all five volumes. This
    // works only while both lists hold the same symbol.
    EXPECT_FLOAT_EQ(fives.At(0)->open, ones.At(0)->open);
    EXPECT_FLOAT_EQ(fives.At(0)->close, ones.At(4)->close);
    int32_t volume = 0;
    for (size_t i = 0; i < 5; ++i)
        volume += ones.At(i)->volume;
    EXPECT_EQ(fives.At(0)->volume, volume);

    EXPECT_EQ(Answer(GameCenter::kTxfMinuteKHistoryMessage,
                     [&] { return center->RequestTxfMinuteKHistory(15, true, false, "t"); }),
              0);
    EXPECT_EQ(Find(GameCenter::kTxfMinuteKHistoryMessage)->p2, 15);
    // The future's bars go into the same period lists as the stocks' bars, and only the key tells
    // them apart. A reader has to check the key before using the rows.
    EXPECT_EQ(Key(center->minuteBars[3]), "TXF");
    // The index future's history holds the minute in progress too (its
    // volumes add up to the feed's running total): a seventh bar at 10:30.
    EXPECT_EQ(center->minuteBars[3].Count(), kSessionMinutes / 15 + 1);
    EXPECT_EQ(Answer(GameCenter::kTxfMinuteKHistoryMessage,
                     [&] { return center->RequestTxfAfterHoursMinuteKHistory(60, true, false, "t"); }),
              0);
    // The after-hours session shares its message id with the day session, so this key is what
    // separates the two.
    EXPECT_EQ(Key(center->minuteBars[5]), "AfterHours");

    // A stale token: 401, a fresh token, and the same request then works.
    center->dataToken = "expired";
    EXPECT_EQ(Answer(GameCenter::kMinuteKHistoryMessage,
                     [&] { return center->RequestMinuteKHistory(5, "2317", true, false, "t"); }),
              kUnauthorised);
    // The refused request was for 2317, yet the key still names 2330. The key moves only together
    // with the rows, so a list is never labelled with a symbol whose bars it does not hold.
    EXPECT_EQ(Key(fives), "2330");
    ASSERT_TRUE(RenewToken());
    EXPECT_EQ(Answer(GameCenter::kMinuteKHistoryMessage,
                     [&] { return center->RequestMinuteKHistory(5, "2317", true, false, "t"); }),
              0);
    EXPECT_EQ(Key(fives), "2317");
}

TEST_F(Trades, MinuteBarFaultsKeepTheListsOrFollowTheReply)
{
    // This fills the list with 18 bars of 2330, the state that the failing cases below must leave
    // as it is. Without it there would be nothing to lose.
    ASSERT_EQ(Answer(GameCenter::kMinuteKHistoryMessage,
                     [&] { return center->RequestMinuteKHistory(5, "2330", true, false, "t"); }),
              0);
    RecordList<GameCenter::MinK>& fives = center->minuteBars[2];
    // The order of the cases matters. The short-rows case succeeds and relabels the list as 2317,
    // so it has to come last; placed earlier, it would break the "2330" expected by the cases
    // after it.
    struct Case {
        const char* fault; // armed for the symbol's next bars; none for an unknown symbol
        const char* symbol;
        int64_t code;
        size_t count; // records afterwards
        const char* key;
    } const cases[] = {
        { "status500", "2317", kServerError, kSessionMinutes / 5, "2330" },
        { "truncated", "2317", GameCenter::ResultDataCenterNotJson, kSessionMinutes / 5, "2330" },
        { nullptr, "NOSUCH", kNotFound, kSessionMinutes / 5, "2330" },
        { "empty", "2317", GameCenter::ResultDataCenterNotJson, kSessionMinutes / 5, "2330" },
        // Rows too short for a bar still make records with start values.
        { "shortrows", "2317", 0, kSessionMinutes / 5, "2317" },
    };
    for (const Case& c : cases) {
        // The unknown symbol has no fault name, so its symbol labels the trace instead of a null
        // pointer.
        SCOPED_TRACE(c.fault ? c.fault : c.symbol);
        if (c.fault) {
            // The armed path has to name the same period and symbol as the request below, or the
            // request would get an ordinary reply.
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/stock/mkHistory/5/") + c.symbol, c.fault));
        }
        EXPECT_EQ(Answer(GameCenter::kMinuteKHistoryMessage,
                         [&] { return center->RequestMinuteKHistory(5, c.symbol, true, false, "t"); }),
                  c.code);
        // The count is 18 in every case, because short rows still make one record each. It shows
        // that nothing was lost, and the key shows whether the list was kept or replaced.
        EXPECT_EQ(fives.Count(), c.count);
        EXPECT_EQ(Key(fives), c.key);
    }
}

TEST_F(Trades, FeedRepliesReachTheQuoteStore)
{
    RealtimeStockStore& store = GetRealtimeStockStore();
    // Settle is needed because a successful RequestSellBuy posts no message of its own; Answer
    // would wait for one in vain.
    Settle([&] { return center->RequestSellBuy("2317", true, "t"); });
    ASSERT_NE(Find(QuoteMessage::kBuySell), nullptr);
    // Messages from the quote store name their stock as "sub-" followed by the symbol.
    EXPECT_EQ(Find(QuoteMessage::kBuySell)->text, "sub-2317");
    EXPECT_FALSE(store.GetOrCreate("2317")->Sell().empty());
    EXPECT_FALSE(store.GetOrCreate("2317")->Buy().empty());

    Settle([&] { return center->RequestMatchDetails("2330", "TSE", true, "t"); });
    ASSERT_NE(Find(QuoteMessage::kTickHistory), nullptr);
    EXPECT_EQ(Find(QuoteMessage::kTickHistory)->text, "sub-2330");

    // The second argument sends the bars to the quote store. Two messages then follow: the
    // request's own with its result code, and the store's with the symbol.
    Settle([&] { return center->RequestMinuteKBars("2454", true, true, "t"); });
    EXPECT_EQ(Find(GameCenter::kMinuteKBarsMessage)->p1, 0);
    EXPECT_EQ(Find(QuoteMessage::kMinuteBars)->text, "sub-2454");
    EXPECT_EQ(center->minuteBars[0].Count(), 0u); // to the store, not the list

    Settle([&] { return center->RequestMinuteKHistory(5, "2454", true, true, "t"); });
    EXPECT_EQ(Find(QuoteMessage::kKBars5)->text, "sub-2454");
    // The store hands out these bars as text for a given period, so the check looks for a member
    // name instead of counting records.
    EXPECT_NE(store.GetOrCreate("2454")->GetKBarsText(5).find("\"hhmm\""), std::string::npos);

    Settle([&] { return center->RequestSellBuyMinutes("20240506", "20240506", "2330", true, true, "t"); });
    EXPECT_EQ(Find(GameCenter::kSellBuyMinutesMessage)->p1, 0);
    EXPECT_EQ(Find(QuoteMessage::kSellBuyMinutes)->text, "sub-2330");
    // With the feed flag set the list stays empty. The same request with the flag off then fills
    // it with one record for each of the 90 minutes.
    EXPECT_EQ(center->fundsNetFlows.Count(), 0u);
    EXPECT_EQ(Answer(GameCenter::kSellBuyMinutesMessage,
                     [&] { return center->RequestSellBuyMinutes("20240506", "20240506", "2330", true, false, "t"); }),
              0);
    ASSERT_EQ(center->fundsNetFlows.Count(), kSessionMinutes);
    EXPECT_EQ(center->fundsNetFlows.At(0)->timeKey, "202405060901");

    // Success of the feed replies posts none of their own messages.
    Settle([&] { return center->RequestTxfDetails(true, "t"); });
    for (int32_t id : { GameCenter::kSellBuyFailedMessage, GameCenter::kMatchDetailsFailedMessage,
                        GameCenter::kTxfDetailsFailedMessage })
        EXPECT_EQ(Count(id), 0u) << id;
}

TEST_F(Trades, FeedReplyFailuresPostTheirCodes)
{
    // The marker makes it visible that a failure writes the error text, since it has to be gone
    // after the first one.
    center->lastErrorText = "before";
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/matchDetailsTag/2330", "status500"));
    EXPECT_EQ(Answer(GameCenter::kMatchDetailsFailedMessage,
                     [&] { return center->RequestMatchDetails("2330", "TSE", true, "t"); }),
              kServerError);
    EXPECT_EQ(center->lastErrorText, GetText(kServerError));
    // No fault is needed here, as the demo answers an unknown symbol with 404 by itself.
    EXPECT_EQ(Answer(GameCenter::kSellBuyFailedMessage, [&] { return center->RequestSellBuy("NOSUCH", true, "t"); }),
              kNotFound);
    EXPECT_EQ(center->lastErrorText, GetText(kNotFound));
    EXPECT_EQ(Find(GameCenter::kSellBuyFailedMessage)->p2, 0);

    // An empty body is unreadable, and nothing of it reaches the store.
    ClearMessages();
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/matchDetailsTag/2317", "empty"));
    EXPECT_EQ(Answer(GameCenter::kMatchDetailsFailedMessage,
                     [&] { return center->RequestMatchDetails("2317", "TSE", true, "t"); }),
              GameCenter::ResultDataCenterNotJson);
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/sellBuy/2317", "empty"));
    EXPECT_EQ(Answer(GameCenter::kSellBuyFailedMessage, [&] { return center->RequestSellBuy("2317", true, "t"); }),
              GameCenter::ResultDataCenterNotJson);
    // All messages since the clearing are searched, whatever their id, because data that reached
    // the store would show up under its "sub-2317" name.
    for (const Seen& seen : Messages())
        EXPECT_NE(seen.text, "sub-2317") << seen.id;

    center->lastErrorText = "kept";
    center->dataToken = "expired";
    EXPECT_EQ(Answer(GameCenter::kMatchDetailsFailedMessage,
                     [&] { return center->RequestMatchDetails("2330", "TSE", true, "t"); }),
              kUnauthorised);
    // A 401 leaves the error text alone, unlike the 500 and 404 above, which replaced it with the
    // text of their code.
    EXPECT_EQ(center->lastErrorText, "kept");
    ASSERT_TRUE(RenewToken());
    // Success posts nothing under this id, so an unchanged count is the proof that the renewed
    // token was accepted.
    const size_t failures = Count(GameCenter::kMatchDetailsFailedMessage);
    Settle([&] { return center->RequestMatchDetails("2330", "TSE", true, "t"); });
    EXPECT_EQ(Count(GameCenter::kMatchDetailsFailedMessage), failures);
    EXPECT_EQ(Find(QuoteMessage::kTickHistory)->text, "sub-2330");

    // This comes last because the replaced check affects every later request of the test. With the
    // network reported as unreachable, the same stale token gives ResultOffline instead of 401.
    GameCenter::Platform().isNetworkReachable = [] { return false; };
    EXPECT_EQ(Answer(GameCenter::kTxfDetailsFailedMessage,
                     [&] {
                         center->dataToken = "expired";
                         return center->RequestTxfDetails(true, "t");
                     }),
              GameCenter::ResultOffline);
}

TEST_F(Trades, NewsKeepsFiveTextsAnItem)
{
    EXPECT_EQ(Answer(GameCenter::kNewsMessage, [&] { return center->RequestNews("all", 300, true, "t"); }), 0);
    ASSERT_FALSE(center->newsItems.empty());
    const size_t count = center->newsItems.size();
    for (const GameCenter::NewsItem& item : center->newsItems) {
        for (const std::string& text : item.texts)
            EXPECT_FALSE(text.empty());
    }
    // The time is written as year to second without separators, and the first item carries exactly
    // the demo clock's time.
    EXPECT_EQ(center->newsItems[0].texts[4], "20240506103000"); // the fifth member

    const std::string news = "nydra2-api/api/v2/news/2330";
    ASSERT_TRUE(ArmFault(news, "status500"));
    EXPECT_EQ(Answer(GameCenter::kNewsMessage, [&] { return center->RequestNews("2330", 300, true, "t"); }),
              kServerError);
    ASSERT_TRUE(ArmFault(news, "truncated"));
    EXPECT_EQ(Answer(GameCenter::kNewsMessage, [&] { return center->RequestNews("2330", 300, true, "t"); }),
              GameCenter::ResultDataCenterNotJson);
    // Both failures left the items of the "all" request in place, so the count is still the one
    // taken at the start.
    EXPECT_EQ(center->newsItems.size(), count);
    // An element of one member gives an item with four empty texts.
    ASSERT_TRUE(ArmFault(news, "shortrows"));
    EXPECT_EQ(Answer(GameCenter::kNewsMessage, [&] { return center->RequestNews("2330", 300, true, "t"); }), 0);
    // The short-rows fault leaves the first element whole and cuts the following ones, so two
    // items are needed to see both outcomes.
    ASSERT_GE(center->newsItems.size(), 2u);
    EXPECT_FALSE(center->newsItems[0].texts[4].empty());
    EXPECT_FALSE(center->newsItems[1].texts[0].empty());
    EXPECT_EQ(center->newsItems[1].texts[1], "");
    EXPECT_EQ(center->newsItems[1].texts[4], "");

    // The symbol is one path segment, whatever it holds: the demo sees an
    // unknown symbol (no news), not a longer path (404).
    EXPECT_EQ(Answer(GameCenter::kNewsMessage, [&] { return center->RequestNews("all/1", 300, true, "t"); }), 0);
    // A successful reply without news empties the list, whereas a failed one keeps it.
    EXPECT_TRUE(center->newsItems.empty());
}

TEST_F(Trades, CalendarsKeepReplyOrderReversedWithTheirKinds)
{
    // The position of a text in this vector is the kind number expected for it, so the order must
    // not change.
    const std::vector<std::string> marketKinds { "休市", "結算", "開盤", "財報", "總經" };
    EXPECT_EQ(Answer(GameCenter::kMarketCalendarMessage, [&] { return center->RequestMarketCalendar("", true, "t"); }),
              0);
    RecordList<GameCenter::CalendarData>& byDate = center->calendarByDate;
    ASSERT_EQ(byDate.Count(), 12u);
    // Reply rows go in reverse: the last row (the latest day) comes first.
    EXPECT_GT(byDate.At(0)->text3, byDate.At(11)->text3);
    for (size_t i = 0; i < byDate.Count(); ++i) {
        RefPtr<GameCenter::CalendarData> entry = byDate.At(i);
        // An unrecognised entry has kind -1, which would become a huge index in the cast below.
        // The fatal check stops the test before that.
        ASSERT_GE(entry->kind, 0);
        EXPECT_EQ(entry->text4, marketKinds[static_cast<size_t>(entry->kind)]);
    }

    EXPECT_EQ(Answer(GameCenter::kCalendarMessage, [&] { return center->RequestCalendar("2330", true, "t"); }), 0);
    RecordList<GameCenter::CalendarData>& corporate = center->calendar;
    ASSERT_EQ(corporate.Count(), 7u);
    EXPECT_EQ(corporate.Key(), "2330"); // whose events the list holds
    // The first row (kind 0) is last; the meeting row without detail has no kind.
    EXPECT_EQ(corporate.At(6)->kind, 0);
    // With seven rows in reverse, reply row i lands at index 6 - i: the first row at 6, the second
    // at 5 and the third at 4.
    EXPECT_EQ(corporate.At(6)->text1, "2330");
    EXPECT_EQ(corporate.At(6)->text3, "2024-04-16");
    EXPECT_EQ(corporate.At(5)->kind, -1);
    EXPECT_EQ(corporate.At(4)->kind, 2);

    EXPECT_EQ(Answer(GameCenter::kCalendarDatesAMessage,
                     [&] { return center->RequestCalendarDatesA("2330", true, "t"); }),
              0);
    // Three rows, the third without its second date: four records.
    RecordList<GameCenter::CalendarData>& datesA = center->calendarC;
    // The dates of request A are kept in calendarC, while request B fills calendarB. The kinds
    // differ too: 8 and 9 appear here, 11 in the other list.
    ASSERT_EQ(datesA.Count(), 4u);
    EXPECT_EQ(datesA.At(0)->text3, "20240327");
    EXPECT_EQ(datesA.At(0)->kind, 8);
    EXPECT_EQ(datesA.At(1)->text3, "20240417");
    EXPECT_EQ(datesA.At(1)->kind, 9);
    EXPECT_EQ(datesA.At(0)->text1, "2330");
    EXPECT_EQ(Answer(GameCenter::kCalendarDatesBMessage,
                     [&] { return center->RequestCalendarDatesB("2330", true, "t"); }),
              0);
    ASSERT_EQ(center->calendarB.Count(), 4u);
    EXPECT_EQ(center->calendarB.At(3)->kind, 11);

    // Faults: lists kept; short rows still make records without a kind.
    const std::string corporatePath = "nydra2-api/api/data/BU1-10036a/2330";
    const std::string datesPath = "nydra2-api/api/data/BU1-10033a/2330";
    ASSERT_TRUE(ArmFault(corporatePath, "status500"));
    EXPECT_EQ(Answer(GameCenter::kCalendarMessage, [&] { return center->RequestCalendar("2330", true, "t"); }),
              kServerError);
    ASSERT_TRUE(ArmFault(datesPath, "truncated"));
    EXPECT_EQ(Answer(GameCenter::kCalendarDatesAMessage,
                     [&] { return center->RequestCalendarDatesA("2330", true, "t"); }),
              GameCenter::ResultDataCenterNotJson);
    // The server error hit one list and the cut-off body the other, so each count stands for one
    // kind of failure.
    EXPECT_EQ(corporate.Count(), 7u);
    EXPECT_EQ(datesA.Count(), 4u);
    ASSERT_TRUE(ArmFault(corporatePath, "shortrows"));
    EXPECT_EQ(Answer(GameCenter::kCalendarMessage, [&] { return center->RequestCalendar("2330", true, "t"); }), 0);
    // A short row still takes its place in this list, so the count stays 7 and the reversed
    // positions still hold: index 6 is the whole first row, index 0 the cut last one.
    ASSERT_EQ(corporate.Count(), 7u);
    EXPECT_EQ(corporate.At(6)->kind, 0); // the first row is whole
    EXPECT_EQ(corporate.At(0)->kind, -1);
    EXPECT_EQ(corporate.At(0)->text1, "");
    ASSERT_TRUE(ArmFault(datesPath, "shortrows"));
    EXPECT_EQ(Answer(GameCenter::kCalendarDatesAMessage,
                     [&] { return center->RequestCalendarDatesA("2330", true, "t"); }),
              0);
    EXPECT_EQ(datesA.Count(), 2u); // the whole first row's two dates; rows without date cells add nothing
}

TEST_F(Trades, MatchListSlotsAndEmptyBatches)
{
    const std::vector<std::string> symbols { "2330", "0050" };
    // The message id is 199 plus the slot for 0, 3 and 4, giving 199, 202 and 203, while slot 7
    // falls back to 199. Slot 4 fills the second list, the others here the first.
    struct Case {
        int32_t slot;
        int32_t message;
        bool second;
    } const cases[] = { { 0, 199, false }, { 3, 202, false }, { 4, 203, true }, { 7, 199, false } };
    for (const Case& c : cases) {
        EXPECT_EQ(Answer(c.message, [&] { return center->RequestMatchList(symbols, c.slot, true, "t"); }), 0);
        RecordList<GameCenter::Match>& list = c.second ? center->matches2 : center->matches;
        ASSERT_EQ(list.Count(), 2u) << c.slot;
        // The key is the slot number and not a symbol. For slot 7 it is "7" although the message
        // is 199, so the key still tells the slots apart.
        EXPECT_EQ(Key(list), std::to_string(c.slot));
        EXPECT_EQ(list.At(1)->symbol, "0050");
        EXPECT_NE(list.At(0)->content.find("<symbol>2330</symbol>"), std::string::npos);
    }

    // An empty batch sends nothing and still answers its slot at once.
    ClearMessages();
    // The call returns false and yet a message follows, so false does not mean silence. Answer
    // would report this as a failure, which is why the message is delivered and looked up by hand.
    EXPECT_FALSE(center->RequestMatchList({}, 2, true, "MainUI"));
    EXPECT_EQ(connection->InFlightCount(), 0u);
    Deliver();
    ASSERT_NE(Find(201), nullptr);
    EXPECT_EQ(Find(201)->p1, 0);
    EXPECT_EQ(Count(UIMessageId::Busy), 0u);
    // The empty batch clears the list and labels it with its own slot, while the second list keeps
    // the two records from slot 4.
    EXPECT_EQ(center->matches.Count(), 0u);
    EXPECT_EQ(Key(center->matches), "2");
    EXPECT_EQ(center->matches2.Count(), 2u);

    // Symbols are values: a quote in one cannot break the body.
    EXPECT_EQ(Answer(199, [&] { return center->RequestMatchList({ "2330", "x\"],\"y" }, 0, true, "t"); }), 0);
    // The second entry stays a single unknown symbol and yields no record, so only 2330 is left.
    EXPECT_EQ(center->matches.Count(), 1u);

    // Faults keep the list; a fault armed for a symbol takes the list naming it.
    const std::string match = "nydra2-api/api/stock/match";
    ASSERT_TRUE(ArmFault(match + "/2317", "status500"));
    EXPECT_EQ(Answer(199, [&] { return center->RequestMatchList({ "2330", "2317" }, 0, true, "t"); }),
              kServerError);
    ASSERT_TRUE(ArmFault(match, "truncated"));
    EXPECT_EQ(Answer(199, [&] { return center->RequestMatchList({ "2454" }, 0, true, "t"); }),
              GameCenter::ResultDataCenterNotJson);
    // The one record is from the request with the quoted symbol, so neither failure touched the
    // list.
    EXPECT_EQ(center->matches.Count(), 1u);
    ASSERT_TRUE(ArmFault(match, "shortrows"));
    EXPECT_EQ(Answer(199, [&] { return center->RequestMatchList({ "2330", "2317" }, 0, true, "t"); }), 0);
    ASSERT_EQ(center->matches.Count(), 2u);
    EXPECT_EQ(center->matches.At(1)->symbol, "2317"); // its first member only
    // The cut element keeps its symbol but has no price in its content, and it is still counted as
    // a record.
    EXPECT_EQ(center->matches.At(1)->content.find("price"), std::string::npos);
}

TEST_F(Trades, SymbolListRequestsFillTheirLists)
{
    const std::vector<std::string> symbols { "2330", "2317", "NOSUCH" };
    EXPECT_EQ(Answer(GameCenter::kSellBuyListMessage, [&] { return center->RequestSellBuyList(symbols, true, "t"); }),
              0);
    // Three symbols were asked for and two come back, because the unknown one is left out without
    // failing the whole request. Callers must match records by symbol, not by their place in the
    // request.
    ASSERT_EQ(center->stockSellBuys.Count(), 2u);
    EXPECT_EQ(center->stockSellBuys.At(1)->symbol, "2317");
    EXPECT_GT(center->stockSellBuys.At(1)->sell, 0);

    EXPECT_EQ(Answer(GameCenter::kEstimateVolumeMessage,
                     [&] { return center->RequestEstimateVolume(symbols, "t", true); }),
              0);
    ASSERT_EQ(center->estimateVolumes.Count(), 2u);
    EXPECT_GT(center->estimateVolumes.At(0)->volume, 0.f);
    EXPECT_EQ(center->estimateVolumes.At(0)->datetime, "2024-05-06 10:30:00");

    EXPECT_EQ(Answer(GameCenter::kBest5Message, [&] { return center->RequestBest5(symbols, "t", true); }), 0);
    ASSERT_EQ(center->best5.Count(), 2u);
    // Nine commas separate ten fields in the buy side's text.
    EXPECT_EQ(std::count(center->best5.At(0)->depthBuy.begin(), center->best5.At(0)->depthBuy.end(), ','), 9);

    EXPECT_EQ(Answer(GameCenter::kHighLowMatchMessage,
                     [&] { return center->RequestHighLowMatch(symbols, true, "t"); }),
              0);
    // Five entries a symbol, the first two skipped: three marks each.
    ASSERT_EQ(center->disciplineHighLowMatches.Count(), 6u);
    // Each symbol takes three places, so index 2 is the last mark of the first symbol, and its
    // text carries the demo's current day.
    RefPtr<GameCenter::HighLow> mark = center->disciplineHighLowMatches.At(2);
    EXPECT_EQ(mark->text, "D20240506");
    EXPECT_GE(mark->high, mark->low);
    EXPECT_GT(mark->low, 0.f);

    EXPECT_EQ(Answer(GameCenter::kStockFuturesMatchMessage,
                     [&] { return center->RequestStockFuturesMatch({ "CDF" }, true, "t"); }),
              0);
    ASSERT_EQ(center->stockFuturesMatches.Count(), 1u);
    EXPECT_EQ(center->stockFuturesMatches.At(0)->symbol, "CDF");

    // Quotes: kept only when asked, a bare array wrapped.
    EXPECT_EQ(Answer(GameCenter::kQuoteMessage, [&] { return center->RequestQuote(symbols, false, true, "t"); }), 0);
    // The request succeeds with code 0 and leaves the text empty, so the code alone does not tell
    // whether a quote was kept.
    EXPECT_EQ(center->quoteText, "");
    EXPECT_EQ(Answer(GameCenter::kQuoteMessage, [&] { return center->RequestQuote(symbols, true, true, "t"); }), 0);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(center->quoteText.rfind("{\"data\":[{", 0), 0u);
    EXPECT_EQ(Answer(GameCenter::kQuoteMessage, [&] { return center->RequestQuote({}, true, true, "t"); }), 0);
    EXPECT_EQ(center->quoteText, "{\"data\":[]}");
    EXPECT_EQ(Answer(GameCenter::kMinuteBarsOfSymbolsMessage,
                     [&] { return center->RequestMinuteBarsOfSymbols({ "2330" }, "t", true); }),
              0);
    EXPECT_NE(center->minuteBarsText.find("\"mks\":[{"), std::string::npos);

    // Faults keep every list and text; the service-reply parse has its own codes.
    const std::string quote = center->quoteText;
    // The fault is armed for one symbol but reaches the batch, as the batch names 2330.
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/quote/2330", "status500"));
    EXPECT_EQ(Answer(GameCenter::kQuoteMessage, [&] { return center->RequestQuote(symbols, true, true, "t"); }),
              kServerError);
    EXPECT_EQ(center->quoteText, quote);
    ASSERT_TRUE(ArmFault("nydra2-api/api/strategy/estimate/volume", "truncated"));
    EXPECT_EQ(Answer(GameCenter::kEstimateVolumeMessage,
                     [&] { return center->RequestEstimateVolume(symbols, "t", true); }),
              GameCenter::ResultServiceNotJson);
    const std::string highLow = "nydra2-api/api/sethary/highLow/match";
    ASSERT_TRUE(ArmFault(highLow, "status500"));
    EXPECT_EQ(Answer(GameCenter::kHighLowMatchMessage,
                     [&] { return center->RequestHighLowMatch(symbols, true, "t"); }),
              kServerError);
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/best5", "truncated"));
    EXPECT_EQ(Answer(GameCenter::kBest5Message, [&] { return center->RequestBest5(symbols, "t", true); }),
              GameCenter::ResultDataCenterNotJson);
    // The counts are those of the first successful requests, which shows that none of the three
    // failures cleared its list.
    EXPECT_EQ(center->estimateVolumes.Count(), 2u);
    EXPECT_EQ(center->disciplineHighLowMatches.Count(), 6u);
    EXPECT_EQ(center->best5.Count(), 2u);
    // A short element still counts: it adds a record of its first member, or no marks.
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/sellBuy", "shortrows"));
    EXPECT_EQ(Answer(GameCenter::kSellBuyListMessage,
                     [&] { return center->RequestSellBuyList(symbols, true, "t"); }),
              0);
    ASSERT_EQ(center->stockSellBuys.Count(), 2u);
    EXPECT_EQ(center->stockSellBuys.At(1)->symbol, symbols[1]);
    // The missing value is 0, where the earlier complete reply had a positive one, so the old
    // record was replaced and not merged.
    EXPECT_EQ(center->stockSellBuys.At(1)->sell, 0);
    ASSERT_TRUE(ArmFault(highLow, "shortrows"));
    EXPECT_EQ(Answer(GameCenter::kHighLowMatchMessage,
                     [&] { return center->RequestHighLowMatch(symbols, true, "t"); }),
              0);
    // The first symbol is whole and gives 5 - 2 = 3 marks; the cut one gives none. The list
    // therefore shrinks from 6 to 3, as a successful reply replaces it.
    EXPECT_EQ(center->disciplineHighLowMatches.Count(), 3u);
}

} // namespace
