#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <string>

class DataNode;

// ETF, fund-holding, calendar and inventory records, and the match snapshots
// of the symbol-list requests. Each is made with one reference and its start
// values, filled once from one reply element and handed to a record list; its
// first text is its list key.

// One entry of the ETF list.
class GameCenter::EtfStock : public RefCountable {
public:
    // "etf_id", "etf_name"; "is_hot" and "is_captain_choose" are set exactly
    // for the text "1".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return etf_id; }

    std::string etf_id;
    std::string etf_name;
    bool is_hot { false };
    bool is_captain_choose { false };
};

// The constituents of one ETF; owns its constituent list.
class GameCenter::EtfEquity : public RefCountable {
public:
    // Refills `list` with one stock per "list" child (its "stock_code", empty
    // when absent), under the list's lock; then "sort".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return sort; }

    std::string sort;
    RecordList<GameCenter::Stock> list;
};

// One holding of an ETF (data set "BU1-10010a"): cells 0-5 texts, 6-8 floats.
class GameCenter::ETF_ShareHolding : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 9;
    // Changes nothing for a row of fewer than nine cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return text0; }

    std::string text0;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    float cell6 { 0 };
    float cell7 { 0 };
    float cell8 { 0 };
};

// One fund that holds the stock (data set "BU1-10032a"): cells 0-1 texts,
// 2-3 ints, 4-5 floats.
class GameCenter::StockFundHoldings : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 6;
    // Changes nothing for a row of fewer than six cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return text0; }

    std::string text0;
    std::string text1;
    int32_t cell2 { 0 };
    int32_t cell3 { 0 };
    float cell4 { 0 };
    float cell5 { 0 };
};

// One corporate calendar entry. `kind` is the position of `text4` among the
// calendar's kind names, set by the calendar replies; -1 when none.
class GameCenter::CalendarData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 6;
    static constexpr int32_t kNoKind = -1;
    // An event row ("D7-14600b"): cells 0-5 into text1 to text6 in order.
    void ParseEventRow(const DataNode& row);
    // A corporate calendar row ("BU1-10036a"): cell 0 is the date (`text3`),
    // cells 1-2 go to text1 and text2, cells 3-5 to text4 to text6.
    // Both change nothing for a row of fewer than six cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return text1; }

    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    int32_t kind { kNoKind };
    std::string text5;
    std::string text6;
};

// A stock pool of the trading account, or one position held.
class GameCenter::InventoryData : public RefCountable {
public:
    // A "poolList" element: "stock_code", "stock_name", "market_type"; always
    // marks the record as a pool.
    void ParsePool(DataNode& node);
    // An "inventoryList" element, every key optional. "amt", "amt_cost",
    // "ur_profit" and "ur_profit_chg" are read without their thousands
    // separators; `isPool` is left as it was.
    void ParsePosition(DataNode& node);
    const std::string& RecordKey() const { return stock_code; }

    bool isPool { false };
    std::string stock_code;
    std::string stock_name;
    std::string inventory_date;
    int32_t market_type { 0 };
    double price { 0 };
    float chg { 0 };
    int32_t amt { 0 };
    int32_t filledShares { 0 }; // kept by the trading requests, never parsed
    int32_t amt_chg { 0 };
    double amt_cost { 0 };
    double filledCost { 0 }; // kept by the trading requests, never parsed
    double avg_cost { 0 };
    double ur_profit { 0 };
    double ur_profit_chg { 0 };
    float ur_profit_rate { 0 };
    float sh_rate { 0 };
    float tatal_assets_rate { 0 };
    float new_sh { 0 };
    int32_t emptied { 0 };
    int32_t sh_reason { 0 };
};

// One element of a match reply: its symbol and the whole element written as
// XML, which the screens read back.
class GameCenter::Match : public RefCountable {
public:
    // `symbol` from "symbol" (empty when absent), cut to its first
    // `symbolLength` bytes when that is not negative; `content` the element
    // as indented XML.
    void Parse(const DataNode& node, int32_t symbolLength = -1);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    std::string content;
    std::string content2;
};
