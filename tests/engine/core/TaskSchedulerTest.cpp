/*
 * Runs the scheduler on real threads and checks due order, repetition, cancelling, removal,
 * restart and failed starts, along with the events and file tasks used with it. A Probe records
 * its runs under its own lock, and the tests poll those records through WaitUntil. A run becomes
 * visible before the worker has finished with the task, so a look at the final state first waits
 * until `scheduler` is null. Tasks held by a RefPtr stay readable afterwards, while auto-release
 * tasks may be gone, so their end is reported from the destructor. Thread counts come from /proc,
 * which ties the tests to Linux.
 */
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Thread.h"
#include "engine/files/FileTask.h"
#include "engine/files/IFileSystem.h"
#include "support/TempDir.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Every wait in these tests is for something that happens within
// milliseconds; the limit only keeps a broken scheduler from hanging the run.
constexpr uint64_t kPatienceMs = 10000;

// Polls every 2 ms and returns as soon as the condition holds. The condition is tested before the
// clock, so one that is already true succeeds without a sleep. It runs on the calling thread, so
// whatever it reads from a worker must be atomic or locked.
bool WaitUntil(const std::function<bool()>& condition)
{
    uint64_t start = GetTickMs();
    while (!condition()) {
        if (GetTickMs() - start > kPatienceMs)
            return false;
        SleepMs(2);
    }
    return true;
}

// The task's lock guards `runs`; a worker may still hold it just after it
// cleared `scheduler`.
int32_t RunsOf(AsyncTask& task)
{
    RefMutexLock guard(task.lock);
    return task.runs;
}

// Linux lists one directory per thread of the process here, the calling thread included.
size_t ThreadCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The thread count with no scheduler running. The first thread a process
// starts may bring a helper thread of the runtime (ThreadSanitizer's) with it,
// so one thread is started and joined before counting. A joined thread can
// still be listed for a while (the join returns once it has let go of its
// stack, before the kernel has taken it away), so the count waits until it
// is gone.
size_t BaselineThreadCount()
{
    std::atomic<pid_t> warmUpId { 0 };
    // The kernel's thread id is needed, not the pthread_t, because it names the thread's directory
    // in /proc.
    auto warmUp = StartThread([&] { warmUpId = pid_t(syscall(SYS_gettid)); });
    JoinThread(warmUp.get());
    const std::filesystem::path listed = "/proc/self/task/" + std::to_string(warmUpId.load());
    EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(listed); })) << "the warm-up thread left";
    return ThreadCount();
}

// Records each run: its order among all probes, when it ran and on which
// thread. `body` decides whether to run again (default: yes).
struct Probe : AsyncTask {
    Probe(int id, AsyncTaskOptions options, std::vector<int>* order = nullptr, std::mutex* orderLock = nullptr)
        : AsyncTask(options)
        , id(id)
        , order(order)
        , orderLock(orderLock)
    {
    }
    ~Probe() override
    {
        // Set from the destructor, so a test can see the deletion without touching the task. The
        // event must outlive the task.
        if (destroyed)
            destroyed->Set();
    }

    bool Run() override
    {
        {
            // This lock ends before `body` is called, because a body may call RunCount, which
            // takes the same non-recursive mutex.
            std::lock_guard<std::mutex> guard(m);
            times.push_back(GetTickMs());
            dueTimes.push_back(lastRunMs.load());
            thread = pthread_self();
        }
        if (order) {
            std::lock_guard<std::mutex> guard(*orderLock);
            order->push_back(id);
        }
        // The run is recorded first, so a body that asks for RunCount gets a number that includes
        // the current run: 2 during the second one.
        bool again = body ? body(*this) : true;
        ran.Set();
        return again;
    }

    size_t RunCount()
    {
        std::lock_guard<std::mutex> guard(m);
        return times.size();
    }
    std::vector<int32_t> DueTimes()
    {
        std::lock_guard<std::mutex> guard(m);
        return dueTimes;
    }

    int id;
    std::vector<int>* order;
    std::mutex* orderLock;
    std::function<bool(Probe&)> body;
    Event ran { false, false };
    Event* destroyed { nullptr };
    std::mutex m;
    std::vector<uint64_t> times;
    std::vector<int32_t> dueTimes; // when each run became due (low 32 bits of the tick)
    pthread_t thread {};
};

// Takes the period first because nearly every test sets it. A `runs` of 0 means no limit, and
// `autoRelease` hands the creator's reference to the scheduler.
AsyncTaskOptions Every(float seconds, int32_t runs = 1, bool autoRelease = false)
{
    return AsyncTaskOptions { runs, seconds, autoRelease };
}

TEST(Event, WaitTimesOutOrConsumesTheSignal)
{
    Event autoReset(false, false);
    uint64_t start = GetTickMs();
    autoReset.Wait(250);
    // The bound is 5 ms below the requested 250 to allow for rounding between the clocks.
    EXPECT_GE(GetTickMs() - start, 245u);
    EXPECT_FALSE(autoReset.IsSet()) << "a time-out leaves it unsignalled";

    autoReset.Set();
    // Signals do not add up: two calls of Set are used up by the one wait below.
    autoReset.Set(); // already signalled: no change
    start = GetTickMs();
    autoReset.Wait(kPatienceMs);
    EXPECT_LT(GetTickMs() - start, kPatienceMs / 2);
    EXPECT_FALSE(autoReset.IsSet()) << "a successful wait resets it";

    auto manual = Event::Create(true, true);
    manual->Wait(kPatienceMs);
    manual->Wait(kPatienceMs);
    EXPECT_TRUE(manual->IsSet()) << "manual reset stays signalled";
    manual->Reset();
    EXPECT_FALSE(manual->IsSet());

    // A waiter on another thread is woken by Set.
    Event gate(false, false);
    std::atomic<bool> through { false };
    auto waiter = StartThread([&] {
        gate.Wait(0);
        through = true;
    });
    ASSERT_NE(waiter, nullptr);
    // Set may come before the waiter has reached Wait. The event stays signalled until a wait
    // consumes it, so either order lets the thread through.
    gate.Set();
    // The thread uses `gate` and `through` by reference, so it has to end before they are read for
    // the result or go out of scope.
    JoinThread(waiter.get());
    EXPECT_TRUE(through);

    start = GetTickMs();
    SleepMs(30);
    EXPECT_GE(GetTickMs() - start, 30u);
}

// Gives each test a running scheduler with a single worker. Runs therefore never overlap, which
// makes their order predictable and lets one blocking task hold up all the others.
class SchedulerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scheduler.Start(1)); }
    TaskScheduler scheduler;
    std::vector<int> order;
    std::mutex orderLock;

    std::vector<int> Order()
    {
        std::lock_guard<std::mutex> guard(orderLock);
        return order;
    }
};

TEST_F(SchedulerTest, ImmediateTaskRunsOnAWorker)
{
    RefPtr<Probe> task = MakeRef<Probe>(1, Every(0));
    ASSERT_TRUE(task->Schedule(&scheduler));
    // The probe counts its run inside Run, while the worker still has to update the state and the
    // remaining runs. Waiting for the null `scheduler` as well keeps the checks below from reading
    // values in between.
    ASSERT_TRUE(WaitUntil([&] { return task->RunCount() == 1 && task->scheduler.load() == nullptr; }));
    EXPECT_EQ(task->state.load(), AsyncTask::StateRepeating) << "asked again, but its one run is used up";
    EXPECT_FALSE(pthread_equal(task->thread, pthread_self()));
    EXPECT_EQ(task->scheduler.load(), nullptr);
    EXPECT_EQ(RunsOf(*task), 0);

    // Tasks can be scheduled again; a used-up count of 0 would mean "without
    // limit", so the caller sets it anew.
    {
        RefMutexLock guard(task->lock);
        task->runs = 1;
    }
    ASSERT_TRUE(task->Schedule(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return task->RunCount() == 2 && task->scheduler.load() == nullptr; }));
}

TEST_F(SchedulerTest, DelayedTasksRunInDueOrder)
{
    struct Case {
        std::vector<float> delays;
        std::vector<int> order;
    };
    const Case cases[] = {
        { { 0.3f, 0.1f, 0.1f }, { 2, 3, 1 } }, // equal delays keep their order of arrival
        { { 0.2f, 0, 0.1f }, { 2, 3, 1 } },
    };
    for (const Case& c : cases) {
        // No lock is taken here: the wait below saw every entry of the previous case, and with one
        // run each its probes append nothing more.
        order.clear();
        std::vector<RefPtr<Probe>> tasks;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            tasks.push_back(MakeRef<Probe>(static_cast<int>(i + 1), Every(c.delays[i]), &order, &orderLock));
        }
        // Queued in a loop of their own, so that creating the probes does not add to the gaps
        // between arrivals. For delays 0.3, 0.1 and 0.1, tasks 2 and 3 fall due about 0.2 s before
        // task 1.
        for (auto& task : tasks)
            ASSERT_TRUE(scheduler.Enqueue(task.Get()));
        ASSERT_TRUE(WaitUntil([&] { return Order().size() == c.order.size(); }));
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(SchedulerTest, RepeatsKeepTheirPeriodAndCount)
{
    RefPtr<Probe> three = MakeRef<Probe>(1, Every(0.2f, 3));
    ASSERT_TRUE(three->Schedule(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return three->state.load() == AsyncTask::StateRepeating && three->scheduler.load() == nullptr; }));
    // Measured from due time to due time: a late start of one run does not
    // move the next. The margin covers the timer thread being preempted.
    std::vector<int32_t> due = three->DueTimes();
    ASSERT_EQ(due.size(), 3u);
    // The tick is cut to 32 bits and may pass from positive to negative between two runs. Unsigned
    // subtraction wraps correctly: from 0x7FFFFFF0 to 0x800000B8 gives 200, where signed
    // subtraction would overflow. The limit of 150 leaves 50 ms of the 200 ms period as margin.
    for (size_t i = 1; i < due.size(); ++i)
        EXPECT_GE(static_cast<int32_t>(static_cast<uint32_t>(due[i]) - static_cast<uint32_t>(due[i - 1])), 150)
            << "about one interval apart";
    EXPECT_EQ(RunsOf(*three), 0);

    // Without limit until cancelled.
    RefPtr<Probe> forever = MakeRef<Probe>(2, Every(0.02f, 0));
    ASSERT_TRUE(forever->Schedule(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return forever->RunCount() >= 4; }));
    forever->Cancel();
    // A run may be under way when Cancel is called, so the count is taken only after the scheduler
    // has let go of the task.
    ASSERT_TRUE(WaitUntil([&] { return forever->scheduler.load() == nullptr; }));
    EXPECT_EQ(forever->state.load(), AsyncTask::StateCancelled);
    size_t runs = forever->RunCount();
    // Ten periods of 20 ms, long enough for a task that was still queued to show up.
    SleepMs(200);
    EXPECT_EQ(forever->RunCount(), runs) << "no run after the cancel";
    EXPECT_EQ(scheduler.PendingCount() + scheduler.ReadyCount(), 0u);
}

TEST_F(SchedulerTest, OverdueTaskGoesStraightToReady)
{
    // Keep the only worker busy so the lists can be inspected.
    Event release(false, false);
    RefPtr<Probe> blocker = MakeRef<Probe>(0, Every(0));
    blocker->body = [&](Probe&) {
        release.Wait(kPatienceMs);
        return false;
    };
    ASSERT_TRUE(scheduler.Enqueue(blocker.Get()));
    // Until the worker is inside the blocker it could still pick up the tasks queued below, and
    // the list counts would vary.
    ASSERT_TRUE(WaitUntil([&] { return blocker->state.load() == AsyncTask::StateRunning; }));

    // Last due 1 s ago with a 0.5 s period (its run took longer than that).
    RefPtr<Probe> late = MakeRef<Probe>(1, Every(0.5f));
    // Due time is the last one plus the period: 1000 ms ago plus 500 ms lies 500 ms in the past,
    // so the remaining delay is negative and the task skips the pending list. The unsigned
    // arithmetic lets the subtraction wrap.
    late->lastRunMs = static_cast<int32_t>(static_cast<uint32_t>(GetTickMs()) - 1000u);
    RefPtr<Probe> later = MakeRef<Probe>(2, Every(10));

    ASSERT_TRUE(scheduler.Enqueue(late.Get()));
    ASSERT_TRUE(scheduler.Enqueue(later.Get()));
    // Refused although the task waits in the ready list and not the pending one; a task can be
    // queued only once at a time.
    EXPECT_FALSE(scheduler.Enqueue(late.Get())) << "already queued";
    EXPECT_FALSE(late->Schedule(&scheduler));
    EXPECT_EQ(late->state.load(), AsyncTask::StateWaiting);
    EXPECT_LE(late->delayMs.load(), 0);
    EXPECT_EQ(scheduler.ReadyCount(), 1u);
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    // Nominally 10000; the lower bound leaves a second for a slow machine.
    EXPECT_GT(later->delayMs.load(), 9000);

    EXPECT_EQ(scheduler.Remove(later.Get()), 1);
    EXPECT_EQ(later->state.load(), AsyncTask::StateCancelled);
    EXPECT_EQ(later->scheduler.load(), nullptr);
    EXPECT_EQ(scheduler.PendingCount(), 0u);

    release.Set();
    // With one worker, `late` can run only after the blocker's body has returned, so nothing waits
    // on the local `release` any more when the test ends.
    ASSERT_TRUE(WaitUntil([&] { return late->RunCount() == 1 && late->scheduler.load() == nullptr; }));
    EXPECT_EQ(later->RunCount(), 0u);
}

TEST_F(SchedulerTest, CancelledAutoReleaseTaskIsDroppedByTheScheduler)
{
    // Manual reset, because a successful wait on an auto-reset event would clear it and the IsSet
    // check after it would fail.
    Event destroyed(true, false);
    auto* task = new Probe(1, Every(0.3f, 1, true)); // the scheduler owns this reference
    task->destroyed = &destroyed;
    ASSERT_TRUE(scheduler.Enqueue(task));
    // The 0.3 s delay leaves time to cancel while the task is still queued. From here on the
    // scheduler may delete it, so only the event is looked at.
    task->Cancel();
    destroyed.Wait(kPatienceMs);
    EXPECT_TRUE(destroyed.IsSet());

    // An auto-release task that runs to its end is freed as well.
    Event finished(true, false);
    auto* once = new Probe(2, Every(0, 2, true));
    once->destroyed = &finished;
    // Two runs are allowed, but returning false ends the task after the first, so this covers the
    // end by result and not by count.
    once->body = [](Probe&) { return false; };
    ASSERT_TRUE(scheduler.Enqueue(once));
    finished.Wait(kPatienceMs);
    EXPECT_TRUE(finished.IsSet());
}

TEST_F(SchedulerTest, RemovedAutoReleaseTaskIsFreed)
{
    // Keep the only worker busy so a task can wait in either list.
    Event release(false, false);
    RefPtr<Probe> blocker = MakeRef<Probe>(0, Every(0));
    blocker->body = [&](Probe&) {
        release.Wait(kPatienceMs);
        return false;
    };
    ASSERT_TRUE(scheduler.Enqueue(blocker.Get()));
    ASSERT_TRUE(WaitUntil([&] { return blocker->state.load() == AsyncTask::StateRunning; }));

    for (float delay : { 10.0f, 0.0f }) { // pending, ready
        Event destroyed(true, false);
        auto* task = new Probe(1, Every(delay, 1, true)); // the scheduler owns this reference
        task->destroyed = &destroyed;
        ASSERT_TRUE(scheduler.Enqueue(task));
        // Remove drops the scheduler's reference before it returns, so the event is checked at
        // once, without a wait, and `task` must not be used again.
        EXPECT_EQ(scheduler.Remove(task), 1);
        EXPECT_TRUE(destroyed.IsSet()) << "delay " << delay;

        // Someone else's reference survives the removal.
        auto* held = new Probe(2, Every(delay, 1, true));
        // The watcher raises the count to 2, and the removal takes away only the scheduler's
        // reference, which leaves 1.
        RefPtr<Probe> watcher(held);
        ASSERT_TRUE(scheduler.Enqueue(held));
        EXPECT_EQ(scheduler.Remove(held), 1);
        EXPECT_EQ(watcher->RefCount(), 1);
    }
    release.Set();

    // Removed by its own run: the worker running it drops the reference, once.
    Event destroyed(true, false);
    auto* self = new Probe(3, Every(0, 0, true));
    self->destroyed = &destroyed;
    // With no run limit and a body that returns true, this task would repeat forever, so only the
    // removal can end it. Remove returns 0 because the task is in neither list, yet it still keeps
    // the worker from queuing it again.
    self->body = [this](Probe& task) {
        EXPECT_EQ(scheduler.Remove(&task), 0) << "running, in no list";
        return true;
    };
    ASSERT_TRUE(scheduler.Enqueue(self));
    destroyed.Wait(kPatienceMs);
    EXPECT_TRUE(destroyed.IsSet());
    EXPECT_EQ(scheduler.PendingCount() + scheduler.ReadyCount(), 0u);
}

TEST_F(SchedulerTest, TaskCancellingItselfFinishes)
{
    RefPtr<Probe> task = MakeRef<Probe>(1, Every(0.01f, 0));
    task->body = [](Probe& self) {
        if (self.RunCount() == 2)
            self.Cancel();
        return true;
    };
    ASSERT_TRUE(task->Schedule(&scheduler));
    // A task that cancels itself during its run ends as StateFinished, whereas one removed from a
    // list ends as StateCancelled.
    ASSERT_TRUE(WaitUntil([&] { return task->state.load() == AsyncTask::StateFinished && task->scheduler.load() == nullptr; }));
    SleepMs(100);
    EXPECT_EQ(task->RunCount(), 2u);
}

TEST(Scheduler, StartTwiceStopAndRestart)
{
    size_t baseline = BaselineThreadCount();
    TaskScheduler scheduler;
    RefPtr<Probe> idle = MakeRef<Probe>(1, Every(0));
    // A refused Enqueue leaves the task unqueued, so Remove finds nothing and returns 0.
    EXPECT_FALSE(scheduler.Enqueue(idle.Get())) << "not running";
    EXPECT_EQ(scheduler.Remove(idle.Get()), 0);

    ASSERT_TRUE(scheduler.Start(2));
    EXPECT_EQ(ThreadCount(), baseline + 3) << "two workers and the timer";
    // Reports success because the scheduler is running, but the new worker count is ignored: there
    // are still two workers, not five.
    ASSERT_TRUE(scheduler.Start(5));
    EXPECT_EQ(ThreadCount(), baseline + 3) << "a second start starts nothing";

    // The 30 s delays keep `delayed` and `owned` in the pending list until Stop, while `repeating`
    // is in the middle of its cycle, so Stop has to deal with both kinds.
    RefPtr<Probe> delayed = MakeRef<Probe>(1, Every(30));
    RefPtr<Probe> repeating = MakeRef<Probe>(2, Every(0.01f, 0));
    Event destroyed(true, false);
    auto* owned = new Probe(3, Every(30, 1, true));
    owned->destroyed = &destroyed;
    ASSERT_TRUE(scheduler.Enqueue(delayed.Get()));
    ASSERT_TRUE(repeating->Schedule(&scheduler));
    ASSERT_TRUE(scheduler.Enqueue(owned));
    ASSERT_TRUE(WaitUntil([&] { return repeating->RunCount() >= 2; }));

    scheduler.Stop();
    EXPECT_FALSE(scheduler.IsRunning());
    // Polled because a joined thread can remain in /proc for a moment.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == baseline; })) << "every thread joined";
    for (Probe* task : { delayed.Get(), repeating.Get() }) {
        EXPECT_EQ(task->state.load(), AsyncTask::StateCancelled) << task->id;
        EXPECT_EQ(task->scheduler.load(), nullptr) << task->id;
    }
    EXPECT_TRUE(destroyed.IsSet()) << "an auto-release task leaves with the scheduler's reference";
    EXPECT_EQ(delayed->RunCount(), 0u);
    size_t runs = repeating->RunCount();
    EXPECT_EQ(scheduler.PendingCount() + scheduler.ReadyCount(), 0u);
    EXPECT_FALSE(scheduler.Enqueue(idle.Get()));

    ASSERT_TRUE(scheduler.Start(0)) << "restart, with at least one worker";
    // One worker and the timer: a request for 0 workers is raised to 1.
    EXPECT_EQ(ThreadCount(), baseline + 2);
    // The task still has its 30 s period and its one unused run. Clearing the period and the last
    // due time makes it due at once.
    delayed->intervalSeconds = 0;
    delayed->lastRunMs = 0;
    ASSERT_TRUE(delayed->Schedule(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return delayed->RunCount() == 1; }));
    EXPECT_EQ(repeating->RunCount(), runs);
}

// Fails the thread starts chosen by the test.
class FailingScheduler : public TaskScheduler {
public:
    // Stops while this class's part of the object still exists; the base destructor runs only
    // after that part is gone.
    ~FailingScheduler() override { Stop(); }
    int failAt { -1 }; // index of the start that fails
    int starts { 0 };

protected:
    std::unique_ptr<ThreadHandle> StartSchedulerThread(std::function<void()> body, int* error) override
    {
        // Compares the index before counting up, so with `failAt` 1 the first start passes and the
        // second fails. The value -1 matches no start.
        if (starts++ == failAt) {
            *error = EAGAIN;
            return nullptr;
        }
        return TaskScheduler::StartSchedulerThread(std::move(body), error);
    }
};

TEST(Scheduler, FailedThreadStartIsReported)
{
    size_t baseline = BaselineThreadCount();
    FailingScheduler scheduler;
    struct Case {
        const char* what;
        int failAt;
    };
    // The indexes follow the order in which Start(2) creates its threads: both workers, then the
    // timer.
    const Case cases[] = { { "first worker", 0 }, { "second worker", 1 }, { "timer thread", 2 } };
    for (const Case& c : cases) {
        // The same scheduler is used for all cases, so the index has to begin at 0 again. This
        // also shows that a failed start leaves it able to start later.
        scheduler.starts = 0;
        scheduler.failAt = c.failAt;
        EXPECT_FALSE(scheduler.Start(2)) << c.what;
        EXPECT_FALSE(scheduler.IsRunning()) << c.what;
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == baseline; })) << c.what << ": started threads joined";
    }

    scheduler.failAt = -1;
    ASSERT_TRUE(scheduler.Start(2));
    RefPtr<Probe> task = MakeRef<Probe>(1, Every(0));
    ASSERT_TRUE(task->Schedule(&scheduler));
    EXPECT_TRUE(WaitUntil([&] { return task->RunCount() == 1; }));
}

TEST(Scheduler, ManyWorkersRunEveryTaskOnce)
{
    TaskScheduler scheduler;
    ASSERT_TRUE(scheduler.Start(4));
    constexpr int kTasks = 200;
    std::atomic<int> runs { 0 };
    std::atomic<int> freed { 0 };

    struct Counting : AsyncTask {
        Counting(std::atomic<int>* runs, std::atomic<int>* freed, float delay)
            : AsyncTask(AsyncTaskOptions { 1, delay, true })
            , runs(runs)
            , freed(freed)
        {
        }
        ~Counting() override { ++*freed; }
        bool Run() override
        {
            ++*runs;
            return false;
        }
        std::atomic<int>* runs;
        std::atomic<int>* freed;
    };
    // The delays cycle through 0, 10, 20 and 30 ms, so tasks reach the four workers both directly
    // and by way of the timer.
    for (int i = 0; i < kTasks; ++i)
        ASSERT_TRUE(scheduler.Enqueue(new Counting(&runs, &freed, (i % 4) * 0.01f)));
    // Waits for the deletions and not the runs: each task is deleted after its run, so `runs` is
    // final once all 200 are freed.
    EXPECT_TRUE(WaitUntil([&] { return freed.load() == kTasks; }));
    EXPECT_EQ(runs.load(), kTasks);
}

TEST_F(SchedulerTest, FileTaskWritesAndReads)
{
    TempDir dir;
    RefPtr<FileTask> write = MakeRef<FileTask>();
    write->mode = 1;
    write->path = dir / "notes.txt";
    write->content = "\xE5\x8F\xB0\xE7\x81\xA3";
    ASSERT_TRUE(write->Schedule(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return write->state.load() != AsyncTask::StateNew && write->scheduler.load() == nullptr; }));
    // The file begins with the UTF-8 byte order mark, which is not part of `content`; the read
    // below returns the text without it.
    EXPECT_EQ(TempDir::Read(dir / "notes.txt"), "\xEF\xBB\xBF\xE5\x8F\xB0\xE7\x81\xA3");

    struct Owner : RefCountable {};
    RefPtr<Owner> owner = MakeRef<Owner>();
    Event called(true, false);
    std::string got;
    RefCountable* gotOwner = nullptr;
    RefPtr<FileTask> read = MakeRef<FileTask>();
    read->path = dir / "notes.txt";
    read->tag = "notes";
    read->userValue = 7;
    read->callbackOwner = owner;
    // Runs on the worker thread. Setting the event last means that both results are written before
    // the waiting test reads them.
    read->callback = [&](RefCountable* who, const std::string& content, const std::string& tag, uint32_t value) {
        gotOwner = who;
        got = content + "|" + tag + "|" + std::to_string(value);
        called.Set();
    };
    ASSERT_TRUE(read->Schedule(&scheduler));
    called.Wait(kPatienceMs);
    ASSERT_TRUE(called.IsSet());
    EXPECT_EQ(got, "\xE5\x8F\xB0\xE7\x81\xA3|notes|7");
    EXPECT_EQ(gotOwner, owner.Get());
}

} // namespace
