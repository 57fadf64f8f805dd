#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DataNode;

// Entries of the broker ranking tables (held by value) and the market
// breadth bucket record.

// One stock of a broker's ranking.
struct GameCenter::BrokerRankingEntry {
    // "symbol" as text, "total" as an int; absent keys leave the field.
    void Parse(DataNode& node);

    std::string symbol;
    int32_t total { 0 };
};

// One broker's trading in one stock, over a period or on one day.
struct GameCenter::BrokerTradeEntry {
    // Every key optional: "rownum", "total" ints; "buy_volume",
    // "sell_volume", "volume" unsigned ("-1" gives 4294967295); the amounts
    // doubles; the average prices floats; the texts copied.
    void Parse(DataNode& node);

    int32_t rownum { 0 };
    std::string broker_id;
    std::string date;
    std::string broker_name;
    uint32_t buy_volume { 0 };
    uint32_t sell_volume { 0 };
    int32_t total { 0 };
    double buy_amount { 0 };
    double sell_amount { 0 };
    double amount { 0 };
    uint32_t volume { 0 };
    float avg_price { 0 };
    float buy_avg_price { 0 };
    float sell_avg_price { 0 };
};

// One up/down bucket of the market breadth: how many stocks, which, and the
// bucket's intraday trend line.
class GameCenter::UpDown : public RefCountable {
public:
    // Symbols and points kept per bucket: a reply cannot grow a bucket
    // without bound.
    static constexpr size_t kMaxSymbols = 4000;
    static constexpr size_t kMaxPoints = 2000;

    // The bucket name of a label: "-" and the rest gives "down" and the rest,
    // "+" and the rest gives "up" and the rest ("-10" down10, "-1" down1);
    // any other label, or a sign alone, gives the empty name.
    static std::string BucketName(const std::string& label);

    const std::string& RecordKey() const { return key; }

    std::string key;
    std::string name;
    int32_t count { 0 };
    std::vector<std::string> symbols;
    std::vector<std::pair<int32_t, int32_t>> points;
};
