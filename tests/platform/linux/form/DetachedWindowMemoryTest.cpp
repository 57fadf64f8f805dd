#include "engine/files/iosFileSystem.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/DataCenterWiring.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/StateReport.h"
#include "platform/linux/wiring/FrameWiring.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/TempDir.h"
#include "HeapFigures.h"
#include "ShellStart.h"
#include "ui/TextDialogs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

// A member opens a detached window, looks at it and closes it, again and
// again: each closed window gives back what it took. Its screens, pictures,
// fonts and data center are gone (the live heap is where it was before the
// window opened), and the memory they held goes back to the system instead of
// staying with the allocator.
TEST(DetachedWindowMemoryTest, AClosedWindowGivesItsMemoryBack)
{
    TempDir documents;
    std::string media;
    ASSERT_NO_FATAL_FAILURE(StartShell(documents, media));
    InstallDataCenter();
    InstallFrameHooks();
    GameForm* main = GameForm::CreateMain(960, 512, media, documents.Path());
    ASSERT_NE(main, nullptr);
    main->Show(true);
    main->Draw();

    // The member's detached windows, open side by side.
    struct Kind {
        int32_t type;
        const char* code;
        const char* codeList;
    };
    const Kind kinds[] = {
        { GameContext::DetachedBrowse, "2330", "2330,2317,2454" },
        { GameContext::DetachedBlock, "2330", "" },
        { GameContext::DetachedMarket, "", "" },
        { GameContext::DetachedMarketBigK, "", "" },
        { GameContext::DetachedMarketBigKOtc, "", "" },
        { GameContext::DetachedFutureBigK, "", "" },
        { GameContext::DetachedFutureAfterHoursBigK, "", "" },
        { GameContext::DetachedMarketZorva, "", "" },
        { GameContext::DetachedTech, "2330", "" },
    };
    constexpr size_t kWindows = sizeof(kinds) / sizeof(kinds[0]);
    constexpr int kRounds = 4;
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    HeapFigures before {};
    for (int round = 0; round < kRounds; ++round) {
        for (const Kind& kind : kinds)
            OpenDetachedWindow(kind.type, kind.code, kind.codeList);
        ASSERT_EQ(GameForm::Forms().size(), 1 + kWindows);
        // Drawn, so their textures, glyphs and GL buffers are made.
        for (int frame = 0; frame < 3; ++frame)
            for (GameForm* form : GameForm::Forms())
                form->Draw();
        const HeapFigures open = MeasureHeap();
        // Closed one by one by the member, with frames of the main window
        // between.
        while (GameForm::Forms().size() > 1) {
            GameForm::Forms().back()->HandleEvent(close);
            main->Draw();
        }
        const HeapFigures after = MeasureHeap();
        std::printf("round %d: live %.1f -> %.1f MiB, resident %.1f -> %.1f MiB\n", round, double(open.live) / kMiB,
                    double(after.live) / kMiB, double(open.resident) / kMiB, double(after.resident) / kMiB);
        // Most of what the windows freed left the process: the freed heap is
        // not kept by the allocator (in this same process, so no figure of
        // the machine's).
        const size_t freed = open.live - std::min(open.live, after.live);
        EXPECT_GT(freed, kWindows * kMiB) << "the windows were not made";
#if !defined(VC_ADDRESS_SANITIZER) // the sanitizer's quarantine keeps freed memory by design
        const size_t left = open.resident - std::min(open.resident, after.resident);
        EXPECT_GT(left, freed / 4 * 3) << "round " << round << " kept freed memory";
#endif
        // The first round fills what the program keeps once (fonts, tables,
        // the first pictures of each kind); from then on no round keeps live
        // objects: a window's screen alone would be a few megabytes.
        if (round > 0) {
            EXPECT_LT(after.live, before.live + freed / 100) << "round " << round << " kept live objects";
        }
        before = after;
    }

    QuitApplication();
    EXPECT_TRUE(GameForm::Forms().empty());
    delete main;
    EndShell();
}
