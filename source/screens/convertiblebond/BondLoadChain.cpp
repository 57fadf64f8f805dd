/*
 * Loads a stock and its bond through timed requests, leaving out those whose list the data center
 * already holds. Update lends its arguments to Ask through m_asking while both chains count down,
 * and TakeReply hands the answers back to m_steps. The screen's last step runs on a second chain,
 * m_lastAsk. The bond's candles stand outside the sequence and are armed after a rebuild of the
 * bars or a change of bond.
 */
#include "screens/convertiblebond/BondLoadChain.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/RecordList.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStockStomp.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/CustomUI.h"

#include <algorithm>

namespace {

// Whether the data center's `list` holds at least `fewest` rows of `key`.
template<typename Row>
bool Holds(const RecordList<Row>& list, const std::string& key, size_t fewest)
{
    // The key and the rows are read under one lock, so the rows counted belong to the key
    // compared. An empty key or an empty list does not count as held, whatever the minimum.
    RefMutexLock lock(list.mutex());
    return !key.empty() && list.Key() == key && list.Records().size() >= fewest && !list.Records().empty();
}

} // namespace

BondLoadChain::BondLoadChain()
{
    // The entries must stand in the order of Step, because steps are addressed by index. A third
    // value names the step that follows: the candles jump over the bond's candles to the corporate
    // data, and kNone ends the run.
    m_steps.SetSteps({
        { GameCenter::kKLineMessage, [this] { return Ask(kCandles); }, kCorporate },
        { GameCenter::kBondKLineMessage, [this] { return Ask(kBondCandles); }, RequestChain::kNone },
        { GameCenter::kCorporateMessage, [this] { return Ask(kCorporate); } },
        { GameCenter::kIndicatorDataMessage, [this] { return Ask(kIndicators); } },
        { 0, [this] { return Ask(kLast); }, RequestChain::kNone },
    });
    m_steps.RetryFailures();
    m_lastAsk.SetSteps({ { 0,
                           [this] {
                               // A null pointer, an empty function and a function that returns
                               // false all end the step, so the chain does not wait for a reply
                               // that nobody asked for.
                               const bool asked = m_asking.last && *m_asking.last && (*m_asking.last)();
                               return asked ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
                           },
                           RequestChain::kNone } });
    m_lastAsk.RetryFailures();
}

bool BondLoadChain::Update(GameCenter& center, const std::string& code, const std::string& bondId,
                           const std::string& tag, float dt, const std::function<bool()>& last)
{
    // These are borrowed pointers to the caller's arguments, good for this call only; they are
    // reset below before the references can go stale.
    m_asking = { &center, &code, &bondId, &tag, &last };
    m_lastDue = false;
    // The order matters: Ask(kLast) starts m_lastAsk, which can run in the same call only if it is
    // updated afterwards.
    m_steps.Update(dt);
    m_lastAsk.Update(dt);
    m_asking = Asking();
    return m_lastDue;
}

RequestChain::Outcome BondLoadChain::Ask(Step step)
{
    using Outcome = RequestChain::Outcome;
    GameCenter& center = *m_asking.center;
    const std::string& code = *m_asking.code;
    const std::string& tag = *m_asking.tag;
    switch (step) {
    case kCandles:
        if (Holds(center.dailyKLine, code, kEnoughCandles))
            return Outcome::Ready;
        center.RequestDailyKLine(code, kDays, true, false, tag);
        return Outcome::Asked;
    case kBondCandles:
        // Without a bond, or before the stock's daily candles are held, the step ends and sends
        // nothing. TakeRebuild arms it again once the bars are rebuilt.
        if (m_asking.bondId->empty() || !Holds(center.dailyKLine, code, kEnoughCandles))
            return Outcome::Ended;
        center.RequestBondKLine(*m_asking.bondId, kDays, true, tag);
        return Outcome::Asked;
    case kCorporate:
        if (Holds(center.corporateData, code, 1))
            return Outcome::Ready;
        center.RequestCorporateData(code, kDays, true, false, tag);
        return Outcome::Asked;
    case kIndicators:
        if (Holds(center.indicators, code, 1))
            return Outcome::Ready;
        center.RequestIndicatorData(code, kDays, true, tag);
        return Outcome::Asked;
    case kLast:
        // The screen's own step runs in this Update, on a chain of its own:
        // its retries count their failures apart from the bond's candles
        // that follow it, and rebuild nothing.
        m_lastDue = true;
        m_lastAsk.Start();
        return Outcome::Ended;
    }
    return Outcome::Ended;
}

BondLoadChain::Reply BondLoadChain::TakeReply(CustomUI& screen, int32_t id, int32_t result, bool& handled)
{
    switch (id) {
    case GameCenter::kKLineMessage:
    case GameCenter::kCorporateMessage:
    case GameCenter::kIndicatorDataMessage:
        // A success starts the next step on the next frame.
        m_steps.Reply(id, result);
        TakeRefusal(screen, result, id == GameCenter::kIndicatorDataMessage);
        handled = true;
        return Reply::Taken;
    case GameCenter::kBondKLineMessage:
        // The chain hears of the result first, since TakeRefusal then asks it whether this failure
        // is one to show.
        m_steps.Reply(id, result);
        handled = true;
        if (result == 0)
            return Reply::BondCandles;
        TakeRefusal(screen, result, false);
        return Reply::Taken;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            // The candles again; the bond's candles and the last step keep
            // their turns.
            m_steps.Arm(kCandles);
            // The reply to the candles leads to these steps again; a countdown left running would
            // send them ahead of it.
            m_steps.Stop(kCorporate);
            m_steps.Stop(kIndicators);
        } else {
            screen.ShowErrorCode(result);
        }
        return Reply::Taken;
    case GameCenter::kBondStrategyTokenMessage:
        // The last step waits five seconds after the token arrives. Unlike the data replies, token
        // notices leave `handled` as it was.
        if (result == 0)
            m_steps.Arm(kLast, kTokenDelay);
        return Reply::Taken;
    default: return Reply::Other;
    }
}

void BondLoadChain::Restart()
{
    // A retry still waiting belongs to the load before this one, so it must not run for the new
    // stock.
    m_lastAsk.Stop();
    m_steps.Arm(kCandles);
    m_steps.Stop(kCorporate);
    m_steps.Stop(kIndicators);
    m_steps.Stop(kLast);
}

void BondLoadChain::RestartAll()
{
    m_lastAsk.Stop();
    m_steps.Start(kCandles);
}

bool BondLoadChain::TakeRebuild()
{
    if (!rebuildPending)
        return false;
    // The flag is cleared as it is read, so several requests for a rebuild between two calls lead
    // to one.
    rebuildPending = false;
    m_steps.Arm(kBondCandles, kBondCandleDelay);
    return true;
}

void BondLoadChain::ReloadBond()
{
    m_lastAsk.Stop();
    // Both steps get the same delay and come due together; the table order then sends the bond's
    // candles first.
    m_steps.Arm(kBondCandles, kBondCandleDelay);
    m_steps.Arm(kLast, kBondCandleDelay);
}

void BondLoadChain::TakeRefusal(CustomUI& screen, int32_t result, bool requestToken) const
{
    // A 401 is not shown on the screen. A result of 0 passes both branches, so callers may hand
    // over successes too.
    if (result == kUnauthorized) {
        GameCenter* center = screen_kit::WindowCenter();
        if (!center)
            return;
        if (requestToken)
            center->RequestDataToken(true, std::string());
        else
            center->InvalidateDataToken();
    } else if (result != 0 && m_steps.TellsFailure()) {
        // Asked again after a while: told the first time only.
        screen.ShowErrorCode(result);
    }
}

bool BondLoadChain::SubscribeBond(const std::string& bondId, std::string& subscription, FeedHolder& feeds)
{
    // The tests run from left to right, so a held subscription or an empty bond id stops before
    // the pool is called, and no second hold is taken.
    return subscription.empty() && !bondId.empty() && LumenfallCBStockStomp::PoolSubscribe(bondId, subscription, feeds);
}

void BondLoadChain::FitScroller(VCScrollBar* scroller, int32_t bars, int32_t visible, bool keepPosition)
{
    if (!scroller)
        return;
    // With 120 bars and 50 in view Max is 70, and a kept position of 90 is brought back to 70.
    // With 30 bars Max is 0.
    scroller->Max = std::max(0, bars - visible);
    if (!keepPosition || scroller->Position > scroller->Max)
        scroller->Position = scroller->Max;
}
