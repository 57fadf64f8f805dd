#pragma once

#include "engine/documents/NodeValue.h"
#include "engine/text/TextParse.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class DataNode;

// What every data-center record shares when it reads a reply element: the
// numeric readers the parse family lacks, and the two ways of reading an
// element, by key (an object's named children) and by column (a row's cells).
//
// Values follow the parse family (engine/text/TextParse.h): an absent key or
// an empty or blank text leaves the field as it was, a text that does not
// begin with a number stores 0, the longest number at the front is taken
// ("12.5" read as an int is 12, "1,234" is 1), and an integer out of range
// stores the nearest limit. Texts are copied byte for byte. A bare JSON null
// member never reaches a record (the JSON reader drops it); a null cell of a
// row is an empty cell.

// Unsigned 32-bit reader: a leading minus sign is taken and the value stored
// modulo 2^32 ("-1" gives 4294967295).
std::string ParseUIntPrefix(const std::string& text, uint32_t& value);

// Three blank-separated floats into values[0..2], one after the other; after
// a failed read the following values are left alone.
std::istream& ReadThreeFloats(std::istream& in, float values[3]);
// ReadThreeFloats over a text (classic locale); the rest after the third
// float, empty when a read failed or the text ended.
std::string ParseThreeFloatsPrefix(const std::string& text, float values[3]);

namespace records {

// By key: the first child of exactly that name (case-sensitive). Absent keys
// change nothing.
void ReadText(DataNode& node, const char* key, std::string& field);
void ReadInt(DataNode& node, const char* key, int32_t& field);
void ReadUInt(DataNode& node, const char* key, uint32_t& field);
void ReadFloat(DataNode& node, const char* key, float& field);
void ReadDouble(DataNode& node, const char* key, double& field);
// A present key sets the flag exactly when its text is `expected` ("Y", "1");
// any other text clears it.
void ReadFlag(DataNode& node, const char* key, const char* expected, bool& field);
// The child's text, or nothing when it is absent.
const NodeValue* FindText(DataNode& node, const char* key);

// Keys that some services send in the display language: the key is the
// display text `textId` (engine/tables/StringPreset.h). A text missing from
// the table names no key.
DataNode* FindByTextKey(DataNode& node, int32_t textId);
void ReadTextByTextKey(DataNode& node, int32_t textId, std::string& field);
void ReadIntByTextKey(DataNode& node, int32_t textId, int32_t& field);
void ReadFloatByTextKey(DataNode& node, int32_t textId, float& field);
void ReadDoubleByTextKey(DataNode& node, int32_t textId, double& field);
// As ReadFlag: set exactly when the text is `expected`.
void ReadFlagByTextKey(DataNode& node, int32_t textId, const char* expected, bool& field);

// Writers of a record handed on as a node: the child `key` takes the value's
// text.
void SetIntChild(DataNode& node, const char* key, int32_t value);

// By column: cell k is the value of the row's k-th child.
size_t CellCount(const DataNode& row);
// Whether the row has at least `minimum` cells; row readers return at once,
// changing nothing, when it has fewer.
bool HasCells(const DataNode& row, size_t minimum);
// The cell's text; the empty text past the end of the row.
const NodeValue& Cell(const DataNode& row, size_t k);
void ReadCell(const DataNode& row, size_t k, std::string& field);
void ReadCell(const DataNode& row, size_t k, int32_t& field);
void ReadCell(const DataNode& row, size_t k, uint32_t& field);
void ReadCell(const DataNode& row, size_t k, float& field);
void ReadCell(const DataNode& row, size_t k, double& field);
// Whether cell k can hold an amount: false for a number that no figure can
// be (not finite, past kMostFigureMagnitude), which ReadCell stores as 0,
// so that the amount is drawn as no value rather than as a zero.
bool IsAmountCell(const DataNode& row, size_t k);
// Cells first, first + 1, ... into the fields in turn: the common run of
// neighbouring columns read one field each.
template <typename... Fields>
void ReadCells(const DataNode& row, size_t first, Fields&... fields)
{
    size_t k = first;
    (ReadCell(row, k++, fields), ...);
}

} // namespace records
