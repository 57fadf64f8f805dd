#include "screens/stockchart/StockChartWindow.h"

#include "chart/ChartBar.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>

namespace chartwindow {

namespace {

constexpr float kNoSeriesLow = 99999.0f;

} // namespace

void FitWindowToSeries(const std::vector<ChartBar>& bars, int32_t chartWidth, VCScrollBar* chartBar,
                       VCScrollBar* guideBar, bool keepPosition, int32_t& visibleCount, float& barWidth,
                       float& seriesHigh, float& seriesLow)
{
    seriesHigh = 0;
    seriesLow = kNoSeriesLow;
    for (const ChartBar& bar : bars) {
        seriesHigh = std::max(seriesHigh, bar.high);
        seriesLow = std::min(seriesLow, bar.low);
    }
    const int32_t n = int32_t(bars.size());
    if (n == 0)
        return;
    visibleCount = std::clamp(visibleCount, 1, n);
    barWidth = float(chartWidth) / float(visibleCount);
    const int32_t last = n - visibleCount;
    if (guideBar) {
        guideBar->Max = last;
        guideBar->Position = last;
        if (guideBar->DragBar)
            guideBar->DragBar->Width = guideBar->Width * visibleCount / n;
    }
    if (chartBar) {
        chartBar->Max = last;
        if (!keepPosition || chartBar->Position > last)
            chartBar->Position = last;
    }
}

} // namespace chartwindow
