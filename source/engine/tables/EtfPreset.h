#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// An exchange-traded fund with its returns; key column: the stock number.
class EtfPreset : public PresetKind<EtfPreset> {
public:
    static constexpr int32_t kTypeId = 5;
    static constexpr const char* kClassName = "EtfPreset";
    static constexpr const char* kFileName = "etf.txt";

    void Exchange(DataNode& node, bool write) override;

    // Accepts a record when the text equals Name (an empty text accepts an empty Name).
    static bool IsNamed(const BasePreset* record, const PresetFilterValue& value);

    std::string StockNo;
    std::string Name;
    float Daily { 0 };
    float Weekly { 0 };
    float Monthly { 0 };
    float Quarterly { 0 };
    float Annual { 0 };
};
