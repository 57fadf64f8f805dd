// The Plen induction screen's indicators: the chart kit's package with BIAS
// over MA5, and the screen's six own values (typical price and its momentum,
// true range, its 20-bar average, the 20-bar open average and the close's
// place in that band).
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/Indicators.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kPlenMomentumLag = 5;
constexpr size_t kPlenBandBars = 20;
constexpr float kPlenBandSpread = 4.0f;
constexpr float kPlenPercent = 100.0f;

IndicatorVariant PlenVariant()
{
    IndicatorVariant variant;
    variant.singleBar = true;
    variant.biasPeriod = 5;
    variant.breakoutAfterEma23 = true;
    return variant;
}

// The screen's own values of bar i from the bars before it.
void PlenOwnValues(std::vector<PlenInductionBar>& bars, size_t i)
{
    PlenInductionBar& bar = bars[i];
    // This screen draws no exponential averages but EMA 23.
    bar.ema5 = bar.ema10 = bar.ema20 = bar.ema60 = bar.ema120 = bar.ema240 = 0;
    bar.typicalPrice = (2 * bar.close + bar.high + bar.low) / 4;
    bar.typicalMomentum = 0;
    // Without MA20 (bars 5 to 18) the momentum has no base and stays 0.
    if (i >= kPlenMomentumLag && bar.ma20 > 0) {
        const float momentum = (bar.typicalPrice - bars[i - kPlenMomentumLag].typicalPrice) * kPlenPercent / bar.ma20;
        bar.typicalMomentum = std::isfinite(momentum) ? momentum : 0.0f;
    }
    if (i == 0) {
        bar.trueRange = bar.atr20 = bar.openMa20 = 0;
    } else {
        const float previousClose = bars[i - 1].close;
        bar.trueRange = std::max({ bar.high - bar.low, std::fabs(bar.high - previousClose),
                                   std::fabs(bar.low - previousClose) });
    }
    if (i + 1 < kPlenBandBars) {
        bar.atr20 = bar.openMa20 = 0;
        return;
    }
    float ranges = 0, opens = 0;
    for (size_t j = i + 1 - kPlenBandBars; j <= i; ++j) {
        ranges += bars[j].trueRange;
        opens += bars[j].open;
    }
    bar.atr20 = ranges / float(kPlenBandBars);
    bar.openMa20 = opens / float(kPlenBandBars);
    if (bar.atr20 > 0)
        bar.atrBandPosition = (bar.close - bar.openMa20) * kPlenBandSpread / bar.atr20;
}

} // namespace

void AnalysePlenInductionUI::ComputeBarIndicators()
{
    if (bars.empty())
        return;
    ::ComputeIndicators(ChartBarSeries(bars), PlenVariant());
    for (size_t i = 0; i < bars.size(); ++i)
        PlenOwnValues(bars, i);
}

void AnalysePlenInductionUI::UpdateLastBarIndicators()
{
    if (bars.empty())
        return;
    ::UpdateLastBarIndicators(ChartBarSeries(bars), PlenVariant());
    PlenOwnValues(bars, bars.size() - 1);
}
