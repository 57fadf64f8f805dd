// The quote store under a market's load: Dispatch of quote, tick-history and
// best-five bodies for 2,000 and 20,000 symbols on one core (messages per
// second, with the real broadcast to one window's manager, drained as a frame
// would), and the memory a whole market day of ticks takes. Goals: quote and
// best-five messages at 1,000,000 a second at either size, printed beside
// the anchor, the same bodies through the JSON reader alone (one parse of
// each into a node tree, as every message once took twice); a whole market
// day of ticks under 1 GiB.
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"
#include "ui/CustomUIManager.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSymbols = 2000;
constexpr int kMostSymbols = 20000;
// Bodies prepared for the rate runs, spread over the symbols (at least one
// each), a stretch of each symbol's trades at a time; the next stretch is
// made (untimed) when they are all sent. A smoke run dispatches one a symbol.
const int kBodies = BenchSmokeOr(64000, 1);
int BodiesPerSymbol(int symbols) { return std::max(1, kBodies / symbols); }
// The trades a symbol has from the first of its day before the store is
// emptied of its ticks (untimed) and its sequence numbers start again: the
// same at either market size, so that a list is made afresh for one quote in
// sixty and not for one in three at 20,000 symbols.
constexpr int kTradesPerSymbol = 64;
constexpr double kGoalMessagesPerSecond = 1e6;
// 2024-05-06 13:40 in Taiwan: every trade of the session is today's.
constexpr time_t kAfterTheClose = 1714960800 + 3 * 3600 + 40 * 60;

time_t BenchClock() { return kAfterTheClose; }

std::string Symbol(int i) { return std::to_string(1101 + i); }

// A trade of the regular session, `n` counting from 09:00:00.
std::string MatchText(int n, int i, int seconds)
{
    char text[96];
    int at = 9 * 3600 + seconds;
    std::snprintf(text, sizeof text, "%d.5,%d,%d,0,20240506%02d%02d%02d,%d,%d.5", 50 + i % 900, 1 + n % 7, n * 3 + 1,
                  at / 3600, at / 60 % 60, at % 60, 50 + i % 900, 50 + i % 900);
    return text;
}

std::string QuoteBody(int n, int i, int seconds)
{
    return "{\"content\":\"{\\\"bullBearRefPx\\\":\\\"55,45,50\\\",\\\"dayHighLow\\\":\\\"52,49\\\","
           "\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"seq\\\":\\\""
        + std::to_string(n + 1) + "\\\",\\\"match\\\":\\\"" + MatchText(n, i, seconds) + "\\\"}\"}";
}

std::string FivePriceBody(int n, int i, int seconds)
{
    std::string match = MatchText(n, i, seconds);
    std::string head = match.substr(0, match.find(",2024"));
    int at = 9 * 3600 + seconds;
    char time[32];
    std::snprintf(time, sizeof time, "20240506%02d%02d%02d", at / 3600, at / 60 % 60, at % 60);
    return "{\"content\":\"{\\\"time\\\":\\\"" + std::string(time) + "\\\",\\\"tradingSession\\\":\\\"0\\\",\\\"seq\\\":\\\""
        + std::to_string(n + 1) + "\\\",\\\"match\\\":\\\"" + head
        + "\\\",\\\"dayHighLow\\\":\\\"52,49\\\",\\\"depthBuy\\\":\\\"50,12,49.95,30,49.9,8,49.85,40,49.8,2\\\","
          "\\\"depthSell\\\":\\\"50.5,3,50.55,9,50.6,14,50.65,1,50.7,22\\\"}\"}";
}

// A short history push of ten ticks, as the matching feed sends them.
std::string HistoryBody(int n, int i)
{
    std::string body = "{\"exchange\":\"TSE\",\"symbol\":\"" + Symbol(i) + "\",\"match\":[";
    for (int k = 0; k < 10; ++k) {
        std::string match = MatchText(n * 10 + k, i, n * 10 + k);
        body += (k ? ",\"" : "\"") + match + "," + std::to_string(n * 10 + k + 1) + "\"";
    }
    return body + "]}";
}

struct Market {
    Market()
    {
        StringPreset::Table().RegisterPrototype(new StringPreset);
        StringPreset::LoadFile(VC_MEDIA_STRINGS);
        SetClockSource(BenchClock);
        GetRealtimeStockStore().ReloadDestinations();
        for (int i = 0; i < kMostSymbols; ++i) {
            ids.push_back("sub-" + Symbol(i));
            quoteTopics.push_back("/topic/quote." + Symbol(i));
            fiveTopics.push_back(GetText(4102) + Symbol(i));
        }
    }
    std::vector<std::string> ids;
    std::vector<std::string> quoteTopics;
    std::vector<std::string> fiveTopics;
};

Market& TheMarket()
{
    static Market market;
    return market;
}

// Every symbol's ticks loaded (an empty history built), so that trades are
// appended as on a screen that shows them.
void LoadAllTicks(RealtimeStockStore& store, int symbols = kSymbols)
{
    Market& market = TheMarket();
    store.Clear();
    for (int i = 0; i < symbols; ++i) {
        store.DispatchMessage(market.ids[i], market.quoteTopics[i], QuoteBody(0, i, 0));
        LumenfallStock* record = store.GetOrCreate(Symbol(i));
        record->SetTickHistory("{\"symbol\":\"" + Symbol(i) + "\"}");
        record->BuildTickList();
    }
}

using MakeBody = std::string (*)(int n, int i, int seconds);

// Trades `first` on of every symbol, `BodiesPerSymbol` of each, the symbols
// in turn.
void FillBodies(int symbols, MakeBody make, int first, std::vector<std::string>& bodies)
{
    bodies.resize(size_t(BodiesPerSymbol(symbols)) * size_t(symbols));
    size_t at = 0;
    for (int n = first; n < first + BodiesPerSymbol(symbols); ++n)
        for (int i = 0; i < symbols; ++i)
            bodies[at++] = make(n, i, n * 5);
}

std::vector<std::string> Bodies(int symbols, MakeBody make)
{
    std::vector<std::string> bodies;
    FillBodies(symbols, make, 1, bodies);
    return bodies;
}

// Runs bodies round-robin over the first `state.range(0)` symbols; `topics`
// per symbol. With `make` the bodies are each symbol's next trades in turn,
// else `bodies` again and again.
void RunDispatch(benchmark::State& state, MakeBody make, std::vector<std::string> bodies,
                 const std::vector<std::string>& topics, bool buildHistory)
{
    Market& market = TheMarket();
    const int symbols = int(state.range(0));
    const int perSymbol = BodiesPerSymbol(symbols);
    int first = 1;
    if (make)
        FillBodies(symbols, make, first, bodies);
    RealtimeStockStore& store = GetRealtimeStockStore();
    CustomUIManager window;
    LoadAllTicks(store, symbols);
    window.Update(0);
    size_t next = 0;
    int64_t messages = 0;
    for (auto _ : state) {
        if (next == bodies.size()) {
            state.PauseTiming();
            if (make && first - 1 + 2 * perSymbol <= kTradesPerSymbol) {
                first += perSymbol;
            } else {
                store.ResetAll();
                first = 1;
            }
            if (make)
                FillBodies(symbols, make, first, bodies);
            next = 0;
            state.ResumeTiming();
        }
        int i = int(next % size_t(symbols));
        store.DispatchMessage(market.ids[i], topics.empty() ? GetText(4103) : topics[i], bodies[next]);
        if (buildHistory)
            store.GetOrCreate(Symbol(i))->BuildTickList();
        ++next;
        ++messages;
        // A frame delivers what was posted.
        if (messages % 2048 == 0)
            window.Update(0);
    }
    window.Update(0);
    state.counters["messages/s"] = benchmark::Counter(double(messages), benchmark::Counter::kIsRate);
    store.Clear();
}

void BM_DispatchQuotes(benchmark::State& state)
{
    RunDispatch(state, QuoteBody, {}, TheMarket().quoteTopics, false);
}

void BM_DispatchFivePrices(benchmark::State& state)
{
    RunDispatch(state, FivePriceBody, {}, TheMarket().fiveTopics, false);
}

// The anchor: the same bodies, each read once by the JSON reader into a node
// tree (freed again), and nothing else.
void RunJsonReader(benchmark::State& state, MakeBody make)
{
    const std::vector<std::string> bodies = Bodies(int(state.range(0)), make);
    size_t next = 0;
    int64_t messages = 0;
    for (auto _ : state) {
        if (next == bodies.size())
            next = 0;
        DataNode root;
        JsonParser parser(root);
        benchmark::DoNotOptimize(parser.Parse(bodies[next++]));
        ++messages;
    }
    state.counters["messages/s"] = benchmark::Counter(double(messages), benchmark::Counter::kIsRate);
}

void BM_JsonReaderQuotes(benchmark::State& state) { RunJsonReader(state, QuoteBody); }
void BM_JsonReaderFivePrices(benchmark::State& state) { RunJsonReader(state, FivePriceBody); }

// Tick-history pushes, each built into the list as a screen does on its
// message (ten ticks a push).
void BM_DispatchTickHistories(benchmark::State& state)
{
    std::vector<std::string> bodies;
    for (int n = 0; n < BodiesPerSymbol(kSymbols); ++n)
        for (int i = 0; i < kSymbols; ++i)
            bodies.push_back(HistoryBody(n, i));
    RunDispatch(state, nullptr, std::move(bodies), {}, true);
}

size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A whole market day through Dispatch: 2,000 symbols, trades spread as on a
// real day (a few busy symbols carry most), `state.range(0)` ticks in all.
void BM_MarketDayMemory(benchmark::State& state)
{
    Market& market = TheMarket();
    const int64_t total = state.range(0);
    // Symbol i gets a share proportional to 1 / (i + 10): the busiest some
    // 40 times the quietest.
    std::vector<int64_t> ticks(kSymbols);
    double weights = 0;
    for (int i = 0; i < kSymbols; ++i)
        weights += 1.0 / (i + 10);
    for (int i = 0; i < kSymbols; ++i)
        ticks[i] = int64_t(total / weights / (i + 10));
    for (auto _ : state) {
        RealtimeStockStore& store = GetRealtimeStockStore();
        LoadAllTicks(store);
        size_t before = HeapInUse();
        int64_t held = 0;
        std::string body;
        for (int i = 0; i < kSymbols; ++i) {
            for (int64_t n = 1; n <= ticks[i]; ++n) {
                // Spread over the session 09:00:00 to 13:29:59.
                int seconds = int(n * 16199 / ticks[i]);
                body = QuoteBody(int(n), i, seconds);
                store.DispatchMessage(market.ids[i], market.quoteTopics[i], body);
            }
            held += int64_t(store.GetOrCreate(Symbol(i))->Ticks().size());
        }
        size_t after = HeapInUse();
        double bytes = double(after - before);
        state.counters["ticks"] = double(held);
        state.counters["MiB"] = bytes / (1 << 20);
        state.counters["bytes/tick"] = bytes / double(held);
        state.counters["KiB/symbol"] = bytes / kSymbols / 1024;
        state.counters["busiest ticks"] = double(ticks[0]);
        store.Clear();
    }
}

} // namespace

BENCHMARK(BM_DispatchQuotes)->Arg(kSymbols)->Arg(kMostSymbols);
BENCHMARK(BM_JsonReaderQuotes)->Arg(kSymbols)->Arg(kMostSymbols);
BENCHMARK(BM_DispatchFivePrices)->Arg(kSymbols)->Arg(kMostSymbols);
BENCHMARK(BM_JsonReaderFivePrices)->Arg(kSymbols)->Arg(kMostSymbols);
BENCHMARK(BM_DispatchTickHistories)->Arg(kSymbols);
// Four and ten million trades: about a busy day, and well above it (a smoke
// run goes through twenty thousand).
BENCHMARK(BM_MarketDayMemory)
    ->Arg(BenchSmokeOr<int64_t>(4000000, 20000))
    ->Arg(10000000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // The repetitions of a case and its anchor interleaved, so that a change
    // of the machine's load falls on both.
    InitBenchmarksInterleaved(argc, argv);
    RunSelectedBenchmarks();
    bool missed = false;
    const std::map<std::string, double>& times = bench_main::RunTimesMs();
    auto rate = [&](const std::string& run) {
        auto found = times.find(run);
        return found == times.end() || found->second <= 0 ? 0.0 : 1e3 / found->second;
    };
    std::printf("\nmessages a second (goal %.0f), beside the JSON reader alone on the same bodies:\n",
                kGoalMessagesPerSecond);
    for (const char* kind : { "Quotes", "FivePrices" }) {
        for (int symbols : { kSymbols, kMostSymbols }) {
            const std::string size = "/" + std::to_string(symbols);
            const double ours = rate(std::string("BM_Dispatch") + kind + size);
            const double anchor = rate(std::string("BM_JsonReader") + kind + size);
            if (ours <= 0)
                continue;
            const bool met = ours >= kGoalMessagesPerSecond;
            missed = missed || !met;
            std::printf("%-10s %6d symbols %10.0f  reader alone %10.0f  %5.2fx  %s\n", kind, symbols, ours, anchor,
                        anchor > 0 ? ours / anchor : 0.0, met ? "met" : "MISSED");
        }
    }
    return BenchExitStatus(missed);
}
