// K-line, candle, index-future, corporate and strategy-signal requests and
// the data-center token against the demo service.
#include "DemoCenter.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/Profile.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Ids of the messages posted when bars or corporate rows are injected into the realtime store, as
// opposed to the result messages of GameCenter. The tests look for them to tell whether a reply
// went into the store or into a list.
constexpr int32_t kStoreDailyKLine = QuoteMessage::kDailyKLine;
constexpr int32_t kStoreCorporate = QuoteMessage::kCorporate;

// Adds an empty realtime store to each test and an Ask that hides the base class's version. The
// base version returns only the result code; this one returns the whole message, so a test can
// also check p2 and can tell a missing reply (null) from a failed one.
class KLineRequests : public DemoCenter {
protected:
    // The store is reached through a global accessor and is not rebuilt with the fixture, so texts
    // injected by one test would still be there in the next. A fatal assertion in the base SetUp
    // returns from that function only, so Clear runs in that case too.
    void SetUp() override
    {
        DemoCenter::SetUp();
        GetRealtimeStockStore().Clear();
    }

    // Sends with `send` and waits for `message`; the message, or null.
    const Seen* Ask(const std::function<bool()>& send, int32_t message)
    {
        // Clearing first makes sure that Find can't return the message of an earlier request with
        // the same id. It also ends the life of pointers returned before: they point into the
        // recorder's vector, so read a message's fields before the next Ask, ArmFault or pump,
        // which may clear or reallocate it.
        ClearMessages();
        if (!send()) {
            ADD_FAILURE() << "request refused";
            return nullptr;
        }
        // The result is ignored on purpose of the return value below: after a time-out Find gives
        // null, and the caller's ASSERT_TRUE reports it. Messages delivered in the same round as
        // the awaited one are recorded as well, so a test can look them up without pumping again.
        PumpUntilMessage(message);
        return Find(message);
    }

    // The dates of a list, in list order.
    template<typename T>
    static std::vector<std::string> Dates(const RecordList<T>& list)
    {
        // Copies the dates, so the result stays valid when a later reply replaces the list. The
        // dates are eight-digit texts such as "20240506", year first, so sorting them as strings
        // is sorting them by time.
        std::vector<std::string> dates;
        for (size_t i = 0; i < list.Count(); ++i)
            dates.push_back(list.At(i)->date);
        return dates;
    }
};

// Follows the token from none to one in flight to one in hand. The same daily request is refused
// at the start and accepted at the end, which shows that the token is what made the difference.
TEST_F(KLineRequests, TokenIsRequestedOnceAtATimeAndStampsTheProfile)
{
    // Without a token nothing leaves and nothing is posted.
    EXPECT_FALSE(center->RequestDailyKLine("2330", 10, true, false, "KLineTest"));
    EXPECT_FALSE(center->RequestTxfKLine(true, "KLineTest"));
    EXPECT_FALSE(center->RequestMarketCorporateData(true, "KLineTest"));
    // Messages reach the recorder only when the manager is updated. Without this call the list
    // would be empty even if a refused request had posted something.
    Deliver();
    EXPECT_TRUE(Messages().empty());

    Profile profile("/nonexistent/"); // current while the test runs; its Save writes nothing
    // An old time that the reply has to overwrite; comparing against it below shows that the stamp
    // was written by this request.
    profile.Nydra2TokenUpdateTime = "2000/01/01 00:00:00";
    EXPECT_TRUE(center->RequestDataToken(true, "KLineTest"));
    // Nothing is pumped between the two calls, so the first request can't have finished and the
    // second must be refused by the in-flight flag.
    EXPECT_FALSE(center->RequestDataToken(true, "KLineTest")); // one in flight
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kDataTokenMessage));
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p2, 0);
    EXPECT_FALSE(center->dataToken.empty());
    EXPECT_FALSE(center->dataTokenInFlight);
    // "%d/%02d/%02d %02d:%02d:%02d", Taiwan time of arrival.
    const std::string& stamp = profile.Nydra2TokenUpdateTime;
    // In the form "2024/05/06 10:30:00" the text has 19 characters, with the slash at index 4, the
    // blank at 10 and the last colon at 16. The size is asserted so that the index checks below
    // stay inside the string. Only the form is compared, not the time itself.
    ASSERT_EQ(stamp.size(), 19u) << stamp;
    EXPECT_NE(stamp, "2000/01/01 00:00:00");
    EXPECT_EQ(stamp[4], '/');
    EXPECT_EQ(stamp[10], ' ');
    EXPECT_EQ(stamp[16], ':');
    EXPECT_TRUE(center->RequestDailyKLine("2330", 10, false, false, "KLineTest"));
    // Lets the reply be handled while `profile` still exists; it is a local object and is
    // destroyed before TearDown closes the connection.
    PumpUntilIdle();
}

// Sends the same index request twice, once into the list and once into the store, and compares the
// two bar by bar. The list serves as the reference, so it has to be filled before the injection.
TEST_F(KLineRequests, StoredAndInjectedDailyBarsCarryTheSameValues)
{
    ASSERT_TRUE(FetchDataToken());
    const Seen* stored = Ask([&] { return center->RequestDailyKLine("2330", 30, true, false, "KLineTest"); },
                             GameCenter::kKLineMessage);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->p1, 0);
    EXPECT_EQ(stored->p2, GameCenter::kDailyPeriod);
    // Asserted rather than expected, because the lines below read the first and last element.
    ASSERT_EQ(center->dailyKLine.Count(), 30u);
    EXPECT_EQ(center->dailyKLine.Key(), "2330");
    std::vector<std::string> dates = Dates(center->dailyKLine);
    // The service answers newest first; the prepend list runs oldest to newest.
    EXPECT_EQ(dates.back(), "20240506");
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    EXPECT_GT(center->dailyKLine.At(0)->close, 0.f);
    EXPECT_GT(center->dailyKLine.At(0)->amount, 0.0);

    // The index: prices with two decimals, beyond six significant digits.
    center->marketDailyKLine.SetKey("Y9999");
    // The daily market list takes a reply only while its key equals the requested symbol, hence
    // the SetKey before the request.
    const Seen* index = Ask([&] { return center->RequestMarketDailyKLine("Y9999", 30, true, false, "KLineTest"); },
                            GameCenter::kMarketKLineMessage);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->p1, 0);
    ASSERT_EQ(center->marketDailyKLine.Count(), 30u);
    EXPECT_EQ(center->marketDailyKLine.Key(), "Y9999"); // keyed by the symbol the rows answer

    center->marketDailyKLine.SetKey("Y9999");
    const Seen* injected = Ask([&] { return center->RequestMarketDailyKLine("Y9999", 30, true, true, "KLineTest"); },
                               GameCenter::kMarketKLineMessage);
    ASSERT_TRUE(injected);
    EXPECT_EQ(injected->p1, 0);
    // No pump follows the Ask, so the store's message has to be delivered no later than the round
    // that brought the result message. Its text is the symbol behind "sub-".
    ASSERT_TRUE(Find(kStoreDailyKLine));
    EXPECT_EQ(Find(kStoreDailyKLine)->text, "sub-Y9999");
    EXPECT_EQ(center->marketDailyKLine.Count(), 30u); // the list is untouched by an injection
    EXPECT_EQ(center->marketDailyKLine.Key(), "Y9999");

    std::string body = GetRealtimeStockStore().GetOrCreate("Y9999")->DailyKLineText();
    // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
    // search the whole body. A failure prints the first 80 characters instead of all 30 bars.
    ASSERT_EQ(body.rfind(R"({"kbars":[{"date":")", 0), 0u) << body.substr(0, 80);
    LumenfallKBars bars;
    // Reads the injected text back with a K-bar parser, so the check covers what a reader of the
    // store gets and not just how the text looks.
    ASSERT_TRUE(bars.ParseContent(body));
    ASSERT_EQ(bars.Bars().size(), 30u);
    bool beyondSixDigits = false;
    for (size_t i = 0; i < 30; ++i) {
        // Both sides use the same index, so this also requires the injected bars to run oldest to
        // newest like the list.
        RefPtr<GameCenter::MarketChartData> kept = center->marketDailyKLine.At(i);
        const KBarRecord& sent = bars.Bars()[i];
        EXPECT_EQ(sent.date, kept->date);
        // The parsed prices are narrowed to float and compared exactly. The text therefore needs
        // enough digits to give back the same float: 20123.47 written with six significant digits
        // would be 20123.5 and fail here.
        EXPECT_EQ(static_cast<float>(sent.open), kept->open) << sent.date;
        EXPECT_EQ(static_cast<float>(sent.high), kept->high) << sent.date;
        EXPECT_EQ(static_cast<float>(sent.low), kept->low) << sent.date;
        EXPECT_EQ(static_cast<float>(sent.close), kept->close) << sent.date;
        EXPECT_EQ(sent.volume, kept->volume);
        EXPECT_EQ(sent.price, kept->amount);
        std::string sixDigits;
        AppendFloatField(sixDigits, kept->close);
        float rounded = 0;
        ParseFloatPrefix(sixDigits, rounded);
        // Collects over all bars whether a close changes when it is written with AppendFloatField
        // and read back. One such bar is enough to make the exact comparison above meaningful.
        beyondSixDigits |= rounded != kept->close;
    }
    EXPECT_TRUE(beyondSixDigits) << "no close needed more than six digits; the check proves nothing";
}

TEST_F(KLineRequests, PeriodsCandlesAndBonds)
{
    ASSERT_TRUE(FetchDataToken());
    // One row per request. The count and the key are functions because they must be read after the
    // reply, not when the table is built. `period` is what p2 has to carry: 1 for days, 2 for
    // weeks, 3 for months.
    struct Case {
        const char* name;
        std::function<bool()> send;
        int32_t message;
        int32_t period;
        std::function<size_t()> count;
        std::function<std::string()> key;
    } const cases[] = {
        { "weekly", [&] { return center->RequestWeeklyKLine("2317", 12, false, false, "t"); }, GameCenter::kKLineMessage,
          2, [&] { return center->weeklyKLine.Count(); }, [&] { return center->weeklyKLine.Key(); } },
        { "monthly", [&] { return center->RequestMonthlyKLine("2317", 6, false, false, "t"); },
          GameCenter::kKLineMessage, 3, [&] { return center->monthlyKLine.Count(); },
          [&] { return center->monthlyKLine.Key(); } },
        { "market weekly", [&] { return center->RequestMarketWeeklyKLine("Y9999", 5, false, false, "t"); },
          GameCenter::kMarketKLineMessage, 2, [&] { return center->marketWeeklyKLine.Count(); },
          [&] { return center->marketWeeklyKLine.Key(); } },
        { "market monthly", [&] { return center->RequestMarketMonthlyKLine("OTC99", 4, false, false, "t"); },
          GameCenter::kMarketKLineMessage, 3, [&] { return center->marketMonthlyKLine.Count(); },
          [&] { return center->marketMonthlyKLine.Key(); } },
        { "daily candles", [&] { return center->RequestDailyCandles("2330", 7, false, "t"); },
          GameCenter::kCandlesMessage, 1, [&] { return center->dailyCandles.Count(); },
          [&] { return center->dailyCandles.Key(); } },
        { "weekly candles", [&] { return center->RequestWeeklyCandles("2330", 3, false, "t"); },
          GameCenter::kCandlesMessage, 2, [&] { return center->weeklyCandles.Count(); },
          [&] { return center->weeklyCandles.Key(); } },
        { "monthly candles", [&] { return center->RequestMonthlyCandles("2330", 2, false); },
          GameCenter::kCandlesMessage, 3, [&] { return center->monthlyCandles.Count(); },
          [&] { return center->monthlyCandles.Key(); } },
        { "bond", [&] { return center->RequestBondKLine("2330", 9, false, "t"); }, GameCenter::kBondKLineMessage, 1,
          [&] { return center->bondKLine.Count(); }, [&] { return center->bondKLine.Key(); } },
    };
    // Matched to the cases by position, as is `keys`; the loop runs over the cases, so a new case
    // needs an entry in both arrays. Each number repeats the count given in the request, such as
    // 12 for the weekly one.
    const size_t expected[] = { 12, 6, 5, 4, 7, 3, 2, 9 };
    // The index lists and the bond's days are keyed by the symbol their rows answer.
    const char* keys[] = { "2317", "2317", "Y9999", "OTC99", "", "", "", "2330" };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Unlike the daily market list, the weekly and monthly ones get no SetKey beforehand, and
        // their replies are still expected to be taken.
        const Seen* seen = Ask(c.send, c.message);
        ASSERT_TRUE(seen) << c.name;
        EXPECT_EQ(seen->p1, 0) << c.name;
        EXPECT_EQ(seen->p2, c.period) << c.name;
        EXPECT_EQ(c.count(), expected[i]) << c.name;
        EXPECT_EQ(c.key(), keys[i]) << c.name;
    }
    // The index bar's monthly row: date from column 1, prices read; May's
    // holds its days before Monday's, the quotes' day.
    RefPtr<GameCenter::MarketChartData> month = center->marketMonthlyKLine.At(center->marketMonthlyKLine.Count() - 1);
    EXPECT_EQ(month->date, "20240503");
    EXPECT_GT(month->close, 0.f);
    RefPtr<GameCenter::CandleData> candle = center->dailyCandles.At(0);
    // The candle list keeps the reply's order, so the newest day is at index 0, whereas the K-line
    // lists have it at the end. The date is the day of the service's fixed clock.
    EXPECT_EQ(candle->date, "20240506");
    EXPECT_GT(candle->volume, 0);
}

// Covers a reply that arrives after the list was given another symbol: its rows must not land
// under the wrong key.
TEST_F(KLineRequests, MarketDailyReplyTakenOnlyWhileTheKeyHolds)
{
    ASSERT_TRUE(FetchDataToken());
    center->marketDailyKLine.SetKey("OTC99"); // the screen moved on
    ClearMessages();
    ASSERT_TRUE(center->RequestMarketDailyKLine("Y9999", 5, true, false, "KLineTest"));
    // Waits for the connection to be idle and not for a message, since none is expected and
    // waiting for it would use up the whole time-out. The extra Deliver picks up anything posted
    // since the last round, so that the absence checked next means something.
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(Find(GameCenter::kMarketKLineMessage), nullptr);
    // The last Busy message carries 0 even though the rows were dropped, so discarding a reply
    // doesn't leave out that message.
    ASSERT_TRUE(Find(UIMessageId::Busy));
    EXPECT_EQ(Find(UIMessageId::Busy)->p1, 0);
    EXPECT_EQ(center->marketDailyKLine.Key(), "OTC99");
    EXPECT_EQ(center->marketDailyKLine.Count(), 0u);
}

// Regular and after-hours requests share one list per period, and the list's key names the mode
// whose reply it accepts. The test walks through a mismatch, a match and a key that has been used
// up.
TEST_F(KLineRequests, FuturesListsFollowTheirModeKeys)
{
    ASSERT_TRUE(FetchDataToken());
    center->txfDailyKLine.SetKey(GameCenter::kTxfRegularMode);
    ClearMessages();
    ASSERT_TRUE(center->RequestTxfAfterHoursKLine(false, "KLineTest"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(Find(GameCenter::kTxfDailyKLineMessage), nullptr); // dropped: the list shows regular hours
    EXPECT_EQ(center->txfDailyKLine.Count(), 0u);

    // No SetKey is needed here: the dropped after-hours reply left the key at the regular mode, so
    // this request finds it still set.
    const Seen* day = Ask([&] { return center->RequestTxfKLine(false, "KLineTest"); },
                          GameCenter::kTxfDailyKLineMessage);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->p1, 0);
    EXPECT_EQ(day->p2, 1);
    // The futures request names no count, so only a lower bound is checked. It is asserted because
    // Count() - 1 is used as an index below.
    ASSERT_GT(center->txfDailyKLine.Count(), 100u);
    // The service answers newest first; the prepend list runs oldest to newest.
    RefPtr<GameCenter::TXFCandleData> newest = center->txfDailyKLine.At(center->txfDailyKLine.Count() - 1);
    EXPECT_EQ(newest->date, "20240506");
    EXPECT_LT(center->txfDailyKLine.At(0)->date, newest->date);
    EXPECT_EQ(newest->text1, "20240506");
    EXPECT_GT(newest->volume, 0);
    EXPECT_EQ(center->txfDailyKLine.Key(), ""); // taken once per setting of the key

    // The key is empty now, so the request that was accepted a moment ago is sent again but its
    // reply is dropped without a message.
    ClearMessages();
    ASSERT_TRUE(center->RequestTxfKLine(false, "KLineTest"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(Find(GameCenter::kTxfDailyKLineMessage), nullptr);

    struct Case {
        std::function<bool()> send;
        RecordList<GameCenter::TXFCandleData>* list;
        const char* mode;
        int32_t message;
    } const cases[] = {
        { [&] { return center->RequestTxfWeeklyKLine(false, "t"); }, &center->txfWeeklyKLine,
          GameCenter::kTxfRegularMode, GameCenter::kTxfWeeklyKLineMessage },
        { [&] { return center->RequestTxfAfterHoursMonthlyKLine(false, "t"); }, &center->txfMonthlyKLine,
          GameCenter::kTxfAfterHoursMode, GameCenter::kTxfMonthlyKLineMessage },
    };
    for (const Case& c : cases) {
        // Each list has its own key, which must be set before the request; otherwise the reply is
        // dropped and Ask waits for its time-out.
        c.list->SetKey(c.mode);
        const Seen* seen = Ask(c.send, c.message);
        ASSERT_TRUE(seen) << c.mode;
        EXPECT_EQ(seen->p1, 0);
        EXPECT_GT(c.list->Count(), 10u);
    }
    EXPECT_EQ(center->txfWeeklyKLine.At(0)->text1, "ZTXA");
    EXPECT_EQ(center->txfMonthlyKLine.At(0)->text4, ""); // after-hours rows have no fourth text
}

// Takes corporate rows along three ways: into corporateData, into the store, and for a market
// symbol into corporateData2. The injection is compared with the rows the first request left in
// the list.
TEST_F(KLineRequests, CorporateDataStoredInjectedOrKeptForTheMarket)
{
    ASSERT_TRUE(FetchDataToken());
    const Seen* stored = Ask([&] { return center->RequestCorporateData("2330", 20, false, false, "KLineTest"); },
                             GameCenter::kCorporateMessage);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->p1, 0);
    EXPECT_EQ(stored->p2, 0);
    ASSERT_EQ(center->corporateData.Count(), 20u);
    EXPECT_EQ(center->corporateData.Key(), "2330");
    std::vector<std::string> dates = Dates(center->corporateData);
    EXPECT_EQ(dates.front(), "20240506"); // reply order: the newest day first
    // Sorted when read from the back, which means that the dates descend from the front.
    EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend()));
    for (size_t i = 0; i < 20; ++i) {
        RefPtr<GameCenter::CorporateData> day = center->corporateData.At(i);
        // The total has to be the sum of its four parts, which would break if a column were read
        // into the wrong field.
        EXPECT_EQ(day->mainforceTotal, day->foreign + day->investment + day->selfEmploy + day->selfHedging);
    }

    const Seen* injected = Ask([&] { return center->RequestCorporateData("2330", 20, false, true, "KLineTest"); },
                               GameCenter::kCorporateMessage);
    ASSERT_TRUE(injected);
    EXPECT_EQ(injected->p1, 0);
    ASSERT_TRUE(Find(kStoreCorporate));
    // The count is still that of the first request; the rows of this reply went into the store.
    EXPECT_EQ(center->corporateData.Count(), 20u);
    DataNode sent;
    JsonParser parser(sent);
    // The parser fills `sent`, which gets one child per day, so the child count below is the
    // number of injected rows.
    ASSERT_TRUE(parser.Parse(GetRealtimeStockStore().GetOrCreate("2330")->CorporateText()));
    ASSERT_EQ(sent.children.size(), 20u);
    // The first child is compared with At(19), the last row of the reply and so its oldest day:
    // the store's text runs oldest to newest while the list runs newest to oldest. Values are
    // compared as text, so the total must be written as a plain decimal number.
    DataNode& newest = sent.children.front(); // reverse reply order
    RefPtr<GameCenter::CorporateData> last = center->corporateData.At(19);
    EXPECT_EQ(newest.FindChild("date")->value, last->date);
    EXPECT_EQ(newest.FindChild("mainforceTotal")->value, std::to_string(last->mainforceTotal));

    // A market symbol goes to corporateData2 under its key, never to the store.
    GetRealtimeStockStore().Clear();
    center->corporateData2.SetKey("Y9999");
    // The injection flag is set here as well, yet the rows are expected in the list: for a market
    // symbol the flag doesn't lead to the store.
    const Seen* market = Ask([&] { return center->RequestCorporateData("Y9999", 5, false, true, "KLineTest"); },
                             GameCenter::kCorporateMessage);
    ASSERT_TRUE(market);
    EXPECT_EQ(market->p1, 0);
    EXPECT_EQ(center->corporateData2.Count(), 5u);
    EXPECT_EQ(center->corporateData2.Key(), "Y9999"); // still says whose rows it holds
    // Ask cleared the messages first, so the store message of the earlier 2330 injection can't be
    // found here.
    EXPECT_EQ(Find(kStoreCorporate), nullptr);

    const Seen* summary = Ask([&] { return center->RequestMarketCorporateData(false, "KLineTest"); },
                              GameCenter::kMarketCorporateMessage);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->p1, 0);
    ASSERT_EQ(center->marketCorporateData.Count(), 5u);
    EXPECT_EQ(center->marketCorporateData.At(0)->text1, "外資及陸資");
}

// The demo holds eight signals, and the filters are checked by adding up: the two sides must give
// eight together, and so must the three categories. This finds rows that are lost or counted twice
// without fixing how many fall to each filter.
TEST_F(KLineRequests, StrategySignalsFilteredBySideOrCategory)
{
    ASSERT_TRUE(FetchDataToken());
    // The strategy's name is taken from the display texts the fixture loads before each test. The
    // 7 is an extra value of the caller that comes back as p2, and the last argument is the
    // category.
    const Seen* side = Ask(
        [&] { return center->RequestStrategySignals(GetText(6782), false, false, "KLineTest", 7, 0); },
        GameCenter::kStrategySignalsMessage);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->p1, 0);
    EXPECT_EQ(side->p2, 7);
    std::string joined;
    for (size_t i = 0; i < center->strategyStocks.Count(); ++i)
        joined += (i ? "," : "") + center->strategyStocks.At(i)->symbol;
    // The symbols are kept a second time as one comma-separated text in list order, such as
    // "2330,2317" for two rows.
    EXPECT_EQ(center->stockListSymbols, joined);
    // Kept as a number because the next reply replaces the rows in strategyStocks.
    const size_t buys = center->strategyStocks.Count();
    EXPECT_GT(buys, 0u);

    const Seen* sells = Ask(
        [&] { return center->RequestStrategySignals(GetText(6782), true, false, "KLineTest", -1, 0); },
        GameCenter::kStrategySignalsMessage);
    ASSERT_TRUE(sells);
    EXPECT_EQ(center->strategyStocks.Count() + buys, 8u); // each demo signal is one side or the other

    // The categorised strategies keep the rows of the asked category.
    const Seen* category = Ask(
        [&] { return center->RequestStrategySignals("NYDS-10036b", false, false, "KLineTest", -1, 2); },
        GameCenter::kStrategySignalsMessage);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->p1, 0);
    const size_t inCategory = center->strategyStocks.Count();
    // Fewer than eight shows that the category filter removed something; otherwise the sum below
    // could not tell filtering from none.
    EXPECT_LT(inCategory, 8u);
    size_t others = 0;
    for (int32_t number : { 1, 3 }) {
        ASSERT_TRUE(Ask([&] { return center->RequestStrategySignals("NYDS-10036b", false, false, "t", -1, number); },
                        GameCenter::kStrategySignalsMessage));
        others += center->strategyStocks.Count();
    }
    EXPECT_EQ(inCategory + others, 8u);

    // For this name neither the side nor the category narrows the rows, so all eight are expected.
    const Seen* any = Ask([&] { return center->RequestStrategySignals("NYDS9999", false, false, "t", -1, 0); },
                          GameCenter::kStrategySignalsMessage);
    ASSERT_TRUE(any);
    EXPECT_EQ(center->strategyStocks.Count(), 8u);
}

// Fills the lists with 2330's rows first and then lets requests for 2317 fail, so that rows or a
// key changed by a failed reply can be told from those held before.
TEST_F(KLineRequests, FailuresKeepWhatTheListsHeld)
{
    ASSERT_TRUE(FetchDataToken());
    ASSERT_TRUE(Ask([&] { return center->RequestDailyKLine("2330", 30, false, false, "t"); },
                    GameCenter::kKLineMessage));
    ASSERT_TRUE(Ask([&] { return center->RequestCorporateData("2330", 10, false, false, "t"); },
                    GameCenter::kCorporateMessage));
    ASSERT_EQ(center->dailyKLine.Count(), 30u);
    // A copy of the date at index 0, which in this list is the oldest bar. It marks the old
    // contents: the count alone would not show that 30 rows had been replaced by 30 others.
    const std::string newest = center->dailyKLine.At(0)->date;

    // Faults of another symbol's requests: the lists keep 2330's records.
    const std::string daily = "nydra2-api/api/data/BU1-10001a/";
    const std::string corporatePath = "nydra2-api/api/data/BU1-10002a/";
    // An HTTP error reaches the screen as its status in p1, while a cut-off or empty body gives
    // the client's own code for a reply that can't be read.
    struct Case {
        const char* fault;
        int64_t code;
    } const failures[] = { { "status500", 500 },
                           { "truncated", GameCenter::ResultDataCenterNotJson },
                           { "empty", GameCenter::ResultDataCenterNotJson } };
    for (const Case& c : failures) {
        ASSERT_TRUE(ArmFault(daily + "2317", c.fault));
        const Seen* kline = Ask([&] { return center->RequestDailyKLine("2317", 30, false, false, "t"); },
                                GameCenter::kKLineMessage);
        ASSERT_TRUE(kline) << c.fault;
        EXPECT_EQ(kline->p1, c.code) << c.fault;
        EXPECT_EQ(center->dailyKLine.Count(), 30u) << c.fault;
        EXPECT_EQ(center->dailyKLine.Key(), "2330") << c.fault;
        EXPECT_EQ(center->dailyKLine.At(0)->date, newest) << c.fault;
        // An armed fault is used up by one reply, so it has to be armed again before each request
        // of the round.
        ASSERT_TRUE(ArmFault(daily + "2317", c.fault));
        const Seen* injected = Ask([&] { return center->RequestDailyKLine("2317", 30, false, true, "t"); },
                                   GameCenter::kKLineMessage);
        ASSERT_TRUE(injected);
        EXPECT_EQ(injected->p1, c.code);
        EXPECT_EQ(Find(kStoreDailyKLine), nullptr) << c.fault; // nothing injected

        ASSERT_TRUE(ArmFault(corporatePath + "2317", c.fault));
        const Seen* corporate = Ask([&] { return center->RequestCorporateData("2317", 10, false, false, "t"); },
                                    GameCenter::kCorporateMessage);
        ASSERT_TRUE(corporate);
        EXPECT_EQ(corporate->p1, c.code);
        EXPECT_EQ(center->corporateData.Count(), 10u);
        EXPECT_EQ(center->corporateData.Key(), "2330");
    }

    // Short rows: one record per row, those too short at their start values.
    ASSERT_TRUE(ArmFault(daily + "2330", "shortrows"));
    const Seen* shortRows = Ask([&] { return center->RequestDailyKLine("2330", 30, false, false, "t"); },
                                GameCenter::kKLineMessage);
    ASSERT_TRUE(shortRows);
    EXPECT_EQ(shortRows->p1, 0);
    ASSERT_EQ(center->dailyKLine.Count(), 30u);
    // The prepend list puts the reply's first row, the whole one, at index 29 and its last row, a
    // short one, at index 0. A short row still takes its place with an empty date and a close of
    // 0.
    EXPECT_EQ(center->dailyKLine.At(0)->date, "");
    EXPECT_EQ(center->dailyKLine.At(0)->close, 0.f);
    EXPECT_GT(center->dailyKLine.At(29)->close, 0.f); // the first row of the reply is whole

    // An oversized reply: far more nodes than the rows asked for make it
    // unreadable, and the list keeps what it held; a reply of a request that
    // names no count keeps the rows up to the cap and drops the rest.
    const Seen* candles = Ask([&] { return center->RequestDailyCandles("2330", 30, false, "t"); },
                              GameCenter::kCandlesMessage);
    ASSERT_TRUE(candles);
    ASSERT_EQ(center->dailyCandles.Count(), 30u);
    // Arms the oversized reply for a request that asks for 30 rows; the 30 candles loaded above
    // are what must survive it.
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10021a/2330", "manyrows"));
    const Seen* refused = Ask([&] { return center->RequestDailyCandles("2330", 30, false, "t"); },
                              GameCenter::kCandlesMessage);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->p1, GameCenter::ResultDataCenterNotJson);
    EXPECT_EQ(center->dailyCandles.Count(), 30u);
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10005b", "manyrows"));
    const Seen* many = Ask([&] { return center->RequestMarketCorporateData(false, "t"); },
                           GameCenter::kMarketCorporateMessage);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->p1, 0);
    // The cap is 20000 rows. Here the reply counts as a success, with p1 0, although rows were
    // dropped.
    EXPECT_EQ(center->marketCorporateData.Count(), 20000u);
}

// TXF K-lines fault like any other path.
TEST_F(KLineRequests, TxfKLineFaultsKeepTheList)
{
    ASSERT_TRUE(FetchDataToken());
    center->txfDailyKLine.SetKey(GameCenter::kTxfRegularMode);
    const Seen* day = Ask([&] { return center->RequestTxfKLine(false, "t"); }, GameCenter::kTxfDailyKLineMessage);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->p1, 0);
    // The number of rows is not fixed by the request, so the count of the good reply is kept as
    // the reference for both faults.
    const uint64_t held = center->txfDailyKLine.Count();
    ASSERT_GT(held, 100u);
    for (const char* fault : { "status500", "garbled" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-304988a/TXF", fault));
        // The good reply emptied the key. Setting it again opens the list to the coming reply, so
        // it is the failure and not a closed key that keeps the rows. The counts checked below
        // also rely on SetKey leaving the records in place.
        center->txfDailyKLine.SetKey(GameCenter::kTxfRegularMode);
        const Seen* failed = Ask([&] { return center->RequestTxfKLine(false, "t"); }, GameCenter::kTxfDailyKLineMessage);
        ASSERT_TRUE(failed) << fault;
        EXPECT_EQ(failed->p1, std::string(fault) == "status500" ? 500 : GameCenter::ResultDataCenterNotJson);
        EXPECT_EQ(center->txfDailyKLine.Count(), held) << fault;
    }
}

// The client reports the refusal as 401 and leaves the rest to its caller: the test fetches the
// new token and repeats the request itself.
TEST_F(KLineRequests, RefusedTokenIsRenewedAndTheRequestRepeated)
{
    ASSERT_TRUE(FetchDataToken());
    ASSERT_TRUE(Ask([&] { return center->RequestDailyKLine("2330", 5, false, false, "t"); },
                    GameCenter::kKLineMessage));
    // A token that is not empty gets past the client's own check, so the request leaves and it is
    // the service that refuses it.
    center->dataToken = "expired-token";
    const Seen* refused = Ask([&] { return center->RequestDailyKLine("2317", 5, false, false, "t"); },
                              GameCenter::kKLineMessage);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->p1, 401);
    // The refused request was for 2317, so the key and the five rows must still be those of 2330.
    EXPECT_EQ(center->dailyKLine.Key(), "2330");
    EXPECT_EQ(center->dailyKLine.Count(), 5u);

    // As a screen does: a fresh token, then the same request once more.
    const Seen* token = Ask([&] { return center->RequestDataToken(true, "KLineTest"); },
                            GameCenter::kDataTokenMessage);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->p1, 0);
    EXPECT_NE(center->dataToken, "expired-token");
    const Seen* again = Ask([&] { return center->RequestDailyKLine("2317", 5, false, false, "t"); },
                            GameCenter::kKLineMessage);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->p1, 0);
    EXPECT_EQ(center->dailyKLine.Key(), "2317");
}

TEST_F(KLineRequests, SymbolsAreEncodedAndOverlongPathsRefused)
{
    ASSERT_TRUE(FetchDataToken());
    ClearMessages();
    // 62 characters of path at most: a 40-character symbol does not fit.
    EXPECT_FALSE(center->RequestDailyKLine(std::string(40, '1'), 999, false, false, "t"));
    EXPECT_FALSE(center->RequestCorporateData(std::string(40, '1'), 999, false, false, "t"));
    // An empty symbol is refused before anything is sent, like the overlong ones.
    EXPECT_FALSE(center->RequestDailyKLine("", 999, false, false, "t"));
    Deliver();
    EXPECT_TRUE(Messages().empty());

    // A symbol with a slash and a blank reaches the service as one segment.
    const Seen* odd = Ask([&] { return center->RequestDailyKLine("23 30/x", 5, false, false, "t"); },
                          GameCenter::kKLineMessage);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->p1, 0); // an unknown symbol: no rows
    EXPECT_EQ(center->dailyKLine.Count(), 0u);
    // The key shows that the empty reply was taken, since a list that was never filled has a count
    // of 0 too. It holds the symbol as the caller wrote it, not its encoded form.
    EXPECT_EQ(center->dailyKLine.Key(), "23 30/x");
}

} // namespace
