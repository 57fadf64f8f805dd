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
    RefMutexLock lock(list.mutex());
    return !key.empty() && list.Key() == key && list.Records().size() >= fewest && !list.Records().empty();
}

bool Expired(float& timer, float dt)
{
    if (!(timer > 0))
        return false;
    timer -= dt;
    return timer <= 0;
}

} // namespace

bool BondLoadChain::Step(GameCenter& center, const std::string& code, const std::string& bondId,
                         const std::string& tag, float dt)
{
    if (Expired(candleTimer, dt)) {
        if (Holds(center.dailyKLine, code, kEnoughCandles))
            corporateTimer = dt;
        else
            center.RequestDailyKLine(code, kDays, true, false, tag);
    }
    if (Expired(bondCandleTimer, dt)) {
        if (!bondId.empty() && Holds(center.dailyKLine, code, kEnoughCandles))
            center.RequestBondKLine(bondId, kDays, true, tag);
    }
    if (Expired(corporateTimer, dt)) {
        if (Holds(center.corporateData, code, 1))
            indicatorTimer = dt;
        else
            center.RequestCorporateData(code, kDays, true, false, tag);
    }
    if (Expired(indicatorTimer, dt)) {
        if (Holds(center.indicators, code, 1))
            lastTimer = dt;
        else
            center.RequestIndicatorData(code, kDays, true, tag);
    }
    return Expired(lastTimer, dt);
}

BondLoadChain::Reply BondLoadChain::TakeReply(CustomUI& screen, int32_t id, int32_t result, bool& handled)
{
    // A data reply: success starts `next` on the next frame.
    auto advance = [&](float& next, bool requestToken) {
        if (result == 0)
            next = kNextFrame;
        else
            TakeRefusal(screen, result, requestToken);
        handled = true;
        return Reply::Taken;
    };
    switch (id) {
    case GameCenter::kKLineMessage: return advance(corporateTimer, false);
    case GameCenter::kCorporateMessage: return advance(indicatorTimer, false);
    case GameCenter::kIndicatorDataMessage: return advance(lastTimer, true);
    case GameCenter::kBondKLineMessage:
        handled = true;
        if (result == 0)
            return Reply::BondCandles;
        TakeRefusal(screen, result, false);
        return Reply::Taken;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            candleTimer = kNextFrame;
            indicatorTimer = corporateTimer = 0;
        } else {
            screen.ShowErrorCode(result);
        }
        return Reply::Taken;
    case GameCenter::kBondStrategyTokenMessage:
        if (result == 0)
            lastTimer = kTokenDelay;
        return Reply::Taken;
    default: return Reply::Other;
    }
}

void BondLoadChain::Restart()
{
    candleTimer = kNextFrame;
    indicatorTimer = corporateTimer = lastTimer = 0;
}

void BondLoadChain::RestartAll()
{
    Restart();
    bondCandleTimer = 0;
}

bool BondLoadChain::TakeRebuild()
{
    if (!rebuildPending)
        return false;
    rebuildPending = false;
    bondCandleTimer = kBondCandleDelay;
    return true;
}

void BondLoadChain::TakeRefusal(CustomUI& screen, int32_t result, bool requestToken)
{
    if (result == kUnauthorized) {
        GameCenter* center = screen_kit::WindowCenter();
        if (!center)
            return;
        if (requestToken)
            center->RequestDataToken(true, std::string());
        else
            center->InvalidateDataToken();
    } else if (result != 0) {
        screen.ShowErrorCode(result);
    }
}

bool BondLoadChain::SubscribeBond(const std::string& bondId, std::string& subscription, FeedHolder& feeds)
{
    return subscription.empty() && !bondId.empty() && LumenfallCBStockStomp::PoolSubscribe(bondId, subscription, feeds);
}

void BondLoadChain::FitScroller(VCScrollBar* scroller, int32_t bars, int32_t visible, bool keepPosition)
{
    if (!scroller)
        return;
    scroller->Max = std::max(0, bars - visible);
    if (!keepPosition || scroller->Position > scroller->Max)
        scroller->Position = scroller->Max;
}
