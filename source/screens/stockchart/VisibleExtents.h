#pragma once

#include "chart/CandlePanel.h"
#include "chart/ChartBar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The pass over the bars a stock chart shows (the detail page, the technical
// chart, the K-line analysis screen): the running extents its price scale,
// volume axis and indicator panes are scaled from.

// A server or computed value as a whole number: truncated toward zero and
// held inside the int32 range (casting a larger float is undefined); NaN
// gives 0.
int32_t ChartWhole(double value);

// The largest and smallest of a run of values, from given start values.
struct Extent {
    float high;
    float low;
    void Take(float v);
    float Magnitude() const;
    // A scale about zero reaching the larger magnitude, as a whole number.
    int32_t SymmetricTop() const { return ChartWhole(Magnitude()); }
};

// What widens the scales besides the bars' prices.
struct ExtentRules {
    // The price overlays shown, as the candle panel draws them; the averages
    // widen the volume axis too.
    candle::OverlaySwitches overlays;
    bool sar { false };
    // Collect the bars' price-volume marks for the profile.
    bool profile { false };
    // Each price, band and cost value widens both ends of the price scale;
    // otherwise highs and upper values the top, lows and lower values the
    // bottom.
    bool widenBothEnds { false };
    // The MACD scale takes the oscillator besides the DIF and signal.
    bool macdWithOscillator { false };
    // The high and low bars are the last that raised the top or lowered the
    // bottom of the price scale, overlays included; otherwise the bars with
    // the highest high and the lowest low.
    bool extremesFromScale { false };
    // Where the ATR and bias maxima start.
    float atrBiasFloor { 0 };
};

struct VisibleExtents {
    static constexpr float kFar = 999999.0f;

    bool any { false };
    Extent price { 0, kFar };
    int32_t volumeMax { 0 };
    // The high and low bars, by slot of the window.
    int32_t highSlot { 0 };
    int32_t lowSlot { 0 };
    Extent institutions[4] { { -kFar, kFar }, { -kFar, kFar }, { -kFar, kFar }, { -kFar, kFar } };
    Extent macd { -kFar, kFar };
    Extent dmi { -kFar, kFar };
    Extent indicator { -kFar, kFar };
    Extent netFlow { -kFar, kFar };
    Extent atr { 0, 100 };
    Extent bias { 0, 100 };
    Extent turnover { 0, 100 };
    int32_t equivalentMax { INT32_MIN };
    float ratioMax { 0 };
    // The marks of the bars (highest price first in each bar) and the range
    // of their prices.
    Extent profile { 0, 9999 };
    std::vector<std::pair<float, float>> marks;

    explicit VisibleExtents(const ExtentRules& rules);
    // Takes a bar at slot `slot` of the window.
    void Take(const ChartBar& bar, int32_t slot);

    // The price scale: the axis span for the prices' range about their middle.
    std::pair<float, float> PriceScale() const;
    // The bias scale about zero, one above its whole magnitude.
    float BiasTop() const { return float(bias.SymmetricTop() + 1); }
    // The ATR scale: the axis span for its range about its middle.
    std::pair<float, float> AtrScale() const;

private:
    void Widen(float v);
    void Band(float upper, float lower);

    ExtentRules m_rules;
    float m_highest { 0 };
    float m_lowest { kFar };
};

// Takes each bar of the window (`count` slots from bar `first`) that shows
// inside a chart `chartWidth` wide at `barWidth` a slot, with its slot.
template<typename Bar, typename Take>
void ForEachVisibleBar(const std::vector<Bar>& bars, int32_t first, int32_t count, float barWidth, float chartWidth,
                       Take take)
{
    for (int32_t i = 0; i < count && size_t(first + i) < bars.size(); ++i) {
        const float centre = (float(i) + 0.5f) * barWidth;
        if (centre + barWidth / 2 < 0 || centre - barWidth / 2 > chartWidth)
            continue;
        take(bars[size_t(first + i)], i);
    }
}

// The rules of a screen's overlay check boxes (named as the stock charts
// name them in `Overlay`): `on(overlay)` answers whether a box is offered
// and ticked. The parabolic SAR takes part where a screen says so.
template<typename Overlay, typename On>
ExtentRules OverlayRules(On on)
{
    ExtentRules rules;
    rules.overlays = candle::SwitchesOf<Overlay>(on);
    rules.profile = on(Overlay::OverlayVolume);
    return rules;
}

// The price axis's six labels from `top` down in five steps of `span` / 5:
// each label's text in the price format of `top` and its offset below it.
std::vector<std::pair<std::string, float>> PriceAxisSteps(float top, float span);

// The price axis's labels (`Label` holds a text and a y) with the y
// `yOf(offset)` of each label's offset below the top.
template<typename Label, typename YOf>
void PlacePriceLabels(std::vector<Label>& labels, float top, float span, YOf yOf)
{
    labels.clear();
    for (const auto& [text, offset] : PriceAxisSteps(top, span))
        labels.push_back({ text, yOf(offset) });
}

// The exchange's tick ladder in hundredths: levels from `from` in `step`
// while below `below`.
struct TickBand {
    int32_t from;
    int32_t below;
    int32_t step;
};
inline constexpr TickBand kTickBands[] = {
    { 1, 1000, 1 },       { 1000, 5000, 5 },      { 5000, 10000, 10 },
    { 10000, 50000, 50 }, { 50000, 100000, 100 }, { 100000, 1000000, 500 },
};

// The price-volume profile of the marks taken: levels on the tick ladder
// from the lowest to the highest mark price (`Level` has a price, a step
// and the volume `volume`), each with the volume of the marks at its price.
// Answers the largest level volume; nothing where no mark has a price of a
// hundredth or more (the levels stay empty).
template<typename Level>
std::optional<int32_t> LadderProfile(const VisibleExtents& extents, std::vector<Level>& levels,
                                     int32_t Level::*volume)
{
    constexpr float kTolerance = 0.0001f;
    levels.clear();
    if (extents.marks.empty())
        return std::nullopt;
    const int32_t hi = ChartWhole((double(extents.profile.high) + 0.00005) * 100);
    const int32_t lo = ChartWhole((double(extents.profile.low) + 0.00005) * 100);
    if (hi <= 0)
        return std::nullopt;
    for (const TickBand& band : kTickBands) {
        if (band.from > 1 && hi < band.from)
            break;
        int32_t level = band.from;
        if (lo > level)
            level += (lo - level + band.step - 1) / band.step * band.step;
        for (; level < band.below && level <= hi; level += band.step) {
            Level entry {};
            entry.price = float(level) / 100.0f + 0.000005f;
            entry.step = band.step;
            levels.push_back(entry);
        }
    }
    // The levels ascend: each mark finds its level by a binary search.
    for (const auto& mark : extents.marks) {
        auto it = std::lower_bound(levels.begin(), levels.end(), mark.first - kTolerance,
                                   [](const Level& level, float price) { return level.price < price; });
        if (it == levels.end() || std::fabs(it->price - mark.first) >= kTolerance)
            continue;
        (*it).*volume = ChartWhole(double((*it).*volume) + double(ChartWhole(mark.second)));
    }
    int32_t largest = 0;
    for (const Level& level : levels)
        largest = std::max(largest, level.*volume);
    return largest;
}
