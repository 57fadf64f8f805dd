#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>
#include <vector>

class StockPreset;

// What the watch-list dialogs that pick stocks and groups share: the stock
// table look-ups, the match list of a typed text and its stepping, and the
// groups as read from a data center. Main thread only.

// The stock table's record of `code`, or null.
const StockPreset* TableStock(const std::string& code);

// The stock table marks listed, over-the-counter and emerging stocks 1 to 3;
// the others (delisted, not yet listed) are never offered.
bool IsOfferedStock(const StockPreset* stock);

// "code name" of a stock, as the match lists and the stock rows show it.
std::string StockRowText(const std::string& code, const std::string& name);

// The part of a row text before its first blank: the code.
std::string RowTextCode(const std::string& text);

// The offered stocks matching a typed text, as row texts in table order: by
// code prefix when the text starts with a digit, else by a part of the name.
std::vector<std::string> OfferedStockRows(const std::string& text);

// The row Down or Up moves a list's selection to among `count` rows: from no
// row or the last, Down wraps to the first; from no row or the first, Up
// wraps to the last.
int32_t SteppedRow(int32_t row, int32_t count, int32_t key);

// One group of a data center's list, read under its lock.
struct GroupSnapshot {
    RefPtr<GameCenter::StockGroup> record;
    std::string name; // without line feeds
    std::string id;
    int32_t sort { 0 };
    std::vector<std::string> codes;
};

// The groups of `center` (none for null) in the list's order.
std::vector<GroupSnapshot> SnapshotGroups(GameCenter* center);
