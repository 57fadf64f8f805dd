#pragma once

#include "net/FeedHolder.h"
#include "screens/marketkline/BigKFrame.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FutureTick;
class VisualComponent;

// The text ids of a session's title, series key and feed destinations.
struct TxfSessionTexts {
    int32_t title;
    int32_t seriesKey;
    int32_t quoteDestination;
    int32_t barsDestination;
};

// The TXF futures K-line screen of the regular session (08:45 to 13:45,
// code 100001): the big K-line frame of the market screen (intraday chart
// with the trade list on the left, K-line chart with overlays, sub-chart and
// the period, minute and kind buttons on the right) fed by the futures feed
// and the data center's TXF lists. The after-hours screen derives from it
// and overrides the session-dependent operations. Main thread only (frame
// update, UI messages, control events); no locks of its own.
class MarketFutureBigKUI : public BigKFrameUI<FutureBigKBar> {
public:
    static constexpr int32_t kRegularCode = 100001;
    static constexpr int32_t kAfterHoursCode = 100101;
    static constexpr float kSoon = 0.01f;
    static constexpr float kRetry = 5.0f;
    static constexpr int32_t kRegularSessionSeconds = 18000;
    static constexpr int32_t kAfterHoursSessionSeconds = 50400;

    explicit MarketFutureBigKUI(int32_t marketCode);
    ~MarketFutureBigKUI() override;

    std::string ClassName() const override { return "MarketFutureBigKUI"; }
    UI* New() const override { return new MarketFutureBigKUI(marketCode); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    // The session-dependent operations, in this order; the after-hours
    // screen overrides all seven.
    virtual void SetMarket(int32_t code);
    virtual void RunRequestTimers(float seconds);
    int32_t SessionSeconds() const override { return kRegularSessionSeconds; }
    virtual bool IsSameSession(const FutureBigKBar& bar, const FutureBigKBar& previous) const;
    virtual void BuildRealtimeSeries();
    virtual void MergeQuoteIntoBars();
    virtual void MergeQuoteIntoMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                         int32_t second, float price, int32_t volume);

    // Modes and controls.
    void ResetView();
    void RefreshFromFeed();

    // Data.
    void ReloadBars();
    void LoadDayBars() override;
    void LoadWeekBars() override;
    void LoadMonthBars() override;
    void LoadMinuteBars() override;
    void ReadFeedQuote();
    void RebuildTickList();
    // Puts the trades beyond those listed on top of both trade lists.
    void AppendNewTrades(const std::vector<FutureTick>& ticks);
    void BuildRealtimeBars();
    static void AppendFutureBar(std::vector<FutureBigKBar>& list, const FutureBigKBar& bar);

    // Scales and the main chart.
    void ComputeKScale() override;
    void BuildRealtimeScale() override;
    void PaintRealtime(VisualComponent* panel) override;
    void PaintRealtimeVolume(VisualComponent* panel) override;
    // The sub-chart: the painter of the current kind (none for kinds 5 to
    // 7, which the futures screens do not offer).
    void PaintSubChart(VisualComponent* panel) override;
    // The price header and legends: of the bar under the K-chart cursor
    // while it is on, of the newest bar otherwise.
    void RefreshLegends() override;
    // The K-chart cursor, as on the market K-line screen.
    void SelectKBar() override;
    // The intraday cursor, as on the market K-line screen.
    void SelectRealtimeMinute(int32_t index) override;

    // State.
    int32_t minuteInterval { 1 };

    // The requests, one step each: the trade details, the day, week and
    // month bars, of which only the loaded period's step asks (a period
    // switch arms all three anew), and the shown minute button's bars (its
    // poll arms the step).
    enum AskStep : size_t { AskDetails, AskDay, AskWeek, AskMonth, AskMinutes, kAskSteps };
    RequestChain asks;

    std::string seriesKey;
    std::string quoteDestination;
    std::string barsDestination;
    std::string quoteSubscriptionId;
    std::string barsSubscriptionId;
    bool tickListBuilt { false };
    bool detailsRequested { false };
    int32_t totalVolume { 0 };
    double estimatedVolume { 0 };
    std::vector<FutureBigKBar> realtimeBars;
    std::vector<bigk::AxisLabel> realtimeTimeLabels;
    std::vector<bigk::AxisLabel> realtimePriceLabels;
    // How many trade rows of the feed record the trade list shows.
    size_t listedTrades { 0 };

    // The K-chart cursor relative to the shown K-chart panel and the bar
    // index the legends show (-1 the newest).
    int32_t legendBar { -1 };
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    float cursorPrice { 0 };
    std::string cursorDate;

    // What the painters and the tests read.
    bigk::ChartState<FutureBigKBar> ChartStateNow() const override;
    void ArmAllTimers(float seconds);

protected:
    void LoadSelectedPeriod() override;
    void SetMinuteBars(int32_t minutes) override;
    void OnKCursorReleased() override;
    void OnRealtimeCursorReleased() override;
    // Shared by both sessions: the merge of the quote into a day, week or
    // month bar filed under `date` (yyyy/mm/dd).
    void MergeQuoteIntoPeriodBar(const std::string& date);
    // Clears the quote, the series and the subscriptions (SetMarket's
    // common part).
    void ClearSeries();
    // SetMarket's start for either session: its texts and market code, then
    // ClearSeries.
    void StartSession(int32_t code, const TxfSessionTexts& texts);
    // The countdowns of both sessions, with the session's requests.
    void RunSessionTimers(float seconds, bool afterHours);
    // The steps of `asks`.
    void BuildAsks();
    // The feed's quote time: its date (yyyy/mm/dd) and clock.
    struct QuoteClock {
        std::string date;
        int32_t hour { 0 };
        int32_t minute { 0 };
        int32_t second { 0 };
    };
    // False while there are no bars or the feed's time does not read.
    bool ReadQuoteClock(QuoteClock& at) const;
    // The quote merged into the newest bar of the minute period shown.
    void MergeQuoteIntoShownMinutes(const QuoteClock& at);
    // A quote into the newest minute bar when it is the bar `barTime`, else
    // into a new bar after it; a bar's volume is its day volume less the one
    // of the bar before while `sameSession` says that bar is of the session.
    void TakeMinuteQuote(const std::string& label, const std::string& barTime, float price, int32_t volume,
                         const std::function<bool(const FutureBigKBar&)>& sameSession);
    // The intraday minutes of a session starting at startHour:startMinute,
    // leaving out minutes of hours after `lastHour`; the price labels alone
    // while there are no realtime bars.
    void BuildIntradayMinutes(int32_t startHour, int32_t startMinute, int32_t lastHour);
    // The five-line header and information line from the newest minute.
    void RefreshRealtimeHeader();
    // Time labels of the intraday axis: `count` hours from `firstHour`
    // (mod 24) over the panel width, the first at `offset` of an hour.
    void LayOutTimeLabels(int32_t firstHour, int32_t count, float offset, float hours);

    // The screen's holds on the futures feed pool, given back with it.
    FeedHolder m_feeds;
    // The session whose requests the steps of `asks` send this frame.
    bool m_afterHoursAsks { false };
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
    void OnResize(int32_t width, int32_t height) override { FitDetachedWindow(width, height); }
    void FitToFrame() override { ColumnGeometry(); }
    bool IsInFrame() const override { return false; }
};

// The after-hours session alone in a detached window (type 7).
class MarketFutureAfterHoursBigKIndependentUI : public MarketFutureAfterHoursBigKUI {
public:
    explicit MarketFutureAfterHoursBigKIndependentUI(int32_t code) : MarketFutureAfterHoursBigKUI(code) { }
    ~MarketFutureAfterHoursBigKIndependentUI() override = default;

    std::string ClassName() const override { return "MarketFutureAfterHoursBigKIndependentUI"; }
    UI* New() const override { return new MarketFutureAfterHoursBigKIndependentUI(marketCode); }
    void OnResize(int32_t width, int32_t height) override { FitDetachedWindow(width, height); }
    void FitToFrame() override { ColumnGeometry(); }
    bool IsInFrame() const override { return false; }
};
