#pragma once

#include "graphics/display/FrameDamage.h"

#include <cstdint>
#include <vector>

// The picture of a window that its frames are drawn into, copied whole to
// the window after each frame. A frame drawn only where it changed
// (FrameDamage) needs the rest of the window as the last frame left it,
// which the window's own back buffer does not keep across a swap.
//
// GL thread, with the window's context current; the GL objects belong to
// that context.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Draws go to a picture width x height from here on: true when bound.
    // `fresh` says whether the picture was made anew (it holds nothing
    // drawn). False, with the window bound, when GL has no framebuffer
    // objects or the picture cannot be made.
    bool Bind(int32_t width, int32_t height, bool& fresh);
    // Copies the picture to the window's back buffer and binds the window again.
    void Present();
    // Copies only the boxes (window pixels, y down) to the window's back
    // buffer, for a back buffer that still holds the last picture.
    void Present(const std::vector<DamageBox>& boxes);
    // Binds the window again, leaving its back buffer as it is.
    void Unbind();
    // Lets the GL objects go (the context is going away or its objects are lost).
    void Release();

private:
    uint32_t m_framebuffer { 0 };
    uint32_t m_colour { 0 };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    // Tried and failed: not tried again in this context.
    bool m_unavailable { false };
};
