#pragma once

#include "engine/tables/RecordList.h"
#include "screens/pageframe/DayBarSeries.h"

#include <string>
#include <unordered_map>

// Joins of the induction screens: a data-center list read once into a map by
// record key, so that a rebuild of daily bars looks each date up in constant
// time instead of walking the list per bar.
namespace induction_records {

// The records of a list by key (the first one of a key, as the list's find
// does), in one pass under the list's lock; none while the list holds
// another stock's rows.
template<typename T>
std::unordered_map<std::string, RefPtr<T>> ByKey(const RecordList<T>& list, const std::string& code)
{
    return day_series::KeyedBy(list, code);
}

template<typename T>
const T* Lookup(const std::unordered_map<std::string, RefPtr<T>>& map, const std::string& key)
{
    return day_series::Find(map, key);
}

// How many records a list holds for `code`: a list keyed to another stock
// counts as empty.
template<typename T>
size_t CountFor(const RecordList<T>& list, const std::string& code)
{
    RefMutexLock lock(list.mutex());
    return list.Key() == code ? list.Records().size() : 0;
}

// Whether a dated list holds its newest record first (the data center
// prepends reply rows); such a list is read from the end so that bars run
// oldest first.
template<typename T>
bool NewestFirst(const RecordList<T>& list)
{
    RefMutexLock lock(list.mutex());
    const auto& records = list.Records();
    return records.size() > 1 && records.front()->RecordKey() > records.back()->RecordKey();
}

} // namespace induction_records
