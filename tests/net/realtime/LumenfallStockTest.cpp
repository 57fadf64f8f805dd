// The realtime state of one stock symbol: quotes, session flags and ticks.
#include "RealtimeFixtures.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "net/LumenfallStock.h"

#include <algorithm>

namespace {

using namespace realtime_test;

// Fixture for the tests of one stock record. LoadTicks installs a history and builds it, and
// ParseContent or OnMessage then plays the part of the live feed. A test that loads history
// elements first parses a quote dated the same day, because the build keeps only the elements of
// the day of the record's match.
class LumenfallStockTest : public ::testing::Test {
protected:
    // The clock is shared by the tests, and several move it to reach other times of day, so it is
    // set to 10:00 both before and after each one.
    void SetUp() override { SetTaiwanClock(10, 0); }
    void TearDown() override { SetTaiwanClock(10, 0); }

    // A record whose (empty) tick history has been built, so live ticks append.
    static void LoadTicks(LumenfallStock& stock, const std::string& elements = "")
    {
        // With no elements the text has no match member at all, and the record must still count as
        // loaded after the build.
        stock.SetTickHistory("{\"symbol\":\"2330\"" + (elements.empty() ? "" : ",\"match\":[" + elements + "]") + "}");
        stock.BuildTickList();
        // A fatal assertion returns only from this helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(stock.TicksLoaded());
    }
    static std::string Element(const std::string& text) { return JsonQuote(text); }
    // The seqs in list order, so that one comparison checks sorting, duplicates and missing ticks
    // together.
    static std::vector<int32_t> Seqs(const LumenfallStock& stock)
    {
        std::vector<int32_t> seqs;
        for (const StockTick& tick : stock.Ticks())
            seqs.push_back(tick.seq);
        return seqs;
    }
};

// Follows one quote from its envelope to the stored match, the appended tick and the two ways of
// reading the match back.
TEST_F(LumenfallStockTest, QuoteStoresMatchWithSeqAndAppendsTheTradeOnItsSide)
{
    LumenfallStock stock;
    LoadTicks(stock);
    ASSERT_TRUE(stock.OnMessage(Envelope(QuoteContent(MatchAt(9, 30, 1), "77"))));
    // The seq arrives in a member of its own and is stored as one more field at the end of the
    // match text.
    EXPECT_EQ(stock.Match(), MatchAt(9, 30, 1) + ",77");
    EXPECT_TRUE(stock.TickAppended());
    ASSERT_EQ(stock.Ticks().size(), 1u);
    const StockTick& tick = stock.Ticks()[0];
    EXPECT_EQ(tick.seq, 77);
    EXPECT_EQ(tick.TimeText(), "2024/05/06 09:30:01");
    // A live tick carries tag -1, whereas a history tick without a known tag carries 0.
    EXPECT_EQ(tick.tag, -1);
    // The trade price equals the ask, so the whole volume of 5 counts as bought and nothing as
    // sold. The amount is price 100 times volume 5 times 1000, which gives 500000.
    EXPECT_EQ(tick.BuyVolume(), 5);
    EXPECT_DOUBLE_EQ(tick.BuyAmount(), 500000);
    EXPECT_EQ(tick.SellVolume(), 0);

    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    // GetMatch hands out the time as the digits the feed wrote, while ParseMatch below formats the
    // same time with slashes and colons.
    ASSERT_TRUE(stock.GetMatch(price, volume, total, value3, time, bid, ask));
    EXPECT_EQ(time, "20240506093001");
    ASSERT_TRUE(stock.ParseMatch(price, volume, total, value3, time, bid, ask));
    EXPECT_EQ(time, "2024/05/06 09:30:01");
    EXPECT_EQ(total, 1200);

    // A local record of a reply never appends.
    LumenfallStock local;
    // The ticks are loaded first, so the empty list at the end can only come from the false passed
    // to ParseDetails and not from a missing history.
    LoadTicks(local);
    DataNode node;
    ASSERT_TRUE(JsonParser(node).Parse(QuoteContent(MatchAt(9, 30, 1), "77")));
    local.ParseDetails(node, false);
    EXPECT_TRUE(local.Ticks().empty());
}

// Where the latest trade lies in the Taiwan day. The clock runs with the
// trades; the table runs under zones on both sides of the date line, so a
// reader that used the machine's zone fails somewhere.
TEST_F(LumenfallStockTest, SessionFlagsAcrossTheTaiwanDay)
{
    // The rows sit on the edges of the windows. For TSE the day begins at 08:30:00, trades append
    // from 09:00:00 through 13:25:00, the pre-close window runs from 13:25:01 to 13:29:59, and the
    // 13:30 minute appends again until 13:31:00. For ES there is no pause before the close, and
    // trades append through 15:00:59.
    struct Case {
        const char* exchange;
        int hour, minute, second;
        bool today, preOpen, preClose, appended;
    } cases[] = {
        { "TSE", 8, 29, 59, false, false, false, false }, { "TSE", 8, 30, 0, true, true, false, false },
        { "TSE", 8, 59, 59, true, true, false, false },   { "TSE", 9, 0, 0, true, false, false, true },
        { "TSE", 13, 25, 0, true, false, false, true },   { "TSE", 13, 25, 1, true, false, true, false },
        { "TSE", 13, 29, 59, true, false, true, false },  { "TSE", 13, 30, 0, true, false, false, true },
        { "TSE", 13, 31, 0, true, false, false, false },  { "ES", 13, 27, 0, true, false, false, true },
        { "ES", 13, 31, 0, true, false, false, true },    { "ES", 15, 0, 59, true, false, false, true },
        { "ES", 15, 1, 0, true, false, false, false },    { "ES", 8, 45, 0, true, true, false, false },
    };
    for (const char* zone : { "UTC", "America/Los_Angeles", "Pacific/Kiritimati" }) {
        ZoneGuard guard(zone);
        int seq = 0;
        for (const Case& c : cases) {
            SetTaiwanClock(c.hour, c.minute, c.second);
            // Each row gets a fresh record, so the rows need not run in time order; the last one
            // goes back from 15:01 to 08:45.
            LumenfallStock stock;
            LoadTicks(stock);
            ASSERT_TRUE(stock.ParseContent(QuoteContent(MatchAt(c.hour, c.minute, c.second), std::to_string(++seq), 0, c.exchange)));
            std::string label = std::string(zone) + " " + c.exchange + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute)
                + ":" + std::to_string(c.second);
            EXPECT_EQ(stock.TradingToday(), c.today) << label;
            EXPECT_EQ(stock.InPreOpenWindow(), c.preOpen) << label;
            EXPECT_EQ(stock.InPreCloseWindow(), c.preClose) << label;
            EXPECT_EQ(stock.TickAppended(), c.appended) << label;
            EXPECT_EQ(stock.Ticks().size(), c.appended ? 1u : 0u) << label;
            if (c.appended) {
                // Of the rows that append, only a trade in the 13:30 minute is marked as made at
                // the close.
                EXPECT_EQ(stock.Ticks()[0].atClose, c.hour == 13 && c.minute == 30) << label;
            }
        }
        // Yesterday's trade, and a 10:00 trade read at 00:30 of the next
        // Taiwan day (still the same date in UTC), are not today's.
        for (time_t now : { kMonday10, kMonday10 + 14 * 3600 + 30 * 60 }) {
            ClockValue() = now;
            LumenfallStock stock;
            LoadTicks(stock);
            std::string match = now == kMonday10 ? MatchAt(10, 0, 0, "100,5,1200,0", "99.9,100", 5) : MatchAt(10, 0);
            ASSERT_TRUE(stock.ParseContent(QuoteContent(match, "1")));
            EXPECT_FALSE(stock.TradingToday()) << zone << " " << match;
            EXPECT_TRUE(stock.Ticks().empty()) << zone;
        }
    }
}

// Each record breaks one condition and keeps the others, so each empty list points to a single
// cause: no history built, a closed session, or a negative seq.
TEST_F(LumenfallStockTest, AppendNeedsLoadedTicksRegularSessionAndASeq)
{
    LumenfallStock notLoaded;
    notLoaded.ParseContent(QuoteContent(MatchAt(9, 30), "1"));
    EXPECT_TRUE(notLoaded.Ticks().empty());

    LumenfallStock closed;
    LoadTicks(closed);
    closed.ParseContent(QuoteContent(MatchAt(9, 30), "1", LumenfallStock::kClosedSession));
    EXPECT_TRUE(closed.Ticks().empty());

    LumenfallStock negative;
    LoadTicks(negative);
    negative.ParseContent(QuoteContent(MatchAt(9, 30), "-4"));
    EXPECT_TRUE(negative.Ticks().empty());
}

// Reads the four shapes a history element takes here: time with or without milliseconds, and a
// known, unknown or absent tag after the seq.
TEST_F(LumenfallStockTest, HistoryElementsWithAndWithoutMillisecondsAndTag)
{
    for (const char* zone : { "UTC", "Asia/Tokyo" }) {
        ZoneGuard guard(zone);
        LumenfallStock stock;
        // The quote has no seq; it is there for its date, without which the build would drop the
        // elements.
        stock.ParseContent(QuoteContent(MatchAt(9, 30), "", 1));
        // The fields are price, volume, day total, a further value, time, bid, ask, seq and an
        // optional tag. The time has 14 digits, or 17 with milliseconds.
        LoadTicks(stock, Element("100,5,1200,0,20240506093001123,99.9,100,77," + GetText(161)) + ","
                             + Element("101,6,1206,0,20240506093002,101,101.5,78") + ","
                             + Element("102,7,1213,0,20240506093003456,101.5,102,79,other") + ","
                             + Element("103,1,1214,0,20240506093004999,103,103.5,80," + GetText(167)));
        ASSERT_EQ(stock.Ticks().size(), 4u) << zone;
        const StockTick& tagged = stock.Ticks()[0];
        EXPECT_EQ(tagged.tag, StockTick::kTagMedium);
        EXPECT_EQ(tagged.TimeText(), "2024/05/06 09:30:01");
        // 09:30:01 in Taiwan is 01:30:01 UTC, and the stored time must be that instant whatever
        // the zone of the machine. The 123 milliseconds are dropped.
        EXPECT_EQ(tagged.time, 1714959001) << zone;
        EXPECT_DOUBLE_EQ(tagged.bid, 99.9);
        EXPECT_EQ(tagged.seq, 77);
        EXPECT_EQ(tagged.BuyVolume(), 5);
        const StockTick& plain = stock.Ticks()[1];
        EXPECT_EQ(plain.tag, 0);
        EXPECT_EQ(plain.seq, 78);
        EXPECT_DOUBLE_EQ(plain.ask, 101.5);
        // The price 101 equals the bid, so the 6 count as sold.
        EXPECT_EQ(plain.SellVolume(), 6);
        EXPECT_EQ(plain.time, 1714959002) << zone;
        // A tag text that is not recognised reads the same as no tag, and the tick itself is kept.
        EXPECT_EQ(stock.Ticks()[2].tag, 0);
        EXPECT_EQ(stock.Ticks()[3].tag, StockTick::kTagLarge);

        // The market has closed: the last tick stands for the match.
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        // The quote above was at price 100 and 09:30:00, so 103 shows that the figures come from
        // the last tick. Its time ends in 999 milliseconds and still reads 09:30:04, since the
        // fraction is cut off and not rounded.
        ASSERT_TRUE(stock.GetLastMatch(price, volume, total, value3, time, bid, ask));
        EXPECT_DOUBLE_EQ(price, 103);
        EXPECT_EQ(time, "2024/05/06 09:30:04");
    }
}

TEST_F(LumenfallStockTest, HistoryKeepsTheCurrentDaySortedBySeqThenTime)
{
    // The elements are out of order on purpose. Seq 3 is a second earlier than seq 2, so sorting
    // by time alone would swap them. Two elements have seq 0, one is from the day before, and one
    // has seq -1.
    const std::string elements = Element("10,1,1,0,20240506090003,10,10,3") + "," + Element("10,1,1,0,20240506090005,10,10,0")
        + "," + Element("10,1,1,0,20240506090001,10,10,1") + "," + Element("10,1,1,0,20240506090004,10,10,2") + ","
        + Element("10,1,1,0,20240506090002,10,10,0") + "," + Element("10,1,1,0,20240505090002,10,10,9") + ","
        + Element("10,1,1,0,20240506090009,10,10,-1");
    LumenfallStock stock;
    stock.ParseContent(QuoteContent(MatchAt(9, 30), "", 1));
    LoadTicks(stock, elements);
    // Positive seqs come first in order, then the two elements with seq 0, sorted by time:
    // 09:00:02 before 09:00:05. The element of the day before and the one with seq -1 are gone.
    EXPECT_EQ(Seqs(stock), (std::vector<int32_t> { 1, 2, 3, 0, 0 }));
    EXPECT_EQ(stock.Ticks()[3].TimeText(), "2024/05/06 09:00:02");
    EXPECT_EQ(stock.TickProgress(), -1);

    // Another day's match, or none at all, takes nothing from the history.
    LumenfallStock otherDay;
    // The match is from the 4th while the elements are from the 5th and 6th, so no element belongs
    // to its day.
    otherDay.ParseContent(QuoteContent(MatchAt(9, 30, 0, "100,5,1200,0", "99.9,100", 4), "", 1));
    LoadTicks(otherDay, elements);
    EXPECT_TRUE(otherDay.Ticks().empty());
    LumenfallStock noMatch;
    LoadTicks(noMatch, elements);
    EXPECT_TRUE(noMatch.Ticks().empty());
}

// Plays a history push that overlaps the live feed. Ticks are matched by seq, and a build merges
// the new history into the list already held instead of replacing it.
TEST_F(LumenfallStockTest, PushedHistoryNeitherDuplicatesNorLosesLiveTicks)
{
    auto element = [](int second, int seq) {
        return Element(MatchAt(9, 0, second, "10,1,1,0", "10,10") + "," + std::to_string(seq));
    };
    LumenfallStock stock;
    stock.ParseContent(QuoteContent(MatchAt(9, 0), ""));
    LoadTicks(stock, element(1, 1) + "," + element(2, 2) + "," + element(3, 3));
    stock.ParseContent(QuoteContent(MatchAt(9, 0, 4), "4"));
    stock.ParseContent(QuoteContent(MatchAt(9, 0, 5), "5"));
    // A late or repeated trade is not appended again.
    stock.ParseContent(QuoteContent(MatchAt(9, 0, 3), "3"));
    EXPECT_EQ(Seqs(stock), (std::vector<int32_t> { 1, 2, 3, 4, 5 }));

    // A new history up to seq 4 arrives; seq 6 comes in before it is built.
    stock.SetTickHistory("{\"match\":[" + element(1, 1) + "," + element(2, 2) + "," + element(3, 3) + "," + element(4, 4) + "]}");
    stock.ParseContent(QuoteContent(MatchAt(9, 0, 6), "6"));
    stock.BuildTickList();
    EXPECT_EQ(Seqs(stock), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6 }));
    // Built again without a new history: nothing changes.
    stock.BuildTickList();
    EXPECT_EQ(Seqs(stock), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6 }));

    // The same trade in a five-price body is not a second tick; a new one is.
    std::string five = "{\"time\":\"20240506090006\",\"seq\":\"6\",\"match\":\"10,1,1,0\",\"depthBuy\":\"9.9,5,9.8,1\",\"depthSell\":\"10,3\"}";
    ASSERT_TRUE(stock.ParseFivePrice(Envelope(five)));
    EXPECT_EQ(stock.Ticks().size(), 6u);
    // In a five-price body the time, seq and match are separate members. The tick takes its bid
    // and ask from the first price of each depth text, here 9.9 and 10.
    five = "{\"time\":\"20240506090007\",\"seq\":\"7\",\"match\":\"10,2,3,0\",\"depthBuy\":\"9.9,5\",\"depthSell\":\"10,3\",\"dayHighLow\":\"11,9\"}";
    ASSERT_TRUE(stock.ParseFivePrice(Envelope(five)));
    ASSERT_EQ(stock.Ticks().size(), 7u);
    EXPECT_EQ(stock.Ticks()[6].TimeText(), "2024/05/06 09:00:07");
    EXPECT_DOUBLE_EQ(stock.Ticks()[6].bid, 9.9);
    EXPECT_EQ(stock.Ticks()[6].BuyVolume(), 2); // at the best ask
    EXPECT_EQ(stock.Match(), MatchAt(9, 0, 6) + ",6"); // five-price leaves match alone
    EXPECT_EQ(stock.DayHighLow(), "11,9");

    // A history that does not parse keeps the list and is counted.
    uint64_t before = RejectedFeedBodies();
    // The array and the object are never closed, so the text fails to parse although its one
    // element is well formed. The seven ticks held must survive, and the refused text is not kept.
    stock.SetTickHistory("{\"match\":[\"10,1,1,0,20240506090001,10,10,1\"");
    stock.BuildTickList();
    EXPECT_EQ(stock.Ticks().size(), 7u);
    EXPECT_EQ(RejectedFeedBodies() - before, 1u);
    EXPECT_TRUE(stock.Text().empty());
}

// Checks a full day's history for order, times and sides, then that live appending still works
// against a list of that size.
TEST_F(LumenfallStockTest, HistoryOfAHundredThousandTicks)
{
    constexpr int kTicks = 100000;
    std::string body = "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[";
    // An element takes at most 54 characters with its quotes and comma, so 64 each avoids
    // regrowing the string and the 96-character buffer is never cut short.
    body.reserve(size_t(kTicks) * 64);
    // Newest first, as a reply may list them; times run with the seqs.
    for (int i = kTicks; i >= 1; --i) {
        // Eight trades share a second. Because 1000 is a multiple of 8, the milliseconds i % 1000
        // wrap to 0 only where a new second starts, so times never run backwards as seqs rise. The
        // last trade is 100000 / 8 = 12500 seconds after 09:00:00, which is 12:28:20.
        int second = 9 * 3600 + i / 8;
        char element[96];
        std::snprintf(element, sizeof element, "\"%d.5,%d,%d,0,20240506%02d%02d%02d%03d,%d,%d.5,%d\"%s", 500 + i % 50, 1 + i % 9, i,
                      second / 3600, second / 60 % 60, second % 60, i % 1000, 500 + i % 50, 500 + i % 50, i, i > 1 ? "," : "");
        body += element;
    }
    body += "]}";
    LumenfallStock stock;
    stock.ParseContent(QuoteContent(MatchAt(13, 30), ""));
    stock.SetTickHistory(body);
    stock.BuildTickList();
    ASSERT_EQ(stock.Ticks().size(), size_t(kTicks));
    EXPECT_TRUE(std::is_sorted(stock.Ticks().begin(), stock.Ticks().end(),
                               [](const StockTick& a, const StockTick& b) { return a.seq < b.seq; }));
    EXPECT_EQ(stock.Ticks().front().seq, 1);
    EXPECT_EQ(stock.Ticks().back().seq, kTicks);
    EXPECT_EQ(stock.Ticks().back().TimeText(), "2024/05/06 12:28:20");
    // 100000 % 9 is 1, so the volume is 2.
    EXPECT_EQ(stock.Ticks().back().BuyVolume(), 1 + kTicks % 9); // traded at the ask

    // Live ticks go on from there; a repeat of a held trade does not.
    SetTaiwanClock(13, 20);
    // 13:20 lies before the pre-close pause that starts after 13:25:00, so the new seq appends.
    stock.ParseContent(QuoteContent(MatchAt(13, 20), std::to_string(kTicks + 1)));
    // The time is later than that of the held seq 5000, yet the trade is still refused: the seq
    // decides what is a repeat.
    stock.ParseContent(QuoteContent(MatchAt(13, 20), "5000"));
    EXPECT_EQ(stock.Ticks().size(), size_t(kTicks) + 1);

    // Clearing the text empties the built tick list too, not just the history text.
    stock.ClearText();
    EXPECT_TRUE(stock.Ticks().empty());
}

// Shows what each way of clearing leaves behind: ClearText drops the K-line texts but keeps the
// buy and sell figures, while Reset empties those as well and leaves only the corporate text.
TEST_F(LumenfallStockTest, TextsKeptAsReceivedAndGettersOverThem)
{
    LumenfallStock stock;
    EXPECT_TRUE(stock.IsEmpty());
    EXPECT_TRUE(stock.SetKBarsText(15, "k15"));
    // A period of 3 is not taken: the setter reports false and the getter then gives an empty
    // text.
    EXPECT_FALSE(stock.SetKBarsText(3, "k3"));
    EXPECT_EQ(stock.GetKBarsText(15), "k15");
    EXPECT_EQ(stock.GetKBarsText(3), "");
    stock.SetCorporateText("corp");
    stock.SetDailyKLineText("daily");
    ASSERT_TRUE(stock.ParseBuySell("{\"symbol\":\"2330\",\"sell\":\"30\",\"buy\":\"70\",\"total\":\"100\"}"));
    stock.ParseContent(QuoteContent(MatchAt(9, 30), "1"));
    int32_t buy = 0, sell = 0;
    EXPECT_TRUE(stock.GetBuySell(buy, sell));
    EXPECT_EQ(buy, 70);
    double buyAmount = 0, sellAmount = 0;
    // The amounts need the match price from the quote as well as the volumes: 70 times 100 times
    // 1000 is 7000000, and 30 gives 3000000.
    EXPECT_TRUE(stock.GetBuySellAmount(buyAmount, sellAmount));
    EXPECT_DOUBLE_EQ(buyAmount, 7000000);
    EXPECT_DOUBLE_EQ(sellAmount, 3000000);
    float plain = 0;
    // Until a text has been set the getter returns false, so a missing value can be told from a
    // zero.
    EXPECT_FALSE(stock.GetPlainValue(plain));
    stock.SetPlainValueText("1234.5");
    EXPECT_TRUE(stock.GetPlainValue(plain));
    EXPECT_FLOAT_EQ(plain, 1234.5f);

    stock.ClearText();
    EXPECT_EQ(stock.GetKBarsText(15), "");
    EXPECT_EQ(stock.DailyKLineText(), "");
    EXPECT_EQ(stock.CorporateText(), "corp");
    EXPECT_EQ(stock.Buy(), "70");
    stock.Reset();
    // The record counts as empty even though it still holds the corporate text.
    EXPECT_TRUE(stock.IsEmpty());
    EXPECT_EQ(stock.PlainValueText(), "");
    EXPECT_EQ(stock.CorporateText(), "corp");
}

} // namespace
