#pragma once

#include "graphics/display/GLDraw.h"

// The chart colours that indicator lines and legends name by entry: display
// texts 7001 to 7033, one "#rrggbb" or "#aarrggbb" each. Every entry is
// opaque black until Load runs (the main frame loads it when it is built).
// Main thread only.
class ChartColorTable {
public:
    static constexpr int Size = 33;

    // Entry n (0 to 32); opaque black for any other n.
    static GLColor Entry(int n);
    static void Set(int n, const GLColor& colour);
    // Fills every entry from display texts 7001 + n.
    static void Load();
    // Every entry back to opaque black.
    static void Reset();
};
