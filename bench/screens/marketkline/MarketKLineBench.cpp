// The market K-line screen's costs: the full indicator pass over the 999
// bars a K-line request asks for, and one frame (update and draw) of the
// normal mode with 2,000 day bars in the window and every overlay on.
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/ScreenBench.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr double kPassGoalMs = 2;
constexpr double kFrameGoalMs = 6;
constexpr int kPassBars = 999;
constexpr int kFrameBars = 2000;

struct World {
    ScreenBenchStage stage;
    MarketBigKUI* view { nullptr };
    bool ready { false };

    World()
    {
        if (!stage.Open("/tmp/vc-marketkline-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        view = new MarketBigKUI(MarketBigKUI::kTseCode);
        if (!view->Create(false))
            return;
        view->SetVisible(true);
        ready = true;
    }
    ~World()
    {
        if (view)
            view->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    void Frame()
    {
        stage.display->Clear(0xFF000000);
        stage.display->BeginFrame();
        stage.manager->Update(0.016f);
        stage.manager->Draw();
        stage.display->EndFrame();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

std::vector<BigKBar> RandomBars(int count)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> step(-60, 60), wick(0, 40);
    std::vector<BigKBar> bars(static_cast<size_t>(count));
    float price = 17000;
    for (BigKBar& b : bars) {
        b.open = price + step(random);
        b.close = b.open + step(random);
        b.high = std::max(b.open, b.close) + wick(random);
        b.low = std::min(b.open, b.close) - wick(random);
        b.amount = 1500 + wick(random) * 20;
        price = b.close;
    }
    return bars;
}

double g_passMs = 0;
double g_frameMs = 0;
double g_calls = 0;

void BM_FullPass(benchmark::State& state)
{
    std::vector<BigKBar> bars = RandomBars(kPassBars);
    std::vector<float> atr10;
    int64_t passes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bigk::ComputeIndicators(bars, atr10, {});
        benchmark::DoNotOptimize(bars.back().adx);
        ++passes;
    }
    g_passMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
               double(passes);
}
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    GameCenter& center = *world.stage.center;
    const std::vector<BigKBar> bars = RandomBars(kFrameBars);
    center.marketDailyKLine.Clear(); // the benchmark runs this more than once
    for (int i = 0; i < kFrameBars; ++i) {
        auto r = MakeRef<GameCenter::MarketChartData>();
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2000 + i / 240, 1 + (i / 20) % 12, 1 + i % 20);
        r->date = date;
        r->open = bars[i].open;
        r->high = bars[i].high;
        r->low = bars[i].low;
        r->close = bars[i].close;
        r->amount = bars[i].amount * 100;
        center.marketDailyKLine.Prepend(r.Detach());
    }
    center.marketDailyKLine.key = world.view->symbol;
    world.view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(world.view->PeriodButton(MarketBigKUI::PeriodDay));
    for (int i = 0; i < MarketBigKUI::kOverlayBoxes; ++i)
        world.view->OverlayBox(i)->Checked = true;
    world.view->OnRegionWheel(world.view->Control("ChartPanel"), 0, 0, -float(kFrameBars));
    world.view->OnOverlayCheckBox();
    world.Frame();
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    g_frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                double(frames);
    g_calls = double(g_drawCalls - calls) / double(frames);
    state.counters["draw_calls"] = g_calls;
    state.counters["visible_bars"] = world.view->visibleBars;
    state.counters["bars"] = double(world.view->bars.size());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    int failed = 0;
    const bool passMet = g_passMs < kPassGoalMs;
    failed += !passMet;
    std::printf("MarketKLine/FullPass over %d bars: %.3f ms, goal under %.0f ms: %s\n", kPassBars, g_passMs,
                kPassGoalMs, passMet ? "met" : "MISSED");
    if (g_frameMs > 0) {
        const bool met = g_frameMs <= kFrameGoalMs;
        failed += !met;
        std::printf("MarketKLine/Frame with %d bars and every overlay: %.3f ms, goal at most %.0f ms: %s; %.0f GL "
                    "draw calls a frame\n",
                    kFrameBars, g_frameMs, kFrameGoalMs, met ? "met" : "MISSED", g_calls);
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
