#include "engine/core/RefCountable.h"

#include <memory>

void RefMutex::Create(RefMutex*& slot)
{
    auto mutex = std::make_unique<RefMutex>();
    mutex->Init();
    slot = mutex.release();
}

void RefMutex::Release(RefMutex*& slot)
{
    RefMutex* mutex = slot;
    slot = nullptr;
    if (mutex)
        mutex->Release();
}

void RefMutex::Init()
{
    count.store(1, std::memory_order_relaxed);
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void RefMutex::Release()
{
    if (count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        pthread_mutex_destroy(&mutex);
        delete this;
    }
}
