#include "ui/ChartPalette.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/Geometry.h"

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

void ChartPalette::Load()
{
    for (size_t i = 0; i < kSize; ++i) {
        const ColorRGBA c = ParseColor(ColourText(i));
        m_colors[i] = VCColor { c.r, c.g, c.b, c.a };
    }
}

std::string ChartPalette::ColourText(size_t index)
{
    return index < kSize ? GetText(kFirstText + int32_t(index)) : std::string();
}
