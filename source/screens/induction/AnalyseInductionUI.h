#pragma once

#include "chart/ChartBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/pageframe/InductionLayoutControls.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"
#include "ui/StripItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameCenter;
struct UIMessage;
class HTMLDocument;
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;

// One daily bar of the induction screen: the kit's bar with the two
// averages of this screen and the letters of the high/low records dated on
// it. The kit's own `marks` (price/volume pairs) stays unused here, so the
// letters have their own name.
struct InductionChartBar : ChartBar {
    float ma8 { 0 };
    float ma22 { 0 };
    std::string markLetters; // "H" or "L" per high/low record of this date, in visiting order
    // The market rows' institutional amounts (thousands) as read: past 32
    // bits for a busy day, so the titles draw these and the panes' ints
    // only scale the bars. Known is false for no market figure (not
    // finite, past kMostFigureMagnitude), shown as kNoNumberText.
    double foreignAmount { 0 }, investmentAmount { 0 }, selfEmployAmount { 0 };
    bool foreignKnown { true }, investmentKnown { true }, selfEmployKnown { true };
};

// A high (direction -1) or low (+1) mark of the chart; 0 for another type.
struct HighLowMark {
    float barIndex { 0 };
    float price { 0 };
    float direction { 0 };
};

// A high/low record as the rebuild reads it: the type letter and the date
// in its name, and its two prices.
struct HighLowRecord {
    std::string name;
    float high { 0 };
    float low { 0 };
};

// One line of the signal list, colours packed red in the low byte.
struct SignalRow {
    int32_t y { 0 };
    int32_t height { 0 };
    int32_t nameColour { 0 };
    std::string id;
    std::string name;
    std::string date; // yyyy/mm/dd
    std::string time; // hh:mm and text 18
    std::string priceText;
    std::string changeText;
    int32_t changeColour { 0 };
    bool newDate { false };
    bool visible { false };
};

// One rule of a description tab: the id it selects and its list line.
struct DescriptionRow {
    std::string signalId;
    std::string title;
};

// A price-axis text and its offset from the top of the chart panel.
struct InductionPriceLabel {
    std::string text;
    int32_t y { 0 };
};

// The induction summary of the page frame's current stock: daily K-lines
// with overlays, high/low marks, resistance and support, two indicator
// panes, the legend of one bar and the stock's strategy signals. The base of
// the market, futures and compact variants, which replace its virtual
// operations. Main thread only (frame update, UI messages, control events).
class AnalyseInductionUI : public CustomUI, protected InductionLayoutControls {
public:
    static constexpr int32_t kDescriptionDocs = 9;
    static constexpr int32_t kSwitchBoxes = 8;
    static constexpr int32_t kFilterTabs = 3;
    static constexpr int32_t kFuncButtons = 9;
    static constexpr int32_t kPaneChoices = 9;
    static constexpr int32_t kWindowBars = 60;
    static constexpr int32_t kPriceLabels = 6;
    // Colours packed red in the low byte.
    static constexpr int32_t kRed = 0x3B3BE1;
    static constexpr int32_t kGreen = 0x31A931;
    static constexpr int32_t kWhite = 0xFFFFFF;

    explicit AnalyseInductionUI(ViewPageframeUI* pageFrame);
    ~AnalyseInductionUI() override;

    std::string ClassName() const override { return "AnalyseInductionUI"; }
    UI* New() const override { return new AnalyseInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analyseinductionui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float amount) override;

    // -- the screen's virtual operations, in order
    virtual void RebuildBars();
    virtual int32_t VisibleBarLimit() const { return kWindowBars; }
    virtual bool MergeRealtimeBar();
    virtual void BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous);
    virtual void SelectUpperPane(VisualComponent* list);
    // Indicator painters: pane control, vertical offset and height in pixels.
    virtual void PaintVolumePane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintMacdPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintKdPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintRsiPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintDmiPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintMainforcePane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintBiasPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintAtrPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintBreakoutPane(VisualComponent* pane, int32_t yOffset, float height);
    virtual void PaintIndicatorValuePane(VisualComponent* pane, int32_t yOffset, float height);
    // The painter of pane choice 0 to 8 (upper: 0 is volume; lower: 0 is none).
    void PaintPaneChoice(int32_t choice, bool upper, VisualComponent* pane, int32_t yOffset, float height);

    // -- controls and input
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartScroll();
    void OnFullButton();
    void OnSwitchChanged();
    void PaintSwitchStrip(VisualComponent* panel);
    void PaintFunctionStrip(VisualComponent* panel);
    void OnSwitchStripPress(int32_t x, int32_t y);
    void OnSwitchStripDrag(int32_t x, int32_t y);
    void OnSwitchStripRelease(int32_t x, int32_t y);
    void OnFunctionStripPress(int32_t x, int32_t y);
    void OnFunctionStripDrag(int32_t x, int32_t y);
    void OnFunctionStripRelease(int32_t x, int32_t y);
    void OnFunctionButton(VisualComponent* button);
    void UpdateSwitchArrows();
    void UpdateFunctionArrows();
    void OnFuncSelectButton();
    void OnStrategyButton();
    void OnGroupSelected();
    // Presses function button `index` (1 to 8) and releases the others.
    void SelectLowerPane(int32_t index);
    // The switches from a profile text, one character per box ("1" on).
    void ApplySwitchStates(const std::string& states);
    // Writes the profile when a toggle left it unsaved.
    void SaveSwitches();
    float switchSaveCountdown { 0 }; // seconds until the toggled switches are saved

    // -- the request chain
    // The steps of `requestChain`, in table order (the market variants have
    // no history step).
    enum ChainLink : int32_t { kNoLink = -1, kBarsLink = 0, kCorporateLink, kHighLowLink, kHistoryLink };
    // The link a refused token stopped, re-armed by the token reply.
    int32_t StoppedLink() const { return stoppedLink; }
    // Within 09:00 to 13:35 of a trading day (the main data center's flag).
    bool InTradingHours() const;
    // The code the screen shows: the page frame's stock here, its own code in the market variants.
    virtual std::string CurrentCode() const;

    // -- painting
    struct PaneFrame;
    // KD (rsi false) or RSI with their shading.
    void PaintOscillator(VisualComponent* pane, int32_t yOffset, float height, bool rsi);
    // Zero-based columns of an integer series; `controlGrid` draws the grid
    // in the control's own rows; a non-null `extra` adds the hedging line.
    void PaintSeriesPane(VisualComponent* pane, int32_t yOffset, float height, int32_t top, int32_t bottom,
                         int32_t ChartBar::*field, bool controlGrid, const GLPointList* extra);
    // The same, bounds in PaneBoundText, for an amount past 32 bits: its
    // columns and scale in doubles.
    void PaintSeriesPane(VisualComponent* pane, int32_t yOffset, float height, double top, double bottom,
                         double InductionChartBar::*field);
    void PaintChart(VisualComponent* panel);
    void PaintPanes(VisualComponent* panel);
    void PaintSignalList(VisualComponent* panel);

    UI_ScrollCtrl* GetScrollCtrl();

    // -- indicators (every bar; the newest bar from the one before it)
    void ComputeAllIndicators();
    void ComputeLastBarIndicators();

    // -- window, scales and cursor
    void ComputeScales();
    void ShowLastBarLegend();
    void OnChartPointer(VisualComponent* control, int32_t x, int32_t y);
    void PlaceCursor();
    void ShowCursorInfo();

    // The first 'H' record above `latest` is the resistance, the first 'L'
    // record below it the support; 0 when none.
    static void PickResistanceSupport(const std::vector<HighLowRecord>& marks, double latest, float& resistance,
                                      float& support);

    // -- legend texts (BuildLegend writes them into the viewers)
    // The legend line of `bar`; the switches are check boxes 0, 5, 6 and 7.
    static std::string LegendLine(const InductionChartBar& bar, const InductionChartBar* previous, bool averages,
                                  bool ma5, bool ma10, bool ma20);
    // The title line of upper-pane choice `choice` (0 to 8).
    static std::string TitleLine(int32_t choice, const InductionChartBar& bar, const InductionChartBar* previous);

    // -- signal list
    void BuildSignalRows();
    void LayOutSignalRows();
    void SelectListTab(VisualComponent* button);
    // The list's choose operation: filters the signals by description row `index`.
    void ChooseDescriptionRow(int32_t index);

    ViewPageframeUI* PageFrame() const { return pageFrame; }
    // The data center of the window the screen runs in (the main one before any).
    GameCenter* CurrentCenter() const;
    // The first bar of the window ("ScrollBar0" position, 0 without it).
    int32_t WindowStart() const;
    VisualComponent* Control(const std::string& name);
    HTMLDocument* DescriptionDoc(int32_t i) const;
    VCHTMLViewer* LegendViewer() const { return m_subDescriptionViewers[0]; }
    VCCheckBox* SwitchBox(int32_t i) const { return i >= 0 && i < kSwitchBoxes ? m_bitCheckBoxes[i] : nullptr; }
    // A bar's legend, kept for the next update when the cursor moved.
    std::optional<size_t> PendingLegendBar() const { return pendingLegendBar; }

    // -- state, in declaration order
    std::array<std::unique_ptr<HTMLDocument>, kDescriptionDocs> descriptionDocs;
    std::unique_ptr<UI_ScrollCtrl> scrollCtrl;
    std::vector<StripItem> switchStrip;
    std::vector<StripItem> functionStrip;
    std::vector<InductionChartBar> bars; // oldest first
    std::vector<HighLowMark> highLowMarks;
    float resistance { 0 };
    float support { 0 };
    ViewPageframeUI* pageFrame { nullptr };
    float barWidth { 0 };
    int32_t visibleCount { 0 };
    bool windowPinned { false };
    int32_t cursorX { 0 }, cursorY { 0 };
    int32_t cursorPointX { 0 }, cursorPointY { 0 };
    bool cursorMode { false };
    int32_t cursorIndex { 0 };
    std::optional<size_t> pendingLegendBar;
    float priceTop { 0 }, priceBottom { 0 };
    double volumeTop { 0 };
    int32_t highestIndex { 0 }, lowestIndex { 0 };
    int32_t mainforceTop { 0 }, mainforceBottom { 0 };
    int32_t foreignTop { 0 }, foreignBottom { 0 };
    int32_t investmentTop { 0 }, investmentBottom { 0 };
    int32_t selfEmployTop { 0 }, selfEmployBottom { 0 };
    // The magnitudes of the market rows' amounts in the window.
    double foreignAmountTop { 0 }, investmentAmountTop { 0 }, selfEmployAmountTop { 0 };
    int32_t indicatorTop { 0 }, indicatorBottom { 0 };
    float macdTop { 0 }, macdBottom { 0 };
    float kdTop { 0 }, kdBottom { 0 }, rsiTop { 0 }, rsiBottom { 0 };
    float dmiTop { 0 }, dmiBottom { 0 };
    float biasTop { 0 }, biasBottom { 0 };
    float atrTop { 0 }, atrBottom { 0 };
    // Candles, institutional figures, high/low records; beside them the
    // signal history, asked again every minute of the trading hours.
    RequestChain requestChain;
    int32_t lowerPane { 1 }, upperPane { 0 };
    int32_t selectedTab { 0 };
    std::vector<SignalRow> signalRows;
    std::vector<DescriptionRow> descriptionRows;
    std::vector<InductionPriceLabel> priceLabels;
    int32_t listScrollStep { 0 }; // the signal list's wheel step, a tenth of its scroll bar

protected:
    using TitleMaker = std::string (*)(int32_t choice, const InductionChartBar& bar, const InductionChartBar* previous);
    // The per-frame work of the controls: scrolling, strip arrows, switch saving.
    void UpdateControls(float seconds);
    // The legend of the bar the cursor moved to, once.
    void ShowPendingLegend();
    // The rest of a rebuild once the bars are in: resistance and support
    // against `latest`, marks, indicators, window and legend.
    void FinishBars(double latest);
    // The legend line and the nine pane titles made by `title`.
    void WriteLegend(const InductionChartBar& bar, const InductionChartBar* previous, TitleMaker title);
    // The text of a series pane's bound.
    virtual std::string PaneBoundText(double value) const;
    // Shows the pane `paneOf` gives for the pressed row of the function list
    // and closes the list.
    void PickListRow(VisualComponent* list, int32_t (*paneOf)(int32_t row));
    // A K-line reply of the market variants: a refusal asks for a token,
    // another failure is shown, success moves the chain on.
    void AnswerBarsReply(int32_t result);
    // The stock screen's four steps.
    void SetChainSteps();
    // What step `link` does when it fires: its data loaded passes on (the
    // high/low records build the bars), else it asks for them.
    RequestChain::Outcome AskLink(int32_t link);
    // The high/low step every variant ends its chain with.
    RequestChain::Step HighLowStep();
    void RestartChain();
    void KeyHighLowList();
    void ClearViewers();
    void StopAtLink(int32_t link);
    void ResumeStoppedLink(bool signalService);
    // Asks for the high/low records of `code`; without a discipline-service
    // token (a product that does not fetch one at start) it asks for the
    // token first and the step runs again when the token comes.
    void RequestHighLow(GameCenter& center, const std::string& code, const std::string& tag);

    int32_t stoppedLink { kNoLink };
    bool highLowAwaitsToken { false };
    uint32_t resumedLinks { 0 }; // links re-armed once since the last restart

    // Binds the controls these operations read; the layout may lack any.
    void BindControls();
    bool SwitchOn(int32_t i) const;
    float ChartWidth() const;
    float ChartHeight() const;

    // The controls of this screen alone; the shared ones come with the layout
    // controls.
    VCHTMLViewer* m_subDescriptionViewers[2] {};
    VCCheckBox* m_bitCheckBoxes[kSwitchBoxes] {};
    VCButton* m_funcButtons[kFuncButtons] {};
    VisualComponent* m_funcPanel { nullptr };
    VCScrollBar* m_scrollBar3 { nullptr };
    VCButton* m_leftButtons[2] {};
    VCButton* m_rightButtons[2] {};
    VCButton* m_highLowButton { nullptr };
};

// Puts the induction screens in the page frames' analysis registry and the
// market ones in the Zorva overview's.
void RegisterInductionScreens();
