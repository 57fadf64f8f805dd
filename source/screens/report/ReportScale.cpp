/*
 * Builds the period labels of the report charts, fits axis limits to the values in view and works
 * out which periods a chart shows. Values enter a Range through Take, FitScale widens that range
 * to whole steps, and MakeTicks turns the result into labels with pixel offsets. The windows are
 * independent of the scales: ZoomWindow derives a new one from the old one, which DefaultWindow
 * can supply.
 */
#include "screens/report/ReportScale.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace report_scale {

namespace {

constexpr int32_t kAmountUnitText = 36;
constexpr size_t kTickChars = 30;
// The most intervals an axis is drawn with, and how many a range wider than
// the step table is cut into.
constexpr int64_t kMostIntervals = 50;
constexpr int64_t kWideIntervals = 5;

// The integer part of a limit, clamped to the 32-bit range first.
int64_t TruncatedLimit(float value)
{
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    // Converting NaN or an out-of-range float to an integer is undefined, so both are dealt with
    // before the cast.
    if (!std::isfinite(value))
        return 0;
    return int64_t(std::clamp(double(value), lo, hi));
}

} // namespace

std::string QuarterLabel(const std::string& performanceLabel)
{
    if (performanceLabel.size() < 6)
        return performanceLabel;
    std::string label;
    // Appended piece by piece, because adding two chars would sum their codes.
    label += performanceLabel[5];
    label += 'Q';
    label += performanceLabel.substr(2, 2);
    return label;
}

std::string DividendQuarterLabel(int32_t quarter, const std::string& yearLabel)
{
    return std::to_string(quarter) + "Q" + (yearLabel.size() > 2 ? yearLabel.substr(2) : std::string());
}

void Range::Take(double value)
{
    if (!std::isfinite(value))
        return;
    // Both ends are tested separately because a fresh range is inverted: a first value of 7 has to
    // become max and min at once.
    if (value > double(max))
        max = float(value);
    if (value < double(min))
        min = float(value);
}

FitResult FitScale(Range range, Fit fit, bool fallback)
{
    FitResult result;
    float mn = range.min, mx = range.max;
    // Catches a range that took no value, whose max is still below its min, and one with a single
    // distinct value. It runs before zero is included, so a lone 5 stays without spread.
    if (!(mx - mn > 0)) {
        if (fallback) {
            result.fitted = true;
            result.top = 1;
            result.bottom = 0;
            result.step = 1;
            result.intervals = 1;
        }
        return result;
    }
    if (fit == Fit::ZeroIncluding) {
        if (mn > 0)
            mn = 0;
        else if (mx < 0)
            mx = 0;
    }
    // The step is a divisor below, so it must not fall under 1.
    int64_t s = std::max(1, AxisStepForRange(mx - mn));
    const int64_t imax = TruncatedLimit(mx), imin = TruncatedLimit(mn);
    int64_t top = 0, bottom = 0;
    auto limits = [&] {
        if (fit == Fit::TopKept) {
            top = mx > 0 ? s * (imax / s + 1) : s * (imax / s);
            bottom = (mx <= 0 || mn < 0) ? s * (imin / s - 1) : s * (imin / s);
        } else {
            // Integer division cuts toward zero, so a negative bottom needs one more step down.
            // With step 10, the values -13 to 47 give -20 to 50. TopKept differs for a top at or
            // below zero: -12 gives -10 there and 0 here.
            top = s * (imax / s + 1);
            bottom = mn < 0 ? s * (imin / s - 1) : s * (imin / s);
        }
    };
    limits();
    // A range past the steps the step table knows (a billion and up) gets
    // a step of 1: the axis would need billions of ticks. It takes a round
    // step of about a fifth of its span instead.
    if ((top - bottom) / s > kMostIntervals) {
        // A span of 2,000,000,000 has a fifth of 400,000,000 and a unit of 100,000,000, so the
        // step is 500,000,000. The lambda holds `s` by reference, so calling it again refits both
        // limits.
        const int64_t fifth = (top - bottom) / kWideIntervals;
        int64_t unit = 1;
        while (unit <= fifth / 10)
            unit *= 10;
        s = (fifth / unit + 1) * unit;
        limits();
    }
    result.fitted = true;
    result.top = float(top);
    result.bottom = float(bottom);
    result.step = int32_t(s);
    result.intervals = int32_t(std::max<int64_t>(1, (top - bottom) / s));
    return result;
}

std::vector<ReportAxisTick> MakeTicks(const FitResult& fit, TickFormat format, float baseHeight, float spacingHeight)
{
    std::vector<ReportAxisTick> ticks;
    if (!fit.fitted || format == TickFormat::None || fit.intervals <= 0)
        return ticks;
    const std::string unit = format == TickFormat::Unit ? GetText(kAmountUnitText) : std::string();
    const int64_t bottom = TruncatedLimit(fit.bottom);
    ticks.reserve(size_t(fit.intervals) + 1);
    // Both ends get a tick, one more than there are intervals. With base 200, spacing 150 and 3
    // intervals the offsets are 200, 150, 100 and 50.
    for (int32_t k = 0; k <= fit.intervals; ++k) {
        const long long v = (long long)(bottom + int64_t(k) * fit.step);
        char text[64];
        switch (format) {
        case TickFormat::Percent: std::snprintf(text, sizeof text, "%lld%%", v); break;
        case TickFormat::Unit: std::snprintf(text, sizeof text, "%lld%s", v, unit.c_str()); break;
        default: std::snprintf(text, sizeof text, "%lld", v); break;
        }
        ReportAxisTick tick;
        tick.text = std::string(text).substr(0, kTickChars);
        tick.yOffset = int32_t(baseHeight - float(k) * (spacingHeight / float(fit.intervals)));
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

Window DefaultWindow(int32_t rows)
{
    Window w;
    if (rows <= 0)
        return w;
    w.visible = std::min(rows, kDefaultPeriods);
    // 24 rows give 10 visible, with max and position both 14.
    w.max = rows - w.visible;
    w.position = w.max;
    return w;
}

Window ZoomWindow(int32_t rows, Window old, float delta)
{
    if (rows <= 0)
        return old;
    int32_t visible = int32_t(float(old.visible) - delta);
    if (visible > rows)
        visible = rows;
    else if (visible < kFewestPeriods)
        visible = std::min(kFewestPeriods, rows);
    Window w;
    w.visible = visible;
    w.max = std::max(0, rows - visible);
    // Keeps position + visible constant: zooming by 2 from 10 slots at position 14 gives 8 slots
    // at 16. The clamp gives way at the ends of the data.
    w.position = std::clamp(old.position + old.visible - visible, 0, w.max);
    return w;
}

} // namespace report_scale
