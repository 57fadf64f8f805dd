#pragma once

#include "net/FeedPool.h"
#include "net/NydraStompClient.h"

#include <set>
#include <string>

class SubscribedFivePrice;

// The best-five feed: one destination per symbol (display text 3102
// formatted with the symbol, id "sub-" and the symbol) held in the base
// destination map; each MESSAGE fills the symbol's SubscribedFivePrice in one
// process-wide map (with its own lock) and posts message 67. A pool of 30
// that counts the holders of each symbol (FeedHolder).
class NydraStockStompClient : public NydraStompClient {
public:
    NydraStockStompClient();

    const char* ClassName() const override { return "NydraStockStompClient"; }
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    // Called only by the pool; the virtual Subscribe stays the base's.
    bool SubscribeSymbol(const std::string& symbol, std::string& id);

    static std::string Destination(const std::string& symbol);

    // Counts the holder on the symbol; true once its record exists.
    static bool PoolSubscribe(const std::string& symbol, std::string& id, FeedHolder& holder);
    // The holder lets go of one symbol, of all but `symbols`, of all. A
    // record stays until DeleteAllFivePrice.
    static void PoolUnsubscribe(const std::string& symbol, const FeedHolder& holder);
    static void PoolKeepOnly(const std::set<std::string>& symbols, const FeedHolder& holder);
    static void PoolForgetDestinations(const FeedHolder& holder);
    static void PoolTick(float seconds);
    // Closes every connection; the holds stay (see FeedHolder).
    static void PoolClose(bool post);
    static void DeleteAllFivePrice();
    static void PoolCreate();
    static void PoolDestroy();
    // The symbol's record, or nullptr; valid until the next DeleteAllFivePrice.
    static SubscribedFivePrice* FindFivePrice(const std::string& symbol);
};

FeedPool<NydraStockStompClient>& NydraStockPool();
