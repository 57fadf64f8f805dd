// The market K-line screen's scales, and the chart state its painters
// read (the painters themselves are shared: BigKPainters.h).
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/marketkline/BigKPainters.h"

#include "screens/marketkline/BigKControls.h"

#include <algorithm>

void MarketBigKUI::ComputeKScale()
{
    // Minute data has its own scale routine; other periods use the one below.
    if (loadedPeriodType == PeriodMinute) {
        ComputeMinuteKScale();
        return;
    }
    if (bars.empty())
        return;
    // The window is capped at the bars loaded: a visibleBars of 60 over 40 bars passes 40. An
    // empty series returns earlier, so kScale keeps its previous contents.
    bigk::ComputeKScale(bars, FirstVisible(), std::min(visibleBars, int32_t(bars.size())), Overlays(), kScale);
}

void MarketBigKUI::ComputeMinuteKScale()
{
    if (bars.empty())
        return;
    bigk::ComputeMinuteKScale(bars, FirstVisible(), std::min(visibleBars, int32_t(bars.size())), Overlays(), kScale);
}

void MarketBigKUI::BuildRealtimeScale()
{
    bigk::BuildRealtimeScale(intradayMinutes, referencePrice, bigk::WidthOf(m_realTimePanel),
                             bigk::HeightOf(m_realTimePanel), realtimeScale);
}

bigk::ChartState<BigKBar> MarketBigKUI::ChartStateNow() const
{
    // The K cursor travels in the state as SelectKBar last stored it.
    return ChartStateWith({ kCursorX, kCursorY, kCursorPrice, kCursorDateText });
}
