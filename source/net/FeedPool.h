#pragma once

#include "engine/core/RefCountable.h"

#include <cstddef>
#include <memory>
#include <vector>

// A process-wide list of clients of one feed class behind one recursive
// lock. The list is filled once by Create and emptied by Destroy; every
// operation on a client runs under the lock, which a handler running inside
// Tick may take again.
//
// Threads: the frame thread only; the worker never takes this lock.
template<typename Client>
class FeedPool {
public:
    FeedPool() { RefMutex::Create(m_lock); }
    ~FeedPool()
    {
        Destroy();
        RefMutex::Release(m_lock);
    }
    FeedPool(const FeedPool&) = delete;
    FeedPool& operator=(const FeedPool&) = delete;

    RefMutex* Lock() const { return m_lock; }

    void Create(size_t count)
    {
        RefMutexLock hold(m_lock);
        while (m_clients.size() < count)
            m_clients.push_back(std::make_unique<Client>());
    }
    // Last to first; each destructor closes its client (and cuts a connect
    // still queued for it).
    void Destroy()
    {
        RefMutexLock hold(m_lock);
        while (!m_clients.empty())
            m_clients.pop_back();
    }
    void Tick(float seconds)
    {
        RefMutexLock hold(m_lock);
        for (auto& client : m_clients)
            client->Tick(seconds);
    }
    void CloseAll()
    {
        RefMutexLock hold(m_lock);
        for (auto& client : m_clients)
            client->Close();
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
    // Call with the lock held.
    const std::vector<std::unique_ptr<Client>>& Clients() const { return m_clients; }

private:
    RefMutex* m_lock { nullptr };
    std::vector<std::unique_ptr<Client>> m_clients;
};

// Pool sizes: clients per pool, and keys (symbols, destinations) per client.
constexpr size_t kFeedPoolClients = 30;
constexpr size_t kFuturePoolClients = 10;
constexpr size_t kKeysPerClient = 30;
