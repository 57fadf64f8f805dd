/*
 * Fills the small per-symbol quote records and the warrant records from keyed nodes. The warrant
 * parsers also depend on the string preset, which supplies a text to compare with and the names of
 * two keys.
 */
#include "datacenter/records/QuoteSideRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"

namespace {

// These are ids into the string preset, not values found in a reply.
constexpr int32_t kTextCallWarrant = 8222;
constexpr int32_t kTextInflow = 8224;
constexpr int32_t kTextOutflow = 8225;

} // namespace

void GameCenter::StockSellBuy::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    records::ReadInt(node, "sell", sell);
    records::ReadInt(node, "buy", buy);
}

void GameCenter::StockEstimateVolume::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    records::ReadText(node, "datetime", datetime);
    records::ReadFloat(node, "volume", volume);
}

void GameCenter::StockBest5::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    records::ReadText(node, "depthBuy", depthBuy);
    records::ReadText(node, "depthSell", depthSell);
}

void GameCenter::WarrantData::Parse(DataNode& node)
{
    records::ReadText(node, "coid", coid);
    records::ReadText(node, "tsenm_c", tsenm_c);
    // Any text other than the call-warrant one, even an empty one, makes the record a put; without
    // the key, kind keeps its value.
    if (const NodeValue* type = records::FindText(node, "wartp_type"))
        kind = *type == GetText(kTextCallWarrant) ? kCall : kPut;
}

void GameCenter::WarrantFundsFlowData::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    // The key is itself a preset text looked up by id, so a change to that text changes which
    // child is read.
    records::ReadDoubleByTextKey(node, kTextInflow, value8224);
    records::ReadDoubleByTextKey(node, kTextOutflow, value8225);
}
