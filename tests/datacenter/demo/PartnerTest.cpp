// Partner signal, industry-analysis, lecturer, stock-selection and trading
// requests against the demo service: what success fills, and what failures
// report and leave behind.
#include "DemoCenter.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/StockRecords.h"

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int32_t kStockList = 257, kEnergySurge = 258, kEnergySurgeFeed = 259, kCompare = 260, kTreasure1 = 261,
                  kTreasure2 = 262, kVolumeAverage = 264, kLoadTactics = 265, kSaveTactics = 266;
constexpr int32_t kUnreadable = GameCenter::ResultUnreadable;
constexpr int32_t kTokenExpired = 9205; // the demo's result for an unknown member

class Partner : public DemoCenter {
protected:
    // Sends one request and waits for its message; the message's result.
    int64_t Ask(const std::function<bool()>& send, int32_t message)
    {
        ClearMessages();
        if (!send()) {
            ADD_FAILURE() << "message " << message << ": not sent";
            return -1;
        }
        if (!PumpUntilMessage(message)) {
            ADD_FAILURE() << "message " << message << ": no reply";
            return -1;
        }
        return Find(message)->p1;
    }
};

TEST_F(Partner, StockListsSurgesTreasuresAndVolumesFillTheirLists)
{
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 77); }, kStockList), 0);
    EXPECT_EQ(Find(kStockList)->p2, 77);
    EXPECT_EQ(center->strategyStocks.Count(), 6u);
    EXPECT_EQ(std::count(center->stockListSymbols.begin(), center->stockListSymbols.end(), ','), 5);
    EXPECT_EQ(center->stockListSymbols.find(center->strategyStocks.At(0)->symbol), 0u);

    for (const char* pool : { "PN_O_110", "PN_O_111" }) {
        EXPECT_EQ(Ask([&] { return center->RequestPlenPoolStocks(pool, false, "t", 3); }, kStockList), 0);
        EXPECT_EQ(center->strategyStocks.Count(), 5u) << pool;
    }

    EXPECT_EQ(Ask([&] { return center->RequestEnergySurge("2330", false, "t"); }, kEnergySurge), 0);
    ASSERT_EQ(center->energySurgeLogs.Count(), 3u);
    EXPECT_EQ(center->energySurgeLogs.At(0)->stockNo, "2330");
    EXPECT_GT(center->energySurgeLogs.At(0)->triggerPrice, 0);
    EXPECT_EQ(Ask([&] { return center->RequestEnergySurgeFeed("t"); }, kEnergySurgeFeed), 0);
    EXPECT_EQ(center->energySurgeFeed.Count(), 5u);

    EXPECT_EQ(Ask([&] { return center->RequestTreasureStocks(false, "t"); }, kTreasure1), 0);
    EXPECT_EQ(center->treasureStocks1.Count(), 4u);
    const std::string symbols = center->stockListSymbols;
    EXPECT_EQ(Ask([&] { return center->RequestTreasureStocks121(false, "t"); }, kTreasure2), 0);
    EXPECT_EQ(center->treasureStocks2.Count(), 3u);
    EXPECT_EQ(center->stockListSymbols, symbols);
    EXPECT_GT(center->treasureStocks2.At(0)->close, 0);

    EXPECT_EQ(Ask([&] { return center->RequestVolumeAverage("2330", false, "t"); }, kVolumeAverage), 0);
    EXPECT_EQ(center->volumeAverages.size(), 4u);
}

TEST_F(Partner, ComparisonSeriesInflateAndABombFailsKeepingNothingOfIt)
{
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(center->RequestPlenCompare("", false, "t"));
    EXPECT_EQ(Ask([&] { return center->RequestPlenCompare("2330", false, "t"); }, kCompare), 0);
    EXPECT_EQ(Find(kCompare)->p2, 1);
    ASSERT_EQ(center->compareSeries1.Count(), 5u);
    EXPECT_EQ(center->compareSeries1.At(4)->trading_date, "20240506");
    EXPECT_EQ(Ask([&] { return center->RequestPlenCompare130("2317", false, "t"); }, kCompare), 0);
    EXPECT_EQ(Find(kCompare)->p2, 2);
    EXPECT_EQ(center->compareSeries2.Count(), 5u);
    for (const char* word : { "BOMB", "BADDATA" }) {
        EXPECT_EQ(Ask([&] { return center->RequestPlenCompare130(word, false, "t"); }, kCompare), 0) << word;
        EXPECT_EQ(center->compareSeries2.Count(), 0u) << word;
    }
    EXPECT_EQ(center->compareSeries1.Count(), 5u);
}

TEST_F(Partner, SavedTacticsRoundTrip)
{
    ASSERT_TRUE(SignIn());
    const std::string tactics = R"([{"uid":"u1","name":"突破\"追價\"","tactics":"1,2,3"},{"uid":"u2","name":"b","tactics":"4"}])";
    EXPECT_EQ(Ask([&] { return center->SavePlenTactics(tactics, false); }, kSaveTactics), 0);
    ASSERT_EQ(center->plenTactics.Count(), 2u);
    center->plenTactics.Clear();
    EXPECT_EQ(Ask([&] { return center->LoadPlenTactics(false); }, kLoadTactics), 0);
    ASSERT_EQ(center->plenTactics.Count(), 2u);
    EXPECT_EQ(center->plenTactics.At(0)->name, "突破\"追價\"");
    EXPECT_EQ(center->plenTactics.At(1)->tactics, "4");
}

TEST_F(Partner, FailuresReportTheirCodesAndKeepTheLists)
{
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Ask([&] { return center->RequestEnergySurge("2330", false, "t"); }, kEnergySurge), 0);
    ASSERT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), 0);
    ASSERT_EQ(Ask([&] { return center->RequestVolumeAverage("2330", false, "t"); }, kVolumeAverage), 0);
    struct Case {
        const char* word;
        int64_t code;
    } const cases[] = { { "FAIL500", 500 }, { "EMPTY", kUnreadable }, { "TRUNCATED", kUnreadable } };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask([&] { return center->RequestEnergySurge(c.word, false, "t"); }, kEnergySurge), c.code) << c.word;
        EXPECT_EQ(center->energySurgeLogs.Count(), 3u) << c.word;
        EXPECT_EQ(Ask([&] { return center->RequestVolumeAverage(c.word, false, "t"); }, kVolumeAverage), c.code);
        EXPECT_EQ(center->volumeAverages.size(), 4u) << c.word;
    }
    // Elements without their keys are still records, with start values.
    EXPECT_EQ(Ask([&] { return center->RequestEnergySurge("SHORTROWS", false, "t"); }, kEnergySurge), 0);
    EXPECT_EQ(center->energySurgeLogs.Count(), 2u);

    center->memberInfo.memberToken = "stale";
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), kTokenExpired);
    center->memberInfo.memberToken = "SIGNIN";
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), 1911);
    EXPECT_EQ(Count(8), 0u); // no server notice
    EXPECT_EQ(center->strategyStocks.Count(), 6u);
}

} // namespace
