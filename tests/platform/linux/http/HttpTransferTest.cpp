/*
 * Runs transfers through HTTPConnectionImp against the loopback peer and checks the status, code,
 * reply and log output they end with. A test builds a connection from Trusting(), altered where
 * the case needs it, starts requests and then pumps with Wait, because completions are delivered
 * on the pumping thread. The waiting loops run against a steady-clock deadline, so a lost
 * completion fails a check instead of hanging the program. The peer, the picture budget, the
 * service settings, the sign-in fetcher and the environment outlive a single test, so a test that
 * changes one of them has to clean up before it returns.
 */
#include "engine/files/IFileSystem.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceSettings.h"
#include "graphics/display/ImageLimits.h"
#include "net/FBFriendFetcher.h"
#include "HttpPeerTest.h"
#include "net/UiRecorder.h"
#include "net/UpdateDownloader.h"
#include "platform/linux/http/HTTPConnectionImp.h"
#include "support/PrivateNamespaces.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Run takes a request the test has prepared with fields, headers or progress callbacks, Fetch
// builds one from a plain URL, and Outcome serves code that cannot use gtest assertions. Run
// installs its own completion callback, so tests that need a different one start and pump their
// requests themselves.
class HttpTransfer : public HttpPeerTest {
protected:
    // Starts the request and pumps until its completion has run (at most
    // once, checked), or fails after a generous bound.
    static void Run(HTTPConnectionImp& connection, HTTPRequest* request, int* completions = nullptr)
    {
        // Without a counter from the caller the count lives in this stack frame, and the callback
        // refers to it. The extra pumps at the end therefore run here, while the counter still
        // exists.
        int local = 0;
        int& count = completions ? *completions : local;
        std::thread::id frameThread = std::this_thread::get_id();
        request->SetCompletionCallback([&count, frameThread](HTTPRequest*) {
            ++count;
            EXPECT_EQ(std::this_thread::get_id(), frameThread) << "completions arrive on the pumping thread";
        });
        ASSERT_TRUE(connection.Start(request));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Leaves at the first completion or at the deadline. At the deadline the count is still 0,
        // and the next check reports the URL.
        while (count == 0 && std::chrono::steady_clock::now() < deadline)
            connection.Wait(50);
        EXPECT_EQ(count, 1) << request->url;
        // A duplicate completion would arrive in a later pump, so a few short ones run before the
        // count is read again.
        for (int i = 0; i < 3; ++i)
            connection.Wait(5);
        EXPECT_EQ(count, 1) << "exactly one completion: " << request->url;
    }

    // Status and code of a request run to its end, without test assertions
    // (for a forked child).
    static std::pair<int, int> Outcome(HTTPConnectionImp& connection, const std::string& url)
    {
        auto request = MakeRef<HTTPRequest>(url, true, false);
        // No caller expects a code of -1, so a refused start shows up as a mismatch.
        if (!connection.Start(request.Get()))
            return { -1, -1 };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Watches the status, with no completion callback involved. If the deadline passes first,
        // the pair still says Running, which matches no expected outcome either.
        while (request->status == HTTPRequest::Running && std::chrono::steady_clock::now() < deadline)
            connection.Wait(50);
        return { request->status, request->code };
    }

    static RefPtr<HTTPRequest> Fetch(HTTPConnectionImp& connection, const std::string& url, bool get = true, bool raw = false)
    {
        auto request = MakeRef<HTTPRequest>(url, get, raw);
        // A failed ASSERT inside Run returns from Run alone, so the request comes back in any case
        // and the caller's own checks still run on it.
        Run(connection, request.Get());
        return request;
    }
};

// The peer's echo answers with six lines: method, content type, query, body, the Authorization
// value and the X-Note value. A header that was not sent reads "-", and an absent query or body
// leaves its line empty.
TEST_F(HttpTransfer, FormsJsonAndHeadersReachTheServerOverHttpAndHttps)
{
    HTTPConnectionImp connection(Trusting());
    // Both schemes share one connection, so the HTTPS round also shows that the connection can be
    // used again after the HTTP one.
    for (const std::string& base : { Http(""), Https("") }) {
        SCOPED_TRACE(base);
        auto text = Fetch(connection, base + "/text");
        EXPECT_EQ(text->status, HTTPRequest::Done);
        EXPECT_EQ(text->code, 200);
        EXPECT_EQ(text->ReplyKindOf(), HTTPRequest::TextReply);
        EXPECT_EQ(text->ReplyText(), "h\xC3\xA9llo w\xC3\xB6rld");

        auto get = MakeRef<HTTPRequest>(base + "/echo", true, false);
        // A GET carries its fields in the query. The space becomes "+" and the "&" becomes "%26";
        // left as it is, the "&" would split the value into two fields.
        get->SetField("q", "a b&c");
        // Header lines are separated by a newline and split at their first colon, so "09:30" keeps
        // its own colon. Blanks around the value are dropped: " 09:30 " arrives as "09:30".
        get->headerText = "Authorization:Bearer t0k\nX-Note: 09:30 ";
        Run(connection, get.Get());
        EXPECT_EQ(get->ReplyText(), std::string("GET\n") + HTTPRequest::kFormContentType + "\nq=a+b%26c\n\nBearer t0k\n09:30");

        auto post = MakeRef<HTTPRequest>(base + "/echo", false, false);
        // One character of three UTF-8 bytes. Each byte is escaped by itself, E7 8E 8B giving
        // "%E7%8E%8B", and a POST carries the field in the body with the query left empty.
        post->SetField("user", "\xE7\x8E\x8B");
        Run(connection, post.Get());
        EXPECT_EQ(post->ReplyText(), std::string("POST\n") + HTTPRequest::kFormContentType + "\n\nuser=%E7%8E%8B\n-\n-");

        auto json = MakeRef<HTTPRequest>(base + "/echo", true, false);
        // A JSON body turns the request into a POST although it was made as a GET. The line break
        // inside the body is removed on the way, so the server sees {"a":1}.
        json->SetJsonBody("{\"a\":\r\n1}");
        Run(connection, json.Get());
        EXPECT_EQ(json->ReplyText(), std::string("POST\n") + HTTPRequest::kJsonContentType + "\n\n{\"a\":1}\n-\n-");
    }
    EXPECT_EQ(connection.InFlightCount(), 0u);
    EXPECT_EQ(connection.TransferCount(), 0u);
}

TEST_F(HttpTransfer, ReplyKindsFollowTheContentType)
{
    HTTPConnectionImp connection(Trusting());
    auto json = Fetch(connection, Http("/json"));
    EXPECT_EQ(json->status, HTTPRequest::Done);
    EXPECT_EQ(json->ReplyKindOf(), HTTPRequest::TextReply) << "JSON replies are text";
    // Asserted and not merely expected, because the next line reads nine bytes from the reply
    // whatever its length.
    ASSERT_EQ(json->ReplyLength(), 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(json->Reply()), 9), "{\"a\":\"1\"}");

    auto textJson = Fetch(connection, Http("/textjson"));
    EXPECT_EQ(textJson->ReplyKindOf(), HTTPRequest::TextReply) << "any case of \"text\"";

    // The same path gives a text reply in the test above; the raw flag takes precedence over the
    // content type.
    auto raw = Fetch(connection, Http("/text"), true, true);
    EXPECT_EQ(raw->ReplyKindOf(), HTTPRequest::BytesReply);

    auto image = Fetch(connection, Https("/image"));
    ASSERT_EQ(image->status, HTTPRequest::Done);
    int width = 0, height = 0;
    ASSERT_TRUE(image->GetImageSize(width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(image->PixelFormatOf(), HTTPRequest::PixelsRGBA);
    // 3 x 2 pixels of 4 bytes make 24. The comparison below reads that many bytes, so a shorter
    // reply has to stop the test here.
    ASSERT_EQ(image->ReplyLength(), 24);
    // Top row first, premultiplied: white at alpha 128 is 128 grey.
    std::vector<uint8_t> expected = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                      128, 128, 128, 128, 0, 0, 0, 255, 0, 0, 0, 0 };
    EXPECT_EQ(std::vector<uint8_t>(image->Reply(), image->Reply() + 24), expected);
}

// Eight pictures of 16 MiB decoded at once: the replies that keep their
// pixels hold no more than the budget of decoded pictures between them, the
// others fail as a picture that does not decode; released, the budget serves
// the next.
TEST_F(HttpTransfer, DecodedPicturesShareOneBudget)
{
    // 40 MiB is 41943040 bytes and a decoded picture of 2048 x 2048 x 4 takes 16777216. Two fit
    // with 33554432; a third would need 50331648.
    const size_t budget = size_t(40) << 20;
    PictureMemory::SetBudget(budget);
    HTTPConnectionImp connection(Trusting());
    std::vector<RefPtr<HTTPRequest>> requests;
    int completions = 0;
    for (int i = 0; i < 8; ++i) {
        requests.push_back(MakeRef<HTTPRequest>(Http("/zeros/2048"), true, false));
        requests.back()->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
        ASSERT_TRUE(connection.Start(requests.back().Get()));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (completions < 8 && std::chrono::steady_clock::now() < deadline)
        connection.Wait(50);
    ASSERT_EQ(completions, 8);
    // Adds up the pixels still owned by the successful requests. All eight requests are kept in
    // the vector until after the check, so nothing counted here has been given back yet.
    size_t held = 0;
    int done = 0;
    for (const auto& request : requests) {
        if (request->status == HTTPRequest::Done) {
            ++done;
            EXPECT_EQ(request->ReplyKindOf(), HTTPRequest::ImageReply);
            held += size_t(request->ReplyLength());
        } else {
            EXPECT_EQ(request->status, HTTPRequest::Failed);
        }
    }
    // The bounds leave the exact number open: at least one picture must get through and at least
    // one must be turned away.
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 8);
    EXPECT_LE(held, budget);

    // Letting the requests go gives up their pixels. With two pictures still held, the next one
    // would not fit in the budget.
    requests.clear();
    auto next = Fetch(connection, Http("/zeros/2048"));
    EXPECT_EQ(next->status, HTTPRequest::Done);
    EXPECT_EQ(next->ReplyLength(), 2048 * 2048 * 4);
    // The last picture has to be let go before the in-flight count is read, or its 16 MiB would
    // still be part of it.
    next = nullptr;
    // The budget is shared by the whole process, so the small one must not stay behind for the
    // tests that follow.
    PictureMemory::SetBudget(kPicturesInFlightBytes);
    EXPECT_EQ(PictureMemory::InFlight(), 0u);
}

// The code holds the HTTP status that arrived, even when the request fails afterwards: a cut-off
// body or a bad picture ends as Failed with 200. It is 0 when no reply came and 400 when the URL
// was refused up front. Success therefore has to be read from the status, and 201 and 204 count as
// failures as well.
TEST_F(HttpTransfer, FailuresEndWithTheirStatusAndCode)
{
    const int closedPort = 1; // tcpmux: nothing listens there on a test box
    struct Case {
        std::string url;
        int status;
        int code;
    } cases[] = {
        { Http("/status/404"), HTTPRequest::Failed, 404 },
        { Https("/status/500"), HTTPRequest::Failed, 500 },
        { Http("/status/201"), HTTPRequest::Failed, 201 },
        { Http("/status/204"), HTTPRequest::Failed, 204 },
        { Http("/truncated"), HTTPRequest::Failed, 200 },
        // Not valid UTF-8, or not a picture: a failure, never an empty success.
        { Http("/badutf8"), HTTPRequest::Failed, 200 },
        { Http("/badimage"), HTTPRequest::Failed, 200 },
        // Redirects: only to https, at most five.
        { Http("/redirect/http"), HTTPRequest::Failed, 302 },
        { Http("/redirect/https"), HTTPRequest::Done, 200 },
        { Https("/redirect/hops/4"), HTTPRequest::Done, 200 },
        { Https("/redirect/hops/5"), HTTPRequest::Failed, 302 },
        // A certificate from a CA we do not trust, and nobody listening.
        { "https://localhost:" + std::to_string(Peer()->Port("untrusted")) + "/text", HTTPRequest::Failed, 0 },
        { "http://127.0.0.1:" + std::to_string(closedPort) + "/text", HTTPRequest::Failed, 0 },
        // Not a URL at all, or another scheme: refused before any transfer.
        { "not a url", HTTPRequest::Failed, 400 },
        { "file:///etc/passwd", HTTPRequest::Failed, 400 },
    };
    HTTPConnectionImp connection(Trusting());
    // The cases run one after another on the same connection, so a failure must leave it fit to
    // serve the next request.
    for (const Case& c : cases) {
        auto request = Fetch(connection, c.url);
        EXPECT_EQ(request->status, c.status) << c.url;
        EXPECT_EQ(request->code, c.code) << c.url;
        // A failed request exposes no reply, even when the server did send a body, as with the bad
        // text and the bad picture.
        if (c.status != HTTPRequest::Done) {
            EXPECT_EQ(request->ReplyKindOf(), HTTPRequest::NoReply) << c.url;
        }
    }
}

// A refused certificate or pin is told apart from a closed port: the request
// says which refusal it was, and one line on standard error names the host
// and libcurl's reason. A closed port fails as before, with nothing written.
TEST_F(HttpTransfer, CertificateAndPinRefusalsAreToldApartFromAClosedPort)
{
    // The name selects one of the peer's TLS listeners by its port. The query carries a marker
    // word, which the last check of the loop looks for in the log line.
    auto tls = [](const char* listener) {
        return "https://localhost:" + std::to_string(Peer()->Port(listener)) + "/text?token=secret";
    };
    // All six cases end as Failed with code 0, so the refusal field is what tells them apart.
    struct Case {
        const char* what;
        std::string url;
        std::string pin; // for localhost; empty: not pinned
        int refusal;
        const char* reason; // a word of libcurl's reason on standard error; null: nothing written
    } cases[] = {
        { "expired", tls("expired"), "", HTTPRequest::CertificateRefused, "expired" },
        { "another host's", tls("wrong_host"), "", HTTPRequest::CertificateRefused, "localhost'" },
        { "untrusted root", tls("untrusted"), "", HTTPRequest::CertificateRefused, "issuer" },
        { "wrong pin", tls("https"), Peer()->Text("wrong_pin"), HTTPRequest::PinRefused, "pinned public key" },
        { "pin file gone", tls("https"), Peer()->Text("right_pin") + ".absent", HTTPRequest::PinRefused, "pinned" },
        { "closed port", "http://127.0.0.1:1/text", "", HTTPRequest::NotRefused, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpTransferOptions options = Trusting();
        // An empty string means no pin entry at all here. An entry with an empty file name is a
        // different case: it makes the host pinned and its requests fail with 400, as
        // PinnedHostNeedsItsPublicKey shows.
        if (!c.pin.empty())
            options.pins = { { "localhost", c.pin } };
        HTTPConnectionImp connection(options);
        // gtest holds one capture of standard error at a time, so each round must fetch its text
        // before the next round starts another.
        testing::internal::CaptureStderr();
        auto request = Fetch(connection, c.url);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(request->status, HTTPRequest::Failed);
        EXPECT_EQ(request->code, 0);
        EXPECT_EQ(request->refusal, c.refusal);
        if (!c.reason) {
            EXPECT_EQ(written, "");
            continue;
        }
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the line begins with the prefix.
        EXPECT_EQ(written.rfind("ERROR: localhost: ", 0), 0u) << written;
        EXPECT_NE(written.find(c.reason), std::string::npos) << written;
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
        EXPECT_EQ(written.find("secret"), std::string::npos) << "no query in the log: " << written;
    }
}

TEST_F(HttpTransfer, ManyRequestsAtOnceEachCompleteOnce)
{
    // More than curl is handed at a time: the rest wait their turn, and a
    // completion that starts a follow-up request is served too.
    HTTPConnectionImp connection(Trusting());
    // Three times the number of active transfers, so at the start at most a third of the requests
    // can be running and the others have to queue.
    const int count = 3 * int(HTTPConnectionImp::kActiveTransfers);
    std::vector<RefPtr<HTTPRequest>> requests;
    // One slot more than there are requests in the loop; the last slot, at index count, belongs to
    // the follow-up.
    std::vector<int> completions(count + 1, 0);
    // Declared outside the callback so that this reference lasts until the end of the test, well
    // after the callback that fills it has returned.
    RefPtr<HTTPRequest> followUp;
    for (int i = 0; i < count; ++i) {
        auto request = MakeRef<HTTPRequest>(i % 2 ? Https("/status/404") : Http("/text"), true, false);
        request->SetCompletionCallback([&, i](HTTPRequest*) {
            ++completions[size_t(i)];
            // Request 5 is odd and so one of the 404 cases: a completion that reports a failure
            // can start a new request just as well.
            if (i == 5) {
                followUp = MakeRef<HTTPRequest>(Https("/text"), true, false);
                followUp->SetCompletionCallback([&](HTTPRequest*) { ++completions[size_t(count)]; });
                EXPECT_TRUE(connection.Start(followUp.Get()));
            }
        });
        ASSERT_TRUE(connection.Start(request.Get()));
        requests.push_back(request);
    }
    EXPECT_LE(connection.InFlightCount(), size_t(count));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The follow-up is started from a completion, and so during Wait. It is already counted when
    // the loop looks again, and the loop cannot end before it has been served.
    while (connection.InFlightCount() > 0 && std::chrono::steady_clock::now() < deadline)
        connection.Wait(50);
    EXPECT_EQ(completions, std::vector<int>(size_t(count) + 1, 1));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(requests[size_t(i)]->code, i % 2 ? 404 : 200) << i;
    EXPECT_EQ(connection.TransferCount(), 0u);
}

TEST_F(HttpTransfer, ASilentServerTimesOut)
{
    HttpTransferOptions options = Trusting();
    // The limit is short so that the silent path runs into it quickly. A time-out has a status of
    // its own, apart from Failed, and reports 408 as its code.
    options.timeoutSeconds = 1;
    HTTPConnectionImp connection(options);
    auto request = Fetch(connection, Http("/slow"));
    EXPECT_EQ(request->status, HTTPRequest::TimedOut);
    EXPECT_EQ(request->code, 408);
}

TEST_F(HttpTransfer, PinnedHostNeedsItsPublicKey)
{
    // A wrong key and a missing pin file both fail during the transfer with code 0, while an empty
    // file name is refused with 400. In none of these cases does the host fall back to being
    // unpinned.
    struct Case {
        std::string pinFile;
        int status;
        int code;
    } cases[] = {
        { Peer()->Text("right_pin"), HTTPRequest::Done, 200 },
        { Peer()->Text("wrong_pin"), HTTPRequest::Failed, 0 },
        { Peer()->Text("right_pin") + ".absent", HTTPRequest::Failed, 0 },
        { "", HTTPRequest::Failed, 400 },
    };
    for (const Case& c : cases) {
        HttpTransferOptions options = Trusting();
        // Written in capitals while the URLs say "localhost": the comparison of host names must
        // ignore case, or the three failing cases would be served.
        options.pins = { { "LOCALHOST", c.pinFile } };
        HTTPConnectionImp connection(options);
        auto pinned = Fetch(connection, Https("/text"));
        EXPECT_EQ(pinned->status, c.status) << c.pinFile;
        EXPECT_EQ(pinned->code, c.code) << c.pinFile;
        // Other hosts are not pinned, but may not redirect to the pinned one.
        EXPECT_EQ(Fetch(connection, Http("/text"))->status, HTTPRequest::Done);
        // Same server and port as the request before it, which used 127.0.0.1. The pin goes by the
        // name in the URL and not by the address behind it.
        auto plain = Fetch(connection, "http://localhost:" + std::to_string(Peer()->Port("http")) + "/text");
        EXPECT_EQ(plain->code, 400) << "a pinned host only over TLS";
        // Without a pin this redirect ends as Done with 200, as FailuresEndWithTheirStatusAndCode
        // shows. Once the target is pinned it stops at the 302, even in the case with the right
        // key.
        auto redirected = Fetch(connection, Http("/redirect/https"));
        EXPECT_EQ(redirected->status, HTTPRequest::Failed);
        EXPECT_EQ(redirected->code, 302);
    }
}

// "localhost." is the same host to the resolver and to the certificate
// check: the pin holds for it, directly and after a redirect, whatever the
// case or the dot of the pinned name. Here the name resolves only where the
// hosts file says so: the child that tries it has a hosts file of its own.
TEST_F(HttpTransfer, PinHoldsForEverySpellingOfTheHost)
{
    TempDir dir;
    // Gives the dotted spelling an address, for IPv4 and IPv6, so that the request gets as far as
    // the key check.
    const std::string hosts = dir.Write("hosts", "127.0.0.1 localhost localhost.\n::1 localhost localhost.\n");
    const std::string dotted = "https://localhost.:" + std::to_string(Peer()->Port("https")) + "/text";
    // The new mount namespace keeps the bind mount over /etc/hosts out of sight of the rest of the
    // system. The network is not separated, so the peer's loopback port stays reachable. The
    // lambda reports through its return value, as gtest assertions in the child would not reach
    // this process.
    const int result = RunInPrivateNamespaces(CLONE_NEWNS, [&] {
        if (mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
            return 50;
        // The result combines the name's position with the failed step: 12 means the second name,
        // "LocalHost.", and step 2, the redirect.
        int index = 0;
        for (const char* pinnedName : { "localhost", "LocalHost.", "localhost.." }) {
            HttpTransferOptions options = Trusting();
            // The wrong key reveals whether the name matched: a spelling that missed its pin would
            // be served with 200 instead of failing.
            options.pins = { { pinnedName, Peer()->Text("wrong_pin") } };
            HTTPConnectionImp connection(options);
            if (Outcome(connection, dotted) != std::make_pair(int(HTTPRequest::Failed), 0))
                return 10 * index + 1; // served without the pinned key
            if (Outcome(connection, Http("/redirect/dotted")) != std::make_pair(int(HTTPRequest::Failed), 302))
                return 10 * index + 2; // redirected to the pinned host without its pin
            // The right key must succeed under the same spelling. This shows that the failures
            // above came from the key and not from a name that does not resolve.
            options.pins = { { pinnedName, Peer()->Text("right_pin") } };
            HTTPConnectionImp rightKey(options);
            if (Outcome(rightKey, dotted) != std::make_pair(int(HTTPRequest::Done), 200))
                return 10 * index + 3;
            ++index;
        }
        return 0;
    });
    if (result == kNoPrivateNamespaces)
        GTEST_SKIP() << "the system gives no user and mount namespaces";
    EXPECT_EQ(result, 0) << "pinned name (tens, from 0): 1 served without its key, 2 redirected there, "
                            "3 refused with its key; 50: no hosts file of its own";
}

// A server that drips 50 bytes a second stays above the low-speed limit: the
// request still ends by its deadline, while a download (raw reply) has its
// own, longer one.
TEST_F(HttpTransfer, ADrippingServerCannotHoldARequestPastItsDeadline)
{
    HttpTransferOptions options = Trusting();
    options.timeoutSeconds = 1;
    options.downloadTimeoutSeconds = 20;
    HTTPConnectionImp connection(options);
    auto start = std::chrono::steady_clock::now();
    auto request = Fetch(connection, Http("/drip/200/20")); // 4 s of dripping
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(request->status, HTTPRequest::TimedOut);
    EXPECT_EQ(request->code, 408);
    // Lies between the deadline of 1 s and the 4 s the whole reply would take, with room for a
    // slow machine.
    EXPECT_LT(seconds, 3.0);

    // Takes twice the ordinary limit of 1 s and still succeeds, because a raw reply is measured
    // against the download limit of 20 s.
    auto download = Fetch(connection, Http("/drip/100/20"), true, true); // 2 s
    EXPECT_EQ(download->status, HTTPRequest::Done);
    EXPECT_EQ(download->ReplyLength(), 100);
    options.downloadTimeoutSeconds = 1;
    // With that limit cut to 1 s, a raw reply that needs 4 s times out too: downloads have a
    // longer deadline, not an open one.
    HTTPConnectionImp shortDownloads(options);
    EXPECT_EQ(Fetch(shortDownloads, Http("/drip/200/20"), true, true)->status, HTTPRequest::TimedOut);
}

TEST_F(HttpTransfer, RepliesOverTheCapFail)
{
    HttpTransferOptions options = Trusting();
    // The cap itself is still allowed: 1000 bytes pass and 1001 fail.
    options.replyCapBytes = 1000;
    HTTPConnectionImp connection(options);
    struct Case {
        const char* path;
        int status;
    } cases[] = {
        { "/bytes/1000", HTTPRequest::Done },
        { "/bytes/1001", HTTPRequest::Failed },  // announced length
        { "/stream/5000", HTTPRequest::Failed }, // no length: counted as it comes
    };
    for (const Case& c : cases) {
        auto request = Fetch(connection, Http(c.path), true, true);
        EXPECT_EQ(request->status, c.status) << c.path;
    }
}

TEST_F(HttpTransfer, RawRepliesReportProgress)
{
    HTTPConnectionImp connection(Trusting());
    for (const char* path : { "/bytes/300000", "/stream/300000" }) {
        auto request = MakeRef<HTTPRequest>(Http(path), true, true);
        std::vector<std::pair<int64_t, int64_t>> reports;
        request->SetDownloadProgressCallback(
            [&](HTTPRequest*, int64_t received, int64_t expected) { reports.emplace_back(received, expected); });
        Run(connection, request.Get());
        ASSERT_FALSE(reports.empty()) << path;
        // A stream announces no length, so its reports give -1 as the expected size and the
        // receiver must be ready for that.
        int64_t expected = std::string(path).find("stream") != std::string::npos ? -1 : 300000;
        EXPECT_EQ(reports.back(), std::make_pair(int64_t(300000), expected)) << path;
        // The received count must rise from one report to the next, so a report that brings no new
        // bytes would fail here.
        for (size_t i = 1; i < reports.size(); ++i)
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        EXPECT_EQ(request->ReplyLength(), 300000);
    }
}

TEST_F(HttpTransfer, CancelAndReleaseStopTheirTransfers)
{
    HttpTransferOptions options = Trusting();
    // Held by pointer so that the test can destroy the connection while a transfer is still
    // running.
    auto connection = std::make_unique<HTTPConnectionImp>(options);
    int completions = 0;
    auto cancelled = MakeRef<HTTPRequest>(Http("/slow"), true, false);
    cancelled->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    ASSERT_TRUE(connection->Start(cancelled.Get()));
    connection->Wait(50);
    // Cancel takes effect before it returns: the status is set and the transfer gone without
    // another pump. Its completion is the single one counted in this test.
    EXPECT_TRUE(connection->Cancel(cancelled.Get()));
    EXPECT_EQ(cancelled->status, HTTPRequest::Cancelled);
    EXPECT_EQ(connection->TransferCount(), 0u);

    auto released = MakeRef<HTTPRequest>(Http("/slow"), true, false);
    released->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    ASSERT_TRUE(connection->Start(released.Get()));
    connection->Wait(50);
    // Unlike Cancel, this drops the request without a completion. The pumps after it would deliver
    // one that was still on its way.
    connection->ReleaseAll();
    for (int i = 0; i < 5; ++i)
        connection->Wait(20);
    EXPECT_EQ(completions, 1) << "only the cancel completed";
    // The one reference left is the test's own, so the connection has let go of the request.
    EXPECT_EQ(released->RefCount(), 1);

    // Destroying the connection with a transfer in flight completes nothing.
    auto last = MakeRef<HTTPRequest>(Http("/slow"), true, false);
    last->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    ASSERT_TRUE(connection->Start(last.Get()));
    connection->Wait(50);
    connection.reset();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(last->RefCount(), 1);
}

TEST_F(HttpTransfer, NothingLogsTokensOrFormBodies)
{
    HTTPConnectionImp connection(Trusting());
    testing::internal::CaptureStderr();
    auto request = MakeRef<HTTPRequest>(Https("/echo"), false, false);
    request->SetField("password", "pw-secret-1");
    request->headerText = "Authorization:Bearer tok-secret-2";
    Run(connection, request.Get());
    // Covers the refusal before any transfer, where the password stands in the URL itself and not
    // in a field or a header.
    auto refused = MakeRef<HTTPRequest>("not a url?password=pw-secret-3", false, false);
    Run(connection, refused.Get());
    std::string logged = testing::internal::GetCapturedStderr();
    for (const char* secret : { "pw-secret-1", "tok-secret-2", "pw-secret-3" })
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

// A sign-in token that would end its header line never reaches the wire as
// a second header (here a forged Host).
TEST_F(HttpTransfer, SocialSignInTokenCannotForgeAHeader)
{
    TempDir dir;
    UiRecorder ui;
    // Points the Graph API at the peer, so the fetcher's requests arrive where the hosts they name
    // can be read back.
    dir.Write("settings.xml", "<Settings><GraphApiBase>" + Http("/graph/") + "</GraphApiBase></Settings>");
    ServiceSettings::Load(dir / "settings.xml");
    iosFileSystem::Init(dir.Path(), dir.Path() + "/media/", false);
    HTTPConnectionImp connection(Trusting());
    FBFriendFetcher::SetConnection(&connection);
    auto* fetcher = static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("facebook"));
    ASSERT_NE(fetcher, nullptr);
    // Three ways to break a header line: CR LF, CR LF followed by a blank as in a folded header,
    // and a lone CR. Each must end the sign-in as failed; the pumps in the loop give a request
    // that was sent after all time to reach the peer.
    for (const char* token : { "tok\r\nHost: evil.example", "tok\r\n Host: evil.example", "tok\rHost: evil.example" }) {
        fetcher->ReceiveToken(token);
        for (int i = 0; i < 10; ++i)
            connection.Wait(20);
        EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignInFailed);
    }
    // A plain token takes the same path and signs in, so the failures above are due to the line
    // breaks and not to the setup.
    fetcher->ReceiveToken("tok");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fetcher->IsFetchingMe() && std::chrono::steady_clock::now() < deadline)
        connection.Wait(20);
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignedIn);
    auto hosts = Fetch(connection, Http("/graph/hosts"));
    EXPECT_EQ(hosts->ReplyText().find("evil"), std::string::npos) << hosts->ReplyText();
    // Makes sure the list of hosts is not simply empty, in which case the check before it would
    // pass without proving anything.
    EXPECT_NE(hosts->ReplyText().find("127.0.0.1"), std::string::npos) << hosts->ReplyText();
    // The fetcher and its connection pointer are static, while the connection is a local of this
    // test. Both are cleared here, before the connection is destroyed.
    FBFriendFetcher::Destroy();
    FBFriendFetcher::SetConnection(nullptr);
    ResetFileSystem();
    ServiceSettings::Load(dir / "absent.xml");
}

TEST_F(HttpTransfer, UpdateDownloadOfTwoFilesWhereTheSecondFails)
{
    TempDir dir;
    UiRecorder ui;
    HTTPConnectionImp connection(Trusting());
    UpdateDownloader downloader;
    downloader.SetSender(&connection);
    downloader.SetDownloadRoot(dir.Path());
    downloader.SetDownloadBase(Https("/files/"));

    downloader.Add("good.pkg", 0);
    downloader.StartNext();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (downloader.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
        connection.Wait(50);
    // The peer's file is 400 bytes long, so the size shows that the whole of it reached the disk.
    EXPECT_EQ(TempDir::Read(dir / "good.pkg").size(), 50u * 8);
    std::vector<int32_t> ids = ui.TakeIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), UpdateDownloader::AllSaved);

    // A second batch: the first file arrives, the second is missing.
    downloader.Cancel();
    // Empties the recorder, so that the ids read after the second batch belong to that batch
    // alone.
    ui.Take();
    downloader.Add("first.pkg", 0);
    downloader.Add("missing.pkg", 0);
    downloader.StartNext();
    // The first file exists only for a while, between its own arrival and the failure of the
    // second. It has to be looked for between pumps, since it is gone when the loop ends.
    bool sawFirst = false;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!downloader.IsIdle() && std::chrono::steady_clock::now() < deadline) {
        connection.Wait(20);
        sawFirst = sawFirst || std::filesystem::exists(dir / "first.pkg");
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_FALSE(std::filesystem::exists(dir / "first.pkg")) << "a failed batch deletes what it saved";
    ids = ui.TakeIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), UpdateDownloader::BatchFailed);
    // The first file was reported as saved before the batch failed, so a listener must not take
    // that message for the success of the batch.
    EXPECT_NE(std::find(ids.begin(), ids.end(), UpdateDownloader::FileSaved), ids.end());
}

// The environment's proxy variables naming `proxy`, without exceptions, for
// one test; put back after it.
class ProxyEnvironment {
public:
    // Sets both spellings of the names, as programs differ in which they read. The exceptions are
    // removed because a no_proxy entry for loopback would let the first half of the proxy test
    // pass on its own.
    explicit ProxyEnvironment(const std::string& proxy)
    {
        for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            Set(name, proxy.c_str());
        for (const char* name : { "no_proxy", "NO_PROXY" })
            Set(name, nullptr);
    }
    // A variable that was not set before is removed again and not left empty, which is why the
    // saved values are optional.
    ~ProxyEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    void Set(const char* name, const char* value)
    {
        // The pointer from getenv may become invalid once the variable is changed, so the old
        // value is copied into a string before setenv runs.
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // The names are string literals and outlive the object, so keeping the pointers is enough; the
    // values need copies of their own.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// A loopback port bound but not listening: every connection to it is refused.
class RefusingPort {
public:
    // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
    // There is no call to listen, so connections are refused, and the open socket keeps other
    // programs from taking the port meanwhile.
    RefusingPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0
            && getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    // Stays 0 if the socket could not be made or bound, so a test must check it before it builds
    // an address from it.
    int Port() const { return m_port; }

private:
    int m_socket { -1 };
    int m_port { 0 };
};

// Loopback is never reached through a proxy (the member's local envelope
// goes over plain HTTP only because it stays on this machine), while other
// hosts still take the proxy the environment names.
TEST_F(HttpTransfer, LoopbackNeverGoesThroughAProxy)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const std::string port = std::to_string(Peer()->Port("http"));
    std::vector<std::string> loopback = { Http("/text"), "http://localhost:" + port + "/text", Https("/text") };
    // The peer reports port 0 when it has no IPv6 listener; that address is then left out instead
    // of failing.
    if (Peer()->Port("http6") != 0)
        loopback.push_back("http://[::1]:" + std::to_string(Peer()->Port("http6")) + "/text");
    {
        ProxyEnvironment proxy("http://127.0.0.1:" + std::to_string(refusing.Port()));
        // Declared after the proxy variables, so it is made once they are set and destroyed, with
        // its worker, before they are put back.
        HTTPConnectionImp connection(Trusting());
        for (const std::string& url : loopback) {
            auto request = Fetch(connection, url);
            // The proxy refuses connections, so a request sent through it could not end with 200;
            // success means that it went straight to the peer.
            EXPECT_EQ(request->status, HTTPRequest::Done) << url;
            EXPECT_EQ(request->code, 200) << url;
        }
    }
    {
        // The peer stands in as the proxy: a name that resolves nowhere
        // reaches it only through the proxy, and it answers the full URL it
        // does not serve with 404 (no proxy: no reply at all, code 0).
        ProxyEnvironment proxy(Http(""));
        HTTPConnectionImp connection(Trusting());
        // The counterpart to the first block, which would also pass if the connection ignored
        // proxies for all hosts.
        EXPECT_EQ(Fetch(connection, "http://proxied.invalid/text")->code, 404);
    }
}

} // namespace
