/*
 * Turns the bars in view into the scales the bond screen's charts are drawn with. One pass over
 * the slots gathers the highest and lowest of each quantity, and the steps after the loop turn
 * those raw extremes into axis limits, labels and marks. Nothing is kept between calls, so the
 * result depends on the arguments alone.
 */
#include "screens/bondinduction/BondChartRanges.h"

#include "engine/core/CheckedNumber.h"
#include "globalfunc/ChartScale.h"
#include "screens/pageframe/Strat2VolumeTop.h"
#include "screens/pageframe/StratHighLowSlots.h"
#include "screens/stockchart/VisibleExtents.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBondRangeNoMaximum = -999999;
constexpr float kBondRangeNoMinimum = 999999;
// Start of the bias range, placed inverted as high -100 and low 100 so that ordinary values on
// either side replace it.
constexpr float kBondBiasStart = 100;

// A range that no value widened yet.
constexpr Extent kBondRangeEmpty { kBondRangeNoMaximum, kBondRangeNoMinimum };

// The symmetric limit of a range: its larger magnitude either side.
BondLimit BondLimitOf(const Extent& range)
{
    // Values from -350 to 120 give the limits 350 and -350, which keeps zero in the middle of the
    // chart.
    const int32_t a = ClampedInt<int32_t>(range.Magnitude());
    return { a, -a };
}

// A one-sided top: the largest value, raised to even when odd and positive.
int32_t BondEvenTop(float largest)
{
    const int32_t m = ClampedInt<int32_t>(largest);
    // A largest value of 7 becomes 8, while 8, 0 and -3 stay as they are, so half of a positive
    // top is a whole number.
    return m > 0 && m % 2 != 0 ? m + 1 : m;
}

} // namespace

BondChartRanges ComputeBondChartRanges(const std::vector<BondBar>& bars, int32_t first, int32_t visibleCount,
                                       int32_t chartHeight)
{
    BondChartRanges r;
    const int32_t count = int32_t(bars.size());
    if (first < 0)
        first = 0;
    // With 100 bars, a first of 90 and 30 slots asked for, 10 remain. A first at or past the end
    // gives zero or less, and the defaults are returned.
    const int32_t slots = std::min(visibleCount, count - first);
    if (slots <= 0)
        return r;

    float maxP = 0, minP = kBondRangeNoMinimum;
    HighLowSlots marks(r.highestIndex, r.lowestIndex, kBondRangeNoMinimum);
    int32_t volume = 0, bondVolume = 0;
    float bMax = 0, bMin = kBondRangeNoMinimum;
    Extent mainForce = kBondRangeEmpty, foreign = kBondRangeEmpty, investment = kBondRangeEmpty,
           dealer = kBondRangeEmpty, col6 = kBondRangeEmpty, macd = kBondRangeEmpty, dmi = kBondRangeEmpty;
    float col37 = kBondRangeNoMaximum, col32 = kBondRangeNoMaximum;
    Extent bias { -kBondBiasStart, kBondBiasStart };
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        maxP = std::max(maxP, bar.high);
        minP = std::min(minP, bar.low);
        for (float average : { bar.ma20, bar.ma240 }) {
            // An average of 0 counts as not available; letting it in would pull the bottom of the
            // price axis down to 0.
            if (average > 0) {
                maxP = std::max(maxP, average);
                minP = std::min(minP, average);
            }
        }
        // Takes the bar's own high and low, not the widened extremes, so an average can stretch
        // the axis without moving a mark. The slot passed is i, counted from the first bar in
        // view.
        marks.Take(bar.high, bar.low, i);
        volume = std::max(volume, bar.volume);
        bondVolume = std::max(bondVolume, bar.bondVolume);

        if (bar.bondHigh > 0 && bar.bondHigh > bMax) {
            bMax = bar.bondHigh;
            r.bondHighestIndex = i;
        }
        for (float average : { bar.bondMa5, bar.bondMa10, bar.bondMa20 }) {
            if (average > 0) {
                bMax = std::max(bMax, average);
                bMin = std::min(bMin, average);
            }
        }
        if (bar.bondLow > 0 && bar.bondLow < bMin) {
            bMin = bar.bondLow;
            r.bondLowestIndex = i;
        }
        // Averages alone do not set this: without a bond high or low in view, the bond price scale
        // stays at 0.
        r.bondPricesInView = r.bondPricesInView || bar.bondHigh > 0 || bar.bondLow > 0;

        mainForce.Take(float(bar.mainforceTotal));
        foreign.Take(float(bar.foreign));
        investment.Take(float(bar.investment));
        dealer.Take(float(bar.selfEmploy));
        col6.Take(float(bar.indicatorValue));
        col37 = std::max(col37, float(bar.screenValue8));
        col32 = std::max(col32, float(bar.screenValue9));
        macd.Take(bar.macdSignal);
        // The signal plus the oscillator is the other MACD line: 1.2 and -0.5 give 0.7. Taking
        // both keeps both lines inside the scale.
        macd.Take(bar.macdSignal + bar.macdOsc);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx }) {
            if (v > 0)
                dmi.Take(v);
        }
        bias.Take(bar.bias);
    }

    const float span = AxisSpanForValue(maxP - minP);
    const float mid = (maxP + minP) * 0.5f;
    // The span is laid evenly around the middle: a high of 110 and a low of 90 with a span of 24
    // give 112 and 88.
    r.priceTop = mid + span * 0.5f;
    r.priceBottom = mid - span * 0.5f;
    const float height = r.priceTop - r.priceBottom;
    // The callback turns a price distance into pixels: on a 300 pixel chart covering 24, a
    // distance of 6 is 75 pixels. The height test prevents a division by zero.
    PlacePriceLabels(r.priceLabels, r.priceTop, span,
                     [&](float part) { return height > 0 ? int32_t(float(chartHeight) * part / height) : 0; });
    r.volumeTop = RoundedVolumeTop(volume);
    r.bondVolumeTop = RoundedVolumeTop(bondVolume);

    if (r.bondPricesInView) {
        const float bondSpan = AxisSpanForValue(bMax - bMin);
        // A garbled bond price may pass any integer: held, not converted past.
        const float bondMid = float(ClampedInt<int64_t>(bMax + bMin) / 2 + 1);
        r.bondPriceTop = bondMid + bondSpan * 0.5f;
        r.bondPriceBottom = bondMid - bondSpan * 0.5f;
    } else {
        r.bondHighestIndex = r.bondLowestIndex = 0;
    }

    r.mainForceLimit = BondLimitOf(mainForce);
    r.foreignLimit = BondLimitOf(foreign);
    r.investmentLimit = BondLimitOf(investment);
    r.dealerLimit = BondLimitOf(dealer);
    r.indicatorCol6Limit = BondLimitOf(col6);
    r.corporateCol37Top = BondEvenTop(col37);
    r.corporateCol32Top = BondEvenTop(col32);
    r.macdTop = macd.Magnitude();
    r.macdBottom = -r.macdTop;
    // The range is still inverted when no value was taken, and the start values must not reach the
    // scale.
    if (dmi.high >= dmi.low) {
        r.dmiTop = dmi.high;
        r.dmiBottom = dmi.low;
    }
    // Widened to 64 bits before adding 1, because the clamped value may already be the largest
    // 32-bit integer. A magnitude of 5 gives the limits 6 and -6.
    const float biasTop = float(int64_t(ClampedInt<int32_t>(bias.Magnitude())) + 1);
    r.biasTop = biasTop;
    r.biasBottom = -biasTop;
    return r;
}
