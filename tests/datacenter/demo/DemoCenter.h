#pragma once

// Requests of the data center against the local demo service.
//
// DemoCenter is the fixture of every test in this program:
//
//     TEST_F(DemoCenter, DailyKLineFillsItsList)
//     {
//         ASSERT_TRUE(SignIn());                        // member state 2
//         ASSERT_TRUE(FetchDataToken());                // when the request needs it
//         ASSERT_TRUE(center->RequestDailyKLine("2330", ...));
//         ASSERT_TRUE(PumpUntilMessage(kDailyKLineMessage));
//         EXPECT_EQ(Find(kDailyKLineMessage)->p1, 0);   // the result code
//     }
//
// The service (tests/net/peers/demo_peer.py, REST only: no broker) starts
// once for the whole program on free loopback ports, with its clock fixed at
// 2024-05-06 10:30 Taiwan time, and stops when the program ends. When it
// starts and again before each test, the client's settings are replaced by a
// file that points every service at the peer's HTTP port and holds the demo's
// credentials and envelope cut (demo/client_settings.xml), and the display
// texts of media/ are loaded, so no test runs on the settings or texts an
// earlier one left (a feed demo's settings, a table another fixture cleared).
//
// Each test gets a fresh GameContext (its UI manager is the current one, so
// requests are stamped with it), a recorder screen in that manager that
// writes down every message delivered, the real libcurl connection and a
// GameCenter over both. The network counts as reachable (the test machine
// may have no default route; the demo is on loopback) unless a test sets
// GameCenter::Platform().isNetworkReachable itself; the fixture puts the
// hooks back after each test.
//
// ArmFault makes the service's next reply of a path fail (demo/faults.py):
//
//     ArmFault("nydra2-api/api/data/BU1-10001a/2330", "status500");
//
// A fault a test armed but did not use is dropped after the test.
#include "net/PeerProcess.h"
#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "platform/linux/http/HTTPConnectionImp.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"
#include "ui/UI.h"
#include "ui/UIMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class DemoCenter : public ::testing::Test {
public:
    // The demo member.
    static constexpr const char* kAccount = "0912345678";
    static constexpr const char* kPassword = "demo1234";
    // Upper bound for one request's round trip (never a lower one): a reply
    // the service builds for long (a bomb inflated and refused under the
    // sanitizers) on two cores shared with a build can take half a minute.
    static constexpr int kReplyTimeoutMs = 60000;

    // One message a screen of the test's manager received.
    struct Seen {
        int32_t id;
        int64_t p1; // the result code for request messages
        int64_t p2; // the request's extra value
        std::string text;
        // The message had a text (empty or not), and p1 held its address (a
        // message made UIMessage::WithText); else the text came beside p1 (a
        // list reply's symbols).
        bool hasText { false };
        bool textAtP1 { false };
    };

    // The running service (started on first use, for the whole program).
    static PeerProcess& Service()
    {
        static std::unique_ptr<PeerProcess> peer = StartService();
        return *peer;
    }
    static int HttpPort() { return Service().Port("http_port"); }
    static std::string Origin() { return "http://127.0.0.1:" + std::to_string(HttpPort()); }

    // How FetchDataToken asks for the data-center token:
    // GameCenter::RequestDataToken unless a test puts another request here.
    static std::function<bool(GameCenter&)>& DataTokenRequest()
    {
        static std::function<bool(GameCenter&)> request = [](GameCenter& c) { return c.RequestDataToken(); };
        return request;
    }

    // The service's fault control: the path that arms `fault` for `path`, and
    // one GET of a control path through `connection`, moved on by `pump`
    // (called with the condition to wait for); true on status 200.
    static std::string FaultPath(const std::string& path, const std::string& fault)
    {
        return "demo-faults/arm/" + path + "/" + fault;
    }
    static constexpr const char* kClearFaults = "demo-faults/clear";
    template<typename Pump>
    static bool SendControl(HTTPConnectionImp& connection, const std::string& path, Pump pump)
    {
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(Origin() + "/" + path, true, false));
        if (!connection.Start(request.Get()))
            return false;
        pump([&] { return request->status >= HTTPRequest::Done; });
        return request->status == HTTPRequest::Done && request->code == 200;
    }

    // The demo's client settings with every origin at the peer.
    // `source`: the demo's settings file, from the source tree by default;
    // `feedPort`: the feeds at another peer (a FeedDemo's) when not 0.
    static void WriteSettings(int port, const std::string& source = "demo/client_settings.xml", int feedPort = 0)
    {
        DataNode settings;
        settings.Load(source);
        const std::string web = "http://127.0.0.1:" + std::to_string(port);
        settings.Child("WebOrigin").value = web;
        settings.Child("AcademyOrigin").value = web;
        settings.Child("FeedOrigin").value = "ws://127.0.0.1:" + std::to_string(feedPort ? feedPort : port);
        char folder[] = "/tmp/vc-demo-settings-XXXXXX";
        if (!mkdtemp(folder))
            return;
        const std::string path = std::string(folder) + "/" + ServiceSettings::kFileName;
        settings.Save(path, false, false);
        ServiceSettings::Load(path); // read now and kept: the file may go
        unlink(path.c_str());
        rmdir(folder);
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(Service().Ready()) << "the demo service did not start";
        ASSERT_TRUE(UseDemoSettingsAndTexts(HttpPort()));
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        UIManager::SetCurrent(context->Manager());
        context->Manager()->AddScreen(new Recorder(m_seen)); // the manager deletes it
        connection = std::make_unique<HTTPConnectionImp>();
        center = std::make_unique<GameCenter>(context.Get(), connection.get());
        center->SetEdition(0);
    }

    void TearDown() override
    {
        if (m_armed)
            SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); });
        center.reset();
        connection.reset(); // drops what is still in flight
        if (context) {
            context->Shutdown();
            context = nullptr;
        }
        GameCenter::Platform() = GameCenter::PlatformHooks();
    }

    // Arms `fault` for the next reply of `path` (as a client sends it, without
    // the leading slash); true when the service took it.
    bool ArmFault(const std::string& path, const std::string& fault)
    {
        m_armed = true;
        return SendControl(*connection, FaultPath(path, fault), [this](auto done) { return PumpUntil(done); });
    }

    // Arms `fault` for every reply of `path` until the test ends ("feeds" and
    // "feeds/<destination>" for the bodies of the feeds).
    bool KeepFault(const std::string& path, const std::string& fault)
    {
        m_armed = true;
        return SendControl(*connection, "demo-faults/keep/" + path + "/" + fault,
                           [this](auto done) { return PumpUntil(done); });
    }

    // Drops every fault armed or kept so far.
    bool ClearFaults() { return SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); }); }

    // Moves transfers on and delivers posted messages until `done` holds or
    // the time-out passes; true when it held.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kReplyTimeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Deliver();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            connection->Wait(20);
        }
    }
    // Until a message with this id arrives (one received before the call
    // counts: ClearMessages first when a request is repeated).
    bool PumpUntilMessage(int32_t id, int timeoutMs = kReplyTimeoutMs)
    {
        return PumpUntil([&] { return Find(id) != nullptr; }, timeoutMs);
    }
    // A message with this id arrived and nothing else is on its way: a
    // screen that still shows what it had is no sign that its reply came,
    // and a reply still on its way would land in the test's next step.
    bool Replied(int32_t id) const { return Find(id) != nullptr && Idle(); }
    // Nothing is in flight.
    bool Idle() const { return connection->InFlightCount() == 0; }
    bool PumpUntilIdle(int timeoutMs = kReplyTimeoutMs)
    {
        return PumpUntil([&] { return Idle(); }, timeoutMs);
    }

    // Delivers what was posted to the test's manager.
    void Deliver() { context->Manager()->Update(0); }
    // Every message received so far, in order.
    const std::vector<Seen>& Messages() const { return m_seen; }
    // The last message with this id, or null.
    const Seen* Find(int32_t id) const
    {
        for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it)
            if (it->id == id)
                return &*it;
        return nullptr;
    }
    size_t Count(int32_t id) const
    {
        size_t n = 0;
        for (const Seen& s : m_seen)
            n += s.id == id;
        return n;
    }
    void ClearMessages() { m_seen.clear(); }

    // Sends one request with `send` and waits for `message`; the message's
    // result code, or -1 (and a failure) when nothing was sent or arrived.
    int64_t Ask(const std::function<bool()>& send, int32_t message)
    {
        ClearMessages();
        if (!send()) {
            ADD_FAILURE() << "message " << message << ": not sent";
            return -1;
        }
        if (!PumpUntilMessage(message)) {
            ADD_FAILURE() << "message " << message << ": no reply";
            return -1;
        }
        return Find(message)->p1;
    }

    // Signs the demo member in (both requests); true once the member state
    // is 2. False when a sign-in message (a failure) arrives instead.
    bool SignIn(const std::string& account = kAccount, const std::string& password = kPassword)
    {
        const size_t failures = Count(GameCenter::kSignInMessage);
        if (!center->Login(account, password, "demo"))
            return false;
        PumpUntil([&] {
            return center->memberState == GameCenter::SignInComplete || Count(GameCenter::kSignInMessage) > failures;
        });
        return center->memberState == GameCenter::SignInComplete;
    }

    // Fetches the data-center token through DataTokenRequest(); true once
    // its reply has been handled and center->dataToken is set.
    bool FetchDataToken()
    {
        if (!DataTokenRequest()) {
            ADD_FAILURE() << "DemoCenter::DataTokenRequest() is not set";
            return false;
        }
        if (!DataTokenRequest()(*center))
            return false;
        return PumpUntil([&] { return !center->dataTokenInFlight && !center->dataToken.empty(); });
    }

    RefPtr<GameContext> context;
    std::unique_ptr<HTTPConnectionImp> connection;
    std::unique_ptr<GameCenter> center;

private:
    std::vector<Seen> m_seen;
    bool m_armed { false };

    class Recorder : public UI {
    public:
        explicit Recorder(std::vector<Seen>& seen) : UI("demo-recorder"), m_seen(seen) {}
        std::string ClassName() const override { return "DemoRecorder"; }
        UI* New() const override { return nullptr; }
        void OnMessage(UIMessage& message, bool& handled) override
        {
            const bool atP1 = message.text && message.p1 == int64_t(reinterpret_cast<intptr_t>(message.text->c_str()));
            m_seen.push_back({ message.id, message.p1, message.p2, message.Text(), message.text != nullptr, atP1 });
            handled = true;
        }

    private:
        std::vector<Seen>& m_seen;
    };

    // The demo's settings at the service on `port` and the shipped display
    // texts (some replies are read by keys in the display language), by
    // their full paths: a screen test's file system may resolve relative ones
    // in its own folders. False when the texts do not load.
    static bool UseDemoSettingsAndTexts(int port)
    {
        const std::filesystem::path tree = std::filesystem::current_path();
        WriteSettings(port, (tree / "demo" / "client_settings.xml").string());
        StringPreset::Table().Clear();
        StringPreset::Table().RegisterPrototype(new StringPreset);
        return StringPreset::Table().Load((tree / "media" / "string.txt").string(), true);
    }

    static std::unique_ptr<PeerProcess> StartService()
    {
        setenv("VC_DEMO_NO_FEEDS", "1", 1);
        auto peer = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        if (!peer->Ready())
            return peer;
        // For the fixtures that only start the service.
        UseDemoSettingsAndTexts(peer->Port("http_port"));
        return peer;
    }
};
