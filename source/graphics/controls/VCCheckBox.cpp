/*
 * Draws a check box with a caption to its right, and toggles it on a click. Update measures the
 * caption into CaptionWidth and CaptionHeight; HitTest and DrawCaption work out the caption's area
 * from them, so Update has to run after a change of text or font and before either is used. The
 * picture variant keeps the toggling and the caption, and replaces box and mark with glyphs where
 * they have a bitmap.
 */
#include "graphics/controls/VCCheckBox.h"

#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCLabel.h"

void VCCheckBox::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::CheckBox, [] { return new VCCheckBox(); });
}

VCCheckBox::VCCheckBox()
{
    Width = 10;
    Height = 8;
}

void VCCheckBox::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCPanel::LoadProperties(bag, prefix);
    LoadStringProperty(bag, prefix + "Caption", Caption);
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadColorProperty(bag, prefix + "MarkColor", MarkColor);
    LoadBoolProperty(bag, prefix + "Checked", Checked);
    LoadBoolProperty(bag, prefix + "UseCheckedFont", UseCheckedFont);
    LoadFontProperty(bag, prefix + "CheckedFont", CheckedFont);
    LoadIntProperty(bag, prefix + "CaptionPadding", CaptionPadding);
    LoadSoundProperty(bag, prefix + "OnUncheckedSound", OnUncheckedSound);
    LoadSoundProperty(bag, prefix + "OnCheckedSound", OnCheckedSound);
}

void VCCheckBox::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Caption", Caption);
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "MarkColor", MarkColor);
    bag.emplace_back(prefix + "Checked", Checked);
    bag.emplace_back(prefix + "UseCheckedFont", UseCheckedFont);
    bag.emplace_back(prefix + "CheckedFont", CheckedFont);
    bag.emplace_back(prefix + "CaptionPadding", CaptionPadding);
    bag.emplace_back(prefix + "OnUncheckedSound", OnUncheckedSound, PropFileName);
    bag.emplace_back(prefix + "OnCheckedSound", OnCheckedSound, PropFileName);
}

VisualComponent* VCCheckBox::HitTest(int32_t x, int32_t y)
{
    // The caption and its padding count as part of the control. Left 10, Width 10, padding 4 and a
    // caption 50 wide accept x from 10 to 73. The 64-bit sum keeps large values from overflowing.
    const int64_t right = int64_t(Left) + Width + CaptionPadding + CaptionWidth;
    if (x < Left || x >= right)
        return nullptr;
    const bool inBox = y >= Top && int64_t(y) < int64_t(Top) + Height;
    // The caption is centred on the box and may be taller than it: Top 100, Height 8 and
    // CaptionHeight 14 accept y from 97 to 110.
    const bool inCaption = y >= Top + (Height - CaptionHeight) / 2 && y < Top + (Height + CaptionHeight) / 2;
    return inBox || inCaption ? this : nullptr;
}

void VCCheckBox::Update()
{
    // Cleared first because an empty caption returns early and MeasureText writes nothing without
    // a display; old sizes would otherwise keep a vanished caption clickable.
    CaptionWidth = 0;
    CaptionHeight = 0;
    if (Caption.empty())
        return;
    Canvas.Font = Font;
    Canvas.MeasureText(Caption, CaptionWidth, CaptionHeight);
}

void VCCheckBox::Draw()
{
    VCPanel::Draw();
    if (Checked)
        DrawMark();
    DrawCaption();
}

void VCCheckBox::Click()
{
    // The sound is picked by the state before the click, while the base Click already sees the new
    // one.
    const bool was = Checked;
    Checked = !Checked;
    VCPlaySound(this, was ? OnUncheckedSound : OnCheckedSound);
    VisualComponent::Click();
}

void VCCheckBox::DrawMark()
{
    const float w = float(Width), h = float(Height);
    // The mark's points are fractions of the control's size, cut to whole pixels: in a 10 by 8
    // box, (0.3, 0.7) becomes (3, 5).
    auto at = [w, h](float fx, float fy) { return DisplayPoint { int32_t(fx * w), int32_t(fy * h) }; };
    // The tick is a short left stroke and a long right one, joined along the edge at 0.3. As a
    // whole it is not convex, which FillPolygon requires, so each stroke is its own polygon.
    const DisplayPoint first[4] = { at(0, 0.5f), at(0, 0.56f), at(0.3f, 1.0f), at(0.3f, 0.7f) };
    const DisplayPoint second[4] = { at(1.0f, 0.06f), at(1.0f, 0.0f), at(0.3f, 0.7f), at(0.3f, 1.0f) };
    Canvas.Color = MarkColor;
    Canvas.FillPolygon(first, 4);
    Canvas.FillPolygon(second, 4);
}

void VCCheckBox::DrawCaption()
{
    if (Caption.empty())
        return;
    // The pen is set to the caption's top-left corner below, which is correct only for left and
    // default alignment.
    Font.HAlign = VCFontStyle::ALIGN_LEFT;
    Font.VAlign = VCFontStyle::VALIGN_DEFAULT;
    Canvas.Font = Checked && UseCheckedFont ? CheckedFont : Font;
    const DisplayRect saved = Canvas.GetClipRect();
    // A clip that ends at the box, give or take a pixel, would hide the caption, so it is replaced
    // by one that starts at the box's right edge. A wider clip, as set by a caller, stays in
    // force.
    if (saved.right <= Width + 1 && saved.bottom <= Height + 1) {
        const DisplayRect area { Width, (Height - CaptionHeight) / 2, Width + CaptionWidth + CaptionPadding,
                                 Height > CaptionHeight ? Height : CaptionHeight };
        Canvas.SetClipRect(&area);
    }
    Canvas.MoveTo(Width + CaptionPadding, (Height - CaptionHeight) / 2);
    Canvas.DrawText(Caption);
    // Drawing that follows on the same display relies on the earlier clip being back.
    Canvas.SetClipRect(&saved);
}

// Picture check box.

void VCBitCheckBox::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::BitCheckBox, [] { return new VCBitCheckBox(); });
}

void VCBitCheckBox::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCCheckBox::LoadProperties(bag, prefix);
    LoadGlyphProperty(bag, prefix + "Box", Box);
    LoadGlyphProperty(bag, prefix + "Mark", Mark);
    LoadBoolProperty(bag, prefix + "ApplyColor", ApplyColor);
}

void VCBitCheckBox::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCCheckBox::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Box", Box);
    bag.emplace_back(prefix + "Mark", Mark);
    bag.emplace_back(prefix + "ApplyColor", ApplyColor);
}

void VCBitCheckBox::Draw()
{
    DrawBox();
    if (Checked)
        DrawMark();
    DrawCaption();
}

void VCBitCheckBox::DrawBox()
{
    if (!Box.Bitmap) {
        // VCPanel::Draw is called rather than VCCheckBox::Draw, which would draw the mark and
        // caption a second time.
        VCPanel::Draw();
        return;
    }
    Canvas.MoveTo(0, 0);
    // DrawGlyph multiplies the glyph's tint by this colour when ApplyColor is set, and ignores it
    // otherwise.
    Canvas.Color = Color;
    Canvas.DrawGlyph(&Box, ApplyColor);
}

void VCBitCheckBox::DrawMark()
{
    // Without a picture the mark is the polygon tick, so a picture box can be combined with a
    // plain mark.
    if (!Mark.Bitmap) {
        VCCheckBox::DrawMark();
        return;
    }
    Canvas.MoveTo(0, 0);
    Canvas.Color = MarkColor;
    Canvas.DrawGlyph(&Mark, ApplyColor);
}
