// The market-index, TXF and compact induction screens: the shared rules as
// tables, the registries that make the screens, and the two market screens
// against the local demo service with index and futures bodies filed
// through their feed clients.
#include "support/HostileNumbers.h"
#include "support/MediaTables.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/documents/DataNode.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/induction/AnalyseInductionMiniUI.h"
#include "screens/induction/MarketInductionRules.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/pageframe/AnalysisScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace mi = market_induction;

namespace {

// Checks the chart rules as plain functions first, then drives whole screens against the demo
// fixture. Expected texts are built with GetText, so the string table has to load before a rule
// can be compared. A demo test calls Make, then Show, then Load: Show gets the service token and
// clears the message record, and Load runs frames until the chart has bars. Frame lets the screen
// ask for data, pumps the replies and passes them back through Send, as the page frame would. Feed
// tests also move a global clock, because merging depends on the Taiwan time of day.
struct MarketInductionRules : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(LoadMediaStringTable()); }
};

// A feed time is exactly 14 digits, year to second. The rejected texts are an empty one, one with
// separators, a date alone, one of 13 digits and plain letters, so a partly read time never passes
// as a whole one.
TEST_F(MarketInductionRules, FeedTimesReadOnlyWhole)
{
    mi::FeedTime t;
    ASSERT_TRUE(mi::ReadFeedTime("20250205093000", t));
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 30);
    for (const char* bad : { "", "2025-02-05 09:30:00", "20250205", "2025020509300", "abc" })
        EXPECT_FALSE(mi::ReadFeedTime(bad, t)) << bad;
}

// A bar gets a mark only where its month differs from the last one, and a new year takes the place
// of the month: 20250102 after 12/2024 gives "2025", not "01". The first bar passes 0 for both,
// which counts as a new month and not as a new year, so 20241201 gives "12".
TEST_F(MarketInductionRules, AxisMarksAcrossAMonthAndAYear)
{
    const struct {
        const char* date;
        int lastMonth, lastYear;
        const char* digits;
        std::string text;
    } cases[] = {
        { "20250130", 1, 2025, "", "" },
        { "20250201", 1, 2025, "02", GetText(10, 2) },
        { "20250102", 12, 2024, "2025", GetText(11, 2025) },
        { "20241201", 0, 0, "12", GetText(10, 12) }, // the first bar
    };
    for (const auto& c : cases) {
        const std::string date = c.date;
        // The numbers drop the leading zero that the digit mark keeps: for 20250201 month is 2,
        // while the expected mark is "02".
        const int year = std::atoi(date.substr(0, 4).c_str()), month = std::atoi(date.substr(4, 2).c_str());
        EXPECT_EQ(mi::DigitsAxisMark(date, month, year, c.lastMonth, c.lastYear), c.digits) << date;
        EXPECT_EQ(mi::TextAxisMark(month, year, c.lastMonth, c.lastYear), c.text) << date;
    }
}

TEST_F(MarketInductionRules, AmountsTruncateAndPrintPerHundredThousand)
{
    // Cut toward zero; no value only past any market figure.
    const struct {
        // The input and what is kept of it. 1e15 itself is still a figure, while 1.5e15, NaN and
        // infinity give nullopt, so a caller can tell a missing value from a real zero.
        double value;
        std::optional<double> kept;
    } amounts[] = {
        { -1234.9, -1234.0 }, { 1234.9, 1234.0 }, { 2147483648.0, 2147483648.0 }, { -3e9, -3e9 },
        { 1e15, 1e15 }, { 1.5e15, std::nullopt }, { std::numeric_limits<double>::quiet_NaN(), std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
    };
    for (const auto& a : amounts)
        EXPECT_EQ(mi::TruncateAmount(a.value), a.kept) << a.value;
    EXPECT_EQ(mi::AmountPart(0), "");
    // 250000 / 100000 = 2.5. The sign is carried by the leading text, 52 for a gain and 53 for a
    // loss, so the number after it is printed without a minus.
    EXPECT_EQ(mi::AmountPart(250000), GetText(52) + GetText(58, 2.5));
    EXPECT_EQ(mi::AmountPart(-250000), GetText(53) + GetText(58, 2.5));
    // 2147483649 / 100000 = 21474.83649, printed as 21474.84. The value is one past what a signed
    // 32-bit integer holds plus one, so a narrowed amount would show here.
    EXPECT_EQ(mi::AmountPart(2147483649.0), GetText(52) + "21474.84");

    InductionChartBar bar;
    bar.foreignAmount = 250000;
    bar.amount = 312345678901.0;
    bar.k = 60;
    bar.d = 50;
    EXPECT_EQ(mi::TitleLine(4, bar, nullptr), GetText(267) + GetText(52) + GetText(58, 2.5));
    // A known amount of zero leaves the name alone, as AmountPart(0) is empty. Once the known flag
    // is cleared, the same zero prints kNoNumberText instead.
    EXPECT_EQ(mi::TitleLine(5, bar, nullptr), GetText(268));
    bar.investmentKnown = false;
    EXPECT_EQ(mi::TitleLine(5, bar, nullptr), GetText(268) + kNoNumberText);
    // The day's amount is shown per 100,000,000: 312345678901 / 1e8 = 3123.45678901. The amount is
    // a double because this figure does not fit 32 bits.
    EXPECT_EQ(mi::TitleLine(0, bar, nullptr), GetText(138, 3123.45678901));
    // J = 3K - 2D = 80.
    EXPECT_NE(mi::TitleLine(1, bar, nullptr).find(GetText(9, 80.0)), std::string::npos) << mi::TitleLine(1, bar, nullptr);
}

// Rows 0 to 3 map to the pane of the same number. Row 4 jumps to pane 7 and row 5 to pane 8, since
// panes 4 to 6 hold the institutional amounts, which the futures bars do not carry.
TEST_F(MarketInductionRules, TheTxfListSkipsTheInstitutionalPanes)
{
    const int32_t rows[][2] = { { 0, 0 }, { 3, 3 }, { 4, 7 }, { 5, 8 } };
    for (const auto& r : rows)
        EXPECT_EQ(mi::TxfPaneForRow(r[0]), r[1]) << r[0];
}

// Each entry holds a text, a high and a low, with 0 for the side it lacks. At 17500 the high of
// 17400 is passed over because it lies below the price, so 17800 becomes the resistance and 17100
// the support.
TEST_F(MarketInductionRules, ResistanceAndSupportAreTheFirstOnEachSide)
{
    float resistance = 0, support = 0;
    AnalyseInductionUI::PickResistanceSupport(
        { { "H20250210", 17400, 0 }, { "H20250203", 17800, 0 }, { "L20250120", 0, 17100 } }, 17500, resistance,
        support);
    EXPECT_EQ(resistance, 17800);
    EXPECT_EQ(support, 17100);
    // Before the first feed value (0) the first positive high is taken, and no low.
    AnalyseInductionUI::PickResistanceSupport({ { "H20250210", 17400, 0 }, { "L20250120", 0, 17100 } }, 0,
                                              resistance, support);
    EXPECT_EQ(resistance, 17400);
    // The variable still held 17100 from the first call, so this also shows that the result is
    // reset when no low qualifies.
    EXPECT_EQ(support, 0);
}

// The day's bar changes close, high, low and amount only; another day
// appends a bar keyed as the data sets key theirs.
TEST_F(MarketInductionRules, AQuoteUpdatesTheDaysBarOrAppendsOne)
{
    std::vector<InductionChartBar> bars(1);
    bars[0].dateKey = "20250205";
    bars[0].dateText = bars[0].dateText2 = GetText(107, 2025, 2, 5);
    // The open and volume differ from what the quote would give (90 and no volume), so an
    // overwrite of either would be seen.
    bars[0].open = 100;
    bars[0].volume = 55;
    mi::FeedTime t;
    ASSERT_TRUE(mi::ReadFeedTime("20250205093000", t));
    mi::FeedQuote q;
    q.open = 90;
    q.close = 110;
    q.high = 112;
    q.low = 98;
    q.hasAmount = true;
    q.amount = 5e10;
    ASSERT_TRUE(mi::MergeQuote(bars, t, q));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].open, 100);
    EXPECT_EQ(bars[0].volume, 55);
    EXPECT_EQ(bars[0].close, 110);
    EXPECT_EQ(bars[0].high, 112);
    EXPECT_EQ(bars[0].low, 98);
    EXPECT_EQ(bars[0].amount, 5e10);

    ASSERT_TRUE(mi::ReadFeedTime("20250206090000", t));
    ASSERT_TRUE(mi::MergeQuote(bars, t, q));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].dateKey, "20250206");
    // A new bar has no open of its own and takes the quote's 90, and its volume starts at 0
    // because the quote supplies an amount but no volume.
    EXPECT_EQ(bars[1].open, 90);
    EXPECT_EQ(bars[1].volume, 0);

    // With no bars there is no chart to extend, so the merge refuses, and a quote that comes
    // before the history cannot start the list by itself.
    std::vector<InductionChartBar> none;
    EXPECT_FALSE(mi::MergeQuote(none, t, q));
}

// Registration runs before either maker is asked. The makers return raw pointers that the caller
// owns, hence the unique_ptr around each one.
TEST_F(MarketInductionRules, TheRegistriesMakeTheRealScreens)
{
    RegisterInductionScreens();
    std::unique_ptr<CustomUI> mini(MakeAnalysisScreen("AnalyseInductionMiniUI", nullptr));
    ASSERT_NE(dynamic_cast<AnalyseInductionMiniUI*>(mini.get()), nullptr);
    EXPECT_EQ(mini->ClassName(), "AnalyseInductionMiniUI");
    EXPECT_EQ(mini->LayoutFileName(), "analyseinductionminiui.xml");
    const struct {
        const char* code;
        const char* className;
        const char* layout;
        std::string destination;
    } rows[] = { { "Y9999", "MarketInductionUI", "marketinductionui.xml", GetText(3003) },
                 { "OTC99", "MarketInductionUI", "marketinductionui.xml", GetText(3006) },
                 { "TXF", "MarketTxfInductionUI", "markettxfinductionui.xml", "" } };
    for (const auto& r : rows) {
        std::unique_ptr<CustomUI> made(MarketZorvaUI::MakeSummaryScreen(r.code));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), r.className);
        EXPECT_EQ(made->LayoutFileName(), r.layout);
        // Destination and VisibleBarLimit are reached through MarketInductionUI, so they are
        // compared only where the made screen casts to it.
        if (auto* index = dynamic_cast<MarketInductionUI*>(made.get())) {
            EXPECT_EQ(index->Destination(), r.destination);
            EXPECT_EQ(index->VisibleBarLimit(), mi::kVisibleBars);
        }
    }
    // A code without a topic has none.
    EXPECT_EQ(MarketInductionUI("2330").Destination(), "");
}

// -- the screens against the demo service

time_t g_marketInductionNow = 0;
// The clock source is passed as a plain function pointer, which can hold no state, so the time it
// returns lives in a global that the tests set before each step.
time_t MarketInductionClock() { return g_marketInductionNow; }

// Taiwan (UTC+8) wall time as the clock's seconds.
time_t TaiwanAt(int year, int month, int day, int hour, int minute)
{
    // timegm reads the fields as UTC whatever the process time zone is, then 8 hours come off:
    // 09:00 in Taiwan gives 01:00 UTC. mktime would depend on TZ, which the index test changes
    // while it uses this function.
    tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t) - 8 * 3600;
}

// Makes the rebuild and pane painting callable from a test. Subscribed sets the id that a broker
// would otherwise hand out, and a feed message has to carry that id for the screen to merge it.
class FedMarketInduction : public MarketInductionUI {
public:
    using MarketInductionUI::MarketInductionUI;
    using MarketInductionUI::RebuildBars;
    using MarketInductionUI::PaintForeignPane;
    using MarketInductionUI::PaintInvestmentPane;
    using MarketInductionUI::PaintSelfEmployPane;
    void Subscribed(const std::string& id) { subscriptionId = id; }
};

// The same access to the subscription id for the futures screen. An id must be present before the
// test can show that an error message clears it.
class FedTxfInduction : public MarketTxfInductionUI {
public:
    using MarketTxfInductionUI::MarketTxfInductionUI;
    void Subscribed(const std::string& id) { subscriptionId = id; }
};

class MarketInductionDemo : public FrameScreenDemo {
protected:
    // gtest constructs the fixture before it calls SetUp, so these options are in place by the
    // time the demo starts.
    MarketInductionDemo()
    {
        demo.folder = "mktind";
        demo.stringTable = true;
        demo.palette = true;
    }
    void TearDown() override
    {
        // The screen goes before the base fixture takes down the display and service it was made
        // with. The test's feed subscriptions are dropped too, so that records filed under them do
        // not stay for the next test.
        if (screen)
            screen->Release();
        if (NydraExponentStompClient* client = GetNydraExponentStompClient())
            client->DeleteSubscriptionsLocked();
        FrameScreenDemo::TearDown();
    }
    // The fixture keeps the pointer and releases it in TearDown, so the caller only borrows the
    // result and a test makes one screen. Loading is checked with EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    template<typename Screen>
    Screen* Make(const std::string& code)
    {
        auto* made = new Screen(code);
        screen = made;
        EXPECT_TRUE(made->Create(false)) << "the screen did not load its layout";
        made->Resize(1252, 900);
        return made;
    }
    // A fatal failure returns only from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The messages are cleared after the token reply and
    // before the show, so later counts cover only what the screen asked for itself.
    void Show()
    {
        // The high/low records come from the discipline service.
        ASSERT_EQ(Ask([&] { return center->RequestDisciplineToken("MarketInductionUI"); },
                      GameCenter::kDisciplineTokenMessage),
                  0);
        ClearMessages();
        screen->SetVisible(true);
        screen->OnShow(true);
    }
    // One frame, the replies it asked for, each handed to the screen.
    void Frame(float dt = 0.05f)
    {
        // Marks where this frame's replies begin, so those handed over by an earlier frame are not
        // sent twice.
        const size_t before = Messages().size();
        screen->Update(dt);
        PumpUntilIdle();
        // A copy, because a screen handling one reply may ask for the next data, and messages
        // recorded meanwhile could move the list being walked.
        const std::vector<Seen> seen(Messages().begin() + long(before), Messages().end());
        for (const Seen& m : seen)
            Send(m.id, m.p1, std::string());
    }
    void Send(int32_t id, int64_t p1, const std::string& text)
    {
        // An empty text is passed as a null pointer, the form of a message without text, and not
        // as a pointer to an empty string.
        UIMessage message { id, p1, 0, nullptr, text.empty() ? nullptr : std::make_shared<const std::string>(text) };
        bool handled = false;
        screen->OnMessage(message, handled);
    }
    void Load(std::vector<InductionChartBar>& bars)
    {
        // The screen asks for its data in a chain, each step waiting for a reply, so several
        // frames are needed. The cap of 40 ends a stalled chain, and the ids seen so far are then
        // printed to show where it stopped.
        for (int i = 0; i < 40 && bars.empty(); ++i)
            Frame();
        std::string seen;
        for (const Seen& m : Messages())
            seen += std::to_string(m.id) + ":" + std::to_string(m.p1) + " ";
        ASSERT_FALSE(bars.empty()) << seen;
    }
    // Builds a body whose content field is itself JSON held in a string, which is why the inner
    // quotes are escaped. The open is value - 20 and the previous close value - 50: a value of
    // 20000 gives 19980 and 19950. Both buffers hold 160 characters, and snprintf cuts off
    // whatever goes past that.
    static std::string IndexBody(double value, double amount, const std::string& time, double high, double low)
    {
        char data[160];
        std::snprintf(data, sizeof data, "%.2f,1,3,%.0f,%s,%.2f", value, amount, time.c_str(), value - 50);
        char extra[160];
        std::snprintf(extra, sizeof extra, R"(\"open\":\"%.2f\",\"high\":\"%.2f\",\"low\":\"%.2f\",\"previousClose\":\"%.2f\")",
                      value - 20, high, low, value - 50);
        return std::string(R"({"content":"{\"data\":\")") + data + R"(\",)" + extra + R"(}"})";
    }

    CustomUI* screen { nullptr };
};

TEST_F(MarketInductionDemo, TheIndexScreenWalksItsChainMergesTheFeedAndKeepsItsBarsOnFaults)
{
    ClockSourceScope clock(&MarketInductionClock);
    g_marketInductionNow = std::time(nullptr);
    auto* s = Make<FedMarketInduction>("Y9999");
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(center->marketDailyKLine.Key(), "Y9999");
    ASSERT_NO_FATAL_FAILURE(Load(s->bars));
    // One reply of each kind shows that the chain goes through each step once and does not ask
    // again on later frames.
    EXPECT_EQ(Count(GameCenter::kMarketKLineMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kCorporateMessage), 1u);
    EXPECT_EQ(Count(255), 1u);
    // The index's institutional rows land in corporateData2 and give the
    // bars their amounts, truncated.
    ASSERT_GT(center->corporateData2.Count(), 0u);
    EXPECT_EQ(center->corporateData2.Key(), "Y9999");
    EXPECT_EQ(center->corporateData.Count(), 0u);
    // Bars and institutional rows are joined by the day's key, so the last bar's row is found by
    // its dateKey.
    RefPtr<GameCenter::CorporateData> row = center->corporateData2.FindByName(s->bars.back().dateKey);
    ASSERT_TRUE(row);
    EXPECT_EQ(mi::TruncateAmount(row->cell8), s->bars.back().foreignAmount);
    EXPECT_EQ(mi::TruncateAmount(row->cell22), s->bars.back().selfEmployAmount);
    EXPECT_EQ(std::trunc(row->cell8), double(s->bars.back().foreign));
    // Guards the comparisons above: with a zero in the row they would also hold for a bar that was
    // never filled.
    EXPECT_NE(s->bars.back().foreign, 0);
    EXPECT_LE(s->visibleCount, mi::kVisibleBars);

    // The feed on the last bar's day: close, high, low and amount change.
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    s->Subscribed("sub-taiex");
    // A copy taken before any merge, since the expected values are offsets from it and the second
    // pass of the loop must start from the same figures.
    const InductionChartBar last = s->bars.back();
    const std::string day = last.dateKey;
    const int y = std::atoi(day.substr(0, 4).c_str()), m = std::atoi(day.substr(4, 2).c_str()),
              d = std::atoi(day.substr(6, 2).c_str());
    const size_t count = s->bars.size();
    // The day and hour must come from Taiwan time whatever the process zone is: 10:00 there is
    // 02:00 in UTC and still the evening before in New York. A local date would miss the last bar
    // and change the count.
    for (const char* tz : { "UTC", "America/New_York" }) {
        SCOPED_TRACE(tz);
        setenv("TZ", tz, 1);
        tzset();
        g_marketInductionNow = TaiwanAt(y, m, d, 10, 0);
        // Two steps are needed: the client files the record under the subscription id, then the
        // message tells the screen to read it. The body also carries an open of its own, which
        // must not replace the bar's.
        client->OnMessage("sub-taiex", GetText(3003), IndexBody(last.close + 10, 3.5e11, day + "100000", last.high + 30, last.low - 5));
        Send(FeedMessage::kIndex, 0, "sub-taiex");
        ASSERT_EQ(s->bars.size(), count);
        EXPECT_FLOAT_EQ(s->bars.back().close, last.close + 10);
        EXPECT_FLOAT_EQ(s->bars.back().high, last.high + 30);
        EXPECT_FLOAT_EQ(s->bars.back().low, last.low - 5);
        EXPECT_EQ(s->bars.back().amount, 3.5e11);
        EXPECT_EQ(s->bars.back().open, last.open);
        EXPECT_EQ(s->bars.back().volume, last.volume);
    }
    unsetenv("TZ");
    tzset();

    // Another id, or a time that does not read, merges nothing.
    client->OnMessage("sub-taiex", GetText(3003), IndexBody(1, 1, day + "110000", 2, 1));
    // The filed record is readable and belongs to the screen, but the message names another id, so
    // the close must not become 1.
    Send(FeedMessage::kIndex, 0, "sub-other");
    EXPECT_FLOAT_EQ(s->bars.back().close, last.close + 10);
    // This time has the id right but the separators wrong, so it is refused whole and neither
    // changes the last bar nor appends one.
    client->OnMessage("sub-taiex", GetText(3003), IndexBody(1, 1, "2025/02/06 09:30", 2, 1));
    Send(FeedMessage::kIndex, 0, "sub-taiex");
    EXPECT_EQ(s->bars.size(), count);
    EXPECT_FLOAT_EQ(s->bars.back().close, last.close + 10);

    // A new day's bar only from 09:00, keyed so that its high/low record finds it.
    const std::string next = "20991231";
    g_marketInductionNow = TaiwanAt(2099, 12, 31, 8, 59);
    client->OnMessage("sub-taiex", GetText(3003), IndexBody(20000, 1e11, next + "085900", 20010, 19990));
    Send(FeedMessage::kIndex, 0, "sub-taiex");
    EXPECT_EQ(s->bars.size(), count);
    g_marketInductionNow = TaiwanAt(2099, 12, 31, 9, 0);
    // No new record is filed here. The one stamped 08:59 is taken once the clock reads 09:00, so
    // the clock opens the day and not the time in the record.
    Send(FeedMessage::kIndex, 0, "sub-taiex");
    ASSERT_EQ(s->bars.size(), count + 1);
    EXPECT_EQ(s->bars.back().dateKey, next);
    auto mark = MakeRef<GameCenter::HighLow>();
    // The text is a letter for the side followed by the day's key. The new bar must use the same
    // key form, or the rebuild would not give it the letter H.
    mark->text = "H" + next;
    mark->high = 20010;
    center->highLowBySymbol.Add(mark.Detach());
    s->RebuildBars(); // the list has no bar of that day: the feed appends it again
    ASSERT_EQ(s->bars.back().dateKey, next);
    EXPECT_EQ(s->bars.back().markLetters, "H");

    // 66 clears the id; the next frame asks again (no broker: it stays empty).
    Send(FeedMessage::kIndexError, 0, std::string());
    EXPECT_EQ(s->SubscriptionId(), "");
    Frame();
    EXPECT_EQ(s->SubscriptionId(), "");

    // Failed replies of both data sets keep the bars shown.
    const size_t shown = s->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/Y9999", fault));
        Ask([&] { return center->RequestMarketDailyKLine("Y9999", 999, false, false, "MarketInductionUI"); },
            GameCenter::kMarketKLineMessage);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/Y9999", fault));
        Ask([&] { return center->RequestCorporateData("Y9999", 999, false, false, "MarketInductionUI"); },
            GameCenter::kCorporateMessage);
        // Hands over a copy of the whole record, replies from earlier faults included, so the
        // screen must also bear repeated messages.
        for (const Seen& seen : std::vector<Seen>(Messages()))
            Send(seen.id, seen.p1, std::string());
        // Rebuilding reads the data sets again, so a failed reply that had emptied or shortened
        // one of them would show up as fewer bars.
        s->RebuildBars();
        EXPECT_EQ(s->bars.size(), shown);
    }
}

// An index row's institutional amounts (thousands) past 32 bits draw their
// figure per 100,000 to the cent in each of the three titles; a text no
// market figure can be reads as no amount, and nothing drawn is garbage.
TEST_F(MarketInductionDemo, InstitutionalAmountsPast32BitsDrawTheirFigure)
{
    ClockSourceScope clock(&MarketInductionClock);
    g_marketInductionNow = std::time(nullptr);
    auto* s = Make<FedMarketInduction>("Y9999");
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(Load(s->bars));
    RefPtr<GameCenter::CorporateData> row = center->corporateData2.FindByName(s->bars.back().dateKey);
    ASSERT_TRUE(row);

    // Both sides of the 32-bit limits, then texts that are no figure. 2147483647 / 100000 =
    // 21474.83647 and 2147483649 / 100000 = 21474.83649 both print 21474.84, while
    // 1000000000000001 is just past the 1e15 bound and prints no amount.
    struct Case {
        const char* reply;
        std::string amount; // after the title's name
    } const cases[] = {
        { "2147483647", GetText(52) + "21474.84" },
        { "2147483649", GetText(52) + "21474.84" },
        { "3000000000", GetText(52) + "30000.00" },
        { "-3000000000", GetText(53) + "30000.00" },
        { "-2147483648", GetText(53) + "21474.84" },
        { "300000000000", GetText(52) + "3000000.00" },
        // No market figure: no value, not a zero.
        { "1000000000000001", kNoNumberText },
        { "nan", kNoNumberText },
        { "-1e300", kNoNumberText },
    };
    const struct {
        // Ties each pane to the text number of its title and to the row cell its amount is read
        // from.
        int32_t pane, name;
        size_t cell;
    } panes[] = { { 4, 267, 8 }, { 5, 268, 15 }, { 6, 269, 22 } };
    for (const Case& c : cases) {
        DataNode reply;
        for (size_t k = 0; k < GameCenter::CorporateData::kCells; ++k)
            reply.Child(("c" + std::to_string(k)).c_str()).value = "0";
        // The cells are first filled with "0" so that the row is complete. Cell 0 then gets the
        // bar's day, and only the three amount cells get the value under test.
        reply.children[0].value = s->bars.back().dateKey;
        for (const auto& p : panes)
            reply.children[p.cell].value = c.reply;
        row->ParseRow(reply);
        s->RebuildBars();
        for (const auto& p : panes) {
            // Both chart areas show the pane under test, so no other pane's legend can put a
            // missing-number mark into the drawn texts.
            s->upperPane = p.pane;
            s->lowerPane = p.pane;
            s->ShowLastBarLegend();
            const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
            // The texts are joined so that a title is found even when its name and amount are
            // drawn as separate pieces.
            std::string joined;
            for (const std::string& text : drawn)
                joined += text;
            const std::string title = GetText(p.name) + c.amount;
            EXPECT_NE(joined.find(title), std::string::npos) << c.reply << ": " << title << " not drawn in: " << joined;
            if (c.amount != kNoNumberText) {
                EXPECT_EQ(joined.find(kNoNumberText), std::string::npos) << c.reply << " in " << joined;
            }
            EXPECT_EQ(GarbageNumbers(drawn), std::vector<std::string>()) << c.reply;
        }
    }
    // A day whose groups' row is not in yet (today, before the figures come
    // out) has no amount: "—", not the name alone as for a zero.
    center->corporateData2.Clear();
    s->RebuildBars();
    for (const auto& p : panes) {
        s->upperPane = p.pane;
        s->lowerPane = p.pane;
        s->ShowLastBarLegend();
        std::string joined;
        for (const std::string& text : DrawFrameTexts(*display, *context->Manager()))
            joined += text;
        EXPECT_NE(joined.find(GetText(p.name) + kNoNumberText), std::string::npos) << "no row: " << joined;
    }
}

// Each institutional pane's columns for the two newest days, 3e9 and 1.5e9
// (thousands): the scale's top reads the larger, and its column stands
// twice as high as the other's, as their amounts are.
TEST_F(MarketInductionDemo, AnInstitutionalColumnPast32BitsStandsAtItsAmountsHeight)
{
    ClockSourceScope clock(&MarketInductionClock);
    g_marketInductionNow = std::time(nullptr);
    auto* s = Make<FedMarketInduction>("Y9999");
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(Load(s->bars));
    ASSERT_GE(s->bars.size(), 2u);
    const size_t last = s->bars.size() - 1;
    const struct {
        size_t bar;
        const char* amount;
    } days[] = { { last, "3000000000" }, { last - 1, "1500000000" } };
    for (const auto& day : days) {
        RefPtr<GameCenter::CorporateData> row = center->corporateData2.FindByName(s->bars[day.bar].dateKey);
        ASSERT_TRUE(row);
        DataNode reply;
        for (size_t k = 0; k < GameCenter::CorporateData::kCells; ++k)
            reply.Child(("c" + std::to_string(k)).c_str()).value = "0";
        reply.children[0].value = s->bars[day.bar].dateKey;
        for (size_t cell : { 8, 15, 22 })
            reply.children[cell].value = day.amount;
        row->ParseRow(reply);
    }
    s->RebuildBars();
    // The newest bar has to be within the visible window, because the columns below are located by
    // their distance from WindowStart.
    ASSERT_GE(s->WindowStart() + s->visibleCount, int32_t(s->bars.size()));
    VisualComponent* pane = s->Control("VolumePanel");
    ASSERT_NE(pane, nullptr);
    // The pane drawn where the test context holds its two newest columns.
    const int32_t keep[4] = { pane->Left, pane->Top, pane->Width, pane->Height };
    const float slot = s->barWidth;
    ASSERT_GT(slot, 2.0f);
    const int32_t newest = int32_t(last) - s->WindowStart();
    // Moves the pane left so that the second newest slot starts at x = 20. With slots 8 wide and
    // newest = 99, Left is 20 - 98 * 8 = -764, and the two column centres fall at 24 and 32.
    pane->Left = 20 - int32_t(float(newest - 1) * slot);
    pane->Top = 20;
    pane->Height = 200;
    pane->Width = int32_t(float(newest + 2) * slot);
    const float height = 200;
    // Counts the red pixels down the centre line of one slot. Both amounts are positive, so the
    // columns are drawn in the rising colour and the count is the column's height.
    auto columnHeight = [&](int32_t slotIndex) {
        const int x = int(float(pane->Left) + (float(slotIndex) + 0.5f) * slot);
        int red = 0;
        for (int y = pane->Top; y < pane->Top + pane->Height; ++y)
            if (IsRisingRed(ctx->ReadPixel(x, y)))
                ++red;
        return red;
    };
    const struct {
        const char* name;
        // The painters are named through the derived class, whose using declarations make them
        // accessible, so one loop can run all three.
        void (FedMarketInduction::*paint)(VisualComponent*, int32_t, float);
    } panes[] = { { "foreign", &FedMarketInduction::PaintForeignPane },
                  { "investment", &FedMarketInduction::PaintInvestmentPane },
                  { "dealers", &FedMarketInduction::PaintSelfEmployPane } };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.name);
        std::vector<DrawnText> drawn;
        // Wipes the pane drawn before, whose red columns stand at the same x and would be counted
        // again.
        display->Clear(0xFF000000);
        {
            PlacedTextRecorder recorder(drawn);
            display->BeginFrame();
            display->SetViewport(nullptr);
            display->SetClipRect(nullptr);
            (s->*p.paint)(pane, 0, height);
            display->EndFrame();
        }
        ASSERT_FALSE(drawn.empty());
        // 3000000000 / 100000 = 30000, the larger of the two amounts.
        EXPECT_EQ(drawn.front().text, GetText(58, 30000.0)) << "the scale's top";
        const int high = columnHeight(newest), low = columnHeight(newest - 1);
        // Zero lies at mid-height to leave room for negative amounts, so the largest column takes
        // half the pane: about 100 of 200 pixels, and about 50 for 1.5e9. The tolerances allow for
        // rounding to whole pixels.
        EXPECT_NEAR(high, int(height / 2), 2);
        EXPECT_NEAR(low * 2, high, 3) << low << " against " << high;
    }
    pane->Left = keep[0];
    pane->Top = keep[1];
    pane->Width = keep[2];
    pane->Height = keep[3];
}

TEST_F(MarketInductionDemo, TheOtcScreenKeysItsListsAndTheOtherIndexRepliesAreDropped)
{
    auto* s = Make<FedMarketInduction>("OTC99");
    EXPECT_EQ(s->Destination(), GetText(3006));
    ASSERT_NO_FATAL_FAILURE(Show());
    // A product that fetches no discipline-service token at start: the
    // chain asks for one before the high/low records, then goes on.
    center->disciplineToken.clear();
    ASSERT_NO_FATAL_FAILURE(Load(s->bars));
    // Show cleared its own token reply, so this one can only come from the chain.
    EXPECT_EQ(Count(GameCenter::kDisciplineTokenMessage), 1u);
    EXPECT_EQ(Count(255), 1u);
    EXPECT_EQ(center->corporateData2.Key(), "OTC99");
    EXPECT_GT(center->corporateData2.Count(), 0u);
    EXPECT_EQ(center->corporateData.Count(), 0u);
    // The page frame's stock change is not this screen's.
    const size_t bars = s->bars.size();
    Send(20, 0, std::string());
    EXPECT_EQ(s->bars.size(), bars);
}

TEST_F(MarketInductionDemo, TheTxfScreenWalksItsChainAndMergesFuturesFrom0845)
{
    ClockSourceScope clock(&MarketInductionClock);
    g_marketInductionNow = std::time(nullptr);
    auto* s = Make<FedTxfInduction>("TXF");
    // A held high/low list is asked for again after the show.
    center->highLowBySymbol.SetKey("TXF");
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(Load(s->bars));
    EXPECT_EQ(Count(GameCenter::kTxfDailyKLineMessage), 1u);
    EXPECT_EQ(Count(255), 1u);
    // The first bar has no earlier month to compare with, so it is labelled with its month, as in
    // the axis mark rule.
    EXPECT_EQ(s->bars.front().axisLabel, GetText(10, std::atoi(s->bars.front().dateKey.substr(4, 2).c_str())));
    for (const InductionChartBar& bar : s->bars)
        EXPECT_EQ(bar.foreign, 0);

    // The list's fifth row shows pane 7.
    auto* list = dynamic_cast<VCListBox*>(s->Control("FuncListBox"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->Items.size(), 6u);
    // RowIndex counts from 0, so 4 is the fifth row; the size check above covers index 5 as well.
    list->RowIndex = 4;
    s->SelectUpperPane(list);
    EXPECT_EQ(s->upperPane, 7);
    list->RowIndex = 5;
    s->SelectUpperPane(list);
    EXPECT_EQ(s->upperPane, 8);

    // Without a futures record nothing is merged; 44 clears the id.
    s->Subscribed("sub-100001");
    const InductionChartBar last = s->bars.back();
    const std::string day = last.dateKey;
    const int y = std::atoi(day.substr(0, 4).c_str()), m = std::atoi(day.substr(4, 2).c_str()),
              d = std::atoi(day.substr(6, 2).c_str());
    g_marketInductionNow = TaiwanAt(y, m, d, 8, 44);
    // One minute before the futures session the merge refuses whether or not the feed holds a
    // record.
    EXPECT_FALSE(s->MergeRealtimeBar());
    g_marketInductionNow = TaiwanAt(y, m, d, 8, 45);
    // From 08:45 the result depends on the feed: the merge succeeds exactly when a record for this
    // future is held.
    if (LumenfallFutureStomp::FindSubscribedFuture(GetText(3009))) {
        EXPECT_TRUE(s->MergeRealtimeBar());
    } else {
        EXPECT_FALSE(s->MergeRealtimeBar());
    }
    Send(FeedMessage::kFutureError, 0, std::string());
    EXPECT_EQ(s->SubscriptionId(), "");

    // Failed replies keep the bars shown.
    g_marketInductionNow = std::time(nullptr);
    const size_t shown = s->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-304988a/TXF/999", fault));
        center->txfDailyKLine.SetKey("TXF"); // a reply is taken once per setting of the key
        Ask([&] { return center->RequestTxfKLine(false, "MarketTxfInductionUI"); }, GameCenter::kTxfDailyKLineMessage);
        for (const Seen& seen : std::vector<Seen>(Messages()))
            Send(seen.id, seen.p1, std::string());
        s->RebuildBars();
        EXPECT_EQ(s->bars.size(), shown);
    }
}

} // namespace
