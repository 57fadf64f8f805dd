// The four big-order bands: their layout and the columns handed to GL in
// one call.
#include "screens/voxa/VoxaBigOrderBands.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VoxaBigOrderBands, BandsShareThePanelUnderTheirTitles)
{
    // 420 high, 20 for the labels: four bands of 100 with 20 of title each.
    const auto bands = voxa::OrderBandsOf(10, 420, 20, 20, 4);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_FLOAT_EQ(bands[0].plotTop, 30);
    EXPECT_FLOAT_EQ(bands[0].plotBottom, 110);
    EXPECT_FLOAT_EQ(bands[0].zeroY, 70);
    EXPECT_FLOAT_EQ(bands[3].plotBottom, 410);
    EXPECT_FLOAT_EQ(bands[3].half, 40);
    // A title taller than its band leaves a flat plot, never a negative one.
    for (const auto& b : voxa::OrderBandsOf(0, 40, 20, 30, 4))
        EXPECT_GE(b.half, 0);
}

TEST(VoxaBigOrderBands, ColumnsGoUpRedDownGreenAndSkipZerosAndEmptyScales)
{
    const auto bands = voxa::OrderBandsOf(0, 420, 20, 20, 4);
    // Point 0: total A 50 of 100 (up 20 px), per-minute -100 of 100 (down
    // 40 px), B 0 (no column), C any value on a scale of 0 (nothing).
    const std::vector<float> x { 5, 9 };
    const std::vector<std::array<int64_t, 4>> values { { 50, -100, 0, 7 }, { 0, 0, 0, 0 } };
    const GLColoredList lines = voxa::BuildBigOrderColumns(x, values, { 100, 100, 10, 0 }, bands);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[0].y, bands[0].zeroY);
    EXPECT_FLOAT_EQ(lines[1].y, bands[0].zeroY - 20);
    EXPECT_EQ(lines[1].r, 225);
    EXPECT_FLOAT_EQ(lines[2].y, bands[1].zeroY);
    EXPECT_FLOAT_EQ(lines[3].y, bands[1].zeroY + 40);
    EXPECT_EQ(lines[3].g, 169);
    for (const GLColoredVertex& v : lines)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}
