#pragma once

#include "globalfunc/Geometry.h"
#include "screens/quomira/SummaryTopic.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;

// One row of the strategy-trigger list; colours packed red in the low byte.
struct HistoryRow {
    int32_t top { 0 };
    int32_t height { 0 };
    int32_t textColor { 0xFFFFFF };
    std::string tieKey;
    std::string name;
    std::string date;
    std::string dateSuffix;
    std::string priceText;
    std::string changeText;
    int32_t changeColor { 0xFFFFFF };
    bool dateShown { false };
    bool visible { true };
    int32_t last { 0 };
};

// One industry of an ETF's holdings: the sum of its holdings' weights, its
// share of all, its colour (wheel entry colourIndex x 19 mod 384) and its pie
// sector, (x, y) pairs in the unit square, empty when it has no sector.
struct EtfIndustrySlice {
    std::string name;
    float amount { 0 };
    float share { 0 };
    int32_t colourIndex { 0 };
    ColorRGBA colour {};
    std::vector<float> polygon;
};
// One holding of an ETF: its name and the three figures of its row.
struct EtfHoldingRow {
    std::string name;
    float column6 { 0 };
    float column7 { 0 };
    float column8 { 0 };
};

namespace quomira {

// The band level of a price against band prices 2 to 5: 1 + the index of
// the first above the price, 4 when none is.
int32_t BandLevel(const float prices[5], double price);
// Column widths of a list box `width` wide from a hint of fractions; the
// reading stops at the first text that is not a number; a negative or
// non-finite fraction ends the list too.
std::vector<int32_t> ColumnWidthsFromHint(const std::string& hint, int32_t width);
// Whether a code is an ETF code (its first character '0').
inline bool IsEtfCode(const std::string& code) { return !code.empty() && code[0] == '0'; }

} // namespace quomira

// The written summary of the stock-selection service for the page frame's
// stock: a tips view, a state view (rule lines), an ETF view for ETF codes
// and the strategy-trigger list with its two tabs. The data sets come into
// the data center one after the other through a chain of timers. Main
// thread only (frame loop, input and messages).
class AnalyseQMInductionUI : public CustomUI {
public:
    static constexpr int32_t kFluidLabels = 4;
    static constexpr int32_t kBandLabels = 3;
    static constexpr int32_t kTriggerTabs = 2;
    static constexpr int32_t kTipDots = 3;

    explicit AnalyseQMInductionUI(ViewPageframeUI* frame, const std::string& className = "AnalyseQMInductionUI");
    ~AnalyseQMInductionUI() override;

    std::string ClassName() const override { return m_className; }
    UI* New() const override { return new AnalyseQMInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analyseqminductionui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearSummary(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    virtual void Refresh();

    // -- summary
    void ClearSummary();
    void BuildStateTopics();
    void BuildTipTopics();
    void EvaluateTopicRules(SummaryTopic& topic);
    void EvaluateTipRules(SummaryTopic& topic);
    void LayoutTopics();
    void PaintStateList(VisualComponent* panel);
    void PaintTipList(VisualComponent* panel);
    void OnStateListClick(VisualComponent* panel, int32_t x, int32_t y);
    void OnTipListClick(VisualComponent* panel, int32_t x, int32_t y);
    // -- trigger list and bands
    void SelectTriggerTab(VisualComponent* button);
    void ToggleStrategyList();
    void SelectStrategy();
    // The shown tab's trigger list asked afresh; a failed reply asks it
    // again after 2 s, doubling to 60 s, and only the first failure in a
    // row is told.
    void AskHistory();
    void PaintTriggerList(VisualComponent* panel);
    void UpdateBandLevels();
    void BuildHistoryRows();
    void LayoutHistoryRows();
    // -- stock and ETF summaries
    void BuildStockSummary();
    void FillBadges();
    void BuildEtfSummary();
    void PaintEtfPie(VisualComponent* panel);
    void DrawIndustryCell(VisualComponent* list, const VCHandlerArgs& args);
    void DrawHoldingCell(VisualComponent* list, const VCHandlerArgs& args);

    // The names every handler uses; the layouts must hold each of them.
    static const std::vector<std::string>& RequiredControlNames();
    // Names of `RequiredControlNames` the loaded layout lacks (logged at load).
    const std::vector<std::string>& MissingControls() const { return m_missing; }
    VisualComponent* Control(const std::string& name);
    std::string CurrentCode() const;
    GameCenter* CurrentCenter() const;

    ViewPageframeUI* pageFrame { nullptr };
    float peBandPrices[5] { 0, 0, 0, 0, 0 };
    float bookBandPrices[5] { 0, 0, 0, 0, 0 };
    std::vector<std::unique_ptr<SummaryTopic>> tipTopics;
    std::vector<std::unique_ptr<SummaryTopic>> stateTopics;
    // The reload of the shown code: while it is armed the other chains
    // stand still; it starts a stock's chain or a fund's holdings.
    RequestChain reloadChain;
    std::vector<EtfIndustrySlice> etfIndustries;
    std::vector<EtfHoldingRow> etfHoldings;
    std::vector<HistoryRow> historyRows;
    // A stock's data sets one after the other, each passing on at once when
    // held for the code; the basics end it with the summary.
    enum StockStep : size_t {
        QuomStep,
        DailyKStep,
        WeeklyKStep,
        MonthlyKStep,
        RevenueStep,
        DividendStep,
        PerformanceStep,
        PerformanceSumStep,
        CapexStep,
        ShareholderStep,
        BasicsStep
    };
    RequestChain stockChain;
    // A fund's holdings.
    RequestChain etfChain;
    // The trigger list of the tab shown: the code's own (historyType below
    // zero) or one strategy's.
    RequestChain historyAsk;
    int32_t historyType { -1 };
    int32_t triggerTab { 0 };
    std::vector<ColorRGBA> colourWheel;

protected:
    // Controls, null while the layout lacks them.
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_stateListPanel { nullptr };
    VisualComponent* m_headPanel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VCScrollBar* m_scrollBar0 { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VisualComponent* m_infoPanel { nullptr };
    VCLabel* m_seperateLabel { nullptr };
    VCLabel* m_subLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_resultLabel { nullptr };
    VCLabel* m_emojiLabel { nullptr };
    VCLabel* m_fluidTitleLabels[kFluidLabels] {};
    VCLabel* m_fluidLabels[kFluidLabels] {};
    VCLabel* m_fluidResultLabels[kFluidLabels] {};
    VCLabel* m_peLabels[kBandLabels] {};
    VCLabel* m_pbLabels[kBandLabels] {};
    VCLabel* m_inLabels[kBandLabels] {};
    VCLabel* m_kdLabels[kBandLabels] {};
    VisualComponent* m_badges[5] {}; // HContinuous, HEarn, Continuous, Earn, Friction
    VCLabel* m_frictionLabel { nullptr };
    VCLabel* m_badgeDescriptions[3] {};
    VisualComponent* m_dotPanels[kTipDots] {};
    VisualComponent* m_introductPanel { nullptr };
    VCHTMLViewer* m_titleViewer { nullptr };
    VCHTMLViewer* m_basicViewer { nullptr };
    VisualComponent* m_tipsLinePanel { nullptr };
    VisualComponent* m_tipsPanel { nullptr };
    VisualComponent* m_tipsTitlePanel { nullptr };
    VCLabel* m_tipsNameLabel { nullptr };
    VCLabel* m_tipsTitleLabel { nullptr };
    VCLabel* m_tipsLabel { nullptr };
    VisualComponent* m_etfPanel { nullptr };
    VisualComponent* m_circlePanel { nullptr };
    VCListBox* m_etfIndustryList { nullptr };
    VCListBox* m_etfCompanyList { nullptr };
    VCLabel* m_etfTitleLabel { nullptr };
    VCLabel* m_etfUpdateLabel { nullptr };
    VCLabel* m_noIndustryLabel { nullptr };
    VCLabel* m_noCompanyLabel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCButton* m_funcButtons[kTriggerTabs] {};
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_boardPanel { nullptr };
    VisualComponent* m_triggerPanel { nullptr };
    VisualComponent* m_linePanel2 { nullptr };
    VCLabel* m_triggerLabel { nullptr };
    VCLabel* m_nameLabel2 { nullptr };
    VCLabel* m_timeLabel2 { nullptr };
    VCLabel* m_messageLabel2 { nullptr };
    VCLabel* m_priceLabel2 { nullptr };
    VCLabel* m_stateLabel2 { nullptr };
    VCLabel* m_decLabel2 { nullptr };
    VCLabel* m_noneLabel2 { nullptr };
    VCScrollBar* m_scrollBar1 { nullptr };
    VCButton* m_strategyButton { nullptr };
    VCButton* m_openButton { nullptr };
    VCListBox* m_groupList { nullptr };
    VCListBox* m_groupIndexList { nullptr };

private:
    void BindControls();
    void HideViews();
    void SetChainSteps();
    RequestChain::Outcome Reload();
    RequestChain::Outcome AskStockStep(StockStep step);
    RequestChain::Outcome AskEtfHoldings();
    void SetColumnWidths(VCListBox* list);
    int32_t LabelTextWidth(VCLabel* label, const std::string& text);
    void SendTip(int32_t textId);
    void BindSummaryHandlers();

    std::vector<std::string> m_missing;
    std::string m_className;
};

// The compact form: the tips or the state view, chosen by two switches.
class AnalyseQMInductionMiniUI : public AnalyseQMInductionUI {
public:
    explicit AnalyseQMInductionMiniUI(ViewPageframeUI* frame);

    UI* New() const override { return new AnalyseQMInductionMiniUI(pageFrame); }
    std::string LayoutFileName() const override { return "analyseqminductionminiui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Refresh() override;
    void SelectView(VisualComponent* button);

    VCButton* switchButtons[2] {};
    int32_t view { 0 };
};
