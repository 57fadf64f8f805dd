// The rules of the revenue, EPS and dividend rows and of the chart frame,
// each against the worked examples of the report screen.
#include "screens/report/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace report_rows;

// GrowthRule fills two outputs: a percentage, here (1.5 - 1.0) / 1.0 x 100 = 50, or, with the
// missing flag set, a reason code or 0 in the same value. The flag has to be looked at before the
// value is read as a percentage. A zero or a NaN on either side counts as missing.
TEST(ReportRows, GrowthRuleCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double current, previous, value;
        bool missing;
    } cases[] = {
        { 1.5, 1.0, 50, false },       { 0.4, -0.3, kLossToProfit, true }, { -0.3, 0.4, kProfitToLoss, true },
        { -0.4, -0.3, kStillLoss, true }, { 0, 1.0, 0, true },           { 1.0, 0, 0, true },
        { nan, 1.0, 0, true },         { 1.0, nan, 0, true },
    };
    for (const Case& c : cases) {
        // Start values that the rule has to overwrite: an untouched -1 fails the rows expecting 0,
        // and an untouched 9 reads as missing in the first row.
        double value = -1;
        uint8_t missing = 9;
        GrowthRule(c.current, c.previous, value, missing);
        EXPECT_NEAR(value, c.value, 1e-9) << c.current << " over " << c.previous;
        EXPECT_EQ(missing != 0, c.missing) << c.current << " over " << c.previous;
    }
}

TEST(ReportRows, EstimatesAndTheirZeroGuards)
{
    // 20 % growth, margin 0.1, ten shares: 1.2 x 120 x 0.1 / 10.
    EXPECT_NEAR(RunRateEstimate(120, 100, 0.1f, 10), 1.44, 1e-5);
    // The second and the last argument are divisors, so a zero in either has to give exactly 0
    // rather than infinity.
    EXPECT_EQ(RunRateEstimate(120, 0, 0.1f, 10), 0.0f);
    EXPECT_EQ(RunRateEstimate(120, 100, 0.1f, 0), 0.0f);
    // The first argument is a percentage: 1.1 x 1000 x 0.2 / 100 = 2.2.
    EXPECT_NEAR(YearToDateEstimate(10, 1000, 0.2f, 100), 2.2, 1e-5);
    EXPECT_EQ(YearToDateEstimate(10, 1000, 0.2f, 0), 0.0f);
    // The denominator is 2^26, so the quotient is an exact double slightly below 0.8; a constant
    // written as 0.8 would fail this comparison.
    EXPECT_EQ(kLossShare, 53687091.0 / 67108864.0);
}

TEST(ReportRows, DayCountCodes)
{
    // Day counts and codes share one int32_t. A count of 240 still passes through, while 0 and 241
    // become kFilled. Null is not the same as 0: in the newest year it gives kNoDate. The two "etf
    // empty older" rows differ in the last argument alone, which decides between kFilled and
    // kNoDate.
    struct Case {
        const char* what;
        int32_t code, expected;
    } cases[] = {
        { "stock 35 days", StockDayCode(1, false, 35, true, false, true), 35 },
        { "stock 240 days", StockDayCode(1, false, 240, true, false, true), 240 },
        { "stock 241 days", StockDayCode(1, false, 241, true, false, true), kFilled },
        { "stock count 0", StockDayCode(1, false, 0, true, false, true), kFilled },
        { "stock null newest year", StockDayCode(1, true, 0, true, false, true), kNoDate },
        { "stock null older year", StockDayCode(1, true, 0, false, false, true), kFilled },
        { "stock null ahead", StockDayCode(1, true, 0, true, true, false), kNoDate },
        { "stock ahead", StockDayCode(1, false, 12, true, true, false), kUpcoming },
        { "stock no cash", StockDayCode(0, false, 12, true, false, true), kNoDividend },
        { "etf 35 days", EtfDayCode(1, "35", true, false, true), 35 },
        { "etf 241 days", EtfDayCode(1, "241", true, false, true), kFilled },
        { "etf ahead", EtfDayCode(1, "3", true, true, false), kUpcoming },
        { "etf null newest", EtfDayCode(1, "null", true, false, true), kNoDate },
        { "etf count 0 older", EtfDayCode(1, "0", false, false, true), kFilled },
        { "etf empty older, newest passed", EtfDayCode(1, "", false, true, true), kFilled },
        { "etf empty older, newest ahead", EtfDayCode(1, "", false, true, false), kNoDate },
        { "etf no cash", EtfDayCode(0, "35", true, false, true), kNoDividend },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, c.expected) << c.what;
}

TEST(ReportRows, TextsOfDatesTitlesAndLabels)
{
    EXPECT_EQ(SlashedDate("20240315"), "2024/03/15");
    EXPECT_EQ(SlashedDate("2024031"), "2024031");
    EXPECT_EQ(SlashedDate(""), "");
    std::string first, second;
    // The separator is a backslash followed by the letter n, two characters in the text, not a
    // line break.
    ASSERT_TRUE(SplitHeader("Top\\nX", first, second));
    EXPECT_EQ(first, "Top");
    EXPECT_EQ(second, "X");
    // Only the first pair splits.
    ASSERT_TRUE(SplitHeader("a\\nb\\nc", first, second));
    EXPECT_EQ(second, "b\\nc");
    EXPECT_FALSE(SplitHeader("plain", first, second));
    // A backslash at the very end has no letter after it, so it is no separator.
    EXPECT_FALSE(SplitHeader("ends\\", first, second));
    // The first two characters are cut only when more than two are there; shorter labels come back
    // whole.
    EXPECT_EQ(ShortYearLabel("202406"), "2406");
    EXPECT_EQ(ShortYearLabel("24"), "24");
    EXPECT_EQ(ShortYearLabel("7"), "7");
    EXPECT_EQ(LeadingNumber("23Q4"), 23);
    EXPECT_EQ(LeadingNumber("Q4"), 0);
    // std::tm counts years from 1900 and months from 0, hence 124 and 2 for March 2024.
    const std::tm d = DateOfNumber(20240315);
    EXPECT_EQ(d.tm_year, 124);
    EXPECT_EQ(d.tm_mon, 2);
    EXPECT_EQ(d.tm_mday, 15);
    EXPECT_STREQ(ColourKey(0.5), "r");
    EXPECT_STREQ(ColourKey(-0.5), "g");
    EXPECT_STREQ(ColourKey(0), "n");
}

TEST(ReportRows, SignedBarsOnAScaleAcrossZero)
{
    // Pixels grow downwards, so top is the smaller number for bars on both sides of the zero line.
    const int32_t h = 200;
    float top = 0, bottom = 0;
    // -40 to 60: the zero line at 0.6 h; -10 hangs 0.1 h below it.
    ASSERT_TRUE(SignedBar(60, -40, h, -10, top, bottom));
    EXPECT_NEAR(top, 120, 1e-3);
    EXPECT_NEAR(bottom, 140, 1e-3);
    // 30 is half of 60 and takes half of the 120 pixels above the zero line, so the bar spans 60
    // to 120.
    ASSERT_TRUE(SignedBar(60, -40, h, 30, top, bottom));
    EXPECT_NEAR(top, 60, 1e-3);
    EXPECT_NEAR(bottom, 120, 1e-3);
    EXPECT_FALSE(SignedBar(60, -40, h, 0, top, bottom));
    // -50 to 150 with -20: from z = 150 h / 200 down by 20 (h - z) / 50.
    ASSERT_TRUE(SignedBar(150, -50, h, -20, top, bottom));
    EXPECT_NEAR(top, 150, 1e-3);
    EXPECT_NEAR(bottom, 170, 1e-3);
    // A scale starting at 0 stands every bar on the bottom edge.
    ASSERT_TRUE(SignedBar(10, 0, h, 3, top, bottom));
    EXPECT_NEAR(top, 140, 1e-3);
    EXPECT_EQ(bottom, float(h));
    // A flat scale draws nothing.
    EXPECT_FALSE(SignedBar(5, 5, h, 5, top, bottom));
    float y = 0;
    // With equal limits the division by their difference has no meaning, so the call reports
    // false.
    EXPECT_FALSE(ValueToPixel(0, 0, h, 0, y));
    ASSERT_TRUE(ValueToPixel(10, 0, h, 3, y));
    EXPECT_NEAR(y, 140, 1e-3);
}

TEST(ReportRows, PeriodLabelsEveryFewSlots)
{
    // The stride is the label width over the slot width, rounded up: 60 / 20 = 3, and 60 / 25 =
    // 2.4 also becomes 3, as two slots would give a label only 50 of its 60 pixels.
    EXPECT_EQ(LabelledSlots(60, 20, 10), (std::vector<int32_t> { 0, 3, 6, 9 }));
    EXPECT_EQ(LabelledSlots(60, 60, 4), (std::vector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(LabelledSlots(60, 25, 10), (std::vector<int32_t> { 0, 3, 6, 9 }));
}

TEST(ReportRows, PackedColoursAndBars)
{
    GLColoredVertex v;
    // Channels are clamped to 0..1 before scaling, and the fraction is dropped: 0.5 x 255 = 127.5
    // becomes 127.
    PackColour(ColorRGBA { -0.5f, 1.5f, 0.5f, 1 }, v);
    EXPECT_EQ(v.r, 0);
    EXPECT_EQ(v.g, 255);
    EXPECT_EQ(v.b, 127);
    EXPECT_EQ(v.a, 255);
    GLColoredList list;
    AppendBar(list, 1, 2, 3, 4, ColorRGBA { 1, 0, 0, 1 });
    ASSERT_EQ(list.size(), 6u);
    // Two triangles share the diagonal from (1, 2) to (3, 4). The four numbers passed are opposite
    // corners, not a corner with a width and height.
    const float expected[6][2] = { { 1, 2 }, { 1, 4 }, { 3, 4 }, { 1, 2 }, { 3, 4 }, { 3, 2 } };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list[i].x, expected[i][0]);
        EXPECT_EQ(list[i].y, expected[i][1]);
        EXPECT_EQ(list[i].r, 255);
    }
}

} // namespace
