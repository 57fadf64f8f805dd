/*
 * Hand-made SDL key events go through DispatchEvent, and a hook on the open screen records the
 * messages that come out, so no real keyboard is involved.
 */
#include "graphics/controls/KeyCodes.h"
#include "platform/linux/wiring/AppDelegate.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/OpenGLView.h"
#include "support/TempDir.h"
#include "ShellStart.h"
#include "ui/AppScreenFixture.h"
#include "ui/UIManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

// Keys through the shell's event handling with no edit in use: the four
// arrows reach the screens as key downs (a chart's cursor moves by them),
// Escape as Back.
TEST(KeyInputTest, TheArrowsReachTheScreensWithoutAnEditAndEscapeIsBack)
{
    TempDir documents;
    GameForm* main = nullptr;
    AppScreen* screen = nullptr;
    // A fatal failure inside the helper returns only from the helper; the wrapper ends the test
    // too, before main or screen is used.
    ASSERT_NO_FATAL_FAILURE(OpenMainWithScreen(documents, main, screen));
    ASSERT_FALSE(main->Keyboard()->IsActive());

    std::vector<int64_t> keys;
    int backs = 0;
    screen->onMessage = [&](UIMessage& message) {
        if (message.id == UIMessageId::KeyDown)
            keys.push_back(message.p1);
        // Adds 1 for a Back and 0 for other messages, so one press reported twice would give 2.
        backs += message.id == UIMessageId::Back;
    };
    const uint32_t window = SDL_GetWindowID(main->View()->Window());
    auto press = [&](SDL_Keycode key) {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        DispatchEvent(event);
    };
    for (SDL_Keycode key : { SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN })
        press(key);
    // Comparing whole vectors also catches a lost, doubled or reordered arrow.
    EXPECT_EQ(keys, (std::vector<int64_t> { VKey::Left, VKey::Right, VKey::Up, VKey::Down }));
    press(SDLK_ESCAPE);
    EXPECT_EQ(backs, 1);

    main->Close();
    delete main;
    SDL_Quit();
}
