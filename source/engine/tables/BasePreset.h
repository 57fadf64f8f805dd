#pragma once

#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;
class PresetDB;

// The base of every local-table record. A record is born with one reference
// and id -1 (none assigned yet).
class BasePreset : public RefCountable {
public:
    // Writes the record's fields into children named after its columns, or
    // reads them from such children (a missing child leaves the field as it
    // is). The base part writes "id" and "type" and reads nothing; a record
    // class calls it only when its table format says so.
    virtual void Exchange(DataNode& node, bool write) = 0;
    virtual int32_t TypeId() const = 0;
    virtual const char* ClassName() const = 0;
    // A fresh record of the same class: one reference, id -1, fields empty.
    virtual BasePreset* New() const = 0;

    int32_t id { -1 };
    PresetDB* owner { nullptr }; // the table that holds the record

protected:
    // Field conversions shared by the record classes: texts as they stand,
    // numbers by the parse and append families.
    static void ExchangeText(DataNode& node, bool write, const char* column, std::string& field);
    static void ExchangeInt(DataNode& node, bool write, const char* column, int32_t& field);
    static void ExchangeFloat(DataNode& node, bool write, const char* column, float& field);
    static void ExchangeDouble(DataNode& node, bool write, const char* column, double& field);
};
