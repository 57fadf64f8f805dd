#include "graphics/display/GLDraw.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/gl/GLFixture.h"
#include "support/gl/TestFont.h"

#include <cmath>
#include <functional>

namespace {

constexpr uint32_t CandleRed = 0xFF3B3BE1; // (225, 59, 59)
constexpr uint32_t CandleGreen = 0xFF31A931; // (49, 169, 49), the palette's falling colour #31A931

// Prices 90..110 over 200 pixels: 10 pixels a unit, from the box top at 20.
const GLBox Box { 20, 20, 100, 200 };

} // namespace

using GLDrawTest = GLFixture;

TEST_F(GLDrawTest, SetColorBlendsOnlyBelowFullAlpha)
{
    GLSetColor({ 1, 0, 0, 1 });
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLSetColor({ 1, 0, 0, 0.99f });
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLSetColor({ 1, 0, 0, 1 });
    GLFillRect(0, 0, 4, 4);
    EXPECT_EQ(Pixel(1, 1), Red);
}

TEST_F(GLDrawTest, DashedLinesAlternateDashAndGap)
{
    GLSetColor({ 1, 1, 1, 1 });
    GLDrawDashedLine(1, 10, 100.5f, 110, 100.5f, 1);
    EXPECT_EQ(Pixel(30, 100), White);
    EXPECT_EQ(Pixel(90, 100), Black); // one dash over the first half

    GLDrawDashedLine(3, 10, 150.5f, 130, 150.5f, 1); // pieces of 20
    for (auto [x, lit] : { std::pair { 20, true }, { 40, false }, { 60, true }, { 80, false }, { 100, true },
                           { 120, false } })
        EXPECT_EQ(Pixel(x, 150), lit ? White : Black) << x;

    // Diagonal: the dash still runs along the line.
    GLDrawDashedLine(1, 200.5f, 10.5f, 240.5f, 50.5f, 1);
    EXPECT_EQ(Pixel(205, 15), White);
    EXPECT_EQ(Pixel(235, 45), Black);
}

TEST_F(GLDrawTest, CandlesMapPricesOntoTheBox)
{
    struct Case {
        const char* what;
        float open, high, low, close;
        uint32_t colour;
        int bodyTop, bodyBottom; // window rows, inclusive
    } cases[] = {
        { "rising", 95, 108, 92, 105, CandleRed, 70, 169 },
        { "falling", 105, 108, 92, 95, CandleGreen, 70, 169 },
        { "open 0 starts at the low", 0, 108, 92, 105, CandleRed, 70, 199 },
        { "close clamped to the high", 95, 108, 92, 200, CandleRed, 40, 169 },
        { "unchanged: one-pixel bar", 100, 108, 92, 100, White, 120, 120 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display->Clear(Black);
        GLDrawCandlestick(Box, 30, 10, c.open, c.high, c.low, c.close, 110, 90, 0, 0, 0, 200);
        // x = 20 + 30 = 50; body 45..54.
        EXPECT_EQ(Pixel(47, c.bodyTop), c.colour);
        EXPECT_EQ(Pixel(47, c.bodyBottom), c.colour);
        EXPECT_EQ(Pixel(47, c.bodyTop - 1), Black);
        EXPECT_EQ(Pixel(47, c.bodyBottom + 1), Black);
        EXPECT_EQ(Pixel(45, c.bodyTop), c.colour);
        EXPECT_EQ(Pixel(44, c.bodyTop), Black);
        EXPECT_EQ(Pixel(55, c.bodyTop), Black);
        // The wick from the high (row 40) to the low (row 200), one pixel wide.
        const uint32_t wick = Pixel(49, 45) == c.colour ? Pixel(49, 45) : Pixel(50, 45);
        EXPECT_EQ(wick, c.colour);
        EXPECT_EQ(Pixel(47, 45), c.bodyTop <= 45 ? c.colour : Black);
        EXPECT_NE(Pixel(49, 35), c.colour);
    }
}

TEST_F(GLDrawTest, FlatRangeDrawsOnlyTheMiddleLineInTheCurrentColour)
{
    GLSetColor({ 0, 0, 1, 1 });
    // h 201: the middle is at 20 + 100.5.
    GLDrawCandlestick(Box, 30, 10, 100, 100, 100, 100, 100, 100, 0, 0, 0, 201);
    EXPECT_EQ(Pixel(47, 120), Blue);
    EXPECT_EQ(Pixel(47, 119), Black);
    EXPECT_EQ(Pixel(47, 121), Black);
    // A negative height takes the box's: (20 + 200 / 2) lies on a row edge, so look at both.
    display->Clear(Black);
    GLDrawCandlestick(GLBox { 20, 20.5f, 100, 200 }, 30, 10, 1, 1, 1, 1, 5, 5, 0, 0, 0, -1);
    EXPECT_EQ(Pixel(47, 120), Blue);
}

TEST_F(GLDrawTest, ColouredTrianglesIgnoreALeftoverPair)
{
    const GLColoredList v = {
        { 0, 0, 255, 0, 0, 255 },   { 40, 0, 255, 0, 0, 255 },  { 0, 40, 255, 0, 0, 255 },
        { 100, 0, 0, 255, 0, 255 }, { 140, 0, 0, 255, 0, 255 },
    };
    GLDrawColoredTriangles(v);
    EXPECT_EQ(Pixel(5, 5), Red);
    EXPECT_EQ(Pixel(110, 1), Black);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLDrawColoredTriangles({});
    GLDrawColoredVertices(v.data(), 0, GL_TRIANGLES);

    const GLColoredList lines = { { 10, 60.5f, 0, 0, 255, 255 }, { 60, 60.5f, 0, 0, 255, 255 } };
    GLDrawColoredLines(lines, 1);
    EXPECT_EQ(Pixel(30, 60), Blue);
    GLDrawColoredVertices(lines.data(), 2, GL_LINES);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GLDrawTest, LinesStripsPointsAndOutlines)
{
    GLSetColor({ 0, 1, 0, 1 });
    GLDrawLines({ { 10, 10.5f }, { 50, 10.5f }, { 10, 20.5f }, { 50, 20.5f } }, 1);
    EXPECT_EQ(Pixel(30, 10), Green);
    EXPECT_EQ(Pixel(30, 20), Green);
    EXPECT_EQ(Pixel(30, 15), Black); // pairs, not a strip

    GLDrawLineStrip({ { 100.5f, 10 }, { 100.5f, 50 }, { 140, 50.5f } }, 1);
    EXPECT_EQ(Pixel(100, 30), Green);
    EXPECT_EQ(Pixel(120, 50), Green);
    GLDrawPolyline({ { 150.5f, 10 }, { 150.5f, 30 } }, 1);
    EXPECT_EQ(Pixel(150, 20), Green);
    GLDrawPolyline({}, 1);

    GLDrawPoints({ { 200.5f, 200.5f } }, 1);
    EXPECT_EQ(Pixel(200, 200), Green);
    EXPECT_EQ(Pixel(201, 200), Black);

    GLDrawRectOutline(60.5f, 100.5f, 30, 20, 1);
    EXPECT_EQ(Pixel(60, 110), Green);
    EXPECT_EQ(Pixel(75, 120), Green);
    EXPECT_EQ(Pixel(75, 110), Black);

    GLDrawLine(10, 230.5f, 60, 230.5f, 3);
    EXPECT_EQ(Pixel(30, 229), Green); // width 3
    EXPECT_EQ(Pixel(30, 231), Green);
    glLineWidth(1);
}

TEST_F(GLDrawTest, TexturedFanTakesAnyNumberOfPoints)
{
    // The glyph: an opaque green picture.
    VCBitmap glyph;
    const auto pixels = Solid(16, 16, Green, true);
    ASSERT_TRUE(glyph.CreateFromPixels(pixels.data(), 16, 16, true, false));
    for (int n : { 3, 8, 64 }) {
        SCOPED_TRACE(n);
        display->Clear(Black);
        GLPointList circle;
        circle.push_back({ 0.5f, 0.5f });
        for (int i = 0; i <= n; ++i) {
            const float a = float(i) * 2 * float(M_PI) / float(n);
            circle.push_back({ 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a) });
        }
        GLDrawTexturedFan(&glyph, GLBox { 0, 0, 64, 64 }, 100, 100, circle, { 1, 1, 1, 1 });
        EXPECT_EQ(Pixel(132, 132), Green);
        EXPECT_EQ(Pixel(160, 132), Green); // the rim at the right
        EXPECT_EQ(Pixel(101, 101), Black); // a corner outside the circle
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    }
    GLDrawTexturedFan(&glyph, GLBox { 0, 0, 64, 64 }, 0, 0, {}, { 1, 1, 1, 1 });
}

namespace {

// Shapes of every kind, each drawn by a per-shape helper or into the batch.
struct ShapeScene {
    GLColoredList triangles = { { 300, 10, 255, 0, 0, 255 }, { 340, 10, 255, 0, 0, 255 }, { 300, 50, 0, 0, 255, 128 } };
    GLColoredList strip = { { 300, 60, 0, 255, 0, 200 }, { 300, 90, 0, 255, 0, 0 },  { 330, 60, 0, 255, 0, 200 },
                            { 330, 90, 0, 255, 0, 0 },   { 360, 62, 255, 0, 0, 255 }, { 360, 90, 255, 0, 0, 0 } };
    GLColoredList coloured = { { 300, 100.5f, 255, 255, 0, 255 }, { 380, 140.5f, 255, 255, 0, 255 } };
    GLPointList lines = { { 10, 240.5f }, { 90, 240.5f }, { 10, 250.5f }, { 90, 262 } };
    GLPointList strip2 = { { 100.5f, 230 }, { 130, 260.5f }, { 160, 231 }, { 190.5f, 270 } };

    struct Candle {
        float xOffset, open, high, low, close;
    };
    std::vector<Candle> candles = { { 5, 95, 108, 92, 105 },  { 17, 105, 108, 92, 95 }, { 29, 0, 108, 92, 105 },
                                    { 41, 95, 108, 92, 200 }, { 53, 100, 108, 92, 100 } };

    void DrawEach() const
    {
        for (const Candle& c : candles)
            GLDrawCandlestick(Box, c.xOffset, 7, c.open, c.high, c.low, c.close, 110, 90, 0, 0, 0, 200);
        GLSetColor({ 0.3f, 0.3f, 0.3f, 1 });
        GLDrawLine(10, 20.5f, 120, 20.5f, 1);
        GLSetColor({ 0.2f, 0.6f, 1, 0.5f });
        GLFillRect(60, 60, 50, 40);
        GLDrawColoredTriangles(triangles);
        GLDrawColoredVertices(strip.data(), int32_t(strip.size()), GL_TRIANGLE_STRIP);
        GLDrawColoredLines(coloured, 1);
        GLSetColor({ 0, 1, 0, 1 });
        GLDrawLines(lines, 1);
        GLSetColor({ 1, 0.5f, 0, 1 });
        GLDrawLineStrip(strip2, 1);
        GLSetColor({ 1, 1, 1, 1 });
        GLDrawDashedLine(7, 200, 200.5f, 380, 230, 1);
        GLSetColor({ 1, 0.980392f, 0.392157f, 1 });
        GLDrawRectOutline(220.5f, 140.5f, 40, 30, 1);
        GLSetColor({ 0, 1, 1, 1 });
        GLDrawPolyline({ { 200, 260 }, { 260, 290 }, { 300, 262 } }, 3);
        glLineWidth(1);
    }

    void DrawBatched(GLBatch& batch) const
    {
        for (const Candle& c : candles)
            batch.Candle(Box, c.xOffset, 7, c.open, c.high, c.low, c.close, 110, 90, 0, 0, 200);
        batch.Line(10, 20.5f, 120, 20.5f, 1, { 0.3f, 0.3f, 0.3f, 1 });
        batch.FillRect(60, 60, 50, 40, { 0.2f, 0.6f, 1, 0.5f });
        batch.Triangles(triangles);
        batch.TriangleStrip(strip.data(), int32_t(strip.size()));
        batch.ColoredLines(coloured, 1);
        batch.Lines(lines, 1, { 0, 1, 0, 1 });
        batch.LineStrip(strip2, 1, { 1, 0.5f, 0, 1 });
        batch.DashedLine(7, 200, 200.5f, 380, 230, 1, { 1, 1, 1, 1 });
        batch.RectOutline(220.5f, 140.5f, 40, 30, 1, { 1, 0.980392f, 0.392157f, 1 });
        batch.LineStrip({ { 200, 260 }, { 260, 290 }, { 300, 262 } }, 3, { 0, 1, 1, 1 });
    }
};

} // namespace

TEST_F(GLDrawTest, BatchDrawsThePictureOfThePerShapeHelpersInFewCalls)
{
    const ShapeScene scene;
    scene.DrawEach();
    const auto each = ctx->ReadRect(0, 0, 400, 300);
    display->Clear(Black);
    GLSetColor({ 0, 0, 1, 0.5f }); // kept for what draws after the batch
    GLBatch batch;
    scene.DrawBatched(batch);
    EXPECT_FALSE(batch.Empty());
    // Candles (wicks, bodies), line, triangles, lines, the wide strip.
    EXPECT_EQ(batch.Runs(), 6u);
    EXPECT_EQ(Pixel(47, 100), Black); // nothing drawn before the flush
    batch.Flush();
    EXPECT_TRUE(batch.Empty());
    EXPECT_EQ(batch.Runs(), 0u);
    EXPECT_EQ(ctx->ReadRect(0, 0, 400, 300), each);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[2], 1);
    EXPECT_EQ(current[3], 0.5f);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(GLDrawTest, BatchCandlesKeepTheirCasesAndFlatLineColour)
{
    // The cases of the per-shape candle, from the batch.
    GLBatch batch;
    batch.Candle(Box, 30, 10, 95, 108, 92, 105, 110, 90, 0, 0, 200);
    batch.Flush();
    EXPECT_EQ(Pixel(47, 70), CandleRed);
    EXPECT_EQ(Pixel(47, 169), CandleRed);
    EXPECT_EQ(Pixel(47, 170), Black);
    EXPECT_EQ(Pixel(49, 45) == CandleRed ? Pixel(49, 45) : Pixel(50, 45), CandleRed);
    display->Clear(Black);
    batch.Candle(Box, 30, 10, 100, 100, 100, 100, 100, 100, 0, 0, 201, { 0, 0, 1, 1 });
    batch.Flush();
    EXPECT_EQ(Pixel(47, 120), Blue);
    EXPECT_EQ(Pixel(47, 119), Black);
}

TEST_F(GLDrawTest, BarsNarrowerThanAPixelMergeIntoOneColumn)
{
    // Four bars a quarter pixel apart share column 50: one candle spanning
    // their range in the last bar's colour (falling).
    GLBatch batch;
    const float opens[4] = { 95, 100, 103, 101 };
    const float closes[4] = { 100, 103, 101, 96 };
    for (int i = 0; i < 4; ++i)
        batch.Candle(Box, 30.1f + 0.25f * float(i), 1, opens[i], 104, 93, closes[i], 110, 90, 0, 0, 200);
    // Bars a whole pixel apart stay apart.
    batch.Candle(Box, 40.5f, 1, 95, 104, 93, 100, 110, 90, 0, 0, 200);
    batch.Candle(Box, 42.5f, 1, 100, 104, 93, 95, 110, 90, 0, 0, 200);
    EXPECT_EQ(batch.Runs(), 2u);
    batch.Flush();
    EXPECT_EQ(Pixel(50, 91), CandleGreen); // the highest body top (103)
    EXPECT_EQ(Pixel(50, 168), CandleGreen); // the lowest body bottom (95)
    EXPECT_EQ(Pixel(50, 85), CandleGreen); // the wick up to 104
    EXPECT_EQ(Pixel(50, 75), Black);
    EXPECT_EQ(Pixel(51, 100), Black);
    EXPECT_EQ(Pixel(60, 130), CandleRed);
    EXPECT_EQ(Pixel(62, 130), CandleGreen);
    EXPECT_EQ(Pixel(61, 130), Black);
}

TEST_F(GLDrawTest, OverlappingCandlesKeepTheirOrder)
{
    // Bodies wider than their spacing: each candle covers its neighbour's
    // wick as drawn one by one, so the batch starts its runs again.
    auto draw = [&](bool batched) {
        display->Clear(Black);
        GLBatch batch;
        for (int i = 0; i < 6; ++i) {
            const float open = i % 2 ? 105.0f : 95.0f;
            const float close = i % 2 ? 95.0f : 105.0f;
            if (batched)
                batch.Candle(Box, 20 + 1.5f * float(i), 4, open, 108, 92, close, 110, 90, 0, 0, 200);
            else
                GLDrawCandlestick(Box, 20 + 1.5f * float(i), 4, open, 108, 92, close, 110, 90, 0, 0, 0, 200);
        }
        batch.Flush();
        return ctx->ReadRect(30, 30, 40, 200);
    };
    EXPECT_EQ(draw(true), draw(false));
}

TEST_F(GLDrawTest, BatchDrawsAfterTextsTheDisplayHolds)
{
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetFont("up", 16, 0);
    display->SetTextColors(Red, Black);
    display->DrawText("WWWW", 10, 10);
    GLBatch batch;
    batch.FillRect(10, 10, 20, 16, { 0, 1, 0, 1 });
    batch.Flush();
    EXPECT_EQ(Pixel(15, 15), Green); // the fill covers the text drawn before it
    int lit = 0;
    for (int x = 31; x < 46; ++x)
        lit += (Pixel(x, 15) & 0xFF) > 0;
    EXPECT_GT(lit, 0); // and the text is there beside it
}

TEST_F(GLDrawTest, NestedBatchesKeepTheirOwnShapesAndReusedListsStartEmpty)
{
    auto outer = std::make_unique<GLBatch>();
    outer->FillRect(10, 10, 20, 20, { 1, 0, 0, 1 });
    {
        GLBatch inner;
        EXPECT_TRUE(inner.Empty());
        inner.FillRect(40, 10, 20, 20, { 0, 1, 0, 1 });
        EXPECT_EQ(inner.Runs(), 1u);
    }
    EXPECT_EQ(Pixel(50, 20), Green);
    EXPECT_EQ(Pixel(20, 20), Black); // the outer batch's rectangle waits for its flush
    EXPECT_EQ(outer->Runs(), 1u);
    outer.reset();
    EXPECT_EQ(Pixel(20, 20), Red);
    EXPECT_EQ(Pixel(50, 20), Green);
    // Later batches take the lists back emptied: nothing of the earlier shapes is drawn again.
    display->Clear(Black);
    GLBatch next, second;
    EXPECT_TRUE(next.Empty());
    EXPECT_TRUE(second.Empty());
    next.Flush();
    second.Line(10, 50.5f, 60, 50.5f, 1, { 0, 0, 1, 1 });
    second.Flush();
    EXPECT_EQ(Pixel(20, 20), Black);
    EXPECT_EQ(Pixel(50, 20), Black);
    EXPECT_EQ(Pixel(30, 50), Blue);
}

TEST_F(GLDrawTest, LongStripsDrawnAsStripsLightTheSamePixels)
{
    // A zigzag line and a translucent band of 300 points: long enough to be
    // runs of their own, drawn as strips, between shapes that share runs.
    // (GL's own drawing: software layers are tried below.)
    display->SetSoftwareLayers(false);
    GLPointList zigzag;
    GLColoredList band;
    for (int i = 0; i < 300; ++i) {
        const float x = 10 + float(i) * 1.3f;
        zigzag.push_back({ x, 100 + 40 * std::sin(float(i) * 0.21f) });
        band.push_back({ x, 180 + 10 * std::sin(float(i) * 0.13f), 40, 200, 90, 96 });
        band.push_back({ x, 230 + 8 * std::cos(float(i) * 0.17f), 40, 200, 90, 96 });
    }
    auto draw = [&](bool batched) {
        display->Clear(Black);
        if (batched) {
            GLBatch batch;
            batch.Line(5, 20.5f, 400, 20.5f, 1, { 1, 1, 1, 1 });
            batch.LineStrip(zigzag, 1, { 1, 0.5f, 0, 1 });
            batch.Line(5, 30.5f, 400, 30.5f, 1, { 1, 1, 1, 1 });
            batch.TriangleStrip(band.data(), int32_t(band.size()));
            batch.TriangleStrip(band.data(), int32_t(band.size())); // twice: the blend shows each
            EXPECT_EQ(batch.Runs(), 5u);
        } else {
            GLSetColor({ 1, 1, 1, 1 });
            GLDrawLine(5, 20.5f, 400, 20.5f, 1);
            GLSetColor({ 1, 0.5f, 0, 1 });
            GLDrawLineStrip(zigzag, 1);
            GLSetColor({ 1, 1, 1, 1 });
            GLDrawLine(5, 30.5f, 400, 30.5f, 1);
            for (int k = 0; k < 2; ++k)
                GLDrawColoredVertices(band.data(), int32_t(band.size()), GL_TRIANGLE_STRIP);
        }
        return ctx->ReadRect(0, 0, 420, 260);
    };
    const auto each = draw(false);
    EXPECT_EQ(draw(true), each);
}

TEST_F(GLDrawTest, LongOpaqueBatchRunsKeepTheCallersAdditiveBlend)
{
    // A long opaque run goes out unblended only under the usual blend
    // function: an additive one set by the caller still adds it to the frame.
    // Each square is filled 200 times over: one run of 1,200 vertices.
    auto fill = [](GLBatch& batch, float x, const GLColor& colour) {
        for (int k = 0; k < 200; ++k)
            batch.FillRect(x, 10, 20, 20, colour);
    };
    display->Clear(Blue);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    {
        GLBatch batch;
        fill(batch, 10, { 1, 0, 0, 1 });
    }
    EXPECT_EQ(Pixel(15, 15), Red | Blue);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)); // left as the caller set it
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    {
        GLBatch batch;
        fill(batch, 40, { 1, 0, 0, 1 });
        batch.Line(0, 50.5f, 100, 50.5f, 1, { 1, 1, 1, 1 });
        batch.FillRect(70, 10, 20, 20, { 1, 0, 0, 0.5f });
    }
    EXPECT_EQ(Pixel(45, 15), Red);
    const uint32_t half = Pixel(75, 15);
    EXPECT_NEAR(int(half & 0xFF), 128, 1);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 127, 1);
    glDisable(GL_BLEND);
}

namespace {

// Candles as the chart panes list them (a wick column a pixel wide, then a
// body) for `bars` bars `pitch` pixels apart from x = 10.5, in four colours,
// the last one translucent every seventh bar, and a few bars that reach
// beyond their neighbours.
GLColoredList PaneCandles(int bars, float pitch)
{
    GLColoredList list;
    auto column = [&list](float xl, float xr, float top, float bottom, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const GLColoredVertex v[6] = { { xl, top, r, g, b, a },    { xl, bottom, r, g, b, a },
                                       { xr, bottom, r, g, b, a }, { xl, top, r, g, b, a },
                                       { xr, bottom, r, g, b, a }, { xr, top, r, g, b, a } };
        list.insert(list.end(), v, v + 6);
    };
    for (int i = 0; i < bars; ++i) {
        const float x = 10.5f + pitch * float(i);
        const float mid = 120 + 50 * std::sin(float(i) * 0.05f) + float(i % 3) * 7;
        const float reach = i % 11 == 0 ? 40 : 12;
        const uint8_t a = i % 7 == 0 ? 128 : 255;
        const uint8_t r = i % 4 == 0 ? 225 : 49, g = i % 4 == 1 ? 59 : 169, b = i % 4 == 2 ? 255 : 49;
        column(x - 0.5f, x + 0.5f, mid - reach, mid + reach, r, g, b, a);
        column(x - pitch * 0.35f, x + pitch * 0.35f, mid - 4 - float(i % 5), mid + 3, r, g, b, a);
    }
    return list;
}

} // namespace

TEST_F(GLDrawTest, ColumnsUnderAPixelWideMergeIntoThePictureDrawnOneByOne)
{
    display->SetSoftwareLayers(false);
    // Zoomed out (several bars a pixel column), near one a column, and wide
    // bars (left as they are): batched, straight and one call a rectangle
    // light the same pixels.
    for (const float pitch : { 0.23f, 0.9f, 1.7f, 6.0f }) {
        const GLColoredList candles = PaneCandles(400, pitch);
        auto draw = [&](int how) {
            display->Clear(Black);
            if (how == 0) {
                GLBatch batch;
                batch.Triangles(candles);
            } else if (how == 1) {
                GLDrawColoredTriangles(candles);
            } else {
                for (size_t i = 0; i < candles.size(); i += 6)
                    GLDrawColoredVertices(&candles[i], 6, GL_TRIANGLES);
            }
            return ctx->ReadRect(0, 40, 420, 170);
        };
        const auto each = draw(2);
        EXPECT_EQ(draw(0), each) << "pitch " << pitch;
        EXPECT_EQ(draw(1), each) << "pitch " << pitch;
    }
    // Under an added blend overlaps show: nothing merges.
    const GLColoredList candles = PaneCandles(300, 0.23f);
    auto added = [&](bool batched) {
        display->Clear(Black);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        if (batched)
            GLDrawColoredTriangles(candles);
        else
            for (size_t i = 0; i < candles.size(); i += 6)
                GLDrawColoredVertices(&candles[i], 6, GL_TRIANGLES);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return ctx->ReadRect(0, 40, 100, 170);
    };
    EXPECT_EQ(added(true), added(false));
}

TEST_F(GLDrawTest, LongStripsThinnedWherePointsCrowdKeepTheirLine)
{
    // 2,000 points over 400 pixel columns, smooth and with sharp turns: the
    // thinned strip lights the pixels of the full one but for a few at the
    // edge of the line, each next to one the full strip lights.
    GLPointList points;
    for (int i = 0; i < 2000; ++i) {
        const float x = 10 + float(i) * 0.2f;
        points.push_back({ x, 120 + 60 * std::sin(float(i) * 0.004f) + (i % 400 < 3 ? 30.0f : 0.0f) });
    }
    auto draw = [&](bool thinned) {
        display->Clear(Black);
        GLSetColor({ 1, 1, 1, 1 });
        if (thinned)
            GLDrawLineStrip(points, 1);
        else
            GLDrawPolyline(points, 1);
        return ctx->ReadRect(0, 0, 420, 220);
    };
    const auto full = draw(false);
    const auto thin = draw(true);
    {
        GLBatch batch;
        display->Clear(Black);
        batch.LineStrip(points, 1, { 1, 1, 1, 1 });
    }
    EXPECT_EQ(ctx->ReadRect(0, 0, 420, 220), thin);
    auto lit = [](const std::vector<uint8_t>& p, int x, int y) {
        return x >= 0 && y >= 0 && x < 420 && y < 220 && p[(size_t(y) * 420 + size_t(x)) * 4] != 0;
    };
    auto near = [&lit](const std::vector<uint8_t>& p, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (lit(p, x + dx, y + dy))
                    return true;
        return false;
    };
    // A crowded strip's segments a fraction of a pixel long each light a
    // pixel or none by where they end: the full strip's pixels wander
    // about the line by one, the thinned one's do not.
    int litFull = 0, litThin = 0;
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x < 420; ++x) {
            litFull += lit(full, x, y);
            litThin += lit(thin, x, y);
            if (lit(full, x, y) != lit(thin, x, y)) {
                EXPECT_TRUE(near(lit(full, x, y) ? thin : full, x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(litFull, 400);
    EXPECT_NEAR(litThin, litFull, litFull / 10);
    // The spikes stay whole.
    for (const int i : { 400, 800, 1200 })
        EXPECT_TRUE(near(thin, int(points[size_t(i + 1)].x), int(points[size_t(i + 1)].y)));
}

namespace {

// Compares two pictures: `differing` counts the pixels lit in one and not
// the other (or in another colour), `far` those of them with no pixel of
// their colour within one pixel in the other picture.
void Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int& differing, int& far)
{
    auto at = [w](const std::vector<uint8_t>& p, int x, int y) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16;
    };
    auto close = [](uint32_t c, uint32_t d) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((c >> shift) & 0xFF) - int((d >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    auto near = [&](const std::vector<uint8_t>& p, int x, int y, uint32_t colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h && close(at(p, x + dx, y + dy), colour))
                    return true;
        return false;
    };
    differing = 0;
    far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t ca = at(a, x, y), cb = at(b, x, y);
            if (close(ca, cb))
                continue;
            ++differing;
            if (!near(b, x, y, ca) || !near(a, x, y, cb))
                ++far;
        }
}

// A layer's picture against GL's of the same shapes: at least `minLit`
// pixels lit; fills and bands match, lines differ at a few ends of
// segments, by a pixel, and where a segment shorter than a pixel lights one
// pixel in one picture and none in the other.
void ExpectLayerLightsWhatGLLights(const std::vector<uint8_t>& gl, const std::vector<uint8_t>& layer, int w, int h,
                                   int minLit)
{
    int differing = 0, far = 0;
    Compare(gl, layer, w, h, differing, far);
    int lit = 0;
    for (size_t i = 0; i < gl.size(); i += 4)
        lit += (gl[i] | gl[i + 1] | gl[i + 2]) != 0;
    EXPECT_GT(lit, minLit);
    EXPECT_LT(differing, lit / 50);
    EXPECT_LE(far, lit / 2000);
}

} // namespace

TEST_F(GLDrawTest, SoftwareLayersLightWhatGLLightsWithinAPixel)
{
    // A chart's worth of one batch: candles (some translucent, some merged
    // into pixel columns), SAR squares, crowded and sparse strips, a steep
    // one going back left, and translucent bands twice over, one with edges
    // that cross. On a software GL they go out as one picture.
    const GLColoredList candles = PaneCandles(400, 0.9f);
    GLPointList crowded, sparse, steep, sar;
    GLColoredList band, crossing;
    for (int i = 0; i < 2000; ++i)
        crowded.push_back({ 10 + float(i) * 0.2f, 120 + 50 * std::sin(float(i) * 0.013f) + float(i % 7) });
    for (int i = 0; i < 300; ++i) {
        const float x = 10 + float(i) * 1.3f;
        sparse.push_back({ x, 90 + 40 * std::sin(float(i) * 0.21f) });
        steep.push_back({ 400 - float(i % 40) * 0.3f - float(i / 40) * 9, 20 + float(i) * 0.6f });
        band.push_back({ x, 180 + 10 * std::sin(float(i) * 0.13f), 40, 200, 90, 96 });
        band.push_back({ x, 230 + 8 * std::cos(float(i) * 0.17f), 40, 200, 90, 96 });
        crossing.push_back({ x, 150 + 30 * std::sin(float(i) * 0.05f), 200, 60, 200, 128 });
        crossing.push_back({ x, 150 - 30 * std::sin(float(i) * 0.05f), 200, 60, 200, 128 });
        if (i % 3 == 0)
            sar.push_back({ x + 0.3f, 60 + 20 * std::cos(float(i) * 0.1f) + 0.5f * float(i % 2) });
    }
    auto draw = [&](bool layers) {
        display->SetSoftwareLayers(layers);
        display->Clear(Black);
        const int64_t calls = display->DrawCalls();
        {
            GLBatch batch;
            batch.Line(5, 10.5f, 410, 10.5f, 1, { 1, 1, 1, 1 }); // before the picture
            batch.Triangles(candles);
            batch.Points(sar, 3, { 1, 0.5f, 0.5f, 1 });
            batch.LineStrip(crowded, 1, { 1, 0.8f, 0, 1 });
            batch.LineStrip(sparse, 1, { 0, 0.6f, 1, 1 });
            batch.LineStrip(steep, 1, { 0.8f, 0.8f, 0.8f, 1 });
            batch.TriangleStrip(band.data(), int32_t(band.size()));
            batch.TriangleStrip(band.data(), int32_t(band.size()));
            batch.TriangleStrip(crossing.data(), int32_t(crossing.size()));
            batch.Line(5, 200.5f, 410, 200.5f, 1, { 1, 1, 1, 1 }); // over it
        }
        EXPECT_EQ(display->DrawCalls() - calls, layers ? 1 : 0) << "one picture a layer, drawn by the display";
        return ctx->ReadRect(0, 0, 420, 260);
    };
    const auto gl = draw(false);
    const auto layer = draw(true);
    ExpectLayerLightsWhatGLLights(gl, layer, 420, 260, 20000);
    // The lines drawn before and after the picture stay under and over it.
    EXPECT_EQ(layer, draw(true));
}

TEST_F(GLDrawTest, SoftwareLayersKeepToTheClipAndTheViewport)
{
    // A layer drawn under a scissor and in a viewport moved into the window
    // lights what GL lights there, and nothing outside the scissor.
    GLPointList crowded;
    for (int i = 0; i < 3000; ++i)
        crowded.push_back({ float(i) * 0.15f - 20, 80 + 70 * std::sin(float(i) * 0.01f) });
    auto draw = [&](bool layers) {
        display->SetSoftwareLayers(layers);
        display->Clear(Black);
        const DisplayRect viewport { 30, 20, 430, 250 };
        display->SetViewport(&viewport);
        glEnable(GL_SCISSOR_TEST);
        glScissor(60, ctx->Height() - 200, 250, 150);
        const int64_t calls = display->DrawCalls();
        {
            GLBatch batch;
            for (int k = 0; k < 6; ++k) {
                GLPointList shifted = crowded;
                for (GLPoint& p : shifted)
                    p.y += float(k) * 9;
                batch.LineStrip(shifted, 1, { 1, float(k) / 6, 0, 1 });
            }
        }
        EXPECT_EQ(display->DrawCalls() - calls, layers ? 1 : 0);
        glDisable(GL_SCISSOR_TEST);
        display->SetViewport(nullptr);
        return ctx->ReadRect(0, 0, 460, 280);
    };
    const auto gl = draw(false);
    const auto layer = draw(true);
    int differing = 0, far = 0;
    Compare(gl, layer, 460, 280, differing, far);
    EXPECT_LT(differing, 200);
    EXPECT_LE(far, 2);
    // Outside the scissor (window columns left of 60) nothing was drawn.
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(layer[(size_t(y) * 460 + size_t(x)) * 4], 0) << x << "," << y;
}

TEST_F(GLDrawTest, ALayerOfManyShapesGoesOutInStripesAsTheWholePicture)
{
    // Enough segments over enough columns that the picture is drawn in
    // stripes on several threads and each stripe goes to GL as soon as it
    // is done: the frame shows every stripe in its place.
    std::vector<GLPointList> strips(24);
    for (size_t k = 0; k < strips.size(); ++k)
        for (int i = 0; i < 236; ++i)
            strips[k].push_back({ 10 + float(i), 20 + float(k) * 9 + 8 * std::sin(float(i) * 1.3f + float(k)) });
    auto draw = [&](bool layers) {
        display->SetSoftwareLayers(layers);
        display->Clear(Black);
        const int64_t calls = display->DrawCalls();
        {
            GLBatch batch;
            for (size_t k = 0; k < strips.size(); ++k)
                batch.LineStrip(strips[k], 1, { 1, float(k % 4) / 4, float(k % 3) / 3, 1 });
        }
        EXPECT_EQ(display->DrawCalls() - calls, layers ? 1 : 0);
        return ctx->ReadRect(0, 0, 250, 250);
    };
    const auto gl = draw(false);
    const auto layer = draw(true);
    ExpectLayerLightsWhatGLLights(gl, layer, 250, 250, 5000);
}

TEST_F(GLDrawTest, AKeptLayerGoesOnAgainOnlyForTheSameShapesAtTheSamePlace)
{
    // Two series drawn again as they were put their kept pictures on the
    // frame; a series moved, recoloured, drawn under another viewport or
    // with a point more is drawn anew, and nothing of the picture before
    // stays on the frame.
    display->SetSoftwareLayers(true);
    struct Series {
        float shift { 0 };
        float green { 0 };
        int32_t extra { 0 };
    };
    auto strips = [](const Series& s) {
        std::vector<GLPointList> lists(8);
        for (size_t k = 0; k < lists.size(); ++k)
            for (int i = 0; i < 300 + s.extra; ++i)
                lists[k].push_back({ 10 + float(i) * 0.7f, 30 + s.shift + float(k) * 12 + 8 * std::sin(float(i) * 0.1f) });
        return lists;
    };
    auto draw = [&](const Series& s, const DisplayRect* viewport = nullptr) {
        display->Clear(Black);
        display->SetViewport(viewport);
        {
            GLBatch batch;
            for (const GLPointList& list : strips(s))
                batch.LineStrip(list, 1, { 1, s.green, 0, 1 });
        }
        display->SetViewport(nullptr);
        return ctx->ReadRect(0, 0, 250, 240);
    };
    auto fresh = [&](const Series& s, const DisplayRect* viewport = nullptr) {
        display->SetSoftwareLayers(false);
        auto picture = draw(s, viewport);
        display->SetSoftwareLayers(true);
        return picture;
    };
    const Series plain, moved { 40, 0, 0 }, recoloured { 0, 1, 0 }, longer { 0, 0, 30 };
    const DisplayRect aside { 12, 8, 256, 256 };

    const auto first = draw(plain);
    const int64_t redrawn = display->LayersRedrawn();
    EXPECT_EQ(draw(plain), first);
    EXPECT_EQ(display->LayersRedrawn(), redrawn + 1);

    struct Case {
        const char* what;
        Series series;
        const DisplayRect* viewport;
    };
    for (const Case& c : { Case { "moved", moved, nullptr }, Case { "recoloured", recoloured, nullptr },
                           Case { "a point more", longer, nullptr }, Case { "another viewport", plain, &aside } }) {
        SCOPED_TRACE(c.what);
        const int64_t before = display->LayersRedrawn();
        const auto layer = draw(c.series, c.viewport);
        EXPECT_EQ(display->LayersRedrawn(), before);
        ExpectLayerLightsWhatGLLights(fresh(c.series, c.viewport), layer, 250, 240, 1500);
        EXPECT_NE(layer, first);
    }
    // Each was kept beside the first: all go on again, the first too.
    const int64_t before = display->LayersRedrawn();
    EXPECT_EQ(draw(moved), draw(moved));
    EXPECT_EQ(draw(plain), first);
    EXPECT_EQ(display->LayersRedrawn(), before + 3);
}

TEST_F(GLDrawTest, AFrameOfAChartAndItsPanesFindsEveryPictureKeptWhenDrawnAgain)
{
    // A chart screen's frame: a batch for the main chart, the volume and
    // each of several panes, more of them than a couple of charts have.
    // Drawn again unchanged, every one of them goes on from its kept
    // picture, and the frame is the one drawn before.
    display->SetSoftwareLayers(true);
    constexpr int kPanes = 10;
    auto frame = [&] {
        display->Clear(Black);
        for (int pane = 0; pane < kPanes; ++pane) {
            GLBatch batch;
            for (int k = 0; k < 4; ++k) {
                GLPointList line;
                for (int i = 0; i < 300; ++i)
                    line.push_back({ 10 + float(i) * 0.75f, 12 + float(pane) * 22 + float(k) * 3 +
                                                                  4 * std::sin(float(i) * 1.3f + float(pane + k)) });
                batch.LineStrip(line, 1, { 1, float(k) / 4, float(pane) / kPanes, 1 });
            }
        }
        return ctx->ReadRect(0, 0, 250, 240);
    };
    const auto first = frame();
    const int64_t redrawn = display->LayersRedrawn();
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(display->LayersRedrawn(), redrawn + kPanes);
}

TEST_F(GLDrawTest, AKeptLayerChangedOverAFewColumnsIsDrawnAnewThereOnly)
{
    // A chart's layer whose last bar moved (the series' last points, the
    // last candle: a crowded strip then keeps another number of points and
    // the merged candle columns change), or one point in its middle, is
    // patched over the kept picture of the one before, and comes out as the
    // same layer drawn whole does. One recoloured all over is drawn whole.
    display->SetSoftwareLayers(true);
    struct Change {
        float all { 0 };
        float last { 0 };
        float middle { 0 };
        float green { 0.8f };
    };
    auto draw = [&](const Change& c) {
        GLColoredList candles = PaneCandles(260, 0.9f);
        for (size_t i = candles.size() - 12; i < candles.size(); ++i)
            candles[i].y += c.last;
        GLPointList crowded, sparse;
        GLColoredList band;
        for (int i = 0; i < 1300; ++i)
            crowded.push_back({ 10 + float(i) * 0.18f, c.all + 120 + 50 * std::sin(float(i) * 0.013f) + float(i % 7) });
        for (int i = 0; i < 195; ++i) {
            const float x = 10 + float(i) * 1.2f;
            sparse.push_back({ x, c.all + 90 + 40 * std::sin(float(i) * 0.21f) });
            band.push_back({ x, c.all + 180 + 10 * std::sin(float(i) * 0.13f), 40, 200, 90, 96 });
            band.push_back({ x, c.all + 230 + 8 * std::cos(float(i) * 0.17f), 40, 200, 90, 96 });
        }
        crowded.back().y += c.last;
        sparse.back().y += c.last;
        band.back().y += c.last;
        sparse[106].y += c.middle; // its segments light columns on both sides of a cell edge
        display->Clear(Black);
        {
            GLBatch batch;
            batch.Triangles(candles);
            batch.LineStrip(crowded, 1, { 1, c.green, 0, 1 });
            batch.LineStrip(sparse, 1, { 0, 0.6f, 1, 1 });
            batch.TriangleStrip(band.data(), int32_t(band.size()));
        }
        return ctx->ReadRect(0, 0, 250, 250);
    };
    const Change plain;
    struct Case {
        const char* what;
        Change change;
        bool patched;
    } const cases[] = {
        { "the last bar moved", { 0, -6, 0, 0.8f }, true },
        { "a point at a cell's edge moved", { 0, 0, 25, 0.8f }, true },
        { "recoloured", { 0, 0, 0, 0.3f }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = draw(plain);
        const int64_t patched = display->LayersPatched();
        const auto layer = draw(c.change);
        EXPECT_EQ(display->LayersPatched(), patched + (c.patched ? 1 : 0));
        EXPECT_NE(layer, before);
        // Drawn whole once every kept picture has gone (each shifted one
        // takes the texture used longest ago).
        for (size_t k = 1; k <= glesDisplay::kLayerTextures; ++k)
            draw({ float(k), 0, 0, 0.8f });
        const int64_t redrawn = display->LayersRedrawn();
        EXPECT_EQ(draw(c.change), layer);
        EXPECT_EQ(display->LayersRedrawn(), redrawn);
        EXPECT_EQ(display->LayersPatched(), patched + (c.patched ? 1 : 0));
    }
}

TEST_F(GLDrawTest, BatchPointsLightTheSquaresGLPointsLight)
{
    // Points on whole, half and other fractions of a pixel, of odd and even
    // sizes: the batch's squares and GL's points of that size light the same
    // pixels. (GLDrawPoints leaves GL's point size as it is.)
    display->SetSoftwareLayers(false);
    GLPointList points;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 6; ++j)
            points.push_back({ 10 + float(i) * 9 + float(i % 4) * 0.25f, 10 + float(j) * 9 + float(j % 3) * 0.5f });
    for (const float size : { 1.0f, 2.0f, 3.0f, 4.0f }) {
        auto draw = [&](bool batched) {
            display->Clear(Black);
            if (batched) {
                GLBatch batch;
                batch.Points(points, size, { 1, 0, 1, 1 });
            } else {
                GLSetColor({ 1, 0, 1, 1 });
                glPointSize(size);
                GLDrawPoints(points, size);
                glPointSize(1);
                glLineWidth(1); // which GLDrawPoints sets to the size
            }
            return ctx->ReadRect(0, 0, 130, 70);
        };
        EXPECT_EQ(draw(true), draw(false)) << "size " << size;
    }
}

TEST_F(GLDrawTest, AListDrawnAgainChangedIsMergedAndThinnedAnew)
{
    // A batch keeps what it merged and thinned of the lists a frame gives it
    // again: a list with one point moved must show the point where it went,
    // and the list as it was must come back as it was drawn first.
    display->SetSoftwareLayers(false);
    struct Case {
        const char* what;
        std::function<void(GLBatch&, bool moved)> draw;
        int left, top, right, bottom; // where only the moved point lights pixels
    };
    const Case cases[] = {
        { "a long strip",
          [](GLBatch& batch, bool moved) {
              GLPointList points;
              for (int i = 0; i < 300; ++i)
                  points.push_back({ 10 + float(i) * 0.7f, 100 + 4 * std::sin(float(i) * 0.1f) });
              if (moved)
                  points[150].y = 160;
              batch.LineStrip(points, 1, { 1, 1, 1, 1 });
          },
          112, 130, 118, 158 },
        { "a long band",
          [](GLBatch& batch, bool moved) {
              GLColoredList band;
              for (int k = 0; k < 150; ++k) {
                  const float x = 10.5f + float(k), wave = 2 * std::sin(float(k) * 0.1f);
                  band.push_back({ x, moved && k == 75 ? 20 : 60 + wave, 0, 255, 0, 255 });
                  band.push_back({ x, 70 + wave, 0, 255, 0, 255 });
              }
              batch.TriangleStrip(band.data(), int32_t(band.size()));
          },
          84, 30, 87, 50 },
        { "columns narrower than a pixel",
          [](GLBatch& batch, bool moved) {
              GLColoredList columns;
              for (int k = 0; k < 200; ++k) {
                  const float x = 10.25f + float(k) * 0.5f, w = 0.5f;
                  const float y = moved && k == 100 ? 100.25f : 150.25f, h = 170.25f - y;
                  for (const auto& [cx, cy] : { std::pair { x, y }, { x, y + h }, { x + w, y }, { x, y + h },
                                                { x + w, y }, { x + w, y + h } })
                      columns.push_back({ cx, cy, 255, 0, 0, 255 });
              }
              batch.Triangles(columns);
          },
          59, 105, 61, 145 },
    };
    auto lit = [&](const Case& c) {
        int count = 0;
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x)
                count += Pixel(x, y) != Black ? 1 : 0;
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](bool moved) {
            display->Clear(Black);
            {
                GLBatch batch;
                c.draw(batch, moved);
            }
            display->Flush();
            return ctx->ReadRect(0, 0, 250, 240);
        };
        const auto first = draw(false);
        EXPECT_EQ(lit(c), 0);
        EXPECT_EQ(draw(false), first);
        EXPECT_NE(draw(true), first);
        EXPECT_GT(lit(c), 0);
        EXPECT_EQ(draw(false), first);
        EXPECT_EQ(lit(c), 0);
    }
}

TEST_F(GLDrawTest, TheDriverStartsAgainOnlyOnceItHasDrawnWhatItWasLastStartedOn)
{
    // More pixels than start the driver at once.
    constexpr double kManyPixels = 1e8;
    glFinish();
    const int64_t first = GLDriverStarts();
    GLDrawn(0, kManyPixels);
    EXPECT_EQ(GLDriverStarts(), first + 1) << "an idle driver starts on what has piled up";
    glFinish();

    // A long while of work for the driver's threads: the window covered
    // over and over, blended.
    GLSetColor({ 0, 0, 1, 0.01f });
    for (int i = 0; i < 1000; ++i)
        GLFillRect(0, 0, float(ctx->Width()), float(ctx->Height()));
    GLDrawn(0, kManyPixels);
    const int64_t started = GLDriverStarts();
    EXPECT_GT(started, first + 1);
    GLSetColor({ 1, 0, 0, 1 });
    GLFillRect(0, 0, 4, 4);
    GLDrawn(0, kManyPixels);
    GLStartDriver();
    EXPECT_EQ(GLDriverStarts(), started) << "started again while still drawing the fills";

    glFinish();
    GLDrawn(0, kManyPixels);
    EXPECT_EQ(GLDriverStarts(), started + 1) << "not started again once it was done";
    glFinish();
    EXPECT_EQ(Pixel(1, 1), Red) << "what waited was drawn all the same";
}
