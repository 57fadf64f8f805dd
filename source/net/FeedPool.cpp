#include "net/FeedPool.h"

#include <algorithm>

void FeedHolder::ReleaseAll()
{
    // Each pool takes itself off the list as it lets go.
    while (!m_pools.empty())
        m_pools.back()->ReleaseAll(*this);
}

FeedPoolBase::FeedPoolBase() { RefMutex::Create(m_lock); }

FeedPoolBase::~FeedPoolBase()
{
    {
        RefMutexLock hold(m_lock);
        ForgetHolds();
    }
    RefMutex::Release(m_lock);
}

void FeedPoolBase::Unlist(const FeedHolder& holder)
{
    std::vector<FeedPoolBase*>& pools = holder.m_pools;
    pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

void FeedPoolBase::Hold(const std::string& key, FeedHolder& holder)
{
    std::set<std::string>& keys = m_keysOf[&holder];
    if (keys.empty())
        holder.m_pools.push_back(this);
    if (keys.insert(key).second)
        m_holders[key].insert(&holder);
}

void FeedPoolBase::Drop(const FeedHolder& holder, const std::string& key)
{
    auto keys = m_keysOf.find(&holder);
    if (keys == m_keysOf.end() || !keys->second.erase(key))
        return;
    if (keys->second.empty()) {
        m_keysOf.erase(keys);
        Unlist(holder);
    }
    auto holders = m_holders.find(key);
    if (holders == m_holders.end())
        return;
    holders->second.erase(&holder);
    if (holders->second.empty()) {
        m_holders.erase(holders);
        Withdraw(key);
    }
}

void FeedPoolBase::Release(const std::string& key, const FeedHolder& holder)
{
    RefMutexLock hold(m_lock);
    Drop(holder, key);
}

void FeedPoolBase::ReleaseAll(const FeedHolder& holder)
{
    KeepOnly({}, holder);
    // Also when the holder held nothing here: ReleaseAll of the holder
    // relies on the pool leaving its list.
    RefMutexLock hold(m_lock);
    Unlist(holder);
}

void FeedPoolBase::KeepOnly(const std::set<std::string>& keys, const FeedHolder& holder)
{
    RefMutexLock hold(m_lock);
    auto found = m_keysOf.find(&holder);
    if (found == m_keysOf.end())
        return;
    std::vector<std::string> going;
    for (const std::string& key : found->second) {
        if (!keys.count(key))
            going.push_back(key);
    }
    for (const std::string& key : going)
        Drop(holder, key);
}

size_t FeedPoolBase::HolderCount(const std::string& key) const
{
    RefMutexLock hold(m_lock);
    auto found = m_holders.find(key);
    return found == m_holders.end() ? 0 : found->second.size();
}

std::set<std::string> FeedPoolBase::KeysHeldBy(const FeedHolder& holder) const
{
    RefMutexLock hold(m_lock);
    auto found = m_keysOf.find(&holder);
    return found == m_keysOf.end() ? std::set<std::string>() : found->second;
}

void FeedPoolBase::ForgetHolds()
{
    for (auto& entry : m_keysOf)
        Unlist(*entry.first);
    m_keysOf.clear();
    m_holders.clear();
}
