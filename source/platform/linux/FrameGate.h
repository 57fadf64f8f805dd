#pragma once

#include <cstdint>
#include <functional>

// Paces one window's frames: a draw is allowed only when drawing is on and,
// with the limit on, not sooner than one frame period after the last allowed
// draw. The period is 1 / rate in single precision (a rate of 10 lets a draw
// through after 0.1f seconds). Times are seconds of the monotonic clock,
// which a test replaces. A gate starts at the inactive rate: a window gets
// the active rate with the input focus. Main thread only.
class FrameGate {
public:
    using Clock = std::function<double()>;
    static constexpr int64_t kActiveRate = 60;
    static constexpr int64_t kInactiveRate = 10;

    // Over the monotonic clock, or the caller's.
    FrameGate();
    explicit FrameGate(Clock clock);

    static double MonotonicSeconds();

    void SetShouldUpdate(bool on) { m_shouldUpdate = on; }
    void SetLimitFPS(bool on) { m_limit = on; }
    // Rates below 1 count as 1.
    void SetPreferredFramesPerSecond(int64_t rate) { m_rate = rate < 1 ? 1 : rate; }
    int64_t PreferredFramesPerSecond() const { return m_rate; }
    // 60 frames a second while the application is active, 10 otherwise.
    void SetEnabled(bool active) { SetPreferredFramesPerSecond(active ? kActiveRate : kInactiveRate); }

    // Asks the clock; true (and the time noted) when a frame may be drawn now.
    bool CanDraw();
    bool CanDrawAt(double now);
    // Seconds until the next draw would be allowed (0 when one is due).
    double SecondsUntilNext() const;
    double Period() const;

private:
    Clock m_clock;
    double m_last { 0 };
    bool m_shouldUpdate { true };
    bool m_limit { true };
    int64_t m_rate { kInactiveRate };
};
