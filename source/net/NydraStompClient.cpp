#include "net/NydraStompClient.h"

#include "engine/core/TaskScheduler.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/StompFrame.h"
#include "net/UIBroadcast.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kOfflineText = 9039;
constexpr int kHeartBeatDivisor = 2000; // milliseconds to half-intervals in seconds

// Message 28 goes out once each time the network is found gone, not on every
// attempt of every client while it stays gone.
std::atomic<bool> g_offlineAnnounced { false };

void ParseHeartBeat(const std::string& value, int& first, int& second)
{
    first = second = 0;
    if (value.empty())
        return;
    size_t comma = value.find(',');
    first = std::atoi(value.substr(0, comma).c_str()) / kHeartBeatDivisor;
    if (comma != std::string::npos)
        second = std::atoi(value.c_str() + comma + 1) / kHeartBeatDivisor;
}

} // namespace

void ReportFeedError(const char* className, int message, const WebSocketError& error)
{
    std::fprintf(stderr, "%s: error %d (%s)\n", className, error.code, error.text.c_str());
    BroadcastUIValue(message, 0, 0, -1);
}

void ConnectTicket::Deliver(std::unique_ptr<WsClient::WebSocket> connection)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_client)
        m_client->AcceptConnection(std::move(connection));
    m_client = nullptr;
}

void ConnectTicket::Cut()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_client = nullptr;
}

ConnectTask::ConnectTask(RefPtr<ConnectTicket> ticket, std::string url)
    : AsyncTask(AsyncTaskOptions { 1, 0, true })
    , m_ticket(std::move(ticket))
    , m_url(std::move(url))
{
}

bool ConnectTask::Run()
{
    // The blocking part runs without the client: a client closed meanwhile
    // only cuts the ticket, and the connection is then dropped unused.
    m_ticket->Deliver(WsClient::FromUrl(m_url, ""));
    return false;
}

NydraStompClient::NydraStompClient() = default;

NydraStompClient::~NydraStompClient() { NydraStompClient::Close(); }

int NydraStompClient::Open()
{
    AcceptConnection(WsClient::FromUrl(Url(), ""));
    return GetState();
}

void NydraStompClient::AcceptConnection(std::unique_ptr<WsClient::WebSocket> connection)
{
    bool opened = connection != nullptr;
    m_connection = std::move(connection);
    m_state.store(opened ? Opened : Idle, std::memory_order_release);
}

WsClient::WebSocket* NydraStompClient::Connection() const
{
    if (GetState() == Connecting)
        return nullptr;
    return m_connection.get();
}

bool NydraStompClient::ConnectionUsable() const
{
    WsClient::WebSocket* connection = Connection();
    return connection && connection->GetReadyState() != WsClient::WebSocket::Closed;
}

void NydraStompClient::DropConnection()
{
    // Cut first: a connect still running hands its connection to nobody.
    if (m_ticket) {
        m_ticket->Cut();
        m_ticket = nullptr;
    }
    if (m_connection) {
        if (m_connection->GetReadyState() != WsClient::WebSocket::Closed)
            m_connection->Close();
        m_connection.reset();
    }
    m_liveIds.clear();
    m_waitingForConnected = 0;
    m_failed = false;
    m_state.store(Idle, std::memory_order_release);
}

void NydraStompClient::Close()
{
    m_destinations.clear();
    DropConnection();
}

void NydraStompClient::OnMessage(const std::string&, const std::string&, const std::string&) { }

bool NydraStompClient::Subscribe(const std::string&, std::string&) { return false; }

int NydraStompClient::EnsureConnected()
{
    if (!IsNetworkReachable()) {
        if (!g_offlineAnnounced.exchange(true))
            BroadcastUIText(FeedMessage::kOffline, GetText(kOfflineText), 0, -1);
        return Idle;
    }
    g_offlineAnnounced.store(false);
    int state = GetState();
    if (state == Opened) {
        ConnectWithToken();
    } else if (state == Idle) {
        TaskScheduler* scheduler = GetFeedScheduler();
        if (!scheduler)
            return Idle;
        m_ticket = MakeRef<ConnectTicket>(this);
        // The scheduler takes over the creator's reference (auto-release).
        ConnectTask* task = new ConnectTask(m_ticket, Url());
        m_state.store(Connecting, std::memory_order_release);
        if (!task->Schedule(scheduler)) {
            task->Release();
            m_ticket->Cut();
            m_ticket = nullptr;
            m_state.store(Idle, std::memory_order_release);
        }
    }
    return GetState();
}

void NydraStompClient::SendConnect(const std::string& token)
{
    if (GetState() != Opened)
        return;
    if (!m_connection) {
        m_state.store(Idle, std::memory_order_release);
        return;
    }
    m_ticket = nullptr;
    m_state.store(ConnectSent, std::memory_order_release);
    m_waitingForConnected = 0;
    StompFrame connect { "CONNECT", { "accept-version", "1.1,1.0" }, "" };
    if (!token.empty())
        connect.AddHeader("Bearer", token);
    SendFrame(connect);
}

void NydraStompClient::OnConnected(int pingInterval, int secondValue)
{
    m_state.store(Connected, std::memory_order_release);
    m_pingInterval = pingInterval;
    m_secondValue = secondValue;
    if (m_pingInterval > 0)
        m_pingCountdown = static_cast<float>(m_pingInterval);
}

void NydraStompClient::OnPong()
{
    if (m_pingInterval > 0)
        m_pingCountdown = static_cast<float>(m_pingInterval);
}

void NydraStompClient::ResetHeartBeat()
{
    m_pingInterval = 0;
    m_secondValue = 0;
    m_pingCountdown = 0;
}

void NydraStompClient::SendFrame(const StompFrame& frame)
{
    if (ConnectionUsable())
        m_connection->Send(EncodeStompFrame(frame));
}

bool NydraStompClient::SendSubscribe(const std::string& id, const std::string& destination)
{
    // A broker ends the connection on a second SUBSCRIBE with a live id, and
    // an empty id cannot be told apart from another.
    if (id.empty() || !ConnectionUsable() || m_liveIds.count(id))
        return false;
    SendFrame(StompFrame { "SUBSCRIBE", { "id", id, "destination", destination }, "" });
    m_liveIds.insert(id);
    m_holdOff = kHoldOffSeconds;
    return true;
}

bool NydraStompClient::SendUnsubscribe(const std::string& id)
{
    if (id.empty() || !ConnectionUsable() || !m_liveIds.erase(id))
        return false;
    SendFrame(StompFrame { "UNSUBSCRIBE", { "id", id }, "" });
    return true;
}

void NydraStompClient::Unsubscribe(const std::string& key)
{
    auto found = m_destinations.find(key);
    if (found == m_destinations.end())
        return;
    SendUnsubscribe(found->second);
    m_destinations.erase(found);
}

void NydraStompClient::ReportFailure(int code, const std::string& text)
{
    if (m_errorHandler)
        m_errorHandler(WebSocketError { code, text });
}

void NydraStompClient::Tick(float seconds)
{
    WsClient::WebSocket* connection = Connection();
    if (!connection || connection->GetReadyState() == WsClient::WebSocket::Closed)
        return;
    if (m_pingCountdown > 0) {
        m_pingCountdown -= seconds;
        if (m_pingCountdown <= 0)
            connection->SendPing();
    }
    connection->Poll(0, m_errorHandler);
    connection->Dispatch(m_frameHandler, this);
    if (m_holdOff > 0)
        m_holdOff -= seconds;
    // A server that takes the socket but never answers CONNECT would hold
    // every symbol of this client back for good.
    if (GetState() == ConnectSent && !m_failed) {
        m_waitingForConnected += seconds;
        if (m_waitingForConnected >= kConnectReplySeconds) {
            ReportFailure(kNoConnectedReply, "no CONNECTED reply");
            m_failed = true;
        }
    }
    if (m_failed || connection->GetReadyState() == WsClient::WebSocket::Closed) {
        m_state.store(Idle, std::memory_order_release);
        Close();
    }
}

void NydraStompClient::HandleFrame(const StompFrame& frame)
{
    if (frame.command == "CONNECTED") {
        int first = 0;
        int second = 0;
        ParseHeartBeat(frame.FindHeader("heart-beat"), first, second);
        OnConnected(first, second);
    } else if (frame.command == "PONG") {
        OnPong();
    } else if (frame.command == "MESSAGE") {
        OnMessage(frame.FindHeader("subscription"), frame.FindHeader("destination"), frame.body);
    } else if (frame.command == "ERROR") {
        // The broker closes the connection after an ERROR; the client goes
        // idle at the end of this tick instead of waiting for that.
        if (!m_failed) {
            ReportFailure(kErrorFrame, frame.FindHeader("message"));
            m_failed = true;
        }
    }
}

void NydraStompClient::StandardFrameHandler(const std::string& message, void* client)
{
    static_cast<NydraStompClient*>(client)->HandleFrame(DecodeStompFrame(message));
}
