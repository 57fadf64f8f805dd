/*
 * Connects the data center to the machine and to the shell by filling in callbacks; no data center
 * is made here. The shell later calls the hooks to make the main window's center, to derive
 * detached ones from it, and to run the daily reset steps. The callbacks look up the current
 * context, connection and center when they run, so installing them before the main window exists
 * is fine.
 */
#include "platform/linux/DataCenterWiring.h"

#include "datacenter/GameCenterSlot.h"
#include "engine/core/BuildInfo.h"
#include "net/FeedEnvironment.h"
#include "platform/linux/AppNotificationImp.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/InternetStateImp.h"
#include "screens/frame/MainFrameUI.h"

#include <string>

namespace {

// The main window's data center, which the main frame works with while it
// exists.
class MainGameCenterSlot : public GameCenterSlot {
public:
    explicit MainGameCenterSlot(std::unique_ptr<GameCenter> center) : GameCenterSlot(std::move(center))
    {
        // The main frame gets a plain pointer to the center this slot holds, so the slot must
        // withdraw it before it goes.
        MainFrameUI::SetDataCenter(&Center());
    }
    ~MainGameCenterSlot() override
    {
        // Clears the pointer only if it is still ours, so a slot destroyed late does not take away
        // a newer center. Runs before the base destructor, while Center() can still be used.
        if (MainFrameUI::DataCenter() == &Center())
            MainFrameUI::SetDataCenter(nullptr);
    }
};

std::string DeviceId()
{
    std::string id;
    AppNotificationImp::Instance().GetPlatformUuid(id);
    return id;
}

std::string DeviceModel()
{
    std::string model;
    AppNotificationImp::Instance().GetDeviceModel(model);
    return model;
}

std::string OsVersion()
{
    std::string version;
    AppNotificationImp::Instance().GetOsVersion(version);
    return version;
}

} // namespace

void InstallDataCenter()
{
    GameCenter::PlatformHooks& platform = GameCenter::Platform();
    platform.isNetworkReachable = [] { return InternetStateImp::Instance().IsReachable(); };
    // The feed clients ask the same; they connect with the main window's
    // data token (read on the main thread, where they connect).
    SetReachabilityCheck([] { return InternetStateImp::Instance().IsReachable(); });
    // Asked anew on each call, so a refreshed token is picked up. Without a main data center the
    // answer is an empty string.
    SetDataCenterTokenSource([]() -> std::string {
        GameCenter* center = GetGameCenter(MainGameContext());
        return center ? center->dataToken : std::string();
    });
    // No push service on this desktop: the push token stays empty.
    platform.deviceToken = [] { return std::string(); };
    platform.deviceUUID = DeviceId;
    GameCenter::Device().model = DeviceModel;
    GameCenter::Device().osVersion = OsVersion;

    AppHooks& hooks = GetAppHooks();
    hooks.makeMainDataCenter = []() -> std::unique_ptr<IDataCenter> {
        // Uses the context current at the time of the call, so the shell must have made the new
        // window's context current first.
        auto center = std::make_unique<GameCenter>(GameContext::Current(), GetHttpConnection());
        center->appVersion = GetAppVersion();
        return std::make_unique<MainGameCenterSlot>(std::move(center));
    };
    hooks.makeDetachedDataCenter = [](IDataCenter* main) -> std::unique_ptr<IDataCenter> {
        // Matches the main slot as well, since it derives from GameCenterSlot. A null `main` or
        // another kind of data center gives null, and no detached center is made.
        auto* mainSlot = dynamic_cast<GameCenterSlot*>(main);
        if (!mainSlot)
            return nullptr;
        auto center = std::make_unique<GameCenter>(GameContext::Current(), mainSlot->Center());
        center->appVersion = GetAppVersion();
        // A plain slot, not the main one: opening or closing a detached window must leave
        // MainFrameUI's data center alone.
        return std::make_unique<GameCenterSlot>(std::move(center));
    };
    hooks.resetDailyRecords = [] {
        // Does nothing when there is no main data center, as does the token hook below.
        if (GameCenter* center = GetGameCenter(MainGameContext()))
            center->ClearDailyRecords();
    };
    hooks.refreshDataToken = [] {
        if (GameCenter* center = GetGameCenter(MainGameContext()))
            center->InvalidateDataToken();
    };
}
