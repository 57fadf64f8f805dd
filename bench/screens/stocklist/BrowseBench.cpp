// The browse screen on a busy stock: 20,000 trades of the day in the quote
// store, on the shipped layout ("viewbrowseui.xml"), in a real GL context
// with the test font.
//
// - Trades: one frame with one new trade: its quote message delivered (the
//   live point, the title) and the frame update that lists the new trade.
//   The trade is filed in the quote store outside the time (the feed's
//   thread does that in the program). Goal: under 0.5 ms a frame.
// - Frame: one drawn frame of the screen with 50 and with 2,000 trades
//   listed. Goal: the 2,000-trade frame costs no more than the 50-trade one
//   (within a quarter, for noise).
// The last lines print each time beside its goal.
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/stocklist/ViewBrowseUI.h"

#include "../../graphics/MeanTimeReporter.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kDayTrades = 20000;
constexpr int kFewTrades = 50;
constexpr int kManyTrades = 2000;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kTradeGoalMs = 0.5;
constexpr double kFrameSlack = 1.25;

// Today's date as the store's trades carry it, "YYYYMMDD".
std::string TodayKey()
{
    tm t {};
    GetTaiwanNow(t);
    char day[32];
    std::snprintf(day, sizeof day, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return day;
}

// Trade n of the day: a second apart from 09:00, with its sequence number.
std::string TradeText(int n, const std::string& day)
{
    const int second = n % 16200;
    char text[128];
    std::snprintf(text, sizeof text, "%.2f,%d,%d,0,%s%02d%02d%02d,%.2f,%.2f,%d", 100 + (n % 40) * 0.05, 1 + n % 50,
                  n + 1, day.c_str(), 9 + second / 3600, (second / 60) % 60, second % 60, 99.95, 100.0, n + 1);
    return text;
}

std::string QuoteBody(const std::string& match)
{
    return std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\","
                       "\\\"bullBearRefPx\\\":\\\"110.00,90.00,100.00\\\",\\\"dayHighLow\\\":\\\"104.00,97.00\\\","
                       "\\\"match\\\":\\\"") +
           match + "\\\"}\"}";
}

// The store's day for `code`: `count` trades as its history, then live.
void FillDay(const std::string& code, int count)
{
    const std::string day = TodayKey();
    auto& store = GetRealtimeStockStore();
    store.DispatchMessage("sub-" + code, LumenfallStockStomp::Destination(code), QuoteBody(TradeText(count - 1, day)));
    std::string history = "{\"match\":[";
    for (int n = 0; n < count; ++n)
        history += (n ? ",\"" : "\"") + TradeText(n, day) + "\"";
    history += "]}";
    if (LumenfallStock* record = store.GetOrCreate(code)) {
        record->SetTickHistory(history);
        record->BuildTickList();
    }
}

struct Bench {
    bool ready { false };
    ScreenBenchStage stage;
    std::string& error { stage.error };
    ViewBrowseUI* screen { nullptr };
    int next { kDayTrades };
    std::string day;

    Bench()
    {
        if (!stage.Open("/tmp/vc-browse-bench-XXXXXX"))
            return;
        screen = new ViewBrowseUI();
        if (!screen->Create(false)) {
            error = "viewbrowseui.xml did not load";
            return;
        }
        screen->SetVisible(true);
        day = TodayKey();
        FillDay("2330", kDayTrades);
        FillDay("2317", kManyTrades);
        FillDay("2303", kFewTrades);
        Show("2330");
        ready = screen->TradeCount() == size_t(kDayTrades);
        if (!ready)
            error = "the day's trades were not listed: " + std::to_string(screen->TradeCount());
    }
    // Shows a stock with its trades listed, as after its history arrived.
    void Show(const std::string& code)
    {
        screen->ShowStock(code);
        // As the quote pool hands out ids (there is no connection here).
        screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor(code);
        screen->ticksArrived = true;
        screen->tradeListDirty = true;
        Frame();
        Frame();
    }
    void Frame()
    {
        stage.display->Clear(0xFF000000);
        stage.display->BeginFrame();
        stage.manager->Update(kFrameSeconds);
        stage.manager->Draw();
        stage.display->EndFrame();
        glFinish(); // the frame is timed until its pixels are drawn
    }
    static Bench& Get()
    {
        static Bench bench;
        return bench;
    }
};

void BM_Trades(benchmark::State& state)
{
    Bench& b = Bench::Get();
    if (!b.ready) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    b.Show("2330");
    for (auto _ : state) {
        state.PauseTiming();
        const int n = b.next++;
        GetRealtimeStockStore().DispatchMessage("sub-2330", LumenfallStockStomp::Destination("2330"),
                                                QuoteBody(TradeText(n, b.day)));
        state.ResumeTiming();
        b.stage.manager->Update(kFrameSeconds);
    }
    state.counters["trades"] = double(b.screen->TradeCount());
}

void BM_Frame(benchmark::State& state)
{
    Bench& b = Bench::Get();
    if (!b.ready) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    b.Show(state.range(0) == kFewTrades ? "2303" : "2317");
    for (auto _ : state) {
        b.stage.display->Clear(0xFF000000);
        b.stage.display->BeginFrame();
        b.stage.manager->Draw();
        b.stage.display->EndFrame();
        glFinish(); // the frame is timed until its pixels are drawn
    }
    state.counters["trades"] = double(b.screen->TradeCount());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Browse/OneNewTradeOf20000", BM_Trades)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Browse/Frame", BM_Frame)->Arg(kFewTrades)->Arg(kManyTrades)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    int failed = 0;
    if (auto found = reporter.times.find("Browse/OneNewTradeOf20000"); found != reporter.times.end()) {
        const double ms = found->second * 1e-3;
        const bool met = ms < kTradeGoalMs;
        failed += !met;
        std::printf("Browse/OneNewTradeOf20000: %.3f ms a frame, goal under %.1f ms: %s\n", ms, kTradeGoalMs,
                    met ? "met" : "MISSED");
    }
    const auto few = reporter.times.find("Browse/Frame/50");
    const auto many = reporter.times.find("Browse/Frame/2000");
    if (few != reporter.times.end() && many != reporter.times.end()) {
        const bool met = many->second <= few->second * kFrameSlack;
        failed += !met;
        std::printf("Browse/Frame: %.3f ms with 2,000 trades, %.3f ms with 50, goal no more: %s\n", many->second,
                    few->second, met ? "met" : "MISSED");
    }
    return BenchExitStatus(failed > 0);
}
