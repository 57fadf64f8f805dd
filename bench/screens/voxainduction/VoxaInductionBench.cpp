// The Voxa induction screen's data side, on its shipped layout with a real
// GL display (run under xvfb-run):
// - BuildBarArray of 999 days with every list held: candles, institutional
//   rows, EMA 23 points and breakouts (goal: under 10 ms);
// - BuildInfoText of the newest day against the one before: the summary and
//   the four strip legends laid out (goal: under 1 ms).
#include "screens/AnalysisBench.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kVoxaBenchDays = 999;
constexpr const char* kVoxaBenchCode = "2330";

struct VoxaInductionWorld {
    AnalysisBenchStage bench;
    AnalyseVoxaInductionUI* screen { nullptr };
    bool ready { false };

    VoxaInductionWorld()
    {
        if (!bench.Open("/tmp/vc-voxaind-bench-XXXXXX", kVoxaBenchCode, screen))
            return;
        SetTextLanguage(1);
        screen->SetVisible(true);
        Fill(*bench.stage.center);
        ready = true;
    }
    static void Fill(GameCenter& center)
    {
        for (int i = 0; i < kVoxaBenchDays; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2020 + i / 252, 1 + (i / 21) % 12, 1 + i % 21);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->close = 100.0f + 20.0f * std::sin(float(i) * 0.03f);
            bar->open = bar->close - 0.5f;
            bar->high = bar->close + 1.0f;
            bar->low = bar->open - 1.0f;
            bar->volume = 2000 + (i * 37) % 900;
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = date;
            row->foreign = (i * 91) % 4000 - 2000;
            row->investment = (i * 13) % 600 - 300;
            row->selfEmploy = (i * 7) % 200 - 100;
            center.corporateData.Add(row);
            auto ema = MakeRef<GameCenter::EmaData>();
            ema->text = date;
            ema->ema = bar->close;
            center.ema23Series.Add(ema);
            if (i % 20 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = std::string(i % 40 == 0 ? "H" : "L") + date;
                mark->high = bar->high;
                mark->low = bar->low;
                center.disciplineHighLowMatches.Prepend(mark.Detach());
            }
            center.dailyKLine.Add(bar.Detach());
        }
        for (auto* key : { &center.dailyKLine.key, &center.corporateData.key, &center.ema23Series.key,
                           &center.disciplineHighLowMatches.key })
            *key = kVoxaBenchCode;
    }
};

VoxaInductionWorld& TheVoxaInductionWorld()
{
    static VoxaInductionWorld world;
    return world;
}

AnalyseVoxaInductionUI* Screen(benchmark::State& state)
{
    VoxaInductionWorld& world = TheVoxaInductionWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    return world.screen;
}

void BM_VoxaInductionBuildBarArray(benchmark::State& state)
{
    AnalyseVoxaInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->BuildBarArray();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
    state.counters["markers"] = double(screen->markers.size());
}
BENCHMARK(BM_VoxaInductionBuildBarArray)->Unit(benchmark::kMillisecond);

void BM_VoxaInductionBuildInfoText(benchmark::State& state)
{
    AnalyseVoxaInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.size() < 2)
        screen->BuildBarArray();
    const size_t last = screen->bars.size() - 1;
    for (auto _ : state)
        screen->BuildInfoText(screen->bars[last], &screen->bars[last - 1]);
}
BENCHMARK(BM_VoxaInductionBuildInfoText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
