#pragma once

// Nice axis spans and grid steps for charts, and the small numeric steps of
// the indicator formulas.

// Grid step for a value span: one fifth of a nice span (an axis has five
// steps). 1 for spans it cannot place (none, negative, not a number); a
// span of kLargestStepSpan and more (infinite too) takes kLargestAxisStep.
// Five steps can pass INT_MAX: callers multiply them in 64 bits.
int AxisStepForRange(float span);
constexpr float kLargestStepSpan = 1e10f;
constexpr int kLargestAxisStep = 2000000000;
// A nice axis span at least 1.1 times the value; 5 for a value that is
// infinite or no number.
float AxisSpanForValue(float value);
// Scale top and bottom around a value, on multiples of `step` (charts pass 4).
int RoundScaleUp(int value, int step);
int RoundScaleDown(int value, int step);

// Rounded half away from zero to that many decimals (unchanged for negative
// `decimals`).
float RoundToDecimals(int decimals, float value);
// Smallest integer not below the value.
int CeilToInt(double value);
// (value - previous) x weight + previous. Inline: the indicator package
// runs them a dozen times a bar.
inline float Lerp(float value, float previous, float weight) { return (value - previous) * weight + previous; }
// value / n + (n - 1) x previous / n.
inline float SmoothedAverage(float value, float previous, float n) { return value / n + (n - 1) * previous / n; }
