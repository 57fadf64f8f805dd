// The induction summary screen's data side, on its shipped layout with a
// real GL display:
// - RebuildBars of 2,000 daily bars joined with their institutional rows,
//   the high/low marks and every indicator (goal: under 2 ms);
// - ComputeLastBarIndicators after a quote moved the newest bar (goal:
//   under 20 us).
#include "screens/ScreenBench.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "ui/ChartPalette.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBenchBars = 2000;

struct InductionWorld {
    ScreenBenchStage stage;
    AnalyseInductionUI* screen { nullptr };
    bool ready { false };

    InductionWorld()
    {
        if (!stage.Open("/tmp/vc-induction-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        ChartPalette::Instance().Load();
        // No page frame: the lists are keyed by no stock, as the screen asks.
        screen = new AnalyseInductionUI(nullptr);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 800);
        screen->SetVisible(true);
        Fill(*stage.center);
        ready = true;
    }
    ~InductionWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    static void Fill(GameCenter& center)
    {
        for (int i = 0; i < kBenchBars; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2016 + i / 252, 1 + (i / 21) % 12, 1 + i % 21);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->close = 100.0f + 20.0f * std::sin(float(i) * 0.03f);
            bar->open = bar->close - 0.5f;
            bar->high = bar->close + 1.0f;
            bar->low = bar->open - 1.0f;
            bar->volume = 2000 + (i * 37) % 900;
            bar->amount = double(bar->volume) * bar->close / 1000.0;
            bar->cell42 = 1 + i % 3;
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = date;
            row->foreign = (i * 91) % 4000 - 2000;
            row->cell3 = 1 + i % 2;
            row->cell10 = i % 4;
            center.corporateData.Add(row);
            if (i % 50 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = std::string(i % 100 == 0 ? "H" : "L") + date;
                mark->high = bar->high;
                mark->low = bar->low;
                center.highLowBySymbol.Add(mark);
            }
            center.dailyKLine.Prepend(bar.Detach());
        }
    }
};

InductionWorld& TheInductionWorld()
{
    static InductionWorld world;
    return world;
}

AnalyseInductionUI* Screen(benchmark::State& state)
{
    InductionWorld& world = TheInductionWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    return world.screen;
}

void BM_InductionRebuildBars(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->RebuildBars();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
}
BENCHMARK(BM_InductionRebuildBars)->Unit(benchmark::kMillisecond);

void BM_InductionLastBarAfterQuote(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.empty())
        screen->RebuildBars();
    float step = 0.01f;
    for (auto _ : state) {
        screen->bars.back().close += step;
        step = -step;
        screen->ComputeLastBarIndicators();
        benchmark::DoNotOptimize(screen->bars.back().ma22);
    }
}
BENCHMARK(BM_InductionLastBarAfterQuote)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
