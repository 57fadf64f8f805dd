// The TXF tile: the futures feed subscription, the TXF minute history and
// K-line lists, buckets counted from 08:45 and the quote line.
#include "screens/techchart/ViewTxfUnitUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedStock.h"
#include "screens/stockchart/LiveBar.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kTxfUnauthorized = 401;
constexpr int32_t kTxfTextName = 3007, kTxfTextSymbol = 3008, kTxfTextDestination = 3009;
constexpr int32_t kTxfTextCode = 16;
constexpr int32_t kTxfTextLots = 50;
constexpr int32_t kTxfTextQuote = 114;
constexpr int32_t kTxfTextMonth = 10, kTxfTextYear = 11;
constexpr int32_t kTxfTextMonthDay = 106, kTxfTextDate = 107, kTxfTextDayKey = 108;
constexpr int32_t kTxfOpenHour = 8, kTxfOpenMinute = 45;
constexpr int32_t kTxfPreOpenMinute = 25;
constexpr int32_t kTxfFirstFullHour = 9;
constexpr int32_t kTxfLastHour = 13;
constexpr int32_t kTxfOpenSeconds = 31500; // 08:45
constexpr int32_t kTxfLastBucket = 17999;  // 13:45 less a second
constexpr int32_t kTxfFirstHourSeconds = 900; // 08:45 to 09:00

} // namespace

namespace txfbucket {

// Names a bucket by the time it ends, counted from 08:45. With 5-minute bars a tick at 09:02:30 is
// 1050 seconds in, its bucket ends at 1200, and the label is 09:05.
Label For(int32_t minutesPerBar, int32_t hour, int32_t minute, int32_t second)
{
    Label label;
    // Hours from 14 on belong to no bar. The test on the period also keeps the division below from
    // dividing by zero.
    if (hour > kTxfLastHour || minutesPerBar <= 0)
        return label;
    label.valid = true;
    const int32_t t = hour * 3600 + minute * 60 + second - kTxfOpenSeconds;
    const int32_t p = minutesPerBar * 60;
    // Ticks from 13:45 to 13:59 all join the day's last bar: 13:50 is labelled 13:45.
    if (t > kTxfLastBucket) {
        label.hour = kTxfLastHour;
        label.minute = kTxfOpenMinute;
        return label;
    }
    // A tick exactly on a boundary opens the next bucket: 08:50:00 with 5-minute bars ends at 600
    // seconds, which is 08:55.
    const int32_t end = (t / p + 1) * p;
    // From 900 seconds on the end is counted from 09:00. Hour bars therefore end at a quarter to:
    // the first ends at 3600, which gives 09:45.
    if (end >= kTxfFirstHourSeconds) {
        label.hour = (end - kTxfFirstHourSeconds) / 3600 + kTxfFirstFullHour;
        label.minute = ((end - kTxfFirstHourSeconds) % 3600) / 60;
    } else {
        label.hour = kTxfOpenHour;
        label.minute = kTxfOpenMinute + end / 60;
    }
    return label;
}

} // namespace txfbucket

ViewTxfUnitUI::ViewTxfUnitUI() = default;

ViewTxfUnitUI::~ViewTxfUnitUI() = default;

// Restart comes first and the texts are filled in after it. For a number other than kTxf only the
// name's text id is set, to 0, and the other texts stay as Restart left them. OnMessage comes back
// here to start over after a feed error.
void ViewTxfUnitUI::SetFuture(int32_t number)
{
    Restart(number);
    if (number == kTxf) {
        m_nameText = GetText(kTxfTextName);
        m_storeSymbol = GetText(kTxfTextSymbol);
        m_feedDestination = GetText(kTxfTextDestination);
        m_nameTextId = kTxfTextName;
    } else {
        m_nameTextId = 0;
    }
}

void ViewTxfUnitUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Until the pool has accepted the subscription each frame tries again, and the countdown of
    // the list requests does not run.
    if (m_subscriptionId.empty()) {
        const std::string code = GetText(kTxfTextCode, int32_t(m_nameTextId));
        if (!m_feedDestination.empty() &&
            LumenfallFutureStomp::PoolSubscribe(code, m_feedDestination, m_subscriptionId, m_feeds))
            RefreshFutureQuoteLine();
    } else {
        RunFutureCountdown(seconds);
    }
    // The index is used unchecked, so it must fit the present m_bars. The oldest bar has no bar
    // before it and passes null.
    if (const int32_t bar = TakePendingInfoBar(); bar >= 0)
        ShowBarInfo(m_bars[size_t(bar)], bar > 0 ? &m_bars[size_t(bar - 1)] : nullptr);
}

void ViewTxfUnitUI::RunFutureCountdown(float seconds)
{
    // Without a data center there is nobody to ask, so the request timers stand still.
    if (CurrentCenter())
        m_asks.Update(seconds);
}

// Tells the request chain whether a reply is to be waited for. Minute modes ask at each call; the
// day, week and month lists are requested only while empty. A list already filled is built into
// bars at once, and Ended says that nothing is on its way.
RequestChain::Outcome ViewTxfUnitUI::AskModeBars(int32_t mode)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return RequestChain::Outcome::Ended;
    const std::string tag = ClassName();
    // Relies on the minute modes coming first in the mode order, as mode also indexes
    // kModeMinutes.
    if (mode <= Minute60) {
        center->RequestTxfMinuteKHistory(kModeMinutes[mode], false, true, tag);
        return RequestChain::Outcome::Asked;
    }
    if (mode == DayMode && center->txfDailyKLine.Count() == 0) {
        center->txfDailyKLine.SetKey(GetText(kTxfTextSymbol));
        center->RequestTxfKLine(true, tag);
    } else if (mode == WeekMode && center->txfWeeklyKLine.Count() == 0) {
        center->RequestTxfWeeklyKLine(true, tag);
    } else if (mode == MonthMode && center->txfMonthlyKLine.Count() == 0) {
        center->RequestTxfMonthlyKLine(true, tag);
    } else {
        RebuildSeries();
        return RequestChain::Outcome::Ended;
    }
    return RequestChain::Outcome::Asked;
}

// Without a record, or with an empty one, the line on screen stays as it is.
void ViewTxfUnitUI::RefreshFutureQuoteLine()
{
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(m_feedDestination);
    if (!record || record->IsEmpty())
        return;
    double up = 0, down = 0, reference = 0, price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    record->GetBullBearRefPx(up, down, reference);
    record->GetMatch(price, volume, total, value3, time, bid, ask);
    tm now {};
    GetTaiwanNow(now);
    float change = float(price - reference);
    // The trial matching before the futures' open shows no change.
    if (TradingDay() && now.tm_hour == kTxfOpenHour && now.tm_min >= kTxfPreOpenMinute &&
        now.tm_min < kTxfOpenMinute)
        change = 0;
    // Red for a rise and green for a fall, as Taiwan's market shows them; white for no change,
    // which includes the trial matching.
    const char* colour = change > 0 ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff";
    const std::string quantity = GetText(kTxfTextCode, total) + GetText(kTxfTextLots);
    WriteViewer(m_realTimeViewer, { "<b>", GetText(kTxfTextQuote, colour, quantity, price), "</b>" });
}

// A hidden tile ignores its messages. What the switch leaves unhandled goes on to ViewExpUnitUI,
// quotes and futures errors among them.
void ViewTxfUnitUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const std::string& text = message.Text();
    const int32_t code = int32_t(message.p1);
    // A failed list is asked again by the shown mode's step after a while,
    // the member told of the first failure of a run only; a refused token
    // is renewed, and the fresh token asks again.
    auto tokenOrError = [&](const std::string& tag) {
        // True tells the caller to leave the bars alone: the reply brought no data, only the need
        // for a new token.
        if (code == kTxfUnauthorized) {
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, tag);
            m_asks.Refused(size_t(m_dateMode));
            return true;
        }
        // Failed runs for each failure, and its result decides whether the member sees the code.
        if (code != 0 && m_asks.Failed(size_t(m_dateMode), code))
            ShowErrorCode(code);
        if (code == 0)
            m_asks.ReplyTo(size_t(m_dateMode), 0);
        return false;
    };
    // The minute K-bar replies and their errors go on to the index tile's
    // handler: it matches them to the same store symbol.
    switch (message.id) {
    case FeedMessage::kFutureQuote:
        if (!m_subscriptionId.empty() && text == m_subscriptionId)
            RefreshFutureQuoteLine();
        break;
    case FeedMessage::kFutureError:
        // Starts the same future again from its own code text. atoi gives 0 for a text that is not
        // a number.
        SetFuture(std::atoi(m_codeText.c_str()));
        break;
    case FeedMessage::kIndexError:
        // The index feed is not ours: the futures subscription stays.
        return;
    case GameCenter::kTxfDailyKLineMessage:
    case GameCenter::kTxfWeeklyKLineMessage:
    case GameCenter::kTxfMonthlyKLineMessage: {
        // The reply of a mode left before it came is not the shown one's.
        const int32_t mode = message.id == GameCenter::kTxfDailyKLineMessage    ? DayMode
                             : message.id == GameCenter::kTxfWeeklyKLineMessage ? WeekMode
                                                                                : MonthMode;
        // The mode is tested first, so a late reply for another mode never touches the request
        // state of the shown one. The series is rebuilt only on code 0, but the message counts as
        // handled either way.
        if (mode == m_dateMode && !tokenOrError(ClassName()) && code == 0)
            RebuildSeries();
        handled = true;
        break;
    }
    case GameCenter::kTxfMinuteKHistoryMessage:
        // Its bars come as the store's messages; only a failure comes here.
        if (code > 0 && m_dateMode <= Minute60)
            tokenOrError(std::string());
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        ViewExpUnitUI::OnMessage(message, handled);
}

// Bars.

void ViewTxfUnitUI::BuildMinuteBars()
{
    // False means that there are no bars to work on, and neither the amounts nor the last tick are
    // touched.
    if (!BuildStoreMinuteBars())
        return;
    for (ChartBar& bar : m_bars)
        bar.amount = 0;
    ApplyLastTick();
}

// Builds the series from the daily (0), weekly (1) or monthly (2) list, then merges the latest
// match into it. The old bars go even when the list is empty; only a missing data center leaves
// them.
void ViewTxfUnitUI::BuildTxfListBars(int32_t list)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const RecordList<GameCenter::TXFCandleData>& records =
        list == 0 ? center->txfDailyKLine : list == 1 ? center->txfWeeklyKLine : center->txfMonthlyKLine;
    const size_t count = records.Count();
    m_bars.clear();
    if (count == 0)
        return;
    // Kept and pushed lists may run either way round: the series runs
    // oldest first either way.
    RefPtr<GameCenter::TXFCandleData> first = records.At(0), last = records.At(count - 1);
    // Dates written year first with fixed digits compare as text in the order of time. If either
    // end is missing, or there is just one record, the list is read as it stands.
    const bool newestFirst = first && last && first->date > last->date;
    m_bars.reserve(count + 1);
    int32_t lastMonth = 0, lastYear = 0;
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::TXFCandleData> record = records.At(newestFirst ? count - 1 - i : i);
        if (!record)
            continue;
        // Zeros remain for whatever part of the date cannot be read.
        int year = 0, month = 0, day = 0;
        std::sscanf(record->date.c_str(), "%04d%02d%02d", &year, &month, &day);
        ChartBar bar;
        bar.dateKey = record->date;
        bar.shortLabel = GetText(kTxfTextMonthDay, month, day);
        bar.dateText = bar.dateText2 = GetText(kTxfTextDate, year, month, day);
        // Daily and weekly bars mark each new month, with a new year taking its place: December to
        // January shows the year. The first bar gets its month, as lastMonth starts at 0. Monthly
        // bars mark new years only, so their first bar has no label.
        if (list < 2) {
            if (lastYear > 0 && year != lastYear)
                bar.axisLabel = GetText(kTxfTextYear, year, 0);
            else if (month != lastMonth)
                bar.axisLabel = GetText(kTxfTextMonth, month);
        } else if (lastYear > 0 && year != lastYear) {
            bar.axisLabel = GetText(kTxfTextYear, year, 0);
        }
        // Set from bars actually added; a missing record above leaves the comparison with the last
        // real one.
        lastMonth = month;
        lastYear = year;
        livebar::TakeCandle(bar, *record);
        m_bars.push_back(std::move(bar));
    }
    ApplyLastTick();
}

void ViewTxfUnitUI::BuildDailyBars() { BuildTxfListBars(0); }

void ViewTxfUnitUI::BuildWeeklyBars() { BuildTxfListBars(1); }

void ViewTxfUnitUI::BuildMonthlyBars() { BuildTxfListBars(2); }

// Merges the latest match into the newest end of the series. The bars must be built first: on an
// empty series it does nothing, and MergeMinuteTick relies on that when it takes the last bar.
// Before 08:45 the lists stand as they came.
void ViewTxfUnitUI::ApplyLastTick()
{
    if (m_bars.empty() || !IsNowAtOrAfter(kTxfOpenHour, kTxfOpenMinute))
        return;
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(m_feedDestination);
    if (!record)
        return;
    double price = 0, open = 0, high = 0, low = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    // The fourth value, which the quote line ignores, becomes the open of the period's bar here.
    record->GetMatch(price, volume, total, open, time, bid, ask);
    record->GetDayHighLow(high, low);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The time holds date and time in one run of 14 digits: 20240105093015 is 5 January 2024,
    // 09:30:15.
    std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second);
    const std::string date = GetText(kTxfTextDate, year, month, day);
    // Minute modes need the time of day to find their bucket; the longer ones take the day's open,
    // high, low and total as one quote.
    if (m_dateMode >= Minute1 && m_dateMode <= Minute60) {
        MergeMinuteTick(kModeMinutes[m_dateMode], date, hour, minute, second, float(price), total);
        return;
    }
    PeriodQuote quote;
    quote.month = month;
    quote.day = day;
    quote.date = date;
    quote.dayKey = GetText(kTxfTextDayKey, year, month, day);
    quote.open = float(open);
    quote.close = float(price);
    quote.high = float(high);
    quote.low = float(low);
    quote.volume = total;
    MergePeriodQuote(quote);
}

// The volume passed in is the day's running total, so a bar's own volume is a difference: with
// 5000 kept in the bar before and 5120 now, this bar has 120.
void ViewTxfUnitUI::MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute,
                                    int32_t second, float price, int32_t volume)
{
    const txfbucket::Label bucket = txfbucket::For(period, hour, minute, second);
    if (!bucket.valid)
        return;
    // Has to run before the bars below are looked up: it can add a bar, and a reference into
    // m_bars taken earlier might then no longer hold.
    const bool opened = TakeMinuteTick(date, bucket.hour, bucket.minute, price);
    const ChartBar* before = BarBeforeNewest();
    ChartBar& bar = m_bars.back();
    // The running total is kept with each tick, because the next bar subtracts it to get its own
    // volume.
    bar.rawVolume = volume;
    // A bar after one of its own day counts from that bar's total; the day's
    // first bar keeps the total it opened with.
    if (before && SameDay(*before, date))
        bar.volume = volume - before->rawVolume;
    else if (opened)
        bar.volume = volume;
}

// The stock tile's volume again, not the index's amount.

void ViewTxfUnitUI::ShowBarInfo(const ChartBar& bar, const ChartBar* previous)
{
    // Calls ViewUnitUI by name to pass over the version of ViewExpUnitUI, the class between them.
    ViewUnitUI::ShowBarInfo(bar, previous);
}

void ViewTxfUnitUI::ComputeScales()
{
    ViewUnitUI::ComputeScales();
    // Set after the base call, so that whatever it works out for the funds is replaced by an empty
    // range.
    m_fundsTop = m_fundsBottom = 0;
}

void ViewTxfUnitUI::PaintIndicatorPane(VisualComponent* panel) { ViewUnitUI::PaintIndicatorPane(panel); }
