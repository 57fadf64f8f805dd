#pragma once

#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"
#include "ui/RequestChain.h"

#include <vector>

class ViewPageframeUI;

// One minute of the time-share chart.
struct MinuteTick {
    std::string rawTime;  // YYYYMMDDhhmm
    std::string timeText; // YYYY/MM/DD hh:mm
    int32_t seconds { 0 }; // after 09:00 of its day; the axis runs to 21600 (15:00)
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t totalVolume { 0 }; // shares, the day's up to this minute
    int32_t volume { 0 };      // shares
    float avgPrice { 0 };
};

// An hour label of the time axis and its offset from the chart's left edge.
struct AxisLabel {
    std::string text;
    int32_t offset { 0 };
};

// The time-share chart of an emerging-board stock (09:00 to 15:00): the
// minute prices against the previous close with volume bars, a cursor by
// mouse and arrow keys, the quote of the minute under it with the CDP
// pivot levels, the best five and the day's trades. Quote values and the
// minute bars come from the owner page frame; the screen requests only the
// daily K-lines for the pivots. Main thread only.
class AnalyseUnlistedChartUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kTradeColumns = 5;
    static constexpr int32_t kPriceLabels = 11;
    static constexpr int32_t kHourLabels = 7;
    static constexpr int32_t kTodayLines = 3;
    static constexpr float kDaySeconds = 21600.0f; // 09:00 to 15:00
    // A limit-up at or above this: the stock has no price limit.
    static constexpr double kNoLimitPrice = 9990.0;

    explicit AnalyseUnlistedChartUI(ViewPageframeUI* pageFrame);
    ~AnalyseUnlistedChartUI() override;

    std::string ClassName() const override { return "AnalyseUnlistedChartUI"; }
    UI* New() const override { return new AnalyseUnlistedChartUI(pageFrame); }
    std::string LayoutFileName() const override { return "analyseunlistedchartui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- data
    void ReloadMinutes();
    void RefreshQuote();
    void Rescale();
    void ResetCursor();
    // -- drawing and cursor
    void PaintChart(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void HitTestCursor();
    void OnKeyDown(int32_t key);
    // In cursor mode, after the chart was scaled again: the cursor stays on
    // the minute the arrow keys chose (and the price line where they put
    // it), else it takes the minute under the pointer again.
    void RelocateCursor();
    // The price tag of the horizontal line at `cursorY`.
    void ShowPriceLineTag();
    // -- texts, pivots, five prices, trades
    void UpdateQuoteText();
    void ComputePivots();
    void RefreshFivePrice();
    void PaintFivePrice(VisualComponent* panel);
    void PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args);
    // The three HTML parts of the quote line (each at most 63 bytes, cut
    // between characters): price, average, volume.
    static std::string PricePart(float close, double refPrice);
    static std::string AveragePart(float avgPrice, double refPrice);
    static std::string VolumePart(float close, double refPrice, int32_t volume);
    // The five levels from the high, low and close of the previous day.
    static void PivotLevels(float high, float low, float close, float out[5]);
    // The limit and fitted ranges (up, down) of a day.
    static void LimitRangeOf(double ref, double limitUp, double limitDown, double high, double low, double out[2]);
    static void AutoRangeOf(double ref, double high, double low, double out[2]);

    void OnModeClick();
    void OnTodayCheck();
    void OnLockClick();

    VisualComponent* Control(const std::string& name);
    VCButton* ModeButton() const { return m_modeButton; }
    VCButton* CdpButton() const { return m_cdpButton; }
    VCHTMLViewer* Description() const { return m_description; }
    KlineSideArea& Side() { return m_side; }
    const KlineSideArea& Side() const { return m_side; }
    // The price grid's top and height in window pixels.
    int32_t GridTop() const;
    int32_t GridHeight() const;

    double todayLinePrice { 0 };
    int32_t cursorMouse[2] { 0, 0 };
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    int32_t cursorIndex { -1 };
    MinuteTick liveTick;
    float chartWidth { 0 };
    int32_t volumeMax { 0 };
    double priceTop { 0 };
    double priceBottom { 0 };
    double limitRange[2] { 0, 0 };
    double autoRange[2] { 0, 0 };
    double refPrice { 0 };
    int32_t maxIndex { 0 };
    int32_t minIndex { 0 };
    std::string priceFormat;
    bool reloadPending { false };
    std::vector<MinuteTick> ticks;
    bool cursorMode { false };
    // The arrow keys placed the cursor (left and right its minute, up and
    // down its price line) since the pointer last did.
    bool keyCursor { false };
    bool keyPriceLine { false };
    // The daily bars the pivot levels come from: one step, retried.
    enum PivotStep : size_t { DailyBarsStep };
    RequestChain pivotRequest;
    float pivotAH { 0 }, pivotNH { 0 }, pivotCDP { 0 }, pivotNL { 0 }, pivotAL { 0 };
    std::vector<std::string> priceLabels;
    std::vector<AxisLabel> timeLabels;
    ViewPageframeUI* pageFrame { nullptr };

private:
    GameCenter* CurrentCenter() const;
    void BuildTimeLabels();
    void SetNoDataTexts(int32_t text);
    bool CdpOn() const;
    bool ModeOn() const;
    float TickX(int32_t seconds, float width) const;

    KlineSideArea m_side;
    VisualComponent* m_realBasePanel { nullptr };
    VCLabel* m_noDataLabel1 { nullptr };
    VCCheckBox* m_todayBoxes[kTodayLines] {};
};

// Puts the K-line screens with five prices and the emerging board's two
// screens in the page frames' analysis registry.
void RegisterKlineSideScreens();
