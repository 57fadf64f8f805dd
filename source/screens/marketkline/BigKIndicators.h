#pragma once

#include "globalfunc/ChartScale.h"
#include "globalfunc/IndicatorPeriods.h"
#include "screens/marketkline/BigKBar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The big K-line screens' indicator set, over a vector of BigKBar (market)
// or FutureBigKBar (futures), oldest bar first. All steps run in float32.
// Every step of bar i reads only bar i's prices, the windows ending at i and
// the stored fields of bar i - 1, so a pass over the last bar alone gives
// the bits a full pass gives it; the one running value that no field holds
// (ATR10, which feeds Keltner) is kept per bar beside the list.
namespace bigk {

constexpr int kAveragePeriods[] = { 5, 10, 20, 60, 120, 240 };
constexpr int kEmaPeriod = 23;
constexpr int kBollingerPeriod = 20;
constexpr int kAtrPeriod = 14;
constexpr int kKeltnerAtrPeriod = 10;
constexpr int kDirectionalPeriod = 14;
using indicatorconst::kBreakoutHighStart;
using indicatorconst::kBreakoutLowStart;
using indicatorconst::kKdHighStart;
using indicatorconst::kKdLowStart;
using indicatorconst::kKdWeight;
using indicatorconst::kKeltnerWeight;
using indicatorconst::kSarStep;
constexpr float kKdSeed = indicatorconst::kKdStart;
constexpr float kSarLimit = indicatorconst::kSarMaximum;
// The edition whose EMA weight is 1 / N instead of 2 / (N + 1).
constexpr int32_t kEditionSimpleEmaWeight = 2;

struct RsiState {
    float value { 0 };
    float gain { 0 };
    float loss { 0 };
};
struct KdState {
    float k { 0 };
    float d { 0 };
};
struct MacdState {
    float fast { 0 };
    float slow { 0 };
    float signal { 0 };
};
struct DmPair {
    float plus { 0 };
    float minus { 0 };
};

struct IndicatorOptions {
    int32_t edition { 0 };
};

// The value the second average family (step 2) averages: the bar's amount
// for the market record (a double added to a float sum), the volume for the
// futures record.
inline double AverageInput(const BigKBar& bar) { return bar.amount; }
inline double AverageInput(const FutureBigKBar& bar) { return double(float(bar.volume)); }

// The fields of the two average families, by period (5 .. 240).
template<class Bar>
struct AverageFields;
template<>
struct AverageFields<BigKBar> {
    static constexpr float BigKBar::* close[6] = { &BigKBar::ma5, &BigKBar::ma10, &BigKBar::ma20,
                                                    &BigKBar::ma60, &BigKBar::ma120, &BigKBar::ma240 };
    static constexpr float BigKBar::* second[6] = { &BigKBar::amountMa5, &BigKBar::amountMa10,
                                                     &BigKBar::amountMa20, &BigKBar::amountMa60,
                                                     &BigKBar::amountMa120, &BigKBar::amountMa240 };
};
template<>
struct AverageFields<FutureBigKBar> {
    static constexpr float FutureBigKBar::* close[6] = { &FutureBigKBar::ma5, &FutureBigKBar::ma10,
                                                          &FutureBigKBar::ma20, &FutureBigKBar::ma60,
                                                          &FutureBigKBar::ma120, &FutureBigKBar::ma240 };
    static constexpr float FutureBigKBar::* second[6] = { &FutureBigKBar::volumeMa5, &FutureBigKBar::volumeMa10,
                                                           &FutureBigKBar::volumeMa20, &FutureBigKBar::volumeMa60,
                                                           &FutureBigKBar::volumeMa120, &FutureBigKBar::volumeMa240 };
};

// The sum of `value` over bars i - n + 1 .. i, added oldest first into a
// float, / n; 0 before that.
template<class Bar, class Value>
float WindowAverage(const std::vector<Bar>& bars, size_t i, int n, Value value)
{
    if (i + 1 < size_t(n))
        return 0;
    float sum = 0;
    for (size_t j = i + 1 - n; j <= i; ++j)
        sum += value(bars[j]);
    return sum / float(n);
}

template<class Bar>
int32_t BreakoutFlag(const std::vector<Bar>& bars, size_t i)
{
    if (i == 0)
        return 0;
    float highest = kBreakoutHighStart, lowest = kBreakoutLowStart;
    for (int k = 1; k <= GetBreakoutLookback() && size_t(k) <= i; ++k) {
        highest = std::max(highest, bars[i - k].close);
        lowest = std::min(lowest, bars[i - k].close);
    }
    float c = bars[i].close;
    if (c > highest)
        return 1;
    if (c < lowest)
        return -1;
    return bars[i - 1].breakout;
}

template<class Bar>
float EmaAt(const std::vector<Bar>& bars, size_t i, int n, const IndicatorOptions& options)
{
    if (i == 0)
        return bars[0].close;
    float weight = options.edition == kEditionSimpleEmaWeight ? 1.0f / float(n) : 2.0f / (float(n) + 1.0f);
    return Lerp(bars[i].close, bars[i - 1].ema23, weight);
}

// Wilder RSI of period n; `state` is bar i - 1's (value, gain, loss).
template<class Bar>
RsiState Rsi(const std::vector<Bar>& bars, size_t i, const RsiState& state, int n)
{
    RsiState out;
    if (i < size_t(n))
        return out;
    if (i == size_t(n)) {
        float gain = 0, loss = 0;
        for (size_t j = 1; j <= size_t(n); ++j) {
            float d = bars[j].close - bars[j - 1].close;
            if (d > 0)
                gain += d;
            else
                loss += -d;
        }
        out.gain = gain / float(n);
        out.loss = loss / float(n);
    } else {
        float d = bars[i].close - bars[i - 1].close;
        out.gain = Lerp(std::max(d, 0.0f), state.gain, 1.0f / float(n));
        out.loss = Lerp(std::max(-d, 0.0f), state.loss, 1.0f / float(n));
    }
    float total = out.gain + out.loss;
    out.value = total > 0 ? out.gain / total * 100.0f : 0;
    return out;
}

// Stochastic K and D of period n, seeded at 50 on bar n - 1.
template<class Bar>
KdState Kd(const std::vector<Bar>& bars, size_t i, const KdState& state, int n)
{
    KdState out;
    if (i + 1 < size_t(n))
        return out;
    KdState previous = i + 1 == size_t(n) ? KdState { kKdSeed, kKdSeed } : state;
    float highest = kKdHighStart, lowest = kKdLowStart;
    for (size_t j = i + 1 - n; j <= i; ++j) {
        highest = std::max(highest, bars[j].high);
        lowest = std::min(lowest, bars[j].low);
    }
    float rsv = highest == lowest ? 0 : (bars[i].close - lowest) / (highest - lowest) * 100.0f;
    out.k = Lerp(rsv, previous.k, kKdWeight);
    out.d = Lerp(out.k, previous.d, kKdWeight);
    return out;
}

// MACD of the typical price; `state` holds bar i - 1's EMAs (ignored on bar
// 0, whose EMAs start at its own price) and signal.
template<class Bar>
void Macd(std::vector<Bar>& bars, size_t i, MacdState& state, int fast, int slow, int signal)
{
    Bar& bar = bars[i];
    float p = (2 * bar.close + bar.high + bar.low) * 0.25f;
    float previousFast = i == 0 ? p : state.fast;
    float previousSlow = i == 0 ? p : state.slow;
    state.fast = Lerp(p, previousFast, 2.0f / float(fast + 1));
    state.slow = Lerp(p, previousSlow, 2.0f / float(slow + 1));
    float dif = state.fast - state.slow;
    state.signal = Lerp(dif, state.signal, 2.0f / float(signal + 1));
    bar.macdFastEma = state.fast;
    bar.macdSlowEma = state.slow;
    bar.macdSignalEma = state.signal;
    bar.macdSignal = state.signal;
    bar.macdOsc = dif - state.signal;
}

// Mean plus and minus k population deviations of the n closes ending at i;
// zeros before the window is full.
template<class Bar>
void Bollinger(const std::vector<Bar>& bars, size_t i, int n, float k, float& upper, float& lower)
{
    upper = lower = 0;
    if (bars.size() < size_t(n) || i + 1 < size_t(n))
        return;
    float sum = 0;
    for (size_t j = i + 1 - n; j <= i; ++j)
        sum += bars[j].close;
    float mean = sum / float(n);
    float squares = 0;
    for (size_t j = i + 1 - n; j <= i; ++j) {
        float d = bars[j].close - mean;
        squares += d * d;
    }
    float sd = std::sqrt(squares / float(n));
    upper = mean + k * sd;
    lower = mean - k * sd;
}

template<class Bar>
float TrueRange(const std::vector<Bar>& bars, size_t i)
{
    const Bar& bar = bars[i];
    float previousClose = bars[i - 1].close;
    return std::max({ bar.high - bar.low, std::fabs(bar.high - previousClose), std::fabs(bar.low - previousClose) });
}

template<class Bar>
float TrueRangeAverage(const std::vector<Bar>& bars, size_t i, int n, float previous)
{
    if (i == 0)
        return 0;
    return SmoothedAverage(TrueRange(bars, i), previous, float(std::min<size_t>(i, size_t(n))));
}

template<class Bar>
DmPair RawDirectionalMovement(const std::vector<Bar>& bars, size_t i)
{
    float up = bars[i].high - bars[i - 1].high;
    float down = bars[i - 1].low - bars[i].low;
    DmPair raw;
    raw.plus = up > down && up > 0 ? up : 0;
    raw.minus = down > up && down > 0 ? down : 0;
    return raw;
}

template<class Bar>
DmPair DirectionalMovement(const std::vector<Bar>& bars, size_t i, int n, const DmPair& previous)
{
    if (i == 0)
        return {};
    DmPair raw = RawDirectionalMovement(bars, i);
    float m = float(std::min<size_t>(i, size_t(n)));
    return { SmoothedAverage(raw.plus, previous.plus, m), SmoothedAverage(raw.minus, previous.minus, m) };
}

inline DmPair DirectionalIndex(const DmPair& dm, float atr)
{
    return { dm.plus == 0 ? 0 : dm.plus / atr * 100.0f, dm.minus == 0 ? 0 : dm.minus / atr * 100.0f };
}

inline float Dx(const DmPair& di)
{
    float sum = di.plus + di.minus;
    return sum == 0 ? 0 : std::fabs(di.plus - di.minus) / sum * 100.0f;
}

template<class Bar>
float AdxStep(const std::vector<Bar>& bars, size_t i, int n, float dx)
{
    float previous = i == 0 ? 0 : bars[i - 1].adx;
    return SmoothedAverage(dx, previous, float(std::max<size_t>(1, std::min<size_t>(i, size_t(n)))));
}

// DI and ADX of bar i; a bar whose ATR14 is 0 keeps what it holds.
template<class Bar>
void Dmi(std::vector<Bar>& bars, size_t i, int n, float atr, const DmPair& dm)
{
    if (atr == 0)
        return;
    Bar& bar = bars[i];
    DmPair di = DirectionalIndex(dm, atr);
    bar.plusDi = di.plus;
    bar.minusDi = di.minus;
    bar.adx = AdxStep(bars, i, n, Dx(di));
}

template<class Bar>
void Keltner(std::vector<Bar>& bars, size_t i, float atr10)
{
    Bar& bar = bars[i];
    if (i == 0) {
        bar.keltnerUpper = bar.keltnerMiddle = bar.keltnerLower = 0;
        return;
    }
    float p = (2 * bar.close + bar.high + bar.low) * 0.25f;
    Bar& previous = bars[i - 1];
    if (previous.keltnerBase <= 0)
        previous.keltnerBase = p;
    float middle = Lerp(p, previous.keltnerBase, kKeltnerWeight);
    bar.keltnerBase = middle;
    bar.keltnerUpper = middle + atr10;
    bar.keltnerMiddle = middle;
    bar.keltnerLower = middle - atr10;
}

template<class Bar>
void Sar(std::vector<Bar>& bars, size_t i, float step, float limit)
{
    if (bars.size() < 2)
        return;
    if (i <= 1) {
        const Bar& first = bars[0];
        Bar& second = bars[1];
        if (second.high >= first.high || second.low >= first.low) {
            second.sarTrend = 1;
            second.sar = first.low;
            second.sarExtreme = first.high;
        } else {
            second.sarTrend = -1;
            second.sar = first.high;
            second.sarExtreme = first.low;
        }
        second.sarFactor = step;
        return;
    }
    Bar& bar = bars[i];
    const Bar& previous = bars[i - 1];
    const Bar& before = bars[i - 2];
    const bool rising = previous.sarTrend > 0;
    // The trend's extreme moves with the previous bar's high (rising) or low.
    const float previousExtreme = rising ? previous.high : previous.low;
    const bool newExtreme = rising ? previousExtreme > previous.sarExtreme : previousExtreme < previous.sarExtreme;
    const float factor = newExtreme ? std::min(previous.sarFactor + step, limit) : previous.sarFactor;
    const float extreme = rising ? std::max(previousExtreme, previous.sarExtreme)
                                 : std::min(previousExtreme, previous.sarExtreme);
    const float previousSar = float(previous.sar);
    float sar = previousSar + factor * (extreme - previousSar);
    sar = rising ? std::min(sar, std::min(previous.low, before.low)) : std::max(sar, std::max(previous.high, before.high));
    if (rising ? sar > bar.low : bar.high > sar) {
        bar.sar = extreme;
        bar.sarTrend = rising ? -1 : 1;
        bar.sarExtreme = rising ? bar.low : bar.high;
        bar.sarFactor = step;
        bar.sarReversal = true;
    } else {
        bar.sar = sar;
        bar.sarTrend = previous.sarTrend;
        bar.sarExtreme = extreme;
        bar.sarFactor = factor;
    }
}

// The window values of a whole series, worked out side by side: each bar
// still sums its window oldest first, so the values are the bits the step
// operations give one bar, but the bars of the series add in parallel.
struct SeriesWindows {
    std::vector<float> close[6];
    std::vector<float> second[6];
    std::vector<float> deviation; // population deviation of the Bollinger window
};

template<class Bar>
void ComputeWindows(const std::vector<Bar>& bars, SeriesWindows& out)
{
    const size_t n = bars.size();
    std::vector<float> closes(n);
    std::vector<double> seconds(n);
    for (size_t i = 0; i < n; ++i) {
        closes[i] = bars[i].close;
        seconds[i] = AverageInput(bars[i]);
    }
    for (int slot = 0; slot < 6; ++slot) {
        const size_t period = size_t(kAveragePeriods[slot]);
        std::vector<float>& close = out.close[slot];
        std::vector<float>& second = out.second[slot];
        close.assign(n, 0);
        second.assign(n, 0);
        if (n < period)
            continue;
        const size_t count = n - (period - 1);
        float* __restrict c = close.data() + (period - 1);
        float* __restrict a = second.data() + (period - 1);
        for (size_t k = 0; k < period; ++k) {
            const float* __restrict src = closes.data() + k;
            const double* __restrict amounts = seconds.data() + k;
            for (size_t t = 0; t < count; ++t) {
                c[t] += src[t];
                a[t] += amounts[t];
            }
        }
        for (size_t t = 0; t < count; ++t) {
            c[t] /= float(period);
            a[t] /= float(period);
        }
    }
    out.deviation.assign(n, 0);
    const size_t period = size_t(kBollingerPeriod);
    if (n < period)
        return;
    const float* mean = out.close[2].data(); // the 20-bar average
    static_assert(kAveragePeriods[2] == kBollingerPeriod, "the Bollinger mean is the 20-bar average");
    const size_t count = n - (period - 1);
    float* __restrict squares = out.deviation.data() + (period - 1);
    for (size_t k = 0; k < period; ++k) {
        const float* __restrict src = closes.data() + k;
        const float* __restrict m = mean + (period - 1);
        for (size_t t = 0; t < count; ++t) {
            const float d = src[t] - m[t];
            squares[t] += d * d;
        }
    }
    for (size_t t = 0; t < count; ++t)
        squares[t] = std::sqrt(squares[t] / float(period));
}

// Every step of bar i from bar i - 1's fields; returns bar i's ATR10. With
// `windows` the window values come from the side-by-side pass.
template<class Bar>
float ComputeBar(std::vector<Bar>& bars, size_t i, float previousAtr10, const IndicatorOptions& options,
                 const SeriesWindows* windows = nullptr)
{
    Bar& bar = bars[i];
    for (int slot = 0; slot < 6; ++slot) {
        bar.*AverageFields<Bar>::close[slot] =
            windows ? windows->close[slot][i]
                    : WindowAverage(bars, i, kAveragePeriods[slot], [](const Bar& b) { return b.close; });
        bar.*AverageFields<Bar>::second[slot] =
            windows ? windows->second[slot][i]
                    : WindowAverage(bars, i, kAveragePeriods[slot], [](const Bar& b) { return AverageInput(b); });
    }
    // Before the 20-bar average exists the BIAS has no finite value: 0, as
    // the chart kit stores.
    float bias = bar.ma20 != 0 ? (bar.close - bar.ma20) / bar.ma20 * 100.0f : 0;
    bar.bias20 = std::isfinite(bias) ? bias : 0;
    bar.breakout = BreakoutFlag(bars, i);
    bar.ema23 = EmaAt(bars, i, kEmaPeriod, options);

    const Bar* previous = i > 0 ? &bars[i - 1] : nullptr;
    auto rsi = [&](float Bar::* value, float Bar::* gain, float Bar::* loss, int n) {
        RsiState state = previous ? RsiState { previous->*value, previous->*gain, previous->*loss } : RsiState {};
        state = Rsi(bars, i, state, n);
        bar.*value = state.value;
        bar.*gain = state.gain;
        bar.*loss = state.loss;
    };
    rsi(&Bar::rsi3, &Bar::rsi3Gain, &Bar::rsi3Loss, GetRsiShortPeriod());
    rsi(&Bar::rsi6, &Bar::rsi6Gain, &Bar::rsi6Loss, GetRsiLongPeriod());

    KdState kd = previous ? KdState { previous->kdK, previous->kdD } : KdState {};
    kd = Kd(bars, i, kd, GetKdPeriod());
    bar.kdK = kd.k;
    bar.kdD = kd.d;

    MacdState macd = previous ? MacdState { previous->macdFastEma, previous->macdSlowEma, previous->macdSignalEma }
                              : MacdState {};
    Macd(bars, i, macd, GetMacdFastPeriod(), GetMacdSlowPeriod(), GetMacdFastPeriod());

    if (windows) {
        const bool full = bars.size() >= size_t(kBollingerPeriod) && i + 1 >= size_t(kBollingerPeriod);
        const float mean = windows->close[2][i], sd = windows->deviation[i];
        bar.boll1Upper = full ? mean + 1.0f * sd : 0;
        bar.boll1Lower = full ? mean - 1.0f * sd : 0;
        bar.boll2Upper = full ? mean + 2.0f * sd : 0;
        bar.boll2Lower = full ? mean - 2.0f * sd : 0;
    } else {
        Bollinger(bars, i, kBollingerPeriod, 1.0f, bar.boll1Upper, bar.boll1Lower);
        Bollinger(bars, i, kBollingerPeriod, 2.0f, bar.boll2Upper, bar.boll2Lower);
    }

    bar.atr14 = TrueRangeAverage(bars, i, kAtrPeriod, previous ? previous->atr14 : 0);
    DmPair dm = DirectionalMovement(bars, i, kDirectionalPeriod,
                                    previous ? DmPair { previous->plusDm14, previous->minusDm14 } : DmPair {});
    bar.plusDm14 = dm.plus;
    bar.minusDm14 = dm.minus;
    Dmi(bars, i, kDirectionalPeriod, bar.atr14, dm);

    float atr10 = TrueRangeAverage(bars, i, kKeltnerAtrPeriod, previousAtr10);
    Keltner(bars, i, atr10);
    Sar(bars, i, kSarStep, kSarLimit);
    return atr10;
}

// The full pass; atr10 gets one value per bar.
template<class Bar>
void ComputeIndicators(std::vector<Bar>& bars, std::vector<float>& atr10, const IndicatorOptions& options)
{
    atr10.assign(bars.size(), 0);
    SeriesWindows windows;
    ComputeWindows(bars, windows);
    float running = 0;
    for (size_t i = 0; i < bars.size(); ++i)
        atr10[i] = running = ComputeBar(bars, i, running, options, &windows);
}

// The last bar only, continuing from bar n - 2. Without ATR10 kept for
// bar n - 2 (the list changed in other ways), it is worked out again.
template<class Bar>
void UpdateLastBarIndicators(std::vector<Bar>& bars, std::vector<float>& atr10, const IndicatorOptions& options)
{
    if (bars.empty())
        return;
    const size_t last = bars.size() - 1;
    if (atr10.size() < last) {
        atr10.assign(last, 0);
        float running = 0;
        for (size_t i = 0; i < last; ++i)
            atr10[i] = running = TrueRangeAverage(bars, i, kKeltnerAtrPeriod, running);
    }
    atr10.resize(last + 1);
    atr10[last] = ComputeBar(bars, last, last > 0 ? atr10[last - 1] : 0, options);
}

} // namespace bigk
