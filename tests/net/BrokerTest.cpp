// The WebSocket client and the STOMP codec against a real RabbitMQ broker with
// Web-STOMP (tests/net/peers/rabbitmq_peer.py), over ws and over wss.
#include "PeerProcess.h"
#include "StompSession.h"
#include "WsDriver.h"
#include "net/StompFrame.h"
#include "net/TLSSocket.h"
#include "net/WebSocket.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

PeerProcess* g_broker = nullptr;

// One broker for the whole program: it takes seconds to start.
class BrokerEnvironment : public testing::Environment {
public:
    void SetUp() override { g_broker = new PeerProcess(PeerScript("rabbitmq_peer.py"), 120000); }
    void TearDown() override
    {
        delete g_broker;
        g_broker = nullptr;
        TLSSocket::SetTrustedCertificates("");
    }
};

// Registered during static initialisation, so it is in place before the tests run. gtest owns the
// object and deletes it.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new BrokerEnvironment);

std::string QueueName(const char* what)
{
    // The tag keeps the ws and wss conversations on separate queues and the process id keeps
    // processes apart, as in /queue/vc-ws-4711.
    return "/queue/vc-" + std::string(what) + "-" + std::to_string(getpid());
}

// CONNECT, SUBSCRIBE, MESSAGE frames of every length form, UNSUBSCRIBE and
// DISCONNECT, as a feed client would see them.
void RunConversation(const std::string& url, const std::string& queue)
{
    StompSession s(url);
    ASSERT_TRUE(s.Connected()) << url;
    s.Send(StompFrame { "CONNECT", { "accept-version", "1.1,1.0" }, "" });
    StompFrame connected;
    ASSERT_TRUE(s.Next("CONNECTED", connected));
    EXPECT_EQ(connected.FindHeader("version"), "1.1");

    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-0", "destination", queue }, "" });
    // Payload sizes on both sides of the 7-, 16- and 64-bit length forms.
    const size_t sizes[] = { 1, 100, 126, 1000, 65535, 70000, 300000 };
    std::vector<std::string> bodies;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        // Each body has its own letter, from one 'a' up to 300000 times 'g', so a swapped or mixed
        // payload shows. The STOMP command and headers add to the WebSocket length, so even the
        // 65535 body passes the 16-bit limit.
        bodies.push_back(std::string(sizes[i], static_cast<char>('a' + i)));
        s.Send(StompFrame { "SEND", { "destination", queue, "content-type", "text/plain" }, bodies.back() });
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        StompFrame message;
        ASSERT_TRUE(s.Next("MESSAGE", message));
        EXPECT_EQ(message.FindHeader("subscription"), "sub-0");
        EXPECT_EQ(message.FindHeader("destination"), queue);
        EXPECT_EQ(message.body.size(), bodies[i].size());
        EXPECT_EQ(message.body, bodies[i]);
    }

    // The receipt shows that the broker has handled UNSUBSCRIBE. Without waiting for it, the next
    // message could still be delivered and the check for silence would be unreliable.
    s.Send(StompFrame { "UNSUBSCRIBE", { "id", "sub-0", "receipt", "r-unsub" }, "" });
    StompFrame receipt;
    ASSERT_TRUE(s.Next("RECEIPT", receipt));
    EXPECT_EQ(receipt.FindHeader("receipt-id"), "r-unsub");
    s.Send(StompFrame { "SEND", { "destination", queue }, "after unsubscribe" });
    StompFrame late;
    EXPECT_FALSE(s.Next("MESSAGE", late, 500));

    // The broker ends the connection on DISCONNECT (Web-STOMP sends no receipt first).
    s.Send(StompFrame { "DISCONNECT", { "receipt", "r-bye" }, "" });
    EXPECT_TRUE(s.Driver().WaitForClosed());
    if (s.Next("RECEIPT", receipt, 0)) {
        EXPECT_EQ(receipt.FindHeader("receipt-id"), "r-bye");
    }
    // The close after DISCONNECT is reported as an error entry, so one is expected here; the
    // assert also guards errors[0].
    ASSERT_FALSE(s.Driver().errors.empty());
    EXPECT_EQ(s.Driver().errors[0].code, WebSocketError::ConnectionClosed);
    EXPECT_TRUE(s.skipped.empty());
}

class Broker : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assert here makes gtest skip the test body, so the URLs below take their ports
        // only from a broker that is ready.
        ASSERT_TRUE(g_broker && g_broker->Ready()) << "the RabbitMQ broker did not start";
        TLSSocket::SetTrustedCertificates(g_broker->Text("ca_file"));
    }
    static std::string WsUrl() { return "ws://127.0.0.1:" + std::to_string(g_broker->Port("ws_port")) + "/ws"; }
    static std::string WssUrl() { return "wss://localhost:" + std::to_string(g_broker->Port("wss_port")) + "/ws"; }
};

TEST_F(Broker, ConversationOverWs)
{
    RunConversation(WsUrl(), QueueName("ws"));
}

TEST_F(Broker, ConversationOverWss)
{
    RunConversation(WssUrl(), QueueName("wss"));
}

TEST_F(Broker, ManySmallMessagesInOrder)
{
    StompSession s(WsUrl());
    ASSERT_TRUE(s.Connected());
    s.Send(StompFrame { "CONNECT", { "accept-version", "1.1,1.0" }, "" });
    StompFrame f;
    ASSERT_TRUE(s.Next("CONNECTED", f));
    std::string topic = "/topic/vc-many-" + std::to_string(getpid());
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-1", "destination", topic, "receipt", "r-sub" }, "" });
    // A topic does not keep messages for later subscribers, so the subscription must be confirmed
    // before the first SEND. The queue in RunConversation holds its messages and needs no such
    // wait.
    ASSERT_TRUE(s.Next("RECEIPT", f));
    const int count = 2000;
    for (int i = 0; i < count; ++i)
        s.Send(StompFrame { "SEND", { "destination", topic }, "{\"seq\":" + std::to_string(i) + "}" });
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(s.Next("MESSAGE", f)) << i;
        // An assert stops at the first gap: if message 5 were lost, the pass with i 5 would read
        // seq 6 and end the test instead of failing on each later message.
        ASSERT_EQ(f.body, "{\"seq\":" + std::to_string(i) + "}");
    }
}

TEST_F(Broker, TestCertificateFailsAgainstTheSystemStore)
{
    // SetUp has just installed the broker's CA file, so the setting is replaced before connecting;
    // the next test's SetUp installs it again. ConversationOverWss uses the same URL with that
    // file in place.
    TLSSocket::SetTrustedCertificates("");
    std::unique_ptr<WsClient::WebSocket> ws = WsClient::FromUrl(WssUrl(), "");
    EXPECT_EQ(ws, nullptr);
}

}
