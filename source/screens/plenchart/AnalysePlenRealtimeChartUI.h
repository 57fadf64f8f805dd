#pragma once

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLDraw.h"
#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/plenchart/PlenChartLoaders.h"
#include "screens/plenchart/PlenChartSeries.h"
#include "ui/RequestChain.h"

#include <array>

#include <deque>
#include <vector>

class MainFrameUI;
class ViewPageframeUI;
struct AlertRow;

// One trading minute of the chart: the page frame's minute bar with the
// running volume, the average price and the volume against the stock's
// average of that minute.
struct PlenMinutePoint {
    std::string rawTime;  // "YYYYMMDDhhmm"
    std::string timeText; // "YYYY/MM/DD hh:mm"
    int32_t seconds { 0 }; // since 09:00 (the bar's own seconds; the live minute at its end)
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t cumulativeVolume { 0 };
    int32_t volume { 0 };
    float averagePrice { 0 };
    float volumeRatio { 0 }; // 0 without an average of that minute
};

// The big-order figures of one minute: the page frame's large-power entry
// joined with the money-flow minute of the same key.
struct BigOrderMinute {
    std::string key;
    int32_t seconds { 0 };
    std::array<int32_t, 3> values {};
    float flow { 0 };
    double amount { 0 };
    double cumulativeAmount { 0 };
};

namespace plenchart {
// A label of an axis: its text and its offset in pixels.
struct AxisLabel {
    std::string text;
    int32_t offset { 0 };
};
} // namespace plenchart

// The partner service's intraday chart of the page frame's stock: the price
// line against the day's change base with its fill, CDP and EMA lines, index
// overlays and signal marks, the volume strip, the best five, a lower panel
// of big orders, net funds or volume ratio, and the trade list or the
// big-order share with its buy/sell table. The page frame's messages and a
// few countdowns drive the data-center requests; everything runs on the main
// thread.
class AnalysePlenRealtimeChartUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kLegendDocs = 11;
    static constexpr int32_t kPriceLabels = 11;
    static constexpr int32_t kTimeLabels = 6;
    static constexpr int32_t kLineBoxes = 5;
    static constexpr int32_t kFuncButtons = 3;
    static constexpr int32_t kMenuButtons = 2;
    static constexpr int32_t kVolButtons = 3;
    static constexpr int32_t kNoDataLabels = 4;
    static constexpr int32_t kBigOrderScales = 6;
    // The line boxes, by the line each switches.
    enum LineBox : int32_t { CentreLine = 0, AverageLine = 1, ReferenceLine = 2, Ema5Line = 3, Ema30Line = 4 };
    // The reply message of the volume averages.
    static constexpr int32_t kVolumeAverageMessage = 264;

    explicit AnalysePlenRealtimeChartUI(ViewPageframeUI* owner);
    ~AnalysePlenRealtimeChartUI() override;

    std::string ClassName() const override { return "AnalysePlenRealtimeChartUI"; }
    UI* New() const override { return new AnalysePlenRealtimeChartUI(owner); }
    std::string LayoutFileName() const override { return "analyseplenrealtimechartui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- layout and tabs
    void UpdatePriceAxis();
    // The price range of the range mode's button: the limits, or the day's
    // own range about the previous close.
    void ApplyRangeMode();
    void ApplyFullMode();
    void SelectFuncButton(VisualComponent* pressed);
    void SelectMenuButton(VisualComponent* pressed);
    void OnVolFuncButton(VisualComponent* pressed);
    void OnModeButton();
    void OnTodayCheckBox();
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnLockButton();

    // -- records and series
    void ComputeRanges();
    void RebuildMinuteRecords();
    void UpdateLiveBar();
    void RefreshLegendSelection();
    void LoadAverageVolume();
    void ComputeCdpLevels();
    void LoadEma5();
    void LoadEma30();
    void UpdateDepthTotals();
    void LoadScoutSignals();
    void LoadSoldierSignals();
    void LoadWolfSignals();
    // The marks of one pair of the main frame's alert lists (long, short) for
    // the current stock, its button shown while it has any.
    using AlertFinder = const AlertRow* (MainFrameUI::*)(const std::string&) const;
    void LoadAlertMarks(AlertFinder longAlerts, AlertFinder shortAlerts, std::vector<plenchart::SignalMark>& marks,
                        VCButton* button);
    void ComputeStopLevels();
    void RebuildTradeDetails();
    void LoadBigOrders();
    // The buy/sell table from the newest large-trade record.
    void FillBuySellTable();
    void ScaleBigOrders();
    void PickCursorRecord();
    void BuildLegend();
    void BuildBigOrderLegends();

    // -- painters
    void PaintChart(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void PaintBigOrders(VisualComponent* panel);
    void PaintNetFunds(VisualComponent* panel);
    void PaintMinuteRatio(VisualComponent* panel);
    void PaintBigRatio(VisualComponent* panel);
    void PaintFivePrice(VisualComponent* panel);
    void PaintDetailRow(VisualComponent* list, const VCHandlerArgs& args);
    void PaintBuySellRow(VisualComponent* list, const VCHandlerArgs& args);
    void DrawTseOverlay(VisualComponent* panel);
    void DrawOtcOverlay(VisualComponent* panel);
    void DrawCumulativeVolume(VisualComponent* panel, int32_t a, int32_t c);
    void DrawVolumeRatio(VisualComponent* panel, int32_t a, int32_t c);
    void DrawMinuteVolume(VisualComponent* panel, int32_t a, int32_t c);

    VisualComponent* Control(const std::string& name);
    KlineSideArea& Side() { return side; }
    HTMLDocument* LegendDocument(int32_t k) const;
    bool ModeDown() const;
    bool CdpShown() const;
    bool LineBoxChecked(int32_t box) const;
    // The volume button pressed, -1 for none.
    int32_t VolumeMode() const;
    // The text of the colour tag of a legend value.
    static std::string LegendColourTag(double value, bool integer);

    // -- state (read by the painters and the tests)
    ViewPageframeUI* owner { nullptr };
    double prevClose { 0 };
    int32_t pointer[2] { -1, -1 };
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    int32_t cursorMinute { -1 };
    KeyedMinute keyedMinute;
    int32_t cursorBigOrder { -1 };
    int32_t cursorBigOrderX { -1 };
    float shinePhase { 0 };
    PlenMinutePoint liveMinute;
    int32_t cumVolumeAxisMax { 0 };
    int32_t minuteVolumeAxisMax { 0 };
    double topPrice { 0 };
    double bottomPrice { 0 };
    plenchart::PriceRange limitRange;
    plenchart::PriceRange autoRange;
    double centrePrice { 0 };
    double refPrice { 0 };
    int32_t highIndex { -1 };
    int32_t lowIndex { -1 };
    std::string priceFormat { "%.2f" };
    double netFundsScale { 0 };
    float netFlowScale { 0 };
    int32_t minuteVolumeAxisFloor { 0 };
    int32_t cumVolumeAxisFloor { 0 };
    float ratioAxisMax { 0 };
    bool rebuildMinutes { false };
    bool refillLists { false };
    std::vector<PlenMinutePoint> minutes;
    std::vector<plenchart::SignalMark> scoutMarks;
    std::vector<plenchart::SignalMark> soldierMarks;
    std::vector<plenchart::SignalMark> wolfMarks;
    int32_t funcIndex { 0 };
    bool noData { false };
    bool cursorLocked { false };
    bool ema5Requested { false };
    float ema5Timer { 0 };
    bool ema30Requested { false };
    float ema30Timer { 0 };
    std::deque<plenchart::EmaPoint> ema5Points;
    std::deque<plenchart::EmaPoint> ema30Points;
    float volumeAverageTimer { 0 };
    float sellBuyTimer { 0 };
    bool rebuildSignals { false };
    std::vector<BigOrderMinute> bigOrderMinutes;
    std::vector<plenchart::AverageVolumeEntry> volumeAverages;
    std::array<int32_t, kBigOrderScales> bigOrderScales {};
    float dailyKTimer { 0 };
    std::array<float, plenchart::kCdpLevels> cdpLevels {};
    std::vector<plenchart::AxisLabel> priceLabels;
    std::vector<plenchart::AxisLabel> timeLabels;
    // The best five (`side.depth`) and the day's trades (`side.trades`).
    KlineSideArea side { tradecells::kCellsPerTrade, false };
    // The stock whose volume averages the data center's list holds (the
    // list carries no key of its own).
    std::string volumeAverageCode;
    // The lists the timers above ask for, each a one-step chain of its own:
    // a failure is told once a stock and asked again after 2 s, then 4 ...
    // at most 60 s, while the others go on.
    enum Ask : size_t { VolumeAverageAsk, FlowAsk, Ema5Ask, Ema30Ask, DailyKAsk, kAskCount };
    std::array<RequestChain, kAskCount> asks;

protected:
    void BindControls();
    void SetNoDataTexts(int32_t text);
    void ClearLegendDocs();
    void ResetStockData();
    void BuildTimeLabels();
    void SetEmptyPriceLabels();
    // The forms that derive from this chart pass their own class name.
    AnalysePlenRealtimeChartUI(ViewPageframeUI* owner, const char* className);
    // Right-aligns the line boxes from `first` on to the price chart's right
    // edge, the last outermost, each with its caption.
    void AlignLineBoxes(int32_t first);
    // The resize of every form: the layout scaled to the new size, the lower
    // panels and lists down to the bottom, the line boxes from `firstLineBox`
    // on right-aligned, the full view, the time labels and the axes.
    void ResizeChart(int32_t width, int32_t height, int32_t firstLineBox);
    void RunTimers(float seconds);
    void ReplyFailed(int32_t result);
    // A failed reply of `ask`: told the first time in a row, asked again
    // with the backoff; a refused token is renewed and asked after a while.
    void AskFailed(Ask ask, int32_t result);
    // A good reply of `ask`, when it was this screen's.
    void AskAnswered(Ask ask);
    void SetLegendDocument(int32_t k, const std::string& html);
    void ResetCursorToLatest();
    // Picture-space x of a time (seconds since 09:00) on a panel of width w.
    static float TimeX(double seconds, float w) { return float((seconds + 0.005) * w / 16200.0); }
    GameCenter* CurrentCenter() const;
    void DrawVolumeAxis(VisualComponent* panel, int32_t a, int32_t c, int32_t maximum, int32_t doc);
    void DrawOverlay(VisualComponent* panel, bool tse);
    void DrawMarks(VisualComponent* panel, float top, float height, float scale);
    void DrawLegendIn(VisualComponent* panel, int32_t doc, int32_t bottom);

    intraday::LegendDocuments<kLegendDocs> m_legendDocs;
    // What each legend was last laid out from, at which size of the template
    // viewer, and where a frame last drew it (window pixels): the legends are
    // built again on every reply, mostly to the same text, and a changed one
    // shows only in its own place.
    struct LegendShown {
        std::string markup;
        int32_t width { -1 };
        int32_t height { -1 };
        bool laidOut { false };
        bool drawn { false };
        DamageBox place;
    };
    std::array<LegendShown, kLegendDocs> m_legendShown;

    VisualComponent* m_beanPanel { nullptr };
    std::array<VCCheckBox*, kLineBoxes> m_lineBoxes {};
    VCCheckBox* m_tseCheckBox { nullptr };
    VCCheckBox* m_otcCheckBox { nullptr };
    VisualComponent* m_greenPanel { nullptr };
    VisualComponent* m_redPanel { nullptr };
    VCLabel* m_buyRateLabel { nullptr };
    VCLabel* m_sellRateLabel { nullptr };
    std::array<VCLabel*, kNoDataLabels> m_noDataLabels {};
    VCButton* m_scoutButton { nullptr };
    VCButton* m_soldierButton { nullptr };
    VCButton* m_wolfButton { nullptr };
    VisualComponent* m_minRatioPanel { nullptr };
    std::array<VCButton*, kFuncButtons> m_funcButtons {};
    std::array<VCButton*, kMenuButtons> m_menuButtons {};
    std::array<VCButton*, kVolButtons> m_volButtons {};
    VisualComponent* m_bigRatioPanel { nullptr };
    VCLabel* m_bigNameLabel { nullptr };
    VCListBox* m_buySellListBox { nullptr };

    // Vertex lists of the painters, kept between frames.
    GLColoredList m_fill;
    GLColoredList m_segments;
    GLPointList m_averageLine;
    GLPointList m_emaLine;
    GLPointList m_points;
    GLColoredList m_overlayFill;
    int32_t m_legendMinute { -2 }; // the record the legend was last built for
};
