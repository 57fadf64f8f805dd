#pragma once

#include <cstdint>

class CustomUI;
class VisualComponent;

// A screen that is a detached window's whole content: scaled to the window
// (CustomUI::ScaleLayout against the reference size, the design size when it
// is 0), `base` stretched over it, and the screen placed at the window's
// origin with its anchor there too. The caller fits its own parts afterwards.
void FillDetachedWindow(CustomUI& screen, int32_t width, int32_t height, VisualComponent* base,
                        int32_t referenceWidth = 0, int32_t referenceHeight = 0);

// A page of a page frame fitted to its area: scaled against the design size
// `base`'s hint gives ("width,height"; the design size when it has none),
// `base` stretched over the area, and the page moved back to the frame's
// origin (its controls with it) when it stood elsewhere. The caller lays out
// its own parts afterwards.
void FitPageToArea(CustomUI& screen, VisualComponent* base, int32_t width, int32_t height);
