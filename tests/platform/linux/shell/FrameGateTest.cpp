/*
 * Runs FrameGate on a clock the test moves by hand, so draw rates and the wait between draws are
 * checked without sleeping. The gate reads the captured `now` at each question, so changing that
 * variable is all it takes to pass time.
 */
#include "platform/linux/FrameGate.h"

#include <gtest/gtest.h>

namespace {

// Frames allowed when the gate is asked every millisecond for `seconds`.
int FramesOver(FrameGate& gate, double& now, double seconds)
{
    int frames = 0;
    for (const double end = now + seconds; now < end; now += 0.001)
        frames += gate.CanDraw() ? 1 : 0;
    return frames;
}

} // namespace

TEST(FrameGateTest, DrawsAtTheActiveAndInactiveRatesOnTheInjectedClock)
{
    double now = 100.0;
    FrameGate gate([&now] { return now; });
    gate.SetEnabled(true);
    // Questions come on whole milliseconds, so at 60 a second the 16.67 ms period is met only at
    // the 17th: 2 s gives about 118 draws, not 120.
    const int active = FramesOver(gate, now, 2.0);
    EXPECT_GE(active, 118);
    EXPECT_LE(active, 120);
    gate.SetEnabled(false);
    const int inactive = FramesOver(gate, now, 2.0);
    EXPECT_GE(inactive, 19);
    EXPECT_LE(inactive, 20);
}

TEST(FrameGateTest, AllowsADrawOnlyOneSinglePrecisionPeriodAfterTheLast)
{
    double now = 50.0;
    FrameGate gate([&now] { return now; });
    gate.SetPreferredFramesPerSecond(10);
    ASSERT_TRUE(gate.CanDraw());
    // The float 0.1 widens to about 0.1000000015, so 1 ns short of it is still past a double 0.1;
    // the refusal below holds only for a single-precision period.
    const double period = double(1.0f / 10.0f);
    now = 50.0 + period - 1e-9;
    EXPECT_FALSE(gate.CanDraw());
    EXPECT_GT(gate.SecondsUntilNext(), 0.0);
    // A refused draw does not move the last draw time.
    now = 50.0 + period;
    EXPECT_TRUE(gate.CanDraw());
    EXPECT_FALSE(gate.CanDraw());

    gate.SetLimitFPS(false);
    EXPECT_TRUE(gate.CanDraw());
    gate.SetShouldUpdate(false);
    EXPECT_FALSE(gate.CanDraw());
}

TEST(FrameGateTest, StartsAtTheInactiveRateUntilTheFocusComes)
{
    FrameGate gate([] { return 0.0; });
    EXPECT_EQ(gate.PreferredFramesPerSecond(), FrameGate::kInactiveRate);
    gate.SetEnabled(true);
    EXPECT_EQ(gate.PreferredFramesPerSecond(), FrameGate::kActiveRate);
}
