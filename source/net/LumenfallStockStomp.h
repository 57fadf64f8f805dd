#pragma once

#include "net/NydraStompClient.h"

#include <set>
#include <string>

// The realtime stock quote feed: one destination per symbol (display text
// 4101 followed by the symbol, id "sub-" and the symbol), every MESSAGE into
// the quote store. Clients live in a pool of 30, each taking new symbols
// while it holds fewer than 30; the pool functions are the only callers of
// Subscribe.
class LumenfallStockStomp : public NydraStompClient {
public:
    LumenfallStockStomp();

    const char* ClassName() const override { return "LumenfallStockStomp"; }
    void Close() override;
    void ClearSubscriptions() override { m_symbols.clear(); }
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool Subscribe(const std::string& symbol, std::string& id);
    // Withdraws the symbol: UNSUBSCRIBE when it is live on this connection,
    // and out of the set.
    void DropSymbol(const std::string& symbol);
    bool HoldsSymbol(const std::string& symbol) const { return m_symbols.count(symbol) != 0; }
    size_t SymbolCount() const { return m_symbols.size(); }

    static std::string Destination(const std::string& symbol);
    static std::string IdFor(const std::string& symbol) { return "sub-" + symbol; }

    // The pool.
    static void PoolCreate();
    static void PoolDestroy();
    // True when the symbol is subscribed and its quote record exists; false
    // means ask again in a later frame.
    static bool PoolSubscribe(const std::string& symbol, std::string& id);
    static void PoolUnsubscribe(const std::string& symbol);
    static void PoolTick(float seconds);
    static void PoolClose(bool post);
    static void PoolForgetSymbols();
    // For tests and tools: the pool's clients, under its lock.
    template<typename Visit>
    static void ForEachClient(Visit visit);

private:
    std::set<std::string> m_symbols;
};

// The second pool of stock quote clients, for the convertible-bond screens:
// the same client with its own pool; its PoolClose posts nothing.
class LumenfallCBStockStomp : public LumenfallStockStomp {
public:
    LumenfallCBStockStomp();

    const char* ClassName() const override { return "LumenfallCBStockStomp"; }

    static void PoolCreate();
    static void PoolDestroy();
    static bool PoolSubscribe(const std::string& symbol, std::string& id);
    static void PoolUnsubscribe(const std::string& symbol);
    static void PoolTick(float seconds);
    static void PoolClose();
    static void PoolForgetSymbols();
    template<typename Visit>
    static void ForEachClient(Visit visit);
};

#include "net/FeedPool.h"

FeedPool<LumenfallStockStomp>& LumenfallStockPool();
FeedPool<LumenfallCBStockStomp>& LumenfallCBStockPool();

template<typename Visit>
void LumenfallStockStomp::ForEachClient(Visit visit)
{
    RefMutexLock hold(LumenfallStockPool().Lock());
    for (auto& client : LumenfallStockPool().Clients())
        visit(*client);
}

template<typename Visit>
void LumenfallCBStockStomp::ForEachClient(Visit visit)
{
    RefMutexLock hold(LumenfallCBStockPool().Lock());
    for (auto& client : LumenfallCBStockPool().Clients())
        visit(*client);
}
