#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>
#include <utility>

// Intrusive reference count. An object is born with one reference (its
// creator's) and deletes itself when the last one is released. A count of
// zero or below blocks new references, so a reader that still finds a dying
// object in a list never brings it back.
//
// Counts are atomic: tasks and requests are handed between the main thread and
// the scheduler's threads.
class RefCountable {
public:
    RefCountable() = default;
    RefCountable(const RefCountable&) = delete;
    RefCountable& operator=(const RefCountable&) = delete;
    virtual ~RefCountable() = default;

    // Takes a reference while the object is alive; false when it is dying.
    bool AddRef()
    {
        int64_t current = m_count.load(std::memory_order_relaxed);
        while (current > 0) {
            if (m_count.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
                return true;
        }
        return false;
    }

    // Drops one reference; the release that brings the count from 1 to 0
    // deletes the object. Releasing below zero only decrements.
    void Release()
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    int64_t RefCount() const { return m_count.load(std::memory_order_acquire); }

private:
    std::atomic<int64_t> m_count { 1 };
};

// Holds one reference to a RefCountable (or derived) object.
//
// A new object already carries its creator's reference: hold it with
// `MakeRef<T>(args...)` or `RefPtr<T>::Adopt(new T(...))`, never by wrapping
// `new T` (that adds a second reference nobody releases). Wrapping a pointer
// (the constructor, Assign) adds a reference, for an object someone else
// already holds.
template<typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    // Adds a reference to an object held elsewhere; empty when it is dying.
    explicit RefPtr(T* object) { Take(object); }
    RefPtr(const RefPtr& other) { Take(other.m_ptr); }
    RefPtr(RefPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template<typename U>
    RefPtr(const RefPtr<U>& other) { Take(other.Get()); }
    ~RefPtr()
    {
        if (m_ptr)
            m_ptr->Release();
    }

    RefPtr& operator=(const RefPtr& other) { return Assign(other.m_ptr); }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = m_ptr;
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
            if (old)
                old->Release();
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) { return Assign(nullptr); }
    // No assignment from a raw pointer: `p = new T` would add a reference to
    // a new object. Adopt a new object; Assign one held elsewhere.
    RefPtr& operator=(T* object) = delete;

    // Holds `object` from now on. The holder is emptied before the old object
    // is released, so a destructor running in that release never sees it
    // pointing at a half-destroyed object. A dying object is not taken.
    RefPtr& Assign(T* object)
    {
        if (object == m_ptr)
            return *this;
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old)
            old->Release();
        Take(object);
        return *this;
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool IsEmpty() const { return m_ptr == nullptr; }

    // Takes over the first reference of a new object (its count is 1) instead
    // of adding one: `RefPtr<T>::Adopt(new T)` holds the object once.
    static RefPtr Adopt(T* object)
    {
        RefPtr held;
        held.m_ptr = object;
        return held;
    }

    // Gives up the held reference without releasing it.
    T* Detach()
    {
        T* p = m_ptr;
        m_ptr = nullptr;
        return p;
    }

private:
    void Take(T* object)
    {
        if (object && object->AddRef())
            m_ptr = object;
    }

    T* m_ptr { nullptr };
};

// A new T held once: the holder adopts the object's first reference.
template<typename T, typename... Args>
RefPtr<T> MakeRef(Args&&... args)
{
    return RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

// A shared recursive lock with a count of holders. Always on the heap: made by
// Create, freed by the Release that brings its count to zero.
struct RefMutex {
    static void Create(RefMutex*& slot);
    static void Release(RefMutex*& slot);

    void Init();
    void Lock() { pthread_mutex_lock(&mutex); }
    void Unlock() { pthread_mutex_unlock(&mutex); }
    void AddRef() { count.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    std::atomic<int32_t> count { 1 };
    pthread_mutex_t mutex;
};

// Locks a RefMutex for the lifetime of the guard.
class RefMutexLock {
public:
    explicit RefMutexLock(RefMutex* mutex) : m_mutex(mutex)
    {
        if (m_mutex)
            m_mutex->Lock();
    }
    ~RefMutexLock()
    {
        if (m_mutex)
            m_mutex->Unlock();
    }
    RefMutexLock(const RefMutexLock&) = delete;
    RefMutexLock& operator=(const RefMutexLock&) = delete;

private:
    RefMutex* m_mutex;
};
