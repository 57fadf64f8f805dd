/*
 * Maps a broker record to its table columns and tests one of its six type flags for a table walk.
 */
#include "engine/tables/BrokerPreset.h"

void BrokerPreset::Exchange(DataNode& node, bool write)
{
    // Column names count from 1 and the array from 0, so filter number 2 tests "Type3".
    static const char* const kTypeColumns[6] = { "Type1", "Type2", "Type3", "Type4", "Type5", "Type6" };
    ExchangeText(node, write, "CodeNo", CodeNo);
    ExchangeText(node, write, "Name", Name);
    ExchangeText(node, write, "Keyword", Keyword);
    for (int i = 0; i < 6; ++i)
        ExchangeInt(node, write, kTypeColumns[i], Type[i]);
}

bool BrokerPreset::HasType(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const BrokerPreset*>(record);
    // An index outside 0 to 5 accepts nothing rather than reading past the array.
    return r && v.number >= 0 && v.number < 6 && r->Type[v.number] > 0;
}
