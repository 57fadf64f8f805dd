#pragma once

#include <chrono>

// The seconds that really passed since the last call (none on the first).
// A feed client's waits (for its CONNECTED reply, for the server's
// heart-beats, before trying again) are about a real peer: a test whose
// frames tick them a fixed step however fast the frames come gives up on a
// broker that answers in a few milliseconds, and misses heart-beats that
// came on time.
class FeedTicks {
public:
    float Next()
    {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = m_started ? std::chrono::duration<float>(now - m_last).count() : 0.0f;
        m_last = now;
        m_started = true;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point m_last {};
    bool m_started { false };
};
