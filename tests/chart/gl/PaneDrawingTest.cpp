#include "chart/PaneDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    float xo, v;
};

// Runs a fill over values on a 0..100 scale mapped onto 100 pixels below
// top 0 (offset = 100 - v), pane x 0; the vertices as (x, y) pairs.
std::vector<std::pair<float, float>> Fill(bool upper, float level, const std::vector<Step>& steps)
{
    pane::ZoneFill fill(upper, level, pane::RisingZone);
    for (const Step& s : steps)
        fill.Advance(0, 0, s.xo, s.v, 100 - s.v, 100 - level);
    std::vector<std::pair<float, float>> out;
    for (const GLColoredVertex& v : fill.Vertices())
        out.emplace_back(v.x, v.y);
    return out;
}

using Points = std::vector<std::pair<float, float>>;

TEST(ZoneFill, PairsCrossingsAndLevelTouches)
{
    // Above the level all along: one pair per slot, series first.
    EXPECT_EQ(Fill(true, 80, { { 10, 90 }, { 20, 85 } }), (Points { { 10, 10 }, { 10, 20 }, { 20, 15 }, { 20, 20 } }));
    // Rising through 80 between slots 10 (70) and 20 (90): the fill starts at
    // the interpolated crossing 15, doubled, then the pair of slot 20.
    EXPECT_EQ(Fill(true, 80, { { 10, 70 }, { 20, 90 } }), (Points { { 15, 20 }, { 15, 20 }, { 20, 10 }, { 20, 20 } }));
    // A first slot exactly on the level starts nothing; on the level after a
    // slot above it counts as inside.
    EXPECT_TRUE(Fill(true, 80, { { 10, 80 } }).empty());
    EXPECT_EQ(Fill(true, 80, { { 10, 90 }, { 20, 80 } }), (Points { { 10, 10 }, { 10, 20 }, { 20, 20 }, { 20, 20 } }));
    // Lower fills put the level first.
    EXPECT_EQ(Fill(false, 20, { { 10, 10 } }), (Points { { 10, 80 }, { 10, 90 } }));
}

TEST(ZoneFill, OneStepClosesTheUpperFillAndOpensTheLowerOne)
{
    const std::vector<Step> steps { { 0, 85 }, { 70, 15 } };
    // 85 -> 15 over 70 pixels: 80 is crossed at 5, 20 at 65.
    EXPECT_EQ(Fill(true, 80, steps), (Points { { 0, 15 }, { 0, 20 }, { 5, 20 }, { 5, 20 } }));
    EXPECT_EQ(Fill(false, 20, steps), (Points { { 65, 80 }, { 65, 80 }, { 70, 80 }, { 70, 85 } }));
}

TEST(DividerSpacing, BarsCloserThanTheDateLabelShareOneDivider)
{
    VCLabel date;
    date.Width = 40;
    pane::DividerSpacing spacing(&date);
    EXPECT_TRUE(spacing.Step(10, "2024/01"));  // the count starts at the label's width
    EXPECT_FALSE(spacing.Step(10, "2024/02")); // 10 pixels on
    EXPECT_FALSE(spacing.Step(10, ""));
    EXPECT_FALSE(spacing.Step(10, ""));
    EXPECT_TRUE(spacing.Step(10, "2024/03")); // 40 pixels from the first
    EXPECT_FALSE(spacing.Step(10, "2024/04"));
}

} // namespace
