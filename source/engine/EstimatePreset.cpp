#include "engine/EstimatePreset.h"

void EstimatePreset::Exchange(DataNode& node, bool write)
{
    ExchangeInt(node, write, "Time", Time);
    ExchangeFloat(node, write, "Multiple", Multiple);
}

PresetDB& EstimatePreset::Table()
{
    static PresetDB table;
    return table;
}

bool EstimatePreset::LoadDefault()
{
    Table().RegisterPrototype(new EstimatePreset);
    return Table().Load(FileName(), true);
}

bool EstimatePreset::LoadFile(const std::string& path)
{
    return Table().Load(path, true);
}
