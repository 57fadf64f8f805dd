#pragma once

#include "engine/core/AsyncTask.h"
#include "engine/core/RefCountable.h"
#include "net/WebSocket.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct StompFrame;

// UI message ids of the feed clients.
namespace FeedMessage {
constexpr int kOffline = 28;           // p1: the offline text
constexpr int kFutureQuote = 39;
constexpr int kFutureBars = 40;
constexpr int kFutureDetails = 41;
constexpr int kFutureDepth = 42;
constexpr int kFutureText = 43;
constexpr int kFutureError = 44;
constexpr int kStockError = 48;        // stock and convertible-bond feeds
constexpr int kMinuteKBars = 49;
constexpr int kMinuteKBarError = 60;
constexpr int kSellBuyError = 61;
constexpr int kMatchingError = 62;
constexpr int kPartnerMessage = 63;    // p1: the subscription number, p2: the body's serial
constexpr int kPartnerError = 64;
constexpr int kIndex = 65;
constexpr int kIndexError = 66;
constexpr int kFivePrice = 67;
constexpr int kFivePriceError = 68;
} // namespace FeedMessage

class NydraStompClient;

// The link between a client and the connect it has queued. The worker hands
// the new connection over through it, under its lock; closing or destroying
// the client cuts the link first, so a connect that finishes later closes
// its connection unused and never reaches the client.
class ConnectTicket : public RefCountable {
public:
    explicit ConnectTicket(NydraStompClient* client) : m_client(client) { }

    // Worker: gives the connection (or nullptr) to the client, or deletes it
    // when the link is cut.
    // `certificateRefused`: a null connection came from a server
    // certificate that did not verify.
    void Deliver(std::unique_ptr<WsClient::WebSocket> connection, bool certificateRefused = false);
    // Frame thread: the client is closing; waits for a hand-over under way.
    void Cut();

private:
    std::mutex m_lock;
    NydraStompClient* m_client;
};

// The blocking WebSocket open of one client, run once on the scheduler's
// worker and then released. It holds the address and the ticket, never the
// client itself.
class ConnectTask : public AsyncTask {
public:
    ConnectTask(RefPtr<ConnectTicket> ticket, std::string url);
    bool Run() override;

private:
    RefPtr<ConnectTicket> m_ticket;
    std::string m_url;
};

// The STOMP 1.1 client every feed derives from: a WebSocket connection that
// it opens lazily through a ConnectTask, CONNECT with a bearer token and the
// heart-beats it offers, one poll and dispatch per frame, and a hold-off
// after each SUBSCRIBE. Heart-beats are negotiated as STOMP 1.1 says (each
// way the larger of what one side offers and the other wants, none when
// either says 0): the client sends a line feed whenever it has sent nothing
// for its interval, and takes a server silent for two of the server's
// intervals for a lost connection. A dropped or lost connection, an ERROR
// frame, a failed connect or a server that never answers CONNECT returns the
// client to idle and starts its back-off: the next subscription reconnects once the
// back-off has run out (1 s after the first failure, doubling up to 60 s,
// back to none on CONNECTED), so a server that refuses every CONNECT meets
// one attempt per back-off and not one per frame. A MESSAGE is handed on only
// for a subscription id live on this connection.
//
// Threads: the frame thread calls everything, under the lock of the pool (or
// single client) that holds it; the worker only hands a finished connection
// over through the ticket. The state is atomic and published after the
// connection, so the frame thread never reads the connection in state 1.
class NydraStompClient {
public:
    enum State {
        Idle = 0,
        Connecting = 1,    // connect task queued or running
        Opened = 2,        // WebSocket open, CONNECT not yet sent
        ConnectSent = 3,
        Connected = 4,
    };
    // Codes of the failures the client finds itself (beside WebSocketError's).
    enum FailureCode {
        kErrorFrame = 6,       // the server sent ERROR
        kNoConnectedReply = 7, // no CONNECTED within kConnectReplySeconds
        kMissedHeartBeat = 8,  // the server silent for kMissedBeats of its beats
    };
    static constexpr float kHoldOffSeconds = 0.05f;
    // A SEND waits for its reply with this hold-off.
    static constexpr float kHoldOffForReply = 9999999.0f;
    static constexpr float kConnectReplySeconds = 10.0f;
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLastRetrySeconds = 60.0f;
    static constexpr int kMissedBeats = 2;

    using FrameHandler = void (*)(const std::string& message, void* client);
    using ErrorHandler = WsClient::ErrorCallback;

    NydraStompClient();
    NydraStompClient(const NydraStompClient&) = delete;
    NydraStompClient& operator=(const NydraStompClient&) = delete;
    virtual ~NydraStompClient();

    virtual const char* ClassName() const = 0;
    // Opens the connection on the calling thread: state 2, or 0 on failure.
    virtual int Open();
    virtual void Close();
    virtual void ClearSubscriptions() { }
    virtual void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body);
    virtual bool Subscribe(const std::string& key, std::string& id);
    virtual void Tick(float seconds);
    // The negotiated heart-beats, in milliseconds (0: none that way).
    virtual void OnConnected(int sendBeatMs, int receiveBeatMs);
    virtual void ResetHeartBeat();
    virtual void SendConnect(const std::string& token);
    virtual std::string Url() const = 0;
    virtual void ConnectWithToken() = 0;

    // The state after starting, or continuing, the connection: 4 when
    // subscriptions can be sent. Offline: 0, and message 28 once. While the
    // back-off runs: 0, and nothing is queued.
    int EnsureConnected();
    // UNSUBSCRIBE of the key's id when it is live, and the key leaves the
    // destination map, so its slot is free again.
    void Unsubscribe(const std::string& key);
    bool HasDestination(const std::string& key) const { return m_destinations.count(key) != 0; }
    bool IsHoldingOff() const { return m_holdOff > 0; }
    void ForgetDestinations() { m_destinations.clear(); }

    // The keys the client carries, as its pool sees them: whether it carries
    // one, how many (a client takes new keys while it carries fewer than 30)
    // and withdrawing one when its last holder lets go. By default the keys
    // of the destination map.
    virtual bool HoldsKey(const std::string& key) const { return HasDestination(key); }
    virtual size_t KeyCount() const { return DestinationCount(); }
    virtual void DropKey(const std::string& key) { Unsubscribe(key); }

    int GetState() const { return m_state.load(std::memory_order_acquire); }
    int SendBeatMs() const { return m_sendBeatMs; }
    int ReceiveBeatMs() const { return m_receiveBeatMs; }
    float SecondsSinceReceived() const { return m_sinceReceived; }
    size_t DestinationCount() const { return m_destinations.size(); }
    // Whether SUBSCRIBE with this id went out on the present connection and
    // was not withdrawn.
    bool IsLive(const std::string& id) const { return m_liveIds.count(id) != 0; }
    // The destinations of the subscriptions live on the present connection.
    std::vector<std::string> LiveDestinations() const;
    // Every client that exists now, in the order they were made (for the
    // program's state report). Call on the frame thread.
    static std::vector<const NydraStompClient*> AllClients();
    // The back-off after the last failure (0: none since CONNECTED) and what
    // is left of it.
    float RetryDelay() const { return m_retryDelay; }
    float RetryCountdown() const { return m_retryCountdown; }
    // Connects queued since the client was made.
    int ConnectAttempts() const { return m_connectAttempts; }

    // Worker, through the ticket only.
    void AcceptConnection(std::unique_ptr<WsClient::WebSocket> connection, bool certificateRefused = false);

    // The frame handler every client uses unless it sets its own: decodes
    // the message and calls HandleFrame.
    static void StandardFrameHandler(const std::string& message, void* client);
    // CONNECTED, ERROR and MESSAGE (to OnMessage).
    void HandleFrame(const StompFrame& frame);
    // The heart-beats each way from what the client offers and what the
    // server's CONNECTED says ("sx,sy" in milliseconds), as STOMP 1.1
    // negotiates them; a value that is not a whole number counts as 0.
    static void NegotiateHeartBeat(int offerMs, const std::string& server, int& sendMs, int& receiveMs);

protected:
    // The connection, or nullptr: none, or a connect still in the worker's
    // hands.
    WsClient::WebSocket* Connection() const;
    bool ConnectionUsable() const;
    // SUBSCRIBE with the id, unless it is empty or already live on this
    // connection: true when the frame went out (the hold-off then runs).
    bool SendSubscribe(const std::string& id, const std::string& destination);
    // UNSUBSCRIBE of a live id; false when nothing was sent.
    bool SendUnsubscribe(const std::string& id);
    void SendFrame(const StompFrame& frame);
    // Prints the class's error line and posts its message (the error handler).
    void ReportFailure(int code, const std::string& text);

    FrameHandler m_frameHandler { StandardFrameHandler };
    ErrorHandler m_errorHandler { nullptr };
    std::map<std::string, std::string> m_destinations;
    float m_holdOff { 0 };

private:
    void DropConnection();
    // Notes that something arrived, then hands the message on.
    static void ReceiveHandler(const std::string& message, void* client);
    // Sends a line feed when nothing went out for the send interval; fails
    // the connection when the server was silent too long.
    void KeepHeartBeat(WsClient::WebSocket& connection, float seconds);
    // A failure: the next connect waits for the back-off, which doubles.
    void BackOff();
    // A queued connect that the worker could not make counts as a failure;
    // one refused for its certificate is told to the member (message 28),
    // once for the address until a connect there succeeds.
    void NoteFailedConnect();

    std::unique_ptr<WsClient::WebSocket> m_connection;
    std::atomic<int> m_state { Idle };
    // Set by the worker before it leaves the state idle after a connect
    // refused for its certificate; taken on the frame thread.
    std::atomic<bool> m_certificateRefused { false };
    RefPtr<ConnectTicket> m_ticket;
    std::map<std::string, std::string> m_liveIds; // id -> destination
    float m_waitingForConnected { 0 };
    bool m_failed { false };
    // Frame thread only.
    int m_sendBeatMs { 0 };
    int m_receiveBeatMs { 0 };
    float m_sinceSent { 0 };
    float m_sinceReceived { 0 };
    bool m_connectQueued { false };
    int m_connectAttempts { 0 };
    float m_retryDelay { 0 };
    float m_retryCountdown { 0 };
};

// Prints "<class> Error %d(%s)" (no line feed) and posts `message` with 0, 0
// to every UI manager: the error handler of most feed classes.
void ReportFeedError(const char* className, int message, const WebSocketError& error);
