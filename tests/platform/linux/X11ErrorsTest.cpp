#include "platform/linux/X11Errors.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

// An event sent to a window that was closed meanwhile (as SDL's wake-up
// event can be) gives BadWindow: the program writes it off and goes on
// instead of ending, as Xlib's default handler would make it.
TEST(X11Errors, AnEventSentToAWindowAlreadyGoneDoesNotEndTheProgram)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    InstallX11ErrorHandler();
    const int before = IgnoredX11Errors();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    EXPECT_EQ(IgnoredX11Errors(), before + 1);
    XCloseDisplay(display);
}
