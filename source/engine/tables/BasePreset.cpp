#include "engine/tables/BasePreset.h"

#include "engine/documents/DataNode.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"

// The base part of Exchange (pure, but callable by the record classes).
void BasePreset::Exchange(DataNode& node, bool write)
{
    if (!write)
        return;
    std::string text;
    node.Child("id").value = AppendInt(text, id);
    text.clear();
    node.Child("type").value = AppendInt(text, TypeId());
}

void BasePreset::ExchangeText(DataNode& node, bool write, const char* column, std::string& field)
{
    if (write) {
        node.Child(column).value = field;
    } else if (DataNode* child = node.FindChild(column)) {
        field = child->value;
    }
}

namespace {

// A number column: written by an append member on an empty text (the bare
// number), read by a parse member.
template<typename T, typename Parse, typename Append>
void ExchangeNumber(DataNode& node, bool write, const char* column, T& field, Parse parse, Append append)
{
    if (write) {
        std::string text;
        node.Child(column).value = append(text, field);
    } else if (DataNode* child = node.FindChild(column)) {
        parse(child->value, field);
    }
}

} // namespace

void BasePreset::ExchangeInt(DataNode& node, bool write, const char* column, int32_t& field)
{
    ExchangeNumber(node, write, column, field, ParseIntPrefix, AppendInt);
}

void BasePreset::ExchangeFloat(DataNode& node, bool write, const char* column, float& field)
{
    ExchangeNumber(node, write, column, field, ParseFloatPrefix, AppendFloatField);
}

void BasePreset::ExchangeDouble(DataNode& node, bool write, const char* column, double& field)
{
    ExchangeNumber(node, write, column, field, ParseDoublePrefix, AppendDoubleField);
}
