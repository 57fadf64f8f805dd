// The candle batch of the pane pieces, read back from its vertex list: the
// wick and body of each rule (no open traded, a close above the high, a
// doji) and the three colours.
#include "chart/PaneDrawing.h"

#include <gtest/gtest.h>

namespace {

struct CandleCase {
    float open, high, low, close;
    float bodyTop, bodyBottom; // in pixels, one per price unit below 100
    pane::Rgba colour;
};

ChartBar CandleBar(const CandleCase& c)
{
    ChartBar bar;
    bar.open = c.open;
    bar.high = c.high;
    bar.low = c.low;
    bar.close = c.close;
    return bar;
}

} // namespace

TEST(PaneCandle, WickAndBodyFollowTheRulesAndColours)
{
    const pane::PriceScale scale { 0, 100, 1 }; // y = 100 - price
    const CandleCase cases[] = {
        // No open traded: the body runs from the close to the low.
        { 0, 21, 19, 20, 80, 81, pane::Rising },
        // A close above the high: the body ends at the high.
        { 29, 30, 28, 30.5f, 70, 71, pane::Rising },
        // Falling and level days; a doji keeps a one-pixel body.
        { 50, 52, 45, 46, 50, 54, pane::Falling },
        { 40, 41, 39, 40, 60, 61, pane::Unchanged },
    };
    for (const CandleCase& c : cases) {
        GLColoredList list;
        pane::AppendCandle(list, 10.5f, 6, CandleBar(c), scale);
        ASSERT_EQ(list.size(), 12u);
        // The wick: one pixel wide from the high to the low.
        EXPECT_FLOAT_EQ(list[0].x, 10);
        EXPECT_FLOAT_EQ(list[2].x, 11);
        EXPECT_FLOAT_EQ(list[0].y, 100 - c.high);
        EXPECT_FLOAT_EQ(list[1].y, 100 - c.low);
        // The body.
        EXPECT_FLOAT_EQ(list[6].x, 7.5f);
        EXPECT_FLOAT_EQ(list[8].x, 13.5f);
        EXPECT_FLOAT_EQ(list[6].y, c.bodyTop) << c.open << " " << c.close;
        EXPECT_FLOAT_EQ(list[7].y, c.bodyBottom) << c.open << " " << c.close;
        for (const GLColoredVertex& v : list) {
            EXPECT_EQ(v.r, c.colour.r);
            EXPECT_EQ(v.g, c.colour.g);
            EXPECT_EQ(v.b, c.colour.b);
        }
    }
}
