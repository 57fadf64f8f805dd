/*
 * Finds offered stocks in the local table, formats them as picker rows, and copies the watch-list
 * groups out of the data center. StockRowText and RowTextCode are a pair: the first space ends the
 * code, so a code must not contain one.
 */
#include "screens/watchlist/StockPicking.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/KeyCodes.h"

namespace {

bool OfferedRecord(const BasePreset* record, const PresetFilterValue&)
{
    return IsOfferedStock(dynamic_cast<const StockPreset*>(record));
}

} // namespace

const StockPreset* TableStock(const std::string& code)
{
    return dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
}

bool IsOfferedStock(const StockPreset* stock)
{
    return stock && stock->IsListed >= 1 && stock->IsListed <= 3;
}

std::string StockRowText(const std::string& code, const std::string& name)
{
    return code + " " + name;
}

std::string RowTextCode(const std::string& text)
{
    // Text without a space comes back whole, since find then gives npos.
    return text.substr(0, text.find(' '));
}

std::vector<std::string> OfferedStockRows(const std::string& text)
{
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    // The first character decides: "23" matches numbers starting with 23, while other text matches
    // anywhere in a name.
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(OfferedRecord); record; record = table.Next()) {
        // The static cast holds because OfferedRecord lets only StockPreset records through.
        const auto* stock = static_cast<const StockPreset*>(record);
        const bool match = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                  : stock->Name.find(text) != std::string::npos;
        if (match)
            rows.push_back(StockRowText(stock->StockNo, stock->Name));
    }
    return rows;
}

int32_t SteppedRow(int32_t row, int32_t count, int32_t key)
{
    if (key == VKey::Down)
        return row < 0 || row >= count - 1 ? 0 : row + 1;
    // Both directions wrap: with 5 rows, Down from 4 or -1 gives 0, Up from 0 or -1 gives 4. A
    // count of 0 would give -1 for Up, so callers check for an empty list first.
    return row <= 0 || row >= count ? count - 1 : row - 1;
}

std::vector<GroupSnapshot> SnapshotGroups(GameCenter* center)
{
    std::vector<GroupSnapshot> groups;
    // The count and the records come from the same list.
    const size_t count = center ? center->watchlistGroups.Count() : 0;
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::StockGroup> record = center->watchlistGroups.At(i);
        if (!record)
            continue;
        GroupSnapshot group;
        {
            // The fields are copied together under the list's mutex; the newline removal then
            // works on the copy.
            RefMutexLock lock(center->watchlistGroups.mutex());
            group.name = record->name;
            group.id = record->id;
            group.sort = record->sort;
            group.codes = record->symbols;
        }
        RemoveChar(group.name, '\n');
        group.record = std::move(record);
        groups.push_back(std::move(group));
    }
    return groups;
}
