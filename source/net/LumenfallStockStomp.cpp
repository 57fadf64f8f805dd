#include "net/LumenfallStockStomp.h"

#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/RealtimeStockStore.h"
#include "net/UIBroadcast.h"

namespace {

constexpr int32_t kQuoteDestinationPrefix = 4101; // followed by the symbol

void StockError(const WebSocketError& error) { ReportFeedError("LumenfallStockStomp", FeedMessage::kStockError, error); }
void BondError(const WebSocketError& error) { ReportFeedError("LumenfallCBStockStomp", FeedMessage::kStockError, error); }

// The holder of the symbol; else the client whose connection still streams
// it (forgotten, not withdrawn), so it is not subscribed twice; else the
// first with room.
template<typename Client>
bool SubscribeThroughPool(FeedPool<Client>& pool, const std::string& symbol, std::string& id)
{
    if (symbol.empty())
        return false;
    RefMutexLock hold(pool.Lock());
    Client* client = pool.Find([&](const Client& c) { return c.HoldsSymbol(symbol); });
    if (!client) {
        std::string live = LumenfallStockStomp::IdFor(symbol);
        client = pool.Find([&](const Client& c) { return c.IsLive(live) && c.SymbolCount() < kKeysPerClient; });
    }
    if (!client)
        client = pool.Find([](const Client& c) { return c.SymbolCount() < kKeysPerClient; });
    return client && client->Subscribe(symbol, id);
}

template<typename Client>
void UnsubscribeThroughPool(FeedPool<Client>& pool, const std::string& symbol)
{
    if (symbol.empty())
        return;
    RefMutexLock hold(pool.Lock());
    if (Client* client = pool.Find([&](const Client& c) { return c.HoldsSymbol(symbol); }))
        client->DropSymbol(symbol);
}

template<typename Client>
void ForgetThroughPool(FeedPool<Client>& pool)
{
    RefMutexLock hold(pool.Lock());
    for (auto& client : pool.Clients())
        client->ClearSubscriptions();
}

} // namespace

FeedPool<LumenfallStockStomp>& LumenfallStockPool()
{
    static FeedPool<LumenfallStockStomp> pool;
    return pool;
}

FeedPool<LumenfallCBStockStomp>& LumenfallCBStockPool()
{
    static FeedPool<LumenfallCBStockStomp> pool;
    return pool;
}

LumenfallStockStomp::LumenfallStockStomp() { m_errorHandler = StockError; }

void LumenfallStockStomp::Close()
{
    NydraStompClient::Close();
    m_symbols.clear();
}

void LumenfallStockStomp::OnMessage(const std::string& subscriptionId, const std::string& destination,
                                    const std::string& body)
{
    GetRealtimeStockStore().DispatchMessage(subscriptionId, destination, body);
}

std::string LumenfallStockStomp::Url() const { return GetLumenfallStockFeedUrl(); }

void LumenfallStockStomp::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

std::string LumenfallStockStomp::Destination(const std::string& symbol)
{
    return GetText(kQuoteDestinationPrefix) + symbol;
}

bool LumenfallStockStomp::Subscribe(const std::string& symbol, std::string& id)
{
    if (symbol.empty() || EnsureConnected() != Connected || IsHoldingOff())
        return false;
    std::string subscriptionId = IdFor(symbol);
    if (m_symbols.count(symbol)) {
        GetRealtimeStockStore().GetOrCreate(symbol);
        id = subscriptionId;
        return true;
    }
    m_symbols.insert(symbol);
    // A symbol forgotten while its subscription stayed live is taken back
    // without a second SUBSCRIBE.
    if (SendSubscribe(subscriptionId, Destination(symbol)) || IsLive(subscriptionId))
        id = subscriptionId;
    return false;
}

void LumenfallStockStomp::DropSymbol(const std::string& symbol)
{
    SendUnsubscribe(IdFor(symbol));
    m_symbols.erase(symbol);
}

void LumenfallStockStomp::PoolCreate() { LumenfallStockPool().Create(kFeedPoolClients); }
void LumenfallStockStomp::PoolDestroy() { LumenfallStockPool().Destroy(); }
bool LumenfallStockStomp::PoolSubscribe(const std::string& symbol, std::string& id)
{
    return SubscribeThroughPool(LumenfallStockPool(), symbol, id);
}
void LumenfallStockStomp::PoolUnsubscribe(const std::string& symbol) { UnsubscribeThroughPool(LumenfallStockPool(), symbol); }
void LumenfallStockStomp::PoolTick(float seconds) { LumenfallStockPool().Tick(seconds); }
void LumenfallStockStomp::PoolClose(bool post)
{
    LumenfallStockPool().CloseAll();
    if (post)
        BroadcastUIValue(FeedMessage::kStockError, 0, 0, -1);
}
void LumenfallStockStomp::PoolForgetSymbols() { ForgetThroughPool(LumenfallStockPool()); }

LumenfallCBStockStomp::LumenfallCBStockStomp() { m_errorHandler = BondError; }

void LumenfallCBStockStomp::PoolCreate() { LumenfallCBStockPool().Create(kFeedPoolClients); }
void LumenfallCBStockStomp::PoolDestroy() { LumenfallCBStockPool().Destroy(); }
bool LumenfallCBStockStomp::PoolSubscribe(const std::string& symbol, std::string& id)
{
    return SubscribeThroughPool(LumenfallCBStockPool(), symbol, id);
}
void LumenfallCBStockStomp::PoolUnsubscribe(const std::string& symbol)
{
    UnsubscribeThroughPool(LumenfallCBStockPool(), symbol);
}
void LumenfallCBStockStomp::PoolTick(float seconds) { LumenfallCBStockPool().Tick(seconds); }
void LumenfallCBStockStomp::PoolClose() { LumenfallCBStockPool().CloseAll(); }
void LumenfallCBStockStomp::PoolForgetSymbols() { ForgetThroughPool(LumenfallCBStockPool()); }
