#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <string>

// K-bar records: one bar (candle) each, filled from a row of a data-center
// data set (an array of cells, column 0 first) or, for minute bars, from a
// keyed object. Each is made with one reference and zero values, parsed once
// and handed to a record list; its date is its list key.
//
// A row parser counts the row's cells first and changes nothing when the row
// has fewer than its minimum; the replies add such an empty record all the
// same, so a list always holds one record per row.

// A stock bar of the daily "BU1-10001a", weekly "BU1-12181a" or monthly
// "BU1-12179a" data set.
class GameCenter::CandleChartData : public RefCountable {
public:
    static constexpr size_t kDailyCells = 53;
    static constexpr size_t kWeeklyCells = 38;
    static constexpr size_t kMonthlyCells = 39;

    ~CandleChartData() override = default;

    virtual void ParseDailyRow(const DataNode& row);
    virtual void ParseWeeklyRow(const DataNode& row);
    virtual void ParseMonthlyRow(const DataNode& row);
    // Turns the fresh node `out` into the bar's "kbars" object for the quote
    // store: "date", the four prices, "volume", the five institutional
    // figures and "equivalent", each child holding one value as text.
    // Prices are written with as many digits as it takes to read back the
    // very float the record holds.
    virtual void WriteKbar(DataNode& out) const;

    const std::string& RecordKey() const { return date; }

    std::string date;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float cell23 { 0 };
    float cell24 { 0 };
    float cell25 { 0 };
    float cell26 { 0 };
    int32_t volume { 0 };
    float cell8 { 0 };
    float cell9 { 0 };
    double amount { 0 }; // millions
    int32_t mainForce { 0 };
    int32_t foreign { 0 };
    int32_t investment { 0 };
    int32_t self { 0 };
    int32_t selfHedge { 0 };
    float cell10 { 0 };
    float cell11 { 0 };
    float cell12 { 0 };
    float cell13 { 0 };
    float cell14 { 0 };
    float cell19 { 0 };
    float cell20 { 0 };
    float cell21 { 0 };
    int32_t cell42 { 0 };
    float cell43 { 0 };
    int32_t equivalent { 0 };

protected:
    // The columns the weekly and monthly rows share, `shift` columns apart
    // (0 weekly, 1 monthly).
    void ParsePeriodRow(const DataNode& row, size_t shift);
};

// An index bar: the stock bar, and three more ints that the weekly and
// monthly rows carry. Its "kbars" object ends with "price" (the amount).
class GameCenter::MarketChartData : public GameCenter::CandleChartData {
public:
    void ParseDailyRow(const DataNode& row) override;
    void ParseWeeklyRow(const DataNode& row) override;
    void ParseMonthlyRow(const DataNode& row) override;
    void WriteKbar(DataNode& out) const override;

    int32_t extra1 { 0 };
    int32_t extra2 { 0 };
    int32_t extra3 { 0 };
};

// An index-future bar of the regular-hours, the weekly/monthly or the
// after-hours data sets.
class GameCenter::TXFCandleData : public RefCountable {
public:
    static constexpr size_t kTxfCells = 13;
    static constexpr size_t kZtxaCells = 14;
    static constexpr size_t kTxCells = 11;

    void ParseTxfRow(const DataNode& row);
    void ParseZtxaRow(const DataNode& row);
    void ParseTxRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float cell9 { 0 };
    float cell10 { 0 };
    int32_t volume { 0 };
    float cell12 { 0 };
    int32_t cell13 { 0 };
};

// A plain candle of "BU1-10021a", "BU1-10023a" or "BU1-10024a".
class GameCenter::CandleData : public RefCountable {
public:
    static constexpr size_t kCells = 10;

    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int32_t volume { 0 };
    float cell8 { 0 };
    float cell9 { 0 };
};

// A minute bar, by key. `date` is "date" followed by "hhmm" (read only when
// "date" is present).
class GameCenter::MinK : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return date; }

    std::string date;
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int32_t volume { 0 };
    float avgPrice { 0 };
    double price { 0 };
};

// Appends to `text` the shortest decimal form that reads back as exactly
// `value` (no blank is added). The K-bar writers use these so that a bar
// handed to the quote store keeps the precision of the stored record.
std::string& AppendExactFloat(std::string& text, float value);
std::string& AppendExactDouble(std::string& text, double value);

// Under the list's lock, appends to `root` one "object" child per record, in
// list order, and lets the record write itself into it (the K-bar writers
// rename it "kbars"). For lists of records with a WriteKbar.
template<typename T>
void WriteRecords(const RecordList<T>& list, DataNode& root)
{
    RefMutexLock lock(list.mutex());
    const auto& records = list.Records();
    root.children.reserve(root.children.size() + records.size());
    for (const T* record : records) {
        root.children.emplace_back();
        DataNode& child = root.children.back();
        child.name = "object";
        record->WriteKbar(child);
    }
}
