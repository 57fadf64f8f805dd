// One frame of the market overview (update and draw) on its shipped layout
// with the sample content of the pictures, on a real GL display: with 50
// and with 2,000 stock-futures rows. Goals: under 8 ms a frame, and the long
// list no dearer than the short one (the list draws only its visible rows).
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/glesDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketSample.h"
#include "screens/market/MarketUI.h"
#include "support/MediaTables.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr double kFrameGoalMs = 8;
// Timing noise allowed between the two list lengths.
constexpr double kSameCostSlack = 1.25;

time_t BenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

// Everything one frame needs, built once. `ready` turns true only at the last step, so an early
// return leaves it false and the members after that point null or empty, which the destructor has
// to allow for.
struct World {
    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    MarketUI* view { nullptr };
    std::string documents;
    bool ready { false };

    World()
    {
        ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
        if (!ctx)
            return;
        display = std::make_unique<glesDisplay>();
        if (!display->Init())
            return;
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/vc-market-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        // Set only once the directory exists; the destructor takes an empty path to mean there is
        // nothing to remove.
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        LoadMediaStringTable();
        SetTextLanguage(1);
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        center->isTradingDay = true;
        // Hands over a plain pointer while World keeps the ownership, so the destructor has to
        // reset it before `center` goes.
        MainFrameUI::SetDataCenter(center.get());
        view = new MarketUI();
        if (!view->Create(false))
            return;
        view->SetVisible(true);
        ready = true;
    }
    ~World()
    {
        // The view is released first, then the manager gets one more pass. Both happen while the
        // center and the display still exist, because members are destroyed only after this body.
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
    // Each frame advances the interface by a fixed 16 ms, whatever time it really took, so the
    // work does not depend on the machine's speed.
    void Frame()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        manager->Update(0.016f);
        manager->Draw();
        display->EndFrame();
        glFinish(); // the frame is timed until its pixels are drawn
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// Results by number of futures rows, kept for main. The library may call BM_Frame several times
// while it settles the iteration count; each call overwrites the entry, so the last one stands.
std::map<int64_t, double> g_frameMs;
std::map<int64_t, double> g_calls;

void BM_Frame(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    ClockSourceScope clock(BenchClock);
    // The world is shared by both row counts, so the content is filled in again on each call.
    marketsample::Fill(*world.view, *world.center, false, size_t(state.range(0)));
    // One frame is drawn before the counter and the clock are read, which keeps the first-time
    // cost of new content out of the mean.
    world.Frame();
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(frames);
    g_frameMs[state.range(0)] = ms;
    // g_drawCalls is a running total, so the difference is divided by the frames: a rise of 3,000
    // over 10 frames gives 300.
    g_calls[state.range(0)] = double(g_drawCalls - calls) / double(frames);
    state.counters["draw_calls"] = g_calls[state.range(0)];
    state.counters["futures_rows"] = double(world.view->FuturesRows().size());
}
BENCHMARK(BM_Frame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    for (const auto& [rows, ms] : g_frameMs) {
        // Strictly under: a mean of exactly 8 ms counts as missed.
        const bool met = ms < kFrameGoalMs;
        failed += !met;
        std::printf("Market/Frame with %lld futures rows: %.3f ms, goal under %.0f ms: %s; %.0f GL draw calls a frame\n",
                    static_cast<long long>(rows), ms, kFrameGoalMs, met ? "met" : "MISSED", g_calls[rows]);
    }
    // Both lengths must have run, since a filter can leave one out and indexing the map would then
    // insert a zero time. With 4.0 ms for 50 rows, 2,000 rows may take up to 5.0 ms.
    if (g_frameMs.count(50) && g_frameMs.count(2000)) {
        const bool met = g_frameMs[2000] <= g_frameMs[50] * kSameCostSlack;
        failed += !met;
        std::printf("Market/Frame 2000 rows against 50: %.3f ms and %.3f ms: %s\n", g_frameMs[2000], g_frameMs[50],
                    met ? "met" : "MISSED");
    }
    return BenchExitStatus(failed > 0);
}
