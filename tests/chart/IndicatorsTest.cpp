/*
 * Checks StockInfo's indicators in three ways: against stored reference values, against formulas
 * worked out again in the test, and on small series whose results can be followed by hand.
 * ComputeIndicators fills a whole series, UpdateLastBarIndicators redoes the newest bar, and many
 * tests require both to give identical bits. The series builders use fixed seeds, so a failure
 * repeats. The variants are compared with each other to show which fields each one changes.
 */
#include "chart/StockInfo.h"
#include "chart/IndicatorFields.h"
#include "globalfunc/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace chart_test;

// This struct and the next must stand before the include below, whose tables are made of them.
// BondIndicatorsTest.cpp includes the same tables with its own copies of both, so a layout change
// has to be made in both places.
struct ReferenceBar {
    float open, high, low, close;
    int32_t volume;
    bool inShares;
    double amount;
    int32_t weight1, weight2, weight3;
};
struct ReferenceValue {
    const char* field;
    int bar;
    double value;
};
#include "chart/IndicatorReference.inc"

// A template so that bars derived from ChartBar can be filled too. Only inputs are copied; the
// outputs keep their defaults until a compute writes them.
template<typename Bar = ChartBar>
std::vector<Bar> ReferenceSeries()
{
    std::vector<Bar> bars;
    for (const ReferenceBar& r : kReferenceBars) {
        Bar bar;
        bar.open = r.open;
        bar.high = r.high;
        bar.low = r.low;
        bar.close = r.close;
        bar.volume = r.volume;
        bar.volumeInShares = r.inShares;
        bar.amount = r.amount;
        bar.costWeight1 = r.weight1;
        bar.costWeight2 = r.weight2;
        bar.costWeight3 = r.weight3;
        bars.push_back(bar);
    }
    return bars;
}

// Exact comparison with no tolerance. A wrong field name stops this helper, not the test that
// called it, and a row's bar index must lie inside the series.
template<typename Bar>
void ExpectReference(const std::vector<Bar>& bars, const ReferenceValue* begin, const ReferenceValue* end)
{
    for (const ReferenceValue* v = begin; v != end; ++v) {
        const IndicatorField* field = FindField(v->field);
        ASSERT_NE(field, nullptr) << v->field;
        EXPECT_EQ(field->read(bars[v->bar]), v->value) << v->field << " of bar " << v->bar;
    }
}

// A screen's bar: ChartBar followed by values the indicators never touch.
struct ScreenBar : ChartBar {
    // Nonzero values, so that a stray write or a clear shows. A pass that stepped through the
    // series by the size of a plain ChartBar would land in these members.
    float marketOpen { 1.5f }, marketHigh { 2.5f }, marketLow { 0.5f }, marketClose { 2.0f };
    int32_t more[5] { 7, 7, 7, 7, 7 };
};

TEST(IndicatorsTest, FullRecomputeMatchesIndependentReference)
{
    std::vector<ChartBar> bars = ReferenceSeries();
    StockInfo::ComputeIndicators(bars);
    ExpectReference(bars, std::begin(kReferenceValues), std::end(kReferenceValues));
    // The signal line is written twice: as state and for the painters.
    for (const ChartBar& bar : bars)
        EXPECT_EQ(bar.macdSignal, bar.macdSignalState);
}

TEST(IndicatorsTest, AnalyseKVariantMeasuresBiasOnFiveBarsAndLeavesAppendedValues)
{
    std::vector<ScreenBar> bars = ReferenceSeries<ScreenBar>();
    StockInfo::ComputeIndicators(bars, IndicatorVariant::AnalyseK());
    ExpectReference(bars, std::begin(kReferenceBias5), std::end(kReferenceBias5));
    // Apart from BIAS the values are the shared package's.
    std::vector<ChartBar> plain = ReferenceSeries();
    StockInfo::ComputeIndicators(plain);
    for (size_t i = 0; i < bars.size(); ++i) {
        for (const IndicatorField& field : kIndicatorFields) {
            if (std::string(field.name) != "bias") {
                // An assertion rather than an expectation: the first difference ends the test
                // instead of reporting one for each field and bar.
                ASSERT_TRUE(SameBits(field.read(bars[i]), field.read(plain[i]))) << field.name << " of bar " << i;
            }
        }
        EXPECT_EQ(bars[i].marketOpen, 1.5f);
        EXPECT_EQ(bars[i].marketClose, 2.0f);
        EXPECT_EQ(bars[i].more[4], 7);
    }
}

TEST(IndicatorsTest, ShortRsiSeedStartsFromOneChangeFewerAndChangesNothingElse)
{
    std::vector<ChartBar> bars = ReferenceSeries();
    StockInfo::ComputeIndicators(bars, IndicatorVariant::ShortRsiSeed());
    ExpectReference(bars, std::begin(kReferenceRsiShortSeed), std::end(kReferenceRsiShortSeed));
    ExpectReference(bars, std::begin(kReferenceBias5), std::end(kReferenceBias5));
    // RSI 3 at bar 3 from the changes 1 - 0 and 2 - 1 only, over 3.
    float gain = std::max(bars[2].close - bars[1].close, 0.0f) + std::max(bars[1].close - bars[0].close, 0.0f);
    EXPECT_FLOAT_EQ(bars[3].rsiShortGain, gain / 3);
    // The variant under test also measures BIAS on five bars, as the kReferenceBias5 rows above
    // show, so AnalyseK is the right partner here; the default variant would differ in bias as
    // well.
    std::vector<ChartBar> analyseK = ReferenceSeries();
    StockInfo::ComputeIndicators(analyseK, IndicatorVariant::AnalyseK());
    for (size_t i = 0; i < bars.size(); ++i) {
        for (const IndicatorField& field : kIndicatorFields) {
            // True for names that do not begin with "rsi". All six RSI fields, the three long ones
            // included, are left out of this comparison.
            if (std::string(field.name).rfind("rsi", 0) != 0) {
                ASSERT_TRUE(SameBits(field.read(bars[i]), field.read(analyseK[i]))) << field.name << " of bar " << i;
            }
        }
    }
}

// A long random series with the awkward cases mixed in: flat stretches,
// bars without volume, volumes in shares, gaps, cost weights of 0.
std::vector<ChartBar> RandomSeries(unsigned seed, size_t count)
{
    // Each value depends on how many draws came before it, so adding, removing or reordering a
    // draw changes the rest of the series for that seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<ChartBar> bars(count);
    float price = 20 + 200 * unit(random);
    for (size_t i = 0; i < count; ++i) {
        ChartBar& bar = bars[i];
        // Bars 150 to 199 are flat, then 500 to 549, and so on every 350 bars. There open, high,
        // low and close are equal, which gives windows with no range and no change.
        bool flat = (i / 50) % 7 == 3;
        // The rounded factor runs from -10 to 10, so a step is at most 10 * 0.05 / 20 = 2.5
        // percent of the price.
        float step = flat ? 0 : std::round((unit(random) - 0.5f) * 20) * 0.05f * price / 20;
        bar.open = price;
        price = std::max(0.01f, price + step);
        bar.close = price;
        bar.high = std::max(bar.open, bar.close) + (flat ? 0 : unit(random) * price * 0.02f);
        bar.low = std::max(0.0f, std::min(bar.open, bar.close) - (flat ? 0 : unit(random) * price * 0.02f));
        bar.volumeInShares = unit(random) < 0.1f;
        bar.volume = unit(random) < 0.05f ? 0 : int32_t(unit(random) * 50000) * (bar.volumeInShares ? 1000 : 1);
        // Matches the unit of the volume, so that amount divided by shares gives the close in both
        // cases.
        bar.amount = double(bar.volume) * price * (bar.volumeInShares ? 1 : 1000);
        // Runs from about -500 to 1499: negative weights are part of the test, and a window's
        // weights may sum to zero or less.
        bar.costWeight1 = int32_t(unit(random) * 2000) - 500;
        bar.costWeight2 = unit(random) < 0.2f ? 0 : int32_t(unit(random) * 800);
        bar.costWeight3 = int32_t(unit(random) * 300);
    }
    return bars;
}

// Compares bits, so 0 against -0 counts as a difference and equal NaNs do not. The size check
// comes first because b is read with a's indices.
void ExpectSameIndicators(const std::vector<ChartBar>& a, const std::vector<ChartBar>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (const IndicatorField& field : kIndicatorFields)
            ASSERT_TRUE(SameBits(field.read(a[i]), field.read(b[i])))
                << what << ": " << field.name << " of bar " << i << ": " << field.read(a[i]) << " against "
                << field.read(b[i]);
    }
}

TEST(IndicatorsTest, LastBarUpdateGivesTheFullRecomputeBitForBit)
{
    for (unsigned seed : { 1u, 2u, 3u }) {
        for (const IndicatorVariant& variant :
             { IndicatorVariant(), IndicatorVariant::AnalyseK(), IndicatorVariant::ShortRsiSeed() }) {
            // 700 bars are well past the longest window of 240, so every average is tested both
            // while its window fills and while it slides.
            std::vector<ChartBar> source = RandomSeries(seed, 700);
            std::vector<ChartBar> full = source;
            StockInfo::ComputeIndicators(full, variant);

            // Bars arriving one at a time, each finished by the last-bar update.
            std::vector<ChartBar> grown(source.begin(), source.begin() + 2);
            // Growth starts from two bars because the default variant leaves a single bar
            // untouched, and the updates need computed state in the bar before.
            StockInfo::ComputeIndicators(grown, variant);
            for (size_t i = 2; i < source.size(); ++i) {
                grown.push_back(source[i]);
                StockInfo::UpdateLastBarIndicators(grown, variant);
                // An update that read the newest bar's own outputs as its previous state,
                // smoothing an average from itself for instance, would drift on this second call.
                StockInfo::UpdateLastBarIndicators(grown, variant); // again: the same values
            }
            ExpectSameIndicators(grown, full, "grown bar by bar");

            // The newest bar changing under the feed, then the full recompute
            // over the same series.
            std::vector<ChartBar> live = full;
            ChartBar& last = live.back();
            // The close goes up, down and up again, while high and low only widen, as they do
            // within a trading day. Each update meets the outputs left by the one before.
            for (float move : { 0.5f, -1.0f, 3.0f }) {
                last.close = std::max(0.01f, last.close + move);
                last.high = std::max(last.high, last.close);
                last.low = std::min(last.low, last.close);
                last.volume += 10;
                StockInfo::UpdateLastBarIndicators(live, variant);
            }
            std::vector<ChartBar> recomputed = live;
            StockInfo::ComputeIndicators(recomputed, variant);
            ExpectSameIndicators(live, recomputed, "newest bar moved");
        }
    }
}

// A busy listed stock over ten years: two-decimal prices on Taiwan ticks,
// whole-lot volumes heavy enough that the long windows pass 2^24 lots, some
// days counted in shares (whole and odd lots), a few days without trades.
std::vector<ChartBar> RealLookingSeries(size_t count)
{
    // The fixed seed keeps the series the same from run to run.
    std::mt19937 random(2330);
    std::uniform_real_distribution<double> unit(0, 1);
    auto tick = [](double price) {
        return price < 10 ? 0.01 : price < 50 ? 0.05 : price < 100 ? 0.1 : price < 500 ? 0.5 : price < 1000 ? 1.0 : 5.0;
    };
    // Rounds to the nearest tick, then to two decimals to remove the error left by multiplying
    // with a step such as 0.05. 12.34 has tick 0.05: 246.8 rounds to 247, which gives 12.35.
    auto onTick = [&](double price) {
        const double step = tick(price);
        return float(std::round(std::round(price / step) * step * 100) / 100);
    };
    std::vector<ChartBar> bars(count);
    double price = 480;
    for (size_t i = 0; i < count; ++i) {
        ChartBar& bar = bars[i];
        bar.open = onTick(price);
        // A bar moves between -2.94 and +3.06 percent, 0.06 percent up on average, and the price
        // never falls below 10.
        price = std::max(10.0, price * (1 + (unit(random) - 0.49) * 0.06));
        bar.close = onTick(price);
        bar.high = onTick(std::max<double>(bar.open, bar.close) * (1 + unit(random) * 0.02));
        bar.low = onTick(std::min<double>(bar.open, bar.close) * (1 - unit(random) * 0.02));
        bar.volumeInShares = i % 97 == 13 || i % 89 == 5;
        // About 110000 lots a bar, so 240 bars sum to some 26 million, past 2^24 = 16777216.
        // Beyond that a float no longer holds every integer, and the order of adding shows in the
        // result.
        const int32_t lots = unit(random) < 0.01 ? 0 : int32_t(20000 + unit(random) * 180000);
        // The extra 517 shares make an odd lot, so the volume in lots has a fraction. The largest
        // value, about 200 million shares, still fits an int32_t.
        bar.volume = bar.volumeInShares ? lots * 1000 + (i % 89 == 5 ? 517 : 0) : lots;
        bar.amount = double(lots) * 1000 * bar.close;
        bar.costWeight1 = int32_t(unit(random) * 3000);
        bar.costWeight2 = unit(random) < 0.1 ? 0 : int32_t(unit(random) * 900);
        bar.costWeight3 = int32_t(unit(random) * 400) - 100;
    }
    return bars;
}

// The window indicators as their formulas give them, each window summed
// afresh oldest first (the cost lines in float64), bar i of `bars`.
struct WindowValues {
    // 19 floats whose order matters: ExpectFormulaWindows walks them from ma onward as one array,
    // beside a list of the bar's members in the same order.
    float ma[6], volMa[6], boll[4], cost[3];
};
// `before` holds the values of the bar before and is null for the first bar. Only its second cost
// line is used.
WindowValues FormulaWindows(const std::vector<ChartBar>& bars, size_t i, const WindowValues* before)
{
    const int periods[] = { 5, 10, 20, 60, 120, 240 };
    auto lots = [](const ChartBar& bar) {
        return bar.volumeInShares ? float(bar.volume) / 1000.0f : float(bar.volume);
    };
    WindowValues v {};
    for (int p = 0; p < 6; ++p) {
        const size_t n = size_t(periods[p]);
        // The window is not full yet, so the value stays 0. The 5-bar averages start at i = 4.
        if (i + 1 < n)
            continue;
        // Summed in float and from the oldest bar on. Float addition depends on its order, so a
        // running sum or a double here would give other last bits than the exact comparison
        // expects.
        float closes = 0, volumes = 0;
        for (size_t j = i + 1 - n; j <= i; ++j) {
            closes += bars[j].close;
            volumes += lots(bars[j]);
        }
        v.ma[p] = closes / float(n);
        v.volMa[p] = volumes / float(n);
    }
    if (i >= 19) {
        float mean = 0, squares = 0;
        for (size_t j = i - 19; j <= i; ++j)
            mean += bars[j].close;
        mean /= 20.0f;
        for (size_t j = i - 19; j <= i; ++j)
            squares += (bars[j].close - mean) * (bars[j].close - mean);
        // The deviation divides by all 20 bars, not 19. With a mean of 50 and a deviation of 1.5
        // the bands are 51.5 and 48.5, then 53 and 47.
        const float deviation = std::sqrt(squares / 20.0f);
        v.boll[0] = mean + 1.0f * deviation;
        v.boll[1] = mean - 1.0f * deviation;
        v.boll[2] = mean + 2.0f * deviation;
        v.boll[3] = mean - 2.0f * deviation;
    }
    // The cost lines cover 22 bars, so the first one is at i = 21; before that all three stay 0.
    for (int s = 0; s < 3 && i >= 21; ++s) {
        double weighted = 0;
        // Unsigned, so a sum past the int32_t range wraps instead of being undefined. Negative
        // weights still work: -100 and 300 add up to 200 once converted back.
        uint32_t weights = 0;
        for (size_t j = i - 21; j <= i; ++j) {
            const ChartBar& bar = bars[j];
            // A bar without trades has no average price, and dividing by its volume would be a
            // division by 0. Its weight is left out as well.
            if (bar.volume <= 0)
                continue;
            const int32_t weight = s == 0 ? bar.costWeight1 : s == 1 ? bar.costWeight2 : bar.costWeight3;
            const double barLots = bar.volumeInShares ? double(bar.volume) / 1000 : double(bar.volume);
            // Amount over shares is the bar's average price: 30 million over 1500 lots is 30000000
            // / 1500000 = 20.
            weighted += double(weight) * (bar.amount / (barLots * 1000));
            weights += uint32_t(weight);
        }
        const int32_t total = int32_t(weights);
        v.cost[s] = total > 0 ? float(weighted / total) : 0.0f;
        // Only the second line carries over. Through `before`, a run of bars with a weight of 0
        // repeats the same value, and the first bar has nothing to repeat and gives 0.
        if (s == 1 && bars[i].costWeight2 == 0)
            v.cost[s] = before ? before->cost[1] : 0.0f;
    }
    return v;
}

// A series no feed should send: prices of NaN, infinity, 3e38 (whose
// windows overflow), -0 and below the normal floats, volumes near the int32
// limit, in shares and not, amounts of NaN and infinity.
std::vector<ChartBar> HostileSeries(size_t count)
{
    std::vector<ChartBar> bars = RandomSeries(9, count);
    const float prices[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 3e38f, -3e38f, -0.0f, 1e-41f };
    for (size_t i = 0; i < count; ++i) {
        ChartBar& bar = bars[i];
        // The 7 prices and the cycle of 41 bars share no factor, so over 287 bars each of the
        // three price cases below meets each of the prices.
        const float price = prices[i % std::size(prices)];
        switch (i % 41) {
        case 3: bar.close = price; break;
        case 11: bar.high = price; break;
        case 17: bar.low = price; break;
        case 23: bar.volume = std::numeric_limits<int32_t>::max() - int32_t(i); break;
        case 29: bar.volume = std::numeric_limits<int32_t>::max(), bar.volumeInShares = true; break;
        // Since 41 is odd, successive hits alternate: bar 31 gets NaN, bar 72 infinity.
        case 31: bar.amount = i % 2 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity(); break;
        // One 3e38 still fits a float, whose limit is about 3.4e38, but two in one window sum to
        // infinity, and its square overflows at once.
        case 37: bar.close = bar.high = bar.low = 3e38f; break;
        default: break;
        }
    }
    return bars;
}

// The same bits, or both NaN (which NaN an add of two gives is the
// compiler's order of its operands, not the formula's).
bool SameFigure(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

void ExpectFormulaWindows(const std::vector<ChartBar>& bars, size_t i, const WindowValues& want, const char* what)
{
    const ChartBar& bar = bars[i];
    const float got[] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240, bar.volMa5, bar.volMa10,
                          bar.volMa20, bar.volMa60, bar.volMa120, bar.volMa240, bar.bollUpper1, bar.bollLower1,
                          bar.bollUpper2, bar.bollLower2, bar.costLine1, bar.costLine2, bar.costLine3 };
    const float* expected = want.ma;
    // Catches a value added on one side only. It does not notice two members swapped, so the order
    // of `got` has to be kept by hand.
    static_assert(sizeof(WindowValues) == sizeof got);
    // In the message, k from 0 to 5 is a close average, 6 to 11 a volume average, 12 to 15 a band
    // and 16 to 18 a cost line.
    for (size_t k = 0; k < std::size(got); ++k)
        ASSERT_TRUE(SameFigure(got[k], expected[k]))
            << what << ": value " << k << " of bar " << i << ": " << got[k] << " against " << expected[k];
}

TEST(IndicatorsTest, WindowIndicatorsOfTenYearsSumEveryWindowAfreshOldestFirst)
{
    const std::pair<const char*, std::vector<ChartBar>> series[] = {
        { "random", RandomSeries(4, 2500) },
        { "real-looking", RealLookingSeries(2500) },
        { "hostile", HostileSeries(2500) },
    };
    for (const auto& [name, source] : series) {
        std::vector<ChartBar> bars = source;
        StockInfo::ComputeIndicators(bars);
        WindowValues before {};
        for (size_t i = 0; i < bars.size(); ++i) {
            const WindowValues want = FormulaWindows(bars, i, i ? &before : nullptr);
            ExpectFormulaWindows(bars, i, want, name);
            // The expected chain is fed by its own values, not by the computed bar, so a wrong
            // second cost line cannot carry over into what is expected next.
            before = want;
        }

        // The last-bar update after the newest bar moved, then after older
        // bars of its windows changed too (nothing the update saw before
        // may stand in for them).
        for (size_t older : { size_t(0), size_t(1), size_t(19), size_t(21), size_t(239) }) {
            // Offset 0 is the newest bar; 19, 21 and 239 are the oldest bars of the 20-bar, 22-bar
            // and 240-bar windows. The changes stay in place and add up from one round to the
            // next.
            ChartBar& changed = bars[bars.size() - 1 - older];
            changed.close += 0.05f;
            // Adding 3 must not overflow. In the hostile series of 2500 bars the changed bars fall
            // on 39, 38, 20, 18 and 5 of the 41-bar cycle, not on 29, where the volume is already
            // at the limit. Another length needs this checked again.
            changed.volume += 3;
            StockInfo::UpdateLastBarIndicators(bars);
            const size_t last = bars.size() - 1;
            WindowValues stored {};
            // The update repeats the line stored in the bar before and does not recompute that
            // bar, so the expected value starts from the stored one even after older inputs
            // changed.
            stored.cost[1] = bars[last - 1].costLine2;
            ExpectFormulaWindows(bars, last, FormulaWindows(bars, last, &stored), name);
        }
    }
}

bool AllFinite(const ChartBar& bar)
{
    for (const IndicatorField& field : kIndicatorFields) {
        if (!std::isfinite(field.read(bar)))
            return false;
    }
    return true;
}

TEST(IndicatorsTest, DegenerateSeriesGiveNoNaNOrInfinity)
{
    struct Case {
        const char* name;
        float price;
        int32_t volume;
        double amount;
    };
    const Case cases[] = {
        { "every price equal", 50, 100, 5e6 },
        { "prices of zero", 0, 100, 0 },
        { "no volume", 50, 0, 0 },
        { "volume without amount", 50, 100, 0 },
    };
    for (const Case& c : cases) {
        // 2 is the shortest series the default variant computes, 30 passes the 20-bar and 22-bar
        // windows, and 300 passes the 240-bar one.
        for (size_t count : { 2u, 3u, 30u, 300u }) {
            std::vector<ChartBar> bars(count);
            for (ChartBar& bar : bars) {
                bar.open = bar.high = bar.low = bar.close = c.price;
                bar.volume = c.volume;
                bar.amount = c.amount;
                bar.costWeight1 = bar.costWeight2 = bar.costWeight3 = 10;
            }
            StockInfo::ComputeIndicators(bars);
            for (size_t i = 0; i < count; ++i)
                ASSERT_TRUE(AllFinite(bars[i])) << c.name << ", bar " << i << " of " << count;
            const ChartBar& last = bars.back();
            EXPECT_EQ(last.rsiShort, 0) << c.name;
            EXPECT_EQ(last.atr14, 0) << c.name;
            EXPECT_EQ(last.plusDi, 0) << c.name; // never written with an ATR of 0
            EXPECT_EQ(last.adx, 0) << c.name;
            if (count >= 5) {
                EXPECT_EQ(last.k, Lerp(0, bars[count - 2].k, 0.33333334f)) << c.name; // RSV 0
            }
            if (count >= 20) {
                // Equal closes have a deviation of 0, so the bands fall together on the mean,
                // which must be the price exactly.
                EXPECT_EQ(last.bollUpper2, c.price) << c.name;
                EXPECT_EQ(last.bollLower2, c.price) << c.name;
            }
            // Holds from 2 bars on because this middle line starts at the first bar's price. The
            // bond copy starts it from 0 and would still be climbing.
            EXPECT_EQ(last.keltnerMiddle, c.price) << c.name;
        }
    }
}

TEST(IndicatorsTest, SeriesTooShortAreLeftUntouched)
{
    ChartBar marked;
    marked.close = marked.high = marked.low = 10;
    marked.ma5 = marked.ema5 = marked.k = -1; // values a compute would replace

    std::vector<ChartBar> none;
    StockInfo::ComputeIndicators(none);
    StockInfo::UpdateLastBarIndicators(none);
    StockInfo::ComputeIndicators(none, IndicatorVariant::AnalyseK());
    EXPECT_TRUE(none.empty());

    std::vector<ChartBar> one { marked };
    // The default variant needs at least two bars, so both calls must leave the -1 marks standing.
    StockInfo::ComputeIndicators(one);
    StockInfo::UpdateLastBarIndicators(one);
    EXPECT_EQ(one[0].ema5, -1);
    EXPECT_EQ(one[0].ma5, -1);

    // The K-line analysis copy computes a lone bar as any first bar.
    StockInfo::ComputeIndicators(one, IndicatorVariant::AnalyseK());
    EXPECT_EQ(one[0].ema5, 10);
    EXPECT_EQ(one[0].ma5, 0);
    EXPECT_EQ(one[0].k, 0);
    EXPECT_EQ(one[0].sarTrend, 0);
    EXPECT_TRUE(AllFinite(one[0]));
}

TEST(IndicatorsTest, TwoBarsSetUpTheSarAndLeaveAveragesAtZero)
{
    std::vector<ChartBar> bars(2);
    bars[0].open = bars[0].close = 10;
    bars[0].high = 11;
    bars[0].low = 9;
    bars[1].open = bars[1].close = 10.5f;
    bars[1].high = 10.8f; // below the first high ...
    bars[1].low = 9.5f;   // ... but a higher low: rising
    StockInfo::ComputeIndicators(bars);
    EXPECT_EQ(bars[0].ema5, 10);
    EXPECT_EQ(bars[0].ema240, 10);
    EXPECT_EQ(bars[1].ma5, 0);
    EXPECT_EQ(bars[1].volMa5, 0);
    EXPECT_EQ(bars[0].sarTrend, 0);
    EXPECT_EQ(bars[1].sarTrend, 1);
    // A rising start takes the first bar's low, 9, as SAR and its high, 11, as the extreme, not
    // the newer high of 10.8. Unlike the bond copy, the factor is set at once.
    EXPECT_EQ(bars[1].sar, 9);
    EXPECT_EQ(bars[1].sarExtreme, 11);
    EXPECT_EQ(bars[1].sarFactor, 0.02f);
}

TEST(IndicatorsTest, KdStartsFromFifty)
{
    std::vector<ChartBar> bars(5);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = bars[i].high = 10 + float(i);
        bars[i].low = 9;
    }
    StockInfo::ComputeIndicators(bars);
    EXPECT_EQ(bars[3].k, 0);
    // Bar 4 is the first with five bars: (14 - 9) / (14 - 9) gives 100. K is 50 * 2/3 + 100 / 3 =
    // 66.67 and D is 50 * 2/3 + 66.67 / 3 = 55.56. The starting 50 is not stored, so bar 3 shows
    // 0.
    EXPECT_EQ(bars[4].k, 66.66667f);
    EXPECT_EQ(bars[4].d, 55.555557f);
}

TEST(IndicatorsTest, VolumesInSharesCountAsLotsForAveragesAndCostLines)
{
    std::vector<ChartBar> bars(22);
    for (size_t i = 0; i < bars.size(); ++i) {
        ChartBar& bar = bars[i];
        bar.open = bar.high = bar.low = bar.close = 25;
        bool shares = i % 2 == 0;
        bar.volumeInShares = shares;
        // 1500000 shares and 1500 lots are the same volume, so the averages must come to 1500
        // whichever way a bar counts.
        bar.volume = shares ? 1500000 : 1500;
        bar.amount = 1500.0 * 1000 * (i < 11 ? 20 : 30); // per share: 20, then 30
        bar.costWeight1 = bar.costWeight3 = 1;
        // Bar 20's line is still 0, so the repeated value on bar 21 is 0 too. Computed from the
        // weights it would be (11 * 20 + 10 * 30) / 21, about 24.76.
        bar.costWeight2 = i == 21 ? 0 : 1;
    }
    StockInfo::ComputeIndicators(bars);
    EXPECT_EQ(bars[4].volMa5, 1500);
    EXPECT_EQ(bars[21].volMa20, 1500);
    // 11 bars at 20 and 11 at 30 a share, in lots and in shares alike.
    EXPECT_FLOAT_EQ(bars[21].costLine1, 25);
    EXPECT_FLOAT_EQ(bars[21].costLine3, 25);
    EXPECT_EQ(bars[20].costLine1, 0); // first defined on bar 21
    // A bar whose second weight is 0 repeats the line before it.
    EXPECT_EQ(bars[21].costLine2, bars[20].costLine2);
}

TEST(IndicatorsTest, BarsWithoutVolumeOrWeightAddNothingToCostLines)
{
    std::vector<ChartBar> bars(22);
    for (size_t i = 0; i < bars.size(); ++i) {
        ChartBar& bar = bars[i];
        bar.open = bar.high = bar.low = bar.close = 10;
        bar.volume = i == 3 ? 0 : 100;
        bar.amount = i == 3 ? 1e12 : 100.0 * 1000 * 10; // bar 3's amount must not count
        bar.costWeight1 = 5;
        bar.costWeight3 = 0; // no weight anywhere: no line
    }
    StockInfo::ComputeIndicators(bars);
    // The other 21 bars trade at 1000000 / 100000 = 10 a share, so the line is exactly 10. Any
    // trace of bar 3's amount would move it.
    EXPECT_EQ(bars[21].costLine1, 10);
    EXPECT_EQ(bars[21].costLine3, 0);
}

TEST(IndicatorsTest, RisingSarReversesAtTheHighestHighBeforeTheBar)
{
    // Highs climb to 14 on bar 4, then bar 5 falls through the SAR.
    const float highs[] = { 10, 11, 12, 13, 14, 12 };
    const float lows[] = { 9, 10, 11, 12, 13, 8 };
    std::vector<ChartBar> bars(6);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].high = highs[i];
        bars[i].low = lows[i];
        bars[i].open = bars[i].close = (highs[i] + lows[i]) / 2;
    }
    StockInfo::ComputeIndicators(bars);
    EXPECT_EQ(bars[4].sarTrend, 1);
    EXPECT_FALSE(bars[4].sarReversal);
    EXPECT_GT(bars[4].sarFactor, 0.02f);
    // Bar 5's low of 8 turns the trend. The SAR jumps to bar 4's high of 14, the extreme restarts
    // at the bar's own low and the factor drops back to its start.
    EXPECT_EQ(bars[5].sarTrend, -1);
    EXPECT_TRUE(bars[5].sarReversal);
    EXPECT_EQ(bars[5].sar, 14);
    EXPECT_EQ(bars[5].sarExtreme, 8);
    EXPECT_EQ(bars[5].sarFactor, 0.02f);
}

TEST(IndicatorsTest, NewHighOnTheNewestBarRaisesTheFactorOnlyOnTheNextBar)
{
    // Only volumes, amounts and weights survive from the random series; the loop below replaces
    // the prices.
    std::vector<ChartBar> bars = RandomSeries(9, 40);
    for (size_t i = 0; i < bars.size(); ++i) { // a steady climb keeps the trend rising
        bars[i].low = 10 + float(i);
        bars[i].high = 12 + float(i);
        bars[i].open = bars[i].close = 11 + float(i);
    }
    StockInfo::ComputeIndicators(bars);
    ChartBar before = bars.back();
    bars.back().high += 5;
    StockInfo::UpdateLastBarIndicators(bars);
    // A bar's stored factor and extreme come from the bars before it, so raising its own high from
    // 51 to 56 changes neither.
    EXPECT_EQ(bars.back().sarFactor, before.sarFactor);
    EXPECT_EQ(bars.back().sarExtreme, before.sarExtreme);
    ChartBar next = bars.back();
    next.high += 1;
    next.low += 1;
    // The new bar's high is 57, yet its extreme must be 56, the high of the bar before. It also
    // arrives with copied outputs, which the update has to replace.
    bars.push_back(next);
    StockInfo::UpdateLastBarIndicators(bars);
    EXPECT_EQ(bars.back().sarExtreme, bars[bars.size() - 2].high);
}

} // namespace
