// The Voxa induction screen's data side, on its shipped layout with a real
// GL display (run under xvfb-run):
// - BuildBarArray of 999 days with every list held: candles, institutional
//   rows, EMA 23 points and breakouts (goal: under 10 ms);
// - BuildInfoText of the newest day against the one before: the summary and
//   the four strip legends laid out (goal: under 1 ms);
// - one frame of the whole screen zoomed out to 2,000 bars: candles, the
//   four lines, signal and breakout marks, separators, the four strips, the
//   state panel and the trigger board (goal: at most 6 ms and under 60 GL
//   draw calls, "draws/frame").
#include "screens/AnalysisBench.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "ui/ControlBinding.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kVoxaBenchDays = 999;
constexpr const char* kVoxaBenchCode = "2330";

struct VoxaInductionWorld : AnalysisBenchWorld<AnalyseVoxaInductionUI> {
    VoxaInductionWorld()
    {
        if (!bench.Open("/tmp/vc-voxaind-bench-XXXXXX", kVoxaBenchCode, screen))
            return;
        SetTextLanguage(1);
        screen->SetVisible(true);
        Fill(*bench.stage.center);
        ready = true;
    }
    static void Fill(GameCenter& center)
    {
        for (int i = 0; i < kVoxaBenchDays; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2020 + i / 252, 1 + (i / 21) % 12, 1 + i % 21);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->close = 100.0f + 20.0f * std::sin(float(i) * 0.03f);
            bar->open = bar->close - 0.5f;
            bar->high = bar->close + 1.0f;
            bar->low = bar->open - 1.0f;
            bar->volume = 2000 + (i * 37) % 900;
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = date;
            row->foreign = (i * 91) % 4000 - 2000;
            row->investment = (i * 13) % 600 - 300;
            row->selfEmploy = (i * 7) % 200 - 100;
            center.corporateData.Add(row);
            auto ema = MakeRef<GameCenter::EmaData>();
            ema->text = date;
            ema->ema = bar->close;
            center.ema23Series.Add(ema);
            if (i % 20 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = std::string(i % 40 == 0 ? "H" : "L") + date;
                mark->high = bar->high;
                mark->low = bar->low;
                center.disciplineHighLowMatches.Prepend(mark.Detach());
            }
            center.dailyKLine.Add(bar.Detach());
        }
        center.dailyKLine.SetKey(kVoxaBenchCode);
        center.corporateData.SetKey(kVoxaBenchCode);
        center.ema23Series.SetKey(kVoxaBenchCode);
        center.disciplineHighLowMatches.SetKey(kVoxaBenchCode);
    }
};

AnalyseVoxaInductionUI* Screen(benchmark::State& state) { return ReadyBenchScreen<VoxaInductionWorld>(state); }

void BM_VoxaInductionBuildBarArray(benchmark::State& state)
{
    AnalyseVoxaInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->BuildBarArray();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
    state.counters["markers"] = double(screen->markers.size());
}
BENCHMARK(BM_VoxaInductionBuildBarArray)->Unit(benchmark::kMillisecond);

void BM_VoxaInductionBuildInfoText(benchmark::State& state)
{
    AnalyseVoxaInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.size() < 2)
        screen->BuildBarArray();
    const size_t last = screen->bars.size() - 1;
    for (auto _ : state)
        screen->BuildInfoText(screen->bars[last], &screen->bars[last - 1]);
}
BENCHMARK(BM_VoxaInductionBuildInfoText)->Unit(benchmark::kMicrosecond);

void BM_VoxaInductionFrame(benchmark::State& state)
{
    AnalyseVoxaInductionUI* screen = Screen(state);
    if (!screen)
        return;
    constexpr size_t kFrameBars = 2000;
    screen->BuildBarArray();
    const size_t built = screen->bars.size();
    if (built == 0) {
        state.SkipWithError("no bars");
        return;
    }
    // The built days, repeated up to 2,000 bars, every one in view.
    for (size_t i = built; i < kFrameBars; ++i)
        screen->bars.push_back(screen->bars[i % built]);
    for (size_t i = 0; i < kFrameBars; i += 37)
        (i % 2 ? screen->signalDates2 : screen->signalDates1).insert(screen->bars[i].dateKey);
    for (size_t i = 0; i < screen->bars.size(); ++i) {
        InductionBar& b = screen->bars[i];
        b.ma5 = b.ma10 = b.ma20 = b.close;
        b.selfHedging = b.selfEmploy * 2;
    }
    screen->visibleCount = int32_t(kFrameBars);
    screen->barWidth = float(FindControl(*screen, "ChartPanel")->Width) / float(kFrameBars);
    if (auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*screen, "ScrollBar0"))) {
        bar->Max = 0;
        bar->Position = 0;
    }
    screen->ComputeRanges();
    screen->resistance = screen->priceBottom + (screen->priceTop - screen->priceBottom) * 0.8f;
    screen->support = screen->priceBottom + (screen->priceTop - screen->priceBottom) * 0.2f;
    for (int32_t k = 0; k < AnalyseVoxaInductionUI::kSwitches; ++k)
        screen->Switch(k)->Checked = true;
    screen->cursorShown = true;
    screen->cursorIndex = int32_t(kFrameBars / 2);
    ScreenBenchStage& stage = ReadyBenchWorld<VoxaInductionWorld>(state)->bench.stage;
    // The first frames lay out the texts and fill the glyph atlas.
    for (int i = 0; i < 3; ++i)
        stage.DrawFrame();
    TimeFrames(state, [&] { stage.DrawFrame(); });
    state.counters["bars"] = double(screen->visibleCount);
}
BENCHMARK(BM_VoxaInductionFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
