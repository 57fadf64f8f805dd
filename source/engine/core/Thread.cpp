/*
 * Runs a callable on a POSIX thread: it is moved to the heap, handed to the new thread, and the
 * returned handle joins that thread once or detaches it.
 */
#include "engine/core/Thread.h"

#include <cerrno>
#include <ctime>

namespace {

void* RunBody(void* argument)
{
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
    (*body)();
    return nullptr;
}

} // namespace

ThreadHandle::~ThreadHandle()
{
    if (!m_joined)
        pthread_detach(m_thread);
}

void ThreadHandle::Join()
{
    if (m_joined)
        return;
    pthread_join(m_thread, nullptr);
    m_joined = true;
}

std::unique_ptr<ThreadHandle> StartThread(std::function<void()> body, int* error)
{
    auto argument = std::make_unique<std::function<void()>>(std::move(body));
    pthread_t thread;
    int result = pthread_create(&thread, nullptr, RunBody, argument.get());
    if (error)
        *error = result;
    // On failure no thread took the callable, so `argument` still owns it and frees it on return.
    if (result != 0)
        return nullptr;
    argument.release(); // the thread owns it now
    return std::make_unique<ThreadHandle>(thread);
}

void JoinThread(ThreadHandle* thread)
{
    if (thread)
        thread->Join();
}

void FreeThreadHandle(std::unique_ptr<ThreadHandle>& thread)
{
    thread.reset();
}

void SleepMs(uint32_t milliseconds)
{
    // 1500 ms becomes 1 s and 500000000 ns. An interrupted nanosleep writes back the time left, so
    // the retry sleeps only the remainder.
    timespec remaining { static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L };
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
