#include "datacenter/records/RankingRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

// A "Data" row of the institutional ranking: symbol, name, date, value,
// side, period, kind.
DataNode LegalRow(const char* symbol, const char* value, const char* side, const char* period, const char* kind)
{
    return CellRow({ symbol, "name", "20240506", value, side, period, kind });
}

TEST(LegalRankingTable, RowsLandInTheirSlotAndOthersAreDropped)
{
    EXPECT_EQ(GameCenter::LegalRankingTable::SlotIndex("f", "S", "20"), 26);
    EXPECT_EQ(GameCenter::LegalRankingTable::SlotIndex("q", "B", "1"), 0);
    EXPECT_EQ(GameCenter::LegalRankingTable::SlotIndex("t", "S", "60"), 55);
    for (auto bad : std::vector<std::vector<const char*>> {
             { "Q", "B", "1" }, { "q", "b", "1" }, { "q", "B", "4" }, { "qf", "B", "1" }, { "", "B", "1" } })
        EXPECT_EQ(GameCenter::LegalRankingTable::SlotIndex(bad[0], bad[1], bad[2]), -1) << bad[0] << bad[1] << bad[2];

    GameCenter::LegalRankingTable table;
    table.AddRow(LegalRow("2330", "15230", "S", "20", "f"));
    table.AddRow(LegalRow("2317", "-800", "S", "20", "f"));
    table.AddRow(LegalRow("2303", "1", "S", "4", "f")); // no such period
    DataNode shortRow = LegalRow("2454", "9", "B", "1", "q");
    shortRow.children.pop_back(); // six cells
    table.AddRow(shortRow);

    EXPECT_EQ(table.slots[26].date, "20240506");
    EXPECT_EQ(table.slots[26].rows, (std::vector<std::string> { "2330", "15230", "2317", "-800" }));
    for (int i = 0; i < GameCenter::LegalRankingTable::kSlots; ++i) {
        if (i != 26) {
            EXPECT_TRUE(table.slots[i].rows.empty()) << i;
        }
    }
}

TEST(LegalRankingTable, FillingTwiceListsEachStockOnceAndClearEmptiesAll)
{
    GameCenter::LegalRankingTable table;
    for (int fill = 0; fill < 2; ++fill) {
        table.AddRow(LegalRow("2330", fill ? "200" : "100", "B", "5", "d"));
        table.AddRow(LegalRow("2603", "50", "B", "5", "d"));
    }
    const int slot = GameCenter::LegalRankingTable::SlotIndex("d", "B", "5");
    EXPECT_EQ(table.slots[slot].rows, (std::vector<std::string> { "2330", "200", "2603", "50" }));

    // An inflated reply cannot grow a slot without bound.
    for (int i = 0; i < 1000; ++i)
        table.AddRow(LegalRow(std::to_string(1000 + i).c_str(), "1", "S", "1", "t"));
    EXPECT_EQ(table.slots[GameCenter::LegalRankingTable::SlotIndex("t", "S", "1")].rows.size(),
              2 * GameCenter::LegalRankingTable::kMaxSlotStocks);

    table.updatedAt = "2024/05/06 10:30:00";
    table.Clear();
    EXPECT_TRUE(table.updatedAt.empty());
    for (const auto& s : table.slots) {
        EXPECT_TRUE(s.rows.empty());
        EXPECT_TRUE(s.date.empty());
    }
}

TEST(BrokerTables, TopFifteenReplacesOnlyItsDayCount)
{
    GameCenter::BrokerTopTable table;
    DataNode first = Parsed(R"({"buyTop15":[{"rownum":"1","broker_id":"9A00","broker_name":"A","buy_volume":"-1",)"
                            R"("sell_volume":"20","total":"-5","buy_amount":"123456789012","avg_price":"598.5"}],)"
                            R"("sellTop15":[{"broker_id":"1020"},{"broker_id":"1030"}]})");
    table.SetBuySellTop15(5, first);
    table.SetBuySellTop15(20, first);
    const int five = GameCenter::BrokerTopTable::DayIndex(5);
    const int twenty = GameCenter::BrokerTopTable::DayIndex(20);
    ASSERT_EQ(table.lists[2 * five].size(), 1u);
    const GameCenter::BrokerTradeEntry& entry = table.lists[2 * five][0];
    EXPECT_EQ(entry.rownum, 1);
    EXPECT_EQ(entry.broker_id, "9A00");
    EXPECT_EQ(entry.buy_volume, 4294967295u);
    EXPECT_EQ(entry.sell_volume, 20u);
    EXPECT_EQ(entry.total, -5);
    EXPECT_DOUBLE_EQ(entry.buy_amount, 123456789012.0);
    EXPECT_FLOAT_EQ(entry.avg_price, 598.5f);
    EXPECT_EQ(entry.volume, 0u);
    EXPECT_EQ(table.lists[2 * five + 1].size(), 2u);

    DataNode second = Parsed(R"({"buyTop15":[],"sellTop15":[{"broker_id":"7000"}]})");
    table.SetBuySellTop15(7, second); // not a day count of the table
    EXPECT_EQ(table.lists[2 * twenty + 1].size(), 2u);
    table.SetBuySellTop15(20, second);
    EXPECT_TRUE(table.lists[2 * twenty].empty());
    ASSERT_EQ(table.lists[2 * twenty + 1].size(), 1u);
    EXPECT_EQ(table.lists[2 * twenty + 1][0].broker_id, "7000");
    EXPECT_EQ(table.lists[2 * five + 1].size(), 2u);

    table.Clear();
    for (const auto& list : table.lists)
        EXPECT_TRUE(list.empty());
}

TEST(BrokerTables, LatestTopTenFillsTheFirstTwoLists)
{
    GameCenter::BrokerRankingTable table;
    table.lists[7].push_back({ "stale", 1 });
    DataNode reply = Parsed(R"({"buyTop10":[{"symbol":"2330","total":"1200"},{"total":"5"}],)"
                            R"("sellTop10":[{"symbol":"2317"}]})");
    table.FillLatest(reply);
    ASSERT_EQ(table.lists[0].size(), 2u);
    EXPECT_EQ(table.lists[0][0].symbol, "2330");
    EXPECT_EQ(table.lists[0][0].total, 1200);
    EXPECT_EQ(table.lists[0][1].symbol, "");
    ASSERT_EQ(table.lists[1].size(), 1u);
    EXPECT_EQ(table.lists[1][0].total, 0);
    EXPECT_TRUE(table.lists[7].empty());
}

TEST(UpDownBucket, EveryLabelNamesItsOwnBucket)
{
    struct Case {
        const char* label;
        const char* name;
    } const cases[] = {
        { "-1", "down1" }, { "-10", "down10" }, { "+1", "up1" }, { "+10", "up10" },
        { "+", "" }, { "", "" }, { "5", "" }, { "0", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCenter::UpDown::BucketName(c.label), c.name) << c.label;
}

TEST(RankingRequestText, DayStampAndMoneyFlowParameters)
{
    tm now {};
    now.tm_year = 2024 - 1900;
    now.tm_mon = 4;
    now.tm_mday = 6;
    now.tm_hour = 10;
    EXPECT_TRUE(GameCenter::IsSameTaiwanDay("2024/05/06 00:00:01", now));
    EXPECT_TRUE(GameCenter::IsSameTaiwanDay("2024-05-06 23:59:59", now));
    for (const char* other : { "2024/05/05 23:59:59", "2023/05/06 10:00:00", "", "garbage", "2024/05" })
        EXPECT_FALSE(GameCenter::IsSameTaiwanDay(other, now)) << other;

    // The value travels in the message parameter, not its address.
    for (float value : { 0.f, -69.61f, 115.09f, 3.4e38f, -1e-30f })
        EXPECT_EQ(GameCenter::MoneyFlowValue(GameCenter::MoneyFlowParameter(value)), value);
}

} // namespace
