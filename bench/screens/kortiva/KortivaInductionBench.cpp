// The Kortiva induction screen's data side, on its shipped layout with a
// real GL display (run under xvfb-run):
// - BuildBarArray of 999 days with every list held: candles, institutional
//   rows, weekly shareholding and high/low records, then every indicator
//   (goal: under 10 ms);
// - UpdateLastBarIndicators, what each quote of the live bar costs (goal:
//   under 20 us);
// - UpdateScales over a 60-bar window (goal: under 50 us).
#include "screens/AnalysisBench.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kKortivaBenchDays = 999;
constexpr const char* kKortivaBenchCode = "2330";

// Day key of weekday `n` counted from Monday 2020-01-06 (weeks of five
// days, months of four weeks: keys only need to rise and group by week).
std::string KortivaBenchDay(int n)
{
    const int week = n / 5;
    char key[32];
    std::snprintf(key, sizeof key, "%04d%02d%02d", 2020 + week / 48, 1 + (week / 4) % 12, 1 + (week % 4) * 7 + n % 5);
    return key;
}

struct KortivaInductionWorld : AnalysisBenchWorld<AnalyseKVInductionUI> {
    KortivaInductionWorld()
    {
        if (!bench.Open("/tmp/vc-kortiva-bench-XXXXXX", kKortivaBenchCode, screen))
            return;
        SetTextLanguage(1);
        screen->SetVisible(true);
        GameCenter& center = *bench.stage.center;
        for (int i = 0; i < kKortivaBenchDays; ++i) {
            const std::string day = KortivaBenchDay(i);
            const float close = 300.0f + 40.0f * std::sin(float(i) * 0.021f);
            auto candle = MakeRef<GameCenter::CandleChartData>();
            candle->date = day;
            candle->open = close - 1.5f;
            candle->close = close;
            candle->high = close + 2.0f;
            candle->low = close - 3.0f;
            candle->volume = 12000 + (i * 53) % 4000;
            candle->amount = double(candle->volume) * close / 1000.0;
            center.dailyKLine.Add(candle.Detach());
            auto flows = MakeRef<GameCenter::CorporateData>();
            flows->date = day;
            flows->mainforceTotal = (i * 97) % 5000 - 2500;
            flows->foreign = (i * 31) % 3000 - 1500;
            flows->cell3 = 100 + i % 50;
            flows->cell10 = i % 7;
            center.corporateData.Add(flows.Detach());
            if (i % 5 == 4) { // one holding record a week, newest first
                auto holding = MakeRef<GameCenter::ShareHoldingDistribution>();
                holding->cell0 = day;
                for (auto& level : holding->levels)
                    level[2] = 5.0f + float(i % 3);
                center.shareHoldingDistributions.Prepend(holding.Detach());
            }
            if (i % 25 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = (i % 50 == 0 ? "H" : "L") + day;
                mark->high = close + 2.0f;
                mark->low = close - 3.0f;
                center.disciplineHighLowMatches.Prepend(mark.Detach());
            }
        }
        center.dailyKLine.SetKey(kKortivaBenchCode);
        center.corporateData.SetKey(kKortivaBenchCode);
        center.shareHoldingDistributions.SetKey(kKortivaBenchCode);
        center.disciplineHighLowMatches.SetKey(kKortivaBenchCode);
        ready = true;
    }
};

AnalyseKVInductionUI* KortivaScreen(benchmark::State& state)
{
    AnalyseKVInductionUI* screen = ReadyBenchScreen<KortivaInductionWorld>(state);
    if (screen && screen->bars.empty())
        screen->BuildBarArray();
    return screen;
}

void BM_KortivaBuildBarArray(benchmark::State& state)
{
    AnalyseKVInductionUI* screen = KortivaScreen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->BuildBarArray();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
    state.counters["markers"] = double(screen->markers.size());
}
BENCHMARK(BM_KortivaBuildBarArray)->Unit(benchmark::kMillisecond);

void BM_KortivaLastBarIndicators(benchmark::State& state)
{
    AnalyseKVInductionUI* screen = KortivaScreen(state);
    if (!screen)
        return;
    float step = 0.5f;
    for (auto _ : state) {
        screen->bars.back().close += step;
        step = -step;
        screen->UpdateLastBarIndicators();
        benchmark::DoNotOptimize(screen->bars.back().rsiShort);
    }
}
BENCHMARK(BM_KortivaLastBarIndicators)->Unit(benchmark::kMicrosecond);

void BM_KortivaUpdateScales(benchmark::State& state)
{
    AnalyseKVInductionUI* screen = KortivaScreen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->UpdateScales();
        benchmark::DoNotOptimize(screen->priceTop);
    }
    state.counters["window"] = double(screen->visibleBarCount);
}
BENCHMARK(BM_KortivaUpdateScales)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
