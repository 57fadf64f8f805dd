/*
 * Checks how a StockInfo turns its symbol's latest quote record into display texts, colours and
 * minute bars. A test writes feed JSON into the shared realtime store through Quote, then calls
 * UpdateQuote, RefreshFromFeed or a bar loader, which look the record up by the code. The clock
 * source, the chart host and the text table are shared state too: the environment sets up clock
 * and texts once for the run, and the fixture resets store, clock and host around its tests.
 * Loading today's bars needs the match time that UpdateQuote copies, so that call comes first.
 */
#include "chart/ChartHost.h"
#include "chart/StockInfo.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// 2024-05-06 10:00:00 in Taiwan (02:00 UTC), a Monday.
constexpr time_t kMonday10 = 1714960800;
time_t g_now = kMonday10;
time_t FixedClock() { return g_now; }
// Moves the fixed clock within the same Taiwan day by an offset from 10:00, without any time zone
// call: 8:45 gives (8 - 10) * 3600 + 45 * 60 = -4500 seconds. A later call replaces the earlier
// time, as the offset is taken from kMonday10 and not from g_now.
void SetTaiwanClock(int hour, int minute) { g_now = kMonday10 + (hour - 10) * 3600 + minute * 60; }

// The shipped display texts and a fixed Taiwan clock.
class ChartEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The texts are loaded from inside the media directory, so a failed change stops the setup
        // here, before the table is cleared. The directory is restored below because the working
        // directory is shared by the tests that follow.
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        StringPreset::Table().Clear();
        ASSERT_TRUE(StringPreset::LoadDefault());
        GetFileSystem()->ChangeDir("..");
        SetClockSource(FixedClock);
    }
    void TearDown() override
    {
        SetClockSource(nullptr);
        StringPreset::Table().Clear();
    }
};
// The initialiser of this global registers the environment before main runs, so it covers the
// whole test program and not just these tests. Googletest takes ownership of the object and
// deletes it; deleting it through this pointer would free it twice.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ChartEnvironment);

class RecordingHost : public IChartHost {
public:
    void WatchCode(const std::string& code) override { watched.push_back(code); }
    bool IsTradingDay() override { return tradingDay; }
    std::vector<std::string> watched;
    bool tradingDay { false };
};

// Sets TZ while it lives, so that anything read in the machine's zone shows.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned. m_had tells an unset TZ from an empty one, which mean different things
        // to the C library.
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        // A TZ that was unset is removed again instead of being set to an empty text. The tzset
        // after it makes the C library take up the restored zone.
        m_had ? setenv("TZ", m_old.c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had { false };
};

class StockInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetRealtimeStockStore().Clear();
        SetTaiwanClock(10, 0);
        SetChartHost(&host);
        info.code = "2330";
    }
    // The host is a member of the fixture, so the global pointer is cleared before the fixture
    // goes away and the pointer would dangle.
    void TearDown() override
    {
        SetChartHost(nullptr);
        GetRealtimeStockStore().Clear();
    }

    // A quote in the store: "price,tick volume,day volume,base" at 09:30 today.
    void Quote(const std::string& head, const std::string& refPx, int session = 0,
               const std::string& exchange = "TSE")
    {
        // Repeated calls reuse the record of info.code, so a test can feed several quotes in a
        // row. The code must be set before the call.
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(info.code);
        std::string content = "{\"tradingSession\":\"" + std::to_string(session) + "\",\"exchange\":\"" + exchange
            + "\",\"bullBearRefPx\":\"" + refPx + "\",\"dayHighLow\":\"101,99\",\"match\":\"" + head
            + ",20240506093000,99.9,100\"}";
        ASSERT_TRUE(record->ParseContent(content));
    }

    StockInfo info;
    RecordingHost host;
};

TEST_F(StockInfoTest, QuoteTextsColoursAndSpreadTypes)
{
    const std::string up = GetText(1);
    const std::string down = GetText(2);
    struct Case {
        const char* price;
        const char* spread;
        int32_t colour;
        std::string change;
    };
    // Reference 100, limits 110 and 90.
    const Case cases[] = {
        { "110", "5", StockInfo::kColourWhite, "+10.00(+10.00%)" + up },
        { "109.99995", "5", StockInfo::kColourWhite, "+10.00(+10.00%)" + up },
        { "105", "4", StockInfo::kColourUp, "+5.00(+5.00%)" + up },
        { "100.004", "4", StockInfo::kColourWhite, "0.00(0.00%)" },
        { "99.996", "2", StockInfo::kColourWhite, "0.00(0.00%)" },
        { "100", "3", StockInfo::kColourWhite, "0.00(0.00%)" },
        { "95", "2", StockInfo::kColourDown, "-5.00(-5.00%)" + down },
        { "90", "1", StockInfo::kColourWhite, "-10.00(-10.00%)" + down },
    };
    // The spread type and the colour follow different rules near the reference. 100.004 is above
    // 100 and gets type 4, yet its change prints as 0.00 and so stays white. 109.99995 counts as
    // the upper limit of 110, so the limit test allows for a small difference. The checks after
    // the loop see the last row, 90.
    for (const Case& c : cases) {
        Quote(std::string(c.price) + ",5,1200,100", "110,90,100");
        info.UpdateQuote();
        EXPECT_EQ(info.spreadType, c.spread) << c.price;
        EXPECT_EQ(info.colour, c.colour) << c.price;
        EXPECT_EQ(info.changeText, c.change) << c.price;
    }
    EXPECT_EQ(info.priceText, "90.00 ");
    EXPECT_EQ(info.volumeText, "1200" + GetText(50));
    EXPECT_EQ(info.changePercent, -10.0f);
    EXPECT_EQ(info.limitUp, 110);
    EXPECT_EQ(info.dayHigh, 101);
    EXPECT_EQ(info.matchTime, "2024/05/06 09:30:00");
    EXPECT_EQ(info.exchange, "TSE");
}

TEST_F(StockInfoTest, ZeroReferenceOrBaseGivesNoNaNInTexts)
{
    // With a reference and base of 0 the change is still 50 - 0 = 50, but a percentage would
    // divide by zero. It has to come out as 0, and its plus sign follows the change, not the rate.
    Quote("50,5,1200,0", "0,0,0");
    info.UpdateQuote();
    EXPECT_EQ(info.changePercent, 0);
    EXPECT_EQ(info.basePercent, 0);
    EXPECT_EQ(info.changeText, "+50.00(+0.00%)" + GetText(1));
    EXPECT_EQ(info.changeText.find("nan"), std::string::npos);
    EXPECT_EQ(info.changeText.find("inf"), std::string::npos);
}

// A price or reference no stock trades at (a broken feed's 2147483649 or a
// negative price) shows as no price, not as a move of billions.
TEST_F(StockInfoTest, APriceNoStockTradesAtShowsAsNoPrice)
{
    const struct {
        const char* head;
        const char* refPx;
    } cases[] = {
        { "2147483649,5,1200,100", "110,90,100" },
        { "100,5,1200,100", "110,90,4294967296" },
        { "-12.5,5,1200,100", "110,90,100" },
    };
    // The second row has a sound price and a broken reference, and the price is hidden all the
    // same. The good quote after the loop shows that the rejected state does not stick to the
    // StockInfo.
    for (const auto& c : cases) {
        Quote(c.head, c.refPx);
        info.UpdateQuote();
        EXPECT_EQ(info.priceText, "- -") << c.head << " " << c.refPx;
        EXPECT_EQ(info.changeText, "") << c.head << " " << c.refPx;
    }
    Quote("105,5,1200,100", "110,90,100");
    info.UpdateQuote();
    EXPECT_EQ(info.priceText, "105.00 ");
}

// For exchange ES the day volume is divided by 1000 and trailing zeros are dropped: 1500 shows as
// 1.5 and 2000 as 2, not 2.000. On TSE the volume is shown as it arrives, as the 1200 of the quote
// test does.
TEST_F(StockInfoTest, EmergingVolumeInLotsWithDecimals)
{
    const struct {
        const char* head;
        std::string text;
    } cases[] = { { "20,5,1500,0", "1.5" }, { "20,5,2000,0", "2" }, { "20,5,1234,0", "1.234" } };
    for (const auto& c : cases) {
        Quote(c.head, "22,18,20", 0, "ES");
        info.UpdateQuote();
        EXPECT_EQ(info.volumeText, c.text + GetText(50)) << c.head;
    }
}

TEST_F(StockInfoTest, SellRatioAndFlow)
{
    Quote("100,5,1200,100", "110,90,100");
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(info.code);
    info.UpdateQuote();
    EXPECT_EQ(info.sellRatio, 50); // no counts yet: kept
    ASSERT_TRUE(record->ParseBuySell("{\"buy\":\"1\",\"sell\":\"3\"}"));
    info.UpdateQuote();
    // The ratio is the sell share of both counts: 3 / (1 + 3) = 75 percent. The amounts are count
    // * 1000 shares * 100, so 1 gives 100000. Price, base and reference are all 100 here, so these
    // numbers do not tell which of them is the factor.
    EXPECT_EQ(info.sellRatio, 75);
    EXPECT_EQ(info.buyAmount, 100000);
    EXPECT_EQ(info.sellAmount, 300000);
    EXPECT_EQ(info.flowDiff, -200000);
    // The minus sign of the difference moves to the label, and the text holds the size alone; a
    // sign in both places would show it twice.
    EXPECT_EQ(info.flowLabel, GetText(60) + "-");
    EXPECT_EQ(info.flowText.find('-'), std::string::npos);
    // Two zero counts would make the ratio 0 / 0, so the last ratio is kept instead of falling
    // back to 50.
    ASSERT_TRUE(record->ParseBuySell("{\"buy\":\"0\",\"sell\":\"0\"}"));
    info.UpdateQuote();
    EXPECT_EQ(info.sellRatio, 75);
}

TEST_F(StockInfoTest, SessionLabelByTheTaiwanClockOnAClosedSessionRecord)
{
    const struct {
        int hour, minute;
        std::string label;
        std::string priceText;
    } cases[] = {
        { 10, 0, GetText(72), "101.00 " },
        { 8, 40, GetText(71), "101.00 " },
        { 13, 27, GetText(71), "101.00 " },
        { 8, 27, "", "- -" },
        { 15, 0, "", "100.00 " }, // after the placeholder reset: the reference
    };
    for (const auto& c : cases) {
        // In this zone 10:00 in Taiwan is 19:00 of the day before, so a label chosen by the
        // machine's local hour would fail the first row.
        ZoneGuard zone("America/Los_Angeles");
        SetTaiwanClock(c.hour, c.minute);
        Quote("101,5,1200,100", "110,90,100", LumenfallStock::kClosedSession);
        info.UpdateQuote();
        EXPECT_EQ(info.stateLabel, c.label) << c.hour << ":" << c.minute;
        EXPECT_EQ(info.priceText, c.priceText) << c.hour << ":" << c.minute;
    }
    // These hold for the 15:00 row, where the price shown is the reference itself, so the change
    // is zero and the spread type is the level one.
    EXPECT_EQ(info.changeText, "0.00(0.00%)");
    EXPECT_EQ(info.spreadType, "3");
}

TEST_F(StockInfoTest, RefreshAsksTheFeedsForASymbolWithoutMatch)
{
    info.RefreshFromFeed();
    EXPECT_EQ(host.watched, std::vector<std::string> { "2330" });
    EXPECT_TRUE(info.quoteRefreshed);
    EXPECT_TRUE(info.priceText.empty()); // nothing to copy yet
    // Once a match is in the store the next refresh copies it, and the host is not asked a second
    // time.
    Quote("100,5,1200,100", "110,90,100");
    info.RefreshFromFeed();
    EXPECT_EQ(host.watched.size(), 1u);
    EXPECT_EQ(info.priceText, "100.00 ");
}

TEST_F(StockInfoTest, ResetWithAndWithoutPlaceholder)
{
    Quote("105,5,1200,100", "110,90,100");
    info.UpdateQuote();
    info.quoteRefreshed = info.minuteBarsLoaded = true;
    info.tickValues = { 1, 2, 3, 4 };
    info.bars.resize(3);

    // The copy lets both kinds of reset start from the same filled state. With true, the exchange,
    // tick values and refreshed flag survive while the bars and quote texts go; with false, those
    // are reset too.
    StockInfo placeholder = info;
    placeholder.Reset(true);
    EXPECT_EQ(placeholder.priceText, "- -");
    EXPECT_EQ(placeholder.exchange, "TSE");
    EXPECT_EQ(placeholder.tickValues[0], 1);
    EXPECT_TRUE(placeholder.quoteRefreshed);
    EXPECT_TRUE(placeholder.bars.empty());
    EXPECT_EQ(placeholder.colour, StockInfo::kColourWhite);
    EXPECT_EQ(placeholder.sellRatio, 50);

    info.Reset(false);
    EXPECT_TRUE(info.priceText.empty());
    EXPECT_TRUE(info.exchange.empty());
    EXPECT_FALSE(info.quoteRefreshed);
    EXPECT_FALSE(info.minuteBarsLoaded);
    EXPECT_EQ(info.tickValues, (std::array<float, 4> { 0.1f, 0.1f, 3, 0.1f }));
    EXPECT_EQ(info.spreadType, "3");
    EXPECT_EQ(info.price, 0);
}

// The comparison is exact in case and length, with no trimming. The rows after ROTC also show that
// the flag is taken back when the market changes, while the text is stored as given.
TEST_F(StockInfoTest, SetMarketMarksOnlyExactlyEmerging)
{
    const struct {
        const char* market;
        bool emerging;
    } cases[] = { { "ROTC", true }, { "rotc", false }, { "ROTC ", false }, { "ROT", false }, { "TSE", false } };
    for (const auto& c : cases) {
        info.SetMarket(c.market);
        EXPECT_EQ(info.emerging, c.emerging) << c.market;
        EXPECT_EQ(info.market, c.market);
    }
}

TEST_F(StockInfoTest, PriceColourAgainstTheNarrowedReference)
{
    info.refPrice = 10.1; // 10.1f is a little above 10.1
    // Red and green are the legend's #e13b3b and #31a931 as fractions, for example 0xe1 = 225 and
    // 225 / 255 = 0.882353. Comparing 10.1f with the double 10.1 directly would turn the level
    // price red.
    EXPECT_EQ(info.PriceColor(10.2f), (VCColor { 0.882353f, 0.231373f, 0.231373f, 1 }));
    EXPECT_EQ(info.PriceColor(10.0f), (VCColor { 0.192157f, 0.662745f, 0.192157f, 1 }));
    EXPECT_EQ(info.PriceColor(10.1f), (VCColor { 1, 1, 1, 1 }));
}

// Entries differ only in date, minute and close, so the close tells which entry a bar came from.
// Numbers are written as JSON strings, as the feed record's are.
std::string MinuteEntry(const char* date, const char* hhmm, double close)
{
    return std::string("{\"date\":\"") + date + "\",\"hhmm\":\"" + hhmm + "\",\"open\":\"100\",\"high\":\"101\","
        + "\"low\":\"99\",\"close\":\"" + std::to_string(close) + "\",\"volume\":\"7\",\"avgPrice\":\"100.5\"}";
}

TEST_F(StockInfoTest, MinuteBarsOfTodayInTaiwanTimeWhateverTheMachineZone)
{
    // 09:00 is no bar; a repeated minute keeps the first; yesterday's entries
    // are skipped.
    const std::string entries = "[" + MinuteEntry("20240503", "0910", 1) + "," + MinuteEntry("20240506", "0900", 2)
        + "," + MinuteEntry("20240506", "0901", 3) + "," + MinuteEntry("20240506", "0901", 4) + ","
        + MinuteEntry("20240506", "0905", 5) + "]";
    for (const char* zone : { "UTC", "America/New_York", "Asia/Taipei" }) {
        ZoneGuard guard(zone);
        // The info object keeps its bars from the zone before, so two bars in the next round also
        // show that loading again does not append to them.
        GetRealtimeStockStore().Clear();
        Quote("100,5,1200,100", "110,90,100");
        info.UpdateQuote();
        GetRealtimeStockStore().GetOrCreate(info.code)->SetKBarsText(1, entries);
        info.LoadTodayMinuteBars();
        EXPECT_TRUE(info.minuteBarsLoaded);
        ASSERT_EQ(info.bars.size(), 2u) << zone;
        // The offset counts seconds from 09:00: 09:01 is 60 and 09:05 is 300. A shift by the
        // machine's zone would move it by whole hours. The close of 3 below proves that the first
        // of the two 09:01 entries won.
        EXPECT_EQ(info.bars[0].timeOffset, 60) << zone;
        EXPECT_EQ(info.bars[0].close, 3);
        EXPECT_EQ(info.bars[0].shortLabel, "09:01");
        EXPECT_EQ(info.bars[0].avgPrice, 100.5f);
        EXPECT_EQ(info.bars[0].volume, 7);
        EXPECT_EQ(info.bars[1].timeOffset, 300) << zone;

        // The same entries go through the other loader, which reads them from the mks list of a
        // parsed reply and must filter them alike.
        DataNode reply;
        ASSERT_TRUE(JsonParser(reply).Parse("{\"mks\":" + entries + "}"));
        info.bars.clear();
        info.LoadMinuteBars(reply);
        ASSERT_EQ(info.bars.size(), 2u) << zone;
        EXPECT_EQ(info.bars[1].timeOffset, 300) << zone;
    }
}

TEST_F(StockInfoTest, NoMinuteBarsBeforeTheOpenOfATradingDayOrWithoutAMatch)
{
    Quote("100,5,1200,100", "110,90,100");
    info.UpdateQuote();
    GetRealtimeStockStore().GetOrCreate(info.code)->SetKBarsText(1, "[" + MinuteEntry("20240506", "0901", 3) + "]");
    host.tradingDay = true;
    SetTaiwanClock(8, 45);
    // The stale bars must go as well: before the open of a trading day the list is emptied, not
    // just left unfilled. With the clock unchanged, the host's answer alone decides whether the
    // stored bar loads.
    info.bars.resize(2);
    info.LoadTodayMinuteBars();
    EXPECT_TRUE(info.bars.empty());
    host.tradingDay = false;
    info.LoadTodayMinuteBars();
    EXPECT_EQ(info.bars.size(), 1u);

    // The store still holds a match for this code, but UpdateQuote was never called on the new
    // object, so its own match time is empty.
    StockInfo fresh; // no match time: no day to keep
    fresh.code = "2330";
    fresh.LoadTodayMinuteBars();
    EXPECT_TRUE(fresh.bars.empty());
}

TEST(ChartBarTest, CopiesOwnTheirTextsAndListsAndMovesEmptyTheSource)
{
    ChartBar bar;
    bar.dateKey = "20240506";
    bar.note = "a note long enough to live outside the small-string buffer";
    bar.marks = { { 1, 2 } };
    bar.eventCodes = { 3 };
    bar.close = 5;
    bar.selected = true;

    ChartBar copy = bar;
    copy.dateKey += "x";
    copy.marks[0].first = 9;
    copy.eventCodes.push_back(4);
    EXPECT_EQ(bar.dateKey, "20240506");
    EXPECT_EQ(bar.marks[0].first, 1);
    EXPECT_EQ(bar.eventCodes.size(), 1u);
    EXPECT_TRUE(copy.selected);

    ChartBar moved = std::move(bar);
    EXPECT_EQ(moved.note.size(), 58u);
    EXPECT_EQ(moved.close, 5);
    // The standard promises only that a moved-from string is valid, so emptiness is asserted here
    // as a rule for ChartBar itself.
    EXPECT_TRUE(bar.dateKey.empty());
    EXPECT_TRUE(bar.note.empty());
    EXPECT_TRUE(bar.marks.empty());
    EXPECT_TRUE(bar.eventCodes.empty());
    EXPECT_EQ(bar.close, 5); // values are copied

    // Declared without braces, so these zeros must come from ChartBar's own initialisation; plain
    // members would hold indeterminate values.
    ChartBar fresh;
    EXPECT_EQ(fresh.sar, 0);
    EXPECT_EQ(fresh.sarTrend, 0);
    EXPECT_FALSE(fresh.volumeInShares);
}

} // namespace
