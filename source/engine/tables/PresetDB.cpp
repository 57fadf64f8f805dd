/*
 * Reads a tab-separated table into a map ordered by id, indexes it by key text, walks it through a
 * filter and writes it back. Load hands the first line to ParseHeader, which sets up the columns,
 * and the others to ParseRecord, which fills a scratch node by position and lets the record pick
 * its fields by name. Prototypes and the key column must therefore be set before Load. The records
 * map owns one reference per entry while keyIndex only points at the same objects, so dropping a
 * record must also drop its key entry.
 */
#include "engine/tables/PresetDB.h"

#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"

std::string PresetTableText(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // Each character is replaced singly, so the length stays the same and a CR LF pair becomes
        // two spaces.
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

namespace {

// UnquotePresetField into `out` (a std::string or a node's value, whose room
// is kept from line to line): a field without quotes, nearly every one, is
// copied whole; otherwise the runs between doubled quotes are.
template<typename Text>
void AssignUnquoted(std::string_view field, Text& out)
{
    // For "a""b" the outer quotes go first, leaving a""b; the loop then copies a and one quote,
    // skips the second quote, and the tail adds b, giving a"b. A lone quote inside a field is
    // kept.
    if (field.size() >= 3 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    size_t quote = field.find('"');
    if (quote == std::string_view::npos) {
        out.assign(field.data(), field.size());
        return;
    }
    out.clear();
    size_t start = 0;
    for (; quote != std::string_view::npos; quote = field.find('"', start)) {
        out.append(field.data() + start, quote + 1 - start); // up to and with the quote
        start = quote + 1;
        if (start < field.size() && field[start] == '"')
            ++start; // its double
    }
    out.append(field.data() + start, field.size() - start);
}

} // namespace

std::string UnquotePresetField(std::string_view field)
{
    std::string out;
    AssignUnquoted(field, out);
    return out;
}

PresetDB::~PresetDB()
{
    // Within a destructor this runs PresetDB's own Clear, even if a derived class overrides it.
    Clear();
    for (auto& entry : prototypes)
        entry.second->Release();
    prototypes.clear();
}

bool PresetDB::Load(const std::string& path, bool header)
{
    std::string text;
    if (!ReadTextFile(path, text))
        return false;

    size_t start = 0;
    for (int lineNo = 0;; ++lineNo) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos)
            break; // a last line without its LF is not read
        if (lineNo == 0 && lf == 0)
            break; // a text that begins with LF loads nothing
        size_t end = lf;
        // The end > start test keeps a blank line from looking at the character before it. For
        // "ab" CR LF, lf is 3 and end becomes 2.
        if (end > start && text[end - 1] == '\r')
            --end;
        std::string_view line(text.data() + start, end - start);
        if (lineNo == 0 && header)
            ParseHeader(line);
        else
            ParseRecord(line);
        start = lf + 1;
    }
    return true;
}

void PresetDB::ParseHeader(std::string_view line)
{
    // columns and scratch.children are rebuilt together and keep the same indexes; ParseRecord
    // relies on that to place a field by its position.
    columns.clear();
    scratch.children.clear();
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // An overlong name is cut to the limit and ends the header: the columns after it are not
        // taken in.
        bool tooLong = field.size() > kMaxHeaderName;
        if (tooLong)
            field = field.substr(0, kMaxHeaderName);
        if (!field.empty()) {
            columns.emplace_back(field);
            DataNode child;
            child.name = std::string(field);
            scratch.children.push_back(std::move(child));
        }
        if (tooLong || tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
}

bool PresetDB::ParseRecord(std::string_view line)
{
    int32_t id = -1;
    RefPtr<BasePreset> record;
    std::string key;
    std::string number; // the id's and type's texts
    size_t c = 0;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (static_cast<int32_t>(c) == idColumn) {
            AssignUnquoted(field, number);
            ParseIntPrefix(number, id);
        } else if (static_cast<int32_t>(c) == typeColumn) {
            AssignUnquoted(field, number);
            int32_t type = -1;
            ParseIntPrefix(number, type);
            // Adopt takes over the one reference New gives, so a line rejected below frees its
            // record on return.
            record = RefPtr<BasePreset>::Adopt(CreateRecord(type));
        } else if (c < columns.size()) {
            // Fields past the last header name are skipped. The key is taken from the unquoted
            // text, so FindByKey needs no quotes.
            NodeValue& value = scratch.children[c].value;
            AssignUnquoted(field, value);
            if (static_cast<int32_t>(c) == keyColumn)
                key.assign(value.data(), value.size());
        }
        ++c;
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    // A short line must not inherit the previous line's texts.
    for (size_t i = c; i < scratch.children.size(); ++i)
        scratch.children[i].value.clear();

    // Blank lines, lines without a type column and lines of an unregistered type end here, before
    // the table is touched.
    if (!record || id < 0)
        return false;
    record->id = id;
    record->Exchange(scratch, false);

    // Table files list their ids rising: a record past the last one goes in
    // at the end without a search.
    auto found = !records.empty() && records.rbegin()->first < id ? records.end() : records.lower_bound(id);
    // With ids 1, 2 and 5 held, id 7 is added at the end, id 3 goes in before 5, and id 2 replaces
    // the record in its slot.
    if (found != records.end() && found->first == id) {
        BasePreset* old = found->second;
        // The index is searched by pointer, since the old record's key text is not at hand. This
        // has to come before Release, or the index could keep a pointer to a freed record.
        for (auto it = keyIndex.begin(); it != keyIndex.end(); ++it) {
            if (it->second == old) {
                keyIndex.erase(it);
                break;
            }
        }
        old->owner = nullptr;
        old->Release();
        found->second = record.Get();
    } else {
        records.emplace_hint(found, id, record.Get());
    }
    // A later record with the same key takes over the entry; the earlier one can still be found by
    // id.
    if (!key.empty())
        keyIndex[key] = record.Get();
    record->owner = this;
    record.Detach(); // the table holds it now
    ResetIteration();
    return true;
}

BasePreset* PresetDB::CreateRecord(int32_t typeId)
{
    auto it = prototypes.find(typeId);
    return it == prototypes.end() ? nullptr : it->second->New();
}

void PresetDB::RegisterPrototype(BasePreset* prototype)
{
    if (!prototype)
        return;
    // emplace does not overwrite, so an earlier prototype of this type is released and replaced by
    // hand.
    auto [it, inserted] = prototypes.emplace(prototype->TypeId(), prototype);
    if (!inserted) {
        it->second->Release();
        it->second = prototype;
    }
}

int32_t PresetDB::AllocateId(int32_t wanted)
{
    int32_t id = wanted == -1 ? nextId : wanted;
    // Loading does not advance nextId, so this loop steps over loaded ids: with 1 to 3 loaded and
    // nextId still 1, a request for -1 returns 4 and sets nextId to 5.
    while (records.count(id))
        ++id;
    nextId = id + 1;
    return id;
}

void PresetDB::Add(BasePreset* record)
{
    if (!record)
        return;
    // Leaving the former table first clears its map and key entries. Remove keeps the id, so
    // adding a record again to the same table gives it the same id.
    if (record->owner)
        record->owner->Remove(record);
    record->id = AllocateId(record->id);
    records.emplace(record->id, record);
    // The key column's name comes from the header: without it there is no
    // key to index.
    if (keyColumn >= 0 && static_cast<size_t>(keyColumn) < columns.size()) {
        // The table knows its key only as a column name, so it has the record write itself into a
        // temporary node and reads the key from there.
        DataNode node;
        record->Exchange(node, true);
        DataNode* child = node.FindChildByString(columns[keyColumn]);
        keyIndex[child ? child->value : std::string()] = record;
    }
    record->owner = this;
    ResetIteration();
}

bool PresetDB::Remove(BasePreset* record)
{
    if (!record)
        return false;
    auto found = records.find(record->id);
    // An equal id is not enough: another table's record may carry the same number.
    if (found == records.end() || found->second != record)
        return false;
    for (auto it = keyIndex.begin(); it != keyIndex.end(); ++it) {
        if (it->second == record) {
            keyIndex.erase(it);
            break;
        }
    }
    records.erase(found);
    // The walk is left running, so a caller may remove the current record: with ids 3, 5 and 9 and
    // the walk at 5, Next continues at 9 after 5 is removed.
    record->owner = nullptr;
    return true;
}

BasePreset* PresetDB::FindById(int32_t id) const
{
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second;
}

BasePreset* PresetDB::FindByKey(const std::string& key) const
{
    auto it = keyIndex.find(key);
    return it == keyIndex.end() ? nullptr : it->second;
}

void PresetDB::ResetIteration()
{
    iterFilter = nullptr;
    iterPos.reset();
    iterData = PresetFilterValue();
}

BasePreset* PresetDB::ScanFrom(std::map<int32_t, BasePreset*>::const_iterator it)
{
    for (; it != records.end(); ++it) {
        // A null filter accepts every record.
        if (!iterFilter || iterFilter(it->second, iterData)) {
            iterPos = it->first;
            return it->second;
        }
    }
    // Once a walk runs out, Next returns null until First starts a new one.
    ResetIteration();
    return nullptr;
}

BasePreset* PresetDB::First(PresetFilter filter, PresetFilterValue value)
{
    iterFilter = filter;
    iterData = std::move(value);
    return ScanFrom(records.begin());
}

BasePreset* PresetDB::Next()
{
    if (!iterPos)
        return nullptr;
    return ScanFrom(records.upper_bound(*iterPos));
}

void PresetDB::WriteRecord(BasePreset* record, std::string& out)
{
    DataNode node;
    record->Exchange(node, true);
    for (size_t i = 0; i < columns.size(); ++i) {
        // The TAB is written even when the record has no child for the column, so later fields
        // keep their positions. Text is appended to out, which lets Save gather all lines in one
        // string.
        if (i > 0)
            out += '\t';
        std::string number;
        if (static_cast<int32_t>(i) == idColumn)
            out += AppendInt(number, record->id);
        else if (static_cast<int32_t>(i) == typeColumn)
            out += AppendInt(number, record->TypeId());
        else if (DataNode* child = node.FindChildByString(columns[i]))
            out += PresetTableText(child->value);
    }
}

bool PresetDB::Save(const std::string& path, bool header, bool byteOrderMark)
{
    std::string text;
    if (header) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += PresetTableText(columns[i]);
        }
        text += "\r\n";
    }
    for (auto& entry : records) {
        WriteRecord(entry.second, text);
        // The last record gets its line end too; Load ignores a line without LF.
        text += "\r\n";
    }
    return RewriteTextFile(path, text, byteOrderMark);
}

void PresetDB::Clear()
{
    std::map<int32_t, BasePreset*> old;
    // Both maps are emptied before the first Release, so neither points at a record being freed.
    old.swap(records);
    keyIndex.clear();
    ResetIteration();
    for (auto& entry : old) {
        // Someone else may still hold the record, and it must not go on naming this table as its
        // owner.
        entry.second->owner = nullptr;
        entry.second->Release();
    }
}
