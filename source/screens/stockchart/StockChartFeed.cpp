/*
 * Keeps a stock chart's series current: it subscribes to the quotes, asks the data center for
 * history in chained requests and polls the minute bars. OnMessage mostly records what arrived, as
 * flags in the shared state or as answers to a request chain, and Update turns that into work:
 * trades by price, the newest bar, the next request, a rebuild of the series. The screen supplies
 * the bar building and the legend through hooks. SetStock has to come first, since Update does
 * nothing without a stock and only subscribes until the pool has given an id.
 */
#include "screens/stockchart/StockChartFeed.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/Clock.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedHolder.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/common/PageStockIdentity.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/ChartTimer.h"
#include "screens/stockchart/StockChartWindow.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/CustomUI.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kUnauthorizedReply = 401;
// The minute refresh polls from 9:00 to 13:31 of a trading day.
constexpr int32_t kRefreshFirstHour = 9, kRefreshLastHour = 13, kRefreshLastMinute = 31;
constexpr size_t kDateTextChars = 10; // "YYYY/MM/DD"

// The period checks here use this class's count but index the data center's table, so the two
// sizes have to agree.
static_assert(StockChartFeed::kMinutePeriods == int32_t(std::size(GameCenter::kMinutePeriods)));

} // namespace

// The request steps and their helpers capture `this`, so the feed has to stay at one address for
// as long as it lives.
StockChartFeed::StockChartFeed(CustomUI& screen, State state, Policy policy, Hooks hooks)
    : m_screen(screen)
    , m_state(state)
    , m_policy(policy)
    , m_hooks(std::move(hooks))
    , m_chain(Stages())
{
    // A failed list is asked again after 2 s, then 4, 8 ... at most every 60 s.
    m_chain.RetryFailures();
    m_minuteAsk.SetSteps({ { GameCenter::kMinuteKHistoryMessage,
                             [this] {
                                 // The period is read when the request goes out, not when the step
                                 // is armed, so a retry after a change of period asks for the one
                                 // shown by then.
                                 const int32_t period = m_state.periodIndex;
                                 GameCenter* center = CurrentCenter();
                                 // The range test has to stand before the table lookup: day, week
                                 // and month periods lie outside the table, and the step simply
                                 // ends for them.
                                 const bool sent = center && m_state.stock && period >= 0 && period < kMinutePeriods &&
                                                   center->RequestMinuteKHistory(GameCenter::kMinutePeriods[period],
                                                                                 m_state.stock->code, false, false,
                                                                                 m_screen.ClassName());
                                 return sent ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
                             },
                             RequestChain::kNone } });
    m_minuteAsk.RetryFailures();
}

// The center of the current game context wins over the main frame's. Both can be missing, so
// callers test the result.
GameCenter* StockChartFeed::CurrentCenter()
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainCenter();
}

GameCenter* StockChartFeed::MainCenter() { return MainFrameUI::DataCenter(); }

std::string StockChartFeed::DateDigits(const std::string& dateText)
{
    if (dateText.size() < kDateTextChars)
        return std::string();
    // The characters at positions 4 and 7 are skipped whatever they are, and text after the tenth
    // is ignored: "YYYY/MM/DD hh:mm" gives "YYYYMMDD".
    const std::string digits = dateText.substr(0, 4) + dateText.substr(5, 2) + dateText.substr(8, 2);
    // Only a day of the calendar: a quote time the reply garbled asks for
    // no day that cannot be.
    return IsCalendarDateDigits(digits) ? digits : std::string();
}

// Arms every minute period, though only the shown one counts down in RunMinuteRefresh; the others
// keep their short wait until they are chosen.
void StockChartFeed::ArmMinuteTimers()
{
    for (float& timer : m_state.minuteTimers)
        timer = kMinuteSoon;
}

void StockChartFeed::LetFeedGo()
{
    m_state.feeds.ReleaseAll();
    // With the id gone, OnMessage no longer takes quotes as this stock's, and the next Update with
    // a stock asks the pool again.
    m_state.subscriptionId.clear();
}

// Switches the chart to another stock and clears what belonged to the one before; the new
// subscription is left to Update. A code without a preset stock gives false and leaves no stock at
// all, so Update then returns at once.
bool StockChartFeed::SetStock(const std::string& code)
{
    std::unique_ptr<StockInfo>& stock = m_state.stock;
    // This has to come before the new stock is made: the pool is told the old code, which goes
    // away with the old object.
    if (stock)
        LumenfallStockStomp::PoolUnsubscribe(stock->code, m_state.feeds);
    stock = MakePresetStock(code);
    if (!stock)
        return false;

    // No reply for the stock before may be taken for this one. The indicator
    // and calendar lists stay: the chain takes them only while they are keyed
    // by the shown stock.
    if (GameCenter* center = CurrentCenter()) {
        center->dailyKLine.Clear();
        center->dailyCandles.Clear();
        center->weeklyKLine.Clear();
        center->weeklyCandles.Clear();
        center->monthlyKLine.Clear();
        center->monthlyCandles.Clear();
        center->corporateData.Clear();
        center->priceVolumeDays.Clear();
        for (auto& list : center->minuteBars)
            list.Clear();
        center->fundsNetFlows.Clear();
    }
    // An empty id is what makes Update subscribe, and it also keeps late quotes of the former
    // stock from matching in OnMessage.
    m_state.subscriptionId.clear();
    ArmMinuteTimers();
    m_minuteAsk.Stop();
    m_chain.Stop(StageSellBuy);
    m_state.rebuildPending = false;
    m_state.ticksArrived = m_state.quoteChanged = m_state.ticksReady = false;
    // The count and the volumes by price belong together: clearing only one would count trades
    // twice or leave them out.
    m_state.ticksCounted = 0;
    m_state.tickVolumes.clear();
    return true;
}

// One frame of work, in an order that matters. New ticks are prepared before the quote is merged,
// because the newest bar uses the trades by price. The request chain runs before the rebuild, so a
// stage that finds its lists already filled gets its rebuild in the same frame.
void StockChartFeed::Update(float seconds)
{
    StockInfo* stock = m_state.stock.get();
    if (!stock)
        return;
    if (m_state.subscriptionId.empty()) {
        // Nothing else happens before the pool has the stock.
        std::string id;
        // A refusal leaves the id empty, so the pool is asked again on the next Update. After a
        // success the remaining work starts with the next frame.
        if (LumenfallStockStomp::PoolSubscribe(stock->code, id, m_state.feeds)) {
            stock->RefreshFromFeed();
            m_hooks.title();
            m_state.subscriptionId = id;
        }
        return;
    }
    if (m_state.ticksArrived) {
        if (LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(stock->code))
            entry->BuildTickList();
        m_state.ticksArrived = false;
        m_state.quoteChanged = true;
        // AccumulateTicks does nothing until this is set, so no trades are counted before the
        // day's history has arrived.
        m_state.ticksReady = true;
        // The new history holds every trade of the day again: count from
        // empty, or the trades before would count twice.
        m_state.ticksCounted = 0;
        m_state.tickVolumes.clear();
    }
    if (m_state.quoteChanged) {
        // Volumes first, then the bar that takes them, then the indicators computed from that bar,
        // and last the legend that shows them.
        AccumulateTicks();
        m_hooks.newestBar();
        StockInfo::UpdateLastBarIndicators(m_state.bars);
        m_hooks.newestLegend();
        m_hooks.title();
        m_state.quoteChanged = false;
    }
    RunRequestChain(seconds);
    // Several replies between two frames only set the flag again, so they cost one rebuild.
    if (m_state.rebuildPending) {
        RebuildSeries();
        m_state.rebuildPending = false;
    }
    RunMinuteRefresh(seconds);
}

// Builds the chain's steps; a step's position here is the Stage number that OnMessage answers
// with, so the order has to match that enum. Three runs follow the single sell/buy step: daily up
// to the calendar, weekly, and monthly, each closed by `kLast`. Ready goes on to the next step
// without asking, Asked waits for the reply, and Ended stops. The steps use `m_center` and the
// stock untested, so they may run only inside RunRequestChain.
std::vector<RequestChain::Step> StockChartFeed::Stages()
{
    using Outcome = RequestChain::Outcome;
    constexpr size_t kLast = RequestChain::kNone;
    // Lists other screens fill for their symbols count while keyed by this
    // one; the candle lists carry no key (SetStock empties them).
    auto held = [this](const auto& list) { return list.Count() > 0 && list.Key() == m_state.stock->code; };
    // Under the keyed policy a list filled for another symbol counts as missing; otherwise any
    // record in it is enough.
    auto taken = [this, held](const auto& list) { return m_policy.keyedLists ? held(list) : list.Count() > 0; };
    auto code = [this]() -> const std::string& { return m_state.stock->code; };
    auto tag = [this] { return m_screen.ClassName(); };
    auto rebuild = [this] {
        m_state.rebuildPending = true;
        return Outcome::Ended;
    };
    // The K-line replies tell their period apart, the candle replies too:
    // their stages are answered through ReplyTo.
    return {
        { GameCenter::kSellBuyMinutesMessage,
          [this, code, tag] {
              // The request spans the dates of the first and the last bar, so this step is of use
              // only once a series has been built.
              const std::vector<ChartBar>& bars = m_state.bars;
              if (bars.empty())
                  return Outcome::Ended;
              m_center->RequestSellBuyMinutes(DateDigits(bars.front().dateText2), DateDigits(bars.back().dateText2),
                                              code(), true, false, tag());
              return Outcome::Asked;
          },
          kLast },
        { GameCenter::kKLineMessage,
          [this, code, tag] {
              const RecordList<GameCenter::CandleChartData>& daily = m_center->dailyKLine;
              // The daily list has to be longer than `kShortDailyList`, not merely filled: a short
              // one is asked for again at full length.
              if (daily.Count() > kShortDailyList && (!m_policy.keyedLists || daily.Key() == code()))
                  return Outcome::Ready;
              m_center->RequestDailyKLine(code(), kSeriesBars, true, false, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kCandlesMessage,
          [this, code, tag] {
              if (m_center->dailyCandles.Count() != 0)
                  return Outcome::Ready;
              m_center->RequestDailyCandles(code(), kSeriesBars, true, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kCorporateMessage,
          [this, taken, code, tag] {
              if (taken(m_center->corporateData))
                  return Outcome::Ready;
              m_center->RequestCorporateData(code(), kSeriesBars, true, false, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kIndicatorDataMessage,
          [this, held, code, tag] {
              if (held(m_center->indicators))
                  return Outcome::Ready;
              m_center->RequestIndicatorData(code(), kSeriesBars, true, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kPriceVolumeDaysMessage,
          [this, taken, code, tag] {
              // The match details are requested on every run of this step, even when the price
              // volumes are already at hand and the chain moves on.
              m_center->RequestMatchDetails(code(), m_state.stock->exchange, false, tag());
              if (taken(m_center->priceVolumeDays))
                  return Outcome::Ready;
              // The last quote's day, else today.
              std::string date = DateDigits(m_state.stock->matchTime);
              if (date.empty())
                  GetTaiwanDateText(date);
              m_center->RequestPriceVolumeDays(code(), date, kPriceVolumeDays, tag(), true);
              return Outcome::Asked;
          } },
        { GameCenter::kCalendarMessage,
          [this, held, code, tag, rebuild] {
              // The calendar closes the daily run, so the rebuild is flagged here or by its reply,
              // after the steps before it have had their turn.
              if (held(m_center->calendar))
                  return rebuild();
              m_center->RequestCalendar(code(), true, tag());
              return Outcome::Asked;
          },
          kLast },
        { GameCenter::kKLineMessage,
          [this, taken, code, tag] {
              if (taken(m_center->weeklyKLine))
                  return Outcome::Ready;
              m_center->RequestWeeklyKLine(code(), kSeriesBars, true, false, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kCandlesMessage,
          [this, code, tag, rebuild] {
              // The candle list has no key to compare, so a count above zero is taken as this
              // stock's; that relies on SetStock having emptied it.
              if (m_center->weeklyCandles.Count() != 0)
                  return rebuild();
              m_center->RequestWeeklyCandles(code(), kSeriesBars, true, tag());
              return Outcome::Asked;
          },
          kLast },
        { GameCenter::kKLineMessage,
          [this, taken, code, tag] {
              if (taken(m_center->monthlyKLine))
                  return Outcome::Ready;
              m_center->RequestMonthlyKLine(code(), kSeriesBars, true, false, tag());
              return Outcome::Asked;
          } },
        { GameCenter::kCandlesMessage,
          [this, code, rebuild] {
              if (m_center->monthlyCandles.Count() != 0)
                  return rebuild();
              m_center->RequestMonthlyCandles(code(), kSeriesBars, true);
              return Outcome::Asked;
          },
          kLast },
    };
}

void StockChartFeed::RunRequestChain(float seconds)
{
    // Without a data center the stages wait, armed as they are.
    m_center = CurrentCenter();
    if (!m_center || !m_state.stock)
        return;
    m_chain.Update(seconds);
    m_center = nullptr;
}

// Asks for the shown minute period when its timer runs out, and sets the timer again only during
// the polling hours of a trading day. Outside them the timer stays stopped after one request,
// until ArmMinuteTimers starts it again.
void StockChartFeed::RunMinuteRefresh(float seconds)
{
    const int32_t period = m_state.periodIndex;
    if (period < 0 || period >= kMinutePeriods)
        return;
    float& timer = m_state.minuteTimers[period];
    // This runs ahead of the timer test, so that a failed request is retried between two polls and
    // also after the polling has stopped.
    m_minuteAsk.Update(seconds);
    if (!CountDownToStop(timer, seconds))
        return;
    // Through the minutes' chain, which asks a failed reply again.
    m_minuteAsk.Arm(0);
    m_minuteAsk.Update(RequestChain::kSoon);
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay && IsNowAtOrAfter(kRefreshFirstHour, 0) &&
        IsNowAtOrBefore(kRefreshLastHour, kRefreshLastMinute))
        timer = kMinutePoll;
}

// Adds the trades not yet counted to the volumes by price. With 120 counted and 125 in the store,
// five are copied and the count becomes 125. The next call starts there, so no trade is added
// twice.
void StockChartFeed::AccumulateTicks()
{
    const StockInfo* stock = m_state.stock.get();
    if (!stock || stock->matchTime.empty() || !m_state.ticksReady)
        return;
    RealtimeStockStore& store = GetRealtimeStockStore();
    LumenfallStock* entry = store.GetOrCreate(stock->code);
    if (!entry || entry->IsEmpty())
        return;
    std::vector<StockTick> ticks;
    store.CopyTicksFrom(stock->code, size_t(std::max(0, m_state.ticksCounted)), ticks);
    for (const StockTick& tick : ticks) {
        // A price the key cannot hold is no trade of this market.
        const double key = tick.price * 100;
        // A tick at 50.5 goes under key 5050. The test comes before the cast because converting a
        // double outside int32 is undefined; NaN fails it as well.
        if (key >= 0 && key < double(INT32_MAX)) {
            int32_t& volume = m_state.tickVolumes[int32_t(key)];
            // The sum is formed in 64 bits and then clamped, so a large total stops at the int32
            // limit instead of overflowing.
            volume = int32_t(std::clamp<int64_t>(int64_t(volume) + tick.volume, INT32_MIN, INT32_MAX));
        }
    }
    // Ticks skipped for their price are counted too, otherwise the next copy would start too early
    // and add later trades again.
    m_state.ticksCounted += int32_t(ticks.size());
}

// Sorts a failure into a token matter or an error to show. An unauthorized reply asks for a new
// token at once for three of the lists and invalidates the token for the others, showing no error
// code either way.
void StockChartFeed::OnReplyFailed(int32_t id, int32_t result)
{
    GameCenter* center = CurrentCenter();
    if (result == kUnauthorizedReply) {
        switch (id) {
        case GameCenter::kPriceVolumeDaysMessage:
        case GameCenter::kIndicatorDataMessage:
        case GameCenter::kCalendarMessage:
            if (center)
                center->RequestDataToken(true, std::string());
            return;
        // A refused token request leaves the switch and is shown as an error; asking for another
        // token here could repeat without end.
        case GameCenter::kDataTokenMessage: break;
        default:
            if (center)
                center->InvalidateDataToken();
            return;
        }
    }
    m_screen.ShowErrorCode(result);
}

// Receives the screen's messages. Quote messages set flags for Update, and data replies go through
// `stageReply` or `reply`, which also decide whether the message is passed on. The bars themselves
// are not touched here.
void StockChartFeed::OnMessage(UIMessage& message, bool& handled)
{
    const int32_t result = int32_t(message.p1);
    // Quote messages carry the subscription id as their text, so one from an earlier subscription
    // does not match.
    const bool ours = m_state.stock && !m_state.subscriptionId.empty() && message.Text() == m_state.subscriptionId;
    // A reply: 0 runs `onSuccess`, anything else fails; `consumed` replies
    // are not passed on. A stage's reply goes to the chain first, which arms
    // the stage after it on a good one.
    auto reply = [&](bool consumed, auto onSuccess) {
        if (result == 0)
            onSuccess();
        else
            OnReplyFailed(message.id, result);
        if (consumed)
            handled = true;
    };
    auto stageReply = [&](bool consumed, size_t stage, auto onSuccess) {
        // This has to be read before ReplyTo, which may move the chain on to another stage. A
        // reply nobody awaited still reaches `reply` below, but without the special treatment of
        // retries.
        const bool awaited = stage != RequestChain::kNone && m_chain.Awaiting() == stage;
        m_chain.ReplyTo(stage, result);
        // The first failure in a row falls through to `reply` and is shown; from the second on the
        // message is only marked as handled, so retries do not repeat the error.
        if (awaited && result == kUnauthorizedReply) {
            // Not asked again: the renewed token starts the chain.
            m_chain.Stop(stage);
        } else if (awaited && result != 0 && m_chain.FailuresInRow() > 1) {
            // Asked again after a failure: the member was told of the first.
            if (consumed)
                handled = true;
            return;
        }
        reply(consumed, onSuccess);
    };
    auto nothing = [] {};
    auto rebuild = [this] { m_state.rebuildPending = true; };
    // The K-line and candle replies name their period.
    auto periodStage = [&](Stage daily, Stage weekly, Stage monthly) -> size_t {
        switch (message.p2) {
        case GameCenter::kDailyPeriod: return daily;
        case GameCenter::kWeeklyPeriod: return weekly;
        case GameCenter::kMonthlyPeriod: return monthly;
        // Another period maps to no stage, so its reply is never treated as an awaited one.
        default: return RequestChain::kNone;
        }
    };
    switch (message.id) {
    case UIMessageId::Back:
        m_hooks.back();
        handled = true;
        break;
    case QuoteMessage::kQuote:
        if (ours) {
            m_state.stock->RefreshFromFeed();
            m_state.quoteChanged = true;
        }
        break;
    case QuoteMessage::kTickHistory:
        if (ours)
            m_state.ticksArrived = true;
        break;
    // Clearing the id sends the next Update back to subscribing.
    case FeedMessage::kStockError: m_state.subscriptionId.clear(); break;
    case GameCenter::kPriceVolumeDaysMessage: stageReply(true, StageMatch, nothing); break;
    case GameCenter::kKLineMessage:
        // A good K-line reply needs no rebuild of its own, as the candle step that follows it
        // flags one at the end of its run or hands on to later steps.
        stageReply(true, periodStage(StageDailyKLine, StageWeeklyKLine, StageMonthlyKLine), nothing);
        break;
    case GameCenter::kCandlesMessage: {
        // The daily candles go on to the corporate data; the others end
        // their chain, as does a period the chain does not ask.
        const size_t stage = periodStage(StageDailyCandle, StageWeeklyCandle, StageMonthlyCandle);
        stageReply(true, stage, [&] {
            if (stage != size_t(StageDailyCandle))
                rebuild();
        });
        break;
    }
    case GameCenter::kCorporateMessage: stageReply(true, StageCorporate, nothing); break;
    case GameCenter::kIndicatorDataMessage: stageReply(true, StageIndicator, nothing); break;
    case GameCenter::kCalendarMessage: stageReply(true, StageCalendar, rebuild); break;
    case GameCenter::kDataTokenMessage:
        // With a new token the minute timers are armed again and the screen is told to take up its
        // period once more, which restarts requests the old token had blocked.
        reply(false, [this] {
            ArmMinuteTimers();
            m_hooks.periodAgain();
        });
        break;
    case GameCenter::kMinuteKHistoryMessage:
        // A refusal is kept apart from other failures: OnReplyFailed invalidates the token and
        // shows nothing. For the rest, Failed decides whether the error code is shown.
        if (result == kUnauthorizedReply) {
            // The token's reply asks the minutes again.
            m_minuteAsk.Refused(0);
            OnReplyFailed(message.id, result);
        } else if (result != 0) {
            if (m_minuteAsk.Failed(0, result))
                m_screen.ShowErrorCode(result);
        } else {
            m_minuteAsk.ReplyTo(0, 0);
            rebuild();
        }
        break;
    case GameCenter::kSellBuyMinutesMessage: stageReply(false, StageSellBuy, [this] { m_hooks.netFlow(); }); break;
    case UIMessageId::DailyReset: ArmMinuteTimers(); break;
    default: break;
    }
}

// Has the screen build the bars of the shown period, then fits the visible window to them. A
// builder that gives false skips the indicators and the legend, but the window is still fitted and
// the `rebuilt` hook still runs. With no bars at all, neither happens.
void StockChartFeed::RebuildSeries()
{
    std::vector<ChartBar>& bars = m_state.bars;
    bool built = false;
    switch (m_state.periodIndex) {
    case kDayPeriod: built = m_hooks.dayBars(); break;
    case kWeekPeriod: built = m_hooks.weekBars(); break;
    case kMonthPeriod: built = m_hooks.monthBars(); break;
    // Periods other than day, week and month are built as minute bars.
    default: built = m_hooks.minuteBars(); break;
    }
    if (bars.empty())
        return;
    if (built) {
        StockInfo::ComputeIndicators(bars);
        m_hooks.newestLegend();
    }
    // Without a chart panel the width passed is 0.
    chartwindow::FitWindowToSeries(bars, m_state.chartPanel ? m_state.chartPanel->Width : 0, m_state.openingSlots,
                                   m_state.chartBar,
                                   m_state.guideBar, m_state.keepPosition, m_state.visibleCount, m_state.barWidth,
                                   m_state.seriesHigh, m_state.seriesLow);
    m_hooks.rebuilt();
}

void StockChartFeed::ShowNewestLegend(bool crosshairOn, int32_t crosshairBar)
{
    const std::vector<ChartBar>& bars = m_state.bars;
    // With 100 bars a crosshair on bar 98 keeps its own legend, while on bar 99 the newest one is
    // shown. The size is cast before the subtraction, so an empty series gives -1 and not a huge
    // unsigned number.
    if (crosshairOn && crosshairBar < int32_t(bars.size()) - 1)
        return;
    // A series of one bar has no bar before it, so the legend gets null.
    if (!bars.empty())
        m_hooks.legend(bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

void StockChartFeed::ShowLegendOf(size_t index, int32_t crosshairBar)
{
    const std::vector<ChartBar>& bars = m_state.bars;
    // The bar before is found from the crosshair, not from `index`. At crosshair 0 there is none;
    // a crosshair equal to the size is still allowed, as with 50 bars it gives bar 49, the last
    // one.
    const ChartBar* previous =
        crosshairBar > 0 && size_t(crosshairBar) <= bars.size() ? &bars[size_t(crosshairBar) - 1] : nullptr;
    if (index < bars.size())
        m_hooks.legend(bars[index], previous);
}
