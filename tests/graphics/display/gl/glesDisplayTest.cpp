#include "graphics/display/gl/GLFixture.h"
#include "graphics/display/FrameTarget.h"
#include "graphics/display/GLDraw.h"
#include "support/gl/TestFont.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// 100 x 30 RGB: top row red, bottom row blue, the rest green; stored bottom-up.
std::vector<uint8_t> Banded(int w, int h)
{
    std::vector<uint8_t> p(size_t(w) * h * 3);
    for (int row = 0; row < h; ++row) { // memory row: 0 is the bottom
        const uint32_t c = row == 0 ? GLFixture::Blue : row == h - 1 ? GLFixture::Red : GLFixture::Green;
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[(size_t(row) * w + x) * 3];
            q[0] = uint8_t(c);
            q[1] = uint8_t(c >> 8);
            q[2] = uint8_t(c >> 16);
        }
    }
    return p;
}

int Channel(uint32_t c, int i)
{
    return int((c >> (8 * i)) & 0xFF);
}

// An 8 x 8 RGBA picture of one colour with the given alpha.
std::vector<uint8_t> Filled(uint32_t colour, uint8_t alpha)
{
    std::vector<uint8_t> p;
    for (int i = 0; i < 8 * 8; ++i)
        p.insert(p.end(), { uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), alpha });
    return p;
}

// Fills a rectangle in one colour on `display`, each sent at once when
// `oneByOne`, else held with what came before.
auto FillsOn(glesDisplay& display, bool oneByOne)
{
    return [&display, oneByOne](uint32_t colour, int x, int y, int w, int h) {
        display.SetColor(colour);
        display.FillRect(x, y, w, h);
        if (oneByOne)
            display.Flush();
    };
}

} // namespace

using glesDisplayTest = GLFixture;

TEST_F(glesDisplayTest, InitProbesTheContext)
{
    EXPECT_TRUE(glesDisplay::npotSupported); // Mesa has non-power-of-two textures
    EXPECT_GE(glesDisplay::maxTextureSize, 2048);
    uint32_t w = 0, h = 0;
    display->GetTextBufferSize(w, h);
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(display->GetTextCacheLimit(), 200);
}

TEST_F(glesDisplayTest, PictureSitsInTheLastTextureRowsAndDrawsUpright)
{
    for (bool npot : { false, true }) {
        SCOPED_TRACE(npot ? "npot" : "power of two");
        glesDisplay::npotSupported = npot;
        display->Clear(Black);
        auto s = Surface(Banded(100, 30), 100, 30, false);
        EXPECT_EQ(s->textureWidth, npot ? 100 : 128);
        EXPECT_EQ(s->textureHeight, npot ? 30 : 32);
        EXPECT_EQ(s->width, 100);
        EXPECT_EQ(s->height, 30);

        // The texture itself: picture rows at th - 30 .. th - 1, the rest zero.
        std::vector<uint8_t> texels(size_t(s->textureWidth) * s->textureHeight * 3);
        glBindTexture(GL_TEXTURE_2D, s->textureId);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        const size_t row = size_t(s->textureWidth) * 3;
        const size_t first = size_t(s->textureHeight - 30);
        EXPECT_EQ(texels[first * row + 2], 255); // bottom picture row (blue)
        EXPECT_EQ(texels[(first + 29) * row], 255); // top picture row (red)
        if (!npot) {
            EXPECT_EQ(texels[0], 0);
            EXPECT_EQ(texels[first * row + 100 * 3 + 2], 0); // right of the picture
        }

        ASSERT_TRUE(display->DrawSurface(s.get(), 10, 10));
        EXPECT_EQ(Pixel(10, 10), Red);
        EXPECT_EQ(Pixel(109, 10), Red);
        EXPECT_EQ(Pixel(50, 25), Green);
        EXPECT_EQ(Pixel(10, 39), Blue);
        EXPECT_EQ(Pixel(110, 25), Black); // uncut and unstretched
        EXPECT_EQ(Pixel(50, 40), Black);
    }
}

TEST_F(glesDisplayTest, PicturesPastTheSizeLimitAreShrunkOnce)
{
    glesDisplay::maxTextureSize = 64;
    for (bool npot : { false, true }) {
        glesDisplay::npotSupported = npot;
        auto s = Surface(Banded(100, 30), 100, 30, false);
        EXPECT_EQ(s->textureWidth, 64);
        EXPECT_EQ(s->textureHeight, npot ? 30 : 32);
        EXPECT_EQ(s->width, 64); // the surface reports the shrunk size
        EXPECT_EQ(s->height, npot ? 30 : 32);
        display->Clear(Black);
        ASSERT_TRUE(display->DrawSurface(s.get(), 0, 0));
        EXPECT_EQ(Pixel(63, 0), Red);
        EXPECT_EQ(Pixel(64, 0), Black);
    }
}

TEST_F(glesDisplayTest, SmallerUploadReusesTheTexture)
{
    auto s = Surface(Banded(100, 30), 100, 30, false);
    const uint32_t id = s->textureId;
    ASSERT_TRUE(s->Upload(Solid(40, 10, Blue, false).data(), 40, 10, false));
    EXPECT_EQ(s->textureId, id);
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 10);
    ASSERT_TRUE(display->DrawSurface(s.get(), 0, 0));
    EXPECT_EQ(Pixel(0, 0), Blue);
    EXPECT_EQ(Pixel(39, 9), Blue);
    EXPECT_EQ(Pixel(40, 0), Black);
    EXPECT_EQ(Pixel(0, 10), Black);

    ASSERT_TRUE(s->Upload(Solid(4, 4, Red, true).data(), 4, 4, true)); // a format change makes a new texture
    EXPECT_EQ(s->hasAlpha, 1);
    s->Release();
    EXPECT_EQ(s->textureId, 0u);
    EXPECT_EQ(s->width, 0);
    EXPECT_FALSE(display->DrawSurface(s.get(), 0, 0));
    EXPECT_FALSE(display->DrawSurface(nullptr, 0, 0));
}

TEST_F(glesDisplayTest, ColourKeyHidesTransparentPixelsEvenWhenOpaque)
{
    // Left column transparent red, right column opaque green.
    std::vector<uint8_t> p = { 255, 0, 0, 0, 0, 255, 0, 255 };
    auto s = Surface(p, 2, 1, true);
    s->blendMode = ShapeSurface::BlendOpaque;
    const DisplayRect big { 0, 0, 20, 10 };
    display->DrawSurfaceRect(s.get(), nullptr, &big);
    EXPECT_EQ(Pixel(2, 5), Red); // no blending: drawn as is
    display->Clear(Black);
    s->SetColorKey(0);
    display->DrawSurfaceRect(s.get(), nullptr, &big);
    EXPECT_EQ(Pixel(2, 5), Black);
    EXPECT_EQ(Pixel(17, 5), Green);
}

TEST_F(glesDisplayTest, ScaledAndTurnedQuadsFilterLinearlyAndPutNearestBack)
{
    // 2 x 2 checker: black and white.
    std::vector<uint8_t> p = { 0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0 };
    auto s = Surface(p, 2, 2, false);
    const DisplayRect exact { 0, 0, 2, 2 };
    display->DrawSurfaceRect(s.get(), nullptr, &exact);
    EXPECT_TRUE(Pixel(0, 0) == White || Pixel(0, 0) == Black);

    const DisplayRect stretched { 100, 100, 164, 164 };
    display->DrawSurfaceRect(s.get(), nullptr, &stretched);
    const int middle = Channel(Pixel(132, 110), 0);
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, s->textureId);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);

    // Same size, no rotation: nearest, so every pixel is pure black or white.
    display->Clear(Black);
    const DisplayRect same { 50, 50, 52, 52 };
    display->DrawSurfaceRect(s.get(), nullptr, &same);
    for (int y = 50; y < 52; ++y)
        for (int x = 50; x < 52; ++x)
            EXPECT_TRUE(Pixel(x, y) == White || Pixel(x, y) == Black);
}

TEST_F(glesDisplayTest, OpaqueColourTurnsBlendingOff)
{
    display->SetColor(0x80FFFFFF);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    display->SetColor(0xFF102030);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    auto s = Surface(Solid(4, 4, Red, false), 4, 4, false);
    display->DrawSurface(s.get(), 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(glesDisplayTest, ClipSetsTheScissorBoxFromTheViewport)
{
    const DisplayRect view { 0, 50, 200, ctx->Height() };
    display->SetViewport(&view);
    const DisplayRect clip { 10, 20, 110, 70 };
    display->SetClipRect(&clip);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[1], ctx->Height() - (50 + 70));
    EXPECT_EQ(box[2], 100);
    EXPECT_EQ(box[3], 50);

    display->SetColor(Red);
    display->FillRect(0, 0, 200, 200);
    // Viewport y 20..69 is window y 70..119.
    EXPECT_EQ(Pixel(10, 70), Red);
    EXPECT_EQ(Pixel(109, 119), Red);
    EXPECT_EQ(Pixel(9, 70), Black);
    EXPECT_EQ(Pixel(110, 119), Black);
    EXPECT_EQ(Pixel(50, 69), Black);
    EXPECT_EQ(Pixel(50, 120), Black);

    display->SetClipRect(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    display->FillRect(0, 0, 200, 200);
    EXPECT_EQ(Pixel(5, 60), Red);
}

TEST_F(glesDisplayTest, PrimitivesLandOnTheirPixels)
{
    display->SetColor(Green);
    display->FillRect(10, 10, 20, 5);
    EXPECT_EQ(Pixel(10, 10), Green);
    EXPECT_EQ(Pixel(29, 14), Green);
    EXPECT_EQ(Pixel(30, 14), Black);
    EXPECT_EQ(Pixel(29, 15), Black);

    display->SetColor(Blue);
    display->DrawLine(40, 40, 80, 40);
    EXPECT_EQ(Pixel(60, 40), Blue);
    EXPECT_EQ(Pixel(60, 41), Black);

    const DisplayPoint triangle[3] = { { 100, 100 }, { 140, 100 }, { 100, 140 } };
    display->SetColor(Red);
    display->FillPolygon(triangle, 3);
    EXPECT_EQ(Pixel(105, 105), Red);
    EXPECT_EQ(Pixel(135, 135), Black);
    display->DrawRect(150, 150, 20, 20);
    EXPECT_EQ(Pixel(160, 150), Red);
    EXPECT_EQ(Pixel(160, 160), Black);

    // Turned half a circle about (50, 200): the rectangle lands mirrored.
    display->SetRotation(180, 50, 200);
    display->SetColor(White);
    display->FillRect(10, 190, 20, 5);
    display->SetRotation(0, 0, 0);
    EXPECT_EQ(Pixel(75, 207), White);
    EXPECT_EQ(Pixel(15, 192), Black);
}

TEST_F(glesDisplayTest, MaskCutsThePictureByItsAlpha)
{
    display->SetColor(White);
    display->FillRect(0, 0, 64, 64);
    display->SetColor(Blue);
    display->FillRect(0, 0, 64, 64);
    display->SetColor(White);
    auto picture = Surface(Solid(8, 8, Red, true), 8, 8, true);
    std::vector<uint8_t> m(8 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            m[(y * 8 + x) * 4 + 3] = 0; // right half transparent
    auto mask = Surface(m, 8, 8, true);
    const DisplayRect d { 0, 0, 64, 64 };
    ASSERT_TRUE(display->DrawSurfaceMasked(picture.get(), nullptr, mask.get(), nullptr, &d, 0));
    EXPECT_EQ(Pixel(10, 30), Red);
    EXPECT_EQ(Pixel(54, 30), Blue);

    // Turned half a turn, the mask's transparent half is on the left.
    ASSERT_TRUE(display->DrawSurfaceMasked(picture.get(), nullptr, mask.get(), nullptr, &d, 180));
    EXPECT_EQ(Pixel(54, 30), Red);

    // Unit 1 is left clean for the next draw.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTexture(GL_TEXTURE0);

    EXPECT_FALSE(display->DrawSurfaceMasked(nullptr, nullptr, mask.get(), nullptr, &d, 0));
    display->Clear(Black);
    ASSERT_TRUE(display->DrawSurfaceMasked(picture.get(), nullptr, nullptr, nullptr, &d, 0));
    EXPECT_EQ(Pixel(54, 30), Red); // no mask: the plain picture
}

TEST_F(glesDisplayTest, ClientArraysDrawWithoutTheTransform)
{
    display->SetRotation(90, 0, 0); // client arrays ignore it
    const float positions[8] = { 0, 0, 0, 40, 40, 0, 40, 40 };
    const uint8_t colours[16] = { 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255 };
    ASSERT_TRUE(display->DrawColoredArrays(positions, 8, colours, 4, 4, GL_TRIANGLE_STRIP));
    EXPECT_EQ(Pixel(20, 20), Red);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(display->DrawColoredArrays(nullptr, 8, colours, 4, 4, GL_TRIANGLE_STRIP));
    EXPECT_FALSE(display->DrawColoredArrays(positions, 8, colours, 0, 4, GL_TRIANGLE_STRIP));

    auto s = Surface(Solid(4, 4, Green, false), 4, 4, false);
    const float moved[8] = { 100, 100, 100, 140, 140, 100, 140, 140 };
    const float coords[8] = { 0, 0, 0, 1, 1, 0, 1, 1 };
    display->SetColor(White);
    ASSERT_TRUE(display->DrawTexturedArrays(s.get(), moved, 8, coords, 8, 4, GL_TRIANGLE_STRIP));
    EXPECT_EQ(Pixel(120, 120), Green);
    EXPECT_FALSE(display->DrawTexturedArrays(s.get(), moved, 8, coords, 0, 4, GL_TRIANGLE_STRIP));
    display->SetRotation(0, 0, 0);
}

TEST_F(glesDisplayTest, FrameStateIsTwoDimensionalAndEndRestoresDepth)
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    EXPECT_EQ(display->BeginFrame(), 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLfloat m[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2.0f / ctx->Width());
    EXPECT_FLOAT_EQ(m[5], -2.0f / ctx->Height());
    EXPECT_FLOAT_EQ(m[10], 0);
    EXPECT_EQ(display->EndFrame(), 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    display->BeginFrame();
}

TEST_F(glesDisplayTest, TextDrawsUprightWhicheverWayTheFontFillsItsBuffer)
{
    display->SetTextBuffer(64, 32, 200);
    display->AddFont(std::make_unique<TestFont>("up"));
    display->AddFont(std::make_unique<TestFont>("down", true));
    display->SetTextColors(Red, Black);

    display->SetFont("up", 16, 0);
    display->DrawText("Quotes 2330", 0, 0); // 11 characters of 9 px: two slices
    display->SetFont("down", 16, 0);
    display->DrawText("Quotes 2330", 0, 40);

    const auto bottomUp = ctx->ReadRect(0, 0, 99, 16);
    const auto topDown = ctx->ReadRect(0, 40, 99, 16);
    EXPECT_EQ(bottomUp, topDown);
    int lit = 0;
    for (size_t i = 0; i < bottomUp.size(); i += 4) {
        if (bottomUp[i] > 0) {
            ++lit;
            EXPECT_EQ(bottomUp[i + 1], 0); // tinted red
        }
    }
    EXPECT_GT(lit, 100);
    // Both slices drew: something lit right of the first 64 pixels.
    bool right = false;
    for (int x = 64; x < 99 && !right; ++x)
        for (int y = 0; y < 16 && !right; ++y)
            right = Channel(ctx->ReadPixel(x, y), 0) > 0;
    EXPECT_TRUE(right);
    // The glyph's first row is its top: the test font's top rows differ from its bottom rows.
    EXPECT_NE(ctx->ReadRect(0, 0, 99, 1), ctx->ReadRect(0, 15, 99, 1));
}

namespace {

// Texts of several colours and sizes, one partly covered by a fill drawn
// after it and one in a clip that changes right after it.
void DrawTextScene(glesDisplay& display)
{
    const uint32_t colours[] = { GLFixture::Red, GLFixture::Green, 0x80FFFFFF, GLFixture::Blue };
    for (int i = 0; i < 24; ++i) {
        display.SetFont("up", 12 + (i % 3) * 4, 0);
        display.SetTextColors(colours[i % 4], GLFixture::Black);
        display.DrawText("Row " + std::to_string(i * 37), 4 + (i / 8) * 120, 4 + (i % 8) * 20);
    }
    display.SetColor(0xFF00FFFF);
    display.FillRect(20, 10, 30, 8); // over the first text
    const DisplayRect clip { 0, 170, 60, 180 };
    display.SetClipRect(&clip);
    display.DrawText("Clipped 12345", 4, 168);
    display.SetClipRect(nullptr);
    display.SetTextColors(GLFixture::White, GLFixture::Black);
    display.DrawText("Last", 200, 180);
}

} // namespace

TEST_F(glesDisplayTest, AtlasTextsDrawAsTextsOfTheirOwnInTheirOrder)
{
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetTextAtlas(false);
    DrawTextScene(*display);
    const auto own = ctx->ReadRect(0, 0, 400, 200);
    display->Clear(Black);
    display->SetTextAtlas(true);
    DrawTextScene(*display);
    const auto atlas = ctx->ReadRect(0, 0, 400, 200);
    EXPECT_EQ(own, atlas);
    EXPECT_EQ(Pixel(30, 14), 0xFF00FFFF); // the fill drawn after the text covers it
    EXPECT_EQ(Pixel(70, 176), Black); // outside the clip the text had
    // Drawn again from the cache: the same picture.
    display->Clear(Black);
    DrawTextScene(*display);
    EXPECT_EQ(ctx->ReadRect(0, 0, 400, 200), own);
}

TEST_F(glesDisplayTest, AtlasPagesAreReusedWithoutSpoilingHeldTexts)
{
    // Three texts kept at a time: thousands of texts fill pages, and a page
    // emptied by eviction is wiped for new texts while earlier ones wait.
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetTextBuffer(256, 64, 3);
    display->SetTextCacheBudget(0);
    display->SetFont("up", 16, 0);
    display->SetTextColors(Red, Black);
    auto pile = [&] {
        display->Clear(Black);
        for (int i = 0; i < 6000; ++i)
            display->DrawText("Quote " + std::to_string(i), 10 + (i % 3) * 3, 10 + (i % 2) * 100);
        return ctx->ReadRect(0, 0, 200, 140);
    };
    display->SetTextAtlas(false);
    const auto own = pile();
    display->SetTextAtlas(true);
    EXPECT_EQ(pile(), own);
    // Turned text still draws from the atlas, one quad at a time, as it
    // draws from a texture of its own.
    auto turned = [&] {
        display->Clear(Black);
        display->SetRotation(30, 100, 100);
        display->DrawText("Quote 5999", 100, 100);
        display->SetRotation(0, 0, 0);
        return ctx->ReadRect(60, 60, 100, 100);
    };
    display->SetTextAtlas(false);
    const auto ownTurned = turned();
    display->SetTextAtlas(true);
    const auto atlasTurned = turned();
    int lit = 0;
    for (size_t i = 0; i < ownTurned.size(); i += 4)
        lit += ownTurned[i] > 0;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(atlasTurned, ownTurned);
}

TEST_F(glesDisplayTest, AtlasFirstPageGrowsUnderTheTextsItHolds)
{
    // The first page starts a few shelves high: a hundred more texts make it
    // grow to a full page while the first ones wait in the text cache.
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetFont("up", 16, 0);
    display->SetTextColors(Red, Black);
    auto scene = [&](int first, int count) {
        display->Clear(Black);
        for (int i = first; i < first + count; ++i)
            display->DrawText("Quote " + std::to_string(i), 4 + (i % 4) * 96, 4 + ((i / 4) % 9) * 20);
        display->Flush();
        return ctx->ReadRect(0, 0, 400, 190);
    };
    display->SetTextAtlas(false);
    const auto own = scene(0, 36);
    const auto ownLater = scene(36, 120);
    display->SetTextAtlas(true);
    EXPECT_EQ(scene(0, 36), own);
    EXPECT_EQ(scene(36, 120), ownLater);
    // Stored before the page grew, drawn from where it grew to.
    const int64_t before = display->DrawCalls();
    EXPECT_EQ(scene(0, 36), own);
    EXPECT_EQ(display->DrawCalls() - before, 1);
    // Old and new texts share the one page: one call for them all.
    const int64_t all = display->DrawCalls();
    scene(0, 156);
    EXPECT_EQ(display->DrawCalls() - all, 1);
}

namespace {

// Untextured shapes drawn the way the display drew each before it held them
// back: in the current colour, blended only when translucent, one call each.
struct RawShapes {
    void Colour(uint32_t c)
    {
        const float a = float(Channel(c, 3)) / 255.0f;
        glColor4f(float(Channel(c, 0)) / 255.0f, float(Channel(c, 1)) / 255.0f, float(Channel(c, 2)) / 255.0f, a);
        if (a < 1)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    void Draw(std::vector<float> v, GLenum mode)
    {
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 8, v.data());
        glDrawArrays(mode, 0, GLsizei(v.size() / 2));
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    void Line(float x1, float y1, float x2, float y2) { Draw({ x1 + .5f, y1 + .5f, x2 + .5f, y2 + .5f }, GL_LINE_LOOP); }
    void FillRect(float x, float y, float w, float h)
    {
        Draw({ x, y, x, y + h, x + w, y, x + w, y + h }, GL_TRIANGLE_STRIP);
    }
};

// A control's look in miniature, over and over: a face, a translucent bevel
// whose corners are lit twice, a mark, outlines and diagonals crossing each
// other, in colours opaque and not. `shapes` draws each piece.
template <typename Shapes>
void DrawControlScene(Shapes&& shapes)
{
    for (int i = 0; i < 12; ++i) {
        const int x = 6 + (i % 4) * 60;
        const int y = 6 + (i / 4) * 60;
        shapes.Colour(i % 3 ? 0xFF203040u : 0xFF5080C0u);
        shapes.FillRect(x, y, 40, 30);
        for (int ring = 0; ring < 2; ++ring) {
            shapes.Colour(ring ? 0x60FFFFFFu : 0x80FFFFFFu);
            shapes.Line(x + ring, y + 30 - ring, x + ring, y + ring);
            shapes.Line(x + ring, y + ring, x + 40 - ring, y + ring);
            shapes.Colour(ring ? 0x60000000u : 0x80000000u);
            shapes.Line(x + 40 - ring, y + ring, x + 40 - ring, y + 30 - ring);
            shapes.Line(x + 40 - ring, y + 30 - ring, x + ring, y + 30 - ring);
        }
        shapes.Colour(0xC000FFFFu);
        shapes.Fan({ { x + 4, y + 15 }, { x + 4, y + 17 }, { x + 12, y + 28 }, { x + 36, y + 3 } });
        shapes.Colour(0xFF0000FFu);
        shapes.Loop({ { x + 2, y + 2 }, { x + 20, y + 24 }, { x + 38, y + 5 } });
        shapes.Colour(0x9000FF00u);
        shapes.Line(x - 3, y + 33, x + 43, y - 2);
    }
}

struct DisplayShapes {
    glesDisplay& display;
    void Colour(uint32_t c) { display.SetColor(c); }
    void FillRect(int x, int y, int w, int h) { display.FillRect(x, y, w, h); }
    void Line(int x1, int y1, int x2, int y2) { display.DrawLine(x1, y1, x2, y2); }
    void Fan(std::vector<DisplayPoint> p) { display.FillPolygon(p.data(), int32_t(p.size())); }
    void Loop(std::vector<DisplayPoint> p) { display.DrawPolygon(p.data(), int32_t(p.size())); }
};

struct ReferenceShapes : RawShapes {
    void Fan(const std::vector<DisplayPoint>& p)
    {
        std::vector<float> v;
        for (const DisplayPoint& q : p)
            v.insert(v.end(), { float(q.x), float(q.y) });
        Draw(v, GL_TRIANGLE_FAN);
    }
    void Loop(const std::vector<DisplayPoint>& p)
    {
        std::vector<float> v;
        for (const DisplayPoint& q : p)
            v.insert(v.end(), { q.x + .5f, q.y + .5f });
        Draw(v, GL_LINE_LOOP);
    }
};

} // namespace

TEST_F(glesDisplayTest, HeldShapesLightThePixelsOfShapesDrawnOneByOne)
{
    // The display holds untextured shapes back and draws a row of them in
    // one call with a colour per vertex: each pixel as drawn one call at a
    // time in the current colour, twice-lit translucent corners included.
    ReferenceShapes reference;
    DrawControlScene(reference);
    const auto expected = ctx->ReadRect(0, 0, 250, 200);
    display->Clear(Black);
    DrawControlScene(DisplayShapes { *display });
    EXPECT_EQ(ctx->ReadRect(0, 0, 250, 200), expected);
    int lit = 0;
    for (size_t i = 0; i < expected.size(); i += 4)
        lit += expected[i] > 0 || expected[i + 1] > 0 || expected[i + 2] > 0;
    EXPECT_GT(lit, 10000);
}

TEST_F(glesDisplayTest, AHeldRowWithATranslucentShapeStillBlendsIt)
{
    // Opaque shapes alone go out unblended; one translucent shape in the
    // row, before or after them, still blends over what lies under it.
    for (const bool translucentFirst : { true, false }) {
        display->Clear(Black);
        display->SetColor(Red);
        display->FillRect(10, 10, 20, 20);
        if (translucentFirst) {
            display->SetColor(0x80FF0000);
            display->FillRect(20, 20, 20, 20);
            display->SetColor(Green);
            display->FillRect(50, 10, 10, 10);
        } else {
            display->SetColor(Green);
            display->FillRect(50, 10, 10, 10);
            display->SetColor(0x80FF0000);
            display->FillRect(20, 20, 20, 20);
        }
        display->Flush();
        const uint32_t over = Pixel(25, 25);
        EXPECT_NEAR(int(over & 0xFF), 127, 1) << translucentFirst;
        EXPECT_NEAR(int((over >> 16) & 0xFF), 128, 1) << translucentFirst;
        EXPECT_EQ(Pixel(15, 15), Red);
        EXPECT_EQ(Pixel(55, 15), Green);
        const uint32_t overBlack = Pixel(35, 35);
        EXPECT_EQ(overBlack & 0xFF, 0u) << translucentFirst;
        EXPECT_NEAR(int((overBlack >> 16) & 0xFF), 128, 1) << translucentFirst;
    }
}

TEST_F(glesDisplayTest, HeldShapesKeepTheirLineWidthAndLeaveTheStateAsSet)
{
    // A line held back, then a wide line drawn straight with GL that sets
    // its width before it draws what the display holds: the held line stays
    // one pixel high.
    display->SetColor(Red);
    display->DrawLine(10, 20, 60, 20);
    display->SetColor(0x80FFFFFF);
    glLineWidth(5);
    display->Flush();
    EXPECT_EQ(Pixel(30, 20), Red);
    EXPECT_EQ(Pixel(30, 19), Black);
    EXPECT_EQ(Pixel(30, 21), Black);
    // What the drawing before left stays: the width, the colour and blending.
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 5);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[3], 128 / 255.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    glLineWidth(1);

    // A line drawn while the width is 3 is drawn 3 wide.
    glLineWidth(3);
    display->SetColor(Green);
    display->DrawLine(10, 40, 60, 40);
    glLineWidth(1);
    display->Flush();
    EXPECT_EQ(Pixel(30, 39), Green);
    EXPECT_EQ(Pixel(30, 41), Green);

    // Under another blend function a shape is drawn straight away, and
    // blends by it: half blue added onto red.
    display->SetColor(Red);
    display->FillRect(10, 60, 10, 10);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    display->SetColor(0x80FF0000);
    display->FillRect(10, 60, 10, 10);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const uint32_t added = Pixel(15, 65);
    EXPECT_EQ(Channel(added, 0), 255);
    EXPECT_NEAR(Channel(added, 2), 128, 1);
}

TEST_F(glesDisplayTest, ShapesAndTextsHeldTogetherKeepTheirOrderWherePixelsMeet)
{
    // A row of check boxes with captions, a fill and a line over captions
    // drawn before them, a caption over a face: held shapes go out before
    // held texts, which must light the pixels of drawing each in turn (as
    // with texts of their own, drawn at once).
    display->AddFont(std::make_unique<TestFont>("up"));
    auto scene = [&] {
        display->Clear(Black);
        display->SetFont("up", 12, 0);
        for (int i = 0; i < 6; ++i) {
            const int x = 4 + i * 64;
            display->SetColor(0xFF203040);
            display->FillRect(x, 10, 12, 12);
            display->SetColor(0x80FFFFFF);
            display->DrawLine(x, 10, x + 12, 10);
            display->DrawLine(x, 10, x, 22);
            display->SetTextColors(i % 2 ? Red : 0xFF00FFFF, Black);
            display->DrawText("Box " + std::to_string(i), x + 14, 10);
        }
        display->SetColor(0xC000FF00);
        display->FillRect(20, 12, 30, 6); // over the first caption
        display->SetColor(Blue);
        display->DrawLine(70, 8, 140, 24); // across the second
        display->SetColor(0xFF405060);
        display->FillRect(10, 40, 80, 20);
        display->SetTextColors(White, Black);
        display->DrawText("Over", 14, 42); // over the face
        display->SetColor(0x80FF0000);
        display->FillRect(30, 44, 10, 10); // and back over the text
        return ctx->ReadRect(0, 0, 400, 70);
    };
    display->SetTextAtlas(false);
    const auto inTurn = scene();
    display->SetTextAtlas(true);
    EXPECT_EQ(scene(), inTurn);
    EXPECT_NE(Pixel(25, 14), Black);
}

TEST_F(glesDisplayTest, QuadsUnderTheirOwnClipsGoOutInOneCallAsDrawnOneByOne)
{
    // A row of controls as the UI draws them, each under a clip of its own
    // rectangle: captions from one font (one atlas page), a picture 1:1,
    // stretched, colour-keyed and added, some cut by their clip, with
    // fills and outlines between them. Drawn with a flush after each piece
    // (one call each, as before any holding), then as the display holds them.
    display->AddFont(std::make_unique<TestFont>("up"));
    std::vector<uint8_t> checker;
    for (int i = 0; i < 16; ++i)
        checker.insert(checker.end(), { uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i % 2 ? 255 : 0),
                                        uint8_t(i % 3 ? 255 : 0) });
    auto picture = Surface(checker, 4, 4, true);
    auto scene = [&](bool oneByOne) {
        display->Clear(Black);
        display->BeginFrame(); // the last picture left its added blending
        display->SetFont("up", 12, 0);
        auto piece = [&] {
            if (oneByOne)
                display->Flush();
        };
        for (int i = 0; i < 8; ++i) {
            const int x = 4 + (i % 4) * 62;
            const int y = 4 + (i / 4) * 60;
            // Every other control is narrower than what it draws.
            const DisplayRect own { x, y, x + (i % 2 ? 30 : 58), y + 50 };
            display->SetClipRect(&own);
            display->SetColor(0xFF203040);
            display->FillRect(x, y, 58, 50);
            piece();
            display->SetColor(0x80FFFFFF);
            display->DrawRect(x, y, 58, 50);
            piece();
            display->SetColor(White);
            display->SetTextColors(i % 2 ? Red : 0xFF00FFFF, Black);
            display->DrawText("Cap " + std::to_string(i), x + 2, y + 2);
            piece();
            picture->blendMode = i % 4 == 3 ? ShapeSurface::BlendAdditive : ShapeSurface::BlendAlpha;
            picture->SetColorKey(i % 4 == 2 ? 0 : -1);
            const DisplayRect exact { x + 4, y + 20, x + 8, y + 24 };
            display->DrawSurfaceRect(picture.get(), nullptr, &exact);
            piece();
            const DisplayRect stretched { x + 10, y + 20, x + 50, y + 44 };
            display->SetColor(0xC0FFFFFF);
            display->DrawSurfaceRect(picture.get(), nullptr, &stretched);
            piece();
        }
        display->SetClipRect(nullptr);
        return ctx->ReadRect(0, 0, 256, 128);
    };
    const auto oneByOne = scene(true);
    const int64_t before = display->DrawCalls();
    const auto held = scene(false);
    EXPECT_EQ(held, oneByOne);
    EXPECT_LE(display->DrawCalls() - before, 40);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(glesDisplayTest, CaptionsOfOneFontUnderClipsOfTheirOwnAreOneCall)
{
    // Two labels as the UI draws them, each under its own rectangle as the
    // clip: one call. A third caption longer than its label is still cut.
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetFont("up", 12, 0);
    display->SetTextColors(White, Black);
    const int64_t before = display->DrawCalls();
    const DisplayRect first { 10, 10, 120, 30 };
    display->SetClipRect(&first);
    display->DrawText("First", 12, 12);
    const DisplayRect second { 10, 40, 120, 60 };
    display->SetClipRect(&second);
    display->DrawText("Second", 12, 42);
    display->SetClipRect(nullptr);
    display->Flush();
    EXPECT_EQ(display->DrawCalls() - before, 1);

    const DisplayRect third { 10, 70, 30, 90 };
    display->SetClipRect(&third);
    display->DrawText("Third", 12, 72);
    display->SetClipRect(nullptr);
    int litInside = 0;
    int litOutside = 0;
    for (int y = 70; y < 90; ++y) {
        for (int x = 10; x < 80; ++x)
            (x < 30 ? litInside : litOutside) += Pixel(x, y) != Black;
    }
    EXPECT_GT(litInside, 0);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(glesDisplayTest, CaptionsRunningPastTheirClipsAreCutToThemInOneCall)
{
    // Captions wider and taller than their labels, each under its own clip,
    // some from left of it: inside each clip the pixels of the whole caption,
    // nothing outside, and one call for all of them.
    display->AddFont(std::make_unique<TestFont>("up"));
    display->SetFont("up", 12, 0);
    display->SetTextColors(White, Black);
    const int kLabels = 4;
    auto clipOf = [](int i) { return DisplayRect { 10 + i * 60, 10 + i * 3, 40 + i * 60, 18 + i * 3 }; };
    auto scene = [&](bool clipped) {
        display->Clear(Black);
        for (int i = 0; i < kLabels; ++i) {
            const DisplayRect clip = clipOf(i);
            display->SetClipRect(clipped ? &clip : nullptr);
            display->DrawText("Caption", 4 + i * 60 + (i % 2) * 8, 7 + i * 3);
        }
        display->SetClipRect(nullptr);
        display->Flush();
        return ctx->ReadRect(0, 0, 260, 40);
    };
    display->Clear(Black);
    const auto blank = ctx->ReadRect(0, 0, 260, 40);
    const auto whole = scene(false);
    const int64_t before = display->DrawCalls();
    const auto cut = scene(true);
    EXPECT_EQ(display->DrawCalls() - before, 1);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    int litInside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 260; ++x) {
            bool inside = false;
            for (int i = 0; i < kLabels; ++i) {
                const DisplayRect c = clipOf(i);
                inside = inside || (x >= c.left && x < c.right && y >= c.top && y < c.bottom);
            }
            const size_t at = (size_t(y) * 260 + size_t(x)) * 4;
            const auto& want = inside ? whole : blank;
            EXPECT_TRUE(std::equal(cut.begin() + long(at), cut.begin() + long(at) + 4, want.begin() + long(at)))
                << x << "," << y;
            litInside += inside && cut[at] != blank[at];
        }
    }
    EXPECT_GT(litInside, 0);
}

TEST_F(glesDisplayTest, QuadsOfTwoTexturesTakeTurnsInOneCallEachAndKeepTheirOrderWhereTheyMeet)
{
    // Texts of two atlas pages, or pictures, drawn in turn (a chart's
    // labels cached at different times): each texture's quads go out in one
    // call where none lights a pixel of a quad of the other drawn after it;
    // where they meet, the later one still lands on top.
    auto red = Surface(Filled(Red, 0xC0), 8, 8, true);
    auto blue = Surface(Filled(Blue, 0xC0), 8, 8, true);
    auto scene = [&](bool oneByOne, bool meet) {
        display->Clear(Black);
        display->BeginFrame();
        for (int i = 0; i < 12; ++i) {
            // Apart, or each over the one before it.
            const int x = meet ? 10 + i * 4 : 10 + i * 12;
            glesSurface* s = i % 2 ? blue.get() : red.get();
            EXPECT_TRUE(display->DrawSurface(s, x, 10));
            if (oneByOne)
                display->Flush();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 200, 30);
    };
    for (bool meet : { false, true }) {
        const auto oneByOne = scene(true, meet);
        const int64_t before = display->DrawCalls();
        EXPECT_EQ(scene(false, meet), oneByOne) << (meet ? "overlapping" : "apart");
        if (meet)
            EXPECT_EQ(display->DrawCalls() - before, 12);
        else
            EXPECT_EQ(display->DrawCalls() - before, 2);
    }
    // The overlapping row ends blue over red.
    EXPECT_GT(Channel(Pixel(10 + 11 * 4 + 6, 14), 2), Channel(Pixel(10 + 11 * 4 + 6, 14), 0));
}

TEST_F(glesDisplayTest, PicturesSharedWithTextsGoOutInTheirCallsWhereTheyOverlap)
{
    // Badges over a chart, closer together than their width: a tinted
    // picture and its caption each, every badge over the one before it.
    // Shared with the texts, the pictures go out from their copy beside the
    // captions: the pixels of every piece drawn one by one, in one call
    // instead of a call for each piece.
    auto picture = Surface(Filled(Red, 0xC0), 8, 8, true);
    picture->blendMode = ShapeSurface::BlendAlpha;
    display->AddFont(std::make_unique<TestFont>("up"));
    auto scene = [&](bool oneByOne, int stretch = 8) {
        display->Clear(Black);
        display->BeginFrame();
        for (int i = 0; i < 8; ++i) {
            const int x = 10 + i * 4;
            display->SetColor(i % 2 ? 0xFF80FFFF : White);
            const DisplayRect where { x, 10, x + stretch, 18 };
            EXPECT_TRUE(display->DrawSurfaceRect(picture.get(), nullptr, &where));
            display->SetFont("up", 8, 0);
            display->SetTextColors(i % 2 ? Blue : 0xA0FFFFFF, Black);
            display->DrawText("E", x + 1, 11);
            if (oneByOne)
                display->Flush();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 80, 30);
    };
    const auto oneByOne = scene(true);
    const auto stretchedOneByOne = scene(true, 12);
    int64_t before = display->DrawCalls();
    EXPECT_EQ(scene(false), oneByOne);
    EXPECT_EQ(display->DrawCalls() - before, 16);

    display->ShareWithTexts(picture.get());
    before = display->DrawCalls();
    EXPECT_EQ(scene(false), oneByOne);
    EXPECT_EQ(display->DrawCalls() - before, 1);
    // Stretched, it is drawn from its own texture, filtered as ever.
    EXPECT_EQ(scene(false, 12), stretchedOneByOne);

    // New pixels: the copy went with the old ones.
    ASSERT_TRUE(picture->Upload(Filled(Green, 0xFF).data(), 8, 8, true));
    display->ShareWithTexts(picture.get());
    display->Clear(Black);
    display->BeginFrame();
    display->SetColor(White);
    EXPECT_TRUE(display->DrawSurface(picture.get(), 10, 10));
    display->Flush();
    EXPECT_EQ(Pixel(13, 13), Green);
}

TEST_F(glesDisplayTest, APictureChangedOrReleasedAfterItWasDrawnShowsWhatItHeldThen)
{
    // A quad held back for the next flush draws the pixels its surface had
    // when it was drawn: uploading new ones, or releasing the surface,
    // draws what is held first.
    auto picture = Surface(Filled(Red, 0xFF), 8, 8, true);
    auto other = Surface(Filled(Green, 0xFF), 8, 8, true);
    display->Clear(Black);
    display->BeginFrame();
    EXPECT_TRUE(display->DrawSurface(other.get(), 40, 10));
    EXPECT_TRUE(display->DrawSurface(picture.get(), 10, 10));
    ASSERT_TRUE(picture->Upload(Filled(Blue, 0xFF).data(), 8, 8, true)); // same size: the same texture
    EXPECT_TRUE(display->DrawSurface(picture.get(), 20, 10));
    EXPECT_TRUE(display->DrawSurface(other.get(), 50, 10));
    other->Release();
    display->Flush();
    EXPECT_EQ(Pixel(13, 13), Red);
    EXPECT_EQ(Pixel(23, 13), Blue);
    EXPECT_EQ(Pixel(43, 13), Green);
    EXPECT_EQ(Pixel(53, 13), Green);
}

TEST_F(glesDisplayTest, FillsAndOutlinesOfControlsApartGoOutInOneCallPerKind)
{
    // A bar of buttons as the UI draws them (a face, then a translucent
    // outline, then a wider underline): each kind of shape goes out in one
    // call while no shape lights a pixel of one of another kind drawn after
    // it. Packed so that each face covers the outline before it, they still
    // land as drawn one by one.
    auto scene = [&](bool oneByOne, int step) {
        display->Clear(Black);
        display->BeginFrame();
        auto piece = [&] {
            if (oneByOne)
                display->Flush();
        };
        for (int i = 0; i < 10; ++i) {
            const int x = 4 + i * step;
            display->SetColor(i % 2 ? 0xFF203040 : 0xFF405060);
            display->FillRect(x, 10, 20, 14);
            piece();
            display->SetColor(0x80FFFFFF);
            display->DrawRect(x, 10, 20, 14);
            piece();
            glLineWidth(2);
            display->SetColor(0xFF00FFFF);
            display->DrawLine(x + 2, 30, x + 18, 30);
            glLineWidth(1);
            piece();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 260, 40);
    };
    for (const int step : { 25, 12 }) {
        const auto oneByOne = scene(true, step);
        const int64_t before = display->DrawCalls();
        EXPECT_EQ(scene(false, step), oneByOne) << "buttons " << step << " pixels apart";
        if (step == 25) {
            EXPECT_EQ(display->DrawCalls() - before, 3);
        }
    }
}

TEST_F(glesDisplayTest, OutlinesOverTheirPicturesStillShareACallAcrossControls)
{
    // Check boxes as the UI draws them: a face, the tick picture, then an
    // outline over the picture's edge. Each outline must land over its own
    // picture, yet the ten boxes go out in one call per kind of piece.
    std::vector<uint8_t> tick;
    for (int i = 0; i < 12 * 12; ++i)
        tick.insert(tick.end(), { uint8_t(i * 7), 0xFF, uint8_t(255 - i), uint8_t(i % 5 ? 0xFF : 0x60) });
    auto picture = Surface(tick, 12, 12, true);
    auto scene = [&](bool oneByOne) {
        display->Clear(Black);
        display->BeginFrame();
        auto piece = [&] {
            if (oneByOne)
                display->Flush();
        };
        for (int i = 0; i < 10; ++i) {
            const int x = 4 + i * 24;
            display->SetColor(0xFF203040);
            display->FillRect(x, 10, 16, 16);
            piece();
            display->SetColor(White);
            EXPECT_TRUE(display->DrawSurface(picture.get(), x + 2, 12));
            piece();
            display->SetColor(0xC0FF8000);
            display->DrawRect(x + 2, 12, 12, 12);
            piece();
        }
        display->Flush();
        return ctx->ReadRect(0, 0, 250, 36);
    };
    const auto oneByOne = scene(true);
    const int64_t before = display->DrawCalls();
    EXPECT_EQ(scene(false), oneByOne);
    EXPECT_EQ(display->DrawCalls() - before, 3);
}

// A fill over the whole window (a screen's background panel) lights what the
// same rectangle drawn as a polygon lights, under a clip, a scale, a turn, a
// smaller viewport and with a caption held before it; an opaque one over the
// whole window goes out as a clear, with no draw call (the software drivers
// build a shader for each state drawn, a clear needs none), and leaves the
// frame's clear colour as it was. A fill without area lights nothing.
TEST_F(glesDisplayTest, FillsOverTheWholeWindowLightWhatTheirPolygonsLight)
{
    display->AddFont(std::make_unique<TestFont>("up"));
    const int w = ctx->Width(), h = ctx->Height();
    const DisplayRect clip { 30, 20, 130, 90 };
    const DisplayRect smaller { 0, 0, w / 2, h / 2 };
    const struct {
        const char* name;
        uint32_t colour;
        DisplayRect rect; // left, top, right, bottom
        std::function<void()> state;
        bool cleared;
    } cases[] = {
        { "the window", 0xFF16110E, { 0, 0, w, h }, [] {}, true },
        { "past its sides", 0xFF16110E, { -5, -5, w + 5, h + 5 }, [] {}, true },
        { "under a clip", 0xFF306090, { 0, 0, w, h }, [&] { display->SetClipRect(&clip); }, true },
        { "over a held caption", 0xFF306090, { 0, 0, w, h },
          [&] {
              display->SetFont("up", 12, 0);
              display->SetTextColors(White, Black);
              display->DrawText("Under", 10, 10);
          },
          true },
        { "scaled up to the window", 0xFF204020, { 0, 0, (w + 1) / 2, (h + 1) / 2 },
          [&] { display->SetScale(2, 2); }, true },
        { "translucent", 0x80FFFFFF, { 0, 0, w, h }, [] {}, false },
        { "short of the window", 0xFF16110E, { 0, 0, w - 1, h }, [] {}, false },
        { "in a smaller viewport", 0xFF16110E, { 0, 0, w, h }, [&] { display->SetViewport(&smaller); }, false },
        { "turned", 0xFF16110E, { 0, 0, w, h }, [&] { display->SetRotation(10, float(w) / 2, float(h) / 2); },
          false },
        { "without area", 0xFF16110E, { 10, 10, 10, 50 }, [] {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](bool asRect, int64_t& calls) {
            display->SetViewport(nullptr);
            display->SetClipRect(nullptr);
            display->SetScale(1, 1);
            display->SetRotation(0, 0, 0);
            display->Clear(0xFF0000FF);
            display->Flush();
            c.state();
            display->SetColor(c.colour);
            const int64_t before = display->DrawCalls();
            if (asRect) {
                display->FillRect(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
            } else {
                const DisplayPoint corners[4] = { { c.rect.left, c.rect.top },
                                                  { c.rect.right, c.rect.top },
                                                  { c.rect.right, c.rect.bottom },
                                                  { c.rect.left, c.rect.bottom } };
                display->FillPolygon(corners, 4);
            }
            display->Flush();
            calls = display->DrawCalls() - before;
            return ctx->ReadRect(0, 0, w, h);
        };
        int64_t polygonCalls = 0, rectCalls = 0;
        const std::vector<uint8_t> polygon = draw(false, polygonCalls);
        GLfloat clearBefore[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearBefore);
        EXPECT_EQ(draw(true, rectCalls), polygon);
        GLfloat clearAfter[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearAfter);
        EXPECT_TRUE(std::equal(clearBefore, clearBefore + 4, clearAfter)) << "the clear colour changed";
        if (c.cleared) {
            EXPECT_EQ(rectCalls, polygonCalls - 1) << "the fill was drawn, not cleared";
        } else if (c.rect.Width() == 0) {
            EXPECT_EQ(rectCalls, 0);
        }
    }
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    display->SetScale(1, 1);
    display->SetRotation(0, 0, 0);
}

TEST_F(glesDisplayTest, PanelsOverTheirBackgroundLightWhatTheyLightDrawnOneByOne)
{
    // A window's background, two halves over it, inner panels, a
    // translucent strip and a triangle between them, and panels that cover
    // only part of what lies under them: held in one row, the pieces later
    // ones cover are cut away; drawn one by one nothing is. Same pixels.
    auto draw = [&](bool oneByOne) {
        display->Clear(Black);
        const auto fill = FillsOn(*display, oneByOne);
        fill(0xFF202020, 0, 0, 400, 300);
        fill(0xFF303050, 0, 0, 150, 300);
        fill(0xFF503030, 150, 0, 250, 300);
        fill(0x80FFFFFF, 10, 140, 380, 20);
        const DisplayPoint corner[3] = { { 300, 10 }, { 390, 10 }, { 390, 120 } };
        display->SetColor(0xFF00C0C0);
        display->FillPolygon(corner, 3);
        if (oneByOne)
            display->Flush();
        fill(0xFF405040, 8, 8, 134, 284);
        fill(0xFF604060, 158, 8, 234, 200);
        fill(0xFF101010, 150, 0, 250, 40);
        fill(0xFF0000FF, 20, 100, 400, 30); // past the window's right side
        fill(0xFF00FF00, 60, 60, 40, 40);
        return ctx->ReadRect(0, 0, 420, 320);
    };
    EXPECT_EQ(draw(false), draw(true));
}

TEST_F(glesDisplayTest, FillsUnderPanelsOfLaterRowsLightWhatTheyLightDrawnOneByOne)
{
    // A background and its caption, then three panels over it that together
    // cover it, in an order where no single one reaches an edge of what the
    // others leave (the middle one first), each row apart from the last by
    // a caption: what later rows' panels cover of the background is cut
    // away across the rows between; drawn one by one nothing is.
    display->AddFont(std::make_unique<TestFont>("up"));
    auto draw = [&](bool oneByOne) {
        display->Clear(Black);
        display->SetFont("up", 12, 0);
        const auto fill = FillsOn(*display, oneByOne);
        auto caption = [&](const std::string& text, int x, int y) {
            display->SetTextColors(White, Black);
            display->DrawText(text, x, y);
            if (oneByOne)
                display->Flush();
        };
        fill(0xFF202020, 0, 0, 400, 300);
        caption("Under", 160, 4);
        fill(0xFF303050, 150, 0, 100, 300);
        caption("Middle", 160, 20);
        fill(0xFF503030, 0, 0, 150, 300);
        fill(0x80FFFFFF, 10, 140, 380, 20);
        caption("Left", 4, 4);
        fill(0xFF304030, 250, 0, 150, 300);
        fill(0xFF00FF00, 200, 100, 100, 40); // over the middle and the right
        return ctx->ReadRect(0, 0, 420, 320);
    };
    const auto oneByOne = draw(true);
    EXPECT_EQ(draw(false), oneByOne);
    EXPECT_EQ(Pixel(100, 200), 0xFF503030u);
}

TEST_F(glesDisplayTest, PanelsInsideTheirBackgroundLeaveItDrawnOnlyAroundThem)
{
    // A background with a large panel inside it, clear of its edges, and a
    // small one, then a caption, then a large panel over the caption inside
    // the first (so in a later row): each large panel's background is drawn
    // as the pieces around it, so every pixel but the small panel's and the
    // caption's is lit once (GL counts the samples). Drawn one by one, the
    // same pixels.
    display->AddFont(std::make_unique<TestFont>("up"));
    auto draw = [&](bool oneByOne, GLuint lit) {
        display->Clear(Black);
        display->BeginFrame();
        display->SetFont("up", 12, 0);
        if (lit)
            glBeginQuery(GL_SAMPLES_PASSED, lit);
        const auto fill = FillsOn(*display, oneByOne);
        fill(0xFF202020, 0, 0, 256, 240);
        fill(0xFF303050, 10, 10, 236, 220);
        fill(0xFF503030, 4, 232, 20, 6);
        display->SetTextColors(White, Black);
        display->DrawText("Up", 60, 60);
        if (oneByOne)
            display->Flush();
        fill(0xFF304030, 30, 30, 200, 170);
        display->EndFrame();
        if (lit)
            glEndQuery(GL_SAMPLES_PASSED);
        return ctx->ReadRect(0, 0, 256, 240);
    };
    const auto oneByOne = draw(true, 0);
    GLuint lit = 0;
    glGenQueries(1, &lit);
    EXPECT_EQ(draw(false, lit), oneByOne);
    GLuint samples = 0;
    glGetQueryObjectuiv(lit, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &lit);
    EXPECT_EQ(Pixel(100, 100), 0xFF304030u);
    EXPECT_EQ(Pixel(20, 20), 0xFF303050u);
    EXPECT_EQ(Pixel(5, 5), 0xFF202020u);
    EXPECT_EQ(Pixel(10, 235), 0xFF503030u);
    constexpr GLuint kWindow = 256 * 240, kSmall = 20 * 6, kCaption = 2 * 16 * 16;
    EXPECT_GE(samples, kWindow + kSmall);
    EXPECT_LE(samples, kWindow + kSmall + kCaption);
}

TEST_F(glesDisplayTest, SmallChartBatchesOfListRowsShareTheDisplaysCalls)
{
    // Rows of a list, each a panel, a candle, grid lines and a translucent
    // bar over one from a chart batch, and a caption: the rows' small
    // batches go out with the display's own shapes, the rows sharing a few
    // calls (the kinds in the order a row draws them), and light the pixels
    // of drawing each batch at once.
    display->AddFont(std::make_unique<TestFont>("up"));
    auto draw = [&](bool atOnce) {
        display->Clear(Black);
        display->BeginFrame();
        display->SetFont("up", 12, 0);
        const int64_t before = display->DrawCalls();
        for (int row = 0; row < 10; ++row) {
            const float y = float(row * 30);
            display->SetColor(0xFF141C24);
            display->FillRect(0, row * 30, 300, 28);
            {
                GLBatch shapes;
                shapes.Candle({ 100, y, 9, 28 }, 4.5f, 7, 10, 14, 8, 12 - float(row % 3), 15, 7, 0, 0, -1);
                for (int k = 0; k < 3; ++k)
                    shapes.Line(120, y + 2 + float(k) * 12, 200, y + 2 + float(k) * 12, 1, { 0.3f, 0.3f, 0.3f, 1 });
                shapes.FillRect(150, y + 20, 60, 6, { 1, 0, 0, 0.5f }); // over a grid line
                if (atOnce)
                    display->Flush();
            }
            display->SetTextColors(row % 2 ? Red : White, Black);
            display->DrawText("Row " + std::to_string(row), 4, row * 30 + 6);
            if (atOnce)
                display->Flush();
        }
        display->Flush();
        const int64_t calls = display->DrawCalls() - before;
        return std::make_pair(ctx->ReadRect(0, 0, 320, 310), calls);
    };
    const auto [atOnce, callsAtOnce] = draw(true);
    const auto [held, callsHeld] = draw(false);
    EXPECT_EQ(held, atOnce);
    EXPECT_NE(Pixel(104, 14), Pixel(60, 14)); // the first row's candle
    EXPECT_GE(callsAtOnce, 40);
    EXPECT_LE(callsHeld, 6);
}

TEST_F(glesDisplayTest, GridLinesPastTheirPanesClipGoOutWithTheLabelsBetweenThem)
{
    // Panes as the charts draw them: under each pane's clip, level grid
    // lines and upright separators that end on the pane's edge or reach
    // past it (there and back, or one way in either direction, at places
    // on and between pixels), a slanting line, and between the lines a
    // label outside the clip. Cut to the clip, the lines need no scissor
    // and share one call with each other and the labels theirs; the picture
    // is that of each line drawn straight under its clip, in the window and
    // in a picture of its own (where the rasteriser breaks ties on pixel
    // edges its own way).
    display->AddFont(std::make_unique<TestFont>("up"));
    const float kAcross[] = { 0.5f, 0.25f, 0.75f, 1.0f, 0.125f, 0.875f };
    const float kPast[] = { 0, 0.25f, 0.5f, 0.75f, 1, 1.5f, 4 };
    const GLColor grey { 0.3f, 0.3f, 0.3f, 1 };
    const GLColor blue { 0.2f, 0.4f, 1, 1 };
    FrameTarget target;
    auto scene = [&](bool straight, bool inPicture) {
        bool fresh = false;
        if (inPicture) {
            EXPECT_TRUE(target.Bind(ctx->Width(), ctx->Height(), fresh));
        }
        display->Clear(Black);
        display->BeginFrame();
        display->SetFont("up", 12, 0);
        display->SetTextColors(White, Black);
        const int64_t before = display->DrawCalls();
        for (int pane = 0; pane < 4; ++pane) {
            const DisplayRect clip { 10 + pane * 60, 10, 50 + pane * 60, 190 };
            const float l = float(clip.left), r = float(clip.right), t = float(clip.top), b = float(clip.bottom);
            int k = 0;
            for (const float across : kAcross) {
                for (const float past : kPast) {
                    const float y = t + 4 + float(k) * 4 + across;
                    const float x = l + 2 + float(k % 18) * 2 + across;
                    const int way = (k + pane) % 3; // there and back, left to right, right to left
                    display->SetClipRect(&clip);
                    if (straight) {
                        GLSetColor(k % 2 ? grey : blue);
                        if (way == 0) {
                            GLDrawLine(l - past, y, r + past, y, 1);
                            GLDrawLine(x, t - past, x, b + past, 1);
                        } else {
                            const float from = way == 1 ? l - past : r + past, to = way == 1 ? r + past : l - past;
                            GLDrawLines({ { from, y }, { to, y }, { x, to - l + t }, { x, from - l + t } }, 1);
                        }
                    } else {
                        GLBatch lines;
                        if (way == 0) {
                            lines.Line(l - past, y, r + past, y, 1, k % 2 ? grey : blue);
                            lines.Line(x, t - past, x, b + past, 1, k % 2 ? grey : blue);
                        } else {
                            const float from = way == 1 ? l - past : r + past, to = way == 1 ? r + past : l - past;
                            lines.Lines({ { from, y }, { to, y }, { x, to - l + t }, { x, from - l + t } }, 1,
                                        k % 2 ? grey : blue);
                        }
                    }
                    display->SetClipRect(nullptr);
                    display->DrawText(std::to_string(k), clip.right + 1, int32_t(y) - 6);
                    ++k;
                }
            }
            // A long line from edge to edge, as a chart's grid line.
            const DisplayRect wide { 8, 200, 248, 205 };
            display->SetClipRect(&wide);
            if (straight) {
                GLSetColor(grey);
                GLDrawLine(8, 202.5f, 248, 202.5f, 1);
            } else {
                GLBatch lines;
                lines.Line(8, 202.5f, 248, 202.5f, 1, grey);
            }
            display->SetClipRect(&clip);
            if (straight) {
                GLSetColor(grey);
                GLDrawLine(l - 3, t + 20, r + 3, t + 60, 1);
            } else {
                GLBatch slant;
                slant.Line(l - 3, t + 20, r + 3, t + 60, 1, grey);
            }
            display->SetClipRect(nullptr);
        }
        display->Flush();
        const int64_t calls = display->DrawCalls() - before;
        auto picture = std::make_pair(ctx->ReadRect(0, 0, 256, 210), calls);
        if (inPicture)
            target.Unbind();
        return picture;
    };
    for (const bool inPicture : { false, true }) {
        SCOPED_TRACE(inPicture ? "in a picture" : "in the window");
        const auto straight = scene(true, inPicture).first;
        const auto [held, heldCalls] = scene(false, inPicture);
        EXPECT_TRUE(held == straight);
        for (int y = 0; y < 210 && held != straight; ++y)
            for (int x = 0; x < 256; ++x) {
                const size_t at = (size_t(y) * 256 + size_t(x)) * 4;
                if (!std::equal(held.begin() + long(at), held.begin() + long(at) + 3, straight.begin() + long(at))) {
                    ADD_FAILURE() << "first differing pixel " << x << "," << y;
                    y = 210;
                    break;
                }
            }
        // Each pane's slanting line still needs its clip's scissor, so the
        // lines and labels before it go out first: a few calls a pane, where
        // lines and labels taking turns would be over a hundred.
        EXPECT_LE(heldCalls, 4 * 4);
    }
    target.Release();
}
