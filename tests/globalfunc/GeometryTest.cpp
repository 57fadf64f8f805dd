/*
 * Checks colour parsing, the polygons that cut a sector out of a unit square, rectangle and number
 * comparisons, and small text helpers for lists, escapes, versions and video links. Two local
 * helpers compare a whole colour or polygon, and the remaining tests compare results directly or
 * through tables of cases. No state is shared between the tests.
 */
#include "globalfunc/Geometry.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

void ExpectColor(const ColorRGBA& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(Geometry, ParseColor)
{
    // With eight digits the alpha comes first: in #80ff0000 the 80 is 128 of 255. Text without the
    // leading # gives opaque black. In #00zz00 the scan stops at zz, so the last pair is never
    // read and blue stays full as well.
    ExpectColor(ParseColor("#ff0000"), 1, 0, 0, 1);
    ExpectColor(ParseColor("#80ff0000"), 1, 0, 0, 128 / 255.f);
    ExpectColor(ParseColor("#F8C91C"), 248 / 255.f, 201 / 255.f, 28 / 255.f, 1);
    ExpectColor(ParseColor("red"), 0, 0, 0, 1);
    ExpectColor(ParseColor(""), 0, 0, 0, 1);
    ExpectColor(ParseColor("#fff"), 1, 1, 1, 1);
    ExpectColor(ParseColor("#00zz00"), 0, 1, 1, 1); // what the scan leaves stays 255
}

void ExpectPolygon(float start, float end, const std::vector<float>& expected)
{
    // The old contents show that the builder replaces what the vector held.
    std::vector<float> out { 9, 9 };
    BuildSectorPolygon(out, start, end);
    // A differing size must end the helper here, or the loop could index past the end of the
    // expected points.
    ASSERT_EQ(out.size(), expected.size()) << start << ".." << end;
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 0.0001f) << start << ".." << end << " at " << i;
}

TEST(Geometry, SectorPolygons)
{
    // Points are x, y pairs, the centre first. Angle 0 lies at (0.5, 0) and 90 at (1, 0.5), and
    // corners passed on the way are added so the shape follows the square's edge. From 300 to 30
    // the sweep wraps through 0: it starts at y = 0.5 - 0.5 * tan(30°) = 0.2113 on the left edge
    // and takes in the corner (0, 0).
    ExpectPolygon(0, 90, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 0.5f });
    ExpectPolygon(300, 30, { 0.5f, 0.5f, 0, 0.2113f, 0, 0, 0.7887f, 0 });
    ExpectPolygon(0, 360, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0.5f, 0 });
    ExpectPolygon(90, 180, { 0.5f, 0.5f, 1, 0.5f, 1, 1, 0.5f, 1 });
    ExpectPolygon(45, 45, { 0.5f, 0.5f, 1, 0 });
    // A ratio drawn as two sectors meets at the same boundary point.
    std::vector<float> first, second;
    BuildSectorPolygon(first, 0, 120);
    BuildSectorPolygon(second, 120, 360);
    // The last pair of the first sector is compared with the pair after the centre in the second;
    // both are the point for 120 degrees, about (1, 0.7887).
    EXPECT_NEAR(first[first.size() - 2], second[2], 1e-5f);
    EXPECT_NEAR(first.back(), second[3], 1e-5f);
}

TEST(Geometry, OverlapAndNearlyEqual)
{
    // Rectangles that only share an edge do not overlap, while one lying wholly inside another
    // does.
    EXPECT_FALSE(RectsOverlap({ 0, 0, 10, 10 }, { 10, 0, 20, 10 }));
    EXPECT_FALSE(RectsOverlap({ 0, 0, 10, 10 }, { 0, 10, 10, 20 }));
    EXPECT_TRUE(RectsOverlap({ 0, 0, 10, 10 }, { 9, 9, 20, 20 }));
    EXPECT_TRUE(RectsOverlap({ 0, 0, 10, 10 }, { 2, 2, 3, 3 }));

    EXPECT_TRUE(NearlyEqual(1.0, 1.00009));
    // 0.0001 as a float is slightly less than 0.0001 as a double, and the difference here falls
    // between the two, so a double bound would turn this result around.
    EXPECT_FALSE(NearlyEqual(1.0, 1.0001)) << "the bound is the single-precision 0.0001";
    EXPECT_TRUE(NearlyEqual(1.0, 0.99991));
    EXPECT_FALSE(NearlyEqual(1.0, 1.0002));
}

TEST(TextHelpers, Texts)
{
    EXPECT_TRUE(IsAsciiAlphanumeric(""));
    EXPECT_TRUE(IsAsciiAlphanumeric("2330TW"));
    EXPECT_FALSE(IsAsciiAlphanumeric("2330 TW"));
    EXPECT_FALSE(IsAsciiAlphanumeric("台積電"));
    // The byte 0xff is negative where char is signed, so it must not slip through as a letter or
    // be used directly as a table index.
    EXPECT_FALSE(IsAsciiAlphanumeric("ab\xff"));
    // The explicit length keeps the zero byte in the string; a check that stopped there would see
    // only "ab" and accept it.
    EXPECT_FALSE(IsAsciiAlphanumeric(std::string("ab\0c", 4)));

    std::string text = "1,234,567";
    EXPECT_TRUE(RemoveChar(text, ','));
    EXPECT_EQ(text, "1234567");
    EXPECT_FALSE(RemoveChar(text, ','));

    EXPECT_TRUE(FindInt(3, { 1, 2, 3 }));
    EXPECT_FALSE(FindInt(4, { 1, 2, 3 }));
    EXPECT_FALSE(FindInt(4, {}));

    // Whole entries only, blanks around them ignored.
    const struct {
        const char* list;
        const char* id;
        bool found;
    } ids[] = { { "901,903", "903", true }, { "1903", "903", false }, { "101,102", "10", false },
                { "101, 102 ", "102", true }, { "101,,102", "", false }, { "", "", false }, { "903", "9030", false } };
    for (const auto& c : ids)
        EXPECT_EQ(CommaListHasId(c.list, c.id), c.found) << c.list << " / " << c.id;

    std::string copy = "kept";
    EXPECT_FALSE(CopyText("", copy, true));
    EXPECT_EQ(copy, "kept");
    EXPECT_TRUE(CopyText("a\\nb \\u53f0", copy, false));
    EXPECT_EQ(copy, "a\\nb \\u53f0");
    EXPECT_TRUE(CopyText("a\\nb \\u53f0", copy, true));
    EXPECT_EQ(copy, "a\nb 台");
}

TEST(TextHelpers, VersionComparison)
{
    // Missing parts count as 0, and each part weighs 100 times the next: 6.28.101 is 62800 + 101 =
    // 62901, the same as 6.29.1, so only 6.28.102 is newer.
    struct Case {
        const char* app;
        const char* given;
        bool older;
    } cases[] = {
        { "6.29.1", "6.29.2", true }, { "6.29.1", "6.29.1", false }, { "6.29", "6.29.0", false },
        { "6.29.1", "6.30", true }, { "6.29.1", "7", true }, { "6.29.1", "6.28.99", false },
        { "6.29.1", "", false }, { "6.29.1.1", "6.29.1", false }, { "6.29.1", "6.28.100", false },
        { "6.29.1", "6.28.101", false }, { "6.29.1", "6.28.102", true }, // parts of 100 or more carry left
        { "1", "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.1", true }, // long texts do not overflow
        { "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.1", "1", false },
        { "6.29.1", "2147483647.2147483647", true },
        { "6.29.1", "-1.5", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionOlder(c.app, c.given), c.older) << c.app << " < " << c.given;

    EXPECT_FALSE(IsAppVersionOlder(""));
    EXPECT_FALSE(IsAppVersionOlder("6.29.1"));
    EXPECT_FALSE(IsAppVersionOlder("6.29.1.1"));
    EXPECT_TRUE(IsAppVersionOlder("6.29.1.2"));
    EXPECT_TRUE(IsAppVersionOlder("6.30"));
}

TEST(TextHelpers, VideoLinks)
{
    // The id ends at the first & or ? and may contain - and _. A v= parameter on another host
    // gives no id.
    struct Case {
        const char* address;
        const char* id;
    } cases[] = {
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "dQw4w9WgXcQ" },
        { "https://www.youtube.com/embed/ab_C-d9?autoplay=1", "ab_C-d9" },
        { "https://m.youtube.com/channel/x", "" },
        { "https://youtu.be/Xy_12-z", "Xy_12-z" },
        { "https://example.com/watch?v=abc", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractVideoId(c.address), c.id) << c.address;
    EXPECT_EQ(VideoThumbnailUrl("abc"), "https://img.youtube.com/vi/abc/hqdefault.jpg");
}

TEST(IndicatorPeriods, Values)
{
    // These are fixed values, so changing a period means changing its line here too.
    EXPECT_EQ(GetRsiShortPeriod(), 3);
    EXPECT_EQ(GetRsiLongPeriod(), 6);
    EXPECT_EQ(GetKdPeriod(), 5);
    EXPECT_EQ(GetMacdFastPeriod(), 10);
    EXPECT_EQ(GetMacdSlowPeriod(), 20);
    EXPECT_EQ(GetBreakoutLookback(), 2);
}

} // namespace
