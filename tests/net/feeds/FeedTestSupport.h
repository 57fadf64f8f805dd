#pragma once

// Shared pieces of the feed client tests: one private RabbitMQ broker and one
// scripted WebSocket peer per program, the service settings pointing every
// feed at the broker, the task scheduler whose worker connects, captured UI
// messages, and a publisher speaking plain STOMP to the broker's TCP port.
#include "../PeerProcess.h"
#include "engine/core/TaskScheduler.h"
#include "engine/files/IFileSystem.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/UIBroadcast.h"
#include "support/FeedTicks.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace feed_test {

struct Posted {
    int id;
    std::string text;
    int64_t p1;
    int64_t p2;
};

class Messages {
public:
    static Messages& Get()
    {
        static Messages messages;
        return messages;
    }
    void Add(Posted posted)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_all.push_back(std::move(posted));
    }
    void Clear()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_all.clear();
    }
    size_t Count(int id, const std::string& text = std::string())
    {
        std::lock_guard<std::mutex> hold(m_lock);
        size_t n = 0;
        for (const Posted& p : m_all)
            n += p.id == id && (text.empty() || p.text == text);
        return n;
    }
    std::vector<Posted> All()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_all;
    }

private:
    std::mutex m_lock;
    std::vector<Posted> m_all;
};

inline void CaptureText(int id, const std::string& text, int64_t p2, int) { Messages::Get().Add({ id, text, 0, p2 }); }
inline void CaptureValue(int id, int64_t p1, int64_t p2, int) { Messages::Get().Add({ id, std::string(), p1, p2 }); }

inline PeerProcess*& Broker()
{
    static PeerProcess* broker = nullptr;
    return broker;
}
inline PeerProcess*& WsPeer()
{
    static PeerProcess* peer = nullptr;
    return peer;
}
inline TaskScheduler& Scheduler()
{
    static TaskScheduler scheduler;
    return scheduler;
}

inline std::string BrokerWsUrl() { return "ws://127.0.0.1:" + std::to_string(Broker()->Port("ws_port")) + "/ws"; }
inline std::string PeerUrl(const std::string& path)
{
    return "ws://127.0.0.1:" + std::to_string(WsPeer()->Port("ws_port")) + path;
}

inline std::string SettingsPath() { return "/tmp/vc-feed-settings-" + std::to_string(getpid()) + ".xml"; }

// Service settings with every feed at `url` (the stock feed at `stockUrl`
// when given).
inline bool PointFeedsAt(const std::string& url, const std::string& stockUrl = std::string())
{
    FILE* f = std::fopen(SettingsPath().c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "<Settings>\n<StockFeedUrl>%s</StockFeedUrl>\n<FutureFeedUrl>%s</FutureFeedUrl>\n"
                    "<PlendorFeedUrl>%s</PlendorFeedUrl>\n</Settings>\n",
                 (stockUrl.empty() ? url : stockUrl).c_str(), url.c_str(), url.c_str());
    std::fclose(f);
    return ServiceSettings::Load(SettingsPath());
}

// Starts the peers once, points every feed at the broker, loads the display
// texts (the topic names live there) and starts the connect worker.
class FeedEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        StringPreset::Table().Clear();
        ASSERT_TRUE(StringPreset::LoadDefault());
        GetFileSystem()->ChangeDir("..");
        Broker() = new PeerProcess(PeerScript("rabbitmq_peer.py"), 120000);
        WsPeer() = new PeerProcess(PeerScript("ws_peer.py"), 30000);
        ASSERT_TRUE(Broker()->Ready()) << "the RabbitMQ broker did not start";
        ASSERT_TRUE(WsPeer()->Ready()) << "the WebSocket peer did not start";
        ASSERT_TRUE(PointFeedsAt(BrokerWsUrl()));
        ASSERT_TRUE(Scheduler().Start(1));
        SetFeedScheduler(&Scheduler());
        SetUIBroadcastObserver(CaptureText);
        SetUIValueBroadcastObserver(CaptureValue);
    }
    void TearDown() override
    {
        // Connects still queued are cut by the clients' destructors; the
        // scheduler stops before the peers go.
        SetFeedScheduler(nullptr);
        Scheduler().Stop();
        SetUIBroadcastObserver(nullptr);
        SetUIValueBroadcastObserver(nullptr);
        delete WsPeer();
        WsPeer() = nullptr;
        delete Broker();
        Broker() = nullptr;
        std::remove(SettingsPath().c_str());
        StringPreset::Table().Clear();
    }
};

// Runs `tick` with the elapsed seconds about every 2 ms until `done` holds;
// false after timeoutMs (an upper bound only).
inline bool PumpUntil(const std::function<void(float)>& tick, const std::function<bool()>& done, int timeoutMs = 20000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    FeedTicks ticks;
    ticks.Next();
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        tick(ticks.Next());
        if (done())
            return true;
        if (now > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The broker peer's answer to `line`, with `tick` (when given) run with the
// elapsed seconds about every 2 ms until it comes: the peer's queries run
// rabbitmqctl, which takes seconds (tens on a loaded machine), and a client
// a test drives by ticks misses its heart-beats meanwhile and is dropped.
inline std::string BrokerAnswer(const std::string& line, int timeoutMs, const std::function<void(float)>& tick)
{
    if (!tick)
        return Broker()->Request(line, timeoutMs);
    std::future<std::string> answer =
        std::async(std::launch::async, [&line, timeoutMs] { return Broker()->Request(line, timeoutMs); });
    FeedTicks ticks;
    ticks.Next();
    while (answer.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        tick(ticks.Next());
    return answer.get();
}

// How many consumers the broker has for each subscription id (one per
// connection that subscribed it): its own view of the subscriptions of every
// connection (STOMP names a consumer "T_" and the id). Takes a few seconds,
// with `tick` run meanwhile as for BrokerAnswer.
inline std::map<std::string, int> BrokerConsumerCounts(const std::function<void(float)>& tick = {})
{
    std::istringstream answer(BrokerAnswer("consumers", 120000, tick));
    std::string word;
    answer >> word;
    EXPECT_EQ(word, "consumers");
    std::map<std::string, int> counts;
    while (answer >> word) {
        if (word.compare(0, 2, "T_") == 0)
            ++counts[word.substr(2)];
    }
    return counts;
}

// The subscription ids the broker has a consumer for.
inline std::set<std::string> BrokerSubscriptionIds(const std::function<void(float)>& tick = {})
{
    std::set<std::string> ids;
    for (const auto& entry : BrokerConsumerCounts(tick))
        ids.insert(entry.first);
    return ids;
}

// Plain STOMP over TCP to the broker, as the feed servers publish.
class Publisher {
public:
    Publisher()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Broker()->Port("stomp_port")));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_fd);
            m_fd = -1;
            return;
        }
        int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Write("CONNECT\naccept-version:1.2\nhost:/\nlogin:guest\npasscode:guest\n\n");
        std::string reply;
        char c;
        while (read(m_fd, &c, 1) == 1 && c != '\0')
            reply += c;
        m_ok = reply.compare(0, 9, "CONNECTED") == 0;
    }
    ~Publisher()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Ok() const { return m_ok; }
    void Send(const std::string& destination, const std::string& body)
    {
        Write("SEND\ndestination:" + destination + "\ncontent-length:" + std::to_string(body.size()) + "\n\n" + body);
    }

private:
    void Write(const std::string& frame)
    {
        std::string bytes = frame;
        bytes.push_back('\0');
        size_t done = 0;
        while (m_fd >= 0 && done < bytes.size()) {
            ssize_t n = write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }

    int m_fd { -1 };
    bool m_ok { false };
};

// A quote body as the stock feed sends it, with a match at 10:00 Taiwan time
// today carrying `price`.
inline std::string QuoteBody(const std::string& price)
{
    time_t now = time(nullptr) + 8 * 3600;
    tm t {};
    gmtime_r(&now, &t);
    char match[96];
    std::snprintf(match, sizeof match, "%s,5,1200,0,%04d%02d%02d100000,99.9,100", price.c_str(), t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday);
    return std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"match\\\":\\\"")
        + match + "\\\"}\"}";
}

} // namespace feed_test
