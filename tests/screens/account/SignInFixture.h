#pragma once

// The program's screens on a real GL display (DialogFixture.h) with a data
// center in the window's context slot, over the real libcurl connection to
// the local demo service (DemoCenter.h starts it once for the program).
#include "DemoCenter.h"
#include "DialogFixture.h"

#include "datacenter/GameCenterSlot.h"
#include "engine/settings/Profile.h"
#include "engine/settings/ServiceSettings.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <unistd.h>

// Every service origin of the client settings at `origin`, with `extra`
// keys set besides.
inline void PointServicesAt(const std::string& origin,
    std::initializer_list<std::pair<const char*, const char*>> extra = {})
{
    IFileSystem* saved = GetFileSystem();
    SetFileSystem(nullptr); // plain paths from the source root
    DataNode settings;
    settings.Load("demo/client_settings.xml");
    settings.Child("WebOrigin").value = origin;
    settings.Child("AcademyOrigin").value = origin;
    for (const auto& [key, value] : extra)
        settings.Child(key).value = value;
    char folder[] = "/tmp/vc-signin-settings-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/" + ServiceSettings::kFileName;
    settings.Save(path, false, false);
    ServiceSettings::Load(path);
    unlink(path.c_str());
    rmdir(folder);
    SetFileSystem(saved);
}

struct SignInTest : DialogTest {
    void SetUp() override
    {
        // The service starts (once) on the plain file system, from the source root.
        SetFileSystem(nullptr);
        ASSERT_TRUE(DemoCenter::Service().Ready()) << "the demo service did not start";
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        profile = std::make_unique<Profile>(documents);
        context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
        connection = std::make_unique<HTTPConnectionImp>();
        auto made = std::make_unique<GameCenter>(context.Get(), connection.get());
        center = made.get();
        context->SetDataCenter(std::make_unique<GameCenterSlot>(std::move(made)));
        // The context is the current one for the screens' data center; the
        // test's display and manager stay the drawing ones.
        context->MakeCurrent();
        CurrentDisplay = display.get();
        UIManager::SetCurrent(manager.get());
        CustomUI::SetDragThreshold(10);
    }
    void TearDown() override
    {
        if (armed && connection)
            DemoCenter::SendControl(*connection, DemoCenter::kClearFaults, [this](auto done) { return PumpUntil(done); });
        manager.reset(); // the screens go before the data center they use
        if (context) {
            context->Shutdown();
            context = nullptr;
        }
        connection.reset();
        profile.reset();
        GameCenter::Platform() = GameCenter::PlatformHooks();
        DialogTest::TearDown();
    }
    // Frames (with the data center's tick) until `done` or the time-out.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = DemoCenter::kReplyTimeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            center->Tick(0.05f);
            Frame(0.05f);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            connection->Wait(20);
        }
    }

    // Makes the demo's next reply of `path` fail (DemoCenter::ArmFault).
    bool ArmFault(const std::string& path, const std::string& fault)
    {
        armed = true;
        return DemoCenter::SendControl(*connection, DemoCenter::FaultPath(path, fault),
                                       [this](auto done) { return PumpUntil(done); });
    }

    std::unique_ptr<Profile> profile;
    RefPtr<GameContext> context;
    bool armed { false };
    std::unique_ptr<HTTPConnectionImp> connection;
    GameCenter* center { nullptr }; // the context's slot owns it
};
