#pragma once
// What the benchmarks of the analysis pages share: the stage, the chart
// palette, a page frame showing one stock and the pages made on it at the
// page frame's size, hidden until a benchmark shows one.
#include "screens/ScreenBench.h"

#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ChartPalette.h"

#include <string>
#include <vector>

// A page frame that shows the stock it is given, with no request of its own.
class BenchStockPage : public ViewPageframeUI {
public:
    void SetCode(const std::string& code) { m_currentCode = code; }
};

struct AnalysisBenchStage {
    static constexpr int32_t kPageWidth = 1440;
    static constexpr int32_t kPageHeight = 734;

    ScreenBenchStage stage;
    BenchStockPage page;
    std::vector<CustomUI*> screens; // released at the end, in order

    // Opens the stage and makes one page of each type on the page frame
    // showing `code`, in the order given. False when a part is missing
    // (stage.error says which when it is the stage's).
    template<typename... Screen>
    bool Open(const char* folderPattern, const char* code, Screen*&... made)
    {
        if (!stage.Open(folderPattern))
            return false;
        ChartPalette::Instance().Load();
        page.SetCode(code);
        ((made = new Screen(&page), screens.push_back(made)), ...);
        for (CustomUI* screen : screens)
            if (!screen->Create(false))
                return false;
        for (CustomUI* screen : screens) {
            screen->Resize(kPageWidth, kPageHeight);
            screen->SetVisible(false);
        }
        return true;
    }
    ~AnalysisBenchStage()
    {
        for (CustomUI* screen : screens)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
};

// What the benchmarks of one analysis page share: the stage with the page
// made on it. A world derives from AnalysisBenchWorld<Screen>; its
// constructor opens `bench` with `screen`, fills the data center and sets
// `ready` last.
template<typename Screen>
struct AnalysisBenchWorld {
    AnalysisBenchStage bench;
    Screen* screen { nullptr };
    bool ready { false };
};

// The program's one `World`, made on first use; nullptr, with the benchmark
// skipped, when it could not be made ready.
template<typename World>
World* ReadyBenchWorld(benchmark::State& state)
{
    static World world;
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    return &world;
}

// The screen of the program's one `World`, as ReadyBenchWorld.
template<typename World>
auto* ReadyBenchScreen(benchmark::State& state)
{
    World* world = ReadyBenchWorld<World>(state);
    return world ? world->screen : nullptr;
}
