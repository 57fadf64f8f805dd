/*
 * Gathers, bar by bar, the ranges that a chart's price scale, volume axis and indicator panes are
 * drawn from. The rules given at construction choose which overlays count and how they widen the
 * price range; each bar of the window then goes through Take, and the scale methods are read once
 * the pass is over. The running values are never reset here, so a new window needs a new object.
 */
#include "screens/stockchart/VisibleExtents.h"

#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <tuple>

int32_t ChartWhole(double value)
{
    // Lies a little under the int32 maximum of 2147483647, so a caller can still add 1 to the
    // result, as BiasTop does.
    constexpr double kLimit = 2147483000.0;
    // NaN is the one value unequal to itself; it has to leave here because clamp would let it
    // through to the cast.
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -kLimit, kLimit));
}

void Extent::Take(float v)
{
    high = std::max(high, v);
    low = std::min(low, v);
}

float Extent::Magnitude() const { return std::max(std::fabs(high), std::fabs(low)); }

VisibleExtents::VisibleExtents(const ExtentRules& rules) : m_rules(rules)
{
    // Sets the starting maxima alone; both minima keep their start of 100.
    atr.high = bias.high = rules.atrBiasFloor;
}

void VisibleExtents::Widen(float v)
{
    // A zero would pull the bottom of the price scale down to 0 and flatten the candles, so values
    // that are not positive are left out.
    if (v > 0)
        price.Take(v);
}

void VisibleExtents::Band(float upper, float lower)
{
    if (m_rules.widenBothEnds) {
        Widen(upper);
        Widen(lower);
        return;
    }
    // Here each edge moves its own end: an upper band under the current low leaves the low as it
    // is.
    if (upper > 0)
        price.high = std::max(price.high, upper);
    if (lower > 0)
        price.low = std::min(price.low, lower);
}

void VisibleExtents::Take(const ChartBar& bar, int32_t slot)
{
    const ExtentRules& r = m_rules;
    // While this is false the price range is still inverted, 0 over 999999, and gives no usable
    // scale.
    any = true;
    // Shares are counted in thousands plus one, so 2500 shares give 3, and a volume under 1000
    // still gives 1.
    volumeMax = std::max(volumeMax, bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume);
    // In this mode the comparison is with the scale itself, which the overlays of earlier bars
    // have already widened: after an average of 103, a bar with a high of 102 does not become the
    // high bar.
    if (r.extremesFromScale) {
        if (bar.high > price.high) {
            price.high = bar.high;
            highSlot = slot;
        }
        if (bar.low < price.low) {
            price.low = bar.low;
            lowSlot = slot;
        }
    } else {
        if (r.widenBothEnds) {
            price.Take(bar.high);
            price.Take(bar.low);
        } else {
            price.high = std::max(price.high, bar.high);
            price.low = std::min(price.low, bar.low);
        }
        // The first bar with the highest high, the first with the lowest low.
        if (bar.high > m_highest)
            std::tie(m_highest, highSlot) = std::make_pair(bar.high, slot);
        if (bar.low < m_lowest)
            std::tie(m_lowest, lowSlot) = std::make_pair(bar.low, slot);
    }

    // The price averages widen the price scale, the volume averages the
    // volume axis.
    auto widen = [this](std::initializer_list<float> values) {
        for (float v : values)
            Widen(v);
    };
    auto raiseVolume = [this](std::initializer_list<float> values) {
        for (float v : values)
            volumeMax = std::max(volumeMax, ChartWhole(v));
    };
    if (r.overlays.shortAverages) {
        widen({ bar.ma5, bar.ma10, bar.ma20 });
        raiseVolume({ bar.volMa5, bar.volMa10, bar.volMa20 });
    }
    if (r.overlays.longAverages) {
        widen({ bar.ma60, bar.ma120, bar.ma240 });
        raiseVolume({ bar.volMa60, bar.volMa120, bar.volMa240 });
    }
    if (r.overlays.shortEmas)
        widen({ bar.ema5, bar.ema10, bar.ema20 });
    if (r.overlays.longEmas)
        widen({ bar.ema60, bar.ema120, bar.ema240 });
    if (r.overlays.ema23)
        Widen(bar.ema23);
    if (r.overlays.boll1)
        Band(bar.bollUpper1, bar.bollLower1);
    if (r.overlays.boll2)
        Band(bar.bollUpper2, bar.bollLower2);
    if (r.overlays.keltner)
        Band(bar.keltnerUpper, bar.keltnerLower);
    if (r.sar)
        Widen(float(bar.sar));
    const float costs[4] = { bar.screenValue6, bar.costLine1, bar.costLine2, bar.costLine3 };
    const bool costsOn[4] = { r.overlays.mainForceCost, r.overlays.foreignCost, r.overlays.creditCost,
                              r.overlays.financingCost };
    for (int j = 0; j < 4; ++j) {
        if (!costsOn[j] || !(costs[j] > 0))
            continue;
        // A cost between the current ends changes nothing in either mode.
        if (r.widenBothEnds)
            price.Take(costs[j]);
        else if (costs[j] > price.high)
            price.high = costs[j];
        else if (costs[j] < price.low)
            price.low = costs[j];
    }

    const float inst[4] = { float(bar.mainforceTotal), float(bar.foreign), float(bar.investment),
                            float(bar.selfEmploy) };
    for (int j = 0; j < 4; ++j)
        institutions[j].Take(inst[j]);
    // Signal plus oscillator gives the DIF back: a signal of 1.2 and an oscillator of -0.3 make
    // 0.9.
    macd.Take(bar.macdSignal + bar.macdOsc);
    macd.Take(bar.macdSignal);
    if (r.macdWithOscillator)
        macd.Take(bar.macdOsc);
    for (float v : { bar.plusDi, bar.minusDi, bar.adx })
        if (v > 0)
            dmi.Take(v);
    indicator.Take(float(bar.indicatorValue));
    // Zero flows are skipped, so a window without any flow leaves this range at its inverted start
    // values.
    if (bar.screenValue7 != 0)
        netFlow.Take(float(bar.screenValue7));
    atr.Take(bar.atr14);
    bias.Take(bar.bias);
    turnover.Take(bar.turnover);
    equivalentMax = std::max(equivalentMax, bar.equivalent);
    // A day without volume has no share to show.
    if (bar.volume != 0)
        ratioMax = std::max(ratioMax, float(bar.equivalent) * 100.0f / float(bar.volume));
    // The marks of a bar run from the highest price to the lowest, so its first and last give the
    // range without a scan.
    if (r.profile && !bar.marks.empty()) {
        marks.insert(marks.end(), bar.marks.begin(), bar.marks.end());
        profile.high = std::max(profile.high, bar.marks.front().first);
        profile.low = std::min(profile.low, bar.marks.back().first);
    }
}

std::pair<float, float> VisibleExtents::PriceScale() const
{
    // The span replaces the raw range but keeps its middle: prices from 96 to 104 with a span of
    // 10 would give 105 and 95.
    const float span = AxisSpanForValue(price.high - price.low);
    const float middle = (price.high + price.low) / 2;
    return { middle + span / 2, middle - span / 2 };
}

std::pair<float, float> VisibleExtents::AtrScale() const
{
    const float middle = (atr.high + atr.low) / 2, half = AxisSpanForValue(atr.high - atr.low) / 2;
    return { middle + half, middle - half };
}

std::vector<std::pair<std::string, float>> PriceAxisSteps(float top, float span)
{
    constexpr int32_t kAxisSteps = 5;
    std::string format;
    // The format is picked once, from the top price, so all labels show the same decimals even
    // where lower prices would have their own format.
    GetPriceFormat(format, top);
    std::vector<std::pair<std::string, float>> steps;
    for (int32_t k = 0; k <= kAxisSteps; ++k) {
        // A top of 110 with a span of 20 gives offsets 0, 4, 8, 12, 16 and 20, for the prices 110
        // down to 90.
        const float offset = float(k) * span / kAxisSteps;
        char text[64];
        std::snprintf(text, sizeof text, format.c_str(), double(top - offset));
        steps.emplace_back(text, offset);
    }
    return steps;
}
