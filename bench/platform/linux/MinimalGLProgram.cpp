// The anchor of the program's start-up time: an SDL2 window with a GL
// compatibility context, started the way the program is, that clears, reads
// its first frame back, shows it and writes it to the file named after
// --capture-first-frame as the program writes its capture (PNG in memory,
// then put in place whole), then waits to be ended.
#include "engine/files/FileRewrite.h"
#include "graphics/display/ImageOutput.h"
#include "graphics/display/PNGCodec.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string capture;
    int width = 1280, height = 720;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--capture-first-frame"))
            capture = argv[++i];
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[++i], "%dx%d", &width, &height);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window)
        return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return 1;
    glClearColor(0.05f, 0.07f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(window);
    MemoryImageOutput encoded;
    if (!capture.empty() && EncodePNG(encoded, width, height, 4, width * 4, pixels.data(), true, PNGEffort::Fast)) {
        RewriteFile(capture, [&encoded](FILE* out) {
            return std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), out) == encoded.bytes.size();
        });
    }
    // A termination signal that lands just before SDL sleeps in its endless
    // wait is only seen at the next event: wait in short steps.
    constexpr int kQuitCheckMs = 100;
    SDL_Event event {};
    while (event.type != SDL_QUIT) {
        if (!SDL_WaitEventTimeout(&event, kQuitCheckMs))
            event.type = 0;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
