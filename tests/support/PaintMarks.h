// Painting draws and never asks for another frame: what a paint handler
// marked while it painted, for the screens' tests to require none.
#pragma once

#include "graphics/controls/VisualComponent.h"
#include "graphics/display/Redraw.h"

#include <cstdint>

// The redraws `panel`'s paint handler marked while painting (the caller
// opens and closes the frame around it).
inline uint64_t RedrawsMarkedPainting(VisualComponent& panel)
{
    RedrawPaintScope painting;
    const uint64_t before = RedrawMarksWhilePainting();
    panel.PaintHandler(&panel);
    return RedrawMarksWhilePainting() - before;
}
