// The valuation band screen over three years of weekday closes of an ETF
// (net-profit rows for every day): one drawn frame with the cursor on a
// day, and the rebuild of averages, bands and axes that a window button
// runs.
#include "screens/AnalysisBench.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/quomira/AnalyseQMFluidUI.h"
#include "ui/ControlBinding.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kQMFluidBenchCode = "0050";
// This comes to 770 days, a little over three times the 240 that the rebuild passes to
// ComputeAverages.
constexpr int kQMFluidBenchDays = 3 * 250 + 20;

// The constructor files the records first, then picks window and filter through the screen's own
// button handlers, builds the series and selects a day. ready is set last, so a failed Open or an
// empty chart list leaves it unset.
struct QMFluidWorld : AnalysisBenchWorld<AnalyseQMFluidUI> {
    QMFluidWorld()
    {
        if (!bench.Open("/tmp/vc-qmfluid-bench-XXXXXX", kQMFluidBenchCode, screen))
            return;
        SetTextLanguage(1);
        screen->SetVisible(true);
        screen->restart = false;
        GameCenter& center = *bench.stage.center;
        for (int i = 0; i < kQMFluidBenchDays; ++i) {
            // Five days make a week, four weeks a month and 48 weeks a year, so the day never
            // passes 26 and dates rise without repeats. Day 769 is in week 153, which gives
            // 20240312.
            const int week = i / 5;
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2021 + week / 48, 1 + (week / 4) % 12,
                          1 + (week % 4) * 7 + i % 5);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            // A slow rise with a wave of 6 either way, about 145 days long, so the price moves up
            // and down against its averages.
            bar->close = 110.0f + 0.05f * float(i) + 6.0f * std::sin(float(i) / 23.0f);
            center.dailyKLine.Add(bar);
            // Each net-profit row takes the date of the bar made in the same pass, so the two
            // lists match day for day.
            auto profit = MakeRef<GameCenter::NetProfileData>();
            profit->date = date;
            profit->cell3 = 2.0e6;
            profit->cell4 = 1.3e5 + 8.0e3 * std::sin(double(i) / 60.0);
            profit->cell5 = 1.6e6;
            center.netProfiles.Add(profit);
        }
        center.dailyKLine.SetKey(kQMFluidBenchCode);
        center.netProfiles.SetKey(kQMFluidBenchCode);
        screen->OnDateButton(FindControl(*screen, "DateButton2"));
        screen->OnFilterButton(FindControl(*screen, "FilterButton0"));
        screen->BuildEtfSeries();
        // The next line and the frame's day counter both index charts[0], so a world without
        // charts must not become ready.
        if (screen->charts.empty())
            return;
        screen->SelectDay(int32_t(screen->charts[0]->points.size() / 2));
        ready = true;
    }
};

QMFluidWorld* World(benchmark::State& state) { return ReadyBenchWorld<QMFluidWorld>(state); }

void BM_QMFluidFrame(benchmark::State& state)
{
    QMFluidWorld* world = World(state);
    if (!world)
        return;
    int64_t calls = 0, frames = 0;
    TimeFrames(state, [&] {
        world->bench.stage.DrawFrame();
        // The screen's count is read after each frame and summed; the counter below divides by the
        // frames, or by 1 if none ran.
        calls += world->screen->drawCalls;
        ++frames;
    });
    state.counters["days"] = double(world->screen->charts[0]->points.size());
    state.counters["chart draws/frame"] = double(calls) / double(frames > 0 ? frames : 1);
}
BENCHMARK(BM_QMFluidFrame)->Unit(benchmark::kMillisecond);

void BM_QMFluidRebuild(benchmark::State& state)
{
    QMFluidWorld* world = World(state);
    if (!world)
        return;
    for (auto _ : state) {
        world->screen->ComputeAverages(240);
        benchmark::DoNotOptimize(world->screen->charts.data());
    }
}
BENCHMARK(BM_QMFluidRebuild)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
