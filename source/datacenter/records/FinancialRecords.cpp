#include "datacenter/records/FinancialRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

#include <cstring>

using namespace records;

namespace {

void ReadNumber(const std::string& text, int32_t& value) { ParseIntPrefix(text, value); }
void ReadNumber(const std::string& text, float& value) { ParseFloatPrefix(text, value); }
void ReadNumber(const std::string& text, double& value) { ParseDoublePrefix(text, value); }

template<typename T>
void ReadCellValue(const DataNode& row, size_t k, CellValue<T>& cell)
{
    cell.Read(Cell(row, k));
}

// A 32-bit column read at float precision into a 64-bit holder.
void ReadNarrow(const std::string& text, double& value)
{
    float narrow = static_cast<float>(value);
    ParseFloatPrefix(text, narrow);
    value = narrow;
}

} // namespace

template<typename T>
void CellValue<T>::Read(const std::string& text)
{
    ReadNumber(text, value);
    empty = text.empty();
    isNull = text == "null";
}

template struct CellValue<int32_t>;
template struct CellValue<float>;
template struct CellValue<double>;

bool GameCenter::PerformanceData::IsWide(size_t column)
{
    return !((column >= 9 && column <= 12) || (column >= 22 && column <= 31) || column == 41 || column == 42
        || column == 46);
}

GameCenter::PerformanceData::PerformanceData()
{
    for (CellValue<double>& cell : cells)
        cell.empty = true;
    cells[48 - 1].empty = false;
}

void GameCenter::PerformanceData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    const size_t last = HasCells(row, kColumns + 1) ? kColumns : kMinimumCells - 1;
    ReadCell(row, 0, date);
    for (size_t column = 1; column <= last; ++column) {
        CellValue<double>& cell = cells[column - 1];
        const std::string& text = Cell(row, column);
        if (IsWide(column)) {
            cell.Read(text);
        } else {
            ReadNarrow(text, cell.value);
            cell.empty = text.empty();
            cell.isNull = text == "null";
        }
    }
}

bool GameCenter::PerformanceSumData::IsWide(size_t column)
{
    return !(column == 1 || column == 13 || column == 32 || column == 33);
}

void GameCenter::PerformanceSumData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    const size_t last = HasCells(row, kColumns + 1) ? kColumns : kMinimumCells - 1;
    ReadCell(row, 0, date);
    for (size_t column = 1; column <= last; ++column) {
        if (IsWide(column))
            ReadCell(row, column, values[column - 1]);
        else
            ReadNarrow(Cell(row, column), values[column - 1]);
    }
}

void GameCenter::MonthlyRevenue::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, date);
    ReadCellValue(row, 1, cell1);
    ReadCellValue(row, 2, cell2);
    ReadCellValue(row, 3, cell3);
    ReadCellValue(row, 4, cell4);
    ReadCellValue(row, 5, cell5);
    if (HasCells(row, kMinimumCells + 1))
        ReadCellValue(row, 6, cell6);
}

void GameCenter::NetProfileData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 1, text1);
    ReadCell(row, 3, cell3);
    ReadCell(row, 4, cell4);
    ReadCell(row, 5, cell5);
}

void GameCenter::CapitalExpenditure::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, date);
    ReadCellValue(row, 1, cell1);
}

void GameCenter::SupervisorData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCells(row, 0, date, cell1, cell2, cell3, cell4, cell5);
}

void GameCenter::ETF_DividendData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 1, text1);
    ReadCell(row, 3, text3);
    ReadCell(row, 7, text7);
    ReadCellValue(row, 4, cell4);
    ReadCellValue(row, 6, cell6);
    ReadCellValue(row, 5, cell5);
}

void GameCenter::SeasonDividendData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, date);
    for (int g = 0; g < kGroups; ++g) {
        const size_t base = 1 + 8 * static_cast<size_t>(g);
        ReadCell(row, base, text0[g]);
        ReadCell(row, base + 1, text1[g]);
        ReadCell(row, base + 2, text2[g]);
        ReadCellValue(row, base + 3, cell3[g]);
        ReadCellValue(row, base + 4, cell4[g]);
        ReadCellValue(row, base + 5, cell5[g]);
        ReadCellValue(row, base + 6, cell6[g]);
        ReadCellValue(row, base + 7, cell7[g]);
    }
}

void GameCenter::BasicData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 0, text0);
    ReadCells(row, 4, text4, text5, cell6, text7, text8, text9, text10, text11, text12, text13);
    ReadCell(row, 17, text17);
    ReadCells(row, 19, text19, text20, text21, text22, text23);
    if (!Cell(row, 24).empty())
        ReadCell(row, 24, cell24);
    ReadCell(row, 28, cell28);
    ReadCell(row, 29, text29);
}

void GameCenter::QuomExponentSurpriseIndex::Parse(DataNode& node)
{
    ReadText(node, "trading_date", trading_date);
    ReadInt(node, "longESI", longESI);
    ReadInt(node, "shortESI", shortESI);
}

const char* const GameCenter::QuomCompareData::kKeys[kValues] = {
    "PER", "PB", "YoY", "gross_margin", "operating_profit_ratio", "QoQ", "inventory_turnover", "current_ratio",
    "quick_ratio", "debt_ratio", "ROA", "ROE", "EPS", "YoY_data", "YoY_month", "YoY_year", "income_margin", "yield1",
    "yield5", "contract_liabilities", "capital_expenditures", "receivables_turnover_ratio", "equity",
    "net_profit_after_tax", "close_price", "PEG",
};

void GameCenter::QuomCompareData::Parse(DataNode& node)
{
    ReadText(node, "stockNo", stockNo);
    ReadText(node, "stockName", stockName);
    for (size_t i = 0; i < kValues; ++i)
        ReadDouble(node, kKeys[i], values[i]);
}

double GameCenter::QuomCompareData::Value(const char* key) const
{
    for (size_t i = 0; i < kValues; ++i) {
        if (std::strcmp(kKeys[i], key) == 0)
            return values[i];
    }
    return 0;
}
