// The industry page's treemap sets, colours, hit tests and bar fractions.
#include "screens/industry/IndustryTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using industry::FallingSet;
using industry::LayoutSet;
using industry::RisingSet;

TEST(IndustryTreemap, ASinglePositiveTileFillsTheRisingHalfInTheFirstShade)
{
    // A ValueAmount weight is the amount divided by 10,000, so 5.0e8 becomes 5.0e4. The same list
    // gives the falling set nothing, since its only value is positive.
    const std::vector<TreemapItem> rising = RisingSet({ 5.0e8f }, industry::ValueAmount);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_DOUBLE_EQ(rising[0].weight, 5.0e4);
    EXPECT_TRUE(FallingSet({ 5.0e8f }, industry::ValueAmount).empty());
    const std::vector<TreemapRect> rects = LayoutSet(rising, true, 352, 330);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0].x0, 0);
    EXPECT_DOUBLE_EQ(rects[0].y0, 0);
    EXPECT_NEAR(rects[0].x1, 352, 1e-6);
    EXPECT_NEAR(rects[0].y1, 330, 1e-6);
    // The tag carries the tile's fill packed with the first channel in the low byte. It equals
    // what TileColour gives for index 0 with the rising flag set.
    EXPECT_EQ(rects[0].tag, 181u + 256u * 18u + 65536u * 36u);
}

TEST(IndustryTreemap, SetsKeepOnlySectorsOfAtLeastFourPercentOfTheRunningSum)
{
    struct Case {
        const char* what;
        std::vector<float> values; // sorted largest first, as the page sorts its tiles
        int32_t kind;
        size_t rising;
        size_t falling;
    };
    // The share is taken of the sum including the candidate: 4 / (96 + 4) is exactly 4% and
    // enters, while 3 / (100 + 3) is about 2.9% and stays out. In the last case the walk starts at
    // -100, so -1 is about 1% of 101 and is dropped; starting at -1 would let both in.
    const Case cases[] = {
        { "a small sector after a large one", { 100, 3, -50 }, industry::ValueRatio, 1, 1 },
        { "exactly four percent enters", { 96, 4 }, industry::ValueRatio, 2, 0 },
        { "every value positive", { 9, 5, 2 }, industry::ValueChangePercent, 3, 0 },
        { "zero values never enter", { 0, 0, 0 }, industry::ValueRatio, 0, 0 },
        { "a value that is not a number weighs nothing",
          { 5, std::numeric_limits<float>::quiet_NaN(), -5 }, industry::ValueRatio, 1, 1 },
        { "an unknown value kind weighs nothing", { 5, -5 }, 7, 0, 0 },
        { "falling walks from the most negative", { 1, -1, -100 }, industry::ValueRatio, 1, 1 },
    };
    for (const Case& c : cases) {
        const auto rising = RisingSet(c.values, c.kind);
        const auto falling = FallingSet(c.values, c.kind);
        EXPECT_EQ(rising.size(), c.rising) << c.what;
        EXPECT_EQ(falling.size(), c.falling) << c.what;
        for (const auto& sets : { rising, falling })
            for (const TreemapItem& item : sets)
                EXPECT_GT(item.weight, 0) << c.what;
    }
    // The falling set's first member is the last (most negative) tile.
    const auto falling = FallingSet({ 10, -2, -30 }, industry::ValueRatio);
    // 2 / (30 + 2) is 6.25%, so both enter. Weights are magnitudes, hence 30 and 2 without their
    // signs.
    ASSERT_EQ(falling.size(), 2u);
    EXPECT_DOUBLE_EQ(falling[0].weight, 30);
    EXPECT_DOUBLE_EQ(falling[1].weight, 2);
}

TEST(IndustryTreemap, ShadesRunFromTheFirstColourTowardsTheDarkOne)
{
    EXPECT_EQ(industry::TileColour(0, 4, false), 10u + 256u * 169u + 65536u * 10u);
    // t = 1/2: (181 - 58.5, 18 - 9, 36 - 18) truncated.
    EXPECT_EQ(industry::TileColour(2, 4, true), 122u + 256u * 9u + 65536u * 18u);
    // With a count of 0 there is no index / count to take, and the first shade must still come
    // back.
    EXPECT_EQ(industry::TileColour(0, 0, true), 181u + 256u * 18u + 65536u * 36u);
}

TEST(IndustryTreemap, HitsAreStrictlyInsideTheTruncatedRectangles)
{
    // The tiles share the edge x = 100.7, which truncates to 100. That column belongs to neither,
    // and 101 is the first inside the second.
    const std::vector<TreemapRect> rects = { { 0, 0, 0, 100.7, 50 }, { 0, 100.7, 0, 200, 50 } };
    EXPECT_EQ(industry::HitRect(rects, 50, 25, 0), 0);
    EXPECT_EQ(industry::HitRect(rects, 100, 25, 0), -1); // on the first one's truncated edge
    EXPECT_EQ(industry::HitRect(rects, 101, 25, 0), 1);
    EXPECT_EQ(industry::HitRect(rects, 0, 25, 0), -1);
    // The offset is taken off the pointer first: 350 - 300 = 50, inside the first tile.
    EXPECT_EQ(industry::HitRect(rects, 350, 25, 300), 0); // the falling half, moved right
    EXPECT_EQ(industry::HitRect({}, 1, 1, 0), -1);
}

TEST(IndustryGrid, ScrollMaximumCountsWholeRowsOfThree)
{
    // 7 tiles need 3 rows: 3 * 30 - 60 = 30.
    EXPECT_EQ(industry::GridScrollMax(7, 30, 60), 30);
    EXPECT_EQ(industry::GridScrollMax(6, 30, 60), 0);
    EXPECT_EQ(industry::GridScrollMax(0, 30, 60), 0);
    // 6 rows of 52 make 312, less than the 760 in view, so the result stops at 0 instead of going
    // negative.
    EXPECT_EQ(industry::GridScrollMax(18, 52, 760), 0);
    EXPECT_EQ(industry::GridScrollMax(100, 52, 760), 34 * 52 - 760);
}

TEST(IndustryBars, FractionsAreFiniteAndWithinTheCell)
{
    EXPECT_EQ(industry::BarFraction(0, 0), 0); // every value 0: no bar, never not-a-number
    // The bar's length follows the magnitude, so a negative value can fill the cell.
    EXPECT_EQ(industry::BarFraction(-5, 5), 1);
    EXPECT_EQ(industry::BarFraction(2.5, 5), 0.5);
    EXPECT_EQ(industry::BarFraction(9, 5), 1); // clamped to the cell
    EXPECT_EQ(industry::BarFraction(1, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(industry::BarFraction(std::numeric_limits<double>::quiet_NaN(), 5), 0);
}

} // namespace
