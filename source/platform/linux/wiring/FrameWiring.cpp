/*
 * Registers the screen families the main frame works with, then fills the hook tables through
 * which screens reach the platform. Control later runs the other way: a screen calls a hook and
 * lands in a shell function, a local helper or one of the small lambdas here. The hook tables come
 * back by reference, so what is assigned here is what later callers find. The lambdas capture
 * nothing and look up dialogs, fetchers and paths when called, which lets the wiring be done
 * before the main window exists.
 */
#include "platform/linux/wiring/FrameWiring.h"

#include "engine/core/Clock.h"
#include "net/FBFriendFetcher.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "platform/linux/StateReport.h"
#include "platform/linux/WebViewProtocol.h"
#include "platform/linux/report/PageReport.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/strategy/StrategyScreens.h"
#include "screens/voxa/VoxaScreens.h"
#include "screens/pleninduction/PlenInductionScreens.h"
#include "screens/plenchart/PlenScreens.h"
#include "screens/quomira/QuomiraScreens.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/kortiva/KortivaScreens.h"
#include "screens/lecturerbond/LecturerBondScreens.h"
#include "screens/bondinduction/BondInductionScreens.h"
#include "screens/settings/SettingsScreens.h"
#include "screens/information/InformationScreens.h"
#include "screens/trading/TradingScreens.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/FuturesScreens.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketUI.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/report/ReportScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/watchlist/FrameStockSearch.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "ui/UIManager.h"
#include "ui/ChildHolder.h"
#include "ui/TextDialogs.h"

namespace {

// Screens hand the browser web pages only: the shell's opener would also
// take mail addresses.
bool OpenWebAddress(const std::string& url)
{
    // The order matters: an address without a web origin stops at the && and never reaches the
    // system opener, and the caller gets false. False therefore covers both a refused address and
    // a failed opening.
    return !webview::OriginOf(url).empty() && OpenWithSystem(url);
}

// The dialog of the window whose screens are running; the main window's
// before any window ran.
WebViewDialog* CurrentWebView()
{
    GameForm* form = GameForm::GetCurrent();
    if (!form)
        form = GameForm::GetMain();
    // Null when there is neither a current nor a main form, so users of the webView hook must be
    // ready for no dialog.
    return form ? form->WebView() : nullptr;
}

} // namespace

void InstallFrameHooks()
{
    RegisterPageframeScreens();
    RegisterInductionScreens();
    RegisterChipsScreens();
    RegisterStrategyScreens();
    RegisterVoxaScreens();
    RegisterPlenInductionScreens();
    RegisterPlenScreens();
    RegisterQuomiraScreens();
    RegisterConvertibleBondScreens();
    RegisterIndustryScreens();
    RegisterKortivaScreens();
    RegisterLecturerBondScreens();
    RegisterBondInductionScreens();
    RegisterSettingsScreens();
    RegisterInformationScreens();
    RegisterTradingScreens();
    RegisterReportScreens();
    RegisterTechChartScreens();
    RegisterDetailScreens();
    RegisterKLineScreens();
    RegisterKlineSideScreens();
    RegisterBrowseScreens();
    RegisterMarketScreens();
    RegisterMarketKLineScreens();
    RegisterAnalysisScreens();
    RegisterFuturesScreens();
    RegisterWatchlistScreens();
    // The browse screen's plus button: the page frame's add-to-watch-list
    // dialog, one per screen, made on first use.
    SetBrowseAddStockOpener([](CustomUI& owner, const std::string& code) {
        AddStockUI* dialog = nullptr;
        // The children are of mixed types, so the cast picks out the dialog; the loop ends at the
        // first match.
        for (size_t i = 0; i < owner.Children().Count() && !dialog; ++i)
            dialog = dynamic_cast<AddStockUI*>(owner.Children().GetAt(i));
        if (!dialog) {
            // The holder is a local and ends with this block, while the pointer is used after it.
            // The dialog lives on as the owner's child, where the loop above finds it at the next
            // press.
            ChildHolder<AddStockUI> holder(&owner);
            dialog = holder.Get();
        }
        if (!dialog)
            return;
        // Position and stock are set on every opening because a reused dialog was last set up for
        // an earlier stock.
        dialog->SetCenter(MainFrameUI::DataCenter());
        dialog->SetStock(code);
        dialog->ShowModal(true);
    });
    FrameHooks& hooks = GetFrameHooks();
    hooks.closeDetachedWindows = CloseDetachedWindows;
    hooks.closeRealtimeClients = CloseRealtimeClients;
    hooks.forgetRealtimeRecords = ForgetRealtimeRecords;
    hooks.openDetachedWindow = OpenDetachedWindow;
    hooks.maximizeMainWindow = MaximizeMainWindow;
    hooks.zoomMainWindow = ZoomMainWindow;
    hooks.minimizeMainWindow = MinimizeMainWindow;
    hooks.requestScreenCapture = RequestScreenCapture;
    // Asked for at each call, so the path is not fixed at the moment of wiring.
    hooks.documentsPath = [] { return GetDocumentsPath(); };
    hooks.openInBrowser = OpenWebAddress;
    hooks.webView = CurrentWebView;
    hooks.makeStockSearch = MakeFrameStockSearch;
    // The result is dropped here: a link that is refused or fails to open gives the text dialog no
    // signal.
    SetTextDialogLinkOpener([](const std::string& url) { OpenWebAddress(url); });
    hooks.signOutSocial = [] {
        FBFriendFetcher* fetcher = FBFriendFetcher::Get(kSocialSignInKind);
        std::string token;
        // Signs out only when a fetcher exists for this kind and it yields a token. The token's
        // text is not used; fetching it is just the test for a session to end.
        if (fetcher && fetcher->GetAccessToken(token))
            fetcher->SignOut();
    };
    EditPhotoUI::Hooks& photo = EditPhotoUI::GetHooks();
    photo.openSaveDialog = [](const std::string& message, void (*done)(const std::string& path)) {
        ImageFileDialogImp* dialog = GetImageFileDialog();
        // Set before Show so that the callback is in place by the time a file is chosen. It is a
        // plain function pointer, so it cannot carry captured state.
        SetPlatformCallback(dialog, done);
        dialog->Show(message);
    };
    photo.requestCapture = [](const DisplayRect& rect, const std::string& file) {
        // Screens describe the area as a rectangle, while the capture call takes a corner and a
        // size.
        RequestScreenCapture(rect.left, rect.top, rect.Width(), rect.Height(), file);
    };
    InstallStateReportHooks();
}
