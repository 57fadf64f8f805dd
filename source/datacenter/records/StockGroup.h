#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>
#include <vector>

class DataNode;

// One watch-list group of the member, with the edit state that the watch-list
// screens keep on it until the group is saved. Its list key is `id`.
class GameCenter::StockGroup : public RefCountable {
public:
    static constexpr int32_t kNoSort = -1;

    // "name", "id" and "sort"; a missing "name" or "id" reads as the empty
    // text, a missing or unreadable "sort" as 0. `symbols` is emptied, then every
    // "stockList" element is read as a Stock and its symbol appended (an
    // element without a symbol appends an empty one).
    void Parse(DataNode& node);
    // Drops the edit state: no mark, not deleted, nothing pending, and the
    // symbols count as loaded.
    void ResetEditState();
    // Whether the group differs from what was loaded: deleted, renamed, or
    // with a pending symbol list that is not the loaded one symbol for
    // symbol. Nothing pending is never modified.
    bool IsModified() const;
    const std::string& RecordKey() const { return id; }

    std::string id;
    std::string name;
    int32_t sort { kNoSort };
    std::vector<std::string> symbols;
    bool editMark { false };
    bool deleted { false };
    std::string pendingName; // empty: no new name
    std::vector<std::string> pendingSymbols; // empty: no edited list
    bool stocksLoaded { false };
};
