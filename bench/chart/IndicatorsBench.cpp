// The indicator package over ten years of daily bars (2,500): the full
// recompute a screen runs after loading a series, and the last-bar update it
// runs on every feed message. Goals, printed after the runs: full recompute
// under 300 us, last-bar update under 1 us. The bond screens' package over
// 999 days (the days they load): its last-bar update under 50 us. Also a
// sector map's treemap layout.
#include "chart/BondBar.h"
#include "chart/SquarifiedTreemap.h"
#include "chart/StockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr size_t kTenYears = 2500;
constexpr size_t kBondDays = 999;

// Seeded with 7, so every run measures the same series. A bar takes seven draws from the one
// generator, and adding, dropping or reordering a draw changes all later bars. Bar can be any type
// with these field names; fields not set here keep their value-initialised state.
template<typename Bar = ChartBar>
std::vector<Bar> DailyBars(size_t count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Bar> bars(count);
    float price = 100;
    for (Bar& bar : bars) {
        bar.open = price;
        // A step lies within 2 either way and the price stops at 1, so a long fall cannot reach
        // zero. From 100, a draw of 0.75 gives 101; the next bar opens at this close.
        price = std::max(1.0f, price + (unit(random) - 0.5f) * 4);
        bar.close = price;
        bar.high = std::max(bar.open, bar.close) + unit(random);
        bar.low = std::min(bar.open, bar.close) - unit(random);
        bar.volume = int32_t(100 + unit(random) * 20000);
        // Converted to double before multiplying: 5,000 at a price of 100 already makes
        // 500,000,000, where a float would round.
        bar.amount = double(bar.volume) * 1000 * price;
        bar.costWeight1 = int32_t(unit(random) * 1000);
        bar.costWeight2 = int32_t(unit(random) * 1000);
        bar.costWeight3 = int32_t(unit(random) * 1000);
    }
    return bars;
}

void BM_FullRecompute(benchmark::State& state)
{
    std::vector<ChartBar> bars = DailyBars(kTenYears);
    for (auto _ : state) {
        // Works in place on the same vector, so the iterations allocate no new series here.
        StockInfo::ComputeIndicators(bars);
        benchmark::DoNotOptimize(bars.back().adx);
    }
    // kIsRate divides the total by the elapsed time: at 250 us a pass, 2,500 bars come to 10
    // million bars/s.
    state.counters["bars/s"] = benchmark::Counter(double(state.iterations() * kTenYears), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMicrosecond);

void BM_FullRecomputeAnalyseK(benchmark::State& state)
{
    std::vector<ChartBar> bars = DailyBars(kTenYears);
    for (auto _ : state) {
        StockInfo::ComputeIndicators(bars, IndicatorVariant::AnalyseK());
        benchmark::DoNotOptimize(bars.back().adx);
    }
}
BENCHMARK(BM_FullRecomputeAnalyseK)->Unit(benchmark::kMicrosecond);

void BM_LastBarUpdate(benchmark::State& state)
{
    std::vector<ChartBar> bars = DailyBars(kTenYears);
    // The whole series is computed once outside the timed loop, so the update starts from finished
    // earlier bars.
    StockInfo::ComputeIndicators(bars);
    float step = 0.01f;
    for (auto _ : state) {
        bars.back().close += step; // the feed moves the newest bar
        // Alternating the sign gives each update a changed close while the price stays around its
        // start, however many iterations run.
        step = -step;
        StockInfo::UpdateLastBarIndicators(bars);
        benchmark::DoNotOptimize(bars.back().adx);
    }
}
BENCHMARK(BM_LastBarUpdate)->Unit(benchmark::kNanosecond);

void BM_BondFullPass(benchmark::State& state)
{
    std::vector<BondBar> bars = DailyBars<BondBar>(kBondDays);
    // DailyBars does not set bondClose, so it is filled here before the first compute.
    for (BondBar& bar : bars)
        bar.bondClose = bar.close * 1.2f;
    for (auto _ : state) {
        BondIndicators::ComputeAll(bars);
        benchmark::DoNotOptimize(bars.back().bondMa20);
    }
}
BENCHMARK(BM_BondFullPass)->Unit(benchmark::kMicrosecond);

void BM_BondLastUpdate(benchmark::State& state)
{
    std::vector<BondBar> bars = DailyBars<BondBar>(kBondDays);
    for (BondBar& bar : bars)
        bar.bondClose = bar.close * 1.2f;
    BondIndicators::ComputeAll(bars);
    float step = 0.01f;
    for (auto _ : state) {
        bars.back().close += step;
        bars.back().bondClose += step;
        step = -step;
        BondIndicators::UpdateLast(bars);
        benchmark::DoNotOptimize(bars.back().adx);
    }
}
BENCHMARK(BM_BondLastUpdate)->Unit(benchmark::kNanosecond);

void BM_TreemapForty(benchmark::State& state)
{
    std::vector<TreemapItem> items;
    // Weights fall from 100 to 22 in steps of 2: all positive, distinct and already in descending
    // order.
    for (uint64_t i = 0; i < 40; ++i)
        items.push_back({ double(100 - 2 * i), i });
    for (auto _ : state) {
        SquarifiedTreemap map;
        benchmark::DoNotOptimize(map.Layout(items, true, 0, 0, 960, 700));
    }
}
BENCHMARK(BM_TreemapForty)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    struct Goal {
        const char* run;
        double goalUs;
    };
    // The names must equal the registered ones, as they are the lookup keys; a run not listed here
    // is not judged.
    const Goal goals[] = { { "BM_FullRecompute", 300 }, { "BM_LastBarUpdate", 1 } };
    bool missed = false;
    std::printf("\n");
    for (const Goal& goal : goals) {
        auto found = bench_main::RunTimesMs().find(goal.run);
        // A run left out by a filter has no time and counts as neither met nor missed.
        if (found == bench_main::RunTimesMs().end())
            continue;
        // Times arrive in milliseconds: 0.0008 becomes 0.8 us. The comparison is strict, so
        // exactly 1 us misses a goal of 1.
        const double us = found->second * 1e3;
        const bool met = us < goal.goalUs;
        missed = missed || !met;
        std::printf("%-18s %10.3f us  (goal under %g us)  %s\n", goal.run, us, goal.goalUs, met ? "met" : "MISSED");
    }
    return BenchExitStatus(missed);
}
