#include "chart/Indicators.h"

#include "globalfunc/ChartScale.h"
#include "globalfunc/IndicatorPeriods.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Every value is float32 and every step runs in float32, in the order the
// indicator formulas give; the cost lines alone sum in float64. The window
// sums run "for each offset k, for each bar" over a block of bars: each bar
// still sums its window oldest first, so one bar alone (the last-bar update)
// and a whole series (the full recompute) give the same bits, and the bars of
// a block add side by side (32 of them in registers where SSE2 is there, 64
// where the processor runs AVX: the same adds, so the same bits).
//
// A float sum of prices rounds at nearly every add, so a running sum (adding
// the newest, taking off the oldest) would not give those bits: the closes
// sum every window afresh. Volumes are whole lots, and a float sum of whole
// numbers whose magnitudes add up to at most 2^24 is exact whatever the
// order: those windows take the difference of two running int64 sums, the
// same float. The cost weights sum as uint32, which wraps alike either way.
//
// A series of thousands of bars outgrows the processor's nearest caches, so
// each step reads the bars it needs in one pass and writes its values in
// one: a pass per period or per series fetched every bar again.

namespace {

constexpr int kMaPeriods[] = { 5, 10, 20, 60, 120, 240 };
constexpr int kLongestWindow = 240;
constexpr size_t kBlock = 1024;
// Room after a block's gathered values for the chains' last lanes (SumChains).
constexpr size_t kPadding = 64;
constexpr size_t kSideBySide = 8;
constexpr int kBollingerPeriod = 20;
constexpr int kAtrLongPeriod = 14;
constexpr int kAtrShortPeriod = 10;
constexpr int kDirectionalPeriod = 14;
constexpr int kCostPeriod = 22;
constexpr int kMaxCostWindow = 64;
using namespace indicatorconst;
constexpr int32_t kSharesPerLot = 1000;

float ChartBarFields::* MaField(int n)
{
    switch (n) {
    case 5: return &ChartBarFields::ma5;
    case 10: return &ChartBarFields::ma10;
    case 20: return &ChartBarFields::ma20;
    case 60: return &ChartBarFields::ma60;
    case 120: return &ChartBarFields::ma120;
    case 240: return &ChartBarFields::ma240;
    default: return nullptr;
    }
}

float ChartBarFields::* EmaField(int n)
{
    switch (n) {
    case 5: return &ChartBarFields::ema5;
    case 10: return &ChartBarFields::ema10;
    case 20: return &ChartBarFields::ema20;
    case 23: return &ChartBarFields::ema23;
    case 60: return &ChartBarFields::ema60;
    case 120: return &ChartBarFields::ema120;
    case 240: return &ChartBarFields::ema240;
    default: return nullptr;
    }
}

float ChartBarFields::* VolumeMaField(int n)
{
    switch (n) {
    case 5: return &ChartBarFields::volMa5;
    case 10: return &ChartBarFields::volMa10;
    case 20: return &ChartBarFields::volMa20;
    case 60: return &ChartBarFields::volMa60;
    case 120: return &ChartBarFields::volMa120;
    case 240: return &ChartBarFields::volMa240;
    default: return nullptr;
    }
}

// The bar's volume in lots.
float Lots(const ChartBar& bar)
{
    float volume = float(bar.volume);
    return bar.volumeInShares ? volume / float(kSharesPerLot) : volume;
}

float EmaWeight(int n) { return 2.0f / (float(n) + 1.0f); }

// acc[t] = values[t + start - (n - 1) - base] + ... + values[t + start - base]
// for the bars start .. start + count - 1, each summed oldest first from 0.
template<typename T>
void SumWindows(const T* __restrict values, size_t base, size_t start, size_t count, int n, T* __restrict acc)
{
    if (count < kSideBySide) {
        // Too few bars to add side by side: the same sums, one bar at a time.
        for (size_t t = 0; t < count; ++t) {
            const T* src = values + (start + t - (n - 1) - base);
            T sum = 0;
            for (int k = 0; k < n; ++k)
                sum += src[k];
            acc[t] = sum;
        }
        return;
    }
    for (size_t t = 0; t < count; ++t)
        acc[t] = 0;
    for (int k = 0; k < n; ++k) {
        const T* src = values + (start + k - (n - 1) - base);
        for (size_t t = 0; t < count; ++t)
            acc[t] += src[t];
    }
}

#if defined(__SSE2__)
// The vector unit's registers of floats and of doubles.
template<typename T>
struct Lanes;
template<>
struct Lanes<float> {
    using Register = __m128;
    static constexpr size_t kCount = 4;
    static Register Zero() { return _mm_setzero_ps(); }
    static Register Load(const float* p) { return _mm_loadu_ps(p); }
    static Register Add(Register a, Register b) { return _mm_add_ps(a, b); }
    static void Store(float* p, Register a) { _mm_storeu_ps(p, a); }
};
template<>
struct Lanes<double> {
    using Register = __m128d;
    static constexpr size_t kCount = 2;
    static Register Zero() { return _mm_setzero_pd(); }
    static Register Load(const double* p) { return _mm_loadu_pd(p); }
    static Register Add(Register a, Register b) { return _mm_add_pd(a, b); }
    static void Store(double* p, Register a) { _mm_storeu_pd(p, a); }
};
#endif

// SumWindows of floats or doubles, eight registers of bars at a time held
// across the window (each lane adds its own bar's window oldest first from
// 0, as SumWindows does), the rest as SumWindows.
#if defined(__x86_64__)
// Whether the processor and the system run AVX: its adds round as SSE2's
// do, eight floats or four doubles at a time.
bool HasAvx()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

// The AVX registers of floats and of doubles.
template<typename T>
struct WideLanes;
template<>
struct WideLanes<float> {
    using Register = __m256;
    static constexpr size_t kCount = 8;
    __attribute__((target("avx"), always_inline)) static inline Register Zero() { return _mm256_setzero_ps(); }
    __attribute__((target("avx"), always_inline)) static inline Register Load(const float* p)
    {
        return _mm256_loadu_ps(p);
    }
    __attribute__((target("avx"), always_inline)) static inline Register Add(Register a, Register b)
    {
        return _mm256_add_ps(a, b);
    }
    __attribute__((target("avx"), always_inline)) static inline void Store(float* p, Register a)
    {
        _mm256_storeu_ps(p, a);
    }
};
template<>
struct WideLanes<double> {
    using Register = __m256d;
    static constexpr size_t kCount = 4;
    __attribute__((target("avx"), always_inline)) static inline Register Zero() { return _mm256_setzero_pd(); }
    __attribute__((target("avx"), always_inline)) static inline Register Load(const double* p)
    {
        return _mm256_loadu_pd(p);
    }
    __attribute__((target("avx"), always_inline)) static inline Register Add(Register a, Register b)
    {
        return _mm256_add_pd(a, b);
    }
    __attribute__((target("avx"), always_inline)) static inline void Store(double* p, Register a)
    {
        _mm256_storeu_pd(p, a);
    }
};

// SumTiledWindows' tiles in AVX registers, eight at a time: the number of
// bars (from the first) it summed.
template<typename T>
__attribute__((target("avx"))) size_t SumWideTiles(const T* __restrict values, size_t base, size_t start,
                                                   size_t count, int n, T* __restrict acc)
{
    using L = WideLanes<T>;
    constexpr size_t kTile = 8 * L::kCount;
    size_t t = 0;
    for (; t + kTile <= count; t += kTile) {
        const T* src = values + (start + t - (n - 1) - base);
        typename L::Register a[8];
#pragma GCC unroll 8
        for (size_t r = 0; r < 8; ++r)
            a[r] = L::Zero();
        for (int k = 0; k < n; ++k, ++src) {
#pragma GCC unroll 8
            for (size_t r = 0; r < 8; ++r)
                a[r] = L::Add(a[r], L::Load(src + r * L::kCount));
        }
#pragma GCC unroll 8
        for (size_t r = 0; r < 8; ++r)
            L::Store(acc + t + r * L::kCount, a[r]);
    }
    return t;
}
#endif

template<typename T>
void SumTiledWindows(const T* __restrict values, size_t base, size_t start, size_t count, int n, T* __restrict acc)
{
    size_t t = 0;
#if defined(__x86_64__)
    if (HasAvx())
        t = SumWideTiles(values, base, start, count, n, acc);
#endif
#if defined(__SSE2__)
    using L = Lanes<T>;
    constexpr size_t kTile = 8 * L::kCount;
    for (; t + kTile <= count; t += kTile) {
        const T* src = values + (start + t - (n - 1) - base);
        // Unrolled, so that the eight stay in registers.
        typename L::Register a[8];
#pragma GCC unroll 8
        for (size_t r = 0; r < 8; ++r)
            a[r] = L::Zero();
        for (int k = 0; k < n; ++k, ++src) {
#pragma GCC unroll 8
            for (size_t r = 0; r < 8; ++r)
                a[r] = L::Add(a[r], L::Load(src + r * L::kCount));
        }
#pragma GCC unroll 8
        for (size_t r = 0; r < 8; ++r)
            L::Store(acc + t + r * L::kCount, a[r]);
    }
#endif
    if (t < count)
        SumWindows(values, base, start + t, count - t, n, acc + t);
}


#if defined(__SSE2__)
// Starts of windows summed side by side by SumChains.
constexpr size_t kChainLanes = 32;

// The window sums of every period for the bars b .. e - 1 into sums[p][t - b]
// (t from max(b, n - 1) on), one chain a start: the sum of the values from
// bar s on, oldest first from 0, is after n adds the window of period n that
// ends at bar s + n - 1, with the very adds SumWindows makes for it, so one
// chain of 240 adds serves the six periods' windows (455 adds). values[j] is
// bar base + j, followed by kPadding values of any kind after bar e - 1.
void SumChains(const float* values, size_t base, size_t b, size_t e, float (*sums)[kBlock])
{
    using L = Lanes<float>;
    constexpr size_t kRegisters = kChainLanes / L::kCount;
    if (e < size_t(kMaPeriods[0]))
        return;
    const size_t lastStart = e - size_t(kMaPeriods[0]);
    for (size_t s0 = base; s0 <= lastStart; s0 += kChainLanes) {
        const size_t steps = std::min(size_t(kLongestWindow), e - s0);
        const float* src = values + (s0 - base);
        typename L::Register a[kRegisters];
#pragma GCC unroll 8
        for (size_t r = 0; r < kRegisters; ++r)
            a[r] = L::Zero();
        size_t k = 0;
        for (size_t p = 0; p < std::size(kMaPeriods) && size_t(kMaPeriods[p]) <= steps; ++p) {
            for (; k < size_t(kMaPeriods[p]); ++k) {
#pragma GCC unroll 8
                for (size_t r = 0; r < kRegisters; ++r)
                    a[r] = L::Add(a[r], L::Load(src + k + r * L::kCount));
            }
            float lanes[kChainLanes];
#pragma GCC unroll 8
            for (size_t r = 0; r < kRegisters; ++r)
                L::Store(lanes + r * L::kCount, a[r]);
            // Lane j holds the window of period kMaPeriods[p] ending at bar
            // s0 + j + k - 1.
            for (size_t j = 0; j < kChainLanes; ++j) {
                const size_t t = s0 + j + k - 1;
                if (t >= b && t < e)
                    sums[p][t - b] = lanes[j];
            }
        }
    }
}
#endif
#if defined(__x86_64__)
// SumChains with 64 starts side by side in AVX registers.
__attribute__((target("avx"))) void SumWideChains(const float* values, size_t base, size_t b, size_t e,
                                                  float (*sums)[kBlock])
{
    using L = WideLanes<float>;
    constexpr size_t kLanes = 2 * kChainLanes;
    constexpr size_t kRegisters = kLanes / L::kCount;
    static_assert(kLanes <= kPadding);
    if (e < size_t(kMaPeriods[0]))
        return;
    const size_t lastStart = e - size_t(kMaPeriods[0]);
    for (size_t s0 = base; s0 <= lastStart; s0 += kLanes) {
        const size_t steps = std::min(size_t(kLongestWindow), e - s0);
        const float* src = values + (s0 - base);
        typename L::Register a[kRegisters];
#pragma GCC unroll 8
        for (size_t r = 0; r < kRegisters; ++r)
            a[r] = L::Zero();
        size_t k = 0;
        for (size_t p = 0; p < std::size(kMaPeriods) && size_t(kMaPeriods[p]) <= steps; ++p) {
            for (; k < size_t(kMaPeriods[p]); ++k) {
#pragma GCC unroll 8
                for (size_t r = 0; r < kRegisters; ++r)
                    a[r] = L::Add(a[r], L::Load(src + k + r * L::kCount));
            }
            float lanes[kLanes];
#pragma GCC unroll 8
            for (size_t r = 0; r < kRegisters; ++r)
                L::Store(lanes + r * L::kCount, a[r]);
            for (size_t j = 0; j < kLanes; ++j) {
                const size_t t = s0 + j + k - 1;
                if (t >= b && t < e)
                    sums[p][t - b] = lanes[j];
            }
        }
    }
}
#endif

// What the windows ending at one bar sum before its own value: the older
// values (up to 239 bars before it) and, per period, their sum oldest first
// from 0. The window's sum is that sum plus the bar's value, the very adds
// of the whole window, so a last-bar update whose older bars are unchanged
// (the feed moves the newest bar only) adds one value a period. Kept per
// thread and per kind of value, and used only when the older values are
// bit for bit the ones it was made from.
struct OlderSums {
    size_t count { 0 };
    float values[kLongestWindow - 1];
    float sums[std::size(kMaPeriods)];
};


// values[t] / divisor for every t, four at a time where SSE2 is there (the
// same rounding as one at a time): the averages' divisions are most of
// what the divider does for a bar.
void DivideAll(float* values, size_t count, float divisor)
{
    size_t t = 0;
#if defined(__SSE2__)
    const __m128 by = _mm_set1_ps(divisor);
    for (; t + 4 <= count; t += 4)
        _mm_storeu_ps(values + t, _mm_div_ps(_mm_loadu_ps(values + t), by));
#endif
    for (; t < count; ++t)
        values[t] /= divisor;
}

// The window sums of every period for the one bar `last` (an index into
// values).
void SumLastWindows(const float* values, size_t last, OlderSums& older, float (&sums)[std::size(kMaPeriods)])
{
    static_assert(std::size(kMaPeriods) == 6 && kMaPeriods[0] == 5 && kMaPeriods[1] == 10 && kMaPeriods[2] == 20
                  && kMaPeriods[3] == 60 && kMaPeriods[4] == 120 && kMaPeriods[5] == 240);
    const size_t count = std::min(last, size_t(kLongestWindow - 1));
    const float* first = values + (last - count);
    if (older.count != count || std::memcmp(older.values, first, count * sizeof(float)) != 0) {
        // Held in registers: each add waits for its own sum only.
        float s5 = 0, s10 = 0, s20 = 0, s60 = 0, s120 = 0, s240 = 0;
        // The value `age` bars before the bar, oldest first over the ages
        // younger .. older - 1 (none that lie before the series).
        auto ages = [&](size_t from, size_t to, auto add) {
            for (size_t age = std::min(from, count + 1); age-- > to;)
                add(values[last - age]);
        };
        ages(240, 120, [&](float v) { s240 += v; });
        ages(120, 60, [&](float v) { s240 += v, s120 += v; });
        ages(60, 20, [&](float v) { s240 += v, s120 += v, s60 += v; });
        ages(20, 10, [&](float v) { s240 += v, s120 += v, s60 += v, s20 += v; });
        ages(10, 5, [&](float v) { s240 += v, s120 += v, s60 += v, s20 += v, s10 += v; });
        ages(5, 1, [&](float v) { s240 += v, s120 += v, s60 += v, s20 += v, s10 += v, s5 += v; });
        const float made[] = { s5, s10, s20, s60, s120, s240 };
        std::copy(std::begin(made), std::end(made), older.sums);
        std::copy(first, first + count, older.values);
        older.count = count;
    }
    for (size_t p = 0; p < std::size(kMaPeriods); ++p)
        sums[p] = older.sums[p] + values[last];
}

// Runs `step(blockFrom, blockTo)` over from..to - 1 in blocks.
template<typename Step>
void ForBlocks(size_t from, size_t to, Step step)
{
    for (size_t b = from; b < to; b += kBlock)
        step(b, std::min(to, b + kBlock));
}

// The most bars a step's lists hold: a block, or the one bar of the
// last-bar update, whose lists then take a few cache lines rather than tens
// of kilobytes of stack.
template<size_t kBars>
using Room = std::integral_constant<size_t, kBars>;

// ForBlocks, passing the room the block needs as `step`'s third argument.
template<typename Step>
void ForSizedBlocks(size_t from, size_t to, Step step)
{
    if (to - from == 1)
        step(from, to, Room<1>());
    else
        ForBlocks(from, to, [&](size_t b, size_t e) { step(b, e, Room<kBlock>()); });
}

// Gathers a float of bars base..end - 1 into out.
template<typename Read>
size_t Gather(const ChartBarSeries& bars, size_t blockFrom, size_t blockTo, int window, float* out, Read read)
{
    size_t base = blockFrom >= size_t(window - 1) ? blockFrom - (window - 1) : 0;
    for (size_t j = base; j < blockTo; ++j)
        out[j - base] = read(bars[j]);
    return base;
}

// A float sum of whole numbers is exact, in any order, while the magnitudes
// added stay within 2^24.
constexpr int64_t kExactFloatSum = int64_t(1) << 24;

// The volume of a bar in lots as the whole number Lots gives, with its
// magnitude; a bar whose Lots is no whole number within 2^24 weighs more than
// kExactFloatSum, so that no window holding it is taken as exact.
struct WholeLots {
    int64_t lots;
    int64_t weight;
};
WholeLots ReadWholeLots(const ChartBar& bar)
{
    int64_t lots = bar.volume;
    if (bar.volumeInShares) {
        if (bar.volume % kSharesPerLot != 0)
            return { 0, kExactFloatSum + 1 };
        lots /= kSharesPerLot;
    }
    const int64_t weight = lots < 0 ? -lots : lots;
    if (weight > kExactFloatSum || float(lots) != Lots(bar))
        return { 0, kExactFloatSum + 1 };
    return { lots, weight };
}

// The window sums of period n for bars start .. e - 1 from running sums of
// the bars' whole lots (`running[j]`: the sum over the gathered bars before
// j, `weights[j]` that of their magnitudes); a window past kExactFloatSum is
// summed oldest first instead, where a float sum may round.
void SumWholeWindows(const float* values, const int64_t* running, const int64_t* weights, size_t base, size_t start,
                     size_t e, int n, float* acc)
{
    for (size_t i = start; i < e; ++i) {
        const size_t to = i + 1 - base;
        const size_t from = to - size_t(n);
        if (weights[to] - weights[from] <= kExactFloatSum)
            acc[i - start] = float(running[to] - running[from]);
        else
            SumWindows(values, base, i, 1, n, acc + (i - start));
    }
}

// Window averages of one per-bar value for every period. `whole`: the
// values are Lots, summed exactly where they can be.
template<typename Read>
void AveragesOf(const ChartBarSeries& bars, size_t from, size_t to, float ChartBarFields::* (*field)(int), Read read,
                bool whole)
{
    ForSizedBlocks(from, to, [&](size_t b, size_t e, auto room) {
        constexpr size_t kBars = decltype(room)::value;
        float values[kBars + kLongestWindow + kPadding];
        const size_t base = b >= size_t(kLongestWindow - 1) ? b - (kLongestWindow - 1) : 0;
        int64_t running[kBars + kLongestWindow + 1];
        int64_t weights[kBars + kLongestWindow + 1];
        const bool oneBar = e - b == 1;
        bool gather = !whole || oneBar;
        if (whole && !oneBar) {
            running[0] = weights[0] = 0;
            for (size_t j = base; j < e; ++j) {
                const WholeLots lots = ReadWholeLots(bars[j]);
                running[j - base + 1] = running[j - base] + lots.lots;
                weights[j - base + 1] = weights[j - base] + lots.weight;
            }
            // The values themselves only for windows that may round.
            gather = weights[e - base] > kExactFloatSum;
        }
        if (gather)
            Gather(bars, b, e, kLongestWindow, values, read);
        // The averages of every period for the block, written to the bars in
        // one pass: a bar's six fields share its cache line, which six passes
        // over the block would fetch six times.
        float averages[std::size(kMaPeriods)][kBars];
#if defined(__SSE2__)
        // The closes of a block of bars: all periods from one chain a start.
        const bool chained = !whole && !oneBar;
        if constexpr (kBars == kBlock) {
            if (chained) {
                std::fill(values + (e - base), values + (e - base) + kPadding, 0.0f);
#if defined(__x86_64__)
                if (HasAvx())
                    SumWideChains(values, base, b, e, averages);
                else
#endif
                    SumChains(values, base, b, e, averages);
            }
        }
#else
        const bool chained = false;
#endif
        float last[std::size(kMaPeriods)];
        if (oneBar) {
            thread_local OlderSums olderCloses;
            thread_local OlderSums olderLots;
            SumLastWindows(values, b - base, whole ? olderLots : olderCloses, last);
        }
        float ChartBarFields::* out[std::size(kMaPeriods)];
        for (size_t p = 0; p < std::size(kMaPeriods); ++p) {
            const int n = kMaPeriods[p];
            out[p] = field(n);
            size_t start = std::max(b, size_t(n - 1));
            std::fill(averages[p], averages[p] + (std::min(start, e) - b), 0.0f);
            if (start >= e)
                continue;
            float* sums = averages[p] + (start - b);
            if (oneBar)
                sums[0] = last[p];
            else if (whole)
                SumWholeWindows(values, running, weights, base, start, e, n, sums);
            else if (!chained)
                SumTiledWindows(values, base, start, e - start, n, sums);
            DivideAll(sums, e - start, float(n));
        }
        for (size_t i = b; i < e; ++i) {
            ChartBar& bar = bars[i];
            for (size_t p = 0; p < std::size(kMaPeriods); ++p)
                bar.*out[p] = averages[p][i - b];
        }
    });
}

} // namespace

void ChartBar::MovingAverages(const ChartBarSeries& bars, size_t from, size_t to)
{
    AveragesOf(bars, from, to, MaField, [](const ChartBar& bar) { return bar.close; }, false);
}

void ChartBar::VolumeAverages(const ChartBarSeries& bars, size_t from, size_t to)
{
    AveragesOf(bars, from, to, VolumeMaField, [](const ChartBar& bar) { return Lots(bar); }, true);
}

void ChartBar::Bollinger(const ChartBarSeries& bars, size_t from, size_t to, int n)
{
    ForBlocks(from, to, [&](size_t b, size_t e) {
        float closes[kBlock + kLongestWindow];
        float mean[kBlock];
        float deviations[kBlock];
        size_t base = Gather(bars, b, e, n, closes, [](const ChartBar& bar) { return bar.close; });
        size_t start = std::max(b, size_t(n - 1));
        for (size_t i = b; i < std::min(start, e); ++i) {
            ChartBar& bar = bars[i];
            bar.bollUpper1 = bar.bollLower1 = bar.bollUpper2 = bar.bollLower2 = 0;
        }
        if (start >= e)
            return;
        size_t count = e - start;
        SumTiledWindows(closes, base, start, count, n, mean);
        for (size_t t = 0; t < count; ++t) {
            mean[t] /= float(n);
            deviations[t] = 0;
        }
        for (int k = 0; k < n; ++k) {
            const float* src = closes + (start + k - (n - 1) - base);
            for (size_t t = 0; t < count; ++t) {
                float d = src[t] - mean[t];
                deviations[t] += d * d;
            }
        }
        for (size_t t = 0; t < count; ++t) {
            float deviation = std::sqrt(deviations[t] / float(n));
            ChartBar& bar = bars[start + t];
            bar.bollUpper1 = mean[t] + 1.0f * deviation;
            bar.bollLower1 = mean[t] - 1.0f * deviation;
            bar.bollUpper2 = mean[t] + 2.0f * deviation;
            bar.bollLower2 = mean[t] - 2.0f * deviation;
        }
    });
}

void ChartBar::CostLines(const ChartBarSeries& bars, size_t from, size_t to, int n)
{
    static int32_t ChartBarFields::* const kWeights[] = { &ChartBarFields::costWeight1, &ChartBarFields::costWeight2,
                                                          &ChartBarFields::costWeight3 };
    static float ChartBarFields::* const kLines[] = { &ChartBarFields::costLine1, &ChartBarFields::costLine2,
                                                      &ChartBarFields::costLine3 };
    constexpr size_t kSeries = std::size(kLines);
    if (n < 1 || n > kMaxCostWindow)
        return;
    ForSizedBlocks(from, to, [&](size_t b, size_t e, auto room) {
        constexpr size_t kBars = decltype(room)::value;
        size_t base = b >= size_t(n - 1) ? b - (n - 1) : 0;
        size_t start = std::max(b, size_t(n - 1));
        // One pass over the bars reads what the three series need, and one
        // writes their lines: passes of their own would fetch each bar's
        // cache lines six times more. The price of each bar is per share;
        // a bar without volume (its price 0) adds nothing. A volume in
        // shares is made lots first.
        double prices[kBars + kMaxCostWindow];
        bool counted[kBars + kMaxCostWindow];
        int32_t weights[kSeries][kBars + kMaxCostWindow];
        for (size_t j = base; j < e; ++j) {
            const ChartBar& bar = bars[j];
            double lots = bar.volumeInShares ? double(bar.volume) / kSharesPerLot : double(bar.volume);
            counted[j - base] = bar.volume > 0;
            prices[j - base] = counted[j - base] ? bar.amount / (lots * kSharesPerLot) : 0.0;
            for (size_t s = 0; s < kSeries; ++s)
                weights[s][j - base] = bar.*kWeights[s];
        }
        float lines[kSeries][kBars];
        for (size_t s = 0; s < kSeries; ++s) {
            std::fill(lines[s], lines[s] + (std::min(start, e) - b), 0.0f);
            if (start >= e)
                continue;
            // Per bar: weight x price, and the weight as an unsigned number
            // so that a sum beyond int32 wraps instead of overflowing. The
            // weights as running sums: a uint32 sum wraps alike in any
            // order, so a window's is the difference of two.
            double weighted[kBars + kMaxCostWindow];
            uint32_t running[kBars + kMaxCostWindow + 1];
            double weightedSum[kBars];
            running[0] = 0;
            for (size_t j = 0; j < e - base; ++j) {
                weighted[j] = counted[j] ? double(weights[s][j]) * prices[j] : 0.0;
                running[j + 1] = running[j] + (counted[j] ? uint32_t(weights[s][j]) : 0u);
            }
            SumTiledWindows(weighted, base, start, e - start, n, weightedSum);
            for (size_t i = start; i < e; ++i) {
                int32_t total = int32_t(running[i + 1 - base] - running[i + 1 - size_t(n) - base]);
                float line = total > 0 ? float(weightedSum[i - start] / total) : 0.0f;
                // The second series repeats the line before a bar without weight.
                if (s == 1 && weights[1][i - base] == 0)
                    line = i > b ? lines[1][i - 1 - b] : i > 0 ? bars[i - 1].costLine2 : 0.0f;
                lines[s][i - b] = line;
            }
        }
        for (size_t i = b; i < e; ++i) {
            ChartBar& bar = bars[i];
            for (size_t s = 0; s < kSeries; ++s)
                bar.*kLines[s] = lines[s][i - b];
        }
    });
}

[[gnu::always_inline]] inline float ChartBar::EmaAt(const ChartBarSeries& bars, size_t i, int n)
{
    const ChartBar& bar = bars[i];
    if (i == 0)
        return bar.close;
    float ChartBarFields::* field = EmaField(n);
    float previous = field ? bars[i - 1].*field : 0.0f;
    return Lerp(bar.close, previous, EmaWeight(n));
}

[[gnu::always_inline]] inline int32_t ChartBar::BreakoutFlag(const ChartBarSeries& bars, size_t i)
{
    if (i == 0)
        return 0;
    float highest = kBreakoutHighStart;
    float lowest = kBreakoutLowStart;
    size_t lookback = size_t(GetBreakoutLookback());
    for (size_t j = i > lookback ? i - lookback : 0; j < i; ++j) {
        highest = std::max(highest, bars[j].close);
        lowest = std::min(lowest, bars[j].close);
    }
    float close = bars[i].close;
    if (close > highest)
        return 1;
    if (close < lowest)
        return -1;
    return bars[i - 1].breakout;
}

[[gnu::always_inline]] inline float ChartBar::Bias(const ChartBar& bar, float average)
{
    return average > 0 ? (bar.close - average) / average * 100.0f : 0.0f;
}

[[gnu::always_inline]] inline ChartBar::RsiValues ChartBar::Rsi(const ChartBarSeries& bars, size_t i, bool longPeriod, int n, bool seedOneShort)
{
    if (n < 1 || i < size_t(n))
        return { 0, 0, 0 };
    auto change = [&](size_t j) { return bars[j].close - bars[j - 1].close; };
    float gain = 0;
    float loss = 0;
    if (i == size_t(n)) {
        size_t seedChanges = seedOneShort ? size_t(n) - 1 : size_t(n);
        for (size_t j = 1; j <= seedChanges; ++j) {
            float c = change(j);
            gain += c > 0 ? c : 0.0f;
            loss += c < 0 ? -c : 0.0f;
        }
        gain /= float(n);
        loss /= float(n);
    } else {
        const ChartBar& previous = bars[i - 1];
        float c = change(i);
        float weight = 1.0f / float(n);
        gain = Lerp(c > 0 ? c : 0.0f, longPeriod ? previous.rsiLongGain : previous.rsiShortGain, weight);
        loss = Lerp(c < 0 ? -c : 0.0f, longPeriod ? previous.rsiLongLoss : previous.rsiShortLoss, weight);
    }
    float sum = gain + loss;
    return { sum > 0 ? gain / sum * 100.0f : 0.0f, gain, loss };
}

[[gnu::always_inline]] inline ChartBar::KdValues ChartBar::Kd(const ChartBarSeries& bars, size_t i, int n)
{
    if (n < 1 || i + 1 < size_t(n))
        return { 0, 0 };
    float previousK = kKdStart;
    float previousD = kKdStart;
    if (i + 1 > size_t(n)) {
        previousK = bars[i - 1].k;
        previousD = bars[i - 1].d;
    }
    float highest = kKdHighStart;
    float lowest = kKdLowStart;
    for (size_t j = i + 1 - n; j <= i; ++j) {
        highest = std::max(highest, bars[j].high);
        lowest = std::min(lowest, bars[j].low);
    }
    float rsv = highest == lowest ? 0.0f : (bars[i].close - lowest) / (highest - lowest) * 100.0f;
    float k = Lerp(rsv, previousK, kKdWeight);
    float d = Lerp(k, previousD, kKdWeight);
    return { k, d };
}

[[gnu::always_inline]] inline ChartBar::MacdValues ChartBar::Macd(const ChartBarSeries& bars, size_t i, int fast, int slow, int signal)
{
    const ChartBar& bar = bars[i];
    float price = (bar.close + bar.close + bar.high + bar.low) * 0.25f;
    float previousFast = price;
    float previousSlow = price;
    float previousSignal = 0;
    if (i > 0) {
        const ChartBar& previous = bars[i - 1];
        previousFast = previous.macdFast;
        previousSlow = previous.macdSlow;
        previousSignal = previous.macdSignalState;
    }
    float fastValue = Lerp(price, previousFast, EmaWeight(fast));
    float slowValue = Lerp(price, previousSlow, EmaWeight(slow));
    float dif = fastValue - slowValue;
    float signalValue = Lerp(dif, previousSignal, EmaWeight(signal));
    return { fastValue, slowValue, signalValue, dif - signalValue };
}

[[gnu::always_inline]] inline float ChartBar::TrueRangeAverage(const ChartBarSeries& bars, size_t i, int n, float previous)
{
    if (i == 0)
        return 0;
    const ChartBar& bar = bars[i];
    float previousClose = bars[i - 1].close;
    float range = std::max(bar.high - bar.low,
                           std::max(std::fabs(bar.high - previousClose), std::fabs(bar.low - previousClose)));
    return SmoothedAverage(range, previous, float(std::min(i, size_t(n))));
}

[[gnu::always_inline]] inline ChartBar::MovementPair ChartBar::DirectionalMovement(const ChartBarSeries& bars, size_t i, int n,
                                                    MovementPair previous)
{
    if (i == 0)
        return { 0, 0 };
    const ChartBar& bar = bars[i];
    const ChartBar& before = bars[i - 1];
    float up = bar.high - before.high;
    float down = before.low - bar.low;
    float plus = up > down && up > 0 ? up : 0.0f;
    float minus = down > up && down > 0 ? down : 0.0f;
    float count = float(std::min(i, size_t(n)));
    return { SmoothedAverage(plus, previous.plus, count), SmoothedAverage(minus, previous.minus, count) };
}

[[gnu::always_inline]] inline void ChartBar::Dmi(const ChartBarSeries& bars, size_t i, int n, float atr, MovementPair movement)
{
    if (atr == 0 || i == 0)
        return;
    ChartBar& bar = bars[i];
    bar.plusDi = movement.plus == 0 ? 0.0f : movement.plus / atr * 100.0f;
    bar.minusDi = movement.minus == 0 ? 0.0f : movement.minus / atr * 100.0f;
    float sum = bar.plusDi + bar.minusDi;
    float dx = sum == 0 ? 0.0f : std::fabs(bar.plusDi - bar.minusDi) / sum * 100.0f;
    bar.adx = SmoothedAverage(dx, bars[i - 1].adx, float(std::min(i, size_t(n))));
}

[[gnu::always_inline]] inline void ChartBar::Keltner(const ChartBarSeries& bars, size_t i, float atr, bool fromZero)
{
    ChartBar& bar = bars[i];
    if (i < 1) {
        bar.keltnerUpper = bar.keltnerMiddle = bar.keltnerLower = 0;
        return;
    }
    float price = (bar.close + bar.close + (bar.high + bar.low)) * 0.25f;
    ChartBar& before = bars[i - 1];
    float previous = before.keltnerEma;
    if (!(previous > 0)) {
        previous = fromZero ? 0.0f : price;
        before.keltnerEma = price;
    }
    float middle = Lerp(price, previous, kKeltnerWeight);
    bar.keltnerEma = bar.keltnerMiddle = middle;
    bar.keltnerUpper = middle + atr;
    bar.keltnerLower = middle - atr;
}

[[gnu::always_inline]] inline void ChartBar::Sar(const ChartBarSeries& bars, size_t i, float step, float maximum, bool setUpFactor)
{
    if (bars.size() < 2 || i == 0)
        return;
    ChartBar& bar = bars[i];
    if (i == 1) {
        const ChartBar& first = bars[0];
        bool rising = bar.high >= first.high || bar.low >= first.low;
        bar.sarTrend = rising ? 1 : -1;
        bar.sar = rising ? first.low : first.high;
        bar.sarExtreme = rising ? first.high : first.low;
        bar.sarFactor = setUpFactor ? step : 0.0f;
        return;
    }
    const ChartBar& previous = bars[i - 1];
    const ChartBar& before = bars[i - 2];
    float previousSar = float(previous.sar);
    float nextFactor = std::min(maximum, previous.sarFactor + step);
    float factor = previous.sarFactor;
    float extreme;
    float sar;
    if (previous.sarTrend > 0) {
        if (previous.high > previous.sarExtreme)
            factor = nextFactor;
        extreme = std::max(previous.high, previous.sarExtreme);
        sar = (extreme - previousSar) * factor + previousSar;
        if (sar > previous.low && before.low > previous.low)
            sar = previous.low;
        else if (sar > before.low)
            sar = before.low;
        if (sar > bar.low) {
            bar.sar = extreme;
            bar.sarTrend = -1;
            bar.sarExtreme = bar.low;
            bar.sarFactor = step;
            bar.sarReversal = true;
            return;
        }
    } else {
        if (previous.low < previous.sarExtreme)
            factor = nextFactor;
        extreme = std::min(previous.low, previous.sarExtreme);
        sar = (extreme - previousSar) * factor + previousSar;
        if (sar < previous.high && previous.high > before.high)
            sar = previous.high;
        else if (sar < before.high)
            sar = before.high;
        if (bar.high > sar) {
            bar.sar = extreme;
            bar.sarTrend = 1;
            bar.sarExtreme = bar.high;
            bar.sarFactor = step;
            bar.sarReversal = true;
            return;
        }
    }
    bar.sar = sar;
    bar.sarTrend = previous.sarTrend;
    bar.sarExtreme = extreme;
    bar.sarFactor = factor;
}

namespace {

// The steps of bar i that carry state from bar i - 1, in the package's order;
// the window steps have run for bar i before.
void ComputeStatefulSteps(const ChartBarSeries& bars, size_t i, const IndicatorVariant& variant)
{
    ChartBar& bar = bars[i];
    if (variant.closeEmas) {
        bar.ema5 = ChartBar::EmaAt(bars, i, 5);
        bar.ema10 = ChartBar::EmaAt(bars, i, 10);
        bar.ema20 = ChartBar::EmaAt(bars, i, 20);
        bar.ema60 = ChartBar::EmaAt(bars, i, 60);
        bar.ema120 = ChartBar::EmaAt(bars, i, 120);
        bar.ema240 = ChartBar::EmaAt(bars, i, 240);
    }
    float ChartBarFields::* biasAverage = MaField(variant.biasPeriod);
    bar.bias = ChartBar::Bias(bar, biasAverage ? bar.*biasAverage : 0.0f);
    if (!variant.breakoutAfterEma23)
        bar.breakout = ChartBar::BreakoutFlag(bars, i);
    bar.ema23 = ChartBar::EmaAt(bars, i, 23);
    if (variant.breakoutAfterEma23)
        bar.breakout = ChartBar::BreakoutFlag(bars, i);

    ChartBar::RsiValues rsi = ChartBar::Rsi(bars, i, false, GetRsiShortPeriod(), variant.rsiSeedOneShort);
    bar.rsiShort = rsi.rsi;
    bar.rsiShortGain = rsi.gain;
    bar.rsiShortLoss = rsi.loss;
    rsi = ChartBar::Rsi(bars, i, true, GetRsiLongPeriod(), variant.rsiSeedOneShort);
    bar.rsiLong = rsi.rsi;
    bar.rsiLongGain = rsi.gain;
    bar.rsiLongLoss = rsi.loss;

    ChartBar::KdValues kd = ChartBar::Kd(bars, i, GetKdPeriod());
    bar.k = kd.k;
    bar.d = kd.d;

    ChartBar::MacdValues macd = ChartBar::Macd(bars, i, GetMacdFastPeriod(), GetMacdSlowPeriod(),
                                               GetMacdFastPeriod());
    bar.macdFast = macd.fast;
    bar.macdSlow = macd.slow;
    bar.macdSignalState = bar.macdSignal = macd.signal;
    bar.macdOsc = macd.osc;

    const ChartBar* previous = i > 0 ? &bars[i - 1] : nullptr;
    bar.atr14 = ChartBar::TrueRangeAverage(bars, i, kAtrLongPeriod, previous ? previous->atr14 : 0.0f);
    ChartBar::MovementPair movement = ChartBar::DirectionalMovement(
        bars, i, kDirectionalPeriod, previous ? ChartBar::MovementPair { previous->plusDm, previous->minusDm }
                                              : ChartBar::MovementPair { 0, 0 });
    bar.plusDm = movement.plus;
    bar.minusDm = movement.minus;
    ChartBar::Dmi(bars, i, kDirectionalPeriod, bar.atr14, movement);

    bar.atr10 = ChartBar::TrueRangeAverage(bars, i, kAtrShortPeriod, previous ? previous->atr10 : 0.0f);
    ChartBar::Keltner(bars, i, bar.atr10, variant.keltnerFromZero);
    ChartBar::Sar(bars, i, kSarStep, kSarMaximum, variant.sarSetUpFactor);
}

void ComputeRange(const ChartBarSeries& bars, size_t from, size_t to, const IndicatorVariant& variant)
{
    ForBlocks(from, to, [&](size_t b, size_t e) {
        ChartBar::MovingAverages(bars, b, e);
        ChartBar::VolumeAverages(bars, b, e);
        ChartBar::Bollinger(bars, b, e, kBollingerPeriod);
        ChartBar::CostLines(bars, b, e, kCostPeriod);
        for (size_t i = b; i < e; ++i)
            ComputeStatefulSteps(bars, i, variant);
    });
}

bool LongEnough(const ChartBarSeries& bars, const IndicatorVariant& variant)
{
    return bars.size() >= (variant.singleBar ? 1u : 2u);
}

} // namespace

void ComputeIndicators(const ChartBarSeries& bars, const IndicatorVariant& variant)
{
    if (LongEnough(bars, variant))
        ComputeRange(bars, 0, bars.size(), variant);
}

void UpdateLastBarIndicators(const ChartBarSeries& bars, const IndicatorVariant& variant)
{
    if (LongEnough(bars, variant))
        ComputeRange(bars, bars.size() - 1, bars.size(), variant);
}
