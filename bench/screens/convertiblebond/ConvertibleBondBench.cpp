// The convertible-bond page holding 300 bonds of the shipped stock table's
// stocks, every row subscribed and quoted, on the shipped layout
// ("convertibleui.xml") in a real GL context with the test font.
//
// - Frame: one 60 Hz frame while the rows' stocks quote 1,000 times a second:
//   17 stock quote messages handed to the page (the quotes are filed in the
//   store outside the time, as the feed's thread files them), then the
//   page's update and a drawn frame. Argument 0: the page at the window's
//   size (the rows in its list area drawn); 1: the item panel made tall
//   enough for all 300 rows to be drawn (GL clips what lies past the window).
//   Goal: under 4 ms for the page as it is shown.
// - Reply: one match reply of 300 bond quotes applied to the rows (message
//   203), as the page receives one a second. Goal: under 5 ms.
// The last lines print each time beside its goal.
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "ui/UIMessage.h"

#include "../../graphics/MeanTimeReporter.h"
#include "screens/ScreenBench.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 300;
constexpr int kQuotesPerFrame = (1000 + 59) / 60;
constexpr double kFrameGoalMs = 4;
constexpr double kReplyGoalMs = 5;

time_t BondBenchClock() { return TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0); }

struct Bench {
    std::string error;
    ScreenBenchStage& stage { SharedBenchStage("/tmp/vc-cbond-bench-XXXXXX") };
    ConvertibleBondUI* page { nullptr };
    std::vector<std::string> codes;
    int quote { 0 };

    Bench()
    {
        if (!(error = stage.error).empty())
            return;
        if (!LoadMediaBondTable()) {
            error = "convertible.txt did not load";
            return;
        }
        ConvertibleBondPreset::Table().Clear();
        for (BasePreset* r = StockPreset::Table().First(nullptr); r && int(codes.size()) < kRows;
             r = StockPreset::Table().Next())
            if (auto* stock = dynamic_cast<StockPreset*>(r); stock && stock->StockNo.size() == 4)
                codes.push_back(stock->StockNo);
        int n = 0;
        for (const std::string& code : codes) {
            auto* bond = new ConvertibleBondPreset();
            bond->cbId = code + "1";
            bond->stockId = code;
            bond->name = code + "一";
            bond->conversionPrice = 80;
            bond->receiveDate = bond->listingDate = "2023/0" + std::to_string(1 + n++ % 9) + "/15";
            bond->expiryDate = "2028/01/15";
            ConvertibleBondPreset::Table().Add(bond);
        }
        GameCenter& center = *stage.center;
        center.ServiceToken(GameCenter::BondStrategyService) = "bench";
        page = new ConvertibleBondUI();
        if (!page->Create(false)) {
            error = "convertibleui.xml did not load";
            return;
        }
        page->SetVisible(true);
        page->BuildRows();
        // Every row subscribed and quoted once.
        for (int i = 0; i < kRows; ++i)
            FileQuote();
        for (const auto& row : page->Rows()) {
            row->stockSubId = "sub-" + row->stockId;
            row->UpdateFromStore();
        }
        center.matches2.Clear();
        for (const std::string& code : codes) {
            auto match = MakeRef<GameCenter::Match>();
            match->symbol = code + "1";
            match->content = "<item><symbol>" + match->symbol + "</symbol><bullBearRefPx>110.00,90.00,100.00"
                             "</bullBearRefPx><match>101.50,3,120,101.00,20240506102959,101.45,101.50</match>"
                             "<tradingSession>0</tradingSession></item>";
            center.matches2.Add(match);
        }
    }
    ~Bench()
    {
        if (page && !page->IsReleased())
            page->Release();
        ConvertibleBondPreset::Table().Clear();
        GetRealtimeStockStore().Clear();
    }
    // The next stock's quote into the store; its subscription id.
    std::string FileQuote()
    {
        const std::string& code = codes[size_t(quote % int(codes.size()))];
        const std::string id = "sub-" + code;
        GetRealtimeStockStore().DispatchMessage(id, GetText(ConvertibleBondUI::kStockTopicText) + code,
                                                BenchQuoteBody(quote, 20000, 16200));
        ++quote;
        return id;
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void BM_Frame(benchmark::State& state)
{
    ClockSourceScope clock(BondBenchClock);
    Bench& bench = TheBench();
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    VisualComponent* list = bench.page->ItemListPanel();
    const int32_t height = list ? list->Height : 0;
    if (list && state.range(0) == 1)
        list->Height = kRows * 100;
    // The first frames lay out and cache the page's texts.
    for (int i = 0; i < 3; ++i)
        bench.stage.UpdateAndDrawFrame();
    std::vector<std::string> ids(kQuotesPerFrame);
    int64_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::string& id : ids)
            id = bench.FileQuote();
        state.ResumeTiming();
        for (const std::string& id : ids) {
            UIMessage message = UIMessage::WithText(ConvertibleBondUI::kMsgStockQuote, id, 0);
            bool handled = false;
            bench.page->OnMessage(message, handled);
        }
        bench.stage.UpdateAndDrawFrame();
    }
    for (const auto& row : bench.page->Rows())
        drawn += row->onScreen;
    state.counters["rows_drawn"] = double(drawn);
    if (list)
        list->Height = height;
}

void BM_Reply(benchmark::State& state)
{
    ClockSourceScope clock(BondBenchClock);
    Bench& bench = TheBench();
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    for (auto _ : state) {
        UIMessage reply { ConvertibleBondUI::kMsgMatchReply, 0, 0, nullptr, nullptr };
        bool handled = false;
        bench.page->OnMessage(reply, handled);
    }
    state.counters["bond_price"] = bench.page->Rows().front()->bondPrice;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("ConvertibleBond/Frame300Rows1000QuotesPerSecond", BM_Frame)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConvertibleBond/MatchReply300Bonds", BM_Reply)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    const struct {
        const char* name;
        double goalMs;
    } goals[] = { { "ConvertibleBond/Frame300Rows1000QuotesPerSecond/0", kFrameGoalMs },
                  { "ConvertibleBond/MatchReply300Bonds", kReplyGoalMs } };
    int failed = 0;
    for (const auto& g : goals) {
        const auto found = reporter.times.find(g.name);
        if (found == reporter.times.end())
            continue;
        failed += !ReportGoal(g.name, found->second, g.goalMs);
    }
    return BenchExitStatus(failed > 0);
}
