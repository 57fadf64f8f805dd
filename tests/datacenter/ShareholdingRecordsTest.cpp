/*
 * Fills shareholding, pledge, indicator and price-volume records from rows of cells or JSON
 * elements and checks which position lands in which field. Row parsers demand a minimum number of
 * cells and leave the record untouched below it. Most rows count upwards from zero, so a cell's
 * value equals its index and a shifted read shows at once. The holder and price-volume tests also
 * cover how several entries are merged or paired within a RecordList.
 */
#include "datacenter/records/ShareholdingRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells "0", "1", "2", ... of the given count.
std::vector<std::string> CountingCells(size_t count)
{
    std::vector<std::string> cells;
    for (size_t i = 0; i < count; ++i)
        cells.push_back(std::to_string(i));
    return cells;
}

TEST(ShareHoldingDistribution, MinimumRowAndLevelReads)
{
    // Fifty cells are one short of the minimum, so not even the cells that are present are stored.
    GameCenter::ShareHoldingDistribution shortRecord;
    shortRecord.ParseRow(CellRow(CountingCells(50)));
    EXPECT_EQ(shortRecord.cell0, "");
    EXPECT_EQ(shortRecord.cell3, 0);

    // Levels start at cell 5 and take three cells each. Level 1 therefore begins at 5 + 3 = 8, and
    // the last float of level 14 is cell 5 + 14 * 3 + 2 = 49.
    std::vector<std::string> cells = CountingCells(51);
    cells[0] = "20240503";
    cells[8] = "-"; // level 1 first float
    cells[9] = "7.5";
    GameCenter::ShareHoldingDistribution record;
    record.ParseRow(CellRow(cells));
    EXPECT_EQ(record.cell0, "20240503");
    EXPECT_EQ(record.cell3, 3);
    EXPECT_EQ(record.cell4, 4);
    EXPECT_FLOAT_EQ(record.levels[0][0], 5);
    EXPECT_FLOAT_EQ(record.levels[0][2], 7);
    EXPECT_FLOAT_EQ(record.levels[1][0], 0); // a lone minus sign stores 0 ...
    EXPECT_FLOAT_EQ(record.levels[1][1], 0); // ... and the rest of its level is not read
    EXPECT_FLOAT_EQ(record.levels[14][2], 49);
}

TEST(PriceVolume, DayElementsSplitIntoPriceAndVolumeHalves)
{
    // Pairing goes by position and not by member name. The first day has six entries besides its
    // date, so entry 1 (10.5) belongs to entry 1 + 3 (200). The second day uses unrelated names
    // and pairs 598 with 12 and 600 with 8. The third has a date alone and yields no levels.
    DataNode reply = Parsed(R"({"data":[{"p1":"10","p2":"10.5","p3":"11","v1":"300","v2":"200","v3":"100","date":"20240506"},)"
                            R"({"a":"598","b":"600","c":"12","d":"8"},{"date":"20240502"}]})");
    std::vector<GameCenter::DayPriceVolume*> days;
    for (DataNode& element : reply.children) {
        auto* day = new GameCenter::DayPriceVolume;
        day->Parse(element);
        days.push_back(day);
    }
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0]->date, "20240506");
    ASSERT_EQ(days[0]->prices.Count(), 3u);
    EXPECT_EQ(days[0]->prices.At(1)->price, "10.5");
    EXPECT_FLOAT_EQ(days[0]->prices.At(1)->priceValue, 10.5f);
    EXPECT_EQ(days[0]->prices.At(1)->volume, 200);
    EXPECT_EQ(days[0]->prices.At(2)->volume, 100);
    EXPECT_EQ(days[1]->date, "");
    ASSERT_EQ(days[1]->prices.Count(), 2u);
    EXPECT_EQ(days[1]->prices.At(0)->volume, 12);
    EXPECT_EQ(days[2]->prices.Count(), 0u);
    // The vector holds plain pointers, so the test has to give back each day itself.
    for (auto* day : days)
        day->Release();

    // Five entries: two levels, the fifth is neither.
    DataNode odd = Parsed(R"({"p":[1,2],"v":[3,4],"x":[5]})");
    DataNode window;
    for (DataNode& array : odd.children)
        window.children.push_back(array);
    RecordList<GameCenter::PriceVolume> list;
    GameCenter::PriceVolume::AddHalves(list, window);
    // Half of five, rounded down, is two: entries 0 and 1 are prices, entries 2 and 3 their
    // volumes.
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(0)->price, "1");
    EXPECT_EQ(list.At(0)->volume, 3);
    EXPECT_EQ(list.At(1)->volume, 4);
}

// The third cell is the holder's key. The flag selects where cells 4 and 6 go: false fills the
// plain fields, true the alternative ones, so both sets can live in one record.
TEST(ShareHolder, TwoSetsMergeByHolderKey)
{
    RecordList<GameCenter::ShareHolder> holders;
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Chairman", "1001", "5000", "own", "2.5", "held" }), false);
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Director", "1002", "800", "x", "0.4", "y" }), false);
    // A repeated row of the first set replaces "own" and "held" instead of adding a second
    // chairman.
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Chairman", "1001", "5000", "own2", "2.5", "held2" }), false);
    // The amounts differ here to show that the second set leaves the shared fields alone: 5000 and
    // 2.5 stay, 5100 and 2.6 are not taken.
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Chairman", "1001", "5100", "pledged", "2.6", "20%" }), true);
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Manager", "1003", "10", "a", "0.1", "b" }), true);
    // Six cells are one too few, so this holder is not added and the count stays at three.
    GameCenter::ShareHolder::MergeRow(holders, CellRow({ "2024/04", "Short", "1004", "10", "a", "0.1" }), true);

    ASSERT_EQ(holders.Count(), 3u);
    auto chairman = holders.FindByName("1001");
    ASSERT_TRUE(chairman);
    EXPECT_EQ(chairman->cell0, "2024/04");
    EXPECT_EQ(chairman->cell1, "Chairman");
    EXPECT_EQ(chairman->cell2Int, 1001);
    EXPECT_EQ(chairman->cell3, 5000);
    EXPECT_FLOAT_EQ(chairman->cell5, 2.5f);
    EXPECT_EQ(chairman->cell4, "own2");
    EXPECT_EQ(chairman->cell6, "held2");
    EXPECT_EQ(chairman->altCell4, "pledged");
    EXPECT_EQ(chairman->altCell6, "20%");
    auto manager = holders.FindByName("1003");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->cell4, "");
    EXPECT_EQ(manager->altCell4, "a");
}

TEST(ShareHoldingStakingAndIndicators, RowMinimums)
{
    // Nine cells are needed. The refused row of eight leaves the record usable for the next one.
    GameCenter::ShareHoldingStaking pledge;
    pledge.ParseRow(CellRow(CountingCells(8)));
    EXPECT_EQ(pledge.cell0, "");
    pledge.ParseRow(CellRow({ "20240506", "2330", "TSMC", "1200", "3.5", "80", "0.25", "a", "b" }));
    EXPECT_EQ(pledge.cell2, "TSMC");
    EXPECT_EQ(pledge.cell3, 1200);
    EXPECT_FLOAT_EQ(pledge.cell4, 3.5f);
    EXPECT_EQ(pledge.cell5, 80);
    EXPECT_FLOAT_EQ(pledge.cell6, 0.25f);
    EXPECT_EQ(pledge.cell8, "b");

    GameCenter::IndicatorData tooShort;
    tooShort.ParseRow(CellRow(CountingCells(31)));
    EXPECT_EQ(tooShort.cell0, "");
    EXPECT_EQ(tooShort.cell31, 0);

    // The row needs 32 cells, and a 33rd is optional: without it the last field stays 0, with it
    // the field reads 32.
    GameCenter::IndicatorData without32;
    without32.ParseRow(CellRow(CountingCells(32)));
    EXPECT_EQ(without32.cell0, "0");
    EXPECT_EQ(without32.cell3, "3");
    EXPECT_EQ(without32.cell5, 5);
    EXPECT_FLOAT_EQ(without32.cell10, 10);
    EXPECT_EQ(without32.cell21, 21);
    EXPECT_EQ(without32.cell28, 28);
    EXPECT_FLOAT_EQ(without32.cell29, 29);
    EXPECT_EQ(without32.cell31, 31);
    EXPECT_EQ(without32.cell32, 0);

    GameCenter::IndicatorData with32;
    with32.ParseRow(CellRow(CountingCells(33)));
    EXPECT_EQ(with32.cell32, 32);
}

} // namespace
