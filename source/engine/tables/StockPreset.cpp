#include "engine/tables/StockPreset.h"

void StockPreset::Exchange(DataNode& node, bool write)
{
    ExchangeText(node, write, "StockNo", StockNo);
    ExchangeText(node, write, "Name", Name);
    ExchangeText(node, write, "Class", Class);
    ExchangeText(node, write, "IndustryCode", IndustryCode);
    ExchangeText(node, write, "IndustryName", IndustryName);
    ExchangeText(node, write, "ClassifyCode", ClassifyCode);
    ExchangeText(node, write, "Classification", Classification);
    ExchangeInt(node, write, "NumberOfShares", NumberOfShares);
    ExchangeText(node, write, "GroupName", GroupName);
    ExchangeText(node, write, "Concepts", Concepts);
    ExchangeInt(node, write, "CommonStock", CommonStock);
    ExchangeText(node, write, "UpdateTime", UpdateTime);
    ExchangeInt(node, write, "IsListed", IsListed);
    ExchangeInt(node, write, "IsETF", IsETF);
    ExchangeText(node, write, "CommodityCode", CommodityCode);
    ExchangeText(node, write, "FutureName", FutureName);
    ExchangeInt(node, write, "DayTradingForbidden", DayTradingForbidden);
    ExchangeInt(node, write, "StopTrading", StopTrading);
    ExchangeInt(node, write, "InAttention", InAttention);
    ExchangeInt(node, write, "FullDelivery", FullDelivery);
    ExchangeInt(node, write, "InSplit", InSplit);
    ExchangeInt(node, write, "InDisposal", InDisposal);
    ExchangeText(node, write, "ConvertibleBonds", ConvertibleBonds);
    ExchangeText(node, write, "CB_ReceiveDate", CB_ReceiveDate);
    ExchangeFloat(node, write, "EPS", EPS);
    ExchangeFloat(node, write, "PER", PER);
    ExchangeFloat(node, write, "YIELD", YIELD);
}

bool StockPreset::IsClassification(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const StockPreset*>(record);
    return r && !v.text.empty() && v.text == r->Classification;
}

bool StockPreset::IsGroup(const BasePreset* record, const PresetFilterValue& v)
{
    auto* r = dynamic_cast<const StockPreset*>(record);
    return r && !v.text.empty() && v.text == r->GroupName;
}
