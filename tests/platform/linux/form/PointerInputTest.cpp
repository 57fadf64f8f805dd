#include "engine/files/iosFileSystem.h"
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

#include <filesystem>

namespace {

struct SeenPointer {
    int32_t id;
    int64_t index; // pointer index, or the wheel delta
    int32_t x;
    int32_t y;
    bool operator==(const SeenPointer& o) const { return id == o.id && index == o.index && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const SeenPointer& p)
{
    return out << "{" << p.id << " " << p.index << " " << p.x << "," << p.y << "}";
}

} // namespace

// Touch and the wheel through the shell's event handling: fingers are
// pointers 0 and 1 (the mouse events SDL makes up from a touch are not a
// second press), and the wheel turned with Ctrl held is offered as a zoom
// first, then as a plain wheel when no screen zooms.
TEST(PointerInputTest, FingersArePointersZeroAndOneAndCtrlWheelOffersAZoom)
{
    TempDir documents;
    GameForm* main = nullptr;
    AppScreen* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMainWithScreen(documents, main, screen));

    std::vector<SeenPointer> seen;
    screen->onMessage = [&](UIMessage& message) {
        const bool wheel = message.id == UIMessageId::Wheel || message.id == UIMessageId::ZoomWheel;
        if (!wheel && (message.id < UIMessageId::MouseDown || message.id > UIMessageId::MouseUp))
            return;
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(wheel ? message.p1 : message.p2));
        seen.push_back({ message.id, wheel ? message.p2 : message.p1, point->x, point->y });
    };
    const uint32_t window = SDL_GetWindowID(main->View()->Window());
    int32_t width = 0, height = 0;
    main->View()->PointSize(width, height);
    ASSERT_GT(width, 0);

    // Where a mouse press at a window point lands, for comparison.
    auto mouse = [&](uint32_t type, int32_t x, int32_t y, uint32_t which) {
        SDL_Event event {};
        event.type = type;
        event.button.windowID = window;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        DispatchEvent(event);
    };
    mouse(SDL_MOUSEBUTTONDOWN, width / 4, height / 2, 0);
    mouse(SDL_MOUSEBUTTONUP, width / 4, height / 2, 0);
    ASSERT_EQ(seen.size(), 2u);
    const SeenPointer quarter = seen[0];
    mouse(SDL_MOUSEBUTTONDOWN, width * 3 / 4, height / 4, 0);
    mouse(SDL_MOUSEBUTTONUP, width * 3 / 4, height / 4, 0);
    const SeenPointer threeQuarters = seen[2];
    seen.clear();

    auto finger = [&](uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event event {};
        event.type = type;
        event.tfinger.windowID = window;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        DispatchEvent(event);
    };
    finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, width / 4, height / 2, SDL_TOUCH_MOUSEID); // made up from the touch
    finger(SDL_FINGERDOWN, 71, 0.75f, 0.25f);
    finger(SDL_FINGERDOWN, 72, 0.5f, 0.5f); // a third finger: ignored
    finger(SDL_FINGERMOTION, 71, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 70, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 72, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 73, 0.75f, 0.25f); // takes the free pointer 0
    finger(SDL_FINGERUP, 71, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 73, 0.75f, 0.25f);
    const int32_t qx = quarter.x, qy = quarter.y, tx = threeQuarters.x, ty = threeQuarters.y;
    const std::vector<SeenPointer> fingers = {
        { UIMessageId::MouseDown, 0, qx, qy }, { UIMessageId::MouseDown, 1, tx, ty },
        { UIMessageId::MouseMove, 1, qx, qy }, { UIMessageId::MouseUp, 0, qx, qy },
        { UIMessageId::MouseDown, 0, tx, ty }, { UIMessageId::MouseUp, 1, qx, qy },
        { UIMessageId::MouseUp, 0, tx, ty },
    };
    EXPECT_EQ(seen, fingers);
    seen.clear();

    auto wheel = [&](int32_t steps) {
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = window;
        event.wheel.y = steps;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        DispatchEvent(event);
    };
    SDL_SetModState(KMOD_LCTRL);
    wheel(1); // no screen zooms: the plain wheel follows
    screen->handles.insert(UIMessageId::ZoomWheel);
    wheel(-1); // taken as a zoom
    SDL_SetModState(KMOD_NONE);
    wheel(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, UIMessageId::ZoomWheel);
    EXPECT_EQ(seen[0].index, 100);
    EXPECT_EQ(seen[1].id, UIMessageId::Wheel);
    EXPECT_EQ(seen[2].id, UIMessageId::ZoomWheel);
    EXPECT_EQ(seen[2].index, -100);
    EXPECT_EQ(seen[3].id, UIMessageId::Wheel);
    EXPECT_EQ(seen[3].index, 100);

    main->Close();
    delete main;
    SDL_Quit();
}
