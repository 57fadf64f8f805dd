#pragma once

#include "net/NydraStompClient.h"

#include <map>
#include <memory>
#include <string>

class SubscribedExponent;
struct RefMutex;

// The market index feed: one process-wide client (not a pool) keyed by
// destination, owning one SubscribedExponent per destination. Every outside
// call goes through the Locked functions, which take the client's own
// recursive lock; the frame handler runs inside TickLocked.
//
// Threads: the frame thread.
class NydraExponentStompClient : public NydraStompClient {
public:
    NydraExponentStompClient();
    ~NydraExponentStompClient() override;

    const char* ClassName() const override { return "NydraExponentStompClient"; }
    void Close() override;
    void ClearSubscriptions() override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    bool Subscribe(const std::string& destination, std::string& id) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool SubscribeLocked(const std::string& destination, std::string& id);
    void TickLocked(float seconds);
    void CloseLocked(bool post);
    void DeleteSubscriptionsLocked();
    // The destination's record, or nullptr; read on the frame thread.
    SubscribedExponent* FindSubscription(const std::string& destination);

    // "sub-" and the number after the first "." for "securitiesIndex",
    // "sub-2" for "taiex", "sub-3" for "tpex", else "sub-" and the
    // destination (never an empty id).
    static std::string IdFor(const std::string& destination);

private:
    RefMutex* m_lock { nullptr };
    std::map<std::string, std::unique_ptr<SubscribedExponent>> m_records;
};

// Takes and releases the client's lock once, and returns the one client.
NydraExponentStompClient* GetNydraExponentStompClient();
