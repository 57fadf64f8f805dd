// The Plen realtime chart on its shipped layout (under xvfb-run): one frame
// of a full day (270 minutes, 20,000 trades in the detail list) with the
// chart, the volume strip, the big-order panel, the best five and the trade
// list, the cursor locked and moved onto another minute every frame (so the
// legends are built again each frame), with its GL draw calls. Goal: 6 ms a
// frame on the software GL, under 1 ms a legend rebuild.
#include "screens/BusyDayBench.h"

#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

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
    int32_t minute = 0;
    double legendSeconds = 0;
    int64_t legends = 0;
    TimeFrames(state, [&] {
        // Another minute under the cursor every frame.
        minute = (minute + 7) % 270;
        const auto start = std::chrono::steady_clock::now();
        chart.OnChartMouseMove(int32_t((minute * 60 + 0.005) * w / 16200), 40);
        legendSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++legends;
        world.Frame();
    });
    state.counters["legend ms"] = legends > 0 ? legendSeconds * 1000 / double(legends) : 0;
    state.counters["minutes"] = double(chart.minutes.size());
    state.counters["trades"] = double(chart.side.trades.Count());
}
BENCHMARK(RealtimeFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
