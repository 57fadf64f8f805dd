// The K-line analysis screen's data side: the per-frame update with the
// request chains and minute polls, the reply and page messages, and the
// series rebuild.
#include "screens/kline/AnalyseKUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/ChartTimer.h"
#include "screens/stockchart/StockChartWindow.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr int32_t kUnauthorized = 401;
constexpr int32_t kSeriesCount = 999;
// DayKLine passes this as HeldFor's lower bound: a daily list of 30 bars is asked for again, one
// of 31 counts as held.
constexpr size_t kShortDailyList = 30;
constexpr int32_t kPriceVolumeDays = 239;
constexpr float kMinuteSoon = 0.1f;
constexpr float kMinutePoll = 15.0f;
constexpr int32_t kFirstPollHour = 9;
constexpr int32_t kLastPollHour = 13;
constexpr int32_t kLastPollMinute = 31;
const char* const kMarketIndex = "Y9999";

// The page's date text ("YYYY-MM-DD...") as eight digits: its first ten
// characters without those at 7 and 4; today's Taiwan date when empty or
// not a day of the calendar.
std::string PriceVolumeDate(const std::string& pageDate)
{
    std::string date = pageDate.substr(0, 10);
    if (date.empty()) {
        GetTaiwanDateText(date);
        return date;
    }
    // Position 7 goes first so that position 4 still names the other separator: YYYY-MM-DD becomes
    // YYYY-MMDD, then YYYYMMDD. The size tests keep erase from throwing on a shorter text.
    if (date.size() > 7)
        date.erase(7, 1);
    if (date.size() > 4)
        date.erase(4, 1);
    // A page date a reply garbled asks for today rather than no day at all.
    if (!IsCalendarDateDigits(date))
        GetTaiwanDateText(date);
    return date;
}

// Keys a filled list under its own lock. An empty list keeps its key, and HeldFor turns it down
// whatever that key is.
template<typename T>
void StampKey(RecordList<T>& list, const std::string& key)
{
    RefMutexLock lock(list.mutex());
    if (list.Count() > 0)
        list.SetKey(key);
}

// Count and key are read under one lock, so the answer can't mix two states of the list. With the
// default bound a single record is enough.
template<typename T>
bool HeldFor(const RecordList<T>& list, const std::string& key, size_t moreThan = 0)
{
    RefMutexLock lock(list.mutex());
    return list.Count() > moreThan && list.Key() == key;
}

} // namespace

// Sets the timers of all minute periods, though RunMinutePoll counts down only the shown one. The
// others keep this value until their period is shown, and so poll soon after a switch.
void AnalyseKUI::ArmMinutePolls(float seconds)
{
    for (float& timer : m_minutePollTimers)
        timer = seconds;
}

void AnalyseKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_scrollCtrl)
        m_scrollCtrl->Update(seconds);
    UpdateFuncStripArrows();
    UpdateCheckStripArrows();
    // Replies only raise a flag, so several of them within one frame cost a single rebuild. It
    // runs ahead of the ticks, which are thus added to the new series and not to the one about to
    // be replaced.
    if (reloadPending) {
        ReloadBars();
        reloadPending = false;
    }
    if (ticksPending) {
        ticksPending = false;
        RefreshTicks();
    }
    // AskStep and RunMinutePoll use m_pageFrame without testing it; this condition is what lets
    // them.
    if (m_pageFrame && !m_pageFrame->CurrentCode().empty()) {
        if (CurrentCenter())
            m_chain.Update(seconds);
        for (int32_t k = 0; k < kMinutePeriodCount; ++k)
            RunMinutePoll(k, seconds);
    }
    if (pendingLegendBar) {
        const int32_t picked = FirstVisible() + crosshairIndex;
        // The bar before the picked one, or null when there is none: first visible 40 and
        // crosshair 5 pick bar 45, so this is bar 44. The first bar of the series has no
        // predecessor.
        const AnalyseBar* before = picked > 0 && size_t(picked) <= bars.size() ? &bars[size_t(picked) - 1] : nullptr;
        BuildBarLegend(*pendingLegendBar, before);
        pendingLegendBar = nullptr;
    }
}

// Builds the table of the three chains. A step's enum value is also its row number here, as
// Advance compares it with m_chain.Awaiting() and hands it to ReplyTo, so a new step must take the
// same place in the enum and in this list.
std::vector<RequestChain::Step> AnalyseKUI::ChainTable()
{
    // Listed in ChainStep order. Day, week and month lists share their
    // messages: the replies name their steps by period (ReplyTo).
    auto step = [this](ChainStep s, int32_t reply, size_t next = RequestChain::kFollowing) {
        return RequestChain::Step { reply, [this, s] { return AskStep(s); }, next };
    };
    // Ends a chain. Without it on DayCalendarB and WeekCandles, the day chain would run on into
    // the week's steps and the week chain into the month's.
    constexpr size_t kLast = RequestChain::kNone;
    return {
        step(DayKLine, GameCenter::kKLineMessage),
        step(DayMarketKLine, GameCenter::kMarketKLineMessage),
        step(DayCandles, GameCenter::kCandlesMessage),
        step(DayCorporate, GameCenter::kCorporateMessage),
        step(DayIndicators, GameCenter::kIndicatorDataMessage),
        step(DayPriceVolume, GameCenter::kPriceVolumeDaysMessage),
        step(DayCalendar, GameCenter::kCalendarMessage),
        step(DayCalendarA, GameCenter::kCalendarDatesAMessage),
        step(DayCalendarB, GameCenter::kCalendarDatesBMessage, kLast),
        step(WeekKLine, GameCenter::kKLineMessage),
        step(WeekMarketKLine, GameCenter::kMarketKLineMessage),
        step(WeekCandles, GameCenter::kCandlesMessage, kLast),
        step(MonthKLine, GameCenter::kKLineMessage),
        step(MonthMarketKLine, GameCenter::kMarketKLineMessage),
        step(MonthCandles, GameCenter::kCandlesMessage, kLast),
    };
}

// Decides one step when the chain reaches it. Ready means the data is held and the chain moves on,
// Asked that it waits for a reply, Ended that it stops. A reply then comes back through OnMessage
// to Advance or OnReplyFailed.
RequestChain::Outcome AnalyseKUI::AskStep(ChainStep step)
{
    using Outcome = RequestChain::Outcome;
    GameCenter* found = CurrentCenter();
    if (!found)
        return Outcome::Ended;
    GameCenter& center = *found;
    const std::string& code = m_pageFrame->CurrentCode();
    const std::string tag = ClassName();
    // A held list skips its request: the chain fires the next step later in
    // this same update.
    Outcome outcome = Outcome::Ready;
    // A refused request (no token yet, or the same one still under way)
    // still waits here: a reply under way advances the chain, else the
    // token's arrival restarts it.
    auto send = [&](bool, const std::string& symbol) {
        // Remembered because the page may show another stock by the time the reply arrives;
        // Advance stamps the list with this symbol, not with the current code.
        m_askedFor[step] = symbol;
        outcome = Outcome::Asked;
    };
    // The last step of a chain whose list is held: the bars rebuild.
    auto reload = [&] {
        // Update tests this flag before it runs the chain, so a rebuild asked for here happens in
        // the next update.
        reloadPending = true;
        outcome = Outcome::Ended;
    };
    auto marketAsk = [&](RecordList<GameCenter::MarketChartData>& list) {
        // The reply lands only while the list is still keyed by the index.
        {
            // The block releases the lock before the request is made. As marketAsk is called as an
            // argument of the request, the key is in place before the request goes out.
            RefMutexLock lock(list.mutex());
            list.SetKey(kMarketIndex);
        }
        return kMarketIndex;
    };
    switch (step) {
    case DayKLine:
        if (!HeldFor(center.dailyKLine, code, kShortDailyList))
            send(center.RequestDailyKLine(code, kSeriesCount, true, false, tag), code);
        break;
    case DayMarketKLine:
        if (!HeldFor(center.marketDailyKLine, kMarketIndex))
            send(center.RequestMarketDailyKLine(marketAsk(center.marketDailyKLine), kSeriesCount, true, false, tag),
                 kMarketIndex);
        break;
    case DayCandles:
        if (!HeldFor(center.dailyCandles, code))
            send(center.RequestDailyCandles(code, kSeriesCount, true, tag), code);
        break;
    case DayCorporate:
        if (!HeldFor(center.corporateData, code))
            send(center.RequestCorporateData(code, kSeriesCount, true, false, tag), code);
        break;
    case DayIndicators:
        if (!HeldFor(center.indicators, code))
            send(center.RequestIndicatorData(code, kSeriesCount, true, tag), code);
        break;
    case DayPriceVolume:
        if (!HeldFor(center.priceVolumeDays, code))
            send(center.RequestPriceVolumeDays(code, PriceVolumeDate(m_pageFrame->TradingDate()), kPriceVolumeDays,
                                               tag, true),
                 code);
        break;
    case DayCalendar:
        // A held calendar ends the day chain here, and the two date lists are not asked for.
        // Otherwise all three requests follow one another, and the reply to DayCalendarB brings
        // the rebuild.
        if (HeldFor(center.calendar, code))
            reload();
        else
            send(center.RequestCalendar(code, true, tag), code);
        break;
    // The two date lists have no held test: whenever the chain gets this far, they are requested.
    case DayCalendarA: send(center.RequestCalendarDatesA(code, true, tag), code); break;
    case DayCalendarB: send(center.RequestCalendarDatesB(code, true, tag), code); break;
    case WeekKLine:
        if (!HeldFor(center.weeklyKLine, code))
            send(center.RequestWeeklyKLine(code, kSeriesCount, true, false, tag), code);
        break;
    case WeekMarketKLine:
        if (!HeldFor(center.marketWeeklyKLine, kMarketIndex))
            send(center.RequestMarketWeeklyKLine(marketAsk(center.marketWeeklyKLine), kSeriesCount, true, false, tag),
                 kMarketIndex);
        break;
    case WeekCandles:
        if (HeldFor(center.weeklyCandles, code))
            reload();
        else
            send(center.RequestWeeklyCandles(code, kSeriesCount, true, tag), code);
        break;
    case MonthKLine:
        if (!HeldFor(center.monthlyKLine, code))
            send(center.RequestMonthlyKLine(code, kSeriesCount, true, false, tag), code);
        break;
    case MonthMarketKLine:
        if (!HeldFor(center.marketMonthlyKLine, kMarketIndex))
            send(center.RequestMarketMonthlyKLine(marketAsk(center.marketMonthlyKLine), kSeriesCount, true, false,
                                                  tag),
                 kMarketIndex);
        break;
    case MonthCandles:
        if (HeldFor(center.monthlyCandles, code))
            reload();
        else
            send(center.RequestMonthlyCandles(code, kSeriesCount, true), code);
        break;
    default: outcome = Outcome::Ended; break;
    }
    return outcome;
}

// Called for each minute period in every update, but only the shown one counts down. When its
// timer runs out it sends one request, and the timer is set again only on a trading day within the
// polling hours.
void AnalyseKUI::RunMinutePoll(int32_t period, float dt)
{
    if (periodKind != period || !CountDownToStop(m_minutePollTimers[period], dt))
        return;
    if (GameCenter* center = CurrentCenter())
        center->RequestMinuteKHistory(GameCenter::kMinutePeriods[period], m_pageFrame->CurrentCode(), false, false,
                                      ClassName());
    GameCenter* main = MainFrameUI::DataCenter();
    // A countdown that ends at 13:40 has already sent its request above but is not renewed, so
    // polling stops until ArmMinutePolls starts it again.
    if (main && main->isTradingDay && IsNowAtOrAfter(kFirstPollHour, 0) &&
        IsNowAtOrBefore(kLastPollHour, kLastPollMinute))
        m_minutePollTimers[period] = kMinutePoll;
}

// Takes a successful reply: stamps the list, moves the chain on and, after a chain's last step,
// asks for the rebuild.
void AnalyseKUI::Advance(ChainStep answered)
{
    // A reply arms a step only while the shown chain waits for it: a late
    // reply of a chain left behind changes nothing.
    if (answered == kNoStep || m_chain.Awaiting() != size_t(answered))
        return;
    GameCenter* center = CurrentCenter();
    if (center) {
        // Lists whose replies carry no key get the symbol this step asked for.
        const std::string& asked = m_askedFor[answered];
        switch (answered) {
        case DayMarketKLine: StampKey(center->marketDailyKLine, asked); break;
        case WeekMarketKLine: StampKey(center->marketWeeklyKLine, asked); break;
        case MonthMarketKLine: StampKey(center->marketMonthlyKLine, asked); break;
        case DayCandles: StampKey(center->dailyCandles, asked); break;
        case WeekCandles: StampKey(center->weeklyCandles, asked); break;
        case MonthCandles: StampKey(center->monthlyCandles, asked); break;
        case DayPriceVolume: StampKey(center->priceVolumeDays, asked); break;
        default: break;
        }
    }
    // Result 0 reports success. The stamp comes first so that later HeldFor tests find the list
    // under its symbol.
    m_chain.ReplyTo(size_t(answered), 0);
    // These are the three steps ChainTable closes with kLast. The bars are rebuilt once the whole
    // chain is in, not after each reply.
    if (answered == DayCalendarB || answered == WeekCandles || answered == MonthCandles)
        reloadPending = true;
}

// Sorts a failure into three kinds: an expired token, a failed step of the shown chain, and
// everything else, which is just shown to the member.
void AnalyseKUI::OnReplyFailed(int32_t id, int32_t result, bool renewToken, ChainStep step)
{
    GameCenter* center = CurrentCenter();
    // The token's own reply is left out, so a refused token request is reported below and does not
    // set off another one. For other replies the chain is told nothing and goes on waiting; the
    // new token's arrival selects the period again.
    if (result == kUnauthorized && id != GameCenter::kDataTokenMessage) {
        if (center) {
            if (renewToken)
                center->RequestDataToken(true, std::string());
            else
                center->InvalidateDataToken();
        }
        return;
    }
    // A failed step of the shown chain is asked again after a while; the
    // member hears of the first failure only.
    if (step != kNoStep && m_chain.Awaiting() == size_t(step)) {
        // The result must reach the chain before the count is read: the first failure makes it 1
        // and is shown, the second makes it 2 and returns quietly.
        m_chain.ReplyTo(size_t(step), result);
        if (m_chain.FailuresInRow() > 1)
            return;
    }
    ShowErrorCode(result);
    // RunMinutePoll may have left the timer stopped when it sent the request, so without this a
    // failed poll outside the polling hours would not be repeated.
    if (id == GameCenter::kMinuteKHistoryMessage)
        ArmMinutePolls(kMinuteSoon);
}

void AnalyseKUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the screen drops every message, and the base class does not see it either.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    const int64_t period = message.p2;
    // Runs `ok` on result 0, the failure rule otherwise; `consumed` replies
    // stop here.
    auto reply = [&](bool consumed, bool renewToken, auto ok, ChainStep step = kNoStep) {
        if (result == 0)
            ok();
        else
            OnReplyFailed(message.id, result, renewToken, step);
        if (consumed)
            handled = true;
    };
    auto byPeriod = [&](ChainStep day, ChainStep week, ChainStep month) {
        // A period other than these three gives kNoStep, which Advance ignores; a failure with it
        // is still shown.
        return period == GameCenter::kDailyPeriod ? day : period == GameCenter::kWeeklyPeriod ? week
                                                      : period == GameCenter::kMonthlyPeriod ? month
                                                                                              : kNoStep;
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The old stock's bars go at once, so the panes show their empty state until the new
        // series is loaded.
        bars.clear();
        ResetView();
        ShowTitle();
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed:
        // The ticks wait for the next update, so a burst of refreshes is handled once, while the
        // realtime bar and the legend follow each message directly.
        ticksPending = true;
        UpdateRealtimeBar();
        ShowLatestLegend();
        break;
    case GameCenter::kPriceVolumeDaysMessage:
        reply(true, true, [&] { Advance(DayPriceVolume); }, DayPriceVolume);
        break;
    case GameCenter::kKLineMessage:
        reply(true, false, [&] { Advance(byPeriod(DayKLine, WeekKLine, MonthKLine)); },
              byPeriod(DayKLine, WeekKLine, MonthKLine));
        break;
    case GameCenter::kCandlesMessage:
        reply(true, false, [&] { Advance(byPeriod(DayCandles, WeekCandles, MonthCandles)); },
              byPeriod(DayCandles, WeekCandles, MonthCandles));
        break;
    case GameCenter::kCorporateMessage: reply(true, false, [&] { Advance(DayCorporate); }, DayCorporate); break;
    case GameCenter::kIndicatorDataMessage:
        reply(true, true, [&] { Advance(DayIndicators); }, DayIndicators);
        break;
    case GameCenter::kMarketKLineMessage:
        reply(true, false, [&] { Advance(byPeriod(DayMarketKLine, WeekMarketKLine, MonthMarketKLine)); },
              byPeriod(DayMarketKLine, WeekMarketKLine, MonthMarketKLine));
        break;
    case GameCenter::kCalendarMessage: reply(true, true, [&] { Advance(DayCalendar); }, DayCalendar); break;
    case GameCenter::kCalendarDatesAMessage:
        reply(true, true, [&] { Advance(DayCalendarA); }, DayCalendarA);
        break;
    case GameCenter::kCalendarDatesBMessage:
        reply(true, true, [&] { Advance(DayCalendarB); }, DayCalendarB);
        break;
    case GameCenter::kDataTokenMessage:
        // Not consumed, so the message also reaches the base class, as do the two minute replies
        // below.
        reply(false, false, [&] {
            ArmMinutePolls(kMinuteSoon);
            // Selecting the shown period again restarts the requests that were waiting for a
            // token.
            SelectPeriod(PeriodButton(periodKind));
        });
        break;
    case GameCenter::kMinuteKHistoryMessage:
        reply(false, false, [&] {
            // A late minute reply must not rebuild the day, week or month chart, whose period
            // numbers lie outside the minute range.
            if (periodKind < kMinutePeriodCount)
                reloadPending = true;
        });
        break;
    // Success needs nothing here; the case exists so that a failure goes through the common rule.
    case GameCenter::kSellBuyMinutesMessage: reply(false, false, [] { }); break;
    case UIMessageId::DailyReset: ArmMinutePolls(kMinuteSoon); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseKUI::RefreshTicks()
{
    if (m_pageFrame)
        AppendLiveTicks(*m_pageFrame);
}

// Loads the shown period's bars, then settles the view in order: indicators, extremes, visible
// count, slot width, scroll position and visible ranges, each step using what the earlier ones
// set.
void AnalyseKUI::ReloadBars()
{
    // Read before the loaders run, so the choice of scroll position below rests on the state at
    // entry.
    const bool held = viewHeld;
    bool recompute = false;
    switch (periodKind) {
    case kMonthPeriod: recompute = LoadMonthlyBars(); break;
    case kWeekPeriod: recompute = LoadWeeklyBars(); break;
    case kDayPeriod: recompute = LoadDailyBars(); break;
    default: recompute = LoadMinuteBars(); break;
    }
    if (bars.empty())
        return;
    if (recompute)
        StockInfo::ComputeIndicators(bars, IndicatorVariant::AnalyseK());
    chartwindow::SeriesExtremes(bars, seriesHigh, seriesLow);
    const int32_t n = int32_t(bars.size());
    // A series shorter than the window, or a count not yet set, shows all bars: 40 bars with a
    // count of 60 give 40. As n is at least 1 here, BarSlot never gets 0.
    if (n < visibleBarCount || visibleBarCount < 1)
        visibleBarCount = n;
    barWidth = BarSlot(visibleBarCount);
    // First bar of the newest window: 300 bars with 60 visible give 240, the scroll bar's new
    // maximum.
    const int32_t last = n - visibleBarCount;
    if (m_scrollBar0)
        m_scrollBar0->Max = std::max(0, last);
    chartwindow::PlaceGuideAtNewest(m_guideScrollBar, n, visibleBarCount);
    if (m_scrollBar0) {
        // A held view keeps its place as far as the new series allows: position 200 stays under a
        // maximum of 240 but drops to 150 under 150. Otherwise the newest bars come into view.
        if (held)
            m_scrollBar0->Position = std::min(m_scrollBar0->Position, m_scrollBar0->Max);
        else
            m_scrollBar0->Position = m_scrollBar0->Max;
    }
    // Comes after the count and position are final, since the ranges belong to the window they
    // define.
    ComputeVisibleRanges();
    ShowLatestLegend();
}
