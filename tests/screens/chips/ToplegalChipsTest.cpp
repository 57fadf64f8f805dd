// The futures chips page's axes and colours, without a screen.
#include "screens/chips/ToplegalChipsUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

using Tick = ToplegalChipsUI::AxisTick;

std::vector<std::string> Labels(const std::vector<Tick>& ticks)
{
    std::vector<std::string> out;
    for (const Tick& t : ticks)
        out.push_back(t.text);
    return out;
}

TEST(ToplegalChipsAxes, RatioAxisInTensAroundTheRatios)
{
    struct Case {
        float low, high;
        int32_t top, bottom;
        std::vector<std::string> labels;
    } cases[] = {
        { -12.3f, 25.7f, 30, -20, { "-20%", "-10%", "0%", "10%", "20%", "30%" } },
        { 3.2f, 8.0f, 10, 0, { "0%", "10%" } },
        { -8.0f, -3.0f, 10, -10, { "-10%", "0%", "10%" } }, // the top comes from the size of the largest
        { 0.0f, 0.0f, 10, 0, { "0%", "10%" } },
        // Bounds of a hostile reply (past 32 bits, past any share, no
        // number) are taken as 0.
        { -3.4e38f, 3.4e38f, 10, 0, { "0%", "10%" } },
        { 2.0e9f, -2.0e9f, 10, 0, { "0%", "10%" } },
        { std::nanf(""), 25.7f, 30, 0, { "0%", "10%", "20%", "30%" } },
    };
    for (const Case& c : cases) {
        ToplegalChipsUI::DayScales scales;
        std::vector<Tick> ticks;
        ToplegalChipsUI::BuildRatioAxis(c.low, c.high, 250, scales, ticks);
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        EXPECT_EQ(scales.top, c.top);
        EXPECT_EQ(scales.bottom, c.bottom);
        EXPECT_EQ(Labels(ticks), c.labels);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front().offset, 250); // the lowest at the bottom edge
        EXPECT_EQ(ticks.back().offset, 0);
    }
}

// The index axis shares the left axis' intervals; a step that comes out 0
// leaves top and bottom equal (the painter then puts the line in the middle).
TEST(ToplegalChipsAxes, IndexAxisSharesTheGridLines)
{
    ToplegalChipsUI::DayScales scales;
    std::vector<Tick> ticks;
    ToplegalChipsUI::BuildIndexAxis(17000.0f, 17900.0f, 5, 250, scales, ticks);
    // Step 200 for a span of 900, d = 5 x 200 / 5; middle 17450 -> 17460.
    EXPECT_EQ(scales.indexBottom, 17460 - 500);
    EXPECT_EQ(scales.indexTop, 17460 + 500);
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks.front().text, "16960");
    EXPECT_EQ(ticks[1].offset, 200);

    ToplegalChipsUI::BuildIndexAxis(100.0f, 100.5f, 6, 250, scales, ticks);
    EXPECT_EQ(scales.indexTop, scales.indexBottom);
    EXPECT_EQ(ticks.size(), 7u);
    // Bounds of a hostile reply are taken as 0.
    ToplegalChipsUI::BuildIndexAxis(-3.4e38f, 3.4e38f, 5, 250, scales, ticks);
    EXPECT_LE(scales.indexTop - scales.indexBottom, 100);
    EXPECT_EQ(ticks.size(), 6u);
    ToplegalChipsUI::BuildPerAxis(std::nanf(""), 3.4e38f, 200, scales, ticks);
    EXPECT_EQ(ticks.size(), 2u);
    // No intervals at all is taken as one.
    ToplegalChipsUI::BuildIndexAxis(100.0f, 200.0f, 0, 250, scales, ticks);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(ToplegalChipsAxes, PerAxisAndItsColours)
{
    ToplegalChipsUI::DayScales scales;
    std::vector<Tick> ticks;
    ToplegalChipsUI::BuildPerAxis(12.0f, 18.0f, 200, scales, ticks);
    EXPECT_EQ(scales.top, 20);
    EXPECT_EQ(scales.bottom, 12);
    EXPECT_EQ(Labels(ticks), (std::vector<std::string> { "12", "14", "16", "18", "20" }));
    // A PER of 0 (no earnings) counts: the axis reaches down to it.
    ToplegalChipsUI::BuildPerAxis(0.0f, 16.0f, 200, scales, ticks);
    EXPECT_EQ(scales.bottom, 0);

    struct Colour {
        float per;
        uint32_t rgb;
    } colours[] = { { 12.99f, 0x02a7f0 }, { 13.0f, 0x31a931 }, { 17.0f, 0x31a931 }, { 17.01f, 0xe13b3b },
                    { 0.0f, 0x02a7f0 } };
    for (const Colour& c : colours)
        EXPECT_EQ(ToplegalChipsUI::PerColour(c.per), c.rgb) << c.per;
}

TEST(ToplegalChipsAxes, GroupScaleIsSymmetric)
{
    struct Case {
        double low, high;
        int32_t s;
    } cases[] = { { 2.5, 2.5, 5 }, { -4.9, 4.9, 5 }, { -1.0, 150.0, 200 }, { -2500.0, 10.0, 3000 } };
    for (const Case& c : cases) {
        const ToplegalChipsUI::GroupScale scale = ToplegalChipsUI::GroupScaleFor(c.low, c.high);
        EXPECT_EQ(scale.top, c.s) << c.low << " " << c.high;
        EXPECT_EQ(scale.bottom, -c.s);
        EXPECT_EQ(scale.step, c.s);
    }
}

// A group figure of a hostile reply (past a billion, past any count, no
// number) gets a scale that holds it up to the largest, whose top to bottom
// stays within 32 bits; the painter draws a figure past it at the edge.
TEST(ToplegalChipsAxes, GroupScaleOfHugeFiguresHoldsThemWithoutOverflow)
{
    constexpr double kLargest = 1e9;
    for (const double figure : { 0.0, -3.0, 1e9, -1e9, 3e9, -3e9, 1e15, HUGE_VAL, -HUGE_VAL, std::nan("") }) {
        SCOPED_TRACE(figure);
        const ToplegalChipsUI::GroupScale scale = ToplegalChipsUI::GroupScaleFor(std::min(figure, 0.0), std::max(figure, 0.0));
        EXPECT_GT(scale.step, 0);
        EXPECT_EQ(scale.bottom, -scale.top);
        EXPECT_LE(int64_t(scale.top) - scale.bottom, int64_t(INT32_MAX));
        if (!std::isnan(figure)) {
            EXPECT_GE(double(scale.top), std::min(std::fabs(figure), kLargest));
        }
    }
}

} // namespace
