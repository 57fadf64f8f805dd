#pragma once

#include "screens/chips/BrokerPairRows.h"
#include "screens/chips/ChipsBars.h"
#include "screens/chips/ChipsPies.h"
#include "ui/ChildHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class TimePickUI;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// The broker-flow page of one stock. Function 0 ranks the top-15 buying and
// selling branches of a period with their shares, the buy/sell balance, the
// institutional totals with three pies and the daily K-line; function 1
// lists the branches of one side and the chosen branch's daily trades, as a
// list and as a net chart under two K-line charts with the period shaded.
// Made once by a page frame, which it keeps as a plain pointer. Main thread
// only.
class AnalyseChipsUI : public CustomUI {
public:
    static constexpr int32_t kDayButtons = 9;
    static constexpr int32_t kRequestCount = 999;
    // A daily list longer than this is taken as loaded.
    static constexpr size_t kLoadedDays = 30;
    static constexpr int32_t kMostVisible = int32_t(kChipsMostBars);

    explicit AnalyseChipsUI(ViewPageframeUI* owner);
    ~AnalyseChipsUI() override;

    std::string ClassName() const override { return "AnalyseChipsUI"; }
    UI* New() const override { return new AnalyseChipsUI(m_owner); }
    std::string LayoutFileName() const override { return "AnalyseChipsUI.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { DeleteRankingRows(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnLayoutChanged() override { dayButtonIndex = 0; }

    // -- the screen
    void SelectFunction(VisualComponent* button);
    void SelectPeriod(VisualComponent* dayButton);
    void OpenTimePicker();
    void ShowInformation();
    void DeleteRankingRows() { pairRows.rows.clear(); }
    // A picked range as the time picker gives it.
    void ChooseRange(const std::string& start, const std::string& end);
    void StopChains()
    {
        dataChain.Stop();
        brokerDailyChain.Stop();
    }

    // -- the broker lists
    void BuildRankingRows();
    void BuildDetailList();
    void SelectSide(VisualComponent* button);
    void ChooseFromRanking(VisualComponent* list);
    void PressBranchList(int32_t x, int32_t y);
    void PaintBranchList(VisualComponent* panel);
    void PaintBalance(VisualComponent* panel);
    void PaintRankingCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintRankingHeader(VisualComponent* list, const VCHandlerArgs& args);
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args);

    // -- the charts
    void BuildBarSeries();
    float BarAverage(size_t j, size_t period) const { return ChipsBarAverage(bars, j, period); }
    void ComputeScales();
    void PaintKLine(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void PaintBranchNet(VisualComponent* panel);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void TrackCrosshair(int32_t x);
    void SetCrosshairBar(int32_t index);
    float BarCentre(int32_t i) const { return (float(i) + 0.5f) * barWidth + xOffset; }
    bool BarVisible(int32_t i) const;

    // -- the summary
    void BuildInstitutionalSummary(int32_t days);
    void ShowBarTexts(const ChipsBar* bar);
    void PaintPies(VisualComponent* panel);
    void PaintSummaryCell(VisualComponent* list, const VCHandlerArgs& args);
    // The five summary lines from the indicator figures of a period and the
    // institutional sums.
    static std::vector<std::string> SummaryLines(int32_t unitFigure, float percentFigure, int32_t countFigure,
                                                 int64_t netUnits, int64_t s32, int64_t s37);

    VisualComponent* Control(const std::string& name);
    const std::string& Symbol() const;

    // -- state
    int32_t functionIndex { 0 };
    int32_t dayButtonIndex { 0 };
    int32_t dayCount { 0 };
    // The chart's data: the daily K-lines, then the institutional rows,
    // then the indicator figures, each step skipped when its list is loaded.
    enum DataStep : size_t { KLineStep, CorporateStep, IndicatorStep };
    RequestChain dataChain;
    // The daily trades of the branch the detail list names.
    RequestChain brokerDailyChain;
    std::string firstBarDate;
    std::string lastBarDate;
    std::string rangeStart;
    std::string rangeEnd;
    std::vector<ChipsBar> bars;
    PairRowSet pairRows;
    double foreignSum { 0 };
    double trustSum { 0 };
    double dealerSum { 0 };
    ChipsPieOutlines pies;
    bool piesBuilt { false };
    // charts
    int32_t visibleCount { kMostVisible };
    float barWidth { 0 };
    float totalWidth { 0 };
    float xOffset { 0 };
    ChipsScales scales;
    bool crosshairOn { false };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t crossX { -1 };
    int32_t crossY { -1 };
    int32_t hoveredBar { -1 };
    int32_t pendingBar { -1 };
    // A 401 asked for a fresh token; the token reply runs the period choice
    // again once, and a second 401 before any success is shown as an error.
    bool tokenAsked { false };
    // The stock whose rankings the data center's ranking table holds.
    std::string rankedSymbol;

private:
    GameCenter* Center() const;
    void ResetViews();
    // The branch list's column titles take the widths of the row templates.
    void SetListColumns();
    // A data reply; one that answers a step of `chain` goes to it first (a
    // failed step is asked again, the member told of the first failure).
    void Reply(int32_t result, bool& handled, RequestChain* chain = nullptr, int32_t id = 0);
    void DrawChartCommon(VisualComponent* panel, bool dateLabels);
    // The top, middle and bottom grid lines of a lower panel, labels[i] left
    // of line i.
    // steps + 1 grid lines down `panel`, each with its scale label on the left.
    void DrawScaleGrid(VisualComponent* panel, int32_t steps, const std::function<std::string(int32_t line)>& label);
    void DrawLevelGrid(VisualComponent* panel, const int32_t (&labels)[3]);
    void DrawShadingAndCrosshair(VisualComponent* panel);
    VCButton* PressedSide() const;
    void Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text);

    ViewPageframeUI* m_owner { nullptr };
    ChildHolder<TimePickUI> m_timePick { this };
    VisualComponent* m_bgPanel { nullptr };
    VCButton* m_funcButtons[2] {};
    VCButton* m_dayButtons[kDayButtons] {};
    VCButton* m_topButtons[2] {};
    VCButton* m_infoButton { nullptr };
    VCButton* m_timerButton { nullptr };
    VCLabel* m_leftNameLabel { nullptr };
    VCLabel* m_rightNameLabel { nullptr };
    VCLabel* m_updateLabel { nullptr };
    VCLabel* m_fromToLabel { nullptr };
    VCLabel* m_detailNameLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_buyAvgLabel { nullptr };
    VCLabel* m_sellAvgLabel { nullptr };
    VCLabel* m_netLabel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VCLabel* m_buyLabel { nullptr };
    VCLabel* m_sellLabel { nullptr };
    VCLabel* m_amountLabels[3] {};      // investment trust, foreign, dealer
    VCLabel* m_amountTitleLabels[3] {}; // the same order
    VisualComponent* m_circlePanels[7] {};
    VisualComponent* m_trianglePanel { nullptr };
    VisualComponent* m_rightChartPanel { nullptr };
    VisualComponent* m_branchListPanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCListBox* m_rankingLists[kRankingListCount] {};
    VCListBox* m_detailListBox { nullptr };
    VCListBox* m_branchListBox { nullptr };
    VCListBox* m_chipsViewer { nullptr };
    VCHTMLViewer* m_priceViewer { nullptr };
    VCHTMLViewer* m_stateViewer { nullptr };
};
