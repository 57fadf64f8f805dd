#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct ChartBar;
class VCScrollBar;

// The window over a stock chart's series (the detail page, the technical
// chart, the K-line analysis screen): which bars show, how wide, and the two
// scroll bars that move it (the chart's and the whole-series guide).
namespace chartwindow {

// The highest high and the lowest low of a series (0 and 99999 without
// bars).
template<typename Bar>
void SeriesExtremes(const std::vector<Bar>& bars, float& high, float& low)
{
    high = 0;
    low = 99999.0f;
    for (const Bar& bar : bars) {
        high = std::max(high, bar.high);
        low = std::min(low, bar.low);
    }
}

// The guide over a series of `count` bars at its newest window of `visible`
// bars, its thumb the window's share of the guide.
void PlaceGuideAtNewest(VCScrollBar* guideBar, int32_t count, int32_t visible);

// After a rebuild: the series' highest and lowest price, the window clamped
// to the series with its bar width over `chartWidth`, and both bars at the
// newest window; the chart's bar keeps a position the member chose
// (`keepPosition`) while it is still in range. A series shorter than the
// chart's opening window of `openingSlots` bars keeps a bar's usual width.
void FitWindowToSeries(const std::vector<ChartBar>& bars, int32_t chartWidth, int32_t openingSlots, VCScrollBar* chartBar,
                       VCScrollBar* guideBar, bool keepPosition, int32_t& visibleCount, float& barWidth,
                       float& seriesHigh, float& seriesLow);

} // namespace chartwindow
