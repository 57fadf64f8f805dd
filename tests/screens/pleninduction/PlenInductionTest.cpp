// The Plen induction screen and its compact form on their shipped layouts:
// registration and controls, the bars joined from the data center's lists,
// the high/low marks, today's bar from the quote store, the indicators
// against the kit's reference, the scales, the windows and the layout.
#include "StockPageFixture.h"
#include "support/QuoteFeed.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "support/PaintMarks.h"
#include "support/PaintPlaces.h"
#include "support/PlaceWatch.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "screens/pleninduction/PlenInductionScreens.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The tables in the file included below are read as rows of this type, so it has to be declared
// ahead of that include. The test copies the fields one by one into a PlenInductionBar.
struct ReferenceBar {
    float open, high, low, close;
    int32_t volume;
    bool inShares;
    double amount;
    int32_t weight1, weight2, weight3;
};
// One expected result: the field's name, the index of its bar and the value. The bars hold floats,
// so the test widens the computed float to double and compares exactly, with no tolerance.
struct ReferenceValue {
    const char* field;
    int bar;
    double value;
};
#include "chart/IndicatorReference.inc"

// Two clock sources one minute apart, on either side of 09:00 Taiwan time on 6 May 2024. They are
// plain functions so that a ClockSourceScope can take them.
time_t PlenAt0859() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 59, 0)); }
time_t PlenAt0900() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 9, 0, 0)); }

// Gives n distinct, ascending date keys. A month has 28 days here, so no key is an impossible
// date, and a year is 12 x 28 = 336 keys: i = 27 gives 20200128, i = 28 gives 20200201 and i = 336
// gives 20210101.
std::vector<std::string> PlenDates(int n)
{
    std::vector<std::string> dates;
    for (int i = 0; i < n; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", 2020 + i / 336, 1 + (i / 28) % 12, 1 + i % 28);
        dates.push_back(text);
    }
    return dates;
}

// Holds one full-size screen per test, built on the page of the base fixture with stock 2330
// shown. The helpers either fill the data center's lists, for tests that go through BuildBarArray,
// or write the screen's bars directly, for tests of scales and painting.
struct PlenInductionTest : StockPageTest {
    // Stays null when the base set-up fails, which is why TearDown checks it before the release.
    AnalysePlenInductionUI* screen { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the page is used.
        if (HasFatalFailure())
            return;
        // The stock is shown before the screen is made, and its key is the one the helpers below
        // give to the lists. A list under another key is not joined.
        page->ShowStock("2330", "");
        screen = Make(false);
    }
    void TearDown() override
    {
        // The screen was built on the page, so its reference is given up before the base fixture
        // takes down what it set up.
        if (screen)
            screen->Release();
        StockPageTest::TearDown();
    }
    // The caller owns the reference it gets back: TearDown releases the one kept in screen, and a
    // test that makes a compact form releases that itself.
    AnalysePlenInductionUI* Make(bool compact)
    {
        AnalysePlenInductionUI* made =
            compact ? new AnalysePlenInductionMiniUI(page) : new AnalysePlenInductionUI(page);
        // An EXPECT and not an ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(made->Create(false)) << "the screen did not load its layout";
        // A fixed size gives the panels known widths and heights, on which the bar widths and the
        // layout checks rest.
        made->Resize(1440, 800);
        return made;
    }
    // Daily candles, oldest first, keyed to 2330.
    void FillDaily(const std::vector<std::string>& dates)
    {
        // Clearing first lets one test fill the list several times with different lengths.
        center->dailyKLine.Clear();
        for (size_t i = 0; i < dates.size(); ++i) {
            auto r = MakeRef<GameCenter::CandleChartData>();
            r->date = dates[i];
            // The closes run through 100 to 106 and the highs lie 1 to 3 above them, so
            // neighbouring bars differ. For i = 4 the close is 104, the open 103, the high 104 + 1
            // + 1 = 106 and the low 102.
            r->close = 100.0f + float(i % 7);
            r->open = r->close - 1;
            r->high = r->close + 1 + float(i % 3);
            r->low = r->open - 1;
            r->volume = 1000 + int32_t(i);
            // The cells hold unlike numbers so that a test can tell which cell ended in which
            // field: 8 is looked for in screenValue1 and 42 in costWeight3.
            r->cell8 = 8;
            r->cell9 = 9;
            r->amount = 1.5;
            r->cell42 = 42;
            center->dailyKLine.Add(r.Detach());
        }
        center->dailyKLine.SetKey("2330");
    }
    // Appends one record without clearing the list, so the order of the calls is the order of the
    // records. The key is a letter followed by the eight digits of a date.
    void AddHighLow(const std::string& key, float high, float low)
    {
        auto r = MakeRef<GameCenter::HighLow>();
        r->text = key;
        r->high = high;
        r->low = low;
        center->disciplineHighLowMatches.Add(r.Detach());
        center->disciplineHighLowMatches.SetKey("2330");
    }
    // Bars with the given closes (high and low one away), in the main window.
    void SetBars(const std::vector<float>& closes)
    {
        // Bypasses the data center: the bars carry prices and nothing else until a test or
        // ComputeBarIndicators fills in more. The list of closes must not be empty, since the
        // width is divided by its length.
        screen->bars.clear();
        for (float c : closes) {
            PlenInductionBar bar;
            bar.open = bar.close = c;
            bar.high = c + 1;
            bar.low = c - 1;
            screen->bars.push_back(bar);
        }
        screen->visibleBarCount = int32_t(closes.size());
        // Uses the panel's width at the time of the call. A test that resizes chartPanel does so
        // before SetBars or sets barWidth itself afterwards.
        screen->barWidth = float(screen->chartPanel->Width) / float(closes.size());
        // With the scroll bar at 0 the window starts at bar 0, which fits the visible count above
        // that takes in the whole array.
        screen->scrollBar0->Max = 0;
        screen->scrollBar0->Position = 0;
    }
};

TEST_F(PlenInductionTest, TheRegistryMakesBothFormsInPlaceOfTheirPlaceholders)
{
    RegisterPlenInductionScreens();
    struct Case {
        const char* name;
        const char* layout;
        int32_t bars;
    } cases[] = { { "AnalysePlenInductionUI", "analysepleninductionui.xml", 60 },
                  { "AnalysePlenInductionMiniUI", "analysepleninductionminiui.xml", 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CustomUI> made(MakeAnalysisScreen(c.name, page));
        // The cast tells the real screen from a placeholder of the same name. It is fatal when it
        // fails because the following checks read members of the class.
        auto* plen = dynamic_cast<AnalysePlenInductionUI*>(made.get());
        ASSERT_NE(plen, nullptr);
        EXPECT_EQ(made->ClassName(), c.name);
        EXPECT_EQ(plen->LayoutFileName(), c.layout);
        EXPECT_EQ(plen->DefaultVisibleBarCount(), c.bars);
        EXPECT_EQ(plen->lowerIndicatorKind, 6);
        EXPECT_EQ(plen->upperIndicatorKind, 0);
        EXPECT_EQ(plen->panelDataKind, (std::array<int32_t, 3> { 1, 2, 4 }));
        EXPECT_EQ(plen->panelIndicatorKind, (std::array<int32_t, 3> { 0, 2, 4 }));
        for (const auto& doc : plen->titleDocs)
            EXPECT_NE(doc, nullptr);
        // New has to give an object of the same form: a compact screen that made a full one would
        // show here as a wrong class name.
        std::unique_ptr<UI> again(made->New());
        EXPECT_EQ(again->ClassName(), c.name);
    }
}

// Every name the screen binds is in both layouts: most operations use the
// controls without a check.
TEST_F(PlenInductionTest, BothLayoutsHoldEveryControlName)
{
    std::vector<std::string> names = {
        "BgPanel", "ChartPanel", "VolumePanel", "SeperatePanel", "SeperatePanel1", "SeperatePanel2", "TrianglePanel",
        "NumLabel", "DateLabel", "MarkLabel", "TriggerButton", "XPanel", "YPanel", "XLabel", "YLabel", "NoDataLabel",
        "SupportPanel", "SupportLabel", "CheckPanel", "ScrollBar2", "FullButton", "FullBasePanel", "FullChartPanel",
        "FilterPanel", "ScrollBar0", "SubDescriptionViewer0", "SubDescriptionViewer1", "FuncPanel", "ScrollBar3",
        "FuncSelectButton", "FuncOpenButton", "FuncListBox", "StrategyButton", "OpenButton", "StrategyListBox",
        "ItemListPanel", "BoardPanel", "TriggerPanel", "LinePanel", "TriggerLabel", "NameLabel", "ScoutLabel",
        "TimeLabel", "MessageLabel", "PriceLabel", "StateLabel", "DecLabel", "NoneLabel", "ScrollBar1",
        "MultiChartPanel", "MNumLabel", "MDateLabel", "ListBox0", "ListBox1" };
    // Expands a numbered family into its names, counting from 0: the pattern BitCheckBox%d with 7
    // adds BitCheckBox0 to BitCheckBox6.
    auto family = [&](const char* pattern, int n) {
        for (int i = 0; i < n; ++i) {
            char name[48];
            std::snprintf(name, sizeof name, pattern, i);
            names.push_back(name);
        }
    };
    family("BitCheckBox%d", 7);
    family("FuncButton%d", 15);
    family("LeftButton%d", 2);
    family("RightButton%d", 2);
    family("LogButton%d", 3);
    family("FilterButton%d", 2);
    family("CheckBox%d", 3);
    family("SelectMainButton%d", 3);
    family("SelectSubButton%d", 3);
    family("MainPanel%d", 3);
    family("SubPanel%d", 3);
    family("MultiScrollBar%d", 3);
    // The checks in the loop below are non-fatal, so a missing control doesn't skip the release at
    // the end.
    AnalysePlenInductionUI* compact = Make(true);
    for (AnalysePlenInductionUI* s : { screen, compact }) {
        SCOPED_TRACE(s->LayoutFileName());
        for (const std::string& name : names)
            EXPECT_NE(FindControl(*s, name), nullptr) << name;
        // The list rows: 15 indicator kinds, 8 periods, 5 lower indicators.
        EXPECT_EQ(s->funcListBox->Items.size(), 15u);
        EXPECT_EQ(s->listBoxes[0]->Items.size(), 8u);
        EXPECT_EQ(s->listBoxes[1]->Items.size(), 5u);
        EXPECT_FALSE(s->triggerButton->Visible);
        // The seventh box exists in the layout but starts hidden. The stored switches, tested
        // further down, cover the six boxes before it.
        EXPECT_FALSE(s->bitCheckBoxes[6]->Visible);
    }
    compact->Release();
}

TEST_F(PlenInductionTest, DailyBarsCarryTheirAxisTextsAndTheJoinedRows)
{
    // The second key is too short and is dropped, so the indices below shift: bars[0] is 28
    // December, bars[1] is 2 January and bars[2] is 3 January. The rows added next each carry the
    // date of one of these bars.
    FillDaily({ "20231228", "2024", "20240102", "20240103" });
    auto corporate = MakeRef<GameCenter::CorporateData>();
    corporate->date = "20240102";
    corporate->cell36 = 36.5f;
    corporate->cell3 = 3;
    corporate->cell10 = 10;
    corporate->foreign = -120;
    corporate->mainforceTotal = 77;
    center->corporateData.Add(corporate.Detach());
    center->corporateData.SetKey("2330");
    auto compare = MakeRef<GameCenter::CompareData>();
    compare->trading_date = "20240103";
    compare->value4 = 4;
    compare->value5 = 5;
    compare->value6 = 6;
    center->compareSeries1.Add(compare.Detach());
    center->compareSeries1.SetKey("2330");
    auto signal = MakeRef<GameCenter::CompareData>();
    signal->trading_date = "20231228";
    signal->data = -2.5f;
    center->compareSeries2.Add(signal.Detach());
    center->compareSeries2.SetKey("2330");
    auto indicator = MakeRef<GameCenter::IndicatorData>();
    indicator->cell0 = "20240103";
    indicator->cell32 = 9;
    center->indicators.Add(indicator.Detach());
    center->indicators.SetKey("2330");
    // Rows of another stock join nothing.
    auto stranger = MakeRef<GameCenter::CompareData>();
    stranger->trading_date = "20240102";
    center->compareSeries2.Add(stranger.Detach());

    screen->BuildBarArray();
    ASSERT_EQ(screen->bars.size(), 3u) << "a date of fewer than 8 characters gives no bar";
    const auto& bars = screen->bars;
    // The axis text marks a change of period: the first bar shows its month, the first bar of a
    // new year shows the year, and a second bar in the same month shows nothing.
    EXPECT_EQ(bars[0].axisLabel, "12");
    EXPECT_EQ(bars[1].axisLabel, "2024");
    EXPECT_EQ(bars[2].axisLabel, "");
    EXPECT_EQ(bars[0].dateKey, "20231228");
    EXPECT_EQ(bars[0].dateText2, "2023/12/28");
    EXPECT_EQ(bars[0].shortLabel, "12/28");
    // The record's amount of 1.5 is scaled by a million on its way into the bar.
    EXPECT_EQ(bars[0].amount, 1500000.0);
    EXPECT_EQ(bars[0].screenValue1, 8);
    EXPECT_EQ(bars[0].costWeight3, 42);
    EXPECT_EQ(bars[1].screenValue6, 36.5f);
    EXPECT_EQ(bars[1].costWeight1, 3);
    EXPECT_EQ(bars[1].costWeight2, 10);
    EXPECT_EQ(bars[1].foreign, -120);
    EXPECT_EQ(bars[1].mainforceTotal, 77);
    EXPECT_TRUE(bars[2].hasCompareValues);
    EXPECT_EQ(bars[2].compareValue5, 5.0f);
    // A bar without a matching row keeps its flag false, so a missing comparison can be told from
    // a comparison of 0.
    EXPECT_FALSE(bars[1].hasCompareValues);
    EXPECT_TRUE(bars[0].hasSignalData);
    EXPECT_EQ(bars[0].signalData, -2.5f);
    EXPECT_EQ(bars[2].indicatorValue, 9);
    EXPECT_EQ(bars[1].indicatorValue, 0);
    // The same call also fills the daily series that the lower panels read.
    ASSERT_EQ(screen->panelSeries[AnalysePlenInductionUI::kDaily].size(), 3u);
    EXPECT_EQ(screen->panelSeries[AnalysePlenInductionUI::kDaily][2].axisLabel, "");

    // The rows stay in the list and its key alone changes. The second build has to start from
    // fresh bars, or the signal joined by the first would still be there.
    center->compareSeries2.SetKey("2317");
    screen->BuildBarArray();
    EXPECT_FALSE(screen->bars[0].hasSignalData) << "the rows of another stock are not joined";
}

TEST_F(PlenInductionTest, HighLowRecordsMarkTheirBarsAndSetPressureAndSupport)
{
    FillDaily({ "20240103", "20240104", "20240105", "20240108" });
    // The price of 104 splits the two levels: the high of 120 lies above it and becomes the
    // pressure, the low of 90 lies below it and becomes the support.
    page->CurrentStock()->price = 104;
    // Newest first, as the service lists them; the marks are found from the
    // last record back, each search going on from the bar found before.
    AddHighLow("L20991231", 0, 0);     // no bar of that date
    AddHighLow("X20240108", 0, 0);     // an unknown letter marks with kind 0
    AddHighLow("H20240105", 120, 0);   // the pressure above the price
    AddHighLow("H20240105", 0, 0);     // a second record of one date
    AddHighLow("", 130, 10);           // no key: no type, passed over
    AddHighLow("L20240104", 0, 90);    // the support below it
    screen->BuildBarArray();
    EXPECT_EQ(screen->pressurePrice, 120.0f);
    EXPECT_EQ(screen->supportPrice, 90.0f);
    const auto& bars = screen->bars;
    EXPECT_EQ(bars[2].markLetters, "HH");
    EXPECT_EQ(bars[3].markLetters, "X");
    EXPECT_EQ(bars[1].markLetters, "L");
    // Six records give four marks: the date in 2099 has no bar and the empty key has no type. Read
    // from the last record back, the marks stand on bars 1, 2, 2 and 3. The record without a key
    // leaves its 130 and 10 out of pressure and support too.
    ASSERT_EQ(screen->highLowMarks.size(), 4u);
    EXPECT_EQ(screen->highLowMarks[0].barIndex, 1.0f);
    EXPECT_EQ(screen->highLowMarks[0].kind, 1.0f);
    // The price of a mark comes from the bar and not from the record: an L takes the bar's low
    // with kind 1, an H the bar's high with kind -1, and an unknown letter gets 0 for both.
    EXPECT_EQ(screen->highLowMarks[0].price, bars[1].low);
    EXPECT_EQ(screen->highLowMarks[1].barIndex, 2.0f);
    EXPECT_EQ(screen->highLowMarks[1].kind, -1.0f);
    EXPECT_EQ(screen->highLowMarks[1].price, bars[2].high);
    EXPECT_EQ(screen->highLowMarks[3].barIndex, 3.0f);
    EXPECT_EQ(screen->highLowMarks[3].kind, 0.0f);
    EXPECT_EQ(screen->highLowMarks[3].price, 0.0f);
}

// The visible count is the smaller of the number of bars and the form's default of 60 or 30, and
// the window ends at the newest bar. With 200 bars it starts at 200 - 60 = 140 in the full form
// and at 200 - 30 = 170 in the compact one.
TEST_F(PlenInductionTest, TheMainWindowShowsTheNewestBarsOfEachForm)
{
    AnalysePlenInductionUI* compact = Make(true);
    struct Case {
        AnalysePlenInductionUI* screen;
        int bars;
        int32_t visible, first;
    } cases[] = { { screen, 25, 25, 0 }, { screen, 200, 60, 140 }, { compact, 200, 30, 170 }, { compact, 12, 12, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen->ClassName() + " " + std::to_string(c.bars));
        FillDaily(PlenDates(c.bars));
        c.screen->BuildBarArray();
        EXPECT_EQ(c.screen->visibleBarCount, c.visible);
        EXPECT_EQ(c.screen->FirstVisibleBar(), c.first);
        EXPECT_FLOAT_EQ(c.screen->barWidth, float(c.screen->chartPanel->Width) / float(c.visible));
    }
    // A resize keeps the bar count; only the width changes.
    compact->Resize(1000, 700);
    // The 12 comes from the last case of the loop, which left the compact form with fewer bars
    // than its default of 30.
    EXPECT_EQ(compact->visibleBarCount, 12);
    EXPECT_FLOAT_EQ(compact->barWidth, float(compact->chartPanel->Width) / 12.0f);
    compact->Release();
}

TEST_F(PlenInductionTest, TodaysBarComesFromTheQuoteFromNineOclock)
{
    FillDaily({ "20240502", "20240503" });
    {
        // The scope ends with this block, so the earlier clock is gone before the second one is
        // put in place below.
        ClockSourceScope clock(PlenAt0859);
        FeedQuoteThroughStore("2330", "580.00,3,4321,575.00,20240506085900,0,0");
        screen->BuildBarArray();
        EXPECT_EQ(screen->bars.size(), 2u) << "before 09:00 the quote changes nothing";
    }
    ClockSourceScope clock(PlenAt0900);
    FeedQuoteThroughStore("2330", "580.00,3,4321,575.00,20240506090000,0,0");
    screen->BuildBarArray();
    // Fatal, because the next lines read the last bar as today's; with two bars they would read 3
    // May instead.
    ASSERT_EQ(screen->bars.size(), 3u);
    const PlenInductionBar& today = screen->bars.back();
    EXPECT_EQ(today.dateKey, "20240506");
    EXPECT_EQ(today.dateText2, "2024/05/06");
    EXPECT_EQ(today.close, 580.0f);
    // Without the day's range the bar stays on its price, not down at 0.
    EXPECT_EQ(today.high, 580.0f);
    EXPECT_EQ(today.low, 580.0f);
    // Today's bar joins the main chart's array alone, and the daily series of the lower panels
    // keeps the two bars from the list.
    EXPECT_EQ(screen->panelSeries[AnalysePlenInductionUI::kDaily].size(), 2u);

    // A later quote changes today's bar in place and only its values.
    const PlenInductionBar before = screen->bars[1];
    FeedQuoteThroughStore("2330", "590.00,1,5000,575.00,20240506091500,0,0");
    screen->UpdateRealtimeBar();
    // The second quote is of the same day, so it replaces the last bar's values and the count
    // stays at three.
    ASSERT_EQ(screen->bars.size(), 3u);
    EXPECT_EQ(screen->bars.back().close, 590.0f);
    EXPECT_EQ(screen->bars[1].ma5, before.ma5);
    EXPECT_EQ(screen->bars[1].typicalPrice, before.typicalPrice);
}

TEST_F(PlenInductionTest, IndicatorsMatchTheReferenceWithBiasOverMa5AndTheOwnValues)
{
    for (const ReferenceBar& r : kReferenceBars) {
        PlenInductionBar bar;
        bar.open = r.open;
        bar.high = r.high;
        bar.low = r.low;
        bar.close = r.close;
        bar.volume = r.volume;
        bar.volumeInShares = r.inShares;
        bar.amount = r.amount;
        screen->bars.push_back(bar);
    }
    // Computes over the whole array in place. The raw bars were pushed into a new screen, so index
    // 0 of the reference is index 0 here.
    screen->ComputeBarIndicators();
    const auto& bars = screen->bars;
    for (const ReferenceValue& v : kReferenceBias5)
        EXPECT_EQ(double(bars[size_t(v.bar)].bias), v.value) << v.bar;
    for (const ReferenceValue& v : kReferencePlenOwnValues) {
        const PlenInductionBar& b = bars[size_t(v.bar)];
        const std::string field = v.field;
        // Turns the field's name from the table into a member. A name not listed here falls
        // through to atrBandPosition, so a new field in the table needs its own branch.
        const float got = field == "typicalPrice"      ? b.typicalPrice
                          : field == "typicalMomentum" ? b.typicalMomentum
                          : field == "trueRange"       ? b.trueRange
                          : field == "atr20"           ? b.atr20
                          : field == "openMa20"        ? b.openMa20
                                                       : b.atrBandPosition;
        EXPECT_EQ(double(got), v.value) << field << " " << v.bar;
    }
    // The momentum rests on a 20-bar average, which first exists at index 19. Until then the value
    // has to be a plain 0 and not the result of dividing by a missing average.
    for (size_t i = 5; i < 19; ++i)
        EXPECT_EQ(bars[i].typicalMomentum, 0.0f) << "no MA20 at bar " << i;
    for (const PlenInductionBar& b : bars) {
        EXPECT_TRUE(std::isfinite(b.typicalMomentum));
        // The two averages are left at 0 by this screen's pass, while the one-bar test below shows
        // ema23 filled.
        EXPECT_EQ(b.ema5, 0.0f);
        EXPECT_EQ(b.ema240, 0.0f);
    }
    // The 20-bar window of atr20 is first full at index 19, so index 18 still holds 0.
    EXPECT_EQ(bars[18].atr20, 0.0f);
    EXPECT_GT(bars[19].atr20, 0.0f);

    // The last-bar pass gives the full pass's bits.
    const PlenInductionBar full = bars.back();
    // Zeroing these results first shows that the short pass really writes them; without it the
    // values of the full pass would still be there and the comparison would pass by itself.
    screen->bars.back().typicalMomentum = screen->bars.back().atr20 = screen->bars.back().bias = 0;
    screen->bars.back().rsiShort = screen->bars.back().k = 0;
    screen->UpdateLastBarIndicators();
    const PlenInductionBar& last = screen->bars.back();
    // Pointers to members let one loop compare the six values. The comparison is exact because a
    // live quote goes through the short pass, and a rebuild must not shift the numbers.
    for (auto field : { &PlenInductionBar::typicalPrice, &PlenInductionBar::typicalMomentum,
                        &PlenInductionBar::trueRange, &PlenInductionBar::atr20, &PlenInductionBar::openMa20,
                        &PlenInductionBar::atrBandPosition })
        EXPECT_EQ(last.*field, full.*field);
    EXPECT_EQ(last.bias, full.bias);
    EXPECT_EQ(last.rsiShort, full.rsiShort);
    EXPECT_EQ(last.k, full.k);
    EXPECT_EQ(last.sar, full.sar);
}

TEST_F(PlenInductionTest, OneBarHasOnlyItsTypicalPriceAndEma23)
{
    // The bar has high 51, low 49 and close 50, which average to 50, and the exponential average
    // starts from the first price. The other values need an earlier bar or a full window; even
    // trueRange stays 0, though the bar itself spans 2.
    SetBars({ 50 });
    screen->ComputeBarIndicators();
    const PlenInductionBar& b = screen->bars[0];
    EXPECT_EQ(b.typicalPrice, 50.0f);
    EXPECT_EQ(b.ema23, 50.0f);
    for (float v : { b.ma5, b.bias, b.rsiShort, b.k, b.typicalMomentum, b.trueRange, b.atr20, b.openMa20 })
        EXPECT_EQ(v, 0.0f);
}

TEST_F(PlenInductionTest, ScalesFollowTheVisibleBars)
{
    // The top lies strictly above the largest volume: 950 goes up to 1000, but 1000 itself moves
    // on to 2000. A window without volume still gets 100, so the scale has a height to divide by.
    struct VolumeCase {
        int32_t volume;
        int32_t top;
    } volumes[] = { { 950, 1000 }, { 1000, 2000 }, { 12345, 13000 }, { 0, 100 } };
    for (const VolumeCase& c : volumes) {
        SetBars({ 10, 11 });
        screen->bars[1].volume = c.volume;
        screen->ComputeScales();
        EXPECT_EQ(screen->volumeScaleMax, c.top) << c.volume;
    }

    // The highs are 11, 13, 13, 9, 9 and the lows 9, 11, 11, 7, 7. Both extremes occur twice, and
    // the first bar of each pair is the one recorded: 1 for the highest and 3 for the lowest.
    SetBars({ 10, 12, 12, 8, 8 });
    screen->bars[0].bias = -3.2f;
    screen->bars[1].bias = 5.7f;
    screen->bars[2].indicatorValue = 7;
    screen->bars[3].typicalMomentum = std::numeric_limits<float>::infinity();
    screen->bars[4].atrBandPosition = -0.5f;
    screen->ComputeScales();
    EXPECT_EQ(screen->highestBarIndex, 1) << "the first of two equal highs";
    EXPECT_EQ(screen->lowestBarIndex, 3);
    // The bias scale is symmetric about 0 and rounded outwards to a whole number: the larger size
    // is 5.7, not 3.2, which gives 6 and -6.
    EXPECT_EQ(screen->biasScaleMax, 6.0f);
    EXPECT_EQ(screen->biasScaleMin, -6.0f);
    // The top is the next even number strictly above the largest value: 7 gives 8, 8 gives 10 and
    // 0 gives 2.
    EXPECT_EQ(screen->indicatorValueScaleMax, 8);
    EXPECT_EQ(screen->compareValue4ScaleMax, 999999.0f) << "no bar holds comparison values";
    EXPECT_EQ(screen->signalDataScaleMin, -999999.0f);
    // The other four bars hold a momentum of 0, which adds nothing either, so the scale keeps the
    // wide bounds it has when there is no value.
    EXPECT_EQ(screen->typicalMomentumScaleMax, 999999.0f) << "an infinite value is passed over";
    EXPECT_EQ(screen->atrBandPositionScaleMax, 0.5f);
    EXPECT_EQ(screen->kdScaleMax, 110.0f);
    // The price scale leaves a margin beyond the highest high of 13 and the lowest low of 7, so
    // the extreme bars don't touch the edges.
    EXPECT_GT(screen->priceScaleMax, 13.0f);
    EXPECT_LT(screen->priceScaleMin, 7.0f);
    ASSERT_EQ(screen->priceAxisLabels.size(), 6u);
    EXPECT_EQ(screen->priceAxisLabels[5].y, screen->chartPanel->Height);

    screen->bars[2].indicatorValue = 8;
    screen->ComputeScales();
    EXPECT_EQ(screen->indicatorValueScaleMax, 10);
    for (auto& b : screen->bars)
        b.indicatorValue = 0;
    // The top falls from 10 back to 2, which shows that a new call starts over and doesn't keep
    // the largest value seen before.
    screen->ComputeScales();
    EXPECT_EQ(screen->indicatorValueScaleMax, 2);

    // A lower panel of zero volumes under indicator kind 1.
    std::vector<ChartBar> series(5);
    for (ChartBar& b : series)
        b.high = b.low = b.close = 20;
    // The indicator scale starts at 1 and 1 so that the zeros expected below must have been
    // written by the call.
    PlenScale price, indicator { 1, 1 };
    screen->ComputePanelScales(series, 0, 5, 1, price, indicator);
    EXPECT_EQ(indicator.max, 0.0f);
    EXPECT_EQ(indicator.min, 0.0f);
}

TEST_F(PlenInductionTest, LowerPanelsShowAtMostThirtyBarsAndMinuteBarsOfTheStock)
{
    for (int n : { 12, 500 }) {
        // Lower panel 0 reads series 1 by default, so filling that series is enough to test its
        // window.
        screen->panelSeries[1].assign(size_t(n), ChartBar());
        screen->LayoutLowerPanels();
        EXPECT_EQ(screen->panelBarCount[0], std::min(n, 30));
        // The scroll bar stands at the newest window: 500 bars leave 500 - 30 = 470, while 12 bars
        // fit as a whole and leave 0.
        EXPECT_EQ(screen->multiScrollBars[0]->Position, n - std::min(n, 30));
    }
    // Five-minute bars: an axis text at each full hour; a list of another
    // stock leaves the series empty.
    auto& list = center->minuteBars[2];
    for (const char* key : { "202405060955", "202405061000", "2024050610", "202405061005" }) {
        auto r = MakeRef<GameCenter::MinK>();
        r->date = key;
        r->close = 10;
        list.Add(r.Detach());
    }
    list.SetKey("2330");
    // The argument is the bar length in minutes, and 5 picks the list at index 2 of minuteBars
    // that was filled above.
    screen->BuildMinuteSeries(5);
    const auto& series = screen->panelSeries[1];
    ASSERT_EQ(series.size(), 3u) << "a key of fewer than 12 digits gives no bar";
    EXPECT_EQ(series[0].axisLabel, "");
    // The minutes 00 give this bar its axis text; 09:55 before it has none. The short label leaves
    // the date out, the long text has the full date and time.
    EXPECT_EQ(series[1].axisLabel, "05/06 10:00");
    EXPECT_EQ(series[1].shortLabel, "10:00");
    EXPECT_EQ(series[1].dateText2, "2024/05/06 10:00");
    // The bars are still in the list, but its key no longer fits the shown stock, so the series
    // built before has to be emptied and not merely left as it was.
    list.SetKey("2317");
    screen->BuildMinuteSeries(5);
    EXPECT_TRUE(screen->panelSeries[1].empty());
}

TEST_F(PlenInductionTest, StoredSwitchesAreCompletedFromTheDefault)
{
    // A short text is filled up from the default 11000000, a long one is cut at eight characters,
    // and the first two are then dropped. So 11101 becomes 11101000 and leaves 101000.
    struct Case {
        const char* stored;
        const char* six;
    } cases[] = { { "11000000", "000000" }, { "11101", "101000" }, { "", "000000" }, { "111111111", "111111" } };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysePlenInductionUI::StoredSwitches(c.stored), c.six) << c.stored;

    Profile::Current->ZorvaSwitchs = "11101";
    screen->SetVisible(true);
    // Showing the screen is what copies the stored switches into the boxes, so the profile is set
    // before this call.
    screen->OnShow(true);
    EXPECT_TRUE(screen->bitCheckBoxes[0]->Checked);
    EXPECT_FALSE(screen->bitCheckBoxes[1]->Checked);
    EXPECT_TRUE(screen->bitCheckBoxes[2]->Checked);
    screen->bitCheckBoxes[5]->Checked = true;
    screen->ApplyBitCheckBoxes();
    // Writing back puts the two leading characters in front of the six boxes again: 11 and 101001
    // give 11101001, with the last 1 from the box just checked.
    EXPECT_EQ(Profile::Current->ZorvaSwitchs, "11101001");
}

TEST_F(PlenInductionTest, ThePointerPicksTheSlotUnderIt)
{
    FillDaily(PlenDates(100));
    screen->BuildBarArray();
    // A round width replaces the computed one so that the slots can be checked by hand. A slot
    // owns its left edge: x = 10 is already slot 1.
    screen->barWidth = 10;
    screen->crosshairShown = true;
    struct Case {
        int32_t x;
        int32_t offset;
    } cases[] = { { 5, 0 }, { 10, 1 }, { 14, 1 }, { 20, 2 }, { -3, -1 } };
    for (const Case& c : cases) {
        screen->cursorX = c.x;
        screen->HitTestCursor();
        EXPECT_EQ(screen->cursorBarOffset, c.offset) << c.x;
        EXPECT_EQ(screen->cursorBar, screen->FirstVisibleBar() + c.offset);
    }
    // At the start of the bars a pointer left of the window stays on bar 0.
    screen->scrollBar0->Position = 0;
    screen->cursorX = -3;
    screen->HitTestCursor();
    EXPECT_EQ(screen->cursorBar, 0);
}

TEST_F(PlenInductionTest, LowerPanelsTakeAThirdEachAfterAResize)
{
    screen->Resize(1600, 900);
    const int32_t third = screen->multiChartPanel->Height / 3;
    const int32_t gap = screen->seperatePanel2->Height, d = screen->mDateLabel->Height;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // What is left of a third once twice the scroll bar, the gap and the date row are taken
        // off.
        const int32_t free = third - 2 * (screen->multiScrollBars[size_t(i)]->Height + gap + d);
        EXPECT_EQ(screen->mainPanels[size_t(i)]->Top, screen->multiChartPanel->Top + gap + i * third);
        // The multiplication comes before the integer division, and both parts round down. A free
        // height of 101 gives 60 and 40, so up to a pixel may stay unused; the expressions must
        // keep this order to match.
        EXPECT_EQ(screen->mainPanels[size_t(i)]->Height, free * 3 / 5);
        EXPECT_EQ(screen->subPanels[size_t(i)]->Height, free * 2 / 5);
    }
    EXPECT_EQ(screen->chartPanel->Height, screen->volumePanel->Height - screen->xPanel->Height);
}

} // namespace

namespace {

// Every kind of both halves and the main chart paint over sound data, over
// scales that are not numbers and over no bars at all, without leaving the
// panel to the controls around it (ASan and UBSan watch the casts).
TEST_F(PlenInductionTest, EveryPainterCopesWithEmptyBarsAndBrokenScales)
{
    screen->SetVisible(true);
    {
        // The painters put their labels back after drawing, so a look at the label afterwards
        // would show its resting place. This object tells where it was when it was last drawn.
        LastDrawnPlaces drawn;
        screen->PaintMainChart(screen->chartPanel);
        EXPECT_EQ(drawn.LeftOf(screen->noDataLabel), screen->chartPanel->Left);
        screen->PaintIndicatorPanel(screen->volumePanel);
        EXPECT_EQ(drawn.TopOf(screen->noDataLabel), screen->volumePanel->Top);
    }

    FillDaily(PlenDates(80));
    screen->BuildBarArray();
    for (VCCheckBox* box : screen->bitCheckBoxes)
        box->Checked = true;
    screen->crosshairShown = true;
    // The last of the 60 visible slots, counted from 0, so the crosshair is painted at the edge of
    // the window as well.
    screen->cursorBarOffset = 59;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Pass 0 paints with sound scales, pass 1 with scales that are NaN, pass 2 with infinite ones.
    // The loop has no expectations: it passes by running to its end without a crash or a sanitizer
    // report.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) {
            for (float* scale : { &screen->priceScaleMax, &screen->macdScaleMax, &screen->dmiScaleMin,
                                  &screen->typicalMomentumScaleMax, &screen->biasScaleMax, &screen->signalDataScaleMin })
                *scale = nan;
        }
        if (pass == 2) {
            for (float* scale : { &screen->priceScaleMin, &screen->macdScaleMin, &screen->dmiScaleMax,
                                  &screen->atrBandPositionScaleMax, &screen->biasScaleMin })
                *scale = inf;
            // An integer can hold neither NaN nor infinity, so its broken value here is a top of
            // 0, which leaves the scale without a height.
            screen->volumeScaleMax = 0;
            screen->indicatorValueScaleMax = 0;
        }
        screen->PaintMainChart(screen->chartPanel);
        // Lower panels: each indicator kind over the daily series, then a flat scale.
        screen->panelDataKind[0] = AnalysePlenInductionUI::kDaily;
        screen->LayoutLowerPanels();
        for (int32_t kind = 0; kind < AnalysePlenInductionUI::kPanelIndicatorKinds; ++kind) {
            screen->panelIndicatorKind[0] = kind;
            // Set after the layout call and again for each kind, so that the two painters right
            // below get this scale.
            screen->panelIndicatorScale[0] = pass == 0 ? PlenScale { 100, -100 } : PlenScale { nan, inf };
            screen->PaintMainPanel(screen->mainPanels[0]);
            screen->PaintSubPanel(screen->subPanels[0]);
        }
        for (int32_t kind = 0; kind < AnalysePlenInductionUI::kIndicatorKinds; ++kind) {
            screen->upperIndicatorKind = kind;
            screen->checkBoxes[1]->Checked = kind % 2 == 0;
            screen->PaintIndicatorPanel(screen->volumePanel);
        }
    }
}

} // namespace

namespace {

// The title line and the legends, word for word, and the drawing of the KD
// bands on the GL context.
struct PlenInductionPaintTest : PlenInductionTest {
    // A rising bar for the text tests. Its ma10 is left unset, which the titles below must skip,
    // and k = 60 with d = 50 gives J = 3 x 60 - 2 x 50 = 80.
    static PlenInductionBar TitleBar()
    {
        PlenInductionBar bar;
        bar.shortLabel = "05/06";
        bar.open = 100;
        bar.high = 105;
        bar.low = 99;
        bar.close = 103;
        bar.ma5 = 101;
        bar.ma20 = 98;
        bar.k = 60;
        bar.d = 50;
        return bar;
    }
};

// Each painter draws its stamps (labels, legends) where it needs them and
// puts them back: a frame drawn marks no redraw, so a still chart rests.
TEST_F(PlenInductionPaintTest, ThePaintersMarkNoRedrawAndMoveNothingWhilePainting)
{
    screen->SetVisible(true);
    FillDaily(PlenDates(80));
    screen->BuildBarArray();
    ASSERT_FALSE(screen->bars.empty());
    screen->crosshairShown = true;
    // The newest of the 60 visible slots, so the painters also draw what belongs to the crosshair
    // while they are being watched.
    screen->cursorBarOffset = 59;
    std::vector<VisualComponent*> panels = { screen->chartPanel, screen->volumePanel, screen->checkPanel,
                                             screen->funcPanel, screen->itemListPanel };
    for (int32_t k = 0; k < AnalysePlenInductionUI::kLowerPanels; ++k) {
        panels.push_back(screen->mainPanels[size_t(k)]);
        panels.push_back(screen->subPanels[size_t(k)]);
    }
    // Main chart, indicator panel, check strip, function strip, signal list,
    // then the lower panels' main and sub charts.
    for (size_t i = 0; i < panels.size(); ++i) {
        VisualComponent* panel = panels[i];
        // Fatal, since the panel is dereferenced below; a panel without a paint handler would pass
        // the two checks by drawing nothing.
        ASSERT_TRUE(panel && panel->PaintHandler) << i;
        display->BeginFrame();
        const uint64_t marked = RedrawsMarkedPainting(*panel);
        const std::vector<std::string> moved = ControlsMovedPainting(*screen, *panel);
        display->EndFrame();
        EXPECT_EQ(marked, 0u) << "panel " << i;
        EXPECT_EQ(moved, std::vector<std::string>()) << "panel " << i;
    }
}

TEST_F(PlenInductionPaintTest, TheTitleLineWithAndWithoutTheBarBefore)
{
    const PlenInductionBar bar = TitleBar();
    // Starts as a copy of the bar and then differs in three values: the close rises by 3 from 100,
    // which is +3.00%, MA5 rises from 100 to 101 and MA20 falls from 99 to 98.
    PlenInductionBar before = bar;
    before.close = 100;
    before.ma5 = 100;
    before.ma20 = 99;
    const std::string prices = GetText(121, std::string("05/06"), GetText(111, 100.0), GetText(111, 105.0),
                                       GetText(111, 99.0), GetText(111, 103.0));
    struct Case {
        const char* name;
        const PlenInductionBar* previous;
        float previousClose;
        std::string expected;
    };
    // Texts 1, 2 and 3 are the marks for up, down and level. The expected strings are built from
    // the same text table as the title, so a change of wording there doesn't break the test.
    const std::string ma5Up = GetText(7201, GetText(7001), 5, GetText(1), 101.0);
    const std::string ma20Down = GetText(7201, GetText(7003), 20, GetText(2), 98.0);
    const std::string ma5Flat = GetText(7201, GetText(7001), 5, GetText(3), 101.0);
    const std::string ma20Flat = GetText(7201, GetText(7003), 20, GetText(3), 98.0);
    EXPECT_EQ(AnalysePlenInductionUI::TitleText(bar, &before, true, true, true),
              prices + "<font color=\"#e13b3b\">+3.00(+3.00%)" + GetText(1) + "</font> " + ma5Up + ma20Down);
    // Without a bar before: no change, every mark level; MA10 of 0 and a
    // switched-off average are left out.
    EXPECT_EQ(AnalysePlenInductionUI::TitleText(bar, nullptr, true, true, true), prices + ma5Flat + ma20Flat);
    EXPECT_EQ(AnalysePlenInductionUI::TitleText(bar, nullptr, false, true, true), prices + ma20Flat);
    // The same bar twice: white, no mark after the change.
    EXPECT_EQ(AnalysePlenInductionUI::TitleText(bar, &bar, true, false, false),
              prices + "<font color=\"#ffffff\">0.00(0.00%)</font> " + ma5Flat);
    // A previous close of 0 has no change part at all.
    PlenInductionBar zero = before;
    // The percentage is divided by the previous close, so a close of 0 leaves the whole change out
    // and not just its percentage.
    zero.close = 0;
    EXPECT_EQ(AnalysePlenInductionUI::TitleText(bar, &zero, false, false, false), prices);
    // A change too long for its 62 bytes keeps its closing tag and no half character.
    PlenInductionBar huge = bar;
    // The opening tag takes 22 of the 62 bytes and the closing tag with its space 8, which leaves
    // 32. The change alone needs a sign, 31 digits and two decimals, so it has to be cut.
    huge.close = 3e30f;
    huge.open = 3e30f;
    const std::string title = AnalysePlenInductionUI::TitleText(huge, &before, false, false, false);
    const size_t font = title.find("<font color=\"#e13b3b\">");
    ASSERT_NE(font, std::string::npos);
    // The averages are switched off in this call, so the change is the last part of the title and
    // the rest of the string is just that part.
    const std::string snippet = title.substr(font);
    EXPECT_LE(snippet.size(), 62u);
    EXPECT_EQ(snippet.substr(snippet.size() - 8), "</font> ");
    for (size_t i = 0; i < snippet.size();) {
        const unsigned char lead = static_cast<unsigned char>(snippet[i]);
        // The first byte of a UTF-8 character tells its length, from 1 to 4 bytes, and the bytes
        // after it have 10 as their top bits.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        ASSERT_NE(lead & 0xC0, 0x80) << "a split character at " << i;
        // For a character cut at the end, snippet[size] reads as the terminating zero, which fails
        // the test and returns before the loop reads further.
        for (size_t k = 1; k < length; ++k)
            ASSERT_EQ(static_cast<unsigned char>(snippet[i + k]) & 0xC0, 0x80) << "a cut character at " << i;
        i += length;
    }
}

TEST_F(PlenInductionPaintTest, LegendsOfEachKindWordForWord)
{
    PlenInductionBar bar = TitleBar();
    bar.volume = 1234;
    bar.compareValue5 = -1.5f;
    bar.signalData = 0.25f;
    bar.indicatorValue = 512;
    bar.foreign = -300;
    bar.selfHedging = 7;
    bar.bias = -2.5f;
    // The copy is taken here, so it shares all the values set so far and differs from the bar in k
    // alone.
    PlenInductionBar before = bar;
    before.k = 70;
    before.d = 50;
    // The bar is captured by reference, so the change to selfEmploy further down shows in the last
    // call. The choice defaults to 1, and one check below passes -1.
    auto legend = [&](int32_t kind, const PlenInductionBar* previous, int32_t choice = 1) {
        return AnalysePlenInductionUI::LegendText(kind, bar, previous, choice);
    };
    EXPECT_EQ(legend(0, nullptr), GetText(122, GetText(16, 1234)));
    // Momentum, band position and the three net figures at 0.
    EXPECT_EQ(legend(1, nullptr), "");
    EXPECT_EQ(legend(2, nullptr), "");
    EXPECT_EQ(legend(11, nullptr), GetText(268));
    // The bar does hold a hedging figure of 7, but the part is shown only together with a figure
    // of its own for this kind, as the last check shows with selfEmploy at 20.
    EXPECT_EQ(legend(12, nullptr), GetText(269)); // no hedging part either
    // The sign is told by the word, text 53 for a negative and text 52 for a positive figure, and
    // the number itself is written without it.
    EXPECT_EQ(legend(10, nullptr), GetText(267) + GetText(53) + "300 " + GetText(50));
    EXPECT_EQ(legend(3, nullptr), GetText(8211) + " <font color=\"#31a931\">1.50</font>");
    // With the choice at -1 the value of -1.5 is not shown: the legend reads 0.00 in white, the
    // colour of no change.
    EXPECT_EQ(legend(3, nullptr, -1), GetText(8211) + " <font color=\"#ffffff\">0.00</font>");
    EXPECT_EQ(legend(4, nullptr), GetText(8212) + " <font color=\"#e13b3b\">0.25</font>");
    EXPECT_EQ(legend(5, nullptr), GetText(8220) + " 512");
    // KD with J = 3K - 2D: K fell, D stayed, J fell (80 against 110).
    EXPECT_EQ(legend(6, &before), GetText(126, "K " + GetText(9, 60.0) + GetText(2), "D " + GetText(9, 50.0) + GetText(3),
                                          "J " + GetText(9, 80.0) + GetText(2)));
    // Unlike kind 3, the bias keeps its minus sign beside the colour.
    EXPECT_EQ(legend(13, nullptr), GetText(296) + " <font color=\"" + GetText(7033) + "\">-2.50%</font>");
    EXPECT_EQ(legend(14, nullptr), GetText(298));
    bar.selfEmploy = 20;
    EXPECT_EQ(legend(12, nullptr), GetText(269) + GetText(52) + "20 " + GetText(50) + GetText(51, 7));
}

TEST_F(PlenInductionPaintTest, TheCrosshairLaysOutOnlyTheShownLegends)
{
    SetBars({ 100, 101, 102 });
    screen->upperIndicatorKind = 0;
    screen->lowerIndicatorKind = 6;
    // Emptied first, so that a document with lines afterwards must have been filled by
    // BuildTitles.
    for (auto& doc : screen->titleDocs)
        doc->ClearLines();
    // Lays out the two kinds on show, 0 above and 6 below. The others are left marked in
    // staleLegends, which saves the work for legends nobody sees while the pointer moves.
    screen->BuildTitles(&screen->bars[2], &screen->bars[1]);
    HTMLDocument* shown = screen->subDescriptionViewer1->GetDocument();
    EXPECT_FALSE(screen->titleDocs[0]->Lines.empty());
    EXPECT_FALSE(screen->titleDocs[6]->Lines.empty());
    EXPECT_TRUE(screen->titleDocs[8]->Lines.empty());
    // Showing kind 8 lays its legend out for the same bar, once.
    screen->upperIndicatorKind = 8;
    screen->PaintIndicatorPanel(screen->volumePanel);
    EXPECT_FALSE(screen->titleDocs[8]->Lines.empty());
    // The painter may show another document in the shared viewer while it draws, but the viewer
    // must have its former document back afterwards.
    EXPECT_EQ(screen->subDescriptionViewer1->GetDocument(), shown);
    // The bit of kind 8 is cleared once its legend is laid out, so the next paint doesn't do it
    // again.
    EXPECT_EQ(screen->staleLegends & (1u << 8), 0u);
}

// Kind 9 over a window without DMI values keeps the scale's sentinels and
// labels its middle line 0.00, the last label it draws.
TEST_F(PlenInductionPaintTest, DmiWithoutValuesKeepsItsSentinelScale)
{
    SetBars({ 100, 101 });
    // The sentinels are crossed, with the maximum below the minimum, and their middle is (-999999
    // + 999999) / 2 = 0, which gives the 0.00 expected below.
    screen->dmiScaleMax = -999999;
    screen->dmiScaleMin = 999999;
    screen->PaintIndicatorKind(9, screen->volumePanel, 0, 100);
    // The one numLabel is used for the labels in turn, so its caption after painting is that of
    // the last label drawn.
    EXPECT_EQ(dynamic_cast<VCLabel*>(screen->numLabel)->Caption, "0.00");
}

TEST_F(PlenInductionPaintTest, KdBandsAreHalfTransparentAndStayInTheirPlot)
{
    screen->SetVisible(true);
    // Sized before SetBars, which takes the bar width from chartPanel: 220 / 20 = 11 pixels.
    for (VisualComponent* panel : { screen->volumePanel, screen->chartPanel }) {
        panel->Left = 8;
        panel->Top = 24;
        panel->Width = 220;
        panel->Height = 220;
    }
    SetBars(std::vector<float>(20, 100));
    for (PlenInductionBar& b : screen->bars) {
        b.k = 90; // J = 3 x 90 - 2 x 75 = 120, over the scale's top
        b.d = 75;
    }
    screen->kdScaleMax = 110;
    screen->kdScaleMin = -10;
    display->Clear(0xFF000000);
    display->BeginFrame();
    // The plot from row 124, 160 high: a value v on row 124 + (110 - v) x 4 / 3.
    screen->PaintKd(screen->volumePanel, 100, 160);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    // Level 105 lies only in J's band (J 120 to 80): the up red at half opacity over black.
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(118, 131), gltest::Rgb(112, 29, 29)))
        << std::hex << ctx->ReadPixel(118, 131);
    // J's line (row 110) and band above the plot's top are clipped away.
    EXPECT_EQ(ctx->ReadPixel(118, 110) & 0xFFFFFF, 0u) << std::hex << ctx->ReadPixel(118, 110);
    // Row 118 stands for a level of about 114, inside J's band from 80 to 120 but above the plot,
    // so a missing clip would colour it.
    EXPECT_EQ(ctx->ReadPixel(118, 118) & 0xFFFFFF, 0u);
}

// The main chart on the GL context: a doji is a one-pixel white line, and
// the newest windows of MA5 and MA20 start under their marks.
TEST_F(PlenInductionPaintTest, DojiRowsAndAverageWindowMarksOnTheMainChart)
{
    ChartPalette::Instance().Load();
    screen->SetVisible(true);
    for (VisualComponent* panel : { screen->chartPanel, screen->volumePanel }) {
        panel->Left = 8;
        panel->Top = 24;
        panel->Width = 240;
        panel->Height = 200;
    }
    for (VCCheckBox* box : screen->bitCheckBoxes)
        box->Checked = false;
    screen->bitCheckBoxes[3]->Checked = screen->bitCheckBoxes[5]->Checked = true;
    screen->priceAxisLabels.clear();
    // 65 bars, the newest 60 shown, 4 pixels each.
    SetBars(std::vector<float>(65, 100));
    for (PlenInductionBar& b : screen->bars)
        b.ma5 = b.ma20 = 100;
    // SetBars has just made all 65 bars visible, so the count, the width and the scroll position
    // are set after it. Slot i now shows bar i + 5.
    screen->visibleBarCount = 60;
    screen->barWidth = 4;
    screen->scrollBar0->Max = screen->scrollBar0->Position = 5;
    // The flat price of 100 lies halfway up this scale, well away from the row near the bottom
    // where the marks are looked for.
    screen->priceScaleMax = 110;
    screen->priceScaleMin = 90;
    auto draw = [&] {
        display->Clear(0xFF000000);
        display->BeginFrame();
        screen->PaintMainChart(screen->chartPanel);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    };
    draw();
    const int bottom = 24 + 200 - 2;
    // The middle of a slot in screen pixels, counted from the panel's left edge at 8. With 4
    // pixels a bar, slot 55 is at 230 and slot 40 at 170. It reads barWidth on each call, so it
    // still holds after the width changes below.
    auto slot = [&](int i) { return int(8 + (float(i) + 0.5f) * screen->barWidth); };
    // The 56th slot (bar 60, five from the end) and the 41st (bar 45).
    EXPECT_NE(ctx->ReadPixel(slot(55), bottom) & 0xFFFFFF, 0u);
    EXPECT_NE(ctx->ReadPixel(slot(40), bottom) & 0xFFFFFF, 0u);
    // Two slots away from the marks must be dark, or a line along the whole bottom would pass the
    // two checks above.
    EXPECT_EQ(ctx->ReadPixel(slot(30), bottom) & 0xFFFFFF, 0u);
    EXPECT_EQ(ctx->ReadPixel(slot(50), bottom) & 0xFFFFFF, 0u);

    // Ten bars of 24 pixels; the doji's body is one white row, 18 pixels wide.
    SetBars(std::vector<float>(10, 100));
    screen->barWidth = 24;
    screen->scrollBar0->Max = screen->scrollBar0->Position = 0;
    screen->bitCheckBoxes[3]->Checked = screen->bitCheckBoxes[5]->Checked = false;
    draw();
    // The plot starts below the title line and half a label further down. The price 100 is 10 of
    // the 20 units below the top, so its row is the middle of the plot.
    const int top = 24 + screen->subDescriptionViewer0->Height + dynamic_cast<VCLabel*>(screen->numLabel)->Height / 2;
    const float plot = float(200 - (top - 24));
    const int row = int(float(top) + 10 * plot / 20);
    const int x = slot(4) + 6; // right of the wick, inside the body
    // Counts white rows within three of the computed one. This allows for rounding of the row,
    // while a count of exactly 1 still rules out a missing body or a thicker one.
    int lit = 0;
    for (int y = row - 3; y <= row + 3; ++y)
        lit += gltest::Near(ctx->ReadPixel(x, y), gltest::Rgb(255, 255, 255)) ? 1 : 0;
    EXPECT_EQ(lit, 1) << "row " << row;
    // Undoes the Load at the start of the test, so the palette isn't left loaded for the tests
    // that follow.
    ChartPalette::Instance().Reset();
}

// Kind 5 marks the level 500 with a white line only once its scale passes 500.
TEST_F(PlenInductionPaintTest, IndicatorValuesMarkTheLevel500FromAScaleOf501)
{
    screen->SetVisible(true);
    screen->volumePanel->Left = 8;
    screen->volumePanel->Top = 24;
    screen->volumePanel->Width = 220;
    screen->volumePanel->Height = 220;
    SetBars(std::vector<float>(20, 100));
    // Each call clears and paints a new frame under the given top, so nothing of an earlier scale
    // is left in the pixel it returns.
    auto pixelAt = [&](int32_t max, int y) {
        screen->indicatorValueScaleMax = max;
        screen->indicatorValueScaleMin = 0;
        display->Clear(0xFF000000);
        display->BeginFrame();
        // The plot from row 124, 100 high.
        screen->PaintIndicatorKind(5, screen->volumePanel, 100, 100);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        return ctx->ReadPixel(118, y);
    };
    // 600: the level 500 lies a sixth of the way down, on row 140.
    EXPECT_TRUE(gltest::Near(pixelAt(600, 140), gltest::Rgb(255, 255, 255))) << std::hex << pixelAt(600, 140);
    // 500: the top grid line stays grey.
    EXPECT_TRUE(gltest::Near(pixelAt(500, 124), gltest::Rgb(77, 77, 77), 6)) << std::hex << pixelAt(500, 124);
}

} // namespace
