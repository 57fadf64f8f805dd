#pragma once

#include "chart/DailyCandles.h"
#include "screens/chips/LegalBars.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// The institutional-investor page of one stock: candles by day, week or
// month over three rows of the foreign, investment-trust and dealer net
// figures, the legend of the newest (or crosshair) bar, and either the
// detail list or the funds that hold the stock. Made once by a page frame,
// which it keeps as a plain pointer. Main thread only.
class AnalyseLegalUI : public CustomUI {
public:
    static constexpr int32_t kDefaultVisible = 60;
    static constexpr int32_t kKLineCount = 999;
    // A daily list this long is taken as loaded.
    static constexpr size_t kLoadedDays = 31;
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kColumns = 5;

    explicit AnalyseLegalUI(ViewPageframeUI* owner);
    ~AnalyseLegalUI() override;

    std::string ClassName() const override { return "AnalyseLegalUI"; }
    UI* New() const override { return new AnalyseLegalUI(m_owner); }
    std::string LayoutFileName() const override { return "analyselegalui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // -- frame
    void Rebuild();
    void OnDateButton(VisualComponent* button);
    void OnFuncButton(VisualComponent* button);

    // -- bars
    void BuildDailyBars();
    void BuildWeeklyBars();
    void BuildMonthlyBars();
    void AppendBar(const LegalBar& bar) { bars.push_back(bar); }
    void MergeRealtimeBar();

    // -- charts
    void ComputeScales();
    void PaintPriceChart(VisualComponent* panel);
    void PaintInstitutionalPanel(VisualComponent* panel);
    void PaintInstitutionRow(VisualComponent* panel, int32_t row, int32_t left, int32_t top, int32_t width,
                             int32_t height);
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void PickBarAtPointer();
    void PlaceCrosshair();
    void ZoomByWheel(int32_t x, int32_t y, float delta);
    void OnScrollBarChange() { ComputeScales(); }

    // -- lists and legend
    void FillDetailRows();
    void FillFunds();
    void BuildLegend(const LegalBar* bar, const LegalBar* previous);
    void ShowLatestLegend();
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintFundsCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintFundsHeaderCell(VisualComponent* list, const VCHandlerArgs& args);

    // The legend line of a bar against the one before it (none: null).
    static std::string LegendLine(const LegalBar& bar, const LegalBar* previous);
    // The title of institutional row k with the bar's figure.
    static std::string RowTitle(int32_t row, const LegalBar& bar);

    // The visible window: first bar (the scroll position, held in range) and
    // the used count.
    int32_t FirstVisible() const;
    int32_t VisibleBars() const;
    float SlotCentre(int32_t slot) const { return (float(slot) + 0.5f) * barWidth + 0.00005f; }
    bool SlotUsed(int32_t slot) const;
    float PriceY(float price, float height) const;

    VisualComponent* Control(const std::string& name);
    const std::string& Symbol() const;
    VCHTMLViewer* Description() const { return m_descriptionViewer; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }

    std::vector<LegalBar> bars;
    int32_t period { kLegalDay };
    int32_t visibleCount { kDefaultVisible };
    float barWidth { 0 };
    LegalScales scales;
    bool crosshairOn { false };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t crossX { -1 };
    int32_t crossY { -1 };
    int32_t selectedBar { -1 };
    int32_t pendingLegend { -1 }; // bar index, -1 for none
    float klineTimer { 0 };
    float dailyTimer { 0 };
    float institutionalTimer { 0 };
    float fundsTimer { 0 };
    // A 401 asked for a fresh token; a second 401 before any success is
    // shown as an error instead of asking again.
    bool tokenAsked { false };

private:
    GameCenter* Center() const;
    void BuildSeries(int32_t which);
    void ResetPage();
    void DrawEmpty(int32_t left, int32_t top, int32_t width, int32_t height);
    void Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text);
    void DrawCrossDate(VisualComponent* under, int32_t panelLeft, int32_t panelWidth);
    // The candle chart of the window on `panel`, and the crosshair's place.
    daily_candles::Chart CandleChart(VisualComponent* panel) const;
    daily_candles::Crosshair Cross() const;
    void PlaceFundsList();

    ViewPageframeUI* m_owner { nullptr };
    std::unique_ptr<HTMLDocument> m_rowDocuments[kRows];
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_emptyLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VCHTMLViewer* m_descriptionViewer { nullptr };
    VCButton* m_dateButtons[3] {};
    VCButton* m_funcButtons[2] {};
    VisualComponent* m_bigBasePanel { nullptr };
    VisualComponent* m_bigPanel { nullptr };
    VCHTMLViewer* m_largeNameLabel { nullptr };
    VisualComponent* m_detailBasePanel { nullptr };
    VCListBox* m_detailListBox { nullptr };
    VCListBox* m_fundsListBox { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCHTMLViewer* m_description { nullptr };
};
