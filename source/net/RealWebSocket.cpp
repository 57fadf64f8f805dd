#include "net/RealWebSocket.h"

#include "engine/codecs/Base64.h"
#include "net/SecureRandom.h"
#include "net/TCPSocket.h"
#include "net/TLSSocket.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

enum Opcode { Continuation = 0, Text = 1, Binary = 2, CloseFrame = 8, Ping = 9, Pong = 10 };

struct FrameHeader {
    bool fin { false };
    int opcode { 0 };
    bool masked { false };
    size_t size { 0 };                      // header bytes, masking key included
    uint64_t length { 0 };                  // payload bytes
    const unsigned char* key { nullptr };   // when masked
};

// False while the header has not fully arrived.
bool ReadHeader(const unsigned char* data, size_t available, FrameHeader& h)
{
    if (available < 2)
        return false;
    h.fin = data[0] & 0x80;
    h.opcode = data[0] & 0x0f;
    h.masked = data[1] & 0x80;
    size_t lengthField = data[1] & 0x7f;
    h.size = 2 + (lengthField == 126 ? 2 : 0) + (lengthField == 127 ? 8 : 0) + (h.masked ? 4 : 0);
    if (available < h.size)
        return false;
    h.length = lengthField;
    if (lengthField == 126) {
        h.length = (uint64_t(data[2]) << 8) | data[3];
    } else if (lengthField == 127) {
        h.length = 0;
        for (int i = 0; i < 8; ++i)
            h.length = (h.length << 8) | data[2 + i];
    }
    h.key = h.masked ? data + h.size - 4 : nullptr;
    return true;
}

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

}

_RealWebSocket::_RealWebSocket(const WsClient::Address& address, const std::string& url, const std::string& origin,
                               bool useMask, const WsClient::Limits& limits, std::unique_ptr<BaseSocket> socket)
    : m_host(address.host)
    , m_path(address.path)
    , m_url(url)
    , m_origin(origin)
    , m_port(address.port)
    , m_secure(address.secure)
    , m_limits(limits)
    , m_useMask(useMask)
    , m_socket(std::move(socket))
{
    if (!m_socket && m_secure)
        m_socket = std::make_unique<TLSSocket>();
    else if (!m_socket)
        m_socket = std::make_unique<TCPSocket>();
    m_socket->SetTimeoutMs(m_limits.timeoutMs);
}

_RealWebSocket::~_RealWebSocket() = default;

bool _RealWebSocket::WriteAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        int n = m_socket->Write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One line of the server's reply with its line end: CR LF, or a bare LF as
// some servers send. False when the stream ends, fails, times out (the
// socket's deadline) or the line passes limit.
bool _RealWebSocket::ReadLine(std::string& line, size_t limit)
{
    line.clear();
    while (line.empty() || line.back() != '\n') {
        if (line.size() >= limit)
            return false;
        char c;
        if (m_socket->Read(&c, 1) <= 0)
            return false;
        line += c;
    }
    return true;
}

bool _RealWebSocket::Connect()
{
    m_readyState = Connecting;
    if (!m_socket->Connect(m_host, m_port)) {
        if (m_socket->CertificateRefused())
            fprintf(stderr, "ERROR: %s: certificate refused: %s\n", m_host.c_str(), m_socket->ErrorText().c_str());
        else if (!m_socket->ErrorText().empty())
            fprintf(stderr, "ERROR: %s: %s\n", m_url.c_str(), m_socket->ErrorText().c_str());
        return false;
    }
    // The upgrade exchange as a whole gets one time-out, whatever the server
    // trickles: every blocking read and write below ends by this deadline.
    m_socket->SetDeadlineMs(BaseSocket::SteadyMs() + m_limits.timeoutMs);

    // A fresh random key on every connection; the server proves it read our
    // request by answering with the key's accept value.
    unsigned char nonce[16];
    if (!FillSecureRandom(nonce, sizeof nonce)) {
        fprintf(stderr, "ERROR: no random source for the handshake of %s\n", m_url.c_str());
        return false;
    }
    std::string key = Base64Encode(nonce, sizeof nonce);

    std::string request = "GET /" + m_path + " HTTP/1.1\r\n";
    request += m_port == 80 ? "Host: " + m_host + "\r\n" : "Host: " + m_host + ":" + std::to_string(m_port) + "\r\n";
    request += "Upgrade: websocket\r\nConnection: Upgrade\r\n";
    if (!m_origin.empty())
        request += "Origin: " + m_origin + "\r\n";
    request += "Sec-WebSocket-Key: " + key + "\r\n";
    request += "Sec-WebSocket-Version: 13\r\n\r\n";
    if (!WriteAll(request))
        return false;

    std::string line;
    if (!ReadLine(line, 255)) {
        if (line.size() >= 255)
            fprintf(stderr, "ERROR: Got invalid status line connecting to: %s\n", m_url.c_str());
        return false;
    }
    int status = 0;
    if (sscanf(line.c_str(), "HTTP/1.1 %d", &status) != 1 || status != 101) {
        fprintf(stderr, "ERROR: Got bad status connecting to %s: %s", m_url.c_str(), line.c_str());
        return false;
    }

    size_t total = line.size();
    std::string accept;
    for (;;) {
        if (!ReadLine(line, m_limits.maxHandshakeBytes)) {
            fprintf(stderr, "ERROR: Got no complete reply connecting to %s\n", m_url.c_str());
            return false;
        }
        total += line.size();
        if (total > m_limits.maxHandshakeBytes) {
            fprintf(stderr, "ERROR: Reply too long connecting to %s\n", m_url.c_str());
            return false;
        }
        if (line == "\r\n" || line == "\n")
            break;
        size_t colon = line.find(':');
        if (colon != std::string::npos && strncasecmp(line.c_str(), "Sec-WebSocket-Accept", colon) == 0 && colon == 20)
            accept = Trim(line.substr(colon + 1));
    }
    if (accept != WsClient::AcceptFor(key)) {
        fprintf(stderr, "ERROR: Bad Sec-WebSocket-Accept connecting to %s\n", m_url.c_str());
        return false;
    }

    m_readyState = Open;
    m_socket->SetDeadlineMs(0);
    m_socket->SetNonBlocking();
    return true;
}

void _RealWebSocket::Shut(WsClient::ErrorCallback callback, int code, const std::string& text, const char* note)
{
    m_socket->Close();
    m_readyState = Closed;
    // Nothing more is written.
    std::string().swap(m_transmit);
    m_transmitStart = 0;
    m_pongDue = false;
    if (note)
        fputs(note, stderr);
    // A broken frame is the cause worth reporting, whatever happened after it.
    WebSocketError error = m_fault.code != 0 ? m_fault : WebSocketError { code, text };
    if (callback)
        callback(error);
}

// A read or write that returned 0 (the peer ended) or failed with error.
void _RealWebSocket::ReportFailure(WsClient::ErrorCallback callback, int result, int error, bool reading)
{
    if (result == 0) {
        Shut(callback, WebSocketError::ConnectionClosed, reading ? "socket recv Connection closed" : "socket send Connection closed",
             "Connection closed!\n");
        return;
    }
    std::string text = std::string(reading ? "socket recv or SSL_read" : "socket send or SSL_write") + " returned a nagative value("
        + std::to_string(error) + ")";
    Shut(callback, reading ? WebSocketError::ReadFailed : WebSocketError::WriteFailed, text.substr(0, 63), "Connection error!\n");
}

void _RealWebSocket::Poll(int timeoutMs, WsClient::ErrorCallback callback)
{
    if (m_readyState == Closed)
        return;

    if (m_abort) {
        Shut(callback, m_fault.code, m_fault.text, "Connection error!\n");
        return;
    }
    // Closing waits for the queue to drain only so long: a server that never
    // reads must not keep the connection (and its client) for ever.
    if (m_readyState == Closing) {
        const int64_t now = BaseSocket::SteadyMs();
        if (m_closeDeadlineMs == 0) {
            m_closeDeadlineMs = now + m_limits.closeTimeoutMs;
        } else if (now >= m_closeDeadlineMs) {
            Shut(callback, WebSocketError::ConnectionClosed, "Connection closed", "Close timed out!\n");
            return;
        }
    }

    // After a broken frame or the server's close nothing more is read: the
    // connection only says goodbye. Nor while whole frames wait for Dispatch beyond one poll's
    // worth: the server then meets TCP's flow control instead of our memory.
    size_t budget = m_fault.code != 0 || m_peerClosed ? 0 : m_limits.readBudgetBytes;
    if (m_received.size() - m_receivedStart >= m_limits.readBudgetBytes && WholeFrameWaiting())
        budget = 0;
    size_t taken = 0;
    // A caller that passes a time-out (the frame loop passes 0) may wait that
    // long for the first bytes when there is nothing to write.
    bool mayWait = timeoutMs > 0 && m_readyState == Open;
    while (taken < budget) {
        // Read into a fixed scratch block: growing the receive buffer for
        // every read would clear memory that an empty socket never fills.
        if (m_scratch.empty())
            m_scratch.resize(65536);
        int n = m_socket->Read(m_scratch.data(), m_scratch.size());
        int error = errno;
        if (n > 0) {
            m_received.append(m_scratch.data(), static_cast<size_t>(n));
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
            if (mayWait && taken == 0 && m_transmitStart == m_transmit.size()) {
                mayWait = false;
                if (m_socket->WaitReadable(timeoutMs))
                    continue;
            }
            break;
        }
        ReportFailure(callback, n, error, true);
        return;
    }

    for (;;) {
        // The pong for the latest ping goes out once everything queued before
        // it has: while the server does not read, pings only replace the one
        // pong waiting.
        if (m_transmitStart == m_transmit.size() && m_pongDue && m_readyState == Open) {
            m_pongDue = false;
            QueueFrame(Pong, m_pongData.data(), m_pongData.size(), m_useMask);
        }
        if (m_transmitStart == m_transmit.size())
            break;
        int n = m_socket->Write(m_transmit.data() + m_transmitStart, m_transmit.size() - m_transmitStart);
        int error = errno;
        if (n > 0) {
            m_transmitStart += static_cast<size_t>(n);
            if (m_transmitStart == m_transmit.size()) {
                m_transmit.clear();
                m_transmitStart = 0;
            }
            continue;
        }
        // A full send buffer is no failure: the rest goes out in a later poll.
        if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
            if (m_transmitStart > m_transmit.size() / 2) {
                m_transmit.erase(0, m_transmitStart);
                m_transmitStart = 0;
            }
            return;
        }
        ReportFailure(callback, n, error, false);
        return;
    }

    if (m_readyState == Closing)
        Shut(callback, WebSocketError::ConnectionClosed, "Connection closed", nullptr);
}

void _RealWebSocket::BadFrame(const std::string& text)
{
    fprintf(stderr, "ERROR: %s: %s\n", m_url.c_str(), text.c_str());
    m_fault = WebSocketError { WebSocketError::BadFrame, text };
    m_received.clear();
    m_receivedStart = 0;
    m_message.clear();
    Close();
}

bool _RealWebSocket::WholeFrameWaiting() const
{
    FrameHeader h;
    size_t available = m_received.size() - m_receivedStart;
    const auto* data = reinterpret_cast<const unsigned char*>(m_received.data()) + m_receivedStart;
    return ReadHeader(data, available, h) && available - h.size >= h.length;
}

void _RealWebSocket::Dispatch(WsClient::MessageCallback callback, void* user)
{
    if (m_readyState == Connecting)
        return;
    // One call handles a bounded number of frames and payload bytes, so a
    // flood cannot stall the frame loop; the rest waits for the next call.
    size_t frames = 0;
    size_t bytes = 0;
    while (m_fault.code == 0 && !m_peerClosed && frames < m_limits.dispatchFrames && bytes < m_limits.readBudgetBytes) {
        const auto* data = reinterpret_cast<const unsigned char*>(m_received.data()) + m_receivedStart;
        size_t available = m_received.size() - m_receivedStart;
        FrameHeader h;
        if (!ReadHeader(data, available, h))
            break;

        // Checked before waiting for the payload: a huge length must not make
        // us buffer without end.
        bool control = h.opcode >= 8;
        if (control && (h.length > 125 || !h.fin)) {
            BadFrame("control frame too long or fragmented");
            break;
        }
        if (h.length > m_limits.maxMessageBytes
            || (h.opcode <= Binary && m_message.size() + h.length > m_limits.maxMessageBytes)) {
            BadFrame("message of " + std::to_string(h.length) + " bytes exceeds the limit");
            break;
        }
        if (available - h.size < h.length)
            break;
        const char* payload = reinterpret_cast<const char*>(data + h.size);
        size_t size = static_cast<size_t>(h.length);
        m_receivedStart += h.size + size;
        ++frames;
        bytes += size;

        switch (h.opcode) {
        case Continuation:
        case Text:
        case Binary: {
            size_t start = m_message.size();
            m_message.append(payload, size);
            if (h.masked) {
                for (size_t i = 0; i < size; ++i)
                    m_message[start + i] ^= h.key[i & 3];
            }
            if (h.fin) {
                std::string message;
                message.swap(m_message);
                callback(message, user);
                // The usual message is one frame: keep the buffer for the next.
                if (m_message.empty()) {
                    m_message.swap(message);
                    m_message.clear();
                }
            }
            break;
        }
        case CloseFrame:
            // The server's last word: frames behind it are not delivered,
            // however the stream was cut into reads.
            m_peerClosed = true;
            m_receivedStart = m_received.size();
            m_message.clear();
            Close();
            break;
        case Pong:
            callback("PONG\n\n", user);
            break;
        case Ping:
            // Only the latest ping is answered (the next Poll sends the pong),
            // with exactly its data.
            if (m_readyState == Open) {
                m_pongData.assign(payload, size);
                if (h.masked) {
                    for (size_t i = 0; i < size; ++i)
                        m_pongData[i] ^= h.key[i & 3];
                }
                m_pongDue = true;
            }
            break;
        default:
            BadFrame("unknown opcode " + std::to_string(h.opcode));
            break;
        }
    }
    // Drop dispatched bytes once per call, not once per frame.
    if (m_receivedStart > 0) {
        m_received.erase(0, m_receivedStart);
        m_receivedStart = 0;
    }
}

void _RealWebSocket::QueueFrame(int opcode, const char* payload, size_t length, bool masked)
{
    unsigned char key[4] = { 0, 0, 0, 0 };
    // Every frame gets its own unpredictable mask. Without a random source we
    // send nothing more and end the connection.
    if (masked && !FillSecureRandom(key, sizeof key)) {
        m_fault = WebSocketError { WebSocketError::WriteFailed, "no random source for the frame mask" };
        if (m_readyState == Open)
            m_readyState = Closing;
        return;
    }
    // A server that stops reading must not make us queue without end: past
    // the cap the frame is dropped and the next Poll ends the connection.
    size_t queued = m_transmit.size() - m_transmitStart;
    if (length > m_limits.maxQueuedBytes || queued > m_limits.maxQueuedBytes - length) {
        if (!m_abort) {
            fprintf(stderr, "ERROR: %s: send queue full, the server is not reading\n", m_url.c_str());
            if (m_fault.code == 0)
                m_fault = WebSocketError { WebSocketError::WriteFailed, "send queue full: the server is not reading" };
            m_abort = true;
        }
        if (m_readyState == Open || m_readyState == Connecting)
            m_readyState = Closing;
        return;
    }
    std::string header;
    header += static_cast<char>(0x80 | opcode);
    unsigned char maskBit = masked ? 0x80 : 0;
    if (length <= 125) {
        header += static_cast<char>(maskBit | length);
    } else if (length <= 65535) {
        header += static_cast<char>(maskBit | 126);
        header += static_cast<char>((length >> 8) & 0xff);
        header += static_cast<char>(length & 0xff);
    } else {
        header += static_cast<char>(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            header += static_cast<char>((uint64_t(length) >> shift) & 0xff);
    }
    if (masked)
        header.append(reinterpret_cast<char*>(key), 4);
    m_transmit += header;
    size_t start = m_transmit.size();
    m_transmit.append(payload, length);
    if (masked) {
        for (size_t i = 0; i < length; ++i)
            m_transmit[start + i] ^= key[i & 3];
    }
}

void _RealWebSocket::SendFrame(int opcode, const std::string& message)
{
    if (m_readyState != Connecting && m_readyState != Open)
        return;
    std::string payload;
    payload.reserve(message.size() + 1);
    payload += message;
    payload += '\0';
    QueueFrame(opcode, payload.data(), payload.size(), m_useMask);
}

void _RealWebSocket::Send(const std::string& text)
{
    if (m_readyState == Connecting)
        return;
    SendFrame(Text, text);
}

void _RealWebSocket::SendPing()
{
    if (m_readyState == Connecting)
        return;
    SendFrame(Ping, std::string());
}

void _RealWebSocket::SendHeartBeat()
{
    if (m_readyState == Open)
        QueueFrame(Text, "\n", 1, m_useMask);
}

void _RealWebSocket::Close()
{
    if (m_readyState != Connecting && m_readyState != Open)
        return;
    m_readyState = Closing;
    // A close frame with an empty payload, always masked as a client's must be.
    QueueFrame(CloseFrame, nullptr, 0, true);
}
