#pragma once

// Fixed periods of the chart kit's technical indicators.
inline int GetRsiShortPeriod() { return 3; }
inline int GetRsiLongPeriod() { return 6; }
inline int GetKdPeriod() { return 5; }
inline int GetMacdFastPeriod() { return 10; } // also the MACD signal period
inline int GetMacdSlowPeriod() { return 20; }
inline int GetBreakoutLookback() { return 2; }

// Fixed constants of the indicator formulas that the chart kit and the big
// K-line screens share.
namespace indicatorconst {
constexpr float kKdWeight = 0.33333334f; // 1/3
constexpr float kKdStart = 50;
constexpr float kKeltnerWeight = 0.18181819f; // 2/11
constexpr float kSarStep = 0.02f;
constexpr float kSarMaximum = 0.2f;
constexpr float kBreakoutHighStart = -99999;
constexpr float kBreakoutLowStart = 99999;
constexpr float kKdHighStart = 0;
constexpr float kKdLowStart = 9999999;
} // namespace indicatorconst
