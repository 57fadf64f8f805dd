// The K-line panel and the guide drawn on a real GL context.

#include "TechChartFixture.h"

#include "chart/CandlePanel.h"
#include "ui/ChartPalette.h"

#include <array>

namespace {

uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
}

bool Near(uint32_t actual, uint32_t expected, int tolerance = 4)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((actual >> shift) & 255) - int((expected >> shift) & 255)) > tolerance)
            return false;
    return true;
}

struct PaintTest : TechChartTest {
    // Bars of open, high, low, close; the window shows all of them.
    void SetBars(const std::vector<std::array<float, 4>>& ohlc)
    {
        Show("2330", ViewTechUI::kDayPeriod);
        // Inside the test context's 256 x 256 pixels.
        for (VisualComponent* panel : { view->m_chartPanel, view->m_volumePanel }) {
            panel->Left = 8;
            panel->Top = 24;
            panel->Width = 220;
            panel->Height = 200;
        }
        auto& bars = view->MutableBars();
        bars.assign(ohlc.size(), ChartBar());
        for (size_t i = 0; i < ohlc.size(); ++i) {
            bars[i].open = ohlc[i][0];
            bars[i].high = ohlc[i][1];
            bars[i].low = ohlc[i][2];
            bars[i].close = ohlc[i][3];
            bars[i].volume = 100;
        }
        view->m_visibleCount = int32_t(ohlc.size());
        view->m_barWidth = ohlc.empty() ? 0 : float(view->m_chartPanel->Width) / float(ohlc.size());
        view->m_scrollBar0->Position = 0;
        view->UpdateWindow();
    }
    void Paint()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        view->PaintChart(view->m_chartPanel);
        display->EndFrame();
    }
    // The price scale the panel drew with.
    candle::PriceScale Scale() const
    {
        const VisualComponent* p = view->m_chartPanel;
        const int32_t m = view->m_numLabel->Height / 2 + view->m_legendViewers[0]->Height;
        return { float(p->Top + m), float(p->Height - m), view->PriceTop(), view->PriceBottom() };
    }
    int SlotX(int i, float share) const
    {
        return int(float(view->m_chartPanel->Left) + (float(i) + 0.5f + share) * view->BarWidth());
    }
};

TEST_F(PaintTest, CandlesRiseRedFallGreenAndADojiIsOneWhitePixelHigh)
{
    SetBars({ { 100, 105, 99, 104 }, { 104, 105, 99, 100 }, { 102, 103, 101, 102 } });
    Paint();
    const candle::PriceScale s = Scale();
    // Off the wick, in the body.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.3f), int(s.Y(102))), Rgb(225, 59, 59)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0.3f), int(s.Y(102))), Rgb(49, 169, 49)));
    // Beside the body: nothing of the candle.
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(0, 0.45f), int(s.Y(102))), Rgb(225, 59, 59)));

    int white = 0;
    for (int y = int(s.Y(103)) - 2; y <= int(s.Y(101)) + 2; ++y)
        white += Near(ctx->ReadPixel(SlotX(2, 0.3f), y), Rgb(255, 255, 255)) ? 1 : 0;
    EXPECT_GE(white, 1);
    EXPECT_LE(white, 2);
    // The wick runs from high to low.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0), int(s.Y(102.5f))), Rgb(255, 255, 255)));
}

TEST_F(PaintTest, TheVolumeOfTheLargestBarReachesTheMiddleOfThePanel)
{
    // The first candle sits at the bottom, clear of the overlay's top.
    SetBars({ { 100, 101, 99, 100 }, { 200, 201, 199, 200 }, { 200, 201, 199, 200 } });
    view->MutableBars()[0].volume = view->VolumeMax();
    Paint();
    const VisualComponent* p = view->m_chartPanel;
    const int mid = p->Top + p->Height / 2;
    const uint32_t below = ctx->ReadPixel(SlotX(0, 0.3f), mid + 2);
    EXPECT_TRUE(Near(below, Rgb(8, 84, 103), 6)) << std::hex << below;
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(0, 0.3f), mid - 3), Rgb(8, 84, 103), 6));
}

TEST_F(PaintTest, AHighAndLowOnTheLeftmostSlotShowOnlyTheHighMarkInsideThePanel)
{
    std::vector<std::array<float, 4>> bars(60, { 100, 101, 99, 100 });
    bars[0] = { 100, 200, 50, 100 };
    SetBars(bars);
    ASSERT_EQ(view->HighBarIndex(), 0);
    ASSERT_EQ(view->LowBarIndex(), 0);
    view->m_markLabel->Left = -1;
    Paint();
    auto* mark = dynamic_cast<VCLabel*>(view->m_markLabel);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Caption, "200");
    EXPECT_GE(mark->Left, view->m_chartPanel->Left);
}

TEST_F(PaintTest, NoSarDotAtPriceZero)
{
    SetBars({ { 100, 105, 99, 104 }, { 104, 105, 99, 100 }, { 102, 103, 101, 102 } });
    view->MutableBars()[0].sar = 101;
    view->OverlayBox(ViewTechUI::OverlaySar)->Checked = true;
    Paint();
    // The dot of the first bar was the last drawn: the later bars have no SAR yet.
    const VisualComponent* p = view->m_chartPanel;
    EXPECT_GT(view->m_dotPanel->Top, p->Top);
    EXPECT_LT(view->m_dotPanel->Top, p->Top + p->Height);
    EXPECT_LT(view->m_dotPanel->Left, SlotX(1, -0.5f));
}

TEST_F(PaintTest, ShortFlatOrEmptySeriesDrawWithoutFault)
{
    // Empty, one bar, flat: the grid and labels only, nothing divides by zero.
    for (const auto& ohlc : std::vector<std::vector<std::array<float, 4>>> {
             {}, { { 100, 100, 100, 100 } }, { { 100, 100, 100, 100 }, { 100, 100, 100, 100 } } }) {
        SetBars(ohlc);
        view->SetCursorMode(true);
        Paint();
        VisualComponent guide;
        guide.Left = 10;
        guide.Top = 10;
        guide.Width = 200;
        guide.Height = 40;
        display->BeginFrame();
        view->PaintGuide(&guide);
        display->EndFrame();
    }
}

TEST_F(PaintTest, OneBarFillsTheGuide)
{
    SetBars({ { 100, 110, 90, 105 } });
    view->m_seriesHigh = 110;
    view->m_seriesLow = 90;
    VisualComponent guide;
    guide.Left = 20;
    guide.Top = 20;
    guide.Width = 200;
    guide.Height = 40;
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->PaintGuide(&guide);
    display->EndFrame();
    // Body from 105 (y 30) to 100 (y 40), across the whole width.
    for (int x : { 21, 120, 218 })
        EXPECT_TRUE(Near(ctx->ReadPixel(x, 35), Rgb(225, 59, 59))) << x;
    EXPECT_FALSE(Near(ctx->ReadPixel(21, 25), Rgb(225, 59, 59)));
    // The wick, one pixel wide on the centre.
    EXPECT_TRUE(Near(ctx->ReadPixel(119, 25), Rgb(225, 59, 59)) || Near(ctx->ReadPixel(120, 25), Rgb(225, 59, 59)));

    // A flat series has no range: nothing.
    view->m_seriesLow = 110;
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->PaintGuide(&guide);
    display->EndFrame();
    EXPECT_TRUE(Near(ctx->ReadPixel(120, 35), Rgb(0, 0, 0)));
}

} // namespace

namespace {

struct PanesTest : PaintTest {
    void PaintPanes()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        view->PaintPanes(view->m_volumePanel);
        display->EndFrame();
    }
    int Count(int x, int y, int w, int h, uint32_t colour)
    {
        const std::vector<uint8_t> p = ctx->ReadRect(x, y, w, h);
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += Near(Rgb(p[i], p[i + 1], p[i + 2]), colour, 6) ? 1 : 0;
        return n;
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        PaintTest::TearDown();
    }
};

// A hedging value far past the dealers' scale stays inside its pane; the
// foreign bars stand on the zero line of theirs.
TEST_F(PanesTest, EachPaneKeepsItsDrawingInsideItsPlot)
{
    SetBars({ { 100, 101, 99, 100 }, { 100, 101, 99, 100 }, { 100, 101, 99, 100 } });
    auto& bars = view->MutableBars();
    const int32_t self[3] = { 100, -50, 0 }, foreign[3] = { 0, 300, 0 };
    for (int i = 0; i < 3; ++i) {
        bars[i].selfEmploy = self[i];
        bars[i].selfHedging = 1000;
        bars[i].foreign = foreign[i];
    }
    view->UpdateWindow();
    ChartPalette::Instance().Set(ChartPalette::kHedge, { 1, 0, 1, 1 });
    view->m_paneKinds.assign({ ViewTechUI::PaneForeign, ViewTechUI::PaneDealers });
    PaintPanes();

    const VisualComponent* panel = view->m_volumePanel;
    const int half = panel->Height / 2;
    const uint32_t magenta = Rgb(255, 0, 255);
    // The hedge line lies far above the dealers' pane: drawn nowhere.
    EXPECT_EQ(Count(panel->Left, 0, panel->Width, panel->Top + panel->Height, magenta), 0);
    // The foreign pane (top half) has its one rising bar, the dealers' pane
    // (bottom half) one rising and one falling bar.
    const uint32_t red = Rgb(225, 59, 59), green = Rgb(49, 169, 49);
    EXPECT_GT(Count(SlotX(1, -0.3f), panel->Top, 4, half, red), 0);
    EXPECT_EQ(Count(panel->Left, panel->Top + half, panel->Width, panel->Height - half, red) > 0, true);
    EXPECT_GT(Count(SlotX(1, -0.3f), panel->Top + half, 4, panel->Height - half, green), 0);
    EXPECT_EQ(Count(panel->Left, panel->Top, panel->Width, half, green), 0);
}

// The MACD histogram is not part of its scale: a bar larger than the DIF
// and signal values stays inside the pane; a KD J far past 110 too.
TEST_F(PanesTest, OscillatorsBeyondTheirScaleStayInTheirPane)
{
    SetBars({ { 100, 101, 99, 100 }, { 100, 101, 99, 100 }, { 100, 101, 99, 100 } });
    auto& bars = view->MutableBars();
    for (ChartBar& bar : bars) {
        bar.macdSignal = 1;
        bar.macdOsc = 0.5f;
        bar.k = 90;
        bar.d = 10; // J = 250
    }
    bars[1].macdOsc = 50;
    view->UpdateWindow();
    for (size_t n = 0; n < ChartPalette::kSize; ++n)
        ChartPalette::Instance().Set(n, { 1, 0, 1, 1 });
    view->m_paneKinds.assign({ ViewTechUI::PaneKd, ViewTechUI::PaneMacd });
    PaintPanes();
    const VisualComponent* panel = view->m_volumePanel;
    const int half = panel->Height / 2;
    const uint32_t red = Rgb(225, 59, 59), magenta = Rgb(255, 0, 255);
    // Above the panes nothing; the MACD bar is drawn up to its pane's top.
    EXPECT_EQ(Count(0, 0, 256, panel->Top, red), 0);
    EXPECT_EQ(Count(0, 0, 256, panel->Top, magenta), 0);
    EXPECT_GT(Count(SlotX(1, -0.3f), panel->Top + half, 4, panel->Height - half, red), 0);
    // The KD pane ends above the MACD pane's legend row: the J line stops there.
    EXPECT_GT(Count(panel->Left, panel->Top, panel->Width, half, magenta), 0);
}

TEST_F(PanesTest, AnEmptySeriesDrawsNoPane)
{
    SetBars({});
    view->m_paneKinds.assign({ ViewTechUI::PaneForeign, ViewTechUI::PaneAtr, ViewTechUI::PaneBias });
    PaintPanes();
    const VisualComponent* panel = view->m_volumePanel;
    EXPECT_EQ(Count(panel->Left, panel->Top, panel->Width, panel->Height, Rgb(76, 76, 76)), 0);
}

} // namespace
