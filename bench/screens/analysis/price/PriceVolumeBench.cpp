// The price-volume and band pages on their shipped layouts, with a real GL
// display (run under xvfb-run):
// - the price-volume page's rebuild per quote refresh over a day of 20,000
//   trades with the 240-day window (anchor: under 2 ms; the store's filing
//   of the trade is not counted);
// - one frame with the trade list at 50 and 2,000 trades (the frame must not
//   grow with the list);
// - one frame of the band page over 2,000 days (anchor: 6 ms), GL draw calls
//   counted.
#include "screens/BusyDayBench.h"

#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysePriceUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kPriceCode = "2330";
// Both values go to BenchQuoteBody, which spreads the trades over the session: trade 19,999 falls
// at 32,400 + 19,999 * 16,199 / 20,000 = 48,598 seconds, or 13:29:58.
constexpr int kPriceDayTicks = 20000;
constexpr int kPriceSessionSeconds = 16200;
constexpr int kBandDays = 2000;

// Ten minutes after the session's 13:30 end, so each filed trade lies in the past of this clock.
time_t PriceBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0); }

class PriceBenchPage : public BusyDayPage {
public:
    // Sets up the page's quote and its minute bars without any trades. The high of 640 and low of
    // 600 enclose the prices BenchQuoteBody makes (600 to 639.75), and the 271 bars run from
    // second 0 to second 16,200, both ends of the session included.
    void StartDay()
    {
        BeginDay(kPriceCode, "2024/05/06 09:00:00");
        m_quote.dayHigh = 640;
        m_quote.dayLow = 600;
        m_quote.matchPrice = 620;
        m_quote.matchValue3 = 605;
        m_quote.totalVolume = 100000;
        for (int m = 0; m <= 270; ++m) {
            PageframeMinuteBar bar;
            bar.seconds = m * 60;
            bar.close = 620 + float(std::sin(m * 0.05) * 15);
            bar.averagePrice = 619;
            bar.volume = 300;
            bar.displayText = "2024/05/06 10:00";
            m_minuteBars.push_back(bar);
        }
    }
};

// Holds both pages over one stage. Members are destroyed in reverse order, so `stage` must stay
// declared before `page`: the page then goes while the stage's display, manager and data center
// still exist. `ready` turns true only at the end of the constructor, and a benchmark must check
// it before touching `price` or `bands`, which stay null when the stage does not open.
struct PriceWorld {
    ScreenBenchStage stage;
    PriceBenchPage page;
    AnalysePriceUI* price { nullptr };
    AnalyseFluidUI* bands { nullptr };
    bool ready { false };

    PriceWorld()
    {
        if (!stage.Open("/tmp/vc-price-bench-XXXXXX"))
            return;
        SetClockSource(PriceBenchClock);
        GetRealtimeStockStore().ReloadDestinations();
        page.StartDay();
        price = new AnalysePriceUI(&page);
        bands = new AnalyseFluidUI(&page);
        // When the first Create fails the second is not run, but both objects exist by then and
        // the destructor releases both.
        if (!price->Create(false) || !bands->Create(false))
            return;
        price->Resize(1440, 734);
        bands->Resize(1440, 734);
        // The 240-day window: 800 levels of half a dollar.
        for (auto& list : stage.center->priceVolumeSums) {
            RefMutexLock lock(list.mutex());
            list.SetKey(kPriceCode);
            for (int k = 0; k < 800; ++k) {
                auto level = MakeRef<GameCenter::PriceVolume>();
                level->priceValue = 800.0f - float(k) * 0.5f;
                level->price = std::to_string(level->priceValue);
                level->volume = 100 + k % 300;
                list.Add(level);
            }
        }
        ready = true;
    }
    // The screens are released in the body, while the page they were built on and the manager are
    // still alive. The null checks cover a constructor that returned early. The clock and the
    // store are global, so they are put back too.
    ~PriceWorld()
    {
        if (price)
            price->Release();
        if (bands)
            bands->Release();
        if (stage.manager)
            stage.manager->Update(0);
        SetClockSource(nullptr);
        GetRealtimeStockStore().Clear();
    }
    // Files trades `from` up to but not including `to`: File(n, n + 1) sends one, File(0, 50)
    // sends trades 0 to 49. The page is not rebuilt here; callers do that themselves.
    void File(int from, int to)
    {
        for (int n = from; n < to; ++n)
            GetRealtimeStockStore().DispatchMessage(std::string("sub-") + kPriceCode, GetText(4101) + kPriceCode,
                                                    BenchQuoteBody(n, kPriceDayTicks, kPriceSessionSeconds));
    }
    void Show(CustomUI* screen)
    {
        price->SetVisible(screen == price);
        bands->SetVisible(screen == bands);
    }
    void Frame() { stage.DrawFrame(); }
    // Gives each case the same start, whatever an earlier one filed. The store is cleared before
    // the record is fetched, and the history set on it names the symbol but holds no trades. The
    // closing Rebuild keeps the page's first build of the day out of the timed loops.
    void NewDay()
    {
        GetRealtimeStockStore().Clear();
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(kPriceCode);
        record->SetTickHistory(std::string("{\"symbol\":\"") + kPriceCode + "\"}");
        record->BuildTickList();
        page.StartDay();
        Show(price);
        price->SelectPeriod(price->Control("DateTimeButton7"));
        price->Rebuild();
    }
};

// Built on first use and shared by the three benchmarks, so the layouts load once, and what one
// case leaves on a page is still there for the next.
PriceWorld& ThePriceWorld()
{
    static PriceWorld world;
    return world;
}

void PriceRebuildPerQuote(benchmark::State& state)
{
    PriceWorld& world = ThePriceWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.NewDay();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The trade numbers stop at 19,999, so a longer run starts another day, with the clock
        // stopped.
        if (n == kPriceDayTicks) {
            world.NewDay();
            n = 0;
        }
        world.File(n, n + 1);
        ++n;
        state.ResumeTiming();
        world.price->Rebuild();
    }
    state.counters["trades"] = double(world.price->Trades().Count());
    state.counters["bins"] = double(world.price->Bins().size());
}
// The iteration count is set here because the day grows by a trade per pass: a count chosen by the
// library would change how full a day the mean stands for.
BENCHMARK(PriceRebuildPerQuote)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(kPriceDayTicks));

void PriceTradeListFrame(benchmark::State& state)
{
    PriceWorld& world = ThePriceWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.NewDay();
    world.File(0, int(state.range(0)));
    world.price->Rebuild();
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["trades"] = double(world.price->Trades().Count());
}
BENCHMARK(PriceTradeListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BandsFrame(benchmark::State& state)
{
    PriceWorld& world = ThePriceWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    // No NewDay is needed: the rows are written straight into the band page.
    world.Show(world.bands);
    AnalyseFluidUI& bands = *world.bands;
    std::vector<FluidRow> days(kBandDays);
    for (int i = 0; i < kBandDays; ++i) {
        FluidRow& day = days[size_t(i)];
        day.label = std::to_string(20160101 + i);
        day.quarterLabel = i % 60 == 0 ? "23Q01" : "";
        day.value[2] = 500 + float(std::sin(i * 0.01) * 100);
        // Integer division makes the divisors step up by one every 60 rows, from 30 to 63 here and
        // from 150 to 183 below, so neither is ever zero. Row 0 gives 500 / 30 = 16.67 and 500 /
        // 150 = 3.33.
        day.value[1] = 30 + float(i / 60);
        day.value[0] = day.value[2] / day.value[1];
        day.value[4] = 150 + float(i / 60);
        day.value[3] = day.value[2] / day.value[4];
    }
    fluidband::ComputeAverages(days, 60);
    // The library may call this function several times to settle its iteration count; without
    // clearing, each call would add another 2,000 rows.
    bands.perRows.clear();
    bands.pbrRows.clear();
    for (const FluidRow& day : days) {
        bands.perRows.push_back(fluidband::BandRow(day, false));
        bands.pbrRows.push_back(fluidband::BandRow(day, true));
    }
    // The axes are computed once the rows are complete, and the crosshair is then put on row
    // 1,000, the middle of the window.
    bands.ComputeAxes();
    bands.crosshairOn = true;
    bands.UpdateCrosshair(kBandDays / 2);
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["days"] = double(bands.perRows.size());
}
BENCHMARK(BandsFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
