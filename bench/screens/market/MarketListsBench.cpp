// One frame (update and draw) of the stock-selection market chart with
// 2,000 days and the cursor on, and of the top-stock lists with 50 and with
// 2,000 rows, on their shipped layouts and a real GL display. Goals: the
// chart under 6 ms a frame, and the long top-stock list no dearer than the
// short one (the panels draw only their visible rows); GL draw calls are
// counted and reported.
#include "globalfunc/TaiwanTime.h"
#include "screens/ScreenBench.h"
#include "screens/market/MarketListsSample.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/TopStockUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

constexpr double kQuomGoalMs = 6;
constexpr int32_t kQuomDays = 2000;
// Timing noise allowed between the two list lengths.
constexpr double kListSlack = 1.25;

time_t ListsBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

ScreenBenchStage& Stage() { return SharedBenchStage("/tmp/vc-mlists-bench-XXXXXX"); }

void Frame(ScreenBenchStage& stage) { stage.UpdateAndDrawFrame(); }

std::map<std::string, MeasuredFrame> g_measured;

// Times frames of the stage, recording the mean under `key`.
void TimeFrames(benchmark::State& state, ScreenBenchStage& stage, const std::string& key)
{
    Frame(stage);
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Frame(stage);
        ++frames;
    }
    MeasuredFrame& m = g_measured[key];
    m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           double(std::max<int64_t>(frames, 1));
    m.calls = double(g_drawCalls - calls) / double(std::max<int64_t>(frames, 1));
    state.counters["draw_calls"] = m.calls;
}

void BM_QuomFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(ListsBenchClock);
    auto* view = new MarketQuomUI();
    if (!view->Create(false)) {
        state.SkipWithError("marketquomui.xml did not load");
        return;
    }
    view->SetVisible(true);
    view->Resize(DesignSize::Width, DesignSize::Height);
    listsample::FillQuomCenter(*stage.center, kQuomDays);
    view->BuildSeries();
    view->OnRegionWheel(nullptr, 0, 0, -float(kQuomDays)); // every day in view
    view->OnChartDoubleClick(nullptr, int32_t(view->BarWidth() * 1200.5f), 10);
    TimeFrames(state, stage, "quom");
    state.counters["days_shown"] = double(view->VisibleCount());
    view->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_QuomFrame)->Unit(benchmark::kMillisecond);

void BM_TopStockFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(ListsBenchClock);
    auto* view = new TopStockUI();
    if (!view->Create(false)) {
        state.SkipWithError("topstockui.xml did not load");
        return;
    }
    view->SetVisible(true);
    // The stock table holds fewer codes than the longest list: codes repeat.
    const std::vector<std::string> fed = listsample::FeedQuotes(size_t(state.range(0)));
    std::vector<std::string> codes;
    while (!fed.empty() && codes.size() < size_t(state.range(0)))
        codes.push_back(fed[codes.size() % fed.size()]);
    view->SetSymbols(codes);
    for (TopStockRow& row : view->MutableRows()) {
        view->RefreshRow(row);
        row.subscriptionId = "sub-" + row.symbol; // held: the frame only draws
    }
    view->LayoutRows();
    // The quotes' own messages reach the screen in the first frames; the
    // steady frame is timed.
    for (int i = 0; i < 20; ++i)
        Frame(stage);
    TimeFrames(state, stage, "top" + std::to_string(state.range(0)));
    state.counters["rows"] = double(view->Rows().size());
    view->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_TopStockFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    if (g_measured.count("quom")) {
        const MeasuredFrame& m = g_measured["quom"];
        const bool met = m.ms <= kQuomGoalMs;
        failed += !met;
        std::printf("MarketQuom/Frame with %d days and the cursor: %.3f ms, goal at most %.0f ms: %s; %.0f GL draw "
                    "calls a frame\n",
                    kQuomDays, m.ms, kQuomGoalMs, met ? "met" : "MISSED", m.calls);
    }
    if (g_measured.count("top50") && g_measured.count("top2000")) {
        const MeasuredFrame& a = g_measured["top50"];
        const MeasuredFrame& b = g_measured["top2000"];
        const bool met = b.ms <= a.ms * kListSlack;
        failed += !met;
        std::printf("TopStock/Frame 2000 rows against 50: %.3f ms and %.3f ms (%.0f and %.0f GL draw calls): %s\n",
                    b.ms, a.ms, b.calls, a.calls, met ? "met" : "MISSED");
    }
    return BenchExitStatus(failed > 0);
}
