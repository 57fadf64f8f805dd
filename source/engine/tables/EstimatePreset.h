#pragma once

#include "engine/tables/PresetKind.h"

#include <string>

// The intraday volume multiple of one minute: the day's estimated total is
// what has traded so far times Multiple. Found by id hour x 100 + minute (the
// same number as Time); the table has no key column.
class EstimatePreset : public PresetKind<EstimatePreset> {
public:
    static constexpr int32_t kTypeId = 6;
    static constexpr const char* kClassName = "EstimatePreset";
    static constexpr const char* kFileName = "estimate.txt";

    void Exchange(DataNode& node, bool write) override;

    int32_t Time { 0 };
    float Multiple { 0 };
};
