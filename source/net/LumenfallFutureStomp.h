#pragma once

#include "net/FeedPool.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"

#include <map>
#include <memory>
#include <set>
#include <string>


// The futures feed: destinations held in the base destination map with ids
// "sub-" and the contract code; each client owns a SubscribedFuture per
// destination, filled by its MESSAGEs and by the data center's pushed
// replies (PushReply), and read by the futures screens through
// FindSubscribedFuture. A pool of 10 clients of 30 destinations each that
// counts the holders of each destination (FeedHolder).
class LumenfallFutureStomp : public NydraStompClient {
public:
    LumenfallFutureStomp();

    const char* ClassName() const override { return "LumenfallFutureStomp"; }
    void Close() override;
    void ClearSubscriptions() override { m_records.clear(); }
    // MESSAGEs go to the first client of the pool that holds the destination.
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    bool Subscribe(const std::string& code, const std::string& destination, std::string& id);
    // Files a body under the destination and posts its message to `target`
    // (-1: every UI manager).
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body, int target);
    SubscribedFuture* RecordOf(const std::string& destination);

    static void PoolCreate();
    static void PoolDestroy();
    // Counts the holder on the destination; true once its record holds data.
    static bool PoolSubscribe(const std::string& code, const std::string& destination, std::string& id,
                              FeedHolder& holder);
    // The holder lets go of one destination, of all but `destinations`; the
    // last holder's going sends UNSUBSCRIBE and frees the slot. The record
    // stays with its client until that client's next ClearSubscriptions.
    static void PoolUnsubscribe(const std::string& destination, const FeedHolder& holder);
    static void PoolKeepOnly(const std::set<std::string>& destinations, const FeedHolder& holder);
    static void PoolTick(float seconds);
    // Closes every connection; the holds stay (see FeedHolder).
    static void PoolClose(bool post);
    static void PoolDeleteSubscriptions();
    // The record of the first client holding the destination, or nullptr.
    static SubscribedFuture* FindSubscribedFuture(const std::string& destination);
    static void PushReply(const std::string& subscriptionId, const std::string& destination, const std::string& body,
                          int target);

private:
    SubscribedFuture& MakeRecord(const std::string& destination);

    std::map<std::string, std::unique_ptr<SubscribedFuture>> m_records;
};

FeedPool<LumenfallFutureStomp>& LumenfallFuturePool();
