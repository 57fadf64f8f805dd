#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// Institutional-investor, margin and money-flow records: one day (or one
// minute) each, made with one reference and zero values, parsed once from a
// reply element and handed to a record list. Row parsers count the row's
// cells first and change nothing when the row has fewer than their minimum.

// One day of institutional buying and selling and margin figures of a stock
// ("BU1-10002a"). Fields named cellN hold column N.
class GameCenter::CorporateData : public RefCountable {
public:
    static constexpr size_t kCells = 51;

    void ParseRow(const DataNode& row);
    // Turns the fresh node `out` into the day's "kbars" object: "date",
    // "foreign", "investment", "selfEmploy", "selfHedging", "mainforceTotal".
    void WriteKbar(DataNode& out) const;
    const std::string& RecordKey() const { return date; }

    std::string date;
    int32_t cell3 { 0 };
    int32_t cell4 { 0 };
    int32_t foreign { 0 };
    float cell6 { 0 };
    float cell7 { 0 };
    // Columns 8, 15 and 22 are the market rows' institutional amounts
    // (thousands): doubles, as a float would round them.
    double cell8 { 0 };
    float cell9 { 0 };
    int32_t cell10 { 0 };
    int32_t cell11 { 0 };
    int32_t investment { 0 };
    float cell13 { 0 };
    float cell14 { 0 };
    double cell15 { 0 };
    int32_t selfHedging { 0 };
    float cell16 { 0 };
    int32_t cell17 { 0 };
    int32_t cell18 { 0 };
    int32_t selfEmploy { 0 };
    float cell20 { 0 };
    float cell21 { 0 };
    double cell22 { 0 };
    // Whether columns 8, 15 and 22 held a figure: false for a number that
    // no market figure can be (not finite, past kMostFigureMagnitude), which
    // reads as 0 above and is drawn as no value, not as a zero.
    bool cell8Known { true }, cell15Known { true }, cell22Known { true };
    float cell25 { 0 };
    int32_t cell26 { 0 };
    int32_t cell27 { 0 };
    float cell28 { 0 };
    int32_t cell29 { 0 };
    int32_t cell30 { 0 };
    int32_t cell31 { 0 };
    int32_t cell32 { 0 };
    double cell33 { 0 };
    int32_t cell37 { 0 };
    double cell40 { 0 };
    int32_t cell39 { 0 };
    int32_t cell41 { 0 };
    int32_t cell42 { 0 };
    float cell43 { 0 };
    float cell44 { 0 };
    float cell45 { 0 };
    double cell46 { 0 };
    int32_t cell47 { 0 };
    double cell48 { 0 };
    int32_t cell49 { 0 };
    double cell50 { 0 };
    int32_t cell34 { 0 };
    int32_t mainforceTotal { 0 };
    float cell36 { 0 };
    float cell38 { 0 };
};

// Market-wide institutional figures of one day.
class GameCenter::MarketCorporateData : public RefCountable {
public:
    static constexpr size_t kCells = 7;

    // A row of the market summary "BU1-10005b": date, column 2, columns 3-6.
    void ParseSummaryRow(const DataNode& row);
    // A row of the per-index "BU1-10003a": column 0 into both texts.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    std::string text1;
    double cell3 { 0 };
    double cell4 { 0 };
    double cell5 { 0 };
    double cell6 { 0 };
};

// Institutional positions in the index future for one day ("BU1-10012a").
class GameCenter::TXFChipsData : public RefCountable {
public:
    static constexpr size_t kCells = 17;

    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    int32_t cell5 { 0 };
    int32_t cell6 { 0 };
    int32_t cell7 { 0 };
    int32_t cell8 { 0 };
    int32_t cell9 { 0 };
    int32_t cell10 { 0 };
    int32_t cell11 { 0 };
    int32_t cell12 { 0 };
    float cell13 { 0 };
    int32_t cell15 { 0 };
    int32_t cell16 { 0 };
};

// The money flow of one minute. The key names the minute after the one the
// element gives ("date" followed by the next hhmm, formatted by display text
// 11); the two values are the children named by display texts 68 and 69.
class GameCenter::FundsNetFlowData : public RefCountable {
public:
    void ParseMinute(DataNode& node);
    const std::string& RecordKey() const { return timeKey; }

    // The minute after `hhmm`: 0959 gives 1000, 1330 gives 1331, 2359 gives
    // 2400 (no day change).
    static int32_t NextMinute(int32_t hhmm);

    std::string timeKey;
    double value69 { 0 };
    float value68 { 0 };
};

// One point of a partner service's comparison series.
class GameCenter::CompareData : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return trading_date; }

    std::string trading_date;
    float value4 { 0 };
    float value5 { 0 };
    float value6 { 0 };
    float data { 0 };
};
