// The TXF K-line screens' data: the series key and feed destinations, the
// request countdowns and replies, the loaders that turn the data center's
// TXF lists into K-bars, the futures feed's quote, trades and minute bars,
// and the merge of the quote into the newest bar (regular session).
#include "screens/futures/TxfKLineScreens.h"

#include "screens/futures/TxfSession.h"
#include "screens/common/ChartIntervalTick.h"
#include "screens/marketkline/BigKControls.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

using bigk::WidthOf;

namespace txfdata {

// Title, series key, quote and bars destinations.
constexpr TxfSessionTexts kSessionTexts { 3007, 3008, 3009, 3012 };
constexpr int32_t kTextInteger = 16;
constexpr int32_t kTextPrice = 9;
constexpr int32_t kTextYear = 11;
constexpr int32_t kTextMonthDay = 106;
constexpr int32_t kTextDate = 107;
constexpr int32_t kTextLevel = 110;
constexpr int32_t kTextAbove = 111;
constexpr int32_t kTextBelow = 112;
constexpr int32_t kTextInfoLine = 123;
// Lengths of the digit-only stamps: eight characters for yyyymmdd, twelve for yyyymmddhhmm, four
// for hhmm. Text shorter than its length is turned away before it is cut with substr, which throws
// when the start lies past the end.
constexpr size_t kDateChars = 8;
constexpr size_t kMinuteRecordChars = 12;
constexpr size_t kFeedTimeChars = 4;
constexpr size_t kTradeTimeFrom = 11;
constexpr size_t kTradeCells = 4;
constexpr int32_t kPriceLabels = 5;
constexpr int32_t kFirstLabelHour = 9;
constexpr int32_t kRegularLabels = 5;
constexpr int32_t kLastRegularHour = 13;
constexpr int32_t kFirstPollHour = 9;
constexpr int32_t kLastPollHour = 13;
constexpr int32_t kLastPollMinute = 31;
// Trading-session numbers of the quote record whose live trades are listed.
constexpr int32_t kSessionRegular = 0;
constexpr int32_t kSessionNight = 2;

// The data-center minute list read for a minute count (the 3-minute list
// is never read).
size_t MinuteListOf(int32_t minutes)
{
    // The result indexes the data center's minuteBars. One minute, and any count not named here,
    // reads list 0; index 1 is the one passed over.
    switch (minutes) {
    case 5: return 2;
    case 15: return 3;
    case 30: return 4;
    case 60: return 5;
    default: return 0;
    }
}

// The four cells of one trade row; false for a row whose time stamp is too
// short to hold a time of day.
bool TradeCells(const FutureTick& tick, std::string cells[kTradeCells])
{
    // A stamp of exactly eleven characters passes and gives an empty time cell; a shorter one
    // would make substr throw.
    if (tick.time.size() < kTradeTimeFrom)
        return false;
    cells[0] = tick.time.substr(kTradeTimeFrom);
    cells[1] = GetText(kTextPrice, tick.price);
    cells[2] = GetText(kTextInteger, tick.volume);
    cells[3] = GetText(kTextInteger, tick.totalVolume);
    return true;
}

// Picks the text template by comparing the value with the reference; an equal value takes the
// level one. With a reference of 0, which is what a missing one is stored as, every positive price
// takes the above template.
std::string Coloured(float value, float reference)
{
    const int32_t text = value > reference ? kTextAbove : value < reference ? kTextBelow : kTextLevel;
    return GetText(text, double(value));
}

// The realtime-bar label "yyyy/mm/dd hh:mm:00" of a feed minute bar; false
// for a bar whose date or time text is too short.
bool RealtimeLabel(const FutureMinuteBar& bar, std::string& label, bool& fullHour)
{
    if (bar.date.size() < kDateChars || bar.hhmm.size() < kFeedTimeChars)
        return false;
    const std::string& d = bar.date;
    // An hhmm of 0905 becomes 09:05:00 behind the slashed date. The fixed width matters, because
    // later code cuts the date and the time of day out of this text by position.
    label = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) + " " + bar.hhmm.substr(0, 2) + ":" +
            bar.hhmm.substr(2, 2) + ":00";
    fullHour = bar.hhmm.compare(2, 2, "00") == 0;
    return true;
}

} // namespace txfdata


// Adds a copy at the end. The lists run oldest to newest and the merge takes back() as the newest
// bar, so the bar passed must be the latest.
void MarketFutureBigKUI::AppendFutureBar(std::vector<FutureBigKBar>& list, const FutureBigKBar& bar)
{
    list.push_back(bar);
}

// Market selection and lifecycle.

void MarketFutureBigKUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A hidden screen neither polls nor holds its feed destinations.
        m_feeds.ReleaseAll();
        // Update takes an empty id as "not subscribed", so both ids are emptied together with the
        // release; otherwise the screen would wait on feeds it no longer holds when shown again.
        quoteSubscriptionId.clear();
        barsSubscriptionId.clear();
        return;
    }
    // Showing restarts the session under the same code: the series, the subscription ids and the
    // trade list are dropped, and Update fetches them anew.
    SetMarket(marketCode);
    cursorX = cursorY = -1;
    SetControlVisible(m_lockButton, false);
    // The load is left to the next Update, which first tries the feed subscriptions, so a quote
    // that is already there can be merged into the bars.
    minuteReload = true;
    ShowNormal();
    cursorOn = false;
    keepView = false;
}

// Empties both the data center's shared lists and this screen's own series. seriesKey must already
// hold the new session's key, as the day, week and month lists are filed under it here. The minute
// lists are only emptied; LoadMinuteBars compares their key before it reads them.
void MarketFutureBigKUI::ClearSeries()
{
    if (GameCenter* center = Center()) {
        // The two futures screens share these lists: the one shown takes
        // them over under its own key.
        for (auto& list : center->minuteBars)
            list.Clear();
        for (auto* list : { &center->txfDailyKLine, &center->txfWeeklyKLine, &center->txfMonthlyKLine })
            list->Clear();
        for (auto* list : { &center->txfMonthlyKLine, &center->txfWeeklyKLine, &center->txfDailyKLine }) {
            // The key is written under the list's own mutex, the same one LoadMinuteBars takes to
            // read a key.
            RefMutexLock lock(list->mutex());
            list->SetKey(seriesKey);
        }
    }
    bars.clear();
    m_atr10.clear();
    realtimeBars.clear();
    intradayMinutes.clear();
    realtimeCursorOn = false;
    referencePrice = openPrice = dayHigh = dayLow = lastPrice = 0;
    totalVolume = 0;
    feedTime.clear();
    // With these flags down, the next ReadFeedQuote either lists the record's trades from the
    // start or asks for the details again.
    tickListBuilt = detailsRequested = false;
    listedTrades = 0;
    // Empty ids make Update subscribe again, to the destinations StartSession has just set.
    quoteSubscriptionId.clear();
    barsSubscriptionId.clear();
    asks.Stop(AskDetails);
}

// Places count hourly labels along the realtime panel. The axis spans the given hours, and offset
// is how far, in hours, the first label lies from its left end. Positions come from the panel's
// width at the time of the call, so a changed width needs a new call.
void MarketFutureBigKUI::LayOutTimeLabels(int32_t firstHour, int32_t count, float offset, float hours)
{
    const float width = float(WidthOf(m_realTimePanel));
    realtimeTimeLabels.assign(size_t(count), {});
    for (int32_t i = 0; i < count; ++i) {
        // The hour wraps at midnight: with a first hour of 15, the label at index 9 is 24 % 24 and
        // reads 00.
        realtimeTimeLabels[size_t(i)].text = GetText(txfsession::kTextTwoDigits, (firstHour + i) % 24);
        realtimeTimeLabels[size_t(i)].position = int32_t((float(i) + offset) * width / hours);
    }
}

// The start both sessions share; they differ in the texts passed in. The key is set before
// ClearSeries because that call files the shared lists under it.
void MarketFutureBigKUI::StartSession(int32_t code, const TxfSessionTexts& texts)
{
    if (m_mainLabel)
        m_mainLabel->Caption = GetText(texts.title);
    seriesKey = GetText(texts.seriesKey);
    quoteDestination = GetText(texts.quoteDestination);
    barsDestination = GetText(texts.barsDestination);
    marketCode = code;
    ClearSeries();
}

// The offset of 0.25 is the quarter hour from 08:45 to 09:00. On a panel 500 wide the five-hour
// axis puts the 09 label at 25 and the 13 label at 425.
void MarketFutureBigKUI::SetMarket(int32_t code)
{
    StartSession(code, txfdata::kSessionTexts);
    // 09 .. 13 on their full hours of the axis that starts at 08:45.
    LayOutTimeLabels(txfdata::kFirstLabelHour, txfdata::kRegularLabels, 0.25f, float(txfdata::kRegularLabels));
}

void MarketFutureBigKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The request countdowns run only while the quote subscription is held. Without one, each
    // frame tries to subscribe, and the frame that succeeds takes over whatever quote the record
    // already has instead of waiting for the next message.
    if (!quoteSubscriptionId.empty()) {
        RunRequestTimers(seconds);
    } else if (!quoteDestination.empty() &&
               LumenfallFutureStomp::PoolSubscribe(GetText(txfdata::kTextInteger, marketCode), quoteDestination,
                                                   quoteSubscriptionId, m_feeds)) {
        ReadFeedQuote();
        MergeQuoteIntoBars();
        UpdateLastBarIndicators();
        RefreshLegends();
    }
    // The bars are subscribed under marketCode + 1 and the quote under marketCode, so a code of 7
    // uses 7 and 8. The two subscriptions succeed or fail independently.
    if (barsSubscriptionId.empty() && !barsDestination.empty() &&
        LumenfallFutureStomp::PoolSubscribe(GetText(txfdata::kTextInteger, marketCode + 1), barsDestination,
                                            barsSubscriptionId, m_feeds))
        RefreshFromFeed();
    // Showing the screen and minute replies only raise this flag, so several of them between two
    // frames cost a single reload.
    if (minuteReload) {
        ReloadBars();
        minuteReload = false;
    }
}

namespace txfdata {

// A countdown that runs: true when it fires this frame.
bool RunDown(float& timer, float seconds)
{
    // Zero or less means stopped, so a timer fires once and then rests until it is set again. From
    // 0.5 with frames of 0.3 it goes to 0.2, then to -0.1 and fires; the next frame returns false
    // here.
    if (timer <= 0)
        return false;
    timer -= seconds;
    return timer <= 0;
}

} // namespace txfdata

// True on a trading day from 09:00 to 13:31, and false while there is no data center to tell the
// trading day. It decides whether a minute poll is repeated, not whether the first one is sent.
bool TxfInRepollWindow()
{
    GameCenter* main = MainFrameUI::DataCenter();
    return main && main->isTradingDay && IsNowAtOrAfter(txfdata::kFirstPollHour, 0) &&
           IsNowAtOrBefore(txfdata::kLastPollHour, txfdata::kLastPollMinute);
}

void MarketFutureBigKUI::RunRequestTimers(float seconds)
{
    RunSessionTimers(seconds, false);
}

// Defines what each request step does when its turn comes. Ended closes the step without waiting;
// Asked leaves it open for a reply. Arm and ReplyTo name steps by their Ask numbers, so the order
// of the list below has to agree with those numbers.
void MarketFutureBigKUI::BuildAsks()
{
    using Outcome = RequestChain::Outcome;
    using Request = bool (GameCenter::*)(bool, const std::string&);
    using Bars = RecordList<GameCenter::TXFCandleData> GameCenter::*;
    // Day, week and month: the bars, when the data center holds them, else
    // the request of the regular or the after-hours session. A period not
    // loaded asks nothing: loading it arms its step anew.
    auto period = [this](size_t step, int32_t type, int32_t reply, Bars list, Request regular, Request night) {
        // The inner lambda captures the parameters by value because it runs long after period has
        // returned. It also holds this, so the steps must not outlive the screen.
        return RequestChain::Step { reply,
                                    [this, step, type, list, regular, night] {
                                        // The user may have changed the period since the step was
                                        // armed; the request would then fetch bars nobody is
                                        // showing.
                                        if (loadedPeriodType != type)
                                            return Outcome::Ended;
                                        GameCenter* center = Center();
                                        if (!center) {
                                            asks.Arm(step); // waits for the data center
                                            return Outcome::Ended;
                                        }
                                        // The list may have been filled in the meantime; its bars
                                        // are then shown at once and no request is sent.
                                        if ((center->*list).Count() > 0) {
                                            ReloadBars();
                                            return Outcome::Ended;
                                        }
                                        (center->*(m_afterHoursAsks ? night : regular))(true, ClassName());
                                        return Outcome::Asked;
                                    },
                                    RequestChain::kNone };
    };
    asks.SetSteps({
        // Its failures come as their own message and retry; the details
        // themselves arrive on the futures feed.
        { 0,
          [this] {
              // The reply number is 0 because no single message answers this step: OnMessage
              // closes it through ReplyTo, with 0 when the feed brings the details and with the
              // error code when they fail.
              GameCenter* center = Center();
              if (!center)
                  return Outcome::Ended;
              if (m_afterHoursAsks)
                  center->RequestTxfAfterHoursDetails(false, ClassName());
              else
                  center->RequestTxfDetails(false, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
        period(AskDay, PeriodDay, GameCenter::kTxfDailyKLineMessage, &GameCenter::txfDailyKLine,
               &GameCenter::RequestTxfKLine, &GameCenter::RequestTxfAfterHoursKLine),
        period(AskWeek, PeriodWeek, GameCenter::kTxfWeeklyKLineMessage, &GameCenter::txfWeeklyKLine,
               &GameCenter::RequestTxfWeeklyKLine, &GameCenter::RequestTxfAfterHoursWeeklyKLine),
        period(AskMonth, PeriodMonth, GameCenter::kTxfMonthlyKLineMessage, &GameCenter::txfMonthlyKLine,
               &GameCenter::RequestTxfMonthlyKLine, &GameCenter::RequestTxfAfterHoursMonthlyKLine),
        { GameCenter::kTxfMinuteKHistoryMessage,
          [this] {
              GameCenter* center = Center();
              // The index is checked before it reaches kMinuteCounts, and a poll that comes due
              // after the user has left the minute view ends without a request.
              if (!center || loadedPeriodType != PeriodMinute || minuteIndex < 0 || minuteIndex >= kMinuteButtons)
                  return Outcome::Ended;
              const int32_t count = kMinuteCounts[minuteIndex];
              // A request that reports it was not sent ends the step; no reply would come to close
              // it.
              const bool sent = m_afterHoursAsks
                                    ? center->RequestTxfAfterHoursMinuteKHistory(count, false, false, ClassName())
                                    : center->RequestTxfMinuteKHistory(count, false, false, ClassName());
              return sent ? Outcome::Asked : Outcome::Ended;
          },
          RequestChain::kNone },
    });
    asks.RetryFailures();
}

void MarketFutureBigKUI::RunSessionTimers(float seconds, bool afterHours)
{
    // The steps read this flag when they run, not when they are built, so it is set before
    // asks.Update below.
    m_afterHoursAsks = afterHours;
    // The shown minute button's poll; the others' wait until shown.
    if (loadedPeriodType == PeriodMinute && minuteIndex >= 0 && minuteIndex < kMinuteButtons &&
        txfdata::RunDown(minuteTimers[size_t(minuteIndex)], seconds)) {
        // The countdown only arms the request step. Inside the polling window it is wound up
        // again; outside it stays at or below zero, so polling stops until something sets the
        // timer anew.
        asks.Arm(AskMinutes);
        if (TxfInRepollWindow())
            minuteTimers[size_t(minuteIndex)] = kMinutePoll;
    }
    asks.Update(seconds);
}

// Feed messages carry the subscription id as their text and are matched against the id held here.
// A message left unhandled goes on to CustomUI; a hidden screen drops everything, the base class's
// share included.
void MarketFutureBigKUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case FeedMessage::kFutureQuote:
        // The first test keeps a message from matching while no subscription is held. The quote is
        // read before it is merged, and the indicators and legends follow because they depend on
        // the merged bar.
        if (!quoteSubscriptionId.empty() && message.Text() == quoteSubscriptionId) {
            ReadFeedQuote();
            MergeQuoteIntoBars();
            UpdateLastBarIndicators();
            RefreshLegends();
        }
        break;
    case FeedMessage::kFutureBars:
        if (!barsSubscriptionId.empty() && message.Text() == barsSubscriptionId) {
            RefreshFromFeed();
            handled = true;
        }
        break;
    case FeedMessage::kFutureDetails:
        if (!quoteSubscriptionId.empty() && message.Text() == quoteSubscriptionId) {
            // The details bring the day's earlier trades, so the rows are rebuilt from the start;
            // appending would put old trades after newer ones.
            RebuildTickList();
            detailsRequested = false;
            asks.ReplyTo(AskDetails, 0);
            handled = true;
        }
        break;
    case FeedMessage::kFutureError:
        // Dropping both ids makes Update subscribe to both destinations again on its next run.
        quoteSubscriptionId.clear();
        barsSubscriptionId.clear();
        break;
    case GameCenter::kTxfDailyKLineMessage:
    case GameCenter::kTxfWeeklyKLineMessage:
    case GameCenter::kTxfMonthlyKLineMessage:
        // The chain takes the reply before TellsFailure is asked, so that the answer takes this
        // result into account.
        asks.Reply(message.id, result);
        if (ReplyCarriesData(result, true, asks.TellsFailure()))
            ReloadBars();
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        // A renewed token starts the view over and selects the current period again. The clamp
        // keeps the button index in range whatever periodType holds, and a failed renewal changes
        // nothing here.
        if (result == 0) {
            ResetView();
            SelectPeriod(m_typeButtons[std::clamp(periodType, 0, kPeriodButtons - 1)]);
        }
        break;
    case GameCenter::kTxfDetailsFailedMessage:
        asks.ReplyTo(AskDetails, result);
        // An expired or refused token is not shown as an error: a new one is requested instead.
        // Either way the details are asked for again after kRetry.
        if (result == kHttpUnauthorized) {
            if (GameCenter* center = Center())
                center->RequestDataToken(true, ClassName());
        } else if (asks.TellsFailure()) {
            ShowErrorCode(result);
        }
        asks.Arm(AskDetails, kRetry);
        handled = true;
        break;
    case GameCenter::kTxfMinuteKHistoryMessage:
        // A failure is asked again with the chain's backoff and told once.
        asks.ReplyTo(AskMinutes, result);
        // Only the flag is raised; the bars are loaded by the next Update.
        if (ReplyCarriesData(result, false, asks.TellsFailure()))
            minuteReload = true;
        handled = true;
        break;
    case UIMessageId::DailyReset:
        // The new day starts with fresh subscriptions and an empty trade list. Zeroed prices and
        // an empty feedTime keep yesterday's quote from being merged into a bar, since
        // ReadQuoteClock refuses an empty time.
        quoteSubscriptionId.clear();
        barsSubscriptionId.clear();
        ArmAllTimers(kSoon);
        realtimeBars.clear();
        realtimeCursorOn = false;
        listedTrades = 0;
        referencePrice = openPrice = dayHigh = dayLow = lastPrice = 0;
        totalVolume = 0;
        feedTime.clear();
        tickListBuilt = detailsRequested = false;
        asks.Stop(AskDetails);
        ForgetDay();
        break;
    case UIMessageId::KeyDown: handled = StepRealtimeCursor(int32_t(message.p1)); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Rebuilding the K-bars.

void MarketFutureBigKUI::ReloadBars()
{
    // The order matters: loading replaces the bars, the merge may append one for the current
    // quote, and the window is fitted last so that it counts that bar too.
    LoadBarsOfPeriod();
    MergeQuoteIntoBars();
    FitWindowToBars();
}

namespace txfdata {

// Chooses where the axis is marked: day and week bars at each new month, month bars at each new
// year.
enum class PeriodLabels { Day, Week, Month };

// The day, week and month loaders' walk: the data center's TXF lists and
// the bars both run oldest to newest.
void LoadTxfPeriod(const RecordList<GameCenter::TXFCandleData>& list, std::vector<FutureBigKBar>& bars,
                   PeriodLabels kind)
{
    bars.clear();
    // A lastYear of 0 means no bar has been kept yet. The first day or week bar therefore shows
    // its month, and a bar shows its year only when the year really changed: after a December bar,
    // the first January bar reads the year in place of 01.
    int32_t lastYear = 0, lastMonth = 0;
    bool first = true;
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::TXFCandleData> record = list.At(i);
        if (!record)
            continue;
        const std::string& d = record->date;
        int32_t year = 0, month = 0, day = 0;
        FutureBigKBar bar;
        if (kind == PeriodLabels::Day) {
            // Fields that sscanf cannot read stay at 0; unlike the week and month branch, this one
            // does not skip a short date.
            std::sscanf(d.c_str(), "%04d%02d%02d", &year, &month, &day);
            bar.shortLabel = GetText(kTextMonthDay, month, day);
            if (first || month != lastMonth)
                bar.axisLabel = (lastYear > 0 && year != lastYear) ? GetText(kTextYear, year)
                                                                   : GetText(txfsession::kTextTwoDigits, month);
        } else {
            // The cuts below need all eight digits. A skipped record leaves lastYear and lastMonth
            // alone, so the next kept bar is compared with the last kept one.
            if (d.size() < kDateChars)
                continue;
            year = std::atoi(d.substr(0, 4).c_str());
            month = std::atoi(d.substr(4, 2).c_str());
            day = std::atoi(d.substr(6, 2).c_str());
            bar.shortLabel = d.substr(4, 2) + "/" + d.substr(6, 2);
            if (kind == PeriodLabels::Week) {
                if (first || month != lastMonth)
                    bar.axisLabel = (lastYear > 0 && year != lastYear) ? d.substr(0, 4) : d.substr(4, 2);
            } else if (first || year != lastYear) {
                bar.axisLabel = d.substr(0, 4);
            }
        }
        bar.date = d;
        // The merge compares the leading date part of this label with the quote's date, so both
        // are made with the same text.
        bar.longLabel = GetText(kTextDate, year, month, day);
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        // dayVolume keeps the loaded volume as a fixed base. For week and month bars the merge
        // sets volume to this base plus the day's total, so repeated quotes do not pile up.
        bar.volume = bar.dayVolume = record->volume;
        lastYear = year;
        lastMonth = month;
        first = false;
        bars.push_back(std::move(bar));
    }
}

// The bars of one period list (none without a data center), their ATR
// emptied to be worked out again.
void LoadPeriodOf(GameCenter* center, RecordList<GameCenter::TXFCandleData> GameCenter::*list, PeriodLabels labels,
                  std::vector<FutureBigKBar>& bars, std::vector<float>& atr)
{
    atr.clear();
    if (center)
        LoadTxfPeriod(center->*list, bars, labels);
    else
        bars.clear();
}

} // namespace txfdata

// Without a data center the day, week and month loaders leave no bars, whereas LoadMinuteBars
// keeps the ones it had.
void MarketFutureBigKUI::LoadDayBars()
{
    txfdata::LoadPeriodOf(Center(), &GameCenter::txfDailyKLine, txfdata::PeriodLabels::Day, bars, m_atr10);
}

void MarketFutureBigKUI::LoadWeekBars()
{
    txfdata::LoadPeriodOf(Center(), &GameCenter::txfWeeklyKLine, txfdata::PeriodLabels::Week, bars, m_atr10);
}

void MarketFutureBigKUI::LoadMonthBars()
{
    txfdata::LoadPeriodOf(Center(), &GameCenter::txfMonthlyKLine, txfdata::PeriodLabels::Month, bars, m_atr10);
}

// Turns the list of the chosen interval into bars. The old bars stay in place when there is no
// data center, when the list belongs to another series or when it is still empty; they are cleared
// only once there is something to replace them.
void MarketFutureBigKUI::LoadMinuteBars()
{
    GameCenter* center = Center();
    if (!center)
        return;
    const RecordList<GameCenter::MinK>& list = center->minuteBars[txfdata::MinuteListOf(minuteInterval)];
    {
        // The two futures screens use the same minute lists, so a different key means the list
        // holds the other session's bars. The braces release the lock before the records are
        // walked.
        RefMutexLock lock(list.mutex());
        if (list.Key() != seriesKey)
            return;
    }
    if (list.Count() == 0)
        return;
    bars.clear();
    m_atr10.clear();
    // The 1- and 5-minute lists mark days and hours; the longer ones days.
    const bool hourly = minuteInterval == 1 || minuteInterval == 5;
    std::string dayKey;
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MinK> record = list.At(i);
        // Twelve digits are needed for the minute cut at position 10.
        if (!record || record->date.size() < txfdata::kMinuteRecordChars)
            continue;
        const std::string& k = record->date;
        const std::string y = k.substr(0, 4), mo = k.substr(4, 2), d = k.substr(6, 2), h = k.substr(8, 2),
                          mi = k.substr(10, 2);
        FutureBigKBar bar;
        bar.date = k;
        bar.shortLabel = h + ":" + mi;
        // This label identifies the bar: MergeQuoteIntoMinuteBar builds its barTime in the same
        // form, date, space, hour and minute, to find the bar a quote falls in.
        bar.longLabel = y + "/" + mo + "/" + d + " " + h + ":" + mi;
        if (hourly) {
            // dayKey starts empty, so the first bar gets a date label as well.
            if (d != dayKey)
                bar.axisLabel = mo + "/" + d;
            // An hour is marked only by a bar that falls exactly on it; if that bar is missing,
            // the hour has no label.
            if (mi == "00")
                bar.timeLabel = h;
            dayKey = d;
        } else {
            // The longer intervals write the date into timeLabel and leave axisLabel empty. Their
            // key holds the month too, so the same day number in another month counts as a new
            // day.
            if (mo + d != dayKey)
                bar.timeLabel = mo + "/" + d;
            dayKey = mo + d;
        }
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.volume = record->volume;
        // A running total within one session: volumes of 100, 50 and 30 give 100, 150 and 180, and
        // the first bar of the next session starts again from its own volume. IsSameSession
        // decides where a session ends, and the after-hours screen answers it differently, across
        // midnight.
        bar.dayVolume = bar.volume;
        if (!bars.empty() && IsSameSession(bar, bars.back()))
            bar.dayVolume += bars.back().dayVolume;
        bars.push_back(std::move(bar));
    }
}

// Two bars share a regular session when their dates agree. A label too short to hold a date
// matches nothing, not even an equal one.
bool MarketFutureBigKUI::IsSameSession(const FutureBigKBar& bar, const FutureBigKBar& previous) const
{
    return bar.longLabel.size() >= txfsession::kDateLength && previous.longLabel.size() >= txfsession::kDateLength &&
           bar.longLabel.compare(0, txfsession::kDateLength, previous.longLabel, 0, txfsession::kDateLength) == 0;
}

// The futures feed.

void MarketFutureBigKUI::ReadFeedQuote()
{
    // Copies the feed record's quote into the screen's fields and keeps the trade list up to date.
    // The record is looked up by destination at each call and no pointer to it is kept. Without a
    // record the fields stay as they were; with one, each value the record cannot give becomes 0.
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(quoteDestination);
    if (!record)
        return;
    double up = 0, down = 0, reference = 0;
    if (!record->GetBullBearRefPx(up, down, reference))
        reference = 0;
    referencePrice = float(reference);
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (!record->GetMatch(price, volume, total, open, time, bid, ask)) {
        price = open = 0;
        total = 0;
        // An empty time fails ReadStamp below, which empties feedTime, so the zero price set here
        // never reaches a bar.
        time.clear();
    }
    lastPrice = float(price);
    totalVolume = total;
    openPrice = float(open);
    double high = 0, low = 0;
    if (!record->GetDayHighLow(high, low))
        high = low = 0;
    dayHigh = float(high);
    dayLow = float(low);

    // Year, month, day, hour, minute and second, in that order.
    int32_t t[6] = {};
    // Reset first, so that an unreadable time or a minute without a table row leaves no old
    // estimate standing.
    estimatedVolume = 0;
    if (txfsession::ReadStamp(time, t)) {
        // ReadQuoteClock parses this text back, so its form of date, space and hh:mm:ss has to
        // stay in step with the sscanf there.
        feedTime = GetText(txfdata::kTextDate, t[0], t[1], t[2]) + " " +
                   GetText(txfsession::kTextHourMinute, t[3], t[4]) + ":" +
                   GetText(txfsession::kTextTwoDigits, t[5]);
        // Rows are numbered hour * 100 + minute, so 09:05 is row 905. The row's Multiple scales
        // the volume so far to the estimate: 20000 traded with a Multiple of 3 gives 60000.
        if (auto* row = dynamic_cast<EstimatePreset*>(EstimatePreset::Table().FindById(t[3] * 100 + t[4])))
            estimatedVolume = double(float(totalVolume) * row->Multiple);
    } else {
        // A quote without a readable time cannot be placed on any bar.
        feedTime.clear();
    }

    if (!tickListBuilt) {
        if (record->NotLoaded()) {
            // Quotes may keep arriving while the details are on their way; the flag lets only the
            // first of them arm the request.
            if (!detailsRequested) {
                asks.Arm(AskDetails, kSoon);
                detailsRequested = true;
            }
        } else {
            RebuildTickList();
        }
    }
    const int32_t session = record->TradingSession();
    // Appending waits for the built list, because RebuildTickList sets the count that appending
    // goes on from. Right after a rebuild the counts agree and nothing is added.
    if (tickListBuilt && (session == txfdata::kSessionRegular || session == txfdata::kSessionNight))
        AppendNewTrades(record->Ticks());
}

void MarketFutureBigKUI::AppendNewTrades(const std::vector<FutureTick>& ticks)
{
    // listedTrades counts the ticks already gone through, not the rows shown. If the record now
    // holds fewer ticks, the count follows it down and the rows on screen stay.
    if (ticks.size() <= listedTrades) {
        listedTrades = ticks.size();
        return;
    }
    // The lists keep their rows oldest first and draw the newest on top
    // (LastRowOnTop): new trades are appended, nothing is moved or rebuilt.
    std::vector<std::string> added;
    added.reserve((ticks.size() - listedTrades) * txfdata::kTradeCells);
    std::string cells[txfdata::kTradeCells];
    for (size_t i = listedTrades; i < ticks.size(); ++i)
        if (txfdata::TradeCells(ticks[i], cells))
            for (std::string& cell : cells)
                added.push_back(std::move(cell));
    // Set before the early return, so ticks skipped for a short time stamp are not examined again
    // at the next quote.
    listedTrades = ticks.size();
    if (added.empty())
        return;
    // The full-screen list is hidden outside its mode: it takes its copy
    // when the mode is entered (ShowFullRealtime), so a hidden copy costs
    // nothing per trade.
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list && (list == m_matchListBox || list->Visible)) {
            MarkRedraw();
            // The rows are copied, not moved, because the same strings may go into both lists.
            // They go in without SetItems, so the layout flag is raised by hand.
            list->Items.insert(list->Items.end(), added.begin(), added.end());
            list->LayoutDirty = true;
        }
}

// Replaces the rows of both lists with all the trades of the record. Without a record the lists
// become empty yet still count as built; listedTrades is then 0, so a later append starts from the
// first trade.
void MarketFutureBigKUI::RebuildTickList()
{
    std::vector<std::string> items;
    listedTrades = 0;
    if (SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(quoteDestination)) {
        record->RebuildRows();
        const std::vector<FutureTick>& ticks = record->Ticks();
        items.reserve(ticks.size() * txfdata::kTradeCells);
        std::string cells[txfdata::kTradeCells];
        for (size_t i = 0; i < ticks.size(); ++i)
            if (txfdata::TradeCells(ticks[i], cells))
                for (std::string& cell : cells)
                    items.push_back(std::move(cell));
        // Takes the number of ticks, not of rows, to match the way AppendNewTrades counts.
        listedTrades = ticks.size();
    }
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list)
            list->SetItems(items);
    tickListBuilt = true;
}

// Rebuilds the whole series from the feed's minute bars at each call. shortLabel keeps the full
// date and time here, from which the session base, the slots and the evening's date are later
// worked out.
void MarketFutureBigKUI::BuildRealtimeBars()
{
    realtimeBars.clear();
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(barsDestination);
    if (!record)
        return;
    int32_t running = 0;
    for (const FutureMinuteBar& minute : record->Bars()) {
        FutureBigKBar bar;
        bool fullHour = false;
        if (!txfdata::RealtimeLabel(minute, bar.shortLabel, fullHour))
            continue;
        if (fullHour) {
            bar.axisLabel = bar.shortLabel.substr(0, txfsession::kDateLength);
            // Position 11 is where hh:mm starts behind the ten-character date and its space.
            bar.timeLabel = bar.shortLabel.substr(11, 5);
        }
        bar.open = float(minute.open);
        bar.close = float(minute.close);
        bar.high = float(minute.high);
        bar.low = float(minute.low);
        bar.volume = minute.volume;
        // Bars skipped above for a short stamp do not enter the running volume.
        running += minute.volume;
        bar.dayVolume = running;
        realtimeBars.push_back(std::move(bar));
    }
}

void MarketFutureBigKUI::RefreshFromFeed()
{
    if (!LumenfallFutureStomp::FindSubscribedFuture(barsDestination))
        return;
    // Each step reads what the one before it made: bars from the feed, then the session's minutes,
    // then the scale. Without a record the chart keeps what it shows.
    BuildRealtimeBars();
    BuildRealtimeSeries();
    BuildRealtimeScale();
}

void MarketFutureBigKUI::BuildRealtimeSeries()
{
    BuildIntradayMinutes(txfsession::kRegularStartHour, txfsession::kRegularStartMinute, txfdata::kLastRegularHour);
}

// Turns the realtime bars into the minutes of one session, each with its distance from the
// session's start and the average close so far. Bars after lastHour are dropped; the night session
// passes 23 and so drops none by hour.
void MarketFutureBigKUI::BuildIntradayMinutes(int32_t startHour, int32_t startMinute, int32_t lastHour)
{
    if (realtimeBars.empty()) {
        const int32_t h = bigk::HeightOf(m_realTimePanel);
        // With no bars only the price labels are placed, at quarters of the panel: a height of 200
        // gives 0, 50, 100, 150 and 200.
        realtimePriceLabels.assign(txfdata::kPriceLabels, {});
        for (int32_t i = 0; i < txfdata::kPriceLabels; ++i)
            realtimePriceLabels[size_t(i)].position = i * (h / 4);
        return;
    }
    intradayMinutes.clear();
    int64_t base = 0;
    // The base is the start of the session the first bar belongs to, so the oldest bar has to come
    // first.
    if (!txfsession::SessionBase(realtimeBars.front().shortLabel, startHour, startMinute, base))
        return;
    float closes = 0;
    for (const FutureBigKBar& source : realtimeBars) {
        int64_t at = 0;
        int32_t hour = 0;
        if (!txfsession::LabelSeconds(source.shortLabel, at, hour) || hour > lastHour)
            continue;
        FutureBigKBar minute = source;
        const int64_t s = at - base;
        // The slot is in seconds, rounded up to a whole minute: 60 stays 60, while 90 becomes 120.
        // A 09:00 bar of the session starting at 08:45 gets 900.
        minute.minuteSlot = int32_t((s / 60 + (s % 60 > 0 ? 1 : 0)) * 60);
        minute.shortLabel = source.shortLabel.substr(txfsession::kTimeOfDayFrom, 5);
        closes += minute.close;
        // A plain mean of the closes, not weighted by volume: closes of 100, 102 and 104 give 100,
        // 101 and 102. The + 1 counts this minute, which is not in the list yet.
        minute.averagePrice = closes / float(intradayMinutes.size() + 1);
        intradayMinutes.push_back(std::move(minute));
    }
    RefreshRealtimeHeader();
}

void MarketFutureBigKUI::RefreshRealtimeHeader()
{
    if (intradayMinutes.empty())
        return;
    // Open, high and low are coloured against the reference price; the volume is plain text.
    if (VCHTMLViewer* viewer = m_rDescriptions[1]) {
        const float r = referencePrice;
        viewer->Document = { "<b>",
                             GetText(txfdata::kTextInfoLine, txfdata::Coloured(openPrice, r),
                                     txfdata::Coloured(dayHigh, r), txfdata::Coloured(dayLow, r),
                                     std::to_string(totalVolume)),
                             "</b>" };
        viewer->UpdateDocument(false, 0);
    }
}

// The merge of the quote into the K-bars.

bool MarketFutureBigKUI::ReadQuoteClock(QuoteClock& at) const
{
    // Every merge passes through here, so this is where an empty bar list or a quote without a
    // time stops it.
    if (bars.empty() || feedTime.size() < txfsession::kDateLength)
        return false;
    at.date = feedTime.substr(0, txfsession::kDateLength);
    int32_t y = 0, mo = 0, d = 0;
    // All six numbers have to be read. Year, month and day are parsed only to reach the clock, as
    // the date is handed on as text.
    return std::sscanf(feedTime.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &y, &mo, &d, &at.hour, &at.minute,
                       &at.second) >= 6;
}

void MarketFutureBigKUI::MergeQuoteIntoShownMinutes(const QuoteClock& at)
{
    // totalVolume is the day's running total, not the size of the last trade.
    if (minuteIndex >= 0 && minuteIndex < kMinuteButtons)
        MergeQuoteIntoMinuteBar(kMinuteCounts[minuteIndex], at.date, at.hour, at.minute, at.second, lastPrice,
                                totalVolume);
}

void MarketFutureBigKUI::MergeQuoteIntoBars()
{
    QuoteClock at;
    if (!ReadQuoteClock(at))
        return;
    if (loadedPeriodType == PeriodMinute)
        MergeQuoteIntoShownMinutes(at);
    else
        MergeQuoteIntoPeriodBar(at.date);
    // The merge may have changed or appended a bar, so the one under the cursor is picked again.
    if (cursorOn)
        PickKBar();
}

// Finds out whether the quote's date falls into the newest day, week or month bar, then updates
// that bar or appends a new one. The date must be in yyyy/mm/dd form, as it is compared as text.
void MarketFutureBigKUI::MergeQuoteIntoPeriodBar(const std::string& date)
{
    int32_t y = 0, mo = 0, d = 0;
    if (bars.empty() || std::sscanf(date.c_str(), "%04d/%02d/%02d", &y, &mo, &d) != 3)
        return;
    FutureBigKBar& last = bars.back();
    const std::string lastDate = last.longLabel.substr(0, txfsession::kDateLength);
    bool same = false;
    if (loadedPeriodType == PeriodDay) {
        same = lastDate == date;
    } else if (loadedPeriodType == PeriodWeek) {
        same = txfsession::IsSameTradingWeek(lastDate, date);
    } else if (loadedPeriodType == PeriodMonth) {
        same = lastDate.size() >= txfsession::kMonthLength &&
               lastDate.compare(0, txfsession::kMonthLength, date, 0, txfsession::kMonthLength) == 0;
    } else {
        return;
    }
    // Appending can move the vector's storage and leave the reference last dangling, so the
    // function returns without touching it again.
    if (!same) {
        FutureBigKBar bar = QuoteBar(GetText(txfdata::kTextMonthDay, mo, d), date);
        bar.volume = totalVolume;
        AppendFutureBar(bars, bar);
        return;
    }
    // A day bar takes the session's total as its volume, replacing the loaded one, because both
    // count the same day.
    if (loadedPeriodType == PeriodDay) {
        // The session's range only widens the loaded bar (which holds its
        // open); a quote without one (zero) keeps it; the last price stays inside.
        bigk::WidenToDay(last, dayHigh, dayLow);
        last.close = lastPrice;
        bigk::WidenToDay(last, lastPrice, lastPrice);
        last.volume = totalVolume;
        return;
    }
    // The bar is renamed after its latest day. It still falls in the same week or month, so the
    // next quote finds it again.
    last.shortLabel = GetText(txfdata::kTextMonthDay, mo, d);
    last.longLabel = date;
    last.close = lastPrice;
    bigk::WidenToDay(last, dayHigh, dayLow);
    // dayVolume is left unchanged as the base: with 1000 loaded, totals of 200 and then 250 give
    // 1200 and then 1250, not 1450.
    last.volume = totalVolume + last.dayVolume;
}

void MarketFutureBigKUI::MergeQuoteIntoMinuteBar(int32_t minutes, const std::string& date, int32_t hour,
                                                 int32_t minute, int32_t second, float price, int32_t volume)
{
    // Quotes from 14:00 on are outside the regular session and are left out of the minute bars.
    if (bars.empty() || hour > txfdata::kLastRegularHour)
        return;
    const txfsession::MinuteBarTime at = txfsession::RegularBarTime(minutes, hour, minute, second);
    if (!at.valid)
        return;
    const std::string label = GetText(txfsession::kTextHourMinute, at.hour, at.minute);
    const std::string barTime = date + " " + label;
    // The predicate tells whether a bar belongs to the quote's session, here by an equal date; the
    // after-hours screen passes its own test.
    TakeMinuteQuote(label, barTime, price, volume, [&](const FutureBigKBar& bar) {
        return bar.longLabel.size() >= txfsession::kDateLength &&
               bar.longLabel.compare(0, txfsession::kDateLength, date) == 0;
    });
}

void MarketFutureBigKUI::TakeMinuteQuote(const std::string& label, const std::string& barTime, float price,
                                         int32_t volume, const std::function<bool(const FutureBigKBar&)>& sameSession)
{
    // The member pointers tell the shared tick code which fields hold a bar's name, its own volume
    // and the session's running volume. The volume passed in is the running total, so it is
    // comparable with dayVolume and not with the volume of one bar.
    chart_tick::TakeIntervalTick(bars,
                                 { &FutureBigKBar::longLabel, &FutureBigKBar::volume, &FutureBigKBar::dayVolume },
                                 label, barTime, price, volume, sameSession);
}
