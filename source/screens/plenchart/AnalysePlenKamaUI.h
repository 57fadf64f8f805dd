#pragma once

#include "net/FeedHolder.h"
#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"

#include <vector>

class ViewPageframeUI;

// One minute of the day as the kama screen keeps it: the page frame's minute
// bar with the partner service's kama value and score for that minute.
struct KamaBar {
    std::string minuteText;  // the page's compact minute text, kept as given
    std::string dateTime;    // "YYYY/MM/DD hh:mm"
    std::string timeLabel;   // "hh:mm" on half-hour minutes, else empty
    int32_t secondsFromOpen { 0 };
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t cumulativeVolume { 0 };
    int32_t volume { 0 };
    float kama { 0 };
    int32_t score { 0 };
    std::string kamaText;  // empty: no kama for the minute yet
    std::string scoreText; // empty: no score yet
};

// One partner-feed topic of the screen: its destination for the current
// stock, the subscription id once subscribed and the last body taken.
struct KamaTopic {
    std::string destination;
    std::string id;
    std::string body;
};

// The partner service's kama screen of the page frame's stock: one-minute
// candles, volume, score and kama bands, the score gauge with its stars, the
// buy/sell donut around the day candle, the best five and the day's trades.
// Minute bars and the quote come from the page frame, kama, label and score
// from three partner topics, the depth from the best-five feed. The screen
// holds the current stock's destinations only: a new stock or a hide gives
// the previous ones back. Main thread only.
class AnalysePlenKamaUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kGaugeCells = 20;
    static constexpr int32_t kStars = 2;
    static constexpr int32_t kShownBars = 60;
    static constexpr int32_t kFewestZoomBars = 10;
    static constexpr int32_t kNoDataLabels = 4;
    // The three lower bands, top to bottom.
    enum Band : int32_t { VolumeBand = 0, ScoreBand = 1, KamaBandIndex = 2, kBands = 3 };

    explicit AnalysePlenKamaUI(ViewPageframeUI* owner);
    ~AnalysePlenKamaUI() override;

    std::string ClassName() const override { return "AnalysePlenKamaUI"; }
    UI* New() const override { return new AnalysePlenKamaUI(owner); }
    std::string LayoutFileName() const override { return "analyseplenkamaui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;

    // -- data and feeds
    void RebuildBars();
    // Merges a kama body ({"kamas":[...]} or the bare array) into `bars` by
    // minute. The number of well-formed elements (matched to a bar or not);
    // -1, changing nothing, for a body that does not parse.
    static int32_t MergeKamas(std::vector<KamaBar>& bars, const std::string& body);
    void SetScore(int32_t score);
    void RefreshQuote();
    void ShowLatestDetail();
    void PickBarAtPointer();
    void PlaceCrosshair();
    // The star frames (left texture coordinates) of a score.
    static std::array<double, kStars> StarsOf(int32_t score);
    // The window after a wheel of `steps` over `count` bars showing `shown`.
    static int32_t ZoomedCount(int32_t shown, float steps, int32_t count);

    // -- scale and painters
    void UpdateScale();
    void PaintPriceChart(VisualComponent* panel);
    void PaintBands(VisualComponent* panel);
    void PaintVolumeBand(VisualComponent* panel, int32_t top, float ch);
    void PaintScoreBand(VisualComponent* panel, int32_t top, float ch);
    void PaintKamaBand(VisualComponent* panel, int32_t top, float ch);
    void PaintDonut(VisualComponent* panel);
    void PaintGauge(VisualComponent* panel);

    // -- side displays
    void RefreshFivePrice();
    void PaintFivePrice(VisualComponent* panel);
    void FillTickList();
    void PaintTickRow(VisualComponent* list, const VCHandlerArgs& args);
    void BuildDetailTexts(const KamaBar* bar, const KamaBar* previous);

    // The first window bar and the window's size in bars.
    int32_t WindowStart() const;
    int32_t WindowCount() const;
    VisualComponent* Control(const std::string& name);
    HTMLDocument* HeaderDocument(int32_t band) const;
    const FeedHolder& Feeds() const { return m_feeds; }
    const KamaTopic& Topic(int32_t k) const { return m_topics[size_t(k)]; }

    // -- state (read by the painters and the tests)
    struct PriceLabel {
        std::string text;
        int32_t offset { 0 };
    };
    ViewPageframeUI* owner { nullptr };
    std::vector<KamaBar> bars;
    int32_t visibleCount { kShownBars };
    float barWidth { 0 };
    bool holdScroll { false };
    double priceTop { 0 };
    double priceBottom { 0 };
    std::vector<PriceLabel> priceLabels;
    int32_t volumeTop { 0 };
    float kamaLimit { 0 };
    float scoreTop { 100 };
    float scoreBottom { 0 };
    bool crosshairOn { false };
    int32_t pointerX { -1 };
    int32_t pointerY { -1 };
    int32_t crosshairIndex { -1 };
    int32_t crosshairX { -1 };
    int32_t crosshairY { -1 };
    int32_t pendingDetailBar { -1 }; // index into `bars`, -1 for none
    double refPrice { 0 };
    double openPrice { 0 };
    double highPrice { 0 };
    double lowPrice { 0 };
    double lastPrice { 0 };
    std::vector<float> bullSector; // (x, y) pairs in the unit square
    std::vector<float> bearSector;
    std::array<double, kGaugeCells> scoreCells {};
    std::array<double, kStars> stars {};
    std::string fivePriceId;
    // The best five (`side.depth`, the five-price book) and the day's trades
    // (`side.trades`) with their layout templates; the screen subscribes
    // the depth itself, with its own holder.
    KlineSideArea side { tradecells::kCellsPerTrade, false };
    bool needsRebuild { false };
    bool needsTickList { false };
    // The three partner topics, by role.
    enum TopicRole : int32_t { KamaTopicRole = 0, LabelTopicRole = 1, ScoreTopicRole = 2, kTopics = 3 };

protected:
    void SetNoDataTexts(int32_t text);
    void ResetTopics();
    // Gives back the destinations and the best-five symbol this screen asked
    // for (the pools keep them while another screen holds them).
    void GiveBackFeeds();
    void SubscribeFeeds();
    void TakeTopicBody(int32_t role);
    void FitWindow();
    // The grid without a price scale and no volume scale: the chart of no bars.
    void ClearScale();
    void ClearHeaders();
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnScrollChanged();
    double PriceY(double price, double height) const;

    std::array<KamaTopic, kTopics> m_topics;
    std::string m_fivePriceCode; // the symbol asked of the best-five pool
    FeedHolder m_feeds;
    intraday::LegendDocuments<kBands> m_headerDocs;

    VisualComponent* m_kamaPanel { nullptr };
    VisualComponent* m_scorePanel { nullptr };
    VisualComponent* m_starPanel { nullptr };
    VCLabel* m_kamaLabel { nullptr };
    VisualComponent* m_donutPanel { nullptr };
    VisualComponent* m_bullPanel { nullptr };
    VisualComponent* m_bearPanel { nullptr };
    VCLabel* m_bullLabel { nullptr };
    VCLabel* m_bearLabel { nullptr };
    VCLabel* m_netFundsLabel { nullptr };
    VCLabel* m_noDataLabels[kNoDataLabels] {};
    VCScrollBar* m_scrollBar { nullptr };
};
