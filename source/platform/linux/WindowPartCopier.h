#pragma once

#include <SDL.h>

#include <cstdint>

// Shows parts of a GL window's back buffer in the window without a swap
// (GLX_MESA_copy_sub_buffer), leaving the back buffer as it was. A swap
// shows the whole window and leaves a back buffer that holds nothing known,
// so a frame that changed one cell would give the window every pixel again.
// Main thread, with the window's context current.
class WindowPartCopier {
public:
    // False, and nothing copies, where the window is not on X11 or its GLX
    // has no such copy.
    bool Open(SDL_Window* window);
    bool Available() const { return m_copy != nullptr; }
    // Shows the box (window pixels, y down: left and top inside) of a back
    // buffer `height` pixels high.
    void Copy(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    void* m_display { nullptr }; // Display*, SDL's
    unsigned long m_drawable { 0 };
    CopySubBuffer m_copy { nullptr };
};
