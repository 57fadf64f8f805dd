#pragma once

#include "chart/ChartBar.h"
#include "chart/Indicators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// A daily series of `count` bars that wanders up and down, with a period
// label at each month's first bar (every 21 bars) and every indicator
// computed; the same bars each time.
template<typename Bar>
std::vector<Bar> MakeFixtureSeries(int count)
{
    std::vector<Bar> bars(size_t(std::max(count, 0)));
    float price = 100;
    for (int i = 0; i < count; ++i) {
        Bar& b = bars[size_t(i)];
        b.open = price;
        b.close = price + float(std::sin(i * 0.37) * 2.5 + std::cos(i * 0.05) * 1.2);
        b.high = std::max(b.open, b.close) + float(std::fabs(std::sin(i * 1.3)) * 1.5);
        b.low = std::min(b.open, b.close) - float(std::fabs(std::cos(i * 0.7)) * 1.5);
        b.volume = 1000 + (i * 7919) % 9000;
        if (i % 21 == 0) {
            char label[16];
            std::snprintf(label, sizeof label, "%04d/%02d", 2020 + i / 252, 1 + (i / 21) % 12);
            b.axisLabel = label;
        }
        price = std::max(10.0f, b.close);
    }
    ComputeIndicators(ChartBarSeries(bars));
    return bars;
}
