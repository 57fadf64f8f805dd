#include "platform/linux/FrameWiring.h"

#include "net/FBFriendFetcher.h"
#include "platform/linux/AppShell.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"

void InstallFrameHooks()
{
    RegisterPageframeScreens();
    FrameHooks& hooks = GetFrameHooks();
    hooks.closeDetachedWindows = CloseDetachedWindows;
    hooks.closeRealtimeClients = CloseRealtimeClients;
    hooks.forgetRealtimeRecords = ForgetRealtimeRecords;
    hooks.openDetachedWindow = OpenDetachedWindow;
    hooks.maximizeMainWindow = MaximizeMainWindow;
    hooks.zoomMainWindow = ZoomMainWindow;
    hooks.minimizeMainWindow = MinimizeMainWindow;
    hooks.requestScreenCapture = RequestScreenCapture;
    hooks.documentsPath = [] { return GetDocumentsPath(); };
    hooks.signOutSocial = [] {
        FBFriendFetcher* fetcher = FBFriendFetcher::Get(kSocialSignInKind);
        std::string token;
        if (fetcher && fetcher->GetAccessToken(token))
            fetcher->SignOut();
    };
}
