#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/RecordList.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every data-center request of the K-line, corporate and signal
// families shares: addresses, the bearer header, carried texts, the list-key
// check, refilling a list from the reply's rows and handing records to the
// realtime quote store as a feed message.
namespace datacenter {

// K-line and corporate paths are at most this long; longer is an error.
constexpr size_t kDataSetPathLimit = 62;
// Addresses formatted together with the base.
constexpr size_t kAddressLimit = 254;
// Rows taken from one reply; the rest of an oversized reply is dropped.
constexpr size_t kMaxReplyRows = 20000;

// Caps the nodes of the request's reply at `count` rows of `cells` cells,
// the cells its reader takes from a row, with room for as many again (see
// JsonNodeCap): a service may add cells at the end of its rows. A count that
// is not positive or above kMaxReplyRows keeps the default shape.
void ExpectRows(HTTPRequest& request, int32_t count, size_t cells);

// The to-feed flag as carried: "1" injects, "0" stores.
constexpr const char* kToFeed = "1";
constexpr const char* kToList = "0";

// base + "api/data/" + set + "/" + symbol + "/" + count, the symbol
// percent-encoded. False when the path is longer than kDataSetPathLimit.
bool DataSetPath(const char* set, const std::string& symbol, int32_t count, std::string& path);

// A request to base + path with the bearer header of the center's token,
// or nothing (false) without a token. `address` is base + path; false when
// it is longer than `limit`.
RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, bool get,
                               size_t limit = std::string::npos);

// NewRequest with the caller's tag, extra value and carried texts: the
// request every family of data-center requests sends, by default a GET
// refused when its address is longer than kAddressLimit.
RefPtr<HTTPRequest> NewTaggedRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                                     int32_t extra, std::vector<std::string> carried = {}, bool get = true,
                                     size_t limit = kAddressLimit);

// One path segment or query value, percent-encoded (a blank as "%20").
std::string Segment(const std::string& text);

// Sets the reply handler and sends; the request's reference is the caller's
// until this returns.
bool Send(GameCenter& center, const RefPtr<HTTPRequest>& request, bool showBusy, GameCenter::ReplyHandler handler);

// The reply through the data-center parser (or, with `service`, the service
// parser): 9049 (9045) for an empty body, which leaves every list, table and
// value as it was.
bool ReadReply(GameCenter& center, HTTPRequest* request, DataNode& root, int& code, bool service = false);

// The text of a reply that was read, as the screens read it back: a bare
// array becomes {"data":<array>}, anything else stays.
std::string NormalisedReply(const HTTPRequest* request);

// Carried text k, or the empty text.
const std::string& CarriedText(const HTTPRequest* request, size_t k);

// Message 361 with 0 and the request: its busy indicator ends.
void EndBusy(const HTTPRequest* request);

// The tree as JSON without white space.
std::string WriteCompactJson(const DataNode& root);

// RealtimeStockStore::Dispatch of the process-wide store: subscription id
// "sub-" + carried text 0, the display text `destinationText`, the body and
// the request's manager.
void DispatchToStore(const HTTPRequest* request, int32_t destinationText, const std::string& body);

// Whether the list's key still equals carried text `index` (the screen has
// not moved on to another stock). On a mismatch the busy indicator of the
// request ends (message 361 with 0) and the caller drops the reply.
template<typename T>
bool KeyStillMatches(const RecordList<T>& list, const HTTPRequest* request, size_t index = 0)
{
    bool same;
    {
        RefMutexLock lock(list.mutex());
        same = list.Key() == CarriedText(request, index);
    }
    if (!same)
        EndBusy(request);
    return same;
}
// The rows of a parsed reply: the children named "Data" (data sets) or
// "data" of the root, in order, at most kMaxReplyRows.
template<typename Visit>
void ForEachRow(DataNode& root, Visit visit)
{
    size_t taken = 0;
    for (DataNode& child : root.children) {
        if (child.name != "Data" && child.name != "data")
            continue;
        if (taken++ == kMaxReplyRows)
            break;
        visit(child);
    }
}

// Clears the list, then under its lock sets the key (when given) and adds
// one record per row, each parsed by `parse(record, row)`, before the first
// record (prepend) or after the last.
template<typename T, typename Parse>
void Refill(RecordList<T>& list, DataNode& root, const std::string* key, bool prepend, Parse parse)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    if (key)
        list.SetKey(*key);
    ForEachRow(root, [&](DataNode& row) {
        RefPtr<T> record = MakeRef<T>();
        parse(*record, row);
        if (prepend)
            list.Prepend(record.Detach());
        else
            list.Add(record.Detach());
    });
}

// Hands the rows to the quote store as if the feed had pushed them: each row
// parsed into a fresh record of a temporary prepend list, the list written
// as {"kbars":[...]} (every value a quoted text) and dispatched under
// "sub-" + carried text 0 on `destinationText` to the request's manager.
// The store receives only the text; no record leaves this function.
template<typename T, typename Parse>
void Inject(DataNode& root, const HTTPRequest* request, int32_t destinationText, Parse parse)
{
    std::string body;
    {
        RecordList<T> rows;
        Refill(rows, root, nullptr, true, parse);
        DataNode written;
        WriteRecords(rows, written);
        body = WriteCompactJson(written);
    }
    DispatchToStore(request, destinationText, body);
}
} // namespace datacenter
