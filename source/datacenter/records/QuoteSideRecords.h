#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Small quote-side records: buy and sell counts, estimated volume, the best
// five levels, warrants and warrant money flow. Each is made with one
// reference and its start values and filled by one Parse of one reply object;
// present keys replace their fields, absent keys leave them.

class GameCenter::StockSellBuy : public RefCountable {
public:
    // "symbol", "sell", "buy".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    int32_t sell { 0 };
    int32_t buy { 0 };
};

class GameCenter::StockEstimateVolume : public RefCountable {
public:
    // "symbol", "datetime", "volume".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    std::string datetime;
    float volume { 0 };
};

// The best five levels as the server writes them.
class GameCenter::StockBest5 : public RefCountable {
public:
    // "symbol", "depthBuy", "depthSell".
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    std::string depthBuy;
    std::string depthSell;
};

class GameCenter::WarrantData : public RefCountable {
public:
    static constexpr int32_t kUnknown = 0;
    static constexpr int32_t kCall = 1; // "wartp_type" equals display text 8222
    static constexpr int32_t kPut = 2; // any other "wartp_type"

    // "coid", "tsenm_c"; a present "wartp_type" sets `kind`.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return coid; }

    int32_t kind { kUnknown };
    std::string coid;
    std::string tsenm_c;
};

class GameCenter::WarrantFundsFlowData : public RefCountable {
public:
    // "symbol", then display texts 8224 (inflow) and 8225 (outflow) as doubles.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    double value8224 { 0 };
    double value8225 { 0 };
};
