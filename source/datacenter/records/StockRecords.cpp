/*
 * Fills stock and signal records from reply objects, one named field at a time. Where several keys
 * feed one field, the later key that is present wins, so reordering such reads changes the result.
 * The StrategyHistory readers build key in two steps: the time text is assigned first and the
 * symbol appended after it. Swapping the steps would let the assignment wipe the symbol.
 */
#include "datacenter/records/StockRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

void GameCenter::Stock::Parse(DataNode& node)
{
    ReadText(node, "stock_no", symbol);
    ReadText(node, "stockNo", symbol);
    ReadText(node, "symbol", symbol);
    ReadInt(node, "sort", sort);
}

void GameCenter::StrategyStock::Parse(DataNode& node)
{
    ReadText(node, "symbol", symbol);
    ReadText(node, "datetime", datetime);
    ReadFloat(node, "price", price);
    ReadFloat(node, "change", change);
    ReadFloat(node, "change_range", change_range);
}

void GameCenter::TreasureStock::Parse(DataNode& node)
{
    ReadText(node, "stockNo", symbol);
    ReadText(node, "time", time);
    ReadFloat(node, "pxSpread", pxSpread);
    ReadFloat(node, "pxSpreadRate", pxSpreadRate);
    ReadFloat(node, "close", close);
    ReadFloat(node, "close_price", close);
    ReadFloat(node, "value3", value3);
    ReadFloat(node, "value4", value4);
}

void GameCenter::EnergySurgeLog::Parse(DataNode& node)
{
    ReadText(node, "stockNo", stockNo);
    ReadText(node, "triggerTime", triggerTime);
    ReadFloat(node, "triggerPrice", triggerPrice);
    ReadFloat(node, "pxSpread", pxSpread);
    ReadFloat(node, "pxSpreadRate", pxSpreadRate);
}

void GameCenter::MatchLongShort::Parse(DataNode& node)
{
    ReadText(node, "symbol", text);
    for (DataNode* id = node.FindChild("strategy_ids"); id; id = node.NextChild()) {
        // The comma test looks at the text gathered so far: ids 4, 7 and 9 give "4,7,9". Nothing
        // is cleared first, so a record parsed twice goes on behind its earlier ids.
        if (!strategyIds.empty())
            strategyIds += ',';
        strategyIds += id->value;
    }
}

void ParseStrategyMatchEntry(StrategyMatchEntry& entry, DataNode& node)
{
    ReadText(node, "symbol", entry.symbol);
    ReadInt(node, "strategy_id", entry.strategy_id);
    ReadFlag(node, "current_match", "Y", entry.current_match);
}

bool GameCenter::StrategyHistory::ReadStrategyTime(DataNode& node)
{
    if (const NodeValue* datetime = FindText(node, "datetime")) {
        key = *datetime;
        return true;
    }
    // A date without "hhmm" still counts as a time. With both, an eight-character date and "0930"
    // make a twelve-character time part.
    if (const NodeValue* date = FindText(node, "date")) {
        key = *date;
        if (const NodeValue* hhmm = FindText(node, "hhmm"))
            key += *hhmm;
        return true;
    }
    // key is untouched on this path, which lets ParseSignal fall back to "triggerTime".
    return false;
}

void GameCenter::StrategyHistory::AppendKeySymbol(DataNode& node, const char* symbolKey)
{
    if (const NodeValue* text = FindText(node, symbolKey))
        key += *text;
}

void GameCenter::StrategyHistory::ReadStrategyId(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "strategy_id", id);
}

void GameCenter::StrategyHistory::ParseBasic(DataNode& node)
{
    ReadText(node, "datetime", key);
    AppendKeySymbol(node, "symbol");
    ReadText(node, "symbol", symbol);
    ReadText(node, "id", id);
    ReadText(node, "name", name);
    ReadFloat(node, "price", price);
    ReadFloat(node, "change", change);
    ReadFloat(node, "change_range", change_range);
}

void GameCenter::StrategyHistory::Parse(DataNode& node)
{
    ReadStrategyTime(node);
    AppendKeySymbol(node, "symbol");
    ReadText(node, "symbol", symbol);
    ReadStrategyId(node);
    ReadText(node, "name", name);
    ReadFloat(node, "price", price);
    ReadFloat(node, "change", change);
    ReadFloat(node, "change_range", change_range);
    ReadFloat(node, "attack_m", attack_m);
    ReadFloat(node, "volume_p", volume_p);
    ReadFlag(node, "current_match", "Y", current_match);
}

void GameCenter::StrategyHistory::ParseSignal(DataNode& node)
{
    if (!ReadStrategyTime(node))
        ReadText(node, "triggerTime", key);
    AppendKeySymbol(node, "symbol");
    ReadText(node, "symbol", symbol);
    ReadStrategyId(node);
    ReadText(node, "name", name);
    // In this shape "price" and "change_range" belong to the signal and go to signalPrice and
    // signalChangeRange, while the common price fields come from the three keys here. Calling
    // Parse on the same node afterwards puts "price" and "change_range" into the common fields as
    // well.
    ReadFloat(node, "closePrice", price);
    ReadFloat(node, "pxSpread", change);
    ReadFloat(node, "pxSpreadRate", change_range);
    ReadInt(node, "type", type);
    ReadFloat(node, "attack_m", attack_m);
    ReadFloat(node, "volume_p", volume_p);
    ReadInt(node, "volume", volume);
    ReadFloat(node, "change_range", signalChangeRange);
    ReadFloat(node, "price", signalPrice);
    ReadFloat(node, "star", star);
    ReadInt(node, "dollar", dollar);
}

void GameCenter::StrategyHistory::ParseRebot(DataNode& node)
{
    ReadText(node, "tradingDay", key);
    AppendKeySymbol(node, "stockNo");
    ReadText(node, "stockNo", symbol);
    ReadText(node, "rebot_type", id);
    ReadText(node, "rebot_title", name);
    ReadFloat(node, "close", price);
    ReadFloat(node, "pxSpread", change);
    ReadFloat(node, "pxSpreadRate", change_range);
}

void GameCenter::StrategyHistory::ParseBondSignal(DataNode& node)
{
    ReadStrategyTime(node);
    // The key ends with the bond's symbol instead of "symbol", so two bonds that share a "symbol"
    // at one time still get different keys.
    AppendKeySymbol(node, "cbSymbol");
    ReadText(node, "symbol", symbol);
    ReadText(node, "cbSymbol", cbSymbol);
    ReadStrategyId(node);
    ReadText(node, "strategy_name", name);
    // These three keys are looked up as display texts by number, so the wording of those texts has
    // to match the keys in the reply.
    ReadFloatByTextKey(node, kBondPriceKeyText, price);
    ReadFloatByTextKey(node, kBondChangeKeyText, change);
    ReadFloatByTextKey(node, kBondChangeRangeKeyText, change_range);
}
