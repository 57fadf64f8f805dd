#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Records of the discipline and Voxa strategy services. Absent members read
// as empty text (0 for numbers), as the services always send them.

// A high/low mark of one stock, or one high/low pair of a symbol list, or a
// K-line mark (text only).
class GameCenter::HighLow : public RefCountable {
public:
    // A mark of one stock: "type" followed by "date"; "high" and "low".
    void ParseMark(DataNode& node);
    // A K-line mark: "icon" followed by "date"; high and low stay 0.
    void ParseKLineMark(DataNode& node);
    // A symbol-list pair: "symbol"; the members at positions 6 and 7 are two
    // mark objects; when the first's "type" is "H" it gives the high and the
    // second the low, otherwise the other way round. False, changing
    // nothing, for an element of fewer than 8 members.
    bool ParseMatch(DataNode& node);
    const std::string& RecordKey() const { return text; }

    static constexpr size_t kMatchMembers = 8;

    std::string text;
    float high { 0 };
    float low { 0 };
};

// One EMA point of a stock.
class GameCenter::EmaData : public RefCountable {
public:
    // Daily: "date"; "ema23".
    void ParseDaily(DataNode& node);
    // 5 and 30 minutes: "date" followed by "hhmm"; "ema".
    void ParseMinutes(DataNode& node);
    const std::string& RecordKey() const { return text; }

    std::string text;
    float ema { 0 };
};

// One entry of the short-side buy/sell log of a long/short state.
class GameCenter::ShortSellBuyLog : public RefCountable {
public:
    // "date" followed by "hhmm"; "strategy_id" as an int; the low byte of
    // "status" read as an int.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return text; }

    std::string text;
    int32_t strategyId { 0 };
    int8_t status { 0 };
};
