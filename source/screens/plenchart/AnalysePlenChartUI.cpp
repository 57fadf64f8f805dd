/*
 * Rescales the chart once loaded, then rebuilds the big-order legends.
 */
#include "screens/plenchart/AnalysePlenChartUI.h"

void AnalysePlenChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    ResizeChart(width, height, Ema5Line);
    BuildBigOrderLegends();
}
