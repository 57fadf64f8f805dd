#pragma once

#include <cstdint>

// A rectangle in pixels, y growing downwards. Width is right - left, height
// is bottom - top.
struct DisplayRect {
    int32_t left { 0 };
    int32_t top { 0 };
    int32_t right { 0 };
    int32_t bottom { 0 };

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const DisplayRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const DisplayRect& o) const { return !(*this == o); }
};

// An integer point of the display's polygon operations.
struct DisplayPoint {
    int32_t x { 0 };
    int32_t y { 0 };
};

// Packed colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31
// (bytes R, G, B, A in little-endian memory). Alpha 255 is opaque.
inline uint32_t ColorRed(uint32_t c) { return c & 0xFF; }
inline uint32_t ColorGreen(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint32_t ColorBlue(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t ColorAlpha(uint32_t c) { return c >> 24; }
inline uint32_t MakeColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}
