// One frame (update and draw) of the industry page with every main sector
// of the stock table in both treemaps and the two-column ranking list, on
// its shipped layout and a real GL display. Goal: at most 6 ms a frame; GL
// draw calls are counted and reported.
#include "datacenter/records/SectorRecords.h"
#include "graphics/controls/VCButton.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/ScreenBench.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <set>

namespace {

constexpr double kGoalMs = 6;

time_t IndustryBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

MeasuredFrame g_frame;
size_t g_sectors = 0;
size_t g_rects = 0;

// Every main sector of the stock table, half of them with money flowing in
// (the long ranking) and half out (the short one), sizes falling off.
void FillSectors(GameCenter& center)
{
    std::set<std::string> names;
    PresetDB& table = StockPreset::Table();
    for (BasePreset* r = table.First(nullptr); r; r = table.Next())
        if (auto* stock = dynamic_cast<StockPreset*>(r); stock && !stock->IndustryName.empty())
            names.insert(stock->IndustryName);
    center.sectorLongRankings.Clear();
    center.sectorShortRankings.Clear();
    size_t i = 0;
    for (const std::string& name : names) {
        auto row = MakeRef<GameCenter::Industry>();
        row->key = row->name = name;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        row->value60 = sign * 9.0e9f / float(i / 2 + 1);
        row->value68 = 20.0f / float(i + 1);
        row->value152 = sign * (0.1f + float(i % 7) * 0.3f);
        row->value160 = row->value152 * 1.2f;
        (sign > 0 ? center.sectorLongRankings : center.sectorShortRankings).Add(row.Detach());
        ++i;
    }
    g_sectors = names.size();
}

void BM_IndustryFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = SharedBenchStage("/tmp/vc-industry-bench-XXXXXX");
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(IndustryBenchClock);
    stage.center->isTradingDay = false; // the frame draws; no refresh is asked for
    auto* page = new IndustryPageframeUI();
    if (!page->Create(false)) {
        state.SkipWithError("industrypageframeui.xml did not load");
        return;
    }
    page->SetVisible(true);
    FillSectors(*stage.center);
    page->OnDayButton(page->DayButton(0));
    for (int k = 0; k < 10; ++k)
        stage.UpdateAndDrawFrame();
    const int64_t callsBefore = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.UpdateAndDrawFrame();
        ++frames;
    }
    const double n = double(std::max<int64_t>(frames, 1));
    g_frame.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
    g_frame.calls = double(g_drawCalls - callsBefore) / n;
    g_rects = page->RisingRects().size() + page->FallingRects().size();
    state.counters["draw_calls"] = g_frame.calls;
    state.counters["tiles"] = double(page->Tiles().size());
    state.counters["treemap_rects"] = double(g_rects);
    NoteOneCallFloor(state, "Industry/Frame", [&] { stage.UpdateAndDrawFrame(); });
    page->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_IndustryFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    const bool met = ReportGoal("Industry/Frame with " + std::to_string(g_sectors) + " sectors (" +
                                    std::to_string(g_rects) + " treemap tiles) and the ranking list",
                                g_frame.ms, kGoalMs, g_frame.calls);
    return BenchExitStatus(!met);
}
