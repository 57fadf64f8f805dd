#include "graphics/controls/VCPanel.h"

#include "graphics/controls/VCControlFactory.h"

VCEnumValue VCPanel::BevelStyles(int32_t index)
{
    VCEnumValue value;
    value.Names = { "BEVEL_NONE", "BEVEL_RAISED", "BEVEL_LOWERED", "BEVEL_FLAT" };
    value.Index = index;
    return value;
}

void VCPanel::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Panel, [] { return new VCPanel(); });
}

void VCPanel::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::LoadProperties(bag, prefix);
    LoadColorProperty(bag, prefix + "Color", Color);
    LoadEnumProperty(bag, prefix + "BevelStyle", BevelStyle);
}

void VCPanel::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Color", Color);
    bag.emplace_back(prefix + "BevelStyle", BevelStyles(BevelStyle));
}

void VCPanel::Draw()
{
    PaintBackground();
    PaintBevel();
    VisualComponent::Draw();
}

void VCPanel::PaintBackground()
{
    if (!(Color.a > 0))
        return;
    Canvas.MoveTo(0, 0);
    Canvas.Color = Color;
    Canvas.FillRect(Width, Height);
}

void VCPanel::PaintBevel()
{
    if (!(Color.a > 0) || BevelStyle == BEVEL_NONE)
        return;
    Canvas.Color = Color;
    switch (BevelStyle) {
    case BEVEL_RAISED:
        Canvas.DrawBevel(Width, Height, false);
        break;
    case BEVEL_LOWERED:
        Canvas.DrawBevel(Width, Height, true);
        break;
    case BEVEL_FLAT:
        Canvas.Color = VCColor { 0, 0, 0, Color.a * 0.8f };
        Canvas.MoveTo(0, 0);
        Canvas.FrameRect(Width, Height);
        break;
    default:
        break;
    }
}
