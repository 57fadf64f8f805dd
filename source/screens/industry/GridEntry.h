#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace industry {

// An entry of a page's grid of named codes: a broker branch, an ETF or a
// symbol.
struct GridEntry {
    std::string name;
    std::string code;
    bool selected { false };
};

// Entry `index` marked as the only one selected; returns it.
inline GridEntry& SelectOnlyEntry(std::vector<GridEntry>& entries, size_t index)
{
    for (GridEntry& entry : entries)
        entry.selected = false;
    GridEntry& entry = entries[index];
    entry.selected = true;
    return entry;
}

} // namespace industry
