// One frame (update and draw) of the group editor with its open group
// holding 50 and 2,000 codes, on its shipped layout and a real GL display.
// Goal: the long group no dearer than the short one (both lists draw only
// the rows in view); GL draw calls are counted and reported.
#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "screens/ScreenBench.h"
#include "screens/watchlist/GroupEditUI.h"
#include "screens/watchlist/GroupWriter.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// Timing noise allowed between the two group sizes.
constexpr double kGroupSlack = 1.25;

ScreenBenchStage& Stage() { return SharedBenchStage("/tmp/vc-groupedit-bench-XXXXXX"); }

void Frame(ScreenBenchStage& stage) { stage.UpdateAndDrawFrame(); }

std::map<int64_t, MeasuredFrame> g_measured;

// `count` codes of the stock table, repeating when it holds fewer.
std::vector<std::string> TableCodes(size_t count)
{
    std::vector<std::string> listed;
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next())
        listed.push_back(static_cast<StockPreset*>(record)->StockNo);
    std::vector<std::string> codes;
    while (!listed.empty() && codes.size() < count)
        codes.push_back(listed[codes.size() % listed.size()]);
    return codes;
}

void BM_GroupEditFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    const size_t count = size_t(state.range(0));
    stage.center->LoadStockPool(WriteWatchlistTexts({ { "Long", "1", TableCodes(count) },
                                                      { "Other", "2", TableCodes(10) } })
                                    .kept);
    auto* editor = new GroupEditUI();
    if (!editor->Create(false)) {
        state.SkipWithError("groupeditui.xml did not load");
        return;
    }
    editor->SetCenter(stage.center.get());
    editor->SetOpenGroupId("1");
    editor->SetVisible(true);
    if (!editor->OpenRow() || editor->OpenRow()->stocks.size() != count) {
        state.SkipWithError("the group did not open with every code");
        editor->Release();
        return;
    }
    // The glyphs and pictures are cached in the first frames; the steady
    // frame is timed.
    for (int i = 0; i < 30; ++i)
        Frame(stage);
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Frame(stage);
        ++frames;
    }
    MeasuredFrame& m = g_measured[state.range(0)];
    m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           double(std::max<int64_t>(frames, 1));
    m.calls = double(g_drawCalls - calls) / double(std::max<int64_t>(frames, 1));
    state.counters["draw_calls"] = m.calls;
    state.counters["codes"] = double(count);
    editor->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_GroupEditFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    if (g_measured.count(50) && g_measured.count(2000)) {
        const MeasuredFrame& a = g_measured[50];
        const MeasuredFrame& b = g_measured[2000];
        const bool met = b.ms <= a.ms * kGroupSlack;
        failed += !met;
        std::printf("GroupEdit/Frame with a group of 2000 codes against 50: %.3f ms and %.3f ms (%.0f and %.0f GL "
                    "draw calls): %s\n",
                    b.ms, a.ms, b.calls, a.calls, met ? "met" : "MISSED");
    }
    return BenchExitStatus(failed > 0);
}
