#include "net/NydraStompClient.h"

#include "engine/core/TaskScheduler.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedEnvironment.h"
#include "net/FeedFields.h"
#include "net/StompFrame.h"
#include "net/UIBroadcast.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <cstdio>

namespace {

constexpr int32_t kOfflineText = 9039;
constexpr int32_t kCertificateRefusedText = 9051;
// Longer than a heart-beat value may be: 1e9 ms is eleven days.
constexpr size_t kMaxBeatDigits = 9;

// Message 28 goes out once each time the network is found gone, not on every
// attempt of every client while it stays gone.
std::atomic<bool> g_offlineAnnounced { false };

// Frame thread only: the feed addresses whose refused certificate the member
// was told of, until a connect there succeeds; every client of a pool meets
// the same certificate, again at each retry.
std::set<std::string>& RefusedFeedUrls()
{
    static std::set<std::string> urls;
    return urls;
}

// A heart-beat value in milliseconds: whole digits only, else 0 (none).
int BeatValue(const std::string& text)
{
    if (text.empty() || text.size() > kMaxBeatDigits)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

void ReportFeedError(const char* className, int message, const WebSocketError& error)
{
    std::fprintf(stderr, "%s: error %d (%s)\n", className, error.code, error.text.c_str());
    BroadcastUIValue(message, 0, 0, -1);
}

void ConnectTicket::Deliver(std::unique_ptr<WsClient::WebSocket> connection, bool certificateRefused)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_client)
        m_client->AcceptConnection(std::move(connection), certificateRefused);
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
    bool certificateRefused = false;
    std::unique_ptr<WsClient::WebSocket> connection = WsClient::FromUrl(m_url, "", &certificateRefused);
    m_ticket->Deliver(std::move(connection), certificateRefused);
    return false;
}

namespace {

// Every client that exists, for the state report. Made before the first
// client, so it outlives the static ones.
struct StompClientList {
    std::mutex lock;
    std::vector<const NydraStompClient*> clients;
};

StompClientList& AllStompClients()
{
    static StompClientList list;
    return list;
}

} // namespace

NydraStompClient::NydraStompClient()
{
    StompClientList& list = AllStompClients();
    std::lock_guard<std::mutex> hold(list.lock);
    list.clients.push_back(this);
}

NydraStompClient::~NydraStompClient()
{
    NydraStompClient::Close();
    StompClientList& list = AllStompClients();
    std::lock_guard<std::mutex> hold(list.lock);
    list.clients.erase(std::remove(list.clients.begin(), list.clients.end(), this), list.clients.end());
}

std::vector<const NydraStompClient*> NydraStompClient::AllClients()
{
    StompClientList& list = AllStompClients();
    std::lock_guard<std::mutex> hold(list.lock);
    return list.clients;
}

std::vector<std::string> NydraStompClient::LiveDestinations() const
{
    std::vector<std::string> destinations;
    for (const auto& live : m_liveIds)
        destinations.push_back(live.second);
    return destinations;
}

int NydraStompClient::Open()
{
    AcceptConnection(WsClient::FromUrl(Url(), ""));
    return GetState();
}

void NydraStompClient::AcceptConnection(std::unique_ptr<WsClient::WebSocket> connection, bool certificateRefused)
{
    bool opened = connection != nullptr;
    m_certificateRefused.store(!opened && certificateRefused, std::memory_order_relaxed);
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
    m_connectQueued = false;
    ResetHeartBeat();
    m_state.store(Idle, std::memory_order_release);
}

void NydraStompClient::BackOff()
{
    m_retryDelay = m_retryDelay > 0 ? std::min(2 * m_retryDelay, kLastRetrySeconds) : kFirstRetrySeconds;
    m_retryCountdown = m_retryDelay;
}

void NydraStompClient::NoteFailedConnect()
{
    // The worker leaves the state idle when it could not connect.
    if (m_connectQueued && GetState() == Idle) {
        m_connectQueued = false;
        BackOff();
        if (m_certificateRefused.exchange(false) && RefusedFeedUrls().insert(Url()).second)
            BroadcastUIText(FeedMessage::kOffline, GetText(kCertificateRefusedText), 0, -1);
    }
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
    NoteFailedConnect();
    int state = GetState();
    if (state == Opened) {
        ConnectWithToken();
    } else if (state == Idle) {
        // Asking again (every frame, after each error message) must not
        // start a connect before the back-off has run out.
        if (m_retryCountdown > 0)
            return Idle;
        TaskScheduler* scheduler = GetFeedScheduler();
        if (!scheduler)
            return Idle;
        m_ticket = MakeRef<ConnectTicket>(this);
        // The scheduler takes over the creator's reference (auto-release).
        ConnectTask* task = new ConnectTask(m_ticket, Url());
        m_state.store(Connecting, std::memory_order_release);
        if (task->Schedule(scheduler)) {
            m_connectQueued = true;
            ++m_connectAttempts;
        } else {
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
    const std::string beat = std::to_string(GetFeedHeartBeatSeconds() * 1000);
    StompFrame connect { "CONNECT", { "accept-version", "1.1,1.0", "heart-beat", beat + "," + beat }, "" };
    if (!token.empty())
        connect.AddHeader("Bearer", token);
    SendFrame(connect);
}

void NydraStompClient::NegotiateHeartBeat(int offerMs, const std::string& server, int& sendMs, int& receiveMs)
{
    size_t comma = server.find(',');
    int serverSends = BeatValue(server.substr(0, comma));
    int serverWants = comma == std::string::npos ? 0 : BeatValue(server.substr(comma + 1));
    sendMs = offerMs > 0 && serverWants > 0 ? std::max(offerMs, serverWants) : 0;
    receiveMs = offerMs > 0 && serverSends > 0 ? std::max(offerMs, serverSends) : 0;
}

void NydraStompClient::OnConnected(int sendBeatMs, int receiveBeatMs)
{
    m_state.store(Connected, std::memory_order_release);
    RefusedFeedUrls().erase(Url());
    m_connectQueued = false;
    m_retryDelay = 0;
    m_retryCountdown = 0;
    m_sendBeatMs = sendBeatMs;
    m_receiveBeatMs = receiveBeatMs;
    m_sinceSent = 0;
    m_sinceReceived = 0;
}

void NydraStompClient::ResetHeartBeat()
{
    m_sendBeatMs = 0;
    m_receiveBeatMs = 0;
    m_sinceSent = 0;
    m_sinceReceived = 0;
}

void NydraStompClient::SendFrame(const StompFrame& frame)
{
    if (ConnectionUsable()) {
        m_connection->Send(EncodeStompFrame(frame));
        m_sinceSent = 0;
    }
}

bool NydraStompClient::SendSubscribe(const std::string& id, const std::string& destination)
{
    // A broker ends the connection on a second SUBSCRIBE with a live id, and
    // an empty id cannot be told apart from another.
    if (id.empty() || !ConnectionUsable() || m_liveIds.count(id))
        return false;
    SendFrame(StompFrame { "SUBSCRIBE", { "id", id, "destination", destination }, "" });
    m_liveIds[id] = destination;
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
    if (m_retryCountdown > 0)
        m_retryCountdown -= seconds;
    NoteFailedConnect();
    WsClient::WebSocket* connection = Connection();
    if (!connection || connection->GetReadyState() == WsClient::WebSocket::Closed)
        return;
    if (GetState() == Connected)
        m_sinceReceived += seconds;
    connection->Poll(0, m_errorHandler);
    connection->Dispatch(ReceiveHandler, this);
    if (GetState() == Connected)
        KeepHeartBeat(*connection, seconds);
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
        BackOff();
        m_state.store(Idle, std::memory_order_release);
        Close();
    }
}

void NydraStompClient::KeepHeartBeat(WsClient::WebSocket& connection, float seconds)
{
    // Whatever arrived in this tick was read before the check, so a frame
    // loop that stalled does not take its own delay for the server's.
    if (m_receiveBeatMs > 0 && !m_failed && m_sinceReceived * 1000 > float(kMissedBeats) * float(m_receiveBeatMs)) {
        ReportFailure(kMissedHeartBeat, "no heart-beat from the server");
        m_failed = true;
        return;
    }
    if (m_sendBeatMs > 0) {
        m_sinceSent += seconds;
        if (m_sinceSent * 1000 >= float(m_sendBeatMs)) {
            connection.SendHeartBeat();
            m_sinceSent = 0;
        }
    }
}

void NydraStompClient::ReceiveHandler(const std::string& message, void* client)
{
    auto* self = static_cast<NydraStompClient*>(client);
    self->m_sinceReceived = 0;
    self->m_frameHandler(message, client);
}

void NydraStompClient::HandleFrame(const StompFrame& frame)
{
    if (frame.command == "CONNECTED") {
        int sendMs = 0;
        int receiveMs = 0;
        NegotiateHeartBeat(GetFeedHeartBeatSeconds() * 1000, frame.FindHeader("heart-beat"), sendMs, receiveMs);
        OnConnected(sendMs, receiveMs);
    } else if (frame.command == "MESSAGE") {
        // Only what this connection subscribed: a server inventing ids would
        // otherwise grow the stores by a record for each.
        std::string id = frame.FindHeader("subscription");
        if (!IsLive(id)) {
            CountRejectedFeedBody();
            return;
        }
        OnMessage(id, frame.FindHeader("destination"), frame.body);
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
