#pragma once

#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/voxa/VoxaChartRecords.h"
#include "ui/ChildHolder.h"
#include "ui/RequestChain.h"
#include "ui/RetryBackoff.h"

#include <deque>
#include <utility>
#include <vector>

class FunnelPickUI;
class GLBatch;
class ViewPageframeUI;
struct PageframeIndexLine;

// The Voxa service's intraday chart of the page frame's stock: today's
// minutes with level lines (CDP, previous day, today, daily averages, the
// 23-day EMA), minute averages and the service's 5- and 30-minute EMA
// lines, volume, best five, big orders or net funds, the day's trades or
// today's strategy triggers, and the switches of the lines. The page frame
// gives the stock, its quote and its minute and big-order lists; the screen
// asks the data center for the daily bars, the EMA lines and the net funds.
// Main thread only.
class AnalyseVoxaRealtimeChartUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kLegendDocuments = 8;
    static constexpr int32_t kStamps = 4;
    static constexpr int32_t kDayBoxes = 3;
    static constexpr int32_t kCdpLevels = 5;
    // The steps of the request table, by what they start, in the order one
    // update runs them; the daily bars lead to the 23-day EMA.
    enum Timer : int32_t {
        TimerNetFunds,
        TimerSellBuy,
        TimerDailyLevels,
        TimerEma5,
        TimerEma30,
        TimerEma23,
        kTimers
    };
    // The three EMA requests, for their requested flags.
    enum EmaKind : int32_t { Ema5 = 0, Ema30 = 1, Ema23 = 2, kEmaKinds = 3 };

    explicit AnalyseVoxaRealtimeChartUI(ViewPageframeUI* owner, const char* className = "AnalyseVoxaRealtimeChartUI");
    ~AnalyseVoxaRealtimeChartUI() override;

    std::string ClassName() const override { return "AnalyseVoxaRealtimeChartUI"; }
    UI* New() const override { return new AnalyseVoxaRealtimeChartUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysevoxarealtimechartui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // The line-options dialog, made on first use (null when its layout does
    // not load).
    FunnelPickUI* GetLineOptionsDialog();

    // -- data
    void LoadMinuteSeries();
    void UpdateLiveBar();
    void ComputeScales();
    void SelectAtPointer();
    void SelectLatest();
    void ComputeDayLevels();
    void LoadEma5Min();
    void LoadEma30Min();
    void ApplyLineSettings();
    void SaveDaySettings();
    void LoadFivePrice();
    void LoadNetFunds();
    void LoadTickList();
    void LayoutTriggerRows();
    void LayoutTriggerMarks();
    // -- triggers and legends
    void BuildTriggers();
    void BuildLegends();
    // Lays out the legend and title documents BuildLegends changed: once a
    // frame (Update), however often the selection moved or quotes arrived.
    void FlushLegends();
    // -- switches and layout
    void LayoutFullMode();
    void OnLockButtonClick();
    void OnModeButtonClick();
    void OnCdpButtonUp();
    void OnSettingButtonClick();
    void OnDayButtonUp(VisualComponent* button);
    void OnDayCheckBoxClick();
    void OnLastonCheckBoxClick();
    void OnTodayonCheckBoxClick();
    void SelectFunctionTab(VisualComponent* button);
    void SelectMenuTab(VisualComponent* button);
    // -- pointer and painting
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnTriggerStripPress(int32_t x, int32_t y);
    void PaintPriceChart(VisualComponent* panel);
    // Into the price chart's `fills` and `lines` batches when given.
    void PaintIndexOverlay(VisualComponent* panel, const PageframeIndexLine& line, bool exchange,
                           GLBatch* fills = nullptr, GLBatch* lines = nullptr);
    void PaintVolume(VisualComponent* panel);
    void PaintFivePrice(VisualComponent* panel);
    void PaintBigOrders(VisualComponent* panel);
    // The limits written beside the four big-order bands, the top and then
    // the bottom of each; none before the first big-order minute.
    std::vector<std::string> BigOrderBandLabels() const;
    void PaintNetFunds(VisualComponent* panel);
    void PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args);
    void PaintTriggerStrip(VisualComponent* panel);
    void PaintTriggerRows(VisualComponent* panel);
    void UpdateBigOrderScales();
    void OnDetailScrollEnd();
    void OnDetailScrollStart();

    // The per-minute value of series 0 (A), 1 (B) or 2 (C) at point i:
    // in edition 1 the change of its total, else the point's minute value.
    int32_t MinuteValueOf(size_t i, int32_t series) const;
    // The x of a time (seconds since 09:00) in a chart `width` pixels wide.
    static float TimeX(float seconds, float width) { return (seconds + 0.005f) * width / float(voxa::kDaySeconds); }

    // Pixels from a price chart's top to its plot: under the legend and the
    // buttons.
    int32_t PlotOffset() const;
    VisualComponent* Control(const std::string& name);
    HTMLDocument* LegendDocument(int32_t i) const;
    KlineSideArea& Side() { return m_side; }
    const KlineSideArea& Side() const { return m_side; }
    GameCenter* CurrentCenter() const;

    // -- state (read by the painters and the tests)
    ViewPageframeUI* pageFrame { nullptr };
    std::vector<voxa::MinuteBar> series;
    voxa::MinuteBar liveBar;
    std::vector<voxa::BigOrderPoint> bigOrders;
    std::deque<voxa::EmaPoint> ema5Points;
    std::deque<voxa::EmaPoint> ema30Points;
    std::vector<voxa::AxisLabel> priceLabels;
    std::vector<voxa::AxisLabel> timeLabels;
    std::string priceFormat;
    double priceTop { 0 };
    double priceBottom { 0 };
    double limitRange[2] { 0, 0 };
    double dataRange[2] { 0, 0 };
    double chartReference { 0 };
    double dayReference { 0 };
    double todayOpen { 0 };
    double todayHigh { 0 };
    double todayLow { 0 };
    double lastPrice { 0 };
    int32_t totalVolume { 0 };
    std::string quoteTime;
    float chartWidth { 0 };
    int32_t volumeScale { 0 };
    int32_t highIndex { 0 };
    int32_t lowIndex { 0 };
    int32_t bigOrderMax[3] { 0, 0, 0 };    // largest |total| of A, B, C
    int32_t bigOrderMinuteMax[3] { 0, 0, 0 }; // largest |per-minute value|
    double netFundsMax { 0 };            // largest |running net funds|
    float percentageMax { 0 };           // largest |percentage|
    // Level lines: a switch and a value each.
    bool cdpOn[kCdpLevels] {};
    float cdp[kCdpLevels] {}; // AH, NH, CDP, NL, AL
    bool lastDayOn[kDayBoxes] {};
    double lastDay[kDayBoxes] {}; // open, high, low
    bool todayOn[kDayBoxes] {};
    bool dailyMaOn[3] {};
    float dailyMa[3] {}; // 5-, 10-, 20-day
    bool ema23On { false };
    float ema23 { 0 };
    bool minuteMaOn[3] {}; // ma5, ma10, ma20
    bool ema5On { false };
    bool ema30On { false };
    // Triggers.
    std::deque<voxa::TriggerRow> triggerRows;
    std::deque<voxa::TriggerMark> triggerMarks;
    // Selection.
    bool crosshairOn { false };
    int32_t mousePoint[2] { -1, -1 };
    int32_t selectedMinute { -1 }; // -1: the live bar
    KeyedMinute keyedMinute;
    int32_t selectedBigOrder { -1 };
    int32_t cursorPoint[2] { -1, -1 };
    int32_t bigOrderCursorX { -1 };
    // Requests and timers.
    RequestChain requests;
    bool emaRequested[kEmaKinds] {};
    bool seriesReload { false };
    bool tickListReload { false };
    int32_t functionTab { 0 };

protected:
    // Day button `day` (0 the last day, 1 today) pressed, each of `boxes`
    // checked as its counterpart in `from`, then the day's lines shown.
    void CopyDayBoxes(int32_t day, VCCheckBox* const (&boxes)[kDayBoxes], VCCheckBox* const (&from)[kDayBoxes]);
    bool ModeDown() const;
    bool CdpDown() const;
    void SetNoDataTexts(int32_t text);
    void ClearDocuments();
    void QuoteRanges();
    void ApplyRange();
    void LoadEmaSeries(bool fiveMinutes);
    RequestChain::Outcome Ask(Timer step);
    // A failed load: reported once for a run of failures (401 asks for a
    // new token instead); the caller schedules the retry.
    void EmaFailed(int32_t result, EmaKind kind, Timer timer);
    void DayLevelFailed(int32_t result, RetryBackoff& retry);
    // A new stock or a new show: the next failure is reported and retried
    // soon again.
    void ResetRetries();
    void SetTitleDocument(int32_t index, const std::string& html);
    void LayoutTitleDocument(int32_t index, const std::string& html);
    void CopyDayBoxesToMirrors();

    KlineSideArea m_side;
    // An EMA request the service refused with 401: sent again when the new
    // token arrives.
    bool m_emaRefused[kEmaKinds] {};
    // The retries of the daily bars and the EMA lines back off while their
    // loads fail; the net funds are asked again with each minute.
    RetryBackoff m_dailyRetry;
    RetryBackoff m_emaRetry[kEmaKinds];
    RetryBackoff m_sellBuyRetry;
    ChildHolder<FunnelPickUI> m_lineOptions { this };
    intraday::LegendDocuments<kLegendDocuments> m_docs;
    std::array<std::string, kLegendDocuments> m_titleTexts;
    std::array<bool, kLegendDocuments> m_titleDirty {};
    bool m_descriptionDirty { false };
    int32_t m_placedX { 0 };
    int32_t m_placedY { 0 };

    std::array<VisualComponent*, 3> m_triggerSprites {}; // Breakfirst, Midium, Joker
    VisualComponent* m_triggerListPanel { nullptr };
    VCButton* m_bullButtons[kStamps] {};
    VCButton* m_bearButtons[kStamps] {};
    VCButton* m_dayButtons[2] {};
    VCCheckBox* m_lastBoxes[kDayBoxes] {};
    VCCheckBox* m_todayBoxes[kDayBoxes] {};
    VCCheckBox* m_lastonBoxes[kDayBoxes] {};
    VCCheckBox* m_todayonBoxes[kDayBoxes] {};
    VCCheckBox* m_tseBox { nullptr };
    VCCheckBox* m_otcBox { nullptr };
    VCLabel* m_noDataLabels[4] {};
    VCButton* m_settingButton { nullptr };
    VCButton* m_funcButtons[2] {};
    VCButton* m_menuButtons[2] {};
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_boardPanel { nullptr };
    VisualComponent* m_triggerPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_triggerLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };
    VCLabel* m_messageLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_stateLabel { nullptr };
    VCLabel* m_decLabel { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VCScrollBar* m_scrollBar1 { nullptr };
};

// The same chart on its own layout, with its own class name (and request
// tag).
class AnalyseVoxaChartUI : public AnalyseVoxaRealtimeChartUI {
public:
    explicit AnalyseVoxaChartUI(ViewPageframeUI* owner) : AnalyseVoxaRealtimeChartUI(owner, "AnalyseVoxaChartUI") { }
    std::string ClassName() const override { return "AnalyseVoxaChartUI"; }
    UI* New() const override { return new AnalyseVoxaChartUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysevoxachartui.xml"; }
};
