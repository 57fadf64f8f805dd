#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "engine/core/RefCountable.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DataNode;

// What the start-up, trading-day and broker requests share: the data-center
// GET with its bearer header. Server texts bound for the local tables go
// through PresetTableText (engine/tables/PresetDB.h).
namespace startup {

// A GET of the data-center base followed by `path` (whose segments the caller
// has percent-encoded), with "Authorization:Bearer " and the token, the tag
// and `extra` as the message's second value. Null without a token or when the
// address is longer than datacenter::kAddressLimit (refused, never cut):
// nothing may go out then.
RefPtr<HTTPRequest> NewDataCenterGet(const GameCenter& center, const std::string& path, const std::string& tag,
                                     int32_t extra);

// The reply through the data-center parser (or, with `service`, the service
// parser).
using datacenter::ReadReply;

// One path segment, percent-encoded.
using datacenter::Segment;

// The children named `name`, in order.
template<typename Fn>
void ForEachNamed(DataNode& node, const std::string& name, Fn fn);

// Sends NewDataCenterGet(path, tag, 0); its reply, when ReadReply reads it,
// goes to `read(center, tree)`, and is otherwise dropped. False when nothing
// went out.
template<typename Read>
bool SendWholeGet(GameCenter& center, const std::string& path, const std::string& tag, bool showBusy, Read read);

} // namespace startup

#include "engine/documents/DataNode.h"

template<typename Fn>
void startup::ForEachNamed(DataNode& node, const std::string& name, Fn fn)
{
    for (DataNode& child : node.children) {
        if (child.name == name)
            fn(child);
    }
}

template<typename Read>
bool startup::SendWholeGet(GameCenter& center, const std::string& path, const std::string& tag, bool showBusy,
                           Read read)
{
    RefPtr<HTTPRequest> request = NewDataCenterGet(center, path, tag, 0);
    if (!request)
        return false;
    return datacenter::Send(center, request, showBusy, [read](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (ReadReply(c, reply, tree, code))
            read(c, tree);
    });
}
