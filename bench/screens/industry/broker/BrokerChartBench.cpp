// One frame (update and draw) of the branch chart with 2,000 daily bars in
// its window: candles, MA20, the volume and the net buy/sell sub-charts and
// their legends, on its shipped layout and a real GL display. Goal: at most
// 6 ms a frame; GL draw calls are counted and reported.
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/ScreenBench.h"
#include "screens/industry/AnalyseBrokerUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Times whole frames of a chart whose bars FillBars writes straight into it, with no data source
// involved. The benchmark zooms out, computes the scales and legend, draws ten untimed frames and
// then leaves the averages of its timed loop in g_frame. The main function reads g_frame for the
// goal line and the exit status, so it must run the benchmarks first.
constexpr double kGoalMs = 6;
constexpr int32_t kBars = 2000;

time_t BrokerBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

MeasuredFrame g_frame;

void FillBars(AnalyseBrokerUI& chart)
{
    chart.bars.assign(size_t(kBars), BrokerBar());
    double price = 500;
    for (int32_t i = 0; i < kBars; ++i) {
        BrokerBar& b = chart.bars[size_t(i)];
        b.open = float(price);
        // Each bar opens at the close before it. Both waves cancel out over their cycles, so the
        // price stays in the hundreds however many bars are made.
        price += std::sin(i * 0.31) * 6 + std::cos(i * 0.05) * 3;
        b.close = float(price);
        b.high = std::max(b.open, b.close) + 3;
        b.low = std::min(b.open, b.close) - 3;
        b.ma20 = float(price - std::sin(i * 0.1) * 4);
        b.volume = 5000 + int32_t(std::fabs(std::sin(i * 0.7)) * 20000);
        b.buyUnits = int32_t(std::fabs(std::sin(i * 0.13)) * 900);
        b.sellUnits = int32_t(std::fabs(std::cos(i * 0.17)) * 900);
        char key[16];
        // Twenty bars share a month and 240 a year: bar 0 gives 20160101, bar 239 gives 20161201
        // and bar 240 gives 20170101.
        std::snprintf(key, sizeof key, "%04d%02d01", 2016 + i / 240, 1 + (i / 20) % 12);
        b.dateKey = key;
        if (i % 20 == 0)
            b.axisLabel = b.dateKey.substr(4, 2);
    }
}

// The library may call this function several times while it settles on an iteration count. Each
// call builds its own chart and overwrites g_frame, so the last call's values remain.
void BM_BrokerChartFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = SharedBenchStage("/tmp/vc-broker-bench-XXXXXX");
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(BrokerBenchClock);
    auto* chart = new AnalyseBrokerUI(nullptr);
    if (!chart->Create(false)) {
        state.SkipWithError("analysebrokerui.xml did not load");
        return;
    }
    chart->SetVisible(true);
    chart->Resize(1200, 850);
    FillBars(*chart);
    chart->OnRegionWheel(chart->ChartPanel(), 10, 10, -float(kBars)); // every bar in the window
    chart->ComputeScales();
    chart->RefreshLegend();
    for (int k = 0; k < 10; ++k)
        stage.UpdateAndDrawFrame();
    // The counter is a running total, so the warm-up frames are kept out by subtracting this
    // value.
    const int64_t callsBefore = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.UpdateAndDrawFrame();
        ++frames;
    }
    // At least 1, so that a run without iterations does not divide by zero.
    const double n = double(std::max<int64_t>(frames, 1));
    g_frame.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
    g_frame.calls = double(g_drawCalls - callsBefore) / n;
    state.counters["draw_calls"] = g_frame.calls;
    state.counters["visible_bars"] = double(chart->visibleCount);
    chart->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_BrokerChartFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    const bool met = ReportGoal("Broker/ChartFrame over " + std::to_string(kBars) + " bars with the volume and net panels",
                                g_frame.ms, kGoalMs, g_frame.calls);
    return BenchExitStatus(!met);
}
