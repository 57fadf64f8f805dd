#pragma once

#include "net/FeedPool.h"
#include "net/NydraStompClient.h"

#include <set>
#include <string>

class LumenfallKBars;

// Minute K-bars of a symbol for a period: destination "/topic/mk" + part +
// "." + symbol under the id "sub-mk." + part + "." + symbol (the two index
// symbols "001" and "101" use "/topic/securitiesIndex.mk" and
// "sub-se-in-mk."). Each MESSAGE fills a LumenfallKBars record in one
// process-wide map and posts message 49 with the period. A pool of 30 that
// counts the holders of each subscription id (FeedHolder).
class LumenfallStockMinuteKBarStomp : public NydraStompClient {
public:
    LumenfallStockMinuteKBarStomp();

    const char* ClassName() const override { return "LumenfallStockMinuteKBarStomp"; }
    void Close() override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool Subscribe(const std::string& part, const std::string& symbol, std::string& id);
    // The keys are the subscription ids.
    bool HoldsKey(const std::string& id) const override { return m_ids.count(id) != 0; }
    size_t KeyCount() const override { return m_ids.size(); }
    void DropKey(const std::string& id) override;

    static void DestinationFor(const std::string& part, const std::string& symbol, std::string& destination,
                               std::string& id);

    static void PoolCreate();
    static void PoolDestroy();
    static void PoolTick(float seconds);
    static void PoolClose();
    // Counts the holder on the period's bars of the symbol.
    static bool PoolSubscribe(const std::string& part, const std::string& symbol, std::string& id, FeedHolder& holder);
    static void PoolUnsubscribe(const std::string& part, const std::string& symbol, const FeedHolder& holder);
    static void DeleteAllKBars();
    // The record of a subscription id, or nullptr; valid until DeleteAllKBars.
    static LumenfallKBars* FindKBars(const std::string& id);

private:
    std::set<std::string> m_ids;
};

FeedPool<LumenfallStockMinuteKBarStomp>& MinuteKBarPool();
