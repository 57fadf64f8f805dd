#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Stock and signal records of the strategy and partner services. Each is made
// with one reference and its start values, filled by one Parse from one reply
// object, and handed to a record list; its first text is its list key.

// A stock reference.
class GameCenter::Stock : public RefCountable {
public:
    // "stock_no", then "stockNo", then "symbol" into `symbol` (the last
    // present wins); "sort" as an int.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    int32_t sort { 0 };
};

// A stock that a strategy picked, with its price then.
class GameCenter::StrategyStock : public GameCenter::Stock {
public:
    // "symbol", "datetime", "price", "change", "change_range".
    void Parse(DataNode& node);

    std::string datetime;
    float price { 0 };
    float change { 0 };
    float change_range { 0 };
};

// A partner signal stock.
class GameCenter::TreasureStock : public GameCenter::Stock {
public:
    // "stockNo" into `symbol`, "time", "pxSpread", "pxSpreadRate", "close"
    // then "close_price" into `close`, "value3", "value4". `sort` is not read.
    void Parse(DataNode& node);

    std::string time;
    float pxSpread { 0 };
    float pxSpreadRate { 0 };
    float close { 0 };
    float value3 { 0 };
    float value4 { 0 };
};

// A volume-surge signal of one stock.
class GameCenter::EnergySurgeLog : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return stockNo; }

    std::string stockNo;
    std::string triggerTime;
    float triggerPrice { 0 };
    float pxSpread { 0 };
    float pxSpreadRate { 0 };
};

// A long/short strategy match: the symbol and the matching strategy ids.
class GameCenter::MatchLongShort : public RefCountable {
public:
    // "symbol" into `text`; every "strategy_ids" element appended to
    // `strategyIds`, joined with commas.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return text; }

    std::string text;
    std::string strategyIds;
};

// A strategy match held by value in the data center's match queues.
struct StrategyMatchEntry {
    std::string symbol;
    int32_t strategy_id { 0 };
    bool current_match { false };
};
// "symbol"; "strategy_id" as an int; "current_match" true exactly for "Y".
void ParseStrategyMatchEntry(StrategyMatchEntry& entry, DataNode& node);

// One history entry of a strategy, robot or bond signal. `key` is the entry's
// time text followed directly by its symbol, so entries of one stock at one
// time share a key. Five reply shapes fill it.
class GameCenter::StrategyHistory : public RefCountable {
public:
    // Display texts that name the bond-signal price keys.
    static constexpr int32_t kBondPriceKeyText = 10058;
    static constexpr int32_t kBondChangeKeyText = 10059;
    static constexpr int32_t kBondChangeRangeKeyText = 10060;

    // Discipline history: "datetime" + "symbol".
    void ParseBasic(DataNode& node);
    // Strategy-service history: "datetime", else "date" + "hhmm", then "symbol".
    void Parse(DataNode& node);
    // Signal lists: as Parse, else "triggerTime", then "symbol".
    void ParseSignal(DataNode& node);
    // Robot signals: "tradingDay" + "stockNo".
    void ParseRebot(DataNode& node);
    // Bond signals: time as Parse, then "cbSymbol".
    void ParseBondSignal(DataNode& node);
    const std::string& RecordKey() const { return key; }

    std::string key;
    std::string symbol;
    std::string cbSymbol;
    std::string id;
    std::string name;
    float price { 0 };
    float change { 0 };
    float change_range { 0 };
    int32_t type { 0 };
    float attack_m { 0 };
    float volume_p { 0 };
    int32_t volume { 0 };
    float signalChangeRange { 0 };
    float signalPrice { 0 };
    float star { 0 };
    int32_t dollar { 0 };
    bool current_match { false };

private:
    // The time part of `key` shared by Parse, ParseSignal and ParseBondSignal;
    // false when none of its keys is present.
    bool ReadStrategyTime(DataNode& node);
    // Appends the text of `symbolKey` to `key` when present.
    void AppendKeySymbol(DataNode& node, const char* symbolKey);
    // "id", then "strategy_id" into `id`.
    void ReadStrategyId(DataNode& node);
};
