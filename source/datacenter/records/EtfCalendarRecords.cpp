#include "datacenter/records/EtfCalendarRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"

#include <algorithm>

using namespace records;

namespace {

// The number after every comma is removed, so thousands separators do not
// end it ("1,234,567" reads as 1234567).
std::string WithoutCommas(const std::string& text)
{
    std::string plain = text;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    return plain;
}

void ReadGroupedInt(DataNode& node, const char* key, int32_t& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseIntPrefix(WithoutCommas(*text), field);
}

void ReadGroupedDouble(DataNode& node, const char* key, double& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseDoublePrefix(WithoutCommas(*text), field);
}

} // namespace

void GameCenter::EtfStock::Parse(DataNode& node)
{
    ReadText(node, "etf_id", etf_id);
    ReadText(node, "etf_name", etf_name);
    ReadFlag(node, "is_hot", "1", is_hot);
    ReadFlag(node, "is_captain_choose", "1", is_captain_choose);
}

void GameCenter::EtfEquity::Parse(DataNode& node)
{
    list.Clear();
    {
        RefMutexLock hold(list.mutex());
        for (const DataNode& child : node.children) {
            if (child.name != "list")
                continue;
            auto* stock = new GameCenter::Stock;
            for (const DataNode& member : child.children) {
                if (member.name == "stock_code") {
                    stock->symbol = member.value;
                    break;
                }
            }
            list.Add(stock);
        }
    }
    ReadText(node, "sort", sort);
}

void GameCenter::ETF_ShareHolding::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCells(row, 0, text0, text1, text2, text3, text4, text5, cell6, cell7, cell8);
}

void GameCenter::StockFundHoldings::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCells(row, 0, text0, text1, cell2, cell3, cell4, cell5);
}

void GameCenter::CalendarData::ParseEventRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCells(row, 0, text1, text2, text3, text4, text5, text6);
}

void GameCenter::CalendarData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kMinimumCells))
        return;
    ReadCell(row, 1, text1);
    ReadCell(row, 2, text2);
    ReadCell(row, 0, text3);
    ReadCell(row, 3, text4);
    ReadCell(row, 4, text5);
    ReadCell(row, 5, text6);
}

void GameCenter::InventoryData::ParsePool(DataNode& node)
{
    ReadText(node, "stock_code", stock_code);
    ReadText(node, "stock_name", stock_name);
    ReadInt(node, "market_type", market_type);
    isPool = true;
}

void GameCenter::InventoryData::ParsePosition(DataNode& node)
{
    ReadText(node, "stock_code", stock_code);
    ReadText(node, "stock_name", stock_name);
    ReadText(node, "inventory_date", inventory_date);
    ReadDouble(node, "price", price);
    ReadFloat(node, "chg", chg);
    ReadInt(node, "amt_chg", amt_chg);
    ReadDouble(node, "avg_cost", avg_cost);
    ReadFloat(node, "ur_profit_rate", ur_profit_rate);
    ReadFloat(node, "sh_rate", sh_rate);
    ReadFloat(node, "tatal_assets_rate", tatal_assets_rate);
    ReadFloat(node, "new_sh", new_sh);
    ReadInt(node, "emptied", emptied);
    ReadInt(node, "sh_reason", sh_reason);
    ReadGroupedInt(node, "amt", amt);
    ReadGroupedDouble(node, "amt_cost", amt_cost);
    ReadGroupedDouble(node, "ur_profit", ur_profit);
    ReadGroupedDouble(node, "ur_profit_chg", ur_profit_chg);
}

void GameCenter::Match::Parse(const DataNode& node, int32_t symbolLength)
{
    symbol.clear();
    for (const DataNode& member : node.children) {
        if (member.name == "symbol") {
            symbol = member.value;
            break;
        }
    }
    if (symbolLength >= 0 && symbol.size() > static_cast<size_t>(symbolLength))
        symbol.resize(static_cast<size_t>(symbolLength));
    content.clear();
    node.AppendXml(content, 0);
}
