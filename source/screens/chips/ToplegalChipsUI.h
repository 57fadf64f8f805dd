#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCLabel;
class VCListBox;
struct VCHandlerArgs;

// The futures chips page, the first page of the institutional-investor page
// frame: the institutional positions in TXF, the retail traders' ratio and
// the market PER of each day over the index close, and four bar charts of the
// last seven days' net buy/sell of the market's institutional groups. A day
// cursor on the two day charts follows the pointer after a double click.
// Made and owned by ToplegalPageframeUI. Main thread only: handlers, timers,
// replies and painting; the data center's lists are read one record at a
// time under their own locks.
class ToplegalChipsUI : public CustomUI {
public:
    // One label of a chart axis and its offset from the chart's top.
    struct AxisTick {
        std::string text;
        int32_t offset { 0 };
    };
    // One trading day of the two day charts.
    struct ChipsDay {
        std::string date; // yyyymmdd
        std::string monthLabel; // mmdd on the first day of a new month
        float close { 0 };
        float retailRatio { 0 }; // percent
        int32_t retailLong { 0 };
        int32_t retailShort { 0 };
        float per { 0 };
        bool perPresent { false };
    };
    // One day of an institutional group.
    struct GroupBar {
        std::string date; // mmdd
        double value { 0 };
    };
    struct GroupScale {
        int32_t top { 0 };
        int32_t bottom { 0 };
        int32_t step { 0 };
    };
    // The two axes of a day chart: left (ratio or PER) and right (index).
    struct DayScales {
        int32_t top { 0 };
        int32_t bottom { 0 };
        int32_t indexTop { 0 };
        int32_t indexBottom { 0 };
    };

    static constexpr int32_t kTimers = 7;
    static constexpr int32_t kGroups = 4;
    static constexpr int32_t kDays = 60;
    static constexpr int32_t kGroupDays = 7;
    // Series order: "Y9999" (foreign), "X9999" (credit), "Z9999" (self),
    // "GB999" (bank).
    enum Timer : int32_t {
        IndexKLineTimer = 0,
        NetProfitTimer = 1,
        TxfChipsTimer = 2,
        ForeignTimer = 3,
        CreditTimer = 4,
        SelfTimer = 5,
        BankTimer = 6,
    };

    ToplegalChipsUI();
    ~ToplegalChipsUI() override;

    std::string ClassName() const override { return "ToplegalChipsUI"; }
    UI* New() const override { return new ToplegalChipsUI(); }
    std::string LayoutFileName() const override { return "toplegalchipsui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- data, axes and cursor
    void RebuildRetail();
    void RebuildPer();
    void RebuildGroupSeries(int32_t listIndex);
    void OnChartDoubleClick(int32_t button, int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void PickEntryAtPointer();
    void SelectEntry();
    void ShowLatestEntry();
    void ShowEntry(const ChipsDay& day);
    void PaintChipsCell(VisualComponent* control, const VCHandlerArgs& args);

    // -- charts
    void PaintRetailPanel(VisualComponent* panel);
    void PaintPerPanel(VisualComponent* panel);
    void PaintForeignPanel(VisualComponent* panel) { PaintGroupPanel(panel, 0); }
    void PaintCreditPanel(VisualComponent* panel) { PaintGroupPanel(panel, 1); }
    void PaintSelfPanel(VisualComponent* panel) { PaintGroupPanel(panel, 2); }
    void PaintBankPanel(VisualComponent* panel) { PaintGroupPanel(panel, 3); }

    // The axes, as the rebuilds make them (kept apart for their tests).
    // Ratio axis in steps of 10 percent; the ticks from the bottom up.
    static void BuildRatioAxis(float smallest, float largest, int32_t height, DayScales& scales,
                               std::vector<AxisTick>& ticks);
    // PER axis in steps of AxisStepForRange.
    static void BuildPerAxis(float smallest, float largest, int32_t height, DayScales& scales,
                             std::vector<AxisTick>& ticks);
    // Index axis sharing the left axis' n intervals (and grid lines).
    static void BuildIndexAxis(float smallest, float largest, int32_t intervals, int32_t height, DayScales& scales,
                               std::vector<AxisTick>& ticks);
    static GroupScale GroupScaleFor(double smallest, double largest);
    // The PER's colour: red above 17, blue below 13, green between.
    static uint32_t PerColour(float per); // 0xRRGGBB
    // Offsets of k ticks over a height: tick 0 at the bottom, the last at the top.
    static void PlaceTicks(std::vector<AxisTick>& ticks, int32_t height);

    // What the tests, the screenshots and the benchmark read.
    const std::vector<ChipsDay>& Days() const { return m_days; }
    const std::vector<GroupBar>& Series(int32_t k) const { return m_series[k]; }
    const DayScales& PerScales() const { return m_perScales; }
    float TimerOf(int32_t k) const { return m_chain.Countdown(StepOf(k)); }
    bool CursorShown() const { return m_cursorShown; }
    int32_t CursorIndex() const { return m_cursorIndex; }
    int32_t CursorX() const { return m_cursorX; }
    VisualComponent* Control(const char* name) const;
    VCListBox* ChipsList() const { return m_chipsListBox; }

private:
    void ArmTimers();
    // The chain's step of a timer: the steps stand in the order one frame
    // takes them (index K-line, TXF chips, net profit, the four groups).
    static size_t StepOf(int32_t timer);
    RequestChain::Outcome Ask(int32_t timer);
    void PaintDayAxes(VisualComponent* panel, const std::vector<AxisTick>& left, const std::vector<AxisTick>& right);
    void PaintMonthLabel(VisualComponent* panel, const ChipsDay& day, float centre);
    void PaintCursor(VisualComponent* panel, float barWidth);
    void PaintGroupPanel(VisualComponent* panel, int32_t series);
    GameCenter* Center() const;

    VisualComponent* m_bgPanel { nullptr };
    VCListBox* m_chipsListBox { nullptr };
    VisualComponent* m_retailPanel { nullptr };
    VisualComponent* m_perPanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_rateLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VCLabel* m_txfUpdateLabel { nullptr };
    VCLabel* m_lastRetailLabel { nullptr };
    VCLabel* m_latestPerLabel { nullptr };
    VCLabel* m_retailLongLabel { nullptr };
    VCLabel* m_retailShortLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_groupPanels[kGroups] {};
    VCLabel* m_numLabel2 { nullptr };
    VCLabel* m_dateLabel2 { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VCLabel* m_nameLabels[6] {};
    VisualComponent* m_sepPanels[2] {};
    VisualComponent* m_buPanels[4] {};

    bool m_cursorShown { false };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
    int32_t m_cursorX { 0 };
    int32_t m_cursorIndex { -1 };
    float m_barWidth { 0 };
    RequestChain m_chain;
    // A failing investor-group list was told; a good one clears it.
    bool m_groupFailureTold { false };
    std::vector<ChipsDay> m_days;
    std::vector<GroupBar> m_series[kGroups];
    DayScales m_retailScales;
    DayScales m_perScales;
    GroupScale m_groupScales[kGroups];
    std::vector<AxisTick> m_ratioTicks;
    std::vector<AxisTick> m_retailIndexTicks;
    std::vector<AxisTick> m_perTicks;
    std::vector<AxisTick> m_perIndexTicks;
};
