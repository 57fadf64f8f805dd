#pragma once

#include "net/FeedHolder.h"
#include "screens/marketkline/BigKBar.h"
#include "screens/marketkline/BigKIndicators.h"
#include "screens/marketkline/BigKPainters.h"
#include "screens/marketkline/BigKScale.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
struct FutureTick;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// The TXF futures K-line screen of the regular session (08:45 to 13:45,
// code 100001): the big K-line design of the market screen (intraday chart
// with the trade list on the left, K-line chart with overlays, sub-chart and
// the period, minute and kind buttons on the right) fed by the futures feed
// and the data center's TXF lists. The after-hours screen derives from it
// and overrides the session-dependent operations. Main thread only (frame
// update, UI messages, control events); no locks of its own.
class MarketFutureBigKUI : public CustomUI {
public:
    static constexpr int32_t kRegularCode = 100001;
    static constexpr int32_t kAfterHoursCode = 100101;
    enum PeriodType : int32_t { PeriodMinute = 0, PeriodDay = 1, PeriodWeek = 2, PeriodMonth = 3 };
    static constexpr int32_t kPeriodButtons = 4;
    static constexpr int32_t kKindButtons = 11;
    static constexpr int32_t kMinuteButtons = 5;
    static constexpr int32_t kMinuteCounts[kMinuteButtons] = { 1, 5, 15, 30, 60 };
    static constexpr int32_t kArrowButtons = 4;
    static constexpr int32_t kOverlayBoxes = 7;
    static constexpr int32_t kFirstVisibleBars = 60;
    static constexpr int32_t kLeastVisibleBars = 10;
    static constexpr float kSoon = 0.01f;
    static constexpr float kMinutePoll = 15.0f;
    static constexpr float kRetry = 5.0f;
    static constexpr int32_t kRegularSessionSeconds = 18000;
    static constexpr int32_t kAfterHoursSessionSeconds = 50400;
    enum Arrow : int32_t { ArrowRealtime = 0, ArrowKLine = 1, ArrowFullRealtime = 2, ArrowFullKLine = 3 };
    static constexpr int32_t kMsgCursorReleased = 335;

    explicit MarketFutureBigKUI(int32_t marketCode);
    ~MarketFutureBigKUI() override;

    std::string ClassName() const override { return "MarketFutureBigKUI"; }
    UI* New() const override { return new MarketFutureBigKUI(marketCode); }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "marketbigkui.xml"; }
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;
    void FitToFrame() override;

    // The session-dependent operations, in this order; the after-hours
    // screen overrides all seven.
    virtual void SetMarket(int32_t code);
    virtual void RunRequestTimers(float seconds);
    virtual int32_t SessionSeconds() const { return kRegularSessionSeconds; }
    virtual bool IsSameSession(const FutureBigKBar& bar, const FutureBigKBar& previous) const;
    virtual void BuildRealtimeSeries();
    virtual void MergeQuoteIntoBars();
    virtual void MergeQuoteIntoMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                         int32_t second, float price, int32_t volume);

    // Modes and controls.
    void ShowNormal();
    void ShowFullRealtime();
    void ShowFullKLine();
    void OnArrowButton(VisualComponent* button);
    void SelectPeriod(VisualComponent* button);
    void SelectMinutePeriod(VisualComponent* button);
    void SelectSubChart(VisualComponent* button);
    void ShowSubChartButtons();
    void OnOverlayCheckBox();
    void OnScrollBar();
    void OnLockButton();
    void ResetView();
    void RefreshFromFeed();

    // Data.
    void ReloadBars();
    void LoadDayBars();
    void LoadWeekBars();
    void LoadMonthBars();
    void LoadMinuteBars();
    void ReadFeedQuote();
    void RebuildTickList();
    // Puts the trades beyond those listed on top of both trade lists.
    void AppendNewTrades(const std::vector<FutureTick>& ticks);
    void BuildRealtimeBars();
    static void AppendFutureBar(std::vector<FutureBigKBar>& list, const FutureBigKBar& bar);
    void ComputeIndicators();
    void UpdateLastBarIndicators();

    // Scales and the main chart.
    void ComputeKScale();
    void BuildRealtimeScale();
    void PaintMainChart(VisualComponent* panel);
    void PaintRealtime(VisualComponent* panel);
    void PaintRealtimeVolume(VisualComponent* panel);
    // The sub-chart: the painter of the current kind (none for kinds 5 to
    // 7, which the futures screens do not offer).
    void PaintSubChart(VisualComponent* panel);
    void PaintVolumeChart(VisualComponent* panel);
    void PaintKdjChart(VisualComponent* panel);
    void PaintMacdChart(VisualComponent* panel);
    void PaintRsiChart(VisualComponent* panel);
    void PaintDmiChart(VisualComponent* panel);
    void PaintAtrChart(VisualComponent* panel);
    void PaintBiasChart(VisualComponent* panel);
    void PaintBreakoutChart(VisualComponent* panel);
    // The price header and legends: of the bar under the K-chart cursor
    // while it is on, of the newest bar otherwise.
    void RefreshLegends();
    // The K-chart cursor, as on the market K-line screen: a double click
    // puts it on the bar under the pointer (or takes it away), the pointer
    // then moves it from bar to bar.
    void OnKChartPointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnKChartDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    void PickKBar();
    void SelectKBar();
    // The intraday cursor, as on the market K-line screen: a double click
    // on the intraday chart puts it on the minute under the pointer (or
    // takes it away), the pointer then moves it from minute to minute.
    void OnRealtimePointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnRealtimeDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    void PickRealtimeMinute();
    void SelectRealtimeMinute(int32_t index);

    // State.
    int32_t marketCode;
    int32_t periodType { PeriodMinute };
    int32_t loadedPeriodType { PeriodMinute };
    int32_t subChartKind { 0 };
    int32_t minuteIndex { 0 };
    int32_t minuteInterval { 1 };
    int32_t visibleBars { kFirstVisibleBars };
    int32_t pendingVisibleBars { 0 };
    float barStep { 0 };
    bool keepView { false };
    bool minuteReload { false };
    bool cursorOn { false };
    std::vector<FutureBigKBar> bars;

    // Request countdowns, in seconds: the five minute buttons, then day,
    // week and month.
    std::array<float, kMinuteButtons> minuteTimers {};
    float dayTimer { 0 };
    float weekTimer { 0 };
    float monthTimer { 0 };
    float detailsTimer { 0 };

    std::string seriesKey;
    std::string quoteDestination;
    std::string barsDestination;
    std::string quoteSubscriptionId;
    std::string barsSubscriptionId;
    bool tickListBuilt { false };
    bool detailsRequested { false };
    float referencePrice { 0 };
    float openPrice { 0 };
    float dayHigh { 0 };
    float dayLow { 0 };
    float lastPrice { 0 };
    int32_t totalVolume { 0 };
    double estimatedVolume { 0 };
    std::string feedTime;
    std::vector<FutureBigKBar> realtimeBars;
    std::vector<FutureBigKBar> intradayMinutes;
    std::vector<bigk::AxisLabel> realtimeTimeLabels;
    std::vector<bigk::AxisLabel> realtimePriceLabels;
    // How many trade rows of the feed record the trade list shows.
    size_t listedTrades { 0 };

    bigk::KScale kScale;
    bigk::RealtimeScale realtimeScale;
    // The K-chart cursor: the pointer and the cursor relative to the shown
    // K-chart panel, the cursor's window index and the bar index the
    // legends show (-1 the newest).
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t kCursorIndex { 0 };
    int32_t legendBar { -1 };
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    float cursorPrice { 0 };
    std::string cursorDate;
    // The intraday cursor: its minute and where it stands relative to the
    // shown intraday panel.
    bool realtimeCursorOn { false };
    int32_t realtimeCursorIndex { 0 };
    int32_t realtimeCursorX { -1 };
    int32_t realtimeCursorY { -1 };
    float realtimeCursorPrice { 0 };
    std::string realtimeCursorTimeText;
    // What the shared painters draw differently on the futures screens.
    bigk::ChartVariant variant { bigk::ChartVariant::Futures() };

    // What the painters and the tests read.
    bigk::ChartState<FutureBigKBar> ChartStateNow() const;
    void ArmAllTimers(float seconds);
    int32_t FirstVisible() const;
    bigk::OverlaySwitches Overlays() const;
    bool OverlayOn(int32_t box) const;
    bool IsFullKLineMode() const;
    bool IsFullRealtimeMode() const;
    VCButton* PeriodButton(int32_t i) const { return m_typeButtons[i]; }
    VCButton* KindButton(int32_t i) const { return m_kindButtons[i]; }
    VCButton* MinuteButton(int32_t i) const { return m_minuteButtons[i]; }
    VCButton* LockButton() const { return m_lockButton; }
    VCListBox* MatchList() const { return m_matchListBox; }
    VCListBox* FullList() const { return m_fullListBox; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VisualComponent* Control(const std::string& name) const;
    GameCenter* Center() const;

protected:
    friend struct bigk::ChartStateFiller;
    void BindLayout();
    void ColumnGeometry();
    void ApplyArrow(int32_t i);
    void HideKindButtons();
    void HideFullPanels();
    void ShowPeriodButtons(bool show);
    void ShowMinuteButtons(bool show);
    void ShowOverlayBoxes(bool show);
    void LayOutPeriodButtons();
    VisualComponent* ShownChartPanel() const;
    VisualComponent* ShownKPanel() const;
    VisualComponent* ShownRealtimePanel() const;
    bigk::IndicatorOptions IndicatorOptionsNow() const;
    // Shared by both sessions: the merge of the quote into a day, week or
    // month bar filed under `date` (yyyy/mm/dd).
    void MergeQuoteIntoPeriodBar(const std::string& date);
    // Clears the quote, the series and the subscriptions (SetMarket's
    // common part).
    void ClearSeries();
    // The countdowns of both sessions, with the session's requests.
    void RunSessionTimers(float seconds, bool afterHours);
    // The five-line header and information line from the newest minute.
    void RefreshRealtimeHeader();
    // Time labels of the intraday axis: `count` hours from `firstHour`
    // (mod 24) over the panel width, the first at `offset` of an hour.
    void LayOutTimeLabels(int32_t firstHour, int32_t count, float offset, float hours);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_leftBasePanel { nullptr };
    VisualComponent* m_rightBasePanel { nullptr };
    VisualComponent* m_leftPanel { nullptr };
    VisualComponent* m_rightPanel { nullptr };
    VisualComponent* m_bottomPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_mainLabel { nullptr };
    VCLabel* m_leftLabel { nullptr };
    VCLabel* m_rightLabel { nullptr };
    std::array<VCButton*, kArrowButtons> m_arrowButtons {};
    std::array<VCButton*, kPeriodButtons> m_typeButtons {};
    std::array<VCButton*, kKindButtons> m_kindButtons {};
    std::array<VCButton*, kMinuteButtons> m_minuteButtons {};
    VCButton* m_lockButton { nullptr };
    std::array<VCHTMLViewer*, 2> m_descriptions {};
    std::array<VCHTMLViewer*, 2> m_rDescriptions {};
    std::array<VCCheckBox*, kOverlayBoxes> m_checkBoxes {};
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_halfChartPanel { nullptr };
    VisualComponent* m_fullChartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_fullVolumePanel { nullptr };
    VisualComponent* m_realTimePanel { nullptr };
    VisualComponent* m_halfRealPanel { nullptr };
    VisualComponent* m_fullRealPanel { nullptr };
    VisualComponent* m_realVolumePanel { nullptr };
    VisualComponent* m_fullRealVolumePanel { nullptr };
    VCListBox* m_matchListBox { nullptr };
    VCListBox* m_fullListBox { nullptr };
    VisualComponent* m_shinePanel { nullptr };
    VisualComponent* m_shineCenterPanel { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VisualComponent* m_dotPanel { nullptr };
    VCLabel* m_emptyLabel { nullptr };
    VCLabel* m_emptyMinuteLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_fullBgBasePanel { nullptr };
    VisualComponent* m_fullBgPanel { nullptr };
    std::array<VCButton*, 2> m_fullRealButtons {};
    std::array<VCButton*, 2> m_fullKButtons {};
    VCButton* m_normalButton { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCLabel* m_nameLabel { nullptr };

    std::vector<float> m_atr10;
    // The screen's holds on the futures feed pool, given back with it.
    FeedHolder m_feeds;
};

// The after-hours session (15:00 to 05:00 of the next day, code 100101).
class MarketFutureAfterHoursBigKUI : public MarketFutureBigKUI {
public:
    explicit MarketFutureAfterHoursBigKUI(int32_t code) : MarketFutureBigKUI(code) { }
    ~MarketFutureAfterHoursBigKUI() override = default;

    std::string ClassName() const override { return "MarketFutureAfterHoursBigKUI"; }
    UI* New() const override { return new MarketFutureAfterHoursBigKUI(marketCode); }

    void SetMarket(int32_t code) override;
    void RunRequestTimers(float seconds) override;
    int32_t SessionSeconds() const override { return kAfterHoursSessionSeconds; }
    bool IsSameSession(const FutureBigKBar& bar, const FutureBigKBar& previous) const override;
    void BuildRealtimeSeries() override;
    void MergeQuoteIntoBars() override;
    void MergeQuoteIntoMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                 int32_t second, float price, int32_t volume) override;
};

// The regular session alone in a detached window (type 6).
class MarketFutureBigKIndependentUI : public MarketFutureBigKUI {
public:
    explicit MarketFutureBigKIndependentUI(int32_t code) : MarketFutureBigKUI(code) { }
    ~MarketFutureBigKIndependentUI() override = default;

    std::string ClassName() const override { return "MarketFutureBigKIndependentUI"; }
    UI* New() const override { return new MarketFutureBigKIndependentUI(marketCode); }
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
};

// The after-hours session alone in a detached window (type 7).
class MarketFutureAfterHoursBigKIndependentUI : public MarketFutureAfterHoursBigKUI {
public:
    explicit MarketFutureAfterHoursBigKIndependentUI(int32_t code) : MarketFutureAfterHoursBigKUI(code) { }
    ~MarketFutureAfterHoursBigKIndependentUI() override = default;

    std::string ClassName() const override { return "MarketFutureAfterHoursBigKIndependentUI"; }
    UI* New() const override { return new MarketFutureAfterHoursBigKIndependentUI(marketCode); }
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
};
