// The page frame's intraday series over one busy stock's day: 20,000 trades
// reach the quote store frame by frame while a chart screen calls
// AppendLiveTicks every frame; the time per frame is that call alone (the
// store's filing of the trades is not counted). The same day is run with a
// copy of the whole tick list every frame, for comparison. Then the minute bars, the large-power minutes and an index
// line rebuilt over a full session. Anchor: under 2 ms per frame. (The store
// keeps no trades of the closing auction, 13:25:01 to 13:29:59, so some 19,600
// of the 20,000 trades reach the list.)
#include "FieldNode.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kCode = "2330";
// A smoke run plays a short day in a frame a minute.
const int kDayTicks = BenchSmokeOr(20000, 1000);
const int64_t kSecondFrames = BenchSmokeOr<int64_t>(16200, 270);
constexpr int kSessionSeconds = 16200; // 09:00 to 13:30
constexpr int kSessionMinutes = 270;
constexpr const char* kIndexDestination = "/topic/bench.index";

// 2024-05-06 13:40 in Taiwan: every trade of the session is today's.
time_t BenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0); }

class BenchPage : public ViewPageframeUI {
public:
    void StartDay()
    {
        m_currentStock = std::make_unique<MyStockInfo>();
        m_currentCode = kCode;
        m_tradingDate = "2024/05/06 09:00:00";
        m_tickAccumulate = true;
        m_ticksConsumed = 0;
        m_priceVolumes.clear();
        m_minuteBars.clear();
        m_firstIndexDestination = kIndexDestination;
    }
    // The whole list copied every frame, the counted ones skipped.
    void AppendByFullCopy(std::vector<StockTick>& all)
    {
        GetRealtimeStockStore().CopyTicks(m_currentCode, all);
        for (size_t i = static_cast<size_t>(m_ticksConsumed); i < all.size(); ++i)
            AppendLiveTick(*this, all[i]);
        m_ticksConsumed = static_cast<int32_t>(all.size());
    }
    void ForgetBars() { m_minuteBars.clear(); }
    size_t PriceCount() const { return m_priceVolumes.size(); }
};

std::string QuoteBody(int n)
{
    const int at = 9 * 3600 + int(int64_t(n) * (kSessionSeconds - 1) / kDayTicks);
    char match[96];
    std::snprintf(match, sizeof match, "%d.%02d,%d,%d,0,20240506%02d%02d%02d,600,600.5", 600 + n % 40, (n % 4) * 25,
                  1 + n % 9, n + 1, at / 3600, at / 60 % 60, at % 60);
    return "{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"seq\\\":\\\""
        + std::to_string(n + 1) + "\\\",\\\"match\\\":\\\"" + match + "\\\"}\"}";
}

struct Day {
    Day()
    {
        StringPreset::Table().RegisterPrototype(new StringPreset);
        StringPreset::LoadFile(VC_MEDIA_STRINGS);
        SetClockSource(BenchClock);
        GetRealtimeStockStore().ReloadDestinations();
        for (int n = 0; n < kDayTicks; ++n)
            bodies.push_back(QuoteBody(n));
        MainFrameUI::SetDataCenter(&center);
    }
    std::vector<std::string> bodies;
    GameCenter center { nullptr, nullptr };
};

Day& TheDay()
{
    static Day day;
    return day;
}

// An empty store entry whose ticks are loaded, so live trades are appended.
void OpenTheDay()
{
    RealtimeStockStore& store = GetRealtimeStockStore();
    store.Clear();
    store.DispatchMessage(std::string("sub-") + kCode, std::string("/topic/quote.") + kCode, TheDay().bodies[0]);
    LumenfallStock* record = store.GetOrCreate(kCode);
    record->SetTickHistory(std::string("{\"symbol\":\"") + kCode + "\"}");
    record->BuildTickList();
}

size_t StoreTicks() { return GetRealtimeStockStore().GetOrCreate(kCode)->Ticks().size(); }

// One day per iteration in `frames` frames; manual time is the page's calls.
void RunDay(benchmark::State& state, bool fullCopy)
{
    Day& day = TheDay();
    const int64_t frames = state.range(0);
    BenchPage page;
    std::vector<StockTick> all;
    double seconds = 0;
    int64_t framesRun = 0;
    for (auto _ : state) {
        OpenTheDay();
        page.StartDay();
        RealtimeStockStore& store = GetRealtimeStockStore();
        const std::string id = std::string("sub-") + kCode;
        const std::string topic = std::string("/topic/quote.") + kCode;
        int next = 1;
        std::chrono::duration<double> spent {};
        for (int64_t frame = 1; frame <= frames; ++frame) {
            const int due = int(int64_t(kDayTicks) * frame / frames);
            for (; next < due; ++next)
                store.DispatchMessage(id, topic, day.bodies[size_t(next)]);
            const auto start = std::chrono::steady_clock::now();
            if (fullCopy)
                page.AppendByFullCopy(all);
            else
                AppendLiveTicks(page);
            spent += std::chrono::steady_clock::now() - start;
        }
        benchmark::DoNotOptimize(page.PriceCount());
        state.SetIterationTime(spent.count());
        seconds += spent.count();
        framesRun += frames;
    }
    state.counters["us/frame"] = seconds * 1e6 / double(framesRun);
    state.counters["anchor us/frame"] = 2000;
    state.counters["ticks"] = double(StoreTicks());
    state.counters["prices"] = double(page.PriceCount());
}

void BM_AppendLiveTicksDay(benchmark::State& state) { RunDay(state, false); }
void BM_FullCopyEachFrameDay(benchmark::State& state) { RunDay(state, true); }

std::string Hhmm(int minutes)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02d%02d", 9 + minutes / 60, minutes % 60);
    return text;
}

// A full session of minute records and large-power minutes, and an index
// line of one row a minute; each frame rebuilds all three.
void BM_SeriesRebuild(benchmark::State& state)
{
    Day& day = TheDay();
    GameCenter& center = day.center;
    center.minuteBars[0].Clear();
    center.minuteBars[0].SetKey(kCode);
    center.largeTradings.Clear();
    for (int m = 1; m <= kSessionMinutes; ++m) {
        auto* bar = new GameCenter::MinK;
        DataNode node = FieldNode({ { "date", "20240506" }, { "hhmm", Hhmm(m) }, { "open", "600" }, { "high", "605" },
                                    { "low", "598" }, { "close", std::to_string(600 + m % 7) },
                                    { "volume", "120" }, { "avgPrice", "601.5" } });
        bar->Parse(node);
        center.minuteBars[0].Add(bar);
        auto* power = new GameCenter::LargeTradingData;
        for (int g = 0; g < GameCenter::LargeTradingData::kGroups; ++g) {
            DataNode amounts = FieldNode({ { "date", "20240506" }, { "hhmm", Hhmm(m - 1) }, { "buy", "500" },
                                           { "sell", std::to_string(400 + m % 200) } });
            power->SetGroup(amounts, g);
        }
        center.largeTradings.Add(power);
        char data[96];
        std::snprintf(data, sizeof data, "%d.5,1,2,3,20240506%s00,20000", 20000 + m % 50, Hhmm(m).c_str());
        GetNydraExponentStompClient()->OnMessage("sub-2", kIndexDestination,
                                                 std::string("{\"content\":\"{\\\"data\\\":\\\"") + data + "\\\"}\"}");
    }
    BenchPage page;
    page.StartDay();
    for (auto _ : state) {
        page.ForgetBars();
        page.BuildMinuteBars();
        page.BuildLargePowerSeries();
        page.BuildFirstIndexLine();
        benchmark::DoNotOptimize(page.MinuteBars().size() + page.LargePowerSeries().size()
                                 + page.FirstIndexLine().points.size());
    }
    state.counters["bars"] = double(page.MinuteBars().size());
    state.counters["power minutes"] = double(page.LargePowerSeries().size());
    state.counters["index points"] = double(page.FirstIndexLine().points.size());
    GetNydraExponentStompClient()->DeleteSubscriptionsLocked();
}

} // namespace

// One frame a second and sixty a second over the session.
BENCHMARK(BM_AppendLiveTicksDay)->Arg(kSecondFrames)->Arg(972000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCopyEachFrameDay)->Arg(kSecondFrames)->UseManualTime()->Iterations(BenchIterations(2))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesRebuild)->Unit(benchmark::kMicrosecond);

VC_BENCHMARK_MAIN();
