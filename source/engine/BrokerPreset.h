#pragma once

#include "engine/PresetDB.h"

#include <string>

// A broker branch; key column: the four-character branch code. Type1 to Type6
// mark the broker tags the branch belongs to.
class BrokerPreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 3; }
    const char* ClassName() const override { return "BrokerPreset"; }
    BasePreset* New() const override { return new BrokerPreset; }

    static PresetDB& Table();
    static const char* FileName() { return "broker.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path);

    // Accepts a record when element value.number (0 to 5) of Type is above 0.
    static bool HasType(const BasePreset* record, const PresetFilterValue& value);

    std::string CodeNo;
    std::string Name;
    std::string Keyword;
    int32_t Type[6] {}; // columns "Type1" to "Type6"
};
