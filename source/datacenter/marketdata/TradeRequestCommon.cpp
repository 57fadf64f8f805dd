#include "datacenter/marketdata/TradeRequestCommon.h"

#include "engine/documents/JsonWriter.h"
#include "engine/settings/ServiceConstants.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <utility>

namespace trades {

namespace {

constexpr const char* kBearerHeader = "Authorization:Bearer ";
// Marks a lone child (or an empty one) as an array for the JSON writer.
constexpr const char* kArrayMarker = "array";

const std::string kNoText;

} // namespace

RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                               std::vector<std::string> carried, size_t limit)
{
    if (center.dataToken.empty())
        return RefPtr<HTTPRequest>();
    std::string address = GetNydraReportApiBase();
    address += path;
    if (address.size() > limit)
        return RefPtr<HTTPRequest>();
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(address, true, false);
    request->headerText = kBearerHeader + center.dataToken;
    request->tag = tag;
    request->userTexts = std::move(carried);
    request->userValue = 0;
    return request;
}

std::string Segment(const std::string& text)
{
    return UrlEncode(text, true);
}

const std::string& Carried(const HTTPRequest* request, size_t k)
{
    return k < request->userTexts.size() ? request->userTexts[k] : kNoText;
}

void EndBusy(const HTTPRequest* request)
{
    CustomUIManager::Broadcast(UIMessageId::Busy, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(request)),
                               request->managerId);
}

std::string SymbolListBody(const std::vector<std::string>& symbols, const char* key)
{
    DataNode root;
    root.children.reserve(symbols.empty() ? 1 : symbols.size());
    if (symbols.empty()) {
        root.children.emplace_back();
        root.children.back().name = key;
    }
    for (const std::string& symbol : symbols) {
        root.children.emplace_back();
        root.children.back().name = key;
        root.children.back().value = symbol;
    }
    root.children.front().comment = kArrayMarker;
    std::string body;
    AppendJson(root, body, 0);
    return body;
}

std::string ObjectBody(const std::vector<std::pair<std::string, std::string>>& members)
{
    DataNode root;
    root.children.reserve(members.size());
    for (const auto& [name, value] : members) {
        root.children.emplace_back();
        root.children.back().name = name;
        root.children.back().value = value;
    }
    std::string body;
    AppendJson(root, body, 0);
    return body;
}

std::string NormalisedReply(const HTTPRequest* request)
{
    std::string_view text = request->ReplyText();
    if (text.empty())
        return "{\"data\":[]}";
    if (text.front() == '[')
        return "{\"data\":" + std::string(text) + "}";
    return std::string(text);
}

std::string EmbeddedReply(const HTTPRequest* request)
{
    std::string_view text = request->ReplyText();
    return text.empty() ? std::string("[]") : std::string(text);
}

} // namespace trades
