// The institutional-investor and broker-flow pages on their shipped layouts
// with a real GL display (run under xvfb-run):
// - one frame of the institutional page with 2,000 daily bars zoomed out to
//   every bar and its three rows, the crosshair on (goal: 6 ms), GL draw
//   calls counted;
// - one frame of the broker-flow ranking with its 120 bars and pies.
#include "screens/AnalysisBench.h"

#include "screens/chips/ChipsSample.h"

#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr const char* kBenchCode = "2330";

struct ChipsWorld : AnalysisBenchStage {
    AnalyseLegalUI* legal { nullptr };
    AnalyseChipsUI* chips { nullptr };
    bool ready { false };

    ChipsWorld() { ready = Open("/tmp/vc-chips-bench-XXXXXX", kBenchCode, legal, chips); }
    void ShowLegal(int days)
    {
        chips->SetVisible(false);
        legal->SetVisible(true);
        FillChipsSample(*stage.center, kBenchCode, days);
        legal->Rebuild();
        legal->StopChains();
        legal->OnRegionWheel(nullptr, 0, 0, -float(days));
        if (VisualComponent* chart = legal->Control("ChartPanel"))
            legal->OnChartDoubleClick(chart->Width / 2, chart->Height / 2);
        legal->Update(0);
    }
    void ShowChips()
    {
        legal->SetVisible(false);
        chips->SetVisible(true);
        FillChipsSample(*stage.center, kBenchCode, 300);
        chips->SelectPeriod(chips->Control("DateTimeButton5"));
        chips->BuildBarSeries();
        chips->BuildRankingRows();
        chips->StopChains();
        chips->Update(0);
    }
    void Frame() { stage.DrawFrame(); }
};

ChipsWorld& TheChipsWorld()
{
    static ChipsWorld world;
    return world;
}

template<typename Show>
void Run(benchmark::State& state, Show show)
{
    ChipsWorld& world = TheChipsWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    show(world);
    world.Frame(); // every label text once
    TimeFrames(state, [&] { world.Frame(); });
}

void LegalPageFrame(benchmark::State& state)
{
    Run(state, [](ChipsWorld& world) { world.ShowLegal(2000); });
    state.counters["bars"] = double(TheChipsWorld().legal->bars.size());
    state.counters["visible"] = double(TheChipsWorld().legal->visibleCount);
}
BENCHMARK(LegalPageFrame)->Unit(benchmark::kMillisecond);

void ChipsRankingFrame(benchmark::State& state)
{
    Run(state, [](ChipsWorld& world) { world.ShowChips(); });
}
BENCHMARK(ChipsRankingFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
