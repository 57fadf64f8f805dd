// The Voxa induction screen's painters on its shipped layout and a real GL
// display, read back by pixel: the averages' dropping marks, the level
// lines, the highest label over a signal mark, the sub-charts held in their
// quarters, the signal state's stars and dollars and the trigger board's
// header; and the pure rules behind them (state glyph counts, signal marks
// by mode, sub-chart body lengths and the volume scale).
#include "StockPageFixture.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "support/MediaTables.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"

#include <limits>
#include <string>
#include <vector>

namespace {

class VoxaPaintPage : public StockPage {
public:
    using ViewPageframeUI::m_currentStock;
};

InductionBar VoxaPaintBar(float open, float high, float low, float close, const std::string& date = "")
{
    InductionBar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    b.dateKey = date;
    return b;
}

uint32_t VoxaPaintColour(const VCColor& c)
{
    return gltest::Rgb(int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
}

} // namespace

TEST(VoxaInductionRules, StateGlyphsAreBoundedToFiveStarsAndTenHalfDollars)
{
    const struct {
        int32_t star, dollar;
        int32_t stars, starFrame, dollars;
        bool half;
        int32_t dollarFrame;
    } cases[] = {
        { -3, 1, 3, 1, 0, true, 0 },  { 0, -4, 0, 0, 2, false, 1 }, { 3, 7, 3, 0, 3, true, 0 },
        { 1000, 11, 5, 0, 5, false, 0 }, { INT32_MIN, 15, 5, 1, 5, false, 0 }, { 5, INT32_MIN, 5, 0, 5, false, 1 },
    };
    for (const auto& c : cases) {
        const voxa::InductionStateGlyphs g = voxa::InductionStateOf(c.star, c.dollar);
        EXPECT_EQ(g.stars, c.stars) << c.star;
        EXPECT_EQ(g.starFrame, c.starFrame) << c.star;
        EXPECT_EQ(g.dollars, c.dollars) << c.dollar;
        EXPECT_EQ(g.halfDollar, c.half) << c.dollar;
        EXPECT_EQ(g.dollarFrame, c.dollarFrame) << c.dollar;
    }
}

TEST(VoxaInductionRules, SignalMarksFollowTheDisplayMode)
{
    const InductionBar level = VoxaPaintBar(100, 102, 98, 100);
    const InductionBar falling = VoxaPaintBar(101, 102, 98, 99);
    const struct {
        const InductionBar* bar;
        bool in1, in2;
        int32_t mode;
        bool under, over;
    } cases[] = {
        { &level, true, true, 0, true, true },      { &level, true, true, 1, true, false },
        { &level, true, true, 2, false, true },     { &falling, true, false, 0, false, false },
        { &falling, true, false, 1, false, false }, { &falling, true, false, 2, false, false },
        { &falling, false, true, 2, false, true },  { &level, false, false, 0, false, false },
    };
    for (const auto& c : cases) {
        const voxa::InductionSignalMarks m = voxa::InductionSignalMarksOf(*c.bar, c.in1, c.in2, c.mode);
        EXPECT_EQ(m.under, c.under) << "mode " << c.mode << " close " << c.bar->close;
        EXPECT_EQ(m.over, c.over) << "mode " << c.mode << " close " << c.bar->close;
    }
}

TEST(VoxaInductionRules, SubChartBodiesAndTheVolumeScale)
{
    // A flat range draws nothing; a length truncating to 0 has no body.
    EXPECT_EQ(voxa::InductionNetBodyOf(0, 0, 0, 100).length, 0);
    EXPECT_EQ(voxa::InductionNetBodyOf(5, 0, 0, 100).length, 0);
    EXPECT_EQ(voxa::InductionNetBodyOf(1, 1000, -1000, 100).length, 0);
    const voxa::InductionNetBody up = voxa::InductionNetBodyOf(1500, 3000, -3000, 100);
    EXPECT_EQ(up.top, 25);
    EXPECT_EQ(up.length, 25);
    const voxa::InductionNetBody down = voxa::InductionNetBodyOf(-3000, 3000, -3000, 100);
    EXPECT_EQ(down.top, 50);
    EXPECT_EQ(down.length, 50);
    // 1,500,000 shares on a scale of 2000 lots reach three quarters up.
    EXPECT_FLOAT_EQ(voxa::InductionVolumeTop(1500000, true, 2000, 100), 25);
    EXPECT_FLOAT_EQ(voxa::InductionVolumeTop(500, false, 1000, 80), 40);
    EXPECT_FLOAT_EQ(voxa::InductionVolumeTop(500, false, 0, 80), 80);
}

struct VoxaInductionPaintTest : StockPageTest {
    VoxaPaintPage* frame { nullptr };
    AnalyseVoxaInductionUI* screen { nullptr };
    VisualComponent* chart { nullptr };
    VisualComponent* volume { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStringTable());
        ChartPalette::Instance().Load();
        page->Release();
        frame = new VoxaPaintPage();
        page = frame;
        ASSERT_TRUE(page->Create(false));
        screen = new AnalyseVoxaInductionUI(page);
        ASSERT_TRUE(screen->Create(false));
        chart = Place("ChartPanel", 8, 8, 200, 160);
        volume = Place("VolumePanel", 8, 8, 200, 240);
        for (int32_t k = 0; k < AnalyseVoxaInductionUI::kSwitches; ++k)
            screen->Switch(k)->Checked = false;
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
    void SetBars(std::vector<InductionBar> bars, float pitch, float top, float bottom)
    {
        screen->bars = std::move(bars);
        screen->visibleCount = int32_t(screen->bars.size());
        screen->barWidth = pitch;
        screen->priceTop = top;
        screen->priceBottom = bottom;
        screen->highestIndex = screen->lowestIndex = -1;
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
    int Row(float price) const
    {
        return int(float(chart->Top) + (screen->priceTop - price) * float(chart->Height) /
                                           (screen->priceTop - screen->priceBottom));
    }
    int Centre(int32_t slot) const { return int(float(chart->Left) + (float(slot) + 0.5f) * screen->barWidth); }
    // Whether any pixel of the rectangle is near `colour`.
    bool Any(int x0, int y0, int x1, int y1, uint32_t colour, int tolerance = 24) const
    {
        for (int y = std::max(0, y0); y < std::min(256, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(256, x1); ++x)
                if (gltest::Near(ctx->ReadPixel(x, y), colour, tolerance))
                    return true;
        return false;
    }
};

// The MA5 mark sits on the chart's bottom edge under the fifth bar from the
// end; a window that stops short of the twentieth bar from the end has no
// MA20 mark.
TEST_F(VoxaInductionPaintTest, DroppingMarksStandUnderTheBarLeavingTheAverage)
{
    std::vector<InductionBar> bars;
    for (int32_t i = 0; i < 30; ++i) {
        InductionBar b = VoxaPaintBar(100, 101, 99, 100);
        b.ma5 = b.ma20 = 100;
        bars.push_back(b);
    }
    SetBars(bars, 20, 120, 80);
    // The last ten bars in the window: bar 25 is the fifth from the end.
    screen->visibleCount = 10;
    auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*screen, "ScrollBar0"));
    bar->Max = 20;
    bar->Position = 20;
    screen->Switch(3)->Checked = true;
    screen->Switch(5)->Checked = true;
    const VisualComponent* triangle = FindControl(*screen, "TrianglePanel");
    ASSERT_NE(triangle, nullptr);
    const uint32_t ma5 = VoxaPaintColour(ChartPalette::Instance().Get(ChartPalette::kAverage5));
    const uint32_t ma20 = VoxaPaintColour(ChartPalette::Instance().Get(ChartPalette::kAverage5 + 2));
    Draw([&] { screen->PaintChart(chart); });
    const int bottom = chart->Top + chart->Height;
    auto marked = [&](int32_t slot, uint32_t colour) {
        return Any(Centre(slot) - triangle->Width / 2, bottom - triangle->Height, Centre(slot) + triangle->Width / 2,
                   bottom, colour);
    };
    EXPECT_TRUE(marked(5, ma5));
    EXPECT_FALSE(marked(4, ma5));
    for (int32_t slot = 0; slot < 10; ++slot)
        EXPECT_FALSE(marked(slot, ma20)) << slot;
}

// Levels are drawn strictly inside the price range only.
TEST_F(VoxaInductionPaintTest, ALevelAtThePriceTopIsNotDrawn)
{
    SetBars({ VoxaPaintBar(100, 101, 99, 100), VoxaPaintBar(100, 101, 99, 100) }, 80, 120, 80);
    screen->Switch(1)->Checked = screen->Switch(2)->Checked = true;
    const uint32_t level = gltest::Rgb(0xF8, 0xC9, 0x1C);
    screen->resistance = 120;
    screen->support = 90;
    Draw([&] { screen->PaintChart(chart); });
    EXPECT_FALSE(Any(chart->Left, chart->Top, chart->Left + chart->Width, chart->Top + 2, level));
    EXPECT_TRUE(Any(chart->Left, Row(90) - 1, chart->Left + chart->Width, Row(90) + 2, level));

    // The breakout line joins the markers, half a body off the price.
    const uint32_t breakout = gltest::Rgb(255, 0xDD, 0);
    screen->markers = { { 0, 110, -1 }, { 1, 90, 1 } };
    Draw([&] { screen->PaintChart(chart); });
    EXPECT_FALSE(Any(chart->Left, chart->Top, chart->Left + chart->Width, chart->Top + chart->Height, breakout, 12));
    screen->Switch(0)->Checked = true;
    Draw([&] { screen->PaintChart(chart); });
    const int middle = (Centre(0) + Centre(1)) / 2;
    EXPECT_TRUE(Any(middle - 1, Row(100) - 4, middle + 2, Row(100) + 5, breakout, 12));
}

// The highest high's label sits over the signal mark on that bar, framed in
// red; the mark itself is under the label.
TEST_F(VoxaInductionPaintTest, TheHighestLabelIsLiftedOverASignalMark)
{
    SetBars({ VoxaPaintBar(100, 102, 98, 100), VoxaPaintBar(104, 110, 100, 101, "20240503"),
              VoxaPaintBar(100, 102, 98, 100) },
            40, 200, 70);
    screen->signalDates2.insert("20240503");
    screen->highestIndex = 1;
    const VisualComponent* mark = FindControl(*screen, "MarkLabel");
    ASSERT_NE(mark, nullptr);
    Draw([&] { screen->PaintChart(chart); });
    const int size = int(1.25f * screen->barWidth);
    const int frameTop = Row(110) - size - mark->Height;
    const int left = int(float(Centre(1)) - float(mark->Width) / 2);
    const uint32_t red = gltest::Rgb(255, 0, 0);
    EXPECT_TRUE(Any(left, frameTop - 1, left + mark->Width, frameTop + 2, red, 8)) << "the frame's top edge";
    EXPECT_FALSE(Any(left, Row(110) - mark->Height - 1, left + mark->Width, Row(110), red, 8))
        << "not where it stands without a mark";
}

// A bar whose high came in as an infinity has no place on the chart: its
// label is not drawn.
TEST_F(VoxaInductionPaintTest, AHighestHighThatCannotBeDrawnHasNoLabel)
{
    const float inf = std::numeric_limits<float>::infinity();
    SetBars({ VoxaPaintBar(100, 102, 98, 100), VoxaPaintBar(104, inf, 100, 101, "20240503"),
              VoxaPaintBar(100, 102, 98, -inf) },
            40, 200, 70);
    screen->signalDates2.insert("20240503");
    screen->highestIndex = 1;
    auto* mark = dynamic_cast<VCLabel*>(FindControl(*screen, "MarkLabel"));
    ASSERT_NE(mark, nullptr);
    mark->Caption = "before";
    Draw([&] { screen->PaintChart(chart); });
    EXPECT_EQ(mark->Caption, "before") << "no label for a high at no height";
}

// All nets 0: the boundary lines only, no zero line and no hedging line; a
// hedging net beyond the dealer range stops at its quarter's edge.
TEST_F(VoxaInductionPaintTest, TheDealerStripKeepsItsLineInsideItsQuarter)
{
    std::vector<InductionBar> bars;
    for (int32_t i = 0; i < 10; ++i) {
        InductionBar b = VoxaPaintBar(100, 101, 99, 100);
        b.selfEmploy = i % 2 ? 10 : -10;
        b.selfHedging = i % 2 ? 100000 : 0;
        bars.push_back(b);
    }
    SetBars(bars, 20, 120, 80);
    screen->dealerRange[0] = 10;
    screen->dealerRange[1] = -10;
    const uint32_t hedge = VoxaPaintColour(ChartPalette::Instance().Get(ChartPalette::kHedge));
    const VisualComponent* legend = FindControl(*screen, "SubDescriptionViewer1");
    ASSERT_NE(legend, nullptr);
    const int top = 3 * volume->Height / 4 + legend->Height;
    Draw([&] { screen->DrawDealerChart(volume, top, 30); });
    const int quarterTop = volume->Top + top - legend->Height;
    EXPECT_TRUE(Any(volume->Left, quarterTop, volume->Left + volume->Width, quarterTop + 2, hedge));
    EXPECT_FALSE(Any(volume->Left, volume->Top, volume->Left + volume->Width, quarterTop - 1, hedge));
    EXPECT_TRUE(Any(Centre(1) - 2, volume->Top + top, Centre(1) + 3, volume->Top + top + 15,
                    gltest::Rgb(225, 59, 59), 8));

    for (InductionBar& b : screen->bars)
        b.selfEmploy = 0;
    screen->dealerRange[0] = screen->dealerRange[1] = 0;
    Draw([&] { screen->DrawDealerChart(volume, top, 30); });
    EXPECT_FALSE(Any(volume->Left, volume->Top, volume->Left + volume->Width, volume->Top + volume->Height, hedge));
    EXPECT_FALSE(Any(volume->Left, volume->Top + top + 2, volume->Left + volume->Width, volume->Top + top + 28,
                     gltest::Rgb(77, 77, 77), 6))
        << "no zero line between the boundaries";
}

// Without a signal the state panel draws nothing and keeps the attack text;
// with one, three good stars over five places and three and a half dollars.
TEST_F(VoxaInductionPaintTest, TheStatePanelShowsStarsAndDollarsOfTheSignal)
{
    VisualComponent* state = Place("StatePanel", 0, 0, 256, 80);
    VisualComponent* star = Place("StarPanel", 12, 12, 24, 24);
    VisualComponent* gold = Place("GoldPanel", 12, 44, 24, 24);
    auto* attack = dynamic_cast<VCLabel*>(FindControl(*screen, "AttackLabel"));
    ASSERT_TRUE(state && star && gold && attack);
    frame->m_currentStock = std::make_unique<MyStockInfo>();
    frame->m_currentStock->star = 3;
    frame->m_currentStock->dollar = 7;
    frame->m_currentStock->attackText = "<b>x</b>";
    attack->Caption = "kept";
    Draw([&] { screen->PaintStatePanel(state); });
    EXPECT_EQ(attack->Caption, "kept");
    EXPECT_FALSE(Any(0, 0, 256, 80, gltest::Rgb(0xF0, 0xA0, 0x20), 40));

    frame->m_currentStock->longShortReceived = true;
    Draw([&] { screen->PaintStatePanel(state); });
    EXPECT_EQ(attack->Caption, attack->Hint + "<b>x</b>");
    const uint32_t good = gltest::Rgb(0xF0, 0xA0, 0x20), empty = gltest::Rgb(0x34, 0x42, 0x5A);
    for (int slot = 0; slot < 5; ++slot) {
        const int x = 12 + slot * 24;
        EXPECT_EQ(Any(x + 8, 20, x + 16, 30, good, 40), slot < 3) << "star " << slot;
        EXPECT_EQ(Any(x + 8, 20, x + 16, 30, empty, 12), slot >= 3) << "star " << slot;
    }
    // The fourth dollar: its left half good, its right half an empty place.
    EXPECT_TRUE(Any(12 + 3 * 24 + 2, 50, 12 + 3 * 24 + 10, 62, good, 40));
    EXPECT_TRUE(Any(12 + 3 * 24 + 14, 50, 12 + 3 * 24 + 22, 62, empty, 12));
    EXPECT_FALSE(Any(12 + 3 * 24 + 14, 50, 12 + 3 * 24 + 22, 62, good, 40));
}

// A day's first row carries its date between two header rules; the next row
// of the day shows the row line instead; a row scrolled out is not drawn.
TEST_F(VoxaInductionPaintTest, TriggerRowsShowTheDateBetweenTwoHeaderRules)
{
    VisualComponent* list = FindControl(*screen, "ItemListPanel");
    VisualComponent* board = FindControl(*screen, "BoardPanel");
    VisualComponent* rule = FindControl(*screen, "TriggerPanel");
    VisualComponent* date = FindControl(*screen, "TriggerLabel");
    ASSERT_TRUE(list && board && rule && date);
    // The board and its row templates moved together onto the small display.
    const int32_t dx = -list->Left, dy = 8 - list->Top;
    for (const char* name : { "ItemListPanel", "BoardPanel", "TriggerPanel", "TriggerLabel", "LinePanel", "NameLabel",
                              "PriceLabel", "DecLabel", "MessageLabel", "TimeLabel", "StateLabel" }) {
        VisualComponent* c = FindControl(*screen, name);
        ASSERT_NE(c, nullptr) << name;
        c->Left += dx;
        c->Top += dy;
    }
    date->Left = 70;
    date->Width = 100;
    list->Height = 200;
    voxa::TriggerRow first, second, hidden;
    first.date = second.date = "2024/05/03";
    first.header = true;
    first.height = second.height = hidden.height = board->Height;
    second.y = board->Height;
    hidden.y = 400;
    hidden.header = true;
    screen->triggerRows = { first, second, hidden };
    Draw([&] { screen->PaintTriggerBoard(list); });
    const uint32_t muted = gltest::Rgb(0x8B, 0x98, 0xA9);
    // The templates stand where the first row lies, at the board's top.
    const int y0 = rule->Top + list->Top - board->Top - 1;
    EXPECT_TRUE(Any(70 - rule->Width, y0, 70, y0 + rule->Height + 2, muted, 20)) << "left of the date";
    EXPECT_TRUE(Any(170, y0, 170 + rule->Width, y0 + rule->Height + 2, muted, 20)) << "right of the date";
    EXPECT_FALSE(Any(0, y0 + board->Height, 70, y0 + board->Height + rule->Height + 2, muted, 20))
        << "the second row has no header";
}
