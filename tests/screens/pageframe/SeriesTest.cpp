// The page frame's intraday series: minute bars, large-power minutes, index
// lines and today's volume per price, built on a page without its layout's
// controls, from data-center lists and the quote store, on a fixed clock.
#include "DialogFixture.h"
#include "FieldNode.h"
#include "screens/frame/ListenerScreen.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/documents/DataNode.h"
#include "globalfunc/TaiwanTime.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedExponent.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCode = "2330";
// The page's trading date carries slashes and a time, while records and ticks spell the same day
// as 20240506. Tests that expect today's data depend on both naming the same day as the fixed
// clock.
constexpr const char* kToday = "2024/05/06 10:00:00";
constexpr const char* kIndexDestination = "/topic/test.index.taiex";
constexpr const char* kSecondIndexDestination = "/topic/test.index.tpex";

// 2024-05-06 (a Monday), Taiwan time.
time_t& ClockValue()
{
    // Kept behind a function so that FixedClock, which has no state of its own, reads what
    // SetTaiwanClock last wrote. It starts at zero, the 1970 epoch, so a time has to be set before
    // the clock is installed.
    static time_t value = 0;
    return value;
}
time_t FixedClock() { return ClockValue(); }
void SetTaiwanClock(int hour, int minute, int second = 0)
{
    // The date is fixed to match kToday and the default of FillMinuteBars; only the time of day
    // varies. Time then stands still until the next call, so nothing here depends on how long a
    // test runs.
    ClockValue() = TaiwanEpochSeconds(2024, 5, 6, hour, minute, second);
}

std::string Hhmm(int hour, int minute)
{
    // Two 32-bit ints print at most 11 characters each, so with the terminator 23 bytes are enough
    // for any arguments; the zero padding gives "0901" for 9 and 1.
    char text[24];
    std::snprintf(text, sizeof text, "%02d%02d", hour, minute);
    return text;
}

// A page frame on a bare test layout: none of its own controls, its own
// create step and message handling left out, so only the builders run.
class SeriesPage : public ViewPageframeUI {
public:
    std::string LayoutFileName() const override { return Fixture("basepanel.xml"); }
    // Calls the CustomUI step directly and so passes over ViewPageframeUI's own, which keeps the
    // page usable with a layout that has none of its controls. OnMessage does the same.
    void OnCreate(UICreateContext& context) override { CustomUI::OnCreate(context); }
    void OnMessage(UIMessage& message, bool& handled) override { CustomUI::OnMessage(message, handled); }

    // Puts in a fresh default stock object and the two strings the builders look at. The
    // accumulation flag and the count of consumed ticks stay as they were, so a test that switches
    // stocks resets those itself.
    void SetStock(const std::string& code, const std::string& tradingDate)
    {
        m_currentStock = std::make_unique<MyStockInfo>();
        m_currentCode = code;
        m_tradingDate = tradingDate;
    }
    using ViewPageframeUI::m_barsBuilt;
    using ViewPageframeUI::m_firstIndexDestination;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_secondIndexDestination;
    using ViewPageframeUI::m_seriesTimers;
    using ViewPageframeUI::m_tickAccumulate;
    using ViewPageframeUI::m_ticksConsumed;
    using ViewPageframeUI::m_tradingDate;
};

// Each test fills the data center or the quote store, calls one builder on the page, then checks
// the page's series and the messages that reached the listener. The center is owned here; page and
// listener are raw pointers given up through Release, not delete.
struct SeriesTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    SeriesPage* page { nullptr };
    Listener* listener { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would carry on over a half-made base.
        if (HasFatalFailure())
            return;
        // Set before FixedClock is installed, so that no reader sees the 1970 value. Ten o'clock
        // also lies outside the pre-open stretch in which BuildMinuteBars only clears the bars.
        SetTaiwanClock(10, 0);
        SetClockSource(FixedClock);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        center->isTradingDay = true;
        // The main frame gets a plain pointer while the fixture keeps ownership, so TearDown has
        // to take the pointer back before it destroys the center.
        MainFrameUI::SetDataCenter(center.get());
        GetRealtimeStockStore().ReloadDestinations();
        listener = new Listener();
        ASSERT_TRUE(listener->Create(true));
        page = new SeriesPage();
        ASSERT_TRUE(page->Create(false));
        page->SetStock(kCode, kToday);
        page->m_firstIndexDestination = kIndexDestination;
        page->m_secondIndexDestination = kSecondIndexDestination;
    }
    // GoogleTest runs this even when SetUp stopped at a fatal failure, hence the null checks. The
    // order matters: screens go first, then the shared net state, then the data center, and the
    // clock source last before the base.
    void TearDown() override
    {
        if (page)
            page->Release();
        if (listener)
            listener->Release();
        // One more update after the releases, made while the data center and the fixed clock are
        // still in place for whatever runs in it.
        if (manager)
            manager->Update(0);
        // The client and the store are reached through global getters and outlive the test, so
        // index rows and ticks left in them would show up in the next one.
        GetNydraExponentStompClient()->DeleteSubscriptionsLocked();
        GetRealtimeStockStore().Clear();
        // Cleared before the reset below, otherwise the main frame would hold a pointer to a
        // destroyed center for a moment.
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        SetClockSource(nullptr);
        DialogTest::TearDown();
    }

    // Messages the page sent, by id, as (p1, p2).
    std::vector<std::pair<int64_t, int64_t>> Sent(int32_t id) const
    {
        // Nothing in the fixture empties the received list, so the result covers the whole test so
        // far, in order of arrival. Later checks therefore compare running totals, not the
        // messages of the last call.
        std::vector<std::pair<int64_t, int64_t>> out;
        for (const UIMessage& message : listener->received)
            if (message.id == id)
                out.emplace_back(message.p1, message.p2);
        return out;
    }

    // Minute bars of `date` (YYYYMMDD) from 09:01, closes 10, 11, 12...
    void FillMinuteBars(int count, const std::string& date = "20240506", bool clear = true)
    {
        RecordList<GameCenter::MinK>& list = center->minuteBars[0];
        // Without the clear the new bars follow the old ones, which is how a list with two dates
        // is made.
        if (clear)
            list.Clear();
        // Set on every fill, since a test may have relabelled the list for another symbol and the
        // page reads only a list keyed with its own code.
        list.SetKey(kCode);
        for (int i = 0; i < count; ++i) {
            // Counts minutes from 09:00, so the division carries into the hour: i = 0 gives 0901,
            // and i = 59 gives minute 60, which becomes 1000.
            const int minute = 1 + i;
            DataNode node = FieldNode({ { "date", date },
                                        { "hhmm", Hhmm(9 + minute / 60, minute % 60) },
                                        { "open", "10" },
                                        { "high", "30" },
                                        { "low", "5" },
                                        { "close", std::to_string(10 + i) },
                                        { "volume", std::to_string(100 + i) },
                                        { "avgPrice", "10.5" } });
            auto* bar = new GameCenter::MinK;
            bar->Parse(node);
            list.Add(bar);
        }
    }

    // One large-power minute as the reply files it: `hhmm` is the minute
    // that ends at the record's time; group g nets buy - sell = nets[g].
    void AddLargePower(const std::string& hhmm, std::initializer_list<int> nets)
    {
        auto* minute = new GameCenter::LargeTradingData;
        int group = 0;
        for (int net : nets) {
            // The offset of 1000 keeps both sides positive for a negative net: -6 becomes buy 994
            // and sell 1000.
            DataNode node = FieldNode({ { "date", "20240506" }, { "hhmm", hhmm }, { "buy", std::to_string(net + 1000) },
                                        { "sell", "1000" } });
            minute->SetGroup(node, group++);
        }
        center->largeTradings.Add(minute);
    }

    // The store's entry of the code: a quote of `date` and its tick history.
    void FillTicks(const std::string& date, std::initializer_list<const char*> history)
    {
        // Three steps in order: the history goes in as one body with a match array, a single quote
        // gives the entry its date, and the tick list is then built from what was stored. That
        // quote does not count as a tick: three history entries leave m_ticksConsumed at 3.
        RealtimeStockStore& store = GetRealtimeStockStore();
        std::string body = "{\"exchange\":\"TSE\",\"symbol\":\"" + std::string(kCode) + "\",\"match\":[";
        bool first = true;
        for (const char* tick : history) {
            body += (first ? "\"" : ",\"") + std::string(tick) + "\"";
            first = false;
        }
        store.Dispatch(std::string("sub-") + kCode, GetText(4103), body + "]}", 1);
        QuoteAt("10,1,1,0," + date + "090000,10,10", "");
        store.GetOrCreate(kCode)->BuildTickList();
    }
    void QuoteAt(const std::string& match, const std::string& seq)
    {
        std::string content = "{\"tradingSession\":\"0\",\"exchange\":\"TSE\"";
        // An empty sequence leaves the field out altogether. FillTicks uses that for its dating
        // quote, while a live tick passes the number after the last one in the history.
        if (!seq.empty())
            content += ",\"seq\":\"" + seq + "\"";
        content += ",\"match\":\"" + match + "\"}";
        GetRealtimeStockStore().DispatchMessage(std::string("sub-") + kCode, std::string("/topic/quote.") + kCode,
                                                Envelope(content));
    }
    static std::string Envelope(const std::string& content)
    {
        // The content travels as a JSON string inside another JSON object, so its quotes and
        // backslashes need escaping: {"a":"b"} becomes {"content":"{\"a\":\"b\"}"}. Control
        // characters are passed through as they are, so the content must hold none.
        std::string quoted = "\"";
        for (char c : content) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        return "{\"content\":" + quoted + "\"}";
    }

    void IndexMessage(const std::string& destination, const std::string& content)
    {
        // Index rows enter through the client's message handler, unlike stock quotes, which go
        // straight to the store.
        GetNydraExponentStompClient()->OnMessage("sub-2", destination, Envelope(content));
    }
};

// -- minute bars

TEST_F(SeriesTest, MinuteBarsTakeTodaysRecordsWithTheirMovingAverages)
{
    // Friday's bars must go in first, because this call clears the list and the next one appends
    // to it.
    FillMinuteBars(2, "20240503");
    FillMinuteBars(21, "20240506", false);
    page->BuildMinuteBars();

    const auto& bars = page->MinuteBars();
    ASSERT_EQ(bars.size(), 21u); // Friday's bars are left out
    EXPECT_EQ(bars[0].timeText, "202405060901");
    EXPECT_EQ(bars[0].displayText, "2024/05/06 09:01");
    // Seconds count from 09:00, so the first bar at 09:01 is 60 and the one at 09:21 is 1260.
    EXPECT_EQ(bars[0].seconds, 60);
    EXPECT_FLOAT_EQ(bars[0].averagePrice, 10.5f);
    EXPECT_FLOAT_EQ(bars[20].volume, 120.0f);
    EXPECT_EQ(bars[20].seconds, 21 * 60);

    // Closes are 10 + i: a mean over n bars ending at i is 10 + i - (n - 1) / 2.
    struct Case {
        size_t bar;
        float ma5, ma10, ma20;
    };
    // The cases sit on either side of each window's first full bar. Bar 4 averages 10 to 14,
    // giving 12; bar 19 gives 29 - 9.5 = 19.5 over twenty. Bar 3 has only four of today's bars and
    // stays 0, which also shows that Friday's two are not borrowed to fill the window.
    for (const Case& c : { Case { 3, 0, 0, 0 }, Case { 4, 12, 0, 0 }, Case { 9, 17, 14.5f, 0 },
                           Case { 18, 26, 23.5f, 0 }, Case { 19, 27, 24.5f, 19.5f } }) {
        EXPECT_FLOAT_EQ(bars[c.bar].ma5, c.ma5) << c.bar;
        EXPECT_FLOAT_EQ(bars[c.bar].ma10, c.ma10) << c.bar;
        EXPECT_FLOAT_EQ(bars[c.bar].ma20, c.ma20) << c.bar;
    }
    EXPECT_TRUE(page->m_barsBuilt);
    // A build that takes in bars also sets the large-power timer, so that series follows shortly
    // after the bars it needs.
    EXPECT_FLOAT_EQ(page->m_seriesTimers[ViewPageframeUI::TimerLargePower], 0.1f);
    // The message carries the last bar's seconds and the number of bars: 21 * 60 = 1260, and 21.
    EXPECT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt), (std::vector<std::pair<int64_t, int64_t>> { { 1260, 21 } }));
}

TEST_F(SeriesTest, MovingAverageOfFiveNeedsFiveBars)
{
    struct Case {
        int bars;
        std::vector<float> ma5;
    };
    for (const Case& c : { Case { 4, { 0, 0, 0, 0 } }, Case { 5, { 0, 0, 0, 0, 12 } } }) {
        // Starts each case from an empty series, so the five-bar case is a full build and not one
        // bar added to the four before.
        page->m_minuteBars.clear();
        FillMinuteBars(c.bars);
        page->BuildMinuteBars();
        std::vector<float> ma5;
        for (const PageframeMinuteBar& bar : page->MinuteBars())
            ma5.push_back(bar.ma5);
        EXPECT_EQ(ma5, c.ma5) << c.bars;
    }
}

TEST_F(SeriesTest, MinuteBarsChangeOnlyWithANewerBar)
{
    FillMinuteBars(3);
    page->BuildMinuteBars();
    ASSERT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt).size(), 1u);

    // The same newest minute with other numbers: nothing changes, no message.
    center->minuteBars[0].Clear();
    FillMinuteBars(3);
    // The first bar is altered while the newest minute stays 09:03. The page compares only the
    // newest time, so it keeps its close of 10.
    center->minuteBars[0].At(0)->close = 99;
    page->BuildMinuteBars();
    EXPECT_FLOAT_EQ(page->MinuteBars()[0].close, 10);
    EXPECT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt).size(), 1u);

    // Another symbol's list, or an empty one, is not read.
    FillMinuteBars(4);
    // Relabelled after the fill, so the list does hold a newer bar, 09:04, and only the foreign
    // key keeps it out.
    center->minuteBars[0].SetKey("1101");
    page->BuildMinuteBars();
    center->minuteBars[0].Clear();
    center->minuteBars[0].SetKey(kCode);
    page->BuildMinuteBars();
    EXPECT_EQ(page->MinuteBars().size(), 3u);
    EXPECT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt).size(), 1u);

    // A list of another day only: the bars go, the message keeps the last time.
    FillMinuteBars(2, "20240503");
    page->BuildMinuteBars();
    EXPECT_TRUE(page->MinuteBars().empty());
    // The first value is still 180, from the 09:03 bar that was just dropped, while the count is
    // 0.
    EXPECT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt).back(), std::make_pair(int64_t(180), int64_t(0)));
}

TEST_F(SeriesTest, BeforeTheOpenOfATradingDayTheBarsAreOnlyCleared)
{
    FillMinuteBars(3);
    page->BuildMinuteBars();
    ASSERT_EQ(page->MinuteBars().size(), 3u);

    struct Case {
        int hour, minute;
        bool tradingDay;
        size_t bars;
    };
    // On a trading day 08:25 and 08:59 both clear the bars. One minute before 08:25, or at 08:40
    // on a day without trading, the list is read as usual and gives its three bars.
    for (const Case& c : { Case { 8, 25, true, 0 }, Case { 8, 59, true, 0 }, Case { 8, 40, false, 3 },
                           Case { 8, 24, true, 3 } }) {
        // Blank bars have the same count as the list, so the size alone can't tell a rebuild from
        // bars left untouched. The reset flag below and the message count at the end settle that.
        page->m_minuteBars.assign(3, PageframeMinuteBar());
        page->m_barsBuilt = false;
        center->isTradingDay = c.tradingDay;
        SetTaiwanClock(c.hour, c.minute);
        page->BuildMinuteBars();
        EXPECT_EQ(page->MinuteBars().size(), c.bars) << c.hour << ":" << c.minute;
        EXPECT_TRUE(page->m_barsBuilt) << c.hour << ":" << c.minute; // cleared, or rebuilt from the list
    }
    // Two of the four cases only clear and send nothing, so the total is one plus two.
    EXPECT_EQ(Sent(ViewPageframeUI::MsgMinuteBarsBuilt).size(), 3u); // the first build and the two rebuilds
}

// -- large trading power

TEST_F(SeriesTest, LargePowerMinutesRunToHalfPastOneWithGapsFilled)
{
    // One bar is enough: without any the large-power series stays empty, but its length follows
    // the large-power records, not the bars.
    FillMinuteBars(1);
    page->BuildMinuteBars();
    AddLargePower("0900", { 5, 1, 2, 3 }); // 09:01
    AddLargePower("0903", { 7, 0, 0, 0 }); // 09:04
    AddLargePower("1329", { 1, 0, 0, 0 }); // 13:30:00, the last minute kept
    AddLargePower("1330", { 1, 0, 0, 0 }); // 13:31
    // Filled in by hand because AddLargePower takes whole minutes and can't express one second
    // past the close.
    auto* late = new GameCenter::LargeTradingData; // 13:30:01
    late->date = "20240506";
    late->time = "133001";
    center->largeTradings.Add(late);
    center->edition = 0;
    page->BuildLargePowerSeries();

    const auto& series = page->LargePowerSeries();
    // 09:01 to 13:30 is four and a half hours in one-minute steps: 16200 / 60 = 270. The two later
    // records add no entry.
    ASSERT_EQ(series.size(), 270u);
    struct Case {
        size_t index;
        int32_t seconds;
        const char* time;
        int32_t amount1;
    };
    // An entry's index is its seconds / 60 - 1. The first amount is a running sum here, 5, then 5
    // + 7 = 12, then 13; a filled gap repeats the sum before it and has an empty time text.
    for (const Case& c : { Case { 0, 60, "202405060901", 5 }, Case { 1, 120, "", 5 }, Case { 2, 180, "", 5 },
                           Case { 3, 240, "202405060904", 12 }, Case { 268, 16140, "", 12 },
                           Case { 269, 16200, "202405061330", 13 } }) {
        EXPECT_EQ(series[c.index].seconds, c.seconds) << c.index;
        EXPECT_EQ(series[c.index].timeText, c.time) << c.index;
        EXPECT_EQ(series[c.index].amount1, c.amount1) << c.index;
    }
    EXPECT_EQ(Sent(ViewPageframeUI::MsgLargePowerBuilt).size(), 1u);
}

TEST_F(SeriesTest, LargePowerAmountsByEdition)
{
    FillMinuteBars(1);
    page->BuildMinuteBars();
    AddLargePower("0901", { 5, 1, 2, 3 }); // 09:02: a gap before it
    AddLargePower("0902", { 7, 4, -6, 2 }); // 09:03

    struct Case {
        int32_t edition;
        int32_t amounts[3][4]; // zero filler at 60 s, then 120 s, 180 s
    };
    // Edition 1 shows each minute's own nets in the first three amounts. Editions 0 and 2 add up
    // the first two, 5 then 12 and 1 then 5, and put the running total of all four groups third: 5
    // + 1 + 2 + 3 = 11, then 11 + 7 = 18. Their fourth is the minute's own net, 3 then 2.
    for (const Case& c : { Case { 1, { { 0, 0, 0, 0 }, { 5, 1, 2, 5 }, { 7, 4, -6, 2 } } },
                           Case { 0, { { 0, 0, 0, 0 }, { 5, 1, 11, 3 }, { 12, 5, 18, 2 } } },
                           Case { 2, { { 0, 0, 0, 0 }, { 5, 1, 11, 3 }, { 12, 5, 18, 2 } } } }) {
        center->edition = c.edition;
        page->BuildLargePowerSeries();
        const auto& series = page->LargePowerSeries();
        // Still three entries on the second and third pass, so a build replaces the series instead
        // of appending to it.
        ASSERT_EQ(series.size(), 3u) << c.edition;
        for (size_t i = 0; i < 3; ++i) {
            const PageframeLargePower& e = series[i];
            EXPECT_EQ(e.seconds, int32_t(60 * (i + 1)));
            EXPECT_EQ((std::vector<int32_t> { e.amount1, e.amount2, e.amount3, e.amount4 }),
                      (std::vector<int32_t>(c.amounts[i], c.amounts[i] + 4)))
                << "edition " << c.edition << " entry " << i;
        }
    }
}

TEST_F(SeriesTest, LargePowerWithoutBarsIsEmptyButAnnounced)
{
    AddLargePower("0900", { 5, 1, 2, 3 });
    // No minute bars were built, so the record has nothing to attach to; the message still goes
    // out once, for listeners that wait for it.
    page->BuildLargePowerSeries();
    EXPECT_TRUE(page->LargePowerSeries().empty());
    EXPECT_EQ(Sent(ViewPageframeUI::MsgLargePowerBuilt).size(), 1u);
}

// -- index lines

TEST_F(SeriesTest, IndexLinePointsSitAtTheEndOfTheirMinute)
{
    // Rows arrive as "value,second,third,fourth,time,previous close".
    for (const char* data : { "100.5,1,2,3,20240506090030,99", "101,1,2,3,20240506090100,99",
                              "98,1,2,3,20240506090200,99", "103,1,2,3,20240506133100,99",
                              "150,1,2,3,20240506140000,99" })
        IndexMessage(kIndexDestination, std::string("{\"data\":\"") + data + "\",\"open\":\"99.5\",\"high\":\"104\","
                                            "\"low\":\"97\",\"previousClose\":\"99\"}");
    page->BuildFirstIndexLine();

    const PageframeIndexLine& line = page->FirstIndexLine();
    // 09:00:30 moves to 09:01 (60 s), where 09:01:00 then replaces it; the
    // value after 13:30 corrects the last point; 14:00 is past the day.
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_FLOAT_EQ(line.points[0].seconds, 60);
    EXPECT_FLOAT_EQ(line.points[0].value, 101);
    EXPECT_FLOAT_EQ(line.points[1].seconds, 120);
    EXPECT_FLOAT_EQ(line.points[1].value, 103); // 13:31 corrected it; the quote at 14:00 did not
    // The range comes from the values placed as points. The 103 that corrected the last point
    // after the close does not widen it, so the maximum stays 101.
    EXPECT_FLOAT_EQ(line.maximum, 101);
    EXPECT_FLOAT_EQ(line.minimum, 98);
    EXPECT_FLOAT_EQ(line.open, 99.5f);
    EXPECT_FLOAT_EQ(line.high, 104);
    EXPECT_FLOAT_EQ(line.low, 97);
    // The latest message sets this even though its time is too late for a point, and the change
    // follows from it: 150 - 99 = 51.
    EXPECT_FLOAT_EQ(line.last, 150);
    EXPECT_FLOAT_EQ(line.previousClose, 99);
    EXPECT_FLOAT_EQ(line.change, 51);
    EXPECT_EQ(Sent(ViewPageframeUI::MsgQuoteRefreshed).size(), 1u);

    page->BuildSecondIndexLine(); // nothing subscribed there
    EXPECT_TRUE(page->SecondIndexLine().points.empty());
    // With no values the minimum keeps its high starting number, which lets the first real value
    // become the minimum.
    EXPECT_FLOAT_EQ(page->SecondIndexLine().minimum, 99999.0f);
}

TEST_F(SeriesTest, SecondIndexLineIsQuietAndRangesOutliveARebuild)
{
    IndexMessage(kSecondIndexDestination, "{\"data\":\"200,1,2,3,20240506093000,190\"}");
    page->BuildSecondIndexLine();
    // A reference to the page's own line, so after the second build the checks below see the new
    // state without fetching it again.
    const PageframeIndexLine& line = page->SecondIndexLine();
    ASSERT_EQ(line.points.size(), 1u);
    EXPECT_FLOAT_EQ(line.points[0].seconds, 1800);
    EXPECT_TRUE(Sent(ViewPageframeUI::MsgQuoteRefreshed).empty());

    IndexMessage(kSecondIndexDestination, "{\"data\":\"195,1,2,3,20240506093100,190\"}");
    page->BuildSecondIndexLine();
    EXPECT_EQ(line.points.size(), 2u);
    // The 200 comes from the first message, while the last value is already 195: the range is kept
    // across builds.
    EXPECT_FLOAT_EQ(line.maximum, 200);
    EXPECT_FLOAT_EQ(line.minimum, 195);
    EXPECT_FLOAT_EQ(line.last, 195);

    // Works on a copy, so the page's line is not touched. Only the quote figures go back to zero;
    // points and range remain.
    PageframeIndexLine cleared = line;
    cleared.ClearQuote();
    EXPECT_FLOAT_EQ(cleared.last, 0);
    EXPECT_FLOAT_EQ(cleared.previousClose, 0);
    EXPECT_FLOAT_EQ(cleared.change, 0);
    EXPECT_EQ(cleared.points.size(), 2u);
    EXPECT_FLOAT_EQ(cleared.minimum, 195);
}

// -- volume per price of today's ticks

struct TickCase {
    const char* name;
    std::string tradingDate;
    std::string code;
    bool accumulate;
    bool result;
};

TEST_F(SeriesTest, LiveTicksAreReadOnlyForATradingDateAQuoteAndAccumulation)
{
    FillTicks("20240506", { "10.15,1,1,0,20240506090001,10.1,10.15,1" });
    // Only the missing quote returns true. The other three all return false, so the consumed count
    // is what separates the case that really read the tick.
    for (const TickCase& c : { TickCase { "no trading date", "", kCode, true, false },
                               TickCase { "no quote yet", kToday, "1101", true, true },
                               TickCase { "not accumulating", kToday, kCode, false, false },
                               TickCase { "accumulating", kToday, kCode, true, false } }) {
        page->SetStock(c.code, c.tradingDate);
        page->m_tickAccumulate = c.accumulate;
        page->m_ticksConsumed = 0;
        EXPECT_EQ(AppendLiveTicks(*page), c.result) << c.name;
        // The name is wrapped in a string because comparing two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(page->m_ticksConsumed, std::string(c.name) == "accumulating" ? 1 : 0) << c.name;
    }
}

TEST_F(SeriesTest, PriceVolumesGrowByTheNewTicksOnly)
{
    // The second field is the tick's volume and the third the running total, so 1, 2, 4 go with 1,
    // 3, 7. Prices become keys in hundredths: 10.15 gives 1015 with 1 + 2 = 3, and 10.2 gives 1020
    // with 4.
    FillTicks("20240506", { "10.15,1,1,0,20240506090001,10.1,10.15,1", "10.15,2,3,0,20240506090002,10.1,10.15,2",
                            "10.2,4,7,0,20240506090003,10.15,10.2,3" });
    page->m_tickAccumulate = true;
    EXPECT_FALSE(AppendLiveTicks(*page));
    EXPECT_EQ(page->PriceVolumes(), (std::map<int32_t, int32_t> { { 1015, 3 }, { 1020, 4 } }));
    EXPECT_EQ(page->m_ticksConsumed, 3);

    // The consumed count already equals the number of ticks, so a repeated call can't add the same
    // volumes twice.
    AppendLiveTicks(*page); // nothing new
    EXPECT_EQ(page->PriceVolumes(), (std::map<int32_t, int32_t> { { 1015, 3 }, { 1020, 4 } }));

    // Continues the history: sequence 4 after 3, and a total of 7 + 5 = 12. Only its volume of 5
    // is added, taking 1020 from 4 to 9.
    QuoteAt("10.2,5,12,0,20240506100000,10.15,10.2", "4");
    AppendLiveTicks(*page);
    EXPECT_EQ(page->PriceVolumes(), (std::map<int32_t, int32_t> { { 1015, 3 }, { 1020, 9 } }));
    EXPECT_EQ(page->m_ticksConsumed, 4);
}

TEST_F(SeriesTest, TicksOfAnotherDayAreCountedButAddNothing)
{
    FillTicks("20240503", { "10,1,1,0,20240503090001,10,10,1", "11,2,3,0,20240503090002,11,11,2" });
    page->m_tickAccumulate = true;
    EXPECT_FALSE(AppendLiveTicks(*page));
    // Ticks of the wrong day still move the count forward, so later calls don't go over them
    // again, though they leave no volume behind.
    EXPECT_EQ(page->m_ticksConsumed, 2);
    EXPECT_TRUE(page->PriceVolumes().empty());
}

} // namespace
