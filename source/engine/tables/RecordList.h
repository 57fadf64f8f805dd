#pragma once

#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A locked, ordered list of reference-counted records of one class, with the
// key text that says whose data it holds (usually the symbol of the request
// that filled it). Every operation, the key's included (Key, SetKey), takes
// the list's own recursive lock; a caller may hold it across several
// operations (Lock/Unlock or RefMutexLock on mutex()) so that readers see a
// refill (clear, new key, new records) as one step.
//
// Threads: in the program every list is filled, cleared and read on the frame
// thread: HTTP replies are parsed there, the feed clients are polled there,
// and the scheduler's worker only connects feeds and touches no list. Any
// other thread may still use a list through these operations, since each
// takes the lock; the one exception is Records(), which is valid only while
// the caller holds the lock.
//
// T derives from RefCountable and names its lookup key with
// `const std::string& RecordKey() const`.
template<typename T>
class RecordList {
public:
    RecordList() { RefMutex::Create(m_mutex); }
    ~RecordList()
    {
        Clear();
        RefMutex::Release(m_mutex);
    }
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    // Appends a freshly made record and takes over the caller's reference:
    // the creator does not release it afterwards.
    void Add(T* record)
    {
        if (!record)
            return;
        RefMutexLock lock(m_mutex);
        Insert(m_records.end(), record);
    }
    // Appends a record the caller keeps holding: the list takes its own reference.
    void Add(const RefPtr<T>& record)
    {
        if (record && record->AddRef())
            Add(record.Get());
    }
    // As Add, before the first record.
    void Prepend(T* record)
    {
        if (!record)
            return;
        RefMutexLock lock(m_mutex);
        Insert(m_records.begin(), record);
    }

    // Releases every record, empties the list and its key.
    void Clear()
    {
        std::vector<T*> old;
        {
            RefMutexLock lock(m_mutex);
            old.swap(m_records);
            m_key.clear();
            for (T* record : old)
                record->Release();
        }
    }

    // A new reference to the record at `index`, or none past the end. It stays
    // valid after a Clear until the holder lets it go.
    RefPtr<T> At(uint64_t index) const
    {
        RefMutexLock lock(m_mutex);
        if (index >= m_records.size())
            return RefPtr<T>();
        return RefPtr<T>(m_records[index]);
    }

    // The first record, in list order, whose key equals `name` byte for byte.
    RefPtr<T> FindByName(const std::string& name) const
    {
        RefMutexLock lock(m_mutex);
        for (T* record : m_records) {
            if (record->RecordKey() == name)
                return RefPtr<T>(record);
        }
        return RefPtr<T>();
    }

    // Removes the first record whose key equals `name` and hands over its
    // reference; none when no record has the key.
    RefPtr<T> TakeByName(const std::string& name)
    {
        RefMutexLock lock(m_mutex);
        for (auto it = m_records.begin(); it != m_records.end(); ++it) {
            if ((*it)->RecordKey() == name) {
                T* record = *it;
                m_records.erase(it);
                RefPtr<T> taken(record);
                record->Release();
                return taken;
            }
        }
        return RefPtr<T>();
    }

    int32_t IndexOf(const std::string& name) const
    {
        RefMutexLock lock(m_mutex);
        for (size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i]->RecordKey() == name)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    size_t Count() const
    {
        RefMutexLock lock(m_mutex);
        return m_records.size();
    }

    // The records themselves, for a walk without a reference per record: only
    // while the caller holds the lock, and only for as long as it holds it.
    const std::vector<T*>& Records() const { return m_records; }

    RefMutex* mutex() const { return m_mutex; }
    void Lock() const { m_mutex->Lock(); }
    void Unlock() const { m_mutex->Unlock(); }

    // Whose data the list holds (a copy, read under the lock); empty after a
    // Clear.
    std::string Key() const
    {
        RefMutexLock lock(m_mutex);
        return m_key;
    }
    void SetKey(std::string key)
    {
        RefMutexLock lock(m_mutex);
        m_key = std::move(key);
    }

private:
    // A slot that cannot be made (no memory) gives the taken-over reference
    // back before the failure propagates.
    void Insert(typename std::vector<T*>::iterator at, T* record)
    {
        try {
            m_records.insert(at, record);
        } catch (...) {
            record->Release();
            throw;
        }
    }

    std::vector<T*> m_records; // one reference held per slot
    std::string m_key;
    RefMutex* m_mutex { nullptr };
};
