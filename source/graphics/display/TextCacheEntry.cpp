#include "graphics/display/TextCacheEntry.h"

#include "graphics/display/ShapeDisplay.h"

#include <algorithm>
#include <cstdlib>

void TextCacheEntry::Draw(int32_t x, int32_t y) const
{
    if (!display)
        return;
    uint32_t tint = display->GetTextColor1();
    // Baked pixels carry their colours; only the alpha of the text colour applies.
    if (colorsBaked)
        tint |= 0x00FFFFFF;
    display->SetColor(tint);
    const int32_t rows = std::abs(height);
    int32_t remaining = width;
    for (const auto& surface : surfaces) {
        if (remaining <= 0)
            break;
        const int32_t cw = std::min(width, surface->width);
        const int32_t s = surface->height;
        // Top-down slices swap top and bottom so their rows come out upright.
        DisplayRect source = height < 0 ? DisplayRect { 0, 0, cw, rows } : DisplayRect { 0, s, cw, s - height };
        DisplayRect destination { x, y, x + cw, y + rows };
        display->DrawSurfaceRect(surface.get(), &source, &destination);
        x += cw;
        remaining -= surface->width;
    }
}

size_t TextCacheEntry::ByteSize() const
{
    size_t bytes = sizeof(*this) + text.size() + fontName.size();
    for (const auto& surface : surfaces)
        bytes += sizeof(*surface) + size_t(std::max(surface->width, 0)) * size_t(std::max(surface->height, 0)) * 4;
    return bytes;
}
