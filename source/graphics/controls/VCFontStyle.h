#pragma once

#include "graphics/controls/VCColor.h"

#include <cstdint>
#include <string>

// A text style shared by controls, the canvas and the property bags.
struct VCFontStyle {
    std::string FontName; // empty: the display's default face
    bool Bold { false };
    bool Underline { false };
    bool Italic { false };
    bool Outline { false };
    bool Shadow { false };
    int32_t HAlign { 0 }; // 0 pen is the left edge, 1 the right edge, 2 the centre
    VCColor TextColor { 1, 1, 1, 1 };
    VCColor ShadowColor { 0, 0, 0, 1 };
    int32_t FontSize { 12 };
    int32_t VAlign { 0 }; // 0 default, 1 top, 2 bottom, 3 middle

    // Layout files' packing of the flags: bit 0 bold, 1 underline, 2 italic,
    // 3 outline, 4-5 HAlign, 6 shadow, 8-9 VAlign.
    uint32_t StyleWord() const;
    void SetStyleWord(uint32_t word);
    // The display's style bits: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow.
    uint32_t DisplayStyle() const;
};
