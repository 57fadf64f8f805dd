#include "engine/core/TaskScheduler.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Times in tasks are the low 32 bits of GetTickMs, compared by subtraction.
int32_t Now32()
{
    return static_cast<int32_t>(static_cast<uint32_t>(GetTickMs()));
}

int32_t Minus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void SeedRandom()
{
    srand(static_cast<unsigned>(GetTickMs() + static_cast<uint64_t>(pthread_self())));
}

} // namespace

TaskScheduler::TaskScheduler()
{
    RefMutex::Create(pendingLock);
    RefMutex::Create(readyLock);
    timerEvent = Event::Create(false, false);
    workerEvent = Event::Create(false, false);
}

TaskScheduler::~TaskScheduler()
{
    Stop();
    pending.clear();
    ready.clear();
    RefMutex::Release(pendingLock);
    RefMutex::Release(readyLock);
}

std::unique_ptr<ThreadHandle> TaskScheduler::StartSchedulerThread(std::function<void()> body, int* error)
{
    return StartThread(std::move(body), error);
}

bool TaskScheduler::Start(uint32_t count)
{
    if (running.load())
        return true;
    stopping.store(false);
    timerEvent->Reset();
    workerEvent->Reset();

    int32_t wanted = std::max(static_cast<int32_t>(count), 1);
    for (int32_t i = 0; i < wanted; ++i) {
        int error = 0;
        auto worker = StartSchedulerThread([this] { WorkerLoop(); }, &error);
        if (!worker) {
            std::fprintf(stderr, "TaskScheduler: cannot start worker thread %d: %s\n", static_cast<int>(i), std::strerror(error));
            JoinWorkers();
            return false;
        }
        workers.push_back(std::move(worker));
    }
    workerCount = static_cast<uint32_t>(workers.size());
    lastTickMs = Now32();
    int error = 0;
    timerThread = StartSchedulerThread([this] { TimerLoop(); }, &error);
    if (!timerThread) {
        std::fprintf(stderr, "TaskScheduler: cannot start timer thread: %s\n", std::strerror(error));
        JoinWorkers();
        return false;
    }
    running.store(true);
    return true;
}

void TaskScheduler::JoinWorkers()
{
    stopping.store(true);
    workerEvent->Set();
    for (auto& worker : workers)
        JoinThread(worker.get());
    workers.clear();
    workerCount = 0;
}

void TaskScheduler::Stop()
{
    if (!running.load())
        return;
    running.store(false);
    stopping.store(true);
    timerEvent->Set();
    workerEvent->Set();
    JoinThread(timerThread.get());
    FreeThreadHandle(timerThread);
    JoinWorkers();

    // Every thread is gone; the lists are still locked for the tasks' sake
    // (a Cancel may be looking at one) and emptied outside the locks.
    std::vector<RefPtr<AsyncTask>> left;
    {
        RefMutexLock pendingGuard(pendingLock);
        RefMutexLock readyGuard(readyLock);
        left.assign(pending.begin(), pending.end());
        left.insert(left.end(), ready.begin(), ready.end());
        pending.clear();
        ready.clear();
    }
    std::vector<AsyncTask*> owned;
    for (auto& task : left) {
        RefMutexLock guard(task->lock);
        task->state.store(AsyncTask::StateCancelled);
        // The scheduler owned the creator's reference of an auto-release
        // task: it leaves the scheduler for good here.
        if (task->scheduler.exchange(nullptr) && task->autoRelease)
            owned.push_back(task.Get());
    }
    left.clear();
    for (AsyncTask* task : owned)
        task->Release();
}

bool TaskScheduler::Enqueue(AsyncTask* task)
{
    if (!task)
        return false;
    RefMutexLock guard(task->lock);
    if (!running.load() || task->scheduler.load())
        return false;
    RefPtr<AsyncTask> entry(task);
    if (!entry)
        return false; // dying
    task->scheduler.store(this);

    int32_t now = Now32();
    int32_t delay = static_cast<int32_t>(task->intervalSeconds * 1000.0f);
    // A repeating task keeps its period from one due time to the next,
    // whatever its run took.
    if (task->lastRunMs.load() != 0)
        delay = Minus(Plus(task->lastRunMs.load(), delay), now);
    task->delayMs.store(delay);

    if (delay > 0) {
        task->state.store(AsyncTask::StateNew);
        {
            RefMutexLock pendingGuard(pendingLock);
            pending.push_back(std::move(entry));
            std::stable_sort(pending.begin(), pending.end(),
                             [](const RefPtr<AsyncTask>& a, const RefPtr<AsyncTask>& b) { return a->IsDueBefore(*b); });
        }
        timerEvent->Set();
    } else {
        task->state.store(AsyncTask::StateWaiting);
        task->lastRunMs.store(now);
        {
            RefMutexLock readyGuard(readyLock);
            ready.push_back(std::move(entry));
        }
        workerEvent->Set();
    }
    return true;
}

int TaskScheduler::Remove(AsyncTask* task)
{
    if (!task)
        return 0;
    std::vector<RefPtr<AsyncTask>> removed;
    bool owned = false;
    {
        RefMutexLock guard(task->lock);
        if (!running.load())
            return 0;
        auto isTask = [task](const RefPtr<AsyncTask>& entry) { return entry.Get() == task; };
        bool fromPending = false;
        {
            RefMutexLock pendingGuard(pendingLock);
            for (auto it = pending.begin(); it != pending.end();) {
                if (isTask(*it)) {
                    removed.push_back(std::move(*it));
                    it = pending.erase(it);
                    fromPending = true;
                } else {
                    ++it;
                }
            }
        }
        if (fromPending)
            timerEvent->Set();
        {
            RefMutexLock readyGuard(readyLock);
            for (auto it = ready.begin(); it != ready.end();) {
                if (isTask(*it)) {
                    removed.push_back(std::move(*it));
                    it = ready.erase(it);
                } else {
                    ++it;
                }
            }
        }
        task->state.store(AsyncTask::StateCancelled);
        // The scheduler owned the creator's reference of an auto-release
        // task it still had queued. A task taken off a list by a worker (or
        // running now) is left to that worker, which releases it itself.
        if (task->scheduler.exchange(nullptr) == this && task->autoRelease && !removed.empty())
            owned = true;
    }
    int count = static_cast<int>(removed.size());
    // Released outside the task's lock: the last release destroys the task
    // and its lock with it.
    removed.clear();
    if (owned)
        task->Release();
    return count;
}

size_t TaskScheduler::PendingCount()
{
    RefMutexLock guard(pendingLock);
    return pending.size();
}

size_t TaskScheduler::ReadyCount()
{
    RefMutexLock guard(readyLock);
    return ready.size();
}

void TaskScheduler::WakeThreads()
{
    timerEvent->Set();
    workerEvent->Set();
}

void TaskScheduler::TimerLoop()
{
    SeedRandom();
    while (!stopping.load()) {
        int32_t now = Now32();
        int32_t elapsed = Minus(now, lastTickMs);
        lastTickMs = now;

        // References dropped here are released after the walk, outside the
        // list lock: a task's destructor takes the task's own lock.
        std::vector<RefPtr<AsyncTask>> dropped;
        std::vector<AsyncTask*> owned;
        bool madeReady = false;
        uint32_t wait = 0;
        {
            RefMutexLock pendingGuard(pendingLock);
            for (auto it = pending.begin(); it != pending.end();) {
                AsyncTask* task = it->Get();
                int32_t expected = AsyncTask::StateNew;
                if (task->state.compare_exchange_strong(expected, AsyncTask::StateWaiting)) {
                    // First sight: its delay was measured from when it was queued.
                } else if (expected == AsyncTask::StateCancelled) {
                    dropped.push_back(std::move(*it));
                    it = pending.erase(it);
                    if (task->scheduler.exchange(nullptr) && task->autoRelease)
                        owned.push_back(task);
                    continue;
                } else {
                    task->delayMs.fetch_sub(elapsed);
                }
                if (task->delayMs.load() <= 0) {
                    task->lastRunMs.store(now);
                    {
                        RefMutexLock readyGuard(readyLock);
                        ready.push_back(std::move(*it));
                    }
                    it = pending.erase(it);
                    madeReady = true;
                    continue;
                }
                ++it;
            }
            if (!pending.empty())
                wait = static_cast<uint32_t>(std::max<int32_t>(pending.front()->delayMs.load(), 1));
        }
        if (madeReady)
            workerEvent->Set();
        dropped.clear();
        for (AsyncTask* task : owned)
            task->Release();
        timerEvent->Wait(wait);
    }
}

void TaskScheduler::WorkerLoop()
{
    SeedRandom();
    while (!stopping.load()) {
        RefPtr<AsyncTask> task;
        {
            RefMutexLock readyGuard(readyLock);
            if (!ready.empty()) {
                task = std::move(ready.front());
                ready.pop_front();
            }
        }
        if (!task) {
            workerEvent->Wait(0);
            continue;
        }
        RunTask(std::move(task));
    }
    // Pass the stop on to the next waiting worker.
    workerEvent->Set();
}

void TaskScheduler::RunTask(RefPtr<AsyncTask> task)
{
    bool leaves = true;
    {
        RefMutexLock guard(task->lock);
        if (task->state.load() != AsyncTask::StateCancelled) {
            task->state.store(AsyncTask::StateRunning);
            bool again = task->Run();
            // Run may have cancelled the task meanwhile.
            int32_t expected = AsyncTask::StateRunning;
            task->state.compare_exchange_strong(expected, again ? AsyncTask::StateRepeating : AsyncTask::StateFinished);
            if (expected == AsyncTask::StateCancelled)
                task->state.store(AsyncTask::StateFinished);
        }
        task->runs -= 1;
        task->scheduler.store(nullptr);
        if (task->state.load() == AsyncTask::StateRepeating && task->runs != 0) {
            if (Enqueue(task.Get())) {
                leaves = false;
                if (task->runs < 0)
                    task->runs += 1; // 0 and below never run out
            } else {
                // Stopping: the task cannot be queued again.
                task->state.store(AsyncTask::StateCancelled);
            }
        }
    }
    if (leaves && task->autoRelease)
        task->Release();
}
