// The TXF K-line screens' scales, the chart state they hand to the painters
// shared with the market K-line screen (BigKPainters.h), the intraday
// cursor and the legends.
#include "screens/futures/TxfKLineScreens.h"
#include "screens/marketkline/MarketBigKUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/marketkline/BigKControls.h"

#include <algorithm>

namespace txfpaint {

constexpr int32_t kLevelText = 110;
constexpr int32_t kAboveText = 111;
constexpr int32_t kBelowText = 112;

std::string TxfColoured(float value, float reference)
{
    // Against a reference of 20000, a price of 20100 takes text 111, 19900 takes 112 and 20000
    // itself takes 110.
    return GetText(value > reference ? kAboveText : value < reference ? kBelowText : kLevelText, double(value));
}

} // namespace txfpaint

namespace txfp = txfpaint;

void MarketFutureBigKUI::ComputeKScale()
{
    const int32_t first = FirstVisible();
    const int32_t visible = std::min(visibleBars, int32_t(bars.size()));
    // Both terms are widened before the addition so that the sum cannot overflow int32_t. A range
    // that does not fit the list leaves kScale as it was.
    if (bars.empty() || first < 0 || visible <= 0 || size_t(first) + size_t(visible) > bars.size())
        return;
    // The pass follows the period of the bars loaded, not periodType, which names the selected one
    // and can already differ.
    if (loadedPeriodType == PeriodMinute)
        bigk::ComputeMinuteKScale(bars, first, visible, Overlays(), kScale);
    else
        bigk::ComputeKScale(bars, first, visible, Overlays(), kScale);
}

void MarketFutureBigKUI::BuildRealtimeScale()
{
    // The scale comes first because SelectRealtimeMinute places the cursor on it. The cursor index
    // is then cut to the new series: 120 becomes 99 when 100 minutes remain, and an empty series
    // gives -1, which turns the cursor off.
    bigk::BuildRealtimeScale(intradayMinutes, referencePrice, bigk::WidthOf(m_realTimePanel),
                             bigk::HeightOf(m_realTimePanel), realtimeScale);
    // Without minutes the labels already in the member are kept, so an axis laid out before the
    // first trade is not wiped.
    if (!intradayMinutes.empty())
        realtimePriceLabels = realtimeScale.realtimePriceLabels;
    // The series was rebuilt: the intraday cursor follows its minute.
    if (realtimeCursorOn)
        SelectRealtimeMinute(std::min(realtimeCursorIndex, int32_t(intradayMinutes.size()) - 1));
}

bigk::ChartState<FutureBigKBar> MarketFutureBigKUI::ChartStateNow() const
{
    bigk::ChartState<FutureBigKBar> s = ChartStateWith({ cursorX, cursorY, cursorPrice, cursorDate });
    // The session's own axis labels: the hours of the session and the
    // prices around the reference.
    s.realtime.realtimeTimeLabels = realtimeTimeLabels;
    // These replace the labels ChartStateWith put in, so the painters draw this session's axis.
    s.realtime.realtimePriceLabels = realtimePriceLabels;
    return s;
}

void MarketFutureBigKUI::PaintSubChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    bigk::PrepareSubChart(m_numLabel, panel);
    bigk::DispatchSubChart(*this, subChartKind, panel);
}


void MarketFutureBigKUI::PaintRealtime(VisualComponent* panel)
{
    // An empty series still reaches this painter, unlike PaintRealtimeVolume, which needs at least
    // one minute.
    if (panel && panel->Height > 0 && panel->Width > 0)
        bigk::PaintRealtime(ChartStateNow(), panel);
}

void MarketFutureBigKUI::PaintRealtimeVolume(VisualComponent* panel)
{
    if (panel && !intradayMinutes.empty() && panel->Height > 0)
        bigk::PaintRealtimeVolume(ChartStateNow(), panel);
}

// The intraday cursor.

void MarketFutureBigKUI::OnRealtimeCursorReleased()
{
    // The session line depends on realtimeCursorOn, so it has to be written again once the cursor
    // is let go.
    RefreshLegends();
}

void MarketFutureBigKUI::SelectRealtimeMinute(int32_t index)
{
    // Also the way to switch the cursor off: BuildRealtimeScale passes -1 for an empty series. The
    // last position stays in the members.
    if (index < 0 || size_t(index) >= intradayMinutes.size()) {
        realtimeCursorOn = false;
        return;
    }
    const FutureBigKBar& m = intradayMinutes[size_t(index)];
    const VisualComponent* panel = ShownRealtimePanel();
    // SessionSeconds is virtual, so the after-hours screen places the same minute slot on an axis
    // of 50400 seconds instead of 18000.
    const bigk::RealtimeCursorPlace place = bigk::PlaceRealtimeCursor(
        m.minuteSlot, m.close, realtimeScale, bigk::WidthOf(panel), bigk::HeightOf(panel), SessionSeconds());
    // The flag and the index must be set before RefreshLegends, which picks its text by them.
    realtimeCursorOn = true;
    realtimeCursorIndex = index;
    realtimeCursorX = place.x;
    realtimeCursorY = place.y;
    realtimeCursorPrice = place.price;
    realtimeCursorTimeText = m.shortLabel;
    RefreshLegends();
}

// The legends: the newest (or selected) bar's prices in Description0, the
// session's quote in RDescription0.
void MarketFutureBigKUI::RefreshLegends()
{
    if (VCHTMLViewer* viewer = m_descriptions[0]) {
        viewer->Document.clear();
        if (!bars.empty()) {
            // A reload can leave legendBar beyond the list, so it is checked on each refresh:
            // index 300 with 250 bars falls back to the newest, 249.
            const size_t index =
                cursorOn && legendBar >= 0 && size_t(legendBar) < bars.size() ? size_t(legendBar) : bars.size() - 1;
            const FutureBigKBar& bar = bars[index];
            // The first bar has none before it, so the legend lines must accept a null previous
            // bar.
            const FutureBigKBar* previous = index > 0 ? &bars[index - 1] : nullptr;
            viewer->Document = { "<b>", bigk::OverlayLegendLine(bar, previous, Overlays()), "</b>" };
            if (VCHTMLViewer* sub = m_descriptions[1]) {
                sub->Document = { "<b>", bigk::SubChartLegendLine(bar, previous, subChartKind, Overlays()), "</b>" };
                sub->UpdateDocument(false, 0);
            }
        }
        // Runs for an empty list too, so that the cleared document replaces the old legend on
        // screen.
        viewer->UpdateDocument(false, 0);
    }
    if (VCHTMLViewer* viewer = m_rDescriptions[0]) {
        viewer->Document.clear();
        const std::string name = m_mainLabel ? m_mainLabel->Caption : std::string();
        // The index is tested again because the minutes may have been rebuilt since the cursor was
        // placed. If it no longer fits, the latest quote is shown, or nothing while there is no
        // price.
        if (realtimeCursorOn && realtimeCursorIndex >= 0 && size_t(realtimeCursorIndex) < intradayMinutes.size()) {
            // The minute under the intraday cursor: its time, close and the
            // session's volume up to it.
            const FutureBigKBar& m = intradayMinutes[size_t(realtimeCursorIndex)];
            viewer->Document = { "<b>" + name + "  " + m.shortLabel + "  " + txfp::TxfColoured(m.close, referencePrice) +
                                 "  " + std::to_string(m.dayVolume) + "</b>" };
        } else if (lastPrice > 0)
            viewer->Document = { "<b>" + name + "  " + txfp::TxfColoured(lastPrice, referencePrice) + "  " + std::to_string(totalVolume) +
                                 "</b>" };
        viewer->UpdateDocument(false, 0);
    }
}
