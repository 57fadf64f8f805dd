/*
 * Looks up the GLX call that copies part of the back buffer and stores it only after every check
 * has passed, so a set pointer tells Copy that display and drawable are set too.
 */
#include "platform/linux/WindowPartCopier.h"

#include <SDL_syswm.h>

#include <cstring>

namespace {

using QueryExtensionsString = const char* (*)(Display* display, int screen);

bool HasExtension(const char* list, const char* name)
{
    const size_t length = std::strlen(name);
    // A hit counts only as a whole space-separated word; inside a longer name it is skipped and
    // the search goes on. A null list finds nothing.
    for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

} // namespace

bool WindowPartCopier::Open(SDL_Window* window)
{
    m_copy = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    // SDL's GL windows on X11 draw through GLX, with the window itself as the drawable.
    auto query = reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    // GLX may return an address even for a call it does not support, so the extension list
    // decides.
    if (!query || !HasExtension(query(info.info.x11.display, DefaultScreen(info.info.x11.display)),
                                "GLX_MESA_copy_sub_buffer"))
        return false;
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!copy)
        return false;
    m_display = info.info.x11.display;
    m_drawable = info.info.x11.window;
    m_copy = copy;
    return true;
}

void WindowPartCopier::Copy(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t height) const
{
    // With height 600, top 100 and bottom 150, the copy starts at row 450 and is 50 rows high.
    if (!m_copy || right <= left || bottom <= top)
        return;
    // GLX counts rows from the bottom.
    m_copy(m_display, m_drawable, left, height - bottom, right - left, bottom - top);
}
