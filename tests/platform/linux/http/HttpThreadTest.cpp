// The HTTP connection's worker thread against the loopback HTTP and HTTPS
// servers (tests/net/peers/http_peer.py): whatever the worker does meanwhile,
// requests are started, cancelled and released on the frame thread, and
// every progress report and completion arrives there, from Pump.
#include "HttpPeerTest.h"
#include "platform/linux/http/HTTPConnectionImp.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class HttpWorker : public HttpPeerTest {
protected:
    static bool PumpUntil(HTTPConnectionImp& connection, const std::function<bool()>& done, int seconds = 30)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            connection.Wait(20);
        }
        return true;
    }
};

// Many requests of every kind at once: each completes exactly once, and every
// report and completion runs on the thread that pumps.
TEST_F(HttpWorker, EveryReportAndCompletionArrivesOnThePumpingThread)
{
    HTTPConnectionImp connection(Trusting());
    const std::thread::id frame = std::this_thread::get_id();
    std::atomic<int> elsewhere { 0 };
    const int count = 120;
    std::vector<int> completions(count, 0);
    std::vector<RefPtr<HTTPRequest>> requests;
    int progressReports = 0;
    const char* paths[] = { "/text", "/json", "/image", "/stream/200000", "/status/404", "/bytes/70000" };
    for (int i = 0; i < count; ++i) {
        const std::string path = paths[i % 6];
        const bool raw = path.find("bytes") != std::string::npos || path.find("stream") != std::string::npos;
        auto request = MakeRef<HTTPRequest>(i % 2 ? Https(path) : Http(path), true, raw);
        request->SetCompletionCallback([&, i](HTTPRequest*) {
            elsewhere += std::this_thread::get_id() != frame;
            ++completions[size_t(i)];
        });
        request->SetDownloadProgressCallback([&](HTTPRequest*, int64_t, int64_t) {
            elsewhere += std::this_thread::get_id() != frame;
            ++progressReports;
        });
        ASSERT_TRUE(connection.Start(request.Get()));
        requests.push_back(request);
    }
    ASSERT_TRUE(PumpUntil(connection, [&] { return connection.InFlightCount() == 0; }));
    EXPECT_EQ(completions, std::vector<int>(size_t(count), 1));
    EXPECT_EQ(elsewhere.load(), 0);
    EXPECT_GT(progressReports, 0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(requests[size_t(i)]->url);
        EXPECT_EQ(requests[size_t(i)]->status, i % 6 == 4 ? HTTPRequest::Failed : HTTPRequest::Done);
    }
    EXPECT_EQ(requests[2]->ReplyKindOf(), HTTPRequest::ImageReply);
    EXPECT_EQ(requests[3]->ReplyLength(), 200000);
    EXPECT_EQ(connection.TransferCount(), 0u);
}

// Held, a connection starts nothing: a request started meanwhile runs once
// the hold is released, and a held connection still closes at once.
TEST_F(HttpWorker, HeldRequestsRunOnceReleased)
{
    HTTPConnectionImp connection(Trusting());
    connection.HoldTransfers();
    int completions = 0;
    auto request = MakeRef<HTTPRequest>(Http("/text"), true, false);
    request->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    ASSERT_TRUE(connection.Start(request.Get()));
    const auto heldUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < heldUntil)
        connection.Wait(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(connection.DeliveredCount(), 0u);
    connection.ReleaseTransfers();
    ASSERT_TRUE(PumpUntil(connection, [&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->status, HTTPRequest::Done);

    auto never = MakeRef<HTTPRequest>(Http("/text"), true, false);
    {
        HTTPConnectionImp held(Trusting());
        held.HoldTransfers();
        ASSERT_TRUE(held.Start(never.Get()));
    }
    EXPECT_NE(never->status, HTTPRequest::Done);
}

// The frame loop draws after a pump only when the delivered count moved: a
// transfer still waiting for its reply moves nothing; each report and
// completion moves it once.
TEST_F(HttpWorker, OnlyReportsAndCompletionsCountAsDelivered)
{
    HTTPConnectionImp connection(Trusting());
    auto slow = MakeRef<HTTPRequest>(Http("/slow"), true, false);
    ASSERT_TRUE(connection.Start(slow.Get()));
    for (int i = 0; i < 15; ++i)
        connection.Wait(20);
    EXPECT_EQ(connection.TransferCount(), 1u);
    EXPECT_EQ(connection.DeliveredCount(), 0u);

    int reports = 0;
    bool done = false;
    auto bytes = MakeRef<HTTPRequest>(Http("/bytes/70000"), true, true);
    bytes->SetDownloadProgressCallback([&](HTTPRequest*, int64_t, int64_t) { ++reports; });
    bytes->SetCompletionCallback([&](HTTPRequest*) { done = true; });
    ASSERT_TRUE(connection.Start(bytes.Get()));
    ASSERT_TRUE(PumpUntil(connection, [&] { return done; }));
    EXPECT_GT(reports, 0);
    EXPECT_EQ(connection.DeliveredCount(), uint64_t(reports) + 1);
    connection.Cancel(slow.Get());
}

// Cancels and releases race with transfers the worker is finishing: a
// cancelled request completes once (cancelled), a released one never, and
// nothing holds a request afterwards.
TEST_F(HttpWorker, CancelAndReleaseWhileTheWorkerFinishes)
{
    for (int round = 0; round < 5; ++round) {
        HTTPConnectionImp connection(Trusting());
        const int count = 40;
        std::vector<RefPtr<HTTPRequest>> requests;
        std::vector<int> completions(count, 0);
        for (int i = 0; i < count; ++i) {
            auto request = MakeRef<HTTPRequest>(i % 2 ? Https("/text") : Http("/bytes/5000"), true, false);
            request->SetCompletionCallback([&, i](HTTPRequest*) { ++completions[size_t(i)]; });
            ASSERT_TRUE(connection.Start(request.Get()));
            requests.push_back(request);
        }
        // Give the worker time to be in the middle of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
        for (int i = 0; i < count; i += 3)
            connection.Cancel(requests[size_t(i)].Get());
        connection.Pump();
        connection.ReleaseAll();
        for (int i = 0; i < 10; ++i)
            connection.Wait(10);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(completions[size_t(i)], 1);
            if (i % 3 == 0) {
                EXPECT_EQ(completions[size_t(i)], 1);
                EXPECT_EQ(requests[size_t(i)]->status, HTTPRequest::Cancelled);
            }
            EXPECT_EQ(requests[size_t(i)]->RefCount(), 1);
        }
        EXPECT_EQ(connection.TransferCount(), 0u);
    }
}

// Connections made and destroyed with transfers running: the worker stops
// with them, and no completion runs after the connection is gone.
TEST_F(HttpWorker, DestroyingTheConnectionStopsItsWorker)
{
    int completions = 0;
    std::vector<RefPtr<HTTPRequest>> requests;
    for (int round = 0; round < 10; ++round) {
        auto connection = std::make_unique<HTTPConnectionImp>(Trusting());
        for (const std::string& url : { Http("/slow"), Https("/text"), Http("/stream/100000") }) {
            auto request = MakeRef<HTTPRequest>(url, true, true);
            request->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
            ASSERT_TRUE(connection->Start(request.Get()));
            requests.push_back(request);
        }
        if (round % 2)
            connection->Wait(5);
        const int before = completions;
        connection.reset();
        EXPECT_EQ(completions, before);
    }
    for (const auto& request : requests)
        EXPECT_EQ(request->RefCount(), 1);
}

// A completion that starts the next request runs inside Pump while the
// worker goes on: each new request is served, and a request finished by hand
// and started again hears only from its newest transfer.
TEST_F(HttpWorker, CompletionsStartRequestsAndRestartedRequestsHearOnce)
{
    HTTPConnectionImp connection(Trusting());
    int chained = 0;
    std::vector<RefPtr<HTTPRequest>> chain;
    std::function<void(HTTPRequest*)> next = [&](HTTPRequest* done) {
        EXPECT_EQ(done->status, HTTPRequest::Done);
        if (++chained < 20) {
            chain.push_back(MakeRef<HTTPRequest>(chained % 2 ? Http("/json") : Https("/json"), true, false));
            chain.back()->SetCompletionCallback(next);
            EXPECT_TRUE(connection.Start(chain.back().Get()));
        }
    };
    chain.push_back(MakeRef<HTTPRequest>(Https("/json"), true, false));
    chain.back()->SetCompletionCallback(next);
    ASSERT_TRUE(connection.Start(chain.back().Get()));

    int restartedCompletions = 0;
    auto restarted = MakeRef<HTTPRequest>(Http("/slow"), true, false);
    restarted->SetCompletionCallback([&](HTTPRequest*) { ++restartedCompletions; });
    ASSERT_TRUE(connection.Start(restarted.Get()));
    connection.Wait(20);
    connection.Finish(restarted.Get(), HTTPRequest::Failed, 0); // by hand
    restarted->url = Http("/text");
    ASSERT_TRUE(connection.Start(restarted.Get()));

    ASSERT_TRUE(PumpUntil(connection, [&] { return connection.InFlightCount() == 0; }));
    EXPECT_EQ(chained, 20);
    EXPECT_EQ(restartedCompletions, 2);
    EXPECT_EQ(restarted->status, HTTPRequest::Done);
    EXPECT_EQ(restarted->ReplyText(), "h\xC3\xA9llo w\xC3\xB6rld");
}

// Reply bytes come from the worker and go back to it: a request keeps its
// reply whole while the worker serves others (and after the connection is
// gone), a cancelled request with its reply already made hears only its
// cancel, and what requests let go the worker frees on its next turn.
TEST_F(HttpWorker, AReplyIsItsRequestsUntilReleasedThenTheWorkerFreesIt)
{
    const std::string text = "h\xC3\xA9llo w\xC3\xB6rld";
    auto connection = std::make_unique<HTTPConnectionImp>(Trusting());
    auto serve = [&](const std::vector<std::string>& urls) {
        std::vector<RefPtr<HTTPRequest>> served;
        for (const std::string& url : urls) {
            served.push_back(MakeRef<HTTPRequest>(url, true, false));
            served.back()->userValue = 0; // completions
            served.back()->SetCompletionCallback([](HTTPRequest* done) { ++done->userValue; });
            EXPECT_TRUE(connection->Start(served.back().Get()));
        }
        // Pumped as the frame loop does, never waiting for the worker.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (connection->InFlightCount() != 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            connection->Pump();
        }
        EXPECT_EQ(connection->InFlightCount(), 0u);
        for (const auto& request : served)
            EXPECT_EQ(request->userValue, 1) << request->url;
        return served;
    };
    auto bytesOf = [](const RefPtr<HTTPRequest>& request) {
        const uint8_t* bytes = request->Reply();
        return bytes ? std::vector<uint8_t>(bytes, bytes + request->ReplyLength()) : std::vector<uint8_t>();
    };
    std::vector<RefPtr<HTTPRequest>> held = serve({ Https("/text"), Http("/image"), Http("/bytes/5000") });
    ASSERT_EQ(held[1]->ReplyKindOf(), HTTPRequest::ImageReply);
    const std::vector<uint8_t> pixels = bytesOf(held[1]);
    ASSERT_FALSE(pixels.empty());

    // Many worker turns, and their replies let go, while the held ones stay.
    for (int round = 0; round < 3; ++round) {
        for (const auto& request : serve(std::vector<std::string>(20, round % 2 ? Https("/json") : Http("/text"))))
            EXPECT_EQ(request->status, HTTPRequest::Done);
    }
    EXPECT_EQ(held[0]->ReplyText(), text);
    EXPECT_EQ(bytesOf(held[1]), pixels);
    EXPECT_EQ(held[2]->ReplyLength(), 5000);

    // Replies made for requests cancelled before the pump delivered them.
    std::vector<RefPtr<HTTPRequest>> cancelled;
    std::vector<int> completions(6, 0);
    for (int i = 0; i < 6; ++i) {
        cancelled.push_back(MakeRef<HTTPRequest>(Http("/text"), true, false));
        cancelled.back()->SetCompletionCallback([&, i](HTTPRequest*) { ++completions[size_t(i)]; });
        ASSERT_TRUE(connection->Start(cancelled.back().Get()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto& request : cancelled)
        connection->Cancel(request.Get());
    for (int i = 0; i < 5; ++i)
        connection->Wait(10);
    EXPECT_EQ(completions, std::vector<int>(6, 1));
    for (const auto& request : cancelled) {
        EXPECT_EQ(request->status, HTTPRequest::Cancelled);
        EXPECT_EQ(request->ReplyLength(), 0);
    }

    held.erase(held.begin() + 2);
    serve({ Http("/json") });
    serve({ Http("/json") });
    EXPECT_LE(connection->RepliesToFree(), 1u) << "only the last pump's reply may wait for the worker's next turn";

    connection.reset();
    EXPECT_EQ(held[0]->ReplyText(), text);
    EXPECT_EQ(bytesOf(held[1]), pixels);
    held.clear(); // freed here, with the worker gone
}

} // namespace
