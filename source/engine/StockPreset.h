#pragma once

#include "engine/PresetDB.h"

#include <string>

// A listed security of the stock table; key column: the stock number.
class StockPreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 2; }
    const char* ClassName() const override { return "StockPreset"; }
    BasePreset* New() const override { return new StockPreset; }

    static PresetDB& Table();
    static const char* FileName() { return "stock.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path);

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
