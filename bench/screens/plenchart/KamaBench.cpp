// The kama screen on its shipped layout, with a real GL display (run under
// xvfb-run): one frame of a whole day (270 minute candles, the volume,
// score and kama bands, the donut with the day candle, the gauge, five
// levels a side and a page of trades) with its GL draw calls. Goal: 6 ms a
// frame on the software GL.
#include "screens/BusyDayBench.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kKamaCode = "2330";
constexpr int kKamaMinutes = 270;
constexpr int kKamaTrades = 400;

// One minute after the 270-minute session ends at 13:30, on the same date as the bars and trades
// below.
time_t KamaBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 31, 0); }

class KamaBenchPage : public BusyDayPage {
public:
    void StartDay()
    {
        BeginDay(kKamaCode, "2024/05/06 13:30:00");
        m_quote.dayHigh = 612;
        m_quote.dayLow = 590;
        m_quote.matchValue3 = 601;
        m_quote.matchPrice = 606;
        m_quote.buyAmount = 3.2e9;
        m_quote.sellAmount = 2.1e9;
        m_quote.buyCount = 300;
        m_quote.sellCount = 200;
        // Agrees with the counts above: 200 sells out of 300 + 200 orders make 40 percent.
        m_quote.sellShare = 40;
        // One bar per minute from 09:00; the last, m = 269, is stamped 13:29 and starts at second
        // 16140.
        for (int m = 0; m < kKamaMinutes; ++m) {
            PageframeMinuteBar bar;
            bar.open = 600 + float(std::sin(m * 0.05) * 10);
            // The body cycles through -1, 0 and +1, so falling, flat and rising candles all occur;
            // high and low then sit one point outside it, which keeps low <= open, close <= high.
            bar.close = bar.open + float(m % 3) - 1;
            bar.high = std::max(bar.open, bar.close) + 1;
            bar.low = std::min(bar.open, bar.close) - 1;
            bar.volume = float(100 + m % 50);
            bar.seconds = m * 60;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            // Same twelve-digit date, hour and minute form as the "time" field of the kama list
            // that is merged in later.
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + m / 60, m % 60);
            bar.timeText = text;
            m_minuteBars.push_back(bar);
        }
    }
};

void WholeKamaFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = SharedBenchStage("/tmp/vc-plen-kama-bench-XXXXXX");
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    SetClockSource(KamaBenchClock);
    GetRealtimeStockStore().ReloadDestinations();
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(kKamaCode);
    // A history holding just the symbol gives the record an empty, built tick list before the live
    // trades are dispatched to it.
    record->SetTickHistory(std::string("{\"symbol\":\"") + kKamaCode + "\"}");
    record->BuildTickList();
    for (int n = 0; n < kKamaTrades; ++n)
        GetRealtimeStockStore().DispatchMessage(std::string("sub-") + kKamaCode, GetText(4101) + kKamaCode,
                                                BenchQuoteBody(n, kKamaTrades, 16200));
    KamaBenchPage page;
    page.StartDay();
    // The screen keeps working on the page, which lives on this stack, so it is released below
    // before the page goes out of scope.
    auto* screen = new AnalysePlenKamaUI(&page);
    if (!screen->Create(false)) {
        state.SkipWithError("the kama layout did not load");
        return;
    }
    screen->Resize(1440, 734);
    screen->SetVisible(true);
    screen->Update(0.01f);
    std::string list = "[";
    for (int m = 0; m < kKamaMinutes; ++m) {
        char element[128];
        // The comma goes before every element but the first, so the array stays valid JSON. Minute
        // 0 gives time 202405060900, kama 0.00 and score 50.
        std::snprintf(element, sizeof element, "%s{\"time\":\"20240506%02d%02d\",\"kama\":\"%.2f\",\"scoringTable\":\"%d\"}",
                      m ? "," : "", 9 + m / 60, m % 60, 2.5 * std::sin(m * 0.06), 50 + int(40 * std::sin(m * 0.03)));
        list += element;
    }
    AnalysePlenKamaUI::MergeKamas(screen->bars, list + "]");
    screen->SetScore(93);
    // A wheel delta as large as the day's minute count, to get the whole day into view; the "bars"
    // counter reports what the window really holds.
    screen->OnRegionWheel(nullptr, 0, 0, -float(kKamaMinutes));
    std::vector<DepthLevel> buy, sell;
    for (int k = 0; k < 5; ++k) {
        // Bids run from 605 down to 601 and asks from 606 up to 610, so the two sides never cross.
        buy.push_back({ 605.0f - float(k), 10.0f * float(k + 1) });
        sell.push_back({ 606.0f + float(k), 8.0f * float(k + 1) });
    }
    screen->side.depth.SetDepth(buy, sell);
    screen->Update(0.01f);
    // Taken after the last setup Update, so only draw calls from the timed frames are counted.
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        stage.DrawFrame();
        ++frames;
    }
    state.counters["draws/frame"] = double(g_drawCalls - before) / double(std::max<int64_t>(1, frames));
    state.counters["bars"] = double(screen->WindowCount());
    state.counters["trades"] = double(screen->side.trades.Count());
    screen->Release();
    stage.manager->Update(0);
    // The library may call this function several times while it settles the iteration count, so
    // the clock and the stored trades are reset for the next run.
    SetClockSource(nullptr);
    GetRealtimeStockStore().Clear();
}
BENCHMARK(WholeKamaFrame)->Unit(benchmark::kMillisecond);

} // namespace

VC_BENCHMARK_MAIN();
