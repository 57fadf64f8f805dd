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
// process-wide map and posts message 49 with the period. A pool of 30.
class LumenfallStockMinuteKBarStomp : public NydraStompClient {
public:
    LumenfallStockMinuteKBarStomp();

    const char* ClassName() const override { return "LumenfallStockMinuteKBarStomp"; }
    void Close() override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool Subscribe(const std::string& part, const std::string& symbol, std::string& id);
    bool HoldsId(const std::string& id) const { return m_ids.count(id) != 0; }
    size_t IdCount() const { return m_ids.size(); }

    static void DestinationFor(const std::string& part, const std::string& symbol, std::string& destination,
                               std::string& id);

    static void PoolCreate();
    static void PoolDestroy();
    static void PoolTick(float seconds);
    static void PoolClose();
    static bool PoolSubscribe(const std::string& part, const std::string& symbol, std::string& id);
    static void DeleteAllKBars();
    // The record of a subscription id, or nullptr; valid until DeleteAllKBars.
    static LumenfallKBars* FindKBars(const std::string& id);

private:
    std::set<std::string> m_ids;
};

FeedPool<LumenfallStockMinuteKBarStomp>& MinuteKBarPool();
