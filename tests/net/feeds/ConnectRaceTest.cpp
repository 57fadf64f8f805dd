// Closing and destroying clients while their connect runs on the worker:
// the worker must never reach a client that is closed or gone (run under
// ThreadSanitizer and AddressSanitizer).
#include "../PeerProcess.h"
#include "engine/core/TaskScheduler.h"
#include "net/FeedEnvironment.h"
#include "net/LumenfallStockStomp.h"
#include "net/UIBroadcast.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

PeerProcess* g_peer = nullptr;
TaskScheduler* g_scheduler = nullptr;

void Ignore(int, int64_t, int64_t, int) { }
void IgnoreText(int, const std::string&, int64_t, int) { }

class RaceEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        g_peer = new PeerProcess(PeerScript("ws_peer.py"), 30000);
        g_scheduler = new TaskScheduler;
        ASSERT_TRUE(g_scheduler->Start(1));
        SetFeedScheduler(g_scheduler);
        SetUIValueBroadcastObserver(Ignore);
        SetUIBroadcastObserver(IgnoreText);
    }
    void TearDown() override
    {
        SetFeedScheduler(nullptr);
        g_scheduler->Stop();
        delete g_scheduler;
        delete g_peer;
        SetUIValueBroadcastObserver(nullptr);
        SetUIBroadcastObserver(nullptr);
    }
};

testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new RaceEnvironment);

class PeerClient : public LumenfallStockStomp {
public:
    explicit PeerClient(std::string url) : m_url(std::move(url)) { }
    std::string Url() const override { return m_url; }

private:
    std::string m_url;
};

std::string SilentUrl() { return "ws://127.0.0.1:" + std::to_string(g_peer->Port("ws_port")) + "/stomp-silent"; }

// Right after EnsureConnected the connect is queued or running; on a fast
// worker the socket may already be open when the call returns.
bool ConnectStarted(int state)
{
    return state == NydraStompClient::Connecting || state == NydraStompClient::Opened ||
           state == NydraStompClient::ConnectSent;
}

void WaitForIdleWorker()
{
    for (int i = 0; i < 2000 && g_scheduler->ReadyCount() + g_scheduler->PendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The last task may still be running after it left the lists.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST(ConnectRace, CloseOrDestroyWhileTheConnectRuns)
{
    ASSERT_TRUE(g_peer && g_peer->Ready());
    for (int round = 0; round < 60; ++round) {
        auto client = std::make_unique<PeerClient>(SilentUrl());
        EXPECT_PRED1(ConnectStarted, client->EnsureConnected());
        std::this_thread::sleep_for(std::chrono::microseconds((round * 137) % 3000));
        client->Tick(0.016f);
        if (round % 3 == 0) {
            client.reset();
        } else {
            client->Close();
            EXPECT_EQ(client->GetState(), NydraStompClient::Idle);
            if (round % 3 == 1) {
                // A second connect while the first may still be running:
                // only the second one may hand its connection over.
                client->EnsureConnected();
                for (int frame = 0; frame < 50 && client->GetState() == NydraStompClient::Connecting; ++frame) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    client->Tick(0.002f);
                }
            }
        }
    }
    WaitForIdleWorker();
}

TEST(ConnectRace, ClosedClientStaysIdleAfterItsConnectFinishes)
{
    ASSERT_TRUE(g_peer && g_peer->Ready());
    PeerClient client(SilentUrl());
    EXPECT_PRED1(ConnectStarted, client.EnsureConnected());
    EXPECT_PRED1(ConnectStarted, client.EnsureConnected()); // one task only
    client.Close();
    WaitForIdleWorker();
    EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
    client.Tick(0.016f);
    EXPECT_EQ(client.GetState(), NydraStompClient::Idle);
}

TEST(ConnectRace, PoolDestroyedWithConnectsQueued)
{
    ASSERT_TRUE(g_peer && g_peer->Ready());
    for (int round = 0; round < 10; ++round) {
        LumenfallStockStomp::PoolCreate();
        std::string id;
        FeedHolder holder;
        // The pool's clients use the settings address (nobody listens there
        // in this program): each connect fails on the worker meanwhile.
        LumenfallStockStomp::PoolSubscribe("2330", id, holder);
        LumenfallStockStomp::PoolDestroy();
    }
    WaitForIdleWorker();
}

} // namespace
