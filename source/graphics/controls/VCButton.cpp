/*
 * Draws push buttons and turns mouse events into their pressed look. Down is the state that ties
 * this together: the mouse handlers and OnDetach change it, while the face, bevel and caption
 * drawing read it. Without Selectable, a press sets it and a release, a leave or a detach clears
 * it; with Selectable, a primary release flips it. Picture buttons replace just the face, and
 * scroll bar arrows move the bar's position before the ordinary press handling runs.
 */
#include "graphics/controls/VCButton.h"

#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>

namespace {

VCProperty FileNameProperty(const std::string& name, const std::string& value)
{
    return VCProperty(name, value, PropFileName);
}

} // namespace

VCButton::VCButton()
{
    Font.HAlign = VCFontStyle::ALIGN_CENTER;
    DownFont.HAlign = VCFontStyle::ALIGN_CENTER;
}

VCEnumValue VCButton::BevelStyles(int32_t index)
{
    return VCEnumNames({ "BEVEL_NONE", "BEVEL_RAISED", "BEVEL_FLAT" }, index);
}

void VCButton::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Button, [] { return new VCButton(); });
}

void VCButton::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCLabel::LoadProperties(bag, prefix);
    LoadColorProperty(bag, prefix + "Color", Color);
    LoadBoolProperty(bag, prefix + "Flat", Flat);
    LoadBoolProperty(bag, prefix + "Selectable", Selectable);
    LoadBoolProperty(bag, prefix + "Down", Down);
    LoadBoolProperty(bag, prefix + "UseDownFont", UseDownFont);
    LoadFontProperty(bag, prefix + "DownFont", DownFont);
    // SoundName goes through the plain string loader, unlike the three sounds below;
    // SaveProperties keeps the same split by tagging only those three with PropFileName.
    LoadStringProperty(bag, prefix + "SoundName", SoundName);
    LoadSoundProperty(bag, prefix + "OnSoundName", OnSoundName);
    LoadSoundProperty(bag, prefix + "DownSoundName", DownSoundName);
    LoadSoundProperty(bag, prefix + "UpSoundName", UpSoundName);
    LoadEnumProperty(bag, prefix + "BevelStyle", BevelStyle);
    // A negative padding, such as -1, becomes 0 and centres both fonts. This comes after DownFont
    // is loaded, because a later load could replace the alignment set here.
    if (FitCaptionPadding < 0) {
        FitCaptionPadding = 0;
        Font.HAlign = VCFontStyle::ALIGN_CENTER;
        DownFont.HAlign = VCFontStyle::ALIGN_CENTER;
    }
}

void VCButton::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCLabel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Color", Color);
    bag.emplace_back(prefix + "Flat", Flat);
    bag.emplace_back(prefix + "Selectable", Selectable);
    bag.emplace_back(prefix + "Down", Down);
    bag.emplace_back(prefix + "UseDownFont", UseDownFont);
    bag.emplace_back(prefix + "DownFont", DownFont);
    bag.emplace_back(prefix + "SoundName", SoundName);
    bag.push_back(FileNameProperty(prefix + "OnSoundName", OnSoundName));
    bag.push_back(FileNameProperty(prefix + "DownSoundName", DownSoundName));
    bag.push_back(FileNameProperty(prefix + "UpSoundName", UpSoundName));
    bag.emplace_back(prefix + "BevelStyle", BevelStyles(BevelStyle));
}

void VCButton::Draw()
{
    DrawFace();
    DrawBevel();
    VCLabel::Draw();
}

void VCButton::DrawFace()
{
    Canvas.Color = Color;
    Canvas.MoveTo(0, 0);
    Canvas.FillRect(Width, Height);
}

void VCButton::DrawBevel()
{
    // A fully transparent face gets no bevel either; the negated comparison also stops on a NaN
    // alpha.
    if (Flat || !(Color.a > 0))
        return;
    if (BevelStyle == BEVEL_FLAT) {
        Canvas.Color = VCColor { 0, 0, 0, 0.9f * Color.a };
        Canvas.MoveTo(0, 0);
        Canvas.FrameRect(Width, Height);
    } else if (BevelStyle == BEVEL_RAISED) {
        Canvas.Color = Color;
        Canvas.DrawBevel(Width, Height, Down);
    }
}

void VCButton::DrawCaption()
{
    const float opacity = Canvas.Opacity;
    // The base class draws with the Font member, so the pressed font is swapped into it for the
    // call. Font and opacity are both put back at the end, otherwise the change would last into
    // later frames and into SaveProperties.
    const VCFontStyle font = Font;
    if (!Enabled)
        Canvas.Opacity *= 0.5f;
    if (Down) {
        if (UseDownFont)
            Font = DownFont;
        if (!Flat) {
            // A pressed caption sinks a pixel right and down.
            VCDrawShift sunk(1, 1);
            VCLabel::DrawCaption();
        } else {
            VCLabel::DrawCaption();
        }
    } else {
        VCLabel::DrawCaption();
    }
    Font = font;
    Canvas.Opacity = opacity;
}

void VCButton::MouseDown(int32_t button, int32_t x, int32_t y)
{
    // A selectable button keeps its state during the press and changes on release. The sound and
    // the base handler run for every mouse button.
    if (button == MouseButton::Primary && !Selectable)
        Down = true;
    VCPlaySound(this, DownSoundName);
    VisualComponent::MouseDown(button, x, y);
}

void VCButton::MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled)
{
    // A cancelled press plays no sound and leaves a selectable button as it was before the press.
    if (cancelled) {
        if (!Selectable)
            Down = false;
    } else {
        if (button == MouseButton::Primary)
            Down = Selectable ? !Down : false;
        VCPlaySound(this, UpSoundName);
    }
    VisualComponent::MouseUp(button, x, y, cancelled);
}

void VCButton::MouseEnter()
{
    VCPlaySound(this, OnSoundName);
    VisualComponent::MouseEnter();
}

void VCButton::MouseLeave()
{
    // A held button that the mouse leaves pops up again; a selectable one keeps its toggled state.
    if (!Selectable)
        Down = false;
    VisualComponent::MouseLeave();
}

void VCButton::Click()
{
    VCPlaySound(this, SoundName);
    VisualComponent::Click();
}

void VCButton::OnDetach()
{
    if (!Selectable)
        Down = false;
    VisualComponent::OnDetach();
}

// Picture buttons.

void VCBitButton::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::BitButton, [] { return new VCBitButton(); });
}

void VCBitButton::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCButton::LoadProperties(bag, prefix);
    LoadGlyphProperty(bag, prefix + "Glyph", Glyph);
    LoadGlyphProperty(bag, prefix + "DownGlyph", DownGlyph);
    LoadGlyphProperty(bag, prefix + "DisableGlyph", DisableGlyph);
    LoadGlyphProperty(bag, prefix + "EnterGlyph", EnterGlyph);
}

void VCBitButton::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCButton::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Glyph", Glyph);
    bag.emplace_back(prefix + "DownGlyph", DownGlyph);
    bag.emplace_back(prefix + "DisableGlyph", DisableGlyph);
    bag.emplace_back(prefix + "EnterGlyph", EnterGlyph);
}

void VCBitButton::DrawFace()
{
    VCButton::DrawFace();
    const VCGlyph* picture = nullptr;
    if (MouseOver)
        picture = Enabled ? &EnterGlyph : &DisableGlyph;
    else
        picture = Enabled ? &Glyph : &DisableGlyph;
    // A state without its own picture uses the normal one. If that is empty too, DrawGlyph returns
    // without drawing.
    if (!picture->Bitmap)
        picture = &Glyph;
    if (Down) {
        // With no pressed picture and no Flat, the current picture sinks one pixel right and down.
        // When the button is up, the pen is still at the corner where VCButton::DrawFace left it,
        // since FillRect does not move it.
        if (DownGlyph.Bitmap || Flat)
            Canvas.MoveTo(0, 0);
        else
            Canvas.MoveTo(1, 1);
        // The pressed picture wins over the hovered and disabled ones chosen above.
        if (DownGlyph.Bitmap)
            picture = &DownGlyph;
    }
    Canvas.DrawGlyph(picture, false);
}

// Scroll bar arrows.

VCScrollButton::VCScrollButton(VCScrollBar* scrollBar, bool isPlusButton)
    : ScrollBar(scrollBar), IsPlusButton(isPlusButton)
{
    Width = 16;
    Height = 15;
}

void VCScrollButton::MouseDown(int32_t button, int32_t x, int32_t y)
{
    if (ScrollBar) {
        VCScrollBar& bar = *ScrollBar;
        const int32_t old = bar.Position;
        // A step stops at the bar's limit: with Position 95, PageSize 10 and Max 100 the new
        // position is 100, not 105.
        if (IsPlusButton && bar.Position < bar.Max)
            bar.Position = std::min(bar.Position + bar.PageSize, bar.Max);
        else if (!IsPlusButton && bar.Position > bar.Min)
            bar.Position = std::max(bar.Position - bar.PageSize, bar.Min);
        // OnChange runs only for a real change, so pressing an arrow at its limit is silent, and
        // it runs after the new position is stored.
        if (bar.Position != old)
            bar.OnChange();
    }
    VCButton::MouseDown(button, x, y);
}

void VCScrollButton::Update()
{
    if (!ScrollBar)
        return;
    const VCScrollBar& bar = *ScrollBar;
    // Orientation 1 puts the arrows at the left and right ends with the bar's height; other values
    // put them at the top and bottom with its width. A bar at Left 100 with Width 200 places a 16
    // wide plus button at 284.
    if (bar.Orientation == 1) {
        Top = bar.Top;
        Height = bar.Height;
        Left = IsPlusButton ? bar.Left + bar.Width - Width : bar.Left;
    } else {
        Left = bar.Left;
        Width = bar.Width;
        Top = IsPlusButton ? bar.Top + bar.Height - Height : bar.Top;
    }
}
