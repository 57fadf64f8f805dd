/*
 * Checks how the bond records fill their fields from parsed JSON, in two ways. Rows are arrays
 * read by cell position, where the number of cells decides which fields may be read. Strategy and
 * overall records are objects whose member names are looked up through display texts, so those
 * tests need the fixture to put known texts in the shared table first. Numbers in the field names
 * give the cell index or the text id, so an expected value can be traced straight back to its
 * source.
 */
#include "datacenter/records/BondRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of `cells` cells whose cell k holds k + 1 (so no cell is empty).
DataNode Row(size_t cells)
{
    // The value is one above the index: cell 0 holds "1" and cell 31 holds "32". A field read from
    // a neighbouring cell therefore shows up as a wrong number.
    std::string json = R"({"Data":[[)";
    for (size_t k = 0; k < cells; ++k)
        json += (k ? "," : "") + std::string("\"") + std::to_string(k + 1) + "\"";
    DataNode root = Parsed(json + "]]}");
    // The root's first child is the single inner array, which is the row itself.
    return root.children.at(0);
}

// Display texts 10001-10072 as "k10001" ... so that every key is distinct
// and the test names the text each field is read from.
class BondKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ids run through 10072, the highest one the tests below use. All three texts are the
        // same, so the key does not depend on which of them a lookup reads.
        for (int32_t id = 10001; id <= 10072; ++id) {
            auto* preset = new StringPreset;
            preset->id = id;
            preset->Text = preset->TextTC = preset->TextSC = Key(id);
            StringPreset::Table().Add(preset);
            m_added.push_back(preset);
        }
    }
    void TearDown() override
    {
        // The table outlives the test, so each preset is taken out of it before this fixture gives
        // up its own reference. Presets left behind would also give keys to the test at the end
        // that expects none.
        for (StringPreset* preset : m_added) {
            StringPreset::Table().Remove(preset);
            preset->Release();
        }
    }
    static std::string Key(int32_t id) { return "k" + std::to_string(id); }
    // An object with one member per (text id, value).
    static DataNode Object(const std::vector<std::pair<int32_t, std::string>>& members)
    {
        std::string json = "{";
        for (const auto& m : members)
            json += (json.size() > 1 ? "," : "") + ("\"" + Key(m.first) + "\":\"" + m.second + "\"");
        return Parsed(json + "}");
    }

private:
    std::vector<StringPreset*> m_added;
};

// Three row lengths show the thresholds. With 31 cells nothing is stored, not even text0, whose
// cell is there. With 33 cells the fields up to cell31 are filled, but text32 stays empty although
// cell 32 holds "33". With 34 cells text32 and text33 are both read.
TEST(ConvertibleBond, RowCellsAreCountedBeforeTheyAreRead)
{
    GameCenter::ConvertibleBond shortRow;
    shortRow.ParseRow(Row(31));
    EXPECT_EQ(shortRow.text0, "");
    EXPECT_EQ(shortRow.cell31, 0.f);

    GameCenter::ConvertibleBond row33;
    row33.ParseRow(Row(33));
    EXPECT_EQ(row33.text0, "1");
    EXPECT_EQ(row33.text1, "2");
    EXPECT_EQ(row33.text21, "22");
    EXPECT_EQ(row33.cell6, 7);
    EXPECT_FLOAT_EQ(row33.cell8, 9.f);
    EXPECT_FLOAT_EQ(row33.cell11, 12.f);
    EXPECT_FLOAT_EQ(row33.cell23, 24.f);
    EXPECT_EQ(row33.cell25, 26);
    EXPECT_EQ(row33.cell27, 28);
    EXPECT_DOUBLE_EQ(row33.cell28, 29.0);
    EXPECT_FLOAT_EQ(row33.cell31, 32.f);
    EXPECT_EQ(row33.text32, "");
    EXPECT_EQ(row33.text33, "");

    GameCenter::ConvertibleBond row34;
    row34.ParseRow(Row(34));
    EXPECT_EQ(row34.text32, "33");
    EXPECT_EQ(row34.text33, "34");
}

// The highest detail cell is 20, so a row of 20 cells, ending at index 19, is one short and
// changes nothing: detail15 stays 0 although its cell holds "16". The second row has exactly 21
// cells.
TEST(ConvertibleBond, DetailRowFillsOnlyTheDetailFields)
{
    GameCenter::ConvertibleBond bond;
    bond.ParseRow(Row(34));
    bond.ParseDetailRow(Row(20));
    EXPECT_EQ(bond.detail15, 0);
    EXPECT_EQ(bond.detailText7, "");

    DataNode detail = Parsed(R"({"Data":[["x","","","","","","","2024-05-06","","","98.5","101.25",)"
                             R"("","","","1200","","","3.5","","77"]]})");
    bond.ParseDetailRow(detail.children.at(0));
    EXPECT_EQ(bond.detailText7, "2024-05-06");
    EXPECT_FLOAT_EQ(bond.detail10, 98.5f);
    EXPECT_FLOAT_EQ(bond.detail11, 101.25f);
    EXPECT_EQ(bond.detail15, 1200);
    EXPECT_FLOAT_EQ(bond.detail18, 3.5f);
    EXPECT_EQ(bond.detail20, 77);
    EXPECT_EQ(bond.text0, "1"); // the bond's own columns stay
    EXPECT_FLOAT_EQ(bond.cell11, 12.f);
}

TEST_F(BondKeys, StrategyReadsEveryFieldUnderItsText)
{
    DataNode node = Object({ { 10001, "24551" }, { 10002, "台積一" }, { 10003, "2330" }, { 10065, "2024-06-01" },
                             { 10011, "2024-05-20" }, { 10012, "3.5" }, { 10017, "1200" }, { 10018, "105.75" },
                             { 10019, "598.50" }, { 10021, "45" }, { 10022, "1.8" }, { 10023, "Y" }, { 10024, "y" },
                             { 10025, "Yes" }, { 10029, "Y" }, { 10030, "N" }, { 10061, "7" }, { 10040, "5" },
                             { 10039, "12" }, { 10037, "5000" }, { 10062, "低溢價" }, { 10036, "100" },
                             { 10063, "3" }, { 10064, "20240506" } });
    GameCenter::ConvertibleBondStrategy strategy;
    // Neither of these two is in the object. Parse must leave both alone, so it can run on a
    // record that already carries an id.
    strategy.strategyId = "A1234";
    strategy.text10004 = "kept";
    strategy.Parse(node);
    EXPECT_EQ(strategy.text10001, "24551");
    EXPECT_EQ(strategy.strategyId, "A1234");
    EXPECT_EQ(strategy.text10002, "台積一");
    EXPECT_EQ(strategy.text10003, "2330");
    EXPECT_EQ(strategy.text10004, "kept");
    EXPECT_EQ(strategy.text10011, "2024-05-20");
    EXPECT_EQ(strategy.text10065, "2024-06-01");
    EXPECT_FLOAT_EQ(strategy.float10012, 3.5f);
    EXPECT_FLOAT_EQ(strategy.float10017, 1200.f);
    EXPECT_FLOAT_EQ(strategy.float10018, 105.75f);
    EXPECT_FLOAT_EQ(strategy.float10019, 598.5f); // a price, cents kept
    EXPECT_EQ(strategy.int10021, 45);
    EXPECT_FLOAT_EQ(strategy.float10022, 1.8f);
    // Of the values tried, just a capital "Y" on its own sets a flag; "y", "Yes" and "N" leave it
    // false.
    EXPECT_TRUE(strategy.flag10023);
    EXPECT_FALSE(strategy.flag10024); // "y"
    EXPECT_FALSE(strategy.flag10025); // "Yes"
    EXPECT_TRUE(strategy.flag10029);
    EXPECT_FALSE(strategy.flag10030);
    EXPECT_FLOAT_EQ(strategy.float10061, 7.f);
    EXPECT_EQ(strategy.int10040, 5);
    EXPECT_EQ(strategy.int10039, 12);
    // This one stays text although it looks like a number, while 10064 below turns its eight
    // digits into the integer 20240506.
    EXPECT_EQ(strategy.text10037, "5000");
    EXPECT_EQ(strategy.text10062, "低溢價");
    EXPECT_FLOAT_EQ(strategy.float10036, 100.f);
    EXPECT_EQ(strategy.int10063, 3);
    EXPECT_EQ(strategy.int10064, 20240506);

    // A fresh record copied over drops what the reply did not carry.
    GameCenter::ConvertibleBondStrategy fresh;
    DataNode partial = Object({ { 10001, "24552" } });
    fresh.Parse(partial);
    // CopyFrom replaces the whole record, unlike Parse, which leaves fields without a member as
    // they were. The id goes too, since the fresh record never had one.
    strategy.CopyFrom(fresh);
    EXPECT_EQ(strategy.text10001, "24552");
    EXPECT_EQ(strategy.strategyId, "");
    EXPECT_EQ(strategy.text10002, "");
    EXPECT_EQ(strategy.float10012, 0.f);
    EXPECT_FALSE(strategy.flag10023);
    EXPECT_EQ(strategy.int10064, 0);
}

// Dashes go in after the fourth and sixth characters when the text has eight of them. The
// ten-character forms, the six-character one and the empty one are stored as given.
TEST_F(BondKeys, OverallRowDashesEightCharacterDates)
{
    struct Case {
        const char* given;
        const char* stored;
    } const cases[] = {
        { "20240506", "2024-05-06" },
        { "2024/05/06", "2024/05/06" },
        { "2024-05-06", "2024-05-06" },
        { "202405", "202405" },
        { "", "" },
    };
    for (const Case& c : cases) {
        DataNode node = Object({ { 10053, c.given }, { 10072, c.given } });
        GameCenter::ConvertibleBond_ZW row;
        row.Parse(node);
        EXPECT_EQ(row.text10053, c.stored) << c.given;
        EXPECT_EQ(row.text10072, c.stored) << c.given;
    }

    DataNode node = Object({ { 10001, "24551" }, { 10054, "已生效" }, { 10036, "101.5" }, { 10057, "2" },
                             { 10044, "118" }, { 10049, "20240601" }, { 10056, "24" }, { 10066, "Y" },
                             { 10067, "N" }, { 10070, "12.5" } });
    GameCenter::ConvertibleBond_ZW row;
    row.Parse(node);
    EXPECT_EQ(row.text10001, "24551");
    EXPECT_EQ(row.text10054, "已生效");
    EXPECT_FLOAT_EQ(row.float10036, 101.5f);
    EXPECT_EQ(row.int10057, 2);
    EXPECT_EQ(row.int10044, 118);
    // The same eight-digit form under 10049 is read as an integer, so it gets no dashes.
    EXPECT_EQ(row.int10049, 20240601);
    EXPECT_FLOAT_EQ(row.float10056, 24.f);
    EXPECT_TRUE(row.flag10066);
    EXPECT_FALSE(row.flag10067);
    EXPECT_FLOAT_EQ(row.float10070, 12.5f);
}

// Runs without the fixture, so the ids have no texts. The member "k10001" would give text10001 an
// "x" if the fixture's presets were still in the table.
TEST(BondKeysMissing, AMissingDisplayTextNamesNoKey)
{
    // Without the text table no key is looked up, not even the empty one.
    DataNode node = Parsed(R"({"":"9","k10001":"x"})");
    GameCenter::ConvertibleBondStrategy strategy;
    strategy.Parse(node);
    EXPECT_EQ(strategy.text10001, "");
    EXPECT_EQ(strategy.float10012, 0.f);
}

} // namespace
