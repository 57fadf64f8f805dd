#pragma once

#include "engine/core/AsyncTask.h"
#include "engine/core/Event.h"
#include "engine/core/Thread.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Runs delayed and repeating AsyncTasks: one timer thread moves delayed tasks
// into the ready list when due, worker threads run ready tasks in order.
// Start and Stop are called from one thread (the main thread); tasks may be
// queued and cancelled from any thread.
//
// Lock order: a task's lock, then `pendingLock`, then `readyLock`.
class TaskScheduler {
public:
    TaskScheduler();
    virtual ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts max(workers, 1) worker threads (the count taken as signed) and
    // the timer thread. True at once when already running. When a thread
    // cannot be started the ones already started are stopped and joined, the
    // failure is printed, and the result is false.
    bool Start(uint32_t workers);
    // Stops and joins every thread; tasks still queued are cancelled and
    // detached (auto-release ones lose the creator's reference).
    void Stop();
    // Queues a task not queued elsewhere: into `pending` when it has a delay
    // left, else straight into `ready`. False when stopped or already queued.
    bool Enqueue(AsyncTask* task);
    // Takes every entry of the task out of both lists and marks it cancelled;
    // the number of entries removed (0 when stopped). A removed auto-release
    // task loses the creator's reference the scheduler held, so it is freed
    // here unless someone else holds it.
    int Remove(AsyncTask* task);

    bool IsRunning() const { return running.load(); }
    size_t PendingCount();
    size_t ReadyCount();
    // Wakes both threads (after a cancel, so they drop the task promptly).
    void WakeThreads();

protected:
    // Starts one of the scheduler's threads; a test replaces it to fail.
    virtual std::unique_ptr<ThreadHandle> StartSchedulerThread(std::function<void()> body, int* error);

private:
    void TimerLoop();
    void WorkerLoop();
    void RunTask(RefPtr<AsyncTask> task);
    void JoinWorkers();

    std::vector<RefPtr<AsyncTask>> pending; // in due order
    std::deque<RefPtr<AsyncTask>> ready;
    RefMutex* pendingLock { nullptr };
    RefMutex* readyLock { nullptr };
    // Made once and kept until destruction: a Cancel on another thread may
    // still set them while Stop runs.
    std::unique_ptr<Event> timerEvent;
    std::unique_ptr<Event> workerEvent;
    std::unique_ptr<ThreadHandle> timerThread;
    std::vector<std::unique_ptr<ThreadHandle>> workers;
    uint32_t workerCount { 0 };
    int32_t lastTickMs { 0 }; // timer thread only
    std::atomic<bool> running { false };
    std::atomic<bool> stopping { false };
};
