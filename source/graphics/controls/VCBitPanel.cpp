/*
 * Paints a panel's picture over the background that VCPanel paints, and stores the picture beside
 * the panel's own properties.
 */
#include "graphics/controls/VCBitPanel.h"

#include "graphics/controls/VCControlFactory.h"

void VCBitPanel::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::BitPanel, [] { return new VCBitPanel(); });
}

void VCBitPanel::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCPanel::LoadProperties(bag, prefix);
    LoadGlyphProperty(bag, prefix + "Glyph", Glyph);
}

void VCBitPanel::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Glyph", Glyph);
}

void VCBitPanel::PaintBackground()
{
    VCPanel::PaintBackground();
    // DrawGlyph draws from the pen, so the pen goes to the panel's corner first.
    Canvas.MoveTo(0, 0);
    Canvas.DrawGlyph(&Glyph, false);
}
