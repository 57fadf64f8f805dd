/*
 * Maps one minute's time and volume multiple to their columns.
 */
#include "engine/tables/EstimatePreset.h"

void EstimatePreset::Exchange(DataNode& node, bool write)
{
    ExchangeInt(node, write, "Time", Time);
    ExchangeFloat(node, write, "Multiple", Multiple);
}

