#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Red, green, blue, alpha, each 0 to 1.
struct ColorRGBA {
    float r = 0, g = 0, b = 0, a = 1;
};

struct IntRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// "#rrggbb" (opaque) or "#aarrggbb" (alpha first). Empty or not starting
// with "#": opaque black; any other length: opaque white; components that
// do not scan stay at 1.
ColorRGBA ParseColor(const std::string& text);

// |a - b| at most 0.0001.
bool NearlyEqual(double a, double b);

// The pie sector from `start` to `end` degrees (0 at twelve o'clock, growing
// clockwise; an end below the start runs on past 360) clipped to the unit
// square: (x, y) pairs, the centre first, then the boundary points in angle
// order, the square's corners included.
void BuildSectorPolygon(std::vector<float>& out, float start, float end);

// True when the interiors intersect (touching edges do not overlap).
bool RectsOverlap(const IntRect& a, const IntRect& b);
