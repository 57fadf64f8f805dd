#pragma once

#include "chart/ChartBar.h"
#include "net/FeedHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"
#include "ui/StripItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DataNode;
class GameCenter;
class HTMLDocument;
class MainFrameUI;
struct AlertRow;
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
struct UIMessage;

// One daily bar of the Plen induction screen: the kit's bar (its `dateKey`
// is the record's "yyyymmdd", `dateText2` the text the quote's day is
// matched by, `rawVolume` the volume copy, `screenValue1`/`screenValue2` the
// two daily values after the volume, `screenValue6` the main-force cost) and
// the partner service's comparison values, this screen's own indicators and
// its trade-point flags and high/low letters.
struct PlenInductionBar : ChartBar {
    float signalData { 0 };    // "data" of the signal row of the date
    float compareValue4 { 0 }; // "value4", "value5", "value6" of the comparison row
    float compareValue5 { 0 };
    float compareValue6 { 0 };
    bool hasCompareValues { false };
    bool hasSignalData { false };
    float typicalPrice { 0 };
    float typicalMomentum { 0 };
    float atrBandPosition { 0 };
    float trueRange { 0 };
    float atr20 { 0 };
    float openMa20 { 0 };
    bool longTradePoint { false };
    bool shortTradePoint { false };
    std::string markLetters; // type letters of the high/low records of the date, in visiting order
};

// A high (kind -1, at the bar's high) or low (+1, at its low) mark; 0 and
// price 0 for another type letter.
struct PlenHighLowMark {
    float barIndex { 0 };
    float price { 0 };
    float kind { 0 };
};

// One row of the signal list: a trade point of one of the six source lists.
struct PlenTradePoint {
    int32_t rowTop { 0 };     // inside the shown list's content
    int32_t rowHeight { 0 };
    bool startsDate { false }; // first row of its date in the shown list
    std::string date;          // "yyyy/mm/dd", matched with the bars' `dateText2`
    std::string time;          // time of day and its unit text
    std::string name;
    std::string price;
    std::string change;        // change and its percentage
    uint32_t color { 0 };      // price and change colour, red in the low byte
    std::string direction;     // "l..." long, "s..." short
    int32_t category { 0 };    // 0 turnover kama, 1 infantry, 2 pool history, 3 energy surge, 4 VE
};

// A strategy of the picker: its id and its list text.
struct StrategyEntry {
    std::string id;
    std::string name;
};

// A price-axis text and its offset from the top of the chart panel.
struct PlenPriceLabel {
    std::string text;
    int32_t y { 0 };
};

// A value scale: top and bottom.
struct PlenScale {
    float max { 0 };
    float min { 0 };
};

// The partner signal service's induction screen for the page frame's current
// stock: daily K-line with the service's comparison values and trade points,
// a two-half indicator panel, and either the service's signal list (view 0)
// or three lower panels of other periods (view 1). The compact form differs
// by its layout and its 30-bar window.
// Threads: main thread only (frame update, UI messages, control events).
class AnalysePlenInductionUI : public CustomUI {
public:
    static constexpr int32_t kIndicatorKinds = 15;
    static constexpr int32_t kCheckBoxes = 7;
    static constexpr int32_t kStoredSwitches = 6;
    static constexpr int32_t kLowerPanels = 3;
    static constexpr int32_t kPanelDataKinds = 8;
    static constexpr int32_t kPanelIndicatorKinds = 5;
    static constexpr int32_t kTopicSlots = 8;
    static constexpr int32_t kPanelWindow = 30;
    // Lower-panel data kinds.
    enum PanelData : int32_t { kMinute1 = 0, kMinute5, kMinute15, kMinute30, kMinute60, kDaily, kWeekly, kMonthly };
    // Steps of the load chain, in order.
    enum ChainStep : int32_t { kDailyStep = 0, kCorporateStep, kIndicatorStep, kCompareStep, kSignalStep, kHighLowStep,
                               kChainSteps };

    explicit AnalysePlenInductionUI(ViewPageframeUI* pageFrame, const char* className = "AnalysePlenInductionUI");
    ~AnalysePlenInductionUI() override;

    std::string ClassName() const override { return "AnalysePlenInductionUI"; }
    UI* New() const override { return new AnalysePlenInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysepleninductionui.xml"; }
    // "view=<0|1> family=<0-2> filter=<code> signals=<rows shown> bars=<count>
    // shown=<bars in the window> kind=<lower indicator>".
    std::string ReportedState() const override;
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float amount) override;
    // Bars in the main window after a rebuild.
    virtual int32_t DefaultVisibleBarCount() const { return 60; }

    UI_ScrollCtrl* GetFuncScrollCtrl();

    // -- bar series
    void BuildBarArray();
    void UpdateRealtimeBar();
    void BuildWeeklySeries();
    void BuildMonthlySeries();
    void BuildMinuteSeries(int32_t period);
    void LayoutLowerPanels();
    void RefreshLatestTitle();
    void HitTestCursor();
    void SelectCursorBar();
    void OnChartPointerMoved(VisualComponent* control, int32_t x, int32_t y);

    // -- indicators and scales
    void ComputeBarIndicators();
    void UpdateLastBarIndicators();
    void ComputeScales();
    // Over `count` bars of `series` from the panel's scroll position.
    void ComputePanelScales(std::vector<ChartBar>& series, int32_t panel, int32_t count, int32_t indicatorKind,
                            PlenScale& price, PlenScale& indicator);

    // -- painting, titles and controls
    void BuildTitles(const PlenInductionBar* bar, const PlenInductionBar* previous);
    void PaintMainChart(VisualComponent* panel);
    void PaintIndicatorPanel(VisualComponent* panel);
    // The plot of indicator kind 0 to 14 in the panel, `top` pixels below its
    // top and `height` high.
    void PaintIndicatorKind(int32_t kind, VisualComponent* panel, float top, float height);
    // The painters of one half (panel, the plot's top below the panel's y,
    // its height): KD (kind 6), RSI (8), the signal value (4) and the boxes
    // from close to close (14).
    void PaintKd(VisualComponent* panel, int32_t top, float height);
    void PaintRsi(VisualComponent* panel, int32_t top, float height);
    void PaintSignalData(VisualComponent* panel, int32_t top, float height);
    void PaintCloseBoxes(VisualComponent* panel, int32_t top, float height);
    // KD and RSI of a lower panel: `count` bars of `barList` from the
    // position of `barWindow`, on the panel's own scale.
    void PaintPeriodKd(VisualComponent* panel, const std::vector<ChartBar>& barList, int32_t top,
                       const VCScrollBar* barWindow, int32_t count, float height, float scaleMax, float scaleMin,
                       float panelBarWidth);
    void PaintPeriodRsi(VisualComponent* panel, const std::vector<ChartBar>& barList, int32_t top,
                        const VCScrollBar* barWindow, int32_t count, float height, float scaleMax, float scaleMin,
                        float panelBarWidth);
    // The title line of a bar: prices, the change against the bar before
    // (none without one or when its close is 0) and the averages switched on.
    static std::string TitleText(const PlenInductionBar& bar, const PlenInductionBar* previous, bool ma5, bool ma10,
                                 bool ma20);
    // The legend of kind 0 to 14; kind 3 shows the comparison value
    // `compareChoice` (0 to 2, -1 for none).
    static std::string LegendText(int32_t kind, const PlenInductionBar& bar, const PlenInductionBar* previous,
                                  int32_t compareChoice);
    // The first ticked comparison box, -1 for none.
    int32_t CompareChoice() const;
    // Brings the legend document of `kind` up to the bar of the last titles.
    void EnsureLegend(int32_t kind);
    void PaintCheckStrip(VisualComponent* panel);
    void PaintFuncStrip(VisualComponent* panel);
    void PaintSignalList(VisualComponent* panel);
    void PaintMainPanel(VisualComponent* panel);
    void PaintSubPanel(VisualComponent* panel);
    void OnChartDoubleClick(VisualComponent* control, int32_t x, int32_t y);
    void OnSelectMainButton(VisualComponent* button);
    void OnSelectSubButton(VisualComponent* button);
    void OnPanelListPressed(VisualComponent* list);
    void OnFullButton();
    void ApplyBitCheckBoxes();
    void OnCheckStripPress(int32_t x, int32_t y);
    void OnCheckStripDrag(int32_t x, int32_t y);
    void OnCheckStripRelease(int32_t x, int32_t y);
    void OnMainScrollChanged();
    void SelectFuncButton(VisualComponent* button);
    void OnFuncStripPress(int32_t x, int32_t y);
    void OnFuncStripDrag(int32_t x, int32_t y);
    void OnFuncStripRelease(int32_t x, int32_t y);
    void OnLeftButton(VisualComponent* button);
    void OnRightButton(VisualComponent* button);
    void OnFuncSelectButton();
    void OnFuncListPressed(VisualComponent* list);
    void OnStrategyButton();
    void SelectStrategy(VisualComponent* list);
    void SelectViewMode(VisualComponent* button);
    void SelectLogButton(VisualComponent* button);
    // The strategies of signal family 1 or 2 from the display texts; none for
    // another family.
    static std::vector<StrategyEntry> StrategiesOf(int32_t family);
    void OnCheckBox(VisualComponent* box);
    void OnPanelScrollChanged(VisualComponent* bar);
    void ZoomLowerPanel(int32_t panel, float amount);
    void UpdateCheckStripArrows();
    void UpdateFuncStripArrows();
    // The shown signal list from the six source lists and the filter; the
    // bars' trade-point flags follow it.
    void RebuildShownPoints();
    void LayoutShownPoints();
    void MarkTradePointBars();
    // Signal-list fills of the topic slots and of the energy-surge list.
    void FillTurnoverKamaPoints();
    void FillInfantryPoints();
    void FillPoolHistoryPoints();
    void FillVePoints();
    void FillEnergySurgePoints();

    // -- helpers
    std::string CurrentCode() const;
    // The data center of the window the screen runs in (the main one before any).
    GameCenter* CurrentCenter() const;
    ViewPageframeUI* PageFrame() const { return pageFrame; }
    int32_t FirstVisibleBar() const;
    // Trading day (main data center's flag) and 09:00 to 13:31 Taiwan time.
    static bool InPanelReloadHours();
    // The profile's switch text completed from "11000000" when shorter, and
    // its characters 2 to 7 (the six stored chart switches).
    static std::string CompletedSwitches(const std::string& profileValue);
    static std::string StoredSwitches(const std::string& profileValue);
    static constexpr size_t kSwitchOffset = 2;
    static constexpr int kOpenHour = 9;
    std::vector<ChartBar>& PanelSeries(int32_t panel);
    // The step a refused token stopped (kChainSteps for none).
    int32_t StoppedStep() const { return stoppedStep; }

    // One partner-feed topic of the current stock.
    struct TopicSlot {
        std::string id;          // "sub-%d" once subscribed
        std::string destination; // topic text + code
        std::string body;        // last message body
    };
    static const char* const kTopicPrefixes[kTopicSlots];
    enum TopicSlotIndex : int32_t { kKamaLongSlot = 0, kKamaShortSlot, kInfantryLongSlot, kInfantryShortSlot,
                                    kPoolHistorySlot, kPoolEmptySlot, kVe1Slot, kVe2Slot };
    // Sources of the signal rows (`PlenTradePoint::category`).
    enum PointCategory : int32_t { kTurnoverKamaCategory = 0, kInfantryCategory, kPoolHistoryCategory,
                                   kEnergySurgeCategory, kVeCategory };
    // One "stocks" element of a topic body into a row; members missing from
    // it leave their fields as they were.
    static void ParseTradePoint(PlenTradePoint& point, DataNode& entry);
    // Joined date and time, newer (older) first; on a tie the higher (lower)
    // category first.
    static bool ComparePointsNewestFirst(const PlenTradePoint& a, const PlenTradePoint& b);
    static bool ComparePointsOldestFirst(const PlenTradePoint& a, const PlenTradePoint& b);

    // -- controls (not owned; null when the layout lacks the name)
    VisualComponent* bgPanel { nullptr };
    VisualComponent* chartPanel { nullptr };
    VisualComponent* volumePanel { nullptr };
    VisualComponent* seperatePanel { nullptr };
    VisualComponent* seperatePanel1 { nullptr };
    VisualComponent* seperatePanel2 { nullptr };
    VisualComponent* trianglePanel { nullptr };
    VisualComponent* numLabel { nullptr };
    VisualComponent* dateLabel { nullptr };
    VisualComponent* markLabel { nullptr };
    VCButton* triggerButton { nullptr };
    VisualComponent* xPanel { nullptr };
    VisualComponent* yPanel { nullptr };
    VisualComponent* xLabel { nullptr };
    VisualComponent* yLabel { nullptr };
    VisualComponent* noDataLabel { nullptr };
    VisualComponent* supportPanel { nullptr };
    VisualComponent* supportLabel { nullptr };
    std::array<VCCheckBox*, kCheckBoxes> bitCheckBoxes {};
    VisualComponent* checkPanel { nullptr };
    VCScrollBar* scrollBar2 { nullptr };
    VCButton* fullButton { nullptr };
    VisualComponent* fullBasePanel { nullptr };
    VisualComponent* fullChartPanel { nullptr };
    VisualComponent* filterPanel { nullptr };
    VCScrollBar* scrollBar0 { nullptr };
    VCHTMLViewer* subDescriptionViewer0 { nullptr };
    VCHTMLViewer* subDescriptionViewer1 { nullptr };
    std::array<std::unique_ptr<HTMLDocument>, kIndicatorKinds> titleDocs;
    // The bars the legends describe; a legend is laid out when its kind is
    // shown (the bit of each kind not yet laid out for them is set).
    PlenInductionBar legendBar;
    PlenInductionBar legendPrevious;
    bool legendHasPrevious { false };
    uint32_t staleLegends { 0 };
    std::array<VCButton*, kIndicatorKinds> funcButtons {};
    VisualComponent* funcPanel { nullptr };
    VCScrollBar* scrollBar3 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> funcScrollCtrl;
    std::array<VCButton*, 2> leftButtons {};
    std::array<VCButton*, 2> rightButtons {};
    VCButton* funcSelectButton { nullptr };
    VCButton* funcOpenButton { nullptr };
    VCListBox* funcListBox { nullptr };
    VCButton* strategyButton { nullptr };
    VCButton* openButton { nullptr };
    VCListBox* strategyListBox { nullptr };
    std::array<VCButton*, 3> logButtons {};
    VisualComponent* itemListPanel { nullptr };
    VisualComponent* boardPanel { nullptr };
    VisualComponent* triggerPanel { nullptr };
    VisualComponent* linePanel { nullptr };
    VisualComponent* triggerLabel { nullptr };
    VisualComponent* nameLabel { nullptr };
    VisualComponent* scoutLabel { nullptr };
    VisualComponent* timeLabel { nullptr };
    VisualComponent* messageLabel { nullptr };
    VisualComponent* priceLabel { nullptr };
    VisualComponent* stateLabel { nullptr };
    VisualComponent* decLabel { nullptr };
    VisualComponent* noneLabel { nullptr };
    VCScrollBar* scrollBar1 { nullptr };
    std::array<VCButton*, 2> filterButtons {};
    std::array<VCCheckBox*, 3> checkBoxes {};
    std::array<VCButton*, kLowerPanels> selectMainButtons {};
    std::array<VCButton*, kLowerPanels> selectSubButtons {};
    std::array<VCListBox*, 2> listBoxes {};
    VisualComponent* multiChartPanel { nullptr };
    VisualComponent* mNumLabel { nullptr };
    VisualComponent* mDateLabel { nullptr };
    std::array<VisualComponent*, kLowerPanels> mainPanels {};
    std::array<VisualComponent*, kLowerPanels> subPanels {};
    std::array<VCScrollBar*, kLowerPanels> multiScrollBars {};
    std::vector<StripItem> funcStrip;
    std::vector<StripItem> checkStrip;

    // -- data
    std::vector<PlenInductionBar> bars; // oldest first
    std::vector<PlenHighLowMark> highLowMarks;
    float pressurePrice { 0 };
    float supportPrice { 0 };
    ViewPageframeUI* pageFrame { nullptr };
    float barWidth { 0 };
    int32_t visibleBarCount { 0 };
    bool keepScrollPosition { false };
    int32_t cursorX { 0 }, cursorY { 0 };
    bool crosshairShown { false };
    int32_t cursorBarOffset { 0 };
    // Index into `bars` of the selected bar, -1 for none; set, it asks the next
    // update for the titles (an index stays valid, or is dropped, when the bars
    // are rebuilt meanwhile).
    int32_t cursorBar { -1 };
    std::array<float, kLowerPanels> panelBarWidth {};
    std::array<int32_t, kLowerPanels> panelBarCount {};

    // -- scales, over the main window
    float priceScaleMax { 0 }, priceScaleMin { 0 };
    int32_t volumeScaleMax { 0 };
    int32_t highestBarIndex { 0 }, lowestBarIndex { 0 };
    int32_t foreignNetScaleMax { 0 }, foreignNetScaleMin { 0 };
    int32_t investmentNetScaleMax { 0 }, investmentNetScaleMin { 0 };
    int32_t selfEmployNetScaleMax { 0 }, selfEmployNetScaleMin { 0 };
    float macdScaleMax { 0 }, macdScaleMin { 0 };
    float kdScaleMax { 0 }, kdScaleMin { 0 };
    float rsiScaleMax { 0 }, rsiScaleMin { 0 };
    float dmiScaleMax { 0 }, dmiScaleMin { 0 };
    float biasScaleMax { 0 }, biasScaleMin { 0 };
    float compareValue4ScaleMax { 0 }, compareValue5ScaleMax { 0 }, compareValue6ScaleMax { 0 };
    float compareValue4ScaleMin { 0 }, compareValue5ScaleMin { 0 }, compareValue6ScaleMin { 0 };
    float signalDataScaleMax { 0 }, signalDataScaleMin { 0 };
    float typicalMomentumScaleMax { 0 }, typicalMomentumScaleMin { 0 };
    float atrBandPositionScaleMax { 0 }, atrBandPositionScaleMin { 0 };
    int32_t indicatorValueScaleMax { 0 }, indicatorValueScaleMin { 0 };

    // -- the strategy list, the chosen indicator kinds, view and signal filter
    std::vector<StrategyEntry> strategyEntries;
    int32_t lowerIndicatorKind { 6 };
    int32_t upperIndicatorKind { 0 };
    int32_t viewMode { 0 };
    int32_t signalFamily { 0 };
    int32_t signalFilter { 0 };

    // -- feed topics (slot order: kama long, kama short, infantry long and
    // short, pool history, pool empty history, VE1, VE2) and source lists
    std::array<TopicSlot, kTopicSlots> topics;
    std::vector<PlenTradePoint> turnoverKamaPoints;
    std::vector<PlenTradePoint> infantryPoints;
    std::vector<PlenTradePoint> poolHistoryPoints;
    bool energyRequestPending { false };
    std::vector<PlenTradePoint> energySurgePoints;
    std::vector<PlenTradePoint> ve1Points;
    std::vector<PlenTradePoint> ve2Points;
    bool topicsPrepared { false };
    std::vector<PlenTradePoint> shownPoints;

    // -- lower panels
    std::array<int32_t, kLowerPanels> panelDataKind { kMinute5, kMinute15, kMinute60 };
    std::array<int32_t, kLowerPanels> panelIndicatorKind { 0, 2, 4 };
    int32_t openMainList { 0 }, openSubList { 0 };
    std::array<float, kLowerPanels> panelTimers {};
    const RequestChain& PanelAsk(int32_t panel) const { return panelAsks[size_t(panel)]; }
    const RequestChain& EnergyAsk() const { return energyAsk; }
    std::array<PlenScale, kLowerPanels> panelPriceScale {};
    std::array<PlenScale, kLowerPanels> panelIndicatorScale {};
    std::array<std::vector<ChartBar>, kPanelDataKinds> panelSeries;
    std::vector<PlenPriceLabel> priceAxisLabels;

protected:
    void BindControls();
    void RestartChain();
    // Empties the six source lists and the shown points (a stock change).
    void ClearSourceLists();
    void PrepareTopics();
    void SubscribeTopics();
    void RunTopicFill(int32_t slot);
    void ToggleLowerList(VCListBox* box, VisualComponent* button, int32_t& openIndex, int32_t index);
    // One input of a list filled from a topic, or from an alert deque of the
    // main frame while the topic's body is empty.
    struct TopicInput {
        int32_t slot;
        const char* direction;
        int32_t nameText;
        const AlertRow* (MainFrameUI::*alert)(const std::string&) const;
    };
    void FillTopicOrAlert(std::vector<PlenTradePoint>& list, int32_t category, const TopicInput* inputs,
                          size_t count);
    // Asks for the panel's series, or builds it from what is held; true when
    // a request went out.
    bool ReloadPanel(int32_t panel);
    // The panel showing `kind` whose request waits for its reply, or kNone.
    size_t PanelAsked(int32_t kind) const;
    // A panel's reply: 0 is good; 401 runs `refused`; another failure asks
    // the panel again and is shown unless a panel's failure was already
    // (one no panel waits for, nothing).
    bool PanelReplyOk(size_t panel, int32_t result, const std::function<void()>& refused);
    void ShowNoDataText();
    // A 401 stops the chain at `step`; the token reply re-arms it once per restart.
    void StopAtStep(int32_t step);
    void ResumeStoppedStep();
    bool ChainStepLoaded(int32_t step, const std::string& code) const;
    void SetChainSteps();
    // A step of the load chain: passes on when its data is held for the
    // stock (the last builds the bars), else asks for it.
    RequestChain::Outcome AskChainStep(int32_t step);

    // One step per ChainStep, taken in that order each frame.
    RequestChain loadChain;
    // A lower panel's request, armed by its timer: a failed reply asks it
    // again after 2 s, doubling to 60 s, and only the first failure of any
    // panel in a row is told.
    std::array<RequestChain, kLowerPanels> panelAsks;
    // The stock's energy surges, when none is held: a failed reply asks
    // again after 2 s, doubling to 60 s, and only the first failure in a
    // row is told.
    RequestChain energyAsk;
    int32_t stoppedStep { kChainSteps };
    uint32_t resumedSteps { 0 };
    FeedHolder m_feeds; // the topics this screen holds in the partner pool
};

// The compact form: its own layout and a 30-bar window.
class AnalysePlenInductionMiniUI : public AnalysePlenInductionUI {
public:
    explicit AnalysePlenInductionMiniUI(ViewPageframeUI* pageFrame);
    ~AnalysePlenInductionMiniUI() override;

    std::string ClassName() const override { return "AnalysePlenInductionMiniUI"; }
    UI* New() const override { return new AnalysePlenInductionMiniUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysepleninductionminiui.xml"; }
    int32_t DefaultVisibleBarCount() const override { return 30; }
};
