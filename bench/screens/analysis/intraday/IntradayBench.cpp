// The intraday chart page on its shipped layout, with a real GL display
// (run under xvfb-run):
// - a day of 20,000 trades, one quote message per iteration: the page's
//   trade-list rebuild appends only the new trade (goal: under 1 ms);
// - the crosshair's lookup over a full day (it runs at most once a frame);
// - one frame with 50 and 2,000 trades listed (the frame must not grow with
//   the list);
// - one frame of the whole page: a full day, the five prices, the flow
//   panels, CDP and both EMAs (goal: 6 ms), GL draw calls counted.
#include "screens/ScreenBench.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kDayCode = "2330";
constexpr int kDayTicks = 20000;
constexpr int kDaySessionSeconds = 16200;

time_t IntradayBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 11, 0, 0); }

class IntradayBenchPage : public ViewPageframeUI {
public:
    void StartDay()
    {
        m_currentStock = std::make_unique<MyStockInfo>();
        m_currentCode = kDayCode;
        m_tradingDate = "2024/05/06 13:29:00";
        m_quote.referencePrice = 600;
        m_quote.limitUp = 660;
        m_quote.limitDown = 540;
        m_quote.dayHigh = 612;
        m_quote.dayLow = 590;
        m_quote.matchPrice = 601;
        m_quote.buyCount = 300;
        m_quote.sellCount = 200;
        m_quote.sellShare = 40;
        m_tickAccumulate = true;
        m_ticksConsumed = 0;
        m_priceVolumes.clear();
        m_minuteBars.clear();
        m_largePower.clear();
        for (int m = 0; m < 270; ++m) {
            PageframeMinuteBar bar;
            bar.close = 600 + float(std::sin(m * 0.05) * 10);
            bar.open = bar.high = bar.low = bar.close;
            bar.high += 1;
            bar.volume = float(100 + m % 50);
            bar.seconds = m * 60;
            bar.averagePrice = 600;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            m_minuteBars.push_back(bar);
            PageframeLargePower p;
            p.timeText = "x";
            p.seconds = m * 60;
            p.amount1 = int32_t(std::sin(m * 0.1) * 900);
            p.amount2 = int32_t(std::cos(m * 0.07) * 500);
            p.amount3 = (m % 5) - 2;
            m_largePower.push_back(p);
        }
    }
};

struct DayWorld {
    ScreenBenchStage stage;
    IntradayBenchPage page;
    AnalyseRealtimeChartUI* screen { nullptr };
    bool ready { false };

    DayWorld()
    {
        if (!stage.Open("/tmp/vc-intraday-bench-XXXXXX"))
            return;
        SetClockSource(IntradayBenchClock);
        GetRealtimeStockStore().ReloadDestinations();
        page.StartDay();
        screen = new AnalyseRealtimeChartUI(&page);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 734);
        screen->SetVisible(true);
        ready = true;
    }
    ~DayWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
        SetClockSource(nullptr);
        GetRealtimeStockStore().Clear();
    }
    void File(int from, int to)
    {
        for (int n = from; n < to; ++n)
            GetRealtimeStockStore().DispatchMessage(std::string("sub-") + kDayCode, GetText(4101) + kDayCode,
                                                    BenchQuoteBody(n, kDayTicks, kDaySessionSeconds));
    }
    void Frame() { stage.DrawFrame(); }
    void NewDay()
    {
        GetRealtimeStockStore().Clear();
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(kDayCode);
        record->SetTickHistory(std::string("{\"symbol\":\"") + kDayCode + "\"}");
        record->BuildTickList();
        page.StartDay();
        screen->Side().ClearTrades();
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
BENCHMARK(TradeListPerQuoteMessage)->Unit(benchmark::kMicrosecond)->Iterations(kDayTicks);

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

BENCHMARK_MAIN();
