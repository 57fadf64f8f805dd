/*
 * Fills price-bar records from data-center rows or, for minute bars, from a keyed object, and
 * writes stock and index bars out as text nodes. The row parsers check the cell count and then
 * copy fixed columns into fields; weekly and monthly rows share one column map that differs only
 * by a shift. The index bar builds on the stock bar by calling the base method first and then
 * handling its own extra values. Writing sets one child per value, with prices in their shortest
 * exact form.
 */
#include "datacenter/records/KBarRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/text/TextAppend.h"

#include <charconv>

using records::HasCells;
using records::ReadCell;
using records::ReadCells;
using records::SetIntChild;

namespace {

// T must stay the type of the stored value: 0.1f gives "0.1" as a float, but widened to double it
// would give "0.10000000149011612".
template<typename T>
std::string& AppendShortest(std::string& text, T value)
{
    // Enough for the longest shortest form of a double ("-2.2250738585072014e-308").
    char buffer[32];
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the conversion fails, the buffer holds nothing usable and the text stays as it was.
    if (written.ec == std::errc())
        text.append(buffer, written.ptr);
    return text;
}

void SetChild(DataNode& node, const char* key, const std::string& text)
{
    node.Child(key).value = text;
}

void SetFloatChild(DataNode& node, const char* key, float value)
{
    std::string text;
    SetChild(node, key, AppendExactFloat(text, value));
}

} // namespace

std::string& AppendExactFloat(std::string& text, float value)
{
    return AppendShortest(text, value);
}

std::string& AppendExactDouble(std::string& text, double value)
{
    return AppendShortest(text, value);
}

void GameCenter::CandleChartData::ParseDailyRow(const DataNode& row)
{
    if (!HasCells(row, kDailyCells))
        return;
    ReadCell(row, 0, date);
    // The fields take consecutive columns, from open at 3 to cell14 at 14, so the order of the
    // arguments is the column map.
    ReadCells(row, 3, open, high, low, close, volume, cell8, cell9, cell10, cell11, cell12, cell13,
        cell14);
    ReadCells(row, 19, cell19, cell20, cell21, amount, cell23, cell24, cell25, cell26);
    ReadCell(row, 42, cell42);
    ReadCell(row, 43, cell43);
    ReadCell(row, 49, equivalent);
}

// Counts no cells itself, so the caller must do it first. The highest column read is 37 + shift,
// which is why a weekly row needs 38 cells and a monthly one 39. cell24, cell42, cell43 and
// equivalent are not read here and keep their start values.
void GameCenter::CandleChartData::ParsePeriodRow(const DataNode& row, size_t shift)
{
    ReadCell(row, shift, date);
    ReadCell(row, 3 + shift, open);
    ReadCell(row, 4 + shift, high);
    ReadCell(row, 5 + shift, low);
    ReadCell(row, 6 + shift, close);
    ReadCell(row, 7 + shift, volume);
    ReadCell(row, 8 + shift, cell8);
    ReadCell(row, 9 + shift, cell9);
    // From here the columns part from the daily layout: cell23, at column 23 in a daily row, comes
    // from 10 in a weekly row and 11 in a monthly one.
    ReadCell(row, 10 + shift, cell23);
    ReadCell(row, 11 + shift, cell25);
    ReadCell(row, 12 + shift, cell26);
    ReadCell(row, 13 + shift, cell10);
    ReadCell(row, 14 + shift, cell11);
    ReadCell(row, 15 + shift, cell12);
    ReadCell(row, 16 + shift, cell13);
    ReadCell(row, 17 + shift, cell14);
    ReadCell(row, 22 + shift, mainForce);
    ReadCell(row, 23 + shift, foreign);
    ReadCell(row, 24 + shift, investment);
    ReadCell(row, 25 + shift, self);
    ReadCell(row, 26 + shift, selfHedge);
    ReadCell(row, 31 + shift, amount);
    ReadCell(row, 35 + shift, cell19);
    ReadCell(row, 36 + shift, cell20);
    ReadCell(row, 37 + shift, cell21);
}

void GameCenter::CandleChartData::ParseWeeklyRow(const DataNode& row)
{
    if (HasCells(row, kWeeklyCells))
        ParsePeriodRow(row, 0);
}

void GameCenter::CandleChartData::ParseMonthlyRow(const DataNode& row)
{
    if (HasCells(row, kMonthlyCells))
        ParsePeriodRow(row, 1);
}

// Writes the same keys whichever parser filled the bar. Figures that parser did not read go out as
// zero: mainForce to selfHedge for a daily bar, equivalent for a weekly or monthly one.
void GameCenter::CandleChartData::WriteKbar(DataNode& out) const
{
    out.name = "kbars";
    SetChild(out, "date", date);
    SetFloatChild(out, "open", open);
    SetFloatChild(out, "high", high);
    SetFloatChild(out, "low", low);
    SetFloatChild(out, "close", close);
    SetIntChild(out, "volume", volume);
    SetIntChild(out, "mainForce", mainForce);
    SetIntChild(out, "foreign", foreign);
    SetIntChild(out, "investment", investment);
    // The key the K-bar reader takes (the feed's own bars name it so).
    SetIntChild(out, "selfEmploy", self);
    SetIntChild(out, "selfHedge", selfHedge);
    SetIntChild(out, "equivalent", equivalent);
}

void GameCenter::MarketChartData::ParseDailyRow(const DataNode& row)
{
    CandleChartData::ParseDailyRow(row);
}

void GameCenter::MarketChartData::ParseWeeklyRow(const DataNode& row)
{
    // The base parser makes the same check, but its early return cannot stop this method, so the
    // extra columns need their own.
    if (!HasCells(row, kWeeklyCells))
        return;
    CandleChartData::ParseWeeklyRow(row);
    ReadCell(row, 32, extra1);
    ReadCell(row, 33, extra2);
    ReadCell(row, 34, extra3);
}

void GameCenter::MarketChartData::ParseMonthlyRow(const DataNode& row)
{
    if (!HasCells(row, kMonthlyCells))
        return;
    CandleChartData::ParseMonthlyRow(row);
    ReadCell(row, 33, extra1);
    ReadCell(row, 34, extra2);
    ReadCell(row, 35, extra3);
}

void GameCenter::MarketChartData::WriteKbar(DataNode& out) const
{
    CandleChartData::WriteKbar(out);
    std::string text;
    SetChild(out, "price", AppendExactDouble(text, amount));
}

void GameCenter::TXFCandleData::ParseTxfRow(const DataNode& row)
{
    if (!HasCells(row, kTxfCells))
        return;
    // Column 0 fills both the list key and text1; the thirteen fields from text1 to cell13 then
    // use columns 0 to 12.
    ReadCell(row, 0, date);
    ReadCells(row, 0, text1, text2, text3, text4, open, high, low, close, cell9, cell10, volume,
        cell12, cell13);
}

void GameCenter::TXFCandleData::ParseZtxaRow(const DataNode& row)
{
    if (!HasCells(row, kZtxaCells))
        return;
    // Here date is part of the run, so text1 and all fields after it sit one column further right
    // than in ParseTxfRow.
    ReadCells(row, 0, date, text1, text2, text3, text4, open, high, low, close, cell9, cell10,
        volume, cell12, cell13);
}

void GameCenter::TXFCandleData::ParseTxRow(const DataNode& row)
{
    if (!HasCells(row, kTxCells))
        return;
    ReadCell(row, 0, date);
    // This layout has no text4, so open comes from column 3 and volume from column 9.
    ReadCells(row, 0, text1, text2, text3, open, high, low, close, cell9, cell10, volume);
}

void GameCenter::CandleData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCells(row, 3, open, high, low, close, volume, cell8, cell9);
}

void GameCenter::MinK::Parse(DataNode& node)
{
    if (const NodeValue* day = records::FindText(node, "date")) {
        // The day replaces the old key and the time is appended to it: day "D" with "0905" gives
        // "D0905".
        date = *day;
        if (const NodeValue* hhmm = records::FindText(node, "hhmm"))
            date += *hhmm;
    }
    records::ReadFloat(node, "open", open);
    records::ReadFloat(node, "high", high);
    records::ReadFloat(node, "low", low);
    records::ReadFloat(node, "close", close);
    records::ReadInt(node, "volume", volume);
    records::ReadFloat(node, "avgPrice", avgPrice);
    records::ReadDouble(node, "price", price);
}
