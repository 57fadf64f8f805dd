#pragma once

#include "screens/marketkline/BigKFrame.h"
#include "graphics/display/GLDraw.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class VCHTMLViewer;
class VisualComponent;

// The big K-line screen of a market index (code 1 the listed market, 101
// the OTC market) on the shared big K-line frame: the day's ticks and
// minute series from the index feed, the K-bars from the data center's
// market lists, the institutional sub-charts and the index legends. Main
// thread only (frame update, UI messages, control events); no locks of its
// own.
class MarketBigKUI : public BigKFrameUI<BigKBar> {
public:
    static constexpr int32_t kTseCode = 1;
    static constexpr int32_t kOtcCode = 101;
    static constexpr int32_t kRequestBars = 999;
    static constexpr float kSoon = 0.1f;
    // UI messages handled.
    static constexpr int32_t kMsgIndexFeed = 65;
    static constexpr int32_t kMsgIndexFeedClosed = 66;
    static constexpr int32_t kMsgMarketKLineReply = 173;
    static constexpr int32_t kMsgTokenReply = 186;
    static constexpr int32_t kMsgMinuteHistoryReply = 210;
    static constexpr int32_t kMsgDailyReset = 358;

    explicit MarketBigKUI(int32_t marketCode);
    ~MarketBigKUI() override;

    std::string ClassName() const override { return "MarketBigKUI"; }
    UI* New() const override { return new MarketBigKUI(marketCode); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    bool IsCurrentMinutePeriod(int32_t minutes);

    // Data.
    void SetMarket(int32_t code);
    void RebuildBars();
    void LoadDayBars() override;
    void LoadWeekBars() override;
    void LoadMonthBars() override;
    void LoadMinuteBars() override;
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
    void ComputeKScale() override;
    void ComputeMinuteKScale();
    void BuildRealtimeScale() override;

    using Variant = bigk::ChartVariant;
    static constexpr int32_t kSessionSeconds = 16200; // 09:00 to 13:30
    // Sub-chart kinds (the kind buttons' numbers).
    enum SubChartKind : int32_t {
        KindVolume = 0, KindKdj = 1, KindMacd = 2, KindRsi = 3, KindDmi = 4, KindForeign = 5, KindInvestment = 6,
        KindDealer = 7, KindAtr = 8, KindBias = 9, KindBreakout = 10,
    };

    // Sub-charts.
    void PaintSubChart(VisualComponent* panel) override;
    virtual void PaintForeignChart(VisualComponent* panel);
    virtual void PaintInvestmentChart(VisualComponent* panel);
    virtual void PaintDealerChart(VisualComponent* panel);

    // A label of the volume axis (with the unit text where the screen has
    // one) and of the amount axes (an amount in thousands).
    std::string VolumeLabel(int32_t value) const;
    static std::string AmountLabel(double thousands);

    // The intraday chart, the cursors and the tick list.
    int32_t SessionSeconds() const override { return kSessionSeconds; }
    virtual void RebuildRealtimeSeries();
    void PaintRealtime(VisualComponent* panel) override;
    void PaintRealtimeVolume(VisualComponent* panel) override;
    void SelectKBar() override;
    void SelectRealtimeMinute(int32_t index) override;
    // Index of the first minute of the series with the slot, or -1.
    int32_t FindRealtimeMinute(int32_t slot) const;
    GLColor RealtimePriceColor(float price) const;

    // Legends, the intraday header and the information line.
    void RefreshLegends() override;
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
    int32_t minuteSeconds { 0 };
    std::vector<BigKBar> intradayTicks;

    std::string symbol;
    std::string feedDestination;
    std::string subscriptionId;
    int32_t lastVolume { 0 };
    double totalAmount { 0 };
    double estimatedAmount { 0 };
    // The quote's second: `feedTime` names only its minute, and a minute
    // bar is named by its end, so 10:29:30 belongs to the bar ending 10:30.
    int32_t feedSecond { 0 };

    // The K-chart cursor (one bar of the window), relative to its panel,
    // and the bar the legends are to show; the intraday header's minute.
    int32_t kCursorX { -1 };
    int32_t kCursorY { -1 };
    float kCursorPrice { 0 };
    std::string kCursorDateText;
    int32_t pendingLegendBar { -1 };
    int32_t pendingHeaderMinute { -1 };

    // What the painters and the tests read.
    bigk::ChartState<BigKBar> ChartStateNow() const override;

    // The K-bars of the day, week or month and the minute history: a
    // failed reply is told once and asked again with the chain's backoff.
    enum AskStep : size_t { AskBars, AskMinutes };
    const RequestChain& Asks() const { return m_asks; }

protected:
    void LoadSelectedPeriod() override;
    void SetMinuteBars(int32_t minutes) override;
    void OnKCursorReleased() override;
    void OnRealtimeCursorReleased() override;
    void SetMinuteTimers(float seconds);
    // The tick rows of both list boxes, newest first.
    void FillTickLists();
    // Week or month bars from the data center, each with the institutional
    // sums of its period.
    void LoadWeekOrMonthBars(bool months);
    // The list cells of ticks `from` and later, oldest first: time, price,
    // the tick's traded value and the day's.
    std::vector<std::string> TickCells(size_t from) const;
    // Parses tick lines from `from` on, appending to intradayTicks (a
    // closing line corrects the last tick); returns the index of the first
    // tick that changed or was added.
    size_t AppendTickLines(const std::vector<std::string>& lines, size_t from);
    // Rewrites the rows of ticks `from` and later (the first rows of the
    // lists) after those ticks changed or were added.
    void RefreshTickRows(size_t from, size_t oldCount);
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

    void BuildAsks();
    // The data center's number of the period shown (its replies' p2), 0
    // for minutes.
    int64_t ShownPeriodNumber() const;
    RequestChain m_asks;
};

// The market K-line screen alone in a detached window (types 4 and 5).
class MarketBigKIndependentUI : public MarketBigKUI {
public:
    explicit MarketBigKIndependentUI(int32_t code) : MarketBigKUI(code) { }
    ~MarketBigKIndependentUI() override = default;

    std::string ClassName() const override { return "MarketBigKIndependentUI"; }
    UI* New() const override { return new MarketBigKIndependentUI(marketCode); }
    void OnResize(int32_t width, int32_t height) override { FitDetachedWindow(width, height); }
    void FitToFrame() override { ColumnGeometry(); }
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
