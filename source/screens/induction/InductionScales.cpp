// The induction screen's window: the vertical scales of the shown bars, the
// price-axis labels, and the cursor with its labels and legend.
#include "screens/induction/AnalyseInductionUI.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCLabel.h"
#include "screens/pageframe/StratHighLowSlots.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the visible bars into the vertical scales that the chart and its panes draw with, and maps
// the pointer to a bar. ComputeScales gathers all ranges in one walk and then derives bounds and
// price labels from them. A pointer move is stored by OnChartPointer, turned into a slot by
// PlaceCursor and into label texts and a point by ShowCursorInfo. That point uses the price scale,
// so ComputeScales has to come first.
constexpr int32_t kInductionValueText = 9;
constexpr double kInductionStart = 999999;
constexpr float kInductionSmallStart = 100;
constexpr int32_t kInductionLot = 1000;
constexpr double kInductionSmallUnit = 100;
constexpr double kInductionUnit = 1000;
constexpr float kInductionKdTop = 110, kInductionKdBottom = -10;
constexpr float kInductionRsiTop = 100, kInductionRsiBottom = 0;

// Starts inverted, with high far below low, so the first value taken normally sets both ends.
// Magnitude is the larger distance from zero, used for scales that are symmetric about it: values
// from -30 to 12 give 30.
struct InductionRange {
    double high;
    double low;
    void Take(double v)
    {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    double Magnitude() const { return std::max(std::fabs(high), std::fabs(low)); }
};

// y of `v` over a scale of `height` pixels; 0 on a flat or inverted scale.
int32_t InductionScaleY(float top, float bottom, float v, float height)
{
    const float span = top - bottom;
    return span > 0 ? int32_t((top - v) * height / span) : 0;
}

} // namespace

void AnalyseInductionUI::ComputeScales()
{
    const int32_t start = WindowStart();
    const float width = ChartWidth();
    double maxVolume = 0;
    double priceMax = 0, priceMin = kInductionStart;
    HighLowSlots marks(highestIndex, lowestIndex, float(kInductionStart));
    InductionRange mainforce { -kInductionStart, kInductionStart }, foreign = mainforce, investment = mainforce,
                   selfEmploy = mainforce, indicator = mainforce, macd = mainforce, dmi = mainforce,
                   foreignAmounts = mainforce, investmentAmounts = mainforce, selfEmployAmounts = mainforce;
    InductionRange bias { -kInductionSmallStart, kInductionSmallStart }, atr = bias;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth, half = 0.5f * barWidth;
        // The left edge of the slot decides, as in the panes' width cull, so a bar that is only
        // partly visible still counts.
        if (centre - half > width)
            continue;
        const int64_t at = int64_t(start) + i;
        if (at < 0 || at >= int64_t(bars.size()))
            continue;
        const InductionChartBar& bar = bars[size_t(at)];
        // The added 1 covers the fraction that the volume pane draws: 2500 shares are 2.5 lots
        // there and at least 3 here.
        const double volume = bar.volumeInShares ? double(bar.volume / kInductionLot + 1) : double(bar.volume);
        maxVolume = std::max(maxVolume, volume);
        priceMax = std::max(priceMax, double(bar.high));
        priceMin = std::min(priceMin, double(bar.low));
        for (float average : { bar.ma8, bar.ma22, bar.ma5, bar.ma10, bar.ma20 })
            if (average > 0) {
                priceMax = std::max(priceMax, double(average));
                priceMin = std::min(priceMin, double(average));
            }
        // Takes the slot number within the window, not the index in the series.
        marks.Take(bar.high, bar.low, i);
        mainforce.Take(float(bar.mainforceTotal));
        foreign.Take(float(bar.foreign));
        investment.Take(float(bar.investment));
        selfEmploy.Take(float(bar.selfEmploy));
        foreignAmounts.Take(bar.foreignAmount);
        investmentAmounts.Take(bar.investmentAmount);
        selfEmployAmounts.Take(bar.selfEmployAmount);
        indicator.Take(float(bar.indicatorValue));
        macd.Take(bar.macdSignal);
        // The MACD pane draws both the signal and this sum, so the range has to hold the two.
        macd.Take(bar.macdSignal + bar.macdOsc);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0)
                dmi.Take(v);
        bias.Take(bar.bias);
        atr.Take(bar.atr14);
    }

    // The axis span is laid evenly about the middle of the extremes: a middle of 100 with a span
    // of 20 gives 110 and 90.
    float span = AxisSpanForValue(float(priceMax - priceMin));
    float middle = float((priceMax + priceMin) / 2);
    priceTop = middle + span / 2;
    priceBottom = middle - span / 2;

    priceLabels.assign(kPriceLabels, {});
    std::string format;
    // The format is chosen once, from the top price, so all labels of the axis share it.
    GetPriceFormat(format, priceTop);
    // One gap fewer than there are labels, which puts the first label on priceTop and the last on
    // priceBottom.
    const float step = (priceTop - priceBottom) / float(kPriceLabels - 1);
    for (int32_t k = 0; k < kPriceLabels; ++k) {
        priceLabels[size_t(k)].text = FormatTextArgs(format, double(priceTop - float(k) * step));
        priceLabels[size_t(k)].y = InductionScaleY(priceTop, priceBottom, priceTop - float(k) * step, ChartHeight());
    }

    const double unit = maxVolume < kInductionUnit ? kInductionSmallUnit : kInductionUnit;
    // Rounds up to the next step and always past the maximum: 950 gives 1000, 12345 gives 13000,
    // and exactly 3000 gives 4000. With no volume the result is 100, so the volume pane never
    // divides by 0.
    volumeTop = (std::floor(maxVolume / unit) + 1) * unit;

    // A float magnitude past 2^31 - 128 rounds up out of the 32 bits (the
    // float of INT32_MAX is 2^31): the scale then ends at the limit.
    auto symmetric = [](const InductionRange& range, int32_t& top, int32_t& bottom) {
        top = ClampedInt<int32_t>(range.Magnitude());
        // The top lies between 0 and the 32-bit maximum, so negating it cannot overflow.
        bottom = -top;
    };
    symmetric(mainforce, mainforceTop, mainforceBottom);
    symmetric(foreign, foreignTop, foreignBottom);
    symmetric(investment, investmentTop, investmentBottom);
    symmetric(selfEmploy, selfEmployTop, selfEmployBottom);
    symmetric(indicator, indicatorTop, indicatorBottom);
    // The amounts stay doubles and only their top is kept here.
    foreignAmountTop = foreignAmounts.Magnitude();
    investmentAmountTop = investmentAmounts.Magnitude();
    selfEmployAmountTop = selfEmployAmounts.Magnitude();
    macdTop = float(macd.Magnitude());
    macdBottom = -macdTop;
    kdTop = kInductionKdTop;
    kdBottom = kInductionKdBottom;
    rsiTop = kInductionRsiTop;
    rsiBottom = kInductionRsiBottom;
    dmiTop = float(dmi.high);
    dmiBottom = float(dmi.low);
    // Strictly above the largest deviation: both 5.3 and 5 give 6. The bias scale is therefore
    // never flat.
    biasTop = std::floor(float(bias.Magnitude())) + 1;
    biasBottom = -biasTop;
    span = AxisSpanForValue(float(atr.high - atr.low));
    middle = float((atr.high + atr.low) / 2);
    atrTop = middle + span / 2;
    atrBottom = middle - span / 2;
}

void AnalyseInductionUI::ShowLastBarLegend()
{
    // While the cursor stands on an earlier bar, its legend is kept. The sizes are compared as
    // signed 64-bit numbers, so an empty series gives -1 instead of wrapping round.
    if (cursorMode && int64_t(WindowStart()) + cursorIndex < int64_t(bars.size()) - 1)
        return;
    if (bars.empty())
        return;
    // A single bar has no predecessor, so null is passed for it.
    BuildLegend(bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

void AnalyseInductionUI::OnChartPointer(VisualComponent*, int32_t x, int32_t y)
{
    if (!cursorMode)
        return;
    cursorX = x;
    cursorY = y;
    PlaceCursor();
}

// Picks the first slot whose span holds cursorX or starts at or right of it. A pointer on a border
// belongs to the slot on its left: with bars 10 wide, x = 20 fails slots 0 and 1 and is settled at
// slot 2, giving 1. Past the last slot nothing changes.
void AnalyseInductionUI::PlaceCursor()
{
    if (bars.empty() || visibleCount <= 0)
        return;
    const int32_t start = WindowStart();
    const float x = float(cursorX), half = 0.5f * barWidth;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth;
        int32_t slot = 0;
        if (centre - half < x && x < centre + half)
            slot = i;
        else if (x <= centre - half)
            slot = start + i > 0 ? i - 1 : 0;
        else
            continue;
        // Set before ShowCursorInfo, which reads it.
        cursorIndex = slot;
        ShowCursorInfo();
        cursorMode = true;
        windowPinned = true;
        return;
    }
}

void AnalyseInductionUI::ShowCursorInfo()
{
    const int64_t at = int64_t(WindowStart()) + cursorIndex;
    // The slot before the window may lie before the first bar.
    if (at < 0 || at >= int64_t(bars.size()))
        return;
    const InductionChartBar& bar = bars[size_t(at)];
    // Only the index is noted here; the legend is not built in this method.
    pendingLegendBar = size_t(at);
    if (auto* label = dynamic_cast<VCLabel*>(m_yLabel))
        label->Caption = GetText(kInductionValueText, double(bar.close));
    if (auto* label = dynamic_cast<VCLabel*>(m_xLabel))
        label->Caption = bar.dateText2;
    cursorPointX = int32_t((float(cursorIndex) + 0.5f) * barWidth);
    // Uses the same scale as the price labels, so the point sits at the height of the bar's close.
    cursorPointY = InductionScaleY(priceTop, priceBottom, bar.close, ChartHeight());
}
