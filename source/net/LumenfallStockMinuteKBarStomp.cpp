#include "net/LumenfallStockMinuteKBarStomp.h"

#include "engine/settings/ServiceConstants.h"
#include "net/FeedEnvironment.h"
#include "net/FeedFields.h"
#include "net/LumenfallKBars.h"
#include "net/UIBroadcast.h"

#include <map>
#include <memory>

namespace {

void MinuteKBarError(const WebSocketError& error)
{
    ReportFeedError("LumenfallStockMinuteKBarStomp", FeedMessage::kMinuteKBarError, error);
}

// The K-bar records by subscription id. Lock order: the pool's lock, then
// this. Threads: the frame thread (the route inside PoolTick, the finds).
struct KBarRecords {
    KBarRecords() { RefMutex::Create(lock); }
    ~KBarRecords() { RefMutex::Release(lock); }
    RefMutex* lock { nullptr };
    std::map<std::string, std::unique_ptr<LumenfallKBars>> records;
};

KBarRecords& MinuteBarRecordList()
{
    static KBarRecords records;
    return records;
}

} // namespace

FeedPool<LumenfallStockMinuteKBarStomp>& MinuteKBarPool()
{
    static FeedPool<LumenfallStockMinuteKBarStomp> pool;
    return pool;
}

LumenfallStockMinuteKBarStomp::LumenfallStockMinuteKBarStomp() { m_errorHandler = MinuteKBarError; }

std::string LumenfallStockMinuteKBarStomp::Url() const { return GetLumenfallStockFeedUrl(); }

void LumenfallStockMinuteKBarStomp::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

void LumenfallStockMinuteKBarStomp::Close()
{
    NydraStompClient::Close();
    m_ids.clear();
    m_holdOff = 0;
}

void LumenfallStockMinuteKBarStomp::DestinationFor(const std::string& part, const std::string& symbol,
                                                   std::string& destination, std::string& id)
{
    if (symbol == "001" || symbol == "101") {
        destination = "/topic/securitiesIndex.mk" + part + "." + symbol;
        id = "sub-se-in-mk." + part + "." + symbol;
    } else {
        destination = "/topic/mk" + part + "." + symbol;
        id = "sub-mk." + part + "." + symbol;
    }
}

bool LumenfallStockMinuteKBarStomp::Subscribe(const std::string& part, const std::string& symbol, std::string& id)
{
    if (EnsureConnected() != Connected || symbol.empty() || IsHoldingOff())
        return false;
    std::string destination;
    std::string subscriptionId;
    DestinationFor(part, symbol, destination, subscriptionId);
    id = subscriptionId;
    if (m_ids.count(subscriptionId))
        return true;
    m_ids.insert(subscriptionId);
    SendSubscribe(subscriptionId, destination);
    return false;
}

void LumenfallStockMinuteKBarStomp::OnMessage(const std::string& subscriptionId, const std::string&,
                                              const std::string& body)
{
    // The period is the second piece of the id; an id of fewer pieces has
    // none (0).
    int32_t period = 0;
    size_t first = subscriptionId.find('.');
    if (first != std::string::npos) {
        size_t second = subscriptionId.find('.', first + 1);
        period = FeedInt(std::string_view(subscriptionId)
                             .substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    }
    std::string name;
    {
        KBarRecords& all = MinuteBarRecordList();
        RefMutexLock hold(all.lock);
        std::unique_ptr<LumenfallKBars>& record = all.records[subscriptionId];
        if (!record)
            record = std::make_unique<LumenfallKBars>();
        record->SetName(subscriptionId);
        record->OnMessage(body);
        name = record->Name();
    }
    BroadcastFeedText(FeedMessage::kMinuteKBars, name, period, -1);
}

bool LumenfallStockMinuteKBarStomp::PoolSubscribe(const std::string& part, const std::string& symbol, std::string& id,
                                                  FeedHolder& holder)
{
    if (symbol.empty())
        return false;
    std::string destination;
    std::string subscriptionId;
    DestinationFor(part, symbol, destination, subscriptionId);
    return MinuteKBarPool().HoldAndSubscribe(subscriptionId, holder, [&](LumenfallStockMinuteKBarStomp& c) {
        return c.Subscribe(part, symbol, id);
    });
}

void LumenfallStockMinuteKBarStomp::PoolUnsubscribe(const std::string& part, const std::string& symbol,
                                                    const FeedHolder& holder)
{
    std::string destination;
    std::string subscriptionId;
    DestinationFor(part, symbol, destination, subscriptionId);
    MinuteKBarPool().Release(subscriptionId, holder);
}

void LumenfallStockMinuteKBarStomp::DropKey(const std::string& id)
{
    SendUnsubscribe(id);
    m_ids.erase(id);
}

void LumenfallStockMinuteKBarStomp::DeleteAllKBars()
{
    RefMutexLock pool(MinuteKBarPool().Lock());
    KBarRecords& all = MinuteBarRecordList();
    RefMutexLock hold(all.lock);
    all.records.clear();
}

LumenfallKBars* LumenfallStockMinuteKBarStomp::FindKBars(const std::string& id)
{
    KBarRecords& all = MinuteBarRecordList();
    RefMutexLock hold(all.lock);
    auto found = all.records.find(id);
    return found == all.records.end() ? nullptr : found->second.get();
}

void LumenfallStockMinuteKBarStomp::PoolCreate() { MinuteKBarPool().Create(kFeedPoolClients); }
void LumenfallStockMinuteKBarStomp::PoolDestroy() { MinuteKBarPool().Destroy(); }
void LumenfallStockMinuteKBarStomp::PoolTick(float seconds) { MinuteKBarPool().Tick(seconds); }
void LumenfallStockMinuteKBarStomp::PoolClose() { MinuteKBarPool().CloseAll(); }
