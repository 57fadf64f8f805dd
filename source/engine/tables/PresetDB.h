#pragma once

#include "engine/documents/DataNode.h"
#include "engine/tables/BasePreset.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The caller's value handed to a table filter: a text for the text filters,
// a number for the others. Copied into the walk, so it outlives the call.
struct PresetFilterValue {
    PresetFilterValue() = default;
    PresetFilterValue(const char* t) : text(t ? t : "") { }
    PresetFilterValue(std::string t) : text(std::move(t)) { }
    PresetFilterValue(int64_t n) : number(n) { }
    PresetFilterValue(int n) : number(n) { }

    std::string text;
    int64_t number { 0 };
};

using PresetFilter = bool (*)(const BasePreset* record, const PresetFilterValue& value);

// One local table: records of one class from a tab-separated file with a
// header line, found by id or by the text of a key column and walked in id
// order. Used on the main thread only.
//
// File format: UTF-8 (a byte-order mark is skipped, UTF-16LE converted), lines
// end in LF with an optional CR before it, a last line without its LF is not
// read. Column 0 holds the id and column 1 the type id; the others are matched
// to record fields by their header names. A field of three or more characters
// within double quotes loses them, then every doubled quote becomes one.
class PresetDB {
public:
    PresetDB() = default;
    virtual ~PresetDB();
    PresetDB(const PresetDB&) = delete;
    PresetDB& operator=(const PresetDB&) = delete;

    // False when the file cannot be opened or read; the table then keeps what
    // it held. Records already present stay; lines of the file replace
    // records with the same id.
    virtual bool Load(const std::string& path, bool header);
    // Writes the whole table (a temporary file renamed over the old one, so a
    // failed save leaves the old file). Lines end in CR LF.
    virtual bool Save(const std::string& path, bool header, bool byteOrderMark);
    // Releases every record; header, prototypes, key column and next id stay.
    virtual void Clear();
    // A new record (one reference) of a registered type, or null.
    virtual BasePreset* CreateRecord(int32_t typeId);
    virtual bool ParseRecord(std::string_view line);
    virtual void ParseHeader(std::string_view line);
    // One line without its end; every field goes through PresetTableText, so
    // no stored text can split a field or a line.
    virtual void WriteRecord(BasePreset* record, std::string& out);

    // Takes over the caller's reference; replaces a prototype of the same type.
    void RegisterPrototype(BasePreset* prototype);
    void SetKeyColumn(int32_t column) { keyColumn = column; }
    int32_t ColumnCount() const { return static_cast<int32_t>(columns.size()); }
    int32_t Count() const { return static_cast<int32_t>(records.size()); }
    const std::vector<std::string>& Columns() const { return columns; }

    // Lookups add no reference: a caller that keeps a record past the table's
    // next change takes its own.
    BasePreset* FindById(int32_t id) const;
    BasePreset* FindByKey(const std::string& key) const;

    // One walk per table: any Add, stored line of a load or Clear ends it.
    BasePreset* First(PresetFilter filter, PresetFilterValue value = {});
    BasePreset* Next();

    // Takes over the caller's reference. The record gets its own id when that
    // is free, otherwise the next free one above it (the next automatic id
    // when it has none), and is indexed by its key column.
    void Add(BasePreset* record);
    // Hands the table's reference to the caller; false when the record is not
    // in this table.
    bool Remove(BasePreset* record);
    int32_t AllocateId(int32_t wanted);

    static constexpr size_t kMaxHeaderName = 255;

protected:
    void ResetIteration();
    BasePreset* ScanFrom(std::map<int32_t, BasePreset*>::const_iterator it);

    int32_t idColumn { 0 };
    int32_t typeColumn { 1 };
    std::vector<std::string> columns;
    std::map<int32_t, BasePreset*> records; // one reference each
    std::map<int32_t, BasePreset*> prototypes; // one reference each
    int32_t keyColumn { -1 };
    int32_t nextId { 1 };
    std::map<std::string, BasePreset*> keyIndex; // no references
    PresetFilter iterFilter { nullptr };
    // The id of the walk's current record rather than a map position, so
    // removing that record cannot leave the walk on a freed entry.
    std::optional<int32_t> iterPos;
    PresetFilterValue iterData;
    DataNode scratch; // one child per header name
};

// A text bound for a table file: TAB, CR and LF become spaces. Every writer
// of a table (server cells, refreshed data sets, the table's own save) goes
// through it.
std::string PresetTableText(std::string_view text);

// A field as the table file gives it: quotes of a quoted field removed, then
// doubled quotes made single.
std::string UnquotePresetField(std::string_view field);
