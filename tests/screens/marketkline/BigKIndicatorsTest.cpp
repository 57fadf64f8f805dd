// The big K-line indicator set against values worked out independently
// (BigKReference.inc, made by bigk_reference.py), hand tables for the small
// cases, and the last-bar pass against a full pass.
#include "screens/marketkline/BigKIndicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

#include "BigKReference.inc"

using Bars = std::vector<BigKBar>;

// Builds bar series, runs the bigk passes over them and reads the results back from the same
// records, since the indicators are written into the bars themselves. The series come from the
// reference arrays, from short hand-made lists or from a random walk. ATR10 is the exception: it
// lives in a separate vector with one entry per bar, which the full pass fills and the last-bar
// pass takes over. A full pass therefore has to come before any last-bar pass on the same bars.
// Zero stands for an indicator that has too few bars behind it.
Bars ReferenceBars()
{
    Bars bars;
    for (size_t i = 0; i < sizeof kRefBars / sizeof kRefBars[0]; ++i) {
        BigKBar b;
        b.open = kRefBars[i][0];
        b.high = kRefBars[i][1];
        b.low = kRefBars[i][2];
        b.close = kRefBars[i][3];
        b.amount = kRefAmounts[i];
        bars.push_back(b);
    }
    return bars;
}

// Sets the four prices only; a test that depends on the amount assigns it afterwards.
BigKBar Bar(float open, float high, float low, float close)
{
    BigKBar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    return b;
}

// Runs the full pass in place and drops the ATR10 vector, so it suits tests that do not go on to a
// last-bar pass.
void Full(Bars& bars, int32_t edition = 0)
{
    std::vector<float> atr10;
    bigk::ComputeIndicators(bars, atr10, { edition });
}

TEST(BigKIndicators, MatchTheIndependentReference)
{
    Bars bars = ReferenceBars();
    Full(bars);
    Bars edition2 = ReferenceBars();
    // A second copy of the same bars, because the edition changes values written into the record;
    // the table below takes only ema23 from it.
    Full(edition2, bigk::kEditionSimpleEmaWeight);
    // Maps the field names used in the reference rows to readers of the computed bars. The lambdas
    // hold references to both vectors, which must not be replaced or shortened before the loop
    // ends.
    const std::map<std::string, std::function<float(int)>> fields = {
        { "ma5", [&](int i) { return bars[i].ma5; } },
        { "ma20", [&](int i) { return bars[i].ma20; } },
        { "ma240", [&](int i) { return bars[i].ma240; } },
        { "amountMa5", [&](int i) { return bars[i].amountMa5; } },
        { "amountMa20", [&](int i) { return bars[i].amountMa20; } },
        { "amountMa240", [&](int i) { return bars[i].amountMa240; } },
        { "boll1Upper", [&](int i) { return bars[i].boll1Upper; } },
        { "boll2Lower", [&](int i) { return bars[i].boll2Lower; } },
        { "rsi3", [&](int i) { return bars[i].rsi3; } },
        { "rsi6", [&](int i) { return bars[i].rsi6; } },
        { "kdK", [&](int i) { return bars[i].kdK; } },
        { "kdD", [&](int i) { return bars[i].kdD; } },
        { "ema23", [&](int i) { return bars[i].ema23; } },
        { "ema23Edition2", [&](int i) { return edition2[i].ema23; } },
        { "macdOsc", [&](int i) { return bars[i].macdOsc; } },
        { "atr14", [&](int i) { return bars[i].atr14; } },
        { "keltnerUpper", [&](int i) { return bars[i].keltnerUpper; } },
    };
    for (const RefValue& ref : kRefValues) {
        auto it = fields.find(ref.field);
        // An unknown name stops the test instead of being skipped, so a field added to the
        // reference rows needs an entry in the map.
        ASSERT_NE(it, fields.end()) << ref.field;
        // Exact comparison without tolerance: even reordering the float operations in an indicator
        // can change the last bit and fail here.
        EXPECT_EQ(it->second(ref.bar), ref.value) << ref.field << " at bar " << ref.bar;
    }
}

TEST(BigKIndicators, OneBar)
{
    Bars bars = { Bar(10, 12, 9, 11) };
    bars[0].amount = 5;
    Full(bars);
    const BigKBar& b = bars[0];
    // The EMA starts from the first close and so has a value at once, while the windowed averages
    // stay 0 until their window is full.
    EXPECT_EQ(b.ema23, 11);
    EXPECT_EQ(b.ma5, 0);
    EXPECT_EQ(b.amountMa5, 0);
    EXPECT_EQ(b.rsi3, 0);
    EXPECT_EQ(b.kdK, 0);
    EXPECT_EQ(b.boll1Upper, 0);
    EXPECT_EQ(b.macdSignal, 0);
    EXPECT_EQ(b.macdOsc, 0);
    EXPECT_EQ(b.sarTrend, 0);
    EXPECT_EQ(b.bias20, 0);
}

TEST(BigKIndicators, FiveBarsKdSeedAndRsiStart)
{
    // Closes 10, 11, 10, 12, 13; highs +1, lows -1.
    Bars bars;
    for (float c : { 10.f, 11.f, 10.f, 12.f, 13.f })
        bars.push_back(Bar(c, c + 1, c - 1, c));
    Full(bars);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bars[i].ma5, 0) << i;
    // The five closes add up to 56, and 56 / 5 = 11.2; the bars before have no full window and
    // keep 0.
    EXPECT_FLOAT_EQ(bars[4].ma5, 11.2f);
    // KD on bar 4: highest 14, lowest 9, RSV = (13 - 9) / 5 x 100 = 80;
    // K = 50 + (80 - 50) / 3 = 60, D = 50 + (60 - 50) / 3.
    EXPECT_FLOAT_EQ(bars[4].kdK, 60.0f);
    EXPECT_FLOAT_EQ(bars[4].kdD, 53.333336f);
    EXPECT_EQ(bars[3].kdK, 0);
    // RSI3 on bar 3 from the changes +1, -1, +2: gain 1, loss 1/3 -> 75.
    EXPECT_EQ(bars[2].rsi3, 0);
    EXPECT_FLOAT_EQ(bars[3].rsi3, 75.0f);
    // Five bars give only four changes, too few for the six that RSI6 starts from.
    for (const BigKBar& b : bars)
        EXPECT_EQ(b.rsi6, 0);
}

TEST(BigKIndicators, FlatWindowsAndNoMoves)
{
    Bars bars(8, Bar(50, 50, 50, 50));
    Full(bars);
    // RSV 0 when highest equals lowest: K and D fall from 50.
    EXPECT_FLOAT_EQ(bars[4].kdK, 50 * (1 - 0.33333334f));
    // Each further flat bar takes another third off K: 33.3 on bar 4, then 22.2, 14.8 and about
    // 9.9 on bar 7.
    EXPECT_LT(bars[7].kdK, bars[4].kdK);
    // No change over the seed window: RSI 0.
    EXPECT_EQ(bars[3].rsi3, 0);
    // Eight bars give seven changes, so the window of six is full here; the 0 comes from gain and
    // loss both being 0, where a plain division would yield NaN.
    EXPECT_EQ(bars[7].rsi6, 0);
    // True range 0 and previous ATR 0: DI and ADX keep the zeros.
    EXPECT_EQ(bars[5].plusDi, 0);
    EXPECT_EQ(bars[5].adx, 0);
}

TEST(BigKIndicators, EqualUpAndDownMovesGiveNoDirectionalMovement)
{
    // The high rises from 12 to 13 and the low falls from 8 to 7. With a tie neither side wins, so
    // both movements are 0 rather than 1.
    Bars bars = { Bar(10, 12, 8, 10), Bar(10, 13, 7, 10) }; // up 1, down 1
    const bigk::DmPair raw = bigk::RawDirectionalMovement(bars, 1);
    EXPECT_EQ(raw.plus, 0);
    EXPECT_EQ(raw.minus, 0);
}

TEST(BigKIndicators, KeltnerAndSarOnTheFirstBars)
{
    Bars bars = { Bar(10, 12, 8, 11), Bar(9, 11, 7, 8), Bar(8, 9, 6, 7) };
    Full(bars);
    // The weighted price of bar 1, (16 + 11 + 7) / 4 = 8.5. It also seeds the base of bar 0, whose
    // own prices would give 10.5.
    const float p1 = (2 * 8.0f + 11 + 7) * 0.25f;
    EXPECT_EQ(bars[0].keltnerUpper, 0);
    EXPECT_EQ(bars[0].keltnerBase, p1);
    EXPECT_EQ(bars[1].keltnerMiddle, p1);
    // Bar 1 lies wholly below bar 0: a falling trend from bar 0's high.
    EXPECT_EQ(bars[1].sarTrend, -1);
    EXPECT_EQ(bars[1].sar, 12);
    EXPECT_FLOAT_EQ(bars[1].sarFactor, 0.02f);
    // Bar 0 has no earlier bar to show a direction, so the trend starts on bar 1 and nothing is
    // written back.
    EXPECT_EQ(bars[0].sarTrend, 0);
    EXPECT_EQ(bars[0].sar, 0);
}

TEST(BigKIndicators, BiasIsFiniteBeforeTheAverage)
{
    Bars bars = ReferenceBars();
    bars.resize(25);
    Full(bars);
    // Bars 0 to 18 have fewer than 20 closes, so their average is still 0; dividing by it would
    // give an infinity or NaN.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(bars[i].bias20, 0) << i;
    for (const BigKBar& b : bars)
        EXPECT_TRUE(std::isfinite(b.bias20));
    EXPECT_NE(bars[20].bias20, 0);
}

// Every indicator field of the record, compared bit for bit.
void ExpectSameIndicators(const BigKBar& a, const BigKBar& b, bool exceptSarReversal, const std::string& where)
{
    // The averages live partly in the shared record: one member type for all.
    for (float BigKBar::* m : std::initializer_list<float BigKBar::*> {
             &BigKBar::ma5, &BigKBar::ma10, &BigKBar::ma20, &BigKBar::ma60, &BigKBar::ma120, &BigKBar::ma240,
             &BigKBar::amountMa5, &BigKBar::amountMa10, &BigKBar::amountMa20, &BigKBar::amountMa60,
             &BigKBar::amountMa120, &BigKBar::amountMa240, &BigKBar::ema23 })
        EXPECT_EQ(a.*m, b.*m) << where;
    // EXPECT_EQ allows no tolerance on floats, and it also fails when both sides are NaN.
    EXPECT_EQ(a.macdFastEma, b.macdFastEma) << where;
    EXPECT_EQ(a.macdSlowEma, b.macdSlowEma) << where;
    EXPECT_EQ(a.macdSignal, b.macdSignal) << where;
    EXPECT_EQ(a.macdOsc, b.macdOsc) << where;
    // Deducing one type with auto requires all these members to be declared in the same class. A
    // field moved to the shared record would no longer compile here and belongs in the typed list
    // above.
    for (auto m : { &BigKBar::rsi3, &BigKBar::rsi3Gain, &BigKBar::rsi3Loss, &BigKBar::rsi6, &BigKBar::rsi6Gain,
                    &BigKBar::rsi6Loss, &BigKBar::kdK, &BigKBar::kdD, &BigKBar::boll1Upper, &BigKBar::boll1Lower,
                    &BigKBar::boll2Upper, &BigKBar::boll2Lower, &BigKBar::keltnerUpper, &BigKBar::keltnerMiddle,
                    &BigKBar::keltnerLower, &BigKBar::keltnerBase, &BigKBar::atr14, &BigKBar::plusDm14,
                    &BigKBar::minusDm14, &BigKBar::plusDi, &BigKBar::minusDi, &BigKBar::adx, &BigKBar::sarExtreme,
                    &BigKBar::sarFactor, &BigKBar::bias20 })
        EXPECT_EQ(a.*m, b.*m) << where;
    EXPECT_EQ(a.sar, b.sar) << where;
    EXPECT_EQ(a.sarTrend, b.sarTrend) << where;
    // A mark set by an earlier merge may outlast the prices that caused it, which a full pass over
    // the final prices would not show.
    if (!exceptSarReversal) {
        EXPECT_EQ(a.sarReversal, b.sarReversal) << where;
    }
    EXPECT_EQ(a.breakout, b.breakout) << where;
}

TEST(BigKIndicators, LastBarPassEqualsAFullPassOnRandomSeries)
{
    // The fixed seed repeats the same series on each run with a given standard library, so a
    // failure's series and merge numbers can be found again.
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> step(-40, 40), wick(0, 30), amount(100, 3000);
    for (int series = 0; series < 20; ++series) {
        Bars bars;
        std::vector<float> atr10;
        // Lengths from 1 to 300 cover series too short for any average as well as ones that fill
        // the 240-bar window.
        const int count = 1 + int(random() % 300);
        float price = 10000;
        for (int i = 0; i < count; ++i) {
            const float open = price + step(random), close = open + step(random);
            // The wicks are added outside the larger and smaller of open and close, so high and
            // low enclose both whichever wick is drawn first.
            BigKBar b = Bar(open, std::max(open, close) + wick(random), std::min(open, close) - wick(random), close);
            b.amount = amount(random);
            bars.push_back(b);
            price = close;
        }
        bigk::ComputeIndicators(bars, atr10, {});
        // Merges into the last bar, each followed by the last-bar pass; a
        // new bar now and then, as a new day's quote appends one.
        for (int merge = 0; merge < 6; ++merge) {
            // Only the bars grow here; atr10 stays one entry short, and the last-bar pass has to
            // add the missing one.
            if (merge == 3) {
                bars.push_back(Bar(price, price + 5, price - 5, price));
                bars.back().amount = amount(random);
            }
            // Taken after the possible push_back, which may move the vector's storage and leave an
            // earlier reference dangling.
            BigKBar& last = bars.back();
            last.close += step(random);
            // High and low only ever widen to take in the moved close, as they do when quotes are
            // merged into a running bar.
            last.high = std::max(last.high, last.close);
            last.low = std::min(last.low, last.close);
            last.amount += 10;
            bigk::UpdateLastBarIndicators(bars, atr10, {});
            // The copy still carries the indicators just updated, so the full pass must overwrite
            // them instead of building on them.
            Bars full = bars;
            std::vector<float> fullAtr10;
            bigk::ComputeIndicators(full, fullAtr10, {});
            // The two stated exceptions: a reversal stays marked, and a bar
            // whose ATR14 is 0 keeps its DI and ADX (never the case here).
            ExpectSameIndicators(bars.back(), full.back(), true,
                                 "series " + std::to_string(series) + " merge " + std::to_string(merge));
            // Compared separately because ATR10 is not a field of the bar; an error here would
            // carry over into the next merge.
            EXPECT_EQ(atr10.back(), fullAtr10.back());
        }
    }
}

TEST(BigKIndicators, LastBarPassWithoutKeptAtr10WorksItOut)
{
    Bars bars = ReferenceBars();
    bars.resize(40);
    Bars full = bars;
    std::vector<float> kept;
    bigk::ComputeIndicators(full, kept, {});
    std::vector<float> none;
    bigk::ComputeIndicators(bars, none, {});
    // The bars keep their computed fields and only the vector is lost, as for a caller that did
    // not store it.
    none.clear();
    bigk::UpdateLastBarIndicators(bars, none, {});
    EXPECT_EQ(bars.back().keltnerUpper, full.back().keltnerUpper);
    // The whole vector must be rebuilt, 40 entries for 40 bars, not just the last entry, so that
    // later passes can continue from it.
    EXPECT_EQ(none.size(), bars.size());
}

} // namespace
