#pragma once

#include "net/FeedHolder.h"
#include "screens/market/MarketIndexColumn.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VCLabel;
class VisualComponent;

// The Zorva overview: the overview's index column (TSE, OTC, TXF) as three
// selectable rows, and beside it the induction summary of the selected
// index on "StockBasePanel". Fed only by the index feed and the futures pool
// through four slots. Main thread only.
class MarketZorvaUI : public CustomUI {
public:
    enum Slot : int32_t { SlotTse, SlotOtc, SlotTxfQuote, SlotTxfBars, kSlots };
    static constexpr int32_t kRows = 3;
    // Seconds the Up and Down keys wait after a selection.
    static constexpr float kKeyLockout = 0.5f;

    // Makes the summary screen of a row's code ("Y9999", "OTC99", "TXF").
    // The induction library registers a maker per class name
    // ("MarketInductionUI", "MarketTxfInductionUI"); a class without one
    // shows a placeholder.
    using SummaryMaker = std::function<CustomUI*(const std::string& code)>;
    static void RegisterSummaryMaker(const std::string& className, SummaryMaker make);
    // A new, not yet created summary screen of a row code.
    static CustomUI* MakeSummaryScreen(const std::string& code);
    // The class of a row code's summary screen.
    static std::string SummaryClassName(const std::string& code);

    struct Summary {
        std::string key;
        CustomUI* screen { nullptr }; // owned; created on first selection
        bool shown { false };
    };

    MarketZorvaUI();
    ~MarketZorvaUI() override;

    std::string ClassName() const override { return "MarketZorvaUI"; }
    UI* New() const override { return new MarketZorvaUI(); }
    std::string LayoutFileName() const override { return "marketzorvaui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnActivate(bool active) override;
    void FitToFrame() override;
    void MoveTo(int32_t x, int32_t y) override;

    void OnPressIndexColumn(VisualComponent* pressed, int32_t button, int32_t x, int32_t y);
    void ShowSelectedSummary();
    // The index column (as the overview's, with Zorva's TXF range and midline).
    void OnIndexTopic(const std::string& id);
    void UpdateTXFViewer();
    void BuildTXFSeries();
    void UpdateTSEChart();
    void UpdateOTCChart();
    void BuildIndexSeries(std::vector<market::ChartPoint>& points, const std::string& destination);
    void PutChartPoint(std::vector<market::ChartPoint>& points, const market::ChartPoint& point);
    void OnPaintTSEChart(VisualComponent* panel);
    void OnPaintOTCChart(VisualComponent* panel);
    void OnPaintTXFChart(VisualComponent* panel);

    int32_t SelectedRow() const { return m_selectedRow; }
    const std::string& SelectedKey() const { return m_selectedKey; }
    const std::vector<Summary>& Summaries() const { return m_summaries; }
    const market::FeedSlot& FeedSlotAt(Slot slot) const { return m_slots[slot]; }
    const market::IndexChart& Chart(int32_t section) const { return m_charts[section]; }
    market::IndexChart& MutableChart(int32_t section) { return m_charts[section]; }
    VisualComponent* ChartPanel(int32_t section) const { return m_column.chartPanels[section]; }
    // Zorva's look of the charts.
    static market::IndexChartStyle ChartStyle();

protected:
    // Lays the column and the summary area out below the scaled layout.
    void LayoutSections();

    market::IndexColumnControls m_column;
    market::FeedSlot m_slots[kSlots];

private:
    // Row bounds relative to the top of "BgBasePanel": b0 .. b3.
    void RowBounds(int32_t bounds[kRows + 1]) const;
    // Creates the summary screen when it is not yet.
    static CustomUI* Ready(Summary& summary);
    void PlaceShownSummary();
    // The three frame pieces around the row.
    void PlaceFrame(int32_t row);
    // Puts the shown summary back over this screen when it was raised over it.
    void RaiseShownSummary();

    VisualComponent* m_markLabel { nullptr };
    VisualComponent* m_stockBasePanel { nullptr };
    VisualComponent* m_gridPanels[3] {};

    market::IndexChart m_charts[3];
    std::vector<Summary> m_summaries;
    int32_t m_selectedRow { 0 };
    std::string m_selectedKey;
    float m_keyLockout { 0 };
    // The summary is a screen of its own, not a child: whoever shows this
    // screen raises it afterwards (the page frame does, the main frame when
    // its page comes back), so the next frame puts the summary back over it.
    bool m_raiseSummary { false };
    FeedHolder m_feeds;
};

// The same screen alone in a detached window (type 8).
class MarketZorvaIndependentUI : public MarketZorvaUI {
public:
    std::string ClassName() const override { return "MarketZorvaIndependentUI"; }
    UI* New() const override { return new MarketZorvaIndependentUI(); }
    void OnResize(int32_t width, int32_t height) override;
    bool IsInFrame() const override { return false; }
};

// Registers the Zorva page and its detached window; called by
// RegisterMarketScreens.
void RegisterZorvaScreens();
