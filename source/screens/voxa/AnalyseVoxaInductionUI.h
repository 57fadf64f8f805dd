#pragma once

#include "chart/ChartBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/induction/InductionChartScreen.h"
#include "screens/voxa/VoxaChartRecords.h"
#include "ui/RequestChain.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCLabel;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
struct UIMessage;

// One trading day of a K-line induction screen: the kit's bar and the
// letters of the high/low breakout records dated on it ("H", "L", "HL"...),
// in the order they were matched.
struct InductionBar : ChartBar {
    std::string marks;
};

// One entry of the strategy picker of filters 1 and 2.
struct StrategyItem {
    int32_t number { 0 };
    std::string code;
    std::string name;
    int32_t second { 0 };
};

namespace voxa {

// The "ZorvaSwitchs" text after a switch changed: characters 0 and 1 of the
// stored text (completed from "11000000" when shorter, never with NUL
// characters), then one '1' or '0' per switch 0 to 5.
std::string InductionSwitchText(const std::string& stored, const bool checked[6]);
// The state of switch k (0 to 5) kept in the stored text: 1 checked, 0
// unchecked, -1 when the text has no character for it.
int32_t InductionSwitchState(const std::string& stored, int32_t k);
// The top of the volume strip for the largest volume of the window: whole
// hundreds under 1000, whole thousands from 1000, always above the volume.
int32_t InductionVolumeScale(int32_t largest);
// The lots a volume counts on the volume scale: shares give whole lots plus
// one.
int32_t InductionVolumeLots(int32_t volume, bool inShares);
// Year, month and day of a "YYYYMMDD..." candle key (0 where unreadable).
void InductionDateParts(const std::string& key, int32_t& year, int32_t& month, int32_t& day);
// The simple average of the N closes ending at `j`, summed afresh in single
// precision oldest first; 0 before N bars.
float InductionAverage(const std::vector<InductionBar>& bars, size_t j, size_t period);
// The change part of the day summary: "<font color=...>diff(rate%)sign</font> ",
// cut to 62 characters without splitting a character or a tag; empty when
// the previous close is 0 or not finite.
std::string InductionChangePart(float close, float previousClose);

// What the state panel shows of a signal: `stars` filled stars (at most
// five) in frame `starFrame`, then `dollars` whole dollars and `halfDollar`
// (at most ten halves in all) in frame `dollarFrame`. Frames: 0 good, 1 bad.
struct InductionStateGlyphs {
    int32_t stars { 0 };
    int32_t starFrame { 0 };
    int32_t dollars { 0 };
    bool halfDollar { false };
    int32_t dollarFrame { 0 };
};
InductionStateGlyphs InductionStateOf(int32_t star, int32_t dollar);
// The signal marks of a bar: under its low (signal dates 1, modes 0 and 1,
// close at or above open) and over its high (signal dates 2, modes 0 and 2,
// open at or above close).
struct InductionSignalMarks {
    bool under { false };
    bool over { false };
};
InductionSignalMarks InductionSignalMarksOf(const InductionBar& bar, bool inDates1, bool inDates2, int32_t mode);
// A signed sub-chart body in whole pixels: `top` is its offset below the
// plot top and `length` its height; a length of 0 draws nothing. `zero` is
// the zero line's offset below the plot top.
struct InductionNetBody {
    int32_t top { 0 };
    int32_t length { 0 };
};
InductionNetBody InductionNetBodyOf(int32_t value, int32_t max, int32_t min, float plotHeight);
// The offset below the plot top of a volume bar's top on the scale `scale`
// (the volume divided by 1000 when counted in shares).
float InductionVolumeTop(int32_t volume, bool inShares, int32_t scale, float plotHeight);

} // namespace voxa

// The Voxa service's daily K-line induction screen of the page frame's
// stock: candles with moving averages, the service's EMA 23, breakout and
// signal marks, support and resistance; volume and the three institutional
// strips; the signal state; and the stock's strategy trigger history with
// its filters. It loads its data itself through a chain of five requests,
// each skipped while the data center already holds that list for the
// stock. Owned by its page frame; main thread only (frame update, UI
// messages, control events and painting).
class AnalyseVoxaInductionUI : public InductionChartScreen {
public:
    static constexpr int32_t kSwitches = 7;
    static constexpr int32_t kKeptSwitches = 6;
    static constexpr int32_t kLegends = 4;
    static constexpr int32_t kPriceLabels = 6;
    static constexpr int32_t kFullBars = 60;
    // The loading steps, in the order the update processes their timers.
    enum Step : int32_t { StepCandles, StepCorporate, StepEma, StepBreakouts, StepSignals, kSteps };

    explicit AnalyseVoxaInductionUI(ViewPageframeUI* owner);
    ~AnalyseVoxaInductionUI() override;

    std::string ClassName() const override { return "AnalyseVoxaInductionUI"; }
    UI* New() const override { return new AnalyseVoxaInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysevoxainductionui.xml"; }
    void OnRelease() override;
    void Update(float dt) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    // Bars in the first window after a rebuild.
    virtual int32_t VisibleBarCount() const { return kFullBars; }

    // -- the bar series
    void BuildBarArray();
    bool MergeTodayBar() override;
    float EmaStep(int32_t index, int32_t period) const;
    void ComputeMovingAverages();
    void ComputeRanges();
    void RefreshInfo();

    // -- texts, trigger list and filters
    void BuildInfoText(const InductionBar& bar, const InductionBar* previous);
    void BuildTriggerList();
    void LayoutTriggerRows();
    void OnFilterButton(VisualComponent* button);
    void BuildSignalDateSets();

    // -- controls
    void OnSwitchButton();
    void OnInfoButton(VisualComponent* button);
    void OnFullButton();
    void ApplyLineSwitches() override;
    void OnLeftButton(VisualComponent* button);
    void OnRightButton(VisualComponent* button);
    void UpdateStripButtons();
    void OnFuncSelectButton();
    void OnFuncListSelect();
    void OnStrategyButton();
    void OnGroupListSelect(VisualComponent* list);

    // -- painting
    void PaintChart(VisualComponent* panel) override;
    void PaintSubCharts(VisualComponent* panel) override;
    void PaintStatePanel(VisualComponent* panel);
    void PaintTriggerBoard(VisualComponent* panel);
    // The four sub-charts of "VolumePanel": each gets the panel, its plot
    // top as an offset from the panel's top and its plot height, and is
    // clipped to its quarter.
    void DrawVolumeChart(VisualComponent* panel, int32_t top, float height);
    void DrawForeignChart(VisualComponent* panel, int32_t top, float height);
    void DrawInvestmentChart(VisualComponent* panel, int32_t top, float height);
    void DrawDealerChart(VisualComponent* panel, int32_t top, float height);

    // -- state read by tests and the painters
    float StepTimer(Step step) const { return stepChain.Countdown(size_t(step)); }
    VCCheckBox* Switch(int32_t k) const { return k >= 0 && k < kSwitches ? m_bitCheckBoxes[k] : nullptr; }
    VCButton* FilterButton(int32_t k) const { return k >= 0 && k < kFilters ? m_filterButtons[k] : nullptr; }
    VCHTMLViewer* SummaryViewer() const { return m_subDescriptionViewers[0]; }
    // The 401 step a data-center token reply re-arms, or kSteps for none.
    Step StoppedStep() const { return stoppedStep; }

    std::vector<InductionBar> bars; // oldest first; today's bar last
    int32_t visibleCount { 0 };
    const InductionBar* cursorBar { nullptr }; // pending info text of the cursor bar
    std::array<voxa::AxisLabel, kPriceLabels> priceLabels;
    int32_t volumeScale { 0 };
    int32_t highestIndex { 0 }, lowestIndex { 0 };
    int32_t foreignRange[2] {}, investmentRange[2] {}, dealerRange[2] {};
    std::vector<voxa::TriggerRow> triggerRows;
    std::vector<StrategyItem> strategyItems;
    std::set<std::string> signalDates1, signalDates2;
    int32_t signalMode { 0 };
    int32_t functionIndex { 0 };
    int32_t listStep { 0 }; // the trigger board's wheel step, a tenth of its height

protected:
    int32_t BarTotal() const override { return int32_t(bars.size()); }
    int32_t& WindowCount() override { return visibleCount; }
    void Rescale() override { ComputeRanges(); }
    void MarkCursorBar() override;
    void DropCursor() override;
    void ShowNewestLegend() override { RefreshInfo(); }
    void BindControls() override;
    // Empties the series, texts, rows and signal dates and restarts the chain.
    void ResetData() override;
    void ForgetStockTexts() override;
    void TakeMessage(UIMessage& message, int32_t result, bool& handled) override;
    RequestChain::Outcome AskStep(int32_t step, GameCenter& center, const std::string& code,
                                  const std::string& tag) override;
    // The last step: the bars, or the chain again when the candles went.
    void BuildOrReload();
    // Whether the data center holds the step's list for `code`.
    bool StepFilled(Step step, const std::string& code) const;
    // After a reply of `step` with result 0: true when it filled the step's
    // list for the stock shown.
    bool TakeReply(Step step);
    void ChooseStrategy(size_t item);
    // Calls `visit(i, at, centre)` for each slot i of the window, oldest
    // first, while the slot has a bar (`at`, its index into `bars`), when
    // the slot's centre from the chart's left keeps the slot within the
    // chart's width and `slack` more.
    template<typename Visit>
    void ForEachShownBar(Visit&& visit, float slack = 0) const
    {
        const int32_t start = WindowStart();
        const float width = ChartWidth() + slack;
        for (int32_t i = 0; i < visibleCount; ++i) {
            const size_t at = size_t(start + i);
            if (at >= bars.size())
                break;
            const float centre = (float(i) + 0.5f) * barWidth;
            if (centre + barWidth / 2 < 0 || centre - barWidth / 2 > width)
                continue;
            visit(i, at, centre);
        }
    }
    // One institutional sub-chart: `series` 0 foreign, 1 investment, 2 dealer
    // (the dealer's hedging line with it).
    void DrawNetChart(VisualComponent* panel, int32_t top, float height, int32_t series);
    // The month and year separators of the sub-charts, from `top` to `bottom`.
    void AddStripSeparators(GLBatch& shapes, float left, float top, float bottom) const;

    // One step per Step, taken in that order each frame; the chain runs
    // candles, signals, corporate, EMA, breakouts.
    RequestChain stepChain;
    Step stoppedStep { kSteps };
    uint32_t resumedSteps { 0 }; // steps re-armed by a token reply since the chain started

    VisualComponent* m_starPanel { nullptr };
    VisualComponent* m_goldPanel { nullptr };
    VisualComponent* m_statePanel { nullptr };
    VCButton* m_switchButton { nullptr };
    VCButton* m_infoButton { nullptr };
    VCLabel* m_attackLabel { nullptr };
    VCCheckBox* m_bitCheckBoxes[kSwitches] {};
    VCButton* m_leftButton { nullptr };
    VCButton* m_rightButton { nullptr };
    VCButton* m_highLowButton { nullptr };
};

// The compact form: its own layout, half the days in the first window.
class AnalyseVoxaInductionMiniUI : public AnalyseVoxaInductionUI {
public:
    static constexpr int32_t kCompactBars = 30;
    explicit AnalyseVoxaInductionMiniUI(ViewPageframeUI* owner) : AnalyseVoxaInductionUI(owner) { }

    std::string ClassName() const override { return "AnalyseVoxaInductionMiniUI"; }
    UI* New() const override { return new AnalyseVoxaInductionMiniUI(PageFrame()); }
    std::string LayoutFileName() const override { return "analysevoxainductionminiui.xml"; }
    int32_t VisibleBarCount() const override { return kCompactBars; }
};

// Gives both induction screens their makers in the page frames' registry.
void RegisterVoxaInductionScreens();
