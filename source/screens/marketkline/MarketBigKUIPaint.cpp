// The market K-line screen's scales, and the chart state its painters
// read (the painters themselves are shared: BigKPainters.h).
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/marketkline/BigKPainters.h"

#include "screens/marketkline/BigKControls.h"

#include <algorithm>

void MarketBigKUI::ComputeKScale()
{
    if (loadedPeriodType == PeriodMinute) {
        ComputeMinuteKScale();
        return;
    }
    if (bars.empty())
        return;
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
    bigk::ChartState<BigKBar> s;
    s.bars = &bars;
    s.first = FirstVisible();
    s.count = std::max(0, std::min(visibleBars, int32_t(bars.size()) - s.first));
    s.barStep = barStep;
    s.kScale = kScale;
    s.overlays = Overlays();
    s.variant = variant;
    s.numLabel = m_numLabel;
    s.dateLabel = m_dateLabel;
    s.markLabel = m_markLabel;
    s.emptyLabel = m_emptyLabel;
    s.xLabel = m_xLabel;
    s.yLabel = m_yLabel;
    s.xPanel = m_xPanel;
    s.yPanel = m_yPanel;
    s.dotPanel = m_dotPanel;
    s.trianglePanel = m_trianglePanel;
    s.bgPanel = m_bgPanel;
    s.chartPanel = m_chartPanel;
    s.realTimePanel = m_realTimePanel;
    s.cursorOn = cursorOn;
    s.cursorX = kCursorX;
    s.cursorY = kCursorY;
    s.cursorPrice = kCursorPrice;
    s.cursorDate = kCursorDateText;
    s.minutes = &intradayMinutes;
    s.realtime = realtimeScale;
    s.referencePrice = referencePrice;
    s.sessionSeconds = SessionSeconds();
    s.realtimeCursorOn = realtimeCursorOn;
    s.realtimeCursorX = realtimeCursorX;
    s.realtimeCursorY = realtimeCursorY;
    s.realtimeCursorPrice = realtimeCursorPrice;
    s.realtimeCursorTime = realtimeCursorTimeText;
    return s;
}

void MarketBigKUI::PaintMainChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    bigk::PaintMainChart(ChartStateNow(), panel);
}
