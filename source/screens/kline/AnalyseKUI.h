#pragma once

#include "chart/AnalyseKPanes.h"
#include "screens/stockchart/ChartPageControls.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"
#include "ui/StripItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class UI_ScrollCtrl;
class VCButton;
class VCLabel;
class VCCheckBox;
class VCHTMLViewer;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
namespace candle {
struct OverlaySwitches;
}
namespace pane {
class PaneClip;
}

// One price step of the price-volume profile of the visible bars.
struct ProfileBucket {
    float price { 0 };   // level in hundredths / 100 (+ a hair, so it prints on the grid)
    int32_t volume { 0 };
    int32_t step { 0 };  // hundredths: 1, 5, 10, 50, 100 or 500
    bool highlight { false };
};

// A price-axis text and its offset from the top of the chart panel.
struct PriceLabel {
    std::string text;
    int32_t y { 0 };
};

// The K-line analysis screen of the page frame's current stock: candles of
// nine periods (six minute periods, day, week, month) built from the data
// center's lists, which it fills through chains of requests driven by its
// per-frame countdowns; the newest bar follows the quote store. It never
// keeps a stock code of its own: it reads the page frame's. Main thread only
// (frame update, UI messages, control events); it takes no lock itself.
class AnalyseKUI : public CustomUI, public ChartPageControls {
public:
    // Periods, by the index of their "DateTimeButton".
    enum PeriodKind : int32_t {
        kMinute1 = 0,
        kMinute60 = 5,
        kDayPeriod = 6,
        kWeekPeriod = 7,
        kMonthPeriod = 8,
        kPeriodButtons = 9,
    };
    // Request steps of the day, week and month chains, in the order Update
    // runs them.
    enum ChainStep : int32_t {
        DayKLine,
        DayMarketKLine,
        DayCandles,
        DayCorporate,
        DayIndicators,
        DayPriceVolume,
        DayCalendar,
        DayCalendarA,
        DayCalendarB,
        WeekKLine,
        WeekMarketKLine,
        WeekCandles,
        MonthKLine,
        MonthMarketKLine,
        MonthCandles,
        kChainSteps,
        kNoStep = -1,
    };
    static constexpr int32_t kMinutePeriodCount = 6;
    static constexpr int32_t kFuncButtons = 17;
    static constexpr int32_t kGuideChart = 16; // the function button of the guide chart
    static constexpr int32_t kOverlayBoxes = 16;
    // Emerging-board volumes come in shares; the charts show lots.
    static constexpr float kSharesPerLot = 1000.0f;
    // Sub-chart ranges, as the painters index them.
    static constexpr int32_t kSubKinds = KindCount;

    // The overlay check boxes, in binding order.
    enum Overlay : int32_t {
        OverlayLong,
        OverlayShort,
        OverlayEma,
        OverlayLongEma,
        OverlayShortEma,
        OverlayBoll2,
        OverlayBoll1,
        OverlayKeltner,
        OverlaySar,
        OverlayMainforce,
        OverlayForeign,
        OverlayCredit,
        OverlayFinancing,
        OverlayClose,
        OverlayCalendar,
        OverlayVolume,
    };

    explicit AnalyseKUI(ViewPageframeUI* pageFrame);
    ~AnalyseKUI() override;

    std::string ClassName() const override { return "AnalyseKUI"; }
    UI* New() const override { return new AnalyseKUI(m_pageFrame); }
    std::string LayoutFileName() const override { return "analysekui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;

    // The newest bar from the quote store.
    virtual void UpdateRealtimeBar();
    // Asks the page frame to append its live ticks.
    virtual void RefreshTicks();

    // The function strip's own drag scroller (made on first use); the
    // check-box strip uses the base screen's.
    UI_ScrollCtrl* GetScrollCtrl();
    void ShowLatestLegend();
    void ApplyFullMode();
    // Period button pressed: resets the view and starts the period's loading.
    void SelectPeriod(VisualComponent* button);
    void SelectSubChart(VisualComponent* button);

    // -- the bar series
    // Rebuilds `bars` from the data center's lists; true when the indicators
    // must be recomputed over the whole series.
    bool LoadDailyBars();
    bool LoadWeeklyBars();
    bool LoadMonthlyBars();
    bool LoadMinuteBars();
    void ReloadBars();
    void ApplyMinuteTick(int32_t periodMinutes, const std::string& tickDate, int32_t hour, int32_t minute,
                         int32_t second, float price, int32_t totalVolume);
    void RecomputeLastBarIndicators();
    void ComputeVisibleRanges();
    // The width of a bar's slot with `shown` bars in view: a series shorter
    // than the opening window keeps a bar's usual width.
    float BarSlot(int32_t shown) const;
    // Both legend strips for `bar` (its predecessor for the change and the
    // markers, or null).
    void BuildBarLegend(const AnalyseBar& bar, const AnalyseBar* previous);
    // The crosshair's bar from `cursorPoint`; nothing outside the slots.
    void PickBarAtCursor();
    // The profile tip for pointer y inside the chart panel.
    void ShowProfileHover(int32_t y);

    // -- control handlers
    void OnOverlayCheckBox();
    void OnRangeScrolled();
    void OnGuideScrolled();
    // A click on the chart switches the crosshair on at the bar under it,
    // or off; a drag pans the bars, the view following the pointer.
    void OnChartClick(int32_t x, int32_t y);
    void OnChartPress(int32_t x, int32_t y);
    void OnChartDrag(int32_t travel);
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnFuncStripPress(int32_t x, int32_t y);
    void OnFuncStripDrag(int32_t x, int32_t y);
    void OnFuncStripRelease(int32_t x, int32_t y);
    void OnCheckStripPress(int32_t x, int32_t y);
    void OnCheckStripDrag(int32_t x, int32_t y);
    void OnCheckStripRelease(int32_t x, int32_t y);
    // Arrow buttons: index 0 of the check-box strip, 1 of the function strip.
    void OnStripLeft(VisualComponent* button);
    void OnStripRight(VisualComponent* button);
    void UpdateFuncStripArrows();
    void UpdateCheckStripArrows();
    // The detached technical view of the page's stock.
    void OpenTechWindow();

    // -- paint handlers
    void PaintChart(VisualComponent* panel);
    void PaintSubChart(VisualComponent* panel);
    void PaintGuideChart(VisualComponent* panel);
    void PaintFullVolume(VisualComponent* panel);
    void PaintFuncStrip(VisualComponent* panel);
    void PaintCheckStrip(VisualComponent* panel);

    // -- what the loaders, the range pass and the tests read
    ViewPageframeUI* PageFrame() const { return m_pageFrame; }
    // The data center of the window the screen runs in (the main one before any).
    GameCenter* CurrentCenter() const;
    int32_t FirstVisible() const;
    // Visible slots that hold a bar: a short series leaves the last slots empty.
    int32_t ShownBars() const;
    VCButton* FullButton() const { return m_fullButton; }
    VCButton* RestoreButton() const { return m_restoreButton; }
    VCCheckBox* OverlayBox(Overlay overlay) const { return m_overlayBoxes[overlay]; }
    // True when the box is one of the period's strip and ticked.
    bool OverlayOn(Overlay overlay) const;
    // The price overlays taking part, for the chart and its legend.
    candle::OverlaySwitches OverlaySwitchesOn() const;
    // Records skipped by the last load for a key too short to read.
    int32_t SkippedRecords() const { return m_skippedRecords; }
    float StepTimer(ChainStep step) const { return m_chain.Countdown(size_t(step)); }
    float MinutePollTimer(int32_t period) const { return m_minutePollTimers[period]; }
    // The step whose reply the shown period's chain waits for, or kNoStep.
    ChainStep AwaitedStep() const
    {
        return m_chain.Awaiting() == RequestChain::kNone ? kNoStep : ChainStep(m_chain.Awaiting());
    }
    // The control named `name` of the layout, or null.
    VisualComponent* Control(const std::string& name);

    // The chart's working state: the bar loading, the ranges, the painters,
    // the legend and the input handlers of this screen and of its subclasses
    // fill and read it.
    int32_t periodKind { kDayPeriod };
    int32_t subChartKind { 0 };
    std::vector<AnalyseBar> bars; // oldest first
    float barWidth { 0 };
    int32_t visibleBarCount { 0 };
    bool viewHeld { false };
    int32_t cursorPoint[2] { 0, 0 };
    int32_t firstAtPress { 0 }; // the first bar in view when a drag began
    bool crosshairOn { false };
    int32_t crosshairIndex { 0 };
    const AnalyseBar* pendingLegendBar { nullptr };
    float seriesHigh { 0 };
    float seriesLow { 0 };
    bool reloadPending { false };
    bool ticksPending { false };
    std::vector<StripItem> funcStripItems;
    std::vector<StripItem> checkStripItems;
    std::vector<std::array<float, 4>> palette;

    // Visible range results.
    float priceMax { 0 };
    float priceMin { 0 };
    std::vector<PriceLabel> priceLabels;
    int32_t highBarIndex { 0 };
    int32_t lowBarIndex { 0 };
    int32_t visibleMaxVolume { 0 };
    std::vector<ProfileBucket> priceVolumeProfile;
    int32_t profileMaxVolume { 0 };
    int32_t mainForceTop { 0 }, mainForceBottom { 0 };
    int32_t foreignTop { 0 }, foreignBottom { 0 };
    int32_t investmentTop { 0 }, investmentBottom { 0 };
    int32_t selfTop { 0 }, selfBottom { 0 };
    int32_t indicatorValueTop { 0 }, indicatorValueBottom { 0 };
    int32_t equivalentTop { 0 }, equivalentRatioTop { 0 };
    int32_t turnoverTop { 0 }, turnoverBottom { 0 };
    int32_t indexTop { 0 }, indexBottom { 0 };
    float macdTop { 0 }, macdBottom { 0 };
    float kdTop { 0 }, kdBottom { 0 };
    float rsiTop { 0 }, rsiBottom { 0 };
    float dmiTop { 0 }, dmiBottom { 0 };
    float biasTop { 0 }, biasBottom { 0 };
    float atrTop { 0 }, atrBottom { 0 };
    int32_t crosshairX { 0 }, crosshairY { 0 };

    // The sub-chart painters, pointed at this screen's bars and ranges.
    AnalyseKPanes& Panes() { return m_panes; }

protected:
    // A step of the chains, asked when the chain fires it; the minute polls,
    // each run when its timer runs out.
    std::vector<RequestChain::Step> ChainTable();
    RequestChain::Outcome AskStep(ChainStep step);
    void RunMinutePoll(int32_t period, float dt);
    // Reply of `answered` arrived with result 0: arms the step after it (or a
    // reload after the last) when the shown chain waits for that reply.
    void Advance(ChainStep answered);
    // `step`: the chain's step the reply answers, kNoStep for the others.
    void OnReplyFailed(int32_t id, int32_t result, bool renewToken, ChainStep step);
    void ArmMinutePolls(float seconds);
    // Clears the view and restarts the current period (OnShow, message 20).
    void ResetView();
    void ShowTitle();
    void LayoutStrips();
    void PlaceHandoffRanges();
    // Main chart steps: the per-bar pass with its overlays and annotations,
    // then the price marks and the crosshair.
    struct ChartFrame;
    void PaintBars(VisualComponent* panel, const ChartFrame& frame, pane::PaneClip& clip);
    void PaintEventLabels(const AnalyseBar& bar, const ChartFrame& frame, float x, int32_t& side,
                          pane::PaneClip& clip);
    void PaintPriceMarks(VisualComponent* panel, const ChartFrame& frame, pane::PaneClip& clip);
    void PaintCrosshair(VisualComponent* panel, const ChartFrame& frame);
    void PaintStrip(const std::vector<StripItem>& items, const VCScrollBar* bar, VisualComponent* panel);
    void ReleaseStrip(bool funcStrip, int32_t x, int32_t y);
    void UpdateStripArrows(const VCScrollBar* bar, VCButton* left, VCButton* right);
    float TurnoverOf(int32_t volume, bool inShares) const;
    template<typename Record>
    void FillIndex(AnalyseBar& bar, const Record& index) const;
    bool LoadPeriodBars(int32_t period);

    ViewPageframeUI* m_pageFrame { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_scrollCtrl;
    // The day, week and month chains, one table in ChainStep order.
    RequestChain m_chain;
    float m_minutePollTimers[kMinutePeriodCount] {};
    // The stock each step last asked for: stamped on lists whose replies
    // carry no key, so "held" always means held for the page's stock.
    std::string m_askedFor[kChainSteps];
    int32_t m_skippedRecords { 0 };
    int32_t m_stripGap { 0 }; // half the layout's margin left of the first check box
    AnalyseKPanes m_panes;

    VCHTMLViewer* m_subDescriptionViewers[2] {};
    VisualComponent* m_namedPanels[2] {};
    VCButton* m_namedButtons[2] {};
    VisualComponent* m_mousePanel { nullptr };
    VisualComponent* m_dotPanel { nullptr };
    VCButton* m_techButton { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VisualComponent* m_noDataLabel { nullptr };
    VCLabel* m_titleLabel { nullptr }; // the stock's name and code, on the whole-page view
    VisualComponent* m_startEdit { nullptr };
    VisualComponent* m_endEdit { nullptr };
    VisualComponent* m_editLabel { nullptr };
    VCButton* m_funcButtons[kFuncButtons] {};
    VCCheckBox* m_overlayBoxes[kOverlayBoxes] {};
    VCButton* m_leftButtons[2] {};
    VCButton* m_rightButtons[2] {};
    VCButton* m_fullButton { nullptr };
    VisualComponent* m_fullPanel { nullptr };
    VisualComponent* m_fullChartPanel { nullptr };
    VisualComponent* m_fullVolumePanel { nullptr };
};

// The same screen on its full-size layout.
class AnalyseFullKUI : public AnalyseKUI {
public:
    explicit AnalyseFullKUI(ViewPageframeUI* pageFrame) : AnalyseKUI(pageFrame) { }
    std::string ClassName() const override { return "AnalyseFullKUI"; }
    UI* New() const override { return new AnalyseFullKUI(m_pageFrame); }
    std::string LayoutFileName() const override { return "analysefullKui.xml"; }
};

// Puts both screens in the page frames' analysis registry.
void RegisterKLineScreens();
