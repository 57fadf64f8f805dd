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

template<typename Client>
bool SubscribeThroughPool(FeedPool<Client>& pool, const std::string& symbol, std::string& id, FeedHolder& holder)
{
    return pool.HoldAndSubscribe(symbol, holder, [&](Client& client) { return client.Subscribe(symbol, id); });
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
    if (SendSubscribe(subscriptionId, Destination(symbol)))
        id = subscriptionId;
    return false;
}

void LumenfallStockStomp::DropKey(const std::string& symbol)
{
    SendUnsubscribe(IdFor(symbol));
    m_symbols.erase(symbol);
}

void LumenfallStockStomp::PoolCreate() { LumenfallStockPool().Create(kFeedPoolClients); }
void LumenfallStockStomp::PoolDestroy() { LumenfallStockPool().Destroy(); }
bool LumenfallStockStomp::PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder)
{
    return SubscribeThroughPool(LumenfallStockPool(), symbol, id, holder);
}
void LumenfallStockStomp::PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder)
{
    LumenfallStockPool().Release(symbol, holder);
}
void LumenfallStockStomp::PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder)
{
    LumenfallStockPool().KeepOnly(symbols, holder);
}
void LumenfallStockStomp::PoolForgetSymbols(const FeedHolder& holder) { LumenfallStockPool().ReleaseAll(holder); }
void LumenfallStockStomp::PoolTick(float seconds) { LumenfallStockPool().Tick(seconds); }
void LumenfallStockStomp::PoolClose(bool post)
{
    LumenfallStockPool().CloseAll();
    if (post)
        BroadcastUIValue(FeedMessage::kStockError, 0, 0, -1);
}

LumenfallCBStockStomp::LumenfallCBStockStomp() { m_errorHandler = BondError; }

void LumenfallCBStockStomp::PoolCreate() { LumenfallCBStockPool().Create(kFeedPoolClients); }
void LumenfallCBStockStomp::PoolDestroy() { LumenfallCBStockPool().Destroy(); }
bool LumenfallCBStockStomp::PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder)
{
    return SubscribeThroughPool(LumenfallCBStockPool(), symbol, id, holder);
}
void LumenfallCBStockStomp::PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder)
{
    LumenfallCBStockPool().Release(symbol, holder);
}
void LumenfallCBStockStomp::PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder)
{
    LumenfallCBStockPool().KeepOnly(symbols, holder);
}
void LumenfallCBStockStomp::PoolForgetSymbols(const FeedHolder& holder) { LumenfallCBStockPool().ReleaseAll(holder); }
void LumenfallCBStockStomp::PoolTick(float seconds) { LumenfallCBStockPool().Tick(seconds); }
void LumenfallCBStockStomp::PoolClose() { LumenfallCBStockPool().CloseAll(); }
