// The tile grid page on its shipped layout with a real GL display.
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "net/RealtimeStockStore.h"
#include "screens/ScreenBench.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "support/QuoteFeed.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times a watchlist grid page on a real display: frames drawn while quotes keep arriving, and the
// first frame after a change of group. Each benchmark builds its own world, which loads a group of
// 8 and one of 50 stocks, and must find it ready before showing a group.
struct BlockWorld {
    ScreenBenchStage stage;
    std::unique_ptr<Profile> profile;
    ViewBlockUI* page { nullptr };
    std::vector<std::string> codes;
    bool ready { false };

    BlockWorld()
    {
        if (!stage.Open("/tmp/vc-block-bench-XXXXXX"))
            return;
        profile = std::make_unique<Profile>(stage.documents + "/");
        // A borrowed pointer: the destructor clears it while the profile still lives, since
        // members go only after its body.
        Profile::Current = profile.get();
        // Fifty listed stocks of the shipped table, each with a quote.
        codes = { "1101", "1102", "1103", "1104", "1108", "1109", "1110", "1201", "1203", "1210", "1215", "1216", "1217", "1218", "1219", "1225", "1227", "1229", "1231", "1232", "1233", "1234", "1301", "1303", "1304", "1305", "1307", "1308", "1309", "1310", "1312", "1313", "1314", "1326", "1402", "1409", "1434", "1440", "1444", "1447", "1503", "1504", "1513", "1514", "1519", "1522", "1536", "1560", "1565", "1590" };
        std::vector<WatchlistGroupText> groups = { { "八檔", "8", {} }, { "五十檔", "50", codes } };
        // The small group repeats the first 8 codes of the large one.
        groups[0].codes.assign(codes.begin(), codes.begin() + 8);
        stage.center->LoadStockPool(WriteWatchlistTexts(groups).kept);
        page = new ViewBlockUI();
        if (!page->Create(false))
            return;
        page->SetCenter(stage.center.get());
        page->SetVisible(true);
        // Exactly two groups, so that indices 0 and 1 are valid in Show, which checks no bounds.
        ready = page->GroupItems().size() == 2;
    }
    ~BlockWorld()
    {
        // Null when the stage failed to open.
        if (page)
            page->Release();
        stage.manager.reset();
        Profile::Current = nullptr;
    }
    void Show(size_t group)
    {
        page->ShowGroup(page->GroupItems()[group].get());
    }
    void Quotes(int tick)
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            char match[96];
            // The price moves at every tick and stays within 100 to 106: stock 0 gets 101.00 at
            // tick 1, 106.00 at tick 6 and 100.00 at tick 7.
            std::snprintf(match, sizeof match, "%.2f,1,%d,100,20240506100000,0,0", 100.0 + (tick + int(i)) % 7,
                          1000 + tick);
            FeedQuoteThroughStore(codes[i], match, "110,90,100");
        }
    }
    // A whole frame as the other screens' benchmarks time it: cleared,
    // moved on one 60 Hz step, drawn and finished on the GPU.
    void Frame() { stage.UpdateAndDrawFrame(); }
};

void BM_GridFrameWithQuotes(benchmark::State& state)
{
    BlockWorld world;
    if (!world.ready) {
        // The reported error also makes the program exit with 1.
        state.SkipWithError(("no grid: " + world.stage.error).c_str());
        return;
    }
    world.Show(size_t(state.range(0)));
    int tick = 0;
    int64_t frames = 0;
    // Taken after Show, so calls made while setting up stay out of the average.
    const int64_t before = g_drawCalls;
    for (auto _ : state) {
        // All 50 stocks are fed inside the timed loop, even when the group of 8 is shown.
        world.Quotes(++tick);
        world.Frame();
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
    state.counters["tiles"] = double(world.page->Tiles().size());
}
// 0: the group of 8; 1: the group of 50.
BENCHMARK(BM_GridFrameWithQuotes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GroupSwitchToFirstFrame(benchmark::State& state)
{
    BlockWorld world;
    if (!world.ready) {
        state.SkipWithError(("no grid: " + world.stage.error).c_str());
        return;
    }
    size_t group = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1, so every iteration really switches, and the mean covers both directions.
        group = 1 - group;
        world.Show(group);
        world.Frame();
    }
}
BENCHMARK(BM_GroupSwitchToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
