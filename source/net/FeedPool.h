#pragma once

#include "engine/core/RefCountable.h"
#include "net/FeedHolder.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Pool sizes: clients per pool, and keys (symbols, destinations) per client.
constexpr size_t kFeedPoolClients = 30;
constexpr size_t kFuturePoolClients = 10;
constexpr size_t kKeysPerClient = 30;

// What every feed pool keeps beside its clients: one recursive lock and the
// holders of each key (see FeedHolder). A key with holders is wanted; the
// client that carries it is the pool's business. When the last holder of a
// key lets go, the pool has the carrying client withdraw it (Withdraw).
//
// Threads: the lock is taken on the frame thread only (screens, the frame
// loop's tick, start-up and shut-down); a handler running inside Tick takes
// it again. The worker thread never takes it: a connect hands its connection
// to the client through the client's ConnectTicket instead.
class FeedPoolBase {
public:
    FeedPoolBase();
    virtual ~FeedPoolBase();
    FeedPoolBase(const FeedPoolBase&) = delete;
    FeedPoolBase& operator=(const FeedPoolBase&) = delete;

    RefMutex* Lock() const { return m_lock; }

    // Each takes the lock.
    // The holder's hold on `key` goes; the key is withdrawn when it was the
    // last. A key the holder does not hold changes nothing.
    void Release(const std::string& key, const FeedHolder& holder);
    void ReleaseAll(const FeedHolder& holder);
    // Releases the holder's keys that are not in `keys`.
    void KeepOnly(const std::set<std::string>& keys, const FeedHolder& holder);
    size_t HolderCount(const std::string& key) const;
    std::set<std::string> KeysHeldBy(const FeedHolder& holder) const;

protected:
    // Counts the holder on the key, once. Call with the lock held.
    void Hold(const std::string& key, FeedHolder& holder);
    // Forgets every hold without withdrawing anything (the clients are
    // going). Call with the lock held.
    void ForgetHolds();
    // The client carrying `key` unsubscribes it and frees its slot. Called
    // with the lock held, after the key's last holder went.
    virtual void Withdraw(const std::string& key) = 0;

private:
    // One hold goes; the key is withdrawn when it was the last, and the pool
    // leaves the holder's list with the holder's last key.
    void Drop(const FeedHolder& holder, const std::string& key);
    void Unlist(const FeedHolder& holder);

    RefMutex* m_lock { nullptr };
    std::map<std::string, std::set<const FeedHolder*>> m_holders;
    std::map<const FeedHolder*, std::set<std::string>> m_keysOf;
};

// A process-wide list of clients of one feed class behind the pool's lock.
// The list is filled once by Create and emptied by Destroy; every operation
// on a client runs under the lock. A client is asked through the base
// client's HoldsKey, KeyCount and DropKey.
template<typename Client>
class FeedPool : public FeedPoolBase {
public:
    ~FeedPool() override { Destroy(); }

    void Create(size_t count)
    {
        RefMutexLock hold(Lock());
        while (m_clients.size() < count)
            m_clients.push_back(std::make_unique<Client>());
    }
    // Last to first; each destructor closes its client (and cuts a connect
    // still queued for it). The holds go with the clients.
    void Destroy()
    {
        RefMutexLock hold(Lock());
        while (!m_clients.empty())
            m_clients.pop_back();
        ForgetHolds();
    }
    void Tick(float seconds)
    {
        RefMutexLock hold(Lock());
        for (auto& client : m_clients)
            client->Tick(seconds);
    }
    // Every connection goes; the holds stay, so the screens that ask again
    // get their keys subscribed again.
    void CloseAll()
    {
        RefMutexLock hold(Lock());
        for (auto& client : m_clients)
            client->Close();
    }
    // Counts the holder on `key`, then lets `subscribe` run on the client
    // that carries the key, else on the first client with room; false for an
    // empty key or when every client is full. Takes the lock.
    template<typename Subscribe>
    bool HoldAndSubscribe(const std::string& key, FeedHolder& holder, Subscribe subscribe)
    {
        if (key.empty())
            return false;
        RefMutexLock hold(Lock());
        Hold(key, holder);
        Client* client = Carrier(key);
        if (!client)
            client = Find([](const Client& c) { return c.KeyCount() < kKeysPerClient; });
        return client && subscribe(*client);
    }
    // The first client, in list order, for which `test` holds; nullptr when
    // none. Call with the lock held.
    template<typename Test>
    Client* Find(Test test) const
    {
        for (auto& client : m_clients) {
            if (test(*client))
                return client.get();
        }
        return nullptr;
    }
    // The client that carries `key`, or nullptr. Call with the lock held.
    Client* Carrier(const std::string& key) const
    {
        return Find([&](const Client& c) { return c.HoldsKey(key); });
    }
    // Call with the lock held.
    const std::vector<std::unique_ptr<Client>>& Clients() const { return m_clients; }

protected:
    void Withdraw(const std::string& key) override
    {
        if (Client* client = Carrier(key))
            client->DropKey(key);
    }

private:
    std::vector<std::unique_ptr<Client>> m_clients;
};
