// Kept apart: SDL's window-manager header brings in Xlib, whose macros
// (None, Status, Bool...) must not reach the rest of the shell.
#include "platform/linux/OpenGLView.h"

#include <SDL_syswm.h>

uintptr_t OpenGLView::NativeWindow() const
{
    if (!m_window)
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info))
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return static_cast<uintptr_t>(info.info.x11.window);
#endif
    return 0;
}
