#include "graphics/controls/VCPicture.h"

#include "graphics/controls/VCControlFactory.h"

#include <algorithm>

namespace {

// More cells than this make no visible picture; the bound keeps the frame
// counter's arithmetic inside 32 bits.
constexpr int64_t kMaxCells = int64_t(1) << 30;

} // namespace

void VCPicture::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Picture, [] { return new VCPicture(); });
}

void VCPicture::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCCustomPicture::LoadProperties(bag, prefix);
    LoadGlyphProperty(bag, prefix + "Glyph", Glyph);
    LoadIntProperty(bag, prefix + "Columns", Columns);
    LoadIntProperty(bag, prefix + "Rows", Rows);
    if (Columns <= 0)
        Columns = 1;
    if (Rows <= 0)
        Rows = 1;
    FitFrames(std::min(int64_t(Columns) * int64_t(Rows), kMaxCells));
    Playing = false;
}

void VCPicture::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCCustomPicture::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Glyph", Glyph);
    bag.emplace_back(prefix + "Columns", Columns);
    bag.emplace_back(prefix + "Rows", Rows);
}

VCGlyph VCPicture::FrameGlyph(int32_t index) const
{
    VCGlyph cell = Glyph;
    if (FrameCount <= 0 || Columns <= 0 || Rows <= 0)
        return cell;
    cell.U = Glyph.U + float(index % Columns) * Glyph.UW / float(Columns);
    cell.V = Glyph.V + float(index / Columns) * Glyph.VH / float(Rows);
    cell.UW = Glyph.UW / float(Columns);
    cell.VH = Glyph.VH / float(Rows);
    return cell;
}

void VCPicture::Draw()
{
    Canvas.MoveTo(0, 0);
    if (FrameCount == 0) {
        Canvas.DrawGlyph(&Glyph, false);
    } else {
        const VCGlyph cell = FrameGlyph(AdvanceFrame());
        Canvas.DrawGlyph(&cell, false);
    }
    VisualComponent::Draw();
}
