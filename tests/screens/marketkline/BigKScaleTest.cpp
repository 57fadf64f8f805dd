// The K-line, minute and realtime scales on small windows of bars.
#include "screens/marketkline/BigKScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds small hand-made bar lists to the scale functions and checks the ranges, marks and labels
// they write into a caller's scale object. Tests that need particular prices build their bars with
// this helper, while the futures test fills its own bar type to reach the other overloads. Because
// the functions write only the fields they have data for, several tests preset a field or reuse a
// scale to tell a value that was kept from one that was computed.
BigKBar Priced(float open, float high, float low, float close, double amount = 1)
{
    BigKBar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    // The default amount of 1 keeps a bar countable: a window whose amounts are all zero gets no
    // new volume maximum or high and low marks.
    b.amount = amount;
    return b;
}

TEST(BigKScale, PriceSpanFromTheLadder)
{
    struct Case {
        float low, high, top, bottom;
    } cases[] = {
        { 100, 100, 100.025f, 99.975f }, // span 0.05
        { 100, 140, 145, 95 },           // 40 -> 50
        { 100, 103, 103.5f, 99.5f },     // 3 -> 4
    };
    // The widened span is centred on the middle of the window's range: 100 to 140 has its middle
    // at 120, and half of 50 on each side gives 145 and 95.
    for (const Case& c : cases) {
        std::vector<BigKBar> bars = { Priced(c.low, c.high, c.low, c.high) };
        bigk::KScale scale;
        bigk::ComputeKScale(bars, 0, 1, {}, scale);
        EXPECT_FLOAT_EQ(scale.priceTop, c.top) << c.high - c.low;
        EXPECT_FLOAT_EQ(scale.priceBottom, c.bottom) << c.high - c.low;
    }
}

TEST(BigKScale, VolumeMaximumAndMarks)
{
    std::vector<BigKBar> bars = { Priced(10, 12, 9, 11, 12.7), Priced(10, 12, 8, 11, 3.2),
                                  Priced(10, 11, 8, 10, 1) };
    bigk::KScale scale;
    bigk::ComputeKScale(bars, 0, 3, {}, scale);
    EXPECT_EQ(scale.volumeMax, 16); // 12.7 -> 13 -> 16
    EXPECT_EQ(scale.highBarIndex, 0); // ties keep the earlier bar
    EXPECT_EQ(scale.lowBarIndex, 1);
    // The amount is truncated before one is added, so 15.5 becomes 15, then 16, which is already a
    // multiple of 4.
    bars[0].amount = 15.5; // 16 stays 16
    bigk::ComputeKScale(bars, 0, 3, {}, scale);
    EXPECT_EQ(scale.volumeMax, 16);

    // No amount at all: volume and marks keep their values.
    for (BigKBar& b : bars)
        b.amount = 0;
    // 7 lies outside the three bars, so it can survive only if the call leaves the mark alone; a
    // fresh search would give 0.
    scale.highBarIndex = 7;
    bigk::ComputeKScale(bars, 0, 3, {}, scale);
    EXPECT_EQ(scale.volumeMax, 16);
    EXPECT_EQ(scale.highBarIndex, 7);
}

TEST(BigKScale, SubChartScales)
{
    std::vector<BigKBar> bars;
    const float atr[] = { 150, 220, 180 };
    const float bias[] = { -1.2f, 3.7f, 0 };
    const float signal[] = { -2, 1, 0 }, dif[] = { -3, 5, 0 };
    const float plusDi[] = { 10, 30, 20 }, minusDi[] = { 5, 25, 10 }, adx[] = { 12, 20, 0 };
    for (int i = 0; i < 3; ++i) {
        BigKBar b = Priced(10, 11, 9, 10);
        b.atr14 = atr[i];
        b.bias20 = bias[i];
        b.macdSignal = signal[i];
        // The oscillator is stored as the difference from the signal, so the scale has to add the
        // two back. In the second bar 4 + 1 gives 5, a maximum that neither series reaches alone.
        b.macdOsc = dif[i] - signal[i];
        b.plusDi = plusDi[i];
        b.minusDi = minusDi[i];
        b.adx = adx[i];
        bars.push_back(b);
    }
    bigk::KScale scale;
    bigk::ComputeKScale(bars, 0, 3, {}, scale);
    EXPECT_FLOAT_EQ(scale.atrMax, 260);
    EXPECT_FLOAT_EQ(scale.atrMin, 60);
    // The largest distance from zero, 3.7, rounds up to 4 and is used on both sides, which keeps
    // zero in the middle of the pane.
    EXPECT_FLOAT_EQ(scale.biasMax, 4);
    EXPECT_FLOAT_EQ(scale.biasMin, -4);
    EXPECT_FLOAT_EQ(scale.macdMax, 5);
    EXPECT_FLOAT_EQ(scale.macdMin, -5);
    EXPECT_FLOAT_EQ(scale.dmiMax, 30);
    // The last bar's adx of 0 is not counted, otherwise the minimum would be 0 and not the 5 of
    // the first minusDi.
    EXPECT_FLOAT_EQ(scale.dmiMin, 5);
    EXPECT_FLOAT_EQ(scale.kdMax, 110);
    EXPECT_FLOAT_EQ(scale.rsiMax, 100);
}

TEST(BigKScale, OverlaysWidenThePriceRangeOnlyWhenOn)
{
    std::vector<BigKBar> bars = { Priced(100, 110, 90, 105) };
    bars[0].boll2Upper = 130;
    bars[0].boll2Lower = 70;
    bars[0].sar = 0; // no SAR: not counted
    bigk::KScale off, on;
    bigk::ComputeKScale(bars, 0, 1, {}, off);
    bigk::OverlaySwitches switches;
    switches.boll2 = true;
    switches.sar = true;
    bigk::ComputeKScale(bars, 0, 1, switches, on);
    EXPECT_LT(off.priceTop, 130);
    EXPECT_GT(on.priceTop, 130);
    EXPECT_LT(on.priceBottom, 70);
    // With the SAR switch on, a counted zero would pull the bottom down to 0 or lower.
    EXPECT_GT(on.priceBottom, 0);
}

TEST(BigKScale, MinuteMarksSkipTheFirstVisibleBar)
{
    // The first bar holds both extremes, 20 and 5, so the marks land on 15 and 8 only if it is
    // skipped.
    std::vector<BigKBar> bars = { Priced(10, 20, 5, 10), Priced(10, 12, 8, 10), Priced(10, 15, 9, 10) };
    bigk::KScale scale;
    // A preset value shows that the minute scale leaves the institutional fields as they were.
    scale.foreignMax = 42;
    bigk::ComputeMinuteKScale(bars, 0, 3, {}, scale);
    EXPECT_EQ(scale.highBarIndex, 2);
    EXPECT_EQ(scale.lowBarIndex, 1);
    EXPECT_EQ(scale.volumeMax, 4); // amounts of 1 truncate to 1 -> 4
    EXPECT_EQ(scale.foreignMax, 42);
}

TEST(BigKScale, EmptyListChangesNothing)
{
    bigk::KScale scale;
    // Presets such as this 9 would be overwritten if an empty list were scaled as though it held
    // bars.
    scale.priceTop = 9;
    const std::vector<BigKBar> none;
    const std::vector<FutureBigKBar> noFutures;
    bigk::ComputeKScale(none, 0, 0, {}, scale);
    bigk::ComputeMinuteKScale(none, 0, 0, {}, scale);
    bigk::ComputeKScale(noFutures, 0, 0, {}, scale);
    bigk::ComputeMinuteKScale(noFutures, 0, 0, {}, scale);
    EXPECT_EQ(scale.priceTop, 9);
    bigk::RealtimeScale realtime;
    realtime.realtimeTop = 3;
    bigk::BuildRealtimeScale(none, 100, 450, 200, realtime);
    bigk::BuildRealtimeScale(noFutures, 100, 450, 200, realtime);
    EXPECT_EQ(realtime.realtimeTop, 3);
}

// The futures bars scale their volume pane in contracts (their volume and
// volume averages) and leave the institutional scales alone.
TEST(BigKScale, FuturesBarsScaleContracts)
{
    std::vector<FutureBigKBar> bars(3);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].open = bars[i].close = 100 + float(i);
        bars[i].high = 101 + float(i);
        bars[i].low = 99 + float(i);
        bars[i].volume = 10 * int32_t(i + 1) + 2; // 12, 22, 32
        // 45 is above all three volumes, so the average decides the maximum as soon as its switch
        // is on, and has no effect before.
        bars[i].volumeMa5 = 45;
    }
    bigk::OverlaySwitches overlays;
    bigk::KScale scale;
    bigk::ComputeKScale(bars, 0, 3, overlays, scale);
    EXPECT_EQ(scale.volumeMax, 36); // 32 + 1, rounded up to a multiple of 4
    EXPECT_EQ(scale.highBarIndex, 2);
    EXPECT_EQ(scale.lowBarIndex, 0);
    EXPECT_EQ(scale.foreignMax, 0);
    overlays.shortAverages = true;
    bigk::ComputeKScale(bars, 0, 3, overlays, scale);
    // 45 + 1 is 46, rounded up to 48.
    EXPECT_EQ(scale.volumeMax, 48);
    bigk::KScale minute;
    bigk::ComputeMinuteKScale(bars, 0, 3, {}, minute);
    EXPECT_EQ(minute.volumeMax, 32); // no step past the maximum
    EXPECT_EQ(minute.lowBarIndex, 1); // the first visible bar takes no part

    bigk::RealtimeScale realtime;
    bigk::BuildRealtimeScale(bars, 100, 450, 200, realtime);
    EXPECT_EQ(realtime.realtimeAmountMax, 32);
    EXPECT_EQ(realtime.realtimeHighIndex, 2);
}

TEST(BigKScale, RealtimeCentredOnTheReference)
{
    std::vector<BigKBar> minutes = { Priced(100, 101.5f, 99.8f, 101) };
    bigk::RealtimeScale scale;
    // The arguments after the bars are the reference price, the width and the height. The farthest
    // move, 1.5 % up, rounds to 2 %, giving 98 to 102 around 100.
    bigk::BuildRealtimeScale(minutes, 100, 450, 200, scale);
    EXPECT_FLOAT_EQ(scale.realtimeTop, 102);
    EXPECT_FLOAT_EQ(scale.realtimeBottom, 98);
    // Stops the test here if labels are missing, since the loop below indexes all five.
    ASSERT_EQ(scale.realtimePriceLabels.size(), 5u);
    const char* texts[] = { "102.00", "101.00", "100.00", "99.00", "98.00" };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scale.realtimePriceLabels[i].text, texts[i]);
        EXPECT_EQ(scale.realtimePriceLabels[i].position, 50 * i);
    }
    ASSERT_EQ(scale.realtimeTimeLabels.size(), 6u);
    const char* hours[] = { "09", "10", "11", "12", "13", "" };
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(scale.realtimeTimeLabels[k].text, hours[k]);
        // 450 pixels cover four and a half hours at 100 an hour, so the last, textless label sits
        // at 450, half a step after 13.
        EXPECT_EQ(scale.realtimeTimeLabels[k].position, 100 * k - (k == 5 ? 50 : 0));
    }

    // A move of 0.4 %: one percent each side.
    minutes = { Priced(100, 100.4f, 99.9f, 100) };
    bigk::BuildRealtimeScale(minutes, 100, 450, 200, scale);
    EXPECT_FLOAT_EQ(scale.realtimeTop, 101);
    EXPECT_FLOAT_EQ(scale.realtimeBottom, 99);
}

TEST(BigKScale, RealtimeWithoutARangeStillHasASpan)
{
    // Neither bar moves from the reference, so the one percent minimum alone keeps top and bottom
    // apart.
    std::vector<BigKBar> minutes = { Priced(100, 100, 100, 100), Priced(100, 100, 100, 100) };
    bigk::RealtimeScale scale;
    bigk::BuildRealtimeScale(minutes, 100, 450, 200, scale);
    EXPECT_GT(scale.realtimeTop, scale.realtimeBottom);
    EXPECT_FLOAT_EQ(scale.realtimeTop, 101);
    EXPECT_FLOAT_EQ(scale.realtimeBottom, 99);
    EXPECT_EQ(scale.realtimePriceLabels[4].position, 200);
}

} // namespace
