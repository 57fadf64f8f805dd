#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DataNode;

// Financial-statement, dividend and company records of the data sets, and
// the two keyed records of the stock-selection service. Row readers count
// the cells first and change nothing when a row is shorter than their
// minimum; column 0 is the first cell.

// A number that remembers how its cell looked: `empty` when the cell had no
// characters, `isNull` when it was the text "null" (which reads as 0). An
// empty cell leaves the number as it was.
template<typename T>
struct CellValue {
    void Read(const std::string& text);

    T value { 0 };
    bool empty { false };
    bool isNull { false };
};

// Financial performance of one period: columns 1 to 132 as numbers with
// their flags.
class GameCenter::PerformanceData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 122;
    static constexpr size_t kColumns = 132;
    // Whether a column holds a 64-bit number; the others are read as 32-bit
    // floats (and held widened).
    static bool IsWide(size_t column);

    PerformanceData();
    // Columns 0 to 121; 122 to 132 only from rows of at least 133 cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }
    // The value of column 1 to 132.
    const CellValue<double>& Column(size_t column) const { return cells[column - 1]; }

    std::string date;
    CellValue<double> cells[kColumns]; // column c at c - 1
};

// The performance summary: columns 1 to 72, plain numbers.
class GameCenter::PerformanceSumData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 62;
    static constexpr size_t kColumns = 72;
    static bool IsWide(size_t column);

    // Columns 0 to 61; 62 to 72 only from rows of at least 73 cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }
    double Column(size_t column) const { return values[column - 1]; }

    std::string date;
    double values[kColumns] {}; // column c at c - 1; 32-bit columns held widened
};

class GameCenter::MonthlyRevenue : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 6;
    // Columns 0 to 5; column 6 only from rows of at least 7 cells.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    CellValue<double> cell1;
    CellValue<double> cell2;
    CellValue<float> cell3;
    CellValue<float> cell4;
    CellValue<float> cell5;
    CellValue<double> cell6;
};

class GameCenter::NetProfileData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 6;
    // Columns 0, 1, 3, 4, 5.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    std::string text1;
    double cell3 { 0 };
    double cell4 { 0 };
    double cell5 { 0 };
};

class GameCenter::CapitalExpenditure : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 2;
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    CellValue<float> cell1;
};

class GameCenter::SupervisorData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 6;
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    int32_t cell1 { 0 };
    int32_t cell2 { 0 };
    int32_t cell3 { 0 };
    int32_t cell4 { 0 };
    int32_t cell5 { 0 };
};

class GameCenter::ETF_DividendData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 8;
    // Columns 0, 1, 3, 4, 5, 6, 7.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    std::string text1;
    std::string text3;
    std::string text7;
    CellValue<float> cell4;
    CellValue<float> cell6;
    CellValue<float> cell5;
};

// Dividends of four seasons: group g (0 to 3) from the eight columns that
// start at 1 + 8g, each member an array with one element per group.
class GameCenter::SeasonDividendData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 33;
    static constexpr int kGroups = 4;
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return date; }

    std::string date;
    std::string text0[kGroups];
    std::string text1[kGroups];
    std::string text2[kGroups];
    CellValue<int32_t> cell6[kGroups];
    CellValue<float> cell3[kGroups];
    CellValue<float> cell4[kGroups];
    CellValue<float> cell5[kGroups];
    CellValue<float> cell7[kGroups];
};

// The company's basic data.
class GameCenter::BasicData : public RefCountable {
public:
    static constexpr size_t kMinimumCells = 30;
    static constexpr float kDefaultCell24 = 10.0f;
    // Columns 0, 4 to 13, 17, 19 to 24, 28, 29; an empty column 24 keeps
    // its start value.
    void ParseRow(const DataNode& row);
    const std::string& RecordKey() const { return text0; }

    std::string text0;
    std::string text4;
    std::string text5;
    double cell6 { 0 };
    std::string text7;
    std::string text8;
    std::string text9;
    std::string text11;
    std::string text12;
    std::string text13;
    std::string text10;
    std::string text17;
    std::string text19;
    std::string text20;
    std::string text21;
    std::string text22;
    std::string text23;
    float cell24 { kDefaultCell24 };
    int32_t cell28 { 0 };
    std::string text29;
};

// The stock-selection service's surprise index of one trading day.
class GameCenter::QuomExponentSurpriseIndex : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return trading_date; }

    std::string trading_date;
    int32_t longESI { 0 };
    int32_t shortESI { 0 };
};

// The stock-selection service's valuation comparison of one stock.
class GameCenter::QuomCompareData : public RefCountable {
public:
    static constexpr size_t kValues = 26;
    // The keys of `values`, in order.
    static const char* const kKeys[kValues];
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return stockNo; }
    // The value of one key of kKeys, 0 for any other.
    double Value(const char* key) const;

    std::string stockNo;
    std::string stockName;
    // "PER", "PB", "YoY", ... "PEG". Doubles: "net_profit_after_tax" and
    // "equity" are amounts a float would round (20213311 to 20213312).
    double values[kValues] {};
};
