#pragma once

#include "net/BaseSocket.h"
#include "net/WebSocket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The one WebSocket implementation: client framing over a TCP or TLS socket
// that it owns. Only the handshake blocks; afterwards the socket is
// non-blocking and nothing here waits. No lock: one thread at a time.
class _RealWebSocket : public WsClient::WebSocket {
public:
    // Without a socket it makes its own, TLS for a secure address (a fuzz
    // target hands it one that plays the server from memory).
    _RealWebSocket(const WsClient::Address& address, const std::string& url, const std::string& origin, bool useMask,
                   const WsClient::Limits& limits, std::unique_ptr<BaseSocket> socket = nullptr);
    ~_RealWebSocket() override;

    bool Connect() override;
    void Poll(int timeoutMs, WsClient::ErrorCallback callback) override;
    void Send(const std::string& text) override;
    void SendPing() override;
    void SendHeartBeat() override;
    void Close() override;
    int GetReadyState() override { return m_readyState; }
    void Dispatch(WsClient::MessageCallback callback, void* user) override;

    // Connect failed because the server's certificate did not verify.
    bool CertificateRefused() const { return m_socket->CertificateRefused(); }

    // Queues one frame: the message plus the NUL that ends a STOMP frame.
    void SendFrame(int opcode, const std::string& message);

private:
    void QueueFrame(int opcode, const char* payload, size_t length, bool masked);
    bool WriteAll(const std::string& bytes);
    bool ReadLine(std::string& line, size_t limit);
    bool WholeFrameWaiting() const;
    void BadFrame(const std::string& text);
    void ReportFailure(WsClient::ErrorCallback callback, int result, int error, bool reading);
    void Shut(WsClient::ErrorCallback callback, int code, const std::string& text, const char* note);

    std::string m_host;
    std::string m_path;
    std::string m_url;
    std::string m_origin;
    int m_port { 0 };
    bool m_secure { false };
    WsClient::Limits m_limits;

    std::string m_received;     // bytes read and not yet dispatched, from m_receivedStart on
    size_t m_receivedStart { 0 };
    std::vector<char> m_scratch;
    std::string m_transmit;     // frames queued and not yet written, from m_transmitStart on
    size_t m_transmitStart { 0 };
    std::string m_message;      // data frames since the last FIN
    int m_readyState { Connecting };
    bool m_useMask { true };
    WebSocketError m_fault;     // code 0 while the server behaves and reads
    bool m_peerClosed { false }; // the server's close frame came: nothing after it is read or dispatched
    bool m_abort { false };     // the send queue overflowed: the next Poll ends the connection
    std::string m_pongData;     // the latest ping's data, while its pong is due
    bool m_pongDue { false };
    int64_t m_closeDeadlineMs { 0 }; // set by the first Poll in Closing
    std::unique_ptr<BaseSocket> m_socket;
};
