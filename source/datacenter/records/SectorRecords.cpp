/*
 * Fills sector, large-trade and main-force records from reply elements, mixing fixed keys,
 * display-text keys and row columns. Most parsers simply read one field after another and leave
 * absent ones alone. The large-trade record is stricter: SetGroup and AddGroup both pass through
 * ReadAmounts, which also sets the record's key, and then write buy, sell and net together once
 * every result is known to fit.
 */
#include "datacenter/records/SectorRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/core/CheckedNumber.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextEncoding.h"
#include "net/FeedFields.h"

#include <optional>
#include <utility>

namespace {

// Display-text numbers of the keys and units these services send.
constexpr int32_t kTextMinute = 11;
constexpr int32_t kTextTenThousand = 35;
constexpr int32_t kTextHundredMillion = 36;
constexpr int32_t kTextAmount = 60;
constexpr int32_t kTextShare = 68;
constexpr int32_t kTextChange = 152;
constexpr int32_t kTextChangeRate = 160;
constexpr int32_t kTextMainforcePrice = 10031;
constexpr int32_t kTextMainforceAmount = 10032;
constexpr int32_t kTextMainforceBuy = 10033;
constexpr int32_t kTextMainforceSell = 10034;
constexpr int32_t kTextMainforceBrokers = 10035;

// The unit after the number of an amount: the text from its first byte that
// is not a one-byte character; empty when there is none.
std::string AmountUnit(const std::string& text)
{
    // Stepping by single bytes is enough because the loop passes over one-byte characters and
    // stops at the first longer one. A unit written in plain letters is therefore not seen: "12K"
    // gives an empty unit.
    for (size_t i = 0; i < text.size(); ++i) {
        if (Utf8CharLengthAt(text, i) != 1)
            return text.substr(i);
    }
    return std::string();
}

} // namespace

void GameCenter::IndustryDistrib::Parse(DataNode& node)
{
    if (const NodeValue* text = records::FindText(node, "name")) {
        name = *text;
        key = *text;
    }
    records::ReadFloat(node, "mvPercentage", mvPercentage);
}

void GameCenter::IndustryStock::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    records::ReadText(node, "name", name);
    records::ReadText(node, "sector", sector);
}

void GameCenter::Industry::Parse(DataNode& node)
{
    // The name is taken by position, so the order of members in the reply matters for this one
    // field.
    if (!node.children.empty()) {
        name = node.children.front().value;
        key = name;
    }
    records::ReadFloatByTextKey(node, kTextChange, value152);
    records::ReadFloatByTextKey(node, kTextChangeRate, value160);
    records::ReadFloatByTextKey(node, kTextShare, value68);
    if (DataNode* amount = records::FindByTextKey(node, kTextAmount)) {
        ParseFloatPrefix(amount->value, value60);
        const std::string unit = AmountUnit(amount->value);
        // An amount without a unit must leave here: a unit text missing from the table comes back
        // empty and would otherwise equal the empty unit and scale the value.
        if (unit.empty())
            return;
        // A number 12.5 with text 35 becomes 125000, and 2.5 with text 36 becomes 250000000.
        if (unit == GetText(kTextTenThousand))
            value60 *= 10000.0f;
        else if (unit == GetText(kTextHundredMillion))
            value60 *= 100000000.0f;
    }
}

void GameCenter::LargeTradingData::ParseKey(DataNode& node)
{
    records::ReadText(node, "date", date);
    // Stays 0 when "hhmm" is absent, which makes the shown minute 1. Otherwise 930 gives 931,
    // while 959 has minutes above 58 and goes (959 + 100) / 100 * 100 = 1000; 2359 gives 2400.
    int32_t minute = 0;
    records::ReadInt(node, "hhmm", minute);
    // The amounts of a minute are shown at the minute that ends it.
    int32_t next = minute % 100 > 58 ? (minute + 100) / 100 * 100 : minute + 1;
    time = GetText(kTextMinute, next);
    key = date + time;
}

bool GameCenter::LargeTradingData::ReadAmounts(DataNode& node, int32_t group, int32_t& b, int32_t& s)
{
    // This runs before any check, so date, time and key are updated even when the amounts or the
    // group are then refused.
    ParseKey(node);
    b = 0;
    s = 0;
    // An amount present but past 32 bits (or no number) is no amount: the
    // group is left as it was rather than netted against a 0.
    for (const auto& [key, amount] : { std::pair<const char*, int32_t*> { "buy", &b }, { "sell", &s } })
        if (const NodeValue* text = records::FindText(node, key);
            text && text->find_first_not_of(" \t\r\n") != NodeValue::npos) {
            // A blank text never gets here and counts as absent, leaving the amount at 0; a text
            // that gives no 32-bit integer refuses the whole element.
            const std::optional<int32_t> read = ReadFeedInt(*text);
            if (!read)
                return false;
            *amount = *read;
        }
    return group >= 0 && group < kGroups;
}

void GameCenter::LargeTradingData::SetGroup(DataNode& node, int32_t group)
{
    int32_t b, s;
    if (!ReadAmounts(node, group, b, s))
        return;
    // Two amounts that fit can still have a net that does not: 2000000000 less -2000000000 is
    // 4000000000. Checking before the first write keeps `net` equal to buy minus sell.
    const std::optional<int32_t> n = CheckedDifference(b, s);
    if (!n)
        return;
    buy[group] = b;
    sell[group] = s;
    net[group] = *n;
}

void GameCenter::LargeTradingData::AddGroup(DataNode& node, int32_t group)
{
    int32_t b, s;
    if (!ReadAmounts(node, group, b, s))
        return;
    // The sums are held aside until the net is checked too, so a refusal never leaves buy raised
    // and sell not. With 300 and 100 in the group, adding 50 and 20 gives 350, 120 and net 230.
    const std::optional<int32_t> newBuy = CheckedSum(buy[group], b), newSell = CheckedSum(sell[group], s);
    const std::optional<int32_t> n = newBuy && newSell ? CheckedDifference(*newBuy, *newSell) : std::nullopt;
    if (!n)
        return;
    buy[group] = *newBuy;
    sell[group] = *newSell;
    net[group] = *n;
}

void GameCenter::NetSellBuyInShares::ParseRow(const DataNode& row)
{
    // A refused row also leaves `cell2` empty, and that is the record's key.
    if (!records::HasCells(row, kCells))
        return;
    records::ReadCell(row, 2, cell2);
    records::ReadCell(row, 0, cell0);
    records::ReadCell(row, 4, cell4);
    records::ReadCell(row, 5, cell5);
    records::ReadCell(row, 6, cell6);
    records::ReadCell(row, 7, cell7);
    records::ReadCell(row, 8, cell8);
}

void GameCenter::MainforceOverBuyInShares::Parse(DataNode& node)
{
    records::ReadText(node, "symbol", symbol);
    records::ReadText(node, "datetime", datetime);
    records::ReadFloatByTextKey(node, kTextMainforcePrice, value10031);
    records::ReadDoubleByTextKey(node, kTextMainforceAmount, value10032);
    records::ReadIntByTextKey(node, kTextMainforceBuy, value10033);
    records::ReadIntByTextKey(node, kTextMainforceSell, value10034);
    records::ReadIntByTextKey(node, kTextMainforceBrokers, value10035);
}
