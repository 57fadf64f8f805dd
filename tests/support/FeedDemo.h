#pragma once

// The demo service with its feeds (its broker on loopback) for tests of
// screens on the feed clients. A fixture holds a FeedDemo and, once its own
// documents folder is made, calls
//
//     ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
//
// then creates the pools it uses; its tear-down closes and destroys them and
// then calls feeds.Stop(). The program needs tests/net/PeerProcess.cpp.
#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceSettings.h"
#include "net/FeedEnvironment.h"
#include "net/PeerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

class FeedDemo {
public:
    // Starts the demo service with its feeds, points the feed settings
    // ("feed-settings.xml" in `documents`) at it and gives the feed clients
    // a scheduler of one worker.
    void Start(const std::string& documents)
    {
        unsetenv("VC_DEMO_NO_FEEDS");
        m_peer = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        ASSERT_TRUE(m_peer->Ready()) << "the demo service did not start";
        const std::string settings = documents + "/feed-settings.xml";
        FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "<Settings>\n<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>\n</Settings>\n",
                     m_peer->Port("http_port"));
        std::fclose(f);
        ASSERT_TRUE(ServiceSettings::Load(settings));
        ASSERT_TRUE(m_scheduler.Start(1));
        SetFeedScheduler(&m_scheduler);
    }
    // After the pools are closed and destroyed: the scheduler stops and the
    // demo service ends.
    void Stop()
    {
        SetFeedScheduler(nullptr);
        m_scheduler.Stop();
        m_peer.reset();
    }

    // The port of the service's feeds and REST paths.
    int Port() const { return m_peer ? m_peer->Port("http_port") : 0; }

private:
    std::unique_ptr<PeerProcess> m_peer;
    TaskScheduler m_scheduler;
};

// Runs `frame` (pools ticked, screens updated) until `done`; false after the
// time-out (an upper bound only).
inline bool RunFeedFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                               int timeoutMs = 60000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        frame();
        if (done())
            return true;
        usleep(2000);
    }
    return false;
}
