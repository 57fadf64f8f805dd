#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// The change piece every legend shows after a bar's prices: a change that
// prints as zero is flat (no sign, white, no arrow), whichever side of zero
// the float difference fell on. The shipped texts are loaded by the chart
// tests' environment.
TEST(LegendChangePiece, SideFollowsThePrintedDigits)
{
    const std::string rise = GetText(1), fall = GetText(2);
    ASSERT_FALSE(rise.empty());
    ASSERT_FALSE(fall.empty());
    struct Row {
        double change, rate;
        std::string text;
    } rows[] = {
        { -0.004, -0.008, "<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { -0.001, -0.0002, "<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { 0.0, 0.0, "<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { -0.0, -0.0, "<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { 0.004, 0.008, "<font color=\"#ffffff\">0.00(0.00%)</font> " },
        { -0.005, -0.01, "<font color=\"#31a931\">-0.01(-0.01%)" + fall + "</font> " },
        { 0.006, 0.012, "<font color=\"#e13b3b\">+0.01(+0.01%)" + rise + "</font> " },
        { 1.5, 2.25, "<font color=\"#e13b3b\">+1.50(+2.25%)" + rise + "</font> " },
        { -1.5, -2.25, "<font color=\"#31a931\">-1.50(-2.25%)" + fall + "</font> " },
    };
    for (const Row& row : rows)
        EXPECT_EQ(legend::ChangePiece(row.change, row.rate), row.text) << row.change;
}

TEST(LegendChangePiece, DirectionByDecimals)
{
    EXPECT_EQ(legend::ChangeDirection(-0.004, 2), 0);
    EXPECT_EQ(legend::ChangeDirection(-0.004, 3), -1);
    EXPECT_EQ(legend::ChangeDirection(0.4, 0), 0);
    EXPECT_EQ(legend::ChangeDirection(0.6, 0), 1);
    EXPECT_EQ(legend::ChangeDirection(double(10.35f) - double(10.3f), 2), 1);
    EXPECT_EQ(legend::ChangeDirection(std::nan(""), 2), 0);
}

} // namespace
