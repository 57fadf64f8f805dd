// The WebSocket client against scripted servers (tests/net/peers/ws_peer.py):
// framing a broker will not produce on request, broken handshakes and frames.
#include "PeerProcess.h"
#include "WsDriver.h"
#include "net/TLSSocket.h"
#include "net/WebSocket.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using WsClient::WebSocket;

class WebSocketPeer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_peer = new PeerProcess(PeerScript("ws_peer.py"), 30000);
        if (s_peer->Ready())
            TLSSocket::SetTrustedCertificates(s_peer->Text("ca_file"));
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
        TLSSocket::SetTrustedCertificates("");
    }
    void SetUp() override { ASSERT_TRUE(s_peer->Ready()) << "ws_peer.py did not start"; }

    static std::string Url(const char* listener, const std::string& path, const char* host = "127.0.0.1")
    {
        bool tls = std::string(listener) != "ws_port" && std::string(listener) != "raw_port";
        return std::string(tls ? "wss://" : "ws://") + host + ":" + std::to_string(s_peer->Port(listener)) + path;
    }
    static std::unique_ptr<WebSocket> Open(const std::string& url, int timeoutMs = 5000)
    {
        WsClient::Limits limits;
        limits.timeoutMs = timeoutMs;
        return WsClient::CreateWebSocket(url, "", true, limits);
    }

    static PeerProcess* s_peer;
};

PeerProcess* WebSocketPeer::s_peer = nullptr;

TEST_F(WebSocketPeer, EchoesTextWithTheStompNul)
{
    WsDriver ws(Open(Url("ws_port", "/echo")));
    ASSERT_TRUE(ws.Connected());
    EXPECT_EQ(ws.Socket()->GetReadyState(), WebSocket::Open);
    ws.Socket()->Send("SEND\ndestination:/x\n\nhello");
    ws.Socket()->Send(std::string(70000, 'z'));
    ASSERT_TRUE(ws.WaitForMessages(2));
    EXPECT_EQ(ws.messages[0], std::string("SEND\ndestination:/x\n\nhello") + '\0');
    EXPECT_EQ(ws.messages[1], std::string(70000, 'z') + '\0');
    EXPECT_TRUE(ws.errors.empty());
}

TEST_F(WebSocketPeer, FragmentedMessagesArriveWhole)
{
    WsDriver ws(Open(Url("ws_port", "/fragmented")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(2));
    EXPECT_EQ(ws.messages[0], "MESSAGE\ndestination:/x\n\nbody");
    EXPECT_EQ(ws.messages[1], std::string(40000, 'A') + std::string(40000, 'B') + "CCCCC");
}

TEST_F(WebSocketPeer, ReceivesEveryLengthForm)
{
    WsDriver ws(Open(Url("ws_port", "/sizes")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(6));
    const size_t sizes[] = { 0, 125, 126, 65535, 65536, 200000 };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ws.messages[i], std::string(sizes[i], 's'));
}

TEST_F(WebSocketPeer, AnswersServerPingWithItsData)
{
    // The server checks that the pong carries exactly its ping's data.
    WsDriver ws(Open(Url("ws_port", "/ping")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    EXPECT_EQ(ws.messages[0], "pong-ok");
}

TEST_F(WebSocketPeer, ServerPongReachesTheCallbackAsPongFrame)
{
    WsDriver ws(Open(Url("ws_port", "/echo")));
    ASSERT_TRUE(ws.Connected());
    ws.Socket()->SendPing();
    ASSERT_TRUE(ws.WaitForMessages(1));
    EXPECT_EQ(ws.messages[0], "PONG\n\n");
}

TEST_F(WebSocketPeer, ServerCloseEndsTheConnectionWithCode3)
{
    WsDriver ws(Open(Url("ws_port", "/close")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForClosed());
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0], "bye");
    ASSERT_EQ(ws.errors.size(), 1u);
    EXPECT_EQ(ws.errors[0].code, WebSocketError::ConnectionClosed);
    // Nothing goes out once closed.
    ws.Socket()->Send("late");
    ws.Socket()->SendPing();
    ws.Step();
    EXPECT_EQ(ws.errors.size(), 1u);
}

TEST_F(WebSocketPeer, ClientCloseWritesACloseFrameAndReportsCode3)
{
    WsDriver ws(Open(Url("raw_port", "/raw")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    ws.Socket()->Close();
    EXPECT_EQ(ws.Socket()->GetReadyState(), WebSocket::Closing);
    ws.Socket()->Send("refused while closing");
    ASSERT_TRUE(ws.WaitForClosed());
    ASSERT_EQ(ws.errors.size(), 1u);
    EXPECT_EQ(ws.errors[0].code, WebSocketError::ConnectionClosed);
    EXPECT_EQ(ws.errors[0].text, "Connection closed");
}

struct RawFrame {
    unsigned char first = 0;
    bool masked = false;
    size_t length = 0;
    size_t lengthBytes = 0;
    std::string key;
    std::string payload;    // unmasked
};

RawFrame Parse(const std::string& bytes)
{
    RawFrame f;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    f.first = b[0];
    f.masked = b[1] & 0x80;
    size_t pos = 2;
    f.length = b[1] & 0x7f;
    if (f.length == 126) {
        f.length = (b[2] << 8) | b[3];
        f.lengthBytes = 2;
    } else if (f.length == 127) {
        f.length = 0;
        for (int i = 0; i < 8; ++i)
            f.length = (f.length << 8) | b[2 + i];
        f.lengthBytes = 8;
    }
    pos += f.lengthBytes;
    if (f.masked) {
        f.key = bytes.substr(pos, 4);
        pos += 4;
    }
    f.payload = bytes.substr(pos);
    for (size_t i = 0; f.masked && i < f.payload.size(); ++i)
        f.payload[i] ^= f.key[i % 4];
    return f;
}

TEST_F(WebSocketPeer, RequestAndFramesOnTheWire)
{
    WsDriver ws(Open(Url("raw_port", "/raw")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    const std::string& request = ws.messages[0];
    EXPECT_EQ(request.rfind("GET /raw HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(s_peer->Port("raw_port")) + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nSec-WebSocket-Version: 13\r\n"), std::string::npos);
    EXPECT_EQ(request.find("Origin:"), std::string::npos);

    // Message lengths at the edges of the three length forms (payload = message + NUL).
    const size_t sizes[] = { 2, 124, 125, 65534, 65535 };
    for (size_t n : sizes)
        ws.Socket()->Send(std::string(n, 'm'));
    ws.Socket()->SendPing();
    ASSERT_TRUE(ws.WaitForMessages(7));

    const size_t expectedLengthBytes[] = { 0, 0, 2, 2, 8 };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(sizes[i]);
        RawFrame f = Parse(ws.messages[1 + i]);
        EXPECT_EQ(f.first, 0x81);
        EXPECT_TRUE(f.masked);
        EXPECT_EQ(f.lengthBytes, expectedLengthBytes[i]);
        EXPECT_EQ(f.length, sizes[i] + 1);
        EXPECT_EQ(f.payload, std::string(sizes[i], 'm') + '\0');
    }
    RawFrame ping = Parse(ws.messages[6]);
    EXPECT_EQ(ping.first, 0x89);
    EXPECT_EQ(ping.payload, std::string(1, '\0'));

    // Each frame carries its own mask: no two of these six share one.
    std::set<std::string> keys;
    for (size_t i = 1; i <= 6; ++i)
        keys.insert(Parse(ws.messages[i]).key);
    EXPECT_EQ(keys.size(), 6u);
}

TEST_F(WebSocketPeer, HandshakeKeyIsFreshPerConnection)
{
    std::set<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        WsDriver ws(Open(Url("raw_port", "/raw")));
        ASSERT_TRUE(ws.Connected());
        ASSERT_TRUE(ws.WaitForMessages(1));
        size_t at = ws.messages[0].find("Sec-WebSocket-Key: ");
        ASSERT_NE(at, std::string::npos);
        std::string key = ws.messages[0].substr(at + 19, ws.messages[0].find("\r\n", at) - at - 19);
        EXPECT_EQ(key.size(), 24u);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 3u);
}

TEST_F(WebSocketPeer, PartialFrameWaitsForTheRest)
{
    WsDriver ws(Open(Url("raw_port", "/trickle")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    EXPECT_EQ(ws.messages[0], std::string(3000, 't'));
}

TEST_F(WebSocketPeer, BrokenHandshakesFail)
{
    for (const char* path : { "/badaccept", "/noaccept", "/status404" }) {
        SCOPED_TRACE(path);
        std::unique_ptr<WebSocket> ws = Open(Url("raw_port", path));
        EXPECT_EQ(ws, nullptr);
    }
}

// Replies whose lines end in a bare LF, throughout or after the status line.
TEST_F(WebSocketPeer, HandshakeAcceptsBareLineFeeds)
{
    for (const char* path : { "/lfonly", "/mixedeol" }) {
        SCOPED_TRACE(path);
        WsDriver ws(Open(Url("raw_port", path), 1000));
        ASSERT_TRUE(ws.Connected());
        ASSERT_TRUE(ws.WaitForMessages(1));
        EXPECT_EQ(ws.messages[0], "lf");
    }
}

TEST_F(WebSocketPeer, SilentServerTimesOut)
{
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<WebSocket> ws = Open(Url("raw_port", "/silent"), 500);
    EXPECT_EQ(ws, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Servers that send a byte every 50 ms: the reply over TCP, the TLS handshake,
// and the upgrade reply over TLS (each record then arrives in pieces). The
// open fails by its time-out, not after the whole reply has crawled in.
TEST_F(WebSocketPeer, DribblingServerCannotStretchTheTimeOut)
{
    struct Case {
        const char* listener;
        const char* scheme;
        const char* path;
    };
    const Case cases[] = { { "raw_port", "ws", "/dribble" },
                           { "dribble_handshake_port", "wss", "/" },
                           { "dribble_reply_port", "wss", "/" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listener);
        std::string url = std::string(c.scheme) + "://localhost:" + std::to_string(s_peer->Port(c.listener)) + c.path;
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<WebSocket> ws(Open(url, 400));
        EXPECT_EQ(ws, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
}

// 3000 pings at once; the server counts pongs up to the one answering its
// last ping. Only the latest ping pending at each poll is answered.
TEST_F(WebSocketPeer, PingFloodIsAnsweredByTheLatestPingOnly)
{
    WsDriver ws(Open(Url("raw_port", "/pings")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    int pongs = std::stoi(ws.messages[0]);
    EXPECT_GE(pongs, 1);
    EXPECT_LT(pongs, 100);
    EXPECT_TRUE(ws.errors.empty());
}

// 3000 messages in one burst: no Dispatch hands over more frames than its
// budget, and all arrive in order over the following calls.
TEST_F(WebSocketPeer, DispatchHandlesABoundedNumberOfFramesPerCall)
{
    WsClient::Limits limits;
    limits.timeoutMs = 5000;
    limits.dispatchFrames = 100;
    WsDriver ws(WsClient::CreateWebSocket(Url("raw_port", "/burst"), "", true, limits));
    ASSERT_TRUE(ws.Connected());
    size_t seen = 0, most = 0;
    ASSERT_TRUE(ws.RunUntil([&] {
        most = std::max(most, ws.messages.size() - seen);
        seen = ws.messages.size();
        return seen >= 3000;
    }));
    EXPECT_EQ(most, 100u);
    for (size_t i = 0; i < ws.messages.size(); ++i)
        ASSERT_EQ(ws.messages[i], "m" + std::to_string(i));
}

// A server that reads nothing: once the queued frames pass the cap the
// connection ends with a write error instead of growing without end.
TEST_F(WebSocketPeer, ServerThatDoesNotReadHitsTheSendQueueCap)
{
    WsClient::Limits limits;
    limits.timeoutMs = 5000;
    limits.maxQueuedBytes = 1 << 20;
    WsDriver ws(WsClient::CreateWebSocket(Url("raw_port", "/deaf"), "", true, limits));
    ASSERT_TRUE(ws.Connected());
    const std::string block(16 << 10, 'q');
    ASSERT_TRUE(ws.RunUntil(
        [&] {
            if (ws.Socket()->GetReadyState() == WebSocket::Closed)
                return true;
            ws.Socket()->Send(block);
            return false;
        },
        5000));
    ASSERT_EQ(ws.errors.size(), 1u);
    EXPECT_EQ(ws.errors[0].code, WebSocketError::WriteFailed);
    EXPECT_NE(ws.errors[0].text.find("send queue"), std::string::npos) << ws.errors[0].text;
}

// Closing waits for the server to take the queue and the close frame, but a
// server that reads nothing cannot keep the connection in Closing for ever.
TEST_F(WebSocketPeer, ClosingEndsAfterTheCloseTimeOutWhenTheServerDoesNotRead)
{
    WsClient::Limits limits;
    limits.timeoutMs = 5000;
    limits.closeTimeoutMs = 500;
    WsDriver ws(WsClient::CreateWebSocket(Url("raw_port", "/deaf"), "", true, limits));
    ASSERT_TRUE(ws.Connected());
    // More than the socket buffers hold, less than the send queue's cap.
    for (int i = 0; i < 16; ++i)
        ws.Socket()->Send(std::string(1 << 20, 'q'));
    for (int i = 0; i < 20; ++i)
        ws.Step();
    ws.Socket()->Close();
    ASSERT_EQ(ws.Socket()->GetReadyState(), WebSocket::Closing);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ws.WaitForClosed(5000)) << "still closing";
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    ASSERT_EQ(ws.errors.size(), 1u);
    EXPECT_EQ(ws.errors[0].code, WebSocketError::ConnectionClosed);
}

TEST_F(WebSocketPeer, BadFramesCloseWithAnError)
{
    for (const char* path : { "/oversize", "/bigcontrol", "/opcode" }) {
        SCOPED_TRACE(path);
        WsDriver ws(Open(Url("raw_port", path)));
        ASSERT_TRUE(ws.Connected());
        ASSERT_TRUE(ws.WaitForClosed());
        EXPECT_TRUE(ws.messages.empty());
        ASSERT_EQ(ws.errors.size(), 1u);
        EXPECT_EQ(ws.errors[0].code, WebSocketError::BadFrame);
    }
}

TEST_F(WebSocketPeer, MessageSizeLimitApplies)
{
    WsClient::Limits limits;
    limits.maxMessageBytes = 70000;
    WsDriver ws(WsClient::CreateWebSocket(Url("ws_port", "/fragmented"), "", true, limits));
    ASSERT_TRUE(ws.Connected());
    // The second message grows past the limit over its fragments.
    ASSERT_TRUE(ws.WaitForClosed());
    ASSERT_EQ(ws.messages.size(), 1u);
    ASSERT_EQ(ws.errors.size(), 1u);
    EXPECT_EQ(ws.errors[0].code, WebSocketError::BadFrame);
}

// A peer that does not read for a while fills our send buffer: the rest
// stays queued and goes out later, every byte of it, over TCP and TLS.
TEST_F(WebSocketPeer, FullSendBufferKeepsTheRestQueued)
{
    for (const char* listener : { "ws_port", "wss_port" }) {
        SCOPED_TRACE(listener);
        WsDriver ws(Open(Url(listener, "/slowread", "localhost")));
        ASSERT_TRUE(ws.Connected());
        const size_t count = 24, size = 1 << 20;
        for (size_t i = 0; i < count; ++i)
            ws.Socket()->Send(std::string(size, static_cast<char>('a' + i)));
        ws.Socket()->Send("end");
        ASSERT_TRUE(ws.WaitForMessages(1, 30000));
        EXPECT_EQ(ws.messages[0], std::to_string(count * (size + 1)));
        EXPECT_TRUE(ws.errors.empty());
        EXPECT_EQ(ws.Socket()->GetReadyState(), WebSocket::Open);
    }
}

TEST_F(WebSocketPeer, SecureEchoAndServerName)
{
    WsDriver ws(Open(Url("wss_port", "/sni", "localhost")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(1));
    EXPECT_EQ(ws.messages[0], "localhost");

    WsDriver echo(Open(Url("wss_port", "/echo", "localhost")));
    ASSERT_TRUE(echo.Connected());
    echo.Socket()->Send(std::string(100000, 'e'));
    ASSERT_TRUE(echo.WaitForMessages(1));
    EXPECT_EQ(echo.messages[0], std::string(100000, 'e') + '\0');
}

TEST_F(WebSocketPeer, SecureFragmentsAndPing)
{
    WsDriver ws(Open(Url("wss_port", "/fragmented", "localhost")));
    ASSERT_TRUE(ws.Connected());
    ASSERT_TRUE(ws.WaitForMessages(2));
    EXPECT_EQ(ws.messages[1].size(), 80005u);
    WsDriver ping(Open(Url("wss_port", "/ping", "localhost")));
    ASSERT_TRUE(ping.Connected());
    ASSERT_TRUE(ping.WaitForMessages(1));
    EXPECT_EQ(ping.messages[0], "pong-ok");
}

TEST_F(WebSocketPeer, CertificatesThatDoNotVerifyFailClosed)
{
    // Name on the certificate does not match, and a chain from a CA we do not trust.
    EXPECT_EQ(Open(Url("wrong_host_port", "/raw", "localhost")), nullptr);
    EXPECT_EQ(Open(Url("untrusted_port", "/raw", "localhost")), nullptr);
    // The right certificate, but only the system store to check it with.
    TLSSocket::SetTrustedCertificates("");
    EXPECT_EQ(Open(Url("wss_port", "/echo", "localhost")), nullptr);
    TLSSocket::SetTrustedCertificates(s_peer->Text("ca_file"));
    EXPECT_NE(Open(Url("wss_port", "/echo", "localhost")), nullptr);
}

}
