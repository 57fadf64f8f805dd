#pragma once

#include "engine/PresetDB.h"

#include <string>

// The intraday volume multiple of one minute: the day's estimated total is
// what has traded so far times Multiple. Found by id hour x 100 + minute (the
// same number as Time); the table has no key column.
class EstimatePreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 6; }
    const char* ClassName() const override { return "EstimatePreset"; }
    BasePreset* New() const override { return new EstimatePreset; }

    static PresetDB& Table();
    static const char* FileName() { return "estimate.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path);

    int32_t Time { 0 };
    float Multiple { 0 };
};
