// 100 concurrent small requests through one HTTP connection against the
// loopback test server (tests/net/peers/http_peer.py, started here): requests
// per second (goal: at least 1,000 over HTTPS), and the frame thread's time in
// the connection's Pump per frame while they are in flight (goal: under
// 0.5 ms). The transfers run on the connection's worker thread; the frame
// thread only delivers what the worker finished. The worst pump is given as
// wall time and as the thread's own time (what a loaded host takes from it
// is in the first only), with the context switches of the worst one, and
// the pumps' wall times at the 50th, 99th and 99.9th percentiles.
#include "net/PeerProcess.h"
#include "platform/linux/http/HTTPConnectionImp.h"
#include "support/BenchMain.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include <ctime>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kConcurrent = 100;

// CPU time of this thread: what the pump costs the frame, without the time
// other processes of a busy machine take from it.
double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// This thread's context switches so far: voluntary (it waited, for a lock
// or I/O) and involuntary (the host took the processor from it).
struct Switches {
    long waited { 0 };
    long preempted { 0 };
};
Switches ThreadSwitches()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return { usage.ru_nvcsw, usage.ru_nivcsw };
}

PeerProcess& Peer()
{
    static PeerProcess peer(PeerScript("http_peer.py"), 30000);
    return peer;
}

// Arguments: 1 for https; the rest of a frame in microseconds (500: the
// pump runs nearly back to back; 16000: a 60 Hz frame loop).
void BM_HundredConcurrent(benchmark::State& state)
{
    bool secure = state.range(0) != 0;
    auto frameRest = std::chrono::microseconds(state.range(1));
    PeerProcess& peer = Peer();
    if (!peer.Ready()) {
        state.SkipWithError("the HTTP test peer did not start");
        return;
    }
    std::string url = secure ? "https://localhost:" + std::to_string(peer.Port("https")) + "/json"
                             : "http://127.0.0.1:" + std::to_string(peer.Port("http")) + "/json";
    HttpTransferOptions options;
    options.certificateFile = peer.Text("ca");
    HTTPConnectionImp connection(options);

    int64_t requests = 0, frames = 0, failures = 0;
    double pumpSeconds = 0, pumpMax = 0, pumpCpu = 0, pumpCpuMax = 0, worstCpu = 0;
    long worstWaited = 0, worstPreempted = 0;
    int64_t pumpsWaited = 0;
    std::vector<double> walls;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < kConcurrent; ++i) {
            auto request = MakeRef<HTTPRequest>(url, true, false);
            request->SetCompletionCallback([&](HTTPRequest* r) {
                ++done;
                failures += r->status != HTTPRequest::Done;
            });
            connection.Start(request.Get());
        }
        while (done < kConcurrent) {
            // The rest of a frame: other work while the sockets fill.
            std::this_thread::sleep_for(frameRest);
            const Switches before = ThreadSwitches();
            auto start = Clock::now();
            double cpuStart = ThreadSeconds();
            connection.Pump();
            const double cpu = ThreadSeconds() - cpuStart;
            double spent = std::chrono::duration<double>(Clock::now() - start).count();
            const Switches after = ThreadSwitches();
            pumpCpu += cpu;
            pumpCpuMax = std::max(pumpCpuMax, cpu);
            pumpSeconds += spent;
            walls.push_back(spent);
            pumpsWaited += after.waited > before.waited;
            if (spent > pumpMax) {
                pumpMax = spent;
                worstCpu = cpu;
                worstWaited = after.waited - before.waited;
                worstPreempted = after.preempted - before.preempted;
            }
            ++frames;
        }
        requests += kConcurrent;
    }
    state.counters["requests_per_s"] = benchmark::Counter(double(requests), benchmark::Counter::kIsRate);
    state.counters["pump_ms_per_frame"] = frames ? pumpSeconds * 1000 / double(frames) : 0;
    state.counters["pump_cpu_ms_per_frame"] = frames ? pumpCpu * 1000 / double(frames) : 0;
    state.counters["pump_ms_max"] = pumpMax * 1000;
    // The worst pump's own work, without the time the host took from it.
    state.counters["pump_cpu_ms_max"] = pumpCpuMax * 1000;
    // The pump of the worst wall time: its own time, and how often the
    // thread waited (for the worker's lock) or was taken off the processor.
    state.counters["worst_pump_cpu_ms"] = worstCpu * 1000;
    state.counters["worst_pump_waits"] = double(worstWaited);
    state.counters["worst_pump_preempted"] = double(worstPreempted);
    std::sort(walls.begin(), walls.end());
    auto percentile = [&](double share) {
        return walls.empty() ? 0.0 : walls[std::min(walls.size() - 1, size_t(share * double(walls.size())))] * 1000;
    };
    state.counters["pump_ms_p50"] = percentile(0.5);
    state.counters["pump_ms_p99"] = percentile(0.99);
    state.counters["pump_ms_p999"] = percentile(0.999);
    // Pumps in a thousand that waited at all.
    state.counters["pumps_waited_per_1000"] = frames ? double(pumpsWaited) * 1000 / double(frames) : 0;
    state.counters["frames_per_batch"] = double(frames) / double(std::max<int64_t>(1, requests / kConcurrent));
    state.counters["goal_pump_ms"] = 0.5;
    state.counters["goal_requests_per_s"] = 1000;
    if (failures)
        state.SkipWithError("some requests failed");
}

} // namespace

BENCHMARK(BM_HundredConcurrent)
    ->ArgNames({ "https", "frame_us" })
    ->Args({ 0, 500 })
    ->Args({ 1, 500 })
    ->Args({ 0, 16000 })
    ->Args({ 1, 16000 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchMinTime(3));
VC_BENCHMARK_MAIN();
