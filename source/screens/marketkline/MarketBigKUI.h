#pragma once

#include "screens/marketkline/BigKBar.h"
#include "screens/marketkline/BigKIndicators.h"
#include "screens/marketkline/BigKPainters.h"
#include "screens/marketkline/BigKScale.h"
#include "graphics/display/GLDraw.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// The big K-line screen of a market index (code 1 the listed market, 101
// the OTC market): the intraday chart with its tick list on the left, the
// K-line chart with overlays, a sub-chart and the period, minute and kind
// buttons on the right, in three display modes read from the controls
// (normal, full-screen intraday, full-screen K-line). The futures screens
// reuse the frame through the protected operations. Main thread only
// (frame update, UI messages, control events); no locks of its own.
class MarketBigKUI : public CustomUI {
public:
    static constexpr int32_t kTseCode = 1;
    static constexpr int32_t kOtcCode = 101;
    enum PeriodType : int32_t { PeriodMinute = 0, PeriodDay = 1, PeriodWeek = 2, PeriodMonth = 3 };
    static constexpr int32_t kPeriodButtons = 4;
    static constexpr int32_t kKindButtons = 11;
    static constexpr int32_t kMinuteButtons = 5;
    // Minutes of the minute buttons, in their order.
    static constexpr int32_t kMinuteCounts[kMinuteButtons] = { 1, 5, 15, 30, 60 };
    static constexpr int32_t kArrowButtons = 4;
    static constexpr int32_t kOverlayBoxes = 7;
    static constexpr int32_t kFirstVisibleBars = 60;
    static constexpr int32_t kLeastVisibleBars = 10;
    static constexpr int32_t kRequestBars = 999;
    static constexpr float kSoon = 0.1f;
    static constexpr float kMinutePoll = 15.0f;
    static constexpr float kMinuteRetry = 5.0f;
    // Arrow buttons: 0 intraday and 1 K-line side of the normal mode, 2 and
    // 3 the same in the full-screen modes.
    enum Arrow : int32_t { ArrowRealtime = 0, ArrowKLine = 1, ArrowFullRealtime = 2, ArrowFullKLine = 3 };
    // UI messages handled.
    static constexpr int32_t kMsgIndexFeed = 65;
    static constexpr int32_t kMsgIndexFeedClosed = 66;
    static constexpr int32_t kMsgMarketKLineReply = 173;
    static constexpr int32_t kMsgTokenReply = 186;
    static constexpr int32_t kMsgMinuteHistoryReply = 210;
    static constexpr int32_t kMsgDailyReset = 358;
    static constexpr int32_t kMsgCursorReleased = 335;

    explicit MarketBigKUI(int32_t marketCode);
    ~MarketBigKUI() override;

    std::string ClassName() const override { return "MarketBigKUI"; }
    UI* New() const override { return new MarketBigKUI(marketCode); }
    std::string LayoutFileName() const override { return "marketbigkui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // Modes and controls.
    void ShowNormal();
    void ShowFullRealtime();
    void ShowFullKLine();
    void OnArrowButton(VisualComponent* button);
    void SelectPeriod(VisualComponent* button);
    void SelectMinutePeriod(VisualComponent* button);
    void SelectSubChart(VisualComponent* button);
    void ShowSubChartButtons();
    bool IsCurrentMinutePeriod(int32_t minutes);
    void OnOverlayCheckBox();
    void OnScrollBar();
    void OnLockButton();

    // Bars and indicators.
    void ComputeIndicators();
    void UpdateLastBarIndicators();

    // Data.
    void SetMarket(int32_t code);
    void RebuildBars();
    void LoadDayBars();
    void LoadWeekBars();
    void LoadMonthBars();
    void LoadMinuteBars();
    void RefreshFromFeed();
    void BuildTickList();
    void UpdateQuote();
    void MergeFeedIntoBars();
    void MergeFeedIntoMinuteBars(int32_t minutes, const std::string& feedDate, int32_t hour, int32_t minute,
                                 int32_t second);
    // The tick list from tick lines "yyyymmddhhmmss,price,volume,_,value,..."
    // (what the feed record holds), oldest first.
    void BuildTickListFrom(const std::vector<std::string>& lines);

    // Scales and the main chart.
    void ComputeKScale();
    void ComputeMinuteKScale();
    void BuildRealtimeScale();
    void PaintMainChart(VisualComponent* panel);

    // What the shared painters and the legends draw for this screen (the
    // index screen's defaults; the futures screens use ChartVariant::Futures).
    using Variant = bigk::ChartVariant;
    Variant variant;
    static constexpr int32_t kSessionSeconds = 16200; // 09:00 to 13:30
    // Sub-chart kinds (the kind buttons' numbers).
    enum SubChartKind : int32_t {
        KindVolume = 0, KindKdj = 1, KindMacd = 2, KindRsi = 3, KindDmi = 4, KindForeign = 5, KindInvestment = 6,
        KindDealer = 7, KindAtr = 8, KindBias = 9, KindBreakout = 10,
    };

    // Sub-charts.
    void PaintSubChart(VisualComponent* panel);
    virtual void PaintVolumeChart(VisualComponent* panel);
    virtual void PaintKdjChart(VisualComponent* panel);
    virtual void PaintMacdChart(VisualComponent* panel);
    virtual void PaintRsiChart(VisualComponent* panel);
    virtual void PaintDmiChart(VisualComponent* panel);
    virtual void PaintForeignChart(VisualComponent* panel);
    virtual void PaintInvestmentChart(VisualComponent* panel);
    virtual void PaintDealerChart(VisualComponent* panel);
    virtual void PaintAtrChart(VisualComponent* panel);
    virtual void PaintBiasChart(VisualComponent* panel);
    virtual void PaintBreakoutChart(VisualComponent* panel);

    // A label of the volume axis (with the unit text where the screen has
    // one) and of the amount axes (an amount in thousands).
    std::string VolumeLabel(int32_t value) const;
    static std::string AmountLabel(double thousands);

    // The intraday chart, the cursors and the tick list.
    virtual int32_t SessionSeconds() const { return kSessionSeconds; }
    virtual void RebuildRealtimeSeries();
    void PaintRealtime(VisualComponent* panel);
    void PaintRealtimeVolume(VisualComponent* panel);
    void OnKChartPointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnKChartDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    virtual void PickKBar();
    void SelectKBar();
    void OnRealtimePointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnRealtimeDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    void PickRealtimeMinute();
    void SelectRealtimeMinute(int32_t index);
    // Index of the first minute of the series with the slot, or -1.
    int32_t FindRealtimeMinute(int32_t slot) const;
    GLColor RealtimePriceColor(float price) const;

    // Legends, the intraday header and the information line.
    virtual void RefreshLegends();
    void BuildLegends(const BigKBar& bar, const BigKBar* previous);
    void BuildOverlayLegend(const BigKBar& bar, const BigKBar* previous);
    void BuildSubChartLegend(const BigKBar& bar, const BigKBar* previous);
    void BuildRealtimeHeader(BigKBar minute);
    void BuildRealtimeInfo();
    void ClearLegends();
    // The content line of the sub-chart legend for the current kind.
    std::string SubChartLegendLine(const BigKBar& bar, const BigKBar* previous) const;
    // The content lines of the overlay legend and the header.
    std::string OverlayLegendLine(const BigKBar& bar, const BigKBar* previous) const;
    std::string RealtimeHeaderLine(const BigKBar& minute) const;
    VCHTMLViewer* Description(int32_t i) const { return m_descriptions[size_t(i)]; }
    VCHTMLViewer* RealtimeDescription(int32_t i) const { return m_rDescriptions[size_t(i)]; }

    // State.
    int32_t marketCode;
    int32_t periodType { PeriodMinute };
    int32_t loadedPeriodType { PeriodMinute };
    int32_t subChartKind { 0 };
    int32_t minuteIndex { 0 };
    int32_t minuteSeconds { 0 };
    int32_t visibleBars { kFirstVisibleBars };
    int32_t pendingVisibleBars { 0 };
    float barStep { 0 };
    bool keepView { false };
    bool minuteReload { false };
    bool cursorOn { false };
    std::vector<BigKBar> bars;
    std::vector<BigKBar> intradayTicks;
    std::vector<BigKBar> intradayMinutes;
    std::array<float, kMinuteButtons> minuteTimers {};

    std::string symbol;
    std::string feedDestination;
    std::string subscriptionId;
    float referencePrice { 0 };
    float openPrice { 0 };
    float dayHigh { 0 };
    float dayLow { 0 };
    float lastPrice { 0 };
    int32_t lastVolume { 0 };
    double totalAmount { 0 };
    double estimatedAmount { 0 };
    std::string feedTime;

    bigk::KScale kScale;
    bigk::RealtimeScale realtimeScale;
    // The two cursors: the K-chart's (one bar of the window) and the
    // intraday chart's (one minute); positions relative to their panels.
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t kCursorIndex { 0 };
    int32_t kCursorX { -1 };
    int32_t kCursorY { -1 };
    float kCursorPrice { 0 };
    std::string kCursorDateText;
    int32_t pendingLegendBar { -1 };
    bool realtimeCursorOn { false };
    int32_t realtimeCursorIndex { 0 };
    int32_t realtimeCursorX { -1 };
    int32_t realtimeCursorY { -1 };
    float realtimeCursorPrice { 0 };
    std::string realtimeCursorTimeText;
    int32_t pendingHeaderMinute { -1 };

    // What the painters and the tests read.
    bigk::ChartState<BigKBar> ChartStateNow() const;
    int32_t FirstVisible() const;
    bigk::OverlaySwitches Overlays() const;
    bool OverlayOn(int32_t box) const;
    bool IsFullKLineMode() const;
    bool IsFullRealtimeMode() const;
    VCButton* ArrowButton(int32_t i) const { return m_arrowButtons[i]; }
    VCButton* PeriodButton(int32_t i) const { return m_typeButtons[i]; }
    VCButton* KindButton(int32_t i) const { return m_kindButtons[i]; }
    VCButton* MinuteButton(int32_t i) const { return m_minuteButtons[i]; }
    VCButton* FullRealButton(int32_t i) const { return m_fullRealButtons[i]; }
    VCButton* FullKButton(int32_t i) const { return m_fullKButtons[i]; }
    VCButton* NormalButton() const { return m_normalButton; }
    VCCheckBox* OverlayBox(int32_t i) const { return m_checkBoxes[i]; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VCListBox* MatchList() const { return m_matchListBox; }
    VCListBox* FullList() const { return m_fullListBox; }
    VisualComponent* Control(const std::string& name) const;
    GameCenter* Center() const;

protected:
    friend struct bigk::ChartStateFiller;
    void BindLayout();
    void ColumnGeometry();
    void ApplyArrow(int32_t i);
    void SetMinuteTimers(float seconds);
    void HideKindButtons();
    void HideFullPanels();
    void ShowPeriodButtons(bool show);
    void ShowMinuteButtons(bool show);
    void ShowOverlayBoxes(bool show);
    void LayOutPeriodButtons();
    void LayOutOverlayBoxes();
    VisualComponent* ShownChartPanel() const;
    bigk::IndicatorOptions IndicatorOptionsNow() const;
    // The tick rows of both list boxes, newest first.
    void FillTickLists();
    // Parses tick lines from `from` on, appending to intradayTicks (a
    // closing line corrects the last tick); returns the index of the first
    // tick that changed or was added.
    size_t AppendTickLines(const std::vector<std::string>& lines, size_t from);
    // Rewrites the rows of ticks `from` and later (the first rows of the
    // lists) after those ticks changed or were added.
    void RefreshTickRows(size_t from, size_t oldCount);
    VisualComponent* ShownRealtimePanel() const;
    VisualComponent* ShownKPanel() const;
    const BigKBar* PreviousOf(size_t index) const { return index > 0 ? &bars[index - 1] : nullptr; }
    // Feed rows already in intradayTicks: their count and the first and last
    // row read, to tell an appended list from a replaced one.
    size_t m_tickRowsRead { 0 };
    std::string m_firstTickRow;
    std::string m_lastTickRow;
    // Ticks already folded into intradayMinutes: the series is extended
    // from there while the ticks before are unchanged (the feed appends),
    // and rebuilt whole otherwise. 0 forces a whole rebuild.
    size_t m_seriesTicks { 0 };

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

    // ATR10 of each bar as the last indicator pass left it (the record has
    // no field for it); the last-bar pass continues from bar n - 2's.
    std::vector<float> m_atr10;
};

// The market K-line screen alone in a detached window (types 4 and 5).
class MarketBigKIndependentUI : public MarketBigKUI {
public:
    explicit MarketBigKIndependentUI(int32_t code) : MarketBigKUI(code) { }
    ~MarketBigKIndependentUI() override = default;

    std::string ClassName() const override { return "MarketBigKIndependentUI"; }
    UI* New() const override { return new MarketBigKIndependentUI(marketCode); }
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
};

namespace bigk {
// The overlay legend's content line of a bar (its candle and the values of
// the overlays switched on, each with its sign against the previous bar);
// shared by the index and the futures K-line screens.
std::string OverlayLegendLine(const BigKBar& bar, const BigKBar* previous, const OverlaySwitches& overlays);
std::string OverlayLegendLine(const FutureBigKBar& bar, const FutureBigKBar* previous,
                              const OverlaySwitches& overlays);
// The sub-chart legend's content line of a bar for a kind (the kind
// buttons' numbers); futures bars show contracts and have no kinds 5 to 7.
std::string SubChartLegendLine(const BigKBar& bar, const BigKBar* previous, int32_t kind,
                               const OverlaySwitches& overlays, bool volumeUnit, bool institutions);
std::string SubChartLegendLine(const FutureBigKBar& bar, const FutureBigKBar* previous, int32_t kind,
                               const OverlaySwitches& overlays);
} // namespace bigk

// Registers "MarketBigKUI" with the market page frame (codes 1 and 101) and
// the detached types 4 and 5.
void RegisterMarketKLineScreens();
