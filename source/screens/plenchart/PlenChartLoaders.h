#pragma once

#include "screens/plenchart/PlenChartSeries.h"

#include <array>
#include <deque>
#include <string>

class GameCenter;

// The Plen realtime chart's series read from the data center's lists. Each
// takes a list only when its key is the chart's symbol (the list may still
// hold the stock shown before), under the list's lock. Main thread.
namespace plenchart {

// One point of an EMA line: seconds since 09:00 and the value.
struct EmaPoint {
    float seconds { 0 };
    float value { 0 };
};

// The CDP levels of the trading day before the match time's date
// ("YYYY/MM/DD ..."), from the daily bars of `symbol`: the last bar, or the
// one before it when the last one is dated that day. False, `levels` all 0,
// without such a bar (no match time, another stock's list, one bar of today).
bool PreviousDayCdp(GameCenter& center, const std::string& symbol, const std::string& matchTime,
                    std::array<float, kCdpLevels>& levels);

// Today's 23-bar EMA line of the 5- or 30-minute bars of `symbol` (`period`
// in minutes): a point at 0 with the EMA of the last bar before today, then
// one per bar of today. False, the line left empty, for another stock's list
// and, on a trading day, from 08:25 to 08:59 by the process clock (the
// bars then are yesterday's and the opening auction's).
bool EmaLine(GameCenter& center, int32_t period, const std::string& symbol, const std::string& matchTime,
             std::deque<EmaPoint>& line);

} // namespace plenchart
