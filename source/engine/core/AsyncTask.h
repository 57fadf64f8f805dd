#pragma once

#include "engine/core/RefCountable.h"

#include <atomic>
#include <cstdint>

class TaskScheduler;

struct AsyncTaskOptions {
    int32_t runs { 1 };
    float intervalSeconds { 0 };
    bool autoRelease { false };
};

// A counted piece of work run by a TaskScheduler on one of its workers, once,
// a number of times or until cancelled, each run `intervalSeconds` after the
// previous one became due.
//
// The task's lock guards `runs`, `scheduler` and the call of Run. The timer
// thread changes `state`, `delayMs` and `lastRunMs` under the scheduler's
// pending-list lock only, so those (and `scheduler`, which it clears) are
// atomic.
// Threads: scheduled and cancelled on any thread, run on a worker, timed by the timer thread.
class AsyncTask : public RefCountable {
public:
    enum State : int32_t {
        StateNew = 0,      // new, or queued as delayed and not yet seen by the timer
        StateWaiting = 1,  // waiting (seen by the timer) or ready to run
        StateRunning = 2,
        StateFinished = 3,
        StateCancelled = 4,
        StateRepeating = 5, // ran and asked to run again
    };

    AsyncTask();
    explicit AsyncTask(const AsyncTaskOptions& options);
    // Cancels the task and frees its lock.
    ~AsyncTask() override;

    // True when this task is due before `other` (smaller delay).
    virtual bool IsDueBefore(const AsyncTask& other) const;
    // The work, on a worker thread with the task's lock held. True asks for
    // another run.
    virtual bool Run() = 0;
    // Queues the task on `scheduler` unless it is waiting or running.
    virtual bool Schedule(TaskScheduler* scheduler);
    // Marks a queued task cancelled; the scheduler drops it when it meets it.
    virtual void Cancel();

    int32_t runs { 1 };           // 1 once, N > 1 that many times, 0 or below without limit
    float intervalSeconds { 0 };  // delay before each run
    bool autoRelease { false };   // the scheduler drops the creator's reference at the end
    std::atomic<int32_t> state { StateNew };
    std::atomic<int32_t> delayMs { 0 };   // left before due, while waiting
    std::atomic<int32_t> lastRunMs { 0 }; // low 32 bits of GetTickMs when last due; 0 never
    RefMutex* lock { nullptr };
    std::atomic<TaskScheduler*> scheduler { nullptr };
};
