#include "screens/bondinduction/BondChartRanges.h"

#include "globalfunc/ChartScale.h"
#include "screens/stockchart/VisibleExtents.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBondRangeNoMaximum = -999999;
constexpr float kBondRangeNoMinimum = 999999;
constexpr float kBondBiasStart = 100;
constexpr int32_t kBondSmallVolumeStep = 100;
constexpr int32_t kBondVolumeStep = 1000;

// A running maximum and minimum of one quantity.
struct BondRangeSpan {
    float high { kBondRangeNoMaximum };
    float low { kBondRangeNoMinimum };
    void Add(float v)
    {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    float Magnitude() const { return std::max(std::fabs(high), std::fabs(low)); }
    BondLimit Limit() const
    {
        const float a = Magnitude();
        return { int32_t(a), int32_t(-a) };
    }
};

// A one-sided top: the largest value, raised to even when odd and positive.
int32_t BondEvenTop(float largest)
{
    const int32_t m = int32_t(largest);
    return m > 0 && m % 2 != 0 ? m + 1 : m;
}

} // namespace

int32_t BondVolumeTop(int32_t largest)
{
    const int32_t step = largest < kBondVolumeStep ? kBondSmallVolumeStep : kBondVolumeStep;
    return (largest / step + 1) * step;
}

BondChartRanges ComputeBondChartRanges(const std::vector<BondBar>& bars, int32_t first, int32_t visibleCount,
                                       int32_t chartHeight)
{
    BondChartRanges r;
    const int32_t count = int32_t(bars.size());
    if (first < 0)
        first = 0;
    const int32_t slots = std::min(visibleCount, count - first);
    if (slots <= 0)
        return r;

    float maxP = 0, minP = kBondRangeNoMinimum;
    float highest = 0, lowest = kBondRangeNoMinimum;
    int32_t volume = 0, bondVolume = 0;
    float bMax = 0, bMin = kBondRangeNoMinimum;
    BondRangeSpan mainForce, foreign, investment, dealer, col6, macd, dmi;
    float col37 = kBondRangeNoMaximum, col32 = kBondRangeNoMaximum;
    BondRangeSpan bias { -kBondBiasStart, kBondBiasStart };
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        maxP = std::max(maxP, bar.high);
        minP = std::min(minP, bar.low);
        for (float average : { bar.ma20, bar.ma240 }) {
            if (average > 0) {
                maxP = std::max(maxP, average);
                minP = std::min(minP, average);
            }
        }
        if (bar.high > highest) {
            highest = bar.high;
            r.highestIndex = i;
        }
        if (bar.low < lowest) {
            lowest = bar.low;
            r.lowestIndex = i;
        }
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
        r.bondPricesInView = r.bondPricesInView || bar.bondHigh > 0 || bar.bondLow > 0;

        mainForce.Add(float(bar.mainforceTotal));
        foreign.Add(float(bar.foreign));
        investment.Add(float(bar.investment));
        dealer.Add(float(bar.selfEmploy));
        col6.Add(float(bar.indicatorValue));
        col37 = std::max(col37, float(bar.screenValue8));
        col32 = std::max(col32, float(bar.screenValue9));
        macd.Add(bar.macdSignal);
        macd.Add(bar.macdSignal + bar.macdOsc);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx }) {
            if (v > 0)
                dmi.Add(v);
        }
        bias.Add(bar.bias);
    }

    const float span = AxisSpanForValue(maxP - minP);
    const float mid = (maxP + minP) * 0.5f;
    r.priceTop = mid + span * 0.5f;
    r.priceBottom = mid - span * 0.5f;
    const float height = r.priceTop - r.priceBottom;
    PlacePriceLabels(r.priceLabels, r.priceTop, span,
                     [&](float part) { return height > 0 ? int32_t(float(chartHeight) * part / height) : 0; });
    r.volumeTop = BondVolumeTop(volume);
    r.bondVolumeTop = BondVolumeTop(bondVolume);

    if (r.bondPricesInView) {
        const float bondSpan = AxisSpanForValue(bMax - bMin);
        const float bondMid = float(int32_t(bMax + bMin) / 2 + 1);
        r.bondPriceTop = bondMid + bondSpan * 0.5f;
        r.bondPriceBottom = bondMid - bondSpan * 0.5f;
    } else {
        r.bondHighestIndex = r.bondLowestIndex = 0;
    }

    r.mainForceLimit = mainForce.Limit();
    r.foreignLimit = foreign.Limit();
    r.investmentLimit = investment.Limit();
    r.dealerLimit = dealer.Limit();
    r.indicatorCol6Limit = col6.Limit();
    r.corporateCol37Top = BondEvenTop(col37);
    r.corporateCol32Top = BondEvenTop(col32);
    r.macdTop = macd.Magnitude();
    r.macdBottom = -r.macdTop;
    if (dmi.high >= dmi.low) {
        r.dmiTop = dmi.high;
        r.dmiBottom = dmi.low;
    }
    const float biasTop = float(int32_t(bias.Magnitude()) + 1);
    r.biasTop = biasTop;
    r.biasBottom = -biasTop;
    return r;
}
