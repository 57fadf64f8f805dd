// The K-line analysis screen's pass over the visible bars: the value range
// of the chart, the volume and every sub-chart, the price labels, the high
// and low bars and the price-volume profile.
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/KLineWhole.h"

#include "engine/core/CheckedNumber.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stockchart/VisibleExtents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

// Scans the visible bars once and turns the extremes it finds into the scale of each chart on the
// screen. ComputeVisibleRanges feeds every visible bar to one VisibleExtents, keeps the market
// index extremes beside it, and derives the range fields, price labels and volume profile from
// those two. PlaceHandoffRanges then copies the finished fields into m_panes for the sub-chart
// painters, so it has to run after all of them are set.
constexpr int32_t kSmallVolumeStep = 100;
constexpr int32_t kLargeVolumeStep = 1000;

} // namespace

void AnalyseKUI::ComputeVisibleRanges()
{
    // Without bars the earlier ranges, labels and profile stay as they are, because this return
    // comes before anything is cleared.
    if (bars.empty())
        return;
    priceVolumeProfile.clear();
    highBarIndex = 0;
    lowBarIndex = 0;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    ExtentRules rules = OverlayRules<Overlay>([this](Overlay overlay) { return OverlayOn(overlay); });
    rules.sar = OverlayOn(OverlaySar);
    rules.extremesFromScale = true;
    VisibleExtents e(rules);
    // Index values of zero or less are skipped, so a bar without an index figure cannot drag the
    // low down to zero. If no bar has one, the low keeps its huge start value, the span below is
    // negative and the rounding to an even span is skipped.
    float indexHigh = 0, indexLow = 9999999;
    ForEachVisibleBar(bars, FirstVisible(), visibleBarCount, barWidth, chartWidth,
                      [&](const AnalyseBar& bar, int32_t slot) {
                          e.Take(bar, slot);
                          if (bar.indexHigh > 0 && bar.indexHigh > indexHigh)
                              indexHigh = bar.indexHigh;
                          if (bar.indexLow > 0 && bar.indexLow < indexLow)
                              indexLow = bar.indexLow;
                      });
    highBarIndex = e.highSlot;
    lowBarIndex = e.lowSlot;
    std::tie(priceMax, priceMin) = e.PriceScale();
    const int32_t volumeMax = e.volumeMax;

    // The span is made even so that its midpoint is a whole number: a high of 105 and a low of 101
    // give 106 and 101, span 5, so the top becomes 107 and the middle 104.
    indexTop = KLineWhole(indexHigh) + 1;
    indexBottom = KLineWhole(indexLow);
    if (indexTop - indexBottom > 0 && (indexTop - indexBottom) % 2 != 0)
        ++indexTop;

    if (std::optional<int32_t> largest = LadderProfile(e, priceVolumeProfile, &ProfileBucket::volume))
        profileMaxVolume = *largest;

    // Each label's y in double precision.
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    const float range = priceMax - priceMin;
    // With a height of 300 and a range of 6, an offset of 2 lands at y 100. A flat range puts
    // every label at 0 instead of dividing by zero.
    PlacePriceLabels(priceLabels, priceMax, range,
                     [=](float offset) { return range != 0 ? KLineWhole(double(height) * offset / range) : 0; });
    // The axis ends at the next step strictly above the largest volume: 450 gives 500, 500 gives
    // 600, and 1000 switches to the large step and gives 2000.
    const int32_t volumeStep = volumeMax < kLargeVolumeStep ? kSmallVolumeStep : kLargeVolumeStep;
    // A volume near the 32-bit limit (a hostile reply, clamped as read) has
    // no step above it: the axis then ends at the volume itself.
    visibleMaxVolume = CheckedIntOr<int32_t>((int64_t(volumeMax) / volumeStep + 1) * volumeStep, volumeMax);

    // Signed series get a bottom that mirrors the top, which keeps zero in the middle of the
    // sub-chart.
    auto symmetric = [](const Extent& extent, int32_t& top, int32_t& bottom) {
        top = extent.SymmetricTop();
        bottom = -top;
    };
    symmetric(e.institutions[0], mainForceTop, mainForceBottom);
    symmetric(e.institutions[1], foreignTop, foreignBottom);
    symmetric(e.institutions[2], investmentTop, investmentBottom);
    symmetric(e.institutions[3], selfTop, selfBottom);
    symmetric(e.indicator, indicatorValueTop, indicatorValueBottom);
    // Tops rounded up to an even count, unless that passes 32 bits.
    const int32_t equivalentMax = std::max(0, e.equivalentMax);
    equivalentTop = CheckedSum(equivalentMax, equivalentMax & 1).value_or(equivalentMax);
    // Goes to the next ten above the ratio, even from an exact ten: 37 gives 40 and 40 gives 50.
    equivalentRatioTop = KLineWhole(e.ratioMax) / 10 * 10 + 10;
    turnoverTop = KLineWhole(e.turnover.high) + 1;
    turnoverBottom = KLineWhole(e.turnover.low);
    // The difference of two 32-bit values may not fit in 32 bits, hence the wider type. The span
    // is made even as for the index.
    const int64_t turnoverSpan = int64_t(turnoverTop) - turnoverBottom;
    if (turnoverSpan > 0 && turnoverSpan % 2 != 0)
        ++turnoverTop;
    macdTop = e.macd.Magnitude();
    macdBottom = -macdTop;
    // The KD and RSI scales are fixed, so scrolling does not change them; KD gets a margin of 10
    // beyond 0 and 100.
    kdTop = 110;
    kdBottom = -10;
    rsiTop = 100;
    rsiBottom = 0;
    dmiTop = e.dmi.high;
    dmiBottom = e.dmi.low;
    biasTop = e.BiasTop();
    biasBottom = -biasTop;
    std::tie(atrTop, atrBottom) = e.AtrScale();
    PlaceHandoffRanges();
}
void AnalyseKUI::PlaceHandoffRanges()
{
    // The sub-chart painters read the same results by kind.
    AnalyseKPanes& p = m_panes;
    // `kind` indexes both arrays unchecked, so it must be one of the Kind values below KindCount.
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
    // The overlay switches are read as they stand during this pass, so they are a snapshot beside
    // the ranges rather than a live link to the boxes.
    p.shortAverages = OverlayOn(OverlayShort);
    p.longAverages = OverlayOn(OverlayLong);
    p.topPrice = priceMax;
    p.bottomPrice = priceMin;
}
