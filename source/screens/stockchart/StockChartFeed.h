#pragma once

#include "ui/RequestChain.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ChartBar;
class CustomUI;
class VCScrollBar;
class VisualComponent;
class FeedHolder;
class GameCenter;
class StockInfo;
struct UIMessage;

// The periods, request sizes and request stages of the stock charts (the
// detail page, the technical chart).
struct StockChartBasics {
    // Periods, by the index of their "DateTimeButton": six minute periods,
    // day, week, month.
    static constexpr int32_t kMinutePeriods = 6, kDayPeriod = 6, kWeekPeriod = 7, kMonthPeriod = 8, kPeriodButtons = 9;
    // Request sizes: the period series and the daily price-volume days.
    static constexpr int32_t kSeriesBars = 999, kPriceVolumeDays = 239;
    // A daily K-line list of this many records or fewer is asked again.
    static constexpr size_t kShortDailyList = 30;
    // Countdowns (seconds): a minute refresh soon, the minute refresh in
    // trading hours.
    static constexpr float kMinuteSoon = 0.1f, kMinutePoll = 15.0f;

    // The stages of the request chain, in the order one frame asks them.
    enum Stage : int32_t {
        StageSellBuy,
        StageDailyKLine,
        StageDailyCandle,
        StageCorporate,
        StageIndicator,
        StageMatch,
        StageCalendar,
        StageWeeklyKLine,
        StageWeeklyCandle,
        StageMonthlyKLine,
        StageMonthlyCandle,
        kStages
    };
};

// The data side the stock charts share: the stock from the stock table, the
// quote feed's subscription and tick history, the request chain of the
// stages, the minute refresh and the data center's replies. It works on
// the screen's own state, which the screen binds once; the screen outlives
// it. Main thread only.
class StockChartFeed : public StockChartBasics {
public:
    // The screen's members this works on (not owned).
    struct State {
        std::unique_ptr<StockInfo>& stock;
        FeedHolder& feeds;
        std::string& subscriptionId;
        bool& ticksArrived;   // a new tick history waits in the store
        bool& quoteChanged;
        bool& ticksReady;     // the history was built: its trades may be counted
        int32_t& ticksCounted;
        std::map<int32_t, int32_t>& tickVolumes; // price x 100 -> volume
        std::vector<ChartBar>& bars;
        float (&minuteTimers)[kMinutePeriods];
        const int32_t& periodIndex;
        bool& rebuildPending;
        // The window over the series: the chart panel, its scroll bar and
        // the guide's (bound once the layout is read), whether the member
        // moved the window off the newest bar, its bars and their width,
        // and the series' highest and lowest price.
        VisualComponent* const& chartPanel;
        VCScrollBar* const& chartBar;
        VCScrollBar* const& guideBar;
        const bool& keepPosition;
        int32_t& visibleCount;
        float& barWidth;
        float& seriesHigh;
        float& seriesLow;
        int32_t openingSlots; // the bars of the chart's opening window
    };
    // Where the two charts differ in what the chain takes as the stock's.
    struct Policy {
        // The K-line, corporate and price-volume lists count only while
        // keyed by the shown stock; otherwise while filled.
        bool keyedLists { true };
    };
    // The screen's own steps.
    struct Hooks {
        std::function<void()> title;        // the stock's title line
        std::function<bool()> newestBar;    // the newest bar from the quote
        std::function<void()> newestLegend; // the newest bar's legend, unless the crosshair is elsewhere
        std::function<void(const ChartBar& bar, const ChartBar* previous)> legend;
        // The period's series builders; each answers whether it built the
        // series anew (false: it kept its bars, or had nothing to build).
        std::function<bool()> dayBars, weekBars, monthBars, minuteBars;
        std::function<void()> rebuilt;      // the window's scales after a rebuild
        std::function<void()> back;         // the back command
        std::function<void()> periodAgain;  // a new data token: the period anew
        std::function<void()> netFlow;      // the net flow arrived
    };

    StockChartFeed(CustomUI& screen, State state, Policy policy, Hooks hooks);
    // The chain's steps call back into this feed.
    StockChartFeed(const StockChartFeed&) = delete;
    StockChartFeed& operator=(const StockChartFeed&) = delete;

    // Lets the stock shown before go and makes the stock of `code` from the
    // stock table (none for a code it does not list); empties the lists of
    // the stock before so that no reply for it is taken for this one, and
    // starts the feed's state anew. False for a code the table does not list.
    bool SetStock(const std::string& code);
    // The frame: the subscription, the tick history and the quote, the chain,
    // a pending rebuild and the minute refresh.
    void Update(float seconds);
    // The quote feed's and the data center's messages; `handled` is set for
    // those not to pass on.
    void OnMessage(UIMessage& message, bool& handled);
    // A reply that failed: 401 renews the token, others are shown.
    void OnReplyFailed(int32_t id, int32_t result);
    // Adds the store's trades not counted yet to the tick volumes.
    void AccumulateTicks();
    // The period's series from its builder; where it was built anew, its
    // indicators and the newest legend; then the window fitted to it and its
    // scales. Nothing for an empty series.
    void RebuildSeries();
    // The newest bar's legend, unless the crosshair stands on an older bar.
    void ShowNewestLegend(bool crosshairOn, int32_t crosshairBar);
    // The legend of bar `index` against the bar before the crosshair's.
    void ShowLegendOf(size_t index, int32_t crosshairBar);
    void ArmMinuteTimers();
    // The screens' own starts of the chain: a period's first stage, the
    // net flow of the 1-minute series; a new layout stops every stage.
    void ArmStage(Stage stage, float delay = RequestChain::kSoon) { m_chain.Arm(size_t(stage), delay); }
    void StopStages() { m_chain.Stop(); }
    // The seconds left before `stage` asks; 0 when it is not armed.
    float StageCountdown(Stage stage) const { return m_chain.Countdown(size_t(stage)); }
    // The minute period's bars: a failed reply asks again after 2 s,
    // doubling to 60 s, and only the first failure in a row is told.
    const RequestChain& MinuteAsk() const { return m_minuteAsk; }
    // Hidden: the pool's counts let the feed go when no screen holds the
    // stock; showing again subscribes anew.
    void LetFeedGo();

    // The current form's data center, else the main form's; the main form's
    // (the trading-day flag).
    static GameCenter* CurrentCenter();
    static GameCenter* MainCenter();
    // "YYYY/MM/DD ..." as its eight digits; empty for a shorter text.
    static std::string DateDigits(const std::string& dateText);

private:
    std::vector<RequestChain::Step> Stages();
    void RunRequestChain(float seconds);
    void RunMinuteRefresh(float seconds);

    CustomUI& m_screen;
    State m_state;
    Policy m_policy;
    Hooks m_hooks;
    RequestChain m_chain;
    RequestChain m_minuteAsk;
    // While the chain runs: the data center it asks.
    GameCenter* m_center { nullptr };
};
