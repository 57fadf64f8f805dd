#pragma once

// The few steps every sector, ranking, price-volume and up/down request of
// the data-center API shares: building the GET with the bearer token, and
// reading its reply.
#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <string>

namespace ranking_road {

// Base and path together: longer addresses are refused, never cut.
constexpr size_t kMaxUrlLength = 254;
// Records one reply may add to one list: an inflated reply cannot exhaust
// memory.
constexpr size_t kMaxRecords = 5000;

// A GET of the data-center base + `path` with the bearer token, the tag and
// the extra value 0; null (nothing to send) while the token is empty or when
// the address is longer than kMaxUrlLength.
RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag);

// Sets the reply handler and sends; the request's reference is ours until
// this returns.
bool Send(GameCenter& center, const RefPtr<HTTPRequest>& request, bool showBusy, GameCenter::ReplyHandler handler);

// A path segment percent-encoded, blank as "%20".
std::string Segment(const std::string& text);

} // namespace ranking_road
