// The K-line analysis screen's rebuild and range pass, on its shipped layout
// with a real GL display:
// - ReloadBars of 999 daily bars with every source list of the day (index,
//   restored prices, corporate, price-volume days, indicator data, the three
//   calendars) and the indicator pass (anchor: under 3 ms);
// - ComputeVisibleRanges over 120 visible bars whose price-volume pairs
//   cover a ladder of 1,000 price levels (anchor: under 0.3 ms);
// - one frame of the screen with every overlay, events, the crosshair and
//   the MACD sub-chart (goal: 6 ms), with its GL draw calls.
#include "screens/ScreenBench.h"

#include "chart/StockInfo.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/kline/AnalyseKUI.h"
#include "ui/ChartPalette.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

// Builds one K-line screen on a real display and times three of its passes on it. TheKLineWorld
// creates the world on first use, and every benchmark checks its ready flag, directly or through
// DayScreen, and skips itself when it is false. ReloadDailyBars fills the center's source lists
// and lets the screen build its bars from them, while the other two write screen.bars themselves.
// The screen keeps its state from one benchmark to the next, so each one sets up its own data
// before its timed loop.
struct KLineWorld {
    ScreenBenchStage stage;
    AnalyseKUI* screen { nullptr };
    bool ready { false };

    KLineWorld()
    {
        if (!stage.Open("/tmp/vc-kline-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        ChartPalette::Instance().Load();
        // No page frame: the screen reads no stock and asks for nothing.
        screen = new AnalyseKUI(nullptr);
        // A failed Create leaves ready false but screen set, so the destructor still releases it.
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 800);
        screen->SetVisible(true);
        ready = true;
    }
    // This body runs before the stage member is destroyed, so the manager still exists when the
    // screen is released and for the last update.
    ~KLineWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
};

// The function-local static is built on the first call and lives until the program exits, so the
// cost of opening the display and loading the layout is paid once, outside the timed loops.
KLineWorld& TheKLineWorld()
{
    static KLineWorld world;
    return world;
}

// The screen at day, or null (the run marked skipped) without a display.
AnalyseKUI* DayScreen(benchmark::State& state)
{
    KLineWorld& world = TheKLineWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    // Day is selected again on every call, as an earlier benchmark may have left the shared screen
    // in another state.
    world.screen->SelectPeriod(world.screen->PeriodButton(AnalyseKUI::kDayPeriod));
    return world.screen;
}

// 999 weekdays ending on 2024-05-06 with a record of every day source list.
void FillDaySources(GameCenter& center)
{
    center.dailyKLine.Clear();
    center.marketDailyKLine.Clear();
    center.dailyCandles.Clear();
    center.corporateData.Clear();
    center.priceVolumeDays.Clear();
    center.indicators.Clear();
    center.calendar.Clear();
    center.calendarB.Clear();
    center.calendarC.Clear();
    std::vector<std::string> dates;
    tm day {};
    // The counter i steps back through calendar days, while dates.size() counts only the weekdays
    // kept. Monday 2024-05-06 becomes dates[0], the Sunday and Saturday before it are passed over,
    // and Friday 2024-05-03 (i = 3) becomes dates[1].
    for (int64_t i = 0; dates.size() < 999; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 6, 12, 0, 0) - i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    double price = 600;
    // Walks from the oldest date (index 998) to the newest (index 0). The test comes before the
    // decrement, so index 0 is still handled and the unsigned counter never wraps inside the body.
    // Lists filled with Prepend therefore end up with the newest day at their head.
    for (size_t i = dates.size(); i-- > 0;) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = dates[i];
        bar->open = float(price);
        price += std::sin(double(i) * 0.37) * 6;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 3;
        bar->low = std::min(bar->open, bar->close) - 3;
        bar->volume = 20000 + int32_t(i % 900) * 10;
        center.dailyKLine.Prepend(bar.Detach());
        auto index = MakeRef<GameCenter::MarketChartData>();
        index->date = dates[i];
        index->open = index->close = index->high = index->low = 20000;
        center.marketDailyKLine.Prepend(index.Detach());
        auto candle = MakeRef<GameCenter::CandleData>();
        candle->date = dates[i];
        center.dailyCandles.Prepend(candle.Detach());
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = dates[i];
        corporate->foreign = int32_t(i);
        center.corporateData.Add(corporate);
        auto levels = MakeRef<GameCenter::DayPriceVolume>();
        levels->date = dates[i];
        // Five levels one unit apart, from the close upwards, make 4,995 price-volume records over
        // the 999 days.
        for (int k = 0; k < 5; ++k) {
            auto level = MakeRef<GameCenter::PriceVolume>();
            level->priceValue = float(price) + float(k);
            level->volume = 100 + k;
            levels->prices.Add(level);
        }
        center.priceVolumeDays.Add(levels);
        auto values = MakeRef<GameCenter::IndicatorData>();
        values->cell0 = dates[i];
        values->cell6 = int32_t(i);
        center.indicators.Add(values);
        // Indexes 0, 20 and so on up to 980 give 50 dates, each with one event in all three
        // calendars, so 150 events in total.
        if (i % 20 == 0) {
            for (RecordList<GameCenter::CalendarData>* list : { &center.calendar, &center.calendarB, &center.calendarC }) {
                auto event = MakeRef<GameCenter::CalendarData>();
                event->text3 = dates[i];
                event->kind = 2;
                list->Add(event);
            }
        }
    }
}

void ReloadDailyBars(benchmark::State& state)
{
    KLineWorld& world = TheKLineWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    // The sources are filled once, outside the timing; every iteration then reloads from the same
    // unchanged lists.
    FillDaySources(*world.stage.center);
    world.screen->periodKind = AnalyseKUI::kDayPeriod;
    for (auto _ : state)
        world.screen->ReloadBars();
    state.counters["bars"] = double(world.screen->bars.size());
}
BENCHMARK(ReloadDailyBars)->Unit(benchmark::kMicrosecond);

void VisibleRangesWithProfile(benchmark::State& state)
{
    AnalyseKUI* day = DayScreen(state);
    if (!day)
        return;
    AnalyseKUI& screen = *day;
    screen.OverlayBox(AnalyseKUI::OverlayVolume)->Checked = true;
    // 120 bars between 5.00 and 34.95: 500 levels of 0.01 and 500 of 0.05.
    screen.bars.assign(120, AnalyseBar());
    for (size_t i = 0; i < screen.bars.size(); ++i) {
        AnalyseBar& bar = screen.bars[i];
        bar.open = bar.close = 20;
        bar.high = 34.95f;
        bar.low = 5;
        bar.volume = 1000;
        for (int level = 99; level >= 0; --level) { // highest first
            // Ten bands of 100 levels repeat along the bars, so each level occurs in 12 of the 120
            // bars. Bar 3 holds indexes 300 to 399, prices 8.00 to 8.99; bar 7 holds 700 to 799,
            // prices 20.00 to 24.95. The two steps join without overlap, as index 499 is 9.99 and
            // index 500 is 10.00.
            const int index = int(i % 10) * 100 + level;
            const float price = index < 500 ? 5.0f + float(index) * 0.01f : 10.0f + float(index - 500) * 0.05f;
            bar.marks.emplace_back(price, 10.0f);
        }
    }
    screen.visibleBarCount = 120;
    // The panel width is shared equally, so the 120 bars fill it exactly; a panel 1,200 wide would
    // give 10 per bar.
    screen.barWidth = float(screen.Control("ChartPanel")->Width) / 120.0f;
    for (auto _ : state)
        screen.ComputeVisibleRanges();
    state.counters["levels"] = double(screen.priceVolumeProfile.size());
}
BENCHMARK(VisibleRangesWithProfile)->Unit(benchmark::kMicrosecond);

// One frame of the screen at day: 2,000 bars with 120 in view, every
// overlay, events on every tenth bar, the price-volume profile, the
// crosshair and the MACD sub-chart (goal: 6 ms on Mesa under Xvfb).
void FrameWithEveryOverlay(benchmark::State& state)
{
    AnalyseKUI* day = DayScreen(state);
    if (!day)
        return;
    AnalyseKUI& screen = *day;
    screen.SelectSubChart(screen.Control("FuncButton3"));
    // An overlay that has no check box returns null and is passed over.
    for (int32_t o = 0; o < AnalyseKUI::kOverlayBoxes; ++o)
        if (VCCheckBox* box = screen.OverlayBox(AnalyseKUI::Overlay(o)))
            box->Checked = true;
    screen.bars.assign(2000, AnalyseBar());
    double price = 80;
    for (size_t i = 0; i < screen.bars.size(); ++i) {
        AnalyseBar& bar = screen.bars[i];
        bar.open = float(price);
        // The sine steps cancel out over a cycle, which holds the price between about 80 and 94
        // for all 2,000 bars.
        price += std::sin(double(i) * 0.21) * 1.5;
        bar.close = float(price);
        bar.high = std::max(bar.open, bar.close) + 1;
        bar.low = std::min(bar.open, bar.close) - 1;
        bar.volume = 5000 + int32_t(i % 300) * 20;
        bar.amount = double(bar.volume) * price * 1000;
        bar.costWeight1 = bar.costWeight2 = bar.costWeight3 = bar.volume;
        bar.screenValue6 = bar.close * 0.98f;
        if (i % 28 == 0)
            bar.axisLabel = "05";
        // Bar 30, for example, gets the codes 2 and 3. Since i is a multiple of ten here, the
        // first code is only ever 0 or 2.
        if (i % 10 == 0)
            bar.eventCodes = { int32_t(i % 4), int32_t((i / 10) % 12) };
        // Five levels 0.1 apart around the close rounded to 0.1, highest first as in the profile
        // benchmark: a close of 91.23 gives 91.4 down to 91.0.
        for (int k = 4; k >= 0; --k)
            bar.marks.emplace_back(float(std::round(price * 10) / 10) + float(k) * 0.1f - 0.2f, 100.0f + float(k));
    }
    // Runs once every bar is filled, because the indicators are computed from the whole series.
    StockInfo::ComputeIndicators(screen.bars, IndicatorVariant::AnalyseK());
    screen.seriesHigh = 200;
    screen.seriesLow = 0;
    screen.visibleBarCount = 120;
    screen.barWidth = float(screen.Control("ChartPanel")->Width) / 120.0f;
    auto* range = dynamic_cast<VCScrollBar*>(screen.Control("ScrollBar0"));
    // With 120 of 2,000 bars in view the last start position is 1880, which puts the newest bars,
    // 1880 to 1999, in the window.
    range->Max = range->Position = 2000 - 120;
    screen.ComputeVisibleRanges();
    screen.ShowLatestLegend();
    // The middle of the panel, so that the cursor falls on a bar in view when PickBarAtCursor
    // looks for one.
    screen.cursorPoint[0] = screen.Control("ChartPanel")->Width / 2;
    screen.PickBarAtCursor();
    // One update before the loop, since the timed frames only draw.
    screen.Update(0.016f);
    KLineWorld& world = TheKLineWorld();
    glesDisplay& display = *world.stage.display;
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        display.BeginFrame();
        world.stage.manager->Draw();
        display.EndFrame();
        // Waits until GL has carried out the frame's commands; without it the loop could time
        // little more than queuing them.
        glFinish();
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
    state.counters["profile_levels"] = double(screen.priceVolumeProfile.size());
    // Comes after draw_calls is worked out, so the extra frames drawn here do not count towards
    // that average.
    NoteOneCallFloor(state, "KLine/FrameWithEveryOverlay", [&] {
        display.BeginFrame();
        world.stage.manager->Draw();
        display.EndFrame();
        glFinish();
    });
}
BENCHMARK(FrameWithEveryOverlay)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
