#pragma once

#include "engine/PresetDB.h"

#include <string>

// A futures product; key column: the futures code.
class FuturePreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 4; }
    const char* ClassName() const override { return "FuturePreset"; }
    BasePreset* New() const override { return new FuturePreset; }

    static PresetDB& Table();
    static const char* FileName() { return "future.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path);

    // Accepts a record when the text equals StockNo (an empty text accepts an empty StockNo).
    static bool IsOfStock(const BasePreset* record, const PresetFilterValue& value);

    std::string Code;
    std::string Name;
    std::string StockNo;
    std::string StockName;
};
