#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"

// One period's number of a statement row.
struct StatementValue {
    double value { 0 };
    double trailing { 0 };
    bool missing { false };         // the data cell was empty (or the value undefined)
    bool trailingMissing { false }; // no trailing value for this period
};

// One year's number of a statement row (the trailing value of its fourth
// quarter).
struct AnnualValue {
    double value { 0 };
    bool missing { false };
};

// One named row of a financial statement: what it shows is chosen by its
// value code; its values follow the performance list, newest first.
struct StatementRow {
    int function { 0 };
    int indent { 0 };
    std::string name;
    int code { 0 };
    int chartSlot { 0 }; // 0 = not charted, 1 to 5 = chart series
    bool noData { false };
    int top { 0 };
    int height { 0 };
    std::vector<int32_t> periodCodes; // year x 100 + quarter
    std::vector<StatementValue> values;
    std::vector<int32_t> years;
    std::vector<AnnualValue> annualValues;
};

using StatementRows = std::vector<std::unique_ptr<StatementRow>>;

// The statement texts, rows and value codes of AnalyseFinanceUI, free of any
// control so they can run on plain data. Main thread only, like the screen.
namespace statement {

constexpr int kFunctionCount = 4;
// Functions 0 to 2 (balance sheet, income, cash flow) list amounts; 3 the
// ratios and growth rates.
constexpr int kRatioFunction = 3;
constexpr int kChartSlots = 5;
constexpr int kListTextId = 8599;
constexpr int kNoDataCode = 31;
// Amounts are held in units of 100,000 unless a code keeps them as stored.
constexpr double kAmountDivisor = 100000.0;

// The rows of every function from the string table: text 8599 lists the
// function texts ("N,caption1,...,caption5"), row texts follow each as
// "level,code,name,extra". Rows with fewer than four pieces, a level piece
// shorter than two characters or a level above '8' are left out.
// `text` returns a text by id (GetText in the screen).
StatementRows LoadRowDefinitions(const std::function<std::string(int)>& text, int indentStep);

// The series captions of function `function` (pieces 1 to 5 of its text, as
// far as the text goes).
std::vector<std::string> SeriesCaptions(const std::function<std::string(int)>& text, int function);

// The value of `code` for performance record `index` of `list` (newest
// first); false when the code gives no value at all. `chartSlot` gets the
// code's chart slot.
struct CodeResult {
    bool hasValue { false };
    StatementValue value;
    int chartSlot { 0 };
    bool noData { false };
};
using PerformanceList = std::vector<const GameCenter::PerformanceData*>;
using BasicList = std::vector<const GameCenter::BasicData*>;
CodeResult ValueForCode(int code, const PerformanceList& list, size_t index, const BasicList& basics);

// The period code (year x 100 + quarter) of a record; 0 when unreadable.
int32_t PeriodCode(const GameCenter::PerformanceData& record);

// Fills every row from the lists, then its trailing and annual values.
// Nothing changes when either list is empty.
void BuildRowValues(StatementRows& rows, const PerformanceList& list, const BasicList& basics);

// Trailing values over four consecutive quarters (codes up to 50 the value
// itself, 51 to 80 the sum, 81 and above the average; 252 to 256 their
// seed alone) and the annual values of the fourth quarters.
void ComputeTrailingAndAnnual(StatementRows& rows);

} // namespace statement
