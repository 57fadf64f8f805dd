/*
 * Keeps tactic edits apart from the saved values until the user settles them, and turns tactics
 * into text. StoreEdit and MarkDeleted write just the pending fields of a record; CommitEdits then
 * copies them over the committed ones, while RevertEdits drops them. The writers produce a JSON
 * array of uid, name and tactics, from cards, from records or from an older number format.
 * Functions that walk a RecordList hold its mutex while they do.
 */
#include "screens/strategy/TacticCard.h"

#include <cstdio>
#include <sstream>

// Copies what the record's Shown accessors return, not the raw committed fields; the conditions
// are not filled here.
TacticCard::TacticCard(const TacticsRecord& record)
    : uid(record.ShownUid())
    , name(record.ShownName())
    , tactics(record.ShownTactics())
{
}

// Numbers are separated by one space: appending 5 to "12" gives "12 5", and an empty text gets no
// leading space.
std::string& AppendNumberText(std::string& text, int64_t number)
{
    if (!text.empty())
        text += ' ';
    text += std::to_string(number);
    return text;
}

namespace tactic_texts {

namespace {

// Quotes, backslashes and every control character escaped, the rest (UTF-8
// included) as it stands.
void TacticAppendEscaped(std::string& out, const std::string& text)
{
    // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative as signed char and
    // would pass the test for control characters.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

void TacticAppendObject(std::string& out, const std::string& uid, const std::string& name,
                        const std::string& tactics)
{
    // The caller starts the text with "[", so a length of 1 means that no object has been written
    // yet and no comma is due.
    if (out.size() > 1)
        out += ',';
    out += "{\"uid\":\"";
    TacticAppendEscaped(out, uid);
    out += "\",\"name\":\"";
    TacticAppendEscaped(out, name);
    out += "\",\"tactics\":\"";
    TacticAppendEscaped(out, tactics);
    out += "\"}";
}

// Takes no lock; FreeUid calls it with the list's mutex held. Pending uids count as taken, so two
// tactics added in the same second get different ones.
bool TacticUidTaken(const RecordList<TacticsRecord>& list, const std::string& uid)
{
    for (const TacticsRecord* record : list.Records()) {
        if (record->uid == uid || record->pendingUid == uid)
            return true;
    }
    return false;
}

} // namespace

std::string ConditionMaps::Find(const std::map<std::string, std::string>& map, const std::string& key)
{
    auto it = map.find(key);
    // An absent key and an empty value look the same to the caller.
    return it == map.end() ? std::string() : it->second;
}

std::string WriteSavedTactics(const std::deque<TacticCard>& cards)
{
    std::string out = "[";
    for (const TacticCard& card : cards) {
        if (!card.deleted)
            TacticAppendObject(out, card.uid, card.name, card.tactics);
    }
    return out + "]";
}

std::string WriteSavedTactics(const std::vector<const TacticsRecord*>& records)
{
    std::string out = "[";
    // Writes the committed fields, so pending edits do not show up here. The pointers must not be
    // null.
    for (const TacticsRecord* record : records)
        TacticAppendObject(out, record->uid, record->name, record->tactics);
    return out + "]";
}

std::string ConvertLegacyTactics(const std::string& legacy, const ConditionMaps& maps)
{
    std::istringstream in(legacy);
    std::string converted;
    long long first = 0, second = 0;
    // The old text is pairs of numbers, of which the second is the text id. With ids 12 and 15
    // mapped to 301 and 302, "1 12 0 15" becomes "301,302". Reading stops at the first thing that
    // is not a number or at an incomplete pair.
    while (in >> first >> second) {
        const std::string code = ConditionMaps::Find(maps.byTextId, std::to_string(second));
        // A condition with no known code is dropped and the rest of the tactic is kept.
        if (code.empty())
            continue;
        if (!converted.empty())
            converted += ',';
        converted += code;
    }
    return converted;
}

std::string MigratedTactics(const RecordList<TacticsRecord>& legacy, const ConditionMaps& maps)
{
    RefMutexLock lock(legacy.mutex());
    std::string out = "[";
    for (const TacticsRecord* record : legacy.Records())
        TacticAppendObject(out, record->uid, record->name, ConvertLegacyTactics(record->tactics, maps));
    return out + "]";
}

// Gives the same comma-separated form as ConvertLegacyTactics, in the order of the conditions.
std::string JoinCodes(const std::vector<TacticCondition>& conditions)
{
    std::string out;
    for (const TacticCondition& condition : conditions) {
        if (!out.empty())
            out += ',';
        out += std::to_string(condition.code);
    }
    return out;
}

std::string FreeUid(const RecordList<TacticsRecord>& list, int64_t seconds)
{
    RefMutexLock lock(list.mutex());
    std::string uid;
    // Counts up from the given second until a uid is free: with 1000 and 1001 taken, the result is
    // "1002".
    for (;; ++seconds) {
        uid.clear();
        AppendNumberText(uid, seconds);
        if (!TacticUidTaken(list, uid))
            return uid;
    }
}

bool StoreEdit(RecordList<TacticsRecord>& list, const std::string& editedUid, const std::string& name,
               const std::string& tactics, int64_t nowSeconds)
{
    // An empty uid means a new tactic. Its values go into the pending fields alone, so the
    // committed name stays empty, which is how RevertEdits recognises it.
    if (editedUid.empty()) {
        RefPtr<TacticsRecord> record = MakeRef<TacticsRecord>();
        record->pendingUid = FreeUid(list, nowSeconds);
        record->pendingName = name;
        record->pendingTactics = tactics;
        list.Add(record);
        return true;
    }
    RefMutexLock lock(list.mutex());
    TacticsRecord* found = nullptr;
    for (TacticsRecord* record : list.Records()) {
        if (record->uid == editedUid) {
            found = record;
            break;
        }
    }
    // A tactic added in this edit mode has no committed uid yet.
    for (TacticsRecord* record : list.Records()) {
        if (found)
            break;
        if (record->name.empty() && record->pendingUid == editedUid)
            found = record;
    }
    if (!found)
        return false;
    // Set even when the uid does not change, because CommitEdits copies pendingUid over uid and
    // would otherwise blank it.
    found->pendingUid = editedUid;
    found->pendingName = name;
    found->pendingTactics = tactics;
    return true;
}

// Sets a mark only; the record stays in the list until CommitEdits removes it, and RevertEdits
// clears the mark.
bool MarkDeleted(RecordList<TacticsRecord>& list, const std::string& uid)
{
    RefMutexLock lock(list.mutex());
    for (TacticsRecord* record : list.Records()) {
        // The second test finds a tactic added since the last commit, whose uid is still empty.
        if (record->uid == uid || (record->uid.empty() && record->pendingUid == uid)) {
            record->pendingDelete = 1;
            return true;
        }
    }
    return false;
}

namespace {

// Ends every record's pending edit: `settle` applies or drops it and tells
// whether the record then leaves the list (by its uid, once the list is
// unlocked); the pending fields are cleared either way.
template <typename Settle>
void EndPendingEdits(RecordList<TacticsRecord>& list, Settle settle)
{
    std::vector<std::string> leaving;
    {
        RefMutexLock lock(list.mutex());
        for (TacticsRecord* record : list.Records()) {
            // `settle` runs before the clearing because it reads the pending fields, and it must
            // leave a usable uid in a record that is to go.
            if (settle(*record))
                leaving.push_back(record->uid);
            record->pendingUid.clear();
            record->pendingTactics.clear();
            record->pendingName.clear();
            record->pendingDelete = 0;
        }
    }
    for (const std::string& uid : leaving)
        list.TakeByName(uid);
}

} // namespace

void CommitEdits(RecordList<TacticsRecord>& list)
{
    EndPendingEdits(list, [](TacticsRecord& record) {
        // An empty pending name means there is no edit to apply. A tactic both added and deleted
        // since the last commit first receives its uid here, so that it can then be removed by it.
        if (!record.pendingName.empty()) {
            record.name = record.pendingName;
            record.tactics = record.pendingTactics;
            record.uid = record.pendingUid;
        }
        return record.pendingDelete == 1;
    });
}

// Committed values were not touched by the edits, so clearing the pending fields is enough to undo
// them.
void RevertEdits(RecordList<TacticsRecord>& list)
{
    // A record added since the last commit has no name yet: it goes.
    EndPendingEdits(list, [](TacticsRecord& record) {
        if (!record.name.empty() || record.pendingUid.empty())
            return false;
        // The new record is removed by its uid, which so far exists only as the pending one.
        record.uid = record.pendingUid;
        return true;
    });
}

} // namespace tactic_texts
