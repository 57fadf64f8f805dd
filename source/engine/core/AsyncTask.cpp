#include "engine/core/AsyncTask.h"

#include "engine/core/TaskScheduler.h"

AsyncTask::AsyncTask()
{
    RefMutex::Create(lock);
}

AsyncTask::AsyncTask(const AsyncTaskOptions& options)
    : runs(options.runs)
    , intervalSeconds(options.intervalSeconds)
    , autoRelease(options.autoRelease)
{
    RefMutex::Create(lock);
}

AsyncTask::~AsyncTask()
{
    AsyncTask::Cancel();
    RefMutex::Release(lock);
}

bool AsyncTask::IsDueBefore(const AsyncTask& other) const
{
    return delayMs.load() < other.delayMs.load();
}

bool AsyncTask::Schedule(TaskScheduler* target)
{
    RefMutexLock guard(lock);
    int32_t current = state.load();
    if (current == StateWaiting || current == StateRunning)
        return false;
    return target && target->Enqueue(this);
}

void AsyncTask::Cancel()
{
    TaskScheduler* queuedOn;
    {
        RefMutexLock guard(lock);
        queuedOn = scheduler.load();
        if (!queuedOn)
            return;
        state.store(StateCancelled);
    }
    queuedOn->WakeThreads();
}
