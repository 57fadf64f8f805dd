#pragma once

#include <array>

#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"
#include "ui/RequestChain.h"

#include <vector>

class ViewPageframeUI;
struct PageframeIndexLine;

// One minute of the intraday series (also the running minute of the latest
// trade).
struct IntradayMinute {
    std::string key;      // the page frame's minute key (YYYYMMDDhhmm)
    std::string dateTime; // YYYY/MM/DD hh:mm; characters 11-15 are the minute shown
    int32_t seconds { 0 }; // since 09:00; 16200 is 13:30
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t totalVolume { 0 }; // the day's lots up to and including this minute
    int32_t volume { 0 };      // lots
    float avgPrice { 0 };
};

// One money-flow minute: the page frame's three category values joined with
// the data center's per-minute net amount and ratio.
struct NetFlowMinute {
    std::string key;
    int32_t seconds { 0 };
    int32_t values[3] { 0, 0, 0 };
    float ratio { 0 };  // percent, -100 to 100
    double amount { 0 };
    double cumulative { 0 }; // running sum of amount
};

// One point of an EMA overlay: seconds since 09:00 and the value.
struct EmaPoint {
    int32_t seconds { 0 };
    float value { 0 };
};

// The intraday chart page of one stock: today's price line from 09:00 to
// 13:30 against the previous close with its fill, per-minute volume, CDP
// pivot levels, two EMA overlays (5- and 30-minute bars), the TSE and OTC
// index lines, the best five with the buy/sell ratio, today's trades and two
// money-flow panels. Quote values, minute bars and money-flow minutes come
// from the owner page frame; the screen requests the daily bars (pivots),
// the 5- and 30-minute bars (EMAs) and the per-minute net amounts. Main
// thread only.
class AnalyseRealtimeChartUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kTradeColumns = 6;
    static constexpr int32_t kPriceLabels = 11;
    static constexpr int32_t kHourLabels = 6;
    static constexpr int32_t kOptionBoxes = 5;
    static constexpr int32_t kLegendDocuments = 8;
    static constexpr int32_t kFunctionButtons = 2;
    static constexpr float kDaySeconds = 16200.0f; // 09:00 to 13:30
    static constexpr int32_t kLastOpenMinute = 16199; // a last minute before 13:30 gets a running minute
    static constexpr int32_t kEmaSeedCount = 23;
    // Option boxes by meaning.
    enum OptionBox : int32_t { OptionOpen = 0, OptionAverage = 1, OptionReference = 2, OptionEma5 = 3, OptionEma30 = 4 };

    explicit AnalyseRealtimeChartUI(ViewPageframeUI* pageFrame, const char* className = "AnalyseRealtimeChartUI");
    ~AnalyseRealtimeChartUI() override;

    std::string ClassName() const override { return "AnalyseRealtimeChartUI"; }
    UI* New() const override { return new AnalyseRealtimeChartUI(pageFrame); }
    std::string LayoutFileName() const override { return "analyserealtimechartui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- data
    void LoadHistory();
    void LoadRealtime();
    void RescalePrice();
    void ComputeCdp();
    void RefreshDepth();
    void RefreshNetFlow();
    void ScaleNetFlow();
    void LoadEmaOverlay(int32_t period);
    void RefreshInfo();
    // -- screen
    void SelectFunction(int32_t index);
    void ApplyFullMode();
    void OnRangeClick(bool cdp);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void RebuildDetailList();
    // -- painting
    void PaintChart(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void PaintIndexOverlay(VisualComponent* panel, const PageframeIndexLine& line, bool tse, float top,
                           float height);
    void LocateCursor();
    void PaintFivePrice(VisualComponent* panel);
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintFlowBands(VisualComponent* panel);
    void PaintNetFlow(VisualComponent* panel);
    // The limits written beside the money-flow bands, the top and then the
    // bottom of each band (four bands, then the two of the net flow); none
    // before the first flow minute.
    std::vector<std::string> FlowBandLabels() const;
    std::vector<std::string> NetFlowLabels() const;
    // -- texts
    void BuildInfoHtml();
    void BuildNetFlowLegend();

    // -- pure steps, also for the tests
    // The EMA of `closes`: 0 below index 22, the mean of the first 23 at 22,
    // then each step weighted 1/24.
    static std::vector<float> EmaValues(const std::vector<float>& closes);
    // The largest minute volume rounded up to a multiple of ten (0 for none).
    static int32_t VolumeScaleOf(int32_t largest);
    // The x where a segment from (x0, y0) to (x1, y1) crosses y = `yRef`.
    static float CrossingX(float x0, float y0, float x1, float y1, float yRef);
    // The alpha (0-127) of a fill vertex `d` pixels from the reference line
    // on a side `span` pixels deep.
    static int32_t FillAlpha(float d, float span);
    // The glow's alpha for phase 0..2: a two-second triangle wave.
    static float GlowAlpha(float phase) { return phase < 1 ? phase : 2 - phase; }
    // Whether the glow shows at the Taiwan moment `taiwan` with the newest
    // minute at `lastSeconds`.
    static bool GlowShows(const tm& taiwan, int32_t lastSeconds);

    VisualComponent* Control(const std::string& name);
    KlineSideArea& Side() { return m_side; }
    const KlineSideArea& Side() const { return m_side; }
    VCButton* ModeButton() const { return m_modeButton; }
    VCButton* CdpButton() const { return m_cdpButton; }
    VCButton* FullButton() const { return m_fullButton; }
    VCCheckBox* OptionBox(int32_t i) const { return i >= 0 && i < kOptionBoxes ? m_todayBoxes[i] : nullptr; }
    VCHTMLViewer* Description() const { return m_description; }
    HTMLDocument* LegendDocument(int32_t i) const;
    VCLabel* NoDataLabel(int32_t i) const { return i >= 0 && i < 4 ? m_noDataLabels[i] : nullptr; }
    // The plot's top in window pixels for a chart panel.
    int32_t PlotTop(const VisualComponent* panel) const;

    // -- state
    ViewPageframeUI* pageFrame { nullptr };
    std::vector<IntradayMinute> series;
    IntradayMinute liveMinute;
    bool noData { false };
    bool reloadPending { false };
    bool detailDirty { false };
    bool crosshairOn { false };
    int32_t crosshairMouse[2] { -1, -1 };
    int32_t crosshairX { -1 };
    int32_t crosshairY { -1 };
    int32_t selectedMinute { -1 };
    KeyedMinute keyedMinute;
    int32_t selectedFlow { -1 };
    int32_t selectedFlowX { -1 };
    double displayRange[2] { 0, 0 };
    double limitRange[2] { 0, 0 };
    double zoomRange[2] { 0, 0 };
    double refPrice { 0 };
    double rangeRef { 0 };
    double openPrice { 0 };
    float chartWidth { 0 };
    int32_t volumeScale { 0 };
    int32_t highIndex { 0 };
    int32_t lowIndex { 0 };
    std::string priceFormat;
    std::vector<std::pair<std::string, int32_t>> priceLabels;
    std::vector<std::pair<std::string, int32_t>> hourLabels;
    float cdpAH { 0 }, cdpNH { 0 }, cdpCDP { 0 }, cdpNL { 0 }, cdpAL { 0 };
    std::vector<NetFlowMinute> flows;
    int32_t flowMaxValue[3] { 0, 0, 0 };
    int32_t flowMaxChange[3] { 0, 0, 0 };
    double flowMaxCumulative { 0 };
    float ratioScale { 100 };
    std::vector<EmaPoint> ema5;
    std::vector<EmaPoint> ema30;
    bool ema5Loaded { false };
    bool ema30Loaded { false };
    float flowJoinTimer { 0 };
    float flowRequestTimer { 0 };
    float ema5Timer { 0 };
    float ema30Timer { 0 };
    float glowPhase { 0 };
    int32_t functionIndex { 0 };
    // Each request of the chart is a one-step chain of its own: a failure
    // is told once per stock and asked again after 2 s, then 4 ... at most
    // 60 s, while the others go on. The timers above arm them.
    enum Ask : size_t { DailyAsk, Ema5Ask, Ema30Ask, FlowAsk, kAskCount };
    std::array<RequestChain, kAskCount> asks;
    // The code whose best five this screen holds.
    std::string subscribedCode;

protected:
    GameCenter* CurrentCenter() const;
    void BuildHourLabels();
    void SetNoDataTexts(int32_t text);
    void ResetData(bool newStock);
    void SetRanges();
    void NoDataLabels();
    bool CdpOn() const;
    bool ModeOn() const;
    bool OptionOn(int32_t i) const;
    float MinuteX(int32_t seconds, float width) const;
    // A failed reply of `ask`: told the first time in a row, asked again
    // with the backoff; a refused token is renewed and asked after a while.
    void AskFailed(Ask ask, int32_t result);
    // Another stock or a show: each request counts its failures anew.
    void ResetAsks();
    void RunTimers(float seconds);
    void LayoutCommon(int32_t width, int32_t height, bool allBoxes);
    void SubscribeDepth();
    // Lays `line` out into legend document `index`, unless it holds that
    // line laid out at the label's present width and font already.
    void LayoutLegend(int32_t index, const std::string& line);
    void DrawLegend(HTMLDocument* doc, int32_t x, int32_t bottom);
    std::string CategoryLegend(int32_t item, size_t entry) const;
    std::string CumulativeLegend(size_t entry) const;
    std::string RatioLegend(size_t entry) const;

    KlineSideArea m_side;
    int32_t m_placedX { 0 };
    int32_t m_placedY { 0 };
    intraday::LegendDocuments<kLegendDocuments> m_docs;
    // What each legend document was last laid out from: its line, the
    // label's width and its font (empty: nothing laid out since cleared).
    std::array<std::string, kLegendDocuments> m_legendLaidOut;
    VCCheckBox* m_todayBoxes[kOptionBoxes] {};
    VCCheckBox* m_tseBox { nullptr };
    VCCheckBox* m_otcBox { nullptr };
    VCLabel* m_noDataLabels[4] {};
    VCButton* m_funcButtons[kFunctionButtons] {};
};

// The same intraday chart on its own layout: the industry page's second
// chart. Only its identity and its resize rule differ.
class AnalyseChartUI : public AnalyseRealtimeChartUI {
public:
    explicit AnalyseChartUI(ViewPageframeUI* pageFrame);
    std::string ClassName() const override { return "AnalyseChartUI"; }
    UI* New() const override { return new AnalyseChartUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysechartui.xml"; }
    void OnResize(int32_t width, int32_t height) override;
};
