#include "platform/linux/wiring/FirstScreens.h"

#include "engine/settings/Profile.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/SystemOpen.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
#include "screens/account/ReloginUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/start/MainUI.h"
#include "screens/start/UpdateUI.h"
#include "ui/UI.h"

#include <memory>

void InstallFirstScreens()
{
    RegisterAccountScreens();
    RegisterStartScreens();
    RegisterUIPrototype(std::make_unique<MainFrameUI>());

    UpdateUI::ShellHooks& update = UpdateUI::Shell();
    // The package was downloaded into the documents folder and its digest
    // checked; nothing else is opened this way.
    update.openWithSystem = [](const std::string& path) { return OpenDownloadedFile(path, GetDocumentsPath()); };
    update.quitApplication = QuitApplication;

    LoginUI::ShellHooks& login = LoginUI::Shell();
    login.quitApplication = QuitApplication;
    login.maximizeWindow = MaximizeMainWindow;
    login.zoomWindow = ZoomMainWindow;
    login.minimizeWindow = MinimizeMainWindow;
    login.openInBrowser = [](const std::string& address) { OpenWithSystem(address); };

    // Signing out (or switching products) releases the main frame and comes
    // back here: a fresh sign-in screen with the account just used, or the
    // silent sign-in again with the stored one.
    GetFrameHooks().showSignIn = [](bool relogin) {
        // The frame and the pages it kept are deleted in the next tick; what
        // they held goes back to the system then, not kept by the allocator
        // until the program ends.
        GiveFreedMemoryBackAfterTick();
        if (relogin) {
            (new ReloginUI())->Create(true);
            return;
        }
        auto* login = new LoginUI();
        if (login->Create(true) && Profile::Current)
            login->ShowAccount(Profile::Current->Account);
    };

    // The screen framework's manager owns the screen once it is created.
    GetAppHooks().showFirstScreens = [] { (new UpdateUI())->Create(true); };
}
