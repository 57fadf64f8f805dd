/*
 * Fills shareholding, price-volume and indicator records from reply rows by column number. The row
 * parsers check the cell count first and leave the record untouched when the row is too short.
 * AddHalves and MergeRow also add records to a shared list, holding its mutex from the size check
 * through the insertion and filling a record before it is added.
 */
#include "datacenter/records/ShareholdingRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

void GameCenter::ShareHoldingDistribution::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, cell0);
    // Seeded with the current values, so whatever the pair reader leaves untouched is written back
    // unchanged.
    int32_t pair[2] { cell3, cell4 };
    ParseIntPairPrefix(Cell(row, 3) + ' ' + Cell(row, 4), pair);
    cell3 = pair[0];
    cell4 = pair[1];
    for (int k = 0; k < kLevels; ++k) {
        // Each level takes three neighbouring columns: level 0 cells 5 to 7, level 2 cells 11 to
        // 13.
        const size_t first = 5 + 3 * static_cast<size_t>(k);
        ParseThreeFloatsPrefix(Cell(row, first) + ' ' + Cell(row, first + 1) + ' ' + Cell(row, first + 2), levels[k]);
    }
}

void GameCenter::PriceVolume::AddHalves(RecordList<PriceVolume>& list, const DataNode& node)
{
    // Prices fill the first half and their volumes the second, in the same order. With six
    // children, child 1 is a price and child 4 its volume; an odd last child is not read.
    const size_t half = node.children.size() / 2;
    RefMutexLock lock(list.mutex());
    for (size_t i = 0; i < half && list.Count() < kMaxLevels; ++i) {
        PriceVolume* level = new PriceVolume;
        level->price = node.children[i].value;
        ParseFloatPrefix(level->price, level->priceValue);
        ParseIntPrefix(node.children[half + i].value, level->volume);
        list.Add(level);
    }
}

void GameCenter::DayPriceVolume::Parse(DataNode& element)
{
    ReadText(element, "date", date);
    PriceVolume::AddHalves(prices, element);
}

void GameCenter::ShareHolder::ParseCommon(const DataNode& row)
{
    // Cell 2 fills two fields here. Cells 4 and 6 are left to ParseSide, as their target depends
    // on the side.
    ReadCell(row, 2, cell2);
    ReadCell(row, 2, cell2Int);
    ReadCell(row, 1, cell1);
    ReadCell(row, 0, cell0);
    ReadCell(row, 3, cell3);
    ReadCell(row, 5, cell5);
}

void GameCenter::ShareHolder::ParseSide(const DataNode& row, bool alternate)
{
    // Both choices have the same type, so the conditional yields the field itself and ReadCell
    // writes straight into it.
    ReadCell(row, 4, alternate ? altCell4 : cell4);
    ReadCell(row, 6, alternate ? altCell6 : cell6);
}

void GameCenter::ShareHolder::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ParseCommon(row);
    ParseSide(row, false);
}

void GameCenter::ShareHolder::ParseRowAlt(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ParseCommon(row);
    ParseSide(row, true);
}

void GameCenter::ShareHolder::MergeRow(RecordList<ShareHolder>& list, const DataNode& row, bool alternate)
{
    if (!HasCells(row, kMinimumCells))
        return;
    RefMutexLock lock(list.mutex());
    // A holder already listed takes just cells 4 and 6 of the chosen side; its other side and
    // common cells stay as they are. The lookup and the later Add share one lock, so two threads
    // merging the same holder cannot both add it.
    if (RefPtr<ShareHolder> known = list.FindByName(Cell(row, 2))) {
        known->ParseSide(row, alternate);
        return;
    }
    // Tested after the lookup, so a full list still merges rows of holders it knows.
    if (list.Count() >= kMaxHolders)
        return;
    ShareHolder* holder = new ShareHolder;
    if (alternate)
        holder->ParseRowAlt(row);
    else
        holder->ParseRow(row);
    list.Add(holder);
}

void GameCenter::ShareHoldingStaking::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    // The argument order is the column order, so a field inserted in the middle shifts every later
    // one.
    ReadCells(row, 0, cell0, cell1, cell2, cell3, cell4, cell5, cell6, cell7, cell8);
}

void GameCenter::IndicatorData::ParseRow(const DataNode& row)
{
    if (HasCells(row, kMinimumCells)) {
        ReadCell(row, 0, cell0);
        // Cells 1 and 2 are skipped; the run starts at column 3 and its 29 fields end at column
        // 31.
        ReadCells(row, 3, cell3, cell4, cell5, cell6, cell7, cell8, cell9, cell10, cell11, cell12,
            cell13, cell14, cell15, cell16, cell17, cell18, cell19, cell20, cell21, cell22, cell23,
            cell24, cell25, cell26, cell27, cell28, cell29, cell30, cell31);
    }
    // Cell 32 is optional: a row of exactly kMinimumCells fills the rest and leaves `cell32` as it
    // was.
    if (HasCells(row, kMinimumCells + 1))
        ReadCell(row, 32, cell32);
}
