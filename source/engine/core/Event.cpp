#include "engine/core/Event.h"

#include <chrono>

std::unique_ptr<Event> Event::Create(bool manualReset, bool initialState)
{
    return std::make_unique<Event>(manualReset, initialState);
}

Event::Event(bool manualReset, bool initialState)
    : m_signalled(initialState)
    , m_manualReset(manualReset)
{
}

void Event::Set()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_signalled)
        return;
    m_signalled = true;
    // A manual-reset event lets every waiter through; an auto-reset one only
    // the first.
    if (m_manualReset)
        m_condition.notify_all();
    else
        m_condition.notify_one();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_signalled = false;
}

void Event::Wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto signalled = [this] { return m_signalled; };
    if (timeoutMs == 0) {
        m_condition.wait(lock, signalled);
    } else if (!m_condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled)) {
        return; // timed out: the flag is left alone
    }
    if (!m_manualReset)
        m_signalled = false;
}

bool Event::IsSet() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_signalled;
}
