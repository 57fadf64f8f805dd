#pragma once

// The legend texts the K-line charts share: a value with its change marker,
// the sections of the price overlays switched on, and the legend lines of the
// indicator panes. Format texts come from the string table: every number
// goes through the typed formatter. Main thread.

#include "chart/CandlePanel.h"
#include "chart/ChartBar.h"

#include <string>

namespace barlegend {

// Text 1 when the value rose against the bar before, 2 when it fell, 3 when
// it is the same or there is no bar before.
std::string Marker(float value, const ChartBar* previous, float before);
// The value (text 9) followed by its marker.
std::string Marked(float value, const ChartBar* previous, float before);

// Appends one section per overlay switched on, each followed by a blank:
// the averages above 0, EMA 23 ("23EMA -" without a value), the channels,
// SAR when `sar` is on and the four cost lines (" - " without a value).
void AppendOverlays(std::string& line, const candle::OverlaySwitches& on, bool sar, const ChartBar& bar,
                    const ChartBar* previous);

// Indicator pane legends of the bar.
std::string KdText(const ChartBar& bar, const ChartBar* previous);
std::string MacdText(const ChartBar& bar, const ChartBar* previous);
std::string RsiText(const ChartBar& bar, const ChartBar* previous);
std::string DmiText(const ChartBar& bar, const ChartBar* previous);
std::string AtrText(const ChartBar& bar);
std::string BiasText(const ChartBar& bar);
// Empty when text 297 is.
std::string IndicatorText(const ChartBar& bar);
// Without a volume the share has no value: the legend without it.
std::string EquivalentText(const ChartBar& bar);
std::string TurnoverText(const ChartBar& bar);

} // namespace barlegend
