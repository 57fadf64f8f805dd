#include "platform/linux/FrameGate.h"

#include <ctime>

FrameGate::FrameGate() : FrameGate(MonotonicSeconds) { }

FrameGate::FrameGate(Clock clock) : m_clock(std::move(clock)) { }

double FrameGate::MonotonicSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double FrameGate::Period() const
{
    return double(1.0f / float(m_rate));
}

bool FrameGate::CanDraw()
{
    return CanDrawAt(m_clock());
}

bool FrameGate::CanDrawAt(double now)
{
    if (!m_shouldUpdate)
        return false;
    if (!m_limit)
        return true;
    if (now - m_last >= Period()) {
        m_last = now;
        return true;
    }
    return false;
}

double FrameGate::SecondsUntilNext() const
{
    if (!m_limit)
        return 0;
    const double left = m_last + Period() - m_clock();
    return left > 0 ? left : 0;
}
