/*
 * Fits a chart's visible window to a rebuilt series: the extremes come first, then the clamped bar
 * count, from which the bar width and both scroll bars follow.
 */
#include "screens/stockchart/StockChartWindow.h"

#include "chart/BarSlots.h"
#include "chart/ChartBar.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>

namespace chartwindow {

void PlaceGuideAtNewest(VCScrollBar* guideBar, int32_t count, int32_t visible)
{
    if (!guideBar)
        return;
    // 500 bars with 60 visible put Max and Position at 440, and a guide 300 wide gets a thumb of
    // 36.
    guideBar->Max = count - visible;
    guideBar->Position = count - visible;
    if (guideBar->DragBar)
        guideBar->DragBar->Width = guideBar->Width * visible / count;
}

void FitWindowToSeries(const std::vector<ChartBar>& bars, int32_t chartWidth, int32_t openingSlots, VCScrollBar* chartBar,
                       VCScrollBar* guideBar, bool keepPosition, int32_t& visibleCount, float& barWidth,
                       float& seriesHigh, float& seriesLow)
{
    SeriesExtremes(bars, seriesHigh, seriesLow);
    const int32_t n = int32_t(bars.size());
    // Leaves with the extremes already reset; the clamp and the guide's division below need at
    // least one bar.
    if (n == 0)
        return;
    visibleCount = std::clamp(visibleCount, 1, n);
    barWidth = bar_slots::SlotWidth(float(chartWidth), visibleCount, n, openingSlots);
    const int32_t last = n - visibleCount;
    PlaceGuideAtNewest(guideBar, n, visibleCount);
    if (chartBar) {
        chartBar->Max = last;
        if (!keepPosition || chartBar->Position > last)
            chartBar->Position = last;
    }
}

} // namespace chartwindow
