/*
 * Maps a futures product and its stock to four columns.
 */
#include "engine/tables/FuturePreset.h"

void FuturePreset::Exchange(DataNode& node, bool write)
{
    ExchangeText(node, write, "Code", Code);
    ExchangeText(node, write, "Name", Name);
    ExchangeText(node, write, "StockNo", StockNo);
    ExchangeText(node, write, "StockName", StockName);
}

bool FuturePreset::IsOfStock(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const FuturePreset*>(record);
    // Products sharing a StockNo are all accepted, in id order during a walk.
    return r && v.text == r->StockNo;
}
