#include "net/NydraExponentStompClient.h"

#include "engine/core/RefCountable.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/SubscribedExponent.h"
#include "net/UIBroadcast.h"

#include <cstdlib>

namespace {

constexpr int32_t kTseContributionText = 3021;
constexpr int32_t kOtcContributionText = 3022;

void IndexError(const WebSocketError& error)
{
    ReportFeedError("NydraExponentStompClient", FeedMessage::kIndexError, error);
}

} // namespace

NydraExponentStompClient::NydraExponentStompClient()
{
    RefMutex::Create(m_lock);
    m_errorHandler = IndexError;
}

NydraExponentStompClient::~NydraExponentStompClient()
{
    NydraStompClient::Close();
    m_records.clear();
    RefMutex::Release(m_lock);
}

std::string NydraExponentStompClient::Url() const { return GetNydraExponentFeedUrl(); }

void NydraExponentStompClient::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

void NydraExponentStompClient::Close()
{
    NydraStompClient::Close();
    ClearSubscriptions();
}

void NydraExponentStompClient::ClearSubscriptions() { m_records.clear(); }

std::string NydraExponentStompClient::IdFor(const std::string& destination)
{
    if (destination.find("securitiesIndex") != std::string::npos) {
        size_t dot = destination.find('.');
        int number = dot == std::string::npos ? 0 : std::atoi(destination.c_str() + dot + 1);
        return "sub-" + std::to_string(number);
    }
    if (destination.find("taiex") != std::string::npos)
        return "sub-2";
    if (destination.find("tpex") != std::string::npos)
        return "sub-3";
    return "sub-" + destination;
}

bool NydraExponentStompClient::Subscribe(const std::string& destination, std::string& id)
{
    if (destination.empty() || EnsureConnected() != Connected || IsHoldingOff())
        return false;
    auto held = m_destinations.find(destination);
    std::string subscriptionId;
    if (held != m_destinations.end()) {
        subscriptionId = held->second;
        auto record = m_records.find(destination);
        if (record != m_records.end()) {
            record->second->SetName(subscriptionId);
            if (!record->second->IsEmpty()) {
                id = subscriptionId;
                return true;
            }
            record->second->Reset();
        }
    } else {
        subscriptionId = IdFor(destination);
        // Two destinations with the same word would share an id on one
        // connection; the later one takes its own.
        for (const auto& entry : m_destinations) {
            if (entry.second == subscriptionId) {
                subscriptionId = "sub-" + destination;
                break;
            }
        }
        m_destinations[destination] = subscriptionId;
    }
    SendSubscribe(subscriptionId, destination);
    id = subscriptionId;
    return false;
}

void NydraExponentStompClient::OnMessage(const std::string& subscriptionId, const std::string& destination,
                                         const std::string& body)
{
    std::string name;
    {
        RefMutexLock hold(m_lock);
        std::unique_ptr<SubscribedExponent>& record = m_records[destination];
        if (!record)
            record = std::make_unique<SubscribedExponent>();
        record->SetName(subscriptionId);
        if (destination == GetText(kTseContributionText) || destination == GetText(kOtcContributionText))
            record->SetContentText(body);
        else
            record->OnMessage(body);
        name = record->Name();
    }
    BroadcastFeedText(FeedMessage::kIndex, name, 0, -1);
}

bool NydraExponentStompClient::SubscribeLocked(const std::string& destination, std::string& id)
{
    RefMutexLock hold(m_lock);
    return Subscribe(destination, id);
}

void NydraExponentStompClient::TickLocked(float seconds)
{
    RefMutexLock hold(m_lock);
    Tick(seconds);
}

void NydraExponentStompClient::CloseLocked(bool post)
{
    {
        RefMutexLock hold(m_lock);
        NydraStompClient::Close();
        ClearSubscriptions();
    }
    if (post)
        BroadcastUIValue(FeedMessage::kIndexError, 0, 0, -1);
}

void NydraExponentStompClient::DeleteSubscriptionsLocked()
{
    RefMutexLock hold(m_lock);
    ClearSubscriptions();
}

SubscribedExponent* NydraExponentStompClient::FindSubscription(const std::string& destination)
{
    RefMutexLock hold(m_lock);
    auto found = m_records.find(destination);
    return found == m_records.end() ? nullptr : found->second.get();
}

NydraExponentStompClient* GetNydraExponentStompClient()
{
    static NydraExponentStompClient client;
    return &client;
}
