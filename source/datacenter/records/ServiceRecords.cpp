/*
 * Fills the marks, EMA points and log entries of the strategy services. Key texts are built by
 * joining members, such as date and time, through TextOf, and most numbers come through FloatOf.
 * Both helpers start from an empty value, so parsing into a used record does not keep the old
 * value of an absent member.
 */
#include "datacenter/records/ServiceRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

namespace {

// The member's text, or the empty text when it is absent.
std::string TextOf(DataNode& node, const char* key)
{
    const NodeValue* text = FindText(node, key);
    return text ? *text : std::string();
}

float FloatOf(DataNode& node, const char* key)
{
    float value = 0;
    ReadFloat(node, key, value);
    return value;
}

} // namespace

void GameCenter::HighLow::ParseMark(DataNode& node)
{
    text = TextOf(node, "type") + TextOf(node, "date");
    high = FloatOf(node, "high");
    low = FloatOf(node, "low");
}

void GameCenter::HighLow::ParseKLineMark(DataNode& node)
{
    text = TextOf(node, "icon") + TextOf(node, "date");
}

bool GameCenter::HighLow::ParseMatch(DataNode& node)
{
    // Count the members before reaching into them by position.
    if (!HasCells(node, kMatchMembers))
        return false;
    // Fixed positions are within bounds thanks to the member count checked above.
    DataNode& first = node.children[6];
    DataNode& second = node.children[7];
    text = TextOf(node, "symbol");
    // The type of the first mark alone decides the roles; the second's type is not looked at. If
    // the first is not "H", high comes from the second and low from the first.
    const bool firstIsHigh = TextOf(first, "type") == "H";
    high = FloatOf(firstIsHigh ? first : second, "high");
    low = FloatOf(firstIsHigh ? second : first, "low");
    return true;
}

void GameCenter::EmaData::ParseDaily(DataNode& node)
{
    text = TextOf(node, "date");
    ema = FloatOf(node, "ema23");
}

void GameCenter::EmaData::ParseMinutes(DataNode& node)
{
    text = TextOf(node, "date") + TextOf(node, "hhmm");
    ema = FloatOf(node, "ema");
}

void GameCenter::ShortSellBuyLog::Parse(DataNode& node)
{
    text = TextOf(node, "date") + TextOf(node, "hhmm");
    strategyId = 0;
    ReadInt(node, "strategy_id", strategyId);
    int32_t value = 0;
    ReadInt(node, "status", value);
    // Keeps the low eight bits as a signed value: 257 becomes 1 and 200 becomes -56.
    status = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
}
