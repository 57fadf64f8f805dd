// The K-line analysis screen's drawing and controls on a real GL context:
// candles, overlays, annotations and the crosshair in pixels, the sub-chart
// kinds, the legends, picking, the period and strip controls, the wheel and
// input through the control root.
#include "KLineFixture.h"

#include "chart/CandlePanel.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "support/PlaceWatch.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

using gltest::Near;
using gltest::Rgb;

std::string Joined(VisualComponent* viewer)
{
    std::string text;
    for (const std::string& line : dynamic_cast<VCHTMLViewer*>(viewer)->Document)
        text += line;
    return text;
}

struct KLineDrawTest : KLineTest {
    VisualComponent* chart { nullptr };
    VisualComponent* volume { nullptr };

    void SetUp() override
    {
        KLineTest::SetUp();
        if (HasFatalFailure())
            return;
        ChartPalette::Instance().Load();
        Show("2330");
        // Inside the test context's 256 x 256 pixels.
        chart = kline->Control("ChartPanel");
        volume = kline->Control("VolumePanel");
        chart->Left = volume->Left = 8;
        chart->Top = 32;
        chart->Width = volume->Width = 200;
        chart->Height = 160;
        volume->Top = 196;
        volume->Height = 56;
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        KLineTest::TearDown();
    }
    void Box(AnalyseKUI::Overlay overlay, bool on) { kline->OverlayBox(overlay)->Checked = on; }
    // Bars of open, high, low, close, all in view.
    void SetBars(const std::vector<std::array<float, 4>>& ohlc, int32_t slots = 0)
    {
        kline->bars.assign(ohlc.size(), AnalyseBar());
        for (size_t i = 0; i < ohlc.size(); ++i) {
            AnalyseBar& bar = kline->bars[i];
            bar.open = ohlc[i][0];
            bar.high = ohlc[i][1];
            bar.low = ohlc[i][2];
            bar.close = ohlc[i][3];
            bar.volume = 100;
        }
        View(slots ? slots : int32_t(ohlc.size()), 0);
    }
    void View(int32_t slots, int32_t first)
    {
        kline->visibleBarCount = slots;
        kline->barWidth = float(chart->Width) / float(slots);
        auto* bar = dynamic_cast<VCScrollBar*>(kline->Control("ScrollBar0"));
        bar->Max = std::max<int32_t>(0, int32_t(kline->bars.size()) - slots);
        bar->Position = first;
        kline->ComputeVisibleRanges();
    }
    void Paint(const std::function<void()>& draw)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        draw();
        display->EndFrame();
    }
    void PaintChart() { Paint([this] { kline->PaintChart(chart); }); }
    // The price scale the chart drew with.
    candle::PriceScale Scale() const
    {
        const int32_t m = kline->Control("NumLabel")->Height / 2 + kline->Control("SubDescriptionViewer0")->Height;
        return { float(chart->Top + m), float(chart->Height - m), kline->priceMax, kline->priceMin };
    }
    int SlotX(int i, float share) const
    {
        return int(float(chart->Left) + (float(i) + 0.5f + share) * kline->barWidth);
    }
    // A checksum of the pixels of a control's rectangle.
    uint64_t Picture(const VisualComponent* c) const
    {
        uint64_t sum = 1469598103934665603ull;
        for (int y = c->Top; y < std::min(c->Top + c->Height, 256); ++y)
            for (int x = c->Left; x < std::min(c->Left + c->Width, 256); ++x)
                sum = (sum ^ ctx->ReadPixel(x, y)) * 1099511628211ull;
        return sum;
    }
};

} // namespace

// ---- the main chart

TEST_F(KLineDrawTest, CandlesRiseRedFallGreenADojiIsOnePixelAndNoOpenRunsFromCloseToLow)
{
    Box(AnalyseKUI::OverlayShort, false);
    SetBars({ { 100, 105, 99, 104 }, { 104, 105, 99, 100 }, { 102, 103, 101, 102 }, { 0, 104, 98, 103 } });
    PaintChart();
    const candle::PriceScale s = Scale();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.3f), int(s.Y(102))), Rgb(225, 59, 59)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0.3f), int(s.Y(102))), Rgb(49, 169, 49)));
    int white = 0;
    for (int y = int(s.Y(103)); y <= int(s.Y(101)); ++y)
        white += Near(ctx->ReadPixel(SlotX(2, 0.3f), y), Rgb(255, 255, 255)) ? 1 : 0;
    EXPECT_EQ(white, 1);
    // Open 0: the body from the close down to the low, not to a price of 0.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(3, 0.3f), int(s.Y(100))), Rgb(225, 59, 59)));
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(3, 0.3f), int(s.Y(97))), Rgb(225, 59, 59)));
}

TEST_F(KLineDrawTest, TheKeltnerChannelIsFilledBetweenItsBandsInItsColour)
{
    Box(AnalyseKUI::OverlayShort, false);
    Box(AnalyseKUI::OverlayKeltner, true);
    SetBars({ { 100, 100.5f, 99.5f, 100 }, { 100, 100.5f, 99.5f, 100 }, { 100, 100.5f, 99.5f, 100 },
              { 100, 100.5f, 99.5f, 100 } });
    for (AnalyseBar& bar : kline->bars) {
        bar.keltnerUpper = 102;
        bar.keltnerMiddle = 100;
        bar.keltnerLower = 98;
    }
    kline->ComputeVisibleRanges();
    PaintChart();
    const candle::PriceScale s = Scale();
    const int x = SlotX(1, 0.45f); // beside the candle's body
    const uint32_t fill = ctx->ReadPixel(x, int(s.Y(101)));
    EXPECT_FALSE(Near(fill, Rgb(0, 0, 0), 3)) << std::hex << fill;
    EXPECT_TRUE(Near(ctx->ReadPixel(x, int(s.Y(99))), fill, 2));
    EXPECT_TRUE(Near(ctx->ReadPixel(x, int(s.Y(97.8f))), Rgb(0, 0, 0), 2));
    const VCColor line = ChartPalette::Instance().Get(ChartPalette::kKeltner);
    bool lit = false;
    for (int dy = -1; dy <= 1; ++dy)
        lit = lit || Near(ctx->ReadPixel(x, int(s.Y(102)) + dy), Rgb(int(line.r * 255), int(line.g * 255), int(line.b * 255)), 40);
    EXPECT_TRUE(lit);
}

TEST_F(KLineDrawTest, ABarWithoutSarDrawsNoDotAndNothingLeavesThePanel)
{
    Box(AnalyseKUI::OverlayShort, false);
    Box(AnalyseKUI::OverlaySar, true);
    SetBars({ { 100, 101, 99, 100 }, { 100, 101, 99, 100 } });
    kline->bars[0].sar = 99.6;
    kline->ComputeVisibleRanges();
    LastDrawnPlaces drawn;
    PaintChart();
    const candle::PriceScale s = Scale();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.05f), int(s.Y(99.6f))), Rgb(0xF0, 0xA0, 0x20), 40));
    // The dot was last drawn for the first bar: the second bar, without a
    // value, drew none.
    EXPECT_EQ(drawn.LeftOf(kline->Control("DotPanel")),
              int32_t(float(chart->Left) + 0.5f * kline->barWidth - 0.375f * kline->barWidth));
    EXPECT_LT(drawn.TopOf(kline->Control("DotPanel")), chart->Top + chart->Height);
    // Nothing of the chart below the panel: its sub-chart area stays black.
    int below = 0;
    for (int y = chart->Top + chart->Height; y < 256; ++y)
        for (int x = chart->Left; x < chart->Left + chart->Width; ++x)
            if (!Near(ctx->ReadPixel(x, y), Rgb(0, 0, 0), 2) && below++ < 5)
                ADD_FAILURE() << x << "," << y << " " << std::hex << ctx->ReadPixel(x, y);
    EXPECT_EQ(below, 0);
}

TEST_F(KLineDrawTest, TheCrosshairDateBoxAndTheHighestMarkStayInsideAtTheLeftEdge)
{
    // The first bar holds both the high and the low: only the high is marked.
    SetBars({ { 100, 110, 97, 104 }, { 104, 105, 99, 100 }, { 102, 103, 101, 102 }, { 101, 104, 98, 103 } });
    kline->cursorPoint[0] = 2;
    kline->PickBarAtCursor();
    ASSERT_TRUE(kline->crosshairOn);
    ASSERT_EQ(kline->crosshairIndex, 0);
    {
        LastDrawnPlaces drawn;
        PaintChart();
        EXPECT_EQ(drawn.LeftOf(kline->Control("XPanel")), chart->Left);
        EXPECT_EQ(drawn.LeftOf(kline->Control("MarkLabel")), chart->Left);
        EXPECT_EQ(dynamic_cast<VCLabel*>(kline->Control("MarkLabel"))->Caption, GetText(9, 110.0));
        EXPECT_EQ(drawn.LeftOf(kline->Control("YPanel")), chart->Left + chart->Width);
        // The date box sits under the sub-chart.
        EXPECT_EQ(drawn.TopOf(kline->Control("XPanel")), volume->Top + volume->Height);
    }
    // The slot before the first bar of the series holds nothing to read.
    kline->crosshairIndex = -1;
    PaintChart();
    Frames(0.02f, 1);
}

TEST_F(KLineDrawTest, EventLabelsAlternateAboveAndBelowAndUnknownCodesAreSkipped)
{
    Box(AnalyseKUI::OverlayCalendar, true);
    SetBars({ { 100, 101, 99, 100 }, { 100, 104, 96, 100 }, { 100, 104, 96, 100 }, { 100, 101, 99, 100 } });
    const std::vector<std::string> names = StringSplitter(GetText(175), ',').Pieces();
    ASSERT_GT(names.size(), 1u);
    // Codes 0 and 1 take the first and second looks (text 177).
    kline->bars[1].eventCodes = { 0 };
    kline->bars[2].eventCodes = { 99, 1, -1 };
    LastDrawnPlaces drawn;
    PaintChart();
    const candle::PriceScale s = Scale();
    auto* first = dynamic_cast<VCButton*>(kline->Control("DialogButton0"));
    auto* second = dynamic_cast<VCButton*>(kline->Control("DialogButton1"));
    EXPECT_EQ(first->Caption, names[0]);
    EXPECT_EQ(second->Caption, names[1]);
    EXPECT_LE(drawn.TopOf(first) + first->Height, int(s.Y(104)));
    EXPECT_GE(drawn.TopOf(second), int(s.Y(96)));
}

// ---- the sub-chart, the guide and the full volume pane

TEST_F(KLineDrawTest, EachFunctionButtonReachesItsPainterAndNoBarsShowTheNoDataLabel)
{
    {
        LastDrawnPlaces drawn;
        Paint([this] { kline->PaintSubChart(volume); });
        EXPECT_EQ(drawn.TopOf(kline->Control("NoDataLabel")), volume->Top);
    }
    EXPECT_EQ(dynamic_cast<VCLabel*>(kline->Control("NoDataLabel"))->Caption, GetText(87));

    std::vector<std::array<float, 4>> ohlc;
    for (int i = 0; i < 60; ++i) {
        const float c = 100 + 5 * std::sin(float(i) * 0.4f);
        ohlc.push_back({ c - 1, c + 2, c - 2, c });
    }
    SetBars(ohlc);
    for (size_t i = 0; i < kline->bars.size(); ++i) {
        AnalyseBar& bar = kline->bars[i];
        bar.volume = 1000 + int32_t(i) * 37;
        bar.foreign = bar.investment = bar.selfEmploy = bar.mainforceTotal = int32_t(i % 7) * 50 - 150;
        bar.indexOpen = bar.indexClose = 20000 + float(i);
        bar.indexHigh = bar.indexOpen + 30;
        bar.indexLow = bar.indexOpen - 30;
        bar.turnover = 1 + float(i % 5);
        bar.equivalent = int32_t(i % 4) * 100;
        bar.indicatorValue = int32_t(i % 9) - 4;
    }
    StockInfo::ComputeIndicators(kline->bars, IndicatorVariant::AnalyseK());
    kline->ComputeVisibleRanges();
    for (int32_t kind = 0; kind < AnalyseKUI::kGuideChart; ++kind) {
        SCOPED_TRACE(kind);
        kline->SelectSubChart(kline->Control("FuncButton" + std::to_string(kind)));
        ASSERT_EQ(kline->subChartKind, kind);
        EXPECT_TRUE(volume->Visible);
        EXPECT_FALSE(kline->Control("GuideScrollBar")->Visible);
        Paint([this] { kline->PaintSubChart(volume); });
        const uint64_t drawn = Picture(volume);
        Paint([&] {
            kline->Control("SubDescriptionViewer1")->Draw();
            kline->Panes().DrawPane(kind, volume);
        });
        EXPECT_EQ(drawn, Picture(volume));
    }
    VisualComponent* guide = kline->Control("GuideScrollBar");
    kline->SelectSubChart(kline->Control("FuncButton16"));
    EXPECT_EQ(kline->subChartKind, AnalyseKUI::kGuideChart);
    EXPECT_FALSE(volume->Visible);
    EXPECT_TRUE(guide->Visible);
    kline->seriesHigh = 107;
    kline->seriesLow = 93;
    guide->Left = volume->Left;
    guide->Top = volume->Top;
    guide->Width = volume->Width;
    guide->Height = volume->Height;
    Paint([&] { kline->PaintGuideChart(guide); });
    int candles = 0;
    for (int x = guide->Left; x < guide->Left + guide->Width; ++x)
        for (int y = guide->Top; y < guide->Top + guide->Height; ++y) {
            const uint32_t p = ctx->ReadPixel(x, y);
            candles += Near(p, Rgb(225, 59, 59)) || Near(p, Rgb(49, 169, 49)) ? 1 : 0;
        }
    EXPECT_GT(candles, 0);
    // A flat series has no scale: nothing.
    kline->seriesLow = kline->seriesHigh;
    Paint([&] { kline->PaintGuideChart(guide); });
    int lit = 0;
    for (int x = guide->Left; x < guide->Left + guide->Width; ++x)
        lit += Near(ctx->ReadPixel(x, guide->Top + guide->Height / 2), Rgb(0, 0, 0), 2) ? 0 : 1;
    EXPECT_EQ(lit, 0);
}

TEST_F(KLineDrawTest, AFullVolumePaneWithoutVolumeOrBarsDrawsNothing)
{
    VisualComponent* full = kline->Control("FullVolumePanel");
    full->Left = 8;
    full->Top = 100;
    full->Width = 200;
    full->Height = 100;
    auto lit = [&] {
        int n = 0;
        for (int x = full->Left; x < full->Left + full->Width; ++x)
            n += Near(ctx->ReadPixel(x, full->Top + full->Height - 2), Rgb(0, 0, 0), 2) ? 0 : 1;
        return n;
    };
    Paint([&] { kline->PaintFullVolume(full); });
    EXPECT_EQ(lit(), 0);
    SetBars({ { 100, 101, 99, 100 }, { 100, 101, 99, 100 } });
    Paint([&] { kline->PaintFullVolume(full); });
    EXPECT_GT(lit(), 0);
    for (AnalyseBar& bar : kline->bars)
        bar.volume = 0;
    kline->ComputeVisibleRanges();
    Paint([&] { kline->PaintFullVolume(full); });
    EXPECT_EQ(lit(), 0);
}

// ---- picking, legends and the controls

TEST_F(KLineDrawTest, PickingFindsTheSlotUnderThePointerAmongBarsThatExist)
{
    struct Case {
        size_t bars;
        int32_t first;
        int32_t x;
        bool picked;
        int32_t index;
    } cases[] = {
        { 20, 0, 30, true, 3 },   // on the border of slots 2 and 3: the right one
        { 20, 0, 35, true, 3 },
        { 3, 0, 30, false, 0 },   // slot 3 past the last bar
        { 4, 0, 30, false, 0 },   // slot 3 the last bar: its left edge is no pick
        { 20, 5, -3, true, -1 },  // left of the first slot: the bar before the view
        { 20, 0, -3, true, 0 },   // ... or the first bar of the series
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bars << " bars from " << c.first << ", x " << c.x);
        kline->bars.assign(c.bars, AnalyseBar());
        for (size_t i = 0; i < c.bars; ++i)
            kline->bars[i].close = float(i + 1);
        kline->crosshairOn = false;
        kline->pendingLegendBar = nullptr;
        kline->visibleBarCount = 10;
        auto* bar = dynamic_cast<VCScrollBar*>(kline->Control("ScrollBar0"));
        bar->Max = std::max<int32_t>(0, int32_t(c.bars) - 10);
        bar->Position = c.first;
        kline->barWidth = 10;
        kline->cursorPoint[0] = c.x;
        kline->PickBarAtCursor();
        EXPECT_EQ(kline->crosshairOn, c.picked);
        if (!c.picked)
            continue;
        EXPECT_EQ(kline->crosshairIndex, c.index);
        EXPECT_EQ(kline->pendingLegendBar, &kline->bars[size_t(c.first + c.index)]);
        EXPECT_EQ(kline->crosshairX, int32_t((float(c.index) + 0.5f) * 10));
    }
}

TEST_F(KLineDrawTest, LegendsShowTheChangeTheMarkersAndNoInfinity)
{
    AnalyseBar previous, bar;
    previous.close = 10.0f;
    bar.open = 10.2f;
    bar.close = 10.5f;
    bar.high = 10.6f;
    bar.low = 10.1f;
    VisualComponent* main = kline->Control("SubDescriptionViewer0");
    VisualComponent* sub = kline->Control("SubDescriptionViewer1");
    kline->BuildBarLegend(bar, &previous);
    EXPECT_NE(Joined(main).find("<font color=\"#e13b3b\">+0.50(+5.00%)" + GetText(1) + "</font>"), std::string::npos)
        << Joined(main);
    previous.close = 10.5f;
    kline->BuildBarLegend(bar, &previous);
    EXPECT_NE(Joined(main).find("<font color=\"#ffffff\">0.00(0.00%)</font>"), std::string::npos) << Joined(main);
    // A previous close of 0 has no percent, and nothing infinite.
    previous.close = 0;
    kline->BuildBarLegend(bar, &previous);
    EXPECT_EQ(Joined(main).find("%"), std::string::npos) << Joined(main);
    EXPECT_EQ(Joined(main).find("inf"), std::string::npos);

    // One bar: every marker is the unchanged one; EMA 23 of 0 reads "-".
    Box(AnalyseKUI::OverlayBoll1, true);
    Box(AnalyseKUI::OverlayEma, true);
    bar.bollUpper1 = 11;
    bar.bollLower1 = 10;
    kline->BuildBarLegend(bar, nullptr);
    const std::string line = Joined(main);
    EXPECT_EQ(line.find(GetText(1)), std::string::npos) << line;
    EXPECT_EQ(line.find(GetText(2)), std::string::npos) << line;
    EXPECT_NE(line.find(GetText(9, 11.0) + GetText(3)), std::string::npos) << line;
    EXPECT_NE(line.find("23EMA - "), std::string::npos) << line;

    // Sub-chart legends: BIAS in its colour text, an equivalent without a
    // volume without its share, dealers at 0 empty.
    kline->subChartKind = KindBias;
    kline->BuildBarLegend(bar, nullptr);
    EXPECT_NE(Joined(sub).find(GetText(7033)), std::string::npos) << Joined(sub);
    kline->subChartKind = KindEquivalent;
    bar.equivalent = 300;
    bar.volume = 0;
    kline->BuildBarLegend(bar, nullptr);
    EXPECT_EQ(Joined(sub), "<b>" + GetText(8229, 300) + "</b>");
    kline->subChartKind = KindSelfEmploy;
    bar.selfHedging = 500;
    kline->BuildBarLegend(bar, nullptr);
    EXPECT_EQ(Joined(sub), "<b></b>");
}

TEST_F(KLineDrawTest, AWeekWithoutTheDaysKindFallsBackAndAStripTapPicksTheButtonUnderIt)
{
    kline->SelectSubChart(kline->Control("FuncButton10"));
    ASSERT_EQ(kline->subChartKind, 10);
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kWeekPeriod));
    EXPECT_EQ(kline->subChartKind, 0);
    EXPECT_TRUE(dynamic_cast<VCButton*>(kline->Control("FuncButton0"))->Down);
    ASSERT_EQ(kline->funcStripItems.size(), 11u);
    ASSERT_EQ(kline->checkStripItems.size(), 9u);

    // A tap on the fourth function button of the week (MACD).
    const StripItem& item = kline->funcStripItems[3];
    kline->OnFuncStripPress(item.x + 5, 10);
    kline->OnFuncStripRelease(item.x + 5, 10);
    EXPECT_EQ(kline->subChartKind, 3);
    // A tap on the first check box toggles it.
    auto* first = dynamic_cast<VCCheckBox*>(kline->checkStripItems[0].control);
    const bool was = first->Checked;
    kline->OnCheckStripPress(kline->checkStripItems[0].x + 3, 10);
    kline->OnCheckStripRelease(kline->checkStripItems[0].x + 3, 10);
    EXPECT_NE(first->Checked, was);
}

TEST_F(KLineDrawTest, TheWheelZoomsToTenSlotsKeepsTheNewestBarRightAndPaintsOnlyBarsThatExist)
{
    struct Case {
        size_t bars;
        int32_t visible, first;
        float delta;
        int32_t count, newFirst;
        int32_t slots; // the chart's width shared among
    } cases[] = {
        { 300, 12, 288, 5, 10, 290, 10 }, // never under 10; the newest bar stays right
        { 300, 60, 100, 20, 40, 120, 40 }, // bars right of the view stay right of it
        // 7 bars fill 10 slots and out again to the series, each bar as
        // wide as in the opening window of sixty.
        { 7, 7, 0, 1, 10, 0, 60 },
        { 7, 10, 0, -1, 7, 0, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bars << " bars, " << c.visible << " shown, delta " << c.delta);
        SetBars(std::vector<std::array<float, 4>>(c.bars, { 100, 101, 99, 100 }), c.visible);
        View(c.visible, c.first);
        kline->OnRegionWheel(chart, 10, 10, c.delta);
        EXPECT_EQ(kline->visibleBarCount, c.count);
        EXPECT_EQ(kline->FirstVisible(), c.newFirst);
        EXPECT_TRUE(kline->viewHeld);
        EXPECT_FLOAT_EQ(kline->barWidth, float(chart->Width) / float(c.slots));
        // Every painter walks the view: a short series must not be read past its end.
        kline->crosshairOn = true;
        kline->crosshairIndex = c.count - 1;
        Paint([this] {
            kline->PaintChart(chart);
            kline->PaintSubChart(volume);
            kline->PaintFullVolume(volume);
        });
        kline->crosshairOn = false;
    }
}

TEST_F(KLineDrawTest, ThroughTheControlRootAClickTogglesTheCrosshairADragPansAndTechOpensTypeTen)
{
    kline->Resize(1440, 800);
    Frames(0.02f, 1);
    VisualComponent* mouse = kline->Control("MousePanel");
    const int32_t x = mouse->Left + 200, y = mouse->Top + 100;
    auto press = [&](int32_t from, int32_t to) {
        manager->HandleInput(UIManager::PointerMove, from, y);
        manager->HandleInput(UIManager::LeftDown, from, y);
        for (int32_t at = from; at != to; at += to > from ? 1 : -1)
            manager->HandleInput(UIManager::PointerMove, at, y);
        manager->HandleInput(UIManager::PointerMove, to, y);
        manager->HandleInput(UIManager::LeftUp, to, y);
    };
    // Without bars a click shows nothing.
    press(x, x);
    EXPECT_FALSE(kline->crosshairOn);

    // 80 bars, each closing one higher than the one before; the newest 60 in view.
    kline->bars.assign(80, AnalyseBar());
    for (size_t i = 0; i < kline->bars.size(); ++i) {
        AnalyseBar& bar = kline->bars[i];
        bar.open = bar.high = bar.low = bar.close = 100 + float(i);
    }
    kline->visibleBarCount = 60;
    kline->barWidth = float(kline->Control("ChartPanel")->Width) / 60.0f;
    auto* scroll = dynamic_cast<VCScrollBar*>(kline->Control("ScrollBar0"));
    scroll->Max = 20;
    scroll->Position = 20;
    kline->ComputeVisibleRanges();
    const auto& price = dynamic_cast<VCLabel*>(kline->Control("YLabel"))->Caption;
    const int32_t slot = int32_t(200 / kline->barWidth);

    // One click: the crosshair on the bar under the pointer, its close in the
    // price box; a second click: off again.
    press(x, x);
    ASSERT_TRUE(kline->crosshairOn);
    EXPECT_EQ(kline->crosshairIndex, slot);
    EXPECT_EQ(price, GetText(9, 100.0 + 20 + slot));
    press(x, x);
    EXPECT_FALSE(kline->crosshairOn);
    // A hand that shakes a little still clicks.
    press(x, x + 4);
    EXPECT_TRUE(kline->crosshairOn);
    press(x, x);

    // Dragged right by ten bars the older bars come into view, the crosshair
    // left as it was; dragged past the start the view stops at the first bar.
    press(x, x + int32_t(10 * kline->barWidth));
    EXPECT_FALSE(kline->crosshairOn);
    EXPECT_EQ(kline->FirstVisible(), 10);
    EXPECT_TRUE(kline->viewHeld);
    press(x, x);
    EXPECT_EQ(price, GetText(9, 100.0 + 10 + slot));
    press(x, x);
    press(x, x + int32_t(30 * kline->barWidth));
    EXPECT_EQ(kline->FirstVisible(), 0);
    // And back left to the newest bars.
    press(x + int32_t(30 * kline->barWidth), x - int32_t(5 * kline->barWidth));
    EXPECT_EQ(kline->FirstVisible(), 20);
    EXPECT_FALSE(kline->viewHeld);

    int32_t type = -1;
    std::string code;
    GetFrameHooks().openDetachedWindow = [&](int32_t t, const std::string& c, const std::string&) {
        type = t;
        code = c;
    };
    Click(kline->Control("TechButton"));
    GetFrameHooks().openDetachedWindow = nullptr;
    EXPECT_EQ(type, 10);
    EXPECT_EQ(code, "2330");
}
