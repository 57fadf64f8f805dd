#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// A broker branch; key column: the four-character branch code. Type1 to Type6
// mark the broker tags the branch belongs to.
class BrokerPreset : public PresetKind<BrokerPreset> {
public:
    static constexpr int32_t kTypeId = 3;
    static constexpr const char* kClassName = "BrokerPreset";
    static constexpr const char* kFileName = "broker.txt";

    void Exchange(DataNode& node, bool write) override;

    // Accepts a record when element value.number (0 to 5) of Type is above 0.
    static bool HasType(const BasePreset* record, const PresetFilterValue& value);

    std::string CodeNo;
    std::string Name;
    std::string Keyword;
    int32_t Type[6] {}; // columns "Type1" to "Type6"
};
