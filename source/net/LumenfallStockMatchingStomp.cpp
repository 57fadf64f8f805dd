#include "net/LumenfallStockMatchingStomp.h"

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/FeedFields.h"
#include "net/RealtimeStockStore.h"
#include "net/StompFrame.h"

namespace {

constexpr int32_t kMatchingReplyText = 4103;
constexpr int32_t kMatchingRequestText = 4107;     // not 4104, whose subscribers get average volumes
constexpr int32_t kMatchingBodyText = 4105;        // (second, symbol)
constexpr int32_t kMatchingPagedBodyText = 4106;   // (second, symbol, from, count)
constexpr int32_t kSellBuyReplyText = 4111;
constexpr int32_t kSellBuyRequestText = 4112;
constexpr int32_t kSellBuyBodyText = 4113;         // (second, first)

void MatchingError(const WebSocketError& error)
{
    GetLumenfallStockMatchingStomp()->ResetAfterError();
    ReportFeedError("LumenfallStockMatchingStomp", FeedMessage::kMatchingError, error);
}

void SellBuyError(const WebSocketError& error)
{
    GetLumenfallStockSellBuyStomp()->ResetAfterError();
    ReportFeedError("LumenfallStockSellBuyStomp", FeedMessage::kSellBuyError, error);
}

// The "content" text of a reply body; false when there is none.
bool ContentOf(const std::string& body, std::string& content)
{
    DataNode root;
    if (!ParseCappedJson(body, root, JsonNodeCap(1, kFeedEnvelopeCells)))
        return false;
    DataNode* node = root.FindChild("content");
    if (!node)
        return false;
    content = node->value;
    return true;
}

} // namespace

LumenfallStockRequestStomp::LumenfallStockRequestStomp(int32_t replyDestinationText) : m_replyText(replyDestinationText)
{
    RefMutex::Create(m_lock);
}

LumenfallStockRequestStomp::~LumenfallStockRequestStomp()
{
    NydraStompClient::Close();
    RefMutex::Release(m_lock);
}

std::string LumenfallStockRequestStomp::Url() const { return GetLumenfallStockFeedUrl(); }

void LumenfallStockRequestStomp::ConnectWithToken() { SendConnect(GetDataCenterFeedToken()); }

void LumenfallStockRequestStomp::Close()
{
    NydraStompClient::Close();
    m_subscribed = false;
    m_holdOff = 0;
}

void LumenfallStockRequestStomp::ResetAfterError()
{
    ForgetDestinations();
    m_holdOff = 0;
    m_subscribed = false;
}

bool LumenfallStockRequestStomp::Subscribe(const std::string& symbol, std::string& id)
{
    if (symbol.empty() || EnsureConnected() != Connected || IsHoldingOff())
        return false;
    std::string subscriptionId = "sub-" + symbol;
    if (HasDestination(symbol)) {
        id = subscriptionId;
        return true;
    }
    m_destinations[symbol] = subscriptionId;
    SendSubscribe(subscriptionId, GetText(m_replyText));
    m_holdOff = kHoldOffSeconds;
    m_subscribed = true;
    return false;
}

bool LumenfallStockRequestStomp::SendRequest(const std::string& destination, const std::string& body)
{
    if (!ConnectionUsable())
        return false;
    SendFrame(StompFrame { "SEND", { "destination", destination }, body });
    m_holdOff = kHoldOffForReply;
    return true;
}

void LumenfallStockRequestStomp::OnMessage(const std::string& subscriptionId, const std::string& destination,
                                           const std::string& body)
{
    std::string reply = GetText(m_replyText);
    if (reply.empty() || destination != reply)
        return;
    m_holdOff = 0;
    std::string content;
    if (ContentOf(body, content))
        GetRealtimeStockStore().DispatchMessage(subscriptionId, destination, content);
}

void LumenfallStockRequestStomp::TickLocked(float seconds)
{
    RefMutexLock hold(m_lock);
    Tick(seconds);
}

void LumenfallStockRequestStomp::CloseLocked()
{
    RefMutexLock hold(m_lock);
    Close();
}

bool LumenfallStockRequestStomp::SubscribeLocked(const std::string& symbol, std::string& id)
{
    RefMutexLock hold(m_lock);
    return Subscribe(symbol, id);
}

LumenfallStockMatchingStomp::LumenfallStockMatchingStomp() : LumenfallStockRequestStomp(kMatchingReplyText)
{
    m_errorHandler = MatchingError;
}

bool LumenfallStockMatchingStomp::Send(const std::string& symbol, const std::string& second, int from, int count)
{
    RefMutexLock hold(m_lock);
    if (EnsureConnected() != Connected || IsHoldingOff() || symbol.empty())
        return false;
    std::string body = from >= 0 && count > 0 ? GetText(kMatchingPagedBodyText, second, symbol, from, count)
                                              : GetText(kMatchingBodyText, second, symbol);
    GetRealtimeStockStore().GetOrCreate(symbol);
    SendRequest(GetText(kMatchingRequestText), body);
    return true;
}

LumenfallStockSellBuyStomp::LumenfallStockSellBuyStomp() : LumenfallStockRequestStomp(kSellBuyReplyText)
{
    m_errorHandler = SellBuyError;
}

bool LumenfallStockSellBuyStomp::Send(const std::string& first, const std::string& second)
{
    RefMutexLock hold(m_lock);
    if (EnsureConnected() != Connected || IsHoldingOff())
        return false;
    SendRequest(GetText(kSellBuyRequestText), GetText(kSellBuyBodyText, second, first));
    return true;
}

LumenfallStockMatchingStomp* GetLumenfallStockMatchingStomp()
{
    static LumenfallStockMatchingStomp client;
    return &client;
}

LumenfallStockSellBuyStomp* GetLumenfallStockSellBuyStomp()
{
    static LumenfallStockSellBuyStomp client;
    return &client;
}
