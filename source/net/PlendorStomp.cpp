/*
 * Keeps a pool of STOMP clients subscribed to partner topics and turns each MESSAGE into a stored
 * body plus a UI message that says where to find it. A screen subscribes through the pool, is told
 * a subscription number and a serial for each arrival, and fetches the text with GetMessage. The
 * stored bodies, the set of released destinations and both counters are shared by all clients of
 * the pool and guarded by its lock. DropKey and Subscribe move a destination into and out of the
 * released set, which decides whether OnMessage keeps what arrives.
 */
#include "net/PlendorStomp.h"

#include "net/FeedEnvironment.h"
#include "net/Subscription.h"
#include "net/UIBroadcast.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

namespace {


void PartnerError(const WebSocketError& error)
{
    std::fprintf(stderr, "PlendorStomp: error %d (%s)\n", error.code, error.text.c_str());
    BroadcastUIValue(FeedMessage::kPartnerError, 0, 0, -1);
}

// Under the pool lock: the latest bodies of each destination, oldest first,
// by serial; the last of them is the destination's last body.
std::map<std::string, std::deque<std::pair<int64_t, std::string>>>& RecentBodies()
{
    static std::map<std::string, std::deque<std::pair<int64_t, std::string>>> bodies;
    return bodies;
}
// Under the pool lock: destinations whose last holder let go and that
// nobody has asked for since; a body still on its way to one is not kept.
std::set<std::string>& ReleasedDestinations()
{
    static std::set<std::string> released;
    return released;
}
// Starts at 1 and is not reset by PoolClose, so a serial names one body even across reconnects.
int64_t g_nextSerial = 1;
int g_nextNumber = 0;

} // namespace

FeedPool<PlendorStomp>& PlendorPool()
{
    static FeedPool<PlendorStomp> pool;
    return pool;
}

PlendorStomp::PlendorStomp() { m_errorHandler = PartnerError; }

std::string PlendorStomp::Url() const { return GetPartnerFeedUrl(); }

void PlendorStomp::ConnectWithToken() { SendConnect(GetPartnerFeedToken()); }

void PlendorStomp::Close()
{
    NydraStompClient::Close();
    ClearSubscriptions();
}

// Meant to be called again until it returns true. The call that sends SUBSCRIBE sets the id, say
// "sub-7", but still returns false; calls during the hold-off also return false, and the first one
// after it finds the map entry and returns true with "sub-7".
bool PlendorStomp::Subscribe(const std::string& destination, std::string& id)
{
    if (destination.empty() || EnsureConnected() != Connected || IsHoldingOff())
        return false;
    auto held = m_destinations.find(destination);
    if (held != m_destinations.end()) {
        id = held->second;
        if (!id.empty())
            return true;
    }
    RefMutexLock hold(PlendorPool().Lock());
    id = "sub-" + std::to_string(g_nextNumber++);
    m_destinations[destination] = id;
    // Without this, OnMessage would go on discarding the bodies of a destination that was released
    // once and is now wanted again.
    ReleasedDestinations().erase(destination);
    SendSubscribe(id, destination);
    return false;
}

void PlendorStomp::DropKey(const std::string& destination)
{
    Unsubscribe(destination);
    RefMutexLock hold(PlendorPool().Lock());
    RecentBodies().erase(destination);
    ReleasedDestinations().insert(destination);
}

void PlendorStomp::OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body)
{
    // "sub-12" is announced as 12; an id no longer than the prefix gives 0.
    int number = subscriptionId.size() > kSubscriptionPrefixLength ? std::atoi(subscriptionId.c_str() + kSubscriptionPrefixLength) : 0;
    int64_t serial = 0;
    {
        RefMutexLock hold(PlendorPool().Lock());
        // A body still on its way after the last holder let go is not kept.
        if (ReleasedDestinations().count(destination))
            return;
        serial = g_nextSerial++;
        auto& recent = RecentBodies()[destination];
        recent.emplace_back(serial, body);
        // Serials run across all destinations, so those kept here may have gaps; the 65th body of
        // a destination pushes out its first.
        while (recent.size() > kKeptBodies)
            recent.pop_front();
    }
    // Sent after the body is stored, so a receiver can look the serial up at once.
    BroadcastFeedValue(FeedMessage::kPartnerMessage, number, serial, -1);
}

bool PlendorStomp::PoolSubscribe(const std::string& destination, std::string& id, FeedHolder& holder)
{
    return PlendorPool().HoldAndSubscribe(destination, holder,
                                          [&](PlendorStomp& c) { return c.Subscribe(destination, id); });
}

void PlendorStomp::PoolUnsubscribe(const std::string& destination, const FeedHolder& holder)
{
    PlendorPool().Release(destination, holder);
}

void PlendorStomp::PoolKeepOnly(const std::set<std::string>& destinations, const FeedHolder& holder)
{
    PlendorPool().KeepOnly(destinations, holder);
}

void PlendorStomp::PoolTick(float seconds) { PlendorPool().Tick(seconds); }

void PlendorStomp::PoolClose(bool post)
{
    {
        RefMutexLock hold(PlendorPool().Lock());
        PlendorPool().CloseAll();
        // Every id of the pool is gone with its connection.
        g_nextNumber = 0;
    }
    // The same message and values as PartnerError posts, so a receiver cannot tell this close from
    // a failure.
    if (post)
        BroadcastUIValue(FeedMessage::kPartnerError, 0, 0, -1);
}

void PlendorStomp::PoolCreate() { PlendorPool().Create(kFeedPoolClients); }
void PlendorStomp::PoolDestroy() { PlendorPool().Destroy(); }

std::string PlendorStomp::GetLastMessage(const std::string& destination)
{
    RefMutexLock hold(PlendorPool().Lock());
    auto found = RecentBodies().find(destination);
    return found == RecentBodies().end() || found->second.empty() ? std::string() : found->second.back().second;
}

// The empty text can also be a body that arrived empty.
std::string PlendorStomp::GetMessage(const std::string& destination, int64_t serial)
{
    RefMutexLock hold(PlendorPool().Lock());
    auto found = RecentBodies().find(destination);
    if (found == RecentBodies().end())
        return std::string();
    for (const auto& [kept, body] : found->second)
        if (kept == serial)
            return body;
    return std::string();
}

void PlendorStomp::ClearLastMessages()
{
    RefMutexLock hold(PlendorPool().Lock());
    RecentBodies().clear();
    ReleasedDestinations().clear();
}
