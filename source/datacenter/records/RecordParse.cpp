/*
 * Reads the values of reply elements into record fields, by child name, by display text used as a
 * name, or by column. The by-key readers first look the child up and do nothing when it is absent;
 * the column readers go through Cell, which answers with an empty text past the end of a row. Both
 * then hand the text to the parse family, so a number follows the same rules whichever way it was
 * found.
 */
#include "datacenter/records/RecordParse.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"

#include <cstdlib>
#include <istream>
#include <locale>
#include <sstream>

std::string ParseUIntPrefix(const std::string& text, uint32_t& value)
{
    // Stream extraction of an unsigned value already negates a leading minus
    // modulo 2^32.
    return ParseLeadingUInt(text, value);
}

// The chain stops at the first failure. With "1.5 x 3", values[0] is 1.5, values[1] becomes 0
// because the extraction found no number, and values[2] keeps what it had.
std::istream& ReadThreeFloats(std::istream& in, float values[3])
{
    if (in >> values[0] && in >> values[1])
        in >> values[2];
    return in;
}

std::string ParseThreeFloatsPrefix(const std::string& text, float values[3])
{
    std::istringstream in(text);
    // The classic locale keeps the decimal point a '.' whatever global locale the program has set.
    in.imbue(std::locale::classic());
    ReadThreeFloats(in, values);
    // Reaching the end is not a failure to read: "1 2 3" stores three values and still returns the
    // empty text, since nothing follows. "1 2 3 x" returns " x". The test precedes tellg, which
    // gives no usable position in either state.
    if (in.fail() || in.eof())
        return std::string();
    std::streamoff consumed = in.tellg();
    if (consumed < 0)
        return std::string();
    return text.substr(static_cast<size_t>(consumed));
}

namespace records {

namespace {

// Cell returns a reference, so a missing cell needs an object that outlives the call; this one is
// shared by every such answer.
const NodeValue kNoCell;

} // namespace

// The pointer leads into the child itself, so it must not be kept once that child is changed or
// removed.
const NodeValue* FindText(DataNode& node, const char* key)
{
    DataNode* child = node.FindChild(key);
    return child ? &child->value : nullptr;
}

void ReadText(DataNode& node, const char* key, std::string& field)
{
    if (const NodeValue* text = FindText(node, key))
        field = *text;
}

void ReadInt(DataNode& node, const char* key, int32_t& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseIntPrefix(*text, field);
}

void ReadUInt(DataNode& node, const char* key, uint32_t& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseUIntPrefix(*text, field);
}

void ReadFloat(DataNode& node, const char* key, float& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseFloatPrefix(*text, field);
}

void ReadDouble(DataNode& node, const char* key, double& field)
{
    if (const NodeValue* text = FindText(node, key))
        ParseDoublePrefix(*text, field);
}

void ReadFlag(DataNode& node, const char* key, const char* expected, bool& field)
{
    if (const NodeValue* text = FindText(node, key))
        field = *text == expected;
}

DataNode* FindByTextKey(DataNode& node, int32_t textId)
{
    const std::string key = GetText(textId);
    return key.empty() ? nullptr : node.FindChildByString(key);
}

void ReadTextByTextKey(DataNode& node, int32_t textId, std::string& field)
{
    if (DataNode* child = FindByTextKey(node, textId))
        field = child->value;
}

void ReadIntByTextKey(DataNode& node, int32_t textId, int32_t& field)
{
    if (DataNode* child = FindByTextKey(node, textId))
        ParseIntPrefix(child->value, field);
}

void ReadFloatByTextKey(DataNode& node, int32_t textId, float& field)
{
    if (DataNode* child = FindByTextKey(node, textId))
        ParseFloatPrefix(child->value, field);
}

void ReadDoubleByTextKey(DataNode& node, int32_t textId, double& field)
{
    if (DataNode* child = FindByTextKey(node, textId))
        ParseDoublePrefix(child->value, field);
}

void ReadFlagByTextKey(DataNode& node, int32_t textId, const char* expected, bool& field)
{
    if (DataNode* child = FindByTextKey(node, textId))
        field = child->value == expected;
}

void SetIntChild(DataNode& node, const char* key, int32_t value)
{
    std::string text;
    node.Child(key).value = AppendInt(text, value);
}

size_t CellCount(const DataNode& row)
{
    return row.children.size();
}

bool HasCells(const DataNode& row, size_t minimum)
{
    return row.children.size() >= minimum;
}

const NodeValue& Cell(const DataNode& row, size_t k)
{
    return k < row.children.size() ? row.children[k].value : kNoCell;
}

// Unlike the numeric overloads, this one overwrites the field even when the cell is missing or
// empty. A numeric field keeps its value in that case, because the parse family ignores an empty
// text.
void ReadCell(const DataNode& row, size_t k, std::string& field)
{
    field = Cell(row, k);
}

void ReadCell(const DataNode& row, size_t k, int32_t& field)
{
    ParseIntPrefix(Cell(row, k), field);
}

void ReadCell(const DataNode& row, size_t k, uint32_t& field)
{
    ParseUIntPrefix(Cell(row, k), field);
}

void ReadCell(const DataNode& row, size_t k, float& field)
{
    ParseFloatPrefix(Cell(row, k), field);
}

void ReadCell(const DataNode& row, size_t k, double& field)
{
    ParseDoublePrefix(Cell(row, k), field);
}

bool IsAmountCell(const DataNode& row, size_t k)
{
    // A text that is no number at all reads as 0, as every cell does.
    const std::string text = Cell(row, k);
    // strtod turns a text such as "1e999" into infinity, which IsFigure rejects; the parsed field
    // alone could not show this, as it would hold 0.
    return IsFigure(std::strtod(text.c_str(), nullptr));
}

} // namespace records
