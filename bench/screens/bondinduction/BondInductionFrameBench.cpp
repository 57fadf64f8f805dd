// The bond K-line induction screen on its shipped layout, with a real GL
// display (run under xvfb-run), over 2,000 bars with 60 in view:
// - one frame of the candle chart and both indicator halves while the
//   cross-hair moves, for each pair of kinds, with its GL draw calls (goal:
//   under 6 ms on Mesa);
// - the legend rebuild of one pointer move: the main legend and the two
//   kinds shown (goal: under 1 ms).
#include "screens/AnalysisBench.h"

#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/glesDisplay.h"
#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kBondFrameBars = 2000;
constexpr int32_t kBondFrameSlots = 60;

struct BondFrameWorld {
    AnalysisBenchStage stage;
    AnalyseCBInductionUI* screen { nullptr };
    bool ready { false };

    BondFrameWorld()
    {
        ready = stage.Open("/tmp/vc-bondind-bench-XXXXXX", "1560", screen);
        if (!ready)
            return;
        screen->SetVisible(true);
        std::vector<BondBar>& bars = screen->bars;
        bars.assign(kBondFrameBars, BondBar());
        double price = 80;
        for (size_t i = 0; i < bars.size(); ++i) {
            BondBar& bar = bars[i];
            bar.open = float(price);
            price += std::sin(double(i) * 0.21) * 1.5;
            bar.close = float(price);
            bar.high = std::max(bar.open, bar.close) + 1;
            bar.low = std::min(bar.open, bar.close) - 1;
            bar.volume = 5000 + int32_t(i % 300) * 20;
            bar.bondOpen = bar.open * 1.2f;
            bar.bondClose = bar.close * 1.2f;
            bar.bondHigh = bar.high * 1.2f;
            bar.bondLow = bar.low * 1.2f;
            bar.bondVolume = 30 + int32_t(i % 70);
            bar.mainforceTotal = int32_t(i % 400) - 200;
            bar.foreign = int32_t(i % 300) - 150;
            bar.investment = int32_t(i % 50) - 25;
            bar.selfEmploy = int32_t(i % 90) - 45;
            bar.selfHedging = int32_t(i % 20) - 10;
            bar.indicatorValue = int32_t(i % 77) - 38;
            bar.screenValue8 = 1000 + int32_t(i % 500);
            bar.screenValue9 = 100 + int32_t(i % 50);
            char date[40];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2017 + int(i / 250), 1 + int(i / 21) % 12,
                          1 + int(i % 21));
            bar.dateText = date;
            if (i % 21 == 0)
                bar.axisLabel = std::to_string(1 + (i / 21) % 12);
        }
        BondIndicators::ComputeAll(bars);
        screen->visibleCount = kBondFrameSlots;
        screen->barSpacing = float(screen->chartPanel->Width) / float(kBondFrameSlots);
        screen->scrollBar0->Max = screen->scrollBar0->Position = kBondFrameBars - kBondFrameSlots;
        screen->UpdateScales();
        screen->OnChartDoubleClick(screen->chartPanel->Width / 2, 40);
    }
};

BondFrameWorld& TheBondFrameWorld()
{
    static BondFrameWorld world;
    return world;
}

// Kinds of the two halves per run: upper, lower.
void BondFrame(benchmark::State& state)
{
    BondFrameWorld& world = TheBondFrameWorld();
    if (!BenchReady(state, world.ready, world.stage.stage))
        return;
    AnalyseCBInductionUI& screen = *world.screen;
    screen.upperKind = int32_t(state.range(0));
    screen.lowerKind = int32_t(state.range(1));
    glesDisplay& display = *world.stage.stage.display;
    int32_t step = 0;
    auto frame = [&] {
        // The cross-hair walks across the slots in view.
        screen.OnChartPointerMove(int32_t((float(step++ % kBondFrameSlots) + 0.5f) * screen.barSpacing), 50);
        display.Clear(0xFF000000);
        display.BeginFrame();
        screen.DrawMainChart(screen.chartPanel);
        screen.DrawSubCharts(screen.volumePanel);
        display.EndFrame();
        glFinish();
    };
    frame(); // the text atlas is filled once, outside the timing
    const int64_t calls = g_drawCalls;
    const auto start = std::chrono::steady_clock::now();
    TimeFrames(state, frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
    ReportGoal("Bond induction frame, kinds " + std::to_string(screen.upperKind) + " over " +
                   std::to_string(screen.lowerKind),
               seconds * 1000 / frames, 6, double(g_drawCalls - calls) / frames);
}
BENCHMARK(BondFrame)
    ->Args({ 0, 15 })
    ->Args({ 2, 6 })
    ->Args({ 9, 10 })
    ->Args({ 12, 14 })
    ->Unit(benchmark::kMillisecond);

void BondLegendRebuild(benchmark::State& state)
{
    BondFrameWorld& world = TheBondFrameWorld();
    if (!BenchReady(state, world.ready, world.stage.stage))
        return;
    AnalyseCBInductionUI& screen = *world.screen;
    screen.upperKind = 9;
    screen.lowerKind = 6;
    int32_t index = kBondFrameBars - kBondFrameSlots;
    for (auto _ : state) {
        screen.BuildCandleLegend(index);
        index = index + 1 < kBondFrameBars ? index + 1 : kBondFrameBars - kBondFrameSlots;
    }
}
BENCHMARK(BondLegendRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
