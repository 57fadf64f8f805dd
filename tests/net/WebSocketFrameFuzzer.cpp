// The WebSocket client's framing takes whatever a server sends. The input's
// first four bytes choose the client (mask or not) and its limits; the rest is
// the server's byte stream after the upgrade. It is played twice, once as it
// stands and once split into pieces that arrive one Poll at a time (a byte
// each, or sizes the input picks): the member must see the same messages and
// the same ending however the stream was cut.
#include "net/BaseSocket.h"
#include "net/RealWebSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays the server from memory: answers the upgrade request with the right
// accept value, then hands out the stream in the pieces it is given, one per
// Read and then "nothing yet" until the next Poll, and last the end.
class ScriptedSocket : public BaseSocket {
public:
    ScriptedSocket(const uint8_t* data, size_t size, std::vector<size_t> pieces)
        : m_data(data)
        , m_size(size)
        , m_pieces(std::move(pieces))
    {
    }

    bool Connect(const std::string&, int) override { return true; }
    void Close() override { m_closed = true; }
    int SetNonBlocking() override
    {
        m_open = true;
        return 0;
    }
    int Write(const void* bytes, size_t length) override
    {
        if (m_closed)
            return -1;
        const char* text = static_cast<const char*>(bytes);
        if (!m_open) {
            m_request.append(text, length);
            size_t key = m_request.find("Sec-WebSocket-Key: ");
            size_t end = key == std::string::npos ? key : m_request.find("\r\n", key);
            if (m_reply.empty() && m_request.find("\r\n\r\n") != std::string::npos && end != std::string::npos) {
                std::string value = m_request.substr(key + 19, end - key - 19);
                m_reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Accept: "
                    + WsClient::AcceptFor(value) + "\r\n\r\n";
            }
        } else {
            written.append(text, length);
        }
        return static_cast<int>(length);
    }
    int Read(void* buffer, size_t capacity) override
    {
        if (m_closed)
            return -1;
        if (!m_open) {
            size_t n = std::min(capacity, m_reply.size() - m_replyAt);
            memcpy(buffer, m_reply.data() + m_replyAt, n);
            m_replyAt += n;
            return static_cast<int>(n);
        }
        if (m_position == m_size && ended)
            return 0;
        if (m_position == m_size || m_pieceServed) {
            m_pieceServed = false;
            errno = EAGAIN;
            return -1;
        }
        size_t piece = m_pieces.empty() ? m_size : m_pieces[m_piece++ % m_pieces.size()];
        size_t n = std::min({ piece, capacity, m_size - m_position });
        memcpy(buffer, m_data + m_position, n);
        m_position += n;
        m_pieceServed = true;
        return static_cast<int>(n);
    }
    bool WaitReadable(int) override { return true; }

    bool Drained() const { return m_position == m_size; }

    bool ended { false };
    std::string written;

private:
    const uint8_t* m_data;
    size_t m_size;
    std::vector<size_t> m_pieces;
    size_t m_piece { 0 };
    size_t m_position { 0 };
    bool m_pieceServed { false };
    bool m_open { false };
    bool m_closed { false };
    std::string m_request;
    std::string m_reply;
    size_t m_replyAt { 0 };
};

struct Transcript {
    std::vector<std::string> events;
    size_t maxMessage { 0 };
};

Transcript* g_transcript = nullptr;

void OnMessage(const std::string& message, void* user)
{
    auto* transcript = static_cast<Transcript*>(user);
    // A pong reaches the client as a message of its own making.
    if (message.size() > transcript->maxMessage && message != "PONG\n\n")
        __builtin_trap();
    transcript->events.push_back("M" + message);
}

void OnError(const WebSocketError& error)
{
    g_transcript->events.push_back("E" + std::to_string(error.code));
}

// Every frame the client writes is a masked (when it masks; a close frame
// always), final frame of its own kinds; a control frame fits 125 bytes.
void CheckWritten(const std::string& bytes, bool useMask)
{
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 2)
            __builtin_trap();
        auto b0 = static_cast<unsigned char>(bytes[at]);
        auto b1 = static_cast<unsigned char>(bytes[at + 1]);
        int opcode = b0 & 0x0f;
        bool masked = b1 & 0x80;
        if (!(b0 & 0x80) || (opcode != 1 && opcode != 8 && opcode != 9 && opcode != 10))
            __builtin_trap();
        if (masked != (useMask || opcode == 8))
            __builtin_trap();
        uint64_t length = b1 & 0x7f;
        size_t header = 2;
        if (length == 126 || length == 127) {
            size_t bytesOfLength = length == 126 ? 2 : 8;
            if (bytes.size() - at < 2 + bytesOfLength)
                __builtin_trap();
            length = 0;
            for (size_t i = 0; i < bytesOfLength; ++i)
                length = (length << 8) | static_cast<unsigned char>(bytes[at + 2 + i]);
            header += bytesOfLength;
        }
        if (opcode >= 8 && length > 125)
            __builtin_trap();
        header += masked ? 4 : 0;
        if (bytes.size() - at < header || bytes.size() - at - header < length)
            __builtin_trap();
        at += header + static_cast<size_t>(length);
    }
}

Transcript Play(const uint8_t* data, size_t size, std::vector<size_t> pieces, bool useMask,
                const WsClient::Limits& limits)
{
    Transcript transcript;
    transcript.maxMessage = limits.maxMessageBytes;
    g_transcript = &transcript;
    auto owned = std::make_unique<ScriptedSocket>(data, size, std::move(pieces));
    ScriptedSocket* socket = owned.get();
    WsClient::Address address { "fuzz.invalid", "feed", 80, false };
    _RealWebSocket ws(address, "ws://fuzz.invalid/feed", "", useMask, limits, std::move(owned));
    if (!ws.Connect())
        __builtin_trap();
    // Until the stream is drained, then as many rounds again as there could
    // be frames waiting, then the end of the stream.
    size_t rounds = 0;
    while (ws.GetReadyState() != WsClient::WebSocket::Closed && rounds <= size + 4) {
        ws.Poll(0, OnError);
        ws.Dispatch(OnMessage, &transcript);
        if (socket->Drained())
            ++rounds;
    }
    socket->ended = true;
    ws.Poll(0, OnError);
    ws.Dispatch(OnMessage, &transcript);
    ws.Poll(0, OnError);
    transcript.events.push_back("S" + std::to_string(ws.GetReadyState()));
    CheckWritten(socket->written, useMask);
    g_transcript = nullptr;
    return transcript;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    bool useMask = data[0] & 1;
    int split = (data[0] >> 1) & 3;
    WsClient::Limits limits;
    if (data[1] != 255)
        limits.maxMessageBytes = 1 + size_t(data[1]) * 8;
    limits.readBudgetBytes = 1 + size_t(data[2]) * 4;
    limits.dispatchFrames = 1 + data[3] % 16;
    limits.maxQueuedBytes = 1 << 16;
    limits.closeTimeoutMs = 1 << 30;
    data += 4;
    size -= 4;

    // Pieces of one byte, or of sizes taken from the stream's own bytes.
    std::vector<size_t> pieces { 1 };
    if (split != 0) {
        pieces.clear();
        for (size_t i = 0; i < size && pieces.size() < 16; i += 1 + split)
            pieces.push_back(1 + data[i] % (split == 3 ? 200 : 16));
    }
    Transcript whole = Play(data, size, {}, useMask, limits);
    Transcript cut = Play(data, size, pieces, useMask, limits);
    if (whole.events != cut.events)
        __builtin_trap();
    return 0;
}
