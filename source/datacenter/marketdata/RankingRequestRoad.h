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

using datacenter::ReadReply;
using datacenter::Segment;
using datacenter::Send;

// A GET of the data-center base + `path` (segments already percent-encoded),
// with the bearer header, the tag and the extra value 0; null while the
// token is empty or when the address is longer than the address limit.
inline RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag)
{
    return datacenter::NewTaggedRequest(center, path, tag, 0);
}

} // namespace ranking_road
