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

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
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
    // Restarts the demo's broker on its ports (every feed connection drops)
    // and returns once it is back; false when the demo did not say so. Any
    // thread: it only talks to the demo's control address.
    bool RestartBroker() const
    {
        // The broker takes seconds to start.
        return Control("demo-broker/restart", 180).find("\"restarted\": true") != std::string::npos;
    }
    // The rounds the demo's feeds have published so far, or -1 when it did
    // not say. Any thread.
    long Rounds() const
    {
        const std::string reply = Control("demo-feeds/state", 10);
        const size_t at = reply.find("\"rounds\": ");
        return at == std::string::npos ? -1 : std::strtol(reply.c_str() + at + 10, nullptr, 10);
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
    // The reply to a GET of `path` on the demo's control address, waiting
    // at most `seconds` for it; empty when none came.
    std::string Control(const std::string& path, long seconds) const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return std::string();
        timeval wait { seconds, 0 };
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(m_peer->Port("http_port")));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        const std::string request = "GET /" + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
            char buffer[512];
            for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
                reply.append(buffer, size_t(n));
        }
        close(fd);
        return reply;
    }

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
