#pragma once

#include "net/FeedPool.h"
#include "net/NydraStompClient.h"

#include <set>
#include <string>

// The partner signal feed of the running edition: topics held in the base
// destination map, each MESSAGE kept as the destination's last body and
// announced with message 63 carrying the number of its "sub-%d" id and the
// body's serial. The last kKeptBodies bodies of a destination stay readable
// by serial, so a screen that must see every message (the trading account's
// orders and fills) loses none that arrive together. The
// numbers come from one counter of the whole pool, so no two clients hand
// out the same id and a screen never reads another topic's body. A pool of
// 30 whose lock also guards the last bodies; it counts the holders of each
// destination (FeedHolder), and a destination given back gets a new id when
// it is asked for again.
class PlendorStomp : public NydraStompClient {
public:
    PlendorStomp();

    const char* ClassName() const override { return "PlendorStomp"; }
    void Close() override;
    bool Subscribe(const std::string& destination, std::string& id) override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;
    // The destination's last holder let go: UNSUBSCRIBE, and its kept body
    // goes with it (a topic browsed past keeps no memory).
    void DropKey(const std::string& destination) override;

    // Counts the holder on the destination; true once it is subscribed.
    static bool PoolSubscribe(const std::string& destination, std::string& id, FeedHolder& holder);
    // The holder lets go of one destination, of all but `destinations`; the
    // last body of a destination nobody holds any more is dropped.
    static void PoolUnsubscribe(const std::string& destination, const FeedHolder& holder);
    static void PoolKeepOnly(const std::set<std::string>& destinations, const FeedHolder& holder);
    static void PoolTick(float seconds);
    // Closes every connection; the holds stay (see FeedHolder).
    static void PoolClose(bool post);
    static void PoolCreate();
    static void PoolDestroy();
    // The last body of the destination, or the empty text.
    static std::string GetLastMessage(const std::string& destination);
    // The body that message 63 announced with `serial`, or the empty text
    // once kKeptBodies later ones have come for the destination.
    static std::string GetMessage(const std::string& destination, int64_t serial);
    static constexpr size_t kKeptBodies = 64;
    static void ClearLastMessages();
};

FeedPool<PlendorStomp>& PlendorPool();
