#include "engine/files/iosFileSystem.h"
#include "engine/tables/StockPreset.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/StockRecords.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/DataCenterWiring.h"
#include "platform/linux/wiring/FrameWiring.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/OpenGLView.h"
#include "platform/linux/StateReport.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/TempDir.h"
#include "ShellStart.h"
#include "ui/CustomUI.h"
#include "ui/TextDialogs.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None) would break its headers.
#include <SDL_syswm.h>

#include <filesystem>

namespace {

struct DetachedCalls {
    std::vector<std::string> created;
};

DetachedCalls g_calls;

void RegisterBrowseKind()
{
    GameContext::DetachedScreenKind kind;
    kind.className = "TestBrowse";
    kind.create = [](const std::string& code, const std::string& list) -> CustomUI* {
        g_calls.created.push_back(code + "|" + list);
        return nullptr;
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedBrowse, kind);
}

} // namespace

// One process-wide run of the shell: main window, detached windows, closing.
TEST(GameFormTest, DetachedWindowsAreReusedClosedAndTheMainFormEndsTheApplication)
{
    TempDir documents;
    std::string media;
    ASSERT_NO_FATAL_FAILURE(StartShell(documents, media));
    InstallDataCenter();
    InstallFrameHooks();
    // After the frame's own makers: this probe stands in for the browse screen.
    RegisterBrowseKind();

    GameForm* main = GameForm::CreateMain(640, 360, media, documents.Path());
    ASSERT_NE(main, nullptr);
    // The main window's data center works over the program's connection.
    GameCenter* center = GetGameCenter(main->Context());
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->sender, GetHttpConnection());
    center->memberInfo.memberToken = "member-token";
    center->memberState = GameCenter::SignInComplete;
    center->edition = 2;
    EXPECT_EQ(GameForm::GetMain(), main);
    EXPECT_EQ(GameForm::GetCurrent(), main);
    main->Show(true);
    // Its web-view dialog lies over the window, at the default rectangle.
    WebViewDialog* mainWebView = main->WebView();
    ASSERT_NE(mainWebView, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(main->View()->Window(), &info));
    EXPECT_EQ(mainWebView->GetParentView(), static_cast<uintptr_t>(info.info.x11.window));
    EXPECT_NE(mainWebView->GetParentView(), 0u);
    EXPECT_GT(mainWebView->Width(), 0);
    EXPECT_GT(mainWebView->Height(), 0);
    EXPECT_EQ(GetWebViewDialog(), mainWebView);

    OpenDetachedWindow(GameContext::DetachedBrowse, "2330", "2330,2317");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    GameForm* browse = GameForm::Forms()[1];
    // A detached window's data center starts from the main one's session.
    GameCenter* detached = GetGameCenter(browse->Context());
    ASSERT_NE(detached, nullptr);
    EXPECT_NE(detached, center);
    EXPECT_EQ(detached->memberInfo.memberToken, "member-token");
    EXPECT_EQ(detached->memberState, GameCenter::SignInComplete);
    EXPECT_EQ(detached->edition, 2);
    EXPECT_EQ(detached->sender, center->sender);
    EXPECT_EQ(browse->Title().rfind("瀏覽 2330", 0), 0u) << browse->Title();
    EXPECT_EQ(g_calls.created, (std::vector<std::string> { "2330|2330,2317" }));
    EXPECT_EQ(GameForm::GetCurrent(), main);

    // The same type again: no second window; the open one takes the codes.
    OpenDetachedWindow(GameContext::DetachedBrowse, "2454", "2454,3008,2603");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    EXPECT_EQ(browse->Code(), "2454");
    EXPECT_EQ(browse->CodeList(), (std::vector<std::string> { "2454", "3008", "2603" }));
    EXPECT_EQ(GameForm::FindByTitle("瀏覽 9999"), browse);
    EXPECT_EQ(GameForm::FindByTitle("no-such-title"), nullptr);

    // The tech window is three quarters as wide as the main window.
    OpenDetachedWindow(GameContext::DetachedTech, "2330", "");
    ASSERT_EQ(GameForm::Forms().size(), 3u);
    int32_t width = 0, height = 0;
    GameForm::Forms()[2]->GetWindowSize(width, height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 360);
    // Each detached window opens a step below and right of the main window,
    // the next one a step further: none lies exactly over it.
    int mainX = 0, mainY = 0, browseX = 0, browseY = 0, techX = 0, techY = 0;
    SDL_GetWindowPosition(main->View()->Window(), &mainX, &mainY);
    SDL_GetWindowPosition(browse->View()->Window(), &browseX, &browseY);
    SDL_GetWindowPosition(GameForm::Forms()[2]->View()->Window(), &techX, &techY);
    EXPECT_GT(browseX, mainX);
    EXPECT_GT(browseY, mainY);
    EXPECT_GT(techX, browseX);
    EXPECT_GT(techY, browseY);

    // Frames of every window; only the main one ticks the application.
    for (GameForm* form : GameForm::Forms())
        form->Draw();
    EXPECT_EQ(GameForm::GetCurrent(), GameForm::Forms()[2]);
    // Screens of a window reach that window's web view.
    ASSERT_NE(GameForm::Forms()[2]->WebView(), nullptr);
    EXPECT_NE(GameForm::Forms()[2]->WebView(), mainWebView);
    EXPECT_EQ(GetWebViewDialog(), GameForm::Forms()[2]->WebView());
    EXPECT_NE(GetWebViewDialog()->GetParentView(), mainWebView->GetParentView());

    // The daily reset empties the day's market data of the main data center.
    center->strategySetA.Add(new GameCenter::Stock());
    DailyReset();
    EXPECT_EQ(center->strategySetA.Count(), 0u);

    // A detached window closed by the user leaves the others working.
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    browse->HandleEvent(close);
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    main->Draw();
    EXPECT_EQ(GameForm::GetCurrent(), main);

    CloseDetachedWindows();
    ASSERT_EQ(GameForm::Forms().size(), 1u);
    EXPECT_EQ(GameForm::GetCurrent(), main);

    // A single stock's window is titled with its code once and its name.
    StockPreset::Table().SetKeyColumn(2); // keyed by code, as the program loads it
    ASSERT_TRUE(StockPreset::LoadDefault());
    OpenDetachedWindow(GameContext::DetachedStockPage, "2010", "");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    EXPECT_EQ(GameForm::Forms()[1]->Title(), "個股 2010 春源");
    EXPECT_EQ(GameForm::FindByTitle("個股 2010 春源"), GameForm::Forms()[1]);
    StockPreset::Table().Clear();
    CloseDetachedWindows();
    ASSERT_EQ(GameForm::Forms().size(), 1u);
    EXPECT_FALSE(ApplicationTerminating());

    // An article's window is named by the article's title, and by the next
    // article's when it shows that one.
    OpenDetachedWindow(GameContext::DetachedInformation, "11000", "盤前早報｜台積電(2330) 第1篇");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    EXPECT_EQ(GameForm::Forms()[1]->Title(), "資訊焦點 盤前早報｜台積電(2330) 第1篇");
    OpenDetachedWindow(GameContext::DetachedInformation, "12003", "產業研究｜台達電(2308) 第4篇");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    EXPECT_EQ(GameForm::Forms()[1]->Code(), "12003");
    EXPECT_EQ(GameForm::Forms()[1]->Title(), "資訊焦點 產業研究｜台達電(2308) 第4篇");
    CloseDetachedWindows();
    ASSERT_EQ(GameForm::Forms().size(), 1u);

    // Quitting (the program's shut-down signal) with a detached window open:
    // the main window closes the other one itself, and each closes once.
    OpenDetachedWindow(GameContext::DetachedBrowse, "2330", "2330");
    ASSERT_EQ(GameForm::Forms().size(), 2u);
    QuitApplication();
    EXPECT_TRUE(ApplicationTerminating());
    EXPECT_TRUE(GameForm::Forms().empty());
    EXPECT_EQ(GameForm::GetMain(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(documents / "user_profile.xml"));
    EXPECT_TRUE(std::filesystem::exists(documents / "preference.xml"));
    main->HandleEvent(close); // already closed: nothing
    EXPECT_EQ(main->WebView(), nullptr); // hidden and let go with the window
    EXPECT_EQ(GetWebViewDialog(), nullptr);
    delete main;
    EndShell();
}
