#pragma once

#include "chart/ChartBar.h"
#include "screens/induction/InductionChartScreen.h"
#include "ui/RequestChain.h"
#include "ui/StripItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pane {
class PaneClip;
}
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCLabel;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
struct UIMessage;

namespace kortiva {

// One trading day of the Kortiva induction chart: the kit's bar, the share
// held by the biggest holders in the bar's week (sum of the top four holding
// levels) and the letters of the high/low records dated on it ("H", "L",
// "HL"...), in the order they were matched. Its own type, apart from the
// Voxa screens' bar of the same role.
struct InductionBar : ChartBar {
    float bigHolderShare { 0 };
    std::string markerLetters;
};

// One signal of the service's history list; colours red in the low byte.
struct SignalHistoryRow {
    int32_t y { 0 };
    int32_t height { 0 };
    uint32_t titleColour { 0 };
    std::string type;
    std::string title;
    std::string dateText;
    std::string timeText;
    std::string priceText;
    std::string changeText;
    uint32_t changeColour { 0xFFFFFF };
    bool newDate { false };
    bool visible { true };
};

// One signal kind of the chosen family (the kind drop-down's lines).
struct SignalKindEntry {
    std::string description;
    std::string listLine;
    std::string name;
    int32_t direction { 0 };
};

// A price-axis label and its offset from the chart's top.
struct PriceLabel {
    std::string text;
    int32_t y { 0 };
};

// The stored line switches: the "ZorvaSwitchs" text completed to eight
// characters of '0' and '1' from "11000000" where it is shorter or holds
// any other character.
std::string CompleteSwitches(const std::string& stored);
// The text to store after the six switches changed: the first two
// characters of the completed text, then '1' or '0' per switch.
std::string SwitchesText(const std::string& stored, const std::array<bool, 6>& on);

} // namespace kortiva

// The industry-analysis service's induction screen of the page frame's
// stock: daily K-lines joined with the institutional rows, the weekly
// big-holder share and the trading-discipline service's high/low records,
// resistance and support, two indicator panels of nine kinds and the
// service's signal history. It loads its data itself through a chain of
// five requests, one per step, from its frame update. Owned by its page
// frame; main thread only (update, UI messages, control events, painting).
class AnalyseKVInductionUI : public InductionChartScreen {
public:
    static constexpr int32_t kLineSwitches = 6;
    static constexpr int32_t kKinds = 9;
    // The loading steps, in the order of their countdowns.
    enum Step : int32_t { StepCandles, StepCorporate, StepShareholding, StepSignals, StepHighLow, kSteps };

    explicit AnalyseKVInductionUI(ViewPageframeUI* owner);
    ~AnalyseKVInductionUI() override;

    std::string ClassName() const override { return "AnalyseKVInductionUI"; }
    UI* New() const override { return new AnalyseKVInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysekvinductionui.xml"; }
    void OnRelease() override;
    void Update(float dt) override;
    void OnShow(bool shown) override;
    void OnResize(int32_t width, int32_t height) override;
    // Bars in view before the user zooms.
    virtual int32_t DefaultVisibleBarCount() const { return 60; }

    // -- bar series
    void BuildBarArray();
    bool MergeTodayBar() override;
    void UpdateScales();
    void ShowLastBarLegend();
    // The legend of `bar` against the bar before it (null for none).
    void ShowBarLegend(const kortiva::InductionBar& bar, const kortiva::InductionBar* previous);
    // The nine panel titles of `bar`, each laid out into its kind document.
    void ShowKindTitles(const kortiva::InductionBar& bar, const kortiva::InductionBar* previous);

    // -- indicators (the kit's package with this screen's rules)
    void ComputeIndicators();
    void UpdateLastBarIndicators();

    // -- signal history
    void LoadSignalHistory();
    void LayoutSignalHistory();
    void SelectHistoryFilter(VisualComponent* button);

    // -- painting
    void PaintChart(VisualComponent* panel) override;
    // The upper and lower indicator panels.
    void PaintSubCharts(VisualComponent* panel) override;
    // The painter of panel kind 0 to 8, `top` measured from the panel's top.
    void PaintPanelKind(int32_t kind, VisualComponent* panel, int32_t top, float height);
    void PaintPanelVolume(VisualComponent* panel, int32_t top, float height);
    void PaintPanelBigHolders(VisualComponent* panel, int32_t top, float height);
    void PaintPanelMainForce(VisualComponent* panel, int32_t top, float height);
    void PaintPanelKdj(VisualComponent* panel, int32_t top, float height);
    void PaintPanelMacd(VisualComponent* panel, int32_t top, float height);
    void PaintPanelRsi(VisualComponent* panel, int32_t top, float height);
    void PaintPanelDmi(VisualComponent* panel, int32_t top, float height);
    void PaintPanelForeign(VisualComponent* panel, int32_t top, float height);
    void PaintPanelInvestment(VisualComponent* panel, int32_t top, float height);
    // Kinds drawn as columns: big holders (1), main force (2), foreign (7)
    // and investment trusts (8).
    void PaintColumnsPanel(VisualComponent* panel, int32_t kind, float top, float height);

    // -- input
    void ApplyLineSwitches() override;
    void PaintKindStrip(VisualComponent* panel);
    void OnKindStripPress(int32_t x, int32_t y);
    void OnKindStripDrag(int32_t x, int32_t y);
    void OnKindStripRelease(int32_t x, int32_t y);
    void OnKindButtonClick(VisualComponent* button);
    void OnKindSelectClick();
    void OnKindListChoose();
    void OnFullChartClick();
    void PaintSignalRows(VisualComponent* panel);
    void OnKindFilterClick();
    void OnKindFilterChoose();
    void OnInformationClick();

    // -- read by tests and painters
    float StepCountdown(Step step) const { return loadChain.Countdown(ChainIndex(step)); }
    VCCheckBox* LineSwitch(int32_t i) const { return i >= 0 && i < kLineSwitches ? m_bitCheckBoxes[i] : nullptr; }
    VCButton* KindButton(int32_t i) const { return i >= 0 && i < kKinds ? m_funcButtons[i] : nullptr; }
    // The names of the controls the operations use; a layout missing one
    // fails to load the screen.
    static const std::vector<std::string>& RequiredControls();

    // -- state
    std::vector<StripItem> kindStripSlots;
    std::vector<kortiva::InductionBar> bars; // oldest first; today's bar last
    int32_t visibleBarCount { 0 };
    const kortiva::InductionBar* cursorBar { nullptr }; // legend still to build
    int32_t volumeTop { 0 };
    int32_t highestBarOffset { 0 }, lowestBarOffset { 0 };
    std::array<int32_t, 8> institutionalRanges {};
    float bigHolderTop { 0 }, bigHolderBottom { 0 };
    float macdTop { 0 }, macdBottom { 0 };
    float oscillatorTop { 110 }, oscillatorBottom { -10 };
    float percentTop { 100 }, percentBottom { 0 };
    float dmiTop { 0 }, dmiBottom { 0 };
    float auxTop { 0 }, auxBottom { 0 };
    float biasTop { 0 }, biasBottom { 0 };
    float atrTop { 0 }, atrBottom { 0 };
    // Candles, corporate, shareholding, high/low, signals: the order a frame
    // takes them and the order they follow one another.
    RequestChain loadChain;
    int32_t lowerKind { 1 };
    int32_t upperKind { 0 };
    std::vector<kortiva::SignalHistoryRow> signalRows;
    std::vector<kortiva::SignalKindEntry> kindEntries;
    std::vector<kortiva::PriceLabel> priceLabels;

protected:
    int32_t BarTotal() const override { return int32_t(bars.size()); }
    int32_t& WindowCount() override { return visibleBarCount; }
    // The wheel over any chart zooms across that chart's width.
    float WheelWidth(const VisualComponent* region) const override;
    bool BorderPicksLeft() const override { return true; }
    void Rescale() override { UpdateScales(); }
    void MarkCursorBar() override;
    void DropCursor() override;
    void ShowNewestLegend() override { ShowLastBarLegend(); }
    void BindControls() override;
    void ResetData() override;
    void TakeMessage(UIMessage& message, int32_t result, bool& handled) override;
    void RestartChain();
    RequestChain::Outcome AskStep(int32_t step, GameCenter& center, const std::string& code,
                                  const std::string& tag) override;
    static size_t ChainIndex(Step step);
    // Whether the data center's list of `step` holds the shown stock's records
    // (at least `fewest` of them).
    bool StepHeld(Step step, size_t fewest) const;
    void LoadSwitches();
    // The kind strip's drag tracker, made on first use.
    UI_ScrollCtrl* KindTracker();
    void PlaceFullButton(int32_t bottom);
    // The visible bars as the kit's painters take them.
    std::vector<ChartBar> VisibleWindow() const;
    // One of the kit's oscillator painters: the pane, its value label, its
    // date label, the bars, the first and count, top, height, range top and
    // bottom, and the bar pitch.
    using KitPanePainter = void (*)(VisualComponent*, VCLabel*, VCLabel*, const std::vector<ChartBar>&, int32_t,
                                    int32_t, float, float, float, float, float);
    // `paint` over the visible bars, `top` measured from the panel's top.
    void PaintKitPane(KitPanePainter paint, VisualComponent* panel, int32_t top, float height, float rangeTop,
                      float rangeBottom);
    // The average marks under the next dropping bars: slot centres and
    // average numbers (0 to 2), on the panel's bottom edge.
    void PaintDroppingMarks(VisualComponent* panel, const std::vector<std::pair<float, int32_t>>& marks,
                            pane::PaneClip& clip);
    void ChooseKind(int32_t kind);
    // A reply of a data-center step: 0 arms the step after `answered`, 401
    // drops or renews the token, others show the code.
    void TakeReply(int32_t result, Step answered, bool renewToken);

    bool tokenRefused { false }; // a 401 came since the stock was shown
    std::unique_ptr<UI_ScrollCtrl> kindStripTracker;

    VCButton* m_informationButton { nullptr };
    VCCheckBox* m_bitCheckBoxes[kLineSwitches] {};
    VCButton* m_funcButtons[kKinds] {};
    VisualComponent* m_funcPanel { nullptr };
    VCScrollBar* m_scrollBar3 { nullptr };
    VCButton* m_leftButtons[2] {};
    VCButton* m_rightButtons[2] {};
};

// The compact form: its own layout, 30 bars in view.
class AnalyseKVInductionMiniUI : public AnalyseKVInductionUI {
public:
    explicit AnalyseKVInductionMiniUI(ViewPageframeUI* owner) : AnalyseKVInductionUI(owner) { }

    std::string ClassName() const override { return "AnalyseKVInductionMiniUI"; }
    UI* New() const override { return new AnalyseKVInductionMiniUI(PageFrame()); }
    std::string LayoutFileName() const override { return "analysekvinductionminiui.xml"; }
    int32_t DefaultVisibleBarCount() const override { return 30; }
};
