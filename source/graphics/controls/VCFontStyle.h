#pragma once

#include "graphics/controls/VCColor.h"

#include <cstdint>
#include <string>

// A text style shared by controls, the canvas and the property bags.
struct VCFontStyle {
    // HAlign: where the pen sits on the text's line.
    enum HAligns : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
    // VAlign: where the pen sits across the line; the default lets the
    // horizontal alignment decide (centred text is also centred vertically).
    enum VAligns : int32_t { VALIGN_DEFAULT = 0, VALIGN_TOP = 1, VALIGN_BOTTOM = 2, VALIGN_MIDDLE = 3 };

    std::string FontName; // empty: the display's default face
    bool Bold { false };
    bool Underline { false };
    bool Italic { false };
    bool Outline { false };
    bool Shadow { false };
    int32_t HAlign { ALIGN_LEFT };
    VCColor TextColor { 1, 1, 1, 1 };
    VCColor ShadowColor { 0, 0, 0, 1 };
    int32_t FontSize { 12 };
    int32_t VAlign { VALIGN_DEFAULT };

    // Layout files' packing of the flags: bit 0 bold, 1 underline, 2 italic,
    // 3 outline, 4-5 HAlign, 6 shadow, 8-9 VAlign.
    uint32_t StyleWord() const;
    void SetStyleWord(uint32_t word);
    // The display's style bits: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow.
    uint32_t DisplayStyle() const;
};
