#include "datacenter/records/ShareholdingRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

void GameCenter::ShareHoldingDistribution::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, cell0);
    int32_t pair[2] { cell3, cell4 };
    ParseIntPairPrefix(Cell(row, 3) + ' ' + Cell(row, 4), pair);
    cell3 = pair[0];
    cell4 = pair[1];
    for (int k = 0; k < kLevels; ++k) {
        const size_t first = 5 + 3 * static_cast<size_t>(k);
        ParseThreeFloatsPrefix(Cell(row, first) + ' ' + Cell(row, first + 1) + ' ' + Cell(row, first + 2), levels[k]);
    }
}

void GameCenter::PriceVolume::AddHalves(RecordList<PriceVolume>& list, const DataNode& node)
{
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
    ReadCell(row, 2, cell2);
    ReadCell(row, 2, cell2Int);
    ReadCell(row, 1, cell1);
    ReadCell(row, 0, cell0);
    ReadCell(row, 3, cell3);
    ReadCell(row, 5, cell5);
}

void GameCenter::ShareHolder::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ParseCommon(row);
    ReadCell(row, 4, cell4);
    ReadCell(row, 6, cell6);
}

void GameCenter::ShareHolder::ParseRowAlt(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ParseCommon(row);
    ReadCell(row, 4, altCell4);
    ReadCell(row, 6, altCell6);
}

void GameCenter::ShareHolder::MergeRow(RecordList<ShareHolder>& list, const DataNode& row, bool alternate)
{
    if (!HasCells(row, kMinimumCells))
        return;
    RefMutexLock lock(list.mutex());
    if (RefPtr<ShareHolder> known = list.FindByName(Cell(row, 2))) {
        if (alternate) {
            ReadCell(row, 4, known->altCell4);
            ReadCell(row, 6, known->altCell6);
        } else {
            ReadCell(row, 4, known->cell4);
            ReadCell(row, 6, known->cell6);
        }
        return;
    }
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
    ReadCell(row, 0, cell0);
    ReadCell(row, 1, cell1);
    ReadCell(row, 2, cell2);
    ReadCell(row, 3, cell3);
    ReadCell(row, 4, cell4);
    ReadCell(row, 5, cell5);
    ReadCell(row, 6, cell6);
    ReadCell(row, 7, cell7);
    ReadCell(row, 8, cell8);
}

void GameCenter::IndicatorData::ParseRow(const DataNode& row)
{
    if (HasCells(row, kMinimumCells)) {
        ReadCell(row, 0, cell0);
        ReadCell(row, 3, cell3);
        ReadCell(row, 4, cell4);
        ReadCell(row, 5, cell5);
        ReadCell(row, 6, cell6);
        ReadCell(row, 7, cell7);
        ReadCell(row, 8, cell8);
        ReadCell(row, 9, cell9);
        ReadCell(row, 10, cell10);
        ReadCell(row, 11, cell11);
        ReadCell(row, 12, cell12);
        ReadCell(row, 13, cell13);
        ReadCell(row, 14, cell14);
        ReadCell(row, 15, cell15);
        ReadCell(row, 16, cell16);
        ReadCell(row, 17, cell17);
        ReadCell(row, 18, cell18);
        ReadCell(row, 19, cell19);
        ReadCell(row, 20, cell20);
        ReadCell(row, 21, cell21);
        ReadCell(row, 22, cell22);
        ReadCell(row, 23, cell23);
        ReadCell(row, 24, cell24);
        ReadCell(row, 25, cell25);
        ReadCell(row, 26, cell26);
        ReadCell(row, 27, cell27);
        ReadCell(row, 28, cell28);
        ReadCell(row, 29, cell29);
        ReadCell(row, 30, cell30);
        ReadCell(row, 31, cell31);
    }
    if (HasCells(row, kMinimumCells + 1))
        ReadCell(row, 32, cell32);
}
