// The main-force page on its shipped layout with a real GL display (run
// under xvfb-run):
// - one frame with 2,000 days in the window, every series on and the
//   cursor on (anchor: 6 ms), GL draw calls counted;
// - one frame per pointer move with the cursor on: the info boxes are
//   rebuilt once per move, never more;
// - one frame with the day list at 50 and at 2,000 days (the longer list
//   must cost no more).
#include "screens/ScreenBench.h"

#include "graphics/controls/VCListBox.h"
#include "screens/analysis/MainForceScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

class MainForceBenchPage : public ViewPageframeUI {
public:
    void Choose() { m_currentCode = "2330"; }
};

struct MainForceWorld {
    ScreenBenchStage stage;
    MainForceBenchPage page;
    AnalyseMainforceUI* screen { nullptr };
    bool ready { false };

    MainForceWorld()
    {
        if (!stage.Open("/tmp/vc-mainforce-bench-XXXXXX"))
            return;
        page.Choose();
        screen = new AnalyseMainforceUI(&page);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 734);
        screen->SetVisible(true);
        ready = true;
    }
    ~MainForceWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    void Fill(int n)
    {
        screen->days.assign(size_t(n), MainforceDay());
        std::vector<std::string> items;
        for (int i = 0; i < n; ++i) {
            MainforceDay& d = screen->days[size_t(i)];
            char text[16];
            std::snprintf(text, sizeof text, "%02d/%02d", 1 + (i / 20) % 12, 1 + i % 20);
            d.dayLabel = text;
            d.axisLabel = i % 20 == 0 ? "01" : "";
            d.close = 600 + float(std::sin(i * 0.05) * 40);
            d.creditValue = int32_t(std::sin(i * 0.3) * 2000);
            d.selfValue = int32_t(std::cos(i * 0.2) * 800);
            d.foreignValue1 = 70 + float(std::sin(i * 0.01));
            d.foreignValue2 = 71 + float(std::cos(i * 0.02));
            for (const char* t : { static_cast<const char*>(text), "1200", "-300", "70.50", "71.20" })
                items.push_back(t);
        }
        screen->DataList()->SetItems(items);
        screen->visibleCount = n;
        screen->slotWidth = float(screen->Control("ForienerPanel")->Width) / float(n);
        screen->Rescale();
        screen->cursorMode = false;
        screen->OnChartDoubleClick(300, 40);
    }
    void Frame() { stage.DrawFrame(); }
};

MainForceWorld& World()
{
    static MainForceWorld world;
    return world;
}

void WholeFrame(benchmark::State& state)
{
    MainForceWorld& world = World();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.Fill(2000);
    TimeFrames(state, [&] { world.Frame(); });
}
BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond);

void PointerMoveFrame(benchmark::State& state)
{
    MainForceWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no layout");
        return;
    }
    world.Fill(2000);
    const int32_t builds = world.screen->viewerBuilds;
    int64_t frames = 0;
    for (auto _ : state) {
        world.screen->OnChartMouseMove(int32_t(frames % 900), 40);
        world.Frame();
        ++frames;
    }
    // Three boxes per move at most.
    state.counters["rebuilds/frame"] =
        double(world.screen->viewerBuilds - builds) / 3.0 / double(std::max<int64_t>(1, frames));
}
BENCHMARK(PointerMoveFrame)->Unit(benchmark::kMillisecond);

void DayListFrame(benchmark::State& state)
{
    MainForceWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no layout");
        return;
    }
    world.Fill(int(state.range(0)));
    // The charts keep a 45-day window: only the list grows.
    world.screen->visibleCount = 45;
    world.screen->slotWidth = float(world.screen->Control("ForienerPanel")->Width) / 45.0f;
    world.screen->Rescale();
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(DayListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
