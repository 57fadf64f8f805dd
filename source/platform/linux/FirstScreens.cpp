#include "platform/linux/FirstScreens.h"

#include "platform/linux/AppShell.h"
#include "platform/linux/SystemOpen.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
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

    // The screen framework's manager owns the screen once it is created.
    GetAppHooks().showFirstScreens = [] { (new UpdateUI())->Create(true); };
}
