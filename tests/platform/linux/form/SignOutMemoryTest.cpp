#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "graphics/controls/VCButton.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/DataCenterWiring.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/wiring/FirstScreens.h"
#include "platform/linux/wiring/FrameWiring.h"
#include "screens/account/LoginUI.h"
#include "screens/frame/MainFrameUI.h"
#include "HeapFigures.h"
#include "ShellStart.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The pages a member walks through: the watch-list, market, industry and
// institutional pages and the one after them.
constexpr int32_t kWalkedMenus[] = { 0, 1, 2, 3, 4 };

// The sign-in screen on the main window, or null.
LoginUI* SignInScreen()
{
    for (UI* screen : UIManager::Current()->Snapshot())
        if (auto* login = dynamic_cast<LoginUI*>(screen); login && !login->IsReleased())
            return login;
    return nullptr;
}

// The class names of the main window's screens, sorted.
std::vector<std::string> ScreenClasses()
{
    std::vector<std::string> names;
    for (UI* screen : UIManager::Current()->Snapshot())
        names.push_back(screen->ClassName());
    std::sort(names.begin(), names.end());
    return names;
}

// The sign-in screen hands over to the main frame, as once the member is
// signed in, and the walked pages are opened and drawn.
MainFrameUI* SignIn(GameForm* main)
{
    LoginUI* login = SignInScreen();
    if (!login || !HandOverToMainFrame(login))
        return nullptr;
    main->Draw();
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!frame)
        return nullptr;
    for (int32_t menu : kWalkedMenus) {
        if (VCButton* button = frame->MenuButton(menu))
            frame->ChangePage(button);
        for (int drawn = 0; drawn < 3; ++drawn)
            main->Draw();
    }
    return frame;
}

} // namespace

// A member signs out and in, again and again (and a product switch is the
// same sign-out and in): the main frame and every page it kept are deleted
// with the sign-out, no screen of a sign-in stays behind, and the memory they
// held goes back to the system instead of staying with the allocator for the
// rest of the run.
TEST(SignOutMemoryTest, SigningOutGivesTheFramesMemoryBack)
{
    TempDir documents;
    std::string media;
    ASSERT_NO_FATAL_FAILURE(StartShell(documents, media));
    InstallDataCenter();
    InstallFrameHooks();
    GameForm* main = GameForm::CreateMain(960, 512, media, documents.Path());
    ASSERT_NE(main, nullptr);
    // The sign-in screens and the main frame, as the program registers them.
    InstallFirstScreens();
    GameCenter* center = GetGameCenter(main->Context());
    ASSERT_NE(center, nullptr);
    main->Show(true);
    ASSERT_TRUE((new LoginUI())->Create(true));
    main->Draw();

    constexpr int kRounds = 3;
    std::vector<std::string> firstScreens;
    for (int round = 0; round < kRounds; ++round) {
        center->memberInfo.memberToken = "member-token";
        center->memberState = GameCenter::SignInComplete;
        center->edition = 2;
        MainFrameUI* frame = SignIn(main);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(MainFrameUI::Instance(), frame);
        const HeapFigures in = MeasureHeap();
        // The sign-out goes back to the sign-in screen after its short delay.
        frame->Logout();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (MainFrameUI::Instance() && std::chrono::steady_clock::now() < deadline)
            main->Draw();
        ASSERT_EQ(MainFrameUI::Instance(), nullptr) << "the frame was not released";
        main->Draw();
        // Back at the sign-in screen with the screens of the first sign-out:
        // the hidden news screen of the sign-in is one, not one a round.
        const std::vector<std::string> screens = ScreenClasses();
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "GlobalNewsUI"), 1) << "round " << round;
        if (round == 0)
            firstScreens = screens;
        EXPECT_EQ(screens, firstScreens) << "round " << round;
        const HeapFigures out = MeasureHeap();
        std::printf("round %d: live %.1f -> %.1f MiB, resident %.1f -> %.1f MiB\n", round, double(in.live) / kMiB,
                    double(out.live) / kMiB, double(in.resident) / kMiB, double(out.resident) / kMiB);
        const size_t freed = in.live - std::min(in.live, out.live);
        EXPECT_GT(freed, 8 * kMiB) << "the frame and its pages were not made";
#if !defined(VC_ADDRESS_SANITIZER) // the sanitizer's quarantine keeps freed memory by design
        // Most of it left the process (in this same process, so no figure of
        // the machine's).
        const size_t left = in.resident - std::min(in.resident, out.resident);
        EXPECT_GT(left, freed / 4 * 3) << "round " << round << " kept freed memory";
#endif
    }

    QuitApplication();
    EXPECT_TRUE(GameForm::Forms().empty());
    delete main;
    ClearUIPrototypes();
    GetAppHooks().showFirstScreens = nullptr;
    EndShell();
}
