#pragma once

#include "net/FeedPool.h"
#include "net/NydraStompClient.h"

#include <set>
#include <string>

// The realtime stock quote feed: one destination per symbol (display text
// 4101 followed by the symbol, id "sub-" and the symbol), every MESSAGE into
// the quote store. Clients live in a pool of 30, each taking new symbols
// while it carries fewer than 30; the pool functions are the only callers of
// Subscribe. The pool counts the holders of each symbol (FeedHolder): a
// symbol is unsubscribed when its last holder lets go.
class LumenfallStockStomp : public NydraStompClient {
public:
    LumenfallStockStomp();

    const char* ClassName() const override { return "LumenfallStockStomp"; }
    void Close() override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool Subscribe(const std::string& symbol, std::string& id);
    bool HoldsKey(const std::string& symbol) const override { return m_symbols.count(symbol) != 0; }
    size_t KeyCount() const override { return m_symbols.size(); }
    // UNSUBSCRIBE when the symbol is live on this connection, and out of the
    // set.
    void DropKey(const std::string& symbol) override;
    size_t SymbolCount() const { return m_symbols.size(); }

    static std::string Destination(const std::string& symbol);
    static std::string IdFor(const std::string& symbol) { return "sub-" + symbol; }

    // The pool.
    static void PoolCreate();
    static void PoolDestroy();
    // Counts the holder on the symbol; true when the symbol is subscribed and
    // its quote record exists, false means ask again in a later frame.
    static bool PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder);
    // The holder lets go of one symbol, of all but `symbols`, of all.
    static void PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder);
    static void PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder);
    static void PoolForgetSymbols(const FeedHolder& holder);
    static void PoolTick(float seconds);
    // Closes every connection; the holds stay (see FeedHolder).
    static void PoolClose(bool post);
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
    static bool PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder);
    static void PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder);
    static void PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder);
    static void PoolForgetSymbols(const FeedHolder& holder);
    static void PoolTick(float seconds);
    static void PoolClose();
    template<typename Visit>
    static void ForEachClient(Visit visit);
};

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
