#include "datacenter/services/PartnerReplies.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/RecordTestSupport.h"
#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

namespace {

std::string Packed(const std::string& text)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(GzipDeflate(text.data(), static_cast<uint32_t>(text.size()), bytes));
    return Base64Encode(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

struct Center : ::testing::Test {
    GameCenter center { nullptr, static_cast<HTTPConnection*>(nullptr) };
};

TEST_F(Center, StockListsAndPoolsJoinTheirSymbols)
{
    DataNode list = Parsed(R"({"stocks":[{"stock_no":"2330","sort":"1"},{"stockNo":"2317"},{"symbol":"2603"}]})");
    replies::FillStockList(center, list);
    EXPECT_EQ(center.stockListSymbols, "2330,2317,2603");
    ASSERT_EQ(center.strategyStocks.Count(), 3u);
    EXPECT_EQ(center.strategyStocks.At(0)->sort, 1);

    for (const char* text : { R"({"stocks":"[{\"stockNo\":\"1101\"},{\"stockNo\":\"2882\"}]"})",
                              R"({"stocks":"{\"pool\":[{\"stockNo\":\"1101\"},{\"stockNo\":\"2882\"}]}"})" }) {
        DataNode pool = Parsed(text);
        replies::FillPoolStocks(center, pool);
        EXPECT_EQ(center.stockListSymbols, "1101,2882") << text;
        EXPECT_EQ(center.strategyStocks.Count(), 2u);
    }
    DataNode broken = Parsed(R"({"stocks":"[{\"stockNo\":"})");
    replies::FillPoolStocks(center, broken);
    EXPECT_EQ(center.stockListSymbols, "");
    EXPECT_EQ(center.strategyStocks.Count(), 0u);
}

TEST_F(Center, SurgeFeedIsNewestFirstAndTreasuresOnlySometimesSetSymbols)
{
    DataNode feed = Parsed(R"({"stocks":[{"stockNo":"1"},{"stockNo":"2"},{"stockNo":"3"}]})");
    replies::FillEnergySurges(center.energySurgeFeed, feed, true);
    EXPECT_EQ(center.energySurgeFeed.At(0)->stockNo, "3");
    EXPECT_EQ(center.energySurgeFeed.At(2)->stockNo, "1");

    center.stockListSymbols = "keep";
    DataNode treasures = Parsed(R"({"stocks":[{"stockNo":"2330","close_price":"600"}]})");
    replies::FillTreasureStocks(center.treasureStocks2, treasures, nullptr);
    EXPECT_EQ(center.stockListSymbols, "keep");
    replies::FillTreasureStocks(center.treasureStocks1, treasures, &center.stockListSymbols);
    EXPECT_EQ(center.stockListSymbols, "2330");

    DataNode volumes = Parsed(R"({"volumeAvg":"1200,3400,560"})");
    replies::FillVolumeAverages(center, volumes);
    EXPECT_EQ(center.volumeAverages, (std::vector<std::string> { "1200", "3400", "560" }));
}

TEST_F(Center, ComparisonSeriesInflateWithinTheirLimit)
{
    DataNode good = Parsed(R"({"data":")" + Packed(R"({"stocks":[{"trading_date":"20240503","value4":"1.5"},)"
                                                   R"({"trading_date":"20240506","value6":"7"}]})")
                           + R"("})");
    EXPECT_TRUE(replies::FillCompareSeries(center.compareSeries1, good));
    ASSERT_EQ(center.compareSeries1.Count(), 2u);
    EXPECT_FLOAT_EQ(center.compareSeries1.At(0)->value4, 1.5f);

    // A bomb: a few kilobytes that inflate past the limit.
    const std::string zeros = R"({"stocks":[)" + std::string(replies::kCompareSeriesLimit + 1, ' ') + "]}";
    struct Case {
        std::string json;
        bool ok;
    } const cases[] = {
        { R"({"data":")" + Packed(zeros) + R"("})", false },
        { R"({"data":"bm90IGd6aXA="})", false },
        { R"({"data":")" + Packed("not json") + R"("})", false },
        { R"({"result":"0"})", true },
    };
    for (const Case& c : cases) {
        DataNode reply = Parsed(c.json);
        EXPECT_EQ(replies::FillCompareSeries(center.compareSeries1, reply), c.ok) << c.json.substr(0, 40);
        EXPECT_EQ(center.compareSeries1.Count(), 0u);
    }
}

TEST_F(Center, SavedTacticsRebuildOnlyFromAParsableText)
{
    EXPECT_TRUE(replies::FillTactics(center.plenTactics,
                                     R"([{"uid":"u1","name":"突破","tactics":"1,2"},{"uid":"u2","name":"b"}])"));
    ASSERT_EQ(center.plenTactics.Count(), 2u);
    EXPECT_EQ(center.plenTactics.At(0)->name, "突破");
    EXPECT_FALSE(replies::FillTactics(center.plenTactics, ""));
    EXPECT_FALSE(replies::FillTactics(center.plenTactics, R"([{"uid":)"));
    EXPECT_EQ(center.plenTactics.Count(), 2u);
}

TEST_F(Center, LecturerTodaySkipsElementsWithoutSignalsAndReadsMatchExactly)
{
    DataNode reply = Parsed(R"({"data":[
        {"historys":[{"datetime":"2024-05-06 09:10","cbSymbol":"23301"}],"match":"Y"},
        {"match":"Y"},
        {"historys":{"datetime":"2024-05-06 09:12","cbSymbol":"23171"},"match":"y"},
        {"historys":[{"datetime":"2024-05-06 09:13","cbSymbol":"26031"}],"match":"Yes"}]})");
    replies::FillLecturerToday(center, reply);
    ASSERT_EQ(center.strategyHistory.Count(), 3u);
    EXPECT_TRUE(center.strategyHistory.At(0)->current_match);
    EXPECT_FALSE(center.strategyHistory.At(1)->current_match);
    EXPECT_FALSE(center.strategyHistory.At(2)->current_match);
    EXPECT_EQ(center.strategyHistory.At(1)->cbSymbol, "23171");

    DataNode robot = Parsed(R"({"stocks":[{"tradingDay":"20240506","stockNo":"2330"}]})");
    replies::AppendKortivaHistory(center, robot);
    replies::AppendKortivaHistory(center, robot);
    EXPECT_EQ(center.stockHistory.Count(), 2u);
}

TEST_F(Center, QuomStocksMergeByNumber)
{
    RefPtr<GameCenter::QuomStock> old = MakeRef<GameCenter::QuomStock>();
    old->stockNo = "2330";
    old->PER = 12;
    old->EPS = 30;
    center.quomStocks.Add(old);
    DataNode run = Parsed(R"({"stocks":[{"stockNo":"2330","PER":"15"},{"PER":"9"},{"stockNo":"2317","EPS":"8"}]})");
    replies::MergeQuomStocks(center, run, true);
    EXPECT_EQ(center.stockListSymbols, "2330,2317");
    ASSERT_EQ(center.quomStocks.Count(), 2u);
    EXPECT_FLOAT_EQ(old->PER, 15);
    EXPECT_FLOAT_EQ(old->EPS, 30);

    DataNode single = Parsed(R"({"result":"0","PER":"20"})");
    replies::FillQuomStock(center, "1101", single);
    EXPECT_FLOAT_EQ(center.quomStocks.FindByName("1101")->PER, 20);

    DataNode history = Parsed(R"({"stocks":[{"datetime":"2024-05-06 09:30","symbol":"2330","type":"1"}]})");
    replies::FillQuomHistory(center, history, "2330", 2);
    EXPECT_EQ(center.stockHistory.At(0)->type, 2);
    EXPECT_EQ(center.stockHistory.At(0)->key.substr(center.stockHistory.At(0)->key.size() - 4), "2330");

    DataNode text = Parsed(R"({"stocks":"[{\"stockNo\":\"2454\"},{\"x\":\"3008\"},{}]"})");
    replies::FillQuomStockText(center, text);
    EXPECT_EQ(center.stockListSymbols, "2454,3008");
    DataNode bad = Parsed(R"({"stocks":"[{"})");
    replies::FillQuomStockText(center, bad);
    EXPECT_EQ(center.stockListSymbols, "");
}

TEST_F(Center, AccountStateSetsFilledFiguresOnceHoweverOftenItArrives)
{
    DataNode pools = Parsed(R"({"poolList":[{"stock_code":"2330"},{"stock_code":"2317"}]})");
    replies::FillInventoryPools(center, pools);
    DataNode positions = Parsed(R"({"inventoryList":[{"stock_code":"2330","amt":"2,000"},{"amt":"1"},)"
                                R"({"stock_code":"2603","amt":"1000"}]})");
    replies::UpdatePositions(center, positions);
    ASSERT_EQ(center.inventory.Count(), 3u);
    EXPECT_EQ(center.inventory.At(0)->amt, 2000);
    EXPECT_TRUE(center.inventory.At(0)->isPool);

    DataNode trans = Parsed(R"({"transList":[{"req":"r1","px":"50.5"},{"req":"r2","err":""},{"req":"r3","err":"x"}]})");
    replies::FillTransactions(center, trans);
    EXPECT_EQ(center.orderRequests.Count(), 2u);

    const std::string state = R"({"data":[{"oid":"A","requests":[{"req":"r1","fn":"N","bs":"B","sym":"2330"}],)"
                              R"("orderFills":[{"qty":"2","px":"50.5"},{"qty":"3","px":"51"}]},)"
                              R"({"oid":"B","requests":[{"req":"r2","fn":"N","bs":"S","sym":"2603"}],)"
                              R"("orderFills":[{"qty":"1","px":"10.1"}]}]})";
    for (int round = 0; round < 2; ++round) {
        DataNode reply = Parsed(state);
        replies::ApplyAccountState(center, reply);
        RefPtr<GameCenter::InventoryData> tsmc = center.inventory.FindByName("2330");
        EXPECT_EQ(tsmc->filledShares, 5000);
        EXPECT_EQ(tsmc->filledCost, 2000 * 50.5 + 3000 * 51.0);
        EXPECT_EQ(center.inventory.FindByName("2603")->filledShares, -1000);
        EXPECT_EQ(center.inventory.FindByName("2603")->filledCost, -10100.0);
        EXPECT_EQ(center.inventory.FindByName("2317")->filledShares, 0);
        EXPECT_EQ(center.orders.Count(), 2u);
    }
}

} // namespace
