#include "globalfunc/ChartScale.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int64_t RoundUpToMultiple(int64_t v, int64_t step) { return (v + step - 1) / step * step; }
int64_t RoundDownToMultiple(int64_t v, int64_t step) { return v / step * step; }

// The smallest unit 10, 100, ... for which c / unit is at most 99.
int64_t ScaleUnit(int64_t c)
{
    int64_t unit = 10;
    while (c / unit > 99)
        unit *= 10;
    return unit;
}

int ClampToInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v); }

// A nice span for x past the step table: the next multiple of the power of
// ten just below x (x / unit below 10), so one fifth of it is a round step.
// In double: a float span reaches far past any integer.
double NiceSpanPastTheTable(double x)
{
    double unit = 10;
    while (x / unit >= 10)
        unit *= 10;
    return (std::floor(x / unit) + 1) * unit;
}

} // namespace

int AxisStepForRange(float x)
{
    static const struct {
        float limit;
        int step;
    } kSteps[] = {
        { 5, 1 }, { 10, 2 }, { 20, 4 }, { 30, 6 }, { 50, 10 }, { 100, 20 }, { 200, 40 },
        { 300, 60 }, { 500, 100 }, { 1000, 200 }, { 2000, 400 }, { 3000, 600 }, { 5000, 1000 }, { 10000, 2000 },
    };
    if (std::isnan(x))
        return 1;
    for (const auto& row : kSteps)
        if (row.limit > x)
            return row.step;
    // Past 1e10 a fifth of the nice span no longer fits an int: such a span
    // (and an infinite one) takes the largest step, and callers keep their
    // figures within 32 bits.
    if (!(x < kLargestStepSpan))
        return kLargestAxisStep;
    return int(NiceSpanPastTheTable(double(x)) / 5);
}

float AxisSpanForValue(float v)
{
    float x = v * 1.1f;
    if (x < 5) {
        if (x < 0.05f)
            return 0.05f;
        if (x < 0.1f)
            return 0.1f;
        if (x < 0.5f)
            return 0.5f;
        if (x < 1)
            return 1;
        return float(int(x + 1));
    }
    if (!std::isfinite(v))
        return 5;
    if (x < 10000)
        return 5.0f * float(AxisStepForRange(x));
    // A value near the float's limit passes it once widened: widen in double.
    const double wide = std::isfinite(x) ? double(x) : double(v) * 1.1;
    return float(std::min(NiceSpanPastTheTable(wide), double(FLT_MAX)));
}

int RoundScaleUp(int a, int step)
{
    if (step <= 0)
        step = 1;
    if (a <= 0)
        return step;
    int64_t c = int64_t(a) * 11 / 10;
    if (a < 91)
        return int(RoundUpToMultiple(c == a ? c + 1 : c, step));
    int64_t unit = ScaleUnit(c);
    return ClampToInt(RoundUpToMultiple(c / unit, step) * unit);
}

int RoundScaleDown(int a, int step)
{
    if (step <= 0)
        step = 1;
    if (a <= 0)
        return 0;
    int64_t c = int64_t(a) * 9 / 10;
    if (a < 112)
        return int(RoundDownToMultiple(c, step));
    int64_t unit = ScaleUnit(c);
    return ClampToInt(RoundDownToMultiple(c / unit, step) * unit);
}

float RoundToDecimals(int n, float x)
{
    if (n < 0)
        return x;
    float scale = 1;
    for (int i = 0; i < n && i < 38; ++i)
        scale *= 10;
    // Single precision, as the charts' figures are.
    float r = std::trunc(std::fabs(x) * scale + 0.5f);
    float result = r / scale;
    return x < 0 ? -result : result;
}

int CeilToInt(double x)
{
    if (!(std::fabs(x) < 2147483647.0))
        return std::isnan(x) ? 0 : x > 0 ? INT_MAX : INT_MIN;
    double whole = std::trunc(x);
    if (x > 0 && float(x - whole) > 0)
        return int(whole) + 1;
    return int(whole);
}

