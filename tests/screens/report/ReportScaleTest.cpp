// The scale fits, tick lists, period windows and labels of the report charts.
#include "screens/report/ReportScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using namespace report_scale;

// Feeds the values through Range::Take one by one, so whatever Take leaves out stays out here too.
Range Of(std::initializer_list<double> values)
{
    Range r;
    for (double v : values)
        r.Take(v);
    return r;
}

// One row of the fit table: the range, rule and fallback flag go into FitScale, the remaining
// fields are what must come back.
struct FitCase {
    const char* what;
    Range range;
    Fit fit;
    bool fallback;
    bool fitted;
    float bottom, top;
    int32_t step;
};

TEST(ReportScale, FitsFollowTheirRules)
{
    // Standard moves the top past the highest value even when that is a round step: 30 with step
    // 10 gives 40, and -3 gives 10 where TopKept stops at 0. A single value of 7 stays unfitted
    // under ZeroIncluding, although 0 to 7 would have a spread. The fallback scale of 0 to 1 is
    // for a range that took no value.
    const FitCase cases[] = {
        { "standard 0..100", Of({ 0, 100 }), Fit::Standard, false, true, 0, 120, 40 },
        { "negative low steps down", Of({ -12.5, 30 }), Fit::Standard, false, true, -20, 40, 10 },
        { "top kept", Of({ -47, -3 }), Fit::TopKept, false, true, -50, 0, 10 },
        { "standard of the same", Of({ -47, -3 }), Fit::Standard, false, true, -50, 10, 10 },
        { "zero including", Of({ 5, 8 }), Fit::ZeroIncluding, false, true, 0, 10, 2 },
        { "no spread", Of({ 7, 7 }), Fit::Standard, false, false, 0, 0, 0 },
        { "no spread, zero including", Of({ 7 }), Fit::ZeroIncluding, false, false, 0, 0, 0 },
        { "nothing visited, fallback", Range {}, Fit::ZeroIncluding, true, true, 0, 1, 1 },
        { "non-finite stays out", Of({ 0, std::nan(""), 100, std::numeric_limits<double>::infinity() }),
          Fit::Standard, false, true, 0, 120, 40 },
    };
    for (const FitCase& c : cases) {
        const FitResult r = FitScale(c.range, c.fit, c.fallback);
        EXPECT_EQ(r.fitted, c.fitted) << c.what;
        EXPECT_FLOAT_EQ(r.bottom, c.bottom) << c.what;
        EXPECT_FLOAT_EQ(r.top, c.top) << c.what;
        // The step is compared for fitted scales only; the 0 in the other rows is a filler.
        if (c.fitted) {
            EXPECT_EQ(r.step, c.step) << c.what;
        }
    }
}

TEST(ReportScale, HugeLimitsAreClampedNotOverflowed)
{
    // Both limits lie far outside int32_t, the type of the step, so an unclamped conversion would
    // be undefined.
    const FitResult r = FitScale(Of({ -1e12, 1e12 }), Fit::Standard, false);
    ASSERT_TRUE(r.fitted);
    EXPECT_TRUE(std::isfinite(r.top));
    EXPECT_GT(r.top, 0);
    EXPECT_LT(r.bottom, 0);
    EXPECT_GE(r.intervals, 1);
}

// A range of a billion and more (a report figure past 2^31 beside real
// ones) is cut into a few round steps, never billions of ticks.
TEST(ReportScale, ARangePastTheStepTableTakesAFewRoundSteps)
{
    // The pairs cover a top past 2^31, a spread past 2^31 between limits that each fit, a spread
    // that fits, and both limits out of range.
    for (const auto& range : { std::pair<float, float> { 0, 3e9f }, { -5e8f, 2e9f }, { 1e8f, 1.5e9f }, { -1e12f, 1e12f } }) {
        SCOPED_TRACE(range.second);
        const FitResult fit = FitScale(Of({ range.first, range.second }), Fit::Standard, false);
        ASSERT_TRUE(fit.fitted);
        EXPECT_GE(fit.intervals, 1);
        EXPECT_LE(fit.intervals, 50);
        // Beyond the int32_t limits the scale has to reach only the clamped limit: for 3e9 the top
        // may stop at 2^31, which is what 2147483647 rounds to as a float.
        EXPECT_GE(fit.top, std::min(range.second, 2147483647.0f));
        EXPECT_LE(fit.bottom, std::max(range.first, -2147483648.0f));
        const auto ticks = MakeTicks(fit, TickFormat::Whole, 200, 200);
        EXPECT_EQ(ticks.size(), size_t(fit.intervals) + 1);
    }
}

TEST(ReportScale, TicksRunFromTheBottomUp)
{
    // The fit is 0 to 120 in steps of 40, so three intervals and four ticks. Offsets count down
    // from the bottom edge at 200 by 200 / 3 and lose their fraction: 133.3 becomes 133, 66.7
    // becomes 66.
    const FitResult fit = FitScale(Of({ 0, 100 }), Fit::Standard, false);
    const auto ticks = MakeTicks(fit, TickFormat::Percent, 200, 200);
    ASSERT_EQ(ticks.size(), 4u);
    const char* texts[] = { "0%", "40%", "80%", "120%" };
    const int32_t offsets[] = { 200, 133, 66, 0 };
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ticks[k].text, texts[k]);
        EXPECT_EQ(ticks[k].yOffset, offsets[k]);
    }
    // An unfitted scale has no ticks, so nothing is divided by a step of 0.
    EXPECT_TRUE(MakeTicks(FitScale(Of({ 3, 3 }), Fit::Standard, false), TickFormat::Whole, 200, 200).empty());
    const auto fallback = MakeTicks(FitScale(Range {}, Fit::Standard, true), TickFormat::Whole, 100, 100);
    ASSERT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback[0].text, "0");
    EXPECT_EQ(fallback[1].text, "1");
}

struct ZoomCase {
    int32_t rows;
    Window from;
    float delta;
    Window to;
};

TEST(ReportScale, WindowsAndZoomKeepTheRightEdge)
{
    // At most ten rows show at first. max is the rows left over, 25 - 10 = 15, and position starts
    // there, which puts the last row at the right edge.
    const Window d25 = DefaultWindow(25);
    EXPECT_EQ(d25.visible, 10);
    EXPECT_EQ(d25.max, 15);
    EXPECT_EQ(d25.position, 15);
    const Window d3 = DefaultWindow(3);
    EXPECT_EQ(d3.visible, 3);
    EXPECT_EQ(d3.position, 0);
    EXPECT_EQ(DefaultWindow(0).visible, 0);

    // A negative delta shows more rows: 10 + 3 = 13, max 25 - 13 = 12, and position 12 keeps the
    // right edge at 25. Zooming in stops at five rows, and three rows cannot zoom at all. In the
    // last row 30 is cut to 25 and position to 0.
    const ZoomCase cases[] = {
        { 25, { 10, 15, 15 }, -3, { 13, 12, 12 } },
        { 7, { 7, 0, 0 }, 1, { 6, 1, 1 } },
        { 7, { 6, 1, 1 }, 1, { 5, 2, 2 } },
        { 7, { 5, 2, 2 }, 1, { 5, 2, 2 } },
        { 3, { 3, 0, 0 }, 1, { 3, 0, 0 } },
        { 3, { 3, 0, 0 }, -1, { 3, 0, 0 } },
        { 25, { 10, 15, 3 }, -20, { 25, 0, 0 } },
    };
    for (const ZoomCase& c : cases) {
        const Window w = ZoomWindow(c.rows, c.from, c.delta);
        EXPECT_EQ(w.visible, c.to.visible) << c.rows << " rows, delta " << c.delta;
        EXPECT_EQ(w.max, c.to.max) << c.rows << " rows, delta " << c.delta;
        EXPECT_EQ(w.position, c.to.position) << c.rows << " rows, delta " << c.delta;
        // The window must not reach past the last row.
        EXPECT_LE(w.visible + w.position, c.rows);
    }
}

TEST(ReportScale, LabelForms)
{
    // The last two digits are the quarter, the two before them the year; a text without a quarter
    // comes back unchanged.
    EXPECT_EQ(QuarterLabel("202401"), "1Q24");
    EXPECT_EQ(QuarterLabel("202304"), "4Q23");
    EXPECT_EQ(QuarterLabel("2023"), "2023");
    EXPECT_EQ(DividendQuarterLabel(4, "2023"), "4Q23");
    EXPECT_EQ(DividendQuarterLabel(3, "2024"), "3Q24");
}

} // namespace
