/*
 * Turns K-line bars and intraday minutes into axis limits, labels and cursor positions. For the
 * K-line charts one pass over the visible window gathers running extremes in a Scan, which are
 * then widened or made symmetric and stored in the caller's KScale; a flag picks out what differs
 * for minute bars. The intraday chart has its own pass over the whole minute list and also gets
 * its label texts and pixel positions. Placing the cursor needs a KScale computed beforehand. No
 * state is kept here between calls, and an empty bar list leaves the caller's scale as it was.
 */
#include "screens/marketkline/BigKScale.h"

#include "globalfunc/ChartScale.h"
#include "screens/marketkline/BigKIndicators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace bigk {

namespace {

// A running low starts far above the prices expected, so the first bar read replaces it; started
// at zero it would never move.
constexpr float kPriceLowStart = 1000000000.0f;
constexpr float kMinutePriceLowStart = 10000000000.0f;
constexpr float kOscillatorStart = 999999;
constexpr float kInstitutionStart = 1000000000.0f;
constexpr float kAtrBiasStart = 100;
constexpr int32_t kVolumeMultiple = 4;
constexpr float kRealtimeLowStart = 1e13f;
constexpr int kPriceLabels = 5;
constexpr int kTimeLabels = 6;
constexpr int kFirstHour = 9;
constexpr float kTradingHours = 4.5f;
// The least span of the realtime chart, as a share of the reference price,
// when the day's range gives none: one percent each side.
constexpr float kRealtimeMinimumHalf = 0.01f;

// Truncated toward zero and held inside int32 (replies are untrusted; a
// value out of range would make the conversion undefined).
int32_t ClampedTrunc(double value)
{
    constexpr double kLargest = 2147483640.0; // room for the rounding up to 4
    // The negated test also catches NaN, which fails every comparison; it becomes 0, while a value
    // at or below the lower limit is held there.
    if (!(value > -kLargest))
        return value != value ? 0 : -int32_t(kLargest);
    return value < kLargest ? int32_t(value) : int32_t(kLargest);
}

// Works for v of zero or more: 0 stays 0, 4 stays 4, and 5 becomes (5 + 3) / 4 * 4 = 8.
int32_t RoundUpToFour(int32_t v) { return (v + kVolumeMultiple - 1) / kVolumeMultiple * kVolumeMultiple; }

// The running extremes of one window. The two candidates are positions within the window, counted
// from its first visible bar, not indexes into the bar list.
struct Scan {
    float hi { 0 };
    float lo { kPriceLowStart };
    int32_t v { 0 };
    int32_t highCandidate { 0 };
    int32_t lowCandidate { 0 };
    float markHigh { 0 };
    float markLow { kPriceLowStart };
    float macdMax { -kOscillatorStart }, macdMin { kOscillatorStart };
    float dmiMax { -kOscillatorStart }, dmiMin { kOscillatorStart };
    float foreignMax { -kInstitutionStart }, foreignMin { kInstitutionStart };
    float investmentMax { -kInstitutionStart }, investmentMin { kInstitutionStart };
    float dealerMax { -kOscillatorStart }, dealerMin { kOscillatorStart };
    float atrMax { -kAtrBiasStart }, atrMin { kAtrBiasStart };
    float biasMax { -kAtrBiasStart }, biasMin { kAtrBiasStart };

    // Zero stands for "no value yet" in an average or overlay, so it is skipped; taken as a price
    // it would drag the low down to 0.
    void Price(float value)
    {
        if (value > 0) {
            hi = std::max(hi, value);
            lo = std::min(lo, value);
        }
    }
    // Each edge is tested by itself, and an upper edge can only raise the high, a lower one only
    // lower the low.
    void Band(float upper, float lower)
    {
        if (upper > 0)
            hi = std::max(hi, upper);
        if (lower > 0)
            lo = std::min(lo, lower);
    }
    // Averages share the volume axis, so one that stands above the bars in view must raise its
    // maximum too.
    void Average(float value)
    {
        if (value > float(v))
            v = ClampedTrunc(value);
    }
};

// The bar's entry in the volume pane: the traded value of an index bar,
// the contracts of a futures bar.
double PaneVolume(const BigKBar& bar) { return bar.amount; }
double PaneVolume(const FutureBigKBar& bar) { return double(bar.volume); }

// Institutional figures exist on index bars only.
void ScanInstitutions(const BigKBar& bar, Scan& s)
{
    s.foreignMax = std::max(s.foreignMax, float(bar.foreignAmount));
    s.foreignMin = std::min(s.foreignMin, float(bar.foreignAmount));
    s.investmentMax = std::max(s.investmentMax, float(bar.investmentAmount));
    s.investmentMin = std::min(s.investmentMin, float(bar.investmentAmount));
    s.dealerMax = std::max(s.dealerMax, float(bar.dealerAmount));
    s.dealerMin = std::min(s.dealerMin, float(bar.dealerAmount));
}
// The empty overload lets ScanWindow make the same call for both bar types; a futures bar adds
// nothing.
void ScanInstitutions(const FutureBigKBar&, Scan&) { }

// Indexing is unchecked, so the caller must keep first and first + visible within the list.
template<class Bar>
void ScanWindow(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                bool minute, Scan& s)
{
    if (minute) {
        s.lo = kMinutePriceLowStart;
        s.markLow = kMinutePriceLowStart;
    }
    using Fields = AverageFields<Bar>;
    for (int32_t i = 0; i < visible; ++i) {
        const Bar& bar = bars[size_t(first + i)];
        s.hi = std::max(s.hi, bar.high);
        s.lo = std::min(s.lo, bar.low);
        // The first minute bar in view still counts for the price range but cannot carry the high
        // or low mark. The strict comparisons below give the mark to the earliest of equal bars.
        if (!minute || i > 0) {
            if (bar.high > s.markHigh) {
                s.markHigh = bar.high;
                s.highCandidate = i;
            }
            if (bar.low < s.markLow) {
                s.markLow = bar.low;
                s.lowCandidate = i;
            }
        }
        // Outside minute mode one is added to make up for the truncated fraction: 100.6 is stored
        // as 101, which RoundUpToFour later makes 104. In minute mode it is stored as 100.
        const double volume = PaneVolume(bar);
        if (volume > double(s.v))
            s.v = ClampedTrunc(volume) + (minute ? 0 : 1);
        // The short family is 5, 10 and 20 bars, the long one 60, 120 and 240.
        for (size_t k = 0; k < 6; ++k) {
            // An overlay that is switched off must not stretch the axes, so its family is left out
            // of both the price and the volume range.
            if (!(k < 3 ? overlays.shortAverages : overlays.longAverages))
                continue;
            s.Price(bar.*Fields::close[k]);
            s.Average(bar.*Fields::second[k]);
        }
        if (overlays.ema)
            s.Price(bar.ema23);
        if (overlays.boll1)
            s.Band(bar.boll1Upper, bar.boll1Lower);
        if (overlays.boll2)
            s.Band(bar.boll2Upper, bar.boll2Lower);
        if (overlays.keltner)
            s.Band(bar.keltnerUpper, bar.keltnerLower);
        if (overlays.sar && bar.sar > 0)
            s.Price(float(bar.sar));

        // The bar stores the signal and the oscillator; the other MACD line is their sum, so 1.5
        // and -0.5 give 1.0. Both lines must fit the axis.
        const float dif = bar.macdSignal + bar.macdOsc;
        s.macdMax = std::max({ s.macdMax, bar.macdSignal, dif });
        s.macdMin = std::min({ s.macdMin, bar.macdSignal, dif });
        for (float value : { bar.plusDi, bar.minusDi, bar.adx }) {
            if (value > 0) {
                s.dmiMax = std::max(s.dmiMax, value);
                s.dmiMin = std::min(s.dmiMin, value);
            }
        }
        ScanInstitutions(bar, s);
        s.atrMax = std::max(s.atrMax, bar.atr14);
        s.atrMin = std::min(s.atrMin, bar.atr14);
        s.biasMax = std::max(s.biasMax, bar.bias20);
        s.biasMin = std::min(s.biasMin, bar.bias20);
    }
}

// The price axis is centred on the middle of the range and takes its width from AxisSpanForValue.
// With a high of 110, a low of 90 and a span of 24, it would run from 88 to 112.
void StorePriceAndOscillators(const Scan& s, KScale& scale)
{
    const float span = AxisSpanForValue(s.hi - s.lo);
    const float mid = (s.hi + s.lo) / 2;
    scale.priceTop = mid + span / 2;
    scale.priceBottom = mid - span / 2;
    // The larger magnitude is used on both sides so that zero stays in the middle: extremes of 3
    // and -5 give an axis from -5 to 5.
    scale.macdMax = std::max(std::fabs(s.macdMax), std::fabs(s.macdMin));
    scale.macdMin = -scale.macdMax;
    // K, D and RSI are defined on 0 to 100, so these axes are fixed and do not follow the window;
    // KD gets ten units of margin at each end.
    scale.kdMax = 110;
    scale.kdMin = -10;
    scale.rsiMax = 100;
    scale.rsiMin = 0;
    scale.dmiMax = s.dmiMax;
    scale.dmiMin = s.dmiMin;
}

float Symmetric(float maximum, float minimum) { return std::max(std::fabs(maximum), std::fabs(minimum)); }

// The day, week and month scale, or with `minutes` the minute-bar one.
template<class Bar>
void ComputeScaleOf(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                    bool minutes, KScale& scale)
{
    if (bars.empty())
        return;
    Scan s;
    ScanWindow(bars, first, visible, overlays, minutes, s);
    StorePriceAndOscillators(s, scale);
    // For day, week and month bars a window without any volume keeps the previous volume maximum
    // and mark positions; minute bars overwrite them even with zero.
    if (minutes || s.v > 0) {
        scale.volumeMax = RoundUpToFour(s.v);
        scale.highBarIndex = s.highCandidate;
        scale.lowBarIndex = s.lowCandidate;
    }
    // Minute bars stop here, so the institutional, BIAS and ATR limits in the scale keep whatever
    // they held before.
    if (minutes)
        return;
    if constexpr (std::is_same_v<Bar, BigKBar>) {
        scale.foreignMax = Symmetric(s.foreignMax, s.foreignMin);
        scale.foreignMin = -scale.foreignMax;
        scale.investmentMax = Symmetric(s.investmentMax, s.investmentMin);
        scale.investmentMin = -scale.investmentMax;
        scale.dealerMax = Symmetric(s.dealerMax, s.dealerMin);
        scale.dealerMin = -scale.dealerMax;
    }
    // bias20 is always finite (the indicator pass stores 0 where no average
    // exists), so the truncation below is defined.
    scale.biasMax = float(ClampedTrunc(Symmetric(s.biasMax, s.biasMin)) + 1);
    // An extreme of -5.7 is truncated to 5 after taking its magnitude, and the added one makes the
    // axis -6 to 6, so the largest bar stays inside it.
    scale.biasMin = -scale.biasMax;
    // ATR is centred on its own range like the price, not on zero.
    const float atrSpan = AxisSpanForValue(s.atrMax - s.atrMin);
    scale.atrMax = (s.atrMax + s.atrMin) / 2 + atrSpan / 2;
    scale.atrMin = (s.atrMax + s.atrMin) / 2 - atrSpan / 2;
}

} // namespace

template<class Bar>
void ComputeKScale(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                   KScale& scale)
{
    ComputeScaleOf(bars, first, visible, overlays, false, scale);
}

template<class Bar>
void ComputeMinuteKScale(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                         KScale& scale)
{
    ComputeScaleOf(bars, first, visible, overlays, true, scale);
}

template<class Bar>
void BuildRealtimeScale(const std::vector<Bar>& minutes, float referencePrice, int32_t width, int32_t height,
                        RealtimeScale& scale)
{
    if (minutes.empty())
        return;
    int32_t amountMax = 0;
    float maxHigh = 0, minLow = kRealtimeLowStart;
    // These count from the start of the minute list, and the first of equal highs or lows keeps
    // the mark.
    int32_t highIndex = 0, lowIndex = 0;
    for (size_t j = 0; j < minutes.size(); ++j) {
        const Bar& m = minutes[j];
        if (PaneVolume(m) > double(amountMax))
            amountMax = ClampedTrunc(PaneVolume(m));
        if (m.high > maxHigh) {
            maxHigh = m.high;
            highIndex = int32_t(j);
        }
        if (m.low < minLow) {
            minLow = m.low;
            lowIndex = int32_t(j);
        }
    }
    scale.realtimeAmountMax = amountMax;
    scale.realtimeHighIndex = highIndex;
    scale.realtimeLowIndex = lowIndex;

    const float r = referencePrice;
    const float up = maxHigh - r, down = r - minLow;
    // The larger move from the reference is taken to the next whole percent and used on both
    // sides. With a reference of 100, a high of 103.2 and a low of 98.5, p is 3 and half is 4,
    // giving 104 and 96. Equal moves are already symmetric, so the high and low serve as they are.
    if (r > 0 && up != down) {
        const int32_t p = ClampedTrunc((up > down ? up : down) / r * 100);
        const float half = float(p % 100 + 1) * r / 100;
        scale.realtimeTop = r + half;
        scale.realtimeBottom = r - half;
    } else {
        scale.realtimeTop = maxHigh;
        scale.realtimeBottom = minLow;
    }
    if (!(scale.realtimeTop > scale.realtimeBottom)) {
        // A day without a range (or without a reference): a span of one
        // percent each side of the middle, so nothing divides by zero.
        const float middle = r > 0 ? r : (maxHigh > 0 ? maxHigh : 1.0f);
        // The floor matters for small prices: a middle of 100 gives 99 to 101, while 0.5 gets 0.01
        // each side instead of 0.005.
        const float half = std::max(middle * kRealtimeMinimumHalf, kRealtimeMinimumHalf);
        scale.realtimeTop = middle + half;
        scale.realtimeBottom = middle - half;
    }

    // The block above has made the range positive, so the division below is defined. From 104 to
    // 96 on a height of 200 the step is 2, and the labels run from 104.00 at 0 through 102.00 at
    // 50 down to 96.00 at 200.
    const float range = scale.realtimeTop - scale.realtimeBottom;
    const float step = range / 4;
    scale.realtimePriceLabels.resize(kPriceLabels);
    char text[32];
    for (int i = 0; i < kPriceLabels; ++i) {
        std::snprintf(text, sizeof text, "%.02f", double(scale.realtimeTop - float(i) * step));
        scale.realtimePriceLabels[i].text = text;
        scale.realtimePriceLabels[i].position = int32_t(float(height) * float(i) * step / range);
    }
    scale.realtimeTimeLabels.resize(kTimeLabels);
    // Hour labels 09 to 13 are spread over a 4.5-hour width: on 450 pixels they stand at 0, 100,
    // 200, 300 and 400.
    for (int k = 0; k < kTimeLabels - 1; ++k) {
        std::snprintf(text, sizeof text, "%02d", kFirstHour + k);
        scale.realtimeTimeLabels[k].text = text;
        scale.realtimeTimeLabels[k].position = int32_t(float(k * width) / kTradingHours);
    }
    // The last label marks the right edge; only its position is set here.
    scale.realtimeTimeLabels[kTimeLabels - 1].position = width;
}

// The two bar records the big K-line screens draw.
template void ComputeKScale(const std::vector<BigKBar>&, int32_t, int32_t, const OverlaySwitches&, KScale&);
// The templates are defined in this source file, so each bar type used elsewhere has to be
// instantiated here or the link fails. A further type would also need its own PaneVolume and
// ScanInstitutions overloads.
template void ComputeKScale(const std::vector<FutureBigKBar>&, int32_t, int32_t, const OverlaySwitches&, KScale&);
template void ComputeMinuteKScale(const std::vector<BigKBar>&, int32_t, int32_t, const OverlaySwitches&, KScale&);
template void ComputeMinuteKScale(const std::vector<FutureBigKBar>&, int32_t, int32_t, const OverlaySwitches&,
                                  KScale&);
template void BuildRealtimeScale(const std::vector<BigKBar>&, float, int32_t, int32_t, RealtimeScale&);
template void BuildRealtimeScale(const std::vector<FutureBigKBar>&, float, int32_t, int32_t, RealtimeScale&);

// Returns a position within the window. With a step of 10, x = 14 picks bar 1; both comparisons
// are strict, so x = 10, on the boundary, picks none and gives -1.
int32_t PickWindowBar(int32_t pointerX, float barStep, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        if (c - 0.5f * barStep < float(pointerX) && float(pointerX) < c + 0.5f * barStep)
            return i;
    }
    return -1;
}

KCursorPlace PlaceKCursor(float close, const std::string& longLabel, int32_t windowIndex, float barStep,
                          const KScale& scale, int32_t panelHeight)
{
    KCursorPlace place;
    // The middle of the bar's slot, the same centre PickWindowBar uses: index 2 with a step of 10
    // gives 25.
    place.x = int32_t((float(windowIndex) + 0.5f) * barStep);
    const float span = scale.priceTop - scale.priceBottom;
    // Pixels grow downward from the top price: on an axis from 90 to 110 and a height of 200, a
    // close of 105 lands at 50. Without a span y is -1.
    place.y = span > 0 ? int32_t((scale.priceTop - close) * float(panelHeight) / span) : -1;
    place.price = close;
    // A label of up to 10 characters is shown whole; a longer one loses its first five, so 16
    // characters become 11.
    place.dateText = longLabel.size() < 11 ? longLabel : longLabel.substr(5);
    return place;
}

} // namespace bigk
