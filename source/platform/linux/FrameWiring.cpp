#include "platform/linux/FrameWiring.h"

#include "net/FBFriendFetcher.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "platform/linux/StateReport.h"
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
    // The state report names the stock-list page's current stock and its
    // last match (time and price).
    GetStateReportHooks().describePage = [](CustomUI* page, std::string& code, std::string& quote) {
        auto* frame = dynamic_cast<ViewPageframeUI*>(page);
        if (!frame || !frame->CurrentStock())
            return;
        code = frame->CurrentCode();
        if (!frame->TradingDate().empty())
            quote = frame->TradingDate() + " " + frame->CurrentStock()->priceText;
        // "feed": the quote came over the stock's feed subscription, not
        // only from the start-up snapshot.
        if (!quote.empty() && frame->CurrentStock()->feedReceived)
            quote += " feed";
    };
}
