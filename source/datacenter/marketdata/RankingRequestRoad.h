#pragma once

// What the sector, ranking, price-volume and up/down requests add to the
// data-center conventions: every one is a GET with the caller's tag and the
// extra value 0, whose reply runs on the data center that sent it.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace ranking_road {

// Records one reply may add to a list or bucket that has no limit of its
// own: an inflated reply cannot exhaust memory.
constexpr size_t kMaxRecords = 5000;

// A GET of the data-center base + `path` (segments already percent-encoded),
// with the bearer header, the tag and the extra value 0; null while the
// token is empty or when the address is longer than the address limit.
inline RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag)
{
    RefPtr<HTTPRequest> request = datacenter::NewRequest(center, path, true, datacenter::kAddressLimit);
    if (request) {
        request->tag = tag;
        request->userValue = 0;
    }
    return request;
}

// Sets the reply handler and sends; the request's reference is ours until
// this returns.
inline bool Send(GameCenter& center, const RefPtr<HTTPRequest>& request, bool showBusy,
                 GameCenter::ReplyHandler handler)
{
    center.SetReplyHandler(request.Get(), std::move(handler));
    return center.SendRequest(request.Get(), showBusy);
}

// The reply read by the data-center parser. True only when it parsed and
// brought a body: an empty body is a success (code 0) that carries nothing,
// so it leaves every list, table and value as it was.
inline bool ReadReply(GameCenter& center, HTTPRequest* request, DataNode& root, int& code)
{
    if (!center.ParseDataCenterReply(request, root, code))
        return false;
    const std::string_view body = request->ReplyText();
    return body.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// A path segment percent-encoded, blank as "%20".
inline std::string Segment(const std::string& text)
{
    return UrlEncode(text, true);
}

} // namespace ranking_road
