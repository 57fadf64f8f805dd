#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/RecordList.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the trade-detail, minute-bar, news, calendar and symbol-list requests
// add to the data-center conventions: requests with their tag and carried
// texts, and the bodies written from values.
namespace trades {

using datacenter::CarriedText;
using datacenter::EndBusy;
using datacenter::ForEachRow;
using datacenter::kAddressLimit;
using datacenter::kToFeed;
using datacenter::kToList;
using datacenter::NormalisedReply;
using datacenter::Refill;
using datacenter::Segment;

// A GET (or, once a JSON body is set, a POST) to the data-center base +
// `path` with the bearer header, the tag, the carried texts and extra
// value 0; nothing without a token, or when base + path is longer than
// `limit` (never cut).
RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                               std::vector<std::string> carried, size_t limit = std::string::npos);

// {"<key>":[...]} written by the JSON writer from the symbols.
std::string SymbolListBody(const std::vector<std::string>& symbols, const char* key = "symbols");
// A JSON object of text members in the given order, written by the writer.
std::string ObjectBody(const std::vector<std::pair<std::string, std::string>>& members);

} // namespace trades
