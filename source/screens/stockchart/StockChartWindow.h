#pragma once

#include <cstdint>
#include <vector>

struct ChartBar;
class VCScrollBar;

// The window over a stock chart's series that the detail page and the
// technical chart share: which bars show, how wide, and the two scroll bars
// that move it (the chart's and the whole-series guide).
namespace chartwindow {

// After a rebuild: the series' highest and lowest price, the window clamped
// to the series with its bar width over `chartWidth`, and both bars at the
// newest window; the chart's bar keeps a position the member chose
// (`keepPosition`) while it is still in range.
void FitWindowToSeries(const std::vector<ChartBar>& bars, int32_t chartWidth, VCScrollBar* chartBar,
                       VCScrollBar* guideBar, bool keepPosition, int32_t& visibleCount, float& barWidth,
                       float& seriesHigh, float& seriesLow);

} // namespace chartwindow
