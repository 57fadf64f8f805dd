#pragma once

#include "engine/PresetDB.h"

#include <string>

// An exchange-traded fund with its returns; key column: the stock number.
class EtfPreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 5; }
    const char* ClassName() const override { return "EtfPreset"; }
    BasePreset* New() const override { return new EtfPreset; }

    static PresetDB& Table();
    static const char* FileName() { return "etf.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path);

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
