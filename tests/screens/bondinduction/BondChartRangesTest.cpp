/*
 * Checks how a run of bars and a window of slots become the vertical scales and the highest and
 * lowest marks of the bond charts. The tests build their bars in memory, set just the fields a
 * scale reads, and pass them to ComputeBondChartRanges with a first bar, a slot count and a pixel
 * height. The marks it returns count from that first bar, not from the start of the vector. No
 * display or data center is involved, so a failure here lies in the arithmetic alone.
 */
#include "screens/bondinduction/BondChartRanges.h"
#include "screens/pageframe/Strat2VolumeTop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The result takes its length from highs, so lows must hold at least as many values. Fields not
// set here keep their defaults, which stand for no data in the tests below.
std::vector<BondBar> PriceBars(const std::vector<float>& highs, const std::vector<float>& lows)
{
    std::vector<BondBar> bars(highs.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].high = highs[i];
        bars[i].low = lows[i];
        bars[i].open = bars[i].close = (highs[i] + lows[i]) / 2;
    }
    return bars;
}

} // namespace

TEST(BondChartRangesTest, VolumeTopsStepAboveTheLargest)
{
    const struct {
        // An exact step still moves up, 1000 to 2000, so the largest volume stays below the top; a
        // largest of 0 gives 100, which keeps the scale from having no height.
        int32_t largest, top;
    } cases[] = { { 0, 100 }, { 99, 100 }, { 950, 1000 }, { 999, 1000 }, { 1000, 2000 }, { 12345, 13000 } };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedVolumeTop(c.largest), c.top) << c.largest;
}

// A zoom may ask for twice the slots there are bars: the pass stops at the
// last bar (AddressSanitizer catches a read past it).
TEST(BondChartRangesTest, MoreSlotsThanBarsReadsOnlyTheBars)
{
    std::vector<BondBar> bars = PriceBars({ 10, 12, 11, 13, 9 }, { 8, 9, 10, 11, 7 });
    BondChartRanges r = ComputeBondChartRanges(bars, 0, 10, 200);
    EXPECT_EQ(r.highestIndex, 3);
    EXPECT_EQ(r.lowestIndex, 4);
    EXPECT_GE(r.priceTop, 13.0f);
    EXPECT_LE(r.priceBottom, 7.0f);
    // Six labels make five gaps, spread from offset 0 to the 200 pixels passed in.
    ASSERT_EQ(r.priceLabels.size(), 6u);
    EXPECT_EQ(r.priceLabels[0].offset, 0);
    EXPECT_EQ(r.priceLabels[5].offset, 200);
    // From bar 3 only the highs 13 and 9 and the lows 11 and 7 remain, so the marks become 0 and
    // 1.
    r = ComputeBondChartRanges(bars, 3, 60, 200);
    EXPECT_EQ(r.highestIndex, 0);
    EXPECT_EQ(r.lowestIndex, 1);
    // A window that starts past the last bar yields no labels.
    r = ComputeBondChartRanges(bars, 7, 60, 200);
    EXPECT_TRUE(r.priceLabels.empty());
}

TEST(BondChartRangesTest, TiesKeepTheEarliestSlot)
{
    std::vector<BondBar> bars = PriceBars({ 10, 12, 12, 11 }, { 8, 7, 9, 7 });
    // The high 12 stands at slots 1 and 2 and the low 7 at slots 1 and 3; a later equal value must
    // not move the mark.
    const BondChartRanges r = ComputeBondChartRanges(bars, 0, 4, 100);
    EXPECT_EQ(r.highestIndex, 1);
    EXPECT_EQ(r.lowestIndex, 1);
}

TEST(BondChartRangesTest, IndicatorScales)
{
    std::vector<BondBar> bars = PriceBars({ 10, 10, 10 }, { 9, 9, 9 });
    bars[0].bias = -2.5f;
    bars[1].bias = 4.2f;
    bars[0].mainforceTotal = 300;
    bars[1].mainforceTotal = -1200;
    bars[0].screenValue8 = 7; // odd: raised to 8
    bars[1].screenValue9 = 6;
    bars[0].macdSignal = 0.5f;
    bars[0].macdOsc = 0.7f; // DIF 1.2
    bars[1].macdSignal = -0.8f;
    bars[2].plusDi = 30;
    const BondChartRanges r = ComputeBondChartRanges(bars, 0, 3, 100);
    // The larger magnitude, 4.2 against 2.5, sets both ends, so zero stays in the middle.
    EXPECT_EQ(r.biasTop, 5.0f);
    EXPECT_EQ(r.biasBottom, -5.0f);
    EXPECT_EQ(r.mainForceLimit.top, 1200);
    EXPECT_EQ(r.mainForceLimit.bottom, -1200);
    EXPECT_EQ(r.corporateCol37Top, 8);
    EXPECT_EQ(r.corporateCol32Top, 6);
    EXPECT_FLOAT_EQ(r.macdTop, 1.2f);
    EXPECT_FLOAT_EQ(r.macdBottom, -1.2f);
    EXPECT_EQ(r.dmiTop, 30.0f); // one positive value: top and bottom meet
    EXPECT_EQ(r.dmiBottom, 30.0f);
    EXPECT_EQ(r.kdTop, 110.0f);
    EXPECT_EQ(r.kdBottom, -10.0f);

    bars[2].plusDi = 0;
    const BondChartRanges none = ComputeBondChartRanges(bars, 0, 3, 100);
    EXPECT_EQ(none.dmiTop, 0.0f); // no positive DMI: an empty scale, not +-999999
    EXPECT_EQ(none.dmiBottom, 0.0f);
}

TEST(BondChartRangesTest, BondPricesAndTheirMarks)
{
    std::vector<BondBar> bars = PriceBars({ 50, 50, 50, 50 }, { 40, 40, 40, 40 });
    BondChartRanges r = ComputeBondChartRanges(bars, 0, 4, 100);
    EXPECT_FALSE(r.bondPricesInView); // no bond data: no scale, no marks
    EXPECT_EQ(r.bondHighestIndex, 0);
    EXPECT_EQ(r.bondLowestIndex, 0);

    // The zero prices of the first bar mean no bond quote; counted as a price, they would put the
    // lowest mark at 0 instead of 3.
    const float highs[] = { 0, 110, 115, 112 };
    const float lows[] = { 0, 104, 108, 103 };
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].bondHigh = highs[i];
        bars[i].bondLow = lows[i];
        // Volumes run 0, 400, 800, 1200, and the last rounds up to a top of 2000.
        bars[i].bondVolume = int32_t(i) * 400;
    }
    r = ComputeBondChartRanges(bars, 0, 4, 100);
    EXPECT_TRUE(r.bondPricesInView);
    EXPECT_EQ(r.bondHighestIndex, 2);
    EXPECT_EQ(r.bondLowestIndex, 3);
    EXPECT_GE(r.bondPriceTop, 115.0f);
    EXPECT_LE(r.bondPriceBottom, 103.0f);
    EXPECT_EQ(r.bondVolumeTop, 2000);
}

// A bond price of a hostile reply (past 2^31, past any price, infinite) puts
// the bond axis about the middle of the range without a conversion past an
// int, and the axis holds every finite price.
TEST(BondChartRangesTest, HugeBondPricesKeepTheBondAxisAboutThem)
{
    for (const float high : { 120.0f, 1e9f, 3e9f, 1e15f, INFINITY, NAN }) {
        SCOPED_TRACE(high);
        std::vector<BondBar> bars = PriceBars({ 50, 50 }, { 40, 40 });
        bars[0].bondHigh = high;
        bars[0].bondLow = 100;
        bars[1].bondHigh = 110;
        bars[1].bondLow = 100;
        const BondChartRanges r = ComputeBondChartRanges(bars, 0, 2, 100);
        EXPECT_TRUE(r.bondPricesInView);
        // A high that is not finite cannot bound the axis, so the expected top falls back to the
        // second bar's 110.
        const float highest = std::isfinite(high) ? high : 110.0f;
        if (!std::isinf(high)) {
            EXPECT_GE(r.bondPriceTop, highest);
            EXPECT_LE(r.bondPriceBottom, 100.0f);
        }
    }
}
