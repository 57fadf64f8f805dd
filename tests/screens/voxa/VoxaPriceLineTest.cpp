// The geometry the Voxa price chart hands to GL: the day's line split at
// the reference with its fill strip, the high and low marks and the
// trigger sprites, checked on the vertex lists themselves.
#include "screens/voxa/VoxaPriceLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Chart top 10, height 200, reference line at 110 (price 50).
voxa::PriceFrame PriceLineFrame()
{
    voxa::PriceFrame f;
    f.top = 10;
    f.height = 200;
    f.referenceY = 110;
    f.reference = 50;
    return f;
}

voxa::PricePoint At(float x, float y, double close)
{
    voxa::PricePoint p;
    p.x = x;
    p.y = y;
    p.close = close;
    return p;
}

bool IsRed(const GLColor& c) { return c.r > 0.8f && c.g < 0.3f; }
bool IsGreen(const GLColor& c) { return c.g > 0.6f && c.r < 0.3f; }
bool IsRed(const GLColoredVertex& v) { return v.r == 225 && v.g == 59; }
bool IsGreen(const GLColoredVertex& v) { return v.r == 49 && v.g == 169; }

TEST(VoxaPriceLine, OneBarFillsWithoutASegment)
{
    const voxa::PriceLineShape s = voxa::BuildPriceLine({ At(5, 60, 52) }, PriceLineFrame());
    EXPECT_TRUE(s.segments.empty());
    ASSERT_EQ(s.fill.size(), 2u);
    EXPECT_TRUE(IsRed(s.fill[0]));
    EXPECT_EQ(s.fill[0].a, 63); // trunc(127 x 50 / 100)
    EXPECT_EQ(s.fill[1].y, 110);
    EXPECT_EQ(s.fill[1].a, 0);
}

TEST(VoxaPriceLine, BarOnTheReferenceIsClearGreenAndKeepsThePreviousSide)
{
    for (const float before : { 60.0f, 160.0f }) {
        SCOPED_TRACE(before);
        const double closeBefore = before < 110 ? 52 : 48;
        const voxa::PriceLineShape s =
            voxa::BuildPriceLine({ At(5, before, closeBefore), At(15, 110, 50) }, PriceLineFrame());
        ASSERT_EQ(s.segments.size(), 1u);
        EXPECT_TRUE(before < 110 ? IsRed(s.segments[0].colour) : IsGreen(s.segments[0].colour));
        ASSERT_EQ(s.fill.size(), 4u);
        EXPECT_TRUE(IsGreen(s.fill[2]));
        EXPECT_EQ(s.fill[2].a, 0);
    }
}

TEST(VoxaPriceLine, SegmentCrossingTheReferenceSplitsLineAndFill)
{
    // From below (green) to above (red): the crossing at x = 10.
    const voxa::PriceLineShape s =
        voxa::BuildPriceLine({ At(0, 120, 49), At(20, 100, 51) }, PriceLineFrame());
    ASSERT_EQ(s.segments.size(), 2u);
    EXPECT_TRUE(IsGreen(s.segments[0].colour));
    EXPECT_FLOAT_EQ(s.segments[0].x2, 10);
    EXPECT_FLOAT_EQ(s.segments[0].y2, 110);
    EXPECT_TRUE(IsRed(s.segments[1].colour));
    EXPECT_FLOAT_EQ(s.segments[1].x1, 10);
    ASSERT_EQ(s.fill.size(), 6u);
    // The two clear vertices at the crossing: the old side's colour, then the new.
    EXPECT_FLOAT_EQ(s.fill[2].x, 10);
    EXPECT_FLOAT_EQ(s.fill[3].x, 10);
    EXPECT_EQ(s.fill[2].a, 0);
    EXPECT_EQ(s.fill[3].a, 0);
    EXPECT_TRUE(IsGreen(s.fill[2]));
    EXPECT_TRUE(IsRed(s.fill[3]));
    EXPECT_TRUE(IsRed(s.fill[4]));
}

TEST(VoxaPriceLine, OpacityRunsFromTheReferenceToTheChartEdges)
{
    const voxa::PriceFrame f = PriceLineFrame();
    struct Case {
        float y;
        bool above;
        int32_t opacity;
    } cases[] = {
        { 10, true, 127 },  // chart top
        { 110, true, 0 },   // on the reference
        { 60, true, 63 },
        { 210, false, 127 }, // chart bottom
        { 160, false, 63 },
        { -40, true, 127 },  // beyond the edge: held at the strongest
    };
    for (const Case& c : cases)
        EXPECT_EQ(voxa::FillOpacity(c.y, c.above, f), c.opacity) << c.y;
    // A reference on the chart's top edge leaves no room above: clear, no NaN.
    voxa::PriceFrame edge = f;
    edge.referenceY = edge.top;
    EXPECT_EQ(voxa::FillOpacity(5, true, edge), 0);
}

TEST(VoxaPriceLine, BarsWithoutAPriceAreSkipped)
{
    const voxa::PriceLineShape s = voxa::BuildPriceLine(
        { At(0, 100, 51), At(10, 400, 0), At(20, 90, 52) }, PriceLineFrame());
    ASSERT_EQ(s.segments.size(), 1u);
    EXPECT_FLOAT_EQ(s.segments[0].x1, 0);
    EXPECT_FLOAT_EQ(s.segments[0].x2, 20);
    EXPECT_EQ(s.fill.size(), 4u);
    for (const GLColoredVertex& v : s.fill)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(VoxaPriceLine, IndexOverlayFadesTowardsItsMiddleAndSplitsAtCrossings)
{
    const GLColor c { 0.902f, 0.455f, 0.996f, 1 };
    // Middle line at 100 of a 200 pixel chart: the top edge (y 0) is 127.
    const voxa::PriceLineShape s =
        voxa::BuildIndexOverlay({ { 0, 0 }, { 10, 150 }, { 20, 100 } }, { false, false, true }, 100, 200, c);
    ASSERT_EQ(s.segments.size(), 3u); // the first segment crosses: two lines
    EXPECT_NEAR(s.segments[0].x2, 20.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(s.segments[0].y2, 100);
    ASSERT_EQ(s.fill.size(), 8u);
    EXPECT_EQ(s.fill[0].a, 127);
    EXPECT_EQ(s.fill[2].a, 0); // crossing
    EXPECT_EQ(s.fill[3].a, 0);
    EXPECT_EQ(s.fill[4].a, 63); // trunc(255 x 50 / 200)
    EXPECT_EQ(s.fill[6].a, 0);  // on the reference
    EXPECT_TRUE(voxa::BuildIndexOverlay({ { 0, 0 }, { 1, 1 } }, {}, 0, 0, c).fill.empty());
}

TEST(VoxaPriceLine, MarkLabelsStayInsideThePanel)
{
    EXPECT_EQ(voxa::MarkLabelLeft(3, 40, 300), 0);     // left edge
    EXPECT_EQ(voxa::MarkLabelLeft(150, 40, 300), 130); // centred
    EXPECT_EQ(voxa::MarkLabelLeft(299, 40, 300), 260); // right edge
}

TEST(VoxaPriceLine, HighAndLowInOneBarMarkOnlyTheHigh)
{
    std::vector<voxa::MinuteBar> bars(2);
    bars[0].time = 0;
    bars[0].close = 50;
    bars[0].high = 53;
    bars[0].low = 47;
    bars[1] = bars[0];
    bars[1].time = 60;
    voxa::MinuteBar live;
    live.time = 120;
    live.close = 51;
    live.high = 55;
    live.low = 51;
    auto x = [](float s) { return s; };
    auto y = [](double p) { return float(100 - p); };
    const auto same = voxa::PriceMarksOf(bars, live, 1, 1, x, y);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_TRUE(same[0].high);
    EXPECT_FLOAT_EQ(same[0].x, 60);
    // The live bar counts as index 2; an index past it marks nothing.
    const auto both = voxa::PriceMarksOf(bars, live, 2, 0, x, y);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_FLOAT_EQ(both[0].price, 55);
    EXPECT_FLOAT_EQ(both[1].price, 47);
    EXPECT_FALSE(both[1].high);
    EXPECT_TRUE(voxa::PriceMarksOf(bars, live, 7, -1, x, y).empty());
    EXPECT_TRUE(IsRed(voxa::MarkStemColour(55, 50)));
    EXPECT_TRUE(IsGreen(voxa::MarkStemColour(47, 50)));
}

TEST(VoxaPriceLine, TriggerCodesPickTheirSpriteFrame)
{
    struct Case {
        const char* code;
        int32_t side;
        voxa::TriggerSprite sprite;
        float offset;
    } cases[] = {
        { "901", 0, voxa::TriggerSprite::Breakfirst, 0.5f },
        { "902", 1, voxa::TriggerSprite::Breakfirst, 0.0f },
        { "904", 1, voxa::TriggerSprite::Midium, 0.5f },
        { "906", 0, voxa::TriggerSprite::Midium, 0.0f },
        { "907", 0, voxa::TriggerSprite::Joker, 0.0f },
        { "909", 1, voxa::TriggerSprite::Joker, 0.5f },
        { "910", 0, voxa::TriggerSprite::Joker, 0.75f },
    };
    for (const Case& c : cases) {
        const voxa::TriggerSpriteFrame f = voxa::TriggerSpriteOf(c.code, c.side);
        EXPECT_EQ(f.sprite, c.sprite) << c.code;
        EXPECT_FLOAT_EQ(f.offset, c.offset) << c.code;
    }
}

} // namespace
