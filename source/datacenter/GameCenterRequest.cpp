// The request road: sending a request and the seven reply parsers.
#include "datacenter/GameCenter.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/TextParse.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/UrlHost.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The busy message's second value: the request's identity, never dereferenced.
int64_t RequestIdentity(const HTTPRequest* request)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(request));
}

// The reply's text, at most the request's node cap.
bool Parse(const std::string& text, DataNode& out, const HTTPRequest* request)
{
    return ParseCappedJson(text, out, GameCenter::ReplyNodeLimit(request));
}

// "<name>":<body> as one object: the way a bare array or value is read.
bool ParseWrapped(const char* name, std::string_view body, DataNode& out, const HTTPRequest* request)
{
    std::string text;
    text.reserve(body.size() + 16);
    text.append("{\"").append(name).append("\":").append(body).append("}");
    return Parse(text, out, request);
}

// Bodies of the token services and the data-center API: a bare array
// becomes "data".
bool ParseDataBody(std::string_view body, DataNode& out, const HTTPRequest* request)
{
    if (body.front() == '[')
        return ParseWrapped("data", body, out, request);
    return Parse(std::string(body), out, request);
}

// A reply that is one JSON string: unescaped, then its quotes cut off.
bool Unquote(std::string_view body, std::string& text)
{
    text = JsonUnescape(body);
    if (text.size() < 2)
        return false;
    text = text.substr(1, text.size() - 2);
    return true;
}

bool IsNotice(int code)
{
    return code == GameCenter::ResultNotice || code == GameCenter::ResultNoticeOther;
}

} // namespace

GameCenter::PlatformHooks& GameCenter::Platform()
{
    static PlatformHooks hooks;
    return hooks;
}

bool GameCenter::IsNetworkReachable()
{
    const PlatformHooks& hooks = Platform();
    return !hooks.isNetworkReachable || hooks.isNetworkReachable();
}

bool GameCenter::IsEnvelopeTransport(const std::string& url)
{
    // Judged on the scheme and host curl will use, not on the text: user
    // information ("http://127.0.0.1:80@example.com/") or a trailing dot must
    // not pass for this machine.
    const std::string scheme = UrlScheme(url);
    if (scheme == "https")
        return true;
    return scheme == "http" && IsLoopbackHost(CanonicalUrlHost(url));
}

bool GameCenter::SendRequest(HTTPRequest* request, bool showBusy)
{
    if (!request || !sender)
        return false;
    std::string txid;
    if (request->GetField(kTxidField, txid) && !IsEnvelopeTransport(request->url)) {
        std::fprintf(stderr, "GameCenter: %s refused: the member envelope needs HTTPS\n", txid.c_str());
        return false;
    }
    // The manager is stamped before the start: a transfer that cannot begin
    // finishes inside Start, and its reply must already know where to go.
    // A refused request is in flight already and keeps its own stamp.
    const int32_t previousManager = request->managerId;
    RefPtr<RefCountable> previousContext = request->context;
    request->context = RefPtr<RefCountable>(context);
    request->managerId = CurrentManagerId();
    if (!sender->Start(request)) {
        request->managerId = previousManager;
        request->context = previousContext;
        return false;
    }
    // A request finished inside Start has had its 361 (0) already; turning
    // the indicator on now would leave it on.
    if (showBusy && sender->IndexOf(request) >= 0)
        CustomUIManager::Broadcast(UIMessageId::Busy, 1, RequestIdentity(request), request->managerId);
    return true;
}

void GameCenter::SetReplyHandler(HTTPRequest* request, ReplyHandler handler)
{
    std::weak_ptr<int> alive = m_lifetime;
    request->SetCompletionCallback([this, alive, handler = std::move(handler)](HTTPRequest* finished) {
        if (alive.expired())
            return;
        handler(*this, finished);
    });
}

int32_t GameCenter::CurrentManagerId()
{
    auto* manager = dynamic_cast<CustomUIManager*>(UIManager::Current());
    return manager ? manager->Id() : -1;
}

bool GameCenter::IsHeaderSafe(const std::string& token)
{
    return ::IsHeaderSafe(token);
}

void GameCenter::PostReply(int32_t messageId, int32_t code, const HTTPRequest* request)
{
    PostReply(messageId, code, request, request->managerId);
}

namespace {

// The center whose shared symbol list a reply rewrote since the last reply
// was posted (frame thread).
const GameCenter* g_symbolListRewritten = nullptr;

} // namespace

std::string& GameCenter::RewriteSymbolList()
{
    stockListSymbols.clear();
    g_symbolListRewritten = this;
    return stockListSymbols;
}

const std::string& GameCenter::SymbolsOf(const UIMessage& message) const
{
    return message.text ? *message.text : stockListSymbols;
}

void GameCenter::ForgetSymbolListRewrite(const GameCenter* center)
{
    if (g_symbolListRewritten == center)
        g_symbolListRewritten = nullptr;
}

namespace {

void Post(int32_t messageId, int32_t code, const HTTPRequest* request, int32_t managerId, bool readersMark)
{
    UIMessage message;
    message.id = messageId;
    message.p1 = code;
    message.p2 = request->userValue;
    message.handlersMarkRedraw = readersMark;
    if (g_symbolListRewritten) {
        message.text = std::make_shared<const std::string>(g_symbolListRewritten->stockListSymbols);
        g_symbolListRewritten = nullptr;
    }
    CustomUIManager::BroadcastMessage(message, managerId);
}

} // namespace

void GameCenter::PostReply(int32_t messageId, int32_t code, const HTTPRequest* request, int32_t managerId)
{
    Post(messageId, code, request, managerId, false);
}

void GameCenter::PostReplyReadersMark(int32_t messageId, int32_t code, const HTTPRequest* request)
{
    Post(messageId, code, request, request->managerId, true);
}

size_t GameCenter::ReplyNodeLimit(const HTTPRequest* request)
{
    if (request && request->replyNodeLimit)
        return request->replyNodeLimit;
    return JsonNodeCap(kDefaultReplyRows, kDefaultReplyCells);
}

bool GameCenter::IsEmptyReply(const HTTPRequest* request)
{
    return request->ReplyText().find_first_not_of(" \t\r\n") == std::string_view::npos;
}

int32_t GameCenter::RefusedCode(const HTTPRequest* request)
{
    // A server that answered but is not who it says: told apart from a
    // transfer that failed, whatever the parser.
    switch (request->refusal) {
    case HTTPRequest::CertificateRefused: return ResultCertificateRefused;
    case HTTPRequest::PinRefused: return ResultPinRefused;
    default: return 0;
    }
}

bool GameCenter::ReplyFailed(HTTPRequest* request, int failedCode, int unreadableCode, int& code)
{
    CustomUIManager::Broadcast(UIMessageId::Busy, 0, RequestIdentity(request), request->managerId);
    if (request->status == HTTPRequest::Done) {
        if (!IsEmptyReply(request))
            return false;
        code = unreadableCode;
    } else if (RefusedCode(request) != 0) {
        code = RefusedCode(request);
    } else if (!IsNetworkReachable()) {
        code = ResultOffline;
    } else if (request->code >= kFirstPassedStatus && request->code <= kLastPassedStatus) {
        code = request->code;
    } else {
        code = failedCode;
    }
    return true;
}

bool GameCenter::ReadResult(DataNode& tree, int absentResult, bool keepMessage, bool notices, int& code)
{
    int32_t result = absentResult;
    if (DataNode* node = tree.FindChild("result"); node && !node->value.empty())
        ParseIntPrefix(node->value, result);
    if (DataNode* node = tree.FindChild("message"))
        serverMessage = node->value;
    else if (!keepMessage)
        serverMessage.clear();
    code = result;
    if (result == ResultOk)
        return true;
    if (notices && IsNotice(result))
        CustomUIManager::BroadcastText(UIMessageId::ServerNotice, serverMessage, 0, -1);
    return false;
}

bool GameCenter::ParseResultReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultTransferFailed, ResultUnreadable, code))
        return false;
    std::string_view body = request->ReplyText();
    if (!(body.front() == '[' ? ParseWrapped("Data", body, out, request) : Parse(std::string(body), out, request))) {
        code = ResultUnreadable;
        return false;
    }
    // No "result": success. No "message": the last one stands.
    return ReadResult(out, ResultOk, true, true, code);
}

bool GameCenter::ParseEncryptedReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultTransferFailed, ResultUnreadable, code))
        return false;
    DataNode envelope;
    const DataNode* data = nullptr;
    if (Parse(std::string(request->ReplyText()), envelope, request))
        data = envelope.FindChild("response_data");
    if (!data || !DecryptReplyPayload(request, data->value, out, true)) {
        code = ResultUnreadable;
        return false;
    }
    return ReadResult(out, -1, false, true, code);
}

bool GameCenter::ParseQuotedResultReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultTransferFailed, ResultUnreadable, code))
        return false;
    std::string text;
    if (!Unquote(request->ReplyText(), text) || !Parse(text, out, request)) {
        code = ResultUnreadable;
        return false;
    }
    return ReadResult(out, -1, false, true, code);
}

bool GameCenter::ParseServiceReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultServiceFailed, ResultServiceNotJson, code))
        return false;
    if (!ParseDataBody(request->ReplyText(), out, request)) {
        code = ResultServiceNotJson;
        return false;
    }
    code = ResultOk;
    return true;
}

bool GameCenter::ParseDataCenterReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultDataCenterFailed, ResultDataCenterNotJson, code))
        return false;
    if (!ParseDataBody(request->ReplyText(), out, request)) {
        code = ResultDataCenterNotJson;
        return false;
    }
    code = ResultOk;
    return true;
}

bool GameCenter::ParseWrappedReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultTransferFailed, ResultUnreadable, code))
        return false;
    if (!ParseWrapped("data", request->ReplyText(), out, request)) {
        code = ResultUnreadable;
        return false;
    }
    code = ResultOk;
    return true;
}

bool GameCenter::ParsePlainResultReply(HTTPRequest* request, DataNode& out, int& code)
{
    if (ReplyFailed(request, ResultTransferFailed, ResultUnreadable, code))
        return false;
    std::string_view body = request->ReplyText();
    std::string text;
    bool readable = true;
    if (body.front() == '"')
        readable = Unquote(body, text);
    else
        text = std::string(body);
    DataNode envelope;
    DataNode* data = nullptr;
    if (readable && Parse(text, envelope, request))
        data = envelope.FindChild("response_data");
    bool parsed = false;
    if (data && !data->children.empty()) {
        // Sent as an object rather than as a JSON text: already read.
        out.children = std::move(data->children);
        parsed = true;
    } else if (data) {
        parsed = DecryptReplyPayload(request, data->value, out, false);
    }
    if (!parsed) {
        code = ResultUnreadable;
        return false;
    }
    if (ReadResult(out, -1, false, false, code))
        return true;
    if (code == ResultPartner911)
        code = ResultPartner911Code;
    return false;
}
