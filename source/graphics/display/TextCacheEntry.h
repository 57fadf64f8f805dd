#pragma once

#include "graphics/display/ShapeSurface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ShapeDisplay;

// One rendered text line held by the display's text cache: the key (text and
// font settings), its size and one surface per buffer-wide slice.
class TextCacheEntry {
public:
    // Draws the slices left to right at (x, y) with the display's current
    // text colour (only its alpha when the colours are baked in).
    void Draw(int32_t x, int32_t y) const;
    // Memory the entry keeps: its slices' pixels and its texts.
    size_t ByteSize() const;

    std::string text;
    std::string fontName;
    uint32_t style { 0 };
    int32_t size { 0 };
    // Text colours with the alpha byte cleared; meaningful when colorsBaked.
    uint32_t color1 { 0xFFFFFF };
    uint32_t color2 { 0 };
    int32_t width { 0 };
    // Signed as the font gave it: negative for bottom-up rows.
    int32_t height { 0 };
    std::vector<std::unique_ptr<ShapeSurface>> surfaces;
    bool colorsBaked { false };
    ShapeDisplay* display { nullptr };
};
