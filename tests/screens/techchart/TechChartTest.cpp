// The technical chart without the network: stored choices, the series, the
// live bar, the window's scales, the legends and the layouts.
#include "TechChartFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "platform/linux/StateReport.h"
#include "screens/frame/PageMakers.h"
#include "ui/GameContext.h"
#include "screens/techchart/TechChartRecord.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// ---- stored choices

struct RecordCase {
    // A stored record is one digit per box, a dash, then one letter per pane, where 'a' is an
    // empty slot, 'b' is kind 1 and 'l' is kind 11.
    const char* text;
    // How many boxes the period offers. The parsed list has this length however many digits the
    // text holds.
    size_t boxes;
    // The record that takes over when the text has no dash to split it at.
    const char* defaults;
    const char* checked; // '1' per ticked box
    std::vector<int32_t> panes;
};

TEST(TechChartRecord, ReadsWhatAMemberMayHaveWritten)
{
    const char* day = "000010000000000-bcdef";
    // The dash decides between defaults and the text itself: "no dash" falls back to the day
    // record, while "-" is taken as written and gives eight unticked boxes and no panes. In "1-c"
    // the one digit ticks box 0, the other fourteen boxes read 0, and 'c' gives kind 2.
    const RecordCase cases[] = {
        { "000010000000000-bcdef", 15, day, "000010000000000", { 1, 2, 3, 4, 5 } },
        { "00001000-bcdel", 8, "00001000-bcdel", "00001000", { 1, 2, 3, 4, 11 } },
        { "no dash", 15, day, "000010000000000", { 1, 2, 3, 4, 5 } },        // defaults
        { "", 15, day, "000010000000000", { 1, 2, 3, 4, 5 } },               // defaults
        { "1-c", 15, day, "100000000000000", { 2 } },                         // short: 0 and empty slots
        { "00001000-bzzzz", 8, day, "00001000", { 1 } },                      // beyond 'o' ignored
        { "0-aacaa", 8, day, "00000000", { 2 } },                             // 'a' is an empty slot
        { "11111111111111111111-bcdefgh", 8, day, "11111111", { 1, 2, 3, 4, 5 } }, // nothing past five letters
        { "-", 8, day, "00000000", {} },
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TechChartRecord r = TechChartRecord::Parse(c.text, c.boxes, c.defaults);
        // The flags are turned into a string so that a mismatch prints as a readable row of
        // digits.
        std::string checked;
        for (bool on : r.checked)
            checked += on ? '1' : '0';
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(r.panes, c.panes);
    }
}

TEST(TechChartRecord, SavesFiveLettersAndReadsBack)
{
    TechChartRecord r;
    r.checked.assign(15, false);
    r.checked[4] = true;
    r.panes = { 2, 5, 9 };
    // Box index 4 is the fifth digit. Kinds 2, 5 and 9 become 'c', 'f' and 'j', and 'a' fills the
    // two slots left, so the text has five letters whatever the number of panes.
    EXPECT_EQ(r.Format(), "000010000000000-cfjaa");
    const TechChartRecord back = TechChartRecord::Parse(r.Format(), 15, "");
    EXPECT_EQ(back.checked, r.checked);
    EXPECT_EQ(back.panes, r.panes);
}

// ---- small rules

TEST(TechChartRules, WeekOfYearCountsAsStrftimeW)
{
    // Through two New Years: the days before the first Monday are week 0.
    for (int64_t day = 0; day < 400; ++day) {
        // Each step starts from noon and adds whole days. Taiwan keeps one UTC offset through
        // these dates, so every step lands on noon of the next date. The 400 steps run from 20
        // December 2023 to 22 January 2025.
        const time_t t = time_t(TaiwanEpochSeconds(2023, 12, 20, 12, 0, 0) + day * 86400);
        tm when {};
        TaiwanTimeAt(t, when);
        char text[8];
        // strftime works out %W from the weekday and the day of the year, so TaiwanTimeAt has to
        // fill those fields too, not only the year, month and day.
        std::strftime(text, sizeof text, "%W", &when);
        // An assertion that ends the test, so a wrong rule reports its first bad date and not
        // hundreds of them.
        ASSERT_EQ(WeekOfYear(when.tm_year + 1900, when.tm_mon + 1, when.tm_mday), std::atoi(text))
            << when.tm_year + 1900 << "-" << when.tm_mon + 1 << "-" << when.tm_mday;
    }
}

TEST(TechChartRules, VolumeAxisRoundsUpPastTheLargest)
{
    // The top lies strictly above the largest volume, so a volume already on a step moves to the
    // next one: 900 gives 1000, and 1000 gives 2000. The steps here are 100 below 1000 and 1000
    // from there on, so 12345 gives 13000. No volume at all still gives an axis of 100.
    const std::pair<int32_t, int32_t> cases[] = { { 860, 900 }, { 900, 1000 }, { 0, 100 },
                                                  { 999, 1000 }, { 1000, 2000 }, { 12345, 13000 } };
    for (const auto& c : cases)
        EXPECT_EQ(ViewTechUI::VolumeAxisMax(c.first), c.second) << c.first;
}

TEST(TechChartRules, OfferedBoxesAndPanesPerPeriod)
{
    // These counts are also the number of digits in the stored records: 15 for the day, 8 for the
    // week.
    EXPECT_EQ(ViewTechUI::OverlaysOf(ViewTechUI::kDayPeriod).size(), 15u);
    EXPECT_EQ(ViewTechUI::OverlaysOf(ViewTechUI::kWeekPeriod).size(), 8u);
    EXPECT_EQ(ViewTechUI::OverlaysOf(0).size(), 8u);
    EXPECT_EQ(ViewTechUI::PaneKindsOf(ViewTechUI::kDayPeriod).size(), 14u);
    // The month leaves out kind 8 and everything past 11, which the day's 14 kinds include.
    EXPECT_EQ(ViewTechUI::PaneKindsOf(ViewTechUI::kMonthPeriod), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 }));
    EXPECT_EQ(ViewTechUI::PaneKindsOf(5), (std::vector<int32_t> { 1, 2, 3, 4, 11 }));
}

// The dates the week merge and the minute bars read back.
TEST_F(TechChartTest, DateTextsReadBackAsTheMergesExpect)
{
    const std::string date = GetText(107, 2024, 5, 6);
    EXPECT_EQ(date, "2024/05/06");
    int y = 0, m = 0, d = 0;
    // The separators and the field widths both matter here: if the text table's entry changed its
    // slashes or its order, the scan would no longer return three numbers.
    ASSERT_EQ(std::sscanf(date.c_str(), "%04d/%02d/%02d", &y, &m, &d), 3);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240506);
    EXPECT_EQ(GetText(109, 9, 5), "09:05");
    EXPECT_EQ(GetText(109, 13, 30), "13:30");
}

// ---- the screen and its stored choices

TEST_F(TechChartTest, PeriodsTakeTheirStoredChoices)
{
    Show("2330", ViewTechUI::kDayPeriod);
    EXPECT_EQ(view->CheckStrip().size(), 15u);
    for (const StripItem& item : view->CheckStrip()) {
        auto* box = dynamic_cast<VCCheckBox*>(item.control);
        ASSERT_NE(box, nullptr);
        // Compares by pointer, so exactly the one overlay box may be ticked and every other box in
        // the strip has to be clear.
        EXPECT_EQ(box->Checked, box == view->OverlayBox(ViewTechUI::OverlayBoll2));
    }
    EXPECT_EQ(std::vector<int32_t>(view->PaneKinds().begin(), view->PaneKinds().end()),
              (std::vector<int32_t> { 1, 2, 3, 4, 5 }));
    // With five panes shown every slot is taken, so panes can be deleted but none added.
    EXPECT_TRUE(view->m_restoreButton->Visible);
    EXPECT_TRUE(view->m_delButtons[0]->Visible);
    EXPECT_FALSE(view->m_addButton->Visible);

    view->SelectPeriod(view->PeriodButton(2));
    EXPECT_EQ(view->CheckStrip().size(), 8u);
    EXPECT_EQ(std::vector<int32_t>(view->PaneKinds().begin(), view->PaneKinds().end()),
              (std::vector<int32_t> { 1, 2, 3, 4, 11 }));
    EXPECT_FALSE(view->m_restoreButton->Visible);
    // The kinds to switch between follow the period just selected, and match the five that
    // PaneKindsOf offers for the shorter periods.
    EXPECT_EQ(view->SwitchKinds().size(), 5u);

    // The record has to be in place before the period is selected, because selecting reads it. The
    // four 'z' slots are dropped, which leaves a single pane.
    profile->WeekRecord = "00001000-bzzzz";
    view->SelectPeriod(view->PeriodButton(ViewTechUI::kWeekPeriod));
    ASSERT_EQ(view->PaneKinds().size(), 1u);
    EXPECT_EQ(view->PaneKinds()[0], ViewTechUI::PaneKd);
    // The last pane can't be deleted, so all the delete buttons go, and the free slots bring the
    // add button back.
    for (VCButton* del : view->m_delButtons)
        EXPECT_FALSE(del->Visible);
    EXPECT_TRUE(view->m_addButton->Visible);

    // A change is written back in the stored form.
    view->m_paneKinds = { 2, 5, 9 };
    // Saving goes to the record of the selected period, here the week. The eight digits come from
    // the boxes as they stand, and kinds 2, 5, 9 become "cfj" with 'a' in the two free slots.
    view->SaveChartSettings();
    EXPECT_EQ(profile->WeekRecord, "00001000-cfjaa");

    // A press on something that is not a period button only lifts them all.
    view->SelectPeriod(view->m_addButton);
    // The period stays selected although its button is no longer down, so the index and the
    // buttons' state must not be taken for the same thing.
    EXPECT_EQ(view->PeriodIndex(), ViewTechUI::kWeekPeriod);
    EXPECT_FALSE(view->PeriodButton(ViewTechUI::kWeekPeriod)->Down);
}

TEST_F(TechChartTest, WithoutASymbolItLaysOutAndShowsNoData)
{
    view->SetStock("NOSUCH", ViewTechUI::kDayPeriod);
    view->SetVisible(true);
    // The panels get their heights even though there is no stock, so the layout must not depend on
    // having a series.
    Frames(0.05f, 5);
    EXPECT_EQ(view->Stock(), nullptr);
    EXPECT_TRUE(view->Bars().empty());
    EXPECT_TRUE(view->m_nonePanel->Visible);
    EXPECT_GT(view->m_chartPanel->Height, 0);
    EXPECT_GT(view->m_volumePanel->Height, 0);
}

// ---- the request chain's guards and the series

// Takes every request, answers none and keeps their addresses.
class RecordingConnection : public HTTPConnection {
public:
    // Returning true tells the caller the request was accepted, so it waits for an answer. Only
    // the address is copied, and no pointer to the request is kept.
    bool Start(HTTPRequest* request) override
    {
        urls.push_back(request->url);
        return true;
    }
    // Matches any part of an address, so a test can name a path without its host or query.
    bool Asked(const std::string& part) const
    {
        for (const std::string& url : urls)
            if (url.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Kept in the order the requests were made, which the test of the order within a frame relies
    // on. Tests clear it to drop what showing the screen asked for.
    std::vector<std::string> urls;
};

struct ChainTest : TechChartTest {
    RecordingConnection connection;
    void SetUp() override
    {
        TechChartTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be looked for here before its objects are used.
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        // The assignment above let go of the fixture's earlier center, so the main frame must be
        // handed the new one before any screen asks for it.
        MainFrameUI::SetDataCenter(center.get());
        // Without a reachable network the requests under test might not go out. The hooks are
        // shared by the whole program, so TearDown puts the defaults back for the tests that
        // follow.
        GameCenter::Platform().isNetworkReachable = [] { return true; };
    }
    void TearDown() override
    {
        GameCenter::Platform() = GameCenter::PlatformHooks();
        TechChartTest::TearDown();
    }
    // Gives each of the other lists one record, so that whatever is still asked for comes down to
    // the number of daily records. The indicators and the calendar also carry the symbol's key,
    // since lists under another key don't count for the shown stock.
    void FillAllButKLines()
    {
        auto candle = MakeRef<GameCenter::CandleData>();
        candle->date = "20240506";
        center->dailyCandles.Add(candle);
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = "20240506";
        center->corporateData.Add(corporate);
        center->indicators.SetKey("2330");
        center->indicators.Add(MakeRef<GameCenter::IndicatorData>());
        auto day = MakeRef<GameCenter::DayPriceVolume>();
        day->date = "20240506";
        center->priceVolumeDays.Add(day);
        center->calendar.SetKey("2330");
        center->calendar.Add(MakeRef<GameCenter::CalendarData>());
    }
    std::vector<std::string> Dates(int n)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < n; ++i) {
            char text[32];
            // Uses 28 days a month, so every text is a real date and the list rises without
            // repeats: index 27 is 20240128 and index 28 is 20240201. It holds for up to 336
            // dates.
            std::snprintf(text, sizeof text, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
            dates.push_back(text);
        }
        return dates;
    }
};

TEST_F(ChainTest, ThirtyDailyRecordsAreAskedAgainThirtyOneAreUsed)
{
    // The two sides of the limit: a list counts as full only from the 31st record on.
    for (int n : { 30, 31 }) {
        SCOPED_TRACE(n);
        Show("2330", ViewTechUI::kDayPeriod);
        // SetStock emptied the lists of the symbol before.
        FillDays(Dates(n));
        FillAllButKLines();
        view->m_subscribedId = "sub-2330";
        // Drops what showing the chart already asked for, so only the requests of the frames below
        // are judged.
        connection.urls.clear();
        Frames(0.05f, 2); // the first frame after showing runs no time
        // 30 records are asked again; 31 pass every stage within the frame
        // (only the day's trades are asked each time).
        EXPECT_EQ(connection.Asked("BU1-10001a/2330/999"), n == 30);
        // Nothing is required of the trades request in the round with 30 records, where the daily
        // list is asked for again.
        EXPECT_TRUE(connection.Asked("matchDetailsTag/2330") || n == 30);
        EXPECT_FALSE(connection.Asked("BU1-10002a"));
        // A short list is still drawn: the 30 records become bars while the request for more is
        // out.
        EXPECT_EQ(view->Bars().size(), size_t(n));
        // Hidden again so that the next round's Show starts the chain afresh.
        view->SetVisible(false);
    }
}

TEST_F(ChainTest, TheNetFlowGoesOutBeforeTheDailyKLineOfTheSameFrame)
{
    Show("2330", ViewTechUI::kDayPeriod); // arms the daily K-line
    FillDays(Dates(30));                  // short: asked again
    view->BuildDayBars();                 // the net flow's dates
    ASSERT_FALSE(view->Bars().empty());
    view->m_subscribedId = "sub-2330";
    // Armed after the bars exist, because this request takes its dates from them. The daily K-line
    // was armed by Show, so both are due in the same frame.
    view->m_dataFeed.ArmStage(ViewTechUI::StageSellBuy);
    connection.urls.clear();
    Frames(0.05f, 2);
    // Gives the position of the first address holding the part, or the size of the list when there
    // is none.
    auto at = [&](const std::string& part) {
        for (size_t i = 0; i < connection.urls.size(); ++i)
            if (connection.urls[i].find(part) != std::string::npos)
                return i;
        return connection.urls.size();
    };
    const size_t netFlow = at("api/zentrik/sellBuyMinutes"), daily = at("BU1-10001a/2330/999");
    // Checked first, since a missing request gets the list's size as its position. Once the daily
    // one is known to be there, the net flow being smaller proves that it was sent as well.
    ASSERT_LT(daily, connection.urls.size());
    EXPECT_LT(netFlow, daily);
    EXPECT_EQ(view->m_dataFeed.StageCountdown(ViewTechUI::StageSellBuy), 0.0f) << "it asks once";
}

TEST_F(ChainTest, ListsOfAnotherSymbolAddNoValuesOrEvents)
{
    auto indicator = [](const char* date, int32_t value) {
        auto r = MakeRef<GameCenter::IndicatorData>();
        // The date decides which bar the value goes to, by matching the bar's dateKey.
        r->cell0 = date;
        r->cell6 = value;
        return r;
    };
    auto event = [](const char* date, int32_t kind) {
        auto r = MakeRef<GameCenter::CalendarData>();
        r->text3 = date;
        r->kind = kind;
        return r;
    };
    Show("2330", ViewTechUI::kDayPeriod);
    FillDays({ "20240502", "20240503", "20240506", "20240507" });
    // Left by the symbol shown before: SetStock does not clear them.
    center->indicators.SetKey("2317");
    center->indicators.Add(indicator("20240503", 7));
    // The view shows 2330, so both lists are under a foreign key although their dates match one of
    // its bars. Only the key can keep them out.
    center->calendar.SetKey("2317");
    center->calendar.Add(event("20240503", 2));
    view->BuildDayBars();
    ASSERT_EQ(view->Bars().size(), 4u);
    for (const ChartBar& bar : view->Bars()) {
        EXPECT_EQ(bar.indicatorValue, 0) << bar.dateKey;
        EXPECT_TRUE(bar.eventCodes.empty()) << bar.dateKey;
    }

    // The shown symbol's own lists: two kind-1 events in one month give the
    // first day only; other kinds every day.
    center->indicators.Clear();
    center->indicators.SetKey("2330");
    center->indicators.Add(indicator("20240503", 7));
    center->calendar.Clear();
    center->calendar.SetKey("2330");
    // 3 May takes kind 1. The kind 1 of 6 May is dropped as the month's second, but that day's
    // kind 2 stays, and 7 May takes kind 2 again. Kind -1 adds nothing.
    for (auto e : { event("20240503", 1), event("20240506", 1), event("20240506", 2), event("20240507", 2),
                    event("20240507", -1) })
        center->calendar.Add(e);
    view->BuildDayBars();
    ASSERT_EQ(view->Bars().size(), 4u);
    EXPECT_EQ(view->Bars()[0].dateKey, "20240502"); // oldest first
    EXPECT_EQ(view->Bars()[1].indicatorValue, 7);
    EXPECT_EQ(view->Bars()[1].eventCodes, std::vector<int32_t> { 1 });
    EXPECT_EQ(view->Bars()[2].eventCodes, std::vector<int32_t> { 2 });
    EXPECT_EQ(view->Bars()[3].eventCodes, std::vector<int32_t> { 2 });
}

TEST_F(ChainTest, DailyLabelsMarkMonthsAndYears)
{
    Show("2330", ViewTechUI::kDayPeriod);
    // A label appears only where something changes. The first bar shows its month, 2 January shows
    // the year in place of the month because the year changed too, 3 January stays blank, and 1
    // February shows "02".
    FillDays({ "20231229", "20240102", "20240103", "20240201" });
    view->BuildDayBars();
    ASSERT_EQ(view->Bars().size(), 4u);
    EXPECT_EQ(view->Bars()[0].axisLabel, "12");
    EXPECT_EQ(view->Bars()[1].axisLabel, "2024");
    EXPECT_EQ(view->Bars()[2].axisLabel, "");
    EXPECT_EQ(view->Bars()[3].axisLabel, "02");
    EXPECT_EQ(view->Bars()[1].dateText2, "2024/01/02");
}

TEST_F(TechChartTest, ASecondTickHistoryCountsFromEmpty)
{
    Show("2330", ViewTechUI::kDayPeriod);
    view->m_subscribedId = "sub-2330";
    // Prices are keyed in hundredths, so 81200 is 812.00, with 500 traded there.
    view->m_volumeAtPrice = { { 81200, 500 } };
    UIMessage history = UIMessage::WithText(QuoteMessage::kTickHistory, "sub-2330", 0);
    bool handled = false;
    // The message only raises the flag. The count itself is made in the next Update, which is why
    // the map is looked at after that.
    view->OnMessage(history, handled);
    EXPECT_TRUE(view->m_ticksPending);
    view->Update(0.05f);
    EXPECT_FALSE(view->m_ticksPending);
    // The store was given no trades in this test, so a count that starts from nothing ends with
    // nothing, and the 500 put in above must be gone.
    EXPECT_TRUE(view->VolumeAtPrice().empty()) << "the trades before would count twice";
}

TEST_F(TechChartTest, TradesAtOnePricePastTheInt32RangeAreHeldAtItsTop)
{
    Show("2330", ViewTechUI::kDayPeriod);
    view->m_subscribedId = "sub-2330";
    FeedQuote("2330", "100.00,5,2000,99.00,20240506103000,100.00,101.00");
    bool handled = false;
    UIMessage quote = UIMessage::WithText(QuoteMessage::kQuote, "sub-2330", 0);
    view->OnMessage(quote, handled);
    // Two trades a hostile feed claims at one price: together past int32.
    GetRealtimeStockStore().Dispatch("sub-2330", GetText(4103),
                                     "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":["
                                     "\"100,2000000000,2000000000,0,20240506090001,100,101,1\","
                                     "\"100,2000000000,2000000000,0,20240506090002,100,101,2\"]}",
                                     1);
    UIMessage history = UIMessage::WithText(QuoteMessage::kTickHistory, "sub-2330", 0);
    view->OnMessage(history, handled);
    view->Update(0.016f);
    EXPECT_EQ(view->VolumeAtPrice(),
              (std::map<int32_t, int32_t> { { 10000, std::numeric_limits<int32_t>::max() } }));
}

// ---- the live bar

struct LiveBarTest : TechChartTest {
    // Static because the clock source is a plain function without an object to read from. The
    // value outlasts a test, so each test sets the clock before it shows the chart.
    static time_t s_now;
    static time_t Now() { return s_now; }
    void SetClock(int year, int month, int day, int hour, int minute)
    {
        s_now = time_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0));
    }
    static ChartBar MinuteBar(const std::string& longDate, int32_t accum)
    {
        ChartBar bar;
        bar.dateKey = "k";
        bar.dateText2 = longDate;
        bar.open = bar.close = bar.high = bar.low = 100;
        // The day's volume up to the end of this bar. A later bar of the same day gets the day's
        // total less this number as its own volume.
        bar.rawVolume = accum;
        return bar;
    }
};
time_t LiveBarTest::s_now = 0;

struct MinuteCase {
    // The bar length in minutes, then the time of the match.
    int32_t minutes, hour, minute, second;
    const char* longDate; // of the newest bar afterwards
    // The length of the series afterwards, which started with one bar: 2 means a bar was appended,
    // 1 that it was updated or left alone.
    size_t bars;
    // 0 means the volume isn't checked, as for the match that is ignored.
    int32_t volume;
};

TEST_F(LiveBarTest, MinuteMatchesFallIntoTheirBars)
{
    Show("2330", 2);
    // A bar is named after the minute it ends. With 5 minutes, 09:07:30 belongs to 09:10, and so
    // does 09:10:00 exactly. At 13:31 the bar would end at 13:35 but is held at 13:30, while the
    // 60-minute bar may end at 14:00.
    const MinuteCase cases[] = {
        { 5, 9, 7, 30, "2024/05/06 09:10", 2, 50 },  // new bar after the 09:05 bar
        { 5, 9, 10, 0, "2024/05/06 09:10", 1, 1050 }, // the bar ending there, the day's first
        { 5, 13, 31, 0, "2024/05/06 13:30", 2, 50 }, // capped
        { 60, 13, 20, 0, "2024/05/06 14:00", 2, 50 },
        { 5, 14, 5, 0, "2024/05/06 09:05", 1, 0 },   // ignored
    };
    for (const MinuteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " " << c.hour << ":" << c.minute << ":" << c.second);
        auto& bars = view->MutableBars();
        // The 09:10 case starts with the bar its match belongs to, so it tests updating. The
        // others start with 09:05, so a match that counts has to append.
        bars = { MinuteBar(c.hour == 9 && c.minute == 10 ? "2024/05/06 09:10" : "2024/05/06 09:05", 1000) };
        // The last argument is the day's total, not the size of one trade: 1050 less the 1000 of
        // the 09:05 bar leaves 50. Where the only bar is the one being updated, nothing is taken
        // off and it holds 1050.
        view->UpdateLiveMinuteBar(c.minutes, "2024/05/06", c.hour, c.minute, c.second, 101.5f, 1050);
        EXPECT_EQ(bars.size(), c.bars);
        EXPECT_EQ(bars.back().dateText2, c.longDate);
        if (c.volume) {
            EXPECT_EQ(bars.back().volume, c.volume); // the day's volume less the bars before
        }
    }
    // A new day's first bar takes the whole volume.
    auto& bars = view->MutableBars();
    // The total starts again each day, so yesterday's 9000 must not be taken off: 40 less 9000
    // would be negative.
    bars = { MinuteBar("2024/05/03 13:30", 9000) };
    view->UpdateLiveMinuteBar(5, "2024/05/06", 9, 1, 0, 101.5f, 40);
    EXPECT_EQ(bars.back().volume, 40);
    EXPECT_EQ(bars.back().rawVolume, 40);
}

TEST_F(LiveBarTest, MinuteBarsArePolledInTradingHoursOfTradingDays)
{
    ClockSourceScope clock(Now);
    // Both ends of the polling hours are included: 09:00 and 13:31 set the countdown again, while
    // 08:59 and 13:32 leave it at 0, as does a day without trading at any hour.
    const struct {
        int hour, minute;
        bool tradingDay;
        float next; // the countdown after it ran out
    } cases[] = {
        { 10, 0, true, ViewTechUI::kMinutePoll }, { 9, 0, true, ViewTechUI::kMinutePoll },
        { 13, 31, true, ViewTechUI::kMinutePoll }, { 13, 32, true, 0 }, { 8, 59, true, 0 }, { 10, 0, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << (c.tradingDay ? "" : " holiday"));
        SetClock(2024, 5, 6, c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        Show("2330", 2);
        view->m_subscribedId = "sub-2330";
        // Shorter than the 0.05 of the update below, so the countdown runs out within that one
        // call.
        view->m_minuteTimers[2] = 0.001f;
        view->Update(0.05f);
        EXPECT_FLOAT_EQ(view->m_minuteTimers[2], c.next);
        // Still at its starting value, so no time was taken off the countdown of a period that
        // isn't shown.
        EXPECT_FLOAT_EQ(view->m_minuteTimers[0], ViewTechUI::kMinuteSoon); // only the shown period runs
        view->SetVisible(false);
    }
}

TEST_F(LiveBarTest, AWeekAcrossNewYearIsSplitASameWeekMerges)
{
    ClockSourceScope clock(Now);
    // 30 December 2024 is a Monday and 2 January 2025 the Thursday after it. They share a calendar
    // week, but week numbers start again with the year, so the chart gives them two bars.
    SetClock(2025, 1, 2, 10, 0);
    Show("2330", ViewTechUI::kWeekPeriod);
    FeedQuote("2330", "612.00,5,3000,600.00,20250102100000,611.00,612.00");
    auto& bars = view->MutableBars();
    ChartBar last;
    last.dateText2 = "2024/12/30";
    last.open = last.high = last.low = last.close = 590;
    bars = { last };
    ASSERT_TRUE(view->UpdateLiveBar());
    ASSERT_EQ(bars.size(), 2u); // 30 December is week 53, 2 January week 0
    EXPECT_EQ(bars.back().dateText2, "2025/01/02");
    EXPECT_FLOAT_EQ(bars.back().close, 612.0f);
    // The new week's bar holds only today's volume from the quote.
    EXPECT_EQ(bars.back().volume, 3000);

    SetClock(2025, 1, 8, 10, 0);
    FeedQuote("2330", "615.00,5,2000,600.00,20250108100000,614.00,615.00");
    // 6 and 8 January 2025 both lie in week 1, so the bar is merged and its date moves on to
    // today.
    last.dateText2 = "2025/01/06";
    last.rawVolume = 7000; // traded before today
    bars = { last };
    ASSERT_TRUE(view->UpdateLiveBar());
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.back().dateText2, "2025/01/08");
    EXPECT_FLOAT_EQ(bars.back().close, 615.0f);
    // The 7000 from before today plus today's 2000. The sum is built from rawVolume, which stays
    // apart from the bar's volume.
    EXPECT_EQ(bars.back().volume, 9000);

    // Before 09:00 the series stays as it is.
    SetClock(2025, 1, 8, 8, 59);
    EXPECT_FALSE(view->UpdateLiveBar());
}

TEST_F(LiveBarTest, AWeekVolumePastTheInt32RangeIsHeldAtItsTop)
{
    ClockSourceScope clock(Now);
    SetClock(2025, 1, 8, 10, 0);
    Show("2330", ViewTechUI::kWeekPeriod);
    FeedQuote("2330", "615.00,5,2000,600.00,20250108100000,614.00,615.00");
    ChartBar last;
    last.dateText2 = "2025/01/06";
    last.open = last.high = last.low = last.close = 590;
    // Traded before today, as a hostile reply may claim: with today's 2000
    // the week would pass the int32 range.
    last.rawVolume = std::numeric_limits<int32_t>::max() - 100;
    view->MutableBars() = { last };
    // The sum would pass the top by 1900, so the bar is held there and doesn't wrap to a negative
    // volume.
    ASSERT_TRUE(view->UpdateLiveBar());
    ASSERT_EQ(view->Bars().size(), 1u);
    EXPECT_EQ(view->Bars().back().volume, std::numeric_limits<int32_t>::max());
}

TEST_F(LiveBarTest, TheLiveDayBarListsItsPricesHighestFirst)
{
    ClockSourceScope clock(Now);
    SetClock(2024, 5, 6, 10, 0);
    Show("2330", ViewTechUI::kDayPeriod);
    ASSERT_NE(view->Stock(), nullptr);
    view->Stock()->numberOfShares = 25930380; // thousands
    FeedQuote("2330", "812.00,5,1200,800.00,20240506100000,811.00,812.00");
    // The map runs from the lowest price up, in hundredths. The bar's marks have to come out the
    // other way round and as prices, so 81200 comes first as 812.0.
    view->m_volumeAtPrice = { { 80000, 10 }, { 81050, 20 }, { 81200, 30 } };
    ChartBar last;
    last.dateText2 = "2024/05/06";
    view->MutableBars() = { last };
    ASSERT_TRUE(view->UpdateLiveBar());
    const auto& marks = view->Bars().back().marks;
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_FLOAT_EQ(marks[0].first, 812.0f);
    EXPECT_FLOAT_EQ(marks[1].first, 810.5f);
    EXPECT_FLOAT_EQ(marks[2].first, 800.0f);
    EXPECT_EQ(view->Bars().size(), 1u); // same day: updated, not appended
    // The volume is the quote's 1200, not the 60 that the three prices add up to.
    EXPECT_EQ(view->Bars().back().volume, 1200);
    EXPECT_GT(view->Bars().back().turnover, 0.0f);
}

// ---- the window

TEST_F(TechChartTest, WindowScalesFollowTheVisibleBars)
{
    Show("2330", ViewTechUI::kDayPeriod);
    auto& bars = view->MutableBars();
    bars.assign(3, ChartBar());
    // The smallest value goes down to 2 and the largest up to 7, a span of 5. The span has to be
    // even, so the top is raised once more to 8.
    const float turnovers[3] = { 6.5f, 2.3f, 4.0f };
    const int32_t volumes[3] = { 860, 0, 500 };
    for (int i = 0; i < 3; ++i) {
        bars[i].open = bars[i].close = 100;
        // Highs are 101, 102, 103 and lows 99, 98, 97, so the last bar is both the highest and the
        // lowest. The price scale has to leave room beyond 103 and 97.
        bars[i].high = 101 + i;
        bars[i].low = 99 - i;
        bars[i].turnover = turnovers[i];
        bars[i].volume = volumes[i];
        bars[i].equivalent = i == 1 ? 50 : 0; // a share over no volume is left out
    }
    view->m_visibleCount = 3;
    // Three bars share the panel's width, so with the scroll bar at 0 the window is exactly the
    // whole series.
    view->m_barWidth = float(view->m_chartPanel->Width) / 3;
    view->m_scrollBar0->Position = 0;
    view->UpdateWindow();
    EXPECT_EQ(view->VolumeMax(), 900);
    EXPECT_EQ(view->HighBarIndex(), 2);
    EXPECT_EQ(view->LowBarIndex(), 2);
    EXPECT_EQ(view->PaneRanges()[ViewTechUI::RangeTurnover], std::make_pair(8.0f, 2.0f));
    EXPECT_EQ(view->PaneRanges()[ViewTechUI::RangeEquivalent], std::make_pair(50.0f, 10.0f));
    EXPECT_GT(view->PriceTop(), 103.0f);
    EXPECT_LT(view->PriceBottom(), 97.0f);
    ASSERT_EQ(view->PriceAxisLabels().size(), 6u);
    // The last of the six labels sits on the bottom edge, as y grows downwards.
    EXPECT_EQ(view->PriceAxisLabels()[5].y, view->m_chartPanel->Height);
    EXPECT_TRUE(view->PriceLevels().empty()); // the Volume overlay is off

    // 5.5 and 2.3 make an even span already.
    bars[0].turnover = 5.5f;
    view->UpdateWindow();
    EXPECT_EQ(view->PaneRanges()[ViewTechUI::RangeTurnover], std::make_pair(6.0f, 2.0f));

    // A window with no bar inside the chart keeps the scales it had.
    const float top = view->PriceTop();
    // A negative width puts every bar outside the chart, so there is no highest or lowest to scale
    // by. The earlier scales must survive that.
    view->m_barWidth = -10000;
    view->UpdateWindow();
    EXPECT_EQ(view->PriceTop(), top);
    EXPECT_EQ(view->VolumeMax(), 900);
}

TEST_F(TechChartTest, HistogramLevelsSitOnTheTickLadderAndHoverShowsThem)
{
    // The fifteenth digit is the Volume overlay. It is set before Show because the boxes are read
    // from the record then, and without this overlay no price levels are built.
    profile->DayRecord = "000000000000001-bcdef"; // the Volume overlay on
    Show("2330", ViewTechUI::kDayPeriod);
    auto& bars = view->MutableBars();
    bars.assign(2, ChartBar());
    for (ChartBar& bar : bars) {
        bar.open = bar.close = bar.high = 52;
        bar.low = 49;
    }
    // Highest price first, as the data set lists them; 49.95 is under 50
    // (ticks of 0.05), 50.1 above (ticks of 0.1).
    bars[0].marks = { { 50.1f, 30 }, { 49.95f, 10 } };
    bars[1].marks = { { 50.1f, 5 }, { 50.0f, 7 } };
    view->m_visibleCount = 2;
    view->m_barWidth = float(view->m_chartPanel->Width) / 2;
    view->UpdateWindow();
    const auto& levels = view->PriceLevels();
    // The ladder runs from the lowest traded price to the highest, not over the bars' 49 to 52.
    // The tick changes at 50, so 49.95 is followed by 50.0.
    ASSERT_EQ(levels.size(), 3u); // 49.95, then from 50 in steps of 0.1: 50.0, 50.1
    EXPECT_NEAR(levels.front().price, 49.95f, 0.0001f);
    // The step is in hundredths: 5 is a tick of 0.05.
    EXPECT_EQ(levels.front().step, 5);
    // Each level adds up the visible bars: 30 and 5 at 50.1 make 35, against 7 at 50.0 and 10 at
    // 49.95.
    EXPECT_EQ(view->PriceLevelMax(), 35);

    // The pointer over the 50.1 level's band shows its volume.
    const int32_t height = view->m_chartPanel->Height;
    const float range = view->PriceTop() - view->PriceBottom();
    // Turns the price into a height, measured down from the top of the scale. A level's band lies
    // above its price line, so one pixel less puts the pointer inside the band.
    const int32_t y = int32_t(float(height) * (view->PriceTop() - 50.1f) / range) - 1;
    view->ShowHoverInfo(y);
    EXPECT_TRUE(view->m_priceViewer->Visible);
    ASSERT_FALSE(view->m_priceViewer->Document.empty());
    EXPECT_NE(view->m_priceViewer->Document[0].find("35"), std::string::npos) << view->m_priceViewer->Document[0];
    EXPECT_NE(view->m_priceViewer->Document[0].find("50.10"), std::string::npos);
    // A pointer outside the chart has no level under it, so the viewer is hidden.
    view->ShowHoverInfo(-100);
    EXPECT_FALSE(view->m_priceViewer->Visible);
}

// ---- legends

struct LegendTest : TechChartTest {
    // Reads the markup as it was written to the first legend viewer, so the tests can check
    // colours as well as words.
    std::string MainLegend() const
    {
        std::string text;
        view->m_legendViewers[0]->Document.GetText(text, false);
        return text;
    }
    std::string KindText(int32_t kind) const
    {
        std::string text;
        view->KindLegend(kind)->CollectText().GetText(text, false);
        return text;
    }
};

TEST_F(LegendTest, PricesChangeAndOverlays)
{
    Show("2330", ViewTechUI::kDayPeriod);
    ChartBar previous, bar;
    previous.close = 100;
    bar.open = bar.close = 101.5f;
    bar.high = 102;
    bar.low = 101;
    bar.shortLabel = "05/06";
    // 101.50 against 100 is +1.50 and +1.50%. Rising prices are red and falling ones green, as is
    // usual in Taiwan.
    view->BuildLegend(bar, &previous);
    std::string legend = MainLegend();
    EXPECT_NE(legend.find(GetText(110, 101.5)), std::string::npos) << legend;
    EXPECT_NE(legend.find("<font color=\"#e13b3b\">+1.50(+1.50%)" + GetText(1)), std::string::npos) << legend;

    // 78 against 80 is -2.00, and 2 of 80 is 2.50%. The percentage is taken from the previous
    // close, not from the bar's open of 79.
    previous.close = 80;
    bar.open = 79;
    bar.close = 78;
    view->BuildLegend(bar, &previous);
    legend = MainLegend();
    EXPECT_NE(legend.find(GetText(112, 78.0)), std::string::npos) << legend;
    EXPECT_NE(legend.find("<font color=\"#31a931\">-2.00(-2.50%)" + GetText(2)), std::string::npos) << legend;

    // No previous bar: no change, flat marks.
    view->BuildLegend(bar, nullptr);
    EXPECT_EQ(MainLegend().find("(+"), std::string::npos);

    // Short averages: MA 20 is 0 until the twentieth bar and stays out. A
    // box ticked but not offered for the period adds nothing.
    view->OverlayBox(ViewTechUI::OverlayShort)->Checked = true;
    bar.ma5 = 70;
    bar.ma10 = 71;
    bar.ma20 = 0;
    view->BuildLegend(bar, nullptr);
    legend = MainLegend();
    EXPECT_NE(legend.find("MA5 "), std::string::npos) << legend;
    EXPECT_NE(legend.find("MA10 "), std::string::npos);
    EXPECT_EQ(legend.find("MA20 "), std::string::npos);
    // The box of an overlay exists even when the period doesn't offer it and can still be ticked,
    // so the legend has to check the period and not only the tick.
    view->SelectPeriod(view->PeriodButton(ViewTechUI::kWeekPeriod));
    view->OverlayBox(ViewTechUI::OverlaySar)->Checked = true;
    view->BuildLegend(bar, nullptr);
    EXPECT_EQ(MainLegend().find("SAR"), std::string::npos);
}

TEST_F(LegendTest, TheCursorsBarWritesTheLegendOnTheNextUpdate)
{
    Show("2330", ViewTechUI::kDayPeriod);
    view->m_subscribedId = "sub-2330";
    // This has to come before the bars are put in by hand: the pending rebuild would otherwise run
    // in the later Update and empty the series again.
    view->Update(0.016f); // the rebuild the layout asked for, from empty lists
    auto& bars = view->MutableBars();
    bars.assign(3, ChartBar());
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].open = bars[i].close = 100.0f + float(i);
        bars[i].shortLabel = "05/0" + std::to_string(i + 1);
    }
    view->m_visibleCount = 3;
    view->m_barWidth = 100;
    view->m_scrollBar0->Position = 0;
    view->SetCursorMode(true);
    // With bars 100 wide and no scrolling, x 10 falls on bar 0 and x 250 on bar 2. The move only
    // notes the bar, and the legend is written by the Update that follows.
    view->OnChartMouseMove(10, 10); // the first bar: no bar before it
    view->Update(0.016f);
    std::string legend = MainLegend();
    EXPECT_NE(legend.find("05/01"), std::string::npos) << legend;
    EXPECT_EQ(legend.find("(+"), std::string::npos) << legend;

    // The series rebuilt between the move and the update (here emptied):
    // the legend waits for a bar that exists.
    view->OnChartMouseMove(250, 10);
    // The noted index 2 now points past the end of the series. Update has to check it against the
    // bars as they are then, and leaves the earlier legend standing.
    bars.clear();
    view->Update(0.016f);
    EXPECT_EQ(MainLegend(), legend);
}

TEST_F(LegendTest, PaneLegends)
{
    Show("2330", ViewTechUI::kDayPeriod);
    ChartBar bar;
    // The sign picks the word, bought or sold, and the number follows without it, so -500 reads as
    // 500 sold. A main force total of 0 leaves its legend blank, while an indicator value of 0
    // still shows the title but no number.
    bar.investment = 1234;
    bar.foreign = -500;
    bar.mainforceTotal = 0;
    bar.indicatorValue = 0;
    view->BuildLegend(bar, nullptr);
    auto has = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };
    const std::string investment = KindText(ViewTechUI::PaneInvestment);
    EXPECT_TRUE(has(investment, "買超") && has(investment, "1234") && has(investment, "張")) << investment;
    const std::string foreign = KindText(ViewTechUI::PaneForeign);
    EXPECT_TRUE(has(foreign, "賣超") && has(foreign, "500") && !has(foreign, "-500")) << foreign;
    EXPECT_EQ(KindText(ViewTechUI::PaneMainForce).find_first_not_of(" \n"), std::string::npos);
    const std::string data = KindText(ViewTechUI::PaneIndicatorData);
    EXPECT_TRUE(has(data, GetText(297)) && data.find_first_of("0123456789") == std::string::npos) << data;
    // The pane viewer shows its own document again afterwards.
    EXPECT_EQ(view->m_legendViewers[1]->GetDocument(), view->m_legendViewers[1]->OwnDocument());
}

TEST_F(LegendTest, TheInformationLineEscapesNamesAndLinks)
{
    Show("2330", ViewTechUI::kDayPeriod);
    StockInfo stock;
    stock.code = "2330";
    // Holds each character that would break the markup: the ampersands and angle brackets in the
    // name, and in the class code a double quote, which unescaped would end the href early.
    stock.name = "A&B&<C>";
    stock.classifyCode = "24\"x";
    stock.classification = "半導體&";
    view->UpdateDescription(stock);
    auto* viewer = ControlAs<VCHTMLViewer>(view, "DescriptionViewer");
    std::string text;
    viewer->Document.GetText(text, false);
    EXPECT_NE(text.find("A&amp;B&amp;&lt;C&gt;"), std::string::npos) << text;
    EXPECT_NE(text.find("href=\"2=24&quot;x\""), std::string::npos) << text;
    EXPECT_NE(text.find("半導體&amp;"), std::string::npos) << text;
}

// ---- the detached view

TEST_F(TechChartTest, TheDetachedViewGivesTheChartItsShare)
{
    // The number of panes, then the chart's tenths of the free height. Each pane takes a tenth
    // from the chart until it is down to half, and from three panes on it stays there.
    const std::pair<size_t, int32_t> shares[] = { { 1, 7 }, { 2, 6 }, { 3, 5 }, { 4, 5 }, { 5, 5 } };
    for (const auto& s : shares)
        EXPECT_EQ(ViewIndependentTechUI::ChartShareTenths(s.first), s.second);

    auto* detached = new DetachedTechView();
    ASSERT_TRUE(detached->Create(false));
    // One pane only, so the chart gets 7 tenths. Set before SetStock, which brings in the day's
    // record.
    profile->DayRecord = "000010000000000-baaaa";
    detached->SetStock("2330", ViewTechUI::kDayPeriod);
    detached->SetVisible(true);
    detached->OnResize(1920, 1024);
    ASSERT_EQ(detached->PaneKinds().size(), 1u);
    // What is left between the chart's top and the filter panel once the two separators, the axis
    // panel and the box panel have their fixed heights.
    const int32_t free = detached->m_filterPanel->Top -
                         (detached->m_chartPanel->Top + 2 * detached->m_seperatePanel->Height +
                          detached->m_xPanel->Height + detached->m_checkPanel->Height);
    // Multiplied before dividing, since 7 / 10 alone is 0 in whole numbers.
    EXPECT_EQ(detached->m_chartPanel->Height, free * 7 / 10);
    detached->OnDescriptionLink("1=2330"); // ignored, no frame needed
    detached->Release();
}

} // namespace

namespace {

// Takes every request and never answers.
class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

// The chart is the main frame's page of key 3 and the detached view of
// type 10, named as themselves in the state report.
TEST_F(TechChartTest, ThePageAndTheDetachedViewReplaceTheirPlaceholders)
{
    // Registering comes before the frame opens the page, because the frame looks for the maker by
    // class name and shows a placeholder where it finds none.
    RegisterTechChartScreens();
    ASSERT_TRUE(HasPageMaker("ViewTechUI"));
    SilentConnection connection;
    GameCenter frameCenter(nullptr, &connection);
    MainFrameUI::SetDataCenter(&frameCenter);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->OpenPageByClass("ViewTechUI", false, std::string());
    ViewTechUI* page = nullptr;
    // Only the shown entry counts. The cast gives null when that page is of another class, which
    // is how a placeholder is noticed.
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewTechUI*>(entry.page);
    ASSERT_NE(page, nullptr) << "the page of key 3 is still a placeholder";
    // The classification link opens the stock's industry page.
    page->SetStock("2330", ViewTechUI::kDayPeriod);
    // A link of kind 2 without a class code does nothing. With the code 24 it opens the industry
    // page, and what is handed over is the stock's own 2330, not the class.
    page->OnDescriptionLink("2=");
    EXPECT_STREQ(frame->GetPendingCode(), "");
    page->OnDescriptionLink("2=24");
    EXPECT_STREQ(frame->GetPendingCode(), "2330");
    // The link above led away from the chart, so it is opened again for the report to name it.
    frame->OpenPageByClass("ViewTechUI", false, std::string());
    Frames(0.05f, 2);
    std::string report = StateReportText(manager.get());
    // The leading space tells the page's own name from "placeholder:ViewTechUI", where a colon
    // comes before it.
    EXPECT_NE(report.find(" ViewTechUI"), std::string::npos) << report;
    EXPECT_EQ(report.find("placeholder:ViewTechUI"), std::string::npos) << report;

    // Type 10 makes the detached view on the symbol it is given, at day.
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    UIManager::SetCurrent(manager.get());
    CustomUI* made = context->CreateDetachedScreen(GameContext::DetachedTech, "2330", "");
    auto* detached = dynamic_cast<ViewIndependentTechUI*>(made);
    ASSERT_NE(detached, nullptr);
    ASSERT_NE(detached->Stock(), nullptr);
    EXPECT_EQ(detached->Stock()->code, "2330");
    EXPECT_EQ(detached->PeriodIndex(), ViewTechUI::kDayPeriod);
    EXPECT_TRUE(detached->IsVisible());
    // Updating changes the symbol of the view that is already there, so the same pointer shows
    // 2317 afterwards.
    context->UpdateDetachedScreen(GameContext::DetachedTech, "2317", "");
    EXPECT_EQ(detached->Stock()->code, "2317");
    // The detached view lives in a manager of its own, so the report of the fixture's manager
    // wouldn't list it.
    report = StateReportText(detached->Manager());
    EXPECT_NE(report.find(" ViewIndependentTechUI"), std::string::npos) << report;
    detached->Release();
    context->Shutdown();
    frame->Release();
    manager->Update(0);
    // The center used here is local and ends with this function, so the main frame is given the
    // fixture's center back before that.
    MainFrameUI::SetDataCenter(center.get());
}

} // namespace
