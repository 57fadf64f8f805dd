// The technical chart's per-quote work and its window pass, on the shipped
// layout with a real GL display:
// - one quote message on a 999-bar day series: the screen takes the quote,
//   folds it into the live bar, updates the last bar's indicators and
//   rewrites the legends (anchor: under 1 ms);
// - the window pass over 120 visible bars whose price-volume pairs cover a
//   ladder of 1,000 price levels (anchor: under 0.3 ms);
// - one frame of the docked chart with 2,000 bars in view, every overlay,
//   events, the price histogram, five panes and the crosshair, finished on
//   the GPU (anchor: 6 ms on Mesa under Xvfb), with its GL draw calls
//   (every glDrawArrays, counted through the linker) and a digest of the
//   frame's pixels as its label, which a change for speed must keep; and the
//   same with 8,000 bars (anchor: as many draw calls as 2,000);
// - one wheel zoom step over 120 bars of the 2,000 with its window pass
//   (anchor: under 0.5 ms).
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

time_t BenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

class BenchChart : public ViewTechUI {
public:
    void Subscribed(const std::string& id) { m_subscribedId = id; }
    VisualComponent* ChartPanel() const { return m_chartPanel; }
    void Window(int32_t visible)
    {
        m_visibleCount = visible;
        m_barWidth = float(m_chartPanel ? m_chartPanel->Width : 1000) / float(visible);
        if (m_scrollBar0)
            m_scrollBar0->Position = 0;
    }
};

struct World {
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    BenchChart* chart { nullptr };
    std::string documents;
    bool ready { false };

    World()
    {
        GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
        if (!ctx)
            return;
        display = std::make_unique<glesDisplay>();
        if (!display->Init())
            return;
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        // The whole window as viewport and clip: without them the clip is
        // empty and the frame rasterises nothing.
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-tech-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        LoadMediaStringTable();
        SetTextLanguage(1);
        LoadMediaStockTable();
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        profile->DayRecord = "111111100000011-bcdef"; // averages, bands and the Volume overlay
        chart = new BenchChart();
        if (!chart->Create(false))
            return;
        chart->SetStock("2330", ViewTechUI::kDayPeriod);
        chart->SetVisible(true);
        ready = true;
    }
    ~World()
    {
        if (chart)
            chart->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// `count` weekdays of daily bars ending on 2024-05-06, newest first in the list.
void FillDays(GameCenter& center, size_t count = 999)
{
    center.dailyKLine.Clear();
    tm day {};
    double price = 600;
    std::vector<std::string> dates;
    for (int64_t i = 0; dates.size() < count; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 6, 12, 0, 0) - i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    for (size_t i = dates.size(); i-- > 0;) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = dates[i];
        bar->open = float(price);
        price += std::sin(double(i) * 0.37) * 6;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 3;
        bar->low = std::min(bar->open, bar->close) - 3;
        bar->volume = 20000 + int32_t(i % 900) * 10;
        center.dailyKLine.Add(bar.Detach()); // oldest first, as the data center keeps them
    }
}

void QuoteOnDaySeries(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    ClockSourceScope clock(BenchClock);
    FillDays(*world.center);
    world.chart->RebuildBars();
    world.chart->Subscribed("sub-2330");
    FeedQuoteThroughStore("2330", "612.00,5,30000,600.00,20240506103000,611.00,612.00");
    for (auto _ : state) {
        UIMessage quote = UIMessage::WithText(QuoteMessage::kQuote, "sub-2330", 0);
        bool handled = false;
        world.chart->OnMessage(quote, handled);
        world.chart->Update(0.016f);
    }
    state.counters["bars"] = double(world.chart->Bars().size());
}
BENCHMARK(QuoteOnDaySeries)->Unit(benchmark::kMicrosecond);

void WindowWithLadder(benchmark::State& state)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    // 120 bars between 5.00 and 34.95: 500 levels of 0.01 and 500 of 0.05.
    std::vector<ChartBar>& bars = world.chart->MutableBars();
    bars.assign(120, ChartBar());
    for (size_t i = 0; i < bars.size(); ++i) {
        ChartBar& bar = bars[i];
        bar.open = bar.close = 20;
        bar.high = 34.95f;
        bar.low = 5;
        bar.volume = 1000;
        for (int level = 99; level >= 0; --level) { // highest first
            const int index = int(i % 10) * 100 + level;
            const float price = index < 500 ? 5.0f + float(index) * 0.01f : 10.0f + float(index - 500) * 0.05f;
            bar.marks.emplace_back(price, 10.0f);
        }
    }
    world.chart->Window(120);
    for (auto _ : state)
        world.chart->UpdateWindow();
    state.counters["levels"] = double(world.chart->PriceLevels().size());
}
BENCHMARK(WindowWithLadder)->Unit(benchmark::kMicrosecond);

// What the day chart adds to its bars: an event every 40 days (two on some),
// the institutions' buying every day and the traded prices of the newest
// 239 days.
void FillDayExtras(GameCenter& center)
{
    std::vector<const GameCenter::CandleChartData*> days;
    RefMutexLock lock(center.dailyKLine.mutex());
    for (const GameCenter::CandleChartData* day : center.dailyKLine.Records())
        days.push_back(day); // newest first
    center.calendar.Clear();
    center.calendar.SetKey("2330");
    center.corporateData.Clear();
    center.priceVolumeDays.Clear();
    for (size_t age = 0; age < days.size(); ++age) {
        const GameCenter::CandleChartData& day = *days[age];
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = day.date;
        corporate->foreign = int32_t(std::sin(double(age) * 0.5) * 3000);
        center.corporateData.Add(corporate);
        for (int32_t kind : { int32_t(age % 4), int32_t(age % 4 + 4) }) {
            if (age % 40 != 0 || (kind >= 4 && age % 80 != 0))
                continue;
            auto event = MakeRef<GameCenter::CalendarData>();
            event->text1 = "event" + std::to_string(age) + "-" + std::to_string(kind);
            event->text3 = day.date;
            event->kind = kind;
            center.calendar.Add(event);
        }
        if (age >= size_t(ViewTechUI::kPriceVolumeDays))
            continue;
        auto levels = MakeRef<GameCenter::DayPriceVolume>();
        levels->date = day.date;
        RefMutexLock prices(levels->prices.mutex());
        for (int32_t cents = int32_t(day.high * 100) / 50 * 50; float(cents) >= day.low * 100; cents -= 50) {
            auto level = MakeRef<GameCenter::PriceVolume>();
            level->price = std::to_string(cents);
            level->priceValue = float(cents) / 100.0f;
            level->volume = 100 + cents % 700;
            levels->prices.Add(level);
        }
        center.priceVolumeDays.Add(levels);
    }
}

// The chart on `bars` day bars with every overlay ticked and five panes.
bool BusyChart(World& world, int32_t visible, int32_t bars)
{
    world.profile->DayRecord = "111111111111111-bcdef";
    world.chart->SetStock("2330", ViewTechUI::kDayPeriod);
    FillDays(*world.center, size_t(bars));
    FillDayExtras(*world.center);
    world.chart->RebuildBars();
    if (world.chart->Bars().size() != size_t(bars))
        return false;
    world.chart->Window(visible);
    world.chart->UpdateWindow();
    return true;
}

// The world with the busy chart, or null with the run marked skipped.
World* BusyWorld(benchmark::State& state, int32_t visible, int32_t bars = 2000)
{
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return nullptr;
    }
    if (!BusyChart(world, visible, bars)) {
        state.SkipWithError("the series did not build");
        return nullptr;
    }
    return &world;
}

void DockedFrame(benchmark::State& state)
{
    ClockSourceScope clock(BenchClock);
    const auto bars = int32_t(state.range(0));
    World* busy = BusyWorld(state, bars, bars);
    if (!busy)
        return;
    World& world = *busy;
    VisualComponent* panel = world.chart->ChartPanel();
    world.chart->OnChartDoubleClick(panel->Width * 2 / 3, panel->Height / 2);
    world.chart->UpdateWindow();
    auto frame = [&] {
        world.display->Clear(0xFF000000);
        world.display->BeginFrame();
        world.manager->Draw();
        world.display->EndFrame();
        glFinish();
    };
    frame(); // the first frame renders every text
    const int64_t before = g_drawCalls;
    const int64_t redrawnBefore = world.display->LayersRedrawn();
    const int64_t patchedBefore = world.display->LayersPatched();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double perFrame = frames ? 1.0 / double(frames) : 0;
    const double calls = double(g_drawCalls - before) * perFrame;
    state.counters["draw_calls"] = calls;
    // Calls past those of the 2,000 bars run before (goal: none).
    static double callsAt2000 = -1;
    if (bars == 2000)
        callsAt2000 = calls;
    else if (callsAt2000 >= 0)
        state.counters["calls_past_2000_bars"] = calls - callsAt2000;
    // Pictures of the shapes put on again from a kept texture (or patched
    // there): a frame drawn as the last one redraws all of its layers.
    state.counters["layers_kept"] = double(world.display->LayersRedrawn() - redrawnBefore) * perFrame;
    state.counters["layers_patched"] = double(world.display->LayersPatched() - patchedBefore) * perFrame;
    state.counters["bars_in_view"] = double(world.chart->VisibleCount());
    state.counters["panes"] = double(world.chart->PaneKinds().size());
    // The calendar event badges of the bars (all in view here): each a
    // picture and a caption from two textures, drawn in order, so that
    // badges closer together than their width (8,000 bars) hold their pieces
    // in a row each and the display sends a call for every few of them.
    size_t badges = 0;
    for (const ChartBar& bar : world.chart->Bars())
        badges += bar.eventCodes.size();
    state.counters["event_badges"] = double(badges);
    // A digest of the last frame's pixels: a change made for speed must leave it as it was.
    GLTestContext* ctx = GLTestContext::Get();
    uint64_t digest = 1469598103934665603ull; // FNV-1a
    for (uint8_t byte : ctx->ReadRect(0, 0, ctx->Width(), ctx->Height()))
        digest = (digest ^ byte) * 1099511628211ull;
    char label[32];
    std::snprintf(label, sizeof label, "pixels %016llx", static_cast<unsigned long long>(digest));
    state.SetLabel(label);
    state.counters["levels"] = double(world.chart->PriceLevels().size());
    NoteOneCallFloor(state, "TechChart/DockedFrame", frame);
}
// 8,000 bars in view draw in as many calls as 2,000.
BENCHMARK(DockedFrame)->ArgName("bars")->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void WheelZoom(benchmark::State& state)
{
    ClockSourceScope clock(BenchClock);
    World* busy = BusyWorld(state, 120);
    if (!busy)
        return;
    World& world = *busy;
    VisualComponent* panel = world.chart->ChartPanel();
    float step = 1;
    for (auto _ : state) {
        // One step in, the next out: the window stays at 119 to 120 bars.
        world.chart->OnRegionWheel(panel, panel->Width / 2, panel->Height / 2, step);
        step = -step;
    }
    state.counters["bars_in_view"] = double(world.chart->VisibleCount());
}
BENCHMARK(WheelZoom)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
