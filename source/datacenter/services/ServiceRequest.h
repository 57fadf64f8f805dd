#pragma once

#include "datacenter/GameCenter.h"

#include <string>
#include <vector>

class DataNode;
class HTTPRequest;

// Helpers of the token-service requests (discipline, Voxa, bond strategy,
// lecturer), shared by their sources in this folder.
namespace service_request {

// A path segment or query value, percent-encoded (a space as "%20").
std::string Segment(const std::string& text);

// The request's carried text `index`, or the empty text.
const std::string& Carried(const HTTPRequest* request, size_t index);

// A JSON body {"symbols":[...]} written from `symbols`.
std::string SymbolsBody(const std::vector<std::string>& symbols);
// The symbols of a caller's array inside ("\"2330\",\"2317\""): false when
// the text is no list of texts and numbers (an empty list is no error).
bool ParseSymbolList(const std::string& inside, std::vector<std::string>& symbols);

// Posts (message, result, the request's extra unless `extra` is given, the
// request's manager).
void Post(HTTPRequest* request, int32_t message, int32_t result);
void Post(HTTPRequest* request, int32_t message, int32_t result, int64_t extra);
// The busy indicator off (361 with 0), for replies dropped without parsing.
void PostBusyOff(HTTPRequest* request);

} // namespace service_request
