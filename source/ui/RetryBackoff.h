#pragma once

#include <algorithm>

// Paces the retries of a load that a screen repeats on its own: the first
// retry comes after kFirst seconds, each further one after twice the last
// wait, up to kCap; a success (or a new subject) starts over. A run of
// failures is reported once, so a service that keeps failing does not open
// the same error box again on every try.
class RetryBackoff {
public:
    static constexpr float kFirst = 5.0f;
    static constexpr float kCap = 300.0f;

    // A failed try: the seconds to wait before the next one.
    float Failed()
    {
        const float wait = m_next;
        m_next = std::min(m_next * 2, kCap);
        return wait;
    }
    // True for the first failure of a run only: the one to report.
    bool TakeReport()
    {
        const bool first = !m_reported;
        m_reported = true;
        return first;
    }
    void Reset()
    {
        m_next = kFirst;
        m_reported = false;
    }
private:
    float m_next { kFirst };
    bool m_reported { false };
};
