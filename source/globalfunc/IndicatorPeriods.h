#pragma once

// Fixed periods of the chart kit's technical indicators.
inline int GetRsiShortPeriod() { return 3; }
inline int GetRsiLongPeriod() { return 6; }
inline int GetKdPeriod() { return 5; }
inline int GetMacdFastPeriod() { return 10; } // also the MACD signal period
inline int GetMacdSlowPeriod() { return 20; }
inline int GetBreakoutLookback() { return 2; }
