// The lecturer's overall bond list holding 400 bonds over 300 stocks of the
// shipped stock table (the first 100 stocks with two bonds), on the shipped
// layout ("convertiblezwui.xml") in a real GL context with the test font.
//
// - Match reply: one slot-0 match reply of 700 quotes (every bond and stock)
//   applied to the rows (message 199). Goal: under 5 ms.
// - Best five: one best-five reply of the 400 bonds applied (message 218).
//   Goal: under 5 ms.
// - Re-sort: the 400 rows sorted by another column (premium, then parity, in
//   turn). Goal: under 1 ms.
// The last lines print each time beside its goal.
#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/lecturerbond/ConvertibleBondZWUI.h"
#include "ui/UIMessage.h"

#include "../../graphics/MeanTimeReporter.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The 300 first bonds and 100 second bonds make the 400 rows, and their 400 quotes with the 300
// stock quotes make the 700 of the match reply.
constexpr int kStocks = 300;
constexpr int kSecondBonds = 100;
constexpr double kReplyGoalMs = 5;
constexpr double kSortGoalMs = 1;

// Fixed time of the reply benchmarks, one second after the 10:29:59 stamp that QuoteText writes
// into each quote.
time_t LecturerBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

// Builds one quote's item text around a price: the reference triple is ten percent above, ten
// percent below and 0.5 under it. For 100 that gives "110.00,90.00,99.50", and the match part
// starts "100.00,3,120,100.00".
std::string QuoteText(const std::string& symbol, double price)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "<item><symbol>%s</symbol><bullBearRefPx>%.2f,%.2f,%.2f</bullBearRefPx><match>%.2f,3,120,%.2f,"
                  "20240506102959,%.2f,%.2f</match><tradingSession>0</tradingSession></item>",
                  symbol.c_str(), price * 1.1, price * 0.9, price - 0.5, price, price, price - 0.05, price);
    return text;
}

// Fixture shared by the three benchmarks. An empty `error` after construction means the page is
// built and filled; callers must test it before they use `page`, which stays null if the stage
// failed.
struct Bench {
    std::string error;
    ScreenBenchStage& stage { SharedBenchStage("/tmp/vc-bondlect-bench-XXXXXX") };
    ConvertibleBondZWUI* page { nullptr };

    Bench()
    {
        if (!(error = stage.error).empty())
            return;
        std::vector<std::string> stocks;
        // Only four-character codes are taken, in table order, until 300 are held. Next() takes no
        // position, so the walk relies on the one First() started.
        for (BasePreset* r = StockPreset::Table().First(nullptr); r && int(stocks.size()) < kStocks;
             r = StockPreset::Table().Next())
            if (auto* stock = dynamic_cast<StockPreset*>(r); stock && stock->StockNo.size() == 4)
                stocks.push_back(stock->StockNo);
        GameCenter& center = *stage.center;
        center.ServiceToken(GameCenter::LecturerService) = "bench";
        // The stage is a shared one, so its lists are emptied first and the row count checked
        // below depends on this content alone.
        center.zwBondOverall.Clear();
        center.matches.Clear();
        center.best5.Clear();
        int n = 0;
        // Adds one bond with its quote and its best five. `n` runs on through both loops, so the
        // values vary from bond to bond: n = 57 gives 47.0, "2024-04-15", 77 and a price of 120,
        // with best prices 119.5 and 120. The month stays within 1 to 9, which the fixed "2024-0"
        // needs. The record is still read after Add, so the list must keep it alive.
        auto addBond = [&](const std::string& stock, const char* number) {
            auto* record = new GameCenter::ConvertibleBond_ZW;
            record->text10001 = stock + number;
            record->text10002 = stock + "債";
            record->text10003 = stock;
            record->float10055 = 40.0f + float(n % 50);
            record->text10010 = "2024-0" + std::to_string(1 + n % 9) + "-15";
            record->int10040 = 20 + n % 300;
            center.zwBondOverall.Add(record);
            auto match = MakeRef<GameCenter::Match>();
            match->symbol = record->text10001;
            match->content = QuoteText(match->symbol, 100 + n % 37);
            center.matches.Add(match);
            auto depth = MakeRef<GameCenter::StockBest5>();
            depth->symbol = record->text10001;
            depth->depthBuy = std::to_string(99 + n % 37) + ".5,3,99,2";
            depth->depthSell = std::to_string(100 + n % 37) + ",4,101,1";
            center.best5.Add(depth);
            ++n;
        };
        for (const std::string& stock : stocks)
            addBond(stock, "1");
        for (int i = 0; i < kSecondBonds && i < int(stocks.size()); ++i)
            addBond(stocks[size_t(i)], "2");
        // The stocks get quotes too, priced from 30 to 119, but no best five.
        for (size_t i = 0; i < stocks.size(); ++i) {
            auto match = MakeRef<GameCenter::Match>();
            match->symbol = stocks[i];
            match->content = QuoteText(stocks[i], 30 + double(i % 90));
            center.matches.Add(match);
        }
        page = new ConvertibleBondZWUI();
        if (!page->Create(false)) {
            error = "convertiblezwui.xml did not load";
            return;
        }
        page->SetVisible(true);
        page->RebuildQuoteMap();
        page->BuildRows();
        // Expects the full number of second bonds: with just 60 stocks there would be 120 bonds
        // against 160 expected, and the benchmarks would be skipped with this error.
        if (page->Rows().size() != size_t(stocks.size() + kSecondBonds))
            error = "not every bond got a row";
    }
    // Also runs when the layout failed to load, as `page` is already set by then; the released
    // check avoids a second Release.
    ~Bench()
    {
        if (page && !page->IsReleased())
            page->Release();
    }
    // The message carries nothing but its id. The quotes are already in the center's lists from
    // the constructor, so each call handles the same content again.
    void Send(int32_t id)
    {
        UIMessage reply { id, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
    }
};

// Built on the first call, which each benchmark makes before its loop, so the setup is never
// timed.
Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// The message id is a template argument so that each instance is a plain function of the state, as
// RegisterBenchmark is given below.
template <int32_t Message>
void BM_Reply(benchmark::State& state)
{
    // Set before TheBench() so that, if this call builds the page, it does so under the fixed time
    // as well.
    ClockSourceScope clock(LecturerBenchClock);
    Bench& bench = TheBench();
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    for (auto _ : state)
        bench.Send(Message);
    state.counters["rows"] = double(bench.page->Rows().size());
}

void BM_Resort(benchmark::State& state)
{
    Bench& bench = TheBench();
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    // Alternates the column, 8 first and then 7, so that a sort does not start from rows just
    // ordered by the same column.
    int turn = 0;
    for (auto _ : state)
        bench.page->SortByColumn(turn++ % 2 ? 7 : 8);
}

} // namespace

int main(int argc, char** argv)
{
    // The names given here must match those in `goals` below, since the times are looked up by
    // name.
    benchmark::RegisterBenchmark("LecturerBond/MatchReply400Rows", BM_Reply<ConvertibleBondZWPage::kMsgSlot0Match>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LecturerBond/Best5Reply400Rows", BM_Reply<ConvertibleBondZWPage::kMsgBest5>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LecturerBond/Resort400Rows", BM_Resort)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    const struct {
        const char* name;
        double goalMs;
    } goals[] = { { "LecturerBond/MatchReply400Rows", kReplyGoalMs },
                  { "LecturerBond/Best5Reply400Rows", kReplyGoalMs },
                  { "LecturerBond/Resort400Rows", kSortGoalMs } };
    int failed = 0;
    for (const auto& g : goals) {
        // A benchmark left out by a command-line filter has no time, and is passed over instead of
        // counted as failed.
        const auto found = reporter.times.find(g.name);
        if (found == reporter.times.end())
            continue;
        failed += !ReportGoal(g.name, found->second, g.goalMs);
    }
    return BenchExitStatus(failed > 0);
}
