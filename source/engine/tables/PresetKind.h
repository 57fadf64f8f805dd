#pragma once

#include "engine/tables/PresetDB.h"

#include <string>

// What every table kind shares: its type id, class name and file, its one
// process-wide table (made at first use, destroyed at exit) and the loaders.
// Derived names kTypeId, kClassName and kFileName.
template<typename Derived>
class PresetKind : public BasePreset {
public:
    int32_t TypeId() const override { return Derived::kTypeId; }
    const char* ClassName() const override { return Derived::kClassName; }
    BasePreset* New() const override { return new Derived; }

    static PresetDB& Table()
    {
        static PresetDB table;
        return table;
    }
    static const char* FileName() { return Derived::kFileName; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault()
    {
        Table().RegisterPrototype(new Derived);
        return Table().Load(FileName(), true);
    }
    // Loads a refreshed copy (the caller clears the table first).
    static bool LoadFile(const std::string& path) { return Table().Load(path, true); }
};
