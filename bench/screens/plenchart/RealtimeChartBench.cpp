// The Plen realtime chart on its shipped layout (under xvfb-run): one frame
// of a full day (270 minutes, 20,000 trades in the detail list) with the
// chart, the volume strip, the big-order panel, the best five and the trade
// list, the cursor locked and moved onto another minute every frame (so the
// legends are built again each frame), with its GL draw calls. Goal: 6 ms a
// frame on the software GL, under 1 ms a legend rebuild, and no heap
// allocation in the screen's painters once the first frame is drawn.
#include "screens/BusyDayBench.h"

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
#include "support/HeapHooks.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Set while one of the screen's painters runs (the frame thread only).
thread_local bool t_inPainter = false;
int64_t g_painterAllocations = 0;

} // namespace

// Every operator new counts while a painter runs.
void OnHeapTaken(void*)
{
    if (t_inPainter)
        ++g_painterAllocations;
}

void OnHeapGiven(void*) { }

namespace {

// Wraps the paint and row handlers of every control of the screen (its
// painters) so that their allocations are counted.
void CountPainterAllocations(UI& screen)
{
    VCObjectList& controls = screen.Controls();
    for (int32_t i = 0; i < controls.Count(); ++i) {
        VCObject* entry = controls.GetItem(i);
        VisualComponent* control = entry ? entry->GetComponent() : nullptr;
        if (!control)
            continue;
        if (control->PaintHandler) {
            control->PaintHandler = [inner = control->PaintHandler](VisualComponent* panel) {
                t_inPainter = true;
                inner(panel);
                t_inPainter = false;
            };
        }
        if (control->DrawItemHandler) {
            control->DrawItemHandler = [inner = control->DrawItemHandler](VisualComponent* c,
                                                                          const VCHandlerArgs& args) {
                t_inPainter = true;
                inner(c, args);
                t_inPainter = false;
            };
        }
    }
}

time_t RealtimeBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 29, 0); }

using RealtimeWorld = BusyDayWorld<AnalysePlenRealtimeChartUI>;

void RealtimeFrame(benchmark::State& state)
{
    RealtimeWorld world("/tmp/vc-plen-realtime-bench-XXXXXX", RealtimeBenchClock);
    if (!BenchReady(state, world.ready, world.stage))
        return;
    world.ResetDay();
    world.File(0, world.dayTicks);
    AnalysePlenRealtimeChartUI& chart = *world.screen;
    chart.rebuildMinutes = true;
    chart.Update(0.01f);
    chart.LoadBigOrders();
    chart.cdpLevels = { 612, 606, 600, 594, 588 };
    std::vector<DepthLevel> buy, sell;
    for (int k = 0; k < 5; ++k) {
        buy.push_back({ 600.0f - float(k), 12.0f * float(k + 1) });
        sell.push_back({ 601.0f + float(k), 9.0f * float(k + 1) });
    }
    chart.side.depth.SetDepth(buy, sell);
    chart.Update(0.01f);
    VisualComponent* panel = chart.Control("RealTimePanel");
    const int32_t w = panel ? panel->Width : 1;
    chart.OnChartDoubleClick(w / 2, 40);
    CountPainterAllocations(chart);
    int32_t minute = 0;
    double legendSeconds = 0;
    int64_t legends = 0;
    int64_t frames = 0;
    const int64_t allocationsBefore = g_painterAllocations;
    int64_t allocationsAfterFirst = 0;
    TimeFrames(state, [&] {
        if (frames++ == 1)
            allocationsAfterFirst = g_painterAllocations;
        // Another minute under the cursor every frame.
        minute = (minute + 7) % 270;
        const auto start = std::chrono::steady_clock::now();
        chart.OnChartMouseMove(int32_t((minute * 60 + 0.005) * w / 16200), 40);
        legendSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++legends;
        world.Frame();
    });
    state.counters["legend ms"] = legends > 0 ? legendSeconds * 1000 / double(legends) : 0;
    // A new minute every frame draws legend figures never drawn before,
    // whose texts the display renders and caches (its allocations, counted
    // here too). Moved to and fro between two minutes, every text is in the
    // cache after the first frames: what is left is the painters' own.
    const int64_t allocationsPerFrame =
        frames > 2 ? (g_painterAllocations - allocationsAfterFirst) / (frames - 1) : 0;
    for (int i = 0; i < 4; ++i) {
        chart.OnChartMouseMove(int32_t((i % 2 * 60 + 600.005) * w / 16200), 40);
        world.Frame();
    }
    const int64_t beforeCached = g_painterAllocations;
    constexpr int kCachedFrames = 8;
    for (int i = 0; i < kCachedFrames; ++i) {
        chart.OnChartMouseMove(int32_t((i % 2 * 60 + 600.005) * w / 16200), 40);
        world.Frame();
    }
    const double cachedAllocations = double(g_painterAllocations - beforeCached) / kCachedFrames;
    state.counters["painter allocs, first frame"] = double(allocationsAfterFirst - allocationsBefore);
    state.counters["painter allocs/frame"] = double(allocationsPerFrame);
    state.counters["painter allocs/frame, texts cached"] = cachedAllocations;
    state.counters["minutes"] = double(chart.minutes.size());
    state.counters["trades"] = double(chart.side.trades.Count());
}
BENCHMARK(RealtimeFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
