/*
 * Checks that SquarifiedTreemap divides a rectangle into tiles whose areas follow the weights.
 * Layout fills the shorter side of the free rectangle row by row, and Worst gives the worst side
 * ratio of a row, which decides when the row closes. Results pile up inside a map across Layout
 * calls, so the tests wanting a clean layout create a map of their own.
 */
#include "chart/SquarifiedTreemap.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Tags count up from 100 in input order, so a result can be matched to its weight and a reordered
// or skipped item shows.
std::vector<TreemapItem> Items(const std::vector<double>& weights)
{
    std::vector<TreemapItem> items;
    for (size_t i = 0; i < weights.size(); ++i)
        items.push_back({ weights[i], 100 + i });
    return items;
}

struct Expected {
    double x0, y0, x1, y1;
};

TEST(TreemapTest, KnownLayouts)
{
    const struct {
        const char* name;
        std::vector<double> weights;
        Expected area;
        std::vector<Expected> rects;
    } cases[] = {
        { "no items", {}, { 0, 0, 10, 10 }, {} },
        { "one item", { 7 }, { 0, 0, 30, 20 }, { { 0, 0, 30, 20 } } },
        { "four equal in a square", { 1, 1, 1, 1 }, { 0, 0, 100, 100 },
          { { 0, 0, 50, 50 }, { 50, 0, 100, 50 }, { 0, 50, 50, 100 }, { 50, 50, 100, 100 } } },
        { "seven in 6 by 4", { 6, 6, 4, 3, 2, 2, 1 }, { 0, 0, 6, 4 },
          { { 0, 0, 3, 2 }, { 0, 2, 3, 4 }, { 3, 0, 4.714, 2.333 }, { 4.714, 0, 6, 2.333 }, { 3, 2.333, 4.2, 4 },
            { 4.2, 2.333, 5.4, 4 }, { 5.4, 2.333, 6, 4 } } },
        { "a zero weight stops", { 3, 0, 2 }, { 0, 0, 10, 10 }, { { 0, 0, 10, 6 } } },
        { "all zero", { 0, 0 }, { 0, 0, 10, 10 }, {} },
        { "no area", { 1, 2 }, { 0, 0, 0, 10 }, {} },
    };
    // In the 6 by 4 case the weights add up to the area, 24. The two sixes fill a column 12 / 4 =
    // 3 wide, then 4 and 3 share a row 7 / 3 = 2.333 high. In the zero case, 3 of 5 takes 60 of
    // 100: the 2 after the zero gets no tile but still counts in the total. The tolerance fits the
    // three decimals written above.
    for (const auto& c : cases) {
        SquarifiedTreemap map;
        std::vector<TreemapRect> rects = map.Layout(Items(c.weights), true, c.area.x0, c.area.y0, c.area.x1,
                                                    c.area.y1);
        ASSERT_EQ(rects.size(), c.rects.size()) << c.name;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].tag, 100 + i) << c.name;
            EXPECT_NEAR(rects[i].x0, c.rects[i].x0, 0.0005) << c.name << " " << i;
            EXPECT_NEAR(rects[i].y0, c.rects[i].y0, 0.0005) << c.name << " " << i;
            EXPECT_NEAR(rects[i].x1, c.rects[i].x1, 0.0005) << c.name << " " << i;
            EXPECT_NEAR(rects[i].y1, c.rects[i].y1, 0.0005) << c.name << " " << i;
        }
    }
}

TEST(TreemapTest, WorstRatioOfRows)
{
    SquarifiedTreemap map;
    map.Layout({}, false, 0, 0, 100, 100); // free rectangle 100 x 100, nothing placed
    // Reached through Layout's state: a fresh layout of nothing leaves the
    // free rectangle as given.
    EXPECT_EQ(map.Worst({}), 1.7976931348623157e308);
    // On a side of 100, an area of 2500 makes a strip 25 by 100, ratio 4. Two make squares of 50,
    // and three make tiles 75 by 33.3, ratio 2.25.
    EXPECT_DOUBLE_EQ(map.Worst({ { 2500, 0 } }), 4);
    EXPECT_DOUBLE_EQ(map.Worst({ { 2500, 0 }, { 2500, 0 } }), 1);
    EXPECT_DOUBLE_EQ(map.Worst({ { 2500, 0 }, { 2500, 0 }, { 2500, 0 } }), 2.25);
    // A zero area beside a real one divides by zero and gives infinity; a lone zero is 0 / 0, a
    // NaN, which compares false with everything. Layout ends at a zero weight.
    EXPECT_TRUE(std::isinf(map.Worst({ { 2500, 0 }, { 0, 0 } })));
    EXPECT_TRUE(std::isnan(map.Worst({ { 0, 0 } })));
}

TEST(TreemapTest, RandomWeightsTileTheAreaWithoutOverlap)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> weight(0.01, 50);
    for (int run = 0; run < 50; ++run) {
        // Counts run from 1 to 40 and then from 1 to 10 again, and the width grows with the run.
        // The origin is off zero, so a layout ignoring x0 or y0 would fail.
        size_t count = 1 + run % 40;
        std::vector<double> weights(count);
        double total = 0;
        for (double& w : weights)
            total += (w = weight(random));
        const double x0 = -20, y0 = 5, x1 = 380 + run, y1 = 205;
        const double area = (x1 - x0) * (y1 - y0);
        SquarifiedTreemap map;
        std::vector<TreemapRect> rects = map.Layout(Items(weights), true, x0, y0, x1, y1);
        ASSERT_EQ(rects.size(), count);
        double sum = 0;
        for (size_t i = 0; i < count; ++i) {
            const TreemapRect& r = rects[i];
            ASSERT_LE(r.x0, r.x1);
            ASSERT_LE(r.y0, r.y1);
            EXPECT_GE(r.x0, x0 - 1e-9);
            EXPECT_LE(r.x1, x1 + 1e-9);
            EXPECT_GE(r.y0, y0 - 1e-9);
            EXPECT_LE(r.y1, y1 + 1e-9);
            double a = (r.x1 - r.x0) * (r.y1 - r.y0);
            EXPECT_NEAR(a, weights[i] / total * area, area * 1e-9) << run << " " << i;
            sum += a;
            for (size_t j = 0; j < i; ++j) {
                const TreemapRect& o = rects[j];
                double w = std::min(r.x1, o.x1) - std::max(r.x0, o.x0);
                double h = std::min(r.y1, o.y1) - std::max(r.y0, o.y0);
                // Tiles overlap only if both extents are positive; neighbours share an edge, and
                // rounding may make one extent barely so.
                EXPECT_FALSE(w > 1e-9 && h > 1e-9) << run << ": " << i << " overlaps " << j;
            }
        }
        // Tiles inside the area, without overlap and with the full sum, leave no gap.
        EXPECT_NEAR(sum, area, area * 1e-9);
    }
}

TEST(TreemapTest, ATieClosesTheRowAndASecondRunAppends)
{
    SquarifiedTreemap map;
    // One half alone and both halves in a row have the same worst ratio, 2:
    // the row closes, so each half is a band of its own.
    std::vector<TreemapRect> first = map.Layout(Items({ 50, 50 }), false, 0, 0, 10, 10);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_DOUBLE_EQ(first[0].y1, 5);
    EXPECT_DOUBLE_EQ(first[0].x1 - first[0].x0, 10);
    EXPECT_DOUBLE_EQ(first[1].y0, 5);
    // Layout returns the whole accumulated list: the two earlier tiles come first and the new one
    // makes three.
    std::vector<TreemapRect> second = map.Layout(Items({ 100 }), false, 0, 0, 10, 10);
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(map.Results().size(), 3u);
}

} // namespace
