// The watch-list grid's market tiles and chart cells on their shipped
// layouts with a real GL display (run under xvfb-run):
// - a grid frame during the session: the TSE, OTC and TXF tiles and nine
//   chart cells (three market cells, six stock cells) updated and drawn,
//   with the GL draw calls counted (goal: under 8 ms);
// - one index message with a full day of rows (16,200, one a second) merged
//   into the index cell's bars, name line and scale (goal: under 1 ms).
#include "chart/StockInfo.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedExponent.h"
#include "screens/ScreenBench.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "support/QuoteFeed.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixed at 13:30:00, one second after the last tick of a full day: tick 16,199 falls at 13:29:59.
// GridWorld installs it before any data is fed, so a run does not depend on the time of day it is
// started.
time_t GridBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 30, 0); }

// Together with the three market cells this makes nine, which fill the three rows of three that
// GridWorld lays out. The row height there is a fixed third of the space left, so another count
// needs a new layout.
constexpr int kStockCells = 6;
// A day of index ticks, one a second (a smoke run's day is twenty minutes).
const int kDaySeconds = BenchSmokeOr(16200, 1200);

// One "data" tick of the index at `second` after 09:00.
std::string GridBenchTick(int second, double value)
{
    // Seconds since midnight, split into hour, minute and second below. For second 3,661 this is
    // 36,061, which prints as 10:01:01.
    const int at = 9 * 3600 + second;
    char data[200];
    std::snprintf(data, sizeof data,
                  "{\"data\":\"%.2f,%d,%d,%.0f,20240506%02d%02d%02d,20600.00\",\"open\":\"20650\","
                  "\"high\":\"20810\",\"low\":\"20480\",\"previousClose\":\"20600\"}",
                  value, second, second * 3, 1.0e7 * (second + 1), at / 3600, at / 60 % 60, at % 60);
    return FeedContentBody(data);
}

// Builds a K-bar document of `count` bars in which each bar opens at the close before it, so the
// series has no gaps. The sine makes it wave by at most 0.4% a bar and gives the same text on
// every run. With `minutes` the bars carry one date and a time from 09:01 on, otherwise a date of
// their own from 2020 on.
std::string GridBenchKBars(int count, double start, bool minutes)
{
    std::string text = "{\"kbars\":[";
    double close = start;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = open * (1 + 0.004 * std::sin(i * 0.3));
        char row[260];
        // Minutes since midnight: bar 0 is 541, or 09:01, and bar 269 is 810, or 13:30, so 270
        // bars span the session.
        const int at = 9 * 60 + 1 + i;
        if (minutes)
            std::snprintf(row, sizeof row, "%s{\"date\":\"20240506\",\"hhmm\":\"%02d%02d\",", i ? "," : "", at / 60,
                          at % 60);
        else
            std::snprintf(row, sizeof row, "%s{\"date\":\"%04d%02d%02d\",", i ? "," : "", 2020 + i / 250,
                          1 + (i % 250) / 21, 1 + i % 21);
        text += row;
        // The factors 1.001 and 0.999 keep the high above and the low below both open and close,
        // even for bar 0, whose sine is 0 and which therefore opens and closes at the same price.
        std::snprintf(row, sizeof row,
                      "\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,\"close\":%.2f,\"volume\":%d,\"price\":%d}", open,
                      std::max(open, close) * 1.001, std::min(open, close) * 0.999, close, 100 + i % 300,
                      200000 + i % 5000);
        text += row;
    }
    return text + "]}";
}

// Gives any of the screens a subscription id without making a subscription. The id has to equal
// the one in a message, such as "sub-2" for the index. `this->` is required because the member
// belongs to a base that depends on the template parameter.
template<typename Base>
class Subscribed : public Base {
public:
    void As(const std::string& id) { this->m_subscriptionId = id; }
};

// The grid shared by both benchmarks: data goes into the global client and stores first, then the
// screens are created, placed and given their ids. The constructor returns early on failure, and
// `ready` turns true only at its end, so a benchmark must check it before touching the screens.
struct GridWorld {
    ScreenBenchStage stage;
    std::unique_ptr<ClockSourceScope> clock;
    // The stock cells are handed addresses of these elements, so the vector must keep its size
    // once the first cell has its stock.
    std::vector<StockInfo> stocks;
    std::vector<CustomUI*> screens;
    // Also listed in `screens`, which releases it; this pointer only gives the message benchmark
    // direct access.
    Subscribed<ViewExpChartUI>* taiexCell { nullptr };
    bool ready { false };

    GridWorld()
    {
        if (!stage.Open("/tmp/vc-grid-bench-XXXXXX"))
            return;
        // Must come before the GetText calls below, since the texts serve as keys for the feed and
        // the store, and the message benchmark looks its record up by the same text.
        SetTextLanguage(1);
        clock = std::make_unique<ClockSourceScope>(GridBenchClock);
        stage.center->isTradingDay = true;
        // The day's index ticks, one a second: a full day of rows.
        NydraExponentStompClient* index = GetNydraExponentStompClient();
        const std::string taiex = GetText(3003), otc = GetText(3006);
        for (int s = 0; s < kDaySeconds; ++s) {
            const double value = 20600 + 150 * std::sin(s / 1800.0) + 20 * std::sin(s / 90.0);
            // Ticks enter through the client's own message handler, so the index record gets its
            // rows as it would from the feed.
            index->OnMessage("sub-2", taiex, GridBenchTick(s, value));
        }
        // One tick a minute is enough here, 270 for a full day, because only the index cell's
        // message is timed.
        for (int s = 0; s < kDaySeconds; s += 60)
            index->OnMessage("sub-3", otc, GridBenchTick(s, 248 + std::sin(s / 1800.0)));
        // The bars are stored under text 3002, while the index ticks above went in under text
        // 3003; the two keys are not interchangeable.
        GetRealtimeStockStore().GetOrCreate(GetText(3002))->SetDailyKLineText(GridBenchKBars(999, 17000, false));
        GetRealtimeStockStore().GetOrCreate(GetText(3005))->SetKBarsText(5, GridBenchKBars(54, 248, true));
        for (int i = 0; i < 200; ++i) {
            auto bar = MakeRef<GameCenter::TXFCandleData>();
            char date[32];
            // Twenty days to a month: bar 0 is 20230101 and bar 199 is 20231020, so the dates rise
            // in the order they are added.
            std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
            bar->date = date;
            bar->open = bar->close = float(19800 + 100 * std::sin(i * 0.2));
            bar->high = bar->close + 40;
            bar->low = bar->close - 40;
            bar->volume = 70000 + i;
            stage.center->txfDailyKLine.Add(bar);
        }

        const int32_t tileW = DesignSize::Width / 3, tileH = 340, cellH = (DesignSize::Height - tileH) / 3;
        // Creates a screen, gives it its rectangle and shows it. It joins `screens` only after
        // Create has succeeded, so the frame loop and the destructor never meet a screen that
        // failed to load.
        auto place = [&](CustomUI* screen, int32_t x, int32_t y, int32_t w, int32_t h) {
            if (!screen->Create(false))
                return false;
            screen->Resize(w, h);
            screen->MoveTo(x, y);
            screen->SetVisible(true);
            screens.push_back(screen);
            return true;
        };
        auto* tse = new Subscribed<ViewExpUnitUI>();
        tse->SetIndex(ViewExpUnitUI::kTaiex);
        auto* tpex = new Subscribed<ViewExpUnitUI>();
        tpex->SetIndex(ViewExpUnitUI::kOtc);
        auto* txf = new Subscribed<ViewTxfUnitUI>();
        txf->SetFuture(ViewTxfUnitUI::kTxf);
        if (!place(tse, 0, 0, tileW, tileH) || !place(tpex, tileW, 0, tileW, tileH) ||
            !place(txf, 2 * tileW, 0, tileW, tileH))
            return;
        tse->As("sub-2");
        tpex->As("sub-3");
        txf->As("sub-100001");
        tse->SelectDateMode(ViewUnitUI::DayMode);
        tpex->SelectDateMode(ViewUnitUI::Minute5);
        txf->SelectDateMode(ViewUnitUI::DayMode);
        // The casts give the three different tile classes one element type for the list. The
        // series are rebuilt only now, after the data, the ids and the date modes are set.
        for (ViewExpUnitUI* tile : { static_cast<ViewExpUnitUI*>(tse), static_cast<ViewExpUnitUI*>(tpex),
                                     static_cast<ViewExpUnitUI*>(txf) })
            tile->RebuildSeries();

        taiexCell = new Subscribed<ViewExpChartUI>();
        taiexCell->SetIndex(ViewExpChartUI::kTaiexText);
        auto* otcCell = new Subscribed<ViewExpChartUI>();
        otcCell->SetIndex(ViewExpChartUI::kOtcText);
        auto* txfCell = new Subscribed<ViewTxfChartUI>();
        txfCell->SetIndex(ViewExpChartUI::kTxfText);
        std::vector<CustomUI*> cells { taiexCell, otcCell, txfCell };
        // Sized before the loop takes any element's address; growing it inside the loop could move
        // the stocks already given to cells.
        stocks.resize(kStockCells);
        const std::string minutes = GridBenchKBars(270, 500, true);
        for (int i = 0; i < kStockCells; ++i) {
            StockInfo& stock = stocks[size_t(i)];
            stock.code = std::to_string(9100 + i);
            stock.name = "測試" + std::to_string(i);
            FeedQuoteThroughStore(stock.code, "505,1,5000,500,20240506133000,0,0", "550,450,500");
            GetRealtimeStockStore().GetOrCreate(stock.code)->SetKBarsText(1, minutes);
            // Comes after the quote and the bars are in the store, since it takes the stock's
            // values from the feed.
            stock.RefreshFromFeed();
            auto* cell = new Subscribed<ViewChartUI>();
            cell->SetStock(&stock);
            cells.push_back(cell);
        }
        // Fills row by row under the tiles: cell 7 goes to column 1, row 2, at x = tileW and y =
        // 340 + 2 * cellH.
        for (size_t i = 0; i < cells.size(); ++i)
            if (!place(cells[i], int32_t(i % 3) * tileW, tileH + int32_t(i / 3) * cellH, tileW, cellH))
                return;
        taiexCell->As("sub-2");
        otcCell->As("sub-3");
        txfCell->As("sub-100001");
        // The first three cells are the market ones, so cell 3 belongs to stocks[0] and gets
        // "sub-9100". The cast is valid only while everything from index 3 on is a stock cell.
        for (size_t i = 3; i < cells.size(); ++i)
            static_cast<Subscribed<ViewChartUI>*>(cells[i])->As("sub-" + stocks[i - 3].code);
        for (CustomUI* cell : cells)
            cell->Update(0.016f);
        taiexCell->BuildBars();
        otcCell->BuildBars();
        ready = true;
    }
    ~GridWorld()
    {
        // The screens go first, while the stocks, clock and stage still exist; those members are
        // destroyed after this body. The client and the store are global and outlive the grid, so
        // they are emptied by hand at the end.
        for (CustomUI* screen : screens)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
        GetNydraExponentStompClient()->DeleteSubscriptionsLocked();
        GetRealtimeStockStore().Clear();
    }
};

GridWorld& TheGridWorld()
{
    // Built on the first call, outside the timed loops, and kept until the program exits, so the
    // full day is fed only once.
    static GridWorld world;
    return world;
}

void BM_GridFrameOfMarketTilesAndCells(benchmark::State& state)
{
    GridWorld& world = TheGridWorld();
    if (!world.ready) {
        state.SkipWithError(("no grid: " + world.stage.error).c_str());
        return;
    }
    // The counter is a running total, so the calls of this run are the difference: 600 more over
    // 10 frames gives 60 a frame.
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        for (CustomUI* screen : world.screens)
            screen->Update(1.0f / 60);
        world.stage.display->Clear(0xFF000000);
        world.stage.display->BeginFrame();
        world.stage.manager->Draw();
        world.stage.display->EndFrame();
        glFinish(); // the frame is timed until its pixels are drawn
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(g_drawCalls - before) / double(frames) : 0;
    state.counters["screens"] = double(world.screens.size());
    // Runs after the counters are set, so the frames it draws do not enter the draw calls reported
    // above.
    NoteOneCallFloor(state, "MarketGrid/Frame", [&] {
        for (CustomUI* screen : world.screens)
            screen->Update(1.0f / 60);
        world.stage.DrawFrame();
    });
}
BENCHMARK(BM_GridFrameOfMarketTilesAndCells)->Unit(benchmark::kMillisecond);

// Sends the index cell the same message again and again. The message carries only the subscription
// id and no tick is fed in the loop, so the record keeps its rows and each pass starts from the
// same data.
void BM_IndexMessageOfAFullDay(benchmark::State& state)
{
    GridWorld& world = TheGridWorld();
    if (!world.ready) {
        state.SkipWithError(("no grid: " + world.stage.error).c_str());
        return;
    }
    // Needed only for the row counter, which falls back to 0 when there is no record.
    SubscribedExponent* record = GetNydraExponentStompClient()->FindSubscription(GetText(3003));
    for (auto _ : state) {
        UIMessage message = UIMessage::WithText(FeedMessage::kIndex, "sub-2", 0);
        bool handled = false;
        world.taiexCell->OnMessage(message, handled);
        benchmark::DoNotOptimize(world.taiexCell->Bars().size());
    }
    state.counters["rows"] = record ? double(record->Rows().size()) : 0;
    state.counters["bars"] = double(world.taiexCell->Bars().size());
}
BENCHMARK(BM_IndexMessageOfAFullDay)->Unit(benchmark::kMillisecond);

} // namespace
VC_BENCHMARK_MAIN();
