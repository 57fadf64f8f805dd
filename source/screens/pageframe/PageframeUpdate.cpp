// The page frame's frame work: feed subscription and its watchdog, the
// request timers of the current stock, the strategy-history chain, the
// message handler, showing and restoring the page.
#include "screens/pageframe/ViewPageframeUI.h"

#include "datacenter/records/StockRecords.h"
#include "engine/core/Clock.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/display/Redraw.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "ui/TextDialogs.h"
#include "ui/UIManager.h"

#include <set>

namespace {

// A reply carrying this result is handled apart from other failures: the handlers renew or
// invalidate a token and show no error code for it.
constexpr int32_t kUnauthorized = 401;
constexpr int32_t kInsertKey = 45;
constexpr float kMinuteBarPeriod = 15.0f;
constexpr float kEstimateVolumePeriod = 60.0f;
constexpr float kJokerPeriod = 60.0f;
constexpr float kRowRefreshDelay = 0.1f;
// Title-bar buttons of a stock-list page: exit, logout, search and look-at.
constexpr int32_t kPageTitleButtons = 29;
// The detached window of a list of stocks.
constexpr int32_t kListWindow = 1;

// Messages this page handles.
enum : int32_t {
    MsgOpenDetail = 10,
    MsgOpenListWindow = 13,
    MsgTablesReloaded = 35,
    MsgStrategyHistoryReply = 287,
    MsgCowbearHistoryReply = 288,
    MsgLongShortHistoryReply = 289,
    MsgJokerHistoryReply = 299,
    MsgLargeTradingPowerReply = 223,
};

bool NowBetween(int fromHour, int fromMinute, int toHour, int toMinute)
{
    // Both tests must hold at once, so a window has to start and end on the same day. A span such
    // as 22:00 to 2:00 would never be true.
    return IsNowAtOrAfter(fromHour, fromMinute) && IsNowAtOrBefore(toHour, toMinute);
}

void EnableAlertStreams()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->EnableAlertStreams();
}

// The page shows its stock's quote only through the header, which marks a
// redraw itself when its text changed.
void RefreshStockQuietly(MyStockInfo& stock)
{
    RedrawCapture held;
    stock.RefreshFromFeed();
}

} // namespace

// Work runs in a fixed order: restore the selection, apply a pending tick refresh, subscribe the
// index lines, then serve the current stock. Without a current stock the method returns before the
// request timers and the watchdog, while the index lines are still kept subscribed.
void ViewPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // OnShow clears this flag, so the restore runs once, on the first update after each showing.
    if (!m_restored) {
        RestoreSelection();
        m_restored = true;
    }
    // OnMessage only sets this flag when tick history arrives. Several such messages between two
    // updates therefore cost one rebuild of the tick list.
    if (m_tickRefreshAsked) {
        LumenfallStock* entry = m_currentCode.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(m_currentCode);
        if (entry) {
            entry->BuildTickList();
            m_quoteFrozen = false;
            // Negative progress means no match details are requested here; ticks accumulate
            // instead, and an empty list also freezes the quote. Zero or more is kept as the tick
            // index and arms the match-details request.
            if (entry->TickProgress() < 0) {
                m_tickAccumulate = true;
                if (entry->Ticks().empty()) {
                    m_quoteFrozen = true;
                    SendMessage(MsgQuoteFrozen, 0, 0);
                }
            } else {
                m_tickIndex = entry->TickProgress();
                m_detailsChain.Arm(MatchDetailsStep, kTimerSoon);
            }
        }
        // The flag is cleared and the message sent even when no store entry was found, so a
        // refresh asked without a current stock is not repeated on every frame.
        m_tickRefreshAsked = false;
        SendMessage(MsgTicksRefreshed, 0, 0);
    }
    // The id is stored only when subscribing succeeds, so a failed attempt is repeated on the next
    // update. On success the line is built at once instead of waiting for the first index message.
    if (m_firstIndexSubscription.empty() && !m_firstIndexDestination.empty()) {
        std::string id;
        if (GetNydraExponentStompClient()->SubscribeLocked(m_firstIndexDestination, id)) {
            m_firstIndexSubscription = id;
            BuildFirstIndexLine();
        }
    }
    if (m_secondIndexSubscription.empty() && !m_secondIndexDestination.empty()) {
        std::string id;
        if (GetNydraExponentStompClient()->SubscribeLocked(m_secondIndexDestination, id)) {
            m_secondIndexSubscription = id;
            BuildSecondIndexLine();
        }
    }
    if (!m_currentStock)
        return;
    // An empty feed id is the signal to subscribe. WatchFeed, ForgetFeedIds and ResetFeedState all
    // clear it for that purpose, and the request timers stand still until an id is held again.
    if (!m_currentStock->feedSubscription.empty()) {
        if (!m_exchange.empty())
            FireSeriesTimers(seconds);
    } else {
        std::string id;
        if (LumenfallStockStomp::PoolSubscribe(m_currentCode, id, m_feeds)) {
            m_currentStock->feedSubscription = id;
            // Clearing this flag and the idle seconds below restarts the watchdog for the new
            // subscription. With the flag left set, WatchFeed would return early and never notice
            // that the new feed stays silent.
            m_currentStock->feedReceived = false;
            // Subscribed: the stock feed is connected again.
            m_quoteNotLive = false;
            m_currentStock->feedIdleSeconds = 0;
            m_currentStock->RefreshFromFeed();
            m_currentStock->refreshCountdown = kRowRefreshDelay;
            RefreshQuote();
            BuildHeader(m_currentStock.get());
        }
    }
    WatchFeed(seconds);
}

void ViewPageframeUI::FireSeriesTimers(float seconds)
{
    GameCenter* center = CurrentCenter();
    GameCenter* main = MainCenter();
    const bool tradingDay = main && main->isTradingDay;
    const std::string code = m_currentCode;
    m_minuteBarsChain.Update(seconds);
    if (CountDown(m_seriesTimers[TimerQuoteRefresh], seconds)) {
        // A stock in the list is redrawn from the data already held, while one outside it has its
        // buy and sell figures requested from the center. The timer is armed by a quote message
        // whose p2 is not zero.
        if (m_inList == 1)
            RefreshQuote();
        else if (center)
            center->RequestSellBuy(code, false, std::string());
    }
    // A match-details step armed in Update does not advance until the minute bars are built.
    if (m_barsBuilt)
        m_detailsChain.Update(seconds);
    // CountDown stands first in the condition so that the timer advances on every call, whatever
    // the center or the stock's board says. An emerging stock lets it run but sends no request.
    if (CountDown(m_seriesTimers[TimerLargePower], seconds) && center && m_currentStock && !m_currentStock->emerging)
        center->RequestLargeTradingPower(code, false, ClassName());
    // The estimate counts down during the session only.
    if (tradingDay && NowBetween(9, 16, 13, 35))
        m_estimateChain.Update(seconds);
    RunStrategyTimers(seconds);
}

RequestChain::Outcome ViewPageframeUI::AskMinuteBars()
{
    GameCenter* center = CurrentCenter();
    GameCenter* main = MainCenter();
    const bool tradingDay = main && main->isTradingDay;
    const bool emergingBoard = m_exchange == LumenfallStock::kEmergingExchange;
    // Once today's bars are built they are asked again only while the
    // market (the emerging board: until 15:05) still trades.
    const bool open = emergingBoard ? NowBetween(9, 0, 15, 5) : NowBetween(9, 0, 13, 35);
    // Arming comes before the early return, so the next ask is already set 15 seconds ahead even
    // when this one ends without a request.
    m_minuteBarsChain.Arm(MinuteBarsAsk, kMinuteBarPeriod);
    // Until the bars are built they are asked for at any hour and on any day. Once built, at 14:00
    // on a trading day an emerging stock is still asked for, since its window ends at 15:05, while
    // other stocks stopped at 13:35.
    if (!center || (m_barsBuilt && !(tradingDay && open)))
        return RequestChain::Outcome::Ended;
    const bool asked = emergingBoard ? center->RequestMinuteKBars(m_currentCode, false, false, ClassName())
                                     : center->RequestMinuteKHistory(1, m_currentCode, false, false, ClassName());
    return asked ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
}

RequestChain::Outcome ViewPageframeUI::AskEstimateVolume()
{
    GameCenter* center = CurrentCenter();
    m_estimateChain.Arm(EstimateVolumeAsk, kEstimateVolumePeriod);
    if (!center || !center->RequestEstimateVolume({ m_currentCode }, std::string(), true))
        return RequestChain::Outcome::Ended;
    return RequestChain::Outcome::Asked;
}

// Unlike the minute bars and the volume estimate, this step does not arm itself again. Update arms
// it when the tick list reports its progress, and OnMessage has it asked again after a refusal or
// a failure.
RequestChain::Outcome ViewPageframeUI::AskMatchDetails()
{
    GameCenter* center = CurrentCenter();
    if (!center || !center->RequestMatchDetails(m_currentCode, m_exchange, false, ClassName()))
        return RequestChain::Outcome::Ended;
    return RequestChain::Outcome::Asked;
}

// Covers only the wait for the first message after subscribing: once feedReceived is set, the idle
// seconds stop growing. The id is dropped here without subscribing, because Update does that on
// its next pass.
void ViewPageframeUI::WatchFeed(float seconds)
{
    MyStockInfo* stock = m_currentStock.get();
    if (!stock || stock->feedSubscription.empty() || stock->feedReceived)
        return;
    stock->feedIdleSeconds += seconds;
    if (stock->feedIdleSeconds > kFeedSilenceSeconds) {
        // Silent too long: the next update subscribes again.
        stock->feedSubscription.clear();
        stock->feedIdleSeconds = 0;
    }
}

std::vector<RequestChain::Step> ViewPageframeUI::StrategySteps()
{
    // In StrategyTimer order: 907 -> 908 -> 909 -> 910 -> 901 -> 902 ->
    // cowbear -> long-short; a good reply arms the next step after kTimerSoon.
    auto step = [this](StrategyTimer s, int32_t reply, size_t next) {
        // Steps share reply ids: 901 and 902 both answer with 287, and 907 to 910 all with 299.
        // The id alone cannot name the step, so OnMessage works it out from p2. The lambda holds
        // the page pointer, so a step must not be run after the page is gone.
        return RequestChain::Step { reply, [this, s] { return AskStrategy(s); }, next, kTimerSoon };
    };
    return {
        step(Timer901, MsgStrategyHistoryReply, Timer902),
        step(Timer902, MsgStrategyHistoryReply, TimerCowbear),
        step(TimerCowbear, MsgCowbearHistoryReply, TimerLongShort),
        step(TimerLongShort, MsgLongShortHistoryReply, RequestChain::kNone),
        step(Timer907, MsgJokerHistoryReply, Timer908),
        step(Timer908, MsgJokerHistoryReply, Timer909),
        step(Timer909, MsgJokerHistoryReply, Timer910),
        step(Timer910, MsgJokerHistoryReply, Timer901),
    };
}

RequestChain::Outcome ViewPageframeUI::AskStrategy(StrategyTimer step)
{
    GameCenter* center = CurrentCenter();
    const std::string code = m_currentCode;
    const std::string tag = ClassName();
    if (step == Timer907) {
        GameCenter* main = MainCenter();
        // Step 907 heads the chain and arms itself again, so during the session the whole round
        // repeats every 60 seconds. Outside the session it runs once. This stands before the
        // center check, so a missing center does not break the repetition.
        if (main && main->isTradingDay && NowBetween(9, 0, 13, 30))
            m_strategyChain.Arm(Timer907, kJokerPeriod);
    }
    if (!center)
        return RequestChain::Outcome::Ended;
    switch (step) {
    case Timer901: center->RequestStrategyHistory(code, "901", false, tag); break;
    case Timer902: center->RequestStrategyHistory(code, "902", false, tag); break;
    case TimerCowbear: center->RequestCowbearHistory(code, false, false, tag); break;
    case TimerLongShort: center->RequestLongShortHistoryBySymbol(code, false, tag); break;
    case Timer907:
        // The center's history is emptied and keyed to this stock before the first request of a
        // round. Steps 908 to 910 leave it alone, so clearing it there would drop what the round
        // had gathered up to then.
        center->stockHistory.Clear();
        {
            // The inner block ends the lock before the request below is made, so the mutex is not
            // held across that call.
            RefMutexLock lock(center->stockHistory.mutex());
            center->stockHistory.SetKey(code);
        }
        center->RequestJokerHistory(code, "907", false, tag);
        break;
    case Timer908: center->RequestJokerHistory(code, "908", false, tag); break;
    case Timer909: center->RequestJokerHistory(code, "909", false, tag); break;
    case Timer910: center->RequestJokerHistory(code, "910", false, tag); break;
    default: return RequestChain::Outcome::Ended;
    }
    return RequestChain::Outcome::Asked;
}

void ViewPageframeUI::RunStrategyTimers(float seconds)
{
    // This switch also gates the long-short topic, so with the chain off that topic is neither
    // subscribed nor watched.
    if (!m_strategyChainOn)
        return;
    m_strategyChain.Update(seconds);
    RunLongShortTopic(seconds);
}

// Follows the same pattern as the stock feed: an empty id leads to a subscription, and silence
// beyond kFeedSilenceSeconds empties the id so that the next call subscribes again.
void ViewPageframeUI::RunLongShortTopic(float seconds)
{
    MyStockInfo* stock = m_currentStock.get();
    if (!stock)
        return;
    if (!stock->longShortTopic.empty() && stock->longShortSubscription.empty()) {
        std::string id;
        if (PlendorStomp::PoolSubscribe(stock->longShortTopic, id, m_feeds)) {
            stock->longShortSubscription = id;
            // The last message already held for the topic is applied straight away, so the signal
            // need not wait for the next one to arrive.
            std::string content;
            CopyText(PlendorStomp::GetLastMessage(stock->longShortTopic), content, true);
            stock->ApplySignalContent(content);
        }
        stock->longShortRefreshTimer = 0;
    }
    if (!stock->longShortSubscription.empty() && !stock->longShortReceived) {
        stock->longShortRefreshTimer += seconds;
        if (stock->longShortRefreshTimer > kFeedSilenceSeconds) {
            stock->longShortSubscription.clear();
            stock->longShortRefreshTimer = 0;
        }
    }
}

// Tells both pools which feeds this page still wants. Without a current stock both sets are empty,
// so none of the page's feeds is asked to stay.
void ViewPageframeUI::KeepCurrentStockFeeds()
{
    std::set<std::string> codes;
    std::set<std::string> topics;
    if (m_currentStock) {
        codes.insert(m_currentCode);
        topics.insert(m_currentStock->longShortTopic);
    }
    LumenfallStockStomp::PoolKeepOnly(codes, m_feeds);
    PlendorStomp::PoolKeepOnly(topics, m_feeds);
}

// Only the remembered ids are dropped; the handles in m_feeds are untouched. The next update finds
// the ids empty and subscribes the same topics again.
void ViewPageframeUI::ForgetFeedIds()
{
    if (m_currentStock) {
        m_currentStock->feedSubscription.clear();
        m_currentStock->longShortSubscription.clear();
    }
}

void ViewPageframeUI::ResetStrategyChain() { m_strategyChain.Start(Timer907, kStrategyRetrySeconds); }

// Returns true only for result 0, and the caller must then pass the reply to the chain, which arms
// the next step. On any other result the chain has already been told here, so the caller must not
// report the reply as well.
bool ViewPageframeUI::StrategyReplyOk(int32_t result, size_t step)
{
    // Tested before the general failure branch so that an expired token shows no error code. The
    // token reply comes back to OnMessage, which restarts the chain from 907.
    if (result == kUnauthorized) {
        // The fresh token starts the chain again.
        m_strategyChain.Refused(step);
        if (GameCenter* center = CurrentCenter())
            center->RequestVoxaToken(ClassName());
        return false;
    }
    if (result != 0) {
        // The chain asks the step again after a while, longer after each
        // failure in a row; the member hears of the first one only.
        if (m_strategyChain.Failed(step, result))
            ShowErrorCode(result);
        return false;
    }
    return true;
}

// Serves two events. The daily reset wipes the stock and both index lines, while a stock feed
// error keeps the last quote on screen and leaves the index feeds alone, since those have an error
// message of their own.
void ViewPageframeUI::ResetFeedState(bool dailyReset)
{
    m_tickRefreshAsked = false;
    m_seriesTimers[TimerLargePower] = 0;
    m_estimateChain.Stop();
    if (dailyReset) {
        m_firstIndexLine.ClearQuote();
        m_secondIndexLine.ClearQuote();
        m_firstIndexSubscription.clear();
        m_secondIndexSubscription.clear();
    }
    m_strategyChain.Stop();
    if (RunningEdition() == 1)
        EnableAlertStreams();
    // Set before BuildHeader runs below, so the header is rebuilt with the mark in place. A new
    // subscription or the next quote message takes the mark off.
    m_quoteNotLive = !dailyReset;
    if (m_currentStock) {
        if (dailyReset) {
            m_currentStock->Reset();
            ResetStockState();
        } else {
            // The feed dropped: the series start again once it is back, but
            // the header keeps the last quote, marked as not live, instead of
            // going blank for the outage.
            const QuoteCopy quote = m_quote;
            // The reset also clears m_quote, which is why it is copied before and put back after.
            // BuildHeader must come last, or it would draw the emptied quote.
            ResetStockState();
            m_quote = quote;
            BuildHeader(m_currentStock.get());
        }
        // Needed in both cases: with the id empty, Update subscribes the stock again.
        m_currentStock->feedSubscription.clear();
    }
}

void ViewPageframeUI::OnKeyDown(int32_t key, bool& handled)
{
    switch (key) {
    case VKey::Up:
    case VKey::Down: {
        UIManager* manager = Manager();
        VCDesktop* desktop = manager ? manager->Desktop() : nullptr;
        // While the search box has the focus the arrows leave the list selection alone, yet the
        // key still counts as handled and goes no further.
        const bool searching = m_addEdit && desktop && desktop->Focus == m_addEdit;
        if (!searching && m_stockList && m_stockList->IsVisible()) {
            if (key == VKey::Up)
                m_stockList->SelectPreviousRow();
            else
                m_stockList->SelectNextRow();
        }
        handled = true;
        break;
    }
    case kInsertKey:
        if (m_plusButton && m_plusButton->Visible)
            OpenAddStock();
        handled = true;
        break;
    case VKey::Delete:
        AskDeleteCurrentStock();
        handled = true;
        break;
    default: break;
    }
}

void ViewPageframeUI::OnTextTyped(const std::string& text)
{
    // The exact class name is required, so a derived page that reports another name does not take
    // typed text into its search box.
    if (ClassName() != "ViewPageframeUI" || !m_addEdit)
        return;
    GroupEditUI* editor = m_children->GetGroupEditUI();
    ManualUI* manual = m_children->GetManualUI();
    if ((editor && editor->IsVisible()) || (manual && manual->IsVisible()))
        return;
    UIManager* manager = Manager();
    VCDesktop* desktop = manager ? manager->Desktop() : nullptr;
    // Text is taken only when no control has the focus. Otherwise typing into another field would
    // also overwrite the search box, because SetText replaces its content.
    if (desktop && desktop->Focus)
        return;
    m_addEdit->SetText(text);
    if (desktop)
        desktop->SetFocus(m_addEdit);
    m_addEdit->SetCaretIndex(9999);
}

// Two flags steer each message. The base class sees it only if passOn is still true and handled is
// still false, so a case that merely breaks shares the message, and one that sets both keeps it.
void ViewPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page neither handles nor passes on anything.
    if (!IsVisible())
        return;
    const int64_t result = message.p1;
    bool passOn = true;
    MyStockInfo* stock = m_currentStock.get();
    // The text must equal the current subscription id, so late messages of a previously shown
    // stock are ignored. The check for an empty id keeps a message without text from matching
    // while nothing is subscribed.
    const bool fromFeed = stock && !stock->feedSubscription.empty() && message.Text() == stock->feedSubscription;
    GameCenter* center = CurrentCenter();
    switch (message.id) {
    case UIMessageId::Back:
        if (ClassName() == "ViewPageframeUI")
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenPendingPage(true);
        handled = true;
        passOn = false;
        break;
    case MsgOpenDetail:
        if (stock)
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->PassToPage(m_currentCode, int32_t(message.p2), ClassName());
        handled = true;
        passOn = false;
        break;
    case MsgOpenListWindow:
        if (stock) {
            std::vector<std::string> codes;
            GetStockList()->GetCodes(codes);
            // A stock shown from outside the list is appended, so the detached window can include
            // it. Codes A1 and B2 with C3 on screen are joined as "A1,B2,C3".
            if (m_inList != 1)
                codes.push_back(m_currentCode);
            std::string joined;
            for (size_t i = 0; i < codes.size(); ++i)
                joined += (i ? "," : "") + codes[i];
            if (GetFrameHooks().openDetachedWindow)
                GetFrameHooks().openDetachedWindow(kListWindow, m_currentCode, joined);
        }
        handled = true;
        passOn = false;
        break;
    case MsgTablesReloaded: ApplyEdition(RunningEdition()); break;
    case QuoteMessage::kQuote:
        if (fromFeed) {
            // Any message from the feed proves it alive and ends the watchdog's wait; the
            // tick-history and buy-sell cases set the same flag.
            stock->feedReceived = true;
            stock->feedQuoteAtMs = GetTickMs();
            m_quoteNotLive = false;
            RefreshStockQuietly(*stock);
            RefreshQuote();
            BuildHeader(m_currentStock.get());
            if (message.p2 != 0)
                m_seriesTimers[TimerQuoteRefresh] = kTimerSoon;
        }
        break;
    case QuoteMessage::kTickHistory:
        if (fromFeed) {
            stock->feedReceived = true;
            m_tickRefreshAsked = true;
            // The trade details came: a run of failures ends.
            m_detailsChain.ReplyTo(MatchDetailsStep, 0);
        }
        // The base class still gets this message, unlike the buy-sell case below, which consumes
        // it.
        handled = false;
        break;
    case QuoteMessage::kBuySell:
        if (fromFeed) {
            stock->feedReceived = true;
            RefreshStockQuietly(*stock);
            RefreshQuote();
            handled = true;
            passOn = false;
        }
        break;
    case FeedMessage::kStockError: ResetFeedState(false); break;
    case FeedMessage::kPartnerMessage:
        if (stock) {
            // The message carries only a number, while the stored ids have a prefix: p1 = 7
            // becomes "sub-7" and is compared with each topic's id in turn.
            const std::string id = "sub-" + std::to_string(message.p1);
            if (!stock->longShortTopic.empty() && id == stock->longShortSubscription) {
                std::string content;
                CopyText(PlendorStomp::GetLastMessage(stock->longShortTopic), content, true);
                stock->ApplySignalContent(content);
            } else if (!stock->kamaTopic.empty() && id == stock->kamaSubscription) {
                stock->SetSignalText(PlendorStomp::GetLastMessage(stock->kamaTopic));
            } else if (!stock->scoringTopic.empty() && id == stock->scoringSubscription) {
                stock->SetSecondSignalText(PlendorStomp::GetLastMessage(stock->scoringTopic));
            }
        }
        break;
    case FeedMessage::kPartnerError:
        if (stock) {
            if (!stock->longShortTopic.empty())
                stock->longShortSubscription.clear();
            if (!stock->kamaTopic.empty())
                stock->kamaSubscription.clear();
            if (!stock->scoringTopic.empty())
                stock->scoringSubscription.clear();
        }
        break;
    case FeedMessage::kIndex:
        if (!m_firstIndexSubscription.empty() && message.Text() == m_firstIndexSubscription)
            BuildFirstIndexLine();
        else if (!m_secondIndexSubscription.empty() && message.Text() == m_secondIndexSubscription)
            BuildSecondIndexLine();
        break;
    case FeedMessage::kIndexError:
        // Emptying both ids is enough to recover, because Update subscribes an index line whenever
        // its id is empty and its destination is known.
        m_firstIndexSubscription.clear();
        m_secondIndexSubscription.clear();
        break;
    case GameCenter::kUploadGroupsMessage:
        // The reply to another screen's upload (the add-to-groups dialog's)
        // goes on to that screen.
        if (OnGroupsUploaded(int32_t(result))) {
            handled = true;
            passOn = false;
        }
        break;
    case GameCenter::kSellBuyFailedMessage:
        // Despite the message's name, result 0 also arrives under it, and that is the case that
        // refreshes the quote.
        if (result == 0 && stock)
            RefreshQuote();
        break;
    case GameCenter::kMatchDetailsFailedMessage:
        if (result == kUnauthorized) {
            if (center)
                center->RequestDataToken(true, ClassName());
            // Asked again once the fresh token is likely in.
            m_detailsChain.RefusedAskAgain(MatchDetailsStep);
        } else if (m_detailsChain.Waiting(MatchDetailsStep) &&
                   m_detailsChain.Failed(MatchDetailsStep, int32_t(result))) {
            ShowErrorCode(int32_t(result));
        }
        handled = true;
        passOn = false;
        break;
    case GameCenter::kMinuteKBarsMessage:
    case GameCenter::kMinuteKHistoryMessage: {
        // The page asks the 1-minute history (the emerging board: the
        // K-bars); other periods are other screens'.
        const bool ours = message.id == GameCenter::kMinuteKBarsMessage || message.p2 == 1;
        if (result == kUnauthorized) {
            if (center)
                center->RequestDataToken(true, ClassName());
            if (ours)
                m_minuteBarsChain.Refused(MinuteBarsAsk);
        } else if (result != 0) {
            // Told once a run; the step asks again with the backoff.
            if (ours && m_minuteBarsChain.Waiting(MinuteBarsAsk) &&
                m_minuteBarsChain.Failed(MinuteBarsAsk, int32_t(result)))
                ShowErrorCode(int32_t(result));
        } else if (ours) {
            m_minuteBarsChain.ReplyTo(MinuteBarsAsk, 0);
            BuildMinuteBars();
        }
        break;
    }
    case GameCenter::kEstimateVolumeMessage:
        // Told once a run of failures; the step asks again with the backoff
        // (a refused token: at its next period, the fresh token in).
        if (result == kUnauthorized) {
            if (center)
                center->RequestDataToken(true, std::string());
            m_estimateChain.Refused(EstimateVolumeAsk);
        } else if (result != 0) {
            if (m_estimateChain.Waiting(EstimateVolumeAsk) &&
                m_estimateChain.Failed(EstimateVolumeAsk, int32_t(result)))
                ShowErrorCode(int32_t(result));
        } else {
            m_estimateChain.ReplyTo(EstimateVolumeAsk, 0);
            BuildVolumeNote();
        }
        handled = true;
        passOn = false;
        break;
    case MsgLargeTradingPowerReply:
        if (result == kUnauthorized) {
            if (center)
                center->InvalidateDataToken();
        } else if (result == 0) {
            // Only result 0 rebuilds the series. After any other result the previous series stays,
            // and no error code is shown.
            BuildLargePowerSeries();
        }
        handled = true;
        passOn = false;
        break;
    case GameCenter::kVoxaTokenMessage:
        // Closes the loop opened by StrategyReplyOk: a refused step asks for this token, and its
        // arrival starts the round again at 907.
        if (result == 0)
            ResetStrategyChain();
        break;
    case MsgStrategyHistoryReply: {
        // Both strategies share this reply id, so p2 decides; any value other than 901 is taken as
        // step 902.
        const size_t step = message.p2 == 901 ? Timer901 : Timer902;
        if (StrategyReplyOk(int32_t(result), step))
            m_strategyChain.ReplyTo(step, 0);
        handled = true;
        passOn = false;
        break;
    }
    case MsgCowbearHistoryReply:
        if (StrategyReplyOk(int32_t(result), TimerCowbear))
            m_strategyChain.ReplyTo(TimerCowbear, 0);
        handled = true;
        passOn = false;
        break;
    case MsgLongShortHistoryReply:
        if (StrategyReplyOk(int32_t(result), TimerLongShort)) {
            m_strategyChain.ReplyTo(TimerLongShort, 0);
            // The long-short step is the last of the round, and this message announces that its
            // history has arrived.
            SendMessage(MsgLongShortHistory, 0, 0);
        }
        handled = true;
        passOn = false;
        break;
    case MsgJokerHistoryReply: {
        // A joker reply of another strategy answers no step.
        size_t step = RequestChain::kNone;
        switch (message.p2) {
        case 907: step = Timer907; break;
        case 908: step = Timer908; break;
        case 909: step = Timer909; break;
        case 910: step = Timer910; break;
        default: break;
        }
        if (StrategyReplyOk(int32_t(result), step))
            m_strategyChain.ReplyTo(step, 0);
        handled = true;
        passOn = false;
        break;
    }
    case UIMessageId::KeyDown:
        OnKeyDown(int32_t(message.p1), handled);
        // Keys that OnKeyDown does not know stay unhandled and go on to the base class.
        passOn = !handled;
        break;
    case UIMessageId::TextTyped:
        OnTextTyped(message.Text());
        handled = true;
        passOn = false;
        break;
    case UIMessageId::DailyReset: ResetFeedState(true); break;
    default: break;
    }
    if (passOn && !handled)
        CustomUI::OnMessage(message, handled);
}

void ViewPageframeUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // Hiding gives back the page's pooled feeds and returns early, so everything below runs
        // only when the page is shown.
        m_feeds.ReleaseAll();
        if (m_stockList) {
            m_stockList->ClearExtraRows();
            m_stockList->SetVisible(false);
        }
        ShowAnalysisTab(nullptr);
        return;
    }
    list_page::ShowTitleBar(kPageTitleButtons);
    FitToFrame();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_selectedGroupId = RememberedGroupId();
    // Empty arguments clear the current stock, so the page starts blank. RestoreSelection then
    // opens a pending stock on the first update, because m_restored is cleared next.
    ShowStock(std::string(), std::string());
    m_restored = false;
    m_seriesTimers[TimerLargePower] = 0;
    m_estimateChain.Stop();
    m_inList = 0;
    m_firstIndexLine.ClearQuote();
    m_secondIndexLine.ClearQuote();
    m_strategyChain.Stop();
    // With both ids empty, the next updates subscribe the index lines afresh and rebuild the
    // quotes cleared above.
    m_firstIndexSubscription.clear();
    m_secondIndexSubscription.clear();
    if (RunningEdition() == 1)
        EnableAlertStreams();
}

void ViewPageframeUI::RestoreSelection()
{
    ResetSelection();
    VCButton* tab = nullptr;
    // Values from 0 to kTabButtons - 1 pick a page button, and exactly kTabButtons means the
    // separate m_cbButton. Anything else leaves a null tab, the same argument OnShow passes when
    // the page is hidden.
    if (m_currentTab >= 0 && m_currentTab < kTabButtons)
        tab = m_pageButtons[m_currentTab];
    else if (m_currentTab == kTabButtons)
        tab = m_cbButton;
    ShowAnalysisTab(tab);
    MainFrameUI* frame = MainFrameUI::Instance();
    // A missing frame yields an empty code, so the frame pointer needs no further check inside the
    // branch below.
    const std::string pending = frame ? frame->GetPendingCode() : "";
    if (!pending.empty()) {
        // The pending code is cleared before the stock is opened, so it is used once and a later
        // showing does not open it again. The local copy stays valid after the clearing.
        frame->ClearPendingCode();
        GetStockList()->SelectStock(pending);
        ShowStock(pending, std::string());
    }
}
