#include "net/NydraStockStompClient.h"

#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/SubscribedFivePrice.h"
#include "net/Subscription.h"
#include "net/UIBroadcast.h"

#include <map>
#include <memory>

namespace {

constexpr int32_t kFivePriceDestination = 3102; // printf format with the symbol

void FivePriceError(const WebSocketError& error)
{
    ReportFeedError("NydraStockStompClient", FeedMessage::kFivePriceError, error);
}

// The best-five records by symbol. Lock order: the pool's lock, then this.
// Threads: the frame thread (the route inside PoolTick, the screens' finds).
struct FivePriceRecords {
    FivePriceRecords() { RefMutex::Create(lock); }
    ~FivePriceRecords() { RefMutex::Release(lock); }
    RefMutex* lock { nullptr };
    std::map<std::string, std::unique_ptr<SubscribedFivePrice>> records;
};

FivePriceRecords& FivePriceRecordList()
{
    static FivePriceRecords records;
    return records;
}

} // namespace

FeedPool<NydraStockStompClient>& NydraStockPool()
{
    static FeedPool<NydraStockStompClient> pool;
    return pool;
}

NydraStockStompClient::NydraStockStompClient() { m_errorHandler = FivePriceError; }

std::string NydraStockStompClient::Url() const { return GetNydraStockFeedUrl(); }

void NydraStockStompClient::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

std::string NydraStockStompClient::Destination(const std::string& symbol)
{
    return GetText(kFivePriceDestination, symbol.c_str());
}

bool NydraStockStompClient::SubscribeSymbol(const std::string& symbol, std::string& id)
{
    if (EnsureConnected() != Connected || IsHoldingOff())
        return false;
    std::string subscriptionId = "sub-" + symbol;
    auto held = m_destinations.find(symbol);
    if (held != m_destinations.end() && FindFivePrice(symbol)) {
        id = subscriptionId;
        return true;
    }
    if (held == m_destinations.end())
        m_destinations[symbol] = subscriptionId;
    // A symbol held without a record yet is sent again only when its
    // subscription is not live on this connection (a repeated id ends it).
    SendSubscribe(subscriptionId, Destination(symbol));
    id = subscriptionId;
    return false;
}

void NydraStockStompClient::OnMessage(const std::string& subscriptionId, const std::string&, const std::string& body)
{
    std::string symbol = subscriptionId.size() > kSubscriptionPrefixLength ? subscriptionId.substr(kSubscriptionPrefixLength)
                                                                           : std::string();
    std::string name;
    {
        FivePriceRecords& all = FivePriceRecordList();
        RefMutexLock hold(all.lock);
        std::unique_ptr<SubscribedFivePrice>& record = all.records[symbol];
        if (!record)
            record = std::make_unique<SubscribedFivePrice>();
        record->SetName(subscriptionId);
        record->OnMessage(body);
        name = record->Name();
    }
    BroadcastFeedText(FeedMessage::kFivePrice, name, 0, -1);
}

SubscribedFivePrice* NydraStockStompClient::FindFivePrice(const std::string& symbol)
{
    FivePriceRecords& all = FivePriceRecordList();
    RefMutexLock hold(all.lock);
    auto found = all.records.find(symbol);
    return found == all.records.end() ? nullptr : found->second.get();
}

void NydraStockStompClient::DeleteAllFivePrice()
{
    FivePriceRecords& all = FivePriceRecordList();
    RefMutexLock hold(all.lock);
    all.records.clear();
}

bool NydraStockStompClient::PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder)
{
    return NydraStockPool().HoldAndSubscribe(symbol, holder,
                                             [&](NydraStockStompClient& c) { return c.SubscribeSymbol(symbol, id); });
}

void NydraStockStompClient::PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder)
{
    NydraStockPool().Release(symbol, holder);
}

void NydraStockStompClient::PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder)
{
    NydraStockPool().KeepOnly(symbols, holder);
}

void NydraStockStompClient::PoolForgetDestinations(const FeedHolder& holder) { NydraStockPool().ReleaseAll(holder); }

void NydraStockStompClient::PoolTick(float seconds) { NydraStockPool().Tick(seconds); }

void NydraStockStompClient::PoolClose(bool post)
{
    NydraStockPool().CloseAll();
    if (post)
        BroadcastUIValue(FeedMessage::kFivePriceError, 0, 0, -1);
}

void NydraStockStompClient::PoolCreate() { NydraStockPool().Create(kFeedPoolClients); }
void NydraStockStompClient::PoolDestroy() { NydraStockPool().Destroy(); }
