// The stock detail page's series work on its shipped layout with a real GL
// display:
// - the daily build of 999 bars with the institutional, price-volume,
//   indicator and calendar lists of the same days (goal: under 2 ms);
// - the visible-range pass over 120 bars with the price-volume profile on,
//   which runs on every pointer move (goal: under 0.2 ms).
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/glesDisplay.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
};

struct DetailWorld {
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    BenchDetail* page { nullptr };
    std::string documents;
    bool ready { false };

    DetailWorld()
    {
        GLTestContext* ctx = GLTestContext::Get();
        display = std::make_unique<glesDisplay>();
        if (!ctx || !display->Init())
            return;
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-detail-bench-XXXXXX";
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
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
};

DetailWorld& World()
{
    static DetailWorld world;
    return world;
}

// 999 days (not a calendar: the builder reads only the digits) with a row
// in every list the daily build looks up, each list keyed by the stock.
void FillDailyLists(GameCenter& center)
{
    const std::string code = "2330";
    center.dailyKLine.Clear();
    center.corporateData.Clear();
    center.priceVolumeDays.Clear();
    center.indicators.Clear();
    center.calendar.Clear();
    for (int i = 0; i < kDays; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2021 + i / 336, i / 28 % 12 + 1, i % 28 + 1);
        const float price = 500.0f + float(std::sin(i * 0.1) * 50);
        auto day = MakeRef<GameCenter::CandleChartData>();
        day->date = date;
        day->open = day->close = price;
        day->high = price + 5;
        day->low = price - 5;
        day->volume = 20000 + i;
        center.dailyKLine.Prepend(day.Detach());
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
        if (i % 3 == 0) {
            auto event = MakeRef<GameCenter::CalendarData>();
            event->text1 = code;
            event->text3 = date;
            event->kind = i % 5;
            center.calendar.Add(event.Detach());
        }
    }
    for (auto* key : { &center.dailyKLine.key, &center.corporateData.key, &center.priceVolumeDays.key,
                       &center.indicators.key, &center.calendar.key })
        *key = code;
}

void DailyBuildWithEveryList(benchmark::State& state)
{
    DetailWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    FillDailyLists(*world.center);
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
    FillDailyLists(*world.center);
    world.page->BuildDailyBars();
    world.page->OverlayBox(ViewDetailUI::OverlayVolume)->Checked = true;
    world.page->OverlayBox(ViewDetailUI::OverlayShort)->Checked = true;
    world.page->ShowFirst(120);
    for (auto _ : state)
        world.page->ComputeVisibleRange();
    state.counters["levels"] = double(world.page->VolumeProfile().size());
}
BENCHMARK(VisibleRangeWithProfile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
