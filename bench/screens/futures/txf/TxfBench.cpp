// The TXF K-line screen's costs: one quote message late in a session of
// 100,000 trades, and one frame (update and draw) of the normal mode with
// 2,000 day bars in the window, the sub-chart and the intraday chart.
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "net/SubscribedStock.h"
#include "screens/ScreenBench.h"
#include "screens/futures/TxfKLineScreens.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Limits in milliseconds that main hands to ReportGoal with the measured averages.
constexpr double kQuoteGoalMs = 1;
constexpr double kFrameGoalMs = 6;
constexpr int kSessionTrades = 100000;
constexpr int kFrameBars = 2000;

// One stage and one view shared by both benchmarks. ready turns true only after the stage opened
// and the view was created; each benchmark checks it first and skips with an error otherwise.
struct World {
    ScreenBenchStage stage;
    MarketFutureBigKUI* view { nullptr };
    bool ready { false };

    World()
    {
        if (!stage.Open("/tmp/vc-txf-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        view = new MarketFutureBigKUI(MarketFutureBigKUI::kRegularCode);
        if (!view->Create(false))
            return;
        view->SetVisible(true);
        ready = true;
    }
    // Runs at program exit, since the object is a function static. The body runs before the stage
    // member is destroyed, so the view is released while its stage still stands.
    ~World()
    {
        if (view)
            view->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    void Frame() { stage.UpdateAndDrawFrame(); }
    // Replaces the day list with a random walk: each day opens within 60 points of the previous
    // close. The fixed seed repeats the same series on every call, so runs stay comparable.
    void FillDays()
    {
        std::mt19937 random(17);
        std::uniform_real_distribution<float> step(-60, 60), wick(0, 40);
        GameCenter& center = *stage.center;
        center.txfDailyKLine.Clear();
        center.txfDailyKLine.SetKey(view->seriesKey);
        float price = 17000;
        for (int i = 0; i < kFrameBars; ++i) {
            auto r = MakeRef<GameCenter::TXFCandleData>();
            char date[24];
            // 20 days a month and 240 a year keep the dates unique and rising: i = 245 gives
            // 20010106, and the last bar, i = 1999, gives 20080420.
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2000 + i / 240, 1 + (i / 20) % 12, 1 + i % 20);
            r->date = date;
            r->open = price + step(random);
            r->close = r->open + step(random);
            // The wick is never negative, so high and low always enclose open and close.
            r->high = std::max(r->open, r->close) + wick(random);
            r->low = std::min(r->open, r->close) - wick(random);
            r->volume = 50000 + int32_t(wick(random) * 1000);
            price = r->close;
            center.txfDailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
        }
        // Calls the day button's own handler with the button as sender, after the list is full.
        view->PeriodButton(MarketFutureBigKUI::PeriodDay)
            ->ClickHandler(view->PeriodButton(MarketFutureBigKUI::PeriodDay));
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// Averages left for main; zero means the benchmark did not run. The library may call a benchmark
// several times with growing iteration counts, and the last call's figure stays.
double g_quoteMs = 0;
double g_frameMs = 0;
double g_calls = 0;

// The i-th trade, computed from i alone: trade 100000 is at 13:33:40 with price 20000, volume 6
// and total volume 300000.
FutureTick Trade(int i)
{
    FutureTick t;
    char time[32];
    std::snprintf(time, sizeof time, "2024/05/06 %02d:%02d:%02d", 8 + i / 20000 % 6, i / 300 % 60, i % 60);
    t.time = time;
    t.price = 20000 + i % 50;
    t.volume = 1 + i % 7;
    t.totalVolume = i * 3;
    return t;
}

void BM_QuoteMessage(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    MarketFutureBigKUI& view = *world.view;
    world.FillDays();
    // The session so far: 100,000 trades listed.
    std::vector<FutureTick> ticks;
    // Room for 200,000 more trades, so that push_back does not reallocate inside the timed loop
    // until those are used up.
    ticks.reserve(kSessionTrades + 200000);
    for (int i = 0; i < kSessionTrades; ++i)
        ticks.push_back(Trade(i));
    // The view outlives a single call, so the count of listed trades and both lists are reset
    // together before the session is listed afresh.
    view.listedTrades = 0;
    view.MatchList()->SetItems({});
    view.FullList()->SetItems({});
    view.AppendNewTrades(ticks);
    int64_t messages = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The size is the next trade's index, so numbering runs on from the session: the first
        // message is trade 100000.
        const int i = int(ticks.size());
        ticks.push_back(Trade(i));
        view.feedTime = "2024/05/06 10:30:00";
        view.lastPrice = float(ticks.back().price);
        view.totalVolume = ticks.back().totalVolume;
        // Trade prices run from 20000 to 20049, so this fixed range holds every one of them.
        view.dayHigh = 20060;
        view.dayLow = 19990;
        view.MergeQuoteIntoBars();
        view.UpdateLastBarIndicators();
        view.AppendNewTrades(ticks);
        ++messages;
    }
    g_quoteMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                double(messages);
    state.counters["listed_rows"] = double(view.MatchList()->Items.size() / 4);
}
BENCHMARK(BM_QuoteMessage)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    MarketFutureBigKUI& view = *world.view;
    world.FillDays();
    // Index 0 ticks the short box and any other index the long one; a box the layout lacks is
    // passed over.
    for (int i = 0; i < MarketFutureBigKUI::kOverlayBoxes; ++i)
        if (view.Control(i == 0 ? "ShortCheckBox" : "LongCheckBox"))
            static_cast<VCCheckBox*>(view.Control(i == 0 ? "ShortCheckBox" : "LongCheckBox"))->Checked = true;
    view.OnRegionWheel(view.Control("ChartPanel"), 0, 0, -float(kFrameBars));
    view.OnOverlayCheckBox();
    // A whole session of minutes on the intraday chart.
    view.realtimeBars.clear();
    // Minutes 08:46 (k = 0) to 13:45 (k = 299), as flat bars priced 20000 to 20039.
    for (int k = 0; k < 300; ++k) {
        FutureBigKBar bar;
        char label[40];
        std::snprintf(label, sizeof label, "2024/05/06 %02d:%02d:00", (8 * 60 + 46 + k) / 60 % 100,
                      (8 * 60 + 46 + k) % 60);
        bar.shortLabel = label;
        bar.open = bar.close = bar.high = bar.low = 20000 + float(k % 40);
        bar.volume = 100 + k;
        view.realtimeBars.push_back(bar);
    }
    // Inside the bars' price range, so the chart has prices on both sides of the reference.
    view.referencePrice = 20010;
    view.BuildRealtimeSeries();
    view.BuildRealtimeScale();
    // One frame outside the timing takes the first-draw costs; the draw-call total is read only
    // after it.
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
    state.counters["visible_bars"] = view.visibleBars;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    // A benchmark that was filtered out or skipped left zero here, so it is not reported and
    // cannot fail the run.
    if (g_quoteMs > 0)
        failed += !ReportGoal("Txf/QuoteMessage in a session of " + std::to_string(kSessionTrades) + " trades",
                              g_quoteMs, kQuoteGoalMs);
    if (g_frameMs > 0)
        failed += !ReportGoal("Txf/Frame with " + std::to_string(kFrameBars) + " bars and its panes", g_frameMs,
                              kFrameGoalMs, g_calls);
    return BenchExitStatus(failed > 0);
}
