// The K-line screen with five prices and trades on its shipped layout, with
// a real GL display (run under xvfb-run):
// - a day of 20,000 trades, one quote message per iteration: the trade list
//   and the five-price refresh the message brings (anchor: under 0.5 ms;
//   the store's filing of the trade is not counted);
// - one frame with the trade list shown, 50 and 2,000 trades listed (the
//   frame must not grow with the list);
// - one frame of the whole screen with 2,000 bars, its sub-chart, the five
//   prices and 270 power minutes (anchor: 6 ms), GL draw calls counted.
#include "screens/BusyDayBench.h"

#include "chart/AnalyseKPanes.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSideCode = "2330";
constexpr int kSideDayTicks = 20000;
constexpr int kSideSessionSeconds = 16200;

time_t SideBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0); }

class SideBenchPage : public BusyDayPage {
public:
    void StartDay()
    {
        BeginDay(kSideCode, "2024/05/06 09:00:00");
        m_quote.buyCount = 300;
        m_quote.sellCount = 200;
        m_quote.sellShare = 40;
        for (int m = 0; m <= 270; ++m) {
            PageframeLargePower p;
            p.timeText = "x";
            p.seconds = m * 60;
            p.amount1 = int32_t(std::sin(m * 0.1) * 900);
            p.amount2 = int32_t(std::cos(m * 0.07) * 500);
            p.amount3 = (m % 5) - 2;
            p.amount4 = m % 11 - 5;
            m_largePower.push_back(p);
        }
    }
};

struct SideWorld : BusyDayWorld<AnalyseKlineUI, SideBenchPage> {
    SideWorld() : BusyDayWorld<AnalyseKlineUI, SideBenchPage>("/tmp/vc-kline-side-bench-XXXXXX", SideBenchClock, kSideCode) { }
    void NewDay()
    {
        ResetDay();
    }
};

SideWorld& TheSideWorld()
{
    static SideWorld world;
    return world;
}

// One quote message of the day per iteration, then `refresh` (the store's
// filing of the trade is not counted).
template<typename Refresh>
void PerQuoteMessage(benchmark::State& state, Refresh refresh)
{
    SideWorld& world = TheSideWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.NewDay();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (n == kSideDayTicks) {
            world.NewDay();
            n = 0;
        }
        world.File(n, n + 1);
        ++n;
        state.ResumeTiming();
        refresh(world);
    }
    state.counters["listed"] = double(world.screen->Side().trades.Count());
}

// What the screen does for a quote message: its tick refresh (the page's
// live ticks and the trade list) and the five-price refresh.
void TradeListPerQuoteMessage(benchmark::State& state)
{
    PerQuoteMessage(state, [](SideWorld& world) {
        world.screen->RefreshTicks();
        world.screen->RefreshFivePrice();
    });
}
BENCHMARK(TradeListPerQuoteMessage)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(kSideDayTicks));

// The side area's own part of it: the list's append and the depth take.
void SideAreaPerQuoteMessage(benchmark::State& state)
{
    PerQuoteMessage(state, [](SideWorld& world) {
        world.screen->Side().RefreshTrades(world.page);
        world.screen->RefreshFivePrice();
    });
}
BENCHMARK(SideAreaPerQuoteMessage)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(kSideDayTicks));

void TradeListFrame(benchmark::State& state)
{
    SideWorld& world = TheSideWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.NewDay();
    world.File(0, int(state.range(0)));
    world.screen->RefreshTicks();
    world.screen->SelectView(world.screen->ViewButton(1));
    TimeFramesAndFloor(state, [&] { world.Frame(); });
    state.counters["trades"] = double(world.screen->Side().trades.Count());
    world.screen->SelectView(world.screen->ViewButton(0));
}
BENCHMARK(TradeListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

void WholeScreenFrame(benchmark::State& state)
{
    SideWorld& world = TheSideWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.NewDay();
    AnalyseKlineUI& screen = *world.screen;
    screen.SelectPeriod(screen.PeriodButton(AnalyseKUI::kDayPeriod));
    screen.bars.assign(2000, AnalyseBar());
    for (size_t i = 0; i < screen.bars.size(); ++i) {
        AnalyseBar& bar = screen.bars[i];
        bar.open = 600 + float(std::sin(double(i) * 0.05) * 40);
        bar.close = bar.open + float(int(i % 7) - 3);
        bar.high = std::max(bar.open, bar.close) + 2;
        bar.low = std::min(bar.open, bar.close) - 2;
        bar.volume = 20000 + int32_t(i % 500) * 10;
        char date[16];
        std::snprintf(date, sizeof date, "2016%04d", int(i % 1200));
        bar.dateText = date;
    }
    StockInfo::ComputeIndicators(screen.bars, IndicatorVariant::AnalyseK());
    screen.visibleBarCount = 2000;
    screen.barWidth = float(screen.Control("ChartPanel")->Width) / 2000.0f;
    screen.ComputeVisibleRanges();
    std::vector<DepthLevel> buy, sell;
    for (int k = 0; k < 5; ++k) {
        buy.push_back({ 599.0f - float(k), 10.0f * float(k + 1) });
        sell.push_back({ 600.0f + float(k), 8.0f * float(k + 1) });
    }
    screen.Side().depth.SetDepth(buy, sell);
    screen.ReloadPowerMinutes();
    TimeFramesAndFloor(state, [&] { world.Frame(); });
    state.counters["bars"] = double(screen.bars.size());
}
BENCHMARK(WholeScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
