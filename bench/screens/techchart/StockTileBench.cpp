// The watch-list grid's stock tiles on their shipped layout with a real GL
// display (run under xvfb-run):
// - one tile's rebuild from a 999-bar daily K-bar text (anchor: under 2 ms);
// - the per-frame updates of 50 tiles in 1-minute mode during the session
//   (anchor: under 1 ms a frame);
// - a frame of 12 visible tiles, and of 50 tiles of which 12 are visible
//   (anchor: under 8 ms; the 38 hidden ones cost nothing).
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/glesDisplay.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/ScreenBench.h"
#include "screens/techchart/ViewUnitUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Half past ten is the time of the last of the 90 minute bars and of the quote that TileWorld
// feeds, so the clock, bars and quote agree.
time_t TileBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

constexpr int kTiles = 50;
// The visible tiles are the first 12 of the vector, three rows of four. The benchmarks rely on
// that order when they restore visibility or update only part of the tiles.
constexpr int kVisibleTiles = 12;

// Each bar opens at the previous close and moves by at most 1% along a sine, so the text is the
// same on every run. The minute form starts at 09:01 on a single date; the daily form gives each
// bar its own date.
std::string TileBenchKBars(int count, bool minutes)
{
    std::string text = "{\"kbars\":[";
    double close = 500;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = open * (1 + 0.01 * std::sin(i * 0.3));
        char row[220];
        // Counting from i + 1 labels a bar by the minute it ends: bar 59 is 10:00 and bar 89 is
        // 10:30.
        if (minutes)
            std::snprintf(row, sizeof row, "%s{\"date\":\"20240506\",\"hhmm\":\"%02d%02d\",", i ? "," : "",
                          9 + (i + 1) / 60, (i + 1) % 60);
        else
            std::snprintf(row, sizeof row, "%s{\"date\":\"%04d%02d%02d\",", i ? "," : "", 2020 + i / 250,
                          1 + (i % 250) / 21, 1 + i % 21);
        text += row;
        std::snprintf(row, sizeof row, "\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,\"close\":%.2f,\"volume\":%d}", open,
                      std::max(open, close) + 1, std::min(open, close) - 1, close, 100 + i % 300);
        text += row;
    }
    return text + "]}";
}

class BenchTile : public ViewUnitUI {
public:
    // Takes the id from the tile's stock, so SetStock must have been called first.
    void Subscribed() { m_subscriptionId = "sub-" + Stock()->code; }
};

// Fifty tiles on one stage, shared by the three benchmarks and built by whichever runs first. Each
// benchmark that changes a tile's mode or visibility has to put it back, or the next one measures
// something else. `ready` stays false when the stage or any tile fails to load.
struct TileWorld {
    ScreenBenchStage stage;
    std::unique_ptr<ClockSourceScope> clock;
    // Tiles are given pointers into this vector, so it gets its full size before the first tile
    // and must not grow later.
    std::vector<StockInfo> stocks;
    std::vector<BenchTile*> tiles;
    bool ready { false };

    TileWorld()
    {
        if (!stage.Open("/tmp/vc-tile-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        clock = std::make_unique<ClockSourceScope>(TileBenchClock);
        stocks.resize(kTiles);
        const std::string minuteText = TileBenchKBars(90, true);
        for (int i = 0; i < kTiles; ++i) {
            StockInfo& stock = stocks[size_t(i)];
            stock.code = std::to_string(9000 + i);
            stock.name = "測試" + std::to_string(i);
            FeedQuoteThroughStore(stock.code, "520,1,5000,500,20240506103000,0,0");
            GetRealtimeStockStore().GetOrCreate(stock.code)->SetKBarsText(1, minuteText);
            auto* tile = new BenchTile();
            tile->SetStock(&stock);
            if (!tile->Create(false))
                return;
            tile->Resize(480, 340);
            // Four tiles to a row, each 480 by 340: tile 13 lands at column 1, row 3, which is
            // (480, 1020).
            tile->MoveTo((i % 4) * 480, (i / 4) * 340);
            tile->SetVisible(i < kVisibleTiles);
            tile->Subscribed();
            tile->SelectDateMode(ViewUnitUI::Minute1);
            // Last, because the series depends on the stock, the stored bars and the date mode
            // chosen just above.
            tile->RebuildSeries();
            tiles.push_back(tile);
        }
        ready = true;
    }
    ~TileWorld()
    {
        // Runs before the members are destroyed, so the stocks the tiles point to are still there
        // during the release and the manager's final update.
        for (BenchTile* tile : tiles)
            tile->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
};

TileWorld& TheTileWorld()
{
    static TileWorld world;
    return world;
}

// Rebuilds the first tile alone, in day mode. The 999-bar text is made and stored before the loop,
// so generating it is not timed.
void BM_TileRebuildFrom999Days(benchmark::State& state)
{
    TileWorld& world = TheTileWorld();
    if (!world.ready) {
        state.SkipWithError("no GL display");
        return;
    }
    BenchTile* tile = world.tiles.front();
    GetRealtimeStockStore().GetOrCreate(tile->Stock()->code)->SetDailyKLineText(TileBenchKBars(999, false));
    tile->SelectDateMode(ViewUnitUI::DayMode);
    for (auto _ : state) {
        tile->RebuildSeries();
        benchmark::DoNotOptimize(tile->Bars().size());
    }
    // Back to minute bars, the mode the other two benchmarks expect of every tile.
    tile->SelectDateMode(ViewUnitUI::Minute1);
    tile->RebuildSeries();
}
BENCHMARK(BM_TileRebuildFrom999Days)->Unit(benchmark::kMillisecond);

void BM_FiftyTileUpdates(benchmark::State& state)
{
    TileWorld& world = TheTileWorld();
    if (!world.ready) {
        state.SkipWithError("no GL display");
        return;
    }
    // All 50 are shown for this run, so that no update is skipped for a hidden tile; the loop at
    // the end hides tiles 12 to 49 again.
    for (BenchTile* tile : world.tiles)
        tile->SetVisible(true);
    for (auto _ : state)
        for (BenchTile* tile : world.tiles)
            tile->Update(1.0f / 60);
    for (int i = 0; i < kTiles; ++i)
        world.tiles[size_t(i)]->SetVisible(i < kVisibleTiles);
}
BENCHMARK(BM_FiftyTileUpdates)->Unit(benchmark::kMillisecond);

void BM_FrameOfTiles(benchmark::State& state)
{
    TileWorld& world = TheTileWorld();
    if (!world.ready) {
        state.SkipWithError("no GL display");
        return;
    }
    // A frame: every existing tile's update, then the drawing. Argument 0:
    // only the 12 visible tiles exist; 1: all 50, 12 of them visible.
    const int existing = state.range(0) != 0 ? kTiles : kVisibleTiles;
    // Set again here so the frame does not depend on which benchmark ran before. With argument 0
    // the hidden tiles stay in place and only their updates are left out; the draw call is the
    // same for both arguments.
    for (int i = 0; i < kTiles; ++i)
        world.tiles[size_t(i)]->SetVisible(i < kVisibleTiles);
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        ++frames;
        for (int i = 0; i < existing; ++i)
            world.tiles[size_t(i)]->Update(1.0f / 60);
        world.stage.display->Clear(0xFF000000);
        world.stage.display->BeginFrame();
        world.stage.manager->Draw();
        world.stage.display->EndFrame();
        glFinish(); // the frame is timed until its pixels are drawn
    }
    // Average over the run, from the difference of a running total; 0 when no frame was drawn,
    // which avoids a division by zero.
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
}
BENCHMARK(BM_FrameOfTiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
