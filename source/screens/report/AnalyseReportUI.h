#pragma once

#include "globalfunc/Geometry.h"
#include "graphics/display/DisplayRect.h"
#include "screens/report/ReportScale.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameCenter;
class UI_ScrollCtrl;
class VCButton;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;

// One tab of the kind strip: its offset from the start of the strip, its
// width and its button.
struct KindButtonSlot {
    int32_t x { 0 };
    int32_t width { 0 };
    VCButton* button { nullptr }; // owned by the layout
};

// The financial report of the host page's stock: nine report kinds chosen on
// a scrollable tab strip, each with up to two charts and two lists. Data come
// in a chain of nine requests; the builders turn them into rows and the
// writers fit the scales of the periods in view. Made by a page frame, kept
// as a plain pointer. Main thread only.
class AnalyseReportUI : public CustomUI {
public:
    static constexpr int32_t kKinds = 9;
    static constexpr int32_t kTapTravel = 10; // pixels; more is a drag
    static constexpr int32_t kLoadedDailyRecords = 31;

    explicit AnalyseReportUI(ViewPageframeUI* host, const std::string& className = "AnalyseReportUI");
    ~AnalyseReportUI() override;

    std::string ClassName() const override { return m_className; }
    UI* New() const override { return new AnalyseReportUI(hostPageFrame, m_className); }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "analysereportui.xml"; }
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // -- period choices
    virtual void SelectKind2LeftRows();
    virtual void SelectKind5RightRows();
    virtual void SelectKind2RightRows();
    virtual void SelectKind5LeftRows();
    // -- builders with their own variants
    virtual void BuildKind0LeftRows();
    virtual void BuildKind2LeftRows();
    virtual void BuildKind5RightRows();
    virtual void BuildKind2RightRows();
    virtual void BuildKind5LeftRows();
    // -- writers
    virtual void WriteKind0Left();
    virtual void WriteKind0Right();
    virtual void WriteKind1Left();
    virtual void WriteKind2Left();
    virtual void WriteSpareLeft1() { } // kept in its slot; never run
    virtual void WriteKind5Right();
    virtual void WriteKind2Right();
    virtual void WriteKind5Left();
    virtual void WriteKind3Right();
    virtual void WriteKind6Left();
    virtual void WriteKind4Right();
    virtual void WriteKind3Left();
    virtual void WriteKind6Right();
    virtual void WriteKind7Left();
    virtual void WriteKind7Right();
    virtual void WriteSpareLeft2() { } // kept in its slot; never run
    virtual void WriteKind4Left();
    virtual void WriteKind8Left();

    void ShowKind(VisualComponent* button);
    void ResetReport();
    void RefreshChartWindows();
    int32_t RowCount(int32_t chart) const;
    int32_t ChartWidth(int32_t chart);
    void OnLeftSeasonClick(VisualComponent* button);
    void OnRightSeasonClick(VisualComponent* button);
    void OnChartScroll();
    void OnInfoButtonClick(VisualComponent* button);

    UI_ScrollCtrl* GetStripScroller();
    void OnStripPress(int32_t button, int32_t x, int32_t y);
    void OnStripDrag(int32_t x, int32_t y);
    void OnStripRelease(int32_t button, int32_t x, int32_t y);
    void PaintKindStrip(VisualComponent* panel);

    // Charts: the dispatch by kind and the painters of every kind.
    void PaintLeftChart(VisualComponent* panel);
    // The chart painter of the current kind for chart 0 (left) or 1 (right).
    void PaintChart(int32_t chart, VisualComponent* panel);
    void PaintRightChart(VisualComponent* panel);
    void PaintKind0LeftChart(VisualComponent* panel);
    void PaintKind0RightChart(VisualComponent* panel);
    void PaintKind1LeftChart(VisualComponent* panel);
    void PaintKind2LeftChart(VisualComponent* panel);
    void PaintKind2RightChart(VisualComponent* panel);
    void PaintKind4LeftChart(VisualComponent* panel);
    void PaintKind4RightChart(VisualComponent* panel);
    void PaintKind5LeftChart(VisualComponent* panel);
    void PaintKind5RightChart(VisualComponent* panel);
    void PaintKind6LeftChart(VisualComponent* panel);
    void PaintKind6RightChart(VisualComponent* panel);
    void PaintKind3LeftChart(VisualComponent* panel);
    void PaintKind3RightChart(VisualComponent* panel);
    void PaintKind7LeftChart(VisualComponent* panel);
    void PaintKind7RightChart(VisualComponent* panel);
    void PaintKind8LeftChart(VisualComponent* panel);
    // Lists: cells with their colour key, two-line titles, and the note of a
    // revised revenue held under the pointer.
    void PaintListCell(VisualComponent* list, int32_t index, const DisplayRect& rect);
    void PaintListHeader(VisualComponent* list, int32_t column, const DisplayRect& rect);
    void OnRevenueListPress(VisualComponent* list, int32_t button, int32_t x, int32_t y);
    void OnRevenueListMove(VisualComponent* list, int32_t x, int32_t y);
    void OnRevenueListRelease(VisualComponent* list, int32_t button, int32_t x, int32_t y);

    void BuildAllRows();
    void BuildKind0RightRows();
    void BuildKind1Rows();
    void BuildKind3LeftRows();
    void BuildKind3RightRows();
    void BuildKind4LeftRows();
    void BuildKind4RightRows();
    void BuildKind6LeftRows();
    void BuildKind6RightRows();
    void BuildKind7LeftRows();
    void BuildKind7RightRows();
    void BuildKind8Rows();

    void RunKindWriters();
    void ResetPeriodWindow(const std::vector<SeriesRow>& rows, int32_t chart, VisualComponent* panel);
    void SelectKind8Rows();

    // The control of a layout name, or null when the layout lacks it.
    VisualComponent* Control(const std::string& name) const;

    ViewPageframeUI* hostPageFrame { nullptr }; // not owned
    int32_t currentKind { 0 };
    std::vector<KindButtonSlot> kindStrip;
    // The lists in the order they are asked for.
    enum ChainStep : size_t {
        DailyKLineStep,
        WeeklyKLineStep,
        MonthlyKLineStep,
        PerformanceStep,
        PerformanceSumStep,
        DividendStep,
        RevenueStep,
        CapitalExpenditureStep,
        BasicDataStep,
    };
    RequestChain chain;
    float resetTimer { 0 };
    int32_t selectedRevenueRow { -1 };
    int32_t selectedRevenueColumn { -1 };
    float periodWidth[2] {};
    int32_t visiblePeriods[2] {};
    float leftScaleMax[2] {}, leftScaleMin[2] {}, rightScaleMax[2] {}, rightScaleMin[2] {}, extraScaleMax[2] {},
        extraScaleMin[2] {};
    std::vector<ReportAxisTick> leftTicks[2], rightTicks[2];
    std::vector<ColorRGBA> seriesColours[2];

    std::vector<SeriesRow> kind0LeftRows, kind0RightRows, kind1Rows, kind1ExtraRows[3];
    std::vector<SeriesRow> kind2LeftChoices[3], kind2LeftRows, kind2RightChoices[3], kind2RightRows;
    std::vector<SeriesRow> kind3LeftRows, kind3RightRows, kind4LeftRows, kind4RightRows;
    std::vector<SeriesRow> kind5LeftChoices[3], kind5LeftRows, kind5RightChoices[3], kind5RightRows;
    std::vector<SeriesRow> kind6LeftRows, kind6RightRows, kind7LeftRows, kind7RightRows;
    std::vector<SeriesRow> kind8Choices[2], kind8Rows;

protected:
    GameCenter* CurrentCenter() const;
    std::string CurrentCode() const;
    void RestartChain();
    void SetChainSteps();
    void ShowNoData(int32_t textId);
    void FinishChain();
    // Empties `series` and the list `listName` (handed back in `list`); the
    // data center when it holds performance records, else null with the
    // no-data text shown.
    GameCenter* BeginQuarterRows(std::initializer_list<std::vector<SeriesRow>*> series, const char* listName,
                                 VCListBox*& list);
    // Hides a control, emptying its caption when it is a label and asked to.
    void HideReportControl(const std::string& name, bool clearCaption);
    // Hides the kind-dependent strips, titles, data labels, info buttons,
    // series toggles and the description; `clearStrips` empties the
    // strips' captions too.
    void HideKindControls(bool clearStrips);
    void PlaceLegend(int32_t side, int32_t kind);
    void PlaceLegendBoxes();
    void ShowUnder(const char* label, const char* panel, int32_t textId);
    void ApplyChoice(const char* buttonFormat, std::vector<SeriesRow>* choices, int32_t choiceCount,
                     std::vector<SeriesRow>& rows, int32_t chart, const char* panel);
    VCScrollBar* ChartScrollBar(int32_t chart) const;
    // Whether revenue row r differs from the one a year later (the "*" rows).
    bool IsRevisedRow(int32_t r) const;
    void ShowRevenueNote(int32_t r);
    // The info labels of kinds 0 and 1, run by their writers after the scales.
    // The left scale of kind 0's right chart, its ticks spaced over `spacingPanel`.
    void FitKind0RightScale(const char* spacingPanel);
    void WriteKind0LeftLabels();
    void WriteKind0RightLabels();
    void WriteKind1Labels();

    std::string m_className;
    // A refused token is asked for again once per stock: a server that keeps
    // refusing gets its error shown instead of an endless restart.
    bool m_tokenAsked { false };
    // The chain has built the rows of every kind since it last started.
    bool m_chainFinished { false };
    std::unique_ptr<UI_ScrollCtrl> stripScroller;
    std::unordered_map<std::string, VisualComponent*> m_controls;
};
