// The margin and day-trade pages on their shipped layouts with a real GL
// display (run under xvfb-run):
// - one frame of each page with 2,000 days zoomed out to every day, the
//   crosshair on (goal: 6 ms), GL draw calls counted;
// - one frame of the margin page with 50 and with 2,000 days in its detail
//   list (the frame must not grow with the list).
#include "screens/AnalysisBench.h"

#include "screens/analysis/MarginSample.h"

#include "screens/analysis/MarginPages.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr const char* kBenchCode = "2330";

struct MarginWorld : AnalysisBenchStage {
    AnalyseMarginUI* margin { nullptr };
    AnalyseDaytradeUI* daytrade { nullptr };
    bool ready { false };

    MarginWorld() { ready = Open("/tmp/vc-margin-bench-XXXXXX", kBenchCode, margin, daytrade); }
    // Shows one page with `days` days, zoomed out to every day when asked.
    void Show(MarginChartUI* screen, int days, bool all)
    {
        margin->SetVisible(false);
        daytrade->SetVisible(false);
        screen->SetVisible(true);
        FillMarginSample(*stage.center, kBenchCode, days);
        screen->BuildRows();
        screen->requests.Stop();
        if (all)
            screen->OnRegionWheel(nullptr, 0, 0, -float(days));
        if (VisualComponent* chart = screen->Control("ChartPanel"))
            screen->OnDoubleClick(chart->Width / 2, chart->Height / 2);
        screen->Update(0);
    }
    void Frame() { stage.DrawFrame(); }
};

MarginWorld& TheMarginWorld()
{
    static MarginWorld world;
    return world;
}

void Run(benchmark::State& state, MarginChartUI* screen, int days, bool all)
{
    MarginWorld& world = TheMarginWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.Show(screen, days, all);
    world.Frame(); // every label text once
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["days"] = double(screen->DayCount());
    state.counters["visible"] = double(screen->visibleCount);
}

void MarginPageFrame(benchmark::State& state) { Run(state, TheMarginWorld().margin, 2000, true); }
BENCHMARK(MarginPageFrame)->Unit(benchmark::kMillisecond);

void DaytradePageFrame(benchmark::State& state) { Run(state, TheMarginWorld().daytrade, 2000, true); }
BENCHMARK(DaytradePageFrame)->Unit(benchmark::kMillisecond);

void DetailListFrame(benchmark::State& state) { Run(state, TheMarginWorld().margin, int(state.range(0)), false); }
BENCHMARK(DetailListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
