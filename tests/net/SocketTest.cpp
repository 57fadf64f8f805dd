/*
 * Runs TCPSocket and TLSSocket against real servers on the loopback interface. The plain tests use
 * a Listener inside the test process, whose kernel queue completes connections even when Accept is
 * never called. The TLS tests share one Python peer, which reports the ports of its good and bad
 * listeners and the path of its CA file. Timing checks use limits far above the configured
 * time-outs, so they catch a hang without depending on exact speed.
 */
#include "PeerProcess.h"
#include "net/TCPSocket.h"
#include "net/TLSSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A plain listener on 127.0.0.1 owned by the test.
class Listener {
public:
    // The port in the address stays zero, so the kernel picks a free one, and getsockname reads it
    // back. Tests can then run side by side without sharing a fixed port.
    explicit Listener(int backlog = 8)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_fd, backlog);
        socklen_t size = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size);
        m_port = ntohs(a.sin_port);
    }
    ~Listener() { close(m_fd); }
    int Port() const { return m_port; }
    // Blocks until a client connects. The caller owns the returned descriptor and must close it.
    int Accept() { return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_fd { -1 };
    int m_port { 0 };
};

using Clock = std::chrono::steady_clock;

TEST(TCPSocket, ConnectsOnceAndClosesOnce)
{
    Listener server;
    TCPSocket socket;
    // "localhost" may resolve to ::1 first, where nobody listens: the next address is tried.
    ASSERT_TRUE(socket.Connect("localhost", server.Port()));
    int fd = socket.Descriptor();
    EXPECT_GE(fd, 0);
    // Connecting again while connected succeeds without opening anything: the descriptor stays the
    // same.
    EXPECT_TRUE(socket.Connect("localhost", server.Port()));
    EXPECT_EQ(socket.Descriptor(), fd);
    socket.Close();
    EXPECT_EQ(socket.Descriptor(), -1);
    socket.Close();
    EXPECT_EQ(socket.Descriptor(), -1);
}

TEST(TCPSocket, RefusedAndUnansweredConnectsFail)
{
    // The inner block closes the listener before the connect, leaving a port that was just valid
    // but now has nobody behind it.
    int closedPort;
    {
        Listener gone;
        closedPort = gone.Port();
    }
    TCPSocket refused;
    EXPECT_FALSE(refused.Connect("127.0.0.1", closedPort));
    EXPECT_EQ(refused.Descriptor(), -1);

    // A listener that never accepts, with its queue already full: the
    // handshake is never answered and only the time-out ends the wait.
    Listener full(0);
    // Keeps the earlier sockets open; closing them could free room in the queue.
    std::vector<std::unique_ptr<TCPSocket>> fillers;
    auto start = Clock::now();
    bool timedOut = false;
    // How many connections fit with a backlog of 0 is up to the kernel, so the loop keeps
    // connecting until one times out.
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto s = std::make_unique<TCPSocket>();
        s->SetTimeoutMs(300);
        timedOut = !s->Connect("127.0.0.1", full.Port());
        fillers.push_back(std::move(s));
    }
    EXPECT_TRUE(timedOut);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST(TCPSocket, BlockingReadTimesOutAndNonBlockingReadSaysEagain)
{
    Listener server;
    TCPSocket socket;
    socket.SetTimeoutMs(200);
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    char c;
    auto start = Clock::now();
    EXPECT_LT(socket.Read(&c, 1), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));

    socket.SetNonBlocking();
    // Cleared first, so that EAGAIN must come from this read and not from the timed-out one
    // before.
    errno = 0;
    EXPECT_LT(socket.Read(&c, 1), 0);
    EXPECT_EQ(errno, EAGAIN);
}

TEST(TCPSocket, WritingToAClosedPeerFailsWithoutSignal)
{
    Listener server;
    TCPSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port()));
    close(server.Accept());
    std::string block(65536, 'w');
    int result = 0;
    // The first writes may succeed, because the kernel accepts the data before it learns that the
    // peer has closed. Repeating the 64 KiB block gives the reset time to arrive.
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = socket.Write(block.data(), block.size());
    // Still running: no SIGPIPE killed us.
    EXPECT_LT(result, 0);
    EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << errno;
    char c;
    // Either end of file or an error is fine here, as long as no data is reported.
    EXPECT_LE(socket.Read(&c, 1), 0);
}

// One peer process serves the whole suite, since starting it is slow compared with a test. The
// trusted certificates are set through a static function and so outlive a single socket, which is
// why SetUp sets them again before each test.
class TLSSocketPeer : public testing::Test {
protected:
    static void SetUpTestSuite() { s_peer = new PeerProcess(PeerScript("ws_peer.py"), 30000); }
    static void TearDownTestSuite()
    {
        delete s_peer;
        TLSSocket::SetTrustedCertificates("");
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_peer->Ready());
        TLSSocket::SetTrustedCertificates(s_peer->Text("ca_file"));
    }
    static PeerProcess* s_peer;
};

PeerProcess* TLSSocketPeer::s_peer = nullptr;

TEST_F(TLSSocketPeer, VerifiedConnectThenNonBlockingReadSaysEagain)
{
    TLSSocket socket;
    ASSERT_TRUE(socket.Connect("localhost", s_peer->Port("wss_port"))) << socket.ErrorText();
    EXPECT_TRUE(socket.Connect("localhost", s_peer->Port("wss_port")));
    socket.SetNonBlocking();
    char c;
    errno = 0;
    EXPECT_LT(socket.Read(&c, 1), 0);
    EXPECT_EQ(errno, EAGAIN);
}

// A certificate that does not verify is a refusal with its reasons on one
// line; nobody listening is not.
TEST_F(TLSSocketPeer, UnverifiedCertificatesFailWithAReport)
{
    // The listener is the name of a port in the peer's ready line, and the reason is a piece of
    // text the error must contain.
    struct Case {
        const char* listener;
        const char* reason;
    } cases[] = {
        { "wrong_host_port", "CN" },
        { "untrusted_port", "not correctly signed" },
        { "expired_port", "expired" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listener);
        TLSSocket socket;
        EXPECT_FALSE(socket.Connect("localhost", s_peer->Port(c.listener)));
        EXPECT_TRUE(socket.CertificateRefused());
        EXPECT_NE(socket.ErrorText().find(c.reason), std::string::npos) << socket.ErrorText();
        EXPECT_EQ(socket.ErrorText().find('\n'), std::string::npos) << socket.ErrorText();
    }
    TLSSocket closed;
    EXPECT_FALSE(closed.Connect("localhost", 1));
    EXPECT_FALSE(closed.CertificateRefused());
}

// The count includes the descriptor opened to read the directory itself. That adds the same amount
// to each call, so only differences between counts mean something.
size_t OpenDescriptors()
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// A socket used again after Close: each Connect is a new connection with a
// full, verified handshake, and Close (or a failed Connect) gives the
// connection back at once rather than at destruction.
TEST_F(TLSSocketPeer, ReuseAfterCloseVerifiesAgainAndLeaksNothing)
{
    TLSSocket socket;
    // Taken before the first Connect, so that each later count must return to it exactly.
    size_t before = OpenDescriptors();
    // Good and untrusted servers alternate on one socket: a success must not carry over as trust
    // for the next peer, nor a refusal block the next good connect.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(socket.Connect("localhost", s_peer->Port("wss_port"))) << socket.ErrorText();
        socket.Close();
        EXPECT_EQ(OpenDescriptors(), before);

        EXPECT_FALSE(socket.Connect("localhost", s_peer->Port("untrusted_port")));
        EXPECT_TRUE(socket.CertificateRefused()) << socket.ErrorText();
        // No Close comes before this check, so the failed Connect must have released its
        // descriptor by itself.
        EXPECT_EQ(OpenDescriptors(), before);
    }
    // And usable after a failure, in non-blocking mode as before.
    ASSERT_TRUE(socket.Connect("localhost", s_peer->Port("wss_port"))) << socket.ErrorText();
    socket.SetNonBlocking();
    char c;
    errno = 0;
    EXPECT_LT(socket.Read(&c, 1), 0);
    EXPECT_EQ(errno, EAGAIN);
}

TEST_F(TLSSocketPeer, MissingTrustStoreFailsClosed)
{
    // Replaces the setting made by SetUp. The server's certificate is the good one, so only the
    // missing store can cause the failure.
    TLSSocket::SetTrustedCertificates("/nonexistent/ca.pem");
    TLSSocket socket;
    EXPECT_FALSE(socket.Connect("localhost", s_peer->Port("wss_port")));
    EXPECT_NE(socket.ErrorText().find("no trusted certificates"), std::string::npos);
}

TEST_F(TLSSocketPeer, HandshakeWithASilentServerTimesOut)
{
    // The raw listener waits for an HTTP request that a client hello never completes.
    TLSSocket socket;
    // TCP connects normally here, so this limit has to cover the wait for the server's handshake
    // reply as well.
    socket.SetTimeoutMs(300);
    auto start = Clock::now();
    EXPECT_FALSE(socket.Connect("127.0.0.1", s_peer->Port("raw_port")));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

}
