#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// A listed security of the stock table; key column: the stock number.
class StockPreset : public PresetKind<StockPreset> {
public:
    static constexpr int32_t kTypeId = 2;
    static constexpr const char* kClassName = "StockPreset";
    static constexpr const char* kFileName = "stock.txt";

    void Exchange(DataNode& node, bool write) override;

    // Accepts a record when the text is not empty and equals Classification.
    static bool IsClassification(const BasePreset* record, const PresetFilterValue& value);
    // Accepts a record when the text is not empty and equals GroupName.
    static bool IsGroup(const BasePreset* record, const PresetFilterValue& value);

    std::string StockNo;
    std::string Name;
    std::string Class;
    std::string IndustryCode;
    std::string IndustryName;
    std::string ClassifyCode;
    std::string Classification;
    int32_t NumberOfShares { 0 };
    std::string GroupName;
    std::string Concepts;
    int32_t CommonStock { 0 };
    std::string UpdateTime;
    int32_t IsListed { 0 };
    int32_t IsETF { 0 };
    std::string CommodityCode;
    std::string FutureName;
    int32_t DayTradingForbidden { 0 };
    int32_t StopTrading { 0 };
    int32_t InAttention { 0 };
    int32_t FullDelivery { 0 };
    int32_t InSplit { 0 };
    int32_t InDisposal { 0 };
    std::string ConvertibleBonds;
    std::string CB_ReceiveDate;
    float EPS { 0 };
    float PER { 0 };
    float YIELD { 0 };
};
