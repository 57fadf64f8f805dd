/*
 * Turns the rows of one statement function into chart points and finds a value scale for them.
 * BuildChartPoints reads rows whose values, years and period codes are already filled, newest
 * first, and reverses them into oldest-first points. FindChartScale then takes the tail of those
 * points and widens their range outward to multiples of the step from ChartStep. A 0 in a point
 * stands for "no value", so the scale search passes over it.
 */
#include "screens/report/StatementChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace statement {

std::vector<ChartPoint> BuildChartPoints(const StatementRows& rows, int function, int type,
                                         std::vector<int>& slots)
{
    std::vector<ChartPoint> points;
    slots.clear();
    const StatementRow* first = nullptr;
    for (const auto& row : rows)
        if (row->function == function) {
            first = row.get();
            break;
        }
    if (!first)
        return points;
    // The first row of the function fixes the point count: longer rows are cut at n, shorter ones
    // leave 0.
    const size_t n = type >= 2 ? first->annualValues.size() : first->values.size();
    points.resize(n);
    size_t series = 0;
    for (const auto& row : rows) {
        if (row->function != function || row->chartSlot <= 0 || series >= 5)
            continue;
        slots.push_back(row->chartSlot);
        if (type >= 2) {
            for (size_t k = 0; k < row->annualValues.size() && k < n && k < row->years.size(); ++k) {
                // Row index 0 is the newest: with n = 8 it lands in points[7].
                ChartPoint& p = points[n - 1 - k];
                p.value[series] = row->annualValues[k].missing ? 0 : row->annualValues[k].value;
                p.label = std::to_string(row->years[k]);
            }
        } else {
            for (size_t k = 0; k < row->values.size() && k < n; ++k) {
                ChartPoint& p = points[n - 1 - k];
                const StatementValue& v = row->values[k];
                bool gone = type == 1 ? v.trailingMissing : v.missing;
                p.value[series] = gone ? 0 : (type == 1 ? v.trailing : v.value);
                // Code 202301 is a first quarter and gets the label "2023"; 202302 gets none.
                if (k < row->periodCodes.size() && row->periodCodes[k] % 100 == 1)
                    p.label = std::to_string(row->periodCodes[k] / 100);
            }
        }
        ++series;
    }
    return points;
}

double ChartStep(double spread)
{
    char text[64];
    // A spread of 1000 prints "250": digit 2, length 3, step 300. A spread of 1 prints "0" and
    // gives step 1.
    std::snprintf(text, sizeof text, "%.0f", spread * 0.25);
    const int digit = text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
    const int length = static_cast<int>(std::strlen(text));
    return (digit + 1) * std::pow(10.0, length - 1);
}

bool FindChartScale(const std::vector<ChartPoint>& points, ChartScale& scale)
{
    double max = -1e15;
    double min = 1e15;
    const size_t first = points.size() > kVisiblePeriods ? points.size() - kVisiblePeriods : 0;
    for (size_t e = first; e < points.size(); ++e)
        for (double v : points[e].value) {
            if (v == 0 || !std::isfinite(v))
                continue;
            max = std::max(max, v);
            min = std::min(min, v);
        }
    // Also false when no usable value was found, since max then still lies below min.
    if (!(max > min))
        return false;
    const double step = ChartStep(max - min);
    // The multiples of the step around the data, for values near zero or far
    // from it alike: the bottom is the last multiple below min (or at it, one
    // step lower), the top the first multiple above max.
    scale.step = step;
    // For values from 250 to 1250 the step is 300, bottom 0 and top 5, so the scale runs from 0 to
    // 1500.
    scale.bottom = static_cast<int64_t>(std::ceil(min / step)) - 1;
    scale.top = static_cast<int64_t>(std::floor(max / step)) + 1;
    scale.min = static_cast<double>(scale.bottom) * step;
    scale.max = static_cast<double>(scale.top) * step;
    return true;
}

} // namespace statement
