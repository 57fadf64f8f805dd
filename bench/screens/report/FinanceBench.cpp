// The statement screen on its shipped layout with a real GL display (run
// under xvfb-run): one frame of the statement table with 50 and with 2,000
// rows of 20 periods each; the painter skips rows outside the panel, so the
// two should be within noise of each other.
#include "screens/ScreenBench.h"

#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/report/AnalyseFinanceUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

class FinanceBenchPage : public ViewPageframeUI {
public:
    void SetCode(const std::string& code) { m_currentCode = code; }
};

struct FinanceWorld {
    ScreenBenchStage stage;
    FinanceBenchPage page;
    AnalyseFinanceUI* screen { nullptr };
    bool ready { false };

    FinanceWorld()
    {
        if (!stage.Open("/tmp/vc-finance-bench-XXXXXX"))
            return;
        page.SetCode("2330");
        screen = new AnalyseFinanceUI(&page);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 734);
        ready = true;
    }
    ~FinanceWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    void Rows(size_t count)
    {
        screen->rows.clear();
        for (size_t r = 0; r < count; ++r) {
            auto row = std::make_unique<StatementRow>();
            row->name = "Row " + std::to_string(r);
            row->code = 151;
            for (size_t k = 0; k < 20; ++k) {
                row->periodCodes.push_back(int32_t(202404 - (k / 4) * 100 - (k % 4)));
                row->values.push_back(StatementValue { double(r * 31 + k * 7) - 300.0, 0, false, false });
            }
            screen->rows.push_back(std::move(row));
        }
        screen->currentFunction = 0;
        screen->currentType = 0;
        screen->LayoutRows();
    }
};

FinanceWorld& World()
{
    static FinanceWorld world;
    return world;
}

void BM_TableFrame(benchmark::State& state)
{
    FinanceWorld& world = World();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "the screen did not load" : world.stage.error.c_str());
        return;
    }
    world.Rows(size_t(state.range(0)));
    VisualComponent* panel = world.screen->Control("ListPanel0");
    for (auto _ : state)
        world.screen->PaintListPanel(panel);
}
BENCHMARK(BM_TableFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
