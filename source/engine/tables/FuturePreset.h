#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// A futures product; key column: the futures code.
class FuturePreset : public PresetKind<FuturePreset> {
public:
    static constexpr int32_t kTypeId = 4;
    static constexpr const char* kClassName = "FuturePreset";
    static constexpr const char* kFileName = "future.txt";

    void Exchange(DataNode& node, bool write) override;

    // Accepts a record when the text equals StockNo (an empty text accepts an empty StockNo).
    static bool IsOfStock(const BasePreset* record, const PresetFilterValue& value);

    std::string Code;
    std::string Name;
    std::string StockNo;
    std::string StockName;
};
