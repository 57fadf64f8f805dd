/*
 * Builds a fresh stock object from the stock table's record for a code and hands its ownership to
 * the caller.
 */
#include "screens/common/PageStockIdentity.h"

#include "chart/StockInfo.h"
#include "engine/tables/StockPreset.h"

std::unique_ptr<StockInfo> MakePresetStock(const std::string& code)
{
    auto* record = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    // A missing key and a record of another type both end here as null.
    if (!record)
        return nullptr;
    auto stock = std::make_unique<StockInfo>();
    stock->code = code;
    stock->name = record->Name;
    stock->SetMarket(record->Class);
    stock->classifyCode = record->ClassifyCode;
    stock->classification = record->Classification;
    stock->numberOfShares = record->NumberOfShares;
    return stock;
}
