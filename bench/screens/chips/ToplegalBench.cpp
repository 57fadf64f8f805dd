// The main frame's institutional-investor pages on their shipped layouts
// with a real GL display (run under xvfb-run):
// - the ranking page's four lists of 100 rows with 2,000 quote messages a
//   second: one frame's subscription pass and quote refreshes (goal: under
//   1 ms);
// - one frame of the ranking page drawn (goal: 6 ms), GL draw calls counted,
//   at 50 and at 2,000 rows a list (the second within noise of the first:
//   only the rows in view are drawn);
// - one frame of the futures chips page, 60 days and the cursor on.
#include "screens/ScreenBench.h"

#include "screens/chips/ToplegalChipsSample.h"
#include "screens/chips/TopLegalSample.h"

#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalChipsUI.h"
#include "ui/ChartPalette.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kQuotesPerSecond = 2000;
constexpr int kFramesPerSecond = 60;

struct ToplegalWorld {
    ScreenBenchStage stage;
    TopLegalUI* ranking { nullptr };
    ToplegalChipsUI* chips { nullptr };
    bool ready { false };

    ToplegalWorld()
    {
        if (!stage.Open("/tmp/vc-toplegal-bench-XXXXXX"))
            return;
        ChartPalette::Instance().Load();
        ranking = new TopLegalUI(0, 0);
        chips = new ToplegalChipsUI();
        if (!ranking->Create(false) || !chips->Create(false))
            return;
        for (CustomUI* screen : { static_cast<CustomUI*>(ranking), static_cast<CustomUI*>(chips) }) {
            screen->Resize(1920, 832);
            screen->SetVisible(false);
        }
        ready = true;
    }
    ~ToplegalWorld()
    {
        for (CustomUI* screen : { static_cast<CustomUI*>(ranking), static_cast<CustomUI*>(chips) })
            if (screen)
                screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    // The ranking page with `rows` rows a list, every row drawn once and
    // holding a subscription id, with a live quote.
    void ShowRanking(size_t rows)
    {
        chips->SetVisible(false);
        ranking->SetVisible(true);
        ranking->Update(0); // the first update starts the page (and empties the table)
        FillTopLegalSample(*stage.center, rows);
        // The stock table has fewer listed codes than a long list: the
        // codes come round again.
        for (auto& slot : stage.center->legalRankings.slots) {
            const size_t pairs = slot.rows.size();
            for (size_t i = 0; pairs > 0 && slot.rows.size() < 2 * rows; i += 2) {
                slot.rows.push_back(slot.rows[i % pairs]);
                slot.rows.push_back(slot.rows[(i + 1) % pairs]);
            }
        }
        ranking->BuildRankingLists();
        Frame();
        for (int32_t k = TopLegalUI::ForeignList; k <= TopLegalUI::TotalList; ++k)
            for (auto& row : ranking->MutableList(k)) {
                row->drawn = true;
                row->subscriptionId = "sub-" + row->code;
            }
    }
    void ShowChips()
    {
        ranking->SetVisible(false);
        chips->SetVisible(true);
        FillToplegalChipsSample(*stage.center, 60);
        chips->RebuildRetail();
        chips->RebuildPer();
        for (int32_t list = 0; list < GameCenter::kMarketCorporateSeriesCount; ++list)
            chips->RebuildGroupSeries(list);
        if (VisualComponent* panel = chips->Control("RetailPanel"))
            chips->OnChartDoubleClick(0, panel->Width / 2, 10);
    }
    void Frame() { stage.DrawFrame(); }
};

ToplegalWorld& TheWorld()
{
    static ToplegalWorld world;
    return world;
}

bool Ready(benchmark::State& state)
{
    ToplegalWorld& world = TheWorld();
    if (!world.ready)
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
    return world.ready;
}

// One frame's share of the feed: the subscription pass over every row and
// 2,000 / 60 quote messages, each refreshing the rows of its symbol.
void RankingQuotePass(benchmark::State& state)
{
    if (!Ready(state))
        return;
    ToplegalWorld& world = TheWorld();
    world.ShowRanking(100);
    std::vector<std::string> ids;
    for (const auto& row : world.ranking->List(TopLegalUI::ForeignList))
        ids.push_back(row->subscriptionId);
    if (ids.empty()) {
        state.SkipWithError("no rows");
        return;
    }
    const size_t perFrame = kQuotesPerSecond / kFramesPerSecond;
    size_t next = 0;
    for (auto _ : state) {
        world.ranking->SubscribeRows(1.0f / kFramesPerSecond);
        for (size_t i = 0; i < perFrame; ++i)
            world.ranking->OnQuote(ids[next++ % ids.size()]);
    }
    size_t rows = 0;
    for (int32_t k = TopLegalUI::ForeignList; k <= TopLegalUI::TotalList; ++k)
        rows += world.ranking->List(k).size();
    state.counters["rows"] = double(rows);
    state.counters["quotes/frame"] = double(perFrame);
}
BENCHMARK(RankingQuotePass)->Unit(benchmark::kMicrosecond);

void RankingFrame(benchmark::State& state)
{
    if (!Ready(state))
        return;
    ToplegalWorld& world = TheWorld();
    world.ShowRanking(size_t(state.range(0)));
    world.Frame();
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["rows"] = double(world.ranking->List(TopLegalUI::ForeignList).size());
}
BENCHMARK(RankingFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

void ChipsPageFrame(benchmark::State& state)
{
    if (!Ready(state))
        return;
    ToplegalWorld& world = TheWorld();
    world.ShowChips();
    world.Frame();
    TimeFrames(state, [&] { world.Frame(); });
}
BENCHMARK(ChipsPageFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
