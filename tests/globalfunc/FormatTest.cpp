/*
 * Pins the texts and numbers that the formatting helpers give for counts, signed decimals, amounts
 * with units, prices, chart scales and security names. A test usually walks a table of inputs and
 * expected results, prints the input when a row fails, and goes on to the next row. The helpers
 * are called directly with plain values, so those tests need no setup. The exception is the test
 * of amounts with loaded unit words, which fills the shared StringPreset table and clears it
 * before and after.
 */
#include "globalfunc/ChartScale.h"
#include "engine/core/CheckedNumber.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/SecurityNames.h"

#include "engine/tables/StringPreset.h"
#include "support/TempDir.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, IntegersWithCommas)
{
    // The negative rows check that no comma follows the sign: -123456 is "-123,456", never
    // "-,123,456". INT_MIN matters because its positive counterpart does not fit an int, so
    // negating it as an int would overflow.
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        { 0, "0" }, { 999, "999" }, { 1000, "1,000" }, { 1234567, "1,234,567" }, { 100000, "100,000" },
        { -5, "-5" }, { -123, "-123" }, { -123456, "-123,456" }, { -1000, "-1,000" },
        { INT_MAX, "2,147,483,647" }, { INT_MIN, "-2,147,483,648" },
    };
    for (const Case& c : cases) {
        // Starting from a filled string shows that the call replaces the text instead of appending
        // to it.
        std::string out = "old";
        FormatIntWithCommasText(c.value, out);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(FormatIntWithCommas(c.value), c.text);
    }
}

// A count past 32 bits is still a count; one below zero is none.
TEST(NumberFormat, CountsBelowZeroReadAsNoValue)
{
    EXPECT_EQ(CountText(0), "0");
    EXPECT_EQ(CountText(28531), "28531");
    EXPECT_EQ(CountText(3000000000LL), "3000000000");
    EXPECT_EQ(CountText(-1), kNoNumberText);
    EXPECT_EQ(CountText(-123456), kNoNumberText);
}

TEST(NumberFormat, SignedDecimals)
{
    // Grouping has to follow rounding: 999.999 at two decimals becomes 1,000.00 and gains a comma.
    // 1e20 has more digits than a 64-bit integer holds, so the whole part cannot pass through one.
    // A negative that rounds to zero loses its minus, yet the plus flag still gives "+0.00".
    struct Case {
        double value;
        int decimals;
        bool plus;
        const char* text;
    } cases[] = {
        { -1234.5, 2, true, "-1,234.50" }, { 0, 0, true, "+0" }, { 999.999, 2, false, "1,000.00" },
        { 1234567.891, 1, false, "1,234,567.9" }, { 12, 0, false, "12" }, { 123456, 0, true, "+123,456" },
        { -0.004, 2, false, "0.00" }, { -0.004, 2, true, "+0.00" }, { -0.005001, 2, false, "-0.01" },
        { 5, 3, false, "5.000" }, { 1e20, 2, false, "100,000,000,000,000,000,000.00" },
    };
    for (const Case& c : cases) {
        std::string out;
        FormatSignedDecimal(out, c.value, c.decimals, c.plus);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string out;
    FormatDecimal(2, out, 1234.5);
    EXPECT_EQ(out, "1,234.50");
}

TEST(NumberFormat, AmountsWithUnits)
{
    // W stands for 10,000 and E for 100,000,000, and both start only above a limit: 1000 stays
    // plain while 1001 is 0.1W, and 10,000,000 is 1000.00W while 10,000,001 is 0.10E. Amounts get
    // no commas, and unlike FormatSignedDecimal a zero takes no plus.
    struct Case {
        double value;
        int decimals;
        bool plus;
        const char* text;
    } cases[] = {
        { 123456789, 2, false, "1.23E" }, { 56789, 2, false, "5.68W" }, { 999, 2, false, "999.00" },
        { -20000, 2, true, "-2.00W" }, { 20000, 2, true, "+2.00W" }, { 0, 2, true, "0.00" },
        { 10000000, 2, false, "1000.00W" }, { 10000001, 2, false, "0.10E" }, { 1000, 0, false, "1000" },
        { 1001, 1, false, "0.1W" }, { 1e12, 0, false, "10000E" },
        // A figure that shows as zero has no sign.
        { -0.004, 2, false, "0.00" }, { 0.004, 2, true, "0.00" }, { -0.4, 0, true, "0" }, { -0.6, 0, false, "-1" },
    };
    for (const Case& c : cases) {
        std::string out;
        FormatAmountWithUnit(out, c.decimals, c.plus, c.value, "W", "E");
        EXPECT_EQ(out, c.text) << c.value;
    }
}

// The sign a figure shows with: none once it rounds to zero at its decimals.
TEST(NumberFormat, ShownSignsAndValues)
{
    // The decimals decide the sign: -1e-9 at eight places rounds to zero, while -2e-8 still shows
    // as -0.00000002. NaN and the infinities count as no figure and give sign 0.
    struct Case {
        double value;
        int decimals;
        int sign;
    } cases[] = {
        { 0.004, 2, 0 }, { -0.004, 2, 0 }, { -0.005001, 2, -1 }, { 0.01, 2, 1 }, { -0.4, 0, 0 }, { -0.6, 0, -1 },
        { -1e-9, 8, 0 }, { -2e-8, 8, -1 }, { -0.0, 2, 0 }, { NAN, 2, 0 }, { INFINITY, 2, 0 }, { -3e300, 2, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownSign(c.value, c.decimals), c.sign) << c.value << " at " << c.decimals;
        // ShownValue only swaps a figure that shows as zero for 0.0; others come back unrounded,
        // so -0.005001 stays -0.005001 and does not become -0.01.
        EXPECT_EQ(ShownValue(c.value, c.decimals), c.sign == 0 ? 0.0 : c.value) << c.value;
    }
}

TEST(NumberFormat, MillisecondsAsSeconds)
{
    // Trailing zeros go, and so does the point when nothing follows it: 1230 is "1.23" and 12000
    // is "12". Small values keep their leading zeros, as 5 gives "0.005", and negative times read
    // as "0".
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        { 1234, "1.234" }, { 1230, "1.23" }, { 1200, "1.2" }, { 12000, "12" }, { 5, "0.005" },
        { 0, "0" }, { -40, "0" }, { 100000000, "100000" },
    };
    for (const Case& c : cases) {
        std::string out;
        FormatMsAsSeconds(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(PriceFormat, TickBandEdges)
{
    // The ticks above and below differ only on a band's lower edge: from 10 a price rises by 0.05
    // but falls by 0.01. The hundredths column is the tick above times 100, which GetPriceFormat
    // returns next to the printf format.
    struct Case {
        float price;
        float above, below;
        const char* format;
        int hundredths;
        const char* printed;
    } cases[] = {
        { 0.5f, 0.01f, 0.01f, "%.02f", 1, "0.50" },
        { 9.99f, 0.01f, 0.01f, "%.02f", 1, "9.99" },
        { 10, 0.05f, 0.01f, "%.02f", 5, "10.00" },
        { 49.95f, 0.05f, 0.05f, "%.02f", 5, "49.95" },
        { 50, 0.1f, 0.05f, "%.01f", 10, "50.0" },
        { 99.9f, 0.1f, 0.1f, "%.01f", 10, "99.9" },
        { 100, 0.5f, 0.1f, "%.01f", 50, "100.0" },
        { 499.5f, 0.5f, 0.5f, "%.01f", 50, "499.5" },
        { 500, 1, 0.5f, "%.0f", 100, "500" },
        { 999, 1, 1, "%.0f", 100, "999" },
        { 1000, 5, 1, "%.0f", 500, "1000" },
        { 1005, 5, 5, "%.0f", 500, "1005" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto [above, below] = GetTickSizes(c.price);
        EXPECT_FLOAT_EQ(above, c.above + 0.0000005f);
        EXPECT_FLOAT_EQ(below, c.below + 0.0000005f);
        // At a tick of 5 the extra is about one float step, which EXPECT_FLOAT_EQ tolerates, so
        // only this strict comparison shows that it was added.
        EXPECT_GT(above, c.above) << "the extra keeps stepped prices on the grid";
        std::string format;
        EXPECT_EQ(GetPriceFormat(format, c.price), c.hundredths);
        EXPECT_EQ(format, c.format);
        std::string printed;
        FormatPrice(printed, c.price);
        EXPECT_EQ(printed, c.printed);
    }

    // Stepping up and down by ticks lands on printable grid prices.
    float p = 9.98f;
    std::string text;
    // The tick is asked for again at each step because the band changes on the way. A sum landing
    // a hair under 10 would still count as the lower band, and the third step would then add 0.01
    // instead of 0.05.
    for (int i = 0; i < 3; ++i)
        p += GetTickSizes(p).first;
    FormatPrice(text, p);
    EXPECT_EQ(text, "10.05"); // 9.98 -> 9.99 -> 10.00 -> 10.05
    for (int i = 0; i < 3; ++i)
        p -= GetTickSizes(p).second;
    FormatPrice(text, p);
    EXPECT_EQ(text, "9.98"); // 10.05 -> 10.00 -> 9.99 -> 9.98
}

TEST(PriceFormat, RoundUpByTicks)
{
    // The distance from the base is counted in steps of n ticks. For 10.06 with n = 2 the step is
    // 0.10, so 0.06 is raised to one step and gives 10.10. For 9.53 the distance is -0.47, or -9.4
    // ticks of 0.05, cut to -9, which gives 9.55. The tick is the base's 0.05 even though 9.53
    // itself lies in the 0.01 band.
    struct Case {
        int n;
        float target, base;
        float expected;
    } cases[] = {
        { 1, 10.03f, 10, 10.05f },  // raised to the next tick of the base's band
        { 1, 10.05f, 10, 10.05f },  // already on it
        { 2, 10.06f, 10, 10.10f },
        { 1, 9.53f, 10, 9.55f },    // below the base: truncation toward zero
        { 1, 123.2f, 100, 123.5f },
        { 0, 123.2f, 100, 123.5f }, // no step of zero ticks
    };
    for (const Case& c : cases) {
        float target = 0, base = 0;
        std::string format;
        RoundUpByTicks(c.n, target, base, format, c.target, c.base);
        EXPECT_NEAR(target, c.expected, 0.00002f) << c.target;
        EXPECT_NEAR(base, c.base, 0.00002f);
    }
}

TEST(PriceFormat, BigOrderMarks)
{
    // The amount is lots times 1000 times price, and its limits rise with the price: 16 lots at 50
    // and 8 lots at 100 both come to 800,000, but only the first is marked. -1 means no mark, and
    // 169 is for larger amounts than 161.
    struct Case {
        int lots;
        float price;
        int mark;
    } cases[] = {
        { 100, 25, 169 }, { 5, 25, -1 }, { 10, 45, -1 }, { 12, 45, 161 },
        { 8, 100, -1 }, { 13, 100, 161 }, { 21, 100, 169 }, // 2,100,000 above 2,000,000
        { 4, 500, -1 }, { 6, 500, 161 }, { 9, 500, 169 },
        { 16, 50, 161 }, { 25, 50, 169 },
        { 0, 25, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigOrderColor(c.lots, c.price), c.mark) << c.lots << " lots at " << c.price;
}

TEST(ChartScale, AxisSteps)
{
    // A step changes on the round span itself: 4.9 gives 1 and 5 gives 2. The pattern repeats by
    // powers of ten, 10 giving 4 and 10000 giving 4000, so a span of 1e10 would want
    // 4,000,000,000, more than an int holds, and gets the largest step instead.
    struct Case {
        float span;
        int step;
    } cases[] = {
        { -3, 1 }, { 0, 1 }, { 4.9f, 1 }, { 5, 2 }, { 9.99f, 2 }, { 10, 4 }, { 29, 6 }, { 30, 10 },
        { 9999, 2000 }, { 10000, 4000 }, { 25000, 6000 }, { 99999, 20000 }, { 100000, 40000 },
        { 850000000.f, 180000000 }, { NAN, 1 },
        // Past the table: a few round steps, and the largest past an int's reach.
        { 1e9f, 400000000 }, { 3e9f, 800000000 }, { 9.9e9f, 2000000000 }, { 1e10f, kLargestAxisStep },
        { 1e15f, kLargestAxisStep }, { INFINITY, kLargestAxisStep }, { -INFINITY, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisStepForRange(c.span), c.step) << c.span;

    // The rows fit a tenth of headroom: 0.9 becomes 0.99 and fits a span of 1, while 1 / 1.1
    // reaches 1 and moves on to 2. For 3e38 the next round span exceeds the float range, so the
    // largest float is used. Infinity and NaN fall back to 5.
    struct SpanCase {
        float value, span;
    } spans[] = {
        { 0.04f, 0.05f }, { 0.05f, 0.1f }, { 0.4f, 0.5f }, { 0.9f, 1 }, { 1 / 1.1f, 2 }, { 4.45f, 5 },
        { 20, 30 }, { 100, 200 }, { 1000, 2000 },
        // A span past a billion still holds the value.
        { 1e9f, 2e9f }, { 3e9f, 4e9f }, { 1e15f, 2e15f }, { 3e38f, 3.4028235e38f }, { INFINITY, 5 }, { NAN, 5 },
    };
    for (const SpanCase& c : spans)
        EXPECT_FLOAT_EQ(AxisSpanForValue(c.value), c.span) << c.value;
}

TEST(ChartScale, ScaleTopAndBottom)
{
    // Positive rows fit this rule: add or take off a tenth, cut to two leading digits, round to a
    // multiple of the step and scale back. 90 gives 99 and a top of 100; 91 gives 100, cut to 10,
    // raised to 12, so 120. Zero and negative values give one step above 0, and a top past the int
    // range stops at INT_MAX.
    struct Case {
        int value, step, top, bottom;
    } cases[] = {
        { 5, 4, 8, 4 }, { 90, 4, 100, 80 }, { 91, 4, 120, 80 }, { 50, 4, 56, 44 }, { 111, 4, 120, 96 },
        { 112, 4, 120, 80 }, { 1000, 4, 1200, 880 }, { 0, 4, 4, 0 }, { -10, 4, 4, 0 },
        { 1, 4, 4, 0 }, { 2000000000, 4, 2147483647, 1600000000 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundScaleUp(c.value, c.step), c.top) << c.value;
        EXPECT_EQ(RoundScaleDown(c.value, c.step), c.bottom) << c.value;
    }
    EXPECT_EQ(RoundScaleUp(50, 0), 55) << "a zero step is taken as 1";
}

TEST(ChartScale, NumericSteps)
{
    // Halves round away from zero, so -2.25 gives -2.3, and a negative count of decimals leaves
    // the value unchanged.
    EXPECT_FLOAT_EQ(RoundToDecimals(2, 1.234f), 1.23f);
    EXPECT_FLOAT_EQ(RoundToDecimals(2, 1.235f), 1.24f);
    EXPECT_FLOAT_EQ(RoundToDecimals(1, -2.25f), -2.3f);
    EXPECT_FLOAT_EQ(RoundToDecimals(0, 2.5f), 3);
    EXPECT_FLOAT_EQ(RoundToDecimals(-1, 2.567f), 2.567f);

    EXPECT_EQ(CeilToInt(2.0), 2);
    EXPECT_EQ(CeilToInt(2.1), 3);
    EXPECT_EQ(CeilToInt(-2.7), -2);
    EXPECT_EQ(CeilToInt(0), 0);
    // Converting an out-of-range double to int is undefined behaviour, so the result has to be
    // capped first.
    EXPECT_EQ(CeilToInt(1e30), INT_MAX);

    // The fraction weighs the first argument, not the second: 10 * 0.25 + 2 * 0.75 = 4.
    EXPECT_FLOAT_EQ(Lerp(10, 2, 0.25f), 4);
    // The new value counts once and the old average for the other two of three periods: (10 + 4 *
    // 2) / 3 = 6.
    EXPECT_FLOAT_EQ(SmoothedAverage(10, 4, 3), 6);
}

} // namespace

// The four-argument form takes its unit words from the loaded texts 35 and 36.
TEST(NumberFormat, AmountWithUnitFromDisplayTexts)
{
    TempDir dir;
    // The table is shared by the whole process, so rows left by another test must go before these
    // load.
    StringPreset::Table().Clear();
    StringPreset::Table().RegisterPrototype(new StringPreset);
    ASSERT_TRUE(StringPreset::Table().Load(dir.Write("string.txt",
                                                     "id\ttype\tText\tTextTC\tTextSC\n"
                                                     "35\t104\tW\t萬\t万\n"
                                                     "36\t104\tE\t億\t亿\n"),
                                           true));
    // Language 1 selects the TextTC column, which is why the expected units are 萬 and 億 and not W
    // and E.
    SetTextLanguage(1);
    std::string out;
    FormatAmountWithUnit(out, 2, true, 1234567.0);
    EXPECT_EQ(out, "+123.46萬");
    FormatAmountWithUnit(out, 1, false, -250000000.0);
    EXPECT_EQ(out, "-2.5億");
    // Amounts side by side take the unit of the largest.
    const struct {
        // The largest amount picks the unit and the value is only divided by it: 600 beside 3000
        // is 0.06萬, but beside 900 it stays 600.00.
        double value, largest;
        bool plus;
        const char* text;
    } side[] = { { 600, 3000, false, "0.06萬" }, { 3000, 3000, false, "0.30萬" }, { 2400, 3000, true, "+0.24萬" },
                 { 0, 3000, false, "0.00萬" },   { 600, 900, false, "600.00" },  { -5e7, 2e8, false, "-0.50億" },
                 { 10, 3000, true, "0.00萬" } };
    for (const auto& c : side) {
        FormatAmountInUnitOf(out, 2, c.plus, c.value, c.largest);
        EXPECT_EQ(out, c.text) << c.value << " beside " << c.largest;
    }
    StringPreset::Table().Clear();
}

// A name cell: the code beside the name only when it is a code, and a name
// that came as a figure is no name.
TEST(SecurityNames, ANameCellLeavesOutFiguresInPlaceOfTheCodeOrName)
{
    // Letters alone do not settle what a code is: 00680L is one, while 1e308, inf and NaN read as
    // numbers. 3000000000 is past the range of a 32-bit int, and 9007199254740993 is 2^53 + 1,
    // which a double cannot hold exactly. Digits within a name are fine. When the name is dropped
    // the code stands without the separator, and when both are dropped the cell is empty.
    const struct {
        const char* name;
        const char* code;
        const char* shown;
    } cases[] = {
        { "中砂", "1560", "中砂\n1560" },
        { "元大台灣50", "0050", "元大台灣50\n0050" },
        { "國泰永續高股息", "00878", "國泰永續高股息\n00878" },
        { "元大美債20正2", "00680L", "元大美債20正2\n00680L" },
        { "中砂", "inf", "中砂" },
        { "華航", "1e308", "華航" },
        { "中砂", "3000000000", "中砂" },
        { "中砂", "9007199254740993", "中砂" },
        { "中砂", "NaN", "中砂" },
        { "中砂", "0", "中砂" },
        { "中砂", "-1", "中砂" },
        { "中砂", "", "中砂" },
        { "1e308", "1560", "1560" },
        { "-123456.75", "inf", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithCode(c.name, c.code, "\n"), c.shown) << c.name << " " << c.code;
}
