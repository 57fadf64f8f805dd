#pragma once

#include <cstdint>

class VisualComponent;

// One control of a horizontally scrolled strip: its offset from the strip's
// start, its width and the control (not owned).
struct StripItem {
    int32_t x { 0 };
    int32_t width { 0 };
    VisualComponent* control { nullptr };
};
