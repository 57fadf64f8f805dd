#include "chart/IntradayLine.h"
#include "graphics/display/GLDraw.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Box (20, 20) 200 x 100 over a 200-second day; prices 90 (bottom) to 110
// (top) around the reference 100: 5 pixels a unit, the middle line at y 70.
struct IntradayLineTest : PaneGLTest {
    IntradayScale scale;
    void SetUp() override
    {
        PaneGLTest::SetUp();
        scale.top = 110;
        scale.bottom = 90;
        scale.reference = 100;
        scale.daySeconds = 200;
    }
    static ChartBar Bar(int seconds, float close)
    {
        ChartBar bar;
        bar.timeOffset = seconds;
        bar.close = close;
        bar.avgPrice = 100;
        return bar;
    }
    // Whether a pixel of column x between rows y0 and y1 is near `colour`.
    bool ColumnHas(int x, int y0, int y1, uint32_t colour, int tolerance)
    {
        for (int y = y0; y <= y1; ++y)
            if (Near(Pixel(x, y), colour, tolerance))
                return true;
        return false;
    }
    void Draw(const std::vector<ChartBar>& bars)
    {
        GLBatch batch;
        DrawIntradayLine(batch, 20, 20, 200, 100, bars, scale);
    }
};

TEST_F(IntradayLineTest, TheCloseIsRedAboveTheReferenceAndGreenBelowSplitWhereItCrosses)
{
    // 104 (y 50) -> 96 (y 90) from x 20 to x 120: the middle (y 70) is
    // crossed at x 70.
    Draw({ Bar(0, 104), Bar(100, 96) });
    EXPECT_TRUE(ColumnHas(40, 55, 61, RisingPixel, 40)); // y 58 on the line
    EXPECT_TRUE(ColumnHas(100, 79, 85, FallingPixel, 40)); // y 82
    EXPECT_FALSE(ColumnHas(40, 55, 61, FallingPixel, 40));
    EXPECT_FALSE(ColumnHas(100, 79, 85, RisingPixel, 40));
    // The average price (100) is a white line on the middle.
    EXPECT_TRUE(Near(Pixel(100, 70), WhitePixel, 8));
    // The fill under the curve is lit, nothing beyond the last bar.
    EXPECT_FALSE(Near(Pixel(30, 56), Black, 8));
    EXPECT_EQ(CountLit(122, 20, 98, 101), 0);
}

TEST_F(IntradayLineTest, NoRangeDrawsNothingAndAnOpenOfZeroNoDashedLine)
{
    scale.top = scale.bottom = 100;
    Draw({ Bar(0, 100), Bar(100, 100) });
    for (int x = 20; x < 220; x += 10)
        for (int y = 20; y <= 120; y += 10)
            EXPECT_TRUE(Near(Pixel(x, y), Black, 2)) << x << "," << y;
    // An open of 0 has no place on the scale (it would fall far below the
    // box): no dashed line anywhere.
    scale.top = 110;
    scale.bottom = 90;
    scale.open = 0;
    Draw({ Bar(0, 101), Bar(50, 101) });
    EXPECT_EQ(CountLit(0, 121, 640, 599), 0);
    // An open of 104 is a dashed yellow line at y 50.
    scale.open = 104;
    display->Clear(Black);
    Draw({ Bar(0, 101), Bar(50, 101) });
    int lit = 0;
    for (int x = 20; x < 220; ++x)
        lit += Near(Pixel(x, 50), Rgb(255, 250, 100), 40);
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, 200);
}

} // namespace
