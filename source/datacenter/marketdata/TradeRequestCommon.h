#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/RecordList.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the trade-detail, minute-bar, news, calendar and symbol-list requests
// share: their addresses, bearer header, carried texts, symbol-list bodies
// and the walk over a reply's elements.
namespace trades {

// Addresses formatted together with the base are at most this long; a
// longer one is refused, never cut.
constexpr size_t kAddressLimit = 254;
// Elements taken from one reply; the rest of an oversized reply is dropped.
constexpr size_t kMaxReplyElements = 20000;

// The to-feed flag as carried: exactly "0" stores, anything else injects.
constexpr const char* kToList = "0";
constexpr const char* kToFeed = "1";

// A GET (or, with a JSON body, a POST) to the data-center base + `path`
// with the bearer header, the tag, the carried texts and extra value 0; or
// nothing without a token, or when base + path is longer than `limit`.
RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                               std::vector<std::string> carried, size_t limit = std::string::npos);

// A path segment or query value, percent-encoded.
std::string Segment(const std::string& text);

// Carried text k, or the empty text.
const std::string& Carried(const HTTPRequest* request, size_t k);

// Message 361 with 0 and the request: its busy indicator ends.
void EndBusy(const HTTPRequest* request);

// {"<key>":[...]} written by the JSON writer from the symbols, compact.
std::string SymbolListBody(const std::vector<std::string>& symbols, const char* key = "symbols");
// A JSON object of text members in the given order, written by the writer.
std::string ObjectBody(const std::vector<std::pair<std::string, std::string>>& members);

// The reply text as the screens read it back: an empty reply becomes
// {"data":[]}, a bare array {"data":<array>}, anything else stays.
std::string NormalisedReply(const HTTPRequest* request);

// The reply text, or "[]" for an empty reply, for a body that embeds it.
std::string EmbeddedReply(const HTTPRequest* request);

// Calls visit(element) for each child of the root named "data" or "Data",
// in order, at most kMaxReplyElements.
template<typename Visit>
void ForEachElement(DataNode& root, Visit visit)
{
    size_t taken = 0;
    for (DataNode& child : root.children) {
        if (child.name != "data" && child.name != "Data")
            continue;
        if (taken++ == kMaxReplyElements)
            break;
        visit(child);
    }
}

// Clears the list, then under its lock sets the key (when given) and adds
// one record per element, parsed by parse(record, element), after the last
// record or (prepend) before the first. The lock is held from just after the
// clear through the last add.
template<typename T, typename Parse>
void Refill(RecordList<T>& list, DataNode& root, const std::string* key, bool prepend, Parse parse)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    if (key)
        list.key = *key;
    ForEachElement(root, [&](DataNode& element) {
        RefPtr<T> record = MakeRef<T>();
        parse(*record, element);
        if (prepend)
            list.Prepend(record.Detach());
        else
            list.Add(record.Detach());
    });
}

} // namespace trades
