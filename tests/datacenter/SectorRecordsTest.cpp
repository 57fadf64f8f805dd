/*
 * Checks how the sector and quote-side records of GameCenter turn JSON elements into typed fields.
 * Each test parses a literal into a DataNode, hands it to a record's parse method and compares the
 * resulting fields. Some members are keyed by display text rather than by a fixed name, so the
 * fixture fills the shared StringPreset table before each test and empties it of those entries
 * afterwards. Both suite names are aliases of that one fixture.
 */
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/SectorRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The display texts these services key their members with, as the string
// table holds them, for the length of one test.
class DisplayTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Where a record field carries a number, that number is the id of the text its member is
        // keyed with: value68 is read from the member "比重", id 68. Ids 35 and 36 are the wide
        // characters that scale an amount. A test for a new field of this kind needs its text
        // added here.
        struct Text {
            int32_t id;
            const char* text;
        } const texts[] = {
            { 11, "%04d" }, { 35, "萬" }, { 36, "億" }, { 60, "金額" }, { 68, "比重" }, { 152, "漲跌" },
            { 160, "漲跌幅" }, { 8222, "認購" }, { 8224, "資金流入" }, { 8225, "資金流出" },
            { 10031, "主力均價" }, { 10032, "主力金額" }, { 10033, "主力買張" }, { 10034, "主力賣張" },
            { 10035, "主力家數" },
        };
        for (const Text& t : texts) {
            auto* preset = new StringPreset;
            preset->id = t.id;
            // All three texts are set alike, so the key found does not depend on which of them a
            // lookup reads.
            preset->Text = preset->TextTC = preset->TextSC = t.text;
            StringPreset::Table().Add(preset);
            added.push_back(preset);
        }
    }
    void TearDown() override
    {
        // The table is shared by the whole process, so entries left behind would reach later
        // tests. Each preset leaves the table before it is released, which keeps the table from
        // listing one the fixture has given up.
        for (StringPreset* preset : added) {
            StringPreset::Table().Remove(preset);
            preset->Release();
        }
    }

    std::vector<StringPreset*> added;
};

using SectorRecords = DisplayTexts;
using QuoteSideRecords = DisplayTexts;

// The name comes from the value of the first member, whatever its key: "sector" and "x" both work,
// so member order matters. The amount is its leading number times its unit: "12.5萬" is 12.5 ×
// 10,000 = 125000 and "12.5億" is 12.5 × 100,000,000. An unknown unit such as 元, or none, scales by
// 1, and a unit without digits gives 0.
TEST_F(SectorRecords, IndustryNamesFromFirstMemberAndScalesAmountByUnit)
{
    struct Case {
        const char* json;
        const char* name;
        float value60;
    } const cases[] = {
        { R"({"sector":"半導體","金額":"12.5萬","比重":"3.5","漲跌":"-1.2","漲跌幅":"0.8"})", "半導體", 125000.f },
        { R"({"x":"航運","金額":"12.5億"})", "航運", 1250000000.f },
        { R"({"x":"航運","金額":"12.5元"})", "航運", 12.5f },
        { R"({"x":"航運","金額":"12.5"})", "航運", 12.5f },
        { R"({"x":"航運","金額":"12.5 萬"})", "航運", 125000.f }, // the unit starts at the first wide character
        { R"({"x":"航運","金額":"萬"})", "航運", 0.f },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::Industry row;
        row.Parse(node);
        EXPECT_EQ(row.name, c.name) << c.json;
        EXPECT_EQ(row.key, c.name) << c.json;
        EXPECT_FLOAT_EQ(row.value60, c.value60) << c.json;
    }
    // An element without members has no name to take.
    DataNode empty;
    GameCenter::Industry unnamed;
    unnamed.Parse(empty);
    EXPECT_EQ(unnamed.name, "");

    DataNode node = Parsed(R"({"sector":"半導體","比重":"3.5","漲跌":"-1.2","漲跌幅":"0.8"})");
    GameCenter::Industry row;
    row.Parse(node);
    EXPECT_FLOAT_EQ(row.value68, 3.5f);
    EXPECT_FLOAT_EQ(row.value152, -1.2f);
    EXPECT_FLOAT_EQ(row.value160, 0.8f);
}

TEST_F(SectorRecords, DistributionAndMemberStocks)
{
    DataNode node = Parsed(R"({"name":"台積電集團","mvPercentage":"31.25"})");
    GameCenter::IndustryDistrib share;
    share.Parse(node);
    EXPECT_EQ(share.key, "台積電集團");
    EXPECT_EQ(share.name, "台積電集團");
    EXPECT_FLOAT_EQ(share.mvPercentage, 31.25f);

    DataNode member = Parsed(R"({"symbol":"2330","name":"台積電","sector":"半導體"})");
    GameCenter::IndustryStock stock;
    stock.Parse(member);
    EXPECT_EQ(stock.RecordKey(), "2330");
    EXPECT_EQ(stock.name, "台積電");
    EXPECT_EQ(stock.sector, "半導體");
}

// The minute is advanced with a carry at 60, so 1059 becomes 1100 rather than 1060. The last
// minute of the day becomes 2400 and the date in the key stays the same. A missing hhmm counts as
// 0 and yields 0001.
TEST_F(SectorRecords, LargeTradeMinuteKeyIsTheFollowingMinute)
{
    struct Case {
        const char* json;
        const char* time;
    } const cases[] = {
        { R"({"date":"20240506","hhmm":"1059"})", "1100" },
        { R"({"date":"20240506","hhmm":"0900"})", "0901" },
        { R"({"date":"20240506","hhmm":"0959"})", "1000" },
        { R"({"date":"20240506","hhmm":"2359"})", "2400" },
        { R"({"date":"20240506"})", "0001" },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::LargeTradingData minute;
        minute.ParseKey(node);
        EXPECT_EQ(minute.time, c.time) << c.json;
        EXPECT_EQ(minute.key, std::string("20240506") + c.time) << c.json;
    }
}

// SetGroup replaces a group's figures while AddGroup adds to them, and net follows the totals: 10
// - 4 = 6 at first, then 15 - 11 = 4 after the second element.
TEST_F(SectorRecords, LargeTradeGroupsSetThenFold)
{
    GameCenter::LargeTradingData minute;
    DataNode first = Parsed(R"({"date":"20240506","hhmm":"0930","buy":"10","sell":"4"})");
    minute.SetGroup(first, 0);
    EXPECT_EQ(minute.net[0], 6);
    DataNode more = Parsed(R"({"date":"20240506","hhmm":"0930","buy":"5","sell":"7"})");
    minute.AddGroup(more, 0);
    EXPECT_EQ(minute.buy[0], 15);
    EXPECT_EQ(minute.sell[0], 11);
    EXPECT_EQ(minute.net[0], 4);
    // Without a buy member the group's buy is 0, so net is 0 - 3 = -3.
    DataNode other = Parsed(R"({"date":"20240506","hhmm":"0930","sell":"3"})");
    minute.SetGroup(other, 3);
    EXPECT_EQ(minute.buy[3], 0);
    EXPECT_EQ(minute.net[3], -3);
    minute.SetGroup(other, 4); // no such group: nothing written past the arrays
    minute.AddGroup(other, -1);
    EXPECT_EQ(minute.buy[0], 15);
}

// A row counts as whole with nine cells. The second row has eight, so even the cells it does have
// are left unread and the fields keep their defaults.
TEST_F(SectorRecords, NetSellBuyRowReadsCellsOnlyWhenTheRowIsWhole)
{
    DataNode reply = Parsed(R"({"Data":[["20240506","x","2330","B","1200","598.5","30","-4","1.25"],)"
                            R"(["20240506","x","2317","S","1","2","3","4"]]})");
    DataNode* row = reply.FindChild("Data");
    ASSERT_NE(row, nullptr);
    GameCenter::NetSellBuyInShares whole;
    whole.ParseRow(*row);
    EXPECT_EQ(whole.cell2, "2330");
    EXPECT_EQ(whole.cell0, "20240506");
    EXPECT_EQ(whole.cell4, 1200);
    EXPECT_FLOAT_EQ(whole.cell5, 598.5f);
    EXPECT_EQ(whole.cell6, 30);
    EXPECT_EQ(whole.cell7, -4);
    EXPECT_FLOAT_EQ(whole.cell8, 1.25f);

    // The rows are siblings under reply: NextChild carries on from the one FindChild returned, so
    // it has to be called on the same node afterwards.
    row = reply.NextChild();
    ASSERT_NE(row, nullptr);
    GameCenter::NetSellBuyInShares shortRow;
    shortRow.ParseRow(*row);
    EXPECT_EQ(shortRow.cell2, "");
    EXPECT_EQ(shortRow.cell4, 0);
}

TEST_F(SectorRecords, MainforceValuesUnderDisplayTextKeys)
{
    DataNode node = Parsed(R"({"symbol":"2603","datetime":"2024-05-06 10:30","主力均價":"181.5",)"
                           R"("主力金額":"1234567890123","主力買張":"5200","主力賣張":"1800","主力家數":"12"})");
    GameCenter::MainforceOverBuyInShares row;
    row.Parse(node);
    EXPECT_EQ(row.RecordKey(), "2024-05-06 10:30");
    EXPECT_EQ(row.symbol, "2603");
    EXPECT_FLOAT_EQ(row.value10031, 181.5f);
    // This amount exceeds the range of a 32-bit integer and the exact precision of a float, hence
    // the comparison as a double.
    EXPECT_DOUBLE_EQ(row.value10032, 1234567890123.0);
    EXPECT_EQ(row.value10033, 5200);
    EXPECT_EQ(row.value10034, 1800);
    EXPECT_EQ(row.value10035, 12);
}

// The type text is compared exactly: "認購" gives kCall, and other text that is present gives kPut,
// even "認購" with a trailing space. Only the element without the member stays kUnknown.
TEST_F(QuoteSideRecords, WarrantKindFromTypeText)
{
    struct Case {
        const char* json;
        int32_t kind;
    } const cases[] = {
        { R"({"coid":"030012","tsenm_c":"台積電元大購01","wartp_type":"認購"})", GameCenter::WarrantData::kCall },
        { R"({"coid":"030013","tsenm_c":"台積電元大售01","wartp_type":"認售"})", GameCenter::WarrantData::kPut },
        { R"({"coid":"030014","tsenm_c":"x","wartp_type":"認購 "})", GameCenter::WarrantData::kPut },
        { R"({"coid":"030015","tsenm_c":"x"})", GameCenter::WarrantData::kUnknown },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::WarrantData warrant;
        warrant.Parse(node);
        EXPECT_EQ(warrant.kind, c.kind) << c.json;
    }
}

TEST_F(QuoteSideRecords, QuoteSideKeysAndFlows)
{
    // An exponent is accepted in the number, and the quoted word "null" reads as 0.
    DataNode flow = Parsed(R"({"symbol":"2330","資金流入":"1.5e9","資金流出":"null"})");
    GameCenter::WarrantFundsFlowData funds;
    funds.Parse(flow);
    EXPECT_EQ(funds.symbol, "2330");
    EXPECT_DOUBLE_EQ(funds.value8224, 1.5e9);
    EXPECT_DOUBLE_EQ(funds.value8225, 0);

    // Counts are whole numbers, and a fraction is cut off rather than rounded: "12.9" gives 12.
    DataNode counts = Parsed(R"({"symbol":"2330","sell":"120","buy":"12.9"})");
    GameCenter::StockSellBuy sellBuy;
    sellBuy.Parse(counts);
    EXPECT_EQ(sellBuy.sell, 120);
    EXPECT_EQ(sellBuy.buy, 12);

    DataNode estimate = Parsed(R"({"symbol":"2330","datetime":"10:30","volume":"25800.5"})");
    GameCenter::StockEstimateVolume volume;
    volume.Parse(estimate);
    EXPECT_EQ(volume.datetime, "10:30");
    EXPECT_FLOAT_EQ(volume.volume, 25800.5f);

    // The depth lists stay as unsplit text, and a JSON null becomes an empty string.
    DataNode depth = Parsed(R"({"symbol":"2330","depthBuy":"598.0,12;597.0,30","depthSell":null})");
    GameCenter::StockBest5 best;
    best.Parse(depth);
    EXPECT_EQ(best.depthBuy, "598.0,12;597.0,30");
    EXPECT_EQ(best.depthSell, "");
}

} // namespace
