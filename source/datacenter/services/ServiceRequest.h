#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataCenterConventions.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/RecordList.h"

#include <string>
#include <vector>

class HTTPRequest;

// Helpers of the token-service requests (discipline, Voxa, bond strategy,
// lecturer), shared by their sources in this folder.
namespace service_request {

// A path segment or query value, percent-encoded (a space as "%20"); the
// request's carried text `index`, or the empty text; the busy indicator off
// (361 with 0), for replies dropped without parsing.
using datacenter::CarriedText;
using datacenter::EndBusy;
using datacenter::Segment;

// A JSON body {"symbols":[...]} written from `symbols`.
std::string SymbolsBody(const std::vector<std::string>& symbols);
// The symbols of a caller's array inside ("\"2330\",\"2317\""): false when
// the text is no list of texts and numbers (an empty list is no error).
bool ParseSymbolList(const std::string& inside, std::vector<std::string>& symbols);

// Posts (message, result, the request's extra unless `extra` is given, the
// request's manager).
void Post(HTTPRequest* request, int32_t message, int32_t result);
void Post(HTTPRequest* request, int32_t message, int32_t result, int64_t extra);
// The same for a periodic reply whose one reader (the stock list's rows)
// marks a redraw where the reply changed what it shows: the same figures
// again draw nothing.
void PostReadersMark(HTTPRequest* request, int32_t message, int32_t result);

// Appends `symbol` to a comma-separated list of symbols.
void AppendSymbol(std::string& symbols, const std::string& symbol);

using datacenter::KeyStillMatches;

// Adds one record per element named `name` of the tree, each read by
// `read(record, element)`, under the list's lock; RefillElements empties the
// list first.
template<typename T, typename Read>
void AddElements(RecordList<T>& list, DataNode& tree, const char* name, Read read)
{
    RefMutexLock lock(list.mutex());
    for (DataNode* e = tree.FindChild(name); e; e = tree.NextChild()) {
        auto* record = new T;
        read(*record, *e);
        list.Add(record);
    }
}

template<typename T, typename Read>
void RefillElements(RecordList<T>& list, DataNode& tree, const char* name, Read read)
{
    list.Clear();
    AddElements(list, tree, name, read);
}

// The reply of most token-service requests: the tree through the service
// parser, `fill(tree)` when that succeeded with code 0, then `message` with
// the code and the extra value 0.
template<typename Fill>
void OnServiceReply(GameCenter& center, HTTPRequest* request, int32_t message, Fill fill)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0)
        fill(tree);
    Post(request, message, code, 0);
}

} // namespace service_request
