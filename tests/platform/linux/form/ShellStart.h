#pragma once

// How the shell's window tests start: an X display (scripts/test starts a
// private Xvfb), SDL's video, the media of the source tree and documents in a
// temporary folder. Call through ASSERT_NO_FATAL_FAILURE.
#include "engine/files/iosFileSystem.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/StateReport.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/TempDir.h"
#include "ui/AppScreenFixture.h"
#include "ui/TextDialogs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline void StartShell(const TempDir& documents, std::string& media)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb (scripts/test starts one)";
    media = std::filesystem::absolute("media").string();
    ASSERT_TRUE(std::filesystem::exists(media + "/string.txt")) << "run from the source folder";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    iosFileSystem::Init(documents.Path(), media, true);
}

// The main window (960 x 512) started as the program starts it, with an
// application screen on "scaled.xml" shown and drawn in it: where the input
// tests send their events.
inline void OpenMainWithScreen(const TempDir& documents, GameForm*& main, AppScreen*& screen)
{
    std::string media;
    ASSERT_NO_FATAL_FAILURE(StartShell(documents, media));
    main = GameForm::CreateMain(960, 512, media, documents.Path());
    ASSERT_NE(main, nullptr);
    main->Show(true);
    FinishAppStartup();
    screen = new AppScreen("scaled.xml");
    ASSERT_TRUE(screen->Create(true));
    screen->SetVisible(true);
    main->Draw();
}

// The end of a shell test after its main window is deleted: SDL closed and
// the hooks the program's start wired put back.
inline void EndShell()
{
    SDL_Quit();
    GetFrameHooks() = FrameHooks();
    GetStateReportHooks() = StateReportHooks();
    EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
    SetTextDialogLinkOpener(nullptr);
}
