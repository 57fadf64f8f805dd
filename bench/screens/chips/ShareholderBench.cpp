// The shareholding page on its shipped layout with a real GL display (run
// under xvfb-run):
// - one frame of page 0 with 999 weeks, the newest 45 in view (cursor on
//   and off) and then all 999 with the cursor on (goal: 6 ms), GL draw
//   calls counted;
// - one frame of page 0 whose weekly list holds 2,000 rows against one of
//   50 rows (the list draws the rows in view only: within noise).
#include "screens/ScreenBench.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "screens/chips/AnalyseShareholderUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ChartPalette.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kBenchCode = "2330";

class ShareBenchPage : public ViewPageframeUI {
public:
    void SetCode(const std::string& code) { m_currentCode = code; }
};

// `weeks` weeks of bars, distributions and insiders, one a week back from
// 2026-12-11 (a Friday), on day numbers so that any count keeps real dates.
void FillShareholding(GameCenter& center, int weeks)
{
    center.weeklyKLine.Clear();
    center.shareHoldingDistributions.Clear();
    center.supervisors.Clear();
    // Days since 1970-01-01 of 2026-12-11.
    const int64_t newest = 20798;
    for (int w = weeks - 1; w >= 0; --w) {
        // civil date from day number (oldest first)
        int64_t z = newest - 7 * int64_t(w) + 719468;
        const int64_t era = z / 146097, doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        const int d = int(doy - (153 * mp + 2) / 5 + 1), m = int(mp < 10 ? mp + 3 : mp - 9);
        const int y = int(yoe + era * 400 + (m <= 2));
        char date[40];
        std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, d);
        const float t = float(weeks - w);
        const float close = 500 + 100 * std::sin(t / 13);
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->open = close - 3;
        bar->close = close;
        bar->high = close + 8;
        bar->low = close - 9;
        center.weeklyKLine.Add(bar.Detach()); // oldest first, as the data center keeps them
        auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
        row->cell0 = date;
        row->cell3 = 0;
        row->cell4 = 25932500;
        for (int k = 0; k < kShareholdingLevels; ++k) {
            const float shares = 25932500.0f / kShareholdingLevels * (1 + 0.1f * std::sin(t / 5 + float(k)));
            row->levels[k][0] = shares / float(1 + k);
            row->levels[k][1] = shares;
            row->levels[k][2] = shares * 100 / 25932500.0f;
            row->cell3 += int32_t(row->levels[k][0]);
        }
        center.shareHoldingDistributions.Prepend(row.Detach());
        auto insiders = MakeRef<GameCenter::SupervisorData>();
        insiders->date = date;
        insiders->cell2 = 1680000;
        insiders->cell3 = 410000;
        insiders->cell4 = 220000;
        insiders->cell5 = 25932500;
        center.supervisors.Add(insiders);
    }
    center.weeklyKLine.SetKey(kBenchCode);
    center.shareHoldingDistributions.SetKey(kBenchCode);
    center.supervisors.SetKey(kBenchCode);
}

struct ShareWorld {
    ScreenBenchStage stage;
    ShareBenchPage page;
    AnalyseShareholderUI* share { nullptr };
    bool ready { false };

    ShareWorld()
    {
        if (!stage.Open("/tmp/vc-share-bench-XXXXXX"))
            return;
        ChartPalette::Instance().Load();
        page.SetCode(kBenchCode);
        share = new AnalyseShareholderUI(&page);
        if (!share->Create(false))
            return;
        share->Resize(1440, 734);
        share->SetVisible(true);
        ready = true;
    }
    ~ShareWorld()
    {
        if (share)
            share->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
    void Show(int weeks, int visible, bool cursor)
    {
        FillShareholding(*stage.center, weeks);
        share->chain.Stop();
        share->visibleWeeks = visible;
        share->BuildWeekRows();
        share->SelectPage(share->Control("PageButton0"));
        share->cursorOn = false;
        if (cursor)
            if (VisualComponent* chart = share->Control("RatioPanel"))
                share->OnChartDoubleClick(chart, chart->Width / 2, 4);
        share->Update(0);
    }
    void Frame() { stage.DrawFrame(); }
};

ShareWorld& TheShareWorld()
{
    static ShareWorld world;
    return world;
}

void Run(benchmark::State& state, int weeks, int visible, bool cursor)
{
    ShareWorld& world = TheShareWorld();
    if (!world.ready) {
        state.SkipWithError(world.stage.error.empty() ? "no layout" : world.stage.error.c_str());
        return;
    }
    world.Show(weeks, visible, cursor);
    world.Frame(); // every label text once
    TimeFrames(state, [&] { world.Frame(); });
    state.counters["weeks"] = double(world.share->Weeks().size());
    state.counters["visible"] = double(world.share->visibleWeeks);
}

void ShareholdingPage0(benchmark::State& state)
{
    Run(state, 999, int(state.range(0)), state.range(1) != 0);
}
BENCHMARK(ShareholdingPage0)
    ->Args({ AnalyseShareholderUI::kDefaultWeeks, 1 })
    ->Args({ AnalyseShareholderUI::kDefaultWeeks, 0 })
    ->Args({ 999, 1 })
    ->Unit(benchmark::kMillisecond);

// The weekly list at 50 and 2,000 rows, 45 weeks in view.
void ShareholdingListRows(benchmark::State& state)
{
    Run(state, int(state.range(0)) + 1, AnalyseShareholderUI::kDefaultWeeks, false);
}
BENCHMARK(ShareholdingListRows)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
