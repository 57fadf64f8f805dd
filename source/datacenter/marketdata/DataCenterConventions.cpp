#include "datacenter/marketdata/DataCenterConventions.h"

#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/RealtimeStockStore.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace datacenter {

namespace {

const std::string kNoText;
constexpr const char* kBearerHeader = "Authorization:Bearer ";
constexpr const char* kSubscriptionPrefix = "sub-";

} // namespace

bool DataSetPath(const char* set, const std::string& symbol, int32_t count, std::string& path)
{
    path = "api/data/";
    path += set;
    path += '/';
    path += UrlEncode(symbol, true);
    path += '/';
    path += std::to_string(count);
    return path.size() <= kDataSetPathLimit;
}

RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, bool get, size_t limit)
{
    if (center.dataToken.empty())
        return RefPtr<HTTPRequest>();
    std::string address = GetNydraReportApiBase();
    address += path;
    if (address.size() > limit)
        return RefPtr<HTTPRequest>();
    RefPtr<HTTPRequest> request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(address, get, false, false));
    request->headerText = kBearerHeader + center.dataToken;
    return request;
}

void ExpectRows(HTTPRequest& request, int32_t count, size_t cells)
{
    if (count > 0 && static_cast<size_t>(count) <= kMaxReplyRows)
        request.replyNodeLimit = JsonNodeCap(static_cast<size_t>(count), cells);
}

RefPtr<HTTPRequest> NewTaggedRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                                     int32_t extra, std::vector<std::string> carried, bool get, size_t limit)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, get, limit);
    if (!request)
        return request;
    request->tag = tag;
    request->userTexts = std::move(carried);
    request->userValue = extra;
    return request;
}

std::string Segment(const std::string& text)
{
    return UrlEncode(text, true);
}

bool Send(GameCenter& center, const RefPtr<HTTPRequest>& request, bool showBusy, GameCenter::ReplyHandler handler)
{
    center.SetReplyHandler(request.Get(), std::move(handler));
    return center.SendRequest(request.Get(), showBusy);
}

bool ReadReply(GameCenter& center, HTTPRequest* request, DataNode& root, int& code, bool service)
{
    return service ? center.ParseServiceReply(request, root, code) : center.ParseDataCenterReply(request, root, code);
}

std::string NormalisedReply(const HTTPRequest* request)
{
    const std::string_view text = request->ReplyText();
    if (!text.empty() && text.front() == '[')
        return "{\"data\":" + std::string(text) + "}";
    return std::string(text);
}

const std::string& CarriedText(const HTTPRequest* request, size_t k)
{
    return k < request->userTexts.size() ? request->userTexts[k] : kNoText;
}

void EndBusy(const HTTPRequest* request)
{
    CustomUIManager::Broadcast(UIMessageId::Busy, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(request)),
                               request->managerId);
}

std::string WriteCompactJson(const DataNode& root)
{
    std::string json;
    AppendJson(root, json, 0);
    return json;
}

void DispatchToStore(const HTTPRequest* request, int32_t destinationText, const std::string& body)
{
    GetRealtimeStockStore().Dispatch(kSubscriptionPrefix + CarriedText(request, 0), GetText(destinationText), body,
                                     request->managerId);
}

} // namespace datacenter
