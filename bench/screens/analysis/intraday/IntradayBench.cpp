// The intraday chart page on its shipped layout, with a real GL display
// (run under xvfb-run):
// - a day of 20,000 trades, one quote message per iteration: the page's
//   trade-list rebuild appends only the new trade (goal: under 1 ms);
// - the crosshair's lookup over a full day (it runs at most once a frame);
// - one frame with 50 and 2,000 trades listed (the frame must not grow with
//   the list);
// - one frame of the whole page: a full day, the five prices, the flow
//   panels, CDP and both EMAs (goal: 6 ms), GL draw calls counted.
#include "screens/BusyDayBench.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kDayTicks = kBusyDayTicks;

time_t IntradayBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 11, 0, 0); }

struct DayWorld : BusyDayWorld<AnalyseRealtimeChartUI> {
    DayWorld() : BusyDayWorld<AnalyseRealtimeChartUI>("/tmp/vc-intraday-bench-XXXXXX", IntradayBenchClock) { }
    void NewDay()
    {
        ResetDay();
        screen->LoadHistory();
        screen->LoadRealtime();
        screen->RefreshNetFlow();
    }
};

DayWorld& TheDayWorld()
{
    static DayWorld world;
    return world;
}

bool DayReady(benchmark::State& state, DayWorld& world) { return BenchReady(state, world.ready, world.stage); }

// One quote message of the day per iteration, then the page's trade-list
// rebuild (the store's filing of the trade is not counted).
void TradeListPerQuoteMessage(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (n == kDayTicks) {
            world.NewDay();
            n = 0;
        }
        world.File(n, n + 1);
        ++n;
        state.ResumeTiming();
        world.screen->RebuildDetailList();
    }
    state.counters["listed"] = double(world.screen->Side().trades.Count());
}
BENCHMARK(TradeListPerQuoteMessage)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(kDayTicks));

// The crosshair's lookup and info text over a full day.
void LocateCursorOnce(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    AnalyseRealtimeChartUI& screen = *world.screen;
    screen.crosshairOn = true;
    int x = 0;
    const int width = std::max(1, int(screen.chartWidth));
    for (auto _ : state) {
        screen.crosshairMouse[0] = x;
        screen.crosshairMouse[1] = 40;
        screen.LocateCursor();
        x = (x + 7) % width;
    }
    screen.crosshairOn = false;
}
BENCHMARK(LocateCursorOnce)->Unit(benchmark::kMicrosecond);

void TradeListFrame(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    world.File(0, int(state.range(0)));
    world.screen->RebuildDetailList();
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["trades"] = double(world.screen->Side().trades.Count());
}
BENCHMARK(TradeListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

void WholePageFrame(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    AnalyseRealtimeChartUI& screen = *world.screen;
    std::vector<DepthLevel> buy, sell;
    for (int k = 0; k < 5; ++k) {
        buy.push_back({ 599.0f - float(k), 10.0f * float(k + 1) });
        sell.push_back({ 600.0f + float(k), 8.0f * float(k + 1) });
    }
    screen.Side().depth.SetDepth(buy, sell);
    screen.cdpAH = 615;
    screen.cdpNH = 608;
    screen.cdpCDP = 601;
    screen.cdpNL = 594;
    screen.cdpAL = 588;
    screen.ema5.clear();
    screen.ema30.clear();
    for (int m = 0; m < 270; m += 5)
        screen.ema5.push_back({ m * 60, 600 + float(std::sin(m * 0.04) * 6) });
    for (int m = 0; m < 270; m += 30)
        screen.ema30.push_back({ m * 60, 600 + float(std::sin(m * 0.03) * 4) });
    screen.RescalePrice();
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["minutes"] = double(screen.series.size());
}
BENCHMARK(WholePageFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
