#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <pthread.h>

// A started POSIX thread. One that is freed without being joined is detached.
class ThreadHandle {
public:
    explicit ThreadHandle(pthread_t thread) : m_thread(thread) {}
    ~ThreadHandle();
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    void Join();

private:
    pthread_t m_thread;
    bool m_joined { false };
};

// Starts `body` on a new thread with default attributes. Null when the thread
// cannot be created; `error` (if given) then receives the reason (an errno
// value).
std::unique_ptr<ThreadHandle> StartThread(std::function<void()> body, int* error = nullptr);
void JoinThread(ThreadHandle* thread);
void FreeThreadHandle(std::unique_ptr<ThreadHandle>& thread);

void SleepMs(uint32_t milliseconds);
