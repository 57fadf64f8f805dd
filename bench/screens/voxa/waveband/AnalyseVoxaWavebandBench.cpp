// The Voxa wave-band screen on its shipped layout with a real GL display
// (run under xvfb-run): one frame zoomed out to 2,000 30-minute bars, every
// tenth with a star, every 23rd with a yellow dot, EMA dots after each long
// match, a day separator per nine bars, the volume panel and the crosshair
// (goal: at most 6 ms), with its GL draw calls.
#include "screens/AnalysisBench.h"

#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kWavebandBenchBars = 2000;

struct WavebandWorld : AnalysisBenchStage {
    AnalyseVoxaWavebandUI* screen { nullptr };
    bool ready { false };

    WavebandWorld() { ready = Open("/tmp/vc-waveband-bench-XXXXXX", "2330", screen); }
    void Show()
    {
        screen->SetVisible(true);
        screen->requests.Stop();
        screen->bars.clear();
        float price = 600;
        uint8_t regime = 0;
        for (int32_t i = 0; i < kWavebandBenchBars; ++i) {
            WavebandBar bar;
            const int32_t slot = i % 9;
            char key[16];
            std::snprintf(key, sizeof key, "2024%02d%02d%02d%02d", 1 + i / 9 / 28 % 12, 1 + i / 9 % 28,
                          9 + (slot + 1) / 2, slot % 2 == 0 ? 30 : 0);
            bar.dateKey = key;
            bar.shortLabel = bar.dateKey.substr(8, 2) + ":" + bar.dateKey.substr(10, 2);
            if (slot == 0)
                bar.axisLabel = bar.dateKey.substr(4, 2) + "/" + bar.dateKey.substr(6, 2);
            bar.open = price;
            price += float(std::sin(i * 0.3) * 3);
            bar.close = price;
            bar.high = std::max(bar.open, bar.close) + 1;
            bar.low = std::min(bar.open, bar.close) - 1;
            bar.volume = 200 + (i * 37) % 900;
            bar.ema23 = price - 2;
            if (i % 10 == 0) {
                bar.longMark = uint8_t(1 + i / 10 % 2);
                regime = bar.longMark;
            } else {
                bar.regime = regime;
            }
            if (i % 10 == 5)
                bar.logMark = uint8_t(1 + i / 10 % 2);
            bar.yellowMark = i % 23 == 0 ? 1 : 0;
            screen->bars.push_back(std::move(bar));
        }
        // Zoomed out to every bar.
        screen->visibleCount = 60;
        if (VisualComponent* chart = screen->Control("ChartPanel"))
            screen->OnRegionWheel(chart, 0, 0, -float(kWavebandBenchBars));
        if (VisualComponent* chart = screen->Control("ChartPanel"))
            screen->OnChartDoubleClick(chart->Width / 2, chart->Height / 2);
        screen->Update(0);
    }
    void Frame() { stage.DrawFrame(); }
};

WavebandWorld& TheWavebandWorld()
{
    static WavebandWorld world;
    return world;
}

void WavebandFrame(benchmark::State& state)
{
    WavebandWorld& world = TheWavebandWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.Show();
    world.Frame(); // every label text once
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    state.counters["draws/frame"] = double(g_drawCalls - before) / double(std::max<int64_t>(1, frames));
    state.counters["visible"] = double(world.screen->visibleCount);
}
BENCHMARK(WavebandFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
