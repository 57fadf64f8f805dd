/*
 * Maps a fund's number, name and five returns to their columns and finds funds by name.
 */
#include "engine/tables/EtfPreset.h"

void EtfPreset::Exchange(DataNode& node, bool write)
{
    ExchangeText(node, write, "StockNo", StockNo);
    ExchangeText(node, write, "Name", Name);
    ExchangeFloat(node, write, "Daily", Daily);
    ExchangeFloat(node, write, "Weekly", Weekly);
    ExchangeFloat(node, write, "Monthly", Monthly);
    ExchangeFloat(node, write, "Quarterly", Quarterly);
    ExchangeFloat(node, write, "Annual", Annual);
}

bool EtfPreset::IsNamed(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const EtfPreset*>(record);
    // The comparison is exact, so case and spaces count.
    return r && v.text == r->Name;
}
