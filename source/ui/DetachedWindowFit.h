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
