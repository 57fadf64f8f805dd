#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Sector and trading-flow records. Each is made with one reference and its
// start values, filled from one reply element and handed to a record list;
// its first text is its list key. Some of these services name their keys in
// the display language: those keys are display texts, and the fields are
// named after the texts' numbers.

// One business group's or concept's share of market value.
class GameCenter::IndustryDistrib : public RefCountable {
public:
    // "name" into both `name` and `key`; "mvPercentage" as a float.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return key; }

    std::string key;
    std::string name;
    float mvPercentage { 0 };
};

// One member stock of a sector.
class GameCenter::IndustryStock : public RefCountable {
public:
    // "symbol", "name", "sector".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    std::string name;
    std::string sector;
};

// One row of a sector ranking or summary.
class GameCenter::Industry : public RefCountable {
public:
    // The first member's value, whatever its key, names the row (an element
    // without members leaves the name empty); then the members keyed by
    // display texts 152, 160, 68 and 60. The value of text 60 may carry a
    // unit after its number: text 35 (ten thousand) or text 36 (a hundred
    // million) scale it, any other unit leaves it as read.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return key; }

    std::string key;
    std::string name;
    float value60 { 0 };
    float value68 { 0 };
    float value152 { 0 };
    float value160 { 0 };
};

// Large-trade buying and selling of one minute in four groups.
class GameCenter::LargeTradingData : public RefCountable {
public:
    static constexpr int32_t kGroups = 4;

    // "date" and the minute that follows "hhmm" (0959 gives 1000, no day
    // wrap), written with display text 11; `key` is date then time.
    void ParseKey(DataNode& node);
    // ParseKey, then "buy" and "sell" (0 when absent) replace group `group`;
    // amounts whose net fits no 32-bit amount leave the group as it was.
    void SetGroup(DataNode& node, int32_t group);
    // ParseKey, then "buy" and "sell" are added into group `group`, unless a
    // sum or the net would not fit a 32-bit amount.
    void AddGroup(DataNode& node, int32_t group);
    const std::string& RecordKey() const { return key; }

    std::string key;
    std::string date;
    std::string time;
    int32_t buy[kGroups] {};
    int32_t sell[kGroups] {};
    int32_t net[kGroups] {};

private:
    // The element's buy and sell amounts, 0 when absent; false for a group
    // index outside 0 to 3, which changes nothing.
    bool ReadAmounts(DataNode& node, int32_t group, int32_t& b, int32_t& s);
};

// One row of the net buying and selling in shares; fields named after the
// row cell that fills them. Cell 3 (the side) is read by the reply.
class GameCenter::NetSellBuyInShares : public RefCountable {
public:
    static constexpr size_t kCells = 9;

    // A row shorter than nine cells leaves the record at its start values.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return cell2; }

    std::string cell2;
    std::string cell0;
    float cell5 { 0 };
    float cell8 { 0 };
    int32_t cell6 { 0 };
    int32_t cell7 { 0 };
    int32_t cell4 { 0 };
};

// Main-force over-buying of one stock.
class GameCenter::MainforceOverBuyInShares : public RefCountable {
public:
    // "symbol", "datetime", then display texts 10031 (float), 10032 (double),
    // 10033, 10034 and 10035 (ints).
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return datetime; }

    std::string datetime;
    std::string symbol;
    float value10031 { 0 };
    double value10032 { 0 };
    int32_t value10033 { 0 };
    int32_t value10034 { 0 };
    int32_t value10035 { 0 };
};
