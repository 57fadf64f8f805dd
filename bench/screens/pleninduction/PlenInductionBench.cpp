// The Plen induction screen's data side, on its shipped layout with a real
// GL display, for 2330 on a page frame:
// - BuildBarArray of 999 daily bars joined with the institutional, indicator
//   and both partner comparison rows, the high/low marks and every
//   indicator, the screen's own values included (goal: under 15 ms);
// - the page frame's quote message (22) moving today's bar, which
//   recomputes the last bar only (goal: under 50 us);
// - one frame zoomed out to 2,000 bars with both indicator halves (KD over
//   RSI) and the three lower panels (MACD, KD, DMI), GL draw calls counted
//   (goal: at most 6 ms, under 80 draw calls);
// - the crosshair moved to a new bar: the title and the shown legends
//   rebuilt (goal: under 2 ms);
// - a frame of the signal list (view 0) with 50 and with 2,000 rows: only the
//   rows in view are drawn, so both cost the same.
#include "screens/AnalysisBench.h"
#include "support/QuoteFeed.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "ui/UIMessage.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBenchDays = 999;

time_t PlenBenchClock() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

struct PlenInductionWorld : AnalysisBenchWorld<AnalysePlenInductionUI> {
    PlenInductionWorld()
    {
        SetClockSource(PlenBenchClock);
        if (!bench.Open("/tmp/vc-pleninduction-bench-XXXXXX", "2330", screen))
            return;
        screen->SetVisible(true);
        Fill(*bench.stage.center);
        FeedQuoteThroughStore("2330", "1085.00,3,28531,1070.00,20240506103000,0,0");
        ready = true;
    }
    static void Fill(GameCenter& center)
    {
        for (int i = 0; i < kBenchDays; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d%02d%02d", 2020 + i / 252, 1 + (i / 21) % 12, 1 + i % 21);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->close = 500.0f + 80.0f * std::sin(float(i) * 0.02f);
            bar->open = bar->close - 2.0f;
            bar->high = bar->close + 4.0f;
            bar->low = bar->open - 3.0f;
            bar->volume = 20000 + (i * 37) % 9000;
            center.dailyKLine.Prepend(bar.Detach());
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = date;
            row->foreign = (i * 91) % 4000 - 2000;
            center.corporateData.Add(row.Detach());
            auto indicator = MakeRef<GameCenter::IndicatorData>();
            indicator->cell0 = date;
            indicator->cell32 = i % 9;
            center.indicators.Add(indicator.Detach());
            auto compare = MakeRef<GameCenter::CompareData>();
            compare->trading_date = date;
            compare->value4 = std::sin(float(i));
            center.compareSeries1.Add(compare.Detach());
            auto signal = MakeRef<GameCenter::CompareData>();
            signal->trading_date = date;
            signal->data = std::cos(float(i));
            center.compareSeries2.Add(signal.Detach());
            if (i % 40 == 0) {
                auto mark = MakeRef<GameCenter::HighLow>();
                mark->text = std::string(i % 80 == 0 ? "H" : "L") + date;
                mark->high = 600;
                mark->low = 400;
                center.disciplineHighLowMatches.Prepend(mark.Detach());
            }
        }
        center.dailyKLine.SetKey("2330");
        center.corporateData.SetKey("2330");
        center.indicators.SetKey("2330");
        center.compareSeries1.SetKey("2330");
        center.compareSeries2.SetKey("2330");
        center.disciplineHighLowMatches.SetKey("2330");
    }
};

AnalysePlenInductionUI* Screen(benchmark::State& state) { return ReadyBenchScreen<PlenInductionWorld>(state); }

void BM_PlenInductionBuildBarArray(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = Screen(state);
    if (!screen)
        return;
    for (auto _ : state) {
        screen->BuildBarArray();
        benchmark::DoNotOptimize(screen->bars.data());
    }
    state.counters["bars"] = double(screen->bars.size());
}
BENCHMARK(BM_PlenInductionBuildBarArray)->Unit(benchmark::kMillisecond);

void BM_PlenInductionQuoteMessage(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = Screen(state);
    if (!screen)
        return;
    if (screen->bars.empty())
        screen->BuildBarArray();
    const size_t count = screen->bars.size();
    for (auto _ : state) {
        UIMessage message { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        benchmark::DoNotOptimize(screen->bars.back().typicalMomentum);
    }
    state.counters["bars"] = double(screen->bars.size());
    if (screen->bars.size() != count)
        state.SkipWithError("the quote did not move today's bar in place");
}
BENCHMARK(BM_PlenInductionQuoteMessage)->Unit(benchmark::kMicrosecond);

constexpr int kFrameBars = 2000;

// The daily bars stretched to 2,000 and all shown, both halves, view 1 with
// its three lower panels of 300 bars each.
bool PlenZoomedOut(AnalysePlenInductionUI* screen)
{
    if (screen->bars.empty())
        screen->BuildBarArray();
    if (screen->bars.empty() || !screen->chartPanel || !screen->scrollBar0 || !screen->filterButtons[1])
        return false;
    if (int(screen->bars.size()) != kFrameBars) {
        const std::vector<PlenInductionBar> days = screen->bars;
        screen->bars.clear();
        for (int i = 0; i < kFrameBars; ++i)
            screen->bars.push_back(days[size_t(i) % days.size()]);
        screen->ComputeBarIndicators();
        screen->upperIndicatorKind = 6;
        screen->lowerIndicatorKind = 8;
        screen->SelectViewMode(screen->filterButtons[1]);
        for (int32_t panel = 0; panel < AnalysePlenInductionUI::kLowerPanels; ++panel) {
            std::vector<ChartBar>& series = screen->PanelSeries(panel);
            series.assign(screen->bars.begin(), screen->bars.begin() + 300);
        }
        screen->LayoutLowerPanels();
    }
    screen->visibleBarCount = kFrameBars;
    screen->barWidth = float(screen->chartPanel->Width) / float(kFrameBars);
    screen->scrollBar0->Max = 0;
    screen->scrollBar0->Position = 0;
    screen->ComputeScales();
    screen->RefreshLatestTitle();
    return true;
}

// The screen zoomed out (PlenZoomedOut); nullptr, with the benchmark
// skipped, without it or its bars and chart controls.
AnalysePlenInductionUI* ZoomedOutScreen(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = Screen(state);
    if (screen && !PlenZoomedOut(screen)) {
        state.SkipWithError("no bars or no chart controls");
        return nullptr;
    }
    return screen;
}

void BM_PlenInductionZoomedOutFrame(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = ZoomedOutScreen(state);
    if (!screen)
        return;
    ScreenBenchStage& stage = ReadyBenchWorld<PlenInductionWorld>(state)->bench.stage;
    stage.DrawFrame(); // every label text once
    TimeFrames(state, [&] { stage.DrawFrame(); });
    state.counters["bars"] = double(screen->visibleBarCount);
    std::printf("Plen induction frame of %d bars, both halves and three lower panels: %.0f draw calls\n",
                screen->visibleBarCount, state.counters["draws/frame"].value);
}
BENCHMARK(BM_PlenInductionZoomedOutFrame)->Unit(benchmark::kMillisecond);

void BM_PlenInductionCrosshairMove(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = ZoomedOutScreen(state);
    if (!screen)
        return;
    VisualComponent* chart = screen->chartPanel;
    screen->crosshairShown = true;
    int32_t x = 0;
    int64_t built = 0;
    for (auto _ : state) {
        // Three pixels on: a new bar at 2,000 bars over the chart's width.
        x = (x + 3) % std::max(1, chart->Width);
        screen->OnChartPointerMoved(chart, chart->Left + x, chart->Top + chart->Height / 2);
        // What the next update does with the bar placed under the cursor
        // (the update's load chain is left out: nothing is loading here).
        const int32_t at = screen->cursorBar;
        screen->cursorBar = -1;
        if (at >= 0 && at < int32_t(screen->bars.size())) {
            screen->BuildTitles(&screen->bars[size_t(at)], at > 0 ? &screen->bars[size_t(at - 1)] : nullptr);
            ++built;
        }
    }
    screen->crosshairShown = false;
    state.counters["titles"] = double(built) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PlenInductionCrosshairMove)->Unit(benchmark::kMicrosecond);

void BM_PlenInductionSignalListFrame(benchmark::State& state)
{
    AnalysePlenInductionUI* screen = Screen(state);
    if (!screen)
        return;
    ScreenBenchStage& stage = ReadyBenchWorld<PlenInductionWorld>(state)->bench.stage;
    const int rows = int(state.range(0));
    for (auto* list : { &screen->turnoverKamaPoints, &screen->infantryPoints, &screen->poolHistoryPoints,
                        &screen->energySurgePoints, &screen->ve1Points, &screen->ve2Points })
        list->clear();
    // Five signals a day, newest day first.
    for (int i = 0; i < rows; ++i) {
        PlenTradePoint point;
        char text[32];
        const int day = 1000 - i / 5;
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", 2020 + day / 336, 1 + (day / 28) % 12, 1 + day % 28);
        point.date = text;
        std::snprintf(text, sizeof text, "%02d:%02d:00", 9 + i % 5, (i * 7) % 60);
        point.time = text;
        point.name = "VE";
        point.price = "1085.00";
        point.change = "+15.00(+1.40%)";
        point.color = 0x3b3be1;
        point.direction = "l";
        point.category = AnalysePlenInductionUI::kVeCategory;
        screen->ve1Points.push_back(point);
    }
    screen->SelectViewMode(screen->filterButtons[0]);
    screen->SelectLogButton(screen->logButtons[0]);
    stage.DrawFrame(); // every label text once
    TimeFrames(state, [&] { stage.DrawFrame(); });
    state.counters["rows"] = double(screen->shownPoints.size());
    std::printf("Plen induction signal list of %zu rows: %.0f draw calls\n", screen->shownPoints.size(),
                state.counters["draws/frame"].value);
}
BENCHMARK(BM_PlenInductionSignalListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
