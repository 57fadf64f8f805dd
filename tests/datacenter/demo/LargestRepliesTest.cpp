// Every data-center request that asks for a number of rows, sent with the
// largest number any screen asks for: the demo's reply at that size must be
// read and stored. Each request caps the nodes of its reply by the shape of
// its rows; a cap taken from too narrow a row refuses the largest real reply
// as unreadable while every smaller request passes.
#include "DemoCenter.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"

namespace {

// What the screens ask for at most: a chart's history of days, weeks or
// months, the financial report's tables, the news list and the futures chips.
constexpr int32_t kBars = 999;
constexpr int32_t kShortTables = 99;
constexpr int32_t kNews = 300;
constexpr int32_t kChipsDays = 60;
constexpr int32_t kGroupDays = 7;
constexpr int32_t kHoldingRows = 1;

class LargestReplies : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        ASSERT_TRUE(FetchDataToken());
    }
};

TEST_F(LargestReplies, EveryCountedRequestStoresItsLargestReply)
{
    GameCenter& c = *center;
    struct Case {
        const char* name;
        std::function<bool()> send;
        int32_t message;
        std::function<size_t()> stored;
        // The demo holds at least this many rows for it: all that was asked
        // for, where its history reaches back far enough.
        size_t rows;
    };
    const size_t bars = kBars;
    const Case cases[] = {
        { "daily k-line", [&] { return c.RequestDailyKLine("2330", kBars, false, false, "t"); },
          GameCenter::kKLineMessage, [&] { return c.dailyKLine.Count(); }, bars },
        { "weekly k-line", [&] { return c.RequestWeeklyKLine("2330", kBars, false, false, "t"); },
          GameCenter::kKLineMessage, [&] { return c.weeklyKLine.Count(); }, bars },
        { "monthly k-line", [&] { return c.RequestMonthlyKLine("2330", kBars, false, false, "t"); },
          GameCenter::kKLineMessage, [&] { return c.monthlyKLine.Count(); }, 300 },
        { "index daily k-line",
          [&] {
              // The index list takes only the reply of the index it is keyed by.
              c.marketDailyKLine.SetKey("Y9999");
              return c.RequestMarketDailyKLine("Y9999", kBars, false, false, "t");
          },
          GameCenter::kMarketKLineMessage, [&] { return c.marketDailyKLine.Count(); }, bars },
        { "index weekly k-line", [&] { return c.RequestMarketWeeklyKLine("Y9999", kBars, false, false, "t"); },
          GameCenter::kMarketKLineMessage, [&] { return c.marketWeeklyKLine.Count(); }, bars },
        { "index monthly k-line", [&] { return c.RequestMarketMonthlyKLine("OTC99", kBars, false, false, "t"); },
          GameCenter::kMarketKLineMessage, [&] { return c.marketMonthlyKLine.Count(); }, 300 },
        { "daily candles", [&] { return c.RequestDailyCandles("2330", kBars, false, "t"); },
          GameCenter::kCandlesMessage, [&] { return c.dailyCandles.Count(); }, bars },
        { "weekly candles", [&] { return c.RequestWeeklyCandles("2330", kBars, false, "t"); },
          GameCenter::kCandlesMessage, [&] { return c.weeklyCandles.Count(); }, bars },
        { "monthly candles", [&] { return c.RequestMonthlyCandles("2330", kBars, false); },
          GameCenter::kCandlesMessage, [&] { return c.monthlyCandles.Count(); }, 300 },
        { "bond k-line", [&] { return c.RequestBondKLine("2330", kBars, false, "t"); },
          GameCenter::kBondKLineMessage, [&] { return c.bondKLine.Count(); }, bars },
        { "institutional", [&] { return c.RequestCorporateData("2330", kBars, false, false, "t"); },
          GameCenter::kCorporateMessage, [&] { return c.corporateData.Count(); }, bars },
        { "basic data", [&] { return c.RequestBasicData("2330", kBars, false, "t"); },
          GameCenter::kBasicDataMessage, [&] { return c.basics.Count(); }, 1 },
        { "performance", [&] { return c.RequestPerformance("2330", kBars, false, "t"); },
          GameCenter::kPerformanceMessage, [&] { return c.performance.Count(); }, 1 },
        { "performance sums", [&] { return c.RequestPerformanceSum("2330", kShortTables, false, "t"); },
          GameCenter::kPerformanceSumMessage, [&] { return c.performanceSums.Count(); }, 1 },
        { "monthly revenue", [&] { return c.RequestMonthlyRevenue("2330", kBars, false, "t"); },
          GameCenter::kMonthlyRevenueMessage, [&] { return c.monthlyRevenues.Count(); }, 1 },
        { "season dividends", [&] { return c.RequestSeasonDividend("2330", kShortTables, false, "t"); },
          GameCenter::kSeasonDividendMessage, [&] { return c.seasonDividends.Count(); }, 1 },
        { "etf dividends", [&] { return c.RequestEtfDividend("0050", kShortTables, "t", false); },
          GameCenter::kEtfDividendMessage, [&] { return c.etfDividends.Count(); }, 1 },
        { "supervisors", [&] { return c.RequestSupervisorData("2330", kBars, false, "t"); },
          GameCenter::kSupervisorMessage, [&] { return c.supervisors.Count(); }, 1 },
        { "capital expenditure", [&] { return c.RequestCapitalExpenditure("2330", false, "t"); },
          GameCenter::kCapitalExpenditureMessage, [&] { return c.capitalExpenditures.Count(); }, 1 },
        { "holding distribution", [&] { return c.RequestShareHoldingDistribution("2330", kBars, false, "t"); },
          GameCenter::kShareHoldingDistributionMessage, [&] { return c.shareHoldingDistributions.Count(); }, 1 },
        { "indicators", [&] { return c.RequestIndicatorData("2330", kBars, false, "t"); },
          GameCenter::kIndicatorDataMessage, [&] { return c.indicators.Count(); }, 1 },
        { "net profile", [&] { return c.RequestNetProfile("2330", kBars, false, "t"); },
          GameCenter::kNetProfileMessage, [&] { return c.netProfiles.Count(); }, 1 },
        { "news", [&] { return c.RequestNews("all", kNews, false, "t"); }, GameCenter::kNewsMessage,
          [&] { return c.newsItems.size(); }, 1 },
        { "futures chips", [&] { return c.RequestTXFChips(kChipsDays, false, "t"); }, GameCenter::kTxfChipsMessage,
          [&] { return c.txfChips.Count(); }, 1 },
        { "index institutional", [&] { return c.RequestMarketCorporateData("GB999", kGroupDays, false, "t"); },
          GameCenter::kMarketCorporateSeriesMessage, [&] {
              size_t n = 0;
              for (const auto& series : c.marketCorporateSeries)
                  n += series.Count();
              return n;
          },
          1 },
        { "etf holdings", [&] { return c.RequestEtfShareHolding("0050", kHoldingRows, "t", false); },
          GameCenter::kEtfShareHoldingMessage, [&] { return c.etfShareHoldings.Count(); }, 1 },
        { "funds holding a stock", [&] { return c.RequestStockFundHoldings("2330", kHoldingRows, "t", false); },
          GameCenter::kStockFundHoldingsMessage, [&] { return c.stockFundHoldings.Count(); }, 1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Ask(k.send, k.message), GameCenter::ResultOk);
        EXPECT_GE(k.stored(), k.rows);
    }
}

} // namespace
