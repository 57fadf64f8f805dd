// The K-line analysis screen's pass over the visible bars: the value range
// of the chart, the volume and every sub-chart, the price labels, the high
// and low bars and the price-volume profile.
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/KLineWhole.h"

#include "engine/core/CheckedNumber.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The profile's price ladder: levels from `from` (hundredths) in `step`
// while below `below` and not above the highest level.
struct ProfileBand {
    int32_t from;
    int32_t below;
    int32_t step;
};
constexpr ProfileBand kProfileBands[] = {
    { 1, 1000, 1 }, { 1000, 5000, 5 }, { 5000, 10000, 10 }, { 10000, 50000, 50 }, { 50000, 100000, 100 },
    { 100000, 1000000, 500 },
};
constexpr float kProfileTolerance = 0.0001f;
constexpr int32_t kAxisSteps = 5;
constexpr int32_t kSmallVolumeStep = 100;
constexpr int32_t kLargeVolumeStep = 1000;

float LargerMagnitude(float largest, float smallest) { return std::max(std::fabs(largest), std::fabs(smallest)); }

} // namespace

void AnalyseKUI::ComputeVisibleRanges()
{
    if (bars.empty())
        return;
    priceVolumeProfile.clear();
    highBarIndex = 0;
    lowBarIndex = 0;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    const int32_t first = FirstVisible();
    const bool shortOn = OverlayOn(OverlayShort), longOn = OverlayOn(OverlayLong);
    const bool shortEmaOn = OverlayOn(OverlayShortEma), longEmaOn = OverlayOn(OverlayLongEma);
    const bool emaOn = OverlayOn(OverlayEma), boll1On = OverlayOn(OverlayBoll1), boll2On = OverlayOn(OverlayBoll2);
    const bool keltnerOn = OverlayOn(OverlayKeltner), sarOn = OverlayOn(OverlaySar), volumeOn = OverlayOn(OverlayVolume);
    const bool costOn[4] = { OverlayOn(OverlayMainforce), OverlayOn(OverlayForeign), OverlayOn(OverlayCredit),
                             OverlayOn(OverlayFinancing) };

    float high = 0, low = 999999;
    int32_t volumeMax = 0;
    float indexHigh = 0, indexLow = 9999999;
    float instMax[4] = { -999999, -999999, -999999, -999999 }, instMin[4] = { 999999, 999999, 999999, 999999 };
    float dataMax = -999999, dataMin = 999999;
    float macdMax = -999999, macdMin = 999999, dmiMax = -999999, dmiMin = 999999;
    float ratioMax = 0, turnoverMax = 0, turnoverMin = 100, atrMax = 0, atrMin = 100, biasMax = 0, biasMin = 100;
    int32_t equivalentMax = 0;
    float profileHigh = 0, profileLow = 9999;
    std::vector<std::pair<float, float>> work;

    auto bothEnds = [&](float v) {
        if (v > 0) {
            high = std::max(high, v);
            low = std::min(low, v);
        }
    };
    auto raiseVolume = [&](float v) { volumeMax = std::max(volumeMax, KLineWhole(v)); };
    for (int32_t t = 0; t < visibleBarCount && size_t(first + t) < bars.size(); ++t) {
        const float centre = (float(t) + 0.5f) * barWidth;
        if (centre + barWidth / 2 < 0 || centre - barWidth / 2 > chartWidth)
            continue;
        const AnalyseBar& bar = bars[size_t(first + t)];
        volumeMax = std::max(volumeMax, bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume);
        if (bar.high > high) {
            high = bar.high;
            highBarIndex = t;
        }
        if (bar.low < low) {
            low = bar.low;
            lowBarIndex = t;
        }
        if (bar.indexHigh > 0 && bar.indexHigh > indexHigh)
            indexHigh = bar.indexHigh;
        if (bar.indexLow > 0 && bar.indexLow < indexLow)
            indexLow = bar.indexLow;

        if (shortOn) {
            for (float v : { bar.ma5, bar.ma10, bar.ma20 })
                bothEnds(v);
            for (float v : { bar.volMa5, bar.volMa10, bar.volMa20 })
                raiseVolume(v);
        }
        if (longOn) {
            for (float v : { bar.ma60, bar.ma120, bar.ma240 })
                bothEnds(v);
            for (float v : { bar.volMa60, bar.volMa120, bar.volMa240 })
                raiseVolume(v);
        }
        if (shortEmaOn)
            for (float v : { bar.ema5, bar.ema10, bar.ema20 })
                bothEnds(v);
        if (longEmaOn)
            for (float v : { bar.ema60, bar.ema120, bar.ema240 })
                bothEnds(v);
        if (emaOn)
            bothEnds(bar.ema23);
        auto band = [&](bool on, float upper, float lower) {
            if (!on)
                return;
            if (upper > 0)
                high = std::max(high, upper);
            if (lower > 0)
                low = std::min(low, lower);
        };
        band(boll1On, bar.bollUpper1, bar.bollLower1);
        band(boll2On, bar.bollUpper2, bar.bollLower2);
        band(keltnerOn, bar.keltnerUpper, bar.keltnerLower);
        if (sarOn)
            bothEnds(float(bar.sar));
        const float costs[4] = { bar.screenValue6, bar.costLine1, bar.costLine2, bar.costLine3 };
        for (int j = 0; j < 4; ++j) {
            if (!costOn[j] || !(costs[j] > 0))
                continue;
            if (costs[j] > high)
                high = costs[j];
            else if (costs[j] < low)
                low = costs[j];
        }

        const float inst[4] = { float(bar.mainforceTotal), float(bar.foreign), float(bar.investment),
                                float(bar.selfEmploy) };
        for (int j = 0; j < 4; ++j) {
            instMax[j] = std::max(instMax[j], inst[j]);
            instMin[j] = std::min(instMin[j], inst[j]);
        }
        dataMax = std::max(dataMax, float(bar.indicatorValue));
        dataMin = std::min(dataMin, float(bar.indicatorValue));
        const float dif = bar.macdSignal + bar.macdOsc;
        macdMax = std::max({ macdMax, dif, bar.macdSignal });
        macdMin = std::min({ macdMin, dif, bar.macdSignal });
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0) {
                dmiMax = std::max(dmiMax, v);
                dmiMin = std::min(dmiMin, v);
            }
        // A day without volume has no ratio to show.
        if (bar.volume != 0)
            ratioMax = std::max(ratioMax, float(bar.equivalent) * 100.0f / float(bar.volume));
        turnoverMax = std::max(turnoverMax, bar.turnover);
        turnoverMin = std::min(turnoverMin, bar.turnover);
        atrMax = std::max(atrMax, bar.atr14);
        atrMin = std::min(atrMin, bar.atr14);
        biasMax = std::max(biasMax, bar.bias);
        biasMin = std::min(biasMin, bar.bias);
        equivalentMax = std::max(equivalentMax, bar.equivalent);
        if (volumeOn && !bar.marks.empty()) {
            work.insert(work.end(), bar.marks.begin(), bar.marks.end());
            profileHigh = std::max(profileHigh, bar.marks.front().first);
            profileLow = std::min(profileLow, bar.marks.back().first);
        }
    }

    const float span = AxisSpanForValue(high - low);
    const float centre = (high + low) / 2;
    priceMax = centre + span / 2;
    priceMin = centre - span / 2;

    indexTop = KLineWhole(indexHigh) + 1;
    indexBottom = KLineWhole(indexLow);
    if (indexTop - indexBottom > 0 && (indexTop - indexBottom) % 2 != 0)
        ++indexTop;

    if (!work.empty()) {
        const int32_t hi = KLineWhole((double(profileHigh) + 0.00005) * 100);
        const int32_t lo = KLineWhole((double(profileLow) + 0.00005) * 100);
        if (hi > 0) {
            for (const ProfileBand& b : kProfileBands) {
                if (b.from > 1 && hi < b.from)
                    break;
                int32_t level = b.from;
                if (lo > level)
                    level += (lo - level + b.step - 1) / b.step * b.step;
                for (; level < b.below && level <= hi; level += b.step)
                    priceVolumeProfile.push_back({ float(level) / 100.0f + 0.000005f, 0, b.step, false });
            }
            // Levels ascend: each entry finds its level by a binary search.
            for (const auto& entry : work) {
                auto it = std::lower_bound(priceVolumeProfile.begin(), priceVolumeProfile.end(),
                                           entry.first - kProfileTolerance,
                                           [](const ProfileBucket& b, float price) { return b.price < price; });
                if (it == priceVolumeProfile.end() || std::fabs(it->price - entry.first) >= kProfileTolerance)
                    continue;
                it->volume = KLineWhole(double(it->volume) + double(KLineWhole(entry.second)));
            }
            profileMaxVolume = 0;
            for (const ProfileBucket& b : priceVolumeProfile)
                profileMaxVolume = std::max(profileMaxVolume, b.volume);
        }
    }

    priceLabels.clear();
    std::string format;
    GetPriceFormat(format, priceMax);
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    const float range = priceMax - priceMin;
    for (int32_t i = 0; i <= kAxisSteps; ++i) {
        const float offset = float(i) * range / kAxisSteps;
        char text[64];
        std::snprintf(text, sizeof text, format.c_str(), double(priceMax - offset));
        priceLabels.push_back({ text, range != 0 ? KLineWhole(double(height) * offset / range) : 0 });
    }
    const int32_t volumeStep = volumeMax < kLargeVolumeStep ? kSmallVolumeStep : kLargeVolumeStep;
    // A volume near the 32-bit limit (a hostile reply, clamped as read) has
    // no step above it: the axis then ends at the volume itself.
    visibleMaxVolume = CheckedIntOr<int32_t>((int64_t(volumeMax) / volumeStep + 1) * volumeStep, volumeMax);

    auto symmetric = [](float largest, float smallest, int32_t& top, int32_t& bottom) {
        top = KLineWhole(LargerMagnitude(largest, smallest));
        bottom = -top;
    };
    symmetric(instMax[0], instMin[0], mainForceTop, mainForceBottom);
    symmetric(instMax[1], instMin[1], foreignTop, foreignBottom);
    symmetric(instMax[2], instMin[2], investmentTop, investmentBottom);
    symmetric(instMax[3], instMin[3], selfTop, selfBottom);
    symmetric(dataMax, dataMin, indicatorValueTop, indicatorValueBottom);
    // Tops rounded up to an even count, unless that passes 32 bits.
    equivalentTop = CheckedSum(equivalentMax, equivalentMax & 1).value_or(equivalentMax);
    equivalentRatioTop = KLineWhole(ratioMax) / 10 * 10 + 10;
    turnoverTop = KLineWhole(turnoverMax) + 1;
    turnoverBottom = KLineWhole(turnoverMin);
    const int64_t turnoverSpan = int64_t(turnoverTop) - turnoverBottom;
    if (turnoverSpan > 0 && turnoverSpan % 2 != 0)
        ++turnoverTop;
    macdTop = LargerMagnitude(macdMax, macdMin);
    macdBottom = -macdTop;
    kdTop = 110;
    kdBottom = -10;
    rsiTop = 100;
    rsiBottom = 0;
    dmiTop = dmiMax;
    dmiBottom = dmiMin;
    biasTop = float(KLineWhole(LargerMagnitude(biasMax, biasMin)) + 1);
    biasBottom = -biasTop;
    const float atrSpan = AxisSpanForValue(atrMax - atrMin), atrCentre = (atrMax + atrMin) / 2;
    atrTop = atrCentre + atrSpan / 2;
    atrBottom = atrCentre - atrSpan / 2;
    PlaceHandoffRanges();
}

void AnalyseKUI::PlaceHandoffRanges()
{
    // The sub-chart painters read the same results by kind.
    AnalyseKPanes& p = m_panes;
    auto set = [&p](int32_t kind, float top, float bottom) {
        p.rangeTop[kind] = top;
        p.rangeBottom[kind] = bottom;
    };
    p.volumeMax = visibleMaxVolume;
    set(KindMarketCandles, float(indexTop), float(indexBottom));
    set(KindKdj, kdTop, kdBottom);
    set(KindMacd, macdTop, macdBottom);
    set(KindRsi, rsiTop, rsiBottom);
    set(KindDmi, dmiTop, dmiBottom);
    set(KindForeign, float(foreignTop), float(foreignBottom));
    set(KindInvestment, float(investmentTop), float(investmentBottom));
    set(KindSelfEmploy, float(selfTop), float(selfBottom));
    set(KindMainforce, float(mainForceTop), float(mainForceBottom));
    set(KindAtr, atrTop, atrBottom);
    set(KindBias, biasTop, biasBottom);
    set(KindIndicatorValue, float(indicatorValueTop), float(indicatorValueBottom));
    set(KindTurnover, float(turnoverTop), float(turnoverBottom));
    p.equivalentScale = equivalentTop;
    p.shareScale = equivalentRatioTop;
    p.shortAverages = OverlayOn(OverlayShort);
    p.longAverages = OverlayOn(OverlayLong);
    p.topPrice = priceMax;
    p.bottomPrice = priceMin;
}
