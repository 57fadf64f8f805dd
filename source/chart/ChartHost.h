#pragma once

#include <string>

// What the chart kit asks of the layers above it: the main frame's watched
// codes and the main data center's trading-day flag. The application
// installs one at start-up; without one, nothing is registered and no day
// counts as a trading day. Main thread only.
class IChartHost {
public:
    virtual ~IChartHost() = default;
    // Registers the symbol so that the feeds subscribe it.
    virtual void WatchCode(const std::string& code) = 0;
    virtual bool IsTradingDay() = 0;
};

void SetChartHost(IChartHost* host);
IChartHost* GetChartHost();
