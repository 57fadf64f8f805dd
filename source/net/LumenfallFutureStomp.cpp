/*
 * Routes the bodies of the futures feed into one record per destination and tells the UI what
 * changed. The Pool methods work on one shared pool: PoolSubscribe holds a destination and lets a
 * client subscribe, and bodies then come back through OnMessage, which finds the carrying client
 * under the pool lock. PushReply files replies from the data center in the same records, so
 * FindSubscribedFuture serves both sources. The destination's text alone decides how a body is
 * stored and which message is broadcast.
 */
#include "net/LumenfallFutureStomp.h"

#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedEnvironment.h"
#include "net/SubscribedStock.h"
#include "net/UIBroadcast.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Ids for GetText. The texts behind them are compared with a destination, or with its part up to
// the last dot.
constexpr int32_t kDetailsText = 3009;
constexpr int32_t kMinuteBarsText = 3012;
constexpr int32_t kKBarsPrefixText = 3013;
constexpr int32_t kAfterHoursDetailsText = 3016;
constexpr int32_t kAfterHoursBarsText = 3019; // whole destination and prefix
constexpr int32_t kDepthPrefixText = 3112;

void FutureError(const WebSocketError& error)
{
    tm local {};
    GetLocalNow(local);
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::fprintf(stderr, "%s LumenfallFutureStomp: error %d (%s)\n", stamp, error.code, error.text.c_str());
    BroadcastUIValue(FeedMessage::kFutureError, 0, 0, -1);
}

// A text that is empty in the table matches nothing. Without that test, a destination with no dot,
// whose prefix is empty, would match such an entry.
bool Is(const std::string& text, int32_t id)
{
    std::string value = GetText(id);
    return !value.empty() && text == value;
}

} // namespace

FeedPool<LumenfallFutureStomp>& LumenfallFuturePool()
{
    // Built on first use, so it does not depend on the order in which other globals are
    // initialised.
    static FeedPool<LumenfallFutureStomp> pool;
    return pool;
}

LumenfallFutureStomp::LumenfallFutureStomp() { m_errorHandler = FutureError; }

std::string LumenfallFutureStomp::Url() const { return GetLumenfallFutureFeedUrl(); }

void LumenfallFutureStomp::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

// Closing also drops the records, so pointers obtained from RecordOf or FindSubscribedFuture must
// not be kept across it.
void LumenfallFutureStomp::Close()
{
    NydraStompClient::Close();
    ClearSubscriptions();
}

SubscribedFuture* LumenfallFutureStomp::RecordOf(const std::string& destination)
{
    auto found = m_records.find(destination);
    return found == m_records.end() ? nullptr : found->second.get();
}

SubscribedFuture& LumenfallFutureStomp::MakeRecord(const std::string& destination)
{
    // The map owns the record through a pointer, so the returned reference stays valid while other
    // destinations are added.
    std::unique_ptr<SubscribedFuture>& record = m_records[destination];
    if (!record)
        record = std::make_unique<SubscribedFuture>();
    return *record;
}

// Returns true only when the record already holds data. False covers two cases: no usable
// connection, where id is left untouched, and a subscription whose data is still to come, where id
// is set.
bool LumenfallFutureStomp::Subscribe(const std::string& code, const std::string& destination, std::string& id)
{
    if (EnsureConnected() != Connected || IsHoldingOff())
        return false;
    std::string subscriptionId = "sub-" + code;
    auto held = m_destinations.find(destination);
    if (held != m_destinations.end()) {
        // A destination keeps the id it was first given. If it was taken with code A, a later call
        // with code B still gets "sub-A".
        subscriptionId = held->second;
        if (SubscribedFuture* record = RecordOf(destination)) {
            if (!record->IsEmpty()) {
                id = subscriptionId;
                return true;
            }
            record->Reset();
        }
    } else {
        m_destinations[destination] = subscriptionId;
    }
    // Sent again only when the id is not live on this connection.
    SendSubscribe(subscriptionId, destination);
    id = subscriptionId;
    return false;
}

// The client that receives the frame is not necessarily the one that files it: the record belongs
// to the pool's carrier of the destination. A body for a destination without a carrier is dropped.
void LumenfallFutureStomp::OnMessage(const std::string& subscriptionId, const std::string& destination,
                                     const std::string& body)
{
    FeedPool<LumenfallFutureStomp>& pool = LumenfallFuturePool();
    RefMutexLock hold(pool.Lock());
    if (LumenfallFutureStomp* carrier = pool.Carrier(destination))
        carrier->OnMessage(subscriptionId, destination, body, -1);
}

void LumenfallFutureStomp::OnMessage(const std::string& subscriptionId, const std::string& destination,
                                     const std::string& body, int target)
{
    SubscribedFuture& record = MakeRecord(destination);
    record.SetName(subscriptionId);
    // The prefix keeps its dot: "a.b.5" splits into "a.b." and "5". Without a dot the prefix is
    // empty and the suffix is the whole destination.
    size_t dot = destination.rfind('.');
    std::string prefix = dot == std::string::npos ? std::string() : destination.substr(0, dot + 1);
    std::string suffix = dot == std::string::npos ? destination : destination.substr(dot + 1);
    int message = FeedMessage::kFutureQuote;
    int64_t second = 0;
    // The after-hours bars text is tested in two ways. A destination equal to it is parsed as
    // bars; one that merely has it as prefix is kept as raw text in the third branch.
    if (Is(destination, kMinuteBarsText) || Is(destination, kAfterHoursBarsText)) {
        record.OnMessage(body);
        message = FeedMessage::kFutureBars;
    } else if (Is(prefix, kDepthPrefixText)) {
        record.OnMessage(body);
        message = FeedMessage::kFutureDepth;
    } else if (Is(prefix, kKBarsPrefixText) || Is(prefix, kAfterHoursBarsText)) {
        record.SetText(body);
        message = FeedMessage::kFutureText;
        // The suffix travels with the message as a number, "5" as 5; a suffix that does not start
        // with a number gives 0.
        second = std::atoi(suffix.c_str());
    } else {
        record.OnMessage(body);
    }
    BroadcastFeedText(message, record.Name(), second, target);
}

bool LumenfallFutureStomp::PoolSubscribe(const std::string& code, const std::string& destination, std::string& id,
                                         FeedHolder& holder)
{
    // The id is captured by reference, so the chosen client's Subscribe writes straight into the
    // caller's string.
    return LumenfallFuturePool().HoldAndSubscribe(
        destination, holder, [&](LumenfallFutureStomp& c) { return c.Subscribe(code, destination, id); });
}

void LumenfallFutureStomp::PoolUnsubscribe(const std::string& destination, const FeedHolder& holder)
{
    LumenfallFuturePool().Release(destination, holder);
}

void LumenfallFutureStomp::PoolKeepOnly(const std::set<std::string>& destinations, const FeedHolder& holder)
{
    LumenfallFuturePool().KeepOnly(destinations, holder);
}

void LumenfallFutureStomp::PoolTick(float seconds) { LumenfallFuturePool().Tick(seconds); }

// With post set, the UI gets the same broadcast as after a feed error; without it the pool closes
// without that message.
void LumenfallFutureStomp::PoolClose(bool post)
{
    LumenfallFuturePool().CloseAll();
    if (post)
        BroadcastUIValue(FeedMessage::kFutureError, 0, 0, -1);
}

void LumenfallFutureStomp::PoolDeleteSubscriptions()
{
    FeedPool<LumenfallFutureStomp>& pool = LumenfallFuturePool();
    // OnMessage and PushReply fill records under this same lock, so no record is removed while one
    // of them is writing to it.
    RefMutexLock hold(pool.Lock());
    for (auto& client : pool.Clients())
        client->ClearSubscriptions();
}

// The record stays the client's property. The pointer ends with that client's next
// ClearSubscriptions or Close, so look it up again instead of storing it.
SubscribedFuture* LumenfallFutureStomp::FindSubscribedFuture(const std::string& destination)
{
    FeedPool<LumenfallFutureStomp>& pool = LumenfallFuturePool();
    RefMutexLock hold(pool.Lock());
    LumenfallFutureStomp* carrier = pool.Carrier(destination);
    return carrier ? carrier->RecordOf(destination) : nullptr;
}

// Files a reply under the destination's carrier. Details bodies, regular and after-hours, are kept
// as raw text with their own message; others are parsed by the record and announced as a quote. If
// there is neither a carrier nor a client below kKeysPerClient, the body is dropped and nothing is
// broadcast.
void LumenfallFutureStomp::PushReply(const std::string& subscriptionId, const std::string& destination,
                                     const std::string& body, int target)
{
    FeedPool<LumenfallFutureStomp>& pool = LumenfallFuturePool();
    RefMutexLock hold(pool.Lock());
    if (LumenfallFutureStomp* carrier = pool.Carrier(destination)) {
        SubscribedFuture& record = carrier->MakeRecord(destination);
        record.SetName(subscriptionId);
        int message = FeedMessage::kFutureQuote;
        if (Is(destination, kDetailsText) || Is(destination, kAfterHoursDetailsText)) {
            record.SetText(body);
            message = FeedMessage::kFutureDetails;
        } else {
            record.OnMessage(body);
        }
        BroadcastFeedText(message, record.Name(), 0, target);
        return;
    }
    // Nobody holds it yet: the record waits in the first client with room,
    // which is where the destination's subscription will go.
    if (LumenfallFutureStomp* room = pool.Find([](const LumenfallFutureStomp& c) { return c.KeyCount() < kKeysPerClient; }))
        room->OnMessage(subscriptionId, destination, body, target);
}

void LumenfallFutureStomp::PoolCreate() { LumenfallFuturePool().Create(kFuturePoolClients); }
void LumenfallFutureStomp::PoolDestroy() { LumenfallFuturePool().Destroy(); }
