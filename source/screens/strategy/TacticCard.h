#pragma once

#include "engine/tables/RecordList.h"
#include "engine/settings/TacticsRecord.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

// One condition of a tactic card or of the tactics editor's selection.
struct TacticCondition {
    int32_t side { 0 }; // 0 long, 1 short
    int32_t textId { 0 }; // the condition's definition text
    int32_t code { 0 }; // the condition's code at the services
};

// One shown tactic of the tactics page, kept in display order. Shared with
// the other condition-combination page.
class TacticCard {
public:
    TacticCard() = default;
    // The record's shown uid, name and tactics; every other field zero.
    explicit TacticCard(const TacticsRecord& record);

    int32_t y { 0 }; // top in the tactic list (set by the list layout)
    int32_t height { 0 };
    std::vector<TacticCondition> conditions;
    std::string uid;
    std::string name;
    std::string tactics;
    bool selected { false };
    bool editing { false }; // shows its delete and edit buttons
    bool deleted { false }; // deleted in edit mode: neither drawn, hit, laid out nor saved
};

// Appends the decimal text of `number` to `text`, after one blank when the
// text is not empty; returns the text.
std::string& AppendNumberText(std::string& text, int64_t number);

// The texts tactics are kept and exchanged in, and the edit transaction on
// the data center's tactics list (used from the UI thread only, under the
// list's own lock).
namespace tactic_texts {

// Text id -> code piece and code piece -> text id, first entry of a key kept.
struct ConditionMaps {
    std::map<std::string, std::string> byTextId;
    std::map<std::string, std::string> byCode;
    // The value of `key`, or the empty text.
    static std::string Find(const std::map<std::string, std::string>& map, const std::string& key);
};

// The saved-tactics array of every card not deleted, in card order:
// [{"uid":"..","name":"..","tactics":".."},...]; the texts are JSON-escaped
// (quotes, backslashes and every control character), so any name reads back.
std::string WriteSavedTactics(const std::deque<TacticCard>& cards);
// The same array for plain (uid, name, tactics) records.
std::string WriteSavedTactics(const std::vector<const TacticsRecord*>& records);

// A legacy profile tactics text (integers in pairs, the second of each the
// condition's text id) as a tactics text of codes; an unpaired last integer
// and a text id not in the map add nothing.
std::string ConvertLegacyTactics(const std::string& legacy, const ConditionMaps& maps);

// The saved-tactics array of the legacy profile tactics, each with its uid,
// name and converted tactics text, in list order.
std::string MigratedTactics(const RecordList<TacticsRecord>& legacy, const ConditionMaps& maps);

// A load left the member without tactics: the legacy ones are migrated when
// the profile has some and has not migrated them before.
inline bool ShouldMigrate(size_t loaded, size_t legacy, bool migratedBefore)
{
    return loaded == 0 && legacy > 0 && !migratedBefore;
}

// The codes of the conditions joined with ",".
std::string JoinCodes(const std::vector<TacticCondition>& conditions);

// A uid for a new tactic from the Taiwan wall-clock seconds: `seconds`, or
// the next second no record of the list uses (committed or pending).
std::string FreeUid(const RecordList<TacticsRecord>& list, int64_t seconds);

// OK in the editor: stores the edit of the tactic `editedUid` (found by its
// committed uid, else by the pending uid of a tactic added in this edit mode)
// or, for an empty `editedUid`, adds a new record with the uid FreeUid gives.
// False when the edited tactic has no record any more.
bool StoreEdit(RecordList<TacticsRecord>& list, const std::string& editedUid, const std::string& name,
               const std::string& tactics, int64_t nowSeconds);

// Marks the record of `uid` (committed, else pending) deleted; false when none has it.
bool MarkDeleted(RecordList<TacticsRecord>& list, const std::string& uid);

// After a successful save: pending values become the committed ones, marked
// records go.
void CommitEdits(RecordList<TacticsRecord>& list);

// Leaving edit mode: new records go, every pending field is dropped.
void RevertEdits(RecordList<TacticsRecord>& list);

} // namespace tactic_texts
