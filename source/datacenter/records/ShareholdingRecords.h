#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DataNode;

// Shareholding, price-volume and indicator records. The row readers take one
// row of a "Data" array and change nothing when it has fewer cells than their
// minimum; fields are named after the cell that fills them.

// The distribution of holders by holding size on one data date.
class GameCenter::ShareHoldingDistribution : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 51;
    static constexpr int kLevels = 15;
    // Cell 0; cells 3 and 4 as two ints; level k from cells 5 + 3k to 7 + 3k
    // as three floats (a failed read leaves the rest of its level at 0).
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return cell0; }

    std::string cell0;
    int32_t cell3 { 0 };
    int32_t cell4 { 0 };
    float levels[kLevels][3] {};
};

// The volume traded at one price.
class GameCenter::PriceVolume : public RefCountable {
public:
    // Price levels kept per list: a reply cannot grow one without bound.
    static constexpr size_t kMaxLevels = 4000;
    // Fills `list` from a node whose children are all prices followed by as
    // many volumes (an odd last child belongs to neither half): level i takes
    // child i as its price and child h + i as its volume, h being half the
    // children. The caller holds the list's lock when it must.
    static void AddHalves(RecordList<PriceVolume>& list, const DataNode& node);
    const std::string& RecordKey() const { return price; }

    std::string price;
    float priceValue { 0 };
    int32_t volume { 0 };
};

// The volume traded at each price during one day.
class GameCenter::DayPriceVolume : public RefCountable {
public:
    // "date" when present, then the price levels of the element by the
    // halves rule, under the lock of `prices`.
    void Parse(DataNode& element);
    const std::string& RecordKey() const { return date; }

    std::string date;
    RecordList<PriceVolume> prices;
};

// A major holder or insider; the rows of the two holder data sets with the
// same cell 2 end up in one record.
class GameCenter::ShareHolder : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 7;
    static constexpr size_t kMaxHolders = 1000;
    // A row of the major-holder set (cells 4 and 6 into `cell4`, `cell6`).
    void ParseRow(const DataNode& row);
    // A row of the insider set (cells 4 and 6 into `altCell4`, `altCell6`).
    void ParseRowAlt(const DataNode& row);
    // Files one row into the shared list: a record of the same cell 2 takes
    // the row's cells 4 and 6 (into the fields of its set), otherwise a new
    // record is added. Rows of fewer than seven cells are skipped.
    static void MergeRow(RecordList<ShareHolder>& list, const DataNode& row, bool alternate);
    const std::string& RecordKey() const { return cell2; }

    std::string cell2;
    std::string cell1;
    std::string cell0;
    int32_t cell2Int { 0 };
    int32_t cell3 { 0 };
    std::string cell4;
    float cell5 { 0 };
    std::string cell6;
    std::string altCell4;
    std::string altCell6;

private:
    void ParseCommon(const DataNode& row);
    // Cells 4 and 6 into the fields of the row's set.
    void ParseSide(const DataNode& row, bool alternate);
};

// Pledged shares.
class GameCenter::ShareHoldingStaking : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 9;
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return cell0; }

    std::string cell0;
    std::string cell1;
    std::string cell2;
    int32_t cell3 { 0 };
    float cell4 { 0 };
    int32_t cell5 { 0 };
    float cell6 { 0 };
    std::string cell7;
    std::string cell8;
};

// One day of indicator values.
class GameCenter::IndicatorData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 32;
    // Every field but `cell32` from rows of at least 32 cells; `cell32` from
    // rows of at least 33.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return cell0; }

    std::string cell0;
    std::string cell3;
    std::string cell4;
    int32_t cell6 { 0 };
    int32_t cell15 { 0 };
    int32_t cell16 { 0 };
    int32_t cell17 { 0 };
    int32_t cell18 { 0 };
    int32_t cell19 { 0 };
    int32_t cell20 { 0 };
    int32_t cell21 { 0 };
    int32_t cell30 { 0 };
    float cell7 { 0 };
    float cell11 { 0 };
    float cell12 { 0 };
    float cell13 { 0 };
    float cell8 { 0 };
    float cell9 { 0 };
    float cell10 { 0 };
    float cell14 { 0 };
    float cell29 { 0 };
    int32_t cell5 { 0 };
    int32_t cell22 { 0 };
    int32_t cell23 { 0 };
    int32_t cell24 { 0 };
    int32_t cell25 { 0 };
    int32_t cell26 { 0 };
    int32_t cell27 { 0 };
    int32_t cell28 { 0 };
    int32_t cell31 { 0 };
    int32_t cell32 { 0 };
};
