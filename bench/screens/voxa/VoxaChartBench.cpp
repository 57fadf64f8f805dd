// The Voxa realtime chart on its shipped layout, with a real GL display
// (run under xvfb-run):
// - a busy day of 20,000 trades, one quote message per iteration as the
//   page frame delivers it (messages 22 and 23: the live minute), with the
//   frame update that lists the new trades; 20 arrive a second, so the goal
//   is under 0.5 ms a message;
// - the legends per pointer move with the crosshair on (goal: under 1 ms);
// - one frame with 50 and 2,000 trades listed (the frame must not grow with
//   the list);
// - one frame of the whole chart: a full day, levels, EMA lines, triggers,
//   the five prices and the big orders, with its GL draw calls.
#include "screens/BusyDayBench.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/display/glesDisplay.h"
#include "ui/UIMessage.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kDayTicks = kBusyDayTicks;

time_t VoxaBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 11, 0, 0); }

struct DayWorld : BusyDayWorld<AnalyseVoxaRealtimeChartUI> {
    DayWorld() : BusyDayWorld<AnalyseVoxaRealtimeChartUI>("/tmp/vc-voxa-bench-XXXXXX", VoxaBenchClock) { }
    void NewDay()
    {
        ResetDay();
        screen->LoadMinuteSeries();
        screen->UpdateLiveBar();
        screen->LoadNetFunds();
    }
};

DayWorld& TheDayWorld()
{
    static DayWorld world;
    return world;
}

bool DayReady(benchmark::State& state, DayWorld& world) { return BenchReady(state, world.ready, world.stage); }

// One quote message per iteration: the store files the trade (not timed),
// the page's messages 22 and 23 reach the chart and its next frame update
// lists the trades.
void QuoteMessage(benchmark::State& state)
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
        for (int32_t id :
             { int32_t(ViewPageframeUI::MsgQuoteRefreshed), int32_t(ViewPageframeUI::MsgTicksRefreshed) }) {
            UIMessage message { id, 0, 0, nullptr, nullptr };
            bool handled = false;
            world.screen->OnMessage(message, handled);
        }
        // The frame update's listing (Update itself would also subscribe
        // the best five, which needs a feed).
        if (world.screen->tickListReload) {
            world.screen->tickListReload = false;
            world.screen->LoadTickList();
        }
        world.screen->FlushLegends();
    }
    state.counters["listed"] = double(world.screen->Side().trades.Count());
}
BENCHMARK(QuoteMessage)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(kDayTicks));

// The selection and legends of one pointer move over a full day.
void LegendsPerPointerMove(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    AnalyseVoxaRealtimeChartUI& screen = *world.screen;
    for (bool& on : screen.cdpOn)
        on = true;
    screen.ema5On = screen.ema30On = true;
    for (int m = 0; m < 270; m += 5)
        screen.ema5Points.push_back({ float(m * 60), 600 + float(std::sin(m * 0.04) * 6) });
    screen.OnChartDoubleClick(10, 40);
    int x = 0;
    const int width = std::max(1, int(screen.chartWidth));
    for (auto _ : state) {
        screen.OnChartMouseMove(x, 40);
        screen.FlushLegends();
        x = (x + 7) % width;
    }
    screen.OnChartDoubleClick(10, 40);
}
BENCHMARK(LegendsPerPointerMove)->Unit(benchmark::kMicrosecond);

void TradeListFrame(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    world.NewDay();
    world.File(0, int(state.range(0)));
    world.screen->LoadTickList();
    world.Frame(); // the text atlas is filled once, outside the timing
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["trades"] = double(world.screen->Side().trades.Count());
}
BENCHMARK(TradeListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A full day on the chart: levels, EMA lines, five prices and twenty
// trigger marks of every kind.
void FullDayChart(DayWorld& world)
{
    world.NewDay();
    AnalyseVoxaRealtimeChartUI& screen = *world.screen;
    std::vector<DepthLevel> buy, sell;
    for (int k = 0; k < 5; ++k) {
        buy.push_back({ 599.0f - float(k), 10.0f * float(k + 1) });
        sell.push_back({ 600.0f + float(k), 8.0f * float(k + 1) });
    }
    screen.Side().depth.SetDepth(buy, sell);
    const float cdp[5] = { 615, 608, 601, 594, 588 };
    for (int k = 0; k < 5; ++k) {
        screen.cdp[k] = cdp[k];
        screen.cdpOn[k] = true;
    }
    screen.ema5On = screen.ema30On = true;
    screen.ema5Points.clear();
    screen.ema30Points.clear();
    for (int m = 0; m < 270; m += 5)
        screen.ema5Points.push_back({ float(m * 60), 600 + float(std::sin(m * 0.04) * 6) });
    for (int m = 0; m < 270; m += 30)
        screen.ema30Points.push_back({ float(m * 60), 600 + float(std::sin(m * 0.03) * 4) });
    // Twenty trigger pictures each time the day is set up again (every
    // benchmark repetition does).
    screen.triggerMarks.clear();
    for (int k = 0; k < 20; ++k) {
        voxa::TriggerMark mark;
        mark.time = 600 * k + 300;
        mark.price = 600 + float(k % 5);
        mark.side = k % 2;
        mark.code = std::to_string(901 + k % 10);
        screen.triggerMarks.push_back(mark);
    }
    for (const char* box : { "TseCheckBox", "OtcCheckBox" })
        if (auto* check = dynamic_cast<VCCheckBox*>(screen.Control(box)))
            check->Checked = true;
    screen.ComputeScales();
}

void WholeChartFrame(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    FullDayChart(world);
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["minutes"] = double(world.screen->series.size());
}
BENCHMARK(WholeChartFrame)->Unit(benchmark::kMillisecond);

// The chart panels alone (price chart with its fill, levels, averages,
// EMA lines, index overlays and trigger pictures; volume; the four bands
// of big orders): goal under 4 ms and under 40 GL draw calls a frame.
void ChartPanelsFrame(benchmark::State& state)
{
    DayWorld& world = TheDayWorld();
    if (!DayReady(state, world))
        return;
    FullDayChart(world);
    AnalyseVoxaRealtimeChartUI& screen = *world.screen;
    VisualComponent* price = screen.Control("RealTimePanel");
    VisualComponent* volume = screen.Control("RealTimeVolumePanel");
    VisualComponent* orders = screen.Control("BigPanel");
    glesDisplay& display = *world.stage.display;
    auto frame = [&] {
        display.Clear(0xFF000000);
        display.BeginFrame();
        screen.PaintPriceChart(price);
        screen.PaintVolume(volume);
        screen.PaintBigOrders(orders);
        display.EndFrame();
        glFinish();
    };
    frame(); // the text atlas is filled once, outside the timing
    const int64_t calls = g_drawCalls;
    const auto start = std::chrono::steady_clock::now();
    TimeFrames(state, frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
    ReportGoal("Voxa chart panels frame (" + std::to_string(screen.series.size()) + " minutes)",
               seconds * 1000 / frames, 4, double(g_drawCalls - calls) / frames);
}
BENCHMARK(ChartPanelsFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
