// The Plen induction screen's value scales: over the main window for the
// chart and the indicator panel, and over each lower panel's window.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "engine/core/CheckedNumber.h"
#include "engine/text/FormatText.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/StratHighLowSlots.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPlenStart = 999999;
constexpr double kPlenBiasStart = 100;
constexpr double kPlenPanelStart = 100000000;
constexpr int32_t kPlenLot = 1000;
constexpr int64_t kPlenSmallUnit = 100, kPlenUnit = 1000;
constexpr float kPlenKdTop = 110, kPlenKdBottom = -10;
constexpr float kPlenRsiTop = 100, kPlenRsiBottom = 0;
constexpr int32_t kPlenPriceLabels = 6;
constexpr int32_t kPlenEven = 2;

// A running max and min; values that are not finite are passed over.
struct PlenRange {
    // Ranges start inverted, for example high -999999 and low 999999, so that the first value sets
    // both ends: after Take(5) both are 5. With nothing taken Magnitude is the start value itself,
    // and a symmetric scale then runs from -999999 to 999999.
    double high;
    double low;
    void Take(double v)
    {
        if (!std::isfinite(v))
            return;
        high = std::max(high, v);
        low = std::min(low, v);
    }
    double Magnitude() const { return std::max(std::fabs(high), std::fabs(low)); }
};

PlenRange PlenWide() { return { -kPlenStart, kPlenStart }; }
PlenRange PlenPanelWide() { return { -kPlenPanelStart, kPlenPanelStart }; }

// The price axis around a high and a low: a nice span centred on them.
PlenScale PlenPriceScale(double high, double low)
{
    // The nice span replaces the real one and is shared out evenly: for a high of 110 and a low of
    // 100, a span of 12 would give 105 + 6 = 111 and 105 - 6 = 99.
    const float span = AxisSpanForValue(float(high - low));
    const float middle = float((high + low) / 2);
    return { middle + span / 2, middle - span / 2 };
}

} // namespace

// One walk over the visible bars gathers the ranges, and each then becomes a scale: symmetric
// about zero for the kinds with a zero line, fixed for KD and RSI. Without bars the scales and
// price labels keep their former values.
void AnalysePlenInductionUI::ComputeScales()
{
    if (bars.empty())
        return;
    const int32_t first = FirstVisibleBar();
    const float width = chartPanel ? float(chartPanel->Width) : 0.0f;
    PlenRange price { 0, kPlenStart };
    double volume = 0;
    HighLowSlots marks(highestBarIndex, lowestBarIndex, float(kPlenStart));
    PlenRange foreign = PlenWide(), investment = PlenWide(), selfEmploy = PlenWide(), macd = PlenWide(),
              dmi = PlenWide(), compare4 = PlenWide(), compare5 = PlenWide(), compare6 = PlenWide(),
              signal = PlenWide(), momentum = PlenWide(), band = PlenWide();
    PlenRange bias { -kPlenBiasStart, kPlenBiasStart };
    int32_t indicatorMax = 0;
    for (int32_t i = 0; i < visibleBarCount; ++i) {
        if ((float(i) + 0.5f) * barWidth - barWidth / 2 > width)
            continue;
        const int64_t at = int64_t(first) + i;
        if (at < 0 || at >= int64_t(bars.size()))
            continue;
        const PlenInductionBar& bar = bars[size_t(at)];
        price.Take(bar.high);
        price.Take(bar.low);
        // An average of 0 would pull the low end of the price axis down to 0.
        for (float average : { bar.ma5, bar.ma10, bar.ma20 })
            if (average > 0)
                price.Take(average);
        // The plot divides shares by the lot and keeps the fraction, 2.5 for 2500; the + 1 holds
        // the maximum above it.
        volume = std::max(volume, bar.volumeInShares ? double(bar.volume / kPlenLot + 1) : double(bar.volume));
        marks.Take(bar.high, bar.low, i);
        foreign.Take(bar.foreign);
        investment.Take(bar.investment);
        selfEmploy.Take(bar.selfEmploy);
        macd.Take(bar.macdSignal + bar.macdOsc);
        macd.Take(bar.macdSignal);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0)
                dmi.Take(v);
        bias.Take(bar.bias);
        if (bar.hasCompareValues) {
            compare4.Take(bar.compareValue4);
            compare5.Take(bar.compareValue5);
            compare6.Take(bar.compareValue6);
        }
        if (bar.hasSignalData)
            signal.Take(bar.signalData);
        // On a scale symmetric about zero, passing over 0 matters only where no bar holds another
        // value; the range then keeps its start values, so top and bottom stay apart.
        if (bar.typicalMomentum != 0)
            momentum.Take(bar.typicalMomentum);
        if (bar.atrBandPosition != 0)
            band.Take(bar.atrBandPosition);
        indicatorMax = std::max(indicatorMax, bar.indicatorValue);
    }

    const PlenScale priceScale = PlenPriceScale(price.high, price.low);
    priceScaleMax = priceScale.max;
    priceScaleMin = priceScale.min;
    priceAxisLabels.assign(kPlenPriceLabels, {});
    std::string format;
    // The format is chosen once, from the top price, and serves all six labels. For prices from
    // 111 to 99 and a height of 300 the second label is 108.6 at y 60.
    GetPriceFormat(format, priceScaleMax);
    const float height = chartPanel ? float(chartPanel->Height) : 0.0f;
    for (int32_t k = 0; k < kPlenPriceLabels; ++k) {
        const float value = priceScaleMax - float(k) * (priceScaleMax - priceScaleMin) / float(kPlenPriceLabels - 1);
        priceAxisLabels[size_t(k)] = { FormatTextArgs(format, double(value)),
                                       int32_t(height * float(k) / float(kPlenPriceLabels - 1)) };
    }

    const int64_t whole = int64_t(volume);
    // The top is rounded to strictly above the volume, in steps of 100 below 1000 and of 1000 from
    // there: 850 gives 900, 3000 gives 4000 and 0 gives 100. It stays above 0, as the plot divides
    // by it.
    const int64_t unit = whole < kPlenUnit ? kPlenSmallUnit : kPlenUnit;
    volumeScaleMax = ClampedInt<int32_t>((whole / unit + 1) * unit);

    auto symmetricInt = [](const PlenRange& range, int32_t& top, int32_t& bottom) {
        top = ClampedInt<int32_t>(range.Magnitude());
        bottom = -top;
    };
    auto symmetric = [](const PlenRange& range, float& top, float& bottom) {
        top = float(range.Magnitude());
        bottom = -top;
    };
    symmetricInt(foreign, foreignNetScaleMax, foreignNetScaleMin);
    symmetricInt(investment, investmentNetScaleMax, investmentNetScaleMin);
    symmetricInt(selfEmploy, selfEmployNetScaleMax, selfEmployNetScaleMin);
    symmetric(macd, macdScaleMax, macdScaleMin);
    // One whole step above the largest bias, so 4 gives 5. The sum is made in int64_t because the
    // clamped value may already be the largest int32_t.
    biasScaleMax = float(int64_t(ClampedInt<int32_t>(bias.Magnitude())) + 1);
    biasScaleMin = -biasScaleMax;
    symmetric(compare4, compareValue4ScaleMax, compareValue4ScaleMin);
    symmetric(compare5, compareValue5ScaleMax, compareValue5ScaleMin);
    symmetric(compare6, compareValue6ScaleMax, compareValue6ScaleMin);
    symmetric(signal, signalDataScaleMax, signalDataScaleMin);
    symmetric(momentum, typicalMomentumScaleMax, typicalMomentumScaleMin);
    symmetric(band, atrBandPositionScaleMax, atrBandPositionScaleMin);
    // DMI keeps the ends it found. Without a value above 0 they stay at -999999 and 999999, and
    // the plot's middle line works out at 0.
    dmiScaleMax = float(dmi.high);
    dmiScaleMin = float(dmi.low);
    kdScaleMax = kPlenKdTop;
    kdScaleMin = kPlenKdBottom;
    rsiScaleMax = kPlenRsiTop;
    rsiScaleMin = kPlenRsiBottom;
    // The next even number above the maximum: 7 gives 8, 8 gives 10 and 0 gives 2. The scale is
    // therefore not flat over its bottom of 0, and its middle is a whole number.
    indicatorValueScaleMax = indicatorMax / kPlenEven * kPlenEven + kPlenEven;
    indicatorValueScaleMin = 0;
}

// Works on one lower panel's own series, with kind numbers that differ from PlenKind: here 0 is
// MACD and 1 is volume. price is set for any series that is not empty, indicator only for kinds 0
// to 4.
void AnalysePlenInductionUI::ComputePanelScales(std::vector<ChartBar>& series, int32_t panel, int32_t count,
                                                int32_t indicatorKind, PlenScale& price, PlenScale& indicator)
{
    if (series.empty())
        return;
    const VCScrollBar* bar = panel >= 0 && panel < kLowerPanels ? multiScrollBars[size_t(panel)] : nullptr;
    // Without a scroll bar the window is the last count bars. For 30 bars and a count of 50 first
    // is -20; the loop then starts at 0 and still ends after bar 29.
    const int64_t first = bar ? std::max(0, bar->Position) : int64_t(series.size()) - count;
    PlenRange prices = PlenPanelWide(), values = PlenPanelWide();
    double volume = 0;
    for (int64_t at = std::max<int64_t>(0, first); at < first + count && at < int64_t(series.size()); ++at) {
        const ChartBar& b = series[size_t(at)];
        prices.Take(b.high);
        prices.Take(b.low);
        switch (indicatorKind) {
        case 0:
            values.Take(b.macdSignal + b.macdOsc);
            values.Take(b.macdSignal);
            break;
        case 1: volume = std::max(volume, double(b.rawVolume)); break;
        case 4:
            for (float v : { b.plusDi, b.minusDi, b.adx })
                if (v > 0)
                    values.Take(v);
            break;
        default: break;
        }
    }
    price = PlenPriceScale(prices.high, prices.low);
    switch (indicatorKind) {
    case 0: {
        const float m = float(values.Magnitude());
        indicator = { m, -m };
        break;
    }
    case 1: indicator = { float(volume), 0.0f }; break;
    case 2: indicator = { kPlenKdTop, kPlenKdBottom }; break;
    case 3: indicator = { kPlenRsiTop, kPlenRsiBottom }; break;
    case 4: indicator = { float(values.high), float(values.low) }; break;
    default: break;
    }
}
