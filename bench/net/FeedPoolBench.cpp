// The stock quote pools under a realistic load: 1,800 symbols subscribed
// through the two stock pools (30 clients of 30 symbols each; the pools'
// whole capacity), a private RabbitMQ broker fed over plain STOMP at 20,000
// quote messages a second, and the frame loop ticking the pools at 60 frames
// a second. Reports messages delivered into the quote store per second, the
// frame thread's CPU share of one core, and the median and 99th-percentile
// delay from publish to store.
//
// Goal on loopback: every message delivered, under 25% of one core, 99th
// percentile under 20 ms. The frame loop alone adds up to one frame period
// (16.7 ms) of waiting to each message.
#include "net/PeerProcess.h"
#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "net/UIBroadcast.h"
#include "support/BenchMain.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

PeerProcess* g_broker = nullptr;
using Clock = std::chrono::steady_clock;

int64_t NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every quote message filed by the store: the delay is read from the "seq"
// the publisher put into the match (its send time in microseconds).
std::vector<int64_t> g_delays;
std::atomic<bool> g_measuring { false };
// Feed failures the clients reported (a missed heart-beat, no CONNECTED,
// an ERROR frame), set-up included.
std::atomic<int> g_failures { 0 };

void OnFeedValue(int id, int64_t, int64_t, int)
{
    if (id == FeedMessage::kStockError)
        ++g_failures;
}

void OnStored(int id, const std::string& name, int64_t, int)
{
    if (id != QuoteMessage::kQuote || !g_measuring.load(std::memory_order_relaxed))
        return;
    const std::string& match = GetRealtimeStockStore().GetOrCreate(name.substr(4))->Match();
    size_t comma = match.rfind(',');
    if (comma != std::string::npos)
        g_delays.push_back(NowMicros() - std::atoll(match.c_str() + comma + 1));
}

int ConnectPublisher()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(g_broker->Port("stomp_port")));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string hello = "CONNECT\naccept-version:1.2\nhost:/\nlogin:guest\npasscode:guest\n\n";
    hello.push_back('\0');
    if (write(fd, hello.data(), hello.size()) < 0)
        return -1;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\0') {
    }
    return fd;
}

void WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// A quote frame for the symbol stamped with the send time.
std::string QuoteFrame(const std::string& symbol, const std::string& today)
{
    std::string content = "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"seq\\\":\\\""
        + std::to_string(NowMicros()) + "\\\",\\\"match\\\":\\\"101.5,5,1200,0," + today + "100000,101,102\\\"}";
    std::string body = "{\"content\":\"" + content + "\"}";
    std::string frame = "SEND\ndestination:" + LumenfallStockStomp::Destination(symbol) + "\ncontent-length:"
        + std::to_string(body.size()) + "\n\n" + body;
    frame.push_back('\0');
    return frame;
}

void TickPools(float seconds)
{
    LumenfallStockStomp::PoolTick(seconds);
    LumenfallCBStockStomp::PoolTick(seconds);
}

// The set-up's tick. Subscribing at the program's pace takes 45 s of
// hold-offs (a client sends no SUBSCRIBE for kHoldOffSeconds after one), so a
// client that is holding off is moved past its hold-off; every other client
// runs on the real clock, so its heart-beat and its wait for CONNECTED are
// checked against the time the broker really took.
void TickSetUp(float realSeconds)
{
    TickPools(realSeconds);
    auto pastHoldOff = [](NydraStompClient& client) {
        if (client.IsHoldingOff())
            client.Tick(NydraStompClient::kHoldOffSeconds);
    };
    LumenfallStockStomp::ForEachClient(pastHoldOff);
    LumenfallCBStockStomp::ForEachClient(pastHoldOff);
}

void BM_StockPoolsUnderLoad(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const int seconds = static_cast<int>(state.range(1));
    // The pools' whole capacity; a smoke run fills two clients of each.
    const int symbols = BenchSmokeOr(900, 60);
    std::vector<std::string> stocks, bonds;
    for (int i = 0; i < symbols; ++i) {
        stocks.push_back(std::to_string(10000 + i));
        bonds.push_back(std::to_string(20000 + i));
    }
    g_failures = 0;
    LumenfallStockStomp::PoolCreate();
    LumenfallCBStockStomp::PoolCreate();
    size_t held = 0;
    auto deadline = Clock::now() + std::chrono::seconds(120);
    std::vector<bool> stockHeld(stocks.size()), bondHeld(bonds.size());
    FeedHolder holder;
    auto lastTick = Clock::now();
    while (held < stocks.size() + bonds.size() && Clock::now() < deadline) {
        for (size_t i = 0; i < stocks.size(); ++i) {
            std::string id;
            if (!stockHeld[i] && LumenfallStockStomp::PoolSubscribe(stocks[i], id, holder))
                stockHeld[i] = true, ++held;
            if (!bondHeld[i] && LumenfallCBStockStomp::PoolSubscribe(bonds[i], id, holder))
                bondHeld[i] = true, ++held;
        }
        const auto now = Clock::now();
        TickSetUp(std::chrono::duration<float>(now - lastTick).count());
        lastTick = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (held < stocks.size() + bonds.size()) {
        state.SkipWithError("not every symbol was subscribed");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        TickPools(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    time_t now = time(nullptr) + 8 * 3600;
    tm t {};
    gmtime_r(&now, &t);
    char today[40];
    std::snprintf(today, sizeof today, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    std::vector<std::string> all = stocks;
    all.insert(all.end(), bonds.begin(), bonds.end());

    int fd = ConnectPublisher();
    if (fd < 0) {
        state.SkipWithError("no publisher connection");
        return;
    }
    // A client holds a symbol once it has sent its SUBSCRIBE; the broker
    // binds it a moment later (seconds on a loaded machine), and what is
    // published before that goes nowhere. So each symbol is sent a quote,
    // again every 100 ms, until the store has one for each: then every
    // subscription is in place before the timed run.
    const auto warmDeadline = Clock::now() + std::chrono::seconds(120);
    for (;;) {
        std::string batch;
        for (const std::string& symbol : all)
            if (GetRealtimeStockStore().GetOrCreate(symbol)->Match().empty())
                batch += QuoteFrame(symbol, today);
        if (batch.empty())
            break;
        if (Clock::now() > warmDeadline) {
            close(fd);
            state.SkipWithError("not every subscription was in place at the broker within 120 s");
            return;
        }
        WriteAll(fd, batch);
        for (int i = 0; i < 6; ++i) {
            TickPools(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    g_delays.clear();
    g_delays.reserve(static_cast<size_t>(rate) * seconds + 1000);
    std::atomic<bool> publishing { true };
    std::atomic<int64_t> published { 0 };
    for (auto _ : state) {
        g_measuring = true;
        std::thread publisher([&] {
            // 1 ms batches at the given rate.
            auto start = Clock::now();
            int64_t sent = 0;
            size_t next = 0;
            while (Clock::now() - start < std::chrono::seconds(seconds)) {
                double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                int64_t due = static_cast<int64_t>(elapsed * rate);
                std::string batch;
                for (; sent < due; ++sent) {
                    batch += QuoteFrame(all[next], today);
                    next = (next + 1) % all.size();
                }
                if (!batch.empty())
                    WriteAll(fd, batch);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            published = sent;
            publishing = false;
        });
        double cpuStart = ThreadCpuSeconds();
        auto wallStart = Clock::now();
        auto frame = std::chrono::microseconds(16667);
        auto nextFrame = wallStart;
        auto last = wallStart;
        // Frames until the publisher is done and the stragglers are in.
        auto settleUntil = Clock::time_point::max();
        while (Clock::now() < settleUntil) {
            auto current = Clock::now();
            TickPools(std::chrono::duration<float>(current - last).count());
            last = current;
            // After the last send: until every message is in, or 30 s.
            if (!publishing && settleUntil == Clock::time_point::max())
                settleUntil = Clock::now() + std::chrono::seconds(30);
            if (!publishing && static_cast<int64_t>(g_delays.size()) >= published.load())
                break;
            nextFrame += frame;
            std::this_thread::sleep_until(nextFrame);
        }
        double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        double cpu = ThreadCpuSeconds() - cpuStart;
        publisher.join();
        g_measuring = false;

        std::vector<int64_t> delays = g_delays;
        std::sort(delays.begin(), delays.end());
        auto percentile = [&](double p) {
            return delays.empty() ? 0.0 : delays[static_cast<size_t>(p * (delays.size() - 1))] / 1000.0;
        };
        state.counters["published"] = double(published.load());
        state.counters["delivered"] = double(delays.size());
        state.counters["failed"] = double(g_failures.load());
        state.counters["delivered/s"] = double(delays.size()) / wall;
        state.counters["cpu_share_%"] = 100.0 * cpu / wall;
        state.counters["p50_ms"] = percentile(0.5);
        state.counters["p99_ms"] = percentile(0.99);
    }
    close(fd);
    const int failures = g_failures.load();
    const bool allDelivered = static_cast<int64_t>(g_delays.size()) >= published.load();
    LumenfallStockStomp::PoolClose(false);
    LumenfallCBStockStomp::PoolClose();
    LumenfallStockStomp::PoolDestroy();
    LumenfallCBStockStomp::PoolDestroy();
    GetRealtimeStockStore().Clear();
    if (failures > 0)
        state.SkipWithError("a feed client failed (see its report above)");
    else if (!allDelivered) {
        // How many came, and by when: lost messages and late ones read apart.
        const std::string error = "not every message was delivered: " + std::to_string(g_delays.size()) + " of " +
                                  std::to_string(published.load()) + " within 30 s of the last send";
        state.SkipWithError(error.c_str());
    }
}

} // namespace

BENCHMARK(BM_StockPoolsUnderLoad)->Args({ 1000, BenchSmokeOr(5, 1) })->Args({ 5000, 5 })->Args({ 20000, 5 })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    StringPreset::Table().RegisterPrototype(new StringPreset);
    if (!StringPreset::LoadFile(VC_MEDIA_STRINGS) || LumenfallStockStomp::Destination("1101") != "/topic/quote.1101") {
        fprintf(stderr, "the text table did not load: quotes would go to \"%s\"\n",
                LumenfallStockStomp::Destination("1101").c_str());
        return 1;
    }
    PeerProcess broker(PeerScript("rabbitmq_peer.py"), 120000);
    if (!broker.Ready()) {
        fprintf(stderr, "the RabbitMQ broker did not start\n");
        return 1;
    }
    g_broker = &broker;
    std::string settings = "/tmp/vc-feed-bench-" + std::to_string(getpid()) + ".xml";
    FILE* f = std::fopen(settings.c_str(), "w");
    if (!f)
        return 1;
    std::fprintf(f, "<Settings><StockFeedUrl>ws://127.0.0.1:%d/ws</StockFeedUrl></Settings>\n", broker.Port("ws_port"));
    std::fclose(f);
    ServiceSettings::Load(settings);
    TaskScheduler scheduler;
    scheduler.Start(1);
    SetFeedScheduler(&scheduler);
    SetUIBroadcastObserver(OnStored);
    SetUIValueBroadcastObserver(OnFeedValue);
    RunSelectedBenchmarks();
    SetFeedScheduler(nullptr);
    scheduler.Stop();
    SetUIBroadcastObserver(nullptr);
    SetUIValueBroadcastObserver(nullptr);
    std::remove(settings.c_str());
    g_broker = nullptr;
    return BenchExitStatus();
}
