// One frame (update and draw) of the stock-futures list and of the ZW
// futures page with 50 and with 2,000 rows on their shipped layouts and a
// real GL display, and one futures feed update of the list with the re-sort
// it causes. Goals: a frame under 8 ms, the long lists no dearer than the
// short ones (only visible rows are painted), the update and its sort under
// 1 ms; GL draw calls are counted and reported.
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "net/NydraStompClient.h"
#include "screens/ScreenBench.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/ZWFuturesUI.h"
#include "ui/UIMessage.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

constexpr double kFrameGoalMs = 8;
constexpr double kUpdateGoalMs = 1;
// Timing noise allowed between the two list lengths.
constexpr double kListSlack = 1.25;
constexpr int32_t kUpdateRows = 2000;

ScreenBenchStage& Stage() { return SharedBenchStage("/tmp/vc-zw-bench-XXXXXX"); }

void Frame(ScreenBenchStage& stage) { stage.UpdateAndDrawFrame(); }

std::map<std::string, MeasuredFrame> g_measured;

void TimeFrames(benchmark::State& state, ScreenBenchStage& stage, const std::string& key)
{
    // The first frames fill the glyph and text caches; the steady frame is timed.
    for (int i = 0; i < 30; ++i)
        Frame(stage);
    const int64_t calls = g_drawCalls;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Frame(stage);
        ++frames;
    }
    MeasuredFrame& m = g_measured[key];
    m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           double(std::max<int64_t>(frames, 1));
    m.calls = double(g_drawCalls - calls) / double(std::max<int64_t>(frames, 1));
    state.counters["draw_calls"] = m.calls;
}

// Rows of the list as the reply and the feed leave them; subscribed, so a
// frame only draws.
void FillFuturesRows(FuturesUI& view, int32_t count)
{
    auto& rows = view.MutableRows();
    rows.clear();
    for (int32_t i = 0; i < count; ++i) {
        auto row = std::make_unique<StockFutureRow>();
        row->nameText = PrintfText("期貨%04d(C%02d)", int(i), int(i % 100));
        row->price = 100 + i % 37;
        row->referencePrice = 100;
        row->change = float(row->price - 100 - 18);
        row->changePercent = row->change;
        row->volume = (i * 7919) % 20000;
        row->spread = float(i % 9) - 4;
        row->spreadRatio = row->spread / 10;
        row->priceText = PrintfText("%.2f", row->price);
        row->changeText = PrintfText("%+.2f", double(row->change));
        row->changePercentText = PrintfText("%+.2f%%", double(row->changePercent));
        row->volumeText = PrintfText("%d張", int(row->volume));
        row->spreadText = PrintfText("%.2f", double(row->spread));
        row->spreadRatioText = PrintfText("%.2f%%", double(row->spreadRatio));
        row->destination = "/topic/futures.C" + std::to_string(i);
        row->subscriptionKey = PrintfText("%04d", int(i));
        row->subscriptionId = "sub-" + row->subscriptionKey;
        rows.push_back(std::move(row));
    }
    view.LayoutRows();
}

void BM_FuturesListFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    auto* view = new FuturesUI();
    if (!view->Create(false)) {
        state.SkipWithError("futuresui.xml did not load");
        return;
    }
    view->SetVisible(true);
    FillFuturesRows(*view, int32_t(state.range(0)));
    TimeFrames(state, stage, "list" + std::to_string(state.range(0)));
    state.counters["rows_painted"] = double(view->PaintedRows());
    view->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_FuturesListFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ZwListsFrame(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    stage.center->lecturerToken = "lecturer";
    auto* view = new ZWFuturesUI();
    if (!view->Create(false)) {
        state.SkipWithError("zwfuturesui.xml did not load");
        return;
    }
    view->SetVisible(true);
    auto& rows = view->MutableRows();
    for (int32_t i = 0; i < int32_t(state.range(0)); ++i) {
        auto row = std::make_unique<FutureSpreadRow>();
        row->stockCode = PrintfText("%04d", 1000 + int(i));
        row->stockName = "個股" + std::to_string(i % 100);
        row->industryText = "半導體";
        row->commodityCode = PrintfText("C%03d", int(i));
        row->stockPrice = 50 + i % 400;
        row->stockVolume = i * 13;
        row->futurePrice = row->stockPrice * 1.01;
        row->futureVolume = i * 3;
        row->stockBid = float(row->stockPrice - 0.5);
        row->stockAsk = float(row->stockPrice);
        row->futureBid = float(row->stockPrice * 1.02);
        row->futureAsk = float(row->stockPrice * 0.98);
        row->stockBidVolume = row->stockAskVolume = row->futureBidVolume = row->futureAskVolume = 10;
        row->RecomputeSpreads();
        row->UpdateMembership();
        // Subscribed and quoted: a frame only draws.
        row->fivePriceSubscriptionId = "sub-" + row->stockCode;
        row->futureSubscriptionId = "sub-" + row->stockCode;
        row->quoteReceived = true;
        rows.push_back(std::move(row));
    }
    view->SortLists();
    TimeFrames(state, stage, "zw" + std::to_string(state.range(0)));
    state.counters["rows_painted"] = double(view->PaintedRows(0) + view->PaintedRows(1));
    view->Release();
    stage.manager->Update(0);
    stage.center->lecturerToken.clear();
}
BENCHMARK(BM_ZwListsFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

// One feed update on a list of 2,000 rows and the sort it causes half a
// second later (the frames in between are not timed).
void BM_FuturesFeedUpdateAndSort(benchmark::State& state)
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty()) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    auto* view = new FuturesUI();
    if (!view->Create(false)) {
        state.SkipWithError("futuresui.xml did not load");
        return;
    }
    view->SetVisible(true);
    FillFuturesRows(*view, kUpdateRows);
    view->OnSortButton(view->SortButton(FuturesUI::SortVolume));
    int64_t n = 0;
    double total = 0;
    for (auto _ : state) {
        // A changed row: its volume moves it within the order.
        view->MutableRows()[size_t(n) % view->Rows().size()]->volume = int32_t((n * 104729) % 30000);
        const std::string id = view->Rows()[size_t(n) % view->Rows().size()]->subscriptionId;
        const auto start = std::chrono::steady_clock::now();
        UIMessage message = UIMessage::WithText(FeedMessage::kFutureQuote, id, 0);
        bool handled = false;
        view->OnMessage(message, handled);
        view->Update(FuturesUI::kSortDelay + 0.001f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++n;
        if (view->SortTimer() > 0)
            state.SkipWithError("the update did not sort");
    }
    g_measured["update"].ms = total / double(std::max<int64_t>(n, 1));
    view->Release();
    stage.manager->Update(0);
}
BENCHMARK(BM_FuturesFeedUpdateAndSort)->Unit(benchmark::kMicrosecond);

bool Report(const char* what, const std::string& shortKey, const std::string& longKey, int& failed)
{
    if (!g_measured.count(shortKey) || !g_measured.count(longKey))
        return false;
    const MeasuredFrame& a = g_measured[shortKey];
    const MeasuredFrame& b = g_measured[longKey];
    const bool met = b.ms <= a.ms * kListSlack && b.ms <= kFrameGoalMs && a.ms <= kFrameGoalMs;
    failed += !met;
    std::printf("%s/Frame 2000 rows against 50: %.3f ms and %.3f ms (%.0f and %.0f GL draw calls), goal under %.0f ms "
                "and no dearer: %s\n",
                what, b.ms, a.ms, b.calls, a.calls, kFrameGoalMs, met ? "met" : "MISSED");
    return true;
}

// Mesa compiles its shader variants on their first use: both screens draw
// a few hundred frames before anything is timed, so the first benchmark
// does not pay for that alone.
void WarmUp()
{
    ScreenBenchStage& stage = Stage();
    if (!stage.error.empty())
        return;
    auto* view = new FuturesUI();
    if (view->Create(false)) {
        view->SetVisible(true);
        FillFuturesRows(*view, 50);
        for (int i = 0; i < 200; ++i)
            Frame(stage);
    }
    view->Release();
    stage.manager->Update(0);
}

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    WarmUp();
    RunSelectedBenchmarks();
    int failed = 0;
    Report("FuturesList", "list50", "list2000", failed);
    Report("ZwLists", "zw50", "zw2000", failed);
    if (g_measured.count("update"))
        failed += !ReportGoal("FuturesList/feed update and its sort with " + std::to_string(int(kUpdateRows)) + " rows",
                              g_measured["update"].ms, kUpdateGoalMs);
    return BenchExitStatus(failed > 0);
}
