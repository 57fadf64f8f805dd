#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// A signalled flag with a wait. Auto-reset events clear the flag again when a
// wait succeeds, so one Set lets one waiter through; manual-reset events stay
// signalled until Reset.
// Threads: any (the scheduler's threads wait, the main thread and cancellers set).
class Event {
public:
    static std::unique_ptr<Event> Create(bool manualReset, bool initialState);
    Event(bool manualReset, bool initialState);

    // Signals the event; an already signalled event stays as it is.
    void Set();
    void Reset();
    // Waits until signalled or until `timeoutMs` passed (0: no limit). Returns
    // nothing: callers re-check their own state afterwards.
    void Wait(uint32_t timeoutMs);
    bool IsSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_signalled { false };
    bool m_manualReset { false };
};
