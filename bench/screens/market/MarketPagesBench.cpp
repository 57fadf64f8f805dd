// One frame (update and draw) of the market breadth page and of the market
// calendar page on their shipped layouts, on a real GL display: the breadth
// page with a band of 50 and of 2,000 codes, the calendar with 50 and 2,000
// dates. Goals: a breadth frame under 8 ms, and the long lists and strips
// no dearer than the short ones (the list keeps 50, the strips draw only the
// tabs in view).
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/ScreenBench.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketSample.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr double kBreadthGoalMs = 8;
// Timing noise allowed between the two lengths.
constexpr double kSameCostSlack = 1.25;

time_t PagesBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

std::vector<std::string> BenchCodes(size_t count)
{
    std::vector<std::string> listed;
    for (BasePreset* row = StockPreset::Table().First(nullptr); row; row = StockPreset::Table().Next())
        if (auto* stock = dynamic_cast<StockPreset*>(row); stock && (stock->IsListed == 1 || stock->IsListed == 2))
            listed.push_back(stock->StockNo);
    std::vector<std::string> codes;
    for (size_t i = 0; i < count && !listed.empty(); ++i)
        codes.push_back(listed[i % listed.size()]);
    return codes;
}

struct Result {
    double ms { 0 };
    double calls { 0 };
};
std::map<std::string, std::map<int64_t, Result>> g_results;

// Frames of the page until the state's loop ends; the mean and the draw calls.
template<typename Page>
void Measure(benchmark::State& state, ScreenBenchStage& stage, Page* page, const char* name)
{
    auto frame = [&] { stage.UpdateAndDrawFrame(); };
    frame();
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    Result& r = g_results[name][state.range(0)];
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(frames);
    r.calls = double(g_drawCalls - calls) / double(frames);
    state.counters["draw_calls"] = r.calls;
    page->Release();
    stage.manager->Update(0);
}

void BM_BreadthFrame(benchmark::State& state)
{
    ScreenBenchStage stage;
    if (!stage.Open("/tmp/vc-breadth-bench-XXXXXX")) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(PagesBenchClock);
    stage.center->isTradingDay = true;
    marketsample::FillBands(*stage.center, false, BenchCodes(size_t(state.range(0))));
    auto* page = new RiseFallPageframeUI();
    if (!page->Create(false)) {
        state.SkipWithError("the breadth page's layout did not load");
        return;
    }
    page->SetGroupName("down2");
    page->SetVisible(true);
    if (VisualComponent* trend = page->TrendPanel())
        page->OnDoubleClickTrendPanel(trend, trend->Width / 3);
    Measure(state, stage, page, "Breadth");
}
BENCHMARK(BM_BreadthFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CalendarFrame(benchmark::State& state)
{
    ScreenBenchStage stage;
    if (!stage.Open("/tmp/vc-calendar-bench-XXXXXX")) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    ClockSourceScope clock(PagesBenchClock);
    const std::vector<std::string> codes = BenchCodes(40);
    for (int64_t d = 0; d < state.range(0); ++d) {
        auto row = MakeRef<GameCenter::CalendarData>();
        row->text1 = codes[size_t(d) % codes.size()];
        row->text2 = "event";
        // A date a day from today on: today's date leads in both lengths.
        const time_t noon = time_t(TaiwanEpochSeconds(2024, 5, 6, 12, 0, 0)) + time_t(d) * 86400 + 8 * 3600;
        tm day {};
        gmtime_r(&noon, &day);
        row->text3 = PrintfText("%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        row->kind = int32_t(d % 5);
        stage.center->calendarByDate.Add(row);
    }
    auto* page = new MarketCalendarUI();
    if (!page->Create(false)) {
        state.SkipWithError("the calendar's layout did not load");
        return;
    }
    page->SetVisible(true);
    Measure(state, stage, page, "Calendar");
}
BENCHMARK(BM_CalendarFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    RunSelectedBenchmarks();
    int failed = 0;
    for (const auto& [name, lengths] : g_results) {
        for (const auto& [length, r] : lengths) {
            const bool goal = name == std::string("Breadth");
            const bool met = !goal || r.ms < kBreadthGoalMs;
            failed += !met;
            std::printf("%s/Frame with %lld entries: %.3f ms%s; %.0f GL draw calls a frame\n", name.c_str(),
                        static_cast<long long>(length), r.ms,
                        goal ? (met ? ", goal under 8 ms: met" : ", goal under 8 ms: MISSED") : "", r.calls);
        }
        if (lengths.count(50) && lengths.count(2000)) {
            const bool met = lengths.at(2000).ms <= lengths.at(50).ms * kSameCostSlack;
            failed += !met;
            std::printf("%s/Frame 2000 entries against 50: %.3f ms and %.3f ms: %s\n", name.c_str(),
                        lengths.at(2000).ms, lengths.at(50).ms, met ? "met" : "MISSED");
        }
    }
    return BenchExitStatus(failed > 0);
}
