#include "chart/AnalyseKPanes.h"

#include "chart/SubChartPainters.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Screen panes: title 20 high and value label 10 high over a pane at
// (100, 100) 200 x 105, so the plot starts 25 below the pane's top.
struct ScreenPaneTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        StringPreset::Table().Clear();
        const bool loaded = StringPreset::LoadDefault();
        GetFileSystem()->ChangeDir("..");
        ASSERT_TRUE(loaded);
        Place(pane, 100, 100, 200, 105);
        Place(title, 100, 100, 200, 20);
        Place(value, 500, 0, 60, 10);
        Place(date, 0, 0, 40, 14);
        Place(chart, 100, 0, 400, 300);
        panes.valueLabel = &value;
        panes.dateLabel = &date;
        panes.title = &title;
        panes.chartPanel = &chart;
        panes.bars = &bars;
        panes.pitch = 20;
    }
    void TearDown() override
    {
        StringPreset::Table().Clear();
        PaneGLTest::TearDown();
    }
    int SlotX(int i) const { return 100 + i * 20 + 10; }

    VisualComponent pane;
    VisualComponent title;
    VisualComponent chart;
    RecordingLabel value;
    RecordingLabel date;
    std::vector<AnalyseBar> bars;
    AnalyseKPanes panes;
};

TEST_F(ScreenPaneTest, PlotAreaAndLabelsOfTheScreenCopies)
{
    // Title 20, value label 15: the plot starts at 127, or 127.5 for the
    // kinds that halve the label exactly (0, 1 and 14).
    Place(pane, 20, 100, 200, 200);
    Place(value, 500, 0, 60, 15);
    bars.resize(3);
    bars[0].equivalent = 1237;
    panes.rangeTop[KindKdj] = 110;
    panes.rangeBottom[KindKdj] = -10;
    panes.rangeTop[KindMarketCandles] = 17002;
    panes.rangeBottom[KindMarketCandles] = 16500;
    panes.rangeTop[KindForeign] = 999999;
    panes.rangeBottom[KindForeign] = -999999;
    panes.rangeTop[KindAtr] = 1.75f;
    panes.rangeBottom[KindAtr] = 0.75f;
    panes.rangeTop[KindBias] = 1;
    panes.rangeBottom[KindBias] = -1;
    panes.rangeTop[KindTurnover] = 4;
    panes.rangeBottom[KindTurnover] = 0;
    panes.volumeMax = 1001;
    panes.equivalentScale = 1238;
    panes.shareScale = 40;
    panes.topPrice = 102.5f;
    panes.bottomPrice = 98.5f;
    struct Case {
        int32_t kind;
        std::vector<std::string> captions;
        std::vector<int32_t> tops;
    };
    const Case cases[] = {
        { KindVolume, { "1001", "500", "0" }, { 120, 206, 292 } },
        { KindMarketCandles, { "17002", "16751", "16500" }, { 120, 206, 292 } },
        { KindKdj, { "80.00", "50.00", "20.00" }, { 163, 206, 249 } },
        { KindForeign, { "999999", "-999999", "0" }, { 120, 293, 206 } },
        { KindAtr, { "1.75", "1.25", "0.75" }, { 120, 206, 293 } },
        { KindBias, { "01", "00", "-1" }, { 120, 206, 293 } },
        { KindTurnover, { "4", "2", "0" }, { 120, 206, 293 } },
        { KindBreakout, { "102", "100", "98" }, { 120, 206, 293 } },
        { KindEquivalent, { "1238", "619", "0" }, { 120, 206, 292 } },
    };
    for (const Case& c : cases) {
        value.drawn.clear();
        panes.count = 0;
        panes.DrawPane(c.kind, &pane);
        EXPECT_EQ(value.Captions(), c.captions) << "kind " << c.kind;
        EXPECT_EQ(value.Tops(), c.tops) << "kind " << c.kind;
    }
}

// Every kind with bars that carry values but no window, or with an empty
// range, draws the grid and nothing else.
TEST_F(ScreenPaneTest, EmptyWindowsAndEmptyRangesDrawTheGridOnly)
{
    bars.resize(12);
    for (size_t i = 0; i < bars.size(); ++i) {
        AnalyseBar& b = bars[i];
        b.close = 100 + float(i % 3);
        b.volume = 50;
        b.k = b.d = 90;
        b.macdOsc = 1;
        b.rsiShort = b.rsiLong = 90;
        b.plusDi = b.minusDi = b.adx = 20;
        b.foreign = b.investment = b.selfEmploy = b.mainforceTotal = b.indicatorValue = 5;
        b.selfHedging = 3;
        b.atr14 = b.bias = b.turnover = 1;
        b.breakout = i % 2 ? 1 : -1;
        b.equivalent = 10;
        b.indexOpen = 100;
        b.indexHigh = 105;
        b.indexLow = 95;
        b.indexClose = 102;
        b.axisLabel = "2024/01";
    }
    panes.volumeMax = 0;
    panes.first = 1;
    for (int32_t window : { 0, 10 }) {
        panes.count = window;
        for (int32_t kind = 0; kind < KindCount; ++kind) {
            // With a window, every range is empty; without one, usable.
            const float top = window ? 5 : 110;
            const float bottom = window ? 5 : -10;
            for (int32_t k = 0; k < KindCount; ++k) {
                panes.rangeTop[k] = top;
                panes.rangeBottom[k] = bottom;
            }
            panes.volumeMax = window ? 0 : 100;
            panes.equivalentScale = window ? 0 : 10;
            panes.shareScale = window ? 0 : 10;
            panes.topPrice = window ? 100 : 110;
            panes.bottomPrice = window ? 100 : 90;
            display->Clear(Black);
            panes.DrawPane(kind, &pane);
            EXPECT_EQ(CountColoured(100, 100, 200, 105), 0) << "kind " << kind << ", window " << window;
        }
    }
}

TEST_F(ScreenPaneTest, EveryPainterStaysInsideItsPane)
{
    // Values far outside every scale, a window wider than the pane, and the
    // chart panel wider still, so nothing is culled at the pane's edge.
    bars.resize(30);
    for (size_t i = 0; i < bars.size(); ++i) {
        AnalyseBar& b = bars[i];
        const float s = i % 2 ? 1 : -1;
        b.close = 100 + 300 * s;
        b.volume = 5000;
        b.volMa5 = b.volMa60 = 9000;
        b.k = 100;
        b.d = 0; // J = 300
        b.macdOsc = 50 * s;
        b.macdSignal = -40 * s;
        b.rsiShort = 150;
        b.rsiLong = -60;
        b.plusDi = 500;
        b.minusDi = -300;
        b.adx = 5;
        b.foreign = b.investment = b.selfEmploy = b.mainforceTotal = b.indicatorValue = int32_t(5000 * s);
        b.selfHedging = int32_t(-9000 * s);
        b.atr14 = 1000 * s;
        b.bias = 500 * s;
        b.turnover = 300 * s;
        b.breakout = int32_t(s);
        b.equivalent = 50000;
        b.indexOpen = 100;
        b.indexHigh = 900;
        b.indexLow = -500;
        b.indexClose = 400 * s;
    }
    panes.first = 0;
    panes.count = 30;
    for (int32_t k = 0; k < KindCount; ++k) {
        panes.rangeTop[k] = 10;
        panes.rangeBottom[k] = -10;
    }
    panes.rangeTop[KindKdj] = 110;
    panes.rangeBottom[KindKdj] = -10;
    panes.rangeTop[KindRsi] = 100;
    panes.rangeBottom[KindRsi] = 0;
    panes.volumeMax = 100;
    panes.shortAverages = panes.longAverages = true;
    panes.equivalentScale = 100;
    panes.shareScale = 10;
    panes.topPrice = 110;
    panes.bottomPrice = 90;
    chart.Width = 1000;
    for (int32_t kind = 0; kind < KindCount; ++kind) {
        display->Clear(Black);
        panes.DrawPane(kind, &pane);
        EXPECT_GT(CountColoured(100, 125, 200, 80), 0) << "kind " << kind << " draws in its pane";
        EXPECT_EQ(CountLit(60, 40, 300, 60), 0) << "above the pane, kind " << kind;
        EXPECT_EQ(CountLit(60, 205, 300, 60), 0) << "below the pane, kind " << kind;
        EXPECT_EQ(CountLit(300, 100, 100, 105), 0) << "right of the pane, kind " << kind;
        EXPECT_EQ(CountLit(60, 100, 40, 105), 0) << "left of the pane, kind " << kind;
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the caller's (absent) clip is back, kind " << kind;
    }
    // A clip in force when the painter runs still holds inside the pane.
    const DisplayRect outer { 0, 0, 200, 720 };
    display->Clear(Black);
    display->SetClipRect(&outer);
    panes.DrawPane(KindVolume, &pane);
    EXPECT_EQ(CountLit(200, 100, 100, 105), 0);
    EXPECT_EQ(display->GetClipRect(), outer);
    display->SetClipRect(nullptr);
}

TEST_F(ScreenPaneTest, MarketCandlesFollowTheIndexOwnRiseAndFall)
{
    // Plot top 125, height 80, range 16500 to 17000 (6.25 values a pixel).
    bars.resize(4);
    const float opens[] = { 16600, 16900, 16750, 0 };
    const float closes[] = { 16900, 16600, 16750, 16900 };
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].indexOpen = opens[i];
        bars[i].indexClose = closes[i];
        bars[i].indexHigh = 16950;
        bars[i].indexLow = 16550;
    }
    panes.rangeTop[KindMarketCandles] = 17000;
    panes.rangeBottom[KindMarketCandles] = 16500;
    panes.count = 4;
    Place(value, 500, 0, 60, 10);
    panes.DrawMarketCandlePane(&pane);
    // 16900 lies at 125 + 16 = 141, 16600 at 189, 16550 (the low) at 197.
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 165), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 5, 165), FallingPixel));
    // Unchanged: white, one pixel high at 16750 (165).
    EXPECT_TRUE(Near(Pixel(SlotX(2) - 5, 165), WhitePixel));
    EXPECT_TRUE(Near(Pixel(SlotX(2) - 5, 160), Black, 2));
    // Open 0: the body runs from the low up to the close, red.
    EXPECT_TRUE(Near(Pixel(SlotX(3) - 5, 194), RisingPixel));
    // The wick: one pixel at the centre, over the high-low span.
    // It spans 109.5 to 110.5: one of the two pixel columns it halves.
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 1, 135), RisingPixel) || Near(Pixel(SlotX(0), 135), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 135), Black, 2));
}

TEST_F(ScreenPaneTest, HistogramColumnsRiseAndHangFromTheZeroLine)
{
    // Plot top 125, height 80; scale +-100: zero line at 165.
    bars.resize(4);
    const int32_t values[] = { 100, -50, 1, 0 };
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].selfEmploy = values[i];
        bars[i].selfHedging = 49;
    }
    panes.rangeTop[KindSelfEmploy] = 100;
    panes.rangeBottom[KindSelfEmploy] = -100;
    panes.count = 4;
    ChartPalette::Instance().Set(ChartPalette::kHedge, { 1, 1, 0, 1 });
    panes.DrawSelfEmployPane(&pane);
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 127), RisingPixel)) << "a value of max reaches the top line";
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 170), Black, 2));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 5, 180), FallingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 5, 190), Black, 2));
    EXPECT_EQ(CountColoured(SlotX(2) - 7, 150, 14, 14), 0) << "under a pixel: no column";
    // The hedging line at 49: y 145.4.
    EXPECT_TRUE(Near(Pixel(SlotX(2), 145), Rgb(255, 255, 0)));
}

TEST_F(ScreenPaneTest, BreakoutReversalAddsAColumnInTheOldStateColour)
{
    // Price 90 to 110 over the plot's 80 pixels from 125: 4 pixels a unit.
    bars.resize(3);
    const float closes[] = { 100, 104, 96 };
    const int32_t states[] = { 0, 1, -1 };
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = closes[i];
        bars[i].breakout = states[i];
    }
    panes.topPrice = 110;
    panes.bottomPrice = 90;
    panes.count = 3;
    panes.DrawBreakoutPane(&pane);
    // The first bar of the series gets no column.
    EXPECT_EQ(CountColoured(SlotX(0) - 7, 126, 14, 78), 0);
    // Bar 1: red from 100 (165) up to 104 (149).
    EXPECT_TRUE(Near(Pixel(SlotX(1), 157), RisingPixel));
    // Bar 2: green from 104 (149) down to 96 (181), and over it the red
    // reversal column from 104 to 100 (149 to 165).
    EXPECT_TRUE(Near(Pixel(SlotX(2), 157), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(2), 175), FallingPixel));
}

TEST_F(ScreenPaneTest, EquivalentColumnsAndShareLine)
{
    bars.resize(3);
    bars[0].equivalent = 100; // the scale: a full column
    bars[0].volume = 500;     // 20 per cent of 40: the line at mid-height
    bars[1].equivalent = 0;   // flat column, no line point
    bars[1].volume = 500;
    bars[2].equivalent = 50;
    bars[2].volume = 250;
    panes.equivalentScale = 100;
    panes.shareScale = 40;
    panes.count = 3;
    ChartPalette::Instance().Set(ChartPalette::kShare, { 1, 0, 1, 1 });
    panes.DrawEquivalentPane(&pane);
    // Plot from 125 to 205 (80 high).
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 130), WhitePixel));
    EXPECT_TRUE(Near(Pixel(SlotX(2) - 5, 190), WhitePixel));
    EXPECT_TRUE(Near(Pixel(SlotX(2) - 5, 160), Black, 2));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 5, 190), Black, 2)) << "equivalent 0: a flat column";
    // Bar 1 adds no point: the line at 20 per cent (y 165) joins bars 0 and 2
    // across it.
    auto line = [&](int x) { return Near(Pixel(x, 165), Rgb(255, 0, 255)) || Near(Pixel(x, 164), Rgb(255, 0, 255)); };
    EXPECT_TRUE(line(SlotX(0) + 5));
    EXPECT_TRUE(line(SlotX(1)));
}

TEST_F(ScreenPaneTest, SlotsBeyondTheChartPanelAndTheSeriesFirstBarAreLeftOut)
{
    // Slot centres 10, 30, 50, 70 from the pane's left edge; a chart panel
    // 50 wide keeps slot 2 (it starts at 40) and drops slot 3 (starts at 60).
    bars.resize(4);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = 100 + float(i);
        bars[i].volume = 10;
        bars[i].atr14 = i == 0 ? 0 : 5;
    }
    chart.Width = 50;
    panes.count = 4;
    panes.volumeMax = 10;
    panes.DrawVolumePane(&pane);
    EXPECT_TRUE(Near(Pixel(SlotX(2), 150), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(3), 150), Black, 2));
    // The single lines also keep a slot starting up to half a pixel past the
    // panel (slot 3 starts at 3 x 20.1 = 60.3 with a panel of 60) and never
    // plot the series' first bar: the ATR line at 5 joins slots 1 to 3 only.
    display->Clear(Black);
    chart.Width = 60;
    panes.pitch = 20.1f;
    panes.rangeTop[KindAtr] = 10;
    panes.rangeBottom[KindAtr] = 0;
    panes.DrawAtrPane(&pane);
    // The plot runs from 125 to 205: 5 lies at 165, on the middle grid line.
    auto lit = [&](int x) { return Near(Pixel(x, 165), Rgb(232, 245, 137)) || Near(Pixel(x, 164), Rgb(232, 245, 137)); };
    EXPECT_FALSE(lit(110)) << "slot 0";
    EXPECT_TRUE(lit(132)) << "just right of slot 1";
    EXPECT_TRUE(lit(168)) << "just left of slot 3";
}

TEST_F(ScreenPaneTest, CrosshairReadsOutTheSelectedBar)
{
    bars.resize(5);
    bars[3].close = 110;
    bars[3].dateText2 = "2024/03/15A"; // 11 characters
    bars[4].close = 90;
    bars[4].dateText2 = "2024/03/18"; // 10
    VCLabel price, dateOut;
    panes.priceLabel = &price;
    panes.crosshairDateLabel = &dateOut;
    panes.topPrice = 110;
    panes.bottomPrice = 90;
    panes.first = 3;
    panes.selectedOffset = 0;
    panes.UpdateCrosshairReadout();
    EXPECT_EQ(panes.selectedBar, &bars[3]);
    EXPECT_EQ(price.Caption, "110.00");
    EXPECT_EQ(dateOut.Caption, "03/15A");
    EXPECT_EQ(panes.crosshairX, 10) << "half the pitch";
    EXPECT_EQ(panes.crosshairY, 0) << "the top price";
    panes.selectedOffset = 1;
    panes.UpdateCrosshairReadout();
    EXPECT_EQ(dateOut.Caption, "2024/03/18");
    EXPECT_EQ(panes.crosshairX, 30);
    EXPECT_EQ(panes.crosshairY, 300) << "the bottom price: the chart panel's height";
}

} // namespace
