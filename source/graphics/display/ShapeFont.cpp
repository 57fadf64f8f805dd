#include "graphics/display/ShapeFont.h"

ShapeFont::~ShapeFont() = default;

bool ShapeFont::SetTextColors(const std::string& text, uint32_t style, uint32_t, uint32_t)
{
    if (style & (FontStyleOutline | FontStyleShadow))
        return true;
    // A lead byte of 0xF0 or above starts a four-byte character (emoji and
    // other supplementary-plane characters, which the platform draws in colour).
    for (unsigned char c : text) {
        if (c >= 0xF0)
            return true;
    }
    return false;
}
