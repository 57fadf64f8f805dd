#include "platform/linux/FrameWiring.h"

#include "net/FBFriendFetcher.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "screens/account/EditPhotoUI.h"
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
    EditPhotoUI::Hooks& photo = EditPhotoUI::GetHooks();
    photo.openSaveDialog = [](const std::string& message, void (*done)(const std::string& path)) {
        ImageFileDialogImp* dialog = GetImageFileDialog();
        SetPlatformCallback(dialog, done);
        dialog->Show(message);
    };
    photo.requestCapture = [](const DisplayRect& rect, const std::string& file) {
        RequestScreenCapture(rect.left, rect.top, rect.Width(), rect.Height(), file);
    };
}
