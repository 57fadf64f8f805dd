// The market K-line screen's costs: the full indicator pass over the 999
// bars a K-line request asks for; one frame (update and draw) of the
// normal mode with 2,000 day bars in the window, every overlay on, the
// sub-chart, the intraday chart and a tick list of 50 or 2,000 rows; and
// the screen's handling of one index-feed message with a full day of ticks
// (merge, last-bar pass, tick list, intraday series and texts).
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "net/NydraExponentStompClient.h"
#include "ui/UIMessage.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPassGoalMs = 2;
constexpr double kFrameGoalMs = 6;
constexpr int kPassBars = 999;
constexpr int kFrameBars = 2000;
constexpr double kFeedGoalMs = 1;
// A day of ticks, one a second (a smoke run's day is twenty minutes).
const int kDaySeconds = BenchSmokeOr(16200, 1200);

// A tick line "yyyymmddhhmmss,price,volume,_,value,n" of second k of the day.
std::string TickLine(int k)
{
    char line[96];
    const int t = 9 * 3600 + k;
    std::snprintf(line, sizeof line, "20240506%02d%02d%02d,%.2f,1,0,%.0f,%d", t / 3600, (t / 60) % 60, t % 60,
                  17000 + 40 * std::sin(k * 0.001), 1.0e6 * k, k + 1);
    return line;
}

// The day's ticks as the feed record holds them, the first `count` seconds.
std::vector<std::string> TickLines(int count)
{
    std::vector<std::string> lines;
    lines.reserve(size_t(count));
    for (int k = 0; k < count; ++k)
        lines.push_back(TickLine(k));
    return lines;
}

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
    void Frame() { stage.UpdateAndDrawFrame(); }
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
double g_frameTicksMs[2] = { 0, 0 };
double g_feedMs = 0;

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
        center.marketDailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
    }
    center.marketDailyKLine.SetKey(world.view->symbol);
    world.view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(world.view->PeriodButton(MarketBigKUI::PeriodDay));
    for (int i = 0; i < MarketBigKUI::kOverlayBoxes; ++i)
        world.view->OverlayBox(i)->Checked = true;
    world.view->OnRegionWheel(world.view->Control("ChartPanel"), 0, 0, -float(kFrameBars));
    world.view->OnOverlayCheckBox();
    world.view->referencePrice = 17000;
    world.view->BuildTickListFrom(TickLines(kDaySeconds));
    world.view->RebuildRealtimeSeries();
    world.view->BuildRealtimeScale();
    world.view->BuildTickListFrom(TickLines(2000));
    world.view->SelectSubChart(world.view->KindButton(MarketBigKUI::KindKdj));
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
    NoteOneCallFloor(state, "MarketKLine/Frame", [&] { world.Frame(); });
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// The same frame with a tick list of 50 and of 2,000 rows: only the rows in
// view are drawn, so the two cost the same.
void BM_FrameTickRows(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready || world.view->bars.empty()) {
        state.SkipWithError("run after BM_Frame, under xvfb-run");
        return;
    }
    const int rows = int(state.range(0));
    world.view->BuildTickListFrom(TickLines(rows));
    world.Frame();
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    g_frameTicksMs[rows > 50 ? 1 : 0] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(frames);
    state.counters["tick_rows"] = double(world.view->MatchList()->Items.size() / 4);
    NoteOneCallFloor(state, "", [&] { world.Frame(); });
}
BENCHMARK(BM_FrameTickRows)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

// One index-feed message late in the day: the feed record holds a full day
// of ticks (one a second) and gets one more; the screen's handling of the
// message is timed (merge, last-bar pass, tick list, series, scale, texts).
void BM_FeedMessage(benchmark::State& state)
{
    World& world = TheWorld();
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    if (!world.ready || !client || world.view->bars.empty()) {
        state.SkipWithError("run after BM_Frame, under xvfb-run");
        return;
    }
    MarketBigKUI& view = *world.view;
    client->DeleteSubscriptionsLocked();
    view.subscriptionId = "bench-1";
    auto publish = [&](int k) {
        const int t = 9 * 3600 + k;
        char data[256];
        std::snprintf(data, sizeof data,
                      R"({"content":"{\"data\":\"%.2f,1,0,%.0f,20240506%02d%02d%02d,17000\",\"open\":\"17000\",)"
                      R"(\"high\":\"17100\",\"low\":\"16900\",\"previousClose\":\"17000\"}"})",
                      17000 + 40 * std::sin(k * 0.001), 1.0e6 * k, t / 3600, (t / 60) % 60, t % 60);
        client->OnMessage("bench-1", view.feedDestination, data);
    };
    auto handle = [&] {
        UIMessage message = UIMessage::WithText(MarketBigKUI::kMsgIndexFeed, "bench-1", 0);
        bool handled = false;
        view.OnMessage(message, handled);
    };
    const int firstSecond = kDaySeconds - 400;
    for (int k = 0; k < firstSecond; ++k)
        publish(k);
    handle();
    int k = firstSecond;
    double total = 0;
    int64_t messages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        publish(k++);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        handle();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++messages;
    }
    g_feedMs = total / double(messages);
    state.counters["ticks"] = double(view.intradayTicks.size());
    state.counters["minutes"] = double(view.intradayMinutes.size());
    client->DeleteSubscriptionsLocked();
    view.subscriptionId.clear();
}
BENCHMARK(BM_FeedMessage)->Iterations(BenchIterations(300))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    if (g_passMs > 0)
        failed += !ReportGoal("MarketKLine/FullPass over " + std::to_string(kPassBars) + " bars", g_passMs,
                              kPassGoalMs);
    if (g_frameMs > 0)
        failed += !ReportGoal("MarketKLine/Frame with " + std::to_string(kFrameBars) + " bars and every overlay",
                              g_frameMs, kFrameGoalMs, g_calls);
    if (g_frameTicksMs[0] > 0 && g_frameTicksMs[1] > 0)
        std::printf("MarketKLine/Frame with the tick list: 50 rows %.3f ms, 2,000 rows %.3f ms\n", g_frameTicksMs[0],
                    g_frameTicksMs[1]);
    if (g_feedMs > 0)
        failed += !ReportGoal("MarketKLine/FeedMessage with a full day of ticks", g_feedMs, kFeedGoalMs);
    return BenchExitStatus(failed > 0);
}
