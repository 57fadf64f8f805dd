#include "engine/BasePreset.h"

#include "engine/DataNode.h"
#include "engine/TextAppend.h"
#include "engine/TextParse.h"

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

void BasePreset::ExchangeInt(DataNode& node, bool write, const char* column, int32_t& field)
{
    if (write) {
        std::string text;
        node.Child(column).value = AppendInt(text, field);
    } else if (DataNode* child = node.FindChild(column)) {
        ParseIntPrefix(child->value, field);
    }
}

void BasePreset::ExchangeFloat(DataNode& node, bool write, const char* column, float& field)
{
    if (write) {
        std::string text;
        node.Child(column).value = AppendFloatField(text, field);
    } else if (DataNode* child = node.FindChild(column)) {
        ParseFloatPrefix(child->value, field);
    }
}

void BasePreset::ExchangeDouble(DataNode& node, bool write, const char* column, double& field)
{
    if (write) {
        std::string text;
        node.Child(column).value = AppendDoubleField(text, field);
    } else if (DataNode* child = node.FindChild(column)) {
        ParseDoublePrefix(child->value, field);
    }
}
