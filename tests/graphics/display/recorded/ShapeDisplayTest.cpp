/*
 * Checks the display's common logic: view state, font selection, the cache of rendered text and
 * the cache of measurements. The recording display captures what would be drawn, and the test font
 * counts how often it renders or measures, so a cache hit shows up as a counter that stands still.
 * Tests on the fixture start with a 128 x 128 text buffer, one font and no byte budget; the others
 * build a bare display of their own.
 */
#include "graphics/display/recorded/RecordingDisplay.h"
#include "support/gl/TestFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fixture : ::testing::Test {
    void SetUp() override
    {
        display.SetSurfaceSize(100, 50);
        display.SetViewport(nullptr);
        display.Init();
        auto owned = std::make_unique<TestFont>();
        font = owned.get();
        display.AddFont(std::move(owned));
        display.SetTextCacheBudget(0); // the plain count limit unless a test says otherwise
        display.SetFont("Sans", 12, 0);
    }

    RecordingDisplay display;
    TestFont* font { nullptr };
};

} // namespace

TEST(ShapeDisplayState, ClipIsClampedToTheViewport)
{
    RecordingDisplay d;
    d.SetSurfaceSize(200, 100);
    const DisplayRect view { 10, 10, 110, 60 }; // 100 x 50
    d.SetViewport(&view);
    // The clip is relative to the viewport's corner, so its limits are 0..100 and 0..50, not
    // 10..110 and 10..60. Edges are clamped, and an inverted edge collapses onto its opposite: top
    // 20 with bottom 10 gives bottom 20.
    struct Case {
        DisplayRect in;
        DisplayRect out;
    } cases[] = {
        { { -5, -5, 500, 500 }, { 0, 0, 100, 50 } },
        { { 20, 10, 5, 40 }, { 20, 10, 20, 40 } }, // right below left: zero width at the left
        { { 120, 60, 130, 70 }, { 100, 50, 100, 50 } },
        { { 10, 20, 30, 10 }, { 10, 20, 30, 20 } },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(d.SetClipRect(&c.in));
        EXPECT_EQ(d.GetClipRect(), c.out) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
    }
    d.SetClipRect(nullptr);
    EXPECT_EQ(d.GetClipRect(), (DisplayRect { 0, 0, 100, 50 }));
}

TEST(ShapeDisplayState, RotationIsKeptModulo360WithItsSign)
{
    RecordingDisplay d;
    float angle = 0, cx = 0, cy = 0;
    // The remainder follows the sign of the input, as with fmod: -450 leaves -90, not 270.
    for (auto [in, out] : { std::pair { 370.f, 10.f }, { -90.f, -90.f }, { -450.f, -90.f }, { 720.f, 0.f } }) {
        d.SetRotation(in, 3, 4);
        d.GetRotation(angle, cx, cy);
        EXPECT_FLOAT_EQ(angle, out) << in;
    }
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 4);
}

TEST(ShapeDisplayState, TransformTurnsCounterClockwiseOnScreenAndScalesAboutTheCentre)
{
    RecordingDisplay d;
    float v[4] = { 20, 10, 10, 20 };
    d.TransformVertices(v, 2);
    EXPECT_EQ(v[0], 20); // identity: untouched
    d.SetRotation(90, 10, 10);
    d.TransformVertices(v, 2);
    // (20, 10), right of the centre, goes up (y smaller) on a y-down screen.
    EXPECT_NEAR(v[0], 10, 1e-4);
    EXPECT_NEAR(v[1], 0, 1e-4);
    EXPECT_NEAR(v[2], 20, 1e-4);
    EXPECT_NEAR(v[3], 10, 1e-4);

    d.SetRotation(0, 10, 10);
    d.SetScale(2, 3);
    // The stride is in bytes: 12 covers three floats, so the 99 behind the position must survive.
    // Scaling works on the distance from the centre: 10 + 1 * 2 = 12 and 10 + 2 * 3 = 16.
    float strided[6] = { 11, 12, 99, 0, 0, 0 };
    d.TransformVertices(strided, 1, 12);
    EXPECT_FLOAT_EQ(strided[0], 12);
    EXPECT_FLOAT_EQ(strided[1], 16);
    EXPECT_EQ(strided[2], 99);
}

TEST(ShapeDisplayState, DrawRectIsAClosedOutline)
{
    RecordingDisplay d;
    d.DrawRect(1, 2, 10, 20);
    ASSERT_EQ(d.polygons.size(), 1u);
    const auto& p = d.polygons[0];
    ASSERT_EQ(p.size(), 4u);
    // The arguments are x, y, width and height. The corners run down the left side first, (1, 2),
    // (1, 22), (11, 22), (11, 2), and no fifth point repeats the start.
    EXPECT_EQ(p[1].y, 22);
    EXPECT_EQ(p[2].x, 11);
    EXPECT_EQ(p[3].y, 2);
}

TEST(ShapeDisplayFonts, LaterFontWinsAndReAddingOnlyReorders)
{
    RecordingDisplay d;
    d.SetTextBuffer(64, 32, 200);
    auto a = std::make_unique<TestFont>("Sans");
    auto b = std::make_unique<TestFont>("Sans");
    auto c = std::make_unique<TestFont>("Mono");
    TestFont* pa = a.get();
    TestFont* pb = b.get();
    d.AddFont(std::move(a));
    d.AddFont(std::move(b));
    d.AddFont(std::move(c));
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(pa->GetBufferSize(w, h)); // a new font gets the display's buffer size
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u);

    // Both a and b answer to Sans, and the newest font is searched first, so b wins until pa is
    // added again and moves to the front.
    EXPECT_TRUE(d.SetFont("Sans", 12, 0));
    EXPECT_EQ(d.GetCurrentFont(), pb);
    EXPECT_TRUE(d.AddFont(pa));
    EXPECT_EQ(d.GetFonts().size(), 3u);
    EXPECT_EQ(d.GetFonts().front(), pa);
    EXPECT_TRUE(d.SetFont("Sans", 12, 0));
    EXPECT_EQ(d.GetCurrentFont(), pa);

    // A failed lookup still stores the requested name, but leaves no current font rather than
    // keeping the old one.
    EXPECT_FALSE(d.SetFont("Serif", 12, 0));
    EXPECT_EQ(d.GetCurrentFont(), nullptr);
    EXPECT_EQ(d.GetFontName(), "Serif");

    d.RemoveFonts();
    EXPECT_TRUE(d.GetFonts().empty());
    EXPECT_FALSE(d.AddFont(pa)); // no longer registered
}

TEST_F(Fixture, SameTextIsRenderedOnceAndTintOnlyChangesUnbakedEntries)
{
    display.SetTextColors(0xFF0000FF, 0xFF000000);
    display.DrawText("Price", 5, 6);
    display.DrawText("Price", 5, 6);
    EXPECT_EQ(font->beginCount, 1);
    // Plain text is cached without its colour and tinted while drawing, so a new colour reuses the
    // first render.
    display.SetTextColors(0x80FF0000, 0xFF000000);
    display.DrawText("Price", 5, 6);
    EXPECT_EQ(font->beginCount, 1);
    ASSERT_EQ(display.draws.size(), 3u);
    EXPECT_EQ(display.draws[2].color, 0x80FF0000u); // tinted with the current text colour

    // Outline text comes out in its final colours: a colour change renders again.
    display.SetFont("Sans", 12, FontStyleOutline);
    display.DrawText("Price", 0, 0);
    display.SetTextColors(0x8000FF00, 0xFF000000);
    display.DrawText("Price", 0, 0);
    // One plain render plus two outlined ones. The outlined entry is drawn with white so that its
    // own colours are not tinted again; 0x80 comes from the current text colour.
    EXPECT_EQ(font->beginCount, 3);
    EXPECT_EQ(display.draws.back().color, 0x80FFFFFFu); // only the alpha applies
    display.SetTextColors(0x2000FF00, 0xFF000000); // alpha alone does not matter
    display.DrawText("Price", 0, 0);
    EXPECT_EQ(font->beginCount, 3);
}

TEST_F(Fixture, PixelSizeFollowsTheTextScale)
{
    display.SetTextScale(1.5f, 2);
    display.DrawText("x", 0, 0);
    // 12 times the first scale factor, 1.5, gives 18; the second factor would have given 24.
    EXPECT_EQ(font->lastPixelSize, 18);
}

TEST_F(Fixture, CountLimitEvictsTheLeastRecentlyUsed)
{
    // A limit of 200 lets 201 entries stay, here t0 to t200. A limit of n settles at n + 1, which
    // the tests with limits of 10 and 3 rely on as well.
    for (int i = 0; i <= 200; ++i)
        display.DrawText("t" + std::to_string(i), 0, 0);
    EXPECT_EQ(display.GetTextCacheCount(), 201u);
    // Touch t0 so that t1 is now the least recent.
    EXPECT_NE(display.FindCachedText("t0"), nullptr);
    display.DrawText("t201", 0, 0); // the 202nd distinct text
    EXPECT_EQ(display.GetTextCacheCount(), 201u);
    EXPECT_EQ(display.FindCachedText("t1"), nullptr);
    EXPECT_NE(display.FindCachedText("t0"), nullptr);
    EXPECT_NE(display.FindCachedText("t2"), nullptr);
    const int before = font->beginCount;
    display.DrawText("t1", 0, 0);
    EXPECT_EQ(font->beginCount, before + 1);
}

TEST_F(Fixture, ByteBudgetKeepsMoreThanTheCountAndStaysWithinIt)
{
    display.SetTextCacheBudget(size_t(1) << 30);
    for (int i = 0; i < 600; ++i)
        display.DrawText("row " + std::to_string(i), 0, 0);
    EXPECT_EQ(display.GetTextCacheCount(), 600u);
    const int rendered = font->beginCount;
    for (int i = 0; i < 600; ++i)
        display.DrawText("row " + std::to_string(i), 0, 0);
    EXPECT_EQ(font->beginCount, rendered); // a second frame renders nothing

    // A tight budget evicts by bytes but never below the count limit.
    const size_t perEntry = display.GetTextCacheBytes() / 600;
    // Lowering the count limit to 10 sets a floor of 11 entries; above that floor the byte budget
    // decides.
    display.SetTextBuffer(128, 128, 10);
    display.SetTextCacheBudget(perEntry * 50);
    for (int i = 0; i < 600; ++i)
        display.DrawText("row " + std::to_string(i), 0, 0);
    EXPECT_LE(display.GetTextCacheBytes(), perEntry * 52);
    EXPECT_GE(display.GetTextCacheCount(), 11u);
    EXPECT_LT(display.GetTextCacheCount(), 60u);
    EXPECT_NE(display.FindCachedText("row 599"), nullptr);
    EXPECT_EQ(display.FindCachedText("row 0"), nullptr);

    // One byte has room for no entry, so the floor set by the count limit takes over.
    display.SetTextCacheBudget(1);
    for (int i = 0; i < 50; ++i)
        display.DrawText("tiny " + std::to_string(i), 0, 0);
    EXPECT_EQ(display.GetTextCacheCount(), 11u);
}

TEST_F(Fixture, EvictedAndClearedEntriesFreeTheirSurfaces)
{
    display.SetTextBuffer(128, 128, 3);
    for (int i = 0; i < 20; ++i)
        display.DrawText("s" + std::to_string(i), 0, 0);
    // These texts are narrower than 128 pixels and need one surface each, so the four entries kept
    // by a limit of 3 own four surfaces.
    EXPECT_EQ(display.liveSurfaces, 4);
    display.ClearTextCache();
    EXPECT_EQ(display.liveSurfaces, 0);
    EXPECT_EQ(display.GetTextCacheBytes(), 0u);
}

TEST_F(Fixture, WideTextIsSlicedAndDrawnSideBySide)
{
    // 12 px font: advance 7. 37 characters = 259 px, just over twice 128.
    const std::string text(37, 'W');
    display.DrawText(text, 10, 20);
    TextCacheEntry* entry = display.FindCachedText(text);
    ASSERT_NE(entry, nullptr);
    // 259 splits into 128 + 128 + 3, hence three surfaces. The negative height marks rows stored
    // bottom-up; the drawn rectangles use the positive 12.
    EXPECT_EQ(entry->width, 259);
    EXPECT_EQ(entry->height, -12);
    ASSERT_EQ(entry->surfaces.size(), 3u);
    // For each slice the font gets the text shifted left by the width already covered, so the
    // wanted part falls inside the buffer.
    EXPECT_EQ(font->sliceOffsets, (std::vector<int32_t> { 0, -128, -256 }));
    ASSERT_EQ(display.draws.size(), 3u);
    EXPECT_EQ(display.draws[0].destination, (DisplayRect { 10, 20, 138, 32 }));
    EXPECT_EQ(display.draws[1].destination, (DisplayRect { 138, 20, 266, 32 }));
    EXPECT_EQ(display.draws[0].source, (DisplayRect { 0, 0, 128, 12 })); // bottom-up rows as they are
    EXPECT_EQ(entry->surfaces[0]->height, 12);
}

TEST_F(Fixture, TopDownTextSwapsTheSourceRows)
{
    display.RemoveFonts();
    display.AddFont(std::make_unique<TestFont>("", true));
    display.SetFont("Sans", 12, 0);
    display.DrawText("ab", 0, 0);
    ASSERT_EQ(display.draws.size(), 1u);
    // Source top and bottom trade places while the destination stays upright. Two characters of 7
    // pixels make the width of 14.
    EXPECT_EQ(display.draws[0].source, (DisplayRect { 0, 12, 14, 0 }));
    EXPECT_EQ(display.draws[0].destination, (DisplayRect { 0, 0, 14, 12 }));
}

TEST_F(Fixture, TallTextIsCutToTheBuffer)
{
    display.SetFont("Sans", 200, 0);
    display.DrawText("T", 0, 0);
    TextCacheEntry* entry = display.FindCachedText("T");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->surfaces.size(), 1u);
    EXPECT_EQ(entry->surfaces[0]->height, 128);
}

TEST_F(Fixture, NothingIsDrawnOrCachedWithoutFontOrLayout)
{
    display.DrawText("", 0, 0); // the font cannot lay out an empty text
    EXPECT_EQ(display.GetTextCacheCount(), 0u);
    display.RemoveFonts();
    display.DrawText("abc", 0, 0);
    EXPECT_TRUE(display.draws.empty());
    // The -1 values show that a failed measurement leaves the outputs alone.
    int32_t w = -1, h = -1;
    EXPECT_FALSE(display.MeasureText("abc", w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST_F(Fixture, MeasuringUsesTheTextCacheThenItsOwnCache)
{
    int32_t w = 0, h = 0;
    display.DrawText("drawn", 0, 0);
    EXPECT_TRUE(display.MeasureText("drawn", w, h));
    EXPECT_EQ(w, 35);
    EXPECT_EQ(h, 12);
    // The size came from the entry made by DrawText: 5 * 7 = 35, and a height kept as -12 is
    // returned as 12.
    EXPECT_EQ(font->measureCount, 0);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(display.MeasureText("only measured", w, h));
    EXPECT_EQ(font->measureCount, 1);
    EXPECT_EQ(w, 13 * 7);

    // A different size or scale measures again.
    display.SetFont("Sans", 20, 0);
    EXPECT_TRUE(display.MeasureText("only measured", w, h));
    EXPECT_EQ(font->measureCount, 2);
    EXPECT_EQ(h, 20);
    display.SetTextScale(2, 2);
    EXPECT_TRUE(display.MeasureText("only measured", w, h));
    EXPECT_EQ(font->measureCount, 3);
    EXPECT_EQ(h, 40);
}
