// The K-line analysis screen's rebuild and range pass, on its shipped layout
// with a real GL display:
// - ReloadBars of 999 daily bars with every source list of the day (index,
//   restored prices, corporate, price-volume days, indicator data, the three
//   calendars) and the indicator pass (anchor: under 3 ms);
// - ComputeVisibleRanges over 120 visible bars whose price-volume pairs
//   cover a ladder of 1,000 price levels (anchor: under 0.3 ms).
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/display/glesDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKUI.h"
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

struct KLineWorld {
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    AnalyseKUI* screen { nullptr };
    std::string documents;
    bool ready { false };

    KLineWorld()
    {
        GLTestContext* ctx = GLTestContext::Get();
        if (!ctx)
            return;
        display = std::make_unique<glesDisplay>();
        if (!display->Init())
            return;
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-kline-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        LoadMediaStringTable();
        SetTextLanguage(1);
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        // No page frame: the screen reads no stock and asks for nothing.
        screen = new AnalyseKUI(nullptr);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 800);
        screen->SetVisible(true);
        ready = true;
    }
    ~KLineWorld()
    {
        if (screen)
            screen->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
};

KLineWorld& TheKLineWorld()
{
    static KLineWorld world;
    return world;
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
    for (int64_t i = 0; dates.size() < 999; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 6, 12, 0, 0) - i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    double price = 600;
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
    FillDaySources(*world.center);
    world.screen->periodKind = AnalyseKUI::kDayPeriod;
    for (auto _ : state)
        world.screen->ReloadBars();
    state.counters["bars"] = double(world.screen->bars.size());
}
BENCHMARK(ReloadDailyBars)->Unit(benchmark::kMicrosecond);

void VisibleRangesWithProfile(benchmark::State& state)
{
    KLineWorld& world = TheKLineWorld();
    if (!world.ready) {
        state.SkipWithError("no GL context or layout (run under xvfb-run)");
        return;
    }
    AnalyseKUI& screen = *world.screen;
    screen.SelectPeriod(screen.PeriodButton(AnalyseKUI::kDayPeriod));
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
            const int index = int(i % 10) * 100 + level;
            const float price = index < 500 ? 5.0f + float(index) * 0.01f : 10.0f + float(index - 500) * 0.05f;
            bar.marks.emplace_back(price, 10.0f);
        }
    }
    screen.visibleBarCount = 120;
    screen.barWidth = float(screen.Control("ChartPanel")->Width) / 120.0f;
    for (auto _ : state)
        screen.ComputeVisibleRanges();
    state.counters["levels"] = double(screen.priceVolumeProfile.size());
}
BENCHMARK(VisibleRangesWithProfile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
