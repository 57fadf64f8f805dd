// The induction summary screen's data side, on its shipped layout with a
// real GL display:
// - RebuildBars of 2,000 daily bars joined with their institutional rows,
//   the high/low marks and every indicator (goal: under 2 ms);
// - ComputeLastBarIndicators after a quote moved the newest bar (goal:
//   under 20 us);
// - one frame of the chart and both indicator panes over all 2,000 bars
//   (KD with its shading above, MACD below; goal: under 6 ms), with its GL
//   draw calls;
// - a switch toggled on the strip, which saves the profile (it must not
//   stall a frame).
#include "screens/ScreenBench.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "ui/ChartPalette.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBenchBars = 2000;

struct InductionWorld {
    ScreenBenchStage stage;
    AnalyseInductionUI* screen { nullptr };
    std::unique_ptr<Profile> profile;
    bool ready { false };

    InductionWorld()
    {
        if (!stage.Open("/tmp/vc-induction-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        ChartPalette::Instance().Load();
        // No page frame: the lists are keyed by no stock, as the screen asks.
        screen = new AnalyseInductionUI(nullptr);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 800);
        screen->SetVisible(true);
        Fill(*stage.center);
        profile = std::make_unique<Profile>(stage.documents + "/");
        profile->Load(stage.documents + "/user_profile.xml");
        Profile::Current = profile.get();
        ready = true;
    }
    ~InductionWorld()
    {
        Profile::Current = nullptr;
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    static void Fill(GameCenter& center)
    {
        for (int i = 0; i < kBenchBars; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2016 + i / 252, 1 + (i / 21) % 12, 1 + i % 21);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->close = 100.0f + 20.0f * std::sin(float(i) * 0.03f);
            bar->open = bar->close - 0.5f;
            bar->high = bar->close + 1.0f;
            bar->low = bar->open - 1.0f;
            bar->volume = 2000 + (i * 37) % 900;
            bar->amount = double(bar->volume) * bar->close / 1000.0;
            bar->cell42 = 1 + i % 3;
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = date;
            row->foreign = (i * 91) % 4000 - 2000;
            row->cell3 = 1 + i % 2;
            row->cell10 = i % 4;
            center.corporateData.Add(row);
            if (i % 50 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = std::string(i % 100 == 0 ? "H" : "L") + date;
                mark->high = bar->high;
                mark->low = bar->low;
                center.highLowBySymbol.Add(mark);
            }
            center.dailyKLine.Prepend(bar.Detach());
        }
    }
};

InductionWorld& TheInductionWorld()
{
    static InductionWorld world;
    return world;
}

AnalyseInductionUI* Screen(benchmark::State& state)
{
    InductionWorld& world = TheInductionWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    return world.screen;
}

void BM_InductionRebuildBars(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->RebuildBars();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
}
BENCHMARK(BM_InductionRebuildBars)->Unit(benchmark::kMillisecond);

void BM_InductionLastBarAfterQuote(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.empty())
        screen->RebuildBars();
    float step = 0.01f;
    for (auto _ : state) {
        screen->bars.back().close += step;
        step = -step;
        screen->ComputeLastBarIndicators();
        benchmark::DoNotOptimize(screen->bars.back().ma22);
    }
}
BENCHMARK(BM_InductionLastBarAfterQuote)->Unit(benchmark::kMicrosecond);

void BM_InductionFrame(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.empty())
        screen->RebuildBars();
    VisualComponent* chart = screen->Control("ChartPanel");
    VisualComponent* panes = screen->Control("VolumePanel");
    if (!chart || !panes) {
        state.SkipWithError("the layout lacks its chart panels");
        return;
    }
    // The whole series in the window, the averages and marks on.
    screen->visibleCount = int32_t(screen->bars.size());
    screen->barWidth = float(chart->Width) / float(screen->visibleCount);
    screen->ApplySwitchStates("11111111");
    screen->upperPane = 1;
    screen->SelectLowerPane(2);
    screen->ComputeScales();
    glesDisplay& display = *TheInductionWorld().stage.display;
    auto frame = [&] {
        display.Clear(0xFF101010);
        display.BeginFrame();
        screen->PaintChart(chart);
        screen->PaintPanes(panes);
        display.EndFrame();
        glFinish();
    };
    frame(); // every label text once
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
    state.counters["bars"] = double(screen->visibleCount);
}
BENCHMARK(BM_InductionFrame)->Unit(benchmark::kMillisecond);

void BM_InductionSwitchToggle(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.empty())
        screen->RebuildBars();
    VCCheckBox* box = screen->SwitchBox(2);
    if (!box) {
        state.SkipWithError("the layout lacks its switches");
        return;
    }
    // The screen's own 60-bar window, as a member sees it.
    screen->RebuildBars();
    for (auto _ : state) {
        box->Checked = !box->Checked;
        screen->OnSwitchChanged();
    }
}
BENCHMARK(BM_InductionSwitchToggle)->Unit(benchmark::kMicrosecond);

// The deferred write of the toggled switches: the profile file's atomic
// rewrite (the password store is left alone while it holds the password).
void BM_InductionSwitchSave(benchmark::State& state)
{
    AnalyseInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->switchSaveCountdown = 1;
        screen->SaveSwitches();
    }
}
BENCHMARK(BM_InductionSwitchSave)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
