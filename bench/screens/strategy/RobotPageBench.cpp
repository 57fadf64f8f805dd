// The robot page at the design size on its shipped layout ("aipageframeui.xml"):
// the group grid with every long group ticked and the stock list holding 50
// or 2,000 rows of the shipped stock table's stocks, each tagged with the
// groups that picked it. One frame is the UI manager's update and draw of
// the whole page, finished with glFinish. Goal: the 2,000-row frame costs no
// more than the 50-row one (the list draws and updates only the rows in
// view); both are printed with the draw calls a frame takes.
#include "engine/tables/StockPreset.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The longer frame may cost this much more than the shorter one (timing
// noise of a shared machine), and still count as the same.
constexpr double kSameCostMargin = 1.25;
constexpr int kWarmFrames = 20;

struct RobotBench {
    ScreenBenchStage stage;
    AIPageframeUI* page { nullptr };
    std::vector<std::string> codes;
    bool ready { false };

    RobotBench()
    {
        if (!stage.Open("/tmp/vc-robot-bench-XXXXXX"))
            return;
        for (BasePreset* r = StockPreset::Table().First(nullptr); r; r = StockPreset::Table().Next())
            if (auto* stock = dynamic_cast<StockPreset*>(r); stock && stock->IsListed >= 1 && stock->IsListed <= 2)
                codes.push_back(stock->StockNo);
        page = new AIPageframeUI();
        if (codes.empty() || !page->Create(true))
            return;
        page->SetVisible(true);
        ready = true;
    }
    ~RobotBench()
    {
        if (page)
            page->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    // The list with `rows` rows, the first codes tagged by two groups.
    void Fill(int rows)
    {
        ViewStockUI* list = page->GetStockList();
        list->Clear();
        std::vector<std::string> first(codes.begin(), codes.begin() + std::min<size_t>(codes.size(), 20));
        list->AddTaggedStocks(AIPageframeUI::LongSide, AIPageframeUI::SectorMoneyFlowLong, first);
        list->AddTaggedStocks(AIPageframeUI::LongSide, AIPageframeUI::TaiexLong, first);
        for (int i = int(list->Rows().size()); i < rows; ++i)
            if (MyStockInfo* row = list->AddStock(codes[size_t(i) % codes.size()], i, false)) {
                row->listKind = AIPageframeUI::LongSide;
                row->tagTextIds.push_back(AIPageframeUI::StrongStocks);
                row->tagTexts.push_back(GetText(AIPageframeUI::StrongStocks));
            }
        list->ShowFiveFilterButtons();
        // The first frames lay the texts out and make the page's GL state.
        for (int i = 0; i < kWarmFrames; ++i)
            Frame();
    }
    void Frame()
    {
        stage.display->Clear(0xFF000000);
        stage.display->BeginFrame();
        stage.manager->Update(1.0f / 60);
        stage.manager->Draw();
        stage.display->EndFrame();
        glFinish();
    }
};

RobotBench& TheBench()
{
    static RobotBench bench;
    return bench;
}

std::map<int64_t, double> g_meanMs;
std::map<int64_t, double> g_drawCallsPerFrame;

void BM_RobotPageFrame(benchmark::State& state)
{
    RobotBench& b = TheBench();
    if (!b.ready) {
        state.SkipWithError(b.stage.error.empty() ? "the robot page did not load" : b.stage.error.c_str());
        return;
    }
    const int64_t rows = state.range(0);
    b.Fill(int(rows));
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        b.Frame();
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_meanMs[rows] = frames ? ms / double(frames) : 0;
    g_drawCallsPerFrame[rows] = frames ? double(g_drawCalls - calls) / double(frames) : 0;
    state.counters["rows"] = double(b.page->GetStockList()->Rows().size());
    state.counters["draw_calls"] = g_drawCallsPerFrame[rows];
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("RobotPage/Frame", BM_RobotPageFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    if (g_meanMs.count(50) && g_meanMs.count(2000)) {
        const double shortMs = g_meanMs[50], longMs = g_meanMs[2000];
        std::printf("RobotPage/Frame: 50 rows %.2f ms (%.0f draw calls), 2000 rows %.2f ms (%.0f draw calls); "
                    "goal: 2000 rows cost what 50 cost: %s\n",
                    shortMs, g_drawCallsPerFrame[50], longMs, g_drawCallsPerFrame[2000],
                    longMs <= shortMs * kSameCostMargin ? "met" : "missed");
    }
    return BenchExitStatus();
}
