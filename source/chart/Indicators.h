#pragma once

#include "chart/ChartBar.h"

// How a screen's own copy of the indicators differs from the shared one.
struct IndicatorVariant {
    // Also compute a series of a single bar (it gets a first bar's values).
    bool singleBar { false };
    // BIAS measures close against this moving average (5 or 20 bars).
    int biasPeriod { 20 };
    // Breakout after ema23 instead of before it (the values are the same).
    bool breakoutAfterEma23 { false };
    // RSI over N starts from the first N - 1 changes (still divided by N)
    // instead of the first N.
    bool rsiSeedOneShort { false };
    // Compute the EMA5 .. EMA240 of the close (EMA23 always runs).
    bool closeEmas { true };
    // Keltner's first middle line starts from 0 instead of the typical price
    // (the bar before still gets the typical price as its state).
    bool keltnerFromZero { false };
    // The SAR set-up bar starts with the step as its factor (else with 0).
    bool sarSetUpFactor { true };

    // The K-line analysis screen's copy.
    static IndicatorVariant AnalyseK() { return { true, 5, true }; }
    // The Kortiva and bond induction screens' copy: AnalyseK's with the
    // shorter RSI seed.
    static IndicatorVariant ShortRsiSeed() { return { true, 5, true, true }; }
    // The bond chart screens' copy: ShortRsiSeed's without the close EMAs,
    // with Keltner from 0 and a SAR set-up without factor.
    static IndicatorVariant Bond() { return { true, 5, true, true, false, true, false }; }
};

// Every indicator of every bar, oldest first. A series of fewer than 2 bars
// (fewer than 1 with singleBar) is left untouched.
void ComputeIndicators(const ChartBarSeries& bars, const IndicatorVariant& variant = {});
// The newest bar only, from the state fields of the bar before it; gives
// exactly what ComputeIndicators gives that bar over the same series.
void UpdateLastBarIndicators(const ChartBarSeries& bars, const IndicatorVariant& variant = {});
