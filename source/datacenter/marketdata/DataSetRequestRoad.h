#pragma once

// What the data-set, broker, symbol-list, sector-list and holdings requests
// share on top of the data-center conventions.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace dataset_road {

// Which reply parser a request's reply goes through.
enum class Parser { DataCenter, Service };

using datacenter::Segment;
using datacenter::Send;

// "api/data/<set>/<symbol>/<count>", the symbol as one encoded segment (the
// address length is checked by NewRequest).
inline std::string DataSetPath(const char* set, const std::string& symbol, int32_t count)
{
    return std::string("api/data/") + set + "/" + Segment(symbol) + "/" + std::to_string(count);
}

// A request to the data-center base + `path` (segments already
// percent-encoded) with the bearer header, the tag and the extra value;
// null while the token is empty or when the address would be longer than
// `limit`.
inline RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                                      int32_t extra, bool get = true,
                                      size_t limit = datacenter::kAddressLimit)
{
    return datacenter::NewTaggedRequest(center, path, tag, extra, {}, get, limit);
}

// The reply through its parser; see datacenter::ReadReply.
inline bool ReadReply(GameCenter& center, HTTPRequest* request, Parser parser, DataNode& root, int& code)
{
    return datacenter::ReadReply(center, request, root, code, parser == Parser::Service);
}

// Children of `root` named `name`, in order, at most the reply-row limit.
template<typename Visit>
void ForEachNamed(DataNode& root, const char* name, Visit visit)
{
    size_t taken = 0;
    for (DataNode& child : root.children) {
        if (child.name != name)
            continue;
        if (taken++ == datacenter::kMaxReplyRows)
            break;
        visit(child);
    }
}

// Clears `list`, then under its lock sets the key (when given) and adds one
// record per child named `name`, each filled by `fill(record, child)`.
template<typename T, typename Fill>
void Refill(RecordList<T>& list, DataNode& root, const char* name, const std::string* key, Fill fill)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    if (key)
        list.SetKey(*key);
    ForEachNamed(root, name, [&](DataNode& child) {
        RefPtr<T> record = MakeRef<T>();
        fill(*record, child);
        list.Add(record.Detach());
    });
}

} // namespace dataset_road
