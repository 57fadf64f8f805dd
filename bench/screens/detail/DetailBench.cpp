// The stock detail page's series work and drawing on its shipped layout
// with a real GL display:
// - the daily build of 999 bars with the institutional, price-volume,
//   indicator and calendar lists of the same days (goal: under 2 ms);
// - the visible-range pass over 120 bars with the price-volume profile on,
//   which runs on every pointer move (goal: under 0.2 ms);
// - one frame of the chart with 2,000 bars in view, every overlay, events,
//   the profile, the crosshair and the MACD tab, finished on the GPU (goal:
//   6 ms on Mesa under Xvfb), with its GL draw calls (every glDrawArrays,
//   counted through the linker) and a digest of its pixels: repainted as
//   it was, and after a quote moved the last bar;
// - one legend rebuild on a quote (goal: under 0.3 ms).
#include "screens/ScreenBench.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/detail/ViewDetailUI.h"
#include "ui/ChartPalette.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDays = 999;
constexpr int kLevelsPerDay = 12;

class BenchDetail : public ViewDetailUI {
public:
    void ShowFirst(int32_t visible)
    {
        m_visibleCount = visible;
        m_barWidth = float(m_chartPanel ? m_chartPanel->Width : 1000) / float(visible);
        if (m_scrollBar0)
            m_scrollBar0->Position = 0;
    }
    VisualComponent* ChartPanel() const { return m_chartPanel; }
    VCButton* Tab(int32_t tab) const { return m_typeButtons[tab]; }
};

struct DetailWorld {
    ScreenBenchStage stage;
    BenchDetail* page { nullptr };
    bool ready { false };

    DetailWorld()
    {
        // The chart at its design size.
        GLTestContext::Get(DesignSize::Width, DesignSize::Height);
        if (!stage.Open("/tmp/vc-detail-bench-XXXXXX"))
            return;
        SetTextLanguage(1);
        ChartPalette::Instance().Load();
        page = new BenchDetail();
        if (!page->Create(false))
            return;
        page->SetStock("2330", ViewDetailUI::kDayPeriod);
        page->SetVisible(true);
        ready = true;
    }
    ~DetailWorld()
    {
        if (page)
            page->Release();
        if (stage.manager)
            stage.manager->Update(0);
    }
};

DetailWorld& World()
{
    static DetailWorld world;
    return world;
}

// 999 days (not a calendar: the builder reads only the digits) with a row
// in every list the daily build looks up, each list keyed by the stock.
void FillDailyLists(GameCenter& center, int days = kDays, int eventEvery = 3)
{
    const std::string code = "2330";
    center.dailyKLine.Clear();
    center.corporateData.Clear();
    center.priceVolumeDays.Clear();
    center.indicators.Clear();
    center.calendar.Clear();
    for (int i = 0; i < days; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2021 + i / 336, i / 28 % 12 + 1, i % 28 + 1);
        const float price = 500.0f + float(std::sin(i * 0.1) * 50);
        auto day = MakeRef<GameCenter::CandleChartData>();
        day->date = date;
        day->open = day->close = price;
        day->high = price + 5;
        day->low = price - 5;
        day->volume = 20000 + i;
        center.dailyKLine.Add(day.Detach()); // oldest first, as the data center keeps them
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = date;
        corporate->foreign = i;
        center.corporateData.Add(corporate.Detach());
        auto volumes = MakeRef<GameCenter::DayPriceVolume>();
        volumes->date = date;
        for (int level = 0; level < kLevelsPerDay; ++level) {
            auto pv = MakeRef<GameCenter::PriceVolume>();
            pv->priceValue = std::round((price + 5 - float(level)) * 2) / 2; // 0.5 steps, highest first
            pv->volume = 100 + level;
            volumes->prices.Add(pv.Detach());
        }
        center.priceVolumeDays.Add(volumes.Detach());
        auto indicator = MakeRef<GameCenter::IndicatorData>();
        indicator->cell0 = date;
        indicator->cell6 = i;
        center.indicators.Add(indicator.Detach());
        if (i % eventEvery == 0) {
            auto event = MakeRef<GameCenter::CalendarData>();
            event->text1 = code;
            event->text3 = date;
            event->kind = i % 5;
            center.calendar.Add(event.Detach());
        }
    }
    center.dailyKLine.SetKey(code);
    center.corporateData.SetKey(code);
    center.priceVolumeDays.SetKey(code);
    center.indicators.SetKey(code);
    center.calendar.SetKey(code);
}

void DailyBuildWithEveryList(benchmark::State& state)
{
    DetailWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    FillDailyLists(*world.stage.center);
    for (auto _ : state)
        world.page->BuildDailyBars();
    state.counters["bars"] = double(world.page->Bars().size());
}
BENCHMARK(DailyBuildWithEveryList)->Unit(benchmark::kMicrosecond);

void VisibleRangeWithProfile(benchmark::State& state)
{
    DetailWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    FillDailyLists(*world.stage.center);
    world.page->BuildDailyBars();
    world.page->OverlayBox(ViewDetailUI::OverlayVolume)->Checked = true;
    world.page->OverlayBox(ViewDetailUI::OverlayShort)->Checked = true;
    world.page->ShowFirst(120);
    for (auto _ : state)
        world.page->ComputeVisibleRange();
    state.counters["levels"] = double(world.page->VolumeProfile().size());
}
BENCHMARK(VisibleRangeWithProfile)->Unit(benchmark::kMicrosecond);

// 2,000 days with an event every 40 days (as a year's calendar has them),
// every overlay ticked and the crosshair on or off.
bool BusyDetail(DetailWorld& world, bool crosshair)
{
    FillDailyLists(*world.stage.center, 2000, 40);
    world.page->RebuildBars();
    if (world.page->Bars().size() < 2000)
        return false;
    for (int32_t o = 0; o < ViewDetailUI::kOverlays; ++o)
        if (VCCheckBox* box = world.page->OverlayBox(ViewDetailUI::Overlay(o)))
            box->Checked = true;
    world.page->SelectTab(world.page->Tab(ViewDetailUI::TabMacd));
    world.page->ShowFirst(2000);
    world.page->ComputeVisibleRange();
    // A double click toggles the crosshair, and the benchmark library calls a
    // benchmark more than once: it is clicked only where it is not as asked.
    VisualComponent* panel = world.page->ChartPanel();
    if (world.page->CrosshairOn() != crosshair)
        world.page->OnChartDoubleClick(panel->Width * 2 / 3, panel->Height / 2);
    return true;
}

// The busy page, or null with the benchmark skipped.
DetailWorld* BusyWorld(benchmark::State& state, bool crosshair = true)
{
    DetailWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    if (!BusyDetail(world, crosshair)) {
        state.SkipWithError("the series did not build");
        return nullptr;
    }
    return &world;
}

void DrawFrame(DetailWorld& world)
{
    world.stage.display->Clear(0xFF000000);
    world.stage.display->BeginFrame();
    world.stage.manager->Draw();
    world.stage.display->EndFrame();
    glFinish();
}

constexpr int64_t kDigestFrame = 499;

// Frames of the busy page, each after `change` (when given), with the draw
// calls of each and a digest of the last frame's pixels: a change made for
// speed must leave it as it was.
void MeasureFrames(benchmark::State& state, DetailWorld& world, const std::function<void(int64_t)>& change)
{
    DrawFrame(world); // the first frame renders every text
    const int64_t before = g_drawCalls;
    const int64_t keptBefore = world.stage.display->LayersRedrawn();
    const int64_t patchedBefore = world.stage.display->LayersPatched();
    int64_t frames = 0;
    for (auto _ : state) {
        if (change)
            change(frames);
        DrawFrame(world);
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
    state.counters["bars_in_view"] = double(world.page->VisibleCount());
    // Pictures of the chart's series put on the frame again, each frame.
    state.counters["kept_pictures"] =
        frames ? double(world.stage.display->LayersRedrawn() - keptBefore) / double(frames) : 0;
    // Kept pictures drawn anew over the columns that changed, each frame.
    state.counters["patched_pictures"] =
        frames ? double(world.stage.display->LayersPatched() - patchedBefore) / double(frames) : 0;
    // The digest's frame the same however many frames ran.
    if (change) {
        change(kDigestFrame);
        DrawFrame(world);
    }
    GLTestContext* ctx = GLTestContext::Get();
    uint64_t digest = 1469598103934665603ull; // FNV-1a
    for (uint8_t byte : ctx->ReadRect(0, 0, ctx->Width(), ctx->Height()))
        digest = (digest ^ byte) * 1099511628211ull;
    char label[32];
    std::snprintf(label, sizeof label, "pixels %016llx", static_cast<unsigned long long>(digest));
    state.SetLabel(label);
}

// The page repainted with its series as they were (a crosshair or hover
// moving over it): the chart's kept pictures go on the frame again.
void ChartFrame(benchmark::State& state)
{
    if (DetailWorld* busy = BusyWorld(state)) {
        MeasureFrames(state, *busy, {});
        NoteOneCallFloor(state, "Detail/ChartFrame", [&] { DrawFrame(*busy); });
    }
}
BENCHMARK(ChartFrame)->Unit(benchmark::kMillisecond);

// Each frame after a quote moved the last bar's close and high: the
// series' picture is drawn anew over the last bar's columns.
void ChartFrameAfterQuote(benchmark::State& state)
{
    DetailWorld* busy = BusyWorld(state);
    if (!busy)
        return;
    ChartBar& last = busy->page->MutableBars().back();
    const float close = last.close, high = last.high;
    MeasureFrames(state, *busy, [&](int64_t frame) {
        // A new price each frame: no picture of it is kept.
        const float step = float(frame % 1000) * 0.004f;
        last.close = close + step;
        last.high = high + step;
    });
    NoteOneCallFloor(state, "Detail/ChartFrameAfterQuote", [&] { DrawFrame(*busy); });
    last.close = close;
    last.high = high;
}
BENCHMARK(ChartFrameAfterQuote)->Unit(benchmark::kMillisecond);

// With the crosshair off: the legend then follows the last bar.
void LegendOnQuote(benchmark::State& state)
{
    DetailWorld* busy = BusyWorld(state, false);
    if (!busy)
        return;
    for (auto _ : state)
        busy->page->ShowLastBarLegend();
}
BENCHMARK(LegendOnQuote)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
