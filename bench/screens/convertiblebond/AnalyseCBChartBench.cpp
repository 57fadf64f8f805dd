// The bond analysis screen's chart drawn in a real GL context with the test
// font (run under xvfb-run), on a bare screen whose controls are placed as
// its layout places them:
// - Frame: 2,000 bars in view with the candles, both averages, two
//   milestone bands, the crosshair moving one bar a frame, and both
//   indicator panels (kinds 0 and 7, then 8 and 9). Goal: under 6 ms, with
//   its GL draw calls.
// - Legend: one legend rebuild (price line and the fifteen titles). Goal:
//   under 1 ms.
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/convertiblebond/AnalyseCBUI.h"

#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Sets the length of the generated series, the number of bars in view and the wrap point of both
// benchmark loops, so changing it alters the load of each. Bars 400, 900 and 960 are read by index
// below, so it must stay above 960.
constexpr int kBars = 2000;

// The screen holds raw pointers to the sibling members here, so an instance must stay at one
// address and not be copied.
struct ChartWorld {
    ScreenBenchStage& stage { SharedBenchStage("/tmp/vc-cbchart-bench-XXXXXX") };
    AnalyseCBUI screen { nullptr };
    VisualComponent chart, volume, xPanel, yPanel;
    VCLabel numLabel, dateLabel, markLabel, nameLabel, xLabel, yLabel;
    VCHTMLViewer legend, titles;

    ChartWorld()
    {
        auto place = [](VisualComponent& c, int x, int y, int w, int h) {
            c.Left = x;
            c.Top = y;
            c.Width = w;
            c.Height = h;
        };
        place(chart, 10, 60, 1600, 320);
        place(volume, 10, 420, 1600, 480);
        place(xPanel, 0, 0, 120, 24);
        place(yPanel, 0, 0, 80, 24);
        place(numLabel, 1612, 0, 80, 20);
        place(dateLabel, 0, 0, 80, 20);
        place(markLabel, 0, 0, 80, 20);
        place(nameLabel, 0, 0, 80, 20);
        place(xLabel, 0, 0, 120, 24);
        place(yLabel, 0, 0, 80, 24);
        place(legend, 10, 30, 1600, 26);
        place(titles, 10, 420, 1600, 26);
        screen.chartPanel = &chart;
        screen.volumePanel = &volume;
        screen.xPanel = &xPanel;
        screen.yPanel = &yPanel;
        screen.numLabel = &numLabel;
        screen.dateLabel = &dateLabel;
        screen.markLabel = &markLabel;
        screen.nameLabel = &nameLabel;
        screen.xLabel = &xLabel;
        screen.yLabel = &yLabel;
        screen.subDescriptionViewers = { &legend, &titles };
        screen.bars.resize(kBars);
        for (int i = 0; i < kBars; ++i) {
            BondBar& b = screen.bars[size_t(i)];
            // The price swings between 80 and 120. High and low are then taken outside the open
            // and close, so each candle stays well formed.
            const float p = 100 + 20 * std::sin(float(i) / 40);
            b.open = p;
            b.close = p + std::sin(float(i)) * 2;
            b.high = std::max(b.open, b.close) + 1;
            b.low = std::min(b.open, b.close) - 1;
            b.ma20 = p;
            b.ma240 = p + 1;
            b.volume = 1000 + i % 700;
            // Amplitudes keep these four oscillators inside 0 to 100: k, for example, runs from 5
            // to 95.
            b.k = 50 + 45 * std::sin(float(i) / 7);
            b.d = 50 + 40 * std::sin(float(i) / 9);
            b.rsiShort = 50 + 45 * std::cos(float(i) / 6);
            b.rsiLong = 50 + 35 * std::cos(float(i) / 8);
            b.macdSignal = std::sin(float(i) / 11);
            b.macdOsc = std::cos(float(i) / 5) / 2;
            b.bondOpen = p * 1.1f;
            b.bondClose = b.close * 1.1f;
            b.bondHigh = b.high * 1.1f;
            b.bondLow = b.low * 1.1f;
            b.bondVolume = 20 + i % 90;
            // Three ints of any value fit: 11 characters each, two dashes and the terminator make
            // 36.
            char day[48];
            std::snprintf(day, sizeof day, "%04d-%02d-%02d", 2016 + i / 250, 1 + (i / 21) % 12, 1 + i % 21);
            b.dateText = day;
            // Skips the year and its dash: bar 21 is "2016-02-01" and gets the label "02-01".
            if (i % 21 == 0)
                b.axisLabel = day + 5;
        }
        // Copied from the bars' own text, so each milestone names a date that exists in the
        // series, such as "2017-08-02" for bar 400.
        screen.milestones.approvalDate = screen.bars[400].dateText;
        screen.milestones.inquiryBidDateBegin = screen.bars[900].dateText;
        screen.milestones.inquiryBidDateEnd = screen.bars[960].dateText;
        screen.visibleBarCount = kBars;
        // 1600 / 2000 gives 0.8 pixels a bar; without the cast the integer division would give 0.
        screen.barWidth = float(chart.Width) / kBars;
        screen.selectionActive = true;
        // Takes no arguments, so it comes after the bars and view fields are filled.
        screen.UpdateScales();
    }
};

// Built on the first call and shared, so each benchmark starts from the screen state the previous
// one left.
ChartWorld& TheWorld()
{
    static ChartWorld world;
    return world;
}

void ChartFrame(benchmark::State& state)
{
    ChartWorld& world = TheWorld();
    if (!BenchReady(state, world.stage.error.empty(), world.stage))
        return;
    AnalyseCBUI& screen = world.screen;
    glesDisplay& display = *world.stage.display;
    int32_t step = 0;
    auto frame = [&] {
        // Wraps from the last bar to the first, which moves the crosshair from x 1599 back to 0.
        screen.selectedOffset = step % kBars;
        screen.crosshairX = int32_t(float(screen.selectedOffset) * screen.barWidth);
        // Odd steps show kinds 0 and 7, even steps 8 and 9, so the reported mean blends both
        // pairs.
        screen.upperPanelKind = step % 2 ? 0 : 8;
        screen.lowerPanelKind = step % 2 ? 7 : 9;
        ++step;
        display.Clear(0xFF000000);
        display.BeginFrame();
        screen.PaintChart(&world.chart);
        screen.PaintIndicatorPanels(&world.volume);
        display.EndFrame();
        // Waits for the GL commands to complete, so the time covers their execution and not just
        // their submission.
        glFinish();
    };
    // One untimed frame (step 0, kinds 8 and 9) runs before the draw-call count and clock are
    // read, keeping first-frame work out of both.
    frame();
    const int64_t calls = g_drawCalls;
    const auto start = std::chrono::steady_clock::now();
    TimeFrames(state, frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At least 1, so the divisions below stay defined if no iteration ran.
    const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
    ReportGoal("Bond analysis chart frame (2,000 bars, crosshair moving)", seconds * 1000 / frames, 6,
               double(g_drawCalls - calls) / frames);
}
BENCHMARK(ChartFrame)->Unit(benchmark::kMillisecond);

void LegendRebuild(benchmark::State& state)
{
    ChartWorld& world = TheWorld();
    if (!BenchReady(state, world.stage.error.empty(), world.stage))
        return;
    int32_t index = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.screen.ShowBarLegend(index, index - 1);
        // Cycles through 1 to 1999 (1998 gives 1999, 1999 gives 1). Bar 0 is left out because the
        // call also takes index - 1.
        index = index % (kBars - 1) + 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The goal is compared in milliseconds, independent of the microsecond unit registered below.
    ReportGoal("Bond analysis legend rebuild", seconds * 1000 / double(std::max<int64_t>(1, state.iterations())), 1);
}
BENCHMARK(LegendRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
