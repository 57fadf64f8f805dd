#include "chart/KeptCandles.h"
#include "chart/KeptShapes.h"
#include "chart/PaneDrawing.h"
#include "chart/SubChartCore.h"
#include "ui/ChartPalette.h"

#include "FixtureSeries.h"
#include "PaneTestSupport.h"
#include "graphics/display/gl/GLFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The display with its software layers on, as the program draws.
struct LayersTest : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        display->SetSoftwareLayers(true);
    }
};

// A pane's kept shapes, as a bar loop records them: a divider, then eight
// series long enough to be drawn through a picture of their own.
struct KeptShapesTest : LayersTest {

    // Records the shapes on `kept` when its key (the series' shift) is new.
    static void Record(pane::KeptShapes& kept, float shift)
    {
        pane::AppendKey(kept.NewKey(), shift);
        if (kept.Same())
            return;
        kept.Line(120, 10, 120, 230, 1, { 0.5f, 0.5f, 0.5f, 1 });
        for (int k = 0; k < 8; ++k) {
            GLPointList points;
            for (int i = 0; i < 300; ++i)
                points.push_back({ 10 + float(i) * 0.7f, 30 + shift + float(k) * 12 + 8 * std::sin(float(i) * 0.1f) });
            kept.LineStrip(std::move(points), 1, { 1, float(k) / 8, 0.2f, 1 });
        }
    }

    // Eight series of their own in a corner, each its own picture: as many
    // as the display keeps, so drawn before the pane's they take the
    // texture its picture was kept on.
    static void CrowdTheTextures(GLBatch& batch)
    {
        for (int n = 0; n < int(glesDisplay::kLayerTextures); ++n) {
            for (int k = 0; k < 8; ++k) {
                GLPointList points;
                for (int i = 0; i < 200; ++i)
                    points.push_back({ 2 + float(i) * 0.2f, 2 + float(n) + 3 * std::sin(float(i) * 0.3f + float(k)) });
                batch.LineStrip(points, 1, { float(n) / 16, 1, float(k) / 8, 1 });
            }
            // Ends the picture: lines take no layer.
            batch.Line(0, 250, 1, 250, 1, { 0, 0, 1, 1 });
        }
    }

    // A frame of the pane's shapes on `kept` (after the crowd, when asked),
    // under `viewport` and drawing space scaled by `scale`; the runs the
    // batch had once the shapes were in.
    std::vector<uint8_t> Frame(pane::KeptShapes& kept, float shift, bool crowd = false,
                               const DisplayRect* viewport = nullptr, float scale = 1, size_t* runs = nullptr)
    {
        display->Clear(Black);
        display->SetViewport(viewport);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glScalef(scale, scale, 1);
        {
            GLBatch batch;
            if (crowd)
                CrowdTheTextures(batch);
            Record(kept, shift);
            kept.Replay(batch);
            if (runs)
                *runs = batch.Runs();
        }
        display->Flush();
        glPopMatrix();
        display->SetViewport(nullptr);
        return ctx->ReadRect(0, 0, 256, 256);
    }
};

TEST_F(KeptShapesTest, ShapesDrawnAgainUnchangedPutTheirKeptPictureOnInTheirPlace)
{
    pane::KeptShapes kept;
    size_t firstRuns = 0, againRuns = 0;
    const auto first = Frame(kept, 0, false, nullptr, 1, &firstRuns);
    const int64_t redrawn = display->LayersRedrawn();
    const auto again = Frame(kept, 0, false, nullptr, 1, &againRuns);
    EXPECT_EQ(again, first);
    EXPECT_EQ(display->LayersRedrawn(), redrawn + 1);
    // The divider and one picture, where the first frame had the divider and the eight series.
    EXPECT_EQ(firstRuns, 9u);
    EXPECT_EQ(againRuns, 2u);
    // And again: the picture found by its calls is kept under them still.
    EXPECT_EQ(Frame(kept, 0), first);
    EXPECT_EQ(display->LayersRedrawn(), redrawn + 2);
}

TEST_F(KeptShapesTest, APictureGoneOrOutOfPlaceHasItsShapesDrawnAsTheyWouldBe)
{
    // Each frame of the same kept shapes as one drawn by shapes recorded
    // afresh (no picture of theirs kept): moved to another viewport, drawn
    // larger, with the picture's texture taken in the same batch before it
    // is put on, and with shapes changed.
    const DisplayRect aside { 12, 8, 256, 256 };
    struct Case {
        const char* what;
        bool crowd;
        const DisplayRect* viewport;
        float scale;
        float shift;
    };
    const Case cases[] = { { "another viewport", false, &aside, 1, 0 },
                           { "larger", false, nullptr, 1.25f, 0 },
                           { "texture taken", true, nullptr, 1, 0 },
                           { "shapes changed", false, nullptr, 1, 40 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane::KeptShapes kept;
        Frame(kept, 0);
        const auto shown = Frame(kept, c.shift, c.crowd, c.viewport, c.scale);
        pane::KeptShapes fresh;
        const auto expected = Frame(fresh, c.shift, c.crowd, c.viewport, c.scale);
        EXPECT_EQ(shown, expected);
        // Drawn again unchanged, it goes on from the picture its shapes made.
        const int64_t redrawn = display->LayersRedrawn();
        EXPECT_EQ(Frame(kept, c.shift, false, c.viewport, c.scale), Frame(fresh, c.shift, false, c.viewport, c.scale));
        EXPECT_GT(display->LayersRedrawn(), redrawn);
    }
}

// A zone over 80 on 600 bars a quarter pixel apart, kept as a pane keeps
// it; at bar 300 the series stands a hair over the level and falls far
// below it at the next, so its crossing rounds onto bar 300's own x.
struct KeptZoneTest : LayersTest {
    // The zone and, when asked, the curve it lies under.
    static GLColoredList Zone(bool crossingOnABar, GLPointList* curve = nullptr)
    {
        pane::ZoneFill zone(true, 80, pane::RisingZone);
        auto offset = [](float v) { return (100 - v) * 2; };
        for (int i = 0; i < 600; ++i) {
            float v = 80 + 15 * std::sin(float(i) * 0.37f);
            if (crossingOnABar && i == 300)
                v = 80.00001f;
            if (crossingOnABar && i == 301)
                v = 60;
            const float xo = (float(i) + 0.5f) * 0.25f;
            zone.Advance(10, 20, xo, v, offset(v), offset(80));
            if (curve)
                curve->push_back({ 10 + xo, 20 + offset(v) });
        }
        return zone.Vertices();
    }

    // A frame of the zone on `kept`; the runs its batch had.
    std::vector<uint8_t> Frame(pane::KeptShapes& kept, bool crossingOnABar, size_t& runs)
    {
        display->Clear(Black);
        pane::AppendKey(kept.NewKey(), crossingOnABar);
        if (!kept.Same()) {
            GLPointList curve;
            kept.Band(Zone(crossingOnABar, &curve));
            kept.LineStrip(std::move(curve), 1, { 1, 1, 0, 1 });
        }
        {
            GLBatch batch;
            kept.Replay(batch);
            runs = batch.Runs();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 256, 256);
    }
};

TEST_F(KeptZoneTest, AZoneWhoseCrossingLandsOnABarIsKeptAsOnePictureAsAnyZone)
{
    for (bool crossingOnABar : { false, true }) {
        SCOPED_TRACE(crossingOnABar ? "a crossing on a bar" : "crossings between bars");
        const GLColoredList zone = Zone(crossingOnABar);
        bool repeated = false;
        for (size_t i = 2; i + 1 < zone.size(); i += 2)
            repeated = repeated || zone[i].x == zone[i - 2].x;
        ASSERT_EQ(repeated, crossingOnABar);
        pane::KeptShapes kept;
        size_t firstRuns = 0, againRuns = 0;
        const auto first = Frame(kept, crossingOnABar, firstRuns);
        const int64_t redrawn = display->LayersRedrawn();
        const auto again = Frame(kept, crossingOnABar, againRuns);
        EXPECT_EQ(again, first);
        // Its kept picture put on, nothing drawn beside it.
        EXPECT_EQ(display->LayersRedrawn(), redrawn + 1);
        EXPECT_EQ(againRuns, 1u);
        EXPECT_EQ(firstRuns, crossingOnABar ? 3u : 2u);
    }
}

// A candle panel's kept candles, with its five-bar average and a profile
// of two price levels, over 400 bars.
struct KeptCandlesTest : LayersTest {
    void SetUp() override
    {
        LayersTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 400; ++i) {
            ChartBar bar;
            bar.open = 100 + 5 * std::sin(float(i) * 0.2f);
            bar.close = 100 + 5 * std::sin(float(i) * 0.2f + 1);
            bar.high = std::max(bar.open, bar.close) + 2;
            bar.low = std::min(bar.open, bar.close) - 2;
            bar.ma5 = 100 + 4 * std::sin(float(i) * 0.21f);
            bars.push_back(bar);
        }
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        GLFixture::TearDown();
    }

    // A frame of the panel on `kept` with a profile bar `level` wide; the
    // runs its batch had.
    std::vector<uint8_t> Frame(candle::KeptCandles& kept, float level = 40, size_t* runs = nullptr)
    {
        display->Clear(Black);
        candle::OverlaySwitches on;
        on.shortAverages = true;
        const candle::PriceScale scale { 10, 220, 110, 90 };
        kept.Update(bars, { 0, bars.size(), 8, 240, 0.6f, 0.5f, 0.6f }, scale, on);
        GLColoredList lines, levelBars;
        candle::AppendProfileLevel(lines, levelBars, 8, level, scale.Y(104), 6, false);
        candle::AppendProfileLevel(lines, levelBars, 8, level / 2, scale.Y(97), 6, true);
        {
            GLBatch batch;
            kept.SetProfile(lines, levelBars);
            kept.Draw(batch);
            if (runs)
                *runs = batch.Runs();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 256, 256);
    }

    std::vector<ChartBar> bars;
};

TEST_F(KeptCandlesTest, APanelDrawnAgainPutsItsPictureOnUntilAColourOrTheProfileChanges)
{
    // Drawn again unchanged, the profile, candles and average go on as their
    // kept picture; an average recoloured in the palette, or a profile
    // grown, is drawn as a panel drawn afresh draws it.
    candle::KeptCandles kept;
    size_t firstRuns = 0, againRuns = 0;
    const auto first = Frame(kept, 40, &firstRuns);
    const int64_t redrawn = display->LayersRedrawn();
    EXPECT_EQ(Frame(kept, 40, &againRuns), first);
    EXPECT_EQ(display->LayersRedrawn(), redrawn + 1);
    EXPECT_LT(againRuns, firstRuns);
    EXPECT_EQ(againRuns, 1u); // the whole panel: one picture

    ChartPalette::Instance().Set(ChartPalette::kAverage5, { 0.1f, 0.9f, 0.9f, 1 });
    const auto recoloured = Frame(kept);
    candle::KeptCandles fresh;
    EXPECT_EQ(recoloured, Frame(fresh));
    EXPECT_NE(recoloured, first);

    // Drawn again, the panel puts on the picture of its own calls.
    EXPECT_EQ(Frame(kept), recoloured);
    const auto grown = Frame(kept, 90);
    candle::KeptCandles freshGrown;
    EXPECT_EQ(grown, Frame(freshGrown, 90));
    EXPECT_NE(grown, recoloured);
}

// The shared MACD painter over 300 bars of the fixture series from bar 50
// (its first period at bar 63), 0.7 pixels apart, in a pane at (8, 8) 224 x 200 whose plot starts 20
// below its top; a date label 40 wide spaces the dividers.
struct KeptMacdTest : LayersTest {
    // Kept shapes whose number the test reads: it is renewed whenever they
    // are recorded anew.
    struct Kept : pane::KeptShapes {
        using KeptShapes::Owner;
    };

    void SetUp() override
    {
        LayersTest::SetUp();
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        Reset();
    }
    // The bars, window, pane, labels and palette as they start.
    void Reset()
    {
        ChartPalette::Instance().Reset();
        bars = MakeFixtureSeries<ChartBar>(400);
        first = 50;
        rangeTop = rangeBottom = 0;
        for (int32_t i = first; i < first + Count; ++i) {
            const ChartBar& bar = bars[size_t(i)];
            for (const float v : { bar.macdOsc, bar.macdSignal, bar.macdSignal + bar.macdOsc }) {
                rangeTop = std::max(rangeTop, 1.2f * v);
                rangeBottom = std::min(rangeBottom, 1.2f * v);
            }
        }
        PaneGLTest::Place(pane, 8, 8, 224, 200);
        PaneGLTest::Place(value, 236, 0, 20, 8);
        PaneGLTest::Place(date, 0, 0, 40, 8);
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        GLFixture::TearDown();
    }

    // A frame of the pane as the kit's copy or the screen's draws it, on
    // `kept` (none: its shapes made for it alone).
    std::vector<uint8_t> Draw(pane::KeptShapes* kept, bool kit)
    {
        display->Clear(Black);
        value.drawn.clear();
        date.drawn.clear();
        const pane::BarView view(bars);
        pane::Frame f;
        f.pane = &pane;
        f.valueLabel = &value;
        f.dateLabel = &date;
        f.bars = &view;
        f.first = first;
        f.count = Count;
        f.top = float(pane.Top + 20);
        f.height = float(pane.Height - 20);
        f.rangeTop = rangeTop;
        f.rangeBottom = rangeBottom;
        f.pitch = 0.7f;
        f.kit = kit;
        f.kept = kept;
        pane::PaintMacd(f);
        display->Flush();
        return ctx->ReadRect(0, 0, 256, 256);
    }
    // The value and date texts of the last frame, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts = value.Captions();
        for (const std::string& caption : date.Captions())
            texts.push_back(caption);
        return texts;
    }

    static constexpr int32_t Count = 300;
    std::vector<ChartBar> bars;
    int32_t first { 0 };
    float rangeTop { 0 };
    float rangeBottom { 0 };
    VisualComponent pane;
    RecordingLabel value;
    RecordingLabel date;
};

TEST_F(KeptMacdTest, APaneDrawnAgainPutsItsPictureOnUntilWhatItIsMadeOfChanges)
{
    // Drawn again unchanged, the dividers, columns and lines go on as the
    // picture kept of them, with the texts drawn as before; after each
    // change the pane is drawn as one made afresh draws it.
    for (const bool kit : { false, true }) {
        SCOPED_TRACE(kit ? "kit copy" : "screen copy");
        Reset();
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            { "a column", [&] { bars[170].macdOsc = 0.9f * rangeBottom; } },
            { "the signal", [&] { bars[171].macdSignal = 0.9f * rangeTop; } },
            { "a period", [&] { bars[63].axisLabel.clear(); } },
            { "the window", [&] { ++first; } },
            { "the date width", [&] { date.Width = 24; } },
            { "the dif colour",
              [&] { ChartPalette::Instance().Set(ChartPalette::kMacdDif, { 0.1f, 0.9f, 0.9f, 1 }); } },
            { "the signal colour",
              [&] { ChartPalette::Instance().Set(ChartPalette::kMacdSignal, { 0.9f, 0.1f, 0.9f, 1 }); } },
            { "the pane's height", [&] { pane.Height -= 30; } },
        };
        Kept kept;
        auto shown = Draw(&kept, kit);
        const auto texts = Texts();
        EXPECT_EQ(!date.drawn.empty(), kit);
        const uint64_t owner = kept.Owner();
        const int64_t redrawn = display->LayersRedrawn();
        EXPECT_EQ(Draw(&kept, kit), shown);
        EXPECT_EQ(kept.Owner(), owner);
        EXPECT_GT(display->LayersRedrawn(), redrawn);
        EXPECT_EQ(Texts(), texts);
        for (const auto& c : changes) {
            SCOPED_TRACE(c.what);
            c.change();
            const auto before = shown;
            shown = Draw(&kept, kit);
            EXPECT_NE(shown, before);
            EXPECT_EQ(shown, Draw(nullptr, kit));
        }
    }
}

} // namespace
