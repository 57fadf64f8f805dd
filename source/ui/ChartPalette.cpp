#include "ui/ChartPalette.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/Geometry.h"

#include <algorithm>
#include <cctype>

namespace {

const VCColor kOpaqueBlack { 0, 0, 0, 1 };

// Made when the program loads, like the UI manager registry.
[[maybe_unused]] ChartPalette& g_paletteAtStart = ChartPalette::Instance();

} // namespace

ChartPalette& ChartPalette::Instance()
{
    static ChartPalette* palette = new ChartPalette();
    return *palette;
}

const VCColor& ChartPalette::Get(size_t index) const
{
    return index < kSize ? m_colors[index] : kOpaqueBlack;
}

void ChartPalette::Set(size_t index, const VCColor& color)
{
    if (index < kSize)
        m_colors[index] = color;
}

void ChartPalette::Reset()
{
    m_colors.fill(kOpaqueBlack);
}

bool ChartPalette::IsColourText(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

void ChartPalette::Load()
{
    // A text that is no colour (a missing or mistyped table row) keeps the
    // entry it replaces rather than turning the line black or white.
    for (size_t i = 0; i < kSize; ++i) {
        const std::string text = ColourText(i);
        if (!IsColourText(text))
            continue;
        const ColorRGBA c = ParseColor(text);
        m_colors[i] = VCColor { c.r, c.g, c.b, c.a };
    }
}

std::string ChartPalette::ColourText(size_t index)
{
    return index < kSize ? GetText(kFirstText + int32_t(index)) : std::string();
}
