/*
 * Packs the flags and alignments into the layout word and back, and one way into the display's
 * differently ordered bits.
 */
#include "graphics/controls/VCFontStyle.h"

uint32_t VCFontStyle::StyleWord() const
{
    // Bold, centred and VALIGN_MIDDLE give 1 + (2 << 4) + (3 << 8) = 801.
    return (Bold ? 1u : 0u) | (Underline ? 2u : 0u) | (Italic ? 4u : 0u) | (Outline ? 8u : 0u)
        | (uint32_t(HAlign) & 3u) << 4 | (Shadow ? 64u : 0u) | (uint32_t(VAlign) & 3u) << 8;
}

void VCFontStyle::SetStyleWord(uint32_t word)
{
    Bold = word & 1;
    Underline = word & 2;
    Italic = word & 4;
    Outline = word & 8;
    HAlign = int32_t((word >> 4) & 3);
    Shadow = word & 64;
    VAlign = int32_t((word >> 8) & 3);
}

uint32_t VCFontStyle::DisplayStyle() const
{
    return (Bold ? 1u : 0u) | (Italic ? 2u : 0u) | (Underline ? 4u : 0u) | (Outline ? 8u : 0u) | (Shadow ? 16u : 0u);
}
