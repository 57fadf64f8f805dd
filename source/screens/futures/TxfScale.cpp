/*
 * Works out the axis ranges of the futures charts, with one pass over the visible K-line bars and
 * another over the intraday minutes. Each pass walks its bars once to gather the extremes, then
 * turns them into axis ends and the indices of the high and low marks in the caller's scale
 * object; the intraday pass adds price labels. Nothing is kept between calls. Input a pass cannot
 * use leaves the scale untouched, so the caller goes on with the earlier axis.
 */
#include "screens/futures/TxfScale.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace txfscale {

namespace {

constexpr float kPriceLowStart = 1000000000.0f;
constexpr float kMinutePriceLowStart = 10000000000.0f;
constexpr float kOscillatorStart = 999999;
constexpr float kAtrBiasStart = 100;
constexpr int32_t kVolumeMultiple = 4;
constexpr float kRealtimeLowStart = 1e13f;
constexpr int kPriceLabels = 5;
constexpr int32_t kPriceText = 9;
constexpr float kRealtimeMinimumHalf = 0.01f;

int32_t RoundUpToFour(int32_t v)
{
    // Rounds up to a multiple of four, so 9 gives 12 and 12 stays 12. A value too near INT32_MAX
    // is returned as it is, since adding to it would overflow.
    return v > INT32_MAX - kVolumeMultiple ? v : (v + kVolumeMultiple - 1) / kVolumeMultiple * kVolumeMultiple;
}

int32_t Clamped(float value)
{
    constexpr float kLargest = 2147483520.0f;
    // Written as a negation so that NaN also gives 0.
    if (!(value > 0))
        return 0;
    // The limit is the largest float below 2 to the power 31; converting a larger one to int32_t
    // would be undefined.
    return value < kLargest ? int32_t(value) : int32_t(kLargest);
}

} // namespace

void ComputeKScale(const std::vector<FutureBigKBar>& bars, int32_t first, int32_t visible,
                   const bigk::OverlaySwitches& overlays, bool minute, bigk::KScale& scale)
{
    if (bars.empty() || first < 0 || visible <= 0 || size_t(first + visible) > bars.size())
        return;
    float hi = 0, lo = minute ? kMinutePriceLowStart : kPriceLowStart;
    float markHigh = 0, markLow = lo;
    int32_t highIndex = 0, lowIndex = 0, v = 0;
    float macdMax = -kOscillatorStart, macdMin = kOscillatorStart;
    float dmiMax = -kOscillatorStart, dmiMin = kOscillatorStart;
    float atrMax = -kAtrBiasStart, atrMin = kAtrBiasStart;
    float biasMax = -kAtrBiasStart, biasMin = kAtrBiasStart;
    auto price = [&](float value) {
        // A zero average or band is skipped, since it would pull the bottom of the price axis down
        // to 0.
        if (value > 0) {
            hi = std::max(hi, value);
            lo = std::min(lo, value);
        }
    };
    auto average = [&](float value) { v = std::max(v, Clamped(value)); };
    for (int32_t i = 0; i < visible; ++i) {
        const FutureBigKBar& bar = bars[size_t(first + i)];
        hi = std::max(hi, bar.high);
        lo = std::min(lo, bar.low);
        // The first visible minute bar still widens the price range above; it only cannot carry a
        // mark. On equal highs or lows the earliest bar keeps the mark.
        if (!minute || i > 0) {
            if (bar.high > markHigh) {
                markHigh = bar.high;
                highIndex = i;
            }
            if (bar.low < markLow) {
                markLow = bar.low;
                lowIndex = i;
            }
        }
        // The extra 1 leaves headroom above the tallest bar after rounding: a largest volume of 8
        // gives an axis of 12 for day, week and month bars, but 8 for minute bars.
        if (bar.volume > v)
            v = bar.volume + (minute ? 0 : 1);
        if (overlays.shortAverages) {
            price(bar.ma5);
            price(bar.ma10);
            price(bar.ma20);
            average(bar.volumeMa5);
            average(bar.volumeMa10);
            average(bar.volumeMa20);
        }
        if (overlays.longAverages) {
            price(bar.ma60);
            price(bar.ma120);
            price(bar.ma240);
            average(bar.volumeMa60);
            average(bar.volumeMa120);
            average(bar.volumeMa240);
        }
        if (overlays.ema)
            price(bar.ema23);
        if (overlays.boll1) {
            price(bar.boll1Upper);
            price(bar.boll1Lower);
        }
        if (overlays.boll2) {
            price(bar.boll2Upper);
            price(bar.boll2Lower);
        }
        if (overlays.keltner) {
            price(bar.keltnerUpper);
            price(bar.keltnerLower);
        }
        if (overlays.sar && bar.sar > 0)
            price(float(bar.sar));
        // The oscillator is DIF less the signal line, so adding the signal gives DIF back. Both
        // lines must fit the axis.
        const float dif = bar.macdSignal + bar.macdOsc;
        macdMax = std::max({ macdMax, bar.macdSignal, dif });
        macdMin = std::min({ macdMin, bar.macdSignal, dif });
        for (float value : { bar.plusDi, bar.minusDi, bar.adx })
            if (value > 0) {
                dmiMax = std::max(dmiMax, value);
                dmiMin = std::min(dmiMin, value);
            }
        atrMax = std::max(atrMax, bar.atr14);
        atrMin = std::min(atrMin, bar.atr14);
        biasMax = std::max(biasMax, bar.bias20);
        biasMin = std::min(biasMin, bar.bias20);
    }
    // The span is centred on the middle of the range. For a high of 110 and a low of 90, a span of
    // 24 would give an axis from 88 to 112.
    const float span = AxisSpanForValue(hi - lo);
    const float mid = (hi + lo) / 2;
    scale.priceTop = mid + span / 2;
    scale.priceBottom = mid - span / 2;
    // Symmetric, so that zero lies in the middle: extremes of 3 and -5 give 5 and -5.
    scale.macdMax = std::max(std::fabs(macdMax), std::fabs(macdMin));
    scale.macdMin = -scale.macdMax;
    // K and D run from 0 to 100; the axis leaves 10 points of room at either end.
    scale.kdMax = 110;
    scale.kdMin = -10;
    scale.rsiMax = 100;
    scale.rsiMin = 0;
    scale.dmiMax = dmiMax;
    scale.dmiMin = dmiMin;
    // Without any volume, a day, week or month pass keeps the earlier volume axis and marks; a
    // minute pass always writes them.
    if (minute || v > 0) {
        scale.volumeMax = RoundUpToFour(v);
        scale.highBarIndex = highIndex;
        scale.lowBarIndex = lowIndex;
    }
    if (!minute) {
        // Cut to a whole number, then raised by one: a largest deviation of 3.7 gives an axis from
        // -4 to 4.
        scale.biasMax = float(Clamped(std::max(std::fabs(biasMax), std::fabs(biasMin))) + 1);
        scale.biasMin = -scale.biasMax;
        const float atrSpan = AxisSpanForValue(atrMax - atrMin);
        scale.atrMax = (atrMax + atrMin) / 2 + atrSpan / 2;
        scale.atrMin = (atrMax + atrMin) / 2 - atrSpan / 2;
    }
}

void BuildRealtimeScale(const std::vector<FutureBigKBar>& minutes, float referencePrice, int32_t height,
                        bigk::RealtimeScale& scale)
{
    if (minutes.empty())
        return;
    int32_t volumeMax = 0;
    float maxHigh = 0, minLow = kRealtimeLowStart;
    int32_t highIndex = 0, lowIndex = 0;
    for (size_t j = 0; j < minutes.size(); ++j) {
        const FutureBigKBar& m = minutes[j];
        volumeMax = std::max(volumeMax, m.volume);
        if (m.high > maxHigh) {
            maxHigh = m.high;
            highIndex = int32_t(j);
        }
        if (m.low < minLow) {
            minLow = m.low;
            lowIndex = int32_t(j);
        }
    }
    scale.realtimeAmountMax = volumeMax;
    scale.realtimeHighIndex = highIndex;
    scale.realtimeLowIndex = lowIndex;
    const float r = referencePrice;
    const float up = maxHigh - r, down = r - minLow;
    // When both distances are equal, the high and low already lie evenly around the reference and
    // are used as they are. Without a reference they are used too.
    if (r > 0 && up != down) {
        // The larger move sets both sides, taken to the next whole percent. With a reference of
        // 20000, a high of 20300 and a low of 19900, the move is 1.5 percent, p is 1, half is 400
        // and the axis runs from 19600 to 20400.
        const int32_t p = Clamped((up > down ? up : down) / r * 100);
        const float half = float(p % 100 + 1) * r / 100;
        scale.realtimeTop = r + half;
        scale.realtimeBottom = r - half;
    } else {
        scale.realtimeTop = maxHigh;
        scale.realtimeBottom = minLow;
    }
    // A flat session has no height, so one percent is opened on either side: a middle of 20000
    // gives 19800 to 20200.
    if (!(scale.realtimeTop > scale.realtimeBottom)) {
        const float middle = r > 0 ? r : (maxHigh > 0 ? maxHigh : 1.0f);
        const float half = std::max(middle * kRealtimeMinimumHalf, kRealtimeMinimumHalf);
        scale.realtimeTop = middle + half;
        scale.realtimeBottom = middle - half;
    }
    const float range = scale.realtimeTop - scale.realtimeBottom;
    scale.realtimePriceLabels.resize(kPriceLabels);
    for (int i = 0; i < kPriceLabels; ++i) {
        scale.realtimePriceLabels[size_t(i)].text =
            GetText(kPriceText, double(scale.realtimeTop - float(i) * range / 4));
        // Five labels span four steps. The division drops the remainder, so a height of 203 puts
        // them at 0, 50, 100, 150 and 200.
        scale.realtimePriceLabels[size_t(i)].position = i * (height / 4);
    }
}

} // namespace txfscale
