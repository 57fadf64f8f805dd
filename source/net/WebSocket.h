#pragma once

#include <cstddef>
#include <memory>
#include <string>

// What a connection's error callback receives.
struct WebSocketError {
    enum Code {
        ReadFailed = 2,
        ConnectionClosed = 3,
        WriteFailed = 4,
        // The server broke the protocol: a frame too large, a control frame
        // out of shape, an unknown opcode. The connection is closed.
        BadFrame = 5,
    };
    int code { 0 };
    std::string text;
};

namespace WsClient {

using MessageCallback = void (*)(const std::string& message, void* user);
using ErrorCallback = void (*)(const WebSocketError& error);

// The WebSocket connection the STOMP clients drive once per frame: Poll, then
// Dispatch, then GetReadyState to see whether it ended.
class WebSocket {
public:
    enum ReadyState { Closing = 0, Closed = 1, Connecting = 2, Open = 3 };

    virtual ~WebSocket() = default;
    virtual bool Connect() = 0;
    // Reads what has arrived and writes what is queued; failures reach the
    // callback once. With timeoutMs above 0 it may wait that long for data
    // when there is nothing to write (the frame loop passes 0: never waits).
    virtual void Poll(int timeoutMs, ErrorCallback callback) = 0;
    virtual void Send(const std::string& text) = 0;
    virtual void SendPing() = 0;
    // A STOMP heart-beat: a text message holding one line feed and no NUL
    // (which would start a frame).
    virtual void SendHeartBeat() = 0;
    virtual void Close() = 0;
    virtual int GetReadyState() = 0;
    virtual void Dispatch(MessageCallback callback, void* user) = 0;
};

// Bounds on what a server may make us wait for or hold in memory.
struct Limits {
    int timeoutMs { 10000 };                    // connect to each address, the TLS handshake, the upgrade exchange
    size_t maxMessageBytes { 16u << 20 };       // one frame's payload, and one assembled message
    size_t maxHandshakeBytes { 16u << 10 };     // the server's whole upgrade reply
    size_t readBudgetBytes { 1u << 20 };        // bytes one Poll takes from the socket; payload one Dispatch handles
    size_t dispatchFrames { 1024 };             // frames one Dispatch handles
    // Frames queued and not yet written (at least one largest message); past
    // it the server is taken for not reading and the connection fails.
    size_t maxQueuedBytes { 32u << 20 };
    // A closing connection whose server does not take the rest of the queue
    // and the close frame within this long is ended anyway.
    int closeTimeoutMs { 10000 };
};

struct Address {
    std::string host;
    std::string path;   // without the leading "/"
    int port { 0 };
    bool secure { false };
};

// "ws://host[:port][/path]" or "wss://...", ports 80 and 443 by default; the
// path ends at the first white space. False for anything else, for a port
// outside 1-65535, and for a host with blanks or control characters.
bool ParseUrl(const std::string& url, Address& out);

// The accept value a server must answer to a Sec-WebSocket-Key.
std::string AcceptFor(const std::string& key);

// A connection in state Open, owned by the caller, or null (after one line on
// standard error). `certificateRefused`, when given, tells whether a null
// came from a server certificate that did not verify.
std::unique_ptr<WebSocket> FromUrl(const std::string& url, const std::string& origin,
                                   bool* certificateRefused = nullptr);
std::unique_ptr<WebSocket> FromUrlNoMask(const std::string& url, const std::string& origin);
std::unique_ptr<WebSocket> CreateWebSocket(const std::string& url, const std::string& origin, bool useMask,
                                           const Limits& limits = Limits(), bool* certificateRefused = nullptr);

}
