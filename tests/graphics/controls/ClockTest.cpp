/*
 * Checks the stdtimer clocks against a millisecond counter moved by hand instead of real time. The
 * fixture installs FakeTicks as the tick source, a test adds to g_now, and Update then works out
 * how many periods have passed. Time counts from Start, so only differences in g_now matter, not
 * its absolute value.
 */
#include "graphics/controls/stdtimer.h"

#include <gtest/gtest.h>

namespace {

uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

struct ClockTest : ::testing::Test {
    void SetUp() override
    {
        g_now = 5000;
        stdtimer::SetTickSource(FakeTicks);
    }
    // The tick source is not tied to the fixture object. Left in place, it would have later tests
    // read this frozen counter.
    void TearDown() override { stdtimer::SetTickSource(nullptr); }
};

struct CountingClock : stdtimer::FlipFlop<bool> {
    // The return value decides whether the clock goes on: true keeps it running, false ends it.
    bool Step() override
    {
        ++steps;
        return steps < limit;
    }
    int steps { 0 };
    int limit { 1000 };
};

} // namespace

TEST_F(ClockTest, RepeatingClockCatchesUpAndKeepsTheRemainder)
{
    CountingClock clock;
    clock.Mode = stdtimer::Clock::REPEATING;
    clock.Period = 0.1f;
    clock.Start();
    // 350 ms holds three periods of 100 ms; the 50 ms left over stay in Elapsed for the next
    // Update.
    g_now += 350;
    clock.Update();
    EXPECT_EQ(clock.steps, 3);
    EXPECT_NEAR(clock.Elapsed, 0.05f, 1e-4);
    EXPECT_TRUE(clock.Running);

    clock.limit = 4; // a step that says stop ends it
    // 50 + 300 ms would allow three more steps, but the first of them returns false (4 < 4), so
    // the other two are dropped.
    g_now += 300;
    clock.Update();
    EXPECT_EQ(clock.steps, 4);
    EXPECT_FALSE(clock.Running);
    EXPECT_TRUE(clock.Ended);
}

TEST_F(ClockTest, CountersStepToTheEndThenStopOrLoop)
{
    for (bool loop : { false, true }) {
        stdtimer::Counter<int> counter;
        counter.Mode = stdtimer::Clock::REPEATING;
        counter.Period = 0.1f;
        counter.From = 0;
        counter.To = 10;
        counter.StepSize = 4;
        counter.Loop = loop;
        counter.Start();
        std::vector<int> values;
        for (int i = 0; i < 3; ++i) {
            g_now += 100;
            counter.Update();
            values.push_back(counter.Value);
        }
        // The third step would reach 12, past To. Without Loop the value is clamped to 10 and the
        // counter stops; with Loop it goes back to From.
        EXPECT_EQ(values, loop ? (std::vector<int> { 4, 8, 0 }) : (std::vector<int> { 4, 8, 10 })) << loop;
        EXPECT_EQ(counter.Running, loop);
    }
    stdtimer::Counter<int> down;
    down.Mode = stdtimer::Clock::REPEATING;
    down.Period = 0.1f;
    down.From = 10;
    down.To = 0;
    // StepSize stays positive when counting down; the direction follows from From and To.
    down.StepSize = 5;
    down.Start();
    g_now += 300;
    down.Update();
    EXPECT_EQ(down.Value, 0);
    EXPECT_FALSE(down.Running);
}

TEST_F(ClockTest, SingleShotFiresOnceAndPausedTimeIsNotCounted)
{
    stdtimer::SingleShot<bool> shot;
    shot.Period = 0.3f;
    shot.Initial = false;
    shot.Final = true;
    shot.Start();
    g_now += 200;
    shot.Update();
    EXPECT_FALSE(shot.Value);
    shot.Pause();
    g_now += 5000;
    shot.Update();
    shot.Resume();
    // 200 + 50 ms is still short of 300, because the 5000 ms spent paused do not count.
    g_now += 50;
    shot.Update();
    EXPECT_FALSE(shot.Value);
    g_now += 50;
    shot.Update();
    EXPECT_TRUE(shot.Value);
    EXPECT_FALSE(shot.Running);
    EXPECT_FALSE(shot.Ended);
    shot.Reset();
    EXPECT_FALSE(shot.Value);

    stdtimer::FlipFlop<bool> blink;
    blink.Mode = stdtimer::Clock::REPEATING;
    blink.Period = 0.5f;
    blink.Initial = true;
    blink.Other = false;
    blink.Start();
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        g_now += 500;
        blink.Update();
        seen.push_back(blink.Value);
    }
    EXPECT_EQ(seen, (std::vector<bool> { false, true, false }));
}

TEST_F(ClockTest, TimerKeepsItsRateWhenNoTimePassed)
{
    stdtimer::Timer timer;
    timer.Update();
    g_now += 20;
    timer.Update();
    EXPECT_FLOAT_EQ(timer.Rate, 50);
    EXPECT_FLOAT_EQ(timer.Delta, 0.02f);
    // With no time passed Delta is 0, and Rate keeps 1 / 0.02 = 50 because a division by 0 would
    // give no usable rate.
    timer.Update();
    EXPECT_FLOAT_EQ(timer.Rate, 50);
    EXPECT_FLOAT_EQ(timer.Delta, 0);
}
