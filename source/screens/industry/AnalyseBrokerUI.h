#pragma once

#include "chart/ChartBar.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCHTMLViewer;
class VCLabel;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
struct MessageBoxRequest;
struct UIMessage;

// One trading day of the branch chart: the kit's bar and what the branch
// bought and sold that day, in units of 1,000 shares.
struct BrokerBar : ChartBar {
    int32_t buyUnits { 0 };
    int32_t sellUnits { 0 };
};

// A label of the price axis: its text and its offset from the chart's top.
struct BrokerPriceLabel {
    std::string text;
    int32_t offset { 0 };
};

// What one broker branch bought and sold, day by day, in the stock its page
// frame shows: daily candles of the newest 120 trading days with MA20, a
// volume and a net buy/sell sub-chart, a legend, a cross-hair, wheel zoom
// and a scroll bar. The branch is the code of the page frame's "TopLabel";
// a caption that names no branch of the table asks for nothing. Owned by its
// page frame; main thread only.
class AnalyseBrokerUI : public CustomUI {
public:
    static constexpr int32_t kPriceLabels = 6;
    static constexpr int32_t kFullBars = 60;
    static constexpr int32_t kFewestBars = 10;
    static constexpr int32_t kReusedKBars = 30; // a list above this many records is used as it is
    static constexpr int32_t kRequestedKBars = 999;
    static constexpr int32_t kLegends = 2;

    explicit AnalyseBrokerUI(ViewPageframeUI* owner);
    ~AnalyseBrokerUI() override;

    std::string ClassName() const override { return "AnalyseBrokerUI"; }
    UI* New() const override { return new AnalyseBrokerUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysebrokerui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float dt) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // -- data
    void ComputeDateRange();
    void BuildBars();
    void UpdateLastBarFromQuote();
    void ComputeScales();
    void RefreshLegend();
    void LocateCursorBar();
    void SetCursorBar(int32_t offset);
    void BuildLegend(const BrokerBar& bar, const BrokerBar* previous);

    // -- input
    void OnPanelMouseMove(int32_t x, int32_t y);
    void OnPanelDoubleClick(int32_t x, int32_t y);
    void OnScrollBarChange();

    // -- painting
    void PaintChartPanel(VisualComponent* panel);
    void PaintVolumePanel(VisualComponent* panel);
    void PaintVolumeBars(VisualComponent* panel, float top, float height);
    void PaintNetBars(VisualComponent* panel, float top, float height);

    // -- state read by tests and the painters
    ViewPageframeUI* PageFrame() const { return pageFrame; }
    std::string CurrentCode() const;
    // The branch code of the page frame's caption, or empty.
    std::string BranchCode() const;
    GameCenter* CurrentCenter() const;
    int32_t WindowStart() const;
    HTMLDocument* LegendDocument(int32_t k) const;
    VCHTMLViewer* PriceLegend() const { return m_subDescriptionViewer0; }
    VisualComponent* ChartPanel() const { return m_chartPanel; }
    VisualComponent* VolumePanel() const { return m_volumePanel; }
    VCScrollBar* WindowBar() const { return m_scrollBar0; }
    VCLabel* NoDataLabel() const { return m_noDataLabel; }
    const std::string& StartDate() const { return startDate; }
    const std::string& EndDate() const { return endDate; }

    std::vector<BrokerBar> bars; // oldest first
    int32_t visibleCount { 0 };
    float barWidth { 0 };
    bool followFlag { false };
    int32_t pointerX { 0 }, pointerY { 0 };
    bool cursorOn { false };
    int32_t cursorOffset { 0 };
    float cursorX { 0 }, cursorY { 0 };
    int32_t pendingLegendBar { -1 }; // index into bars
    float priceTop { 0 }, priceBottom { 0 };
    int32_t volumeMaximum { 0 };
    int32_t highestOffset { 0 }, lowestOffset { 0 };
    int32_t netMaximum { 0 }; // broker::kNoTrades when no bar of the window traded
    std::array<BrokerPriceLabel, kPriceLabels> priceLabels;

protected:
    void BindControls();
    void ResetChain();
    void RequestBranchDays();
    float ChartWidth() const;

    ViewPageframeUI* pageFrame { nullptr };
    std::array<std::unique_ptr<HTMLDocument>, kLegends> legendDocs;
    // The daily K-line, then the branch's days for its date range.
    enum ChainStep : size_t { KLineStep, BrokerStep };
    RequestChain chain;
    std::string startDate, endDate;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VisualComponent* m_filterPanel { nullptr };
    VCScrollBar* m_scrollBar0 { nullptr };
    VCHTMLViewer* m_subDescriptionViewer0 { nullptr };
    VCHTMLViewer* m_subDescriptionViewer1 { nullptr };
};

// Gives the branch chart its maker in the page frames' registry.
void RegisterBrokerAnalysisScreen();
