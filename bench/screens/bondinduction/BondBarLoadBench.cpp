// The bond K-line screen's full load over 999 trading days: the daily rows
// joined by date with 999 corporate and 999 indicator rows, the bond's 999
// rows merged by date and the indicator package over the bars. Goal: under
// 5 ms. Also the live update of today's bar with its indicators.
#include "screens/convertiblebond/BondBarLoading.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "support/MediaTables.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kBondBenchDays = 999;

// Row i of all four lists carries the same date, so every join by date finds a partner.
struct BondBenchRows {
    std::vector<RefPtr<GameCenter::CandleChartData>> daily, bond;
    std::vector<RefPtr<GameCenter::CorporateData>> corporate;
    std::vector<RefPtr<GameCenter::IndicatorData>> indicators;
};

BondBenchRows MakeRows()
{
    BondBenchRows rows;
    float price = 50;
    for (int i = 0; i < kBondBenchDays; ++i) {
        char date[16];
        // Makes 25 days a month and 300 a year, so the dates are valid, distinct and ascending as
        // text: row 0 is 20210101 and row 998 is 20240424.
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2021 + i / 300, 1 + (i / 25) % 12, 1 + i % 25);
        // Seven days add 3 * 0.5 - 4 * 0.4 = -0.1, so the price drifts from 50 to about 36.5 over
        // the 999 days and stays positive.
        price += (i % 7 < 3 ? 0.5f : -0.4f);
        auto candle = RefPtr<GameCenter::CandleChartData>::Adopt(new GameCenter::CandleChartData);
        candle->date = date;
        candle->open = price - 0.2f;
        candle->close = price;
        candle->high = price + 0.6f;
        candle->low = price - 0.7f;
        candle->volume = 1000 + i % 500;
        candle->amount = 55.0;
        candle->cell42 = 10 + i % 30;
        rows.daily.push_back(candle);
        auto bond = RefPtr<GameCenter::CandleChartData>::Adopt(new GameCenter::CandleChartData);
        bond->date = date;
        // A flat bar at twice the stock's close.
        bond->open = bond->close = bond->high = bond->low = price * 2;
        bond->volume = 30;
        rows.bond.push_back(bond);
        auto corporate = RefPtr<GameCenter::CorporateData>::Adopt(new GameCenter::CorporateData);
        corporate->date = date;
        corporate->cell3 = 100 + i % 50;
        corporate->cell10 = i % 9;
        corporate->mainforceTotal = i % 400 - 200;
        rows.corporate.push_back(corporate);
        auto indicator = RefPtr<GameCenter::IndicatorData>::Adopt(new GameCenter::IndicatorData);
        indicator->cell0 = date;
        indicator->cell6 = i % 77;
        rows.indicators.push_back(indicator);
    }
    return rows;
}

void BM_BondFullLoad(benchmark::State& state)
{
    LoadMediaStringTable();
    // The rows are made once and are const, so each pass loads the same input.
    const BondBenchRows rows = MakeRows();
    for (auto _ : state) {
        // The bars are built anew in each pass because the merge and the indicators write into
        // them. Freeing them at the end of the pass is timed as well.
        std::vector<BondBar> bars = bondbars::Build(rows.daily, rows.corporate, rows.indicators);
        bondbars::MergeBondRows(bars, rows.bond);
        BondIndicators::ComputeAll(bars);
        benchmark::DoNotOptimize(bars.back().adx);
    }
}
BENCHMARK(BM_BondFullLoad)->Unit(benchmark::kMicrosecond);

void BM_BondTodayQuote(benchmark::State& state)
{
    LoadMediaStringTable();
    const BondBenchRows rows = MakeRows();
    std::vector<BondBar> bars = bondbars::Build(rows.daily, rows.corporate, rows.indicators);
    // The full indicator pass runs once, before timing, so the loop holds only the update of the
    // last bar. The bond's rows are not merged here.
    BondIndicators::ComputeAll(bars);
    // The quote's day is later than the last row's 20240424, so it matches none of the bars built
    // above.
    bondbars::StockDayQuote stock { 60, 900, 59, "2025/01/02 10:00:00", 61, 58 };
    const bondbars::BondDayQuote bond { 120, 122, 119, 121, 40 };
    for (auto _ : state) {
        // Moves the price by 0.05 in each pass, back and forth around 60, so no two passes in a
        // row apply the same quote. The bars carry over from pass to pass.
        stock.price += stock.price > 60 ? -0.05f : 0.05f;
        bondbars::ApplyQuote(bars, stock, bond);
        // Must follow ApplyQuote, so that the indicators are worked out from the new price.
        BondIndicators::UpdateLast(bars);
        benchmark::DoNotOptimize(bars.back().adx);
    }
}
BENCHMARK(BM_BondTodayQuote)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
