// The market overview's data flow: the frame update with its countdowns,
// feed slots and row subscriptions, the refresh policy of the periodic
// requests, and the messages that turn replies and feed updates into
// panel refreshes.
#include "screens/market/MarketUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketIndexColumn.h"

#include "datacenter/GameCenter.h"
#include "engine/core/Clock.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedStock.h"
#include "ui/UIMessage.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// This result leads to a new data token; other failures only set a retry timer.
constexpr int32_t kUnauthorized = 401;
using marketdraw::kMarketSymbolText;
constexpr int32_t kVolumeRankingMessage = 222;
// Periods and delays are in seconds, counted down by the frame time that Update receives.
constexpr float kPeriod = 30;
constexpr float kRetry = 5;
constexpr float kRealMarksPeriod = 60;
constexpr float kSortPeriod = 1;
constexpr float kStoppedClockSortWait = 2 * kSortPeriod;
// A short delay lets a burst of quote updates end in one refill of the list instead of one for
// each message.
constexpr float kSoon = 0.1f;
// Re-arm values after a token reply or the daily reset (request timers).
constexpr float kReArmSectorLong = 0.15f;
// The delays differ, so the first requests are spread between 0.15 and 0.5 seconds instead of
// leaving in one frame.
constexpr float kReArmWeightSymbols = 0.25f;
constexpr float kReArmMoneyFlow = 0.15f;
constexpr float kReArmFuturesRanking = 0.5f;
constexpr float kReArmCorporate = 0.2f;
constexpr float kReArmUpDown = 0.3f;
const char* const kTxfQuoteSymbol = "100001";
const char* const kTxfBarsSymbol = "100002";

// The sector panel's rows and the breadth panel's bars and trend as they
// are drawn: the replies asked again every half minute mostly bring the
// same figures, and mark a redraw only when these changed.
std::vector<std::tuple<std::string, float, float, float, float>> SectorFigures(
    const std::vector<market::SectorRow>& rows)
{
    // The figures are copied, so a snapshot taken before a reply stays unchanged while the rows
    // are rebuilt and can be compared afterwards.
    std::vector<std::tuple<std::string, float, float, float, float>> figures;
    figures.reserve(rows.size());
    for (const market::SectorRow& row : rows)
        figures.emplace_back(row.name, row.netAmount, row.second, row.third, row.fourth);
    return figures;
}

std::vector<std::pair<int32_t, int32_t>> BucketFigures(const std::vector<market::BucketCount>& buckets)
{
    std::vector<std::pair<int32_t, int32_t>> figures;
    figures.reserve(buckets.size());
    for (const market::BucketCount& bucket : buckets)
        figures.emplace_back(bucket.bucket, bucket.count);
    return figures;
}

} // namespace

bool MarketUI::ShouldRefresh(Stamp stamp, bool quiet) const
{
    // Decides whether a periodic request is worth sending. In the session of a trading day it
    // always is. A quiet request is held back in the opening auction and the pre-open period. At
    // other times it goes out only while no reply has been stamped, so one success ends the asking
    // until ReArm clears the stamp.
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay) {
        tm now {};
        GetTaiwanNow(now);
        if (IsTradingSession(now))
            return true;
        if (quiet && (IsOpeningAuction(now) || IsPreOpenPeriod(now)))
            return false;
    }
    return m_stamps[stamp].empty();
}

void MarketUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    RunTimers(seconds);
    RunSlots();

    // Subscribes the rows that have no id. The walk goes on while subscriptions succeed and stops
    // at the first row left without an id; that row and those behind it are tried again in the
    // next frame.
    for (market::FuturesRow& row : m_futuresRows) {
        if (!row.id.empty())
            continue;
        if (LumenfallFutureStomp::PoolSubscribe(row.feedSymbol, row.destination, row.id, m_feeds)) {
            // The row is filled at once from the subscription, without waiting for the next quote
            // message.
            RefreshFuturesRow(row);
            m_timers[TimerFuturesRefresh] = kSoon;
        }
        if (row.id.empty())
            break;
    }
    for (market::WeightRow& row : m_weightRows) {
        if (!row.id.empty())
            continue;
        if (LumenfallStockStomp::PoolSubscribe(row.symbol, row.id, m_feeds))
            RefreshWeightRow(row);
        if (row.id.empty())
            break;
    }

    if (CountDown(m_timers[TimerFuturesRefresh], seconds))
        FillFuturesList();
    if (CountDown(m_timers[TimerFuturesSort], seconds)) {
        if (!m_futuresRows.empty()) {
            // Largest volume first. Rows of equal volume may change places, as std::sort does not
            // keep their order.
            std::sort(m_futuresRows.begin(), m_futuresRows.end(),
                      [](const market::FuturesRow& a, const market::FuturesRow& b) { return a.volume > b.volume; });
            FillFuturesList();
        }
        m_timers[TimerFuturesSort] = kSortPeriod;
    }
    // The weight rows turn over as the clock's second turns, so the page
    // and a detached window opened at another moment list them alike; a
    // clock that stands still sorts once a second of frames.
    const time_t second = ClockNow();
    // While the clock runs, each new second sorts and sets the count back to 2 seconds, so the
    // count does not run out. If the clock stops, the count ends after 2 seconds and then sorts
    // every second.
    const bool ticked = second != m_weightSortSecond;
    if (CountDown(m_timers[TimerWeightSort], seconds) || ticked) {
        SortWeightRows();
        m_weightSortSecond = second;
        // After a turn of the clock the frames' count waits past the next
        // turn: it never sorts between two in one window only.
        m_timers[TimerWeightSort] = ticked ? kStoppedClockSortWait : kSortPeriod;
    }
}

void MarketUI::RunTimers(float seconds)
{
    GameCenter* center = CurrentCenter();
    GameCenter* main = MainCenter();
    const std::string tag = ClassName();
    float* t = m_timers;

    if (CountDown(t[TimerRealMarks], seconds)) {
        tm now {};
        GetTaiwanNow(now);
        // The marks show from 09:00 through 13:29 on a trading day. A label's hint keeps its text,
        // so the caption can be emptied and restored.
        const bool live = main && main->isTradingDay && CompareHourMinute(now, 9, 0) >= 0 &&
                          CompareHourMinute(now, 13, 29) <= 0;
        for (VCLabel* label : m_realLabels)
            if (label)
                label->Caption = live ? label->Hint : std::string();
        t[TimerRealMarks] = kRealMarksPeriod;
    }
    // Without a data center the request timers below are not counted down at all; they go on from
    // where they stood once there is one.
    if (!center)
        return;
    m_sectors.Update(seconds);
    if (CountDown(t[TimerWeightSymbols], seconds)) {
        // Without the codes they are requested, and the reply builds the rows. With the codes
        // already held the rows are built directly.
        if (center->etf0050Codes.empty())
            center->RequestEtf0050Codes(false, tag);
        else
            BuildWeightRows();
    }
    if (CountDown(t[TimerMoneyFlow], seconds)) {
        if (ShouldRefresh(StampMoneyFlow, false))
            center->RequestMoneyFlow(false, tag);
        // Set again even when no request was sent, so the conditions are looked at anew every half
        // minute.
        t[TimerMoneyFlow] = kPeriod;
    }
    if (CountDown(t[TimerFuturesRanking], seconds)) {
        center->RequestStockFuturesVolumeRanking(false, tag);
        tm now {};
        GetTaiwanNow(now);
        // The ranking repeats only from 08:45 through 13:45 of a trading day. Outside those hours
        // it is asked once, and the timer waits for ReArm or a failed reply to set it.
        if (main && main->isTradingDay && CompareHourMinute(now, 8, 45) >= 0 && CompareHourMinute(now, 13, 45) <= 0)
            t[TimerFuturesRanking] = kPeriod;
    }
    if (CountDown(t[TimerCorporate], seconds)) {
        // The list holds the market's rows only while keyed by its symbol:
        // a stock page fills it with that stock's.
        const std::string symbol = GetText(kMarketSymbolText);
        bool held = false;
        {
            // The lock covers the test and the new key together, so the list cannot change between
            // them. It ends with this block, and the label update and the request run without it.
            RefMutexLock lock(center->corporateData2.mutex());
            held = center->corporateData2.Count() > 0 && center->corporateData2.Key() == symbol;
            // The reply is taken only while the list is keyed by its symbol.
            if (!held)
                center->corporateData2.SetKey(symbol);
        }
        if (held)
            UpdateInstitutionalLabels();
        else
            center->RequestCorporateData(symbol, 1, false, false, tag);
    }
    if (CountDown(t[TimerMarketCorporate], seconds)) {
        if (center->marketCorporateData.Count() == 0)
            center->RequestMarketCorporateData(false, tag);
        else
            UpdateInstitutionalLabels();
    }
    if (CountDown(t[TimerUpDown], seconds)) {
        if (ShouldRefresh(StampUpDown, true))
            center->RequestUpDownCount(false, tag);
        t[TimerUpDown] = kPeriod;
    }
}

std::vector<RequestChain::Step> MarketUI::SectorSteps()
{
    using Outcome = RequestChain::Outcome;
    // Fired only from RunTimers, with a data center.
    return {
        { GameCenter::kSectorLongRankingMessage,
          [this] {
              // The step arms itself for the next period whether or not it asked, which keeps the
              // chain repeating. When it did not ask, the round ends here and the short ranking is
              // not requested.
              const bool asked = ShouldRefresh(StampSector, true);
              if (asked)
                  CurrentCenter()->RequestMainSectorLongRanking(false, ClassName());
              m_sectors.Arm(SectorLongStep, kPeriod);
              return asked ? Outcome::Asked : Outcome::Ended;
          },
          RequestChain::kFollowing, kSoon },
        { GameCenter::kSectorShortRankingMessage,
          [this] {
              // No refresh test is needed here: this step follows a long ranking that has already
              // passed it.
              CurrentCenter()->RequestMainSectorShortRanking(false, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
    };
}

void MarketUI::RunSlots()
{
    NydraExponentStompClient* index = GetNydraExponentStompClient();
    for (int32_t s = 0; s < kSlots; ++s) {
        market::FeedSlot& slot = m_slots[s];
        // A filled id means the slot is subscribed, so calling this in every frame only picks up
        // slots that are new or were emptied by an error or the daily reset.
        if (!slot.id.empty())
            continue;
        switch (s) {
        case SlotTxfQuote:
            if (LumenfallFutureStomp::PoolSubscribe(kTxfQuoteSymbol, slot.destination, slot.id, m_feeds))
                UpdateTXFViewer();
            break;
        case SlotTxfBars:
            if (LumenfallFutureStomp::PoolSubscribe(kTxfBarsSymbol, slot.destination, slot.id, m_feeds))
                BuildTXFSeries();
            break;
        default:
            // The index slots wait until there is a client. The subscription fills the slot's id
            // first, and OnIndexTopic then finds the slot by it and draws what is already held.
            if (index && index->SubscribeLocked(slot.destination, slot.id))
                OnIndexTopic(slot.id);
            break;
        }
    }
}

void MarketUI::SetStamp(Stamp stamp)
{
    tm now {};
    GetTaiwanNow(now);
    // The time is appended, so the old stamp must go first. ShouldRefresh looks only at whether
    // the stamp is empty.
    m_stamps[stamp].clear();
    AppendDateTime(m_stamps[stamp], now);
}

void MarketUI::RenewToken()
{
    // No retry is armed along with this: a successful token reply calls ReArm, which starts the
    // requests again.
    if (GameCenter* center = CurrentCenter())
        center->RequestDataToken(true, std::string());
}

void MarketUI::ReArm()
{
    m_sectors.Start(SectorLongStep, kReArmSectorLong);
    m_timers[TimerWeightSymbols] = kReArmWeightSymbols;
    m_timers[TimerMoneyFlow] = kReArmMoneyFlow;
    m_timers[TimerFuturesRanking] = kReArmFuturesRanking;
    m_timers[TimerCorporate] = kReArmCorporate;
    m_timers[TimerMarketCorporate] = kReArmCorporate;
    m_timers[TimerUpDown] = kReArmUpDown;
    // Empty stamps let each request go out again outside the session, where a stamp would hold it
    // back.
    for (std::string& stamp : m_stamps)
        stamp.clear();
}

void MarketUI::ReplyFailed(int32_t result, Timer retry)
{
    if (result == kUnauthorized)
        RenewToken();
    else
        m_timers[retry] = kRetry;
}

void MarketUI::ReplyFailed(int32_t result, SectorStep retry)
{
    if (result == kUnauthorized)
        RenewToken();
    else
        m_sectors.Arm(retry, kRetry);
}

void MarketUI::OnMessage(UIMessage& message, bool& handled)
{
    // While the screen is hidden a message ends here and does not reach CustomUI either.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    const std::string& id = message.Text();
    // A reply: success runs `done`, failure renews the token or retries.
    // `retry` is a Timer or a SectorStep.
    auto reply = [&](auto retry, bool consumed, auto done) {
        if (result == 0)
            done();
        else
            ReplyFailed(result, retry);
        // A reply that is not consumed also goes on to CustomUI::OnMessage at the end.
        if (consumed)
            handled = true;
    };
    const auto sectorsShown = [this] {
        // The visible range and the sort order belong to the snapshot, because a change in either
        // alters the panel even when the figures are the same.
        return std::make_tuple(SectorFigures(m_sectorRows), m_sectorFirst, m_sectorLast, SortedBy());
    };
    const auto breadthShown = [this] {
        std::vector<std::vector<int32_t>> series;
        for (int32_t k = 0; k < market::BreadthTrend::kSeries; ++k)
            series.push_back(m_trend.SeriesAt(k));
        return std::make_tuple(BucketFigures(m_buckets), m_bucketMax, std::move(series), m_trend.Scale());
    };
    switch (message.id) {
    case FeedMessage::kFutureQuote:
        // The TXF quote has its own viewer, but its update also refreshes the futures list.
        if (!id.empty() && id == m_slots[SlotTxfQuote].id) {
            UpdateTXFViewer();
            m_timers[TimerFuturesRefresh] = kSoon;
        } else {
            bool matched = false;
            // The loop does not stop at the first match, so rows that share a subscription are all
            // refreshed.
            for (market::FuturesRow& row : m_futuresRows)
                if (!id.empty() && row.id == id) {
                    RefreshFuturesRow(row);
                    matched = true;
                }
            if (matched)
                m_timers[TimerFuturesRefresh] = kSoon;
        }
        break;
    case FeedMessage::kFutureBars:
    case FeedMessage::kFutureError:
        market::TakeTxfFeedMessage(message.id, id, m_slots[SlotTxfQuote], m_slots[SlotTxfBars],
                                   [this] { BuildTXFSeries(); });
        // The shared handler empties only the two TXF slots. The rows hang on the same feed, so
        // their ids are emptied here, and Update subscribes them again.
        if (message.id == FeedMessage::kFutureError)
            for (market::FuturesRow& row : m_futuresRows)
                row.id.clear();
        break;
    case QuoteMessage::kQuote:
        for (market::WeightRow& row : m_weightRows)
            if (!id.empty() && row.id == id)
                RefreshWeightRow(row);
        break;
    case FeedMessage::kStockError:
        LumenfallStockStomp::PoolForgetSymbols(m_feeds);
        for (market::WeightRow& row : m_weightRows)
            row.id.clear();
        break;
    case FeedMessage::kIndex: OnIndexTopic(id); break;
    case FeedMessage::kIndexError:
        // Only the four index slots are emptied; the TXF slots belong to the futures feed and keep
        // their ids.
        for (Slot s : { SlotTse, SlotOtc, SlotTseContribution, SlotOtcContribution })
            m_slots[s].id.clear();
        break;
    // This reply brings only the result. The three amounts come as messages of their own, handled
    // below.
    case GameCenter::kMoneyFlowMessage: reply(TimerMoneyFlow, false, [this] { SetStamp(StampMoneyFlow); }); break;
    case GameCenter::kMoneyFlowValueMessages[0]:
    case GameCenter::kMoneyFlowValueMessages[1]:
    case GameCenter::kMoneyFlowValueMessages[2]: {
        // The position comes from the distance to the first id, so the three ids must follow one
        // another without a gap. In these messages p1 carries the amount, not a result code.
        const int32_t k = message.id - GameCenter::kMoneyFlowValueMessages[0];
        if (VCLabel* label = m_netFlowLabels[k]) {
            RedrawWhenChanged redraw([label] { return label->Caption; });
            label->Caption = PrintfText("%.02f", double(GameCenter::MoneyFlowValue(message.p1)));
        }
        handled = true;
        break;
    }
    case GameCenter::kSectorLongRankingMessage:
        reply(SectorLongStep, true, [this] { m_sectors.ReplyTo(SectorLongStep, 0); });
        break;
    case GameCenter::kSectorShortRankingMessage: {
        // The guard must stand before the reply is handled, so that it knows the figures shown
        // until then.
        RedrawWhenChanged redraw(sectorsShown);
        // Only the short ranking's reply builds the rows and sets the stamp, so a round that ends
        // after the long ranking does not count as done.
        reply(SectorShortStep, true, [this] {
            BuildSectorRows();
            SetStamp(StampSector);
        });
        break;
    }
    case GameCenter::kEtf0050CodesMessage: reply(TimerWeightSymbols, true, [this] { BuildWeightRows(); }); break;
    case GameCenter::kUpDownCountMessage:
        // Asked again by its timer: the member hears of an outage once.
        if (result == 0) {
            // A success ends the outage, so the next failure is told again: failure, failure,
            // success, failure shows the first and the last. An expired token changes nothing
            // here, as it is renewed silently.
            m_upDownFailureTold = false;
        } else if (result != kUnauthorized && !m_upDownFailureTold) {
            m_upDownFailureTold = true;
            ShowErrorCode(result);
        }
        {
            RedrawWhenChanged redraw(breadthShown);
            reply(TimerUpDown, true, [this] {
                BuildUpDownBuckets();
                // The trend line is asked for only after the counts have arrived. It has no timer
                // of its own: if it fails, TimerUpDown is armed, which begins again with the
                // counts.
                if (GameCenter* center = CurrentCenter())
                    center->RequestUpDownTrendline(ClassName(), false);
                SetStamp(StampUpDown);
            });
        }
        break;
    case GameCenter::kUpDownTrendlineMessage: {
        RedrawWhenChanged redraw(breadthShown);
        reply(TimerUpDown, true, [this] {
            BuildUpDownData();
            SetStamp(StampUpDown);
        });
        break;
    }
    case GameCenter::kCorporateMessage: reply(TimerCorporate, true, [this] { UpdateInstitutionalLabels(); }); break;
    case GameCenter::kMarketCorporateMessage:
        reply(TimerMarketCorporate, false, [this] { UpdateInstitutionalLabels(); });
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            ReArm();
        break;
    case kVolumeRankingMessage: reply(TimerFuturesRanking, true, [this] { BuildFuturesRows(); }); break;
    case UIMessageId::DailyReset:
        // The weight rows are dropped whole and built again through the timer that ReArm sets. The
        // futures rows stay on the list and lose only their ids, so Update subscribes them anew.
        EmptyIds();
        m_weightRows.clear();
        m_buckets.clear();
        for (market::FuturesRow& row : m_futuresRows)
            row.id.clear();
        ReArm();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
