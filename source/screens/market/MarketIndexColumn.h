#pragma once

// The index column that the market overview and the Zorva overview share:
// the TSE, OTC and TXF quote lines and intraday charts, built from the index
// feed client and the futures pool and painted on the screens' own panels.
#include "screens/market/MarketUI.h"

#include <cstdint>
#include <functional>
#include <string>

class VCHTMLViewer;
class VCLabel;
class VisualComponent;

namespace market {

constexpr float kIndexAxisSeconds = 16200; // 09:00 to 13:30
constexpr float kTxfAxisSeconds = 18000;   // 08:45 to 13:45

// The controls of one screen's index column, in section order TSE, OTC, TXF.
struct IndexColumnControls {
    VisualComponent* bgPanel { nullptr };
    VisualComponent* bgBasePanel { nullptr };
    VisualComponent* chartPanels[3] {};
    VCHTMLViewer* viewers[3] {};
    VisualComponent* seperatePanels[2] {};
    VCLabel* twseLabel { nullptr };
    VCLabel* timeLabel { nullptr };
    VCLabel* emptyLabel { nullptr };
};

// How one screen's charts differ from the overview's.
struct IndexChartStyle {
    // TXF range when the day's high and low lie equally far from the
    // reference: centred on the reference anyway (the overview), or the day's
    // high and low as they are (Zorva).
    bool centreTxfAlways { true };
    // The midline at a whole pixel (H / 2 truncated) instead of H x 0.5.
    bool wholePixelMidline { false };
};

// The quote line of the TSE or OTC index from the destination's record.
void WriteIndexQuoteLine(VCHTMLViewer* viewer, const std::string& destination);
// The TSE or OTC series and range from the destination's record.
void UpdateIndexChart(IndexChart& chart, const std::string& destination, const VisualComponent* panel);
void BuildIndexSeries(std::vector<ChartPoint>& points, const std::string& destination);
// The TXF quote line and the TXF series with its range.
void WriteTxfQuoteLine(VCHTMLViewer* viewer, const std::string& quoteDestination);
void BuildTxfChart(IndexChart& chart, const std::string& barsDestination, const std::string& quoteDestination,
                   const VisualComponent* panel, const IndexChartStyle& style);
// Takes the futures pool's bars and error messages for the TXF slots: the
// bars of the `bars` subscription rebuild the series (`rebuild`); an error
// forgets both subscriptions, so the screen's next update subscribes again.
// Any other message is left alone.
void TakeTxfFeedMessage(int32_t messageId, const std::string& id, FeedSlot& quote, FeedSlot& bars,
                        const std::function<void()>& rebuild);
// Paints one chart in its panel. A range without height (top equal to
// bottom) draws the points on a flat midline.
void PaintIndexChart(VisualComponent* panel, const IndexChart& chart, float axisSeconds,
                     const IndexColumnControls& controls, const IndexChartStyle& style);
// Stacks the three sections down "BgBasePanel", which reaches the bottom of
// "BgPanel", and re-spaces the charts' marks; answers the chart height.
int32_t StackIndexColumn(const IndexColumnControls& controls, IndexChart charts[3]);

} // namespace market
