#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <string>

class DataNode;

// Records of the stock-selection service: results, saved filters ("tactics")
// and their filter conditions.

// One stock-selection result; every field is filled by the key of its name.
class GameCenter::QuomStock : public RefCountable {
public:
    // Every key optional: texts copied, ints and floats read by the parse family.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return stockNo; }

    std::string stockNo;
    int32_t unfilled { -1 }; // no reply fills it
    int32_t sort { 0 };
    int32_t RO { 0 };
    int32_t make_loss { 0 };
    int32_t dividend { 0 };
    float dividendYield { 0 };
    float PER { 0 };
    float EPS { 0 };
    int32_t rebot[7] { 0, 0, 0, 0, 0, 0, 0 }; // "rebot1" to "rebot7"
    std::string industryId;
    std::string facial;
    int32_t ROE_sort { 0 };
    int32_t ROA_sort { 0 };
    float PE[5] { 0, 0, 0, 0, 0 }; // "PE1" to "PE5"
    float net_worth_ratio[5] { 0, 0, 0, 0, 0 }; // "net_worth_ratio1" to "net_worth_ratio5"
};

// One filter condition of a tactic.
class GameCenter::QuomFilterCondition : public RefCountable {
public:
    // "id", "title", "data_limit", "show_limit", "default_limit", "category"
    // copied; "sort" as an int; "show_data" true exactly for "1" (absent: kept).
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string title;
    int32_t sort { 0 };
    std::string data_limit;
    std::string show_limit;
    std::string default_limit;
    std::string category;
    bool show_data { true };
};

// A saved stock-selection filter, owning its conditions.
class GameCenter::QuomTactics : public RefCountable {
public:
    // "id", "title"; `conditions` cleared, then one condition per "condition"
    // element, in order.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string title;
    RecordList<QuomFilterCondition> conditions;
};
