// The token services' bearer tokens and the common request of a token
// service: both shared by the discipline, Voxa, bond-strategy and lecturer
// requests.
#include "datacenter/services/ServiceRequest.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"
#include "ui/CustomUIManager.h"

#include <cstdint>

namespace {

// Where each token service lives and what it presents: base, application id
// and secret come from the settings, read at each request.
struct TokenService {
    const char* (*base)();
    const char* (*appId)();
    const char* (*appSecret)();
    int32_t message;
};

const TokenService kTokenServices[GameCenter::kServiceTokenKinds] = {
    { GetSetharyApiBase, GetSetharyAppId, GetSetharyAppSecret, GameCenter::kDisciplineTokenMessage },
    { GetVoxaApiBase, GetVoxaAppId, GetVoxaAppSecret, GameCenter::kVoxaTokenMessage },
    { GetMarlowenApiBase, GetMarlowenAppId, GetMarlowenAppSecret, GameCenter::kBondStrategyTokenMessage },
    { GetPelmoroApiBase, GetPelmoroAppId, GetPelmoroAppSecret, GameCenter::kLecturerTokenMessage },
};

bool ValidKind(GameCenter::ServiceTokenKind kind)
{
    return kind >= 0 && kind < GameCenter::kServiceTokenKinds;
}

} // namespace

namespace service_request {

void AppendSymbol(std::string& symbols, const std::string& symbol)
{
    if (!symbols.empty())
        symbols += ",";
    symbols += symbol;
}

std::string SymbolsBody(const std::vector<std::string>& symbols)
{
    std::string body = "{\"symbols\":[";
    for (size_t i = 0; i < symbols.size(); ++i)
        body += (i ? ",\"" : "\"") + JsonEscape(symbols[i]) + "\"";
    return body + "]}";
}

bool ParseSymbolList(const std::string& inside, std::vector<std::string>& symbols)
{
    DataNode root;
    if (!ParseCappedJson("{\"symbols\":[" + inside + "]}", root, GameCenter::ReplyNodeLimit(nullptr)))
        return false;
    // Only plain elements of the one array: a text that closed the array
    // early would have added members of its own.
    std::vector<std::string> found;
    for (const DataNode& child : root.children) {
        if (child.name != "symbols" || !child.children.empty() || child.value.empty())
            return false;
        found.push_back(child.value);
    }
    symbols.swap(found);
    return true;
}

void Post(HTTPRequest* request, int32_t message, int32_t result, int64_t extra)
{
    CustomUIManager::Broadcast(message, result, extra, request->managerId);
}

void Post(HTTPRequest* request, int32_t message, int32_t result)
{
    Post(request, message, result, request->userValue < 0 ? 0 : request->userValue);
}

void PostReadersMark(HTTPRequest* request, int32_t message, int32_t result)
{
    UIMessage reply;
    reply.id = message;
    reply.p1 = result;
    reply.handlersMarkRedraw = true;
    CustomUIManager::BroadcastMessage(reply, request->managerId);
}

} // namespace service_request

using namespace service_request;

std::string& GameCenter::ServiceToken(ServiceTokenKind kind)
{
    switch (kind) {
    case VoxaService:
        return voxaToken;
    case BondStrategyService:
        return bondStrategyToken;
    case LecturerService:
        return lecturerToken;
    case DisciplineService:
    default:
        return disciplineToken;
    }
}

bool GameCenter::IsServiceTokenPending(ServiceTokenKind kind) const
{
    return ValidKind(kind) && serviceTokenOut[kind];
}

bool GameCenter::RequestServiceToken(ServiceTokenKind kind, const std::string& tag)
{
    if (!ValidKind(kind))
        return false;
    const TokenService& service = kTokenServices[kind];
    RefPtr<HTTPRequest> request = RefPtr<HTTPRequest>::Adopt(
        new HTTPRequest(std::string(service.base()) + "auth", false, false));
    request->method = HTTPRequest::Post;
    request->tag = tag;
    AddPlainField(request.Get(), "appId", service.appId());
    AddPlainField(request.Get(), "appSecret", service.appSecret());
    SetReplyHandler(request.Get(), [kind](GameCenter& center, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (center.ParseServiceReply(reply, tree, code) && code == 0) {
            if (const DataNode* token = tree.FindChild("token")) {
                if (IsHeaderSafe(token->value))
                    center.ServiceToken(kind) = token->value;
                else
                    code = ResultServiceNotJson; // unusable: the old token stays
            }
        }
        // This service's request is answered; the others' stay out.
        center.serviceTokenOut[kind] = false;
        center.UpdateServiceTokenPending();
        Post(reply, kTokenServices[kind].message, code, 0);
    });
    serviceTokenOut[kind] = true;
    serviceTokenPending = true;
    const bool sent = SendRequest(request.Get(), true);
    if (!sent) {
        // A refused request gets no reply that would clear its flag.
        serviceTokenOut[kind] = false;
        UpdateServiceTokenPending();
    }
    return sent;
}

void GameCenter::UpdateServiceTokenPending()
{
    serviceTokenPending = false;
    for (bool out : serviceTokenOut)
        serviceTokenPending = serviceTokenPending || out;
}

bool GameCenter::RequestDisciplineToken(const std::string& tag)
{
    return RequestServiceToken(DisciplineService, tag);
}

bool GameCenter::RequestVoxaToken(const std::string& tag)
{
    return RequestServiceToken(VoxaService, tag);
}

bool GameCenter::RequestBondStrategyToken(const std::string& tag)
{
    return RequestServiceToken(BondStrategyService, tag);
}

bool GameCenter::SendServiceRequest(ServiceTokenKind kind, const std::string& path, const std::string& tag,
                                    bool showBusy, const std::vector<std::string>& carried, int32_t extra,
                                    const std::string* jsonBody, ServiceReplyFunction onReply)
{
    if (!ValidKind(kind) || ServiceToken(kind).empty())
        return false;
    RefPtr<HTTPRequest> request = RefPtr<HTTPRequest>::Adopt(
        new HTTPRequest(std::string(kTokenServices[kind].base()) + path, false, false));
    request->method = HTTPRequest::Post;
    request->headerText = "Authorization:Bearer " + ServiceToken(kind);
    request->tag = tag;
    request->userTexts = carried;
    request->userValue = extra;
    if (jsonBody)
        request->SetJsonBody(*jsonBody);
    SetReplyHandler(request.Get(), onReply);
    return SendRequest(request.Get(), showBusy);
}
