#pragma once

#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <string>
#include <unordered_map>
#include <vector>

// Record lists as the report builders walk them: every record taken once
// under the list's lock and held by a reference for the life of the view.
namespace report_records {

// The records of a list by label, first occurrence kept.
template<typename T>
struct LabelIndex {
    explicit LabelIndex(const RecordList<T>& list)
    {
        const size_t n = list.Count();
        records.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (RefPtr<T> r = list.At(i)) {
                byLabel.emplace(r->RecordKey(), records.size());
                records.push_back(r);
            }
    }
    const T* Find(const std::string& label) const
    {
        auto it = byLabel.find(label);
        return it == byLabel.end() ? nullptr : records[it->second].Get();
    }
    std::vector<RefPtr<T>> records;
    std::unordered_map<std::string, size_t> byLabel;
};

// The records of a list by index; an index the list no longer holds stays
// null, so walks skip it with the row it would give.
template<typename T>
std::vector<RefPtr<T>> Snapshot(const RecordList<T>& list)
{
    const size_t n = list.Count();
    std::vector<RefPtr<T>> records(n);
    for (size_t i = 0; i < n; ++i)
        records[i] = list.At(i);
    return records;
}

} // namespace report_records
