#include "support/gl/GLTestContext.h"

#include "graphics/display/ShapeDisplay.h"

#include "graphics/display/GLHeaders.h"

#include <SDL.h>

#include <algorithm>

#include <memory>

namespace {

std::string g_error;

} // namespace

GLTestContext* GLTestContext::Get(int width, int height)
{
    static std::unique_ptr<GLTestContext> context;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::unique_ptr<GLTestContext>(new GLTestContext());
        if (made->Create(width, height))
            context = std::move(made);
    }
    if (context)
        context->MakeCurrent();
    return context.get();
}

const std::string& GLTestContext::Error()
{
    return g_error;
}

bool GLTestContext::Create(int width, int height)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        g_error = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // No depth buffer, as the program's window has none (the software
    // driver takes slower paths for every shape when one is there).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("vc-gl-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (!window) {
        g_error = SDL_GetError();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        g_error = SDL_GetError();
        SDL_DestroyWindow(window);
        return false;
    }
    m_window = window;
    m_context = context;
    SDL_GL_GetDrawableSize(window, &m_width, &m_height);
    SDL_GL_SetSwapInterval(0);
    MakeCurrent();
    return true;
}

GLTestContext::~GLTestContext()
{
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_Quit();
}

void GLTestContext::MakeCurrent()
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
}

void GLTestContext::Swap()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}

uint32_t GLTestContext::ReadPixel(int x, int y)
{
    auto rgba = ReadRect(x, y, 1, 1);
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
}

std::vector<uint8_t> GLTestContext::ReadRect(int x, int y, int w, int h)
{
    std::vector<uint8_t> bottomUp(size_t(w) * size_t(h) * 4);
    // Texts the display still holds back belong to the picture.
    if (CurrentDisplay)
        CurrentDisplay->Flush();
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, m_height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(w) * 4;
    for (int r = 0; r < h; ++r)
        std::copy_n(&bottomUp[size_t(h - 1 - r) * row], row, &topDown[size_t(r) * row]);
    return topDown;
}
