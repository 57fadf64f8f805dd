#pragma once

#include "screens/report/StatementChart.h"
#include "screens/report/StatementRow.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class GameCenter;
class ViewPageframeUI;

// The financial statements of the host page's stock: four statements
// (functions) in three period views (types), each a scrolling table of named
// rows and, for the first three, a chart of up to five of them. Rows are
// defined by display texts; values come from the performance and basic-data
// sets, requested in a short chain. Made by a page frame, kept as a plain
// pointer. Main thread only.
class AnalyseFinanceUI : public CustomUI {
public:
    static constexpr int32_t kFunctions = statement::kFunctionCount;
    static constexpr int32_t kTypeQuarterly = 0;
    static constexpr int32_t kTypeTrailing = 1;
    static constexpr int32_t kTypeAnnual = 2;
    static constexpr size_t kVisiblePeriods = statement::kVisiblePeriods;

    explicit AnalyseFinanceUI(ViewPageframeUI* host);
    ~AnalyseFinanceUI() override;

    std::string ClassName() const override { return "AnalyseFinanceUI"; }
    UI* New() const override { return new AnalyseFinanceUI(pageFrame); }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "analysefinanceui.xml"; }

    void OnFuncButtonClick(VisualComponent* button);
    void OnTypeButtonClick(VisualComponent* button);
    void OnInfoButtonClick(VisualComponent*) { }
    void SelectFunction(VisualComponent* list);
    void SelectType(VisualComponent* list);

    // Rows and values.
    void LoadRowDefinitions();
    StatementRows RowDefinitions() const;
    void BuildRowValues();
    void ComputeTrailingAndAnnual() { statement::ComputeTrailingAndAnnual(rows); }
    void LayoutRows();
    void ClearRows() { rows.clear(); }

    // Chart.
    void RefreshFunction();
    void BuildChart();
    void PaintChart(VisualComponent* panel);

    // Table.
    void PaintListPanel(VisualComponent* panel);
    void OnListPanelPress(VisualComponent* panel, int32_t x, int32_t y);
    void OnListPanelDrag(VisualComponent* panel, int32_t x, int32_t y);
    void OnListPanelRelease(VisualComponent* panel);

    // The control of a layout name, or null when the layout lacks it.
    VisualComponent* Control(const std::string& name) const;
    // The text of a table cell and its sign (1 rise, -1 fall, 0 plain).
    static std::string CellText(double value, bool missing, int& sign);

    ViewPageframeUI* pageFrame { nullptr }; // not owned
    int32_t currentFunction { 0 };
    int32_t currentType { 0 };
    // The rows' reload, before the chain starts again: the chain waits while
    // it runs.
    float reloadDelay { 0 };
    enum ChainStep : size_t { PerformanceStep, BasicDataStep };
    RequestChain chain;
    StatementRows rows;
    std::string shownCode; // the stock whose values the rows hold
    std::vector<ChartPoint> chartPoints;
    std::vector<int> chartSlots; // chart slot of each series
    double scaleMax { 0 };
    double scaleMin { 0 };
    std::vector<AxisTick> axisTicks;
    bool dragging { false };
    int32_t grabX { 0 };
    int32_t grabY { 0 };
    float scrollX { 0 };
    float scrollY { 0 };
    float contentWidth { 0 };
    float contentHeight { 0 };

private:
    GameCenter* CurrentCenter() const;
    std::string CurrentCode() const;
    void AskToken();
    int32_t ContentColumns() const;

protected:
    // A refused token is asked for once per reload; the chain runs again at
    // the next reload.
    bool m_tokenAsked { false };
    std::unordered_map<std::string, VisualComponent*> m_controls;
};
