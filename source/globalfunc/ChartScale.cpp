#include "globalfunc/ChartScale.h"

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
    for (const auto& row : kSteps)
        if (row.limit > x)
            return row.step;
    if (!(x < 1e10f)) // not a number, or too large for any unit below
        return 1;
    int64_t n = int64_t(x);
    for (int64_t unit = 10; unit <= 100000000; unit *= 10)
        if (n / unit <= 9)
            return int((n / unit + 1) * unit / 5);
    return 1;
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
    return 5.0f * float(AxisStepForRange(x));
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

