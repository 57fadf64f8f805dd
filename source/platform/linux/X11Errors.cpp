/*
 * Puts a filter in front of the X error handler already set: BadWindow is counted and logged, the
 * rest is passed on.
 */
#include "platform/linux/X11Errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace {

using XErrorHandlerFn = int (*)(Display*, XErrorEvent*);

XErrorHandlerFn g_previous = nullptr;
std::atomic<int> g_ignored { 0 };

int HandleXError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow) {
        ++g_ignored;
        std::fprintf(stderr, "X: request %d for window 0x%lx that is gone, ignored\n", int(error->request_code),
                     static_cast<unsigned long>(error->resourceid));
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

} // namespace

void InstallX11ErrorHandler()
{
    XErrorHandlerFn previous = XSetErrorHandler(HandleXError);
    // A repeated install gets HandleXError itself back; storing that would make it call itself
    // without end on the next other error.
    if (previous != HandleXError)
        g_previous = previous;
}

int IgnoredX11Errors() { return g_ignored.load(); }
