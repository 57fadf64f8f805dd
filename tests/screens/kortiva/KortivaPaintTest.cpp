// The Kortiva induction chart and its indicator panels painted on a real GL
// display from fixture bars, read back by pixel: candle bodies, the extreme
// labels, the averages' dropping-bar marks, the turning-point line, the
// signed columns and the crosshair's date box; and the panel title lines.
#include "StockPageFixture.h"

#include "chart/PanelTitles.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "support/MediaTables.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"

#include <string>
#include <vector>

namespace {

uint32_t KvChannel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }
bool KvBlack(uint32_t p) { return KvChannel(p, 0) < 8 && KvChannel(p, 8) < 8 && KvChannel(p, 16) < 8; }
bool KvRed(uint32_t p) { return KvChannel(p, 0) > 120 && KvChannel(p, 8) < 90 && KvChannel(p, 16) < 90; }
bool KvGreen(uint32_t p) { return KvChannel(p, 8) > 120 && KvChannel(p, 0) < 90 && KvChannel(p, 16) < 90; }
bool KvWhite(uint32_t p) { return KvChannel(p, 0) > 200 && KvChannel(p, 8) > 200 && KvChannel(p, 16) > 200; }
bool KvYellow(uint32_t p) { return KvChannel(p, 0) > 200 && KvChannel(p, 8) > 150 && KvChannel(p, 16) < 60; }

kortiva::InductionBar KvBar(float open, float high, float low, float close)
{
    kortiva::InductionBar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    return b;
}

} // namespace

struct KortivaPaintTest : StockPageTest {
    AnalyseKVInductionUI* screen { nullptr };
    VisualComponent* chart { nullptr };
    VisualComponent* volume { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStringTable());
        ChartPalette::Instance().Load();
        screen = new AnalyseKVInductionUI(page);
        ASSERT_TRUE(screen->Create(false));
        chart = Place("ChartPanel", 8, 8, 200, 160);
        volume = Place("VolumePanel", 8, 8, 200, 200);
        for (int32_t i = 0; i < AnalyseKVInductionUI::kLineSwitches; ++i)
            screen->LineSwitch(i)->Checked = false;
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        StringPreset::Table().Clear();
        StockPageTest::TearDown();
    }
    VisualComponent* Place(const char* name, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        VisualComponent* c = FindControl(*screen, name);
        EXPECT_NE(c, nullptr) << name;
        if (c) {
            c->Left = x;
            c->Top = y;
            c->Width = w;
            c->Height = h;
        }
        return c;
    }
    // The bars all in view, `pitch` pixels apart, on the price range top..bottom.
    void SetBars(std::vector<kortiva::InductionBar> bars, float pitch, float top, float bottom)
    {
        screen->bars = std::move(bars);
        screen->visibleBarCount = int32_t(screen->bars.size());
        screen->barWidth = pitch;
        screen->priceTop = top;
        screen->priceBottom = bottom;
        screen->priceLabels.clear();
        screen->highestBarOffset = screen->lowestBarOffset = -1;
        auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*screen, "ScrollBar0"));
        ASSERT_NE(bar, nullptr);
        bar->Max = 0;
        bar->Position = 0;
    }
    template<typename Paint>
    void Draw(Paint paint)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        paint();
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    // The chart's plot: its top row and the row of a price.
    float PlotTop() const
    {
        const VisualComponent* num = FindControl(*screen, "NumLabel");
        return float(chart->Top + (num ? num->Height / 2 : 0));
    }
    int Row(float price) const
    {
        const float top = PlotTop(), h = float(chart->Top + chart->Height) - top;
        return int(top + (screen->priceTop - price) * h / (screen->priceTop - screen->priceBottom));
    }
    int Centre(int32_t slot) const { return int(float(chart->Left) + (float(slot) + 0.5f) * screen->barWidth); }
};

// An open of 0 runs the body from the close down to the low; a close above
// the high ends it at the high; equal open and close give a white body one
// pixel high.
TEST_F(KortivaPaintTest, CandleBodiesFollowTheOpenAndHighRules)
{
    SetBars({ KvBar(0, 108, 95, 105), KvBar(100, 106, 98, 110), KvBar(100, 104, 96, 100), KvBar(104, 106, 94, 96) },
            40, 112, 92);
    Draw([&] { screen->PaintChart(chart); });
    const int side = 10; // off the wick, inside the 30-pixel body
    EXPECT_TRUE(KvRed(ctx->ReadPixel(Centre(0) + side, Row(97)))) << "open 0: down to the low";
    EXPECT_TRUE(KvBlack(ctx->ReadPixel(Centre(0) + side, Row(107))));
    EXPECT_TRUE(KvRed(ctx->ReadPixel(Centre(1) + side, Row(103)))) << "close above the high";
    EXPECT_TRUE(KvBlack(ctx->ReadPixel(Centre(1) + side, Row(108)))) << "no body above the high";
    EXPECT_TRUE(KvWhite(ctx->ReadPixel(Centre(2) + side, Row(100)))) << "open = close: one white row";
    EXPECT_TRUE(KvBlack(ctx->ReadPixel(Centre(2) + side, Row(100) - 3)));
    EXPECT_TRUE(KvBlack(ctx->ReadPixel(Centre(2) + side, Row(100) + 3)));
    EXPECT_TRUE(KvGreen(ctx->ReadPixel(Centre(3) + side, Row(100))));
    EXPECT_TRUE(KvGreen(ctx->ReadPixel(Centre(3), Row(95))) || KvGreen(ctx->ReadPixel(Centre(3) - 1, Row(95))))
        << "the wick";
}

// A bar holding both the highest high and the lowest low gets the high's
// red-framed label alone.
TEST_F(KortivaPaintTest, OneBarWithBothExtremesGetsTheHighLabelOnly)
{
    SetBars({ KvBar(100, 101, 99, 100), KvBar(100, 110, 90, 105), KvBar(100, 101, 99, 100) }, 60, 112, 88);
    screen->highestBarOffset = screen->lowestBarOffset = 1;
    const VisualComponent* mark = FindControl(*screen, "MarkLabel");
    ASSERT_NE(mark, nullptr);
    Draw([&] { screen->PaintChart(chart); });
    // The frame's left edge: above the high for the high, below the low for the low.
    const int left = int(float(Centre(1)) - float(mark->Width / 2));
    bool red = false, green = false;
    // The outline's left edge falls on the column left of its start.
    for (int x = left - 1; x <= left; ++x) {
        for (int y = std::max(chart->Top, Row(110) - mark->Height); y < Row(110); ++y)
            red = red || ctx->ReadPixel(x, y) == gltest::Rgb(255, 0, 0);
        for (int y = Row(90); y < std::min(255, Row(90) + mark->Height); ++y)
            green = green || ctx->ReadPixel(x, y) == gltest::Rgb(0, 255, 0);
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(green);
}

// The 20-bar average's mark sits on the panel's bottom edge under the bar 20
// places before the end, in the average's colour, only while it is on; the
// turning-point line runs in yellow through the high/low records.
TEST_F(KortivaPaintTest, DroppingMarkAndTurningLine)
{
    std::vector<kortiva::InductionBar> bars;
    for (int32_t i = 0; i < 25; ++i) {
        kortiva::InductionBar b = KvBar(100, 101, 99, 100);
        b.ma20 = 100.0f;
        bars.push_back(b);
    }
    SetBars(bars, 8, 120, 80);
    const VisualComponent* triangle = FindControl(*screen, "TrianglePanel");
    ASSERT_NE(triangle, nullptr);
    const VCColor& c20 = ChartPalette::Instance().Get(ChartPalette::kAverage5 + 2);
    const uint32_t colour20 = gltest::Rgb(int(c20.r * 255), int(c20.g * 255), int(c20.b * 255));
    auto marked = [&](int32_t slot) {
        for (int y = chart->Top + chart->Height - triangle->Height; y < chart->Top + chart->Height; ++y)
            for (int dx = -triangle->Width / 2; dx < triangle->Width / 2; ++dx)
                if (gltest::Near(ctx->ReadPixel(Centre(slot) + dx, y), colour20, 24))
                    return true;
        return false;
    };
    Draw([&] { screen->PaintChart(chart); });
    EXPECT_FALSE(marked(5)) << "switch off";
    screen->LineSwitch(5)->Checked = true;
    Draw([&] { screen->PaintChart(chart); });
    EXPECT_TRUE(marked(5));
    EXPECT_FALSE(marked(15));

    screen->markers = { { 2, 110, -1 }, { 12, 90, 1 }, { 22, 110, -1 } };
    screen->LineSwitch(0)->Checked = true;
    Draw([&] { screen->PaintChart(chart); });
    const int x = (Centre(2) + Centre(12)) / 2;
    bool yellow = false;
    for (int y = Row(112); y < Row(88); ++y)
        yellow = yellow || KvYellow(ctx->ReadPixel(x, y));
    EXPECT_TRUE(yellow);
    screen->LineSwitch(0)->Checked = false;
    Draw([&] { screen->PaintChart(chart); });
    for (int y = Row(112); y < Row(88); ++y)
        EXPECT_FALSE(KvYellow(ctx->ReadPixel(x, y))) << y;
}

// A flow column however small stays a pixel high; a flat range draws no
// column at all; the date box stays inside the panel at both edges.
TEST_F(KortivaPaintTest, ColumnsKeepAPixelAndTheDateBoxStaysInside)
{
    std::vector<kortiva::InductionBar> bars(5, KvBar(100, 101, 99, 100));
    bars[1].foreign = 1;
    bars[3].foreign = -1;
    SetBars(bars, 40, 112, 88);
    screen->institutionalRanges[2] = 100000;
    screen->upperKind = 7;
    screen->lowerKind = 0;
    Draw([&] { screen->PaintSubCharts(volume); });
    auto anyColumn = [&](int32_t slot, bool (*test)(uint32_t)) {
        for (int y = volume->Top; y < volume->Top + volume->Height / 2; ++y)
            if (test(ctx->ReadPixel(Centre(slot) + 8, y)))
                return true;
        return false;
    };
    EXPECT_TRUE(anyColumn(1, KvRed));
    EXPECT_TRUE(anyColumn(3, KvGreen));
    screen->institutionalRanges[2] = 0;
    Draw([&] { screen->PaintSubCharts(volume); });
    EXPECT_FALSE(anyColumn(1, KvRed));

    const VisualComponent* box = FindControl(*screen, "XPanel");
    ASSERT_NE(box, nullptr);
    screen->cursorShown = true;
    for (int32_t slot : { 0, 4 }) {
        screen->cursorIndex = slot;
        Draw([&] { screen->PaintChart(chart); });
        // Drawn somewhere under the panel, never beyond either edge.
        const int y = chart->Top + chart->Height + box->Height / 2;
        if (y >= 256)
            continue;
        EXPECT_TRUE(KvBlack(ctx->ReadPixel(chart->Left - 2, y))) << slot;
        EXPECT_TRUE(KvBlack(ctx->ReadPixel(chart->Left + chart->Width + 2, y))) << slot;
        EXPECT_FALSE(KvBlack(ctx->ReadPixel(slot == 0 ? chart->Left + 2 : chart->Left + chart->Width - 2, y))) << slot;
    }
}

// The title lines of the nine panel kinds for one bar against the one before.
TEST_F(KortivaPaintTest, PanelTitlesWriteEachKindsValues)
{
    ChartBar bar, before;
    bar.volume = 12340;
    bar.volumeInShares = true;
    bar.mainforceTotal = 0;
    bar.foreign = -25;
    bar.investment = 7;
    bar.k = 50;
    before.k = 40;
    bar.d = 50;
    before.d = 50;
    EXPECT_NE(paneltitle::TitleLine(paneltitle::Volume, bar, nullptr, 0).find("12.34"), std::string::npos);
    bar.volume = 12000;
    EXPECT_EQ(paneltitle::VolumeText(bar), "12");
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::MainForce, bar, &before, 0), "");
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::BigHolders, bar, &before, 0), GetText(275));
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::BigHolders, bar, &before, 42.5f),
              GetText(275) + " <font color=\"#FFDD00\">42.50%</font> ");
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::Foreign, bar, &before, 0),
              GetText(267) + GetText(53) + "25 " + GetText(50));
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::Investment, bar, &before, 0),
              GetText(268) + GetText(52) + "7 " + GetText(50));
    bar.foreign = 0;
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::Foreign, bar, &before, 0), GetText(267));
    // K rose, D stayed, J = 3K - 2D rose; without a bar before all are level.
    const std::string kdj = paneltitle::TitleLine(paneltitle::Kdj, bar, &before, 0);
    EXPECT_EQ(kdj, GetText(126, "K " + GetText(9, 50.0) + GetText(1), "D " + GetText(9, 50.0) + GetText(3),
                           "J " + GetText(9, 50.0) + GetText(1)));
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::Kdj, bar, nullptr, 0),
              GetText(126, "K " + GetText(9, 50.0) + GetText(3), "D " + GetText(9, 50.0) + GetText(3),
                      "J " + GetText(9, 50.0) + GetText(3)));
    EXPECT_EQ(paneltitle::TitleLine(paneltitle::kSorts, bar, &before, 0), "");

    // The screen lays each kind's title into its own document.
    kortiva::InductionBar shown;
    shown.foreign = 3;
    shown.bigHolderShare = 12.5f;
    screen->ShowBarLegend(shown, nullptr);
    auto text = [&](int32_t kind) {
        std::string all;
        if (HTMLDocument* doc = screen->Document(kind))
            all = doc->CollectText().GetText();
        return all;
    };
    EXPECT_NE(text(1).find("12.50%"), std::string::npos) << text(1);
    EXPECT_NE(text(7).find("3 "), std::string::npos) << text(7);
    EXPECT_EQ(text(2), "");
}
