// The K-line panel and the guide drawn on a real GL context.

#include "TechChartFixture.h"

#include "chart/CandlePanel.h"
#include "graphics/controls/VCBitPanel.h"
#include "support/PlaceWatch.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using gltest::Near;
using gltest::Rgb;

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

// The panel keeps its candles and overlays from one frame to the next: what
// a quote changes in the live bar must still show in the next frame.
TEST_F(PaintTest, AQuoteMovesTheLastCandleOfAChartAlreadyDrawn)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    // The days through the data center, so that the quote's rebuild finds them.
    SetBars({ { 100, 110, 90, 100 }, { 100, 110, 90, 100 }, { 100, 100, 100, 100 } });
    for (const char* date : { "20240502", "20240503", "20240506" }) {
        auto day = Day(date, 100);
        if (std::string(date) != "20240506") {
            day->high = 110;
            day->low = 90;
        }
        center->dailyKLine.Add(day.Detach());
    }
    view->RebuildBars();
    ASSERT_EQ(view->Bars().size(), 3u);
    ASSERT_EQ(view->Bars().back().dateText2, "2024/05/06");
    view->UpdateWindow();
    view->OverlayBox(ViewTechUI::OverlayShort)->Checked = true;
    view->m_subscribedId = "sub-2330";
    Paint();
    const candle::PriceScale before = Scale();
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(2, 0.3f), int(before.Y(103))), Rgb(225, 59, 59)));
    Paint(); // a frame at rest in between

    FeedQuote("2330", "105.00,5,9000,100.00,20240506103000,100.00,105.00");
    UIMessage quote = UIMessage::WithText(QuoteMessage::kQuote, "sub-2330", 0);
    bool handled = false;
    view->OnMessage(quote, handled);
    view->Update(0.016f);
    ASSERT_EQ(view->Bars().size(), 3u);
    ASSERT_FLOAT_EQ(view->Bars().back().close, 105);
    // The rebuild gave three bars the opening window's narrow width: the
    // fixture's wide slots again, so the candle's pixels can be read.
    view->m_barWidth = float(view->m_chartPanel->Width) / 3.0f;
    Paint();
    // On the same scale, so only the bar's own values tell the frames apart.
    const candle::PriceScale after = Scale();
    ASSERT_EQ(after.priceTop, before.priceTop);
    ASSERT_EQ(after.priceBottom, before.priceBottom);
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.3f), int(after.Y(103))), Rgb(225, 59, 59)));
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(2, 0.3f), int(after.Y(107))), Rgb(225, 59, 59)));

    // Scrolling the window by a bar puts other bars in the same slots.
    view->MutableBars().insert(view->MutableBars().begin(), ChartBar(view->Bars()[0]));
    view->m_scrollBar0->Max = 1;
    view->m_scrollBar0->Position = 1;
    Paint();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.3f), int(after.Y(103))), Rgb(225, 59, 59)));
    view->m_scrollBar0->Position = 0;
    Paint();
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(2, 0.3f), int(after.Y(103))), Rgb(225, 59, 59)));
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

    // Bars kept in shares are drawn in the scale's lots: the share count of
    // the axis top reaches the middle too, not a thousand times past it.
    for (ChartBar& bar : view->MutableBars()) {
        bar.volumeInShares = true;
        bar.volume = 100000;
    }
    view->UpdateWindow();
    view->MutableBars()[0].volume = (view->VolumeMax() - 1) * 1000;
    Paint();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.3f), mid + 2), Rgb(8, 84, 103), 6));
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(0, 0.3f), mid - 3), Rgb(8, 84, 103), 6));
}

TEST_F(PaintTest, AHighAndLowOnTheLeftmostSlotShowOnlyTheHighMarkInsideThePanel)
{
    std::vector<std::array<float, 4>> bars(60, { 100, 101, 99, 100 });
    bars[0] = { 100, 200, 50, 100 };
    SetBars(bars);
    ASSERT_EQ(view->HighBarIndex(), 0);
    ASSERT_EQ(view->LowBarIndex(), 0);
    LastDrawnPlaces drawn;
    Paint();
    auto* mark = dynamic_cast<VCLabel*>(view->m_markLabel);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Caption, "200");
    EXPECT_GE(drawn.LeftOf(mark), view->m_chartPanel->Left);
}

TEST_F(PaintTest, NoSarDotAtPriceZero)
{
    SetBars({ { 100, 105, 99, 104 }, { 104, 105, 99, 100 }, { 102, 103, 101, 102 } });
    view->MutableBars()[0].sar = 101;
    view->OverlayBox(ViewTechUI::OverlaySar)->Checked = true;
    LastDrawnPlaces drawn;
    Paint();
    // The dot of the first bar was the last drawn: the later bars have no SAR yet.
    const VisualComponent* p = view->m_chartPanel;
    EXPECT_GT(drawn.TopOf(view->m_dotPanel), p->Top);
    EXPECT_LT(drawn.TopOf(view->m_dotPanel), p->Top + p->Height);
    EXPECT_LT(drawn.LeftOf(view->m_dotPanel), SlotX(1, -0.5f));
}

TEST_F(PaintTest, ShortFlatOrEmptySeriesDrawWithoutFault)
{
    // Pixels of a rectangle within a few steps of a colour.
    auto count = [this](int x, int y, int w, int h, uint32_t colour) {
        const std::vector<uint8_t> p = ctx->ReadRect(x, y, w, h);
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += Near(Rgb(p[i], p[i + 1], p[i + 2]), colour, 6) ? 1 : 0;
        return n;
    };
    const uint32_t red = Rgb(225, 59, 59), green = Rgb(49, 169, 49);
    // Empty, one bar, two bars, all at one price: nothing divides by zero.
    for (size_t n : { 0u, 1u, 2u }) {
        SetBars(std::vector<std::array<float, 4>>(n, { 100, 100, 100, 100 }));
        view->SetCursorMode(true);
        Paint();
        const VisualComponent* p = view->m_chartPanel;
        // No candle rises or falls.
        EXPECT_EQ(count(p->Left, p->Top, p->Width, p->Height, red), 0) << n;
        EXPECT_EQ(count(p->Left, p->Top, p->Width, p->Height, green), 0) << n;
        if (n > 0) {
            // The price lies inside a scale of its own, with its grid lines
            // and labels that read as numbers.
            EXPECT_GT(view->PriceTop(), 100.0f) << n;
            EXPECT_LT(view->PriceBottom(), 100.0f) << n;
            auto* label = dynamic_cast<VCLabel*>(view->m_numLabel);
            ASSERT_NE(label, nullptr);
            char* end = nullptr;
            const float lowest = std::strtof(label->Caption.c_str(), &end); // the lowest label, drawn last
            EXPECT_NE(end, label->Caption.c_str()) << "no number: " << label->Caption;
            EXPECT_TRUE(std::isfinite(lowest)) << label->Caption;
            EXPECT_GT(count(p->Left, p->Top, p->Width, p->Height, Rgb(76, 76, 76)), p->Width) << n;
        }
        // The guide has no range to draw: it stays empty.
        VisualComponent guide;
        guide.Left = 10;
        guide.Top = 10;
        guide.Width = 200;
        guide.Height = 40;
        display->Clear(0xFF000000);
        display->BeginFrame();
        view->PaintGuide(&guide);
        display->EndFrame();
        EXPECT_EQ(count(guide.Left, guide.Top, guide.Width, guide.Height, Rgb(0, 0, 0)), guide.Width * guide.Height)
            << n;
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

// The panes keep their shapes between frames: a value of a bar changed in
// place after a frame shows in the next one, and putting it back brings back
// the first picture; so does a palette colour.
TEST_F(PanesTest, AValueChangedInPlaceRedrawsEachKeptPane)
{
    struct Case {
        int32_t kind;
        void (*set)(ChartBar&, float);
        size_t colour; // the palette entry of a line the pane draws
    };
    const Case cases[] = {
        { ViewTechUI::PaneKd, [](ChartBar& b, float v) { b.k = v; }, ChartPalette::kKdK },
        { ViewTechUI::PaneRsi, [](ChartBar& b, float v) { b.rsiShort = v; }, ChartPalette::kRsiShort },
        { ViewTechUI::PaneMacd, [](ChartBar& b, float v) { b.macdSignal = v - 50; }, ChartPalette::kMacdSignal },
        { ViewTechUI::PaneDmi, [](ChartBar& b, float v) { b.minusDi = 100 - v; }, ChartPalette::kMinusDi },
        { ViewTechUI::PaneDealers, [](ChartBar& b, float v) { b.selfHedging = int32_t(v); }, ChartPalette::kHedge },
    };
    auto picture = [this] {
        const VisualComponent* p = view->m_volumePanel;
        return ctx->ReadRect(p->Left, p->Top, p->Width, p->Height);
    };
    for (const Case& c : cases) {
        SetBars(std::vector<std::array<float, 4>>(6, { 100, 101, 99, 100 }));
        // Values from 20 to 80 set the scales; the third bar's then moves within them.
        auto& bars = view->MutableBars();
        for (size_t i = 0; i < bars.size(); ++i) {
            c.set(bars[i], i % 2 ? 80.0f : 20.0f);
            bars[i].d = bars[i].rsiLong = bars[i].plusDi = bars[i].adx = 50;
            bars[i].macdOsc = 10;
            bars[i].selfEmploy = 30;
        }
        view->UpdateWindow();
        view->m_paneKinds.assign({ c.kind });
        PaintPanes();
        const std::vector<uint8_t> first = picture();
        c.set(bars[2], 60);
        PaintPanes();
        EXPECT_TRUE(picture() != first) << "pane kind " << c.kind << ": the moved value";
        c.set(bars[2], 20);
        PaintPanes();
        EXPECT_TRUE(picture() == first) << "pane kind " << c.kind << ": the value put back";
        ChartPalette::Instance().Set(c.colour, { 1, 0, 1, 1 });
        PaintPanes();
        EXPECT_TRUE(picture() != first) << "pane kind " << c.kind << ": the colour";
        ChartPalette::Instance().Reset();
    }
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

namespace {

struct PlacementTest : PanesTest {
    // Flat bars at 100 with one wide bar for a price range; every overlay off.
    void FlatBars(size_t n, int32_t visible, int32_t position)
    {
        std::vector<std::array<float, 4>> ohlc(n, { 100, 101, 99, 100 });
        SetBars(ohlc);
        for (ChartBar& bar : view->MutableBars())
            bar.volume = 0;
        for (const StripItem& item : view->CheckStrip())
            if (auto* box = dynamic_cast<VCCheckBox*>(item.control))
                box->Checked = false;
        view->m_visibleCount = visible;
        view->m_barWidth = float(view->m_chartPanel->Width) / float(visible);
        view->m_scrollBar0->Max = int32_t(n) - visible;
        view->m_scrollBar0->Position = position;
        view->UpdateWindow();
    }
    static bool Reddish(uint32_t p)
    {
        const int r = int(p & 255), g = int((p >> 8) & 255);
        return r > 60 && g * 2 < r;
    }
    static bool Greenish(uint32_t p)
    {
        const int r = int(p & 255), g = int((p >> 8) & 255);
        return g > 60 && r * 2 < g;
    }
    // The first and last x of a row (pane-relative) whose pixel passes `test`; -1 when none.
    std::pair<int, int> Span(int y, bool (*test)(uint32_t))
    {
        const VisualComponent* p = view->m_volumePanel;
        int first = -1, last = -1;
        for (int x = 0; x < p->Width; ++x)
            if (test(ctx->ReadPixel(p->Left + x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return { first, last };
    }
};

// 130 bars, the window on the newest 120: each average's marker stands under
// the oldest bar of its newest N bars, and only where that bar has the average.
TEST_F(PlacementTest, DeductionMarkersStandUnderTheOldestBarOfEachNewestAverage)
{
    FlatBars(130, 120, 10);
    const int periods[6] = { 5, 10, 20, 60, 120, 240 };
    float ChartBar::*fields[6] = { &ChartBar::ma5, &ChartBar::ma10, &ChartBar::ma20,
                                   &ChartBar::ma60, &ChartBar::ma120, &ChartBar::ma240 };
    auto& bars = view->MutableBars();
    for (size_t i = 0; i < bars.size(); ++i)
        for (int a = 0; a < 6; ++a)
            if (int(i) >= periods[a] - 1)
                bars[i].*fields[a] = 100;
    const VCColor colours[6] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 },
                                 { 1, 1, 0, 1 }, { 0, 1, 1, 1 }, { 1, 0, 1, 1 } };
    for (int a = 0; a < 6; ++a)
        ChartPalette::Instance().Set(ChartPalette::kAverage5 + size_t(a), colours[a]);
    view->OverlayBox(ViewTechUI::OverlayShort)->Checked = true;
    view->OverlayBox(ViewTechUI::OverlayLong)->Checked = true;
    // The marker is the layout's picture, tinted.
    auto* marker = dynamic_cast<VCBitPanel*>(view->m_trianglePanel);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->Glyph.Bitmap, nullptr);
    Paint();

    const VisualComponent* p = view->m_chartPanel;
    const int y = p->Top + p->Height - 2;
    auto markerAt = [&](int index) {
        const int x = p->Left + int((float(index - 10) + 0.5f) * view->BarWidth());
        return ctx->ReadPixel(x, y);
    };
    const struct {
        int index;
        uint32_t colour;
    } expected[] = { { 125, Rgb(255, 0, 0) }, { 120, Rgb(0, 255, 0) }, { 110, Rgb(0, 0, 255) },
                     { 70, Rgb(255, 255, 0) } };
    for (const auto& e : expected)
        EXPECT_TRUE(Near(markerAt(e.index), e.colour, 8)) << e.index << " " << std::hex << markerAt(e.index);
    // MA120's bar (index 10, the window's first) has no 120-bar average; MA240 has no bar.
    int strays = 0;
    for (int x = p->Left; x < p->Left + p->Width; ++x) {
        const uint32_t px = ctx->ReadPixel(x, y);
        strays += Near(px, Rgb(0, 255, 255), 8) || Near(px, Rgb(255, 0, 255), 8);
    }
    EXPECT_EQ(strays, 0);
}

// A 40-pixel date label over 5-pixel slots: a second labelled bar 4 slots
// on gets no separator, 8 slots on it does.
TEST_F(PlacementTest, DateLabelsKeepOneLabelWidthApart)
{
    const struct {
        int second;
        bool drawn;
    } cases[] = { { 6, false }, { 10, true } };
    for (const auto& c : cases) {
        FlatBars(44, 44, 0); // 220 / 44 = 5 pixels a slot
        view->m_dateLabel->Width = 40;
        auto& bars = view->MutableBars();
        bars[2].axisLabel = "05/02";
        bars[size_t(c.second)].axisLabel = "05/10";
        Paint();
        const VisualComponent* p = view->m_chartPanel;
        const int y = p->Top + p->Height - 3;
        auto separator = [&](int slot) {
            return Near(ctx->ReadPixel(p->Left + int((float(slot) + 0.5f) * 5), y), Rgb(76, 76, 76), 3);
        };
        EXPECT_TRUE(separator(2)) << c.second;
        EXPECT_EQ(separator(c.second), c.drawn) << c.second;
    }
}

// Three period labels in one window (5-pixel slots, 40-pixel labels): each
// shows under the panel centred on its own divider, and nothing is drawn
// in the gaps between them.
TEST_F(PlacementTest, EachDateLabelShowsUnderItsOwnDivider)
{
    FlatBars(44, 44, 0);
    VisualComponent* date = view->m_dateLabel;
    ASSERT_NE(date, nullptr);
    date->Width = 40;
    const int slots[] = { 6, 20, 34 };
    for (int slot : slots)
        view->MutableBars()[size_t(slot)].axisLabel = "05/10";
    Paint();
    const VisualComponent* p = view->m_chartPanel;
    const int top = p->Top + p->Height, rows = std::min(date->Height, 256 - top);
    ASSERT_GT(rows, 0);
    auto lit = [&](int left, int right) {
        int n = 0;
        for (int y = top; y < top + rows; ++y)
            for (int x = left; x < right; ++x)
                n += (ctx->ReadPixel(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    for (int slot : slots) {
        const int centre = p->Left + slot * 5 + 2;
        EXPECT_GT(lit(centre - 18, centre + 18), 0) << slot;
        // The caption reaches a little past the label's right edge.
        EXPECT_EQ(lit(centre + 26, centre + 46), 0) << slot;
    }
}

// Bars with events alternate above and below their candles from the
// leftmost; a bar's second event stacks one button further away. Kinds
// without a name or button are skipped and take no place in the stack.
TEST_F(PlacementTest, EventButtonsAlternateAndStack)
{
    FlatBars(12, 12, 0);
    auto& bars = view->MutableBars();
    bars[2].eventCodes = { 0 };          // button 0, above
    bars[5].eventCodes = { 99, 3, 1 };   // below: button 3, then button 1 one further down
    bars[9].eventCodes = { 7, 2, 1000 }; // above again: button 0, then button 2 one further up
    view->OverlayBox(ViewTechUI::OverlayCalendar)->Checked = true;
    LastDrawnPlaces drawn;
    Paint();

    const candle::PriceScale s = Scale();
    const float range = view->PriceTop() - view->PriceBottom();
    const int h = view->m_dialogButtons[0]->Height;
    auto above = [&](const ChartBar& bar) {
        return int(s.top) + int((view->PriceTop() - bar.high) * s.height / range - 2.0f * float(h));
    };
    auto below = [&](const ChartBar& bar) {
        return int(s.top) + int((view->PriceTop() - bar.low) * s.height / range + float(h));
    };
    auto left = [&](int slot, int button) {
        const float x = float(view->m_chartPanel->Left) + (float(slot) + 0.5f) * view->BarWidth();
        return int(x - float(view->m_dialogButtons[button]->Width / 2));
    };
    const struct {
        int button, slot, top;
    } expected[] = {
        { 0, 9, above(bars[9]) },
        { 2, 9, above(bars[9]) - h },
        { 3, 5, below(bars[5]) },
        { 1, 5, below(bars[5]) + h },
    };
    for (const auto& e : expected) {
        EXPECT_EQ(drawn.TopOf(view->m_dialogButtons[e.button]), e.top) << e.button;
        EXPECT_EQ(drawn.LeftOf(view->m_dialogButtons[e.button]), left(e.slot, e.button)) << e.button;
    }
    EXPECT_EQ(dynamic_cast<VCButton*>(view->m_dialogButtons[1])->Caption, "股東會");
}

// KD on a 0-120 pixel scale (110 at the top): the red zone above 80 starts
// where the line crosses 80 between two slots; a jump from 85 to 15 closes
// the red zone and opens the green one within the same step.
TEST_F(PlacementTest, KdZonesFollowTheInterpolatedCrossings)
{
    const struct {
        float from, to;
        int row;       // pixels below the pane top
        bool red;      // which zone the row shows
        float first, last; // its extent along the row, pane-relative
    } cases[] = {
        { 70, 90, 29, true, 115.5f, 165 },   // 81: from the crossing on
        { 70, 90, 25, true, 137.5f, 165 },   // 85
        { 85, 15, 29, true, 55, 61.3f },     // 81: only before the fall crosses 80
        { 85, 15, 91, false, 158.7f, 165 },  // 19: only after it crosses 20
    };
    for (const auto& c : cases) {
        FlatBars(2, 2, 0); // slots at 55 and 165
        auto& bars = view->MutableBars();
        bars[0].k = bars[0].d = c.from;
        bars[1].k = bars[1].d = c.to; // J = K
        display->Clear(0xFF000000);
        display->BeginFrame();
        view->PaintKdPane(view->m_volumePanel, 0, 120);
        display->EndFrame();
        const int y = view->m_volumePanel->Top + c.row;
        const auto span = Span(y, c.red ? Reddish : Greenish);
        EXPECT_NEAR(span.first, c.first, 2) << c.from << "->" << c.to << " row " << c.row;
        EXPECT_NEAR(span.second, c.last, 2) << c.from << "->" << c.to << " row " << c.row;
        // The other zone is absent from the row.
        EXPECT_EQ(Span(y, c.red ? Greenish : Reddish).first, -1);
    }
    // Between the two crossings of the jump neither zone shows.
    for (int row : { 29, 60, 91 }) {
        const int y = view->m_volumePanel->Top + row;
        const auto red = Span(y, Reddish), green = Span(y, Greenish);
        EXPECT_TRUE(red.first < 0 || red.second < 70) << row;
        EXPECT_TRUE(green.first < 0 || green.first > 150) << row;
    }
}

} // namespace

namespace {

// Pane labels whose format comes from the text table show the value in it.
TEST_F(PanesTest, PaneLabelsFormatTheirValuesThroughTheirTexts)
{
    SetBars({ { 100, 101, 99, 100 }, { 100, 104, 96, 102 }, { 102, 103, 98, 99 } });
    auto& bars = view->MutableBars();
    for (ChartBar& bar : bars) {
        bar.atr14 = 2.5f;
        bar.bias = 3;
        bar.turnover = 1.5f;
    }
    view->UpdateWindow();
    auto* label = dynamic_cast<VCLabel*>(view->m_numLabel);
    ASSERT_NE(label, nullptr);
    for (int32_t kind : { ViewTechUI::PaneBreakout, ViewTechUI::PaneAtr, ViewTechUI::PaneBias,
                          ViewTechUI::PaneTurnover }) {
        view->m_paneKinds.assign({ kind });
        label->Caption.clear();
        PaintPanes();
        EXPECT_FALSE(label->Caption.empty()) << kind;
        EXPECT_EQ(label->Caption.find("[?"), std::string::npos) << kind << ": " << label->Caption;
        EXPECT_EQ(label->Caption.find('%'), std::string::npos) << kind << ": " << label->Caption;
    }
}

} // namespace
