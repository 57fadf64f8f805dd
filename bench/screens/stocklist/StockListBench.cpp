// The stock list at the size of a busy watch-list: 2,000 rows of the shipped
// stock table's stocks, on the shipped layout ("viewstockui.xml"), in a real
// GL context with the test font.
//
// - Update: one frame of a feed delivering 2,000 quotes a second: 34 quote
//   messages (60 frames a second) delivered to the list, and the list's
//   frame update. The quotes are filed in the quote store outside the time
//   (the feed's thread does that in the program). Goal: under 1 ms.
// - FilterSortLayout: the price filter, a sort by change and the layout of
//   every row. Goal: under 1 ms.
// - Frame: one frame of the list: the rows reaching into the list are
//   painted (about 30 of 2,000), each with a 270-bar mini chart. Goal: under
//   8 ms, and no more than 50 rows painted; the GL draw calls of a frame are
//   counted through the linker.
// The last lines print each time beside its goal.
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/LayoutScaling.h"

#include "../../graphics/MeanTimeReporter.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 2000;
constexpr int kQuotesPerSecond = 2000;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kQuotesPerFrame = (kQuotesPerSecond + 59) / 60;
constexpr int kChartBars = 270;
// The list's strip in the watch-list page.
constexpr int kListWidth = 478;
constexpr int kListHeight = 764;
// A list 30 rows tall (headers 40, rows 92): its lower rows lie past the
// window's bottom and are drawn all the same (GL clips them).
constexpr int kVisibleRowsGoal = 30;
constexpr int kTallList = 40 + kVisibleRowsGoal * 92;

constexpr double kUpdateGoalMs = 1;
constexpr double kFilterGoalMs = 1;
constexpr double kFrameGoalMs = 8;
constexpr double kPaintedGoal = 50;

// Counts the rows the list paints.
class CountingList : public ViewStockUI {
public:
    using ViewStockUI::ViewStockUI;
    void PaintRow(MyStockInfo& row, int32_t dx, int32_t dy) override
    {
        ++painted;
        ViewStockUI::PaintRow(row, dx, dy);
    }
    int64_t painted { 0 };
};

struct NoOwner : IStockListOwner {
    void ShowStock(const std::string&, const std::string&) override { }
};

// The quote body of a stock for the store (the feed's wrapped content).
std::string QuoteBody(double price, int volume, int second)
{
    tm t {};
    GetTaiwanNow(t);
    char match[128];
    std::snprintf(match, sizeof match, "%.2f,5,%d,0,%04d%02d%02d1000%02d,%.2f,%.2f", price, volume, t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, second % 60, price - 0.5, price);
    return std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\","
                       "\\\"bullBearRefPx\\\":\\\"110.00,90.00,100.00\\\",\\\"dayHighLow\\\":\\\"104.00,97.00\\\","
                       "\\\"match\\\":\\\"") +
           match + "\\\"}\"}";
}

// Everything the list needs, made once for the program.
struct Bench {
    bool ready { false };
    ScreenBenchStage stage;
    std::string& error { stage.error };
    NoOwner owner;
    CountingList* list { nullptr };
    std::vector<std::string> codes;
    int second { 0 };

    Bench()
    {
        if (!stage.Open("/tmp/vc-stocklist-bench-XXXXXX"))
            return;
        list = new CountingList(&owner);
        if (!list->Create(false)) {
            error = "viewstockui.xml did not load";
            return;
        }
        list->Resize(kListWidth, kListHeight);
        list->SetVisible(true);

        for (BasePreset* r = StockPreset::Table().First(nullptr); r; r = StockPreset::Table().Next())
            if (auto* stock = dynamic_cast<StockPreset*>(r); stock && stock->IsListed >= 1 && stock->IsListed <= 3)
                codes.push_back(stock->StockNo);
        if (codes.empty()) {
            error = "no listed stock";
            return;
        }
        Fill();
        ready = true;
    }
    ~Bench()
    {
        if (list && !list->IsReleased())
            list->Release();
        GetRealtimeStockStore().Clear();
    }

    // 2,000 live rows, each with its quote and a day of minute bars.
    void Fill()
    {
        list->Clear();
        for (int i = 0; i < kRows; ++i)
            list->AddStock(codes[size_t(i) % codes.size()], i, false);
        for (size_t i = 0; i < codes.size(); ++i)
            GetRealtimeStockStore().DispatchMessage(LumenfallStockStomp::IdFor(codes[i]),
                                                    LumenfallStockStomp::Destination(codes[i]),
                                                    QuoteBody(100 + double(i % 7), 1000, 0));
        for (const auto& row : list->Rows()) {
            row->feedSubscription = LumenfallStockStomp::IdFor(row->code);
            row->RefreshFromFeed();
            row->bars.resize(kChartBars);
            for (int b = 0; b < kChartBars; ++b) {
                ChartBar& bar = row->bars[size_t(b)];
                bar.timeOffset = b * 60;
                bar.close = 100 + 3 * float(std::sin(b * 0.05 + double(row->orderNumber)));
                bar.avgPrice = 100 + float(std::sin(b * 0.02));
            }
            row->minuteBarCountdown = 1e9f;
            row->refreshCountdown = 0;
        }
        list->SortRows();
        list->UpdateSelection();
        Frame(); // the first frame lays the texts out
    }
    // One manager frame, drawn.
    void Frame()
    {
        stage.display->Clear(0xFF000000);
        stage.display->BeginFrame();
        stage.manager->Update(kFrameSeconds);
        stage.manager->Draw();
        stage.display->EndFrame();
        glFinish();
    }
    void Quotes(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string& code = codes[size_t(second * kQuotesPerFrame + i) % codes.size()];
            GetRealtimeStockStore().DispatchMessage(LumenfallStockStomp::IdFor(code),
                                                    LumenfallStockStomp::Destination(code),
                                                    QuoteBody(100 + (second + i) % 9, 1000 + second, second));
        }
        ++second;
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

std::map<std::string, double> g_extra;

void BM_Update(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (auto _ : state) {
        // The feed's thread files the quotes; the frame delivers their
        // messages to the list and runs its update.
        state.PauseTiming();
        b.Quotes(kQuotesPerFrame);
        state.ResumeTiming();
        b.stage.manager->Update(kFrameSeconds);
    }
    state.counters["rows"] = double(b.list->Rows().size());
    state.counters["quotes/frame"] = kQuotesPerFrame;
}

void BM_FilterSortLayout(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    // The price filter shown, sorted by change.
    b.list->FilterButton(0)->Visible = true;
    b.list->priceMin = 50;
    b.list->priceMax = 500;
    b.list->OnSortButton(b.list->RankButton(0));
    for (auto _ : state) {
        b.list->ApplyFilter();
        b.list->SortRows();
        b.list->LayoutRows();
    }
    b.list->FilterButton(0)->Visible = false;
    b.list->ApplyFilter();
    state.counters["rows"] = double(b.list->Rows().size());
}

// The list as tall as 30 rows (`range(0)`) or at the page's size.
void BM_Frame(benchmark::State& state)
{
    Bench& b = TheBench();
    if (!b.ready) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const bool tall = state.range(0) != 0;
    b.list->Resize(kListWidth, tall ? kTallList : kListHeight);
    b.Frame();
    const int64_t calls = g_drawCalls;
    b.list->painted = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        b.Frame();
        ++frames;
    }
    const double painted = frames ? double(b.list->painted) / double(frames) : 0;
    const double drawCalls = frames ? double(g_drawCalls - calls) / double(frames) : 0;
    const std::string key = tall ? "tall " : "";
    g_extra[key + "painted rows"] = painted;
    g_extra[key + "draw calls"] = drawCalls;
    NoteOneCallFloor(state, tall ? "StockList/Frame2000Rows30Visible" : "StockList/Frame2000Rows",
                     [&] { b.Frame(); });
    b.list->Resize(kListWidth, kListHeight);
    state.counters["painted_rows"] = painted;
    state.counters["draw_calls"] = drawCalls;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("StockList/Update2000Rows2000QuotesPerSecond", BM_Update)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StockList/FilterSortLayout2000Rows", BM_FilterSortLayout)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StockList/Frame2000Rows", BM_Frame)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StockList/Frame2000Rows30Visible", BM_Frame)->Arg(1)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    const struct {
        const char* name;
        double goalMs;
        double scale; // reporter time to ms
    } goals[] = { { "StockList/Update2000Rows2000QuotesPerSecond", kUpdateGoalMs, 1e-3 },
                  { "StockList/FilterSortLayout2000Rows", kFilterGoalMs, 1e-3 },
                  { "StockList/Frame2000Rows30Visible/1", kFrameGoalMs, 1 } };
    int failed = 0;
    for (const auto& g : goals) {
        const auto found = reporter.times.find(g.name);
        if (found == reporter.times.end())
            continue;
        const double ms = found->second * g.scale;
        const bool met = ms < g.goalMs;
        failed += !met;
        std::printf("%s: %.3f ms, goal under %.1f ms: %s\n", g.name, ms, g.goalMs, met ? "met" : "MISSED");
    }
    if (g_extra.count("painted rows")) {
        const double painted = g_extra["painted rows"];
        const bool met = painted <= kPaintedGoal;
        failed += !met;
        std::printf("StockList/Frame2000Rows: %.0f of 2000 rows painted, goal at most %.0f: %s; %.0f GL draw calls "
                    "a frame\n",
                    painted, kPaintedGoal, met ? "met" : "MISSED", g_extra["draw calls"]);
    }
    if (g_extra.count("tall painted rows"))
        std::printf("StockList/Frame2000Rows30Visible: %.0f rows painted with %d-bar charts; %.0f GL draw calls a "
                    "frame\n",
                    g_extra["tall painted rows"], kChartBars, g_extra["tall draw calls"]);
    return BenchExitStatus(failed > 0);
}
