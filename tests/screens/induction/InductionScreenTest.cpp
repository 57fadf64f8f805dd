// The induction summary screen on its shipped layout: registration, the bars
// built from the data center's lists, the indicators, the window's scales,
// the cursor, the legend texts and the signal list with its tabs.
#include "StockPageFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/pageframe/AnalysisScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The chart kit's reference series (tests/chart/indicator_reference.py).
struct ReferenceBar {
    // These members are copied one for one into InductionChartBar by the reference test. The three
    // weights are not copied there, because neither the averages nor BIAS need them.
    float open, high, low, close;
    int32_t volume;
    bool inShares;
    double amount;
    int32_t weight1, weight2, weight3;
};
// One expected result: the value of an indicator at the bar with this index in kReferenceBars. The
// value is a double so that a float result can be widened without loss and compared for exact
// equality.
struct ReferenceValue {
    const char* field;
    int bar;
    double value;
};
#include "chart/IndicatorReference.inc"

// Gives each test a screen created from its layout and resized to 1440 x 800, with stock 2330 on
// the page. Tests fill the data center's lists through the helpers, or write screen->bars
// directly, then call one step of the screen by hand and read its members.
struct InductionTest : StockPageTest {
    AnalyseInductionUI* screen { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code below would go on with a page that may not exist.
        if (HasFatalFailure())
            return;
        page->ShowStock("2330", "");
        screen = new AnalyseInductionUI(page);
        ASSERT_TRUE(screen->Create(false)) << "the screen did not load its layout";
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        // The screen is still null when SetUp stopped early. It was built on the page, so it is
        // released before the base fixture takes its own objects down.
        if (screen)
            screen->Release();
        StockPageTest::TearDown();
    }
    // Daily K-lines as the data center keeps them (newest first).
    void FillKLines(const std::vector<std::string>& dates)
    {
        // Callers pass dates oldest first, and Prepend turns them round so that the list ends up
        // newest first. Prices follow from the index: entry 1 gets close 101, open 100, high 103
        // and low 99, so a test can work out the bar it expects.
        center->dailyKLine.Clear();
        for (size_t i = 0; i < dates.size(); ++i) {
            auto r = MakeRef<GameCenter::CandleChartData>();
            r->date = dates[i];
            r->close = 100.0f + float(i % 7);
            r->open = r->close - 1;
            r->high = r->close + 1 + float(i % 3);
            r->low = r->open - 1;
            r->volume = 1000 + int32_t(i);
            center->dailyKLine.Prepend(r.Detach());
        }
        // The key has to name the stock that SetUp put on the page, since the rows belong to that
        // stock.
        center->dailyKLine.SetKey("2330");
    }
    static std::vector<std::string> Dates(int n)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < n; ++i) {
            char text[32];
            // Each month gets 28 days, so each date exists in the calendar and a year takes 12 x
            // 28 = 336 entries. Entry 335 is 20201228, entry 336 is 20210101, and the strings rise
            // with the index.
            std::snprintf(text, sizeof text, "%04d%02d%02d", 2020 + i / 336, 1 + (i / 28) % 12, 1 + i % 28);
            dates.push_back(text);
        }
        return dates;
    }
    // The key is a letter, H or L, followed by the eight digits of the day. The side that does not
    // apply is passed as 0.
    void AddHighLow(const std::string& key, float high, float low)
    {
        auto r = MakeRef<GameCenter::HighLow>();
        r->text = key;
        r->high = high;
        r->low = low;
        center->highLowBySymbol.Add(r);
    }
    // The key is a twelve-digit date and time followed by the stock code. The percentage is
    // derived from the fixed price of about 580, so its sign follows the change: -2 gives about
    // -0.34.
    void AddSignal(const std::string& key, const std::string& id, const std::string& name, float change)
    {
        auto r = MakeRef<GameCenter::StrategyHistory>();
        r->key = key;
        r->id = id;
        r->name = name;
        r->price = 580.5f;
        r->change = change;
        r->change_range = change / 5.8f;
        center->stockHistory.Add(r);
        // Keyed by the stock the screen asked for, as its chain keys it.
        center->stockHistory.SetKey(screen->CurrentCode());
    }
    // Gives null when the layout has no such control or it is not a button, so a test should
    // assert on it before use.
    VCButton* Tab(int i) { return dynamic_cast<VCButton*>(screen->Control("FilterButton" + std::to_string(i))); }
};

TEST_F(InductionTest, TheRegistryMakesTheScreenInPlaceOfItsPlaceholder)
{
    // The registration has to run before MakeAnalysisScreen, which would otherwise have no
    // induction screen to make under this name.
    RegisterInductionScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseInductionUI", page);
    ASSERT_NE(made, nullptr);
    auto* induction = dynamic_cast<AnalyseInductionUI*>(made);
    ASSERT_NE(induction, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalyseInductionUI");
    EXPECT_EQ(induction->LayoutFileName(), "analyseinductionui.xml");
    EXPECT_EQ(induction->VisibleBarLimit(), 60);
    EXPECT_EQ(induction->lowerPane, 1);
    EXPECT_EQ(induction->upperPane, 0);
    // This second screen had no Create call and is not held in the fixture's member, so TearDown
    // does not reach it and the test deletes it itself.
    delete made;
}

TEST_F(InductionTest, BarsRunOldestFirstWithAxisLabelsAcrossAYear)
{
    FillKLines({ "20231228", "20231229", "20240102", "2024" });
    screen->RebuildBars();
    ASSERT_EQ(screen->bars.size(), 3u); // the short date is skipped
    // The first bar is labelled with its month, a bar in the same month gets no label, and the
    // first bar of a new year shows the year in place of the month.
    EXPECT_EQ(screen->bars[0].axisLabel, "12");
    EXPECT_EQ(screen->bars[1].axisLabel, "");
    EXPECT_EQ(screen->bars[2].axisLabel, "2024");
    EXPECT_EQ(screen->bars[2].dateKey, "20240102");
    EXPECT_EQ(screen->bars[2].dateText2, "2024/01/02");
    EXPECT_EQ(screen->bars[2].shortLabel, "01/02");
    // Three usable bars are fewer than the limit of 60, so the window shrinks to hold them all.
    EXPECT_EQ(screen->visibleCount, 3);
}

TEST_F(InductionTest, CorporateRowsJoinOnlyWhileTheListHoldsTheShownStock)
{
    // The row is matched to its bar by date, so it lands on bar 1. While the list is keyed by 2317
    // the figures stay 0, even though the dates agree. The join happens inside RebuildBars, so a
    // corrected key shows only after another rebuild.
    FillKLines({ "20240102", "20240103" });
    auto row = MakeRef<GameCenter::CorporateData>();
    row->date = "20240103";
    row->foreign = -1200;
    row->cell3 = 7;
    center->corporateData.Add(row);
    center->corporateData.SetKey("2317");
    screen->RebuildBars();
    ASSERT_EQ(screen->bars.size(), 2u);
    EXPECT_EQ(screen->bars[1].foreign, 0);
    center->corporateData.SetKey("2330");
    screen->RebuildBars();
    EXPECT_EQ(screen->bars[1].foreign, -1200);
    EXPECT_EQ(screen->bars[1].costWeight1, 7);
}

TEST_F(InductionTest, HighLowRecordsAreVisitedFromTheEnd)
{
    // Read from the end, H20240103 marks bar 1 and L20240105 marks bar 3. The search for the next
    // record goes on from there, so H20240102 finds no bar and two marks remain out of three
    // records.
    FillKLines({ "20240102", "20240103", "20240104", "20240105" });
    AddHighLow("H20240102", 200, 0);
    AddHighLow("L20240105", 0, 50);
    AddHighLow("H20240103", 300, 0);
    // Set before the rebuild, because resistance and support are chosen relative to this price.
    page->CurrentStock()->price = 120;
    screen->RebuildBars();
    ASSERT_EQ(screen->highLowMarks.size(), 2u);
    EXPECT_EQ(screen->highLowMarks[0].barIndex, 1.0f);
    EXPECT_EQ(screen->highLowMarks[0].direction, -1.0f);
    // The mark sits at the bar's own high, 103 here, and not at the record's 300. The low mark
    // likewise takes bar 3's low of 101 and not 50.
    EXPECT_EQ(screen->highLowMarks[0].price, screen->bars[1].high);
    EXPECT_EQ(screen->highLowMarks[1].barIndex, 3.0f);
    EXPECT_EQ(screen->highLowMarks[1].direction, 1.0f);
    EXPECT_EQ(screen->highLowMarks[1].price, screen->bars[3].low);
    EXPECT_EQ(screen->bars[0].markLetters, ""); // searched from the 5th on
    EXPECT_EQ(screen->bars[1].markLetters, "H");
    EXPECT_EQ(screen->bars[3].markLetters, "L");
    // The first high above and the first low below the price.
    EXPECT_EQ(screen->resistance, 200.0f);
    EXPECT_EQ(screen->support, 50.0f);
}

TEST_F(InductionTest, CloseAveragesOfEightAndTwentyTwoBars)
{
    // With closes 1 to 30 the averages can be checked by hand: bar 7 averages 1 to 8, giving 4.5,
    // and bar 21 averages 1 to 22, giving 11.5. One bar earlier the span is not yet full and the
    // field stays 0.
    screen->bars.resize(30);
    for (size_t i = 0; i < 30; ++i)
        screen->bars[i].close = float(i + 1);
    screen->ComputeAllIndicators();
    EXPECT_EQ(screen->bars[6].ma8, 0.0f);
    EXPECT_FLOAT_EQ(screen->bars[7].ma8, 4.5f);
    EXPECT_EQ(screen->bars[20].ma22, 0.0f);
    EXPECT_FLOAT_EQ(screen->bars[21].ma22, 11.5f);
    EXPECT_FLOAT_EQ(screen->bars[4].ma5, 3.0f);
    EXPECT_FLOAT_EQ(screen->bars[4].bias, (5.0f - 3.0f) / 3.0f * 100.0f); // BIAS over 5 bars
}

TEST_F(InductionTest, EightAndTwentyTwoBarAveragesMatchTheReference)
{
    for (const ReferenceBar& r : kReferenceBars) {
        InductionChartBar bar;
        bar.open = r.open;
        bar.high = r.high;
        bar.low = r.low;
        bar.close = r.close;
        bar.volume = r.volume;
        bar.volumeInShares = r.inShares;
        bar.amount = r.amount;
        screen->bars.push_back(bar);
    }
    screen->ComputeAllIndicators();
    for (const ReferenceValue& v : kReferenceInductionAverages) {
        const InductionChartBar& bar = screen->bars[size_t(v.bar)];
        // The comparison has no tolerance, so a change in the order of the float arithmetic can
        // fail it. Any field name other than "ma8" is read as ma22, so a further average in the
        // table needs its own branch here.
        EXPECT_EQ(double(std::string(v.field) == "ma8" ? bar.ma8 : bar.ma22), v.value) << v.field << " " << v.bar;
    }
    for (const ReferenceValue& v : kReferenceBias5)
        EXPECT_EQ(double(screen->bars[size_t(v.bar)].bias), v.value) << v.bar;
}

// The realtime path over 999 bars gives the full pass's bits and leaves
// every earlier bar alone (but the Keltner seed of the one before).
TEST_F(InductionTest, TheLastBarUpdateEqualsTheFullPass)
{
    auto& bars = screen->bars;
    bars.resize(999);
    for (size_t i = 0; i < bars.size(); ++i) {
        const float t = float(i);
        bars[i].close = 100 + 10 * std::sin(t * 0.05f) + float(i % 5);
        bars[i].open = bars[i].close - 0.5f + float(i % 2);
        // High and low are taken from the larger and smaller of open and close, so each bar keeps
        // a valid range while the sine and the remainders vary its direction and size.
        bars[i].high = std::max(bars[i].open, bars[i].close) + 1.25f;
        bars[i].low = std::min(bars[i].open, bars[i].close) - 0.75f;
        bars[i].volume = 1000 + int32_t(i % 17) * 31;
        bars[i].amount = double(bars[i].volume) * 1000.0 * bars[i].close;
        bars[i].costWeight1 = int32_t(i % 3);
        bars[i].costWeight2 = int32_t(i % 4);
        bars[i].costWeight3 = 1;
    }
    screen->ComputeAllIndicators();
    // A copy taken ahead of the edit, against which the earlier bars are compared at the end.
    std::vector<InductionChartBar> before = bars;
    bars.back().close += 2.5f;
    bars.back().high += 3.0f;
    bars.back().volume += 400;
    screen->ComputeLastBarIndicators();
    // The last-bar result is set aside, the full pass runs over the same edited inputs, and then
    // the first result is put back. Both outcomes therefore start from identical prices and
    // volumes.
    const std::vector<InductionChartBar> updated = bars;
    screen->ComputeAllIndicators();
    const std::vector<InductionChartBar> full = bars;
    bars = updated;
    auto same = [](const InductionChartBar& a, const InductionChartBar& b) {
        // Every computed number, bit for bit.
        const float ChartBarFields::* floats[] = {
            &ChartBarFields::ma5, &ChartBarFields::ma10, &ChartBarFields::ma20, &ChartBarFields::ma60,
            &ChartBarFields::ma120, &ChartBarFields::ma240, &ChartBarFields::volMa5, &ChartBarFields::volMa10,
            &ChartBarFields::volMa20, &ChartBarFields::volMa60, &ChartBarFields::volMa120,
            &ChartBarFields::volMa240, &ChartBarFields::ema23, &ChartBarFields::macdFast, &ChartBarFields::macdSlow,
            &ChartBarFields::macdSignalState, &ChartBarFields::macdSignal, &ChartBarFields::macdOsc,
            &ChartBarFields::rsiShort, &ChartBarFields::rsiShortGain, &ChartBarFields::rsiShortLoss,
            &ChartBarFields::rsiLong, &ChartBarFields::rsiLongGain, &ChartBarFields::rsiLongLoss, &ChartBarFields::k,
            &ChartBarFields::d, &ChartBarFields::bollUpper1, &ChartBarFields::bollLower1, &ChartBarFields::bollUpper2,
            &ChartBarFields::bollLower2, &ChartBarFields::atr10, &ChartBarFields::keltnerUpper,
            &ChartBarFields::keltnerMiddle, &ChartBarFields::keltnerLower, &ChartBarFields::keltnerEma,
            &ChartBarFields::atr14, &ChartBarFields::plusDm, &ChartBarFields::minusDm, &ChartBarFields::plusDi,
            &ChartBarFields::minusDi, &ChartBarFields::adx, &ChartBarFields::costLine1, &ChartBarFields::costLine2,
            &ChartBarFields::costLine3, &ChartBarFields::sarExtreme, &ChartBarFields::sarFactor,
            &ChartBarFields::bias,
        };
        for (auto field : floats)
            if (std::memcmp(&(a.*field), &(b.*field), sizeof(float)) != 0)
                return false;
        // These are compared apart from the list: ma8 and ma22 belong to InductionChartBar and not
        // to ChartBarFields, and the remaining members are not handled as plain floats.
        return a.breakout == b.breakout && std::memcmp(&a.sar, &b.sar, sizeof a.sar) == 0 &&
               a.sarTrend == b.sarTrend && a.sarReversal == b.sarReversal &&
               std::memcmp(&a.ma8, &b.ma8, sizeof a.ma8) == 0 && std::memcmp(&a.ma22, &b.ma22, sizeof a.ma22) == 0;
    };
    EXPECT_TRUE(same(bars.back(), full.back()));
    // Of 999 bars this checks 0 to 996, leaving out the edited bar and the one before it. Writing
    // i + 2 on the left also avoids an unsigned wrap for a very short list.
    for (size_t i = 0; i + 2 < bars.size(); ++i)
        ASSERT_TRUE(same(bars[i], before[i])) << i;
}

TEST_F(InductionTest, TheVolumeScaleRoundsUpToTheNextUnit)
{
    struct Case {
        int32_t volume;
        bool inShares;
        double top;
    };
    // The top lies strictly above the largest volume: 999 gives 1000, but exactly 1000 moves on to
    // 2000. A volume counted in shares is scaled down first, which is why 2500 gives a top of 100.
    for (const Case& c : { Case { 960, false, 1000 }, Case { 999, false, 1000 }, Case { 1000, false, 2000 },
                           Case { 2500, true, 100 } }) {
        // All bars are replaced for each case, so no volume carries over. The volume then goes on
        // the middle bar, which shows that the scale looks beyond the ends of the window.
        screen->bars.assign(3, InductionChartBar());
        for (auto& bar : screen->bars) {
            bar.high = 11;
            bar.low = 9;
        }
        screen->bars[1].volume = c.volume;
        screen->bars[1].volumeInShares = c.inShares;
        screen->visibleCount = 3;
        screen->barWidth = 100;
        screen->ComputeScales();
        EXPECT_EQ(screen->volumeTop, c.top) << c.volume;
        EXPECT_GT(screen->priceTop, screen->priceBottom);
    }
}

TEST_F(InductionTest, AnEmptyWindowGivesFiniteScales)
{
    screen->visibleCount = 0;
    screen->ComputeScales();
    // The axis keeps its six labels with no bars in view. A division by the empty range would show
    // up here as an unusable position.
    ASSERT_EQ(screen->priceLabels.size(), 6u);
    for (const auto& label : screen->priceLabels)
        EXPECT_GE(label.y, 0);
    EXPECT_EQ(screen->kdTop, 110.0f);
    EXPECT_EQ(screen->rsiBottom, 0.0f);
}

TEST_F(InductionTest, APointerLeftOfTheWindowPicksTheBarBeforeIt)
{
    FillKLines(Dates(100));
    screen->RebuildBars();
    ASSERT_EQ(screen->visibleCount, 60);
    auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar0"));
    ASSERT_NE(bar, nullptr);
    // With 100 bars and 60 in view, the window starts at bar 40 and ends at bar 99.
    EXPECT_EQ(bar->Position, 40);
    screen->cursorX = -5;
    screen->PlaceCursor();
    // Five pixels left of the chart is slot -1, and the legend bar is the window start plus the
    // slot: 40 - 1 = 39. With the window at 0 the same pointer would give bar -1, so the slot is
    // held at 0.
    EXPECT_EQ(screen->cursorIndex, -1);
    EXPECT_TRUE(screen->cursorMode);
    EXPECT_TRUE(screen->windowPinned);
    ASSERT_TRUE(screen->PendingLegendBar().has_value());
    EXPECT_EQ(*screen->PendingLegendBar(), 39u);
    // At the first bar there is nothing before: slot 0.
    bar->Position = 0;
    screen->PlaceCursor();
    EXPECT_EQ(screen->cursorIndex, 0);
    // A pointer inside slot 2.
    screen->cursorX = int32_t(2.5f * screen->barWidth);
    screen->PlaceCursor();
    EXPECT_EQ(screen->cursorIndex, 2);
}

TEST_F(InductionTest, LegendMarkersAndInstitutionalTitles)
{
    InductionChartBar first;
    first.shortLabel = "01/02";
    first.open = first.close = first.high = first.low = 10;
    first.ma8 = 9;
    first.ma22 = 11;
    // A null previous bar means there is nothing to compare with. The change part is left out and
    // both averages get the text 3 marker, although the close of 10 lies above ma8 and below ma22.
    std::string line = AnalyseInductionUI::LegendLine(first, nullptr, true, false, false, false);
    EXPECT_EQ(line.find("#e13b3b\">"), std::string::npos); // no change part
    EXPECT_NE(line.find(GetText(110, 10.0)), std::string::npos);
    EXPECT_NE(line.find(GetText(8201) + GetText(3)), std::string::npos);
    EXPECT_NE(line.find(GetText(8202) + GetText(3)), std::string::npos);
    EXPECT_EQ(AnalyseInductionUI::LegendLine(first, nullptr, false, false, false, false).find(GetText(8201)),
              std::string::npos);

    InductionChartBar second = first;
    second.close = 11;
    second.ma22 = 12;
    line = AnalyseInductionUI::LegendLine(second, &first, true, false, false, false);
    // The close goes from 10 to 11, so the line reads +1.00 and +10.00% in the rising colour. An
    // unchanged close is written in white with no sign and no marker.
    EXPECT_NE(line.find("<font color=\"#e13b3b\">+1.00(+10.00%)" + GetText(1) + "</font> "), std::string::npos);
    EXPECT_NE(line.find(GetText(8201) + GetText(1)), std::string::npos); // close above ma8
    EXPECT_NE(line.find(GetText(8202) + GetText(2)), std::string::npos); // close below ma22
    InductionChartBar flat = first;
    line = AnalyseInductionUI::LegendLine(flat, &first, false, false, false, false);
    EXPECT_NE(line.find("<font color=\"#ffffff\">0.00(0.00%)</font> "), std::string::npos);

    InductionChartBar bar;
    EXPECT_EQ(AnalyseInductionUI::TitleLine(4, bar, nullptr), GetText(267));
    bar.foreign = -1200;
    // The minus sign is expressed by text 53, and the number itself is printed as the magnitude
    // 1200. A figure of 0 leaves the bare title.
    EXPECT_EQ(AnalyseInductionUI::TitleLine(4, bar, nullptr), GetText(267) + GetText(53) + "1200 " + GetText(50));
    bar.selfHedging = 55;
    EXPECT_EQ(AnalyseInductionUI::TitleLine(6, bar, nullptr), GetText(269)); // no dealer figure, no hedging
    bar.k = 40;
    EXPECT_NE(AnalyseInductionUI::TitleLine(1, bar, nullptr).find("K " + GetText(9, 40.0) + GetText(3)),
              std::string::npos);
    bar.bias = 1.5f;
    EXPECT_EQ(AnalyseInductionUI::TitleLine(7, bar, nullptr),
              GetText(296) + " <font color=\"" + GetText(7033) + "\">1.50%</font>");
}

TEST_F(InductionTest, SignalsSortNewestFirstAndNameUnknownRules)
{
    // The adjacent literals join into one key of time and code. This id is in the rule table, so
    // the row takes its name from text 40001 and the "x" passed here is dropped.
    AddSignal("202401041000" "2330", GetText(40002), "x", 1.5f);
    AddSignal("202401051330" "2330", "A07", "<b>seven</b>", -2);
    AddSignal("202401051330" "2330", "A12", "twelve", 0);
    AddSignal("202401051330" "2330", "X", "short", 0);
    AddSignal("20240105" "233", "A99", "too short", 0); // 11 characters or fewer: skipped
    screen->BuildSignalRows();
    ASSERT_EQ(screen->signalRows.size(), 4u);
    // The three signals of the same minute come out in the reverse of the order in which they were
    // added.
    EXPECT_EQ(screen->signalRows[0].id, "X");
    EXPECT_EQ(screen->signalRows[1].id, "A12");
    EXPECT_EQ(screen->signalRows[2].id, "A07");
    EXPECT_EQ(screen->signalRows[3].id, GetText(40002));
    EXPECT_EQ(screen->signalRows[0].nameColour, AnalyseInductionUI::kGreen); // no second character
    EXPECT_EQ(screen->signalRows[1].nameColour, AnalyseInductionUI::kRed);   // "A12": second character 1
    // An unknown rule keeps the name that came with the record, escaped so that its characters
    // cannot act as markup.
    EXPECT_EQ(screen->signalRows[2].name, "&lt;b&gt;seven&lt;/b&gt;");
    EXPECT_EQ(screen->signalRows[2].nameColour, AnalyseInductionUI::kGreen);
    EXPECT_EQ(screen->signalRows[3].name, GetText(40001));
    EXPECT_EQ(screen->signalRows[3].nameColour, AnalyseInductionUI::kRed); // direction text 0
    EXPECT_EQ(screen->signalRows[1].changeText, "0.00(0.00%)");
    EXPECT_EQ(screen->signalRows[1].changeColour, AnalyseInductionUI::kWhite);
    EXPECT_EQ(screen->signalRows[2].changeColour, AnalyseInductionUI::kGreen);
    EXPECT_EQ(screen->signalRows[3].date, "2024/01/04");
    EXPECT_EQ(screen->signalRows[3].time, "10:00" + GetText(18));
    // Set on the first row and wherever the date differs from the row above, so rows 1 and 2,
    // which share 2024/01/05 with row 0, do not have it.
    EXPECT_TRUE(screen->signalRows[0].newDate);
    EXPECT_FALSE(screen->signalRows[1].newDate);
    EXPECT_TRUE(screen->signalRows[3].newDate);
}

TEST_F(InductionTest, TheTabsListTheirRulesAndFilterTheSignals)
{
    // This id belongs to a rule of tab 1, while Z9 belongs to neither tab 1 nor tab 2, so each
    // filter has a row to hide.
    AddSignal("202401051330" "2330", GetText(702), "x", 1);
    AddSignal("202401041330" "2330", "Z9", "y", 1);
    screen->BuildSignalRows();
    ASSERT_NE(Tab(1), nullptr);
    screen->SelectListTab(Tab(1));
    EXPECT_EQ(screen->selectedTab, 1);
    ASSERT_EQ(screen->descriptionRows.size(), 19u);
    EXPECT_EQ(screen->descriptionRows[0].signalId, GetText(702));
    EXPECT_EQ(screen->descriptionRows[0].title, GetText(19) + GetText(701));
    EXPECT_EQ(screen->descriptionRows[10].title, GetText(20) + GetText(741));
    EXPECT_TRUE(screen->signalRows[0].visible);
    // Filtering hides a row and leaves it in signalRows, so going back to tab 0 can show it again
    // without a rebuild.
    EXPECT_FALSE(screen->signalRows[1].visible);
    screen->SelectListTab(Tab(2));
    EXPECT_EQ(screen->descriptionRows.size(), 6u);
    // The label depends on the visible rows: both signals still exist, but neither belongs to tab
    // 2.
    EXPECT_TRUE(screen->Control("NoneLabel")->Visible);
    screen->SelectListTab(Tab(0));
    EXPECT_TRUE(screen->signalRows[1].visible);
    EXPECT_FALSE(screen->Control("NoneLabel")->Visible);
    // A rebuilt list keeps the tab.
    screen->SelectListTab(Tab(1));
    screen->BuildSignalRows();
    EXPECT_EQ(screen->selectedTab, 1);
    EXPECT_FALSE(screen->signalRows[1].visible);
}

TEST_F(InductionTest, NoSignalsShowTheEmptyLabel)
{
    // The history list was not filled, so the build has no records to read. The label appears and
    // the scroll bar's range drops to 0, leaving nothing to scroll.
    screen->BuildSignalRows();
    EXPECT_TRUE(screen->signalRows.empty());
    EXPECT_TRUE(screen->Control("NoneLabel")->Visible);
    auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Max, 0);
}

} // namespace
