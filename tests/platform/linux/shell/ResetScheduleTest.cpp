#include "globalfunc/TaiwanTime.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/ResetSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

tm At(int day, int hour, int minute, int second)
{
    tm record {};
    record.tm_year = 2025 - 1900;
    record.tm_mon = 2;
    record.tm_mday = day;
    record.tm_hour = hour;
    record.tm_min = minute;
    record.tm_sec = second;
    time_t seconds = timegm(&record);
    gmtime_r(&seconds, &record);
    return record;
}

// The program's clock in these tests, stepped by the simulated day.
time_t g_clock = 0;
time_t SimulatedClock() { return g_clock; }

// Counts the feed group's calls.
struct RecordingFeeds : IRealtimeFeeds {
    void Create() override { ++created; }
    void Tick(float seconds) override { ticked.push_back(seconds); }
    void Close(bool post) override { closes += post ? 1 : 0; }
    void Forget() override { ++forgotten; }
    void Destroy() override { ++destroyed; }
    int created = 0, closes = 0, forgotten = 0, destroyed = 0;
    std::vector<float> ticked;
};

// The shell's tick driven by a Taiwan clock stepping a second at a time.
struct SimulatedDay : ::testing::Test {
    void SetUp() override
    {
        RegisterRealtimeFeeds(&feeds);
    }
    void TearDown() override
    {
        UnregisterRealtimeFeeds(&feeds);
        SetClockSource(nullptr);
        SetAppTickClock(nullptr);
    }
    // Sets the program's clock to the Taiwan time `at`.
    void SetNow(const tm& at)
    {
        now = at;
        g_clock = timegm(&now) - kTaiwanOffsetSeconds;
    }
    void Start(const tm& at)
    {
        SetNow(at);
        SetClockSource(SimulatedClock);
        SetAppTickClock([this] { return tick; });
        resetsBefore = DailyResetCount();
    }
    // Steps the clock to `until`, ticking every second; the times of day
    // (hh:mm:ss) at which a reset ran.
    std::vector<std::string> RunUntil(const tm& until)
    {
        std::vector<std::string> at;
        tm end = until;
        const time_t last = timegm(&end);
        while (timegm(&now) < last) {
            time_t next = timegm(&now) + 1;
            tm stepped {};
            gmtime_r(&next, &stepped);
            SetNow(stepped);
            tick += 1000;
            const int before = DailyResetCount();
            AppTick();
            if (DailyResetCount() != before) {
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
                at.push_back(text);
            }
        }
        return at;
    }
    // Sleeps (no ticks) until `until`, then ticks once.
    void SleepUntil(const tm& until)
    {
        SetNow(until);
        tick += 3600 * 1000;
        AppTick();
    }

    RecordingFeeds feeds;
    tm now {};
    uint64_t tick = 5000;
    int resetsBefore = 0;
};

} // namespace

TEST(ResetScheduleTest, TheDueInstantFollowsTheLastResetAndTheClock)
{
    struct Case {
        tm last;
        tm now;
        int due;
    } cases[] = {
        { At(10, 8, 27, 10), At(10, 8, 29, 59), -1 }, // started after 08:25:30
        { At(10, 8, 27, 10), At(10, 8, 30, 0), 1 },
        { At(10, 8, 30, 0), At(10, 8, 59, 59), -1 },
        { At(10, 8, 30, 0), At(10, 9, 0, 0), 2 },
        { At(10, 9, 0, 0), At(10, 14, 45, 29), -1 },
        { At(10, 9, 0, 0), At(10, 14, 45, 30), 3 },
        // Asleep through an instant: due at once, not at the next one, and
        // not only once the seconds reach 30.
        { At(9, 14, 50, 0), At(10, 8, 26, 10), 0 },
        { At(10, 8, 40, 0), At(10, 10, 15, 0), 2 },
        // Asleep through the last instant of a day: due the next morning.
        { At(9, 10, 0, 0), At(10, 7, 0, 0), 3 },
        { At(9, 14, 50, 0), At(10, 7, 0, 0), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DueResetInstant(c.last, c.now), c.due)
            << c.last.tm_mday << " " << c.last.tm_hour << ":" << c.last.tm_min << " -> " << c.now.tm_mday << " "
            << c.now.tm_hour << ":" << c.now.tm_min << ":" << c.now.tm_sec;
}

TEST(ResetScheduleTest, TheTickClockWrapsToASmallElapsedTime)
{
    EXPECT_FLOAT_EQ(ElapsedTickSeconds(20, 0xFFFFFFF0u), 0.036f);
    EXPECT_FLOAT_EQ(ElapsedTickSeconds(1500, 500), 1.0f);
}

TEST_F(SimulatedDay, ADayFromEightTwentyResetsOnceAtEachInstant)
{
    Start(At(10, 8, 20, 0));
    const std::vector<std::string> at = RunUntil(At(11, 8, 0, 0));
    EXPECT_EQ(at, (std::vector<std::string> { "08:25:30", "08:30:00", "09:00:00", "14:45:30" }));
    EXPECT_EQ(feeds.closes, 4);
    EXPECT_EQ(feeds.forgotten, 4);
    ASSERT_FALSE(feeds.ticked.empty());
    EXPECT_FLOAT_EQ(feeds.ticked.back(), 1.0f);
}

TEST_F(SimulatedDay, ASleepOverNineResetsOnceOnWaking)
{
    Start(At(10, 8, 20, 0));
    RunUntil(At(10, 8, 40, 0));
    const int beforeSleep = DailyResetCount();
    SleepUntil(At(10, 10, 30, 0));
    EXPECT_EQ(DailyResetCount(), beforeSleep + 1);
    EXPECT_FLOAT_EQ(feeds.ticked.back(), 3600.0f);
    EXPECT_TRUE(RunUntil(At(10, 14, 0, 0)).empty());
    EXPECT_EQ(RunUntil(At(10, 15, 0, 0)), (std::vector<std::string> { "14:45:30" }));
}
