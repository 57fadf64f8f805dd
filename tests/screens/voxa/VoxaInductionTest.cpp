// The Voxa induction screen and its compact form on their shipped layouts,
// owned by a page frame on a real GL display, with the shipped texts: the
// controls and the registry, the series joined from the data center's
// lists, today's bar, the window, ranges and zoom, the averages, the texts,
// the trigger list and its filters, the switches and the loading chain's
// requests (recorded, never answered).
#include "StockPageFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStock.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "ui/DetachedWindowFit.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/FixedClock.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The day key `back` weekdays before Friday 2024-05-03.
std::string DayKey(int32_t back) { return WeekdayKeyBefore(2024, 5, 3, back); }

// Every name here is looked up in both the full and the compact form, so a control renamed or
// dropped in either layout fails with the form's class name and the missing name. The spelling has
// to match the layouts exactly, "SeperatePanel" included.
const char* const kInductionControls[] = {
    "BgPanel", "ChartPanel", "VolumePanel", "SeperatePanel", "SeperatePanel1", "TrianglePanel", "StarPanel",
    "GoldPanel", "StatePanel", "SwitchButton", "InfoButton", "AttackLabel", "NumLabel", "DateLabel", "MarkLabel",
    "XPanel", "XLabel", "YPanel", "YLabel", "NoDataLabel", "SupportPanel", "SupportLabel", "BitCheckBox0",
    "BitCheckBox1", "BitCheckBox2", "BitCheckBox3", "BitCheckBox4", "BitCheckBox5", "BitCheckBox6", "CheckPanel",
    "ScrollBar2", "LeftButton", "RightButton", "FullButton", "FullBasePanel", "FullChartPanel", "FilterPanel",
    "ScrollBar0", "SubDescriptionViewer0", "SubDescriptionViewer1", "FuncSelectButton", "FuncOpenButton",
    "FuncListBox", "ItemListPanel", "BoardPanel", "TriggerPanel", "LinePanel", "TriggerLabel", "NameLabel",
    "TimeLabel", "MessageLabel", "PriceLabel", "StateLabel", "DecLabel", "NoneLabel", "ScrollBar1",
    "FilterButton0", "FilterButton1", "FilterButton2", "HighLowButton", "StrategyButton", "OpenButton",
    "GroupListBox",
};

} // namespace

// Holds one full-size screen per test on the base fixture's page. The helpers fill the data
// center's lists directly and hand replies to the screen by hand, because requests are only
// recorded. Lists are joined by stock key, so a test normally calls Stock and fills lists under
// the same code before it builds anything.
struct VoxaInductionTest : RecordedStockPageTest {
    AnalyseVoxaInductionUI* screen { nullptr };

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStringTable());
        center->voxaToken = "token";
        screen = Make(false);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, in which case screen is still null. The
        // screen goes first because it was built on the page that the base fixture provides.
        if (screen)
            screen->Release();
        StringPreset::Table().Clear();
        RecordedStockPageTest::TearDown();
    }
    // The caller owns the result and must Release it; the fixture releases only the one kept in
    // `screen`. A failed Create gives null, so callers assert on the pointer before using it.
    AnalyseVoxaInductionUI* Make(bool compact)
    {
        AnalyseVoxaInductionUI* made =
            compact ? new AnalyseVoxaInductionMiniUI(page) : new AnalyseVoxaInductionUI(page);
        if (!made->Create(false)) {
            made->Release();
            return nullptr;
        }
        made->Resize(1440, 734);
        return made;
    }
    // Replaces the whole current stock. The price matters only where resistance and support are
    // picked, since they are searched above and below it; other tests leave it at 0.
    void Stock(const std::string& code, double price = 0)
    {
        page->m_currentCode = code;
        page->m_currentStock = std::make_unique<MyStockInfo>();
        page->m_currentStock->price = price;
    }
    // `n` candles of 2330 ending on Friday 2024-05-03, closes 100, 101 ...
    void Candles(int32_t n, const std::string& key = "2330")
    {
        // Clearing first lets one test call this repeatedly with different lengths, as the zoom
        // cases do.
        center->dailyKLine.Clear();
        for (int32_t i = 0; i < n; ++i) {
            auto* c = new GameCenter::CandleChartData();
            // Oldest first: with n = 3, i = 0 gives DayKey(2), Wednesday 2024-05-01, and i = 2
            // gives Friday 2024-05-03. That last candle opens at 102, closes at 102.5 and spans
            // 101 to 104.
            c->date = DayKey(n - 1 - i);
            c->open = 100.0f + float(i);
            c->close = 100.5f + float(i);
            c->high = 102.0f + float(i);
            c->low = 99.0f + float(i);
            c->volume = 1000 + i;
            center->dailyKLine.Add(c);
        }
        // The key says which stock the list belongs to. The screen ignores a list whose key is not
        // the current stock, so passing "2317" makes the same candles count as not held.
        center->dailyKLine.SetKey(key);
    }
    // Appends without clearing, so the order of calls is the order in the list, which decides both
    // the markers and the price levels. The name is a kind letter, "H" or "L", followed by the day
    // key.
    void Breakout(const std::string& name, float high, float low)
    {
        auto* h = new GameCenter::HighLow();
        h->text = name;
        h->high = high;
        h->low = low;
        center->disciplineHighLowMatches.Add(h);
        center->disciplineHighLowMatches.SetKey("2330");
    }
    // Plays the part of a reply by calling the handler directly. p1 carries the status: the tests
    // send 0 for success and 401 for a refusal. The return value tells whether the screen claimed
    // the message.
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    std::string Summary() const
    {
        std::string text;
        // Lines are joined without a separator so that a search still finds text that the viewer
        // wrapped onto two lines.
        for (const std::string& line : screen->SummaryViewer()->Document)
            text += line;
        return text;
    }
    // The record key is the time stamp followed by the symbol, for example "202405030930" and
    // "2330". Row dates and times are cut from it, so the stamp's length matters.
    void History(const std::string& key, const std::string& id, float change)
    {
        auto* r = new GameCenter::StrategyHistory();
        r->key = key + "2330";
        r->symbol = "2330";
        r->id = id;
        r->price = 100;
        r->change = change;
        r->change_range = change;
        center->stockHistory.Add(r);
    }
};

TEST_F(VoxaInductionTest, BothLayoutsHoldEveryControlAndThePageFramesMakeBothForms)
{
    AnalyseVoxaInductionUI* compact = Make(true);
    ASSERT_NE(compact, nullptr);
    for (AnalyseVoxaInductionUI* s : { screen, compact })
        for (const char* name : kInductionControls)
            EXPECT_NE(FindControl(*s, name), nullptr) << s->ClassName() << " lacks " << name;
    EXPECT_EQ(compact->ClassName(), "AnalyseVoxaInductionMiniUI");
    EXPECT_EQ(compact->VisibleBarCount(), 30);
    EXPECT_EQ(screen->VisibleBarCount(), 60);
    // A copy of the compact form is compact.
    UI* copy = compact->New();
    // New has to be overridden in the compact class; an inherited one would return the full form
    // and quietly change the window from 30 bars to 60.
    EXPECT_NE(dynamic_cast<AnalyseVoxaInductionMiniUI*>(copy), nullptr);
    delete copy;
    compact->Release();
    // The hint of "InfoButton" is a web address the browser hook accepts.
    EXPECT_EQ(FindControl(*screen, "InfoButton")->Hint.rfind("https://", 0), 0u);
    EXPECT_EQ(FindControl(*screen, "AttackLabel")->Hint.empty(), false);

    // Registration has to come before both lookups below: MakeAnalysisScreen finds the forms by
    // name, and the page frame created afterwards is expected to hold them too.
    RegisterVoxaScreens();
    for (const char* name : { "AnalyseVoxaInductionUI", "AnalyseVoxaInductionMiniUI" }) {
        CustomUI* made = MakeAnalysisScreen(name, page);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
        delete made;
    }
    // A page frame made now holds both forms among its analysis screens.
    auto* framed = new ViewPageframeUI();
    ASSERT_TRUE(framed->Create(false));
    for (const char* name : { "AnalyseVoxaInductionUI", "AnalyseVoxaInductionMiniUI" }) {
        CustomUI* held = framed->AnalysisScreen(name);
        ASSERT_NE(held, nullptr) << name;
        EXPECT_EQ(held->ClassName(), name);
    }
    framed->Release();
}

TEST_F(VoxaInductionTest, ShownAgainItLiesWhereThePageFramePutsIt)
{
    // The page frame sizes and places its analysis screen on every show
    // (Resize, then MoveTo its base panel); the second time the screen is
    // already there.
    VisualComponent* bg = FindControl(*screen, "BgPanel");
    ASSERT_NE(bg, nullptr);
    // One pass would not be enough. A MoveTo that added its arguments to the present position
    // would be right on the first show and land at 600, 240 on the second.
    for (int32_t show = 0; show < 2; ++show) {
        screen->Resize(1200, 700);
        screen->MoveTo(300, 120);
        EXPECT_EQ(bg->Left, 300) << "show " << show;
        EXPECT_EQ(bg->Top, 120) << "show " << show;
    }
    // Likewise the fitting most analysis screens share.
    for (int32_t show = 0; show < 2; ++show) {
        FitPageToArea(*screen, bg, 1000, 600);
        screen->MoveTo(200, 80);
        EXPECT_EQ(bg->Left, 200) << "fit " << show;
        EXPECT_EQ(bg->Top, 80) << "fit " << show;
    }
}

TEST_F(VoxaInductionTest, TheSeriesJoinsTheListsByDateAndMarksMonthsYearsAndBreakouts)
{
    Stock("2330", 105);
    // Candles from 2023-12-27 over the new year.
    center->dailyKLine.Clear();
    // Two days in December, two in January of the next year and one in February, so the axis needs
    // a month label, a year label in place of "01", and blanks for days that start neither.
    const char* dates[] = { "20231227", "20231229", "20240102", "20240103", "20240201" };
    for (int i = 0; i < 5; ++i) {
        auto* c = new GameCenter::CandleChartData();
        c->date = dates[i];
        c->open = c->close = 100 + float(i);
        c->high = 110 + float(i);
        c->low = 90 + float(i);
        center->dailyKLine.Add(c);
    }
    // Seven characters are not a full day key. The record is skipped while building, which is why
    // six candles give five bars.
    auto* shortDate = new GameCenter::CandleChartData();
    shortDate->date = "2024021";
    center->dailyKLine.Add(shortDate);
    center->dailyKLine.SetKey("2330");
    auto* corp = new GameCenter::CorporateData();
    corp->date = "20240102";
    corp->foreign = 500;
    corp->investment = -20;
    corp->selfEmploy = 7;
    corp->selfHedging = -3;
    center->corporateData.Add(corp);
    center->corporateData.SetKey("2330");
    auto* ema = new GameCenter::EmaData();
    ema->text = "20240103";
    ema->ema = 101.5f;
    center->ema23Series.Add(ema);
    center->ema23Series.SetKey("2330");
    // Read from the end: 2023-12-27, "H" then "L" on 2024-01-03, then a
    // record dated before the bar matched last.
    Breakout("H20231229", 120, 0);
    // Markers come from reading backwards: "L20231227" matches bar 0, then both records of
    // 2024-01-03 match bar 3. "H20231229" is reached last and would need a step back to bar 1, so
    // it is passed over.
    Breakout("L20240103", 0, 80);
    Breakout("H20240103", 108, 0);
    Breakout("L20231227", 0, 95);
    screen->BuildBarArray();

    ASSERT_EQ(screen->bars.size(), 5u);
    std::vector<std::string> axis;
    for (const InductionBar& b : screen->bars)
        axis.push_back(b.axisLabel);
    EXPECT_EQ(axis, (std::vector<std::string> { "12", "", "2024", "", "02" }));
    EXPECT_EQ(screen->bars[2].foreign, 500);
    EXPECT_EQ(screen->bars[2].investment, -20);
    EXPECT_EQ(screen->bars[2].selfEmploy, 7);
    EXPECT_EQ(screen->bars[2].selfHedging, -3);
    // The only EMA record is dated 2024-01-03, so it lands on bar 3 by date and not by its
    // position in the list.
    EXPECT_FLOAT_EQ(screen->bars[3].ema23, 101.5f);
    EXPECT_EQ(screen->bars[3].dateText2, "2024/01/03");
    EXPECT_EQ(screen->bars[3].shortLabel, "01/03");
    EXPECT_EQ(screen->bars[0].marks, "L");
    EXPECT_EQ(screen->bars[3].marks, "HL");
    // 2023-12-29 lies before the bar matched last: no marker for it.
    EXPECT_EQ(screen->bars[1].marks, "");
    ASSERT_EQ(screen->markers.size(), 3u);
    EXPECT_FLOAT_EQ(screen->markers[0].barIndex, 0);
    EXPECT_FLOAT_EQ(screen->markers[0].direction, 1);
    // A low marker points up from the bar's low, 90 here, and a high marker points down from the
    // bar's high, 113 for bar 3. The prices in the breakout records themselves, 95 and 108, do not
    // place the markers.
    EXPECT_FLOAT_EQ(screen->markers[0].price, 90);
    EXPECT_FLOAT_EQ(screen->markers[1].barIndex, 3);
    EXPECT_FLOAT_EQ(screen->markers[1].price, 110 + 3);
    EXPECT_FLOAT_EQ(screen->markers[1].direction, -1);
    EXPECT_FLOAT_EQ(screen->markers[2].price, 90 + 3);
    // The first "H" above the price and the first "L" below it.
    EXPECT_FLOAT_EQ(screen->resistance, 120);
    // Levels are searched from the front of the list, opposite to the markers. With the price at
    // 105, the first high above it is 120, although 108 would also qualify, and the first low
    // below it is 80, not 95. A record without a marker can still supply a level.
    EXPECT_FLOAT_EQ(screen->support, 80);

    // Lists of another stock give this stock nothing.
    center->corporateData.SetKey("2317");
    center->ema23Series.SetKey("2317");
    center->disciplineHighLowMatches.SetKey("2317");
    // The candles still belong to 2330, so the bars remain and only the joined figures fall back
    // to 0. Once the candle list changes owner as well, there are no bars at all.
    screen->BuildBarArray();
    EXPECT_EQ(screen->bars[2].foreign, 0);
    EXPECT_FLOAT_EQ(screen->bars[3].ema23, 0);
    EXPECT_TRUE(screen->markers.empty());
    center->dailyKLine.SetKey("2317");
    screen->BuildBarArray();
    EXPECT_TRUE(screen->bars.empty());
}

TEST_F(VoxaInductionTest, TodaysBarComesFromTheQuoteFromNineOClock)
{
    // Monday, the first weekday after the last candle, so the quote's day is not in the series
    // yet. The clock is fixed to Taiwan time to make the nine o'clock limit testable to the
    // minute.
    const time_t may6Midnight = time_t(TaiwanEpochSeconds(2024, 5, 6, 0, 0, 0));
    FixedClock clock(may6Midnight);
    Stock("2330");
    Candles(3);
    LumenfallStock* quote = GetRealtimeStockStore().GetOrCreate("2330");
    ASSERT_NE(quote, nullptr);
    for (int minute : { 8 * 60 + 59, 9 * 60 }) {
        clock.Set(may6Midnight + minute * 60);
        // The quote is parsed again after each clock change. In "match" the first figure becomes
        // the close, the third the volume, the fourth the open, and the time stamp gives the day;
        // high and low come from "dayHighLow".
        ASSERT_TRUE(quote->ParseContent(
            "{\"dayHighLow\":\"110,101\",\"match\":\"106.5,3,4321,104,20240506090000,106,107\"}"));
        screen->BuildBarArray();
        if (minute < 9 * 60) {
            EXPECT_EQ(screen->bars.size(), 3u);
            continue;
        }
        ASSERT_EQ(screen->bars.size(), 4u);
        const InductionBar& today = screen->bars.back();
        EXPECT_EQ(today.dateKey, "20240506");
        EXPECT_EQ(today.dateText2, "2024/05/06");
        EXPECT_FLOAT_EQ(today.open, 104);
        EXPECT_FLOAT_EQ(today.close, 106.5f);
        EXPECT_FLOAT_EQ(today.high, 110);
        EXPECT_FLOAT_EQ(today.low, 101);
        EXPECT_EQ(today.volume, 4321);
        // No EMA on the day before: close / 23.
        EXPECT_FLOAT_EQ(today.ema23, 106.5f / 23);
        // Four bars are too few for a five-day average, and 0 stands for "no value".
        EXPECT_FLOAT_EQ(today.ma5, 0);
    }
    // A later quote updates the same bar; its open stays.
    ASSERT_TRUE(quote->ParseContent("{\"dayHighLow\":\"111,100\",\"match\":\"108,3,5000,99,20240506090100,106,107\"}"));
    // The second quote carries 99 as its open, yet the bar keeps 104. Merging finds the last bar
    // already dated today and updates it in place, so the count stays at four.
    ASSERT_TRUE(screen->MergeTodayBar());
    ASSERT_EQ(screen->bars.size(), 4u);
    EXPECT_FLOAT_EQ(screen->bars.back().close, 108);
    EXPECT_FLOAT_EQ(screen->bars.back().open, 104);
    EXPECT_EQ(screen->bars.back().volume, 5000);
}

TEST_F(VoxaInductionTest, EmaStepAndAveragesFollowTheirDefinitions)
{
    Stock("2330");
    Candles(1);
    screen->BuildBarArray();
    ASSERT_EQ(screen->bars.size(), 1u);
    // The first bar has no predecessor to step from, so its EMA starts at its own close, 100.5.
    EXPECT_FLOAT_EQ(screen->EmaStep(0, 23), 100.5f);

    // Closes with fractions: each average summed afresh in float, oldest first.
    Candles(25);
    {
        // The records are changed in place under the list's own mutex. The block ends before
        // BuildBarArray so that the lock is released by the time the list is read again.
        RefMutexLock lock(center->dailyKLine.mutex());
        int i = 0;
        for (GameCenter::CandleChartData* c : center->dailyKLine.Records())
            c->close = 10.1f + 0.37f * float(i++ % 7);
    }
    screen->BuildBarArray();
    ASSERT_EQ(screen->bars.size(), 25u);
    for (size_t j = 0; j < 25; ++j)
        for (const auto& [period, value] : { std::pair<size_t, float> { 5, screen->bars[j].ma5 },
                                             std::pair<size_t, float> { 10, screen->bars[j].ma10 },
                                             std::pair<size_t, float> { 20, screen->bars[j].ma20 } }) {
            // The first full window of 5 ends at j = 4 and covers bars 0 to 4; earlier bars must
            // hold exactly 0.
            if (j + 1 < period) {
                EXPECT_EQ(value, 0.0f) << j << " " << period;
                continue;
            }
            // The comparison below is exact, so the partial sums must round as the screen's do.
            // Volatile forces each one to be stored as a float; a wider intermediate, or a running
            // sum that adds and subtracts, could differ in the last digits.
            volatile float sum = 0; // single precision, step by step
            for (size_t i = j + 1 - period; i <= j; ++i)
                sum = sum + (10.1f + 0.37f * float(i % 7));
            EXPECT_EQ(value, sum / float(period)) << j << " " << period;
        }
    // The step from a previous EMA value: 1/23 of the way to the close.
    screen->bars[23].ema23 = 12.0f;
    // Bar 24 closes at 10.1 + 0.37 * 3 = 11.21, so the step goes from 12 to about 11.966. The
    // divisor is the period itself, not the 2 / (period + 1) weight often used for an EMA.
    EXPECT_FLOAT_EQ(screen->EmaStep(24, 23), 12.0f + (screen->bars[24].close - 12.0f) / 23);
}

TEST_F(VoxaInductionTest, WheelZoomKeepsTheWindowInsideTheSeries)
{
    Stock("2330");
    // A positive delta takes that many bars out of the window and a negative one adds them.
    // Zooming keeps the newest bar at the right edge: 200 bars with 55 shown start at 145. The
    // count is raised to 10 at least, but never beyond the series, so 8 bars stay 8.
    struct Case {
        int32_t bars, visible, position;
        float delta;
        int32_t count, newPosition, maximum;
    } cases[] = {
        { 200, 60, 140, 5, 55, 145, 145 },
        { 200, 17, 183, 10, 10, 190, 190 }, // 17 - 10 = 7: raised to 10
        { 12, 12, 0, -5, 12, 0, 0 },
        { 8, 8, 0, -50, 8, 0, 0 },
    };
    for (const Case& c : cases) {
        Candles(c.bars);
        screen->BuildBarArray();
        screen->visibleCount = c.visible;
        FindControl(*screen, "ScrollBar0");
        auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*screen, "ScrollBar0"));
        ASSERT_NE(bar, nullptr);
        // Position is the index of the first visible bar, so the largest valid one is the number
        // of bars less the number shown.
        bar->Max = c.bars - c.visible;
        bar->Position = c.position;
        screen->OnRegionWheel(FindControl(*screen, "ChartPanel"), 0, 0, c.delta);
        EXPECT_EQ(screen->visibleCount, c.count) << c.bars << " " << c.delta;
        EXPECT_EQ(bar->Position, c.newPosition) << c.bars;
        EXPECT_EQ(bar->Max, c.maximum) << c.bars;
        EXPECT_TRUE(screen->userScrolled);
        // Reset so that each case proves for itself that the wheel sets the flag, and so that the
        // next series is not built as if the user had scrolled.
        screen->userScrolled = false;
    }
    // 12 bars: all of them in the first window, each a twelfth wide.
    Candles(12);
    screen->BuildBarArray();
    // The last case left 8 bars visible. Building the new series chooses the window afresh,
    // limited to the 12 bars that exist instead of the form's usual 60.
    EXPECT_EQ(screen->visibleCount, 12);
    EXPECT_FLOAT_EQ(screen->barWidth, float(FindControl(*screen, "ChartPanel")->Width) / 12);
    // 45 days: the compact form shows 30 with 15 more to scroll, the full one all.
    AnalyseVoxaInductionUI* compact = Make(true);
    ASSERT_NE(compact, nullptr);
    Candles(45);
    compact->BuildBarArray();
    screen->BuildBarArray();
    EXPECT_EQ(compact->visibleCount, 30);
    EXPECT_EQ(dynamic_cast<VCScrollBar*>(FindControl(*compact, "ScrollBar0"))->Max, 15);
    EXPECT_EQ(screen->visibleCount, 45);
    EXPECT_EQ(dynamic_cast<VCScrollBar*>(FindControl(*screen, "ScrollBar0"))->Max, 0);
    compact->Release();
}

TEST_F(VoxaInductionTest, RangesScaleTheVolumeAndTheInstitutionalStrips)
{
    // The scale always lies above the largest value tested: 999 fits under 1000, but 1000 itself
    // moves up to 2000. An empty strip still gets 100, which keeps the scale from being 0.
    for (const auto& [largest, scale] : { std::pair<int32_t, int32_t> { 0, 100 }, { 999, 1000 }, { 1000, 2000 } })
        EXPECT_EQ(voxa::InductionVolumeScale(largest), scale) << largest;
    // Volume held in shares is turned into lots of 1000 and rounded, so 1500 shares are 2 lots; a
    // volume already in lots passes unchanged.
    EXPECT_EQ(voxa::InductionVolumeLots(1500, true), 2);
    EXPECT_EQ(voxa::InductionVolumeLots(1500, false), 1500);

    Stock("2330");
    Candles(3);
    screen->BuildBarArray();
    // The bars are edited after building, and only ComputeRanges is run again; another
    // BuildBarArray would fill them from the lists and lose these values.
    screen->bars[0].foreign = -700;
    screen->bars[1].foreign = 300;
    screen->bars[2].volume = 1500;
    screen->bars[2].volumeInShares = true;
    screen->bars[0].volume = screen->bars[1].volume = 0;
    screen->ComputeRanges();
    // The range is symmetrical about zero and takes the largest magnitude, so -700 sets both ends
    // although the largest buy is only 300.
    EXPECT_EQ(screen->foreignRange[0], 700);
    EXPECT_EQ(screen->foreignRange[1], -700);
    EXPECT_EQ(screen->volumeScale, 100); // 2 lots
    EXPECT_EQ(screen->highestIndex, 2);
    EXPECT_EQ(screen->lowestIndex, 0);
    EXPECT_GT(screen->priceTop, screen->priceBottom);
    // Labels run from the top of the chart down: label 0 sits at offset 0 and label 5 at the full
    // panel height.
    EXPECT_EQ(screen->priceLabels[0].offset, 0);
    EXPECT_EQ(screen->priceLabels[5].offset, FindControl(*screen, "ChartPanel")->Height);
    // Equal prices: labels stay finite and evenly spaced.
    for (InductionBar& b : screen->bars)
        b.high = b.low = b.close = b.open = 50;
    // With high equal to low the price span is 0, and scaling by it without a guard would put
    // "nan" into the labels.
    screen->ComputeRanges();
    for (const voxa::AxisLabel& label : screen->priceLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos) << label.text;
}

TEST_F(VoxaInductionTest, TheDaySummaryShowsTheChangeAveragesAndEma)
{
    // BuildInfoText works from the two bars it is given, so the summary can be tested without any
    // series.
    InductionBar previous, bar;
    previous.close = 100;
    bar.shortLabel = "05/03";
    bar.open = 100;
    bar.high = 103;
    bar.low = 99;
    struct Case {
        float close;
        const char* colour;
        const char* change;
    } cases[] = {
        { 102, "#e13b3b", "+2.00(+2.00%)▲" },
        { 97, "#31a931", "-3.00(-3.00%)▼" },
        { 100, "#ffffff", "0.00(0.00%)</font>" },
    };
    // Against a previous close of 100 the difference and the percentage are the same number. The
    // unchanged case includes the closing tag in its search text to prove that no arrow follows
    // the figures.
    for (const Case& c : cases) {
        bar.close = c.close;
        screen->BuildInfoText(bar, &previous);
        const std::string text = Summary();
        EXPECT_NE(text.find(std::string("<font color=\"") + c.colour + "\">"), std::string::npos) << text;
        EXPECT_NE(text.find(c.change), std::string::npos) << text;
        EXPECT_NE(text.find("05/03"), std::string::npos) << text;
    }
    // A previous close of 0 gives no change part; no previous bar neither.
    previous.close = 0;
    // The percentage divides by the previous close, so a close of 0 has to drop the whole change
    // part.
    screen->BuildInfoText(bar, &previous);
    EXPECT_EQ(Summary().find("%)"), std::string::npos) << Summary();
    EXPECT_EQ(voxa::InductionChangePart(10, 0), "");
    // Averages of checked boxes above 0, with their trend; the EMA part.
    for (int k = 3; k <= 5; ++k)
        screen->Switch(k)->Checked = k != 5;
    bar.ma5 = 101;
    bar.ma10 = 0;
    bar.ma20 = 99;
    bar.ema23 = 98.25f;
    previous.ma5 = 100;
    previous.close = 100;
    screen->BuildInfoText(bar, &previous);
    const std::string text = Summary();
    EXPECT_NE(text.find("MA5 ▲101.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("MA10"), std::string::npos) << text;
    EXPECT_EQ(text.find("MA20"), std::string::npos) << text;
    EXPECT_NE(text.find("EMA 98.25"), std::string::npos) << text;
    // A long change part keeps whole characters and tags.
    const std::string part = voxa::InductionChangePart(1e9f, 1.0f);
    // A rise from 1 to a billion produces very long figures, so this exercises the length limit,
    // which is counted in bytes.
    EXPECT_LE(part.size(), 62u);
    EXPECT_EQ(part.find("<font"), 0u);
}

TEST_F(VoxaInductionTest, TheStripLegendsWriteNetFiguresAndHedging)
{
    InductionBar bar;
    bar.volume = 1234;
    bar.foreign = 500;
    bar.investment = -20;
    bar.selfEmploy = 0;
    bar.selfHedging = 500;
    screen->BuildInfoText(bar, nullptr);
    // Joins the text items of legend k, leaving out the markup. The indices follow the strips: 0
    // volume, 1 foreign, 2 investment, 3 dealer.
    auto legend = [&](int k) {
        std::string text;
        for (HTMLItem* item : screen->Document(k)->GetItems())
            text += item->Text;
        return text;
    };
    EXPECT_NE(legend(0).find("1234"), std::string::npos) << legend(0);
    EXPECT_NE(legend(1).find("買超"), std::string::npos) << legend(1);
    EXPECT_NE(legend(1).find("500"), std::string::npos) << legend(1);
    EXPECT_NE(legend(2).find("賣超"), std::string::npos) << legend(2);
    // The word for net selling already carries the sign, so the legend must not write the minus as
    // well.
    EXPECT_EQ(legend(2).find("-20"), std::string::npos) << legend(2);
    // A dealer net of 0: the title alone, no hedging part.
    EXPECT_EQ(legend(3), "自營商");
    bar.selfEmploy = -8;
    screen->BuildInfoText(bar, nullptr);
    // Hedging is shown only beside a dealer net other than 0. The same 500 was hidden above and
    // appears once the net is -8.
    EXPECT_NE(legend(3).find("避險 500"), std::string::npos) << legend(3);
}

TEST_F(VoxaInductionTest, TriggerRowsRunNewestFirstUnderDateHeadersAndFollowTheFilters)
{
    Stock("2330");
    History("202405030930", "901", 1.5f);   // long strategy
    History("202405031310", "902", -2.0f);  // long strategy
    History("202405031400", "901", 0);
    History("202405021000", "999", 0.5f);   // no definition
    History("2024050", "901", 1);           // short key: no row
    screen->BuildTriggerList();
    ASSERT_EQ(screen->triggerRows.size(), 4u);
    // A reference to the screen's own vector, so visibility set by the filters further down is
    // seen through it without fetching the rows again.
    const auto& rows = screen->triggerRows;
    EXPECT_EQ(rows[0].time.substr(0, 5), "13:10");
    EXPECT_EQ(rows[1].time.substr(0, 5), "09:30");
    // The record stamped 14:00 shows no time and comes after the timed rows of its day, although
    // its stamp is the latest. That leaves the 13:10 row first and makes it carry the date header.
    EXPECT_EQ(rows[2].time, "");
    EXPECT_EQ(rows[3].date, "2024/05/02");
    EXPECT_TRUE(rows[0].header);
    EXPECT_FALSE(rows[1].header);
    EXPECT_FALSE(rows[2].header);
    EXPECT_TRUE(rows[3].header);
    EXPECT_EQ(rows[0].name, "主力回補");
    EXPECT_TRUE(rows[0].changeColour == voxa::kFallRgb);
    // Strategy "999" has no definition. Its row is kept, with an empty name, side 0 and black
    // text, so the trigger itself is not lost.
    EXPECT_EQ(rows[3].name, "");
    EXPECT_EQ(rows[3].side, 0);
    EXPECT_TRUE(rows[3].nameColour == voxa::kBlackRgb);

    // Filter 1: the long strategies in the picker, the first chosen.
    screen->OnFilterButton(screen->FilterButton(1));
    EXPECT_EQ(screen->filterIndex, 1);
    ASSERT_FALSE(screen->strategyItems.empty());
    EXPECT_EQ(screen->strategyItems[0].code, "901");
    for (const voxa::TriggerRow& row : rows)
        EXPECT_EQ(row.visible, row.code == "901") << row.code;
    EXPECT_EQ(dynamic_cast<VCButton*>(FindControl(*screen, "StrategyButton"))->Caption, "強勢攻擊");
    // A press below the last line of the picker changes nothing.
    auto* list = dynamic_cast<VCListBox*>(FindControl(*screen, "GroupListBox"));
    list->RowIndex = -1;
    screen->OnGroupListSelect(list);
    EXPECT_EQ(dynamic_cast<VCButton*>(FindControl(*screen, "StrategyButton"))->Caption, "強勢攻擊");
    list->RowIndex = 1;
    screen->OnGroupListSelect(list);
    for (const voxa::TriggerRow& row : rows)
        EXPECT_EQ(row.visible, row.code == "902") << row.code;
    // A new history while filter 1 holds: the filter is applied again.
    screen->BuildTriggerList();
    // Rebuilding fills the picker again and goes back to its first entry, so "901" is shown and
    // not the "902" chosen just before.
    for (const voxa::TriggerRow& row : screen->triggerRows)
        EXPECT_EQ(row.visible, row.code == "901") << row.code;
    // Filter 0 shows every row again.
    screen->OnFilterButton(screen->FilterButton(0));
    for (const voxa::TriggerRow& row : screen->triggerRows)
        EXPECT_TRUE(row.visible);
}

TEST_F(VoxaInductionTest, SwitchesKeepTheirTextInTheProfileWithoutNulCharacters)
{
    // Switch k is stored at character k + 2 of an eight-character text. The first two characters
    // are carried over from the stored text, and a missing one becomes "1": an empty text gives
    // "11" followed by "011110", while "01010110" keeps its leading "01".
    const bool pattern[6] = { false, true, true, true, true, false };
    struct Case {
        const char* stored;
        const char* saved;
    } cases[] = { { "", "11011110" }, { "1", "11011110" }, { "11000000", "11011110" }, { "01010110", "01011110" } };
    for (const Case& c : cases) {
        const std::string saved = voxa::InductionSwitchText(c.stored, pattern);
        EXPECT_EQ(saved, c.saved) << c.stored;
        EXPECT_EQ(saved.find('\0'), std::string::npos);
    }
    // A show restores the kept switches; a short text leaves the rest.
    Stock("2330");
    for (int k = 0; k < 6; ++k)
        screen->Switch(k)->Checked = true;
    profile->ZorvaSwitchs = "11010110";
    // The switches are read when the screen becomes visible, so it has to be hidden first for the
    // second call to count as a show.
    screen->SetVisible(false);
    screen->SetVisible(true);
    const bool expected[6] = { false, true, false, true, true, false };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(screen->Switch(k)->Checked, expected[k]) << k;
    screen->Switch(2)->Checked = true;
    screen->ApplyLineSwitches();
    // Switch 2 is character 4, the only one that differs from the text stored before.
    EXPECT_EQ(profile->ZorvaSwitchs, "11011110");
    profile->ZorvaSwitchs = "";
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_TRUE(screen->Switch(2)->Checked);
    // The signal mode turns 0, 1, 2, 0.
    for (int expectedMode : { 1, 2, 0 }) {
        screen->OnSwitchButton();
        EXPECT_EQ(screen->signalMode, expectedMode);
    }
}

TEST_F(VoxaInductionTest, TheChainAsksOnlyForListsNotHeldForThisStock)
{
    Stock("2330");
    auto run = [&](int frames) {
        // Steps run from timers counted down in Update, so a test moves the chain on by frames of
        // 0.05 seconds instead of waiting.
        for (int i = 0; i < frames; ++i)
            screen->Update(0.05f);
    };
    auto fillAll = [&](const std::string& key, int candles) {
        Candles(candles, key);
        // Both lists share one record type but use different prefixes: "1" before the day for the
        // signal list, which ends up in signalDates1, and "H" for a breakout.
        for (auto* list : { &center->disciplineHighLowMatches, &center->cowbearKLine }) {
            list->Clear();
            auto* r = new GameCenter::HighLow();
            r->text = list == &center->cowbearKLine ? "1" + DayKey(0) : "H" + DayKey(0);
            list->Add(r);
            list->SetKey(key);
        }
        center->corporateData.Clear();
        auto* corp = new GameCenter::CorporateData();
        corp->date = DayKey(0);
        center->corporateData.Add(corp);
        center->corporateData.SetKey(key);
        center->ema23Series.Clear();
        auto* ema = new GameCenter::EmaData();
        ema->text = DayKey(0);
        center->ema23Series.Add(ema);
        center->ema23Series.SetKey(key);
    };
    // Every list held for 2330 with 31 candles: no request, bars after two frames.
    fillAll("2330", 31);
    // Hiding and showing starts the chain again from its first step with the lists as they now
    // stand.
    screen->SetVisible(false);
    screen->SetVisible(true);
    run(1);
    // The signals are taken in on the first frame and the bars are built on the second, so an
    // empty series at this point is expected.
    EXPECT_TRUE(screen->bars.empty());
    EXPECT_EQ(screen->signalDates1.size(), 1u);
    run(1);
    EXPECT_EQ(screen->bars.size(), 31u);
    EXPECT_TRUE(connection.urls.empty());

    // The same lists of another stock: the candle request goes out.
    fillAll("2317", 31);
    screen->SetVisible(false);
    screen->SetVisible(true);
    run(3);
    // Three frames give one request: the step waits for its reply instead of asking again on each
    // frame.
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    EXPECT_TRUE(screen->bars.empty());
    EXPECT_TRUE(screen->signalDates1.empty());

    // Exactly 30 candles of this stock: asked again.
    fillAll("2330", 30);
    // 30 candles do not count as a full history even under the right key, whereas the 31 above
    // did. Lowering the fixture's count would therefore add a request.
    screen->SetVisible(false);
    screen->SetVisible(true);
    run(3);
    EXPECT_EQ(connection.Count("BU1-10001a"), 2u);

    // A 401 on the candles waits for the data-center token, which re-arms it once.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401));
    EXPECT_EQ(screen->StoppedStep(), AnalyseVoxaInductionUI::StepCandles);
    Send(GameCenter::kDataTokenMessage, 0);
    run(2);
    EXPECT_EQ(connection.Count("BU1-10001a"), 3u);
    Send(GameCenter::kKLineMessage, 401);
    // kSteps means that no step is waiting for a token. Without the limit of one retry, a server
    // that keeps refusing would cause an endless round of token and candle requests.
    EXPECT_EQ(screen->StoppedStep(), AnalyseVoxaInductionUI::kSteps); // once per chain
}

TEST_F(VoxaInductionTest, ATokenReplyResumesTheEmaStepAfterARefusedSignalReply)
{
    Stock("2330");
    screen->SetVisible(false);
    screen->SetVisible(true);
    // A refused signal reply asks for a new token and leaves the signal dates empty; the chain
    // then goes on with the EMA step and does not repeat the signal request.
    EXPECT_TRUE(Send(297, 401));
    EXPECT_EQ(connection.Count("auth"), 1u);
    EXPECT_TRUE(screen->signalDates1.empty());
    // The screen acts on the token message but leaves it unclaimed, so the return value is false
    // even though the EMA timer is now running.
    EXPECT_FALSE(Send(GameCenter::kVoxaTokenMessage, 0));
    EXPECT_GT(screen->StepTimer(AnalyseVoxaInductionUI::StepEma), 0);
    screen->Update(0.05f);
    EXPECT_EQ(connection.Count("api/ema/23"), 1u);
    // A reply that filled the EMA list for this stock moves on; one for
    // another stock (an older request's) does not.
    center->ema23Series.SetKey("2317");
    Send(282, 0);
    // A status of 0 alone is not enough: the list's key is compared with the current stock, so a
    // late reply for 2317 cannot start the breakouts step for 2330.
    EXPECT_LE(screen->StepTimer(AnalyseVoxaInductionUI::StepBreakouts), 0);
    center->ema23Series.SetKey("2330");
    Send(282, 0);
    EXPECT_GT(screen->StepTimer(AnalyseVoxaInductionUI::StepBreakouts), 0);
}
