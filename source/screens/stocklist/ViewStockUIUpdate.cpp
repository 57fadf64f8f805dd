/*
 * Keeps the stock list live: each frame it takes out missing feed subscriptions, collects codes
 * into batched requests and runs the delayed sort and filter, and between frames it applies feed
 * messages and request replies to the rows. An empty subscription id is the shared signal that a
 * row or warning topic must subscribe, so closed feeds, silent feeds and resets only clear ids and
 * leave the rest to the next Update. Codes travel from UpdateRows through sellBuyCodes and
 * minuteBarCodes to RunRequestTimers, which must run after it in the same frame. Replies come back
 * through OnMessage, which hands them to the On and Apply methods or asks for a new token when the
 * old one expired.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/core/Clock.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/display/Redraw.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"

#include <cstdio>

namespace {

// Messages the list handles.
enum : int32_t {
    MsgTablesChanged = 35,
    MsgQuote = 45,
    MsgQuoteFeedClosed = 48,
    MsgTopic = 63,
    MsgTopicFeedClosed = 64,
    MsgDataToken = 186,
    MsgBondMatch = 203,
    // Sent by OnSellBuyBatch once its records are applied; the switch in OnMessage has no case for
    // it.
    MsgSellBuyApplied = 205,
    MsgSellBuyBatch = 214,
    MsgMinuteBars = 217,
    MsgDisciplineToken = 250,
    MsgHighLowMatch = 256,
    MsgVoxaToken = 280,
    MsgPowerMatch = 285,
    MsgLongShortMatch = 286,
    MsgGradeMatch = 298,
    MsgQuomRanking = 305,
    MsgDailyReset = 358,
};
// A reply with this result leads to a token request instead of an error message, as long as there
// is a center to ask.
constexpr int32_t kResultExpired = 401;

// Applies to quotes and signal topics alike: a subscription that has delivered nothing for longer
// than this is given up and taken out again.
constexpr float kSilentSeconds = 10;
constexpr float kRowMinuteBarPeriod = 60;
constexpr float kRowSellBuyDelay = 0.1f;
constexpr float kSellBuyPeriod = 10;
// Reaching this many waiting codes sends the request at once, without waiting for kSellBuyPeriod.
constexpr size_t kSellBuyBatch = 20;
// Also sizes the node cap in OnMinuteBars, so the largest request and the largest accepted reply
// change together.
constexpr size_t kMinuteBarBatch = 50;
constexpr float kMinuteBarNextBatch = 1;
constexpr float kMinuteBarPeriod = 60;
constexpr float kMatchPeriod = 60;
constexpr float kChainStep = 0.1f;
constexpr float kChainRetry = 5;
constexpr float kRefreshDelay = 0.5f;
constexpr int32_t kBondMatchSlot = 4;
constexpr int32_t kTextWarningSuffix = 78;
constexpr const char* kTag = "ViewStockUI";
constexpr const char* kMinuteBarsKey = "mks";
// A minute bar has nine members; a stock's element holds its symbol and a
// bar for each minute of the day at most.
constexpr size_t kMinuteBarCells = 12;
// Each minute counts 12 cells for the bar's members and one more for the bar itself, so 100
// minutes would allow 2 + 100 * 13 = 1302 cells.
constexpr size_t kMinuteBarsElementCells = 2 + GameCenter::kDayMinutes * (kMinuteBarCells + 1);
// A warning topic's element: "stockNo" and "time".
constexpr size_t kWarningCells = 4;
// The periodic requests run from the session's open to a little after its
// close, Taiwan time.
constexpr int kRequestsFromHour = 9, kRequestsFromMinute = 0;
constexpr int kRequestsUntilHour = 13, kRequestsUntilMinute = 35;
// Grade strategies 907 to 910 are grades 1 to 4.
constexpr int32_t kFirstGradeStrategy = 907;
constexpr int32_t kLastGradeStrategy = 910;

// A row's change held back by `held` draws the window only when the row is on
// screen; an off-screen row's is dropped.
void PassIfOnScreen(RedrawCapture& held, bool onScreen)
{
    // Take comes first on purpose: it removes the held mark even for an off-screen row. With the
    // tests swapped, that mark would stay held and could be passed on by the next on-screen row in
    // the same loop.
    if (held.Take() && onScreen)
        held.Pass();
}

} // namespace

// Asks the main center, not the current one, whether today is a trading day. Without a main center
// the answer is false, which stops the repeating requests that depend on it.
bool ViewStockUI::InTradingHours() const
{
    GameCenter* main = MainCenter();
    return main && main->isTradingDay && IsNowAtOrAfter(kRequestsFromHour, kRequestsFromMinute) &&
           IsNowAtOrBefore(kRequestsUntilHour, kRequestsUntilMinute);
}

// -- frame update

void ViewStockUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (keyRepeatCountdown > 0)
        keyRepeatCountdown -= seconds;
    // Trimming runs before UpdateRows so that holds no row or warning topic needs are dropped
    // before new ones are taken out.
    if (m_trimFeeds) {
        m_trimFeeds = false;
        KeepShownFeeds();
    }
    UpdateRows(seconds);
    RunRequestTimers(seconds);
}

// Schedules a sort when a quote moves the row across the line between no volume and some volume,
// because the sort rules place those two kinds apart. A sort already pending is left to run on its
// own time, so a burst of first trades ends in one sort instead of pushing it back.
void ViewStockUI::RefreshRowFromFeed(MyStockInfo& row)
{
    const bool traded = row.volume > 0;
    row.RefreshFromFeed();
    if (m_groupRows && (row.volume > 0) != traded && sortTimer <= 0)
        sortTimer = kSortDelay;
}

// Walks the rows once per frame. A row without a quote subscription only tries to get one; its
// timers and signal topics wait until a later frame, when the id is set and the exchange is known.
// The walk ends early when a sell and buy batch fills up, and the rows after that point do not
// have their timers advanced in this frame.
void ViewStockUI::UpdateRows(float seconds)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        MyStockInfo& row = *m_rows[i];
        bool stop = false;
        if (row.feedSubscription.empty()) {
            std::string id;
            if (LumenfallStockStomp::PoolSubscribe(row.code, id, m_feeds)) {
                RefreshRowFromFeed(row);
                // A fresh subscription also queues the stock for its sell and buy totals after a
                // tenth of a second, just as an arriving quote does.
                row.refreshCountdown = kRowSellBuyDelay;
            }
            row.feedSubscription = id;
        } else if (!row.exchange.empty()) {
            if (CountDown(row.minuteBarCountdown, seconds)) {
                // Bars are requested once at any hour so that the chart can fill; after they have
                // loaded, the repeat every 60 seconds is limited to trading hours.
                if (!row.minuteBarsLoaded || InTradingHours())
                    minuteBarCodes.insert(row.code);
                row.minuteBarCountdown = kRowMinuteBarPeriod;
            }
            if (CountDown(row.refreshCountdown, seconds)) {
                // The container is a set of codes, so a stock that is quoted several times before
                // the batch leaves takes up one place.
                sellBuyCodes.insert(row.code);
                if (sellBuyCodes.size() >= kSellBuyBatch) {
                    // The batch goes out in this frame; the other rows wait.
                    sellBuyTimer = seconds;
                    stop = true;
                }
            }
            if (!stop) {
                // Gathers the three signal topics by reference so one loop can serve them;
                // assigning to a slot writes straight into the row. The kind picks the setter: 0
                // for long-short content, 1 for the first signal text, 2 for the second.
                struct Slot {
                    std::string& topic;
                    std::string& subscription;
                    float& timer;
                    int kind;
                } slots[] = { { row.longShortTopic, row.longShortSubscription, row.longShortRefreshTimer, 0 },
                              { row.kamaTopic, row.kamaSubscription, row.kamaRefreshTimer, 1 },
                              { row.scoringTopic, row.scoringSubscription, row.scoringRefreshTimer, 2 } };
                for (Slot& slot : slots) {
                    // A slot without a topic has nothing to subscribe to, and one with an id is
                    // already subscribed.
                    if (slot.topic.empty() || !slot.subscription.empty())
                        continue;
                    std::string id;
                    if (PlendorStomp::PoolSubscribe(slot.topic, id, m_feeds)) {
                        slot.subscription = id;
                        std::string text;
                        // The last message the feed holds is applied at once, so the row need not
                        // wait for the topic's next one.
                        if (CopyText(PlendorStomp::GetLastMessage(slot.topic), text, slot.kind == 0)) {
                            if (slot.kind == 0)
                                row.ApplySignalContent(text);
                            else if (slot.kind == 1)
                                row.SetSignalText(text);
                            else
                                row.SetSecondSignalText(text);
                        }
                    }
                    // The silence timer restarts with each attempt, which gives a new subscription
                    // the full ten seconds before `watch` gives up on it.
                    slot.timer = 0;
                }
            }
        }
        if (stop)
            break;
        // Silence checks.
        if (!row.feedSubscription.empty() && !row.quoteRefreshed) {
            row.feedIdleSeconds += seconds;
            if (row.feedIdleSeconds > kSilentSeconds) {
                // Clearing the id sends the row back to the subscribing branch in the next frame.
                row.feedSubscription.clear();
                row.feedIdleSeconds = 0;
            }
        }
        auto watch = [seconds](std::string& subscription, bool received, float& timer) {
            if (subscription.empty() || received)
                return;
            // Time is counted only while a subscription exists and has delivered nothing; the
            // first message received ends the check for that topic.
            timer += seconds;
            if (timer > kSilentSeconds)
                subscription.clear();
        };
        watch(row.longShortSubscription, row.longShortReceived, row.longShortRefreshTimer);
        watch(row.kamaSubscription, row.kamaReceived, row.kamaRefreshTimer);
        watch(row.scoringSubscription, row.scoringReceived, row.scoringRefreshTimer);
    }
}

// Fires whatever falls due in this frame, after UpdateRows has added its codes. The sort runs
// before the filter when both are due, so the filter works on the new order.
void ViewStockUI::RunRequestTimers(float seconds)
{
    GameCenter* center = CurrentCenter();
    if (CountDown(sellBuyTimer, seconds)) {
        // Without a center the codes stay in the set and are tried again when the next period
        // ends.
        if (!sellBuyCodes.empty() && center) {
            center->RequestSellBuyList(std::vector<std::string>(sellBuyCodes.begin(), sellBuyCodes.end()), false, kTag);
            sellBuyCodes.clear();
        }
        sellBuyTimer = kSellBuyPeriod;
    }
    if (CountDown(minuteBarTimer, seconds)) {
        std::vector<std::string> batch;
        // A long queue is drained in steps: 120 codes go out as 50, then 50 a second later, then
        // 20 a second after that, and only then does the 60 second period return.
        if (minuteBarCodes.size() >= kMinuteBarBatch) {
            auto end = minuteBarCodes.begin();
            std::advance(end, kMinuteBarBatch);
            batch.assign(minuteBarCodes.begin(), end);
            minuteBarCodes.erase(minuteBarCodes.begin(), end);
            minuteBarTimer = kMinuteBarNextBatch;
        } else {
            batch.assign(minuteBarCodes.begin(), minuteBarCodes.end());
            minuteBarCodes.clear();
            minuteBarTimer = kMinuteBarPeriod;
        }
        if (!batch.empty() && center)
            center->RequestMinuteBarsOfSymbols(batch, kTag, false);
    }
    // With no bond symbols the timer is not even counted down, so the wait picks up where it stood
    // once there are some.
    if (!bondSymbols.empty() && CountDown(bondMatchTimer, seconds)) {
        if (center)
            center->RequestMatchList(m_bondSymbolList, kBondMatchSlot, false, kTag);
        // In trading hours the next request is a minute away; outside them the timer is left at 0
        // instead of being armed again.
        bondMatchTimer = InTradingHours() ? kMatchPeriod : 0;
    }
    matchChain.Update(seconds);
    for (auto& topic : m_warningTopics) {
        if (!topic->subscription.empty())
            continue;
        std::string id;
        if (!PlendorStomp::PoolSubscribe(topic->topic, id, m_feeds))
            continue;
        topic->subscription = id;
        std::string text;
        if (CopyText(PlendorStomp::GetLastMessage(topic->topic), text, false))
            topic->ApplyContent(text);
    }
    // The flag gathers the topic messages that arrive between two frames into a single rebuild of
    // all rows.
    if (warningsDirty) {
        warningsDirty = false;
        for (auto& row : m_rows)
            BuildWarnings(*row);
    }
    if (CountDown(sortTimer, seconds))
        SortRows();
    if (CountDown(refreshTimer, seconds)) {
        // The filter follows the quotes: the list is drawn again only when
        // it moved a row or the scroll range.
        RedrawWhenChanged redraw([this] { return RowPlaces(); });
        // Holds back the marks made while filtering. Being declared after `redraw`, it is
        // destroyed first, so the comparison of places happens once the holding has ended.
        RedrawCapture held;
        ApplyFilter();
    }
}

// Describes the chain of match requests: power, long-short, then grade, each named by the message
// that answers it. A step ends without asking when there is no center or the request call returns
// false.
std::vector<RequestChain::Step> ViewStockUI::MatchSteps()
{
    using Outcome = RequestChain::Outcome;
    // Builds a step from a pointer to a request method, which works because the three requests
    // share one signature. The pointer is captured by value, as the step outlives this call.
    auto ask = [this](bool (GameCenter::*request)(const std::string&, bool, const std::string&)) {
        return [this, request] {
            GameCenter* center = CurrentCenter();
            return center && (center->*request)(longShortCodes, false, kTag) ? Outcome::Asked : Outcome::Ended;
        };
    };
    auto power = ask(&GameCenter::RequestStrategy0905Match);
    return {
        { MsgPowerMatch,
          [this, power] {
              const Outcome outcome = power();
              // The power step arms itself again after a minute, and this is what keeps the chain
              // repeating during trading hours. The arming happens whether or not the request went
              // out.
              if (InTradingHours())
                  matchChain.Arm(PowerMatchStep, kMatchPeriod);
              return outcome;
          },
          RequestChain::kFollowing, kChainStep },
        { MsgLongShortMatch, ask(&GameCenter::RequestLongShortSymbolMatch), RequestChain::kFollowing, kChainStep },
        { MsgGradeMatch, ask(&GameCenter::RequestJokerMatch), RequestChain::kNone },
    };
}

// Takes a snapshot for RedrawWhenChanged to compare: three numbers for each row, then the scroll
// range and offset, so 20 rows give 62 numbers. Anything else the filter could change without
// altering these numbers would not cause a redraw.
std::vector<int32_t> ViewStockUI::RowPlaces() const
{
    std::vector<int32_t> places;
    places.reserve(3 * m_rows.size() + 2);
    for (const auto& row : m_rows) {
        places.push_back(row->shown ? 1 : 0);
        places.push_back(row->rowTop);
        places.push_back(row->rowHeight);
    }
    places.push_back(m_scrollBar ? m_scrollBar->Max : 0);
    places.push_back(ScrollOffset());
    return places;
}

bool ViewStockUI::RowOnScreen(const MyStockInfo& row) const
{
    const VisualComponent* list = m_panels[StockListPanel];
    if (!row.shown || !list || !list->Visible)
        return false;
    // With a list 200 high and a row 40 high, a top at 199 is still on screen and one at 200 is
    // not; above the list, -39 is still on screen and -40 is not.
    const int32_t dy = row.rowTop - ScrollOffset();
    return dy < list->Height && dy + row.rowHeight > 0;
}

// -- feed holds

void ViewStockUI::KeepShownFeeds()
{
    std::set<std::string> codes;
    std::set<std::string> topics;
    for (const auto& row : m_rows) {
        codes.insert(row->code);
        for (const std::string* topic : { &row->longShortTopic, &row->kamaTopic, &row->scoringTopic })
            topics.insert(*topic);
    }
    // Warning topics belong to no row, so they must be added here or their holds would be missing
    // from the kept set.
    for (const auto& topic : m_warningTopics)
        topics.insert(topic->topic);
    LumenfallStockStomp::PoolKeepOnly(codes, m_feeds);
    PlendorStomp::PoolKeepOnly(topics, m_feeds);
}

// Clears only the ids kept here and does not call the pools. The next Update finds them empty and
// subscribes again, row by row and topic by topic.
void ViewStockUI::ForgetFeedIds()
{
    for (auto& row : m_rows) {
        row->feedSubscription.clear();
        row->longShortSubscription.clear();
        row->kamaSubscription.clear();
        row->scoringSubscription.clear();
    }
    for (auto& topic : m_warningTopics)
        topic->subscription.clear();
}

// -- messages

bool ViewStockUI::ApplySlotMessage(MyStockInfo& row, const std::string& id)
{
    RedrawCapture held;
    // Testing the topic as well as the id keeps a slot without a topic from matching. The first
    // slot that matches takes the message, and true is returned even when no text could be copied.
    if (!row.longShortTopic.empty() && row.longShortSubscription == id) {
        std::string text;
        if (CopyText(PlendorStomp::GetLastMessage(row.longShortTopic), text, true))
            row.ApplySignalContent(text);
        PassIfOnScreen(held, RowOnScreen(row));
        // ApplyPowerMatches skips rows whose long-short content has not been received, so a match
        // that arrived earlier gets its chance to be applied now.
        ApplyPowerMatches();
        return true;
    }
    if (!row.kamaTopic.empty() && row.kamaSubscription == id) {
        std::string text;
        if (CopyText(PlendorStomp::GetLastMessage(row.kamaTopic), text, false))
            row.SetSignalText(text);
        PassIfOnScreen(held, RowOnScreen(row));
        return true;
    }
    if (!row.scoringTopic.empty() && row.scoringSubscription == id) {
        std::string text;
        if (CopyText(PlendorStomp::GetLastMessage(row.scoringTopic), text, false))
            row.SetSecondSignalText(text);
        PassIfOnScreen(held, RowOnScreen(row));
        return true;
    }
    return false;
}

// Routes feed messages and replies while the list is visible; a hidden list ignores them all.
// Cases that leave `handled` false also pass the message on to CustomUI, so setting it or not
// decides whether the base class sees it.
void ViewStockUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    GameCenter* center = CurrentCenter();
    // For replies p1 is the result, with 0 for success. For MsgTopic the same field is the
    // subscription's number and not a result.
    const int32_t result = int32_t(message.p1);
    auto showError = [&] { ShowErrorCode(result); };
    switch (message.id) {
    case MsgTablesChanged:
        RefreshStockFacts();
        handled = true;
        break;
    case MsgQuote: {
        const std::string& id = message.Text();
        RedrawCapture held;
        // There is no break after a match, so if several rows carry the same id they are all
        // refreshed.
        for (auto& row : m_rows)
            if (!row->feedSubscription.empty() && row->feedSubscription == id) {
                RefreshRowFromFeed(*row);
                PassIfOnScreen(held, RowOnScreen(*row));
                row->refreshCountdown = kRowSellBuyDelay;
                // Each matching quote starts the half second anew, so a burst of quotes leads to
                // one run of the filter.
                refreshTimer = kRefreshDelay;
            }
        break;
    }
    case MsgQuoteFeedClosed:
        // The list's holds stay: the rows ask again and get them back.
        for (auto& row : m_rows)
            row->feedSubscription.clear();
        break;
    case MsgTopic: {
        // Rebuilds the id in the form the subscriptions are stored in: a p1 of 12 becomes
        // "sub-12". The result is never empty, so a warning topic that is not subscribed cannot
        // match it.
        const std::string id = "sub-" + std::to_string(message.p1);
        bool matched = false;
        for (size_t i = 0; i < m_rows.size() && !matched; ++i)
            matched = ApplySlotMessage(*m_rows[i], id);
        if (matched)
            break;
        for (auto& topic : m_warningTopics)
            if (topic->subscription == id) {
                std::string text;
                if (CopyText(PlendorStomp::GetLastMessage(topic->topic), text, false))
                    topic->ApplyContent(text);
                // Only the flag is set here; the rows are rebuilt in the next frame by
                // RunRequestTimers.
                warningsDirty = true;
                break;
            }
        break;
    }
    case MsgTopicFeedClosed:
        for (auto& row : m_rows) {
            if (!row->longShortTopic.empty())
                row->longShortSubscription.clear();
            if (!row->kamaTopic.empty())
                row->kamaSubscription.clear();
            if (!row->scoringTopic.empty())
                row->scoringSubscription.clear();
        }
        for (auto& topic : m_warningTopics)
            topic->subscription.clear();
        break;
    case MsgDataToken:
        if (result != 0)
            showError();
        break;
    case MsgBondMatch:
        if (result == 0)
            OnBondMatch();
        else if (result == kResultExpired && center)
            center->RequestDataToken(true, kTag);
        break;
    case MsgSellBuyBatch:
    case MsgMinuteBars:
        if (result == 0)
            message.id == MsgSellBuyBatch ? OnSellBuyBatch() : OnMinuteBars();
        else if (result == kResultExpired && center)
            center->RequestDataToken(true, std::string());
        else
            showError();
        handled = true;
        break;
    case MsgDisciplineToken:
        if (result == 0)
            RequestHighLowMatch();
        handled = true;
        break;
    case MsgHighLowMatch:
        if (result == 0)
            OnHighLowMatch();
        else if (result == kResultExpired && center)
            center->RequestDisciplineToken(kTag);
        else
            showError();
        handled = true;
        break;
    case MsgVoxaToken:
        if (result != 0) {
            showError();
            break;
        }
        // The chain starts again from its first step, because any of its three requests may have
        // been the one that met the expired token.
        matchChain.Start(PowerMatchStep, kChainStep);
        for (auto& row : m_rows)
            row->longShortSubscription.clear();
        break;
    case MsgPowerMatch:
    case MsgLongShortMatch:
    case MsgGradeMatch: {
        // Reply is told about failures as well, and the step it returns is the one armed again
        // below.
        const size_t step = matchChain.Reply(message.id, result);
        if (result == 0) {
            if (message.id == MsgPowerMatch)
                ApplyPowerMatches();
            else if (message.id == MsgLongShortMatch)
                ApplyLongShortMatches();
            else
                ApplyGradeMatches();
        } else if (result == kResultExpired) {
            // The chain is not armed here: it starts again when MsgVoxaToken arrives with result
            // 0.
            if (center)
                center->RequestVoxaToken(kTag);
        } else {
            // Asked again quietly: the member heard of the first failure.
            if (matchChain.TellsFailure())
                showError();
            // Only the failed step is tried again, after five seconds, instead of the whole chain.
            matchChain.Arm(step, kChainRetry);
        }
        break;
    }
    case MsgQuomRanking: {
        GameCenter* main = MainCenter();
        if (result != 0)
            showError();
        else if (main && main->edition == stocklist::kSelectionEdition)
            ApplyQuomEpsPer();
        handled = true;
        break;
    }
    case MsgDailyReset:
        matchChain.Start(PowerMatchStep, kChainStep);
        for (auto& row : m_rows)
            row->Reset(false);
        for (auto& topic : m_warningTopics)
            topic->subscription.clear();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- replies

void ViewStockUI::OnSellBuyBatch()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (size_t i = 0; i < center->stockSellBuys.Count(); ++i) {
        RefPtr<GameCenter::StockSellBuy> record = center->stockSellBuys.At(i);
        // A row cut short (no symbol, or no figures) says nothing of the
        // stock: the quote keeps the totals it has.
        if (!record || record->symbol.empty() || (record->sell == 0 && record->buy == 0))
            continue;
        if (LumenfallStock* quote = GetRealtimeStockStore().GetOrCreate(record->symbol)) {
            // Two 32-bit numbers take at most 11 characters each, which with the 16 fixed
            // characters and the terminator makes 39, well within 64.
            char text[64];
            std::snprintf(text, sizeof text, "{\"sell\":%d,\"buy\":%d}", record->sell, record->buy);
            quote->ParseBuySell(text);
        }
        for (auto& row : m_rows)
            if (row->code == record->symbol)
                row->RefreshFromFeed();
    }
    // Sent once after all records, so a receiver finds every row of the batch already refreshed.
    SendMessage(MsgSellBuyApplied, 0, 0);
}

void ViewStockUI::OnHighLowMatch()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (size_t i = 0; i < center->highLowMatches.Count(); ++i) {
        RefPtr<GameCenter::HighLow> record = center->highLowMatches.At(i);
        if (!record)
            continue;
        for (auto& row : m_rows)
            if (row->code == record->text) {
                row->highMatch = record->high;
                row->lowMatch = record->low;
                break;
            }
    }
}

// Finds the bond by looking through the rows that have bond codes and applies the record to the
// first entry with that id; `done` is needed to leave the outer loop too.
void ViewStockUI::OnBondMatch()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (size_t i = 0; i < center->matches2.Count(); ++i) {
        RefPtr<GameCenter::Match> record = center->matches2.At(i);
        if (!record)
            continue;
        bool done = false;
        for (auto& row : m_rows) {
            if (row->bondCodes.empty())
                continue;
            for (MyStockInfo::BondEntry& bond : row->bonds)
                if (bond.bondId == record->symbol) {
                    bond.ApplyMatch(record->content);
                    done = true;
                    break;
                }
            if (done)
                break;
        }
    }
}

void ViewStockUI::OnMinuteBars()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    DataNode root;
    // The cap bounds how many nodes a reply may create. If parsing fails, every row keeps the bars
    // it has.
    if (!ParseCappedJson(center->minuteBarsText, root, JsonNodeCap(kMinuteBarBatch, kMinuteBarsElementCells)))
        return;
    for (DataNode* element = root.FindChild("data"); element; element = root.NextChild()) {
        // An element cut short (no bars) would empty the row's chart.
        DataNode* symbol = element->FindChild("symbol");
        if (!symbol || !element->FindChild(kMinuteBarsKey))
            continue;
        for (auto& row : m_rows)
            if (row->code == symbol->value) {
                row->LoadMinuteBars(*element);
                break;
            }
    }
}

// Called both when the power reply arrives and when a row gets long-short content, so the two may
// come in either order. A row takes its first entry marked as current, and later ones are ignored.
void ViewStockUI::ApplyPowerMatches()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    RedrawCapture held;
    for (auto& row : m_rows) {
        if (!row->longShortReceived)
            continue;
        for (const StrategyMatchEntry& entry : center->strategy0905Matches)
            if (entry.symbol == row->code && entry.current_match) {
                row->SetPowerKind(entry.strategy_id, center->upMultiple, center->downMultiple);
                PassIfOnScreen(held, RowOnScreen(*row));
                break;
            }
    }
}

// Gives each row the strategies of the first record with its code; a row without a record keeps
// the side it had.
void ViewStockUI::ApplyLongShortMatches()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (auto& row : m_rows)
        for (const RefPtr<GameCenter::MatchLongShort>& record : center->longShortSymbolMatches)
            if (record && record->text == row->code) {
                row->SetMatchSide(record->strategyIds);
                break;
            }
}

void ViewStockUI::ApplyGradeMatches()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // The reply marks nothing itself: a grade that changed does.
    for (auto& row : m_rows)
        for (const StrategyMatchEntry& entry : center->jokerMatches)
            if (entry.symbol == row->code && entry.current_match) {
                // Has to be created before the assignment, since it compares the grade from before
                // with the one after.
                RedrawWhenChanged redraw([&row] { return row->strategyGrade; });
                // 907 gives grade 1 and 910 gives grade 4. An id outside the range leaves the
                // grade alone but still ends the search for this row.
                if (entry.strategy_id >= kFirstGradeStrategy && entry.strategy_id <= kLastGradeStrategy)
                    row->strategyGrade = entry.strategy_id - kFirstGradeStrategy + 1;
                break;
            }
}

void ViewStockUI::ApplyQuomEpsPer()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // A row whose code has no record keeps its present figures.
    for (auto& row : m_rows)
        if (RefPtr<GameCenter::QuomStock> record = center->quomStocks.FindByName(row->code))
            row->SetEpsPer(record->EPS, record->PER, true);
}

void ViewStockUI::RequestHighLowMatch()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    std::vector<std::string> codes;
    GetCodes(codes);
    center->RequestLogicHighLowMatch(codes, true);
}

// -- warnings

// The rows show the topics' stocks through BuildWarnings, which marks.
void ViewStockUI::WarningTopic::ApplyContent(const std::string& text)
{
    // Empty text keeps the present stocks, while text that cannot be parsed leaves the topic with
    // none, because they are cleared before parsing.
    if (text.empty())
        return;
    stocks.clear();
    DataNode root;
    if (!ParseCappedJson(text, root, JsonNodeCap(GameCenter::kMarketStocks, kWarningCells)))
        return;
    for (DataNode* element = root.FindChild("stocks"); element; element = root.NextChild()) {
        DataNode* code = element->FindChild("stockNo");
        DataNode* time = element->FindChild("time");
        stocks.emplace(code ? code->value : std::string(), time ? time->value : std::string());
    }
}

// Builds the row's warning lines in the order of m_warningTopics and stores them only when they
// differ. An unchanged row therefore causes no redraw, and a changed row off screen is updated
// without one.
void ViewStockUI::BuildWarnings(MyStockInfo& row)
{
    std::vector<std::string> warnings;
    for (auto& topic : m_warningTopics) {
        auto found = topic->stocks.find(row.code);
        if (found == topic->stocks.end())
            continue;
        // The time comes from the feed: it stays text in the row's markup.
        warnings.push_back(GetText(topic->textId) + " <font color=\"#6fbfed\">" + HtmlEscape(found->second) +
                           GetText(kTextWarningSuffix) + "</font>");
    }
    if (warnings == row.warnings)
        return;
    row.warnings = std::move(warnings);
    if (RowOnScreen(row))
        MarkRedraw();
}
