#include "engine/EtfPreset.h"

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

PresetDB& EtfPreset::Table()
{
    static PresetDB table;
    return table;
}

bool EtfPreset::LoadDefault()
{
    Table().RegisterPrototype(new EtfPreset);
    return Table().Load(FileName(), true);
}

bool EtfPreset::LoadFile(const std::string& path)
{
    return Table().Load(path, true);
}

bool EtfPreset::IsNamed(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const EtfPreset*>(record);
    return r && v.text == r->Name;
}
