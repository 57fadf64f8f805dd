// The report screen on its shipped layout with a real GL display (run under
// xvfb-run): the build pass over 999 records per list, and one wheel step
// (the kind's writers) over 999 rows.
#include "screens/ScreenBench.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/report/AnalyseReportUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr const char* kBenchCode = "2330";
constexpr size_t kRecords = 999;

class ReportBenchPage : public ViewPageframeUI {
public:
    void SetCode(const std::string& code) { m_currentCode = code; }
};

// The records are left as constructed, without dates or figures, so the build pass is measured on
// the number of records rather than on varied content. The key is set after the list is filled.
template<typename Record>
void Fill(RecordList<Record>& list)
{
    list.Clear();
    for (size_t i = 0; i < kRecords; ++i)
        list.Prepend(MakeRef<Record>().Detach());
    list.SetKey(kBenchCode);
}

// Both benchmarks share one world. ready turns true only after the stage is open, the screen is
// created and every list is filled.
struct ReportWorld {
    ScreenBenchStage stage;
    ReportBenchPage page;
    AnalyseReportUI* report { nullptr };
    bool ready { false };

    ReportWorld()
    {
        if (!stage.Open("/tmp/vc-report-bench-XXXXXX"))
            return;
        page.SetCode(kBenchCode);
        report = new AnalyseReportUI(&page);
        if (!report->Create(false))
            return;
        report->Resize(1440, 734);
        GameCenter& c = *stage.center;
        Fill(c.dailyKLine);
        Fill(c.weeklyKLine);
        Fill(c.monthlyKLine);
        Fill(c.performance);
        Fill(c.performanceSums);
        Fill(c.seasonDividends);
        Fill(c.monthlyRevenues);
        Fill(c.capitalExpenditures);
        Fill(c.basics);
        ready = true;
    }
    // This body runs before the members are destroyed, so the screen is released while the page
    // and stage it was built on still exist. The null checks cover a world whose Open failed.
    ~ReportWorld()
    {
        if (report)
            report->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
};

ReportWorld& World()
{
    static ReportWorld world;
    return world;
}

void BM_BuildAllRows(benchmark::State& state)
{
    ReportWorld& world = World();
    if (!world.ready) {
        // The stage's own error is shown if it has one; the fixed text covers a failure that left
        // it empty.
        state.SkipWithError(world.stage.error.empty() ? "the screen did not load" : world.stage.error.c_str());
        return;
    }
    for (auto _ : state)
        world.report->BuildAllRows();
}
BENCHMARK(BM_BuildAllRows)->Unit(benchmark::kMillisecond);

void BM_WheelStep(benchmark::State& state)
{
    ReportWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("the screen did not load");
        return;
    }
    AnalyseReportUI& report = *world.report;
    report.ShowKind(report.kindStrip[4].button);
    // The rows are replaced after ShowKind and before RefreshChartWindows, so the windows are
    // refreshed against these 999 rows.
    report.kind4LeftRows.assign(kRecords, SeriesRow {});
    // Values spread over 0 to 499: row 20, column 3 gives 740 + 33 = 773, so 273. As 37 shares no
    // factor with 500, a column repeats only after 500 rows.
    for (size_t i = 0; i < kRecords; ++i)
        for (int k = 0; k < SeriesRow::kValues; ++k)
            report.kind4LeftRows[i].value[k] = double((i * 37 + size_t(k) * 11) % 500);
    report.RefreshChartWindows();
    VisualComponent* panel = report.Control("ChartLPanel0");
    float delta = -1;
    for (auto _ : state) {
        report.OnRegionWheel(panel, 0, 0, delta);
        // Turning round at either end, 999 periods or 5, keeps the wheel sweeping back and forth,
        // so the steps don't all land on a window that can no longer change.
        if (report.visiblePeriods[0] >= int32_t(kRecords) || report.visiblePeriods[0] <= 5)
            delta = -delta;
    }
}
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
