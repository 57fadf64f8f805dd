/*
 * Lays out and draws captions, as text lines or, in the derived class, as cells cut from one
 * picture strip. Update splits the caption into Lines, then sizes the control to them or wraps,
 * cuts or shrinks them, and remembers the caption and font it did this for. Draw runs Update first
 * because DrawCaption relies on Lines, LineHeight and ScaledFontSize being current. The derived
 * class falls back to the text versions of sizing and drawing while its glyph has no bitmap.
 */
#include "graphics/controls/VCLabel.h"

#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/VCBitmap.h"

#include <algorithm>

void VCPlaySound(VisualComponent* control, const std::string& name)
{
    if (control && control->Desktop && control->Desktop->SoundHook && !name.empty())
        control->Desktop->SoundHook(name);
}

VCEnumValue VCEnumNames(std::vector<std::string> names, int32_t index)
{
    VCEnumValue value;
    value.Names = std::move(names);
    value.Index = index;
    return value;
}

VCEnumValue VCOrientations(int32_t index)
{
    return VCEnumNames({ "VERTICAL", "HORIZONTAL" }, index);
}

VCEnumValue VCScrollTypes(int32_t index)
{
    return VCEnumNames({ "SCROLL_NONE", "SCROLL_VERTICAL", "SCROLL_HORIZONTAL", "SCROLL_BOTH" }, index);
}

bool LoadSoundProperty(const VCPropertyBag& bag, const std::string& name, std::string& field)
{
    if (!LoadStringProperty(bag, name, field))
        return false;
    // The bag is the layout entry's own, handed over read-only by convention.
    const_cast<VCProperty&>(bag[size_t(FindProperty(bag, name))]).Type = PropFileName;
    return true;
}

// True means the handler took over the drawing, and the caller then leaves out its own text. A
// control without a Listener counts as having no handler. The control is read at once, so it must
// not be null.
bool VCFireItemHandler(VisualComponent* control, const VCCustomHandler& handler, int32_t index,
                       const DisplayRect& rect)
{
    if (!control->Listener || !handler)
        return false;
    VCHandlerArgs args;
    args.Index = index;
    args.Rect = rect;
    handler(control, args);
    return true;
}

VCEnumValue VCLabel::TruncateTypes(int32_t index)
{
    return VCEnumNames({ "TRUNCATE_NONE", "TRUNCATE_BLANK", "TRUNCATE_ELLIPSIS" }, index);
}

void VCLabel::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Label, [] { return new VCLabel(); });
}

void VCLabel::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::LoadProperties(bag, prefix);
    LoadStringProperty(bag, prefix + "Caption", Caption);
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadBoolProperty(bag, prefix + "AutoSize", AutoSize);
    LoadBoolProperty(bag, prefix + "CaptionAutoWrap", CaptionAutoWrap);
    LoadBoolProperty(bag, prefix + "CaptionAutoScale", CaptionAutoScale);
    LoadIntProperty(bag, prefix + "FitCaptionPadding", FitCaptionPadding);
    LoadStringProperty(bag, prefix + "FollowLabelName", FollowLabelName);
    LoadIntProperty(bag, prefix + "FollowPadding", FollowPadding);
    LoadEnumProperty(bag, prefix + "TruncateType", TruncateType);
    LaidOutFontSize = 0;
    LayoutDirty = true;
    Object = VCObject::Loading();
    AutoSizeToCaption();
}

void VCLabel::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Caption", Caption);
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "AutoSize", AutoSize);
    bag.emplace_back(prefix + "CaptionAutoWrap", CaptionAutoWrap);
    bag.emplace_back(prefix + "CaptionAutoScale", CaptionAutoScale);
    bag.emplace_back(prefix + "FitCaptionPadding", FitCaptionPadding);
    bag.emplace_back(prefix + "FollowLabelName", FollowLabelName);
    bag.emplace_back(prefix + "FollowPadding", FollowPadding);
    bag.emplace_back(prefix + "TruncateType", TruncateTypes(TruncateType));
}

// Update compares only the caption, font name and font size. A new Width, padding or wrap setting
// needs this call to bring about a layout by itself.
void VCLabel::Invalidate()
{
    VisualComponent::Invalidate();
    LayoutDirty = true;
}

void VCLabel::Update()
{
    bool split = false;
    if (LayoutDirty || Caption != LaidOutCaption) {
        LaidOutCaption = Caption;
        Lines.SetText(Caption, !CaptionAutoWrap);
        Canvas.Font = Font;
        int32_t w = 0, h = 0;
        Canvas.MeasureText(Caption, w, h);
        LineHeight = h;
        split = true;
    }
    bool layout = split;
    // A caption shortened at the last layout is whole again for this one.
    const bool reSplit = !split && TruncateType != TRUNCATE_NONE && CaptionAutoScale;
    if (LayoutDirty || Font.FontName != LaidOutFontName || Font.FontSize != LaidOutFontSize) {
        LaidOutFontName = Font.FontName;
        LaidOutFontSize = Font.FontSize;
        ScaledFontSize = Font.FontSize;
        layout = true;
    }
    if (layout) {
        if (reSplit)
            Lines.SetText(Caption, !CaptionAutoWrap);
        if (AutoSize) {
            AutoSizeToCaption();
            PlaceFollower();
        } else {
            Canvas.Font = Font;
            if (CaptionAutoWrap) {
                // WrapAll gets the control, not a width, so Width is narrowed for the call and
                // then put back. Without that the label would shrink at each layout.
                const int32_t width = Width;
                Width -= FitCaptionPadding;
                Lines.WrapAll(this);
                Width = width;
            } else if (TruncateType != TRUNCATE_NONE && !CaptionAutoScale) {
                TruncateLines();
            }
            // Wrapping was done at the full font size, so shrinking makes the lines smaller but
            // leaves the breaks where they are.
            if (CaptionAutoScale)
                ScaledFontSize = ScaleToFit();
        }
    }
    LayoutDirty = false;
    VisualComponent::Update();
}

// Cuts in place in Lines; Caption keeps the full text. Canvas.Font must already be set, as Update
// does, because the widths are measured in it.
void VCLabel::TruncateLines()
{
    int32_t available = Width - 2 * FitCaptionPadding;
    const bool ellipsis = TruncateType == TRUNCATE_ELLIPSIS;
    int32_t w = 0, h = 0;
    if (ellipsis) {
        Canvas.MeasureText("...", w, h);
        // The mark's width comes off first so that a cut line still fits with its dots: with room
        // for 100 and dots 9 wide, the text may take 91.
        available -= w;
    }
    for (auto& line : Lines) {
        for (size_t pos = 0; pos < line.size();) {
            const size_t next = pos + TextCharStep(line, pos);
            w = 0;
            Canvas.MeasureText(line.substr(0, next), w, h);
            if (w > available) {
                line.resize(pos);
                if (ellipsis)
                    line += "...";
                break;
            }
            pos = next;
        }
    }
}

namespace {

// `line` cut to its longest start of whole characters that, with `mark`
// after it, is at most `room` wide in the canvas's font.
void ShortenLine(VCCanvas& canvas, std::string& line, int32_t room, const std::string& mark)
{
    int32_t w = 0, h = 0;
    if (!mark.empty())
        canvas.MeasureText(mark, w, h);
    const int32_t available = room - w;
    size_t kept = 0;
    for (size_t pos = 0; pos < line.size();) {
        const size_t next = pos + TextCharStep(line, pos);
        w = 0;
        canvas.MeasureText(line.substr(0, next), w, h);
        if (w > available)
            break;
        // Holds the end of the last start that fitted. If not even the first character fits, it
        // stays 0 and the line becomes the mark alone.
        kept = next;
        pos = next;
    }
    line.resize(kept);
    line += mark;
}

} // namespace

// Returns the size to draw at and leaves Font alone. Canvas.Font must equal Font on entry, since
// only the canvas's copy is lowered while measuring.
int32_t VCLabel::ScaleToFit()
{
    int32_t size = Font.FontSize;
    const int32_t availableHeight = Height - 2 * FitCaptionPadding;
    const int32_t availableWidth = Width - 2 * FitCaptionPadding;
    // A caption that may be shortened (a name) shrinks no further than the
    // least readable size and is then cut with its mark; one that may not
    // (a figure) shrinks until it fits whole.
    const bool shorten = TruncateType != TRUNCATE_NONE;
    // The min keeps a small font from being enlarged: font size 8 with a smallest fitted size of
    // 10 gives 8.
    const int32_t least = shorten ? std::min(size, Canvas.SmallestFittedSize()) : 0;
    const int32_t needed = int32_t(Lines.size()) * LineHeight;
    if (needed > availableHeight && needed > 0) {
        // A first guess from the height: 4 lines of 15 need 60, so size 12 with 40 available
        // becomes 40 * 12 / 60 = 8. The loop below then goes down in single steps for the width.
        size = std::max(least, int32_t(float(availableHeight) * float(Font.FontSize) / float(needed) + 0.5f));
        Canvas.Font.FontSize = size;
    }
    for (size_t i = 0; i < Lines.size() && size > 0;) {
        int32_t w = 0, h = 0;
        Canvas.MeasureText(Lines[i], w, h);
        LineHeight = h;
        if (w > 0 && h > 0 && (w > availableWidth || h > availableHeight)) {
            // The same line is measured again after each step down. Lines already passed are not
            // revisited, as they fitted at a larger size. With least at 0, the loop condition ends
            // the shrinking.
            if (size > least) {
                Canvas.Font.FontSize = --size;
                continue;
            }
            if (w > availableWidth)
                ShortenLine(Canvas, Lines[i], availableWidth,
                            TruncateType == TRUNCATE_ELLIPSIS ? kShortenedNameMark : "");
        }
        ++i;
    }
    return size;
}

void VCLabel::AutoSizeToCaption()
{
    // Update fills Lines, so a call before the caption has been split leaves the size as it was.
    if (!AutoSize || Lines.empty())
        return;
    Canvas.Font = Font;
    int32_t widest = 0, total = 0;
    for (const auto& line : Lines) {
        int32_t w = 0, h = 0;
        Canvas.MeasureText(line, w, h);
        widest = std::max(widest, w);
        total += h;
        LineHeight = h;
    }
    Width = widest + 2 * FitCaptionPadding;
    Height = total + 2 * FitCaptionPadding;
}

void VCLabel::PlaceFollower()
{
    if (!Object || FollowLabelName.empty() || !Object->GetList())
        return;
    VCObject* entry = Object->GetList()->FindByName(FollowLabelName);
    // A label that names itself would move by its own width at each layout, so it is refused.
    if (!entry || entry == Object || !entry->GetComponent())
        return;
    VisualComponent* follower = entry->GetComponent();
    // Sized first because the follower's Height is needed to centre it. The type test is what
    // makes the cast valid.
    if (entry->GetType() == VCControlFactory::Label || entry->GetType() == VCControlFactory::BitLabel)
        static_cast<VCLabel*>(follower)->AutoSizeToCaption();
    // With Left 10, Width 50, padding 1 and a follower at 100, dx is -39 and the follower lands at
    // 61. Its children are moved by the same amounts to stay in place within it.
    const int32_t dx = Left + Width + FollowPadding - follower->Left;
    const int32_t dy = Top + (Height - follower->Height) / 2 - follower->Top;
    follower->Left += dx;
    follower->Top += dy;
    follower->OffsetChildren(dx, dy);
}

void VCLabel::Draw()
{
    if (Caption.empty())
        return;
    Update();
    DrawCaption();
}

void VCLabel::DrawCaption()
{
    if (Lines.empty())
        return;
    const int32_t p = FitCaptionPadding;
    const int32_t n = int32_t(Lines.size());
    const int32_t L = LineHeight;
    int32_t x = p;
    if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
        x = Width - p;
    else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
        x = Width / 2;
    // The pen marks the top, middle or bottom of a line, so only the steps between lines count
    // here. Three lines of 16 in a height of 60 make extra 32: VALIGN_MIDDLE starts at 14 and puts
    // the pens at 14, 30 and 46, around the centre 30.
    const int32_t extra = (n - 1) * L;
    int32_t y = p;
    if (Font.VAlign == VCFontStyle::VALIGN_MIDDLE)
        y = (Height - extra) / 2;
    else if (Font.VAlign == VCFontStyle::VALIGN_BOTTOM)
        y = Height - extra - p;
    else if (Font.VAlign == VCFontStyle::VALIGN_DEFAULT)
        y = Font.HAlign == VCFontStyle::ALIGN_CENTER ? (Height - extra) / 2 : (Height - n * L) / 2;
    // The shrunk size goes into the canvas's copy only. Stored in Font, it would look like a font
    // change to the next Update.
    Canvas.Font = Font;
    Canvas.Font.FontSize = ScaledFontSize;
    Canvas.FitRoom = std::max(0, Width - 2 * p);
    for (const auto& line : Lines) {
        Canvas.MoveTo(x, y);
        Canvas.DrawText(line);
        y += L;
    }
    Canvas.FitRoom = 0;
}

// Bitmap-font labels.

VCEnumValue VCBitLabel::Aligns(int32_t index)
{
    return VCEnumNames({ "DA_LEFT/DA_TOP", "DA_RIGHT/DA_BOTTOM", "DA_CENTER" }, index);
}

void VCBitLabel::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::BitLabel, [] { return new VCBitLabel(); });
}

void VCBitLabel::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCLabel::LoadProperties(bag, prefix);
    LoadStringProperty(bag, prefix + "IndexText", IndexText);
    LoadGlyphProperty(bag, prefix + "Glyph", Glyph);
    LoadEnumProperty(bag, prefix + "Align", Align);
    LoadEnumProperty(bag, prefix + "Orientation", Orientation);
    LoadFloatProperty(bag, prefix + "IndexTextPadding", IndexTextPadding);
}

void VCBitLabel::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCLabel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "IndexText", IndexText);
    bag.emplace_back(prefix + "Glyph", Glyph);
    bag.emplace_back(prefix + "Align", Aligns(Align));
    // Here 0 is horizontal, the reverse of VCOrientations, so that shared helper would save the
    // wrong name.
    bag.emplace_back(prefix + "Orientation", VCEnumNames({ "HORIZONTAL", "VERTICAL" }, Orientation));
    bag.emplace_back(prefix + "IndexTextPadding", IndexTextPadding);
}

// Strip pictures are not wrapped or shrunk like text. The flags cleared here are the saved fields,
// so a later SaveProperties writes both as false.
void VCBitLabel::Update()
{
    if (Glyph.Bitmap) {
        CaptionAutoWrap = false;
        CaptionAutoScale = false;
    }
    VCLabel::Update();
}

void VCBitLabel::AutoSizeToCaption()
{
    if (!Glyph.Bitmap) {
        VCLabel::AutoSizeToCaption();
        return;
    }
    if (!AutoSize || Caption.empty() || IndexText.empty())
        return;
    Glyph.Bitmap->GetSurface();
    const float C = float(Caption.size()), N = float(IndexText.size());
    const float bw = float(Glyph.Bitmap->width), bh = float(Glyph.Bitmap->height);
    // The strip holds one cell per IndexText character. For "0123456789" in a bitmap 200 by 30,
    // used whole, a three-character caption gets 200 * 3 / 10 = 60 by 30.
    if (Orientation == 1) {
        Width = int32_t(bw * Glyph.UW);
        Height = int32_t(C * (bh * Glyph.VH) / N);
    } else {
        Width = int32_t(bw * Glyph.UW * C / N);
        Height = int32_t(bh * Glyph.VH);
    }
}

void VCBitLabel::DrawCaption()
{
    if (!Glyph.Bitmap) {
        VCLabel::DrawCaption();
        return;
    }
    // Reads Caption and not Lines, one cell per byte, so cuts made to Lines do not show here.
    const size_t N = IndexText.size(), C = Caption.size();
    if (N == 0 || C == 0)
        return;
    const float bw = float(Glyph.Bitmap->width), bh = float(Glyph.Bitmap->height);
    const float P = IndexTextPadding;
    const bool vertical = Orientation == 1;
    const float along = vertical ? float(Height) : float(Width);
    const float cellSource = (vertical ? Glyph.VH : Glyph.UW) / float(N);
    // Cell size on screen along the row. A strip 200 wide with 10 cells gives 20; with padding 2
    // the step is 18 and three cells span 60 - 4 = 56. In a Width of 100 they start at 22 when
    // centred and at 44 when set right. Stretched cells share the whole length and ignore the
    // padding.
    const float e = Glyph.Stretch ? along / float(C) : (vertical ? bh * Glyph.VH : bw * Glyph.UW) / float(N);
    const float step = Glyph.Stretch ? e : e - P;
    float length = float(C) * e;
    if (!Glyph.Stretch && C > 1)
        length -= P * float(C - 1);
    float start = 0;
    if (Align == DA_CENTER)
        start = (along - length) / 2;
    else if (Align == DA_RIGHT_BOTTOM)
        start = along - length;
    // Across the row: placed by the font's alignment.
    float across = 0;
    if (!vertical) {
        const float rowHeight = Glyph.Stretch ? float(Height) : bh * Glyph.VH;
        if (Font.VAlign == VCFontStyle::VALIGN_MIDDLE || (Font.VAlign == VCFontStyle::VALIGN_DEFAULT && Font.HAlign == VCFontStyle::ALIGN_CENTER))
            across = (float(Height) - rowHeight) / 2;
        else if (Font.VAlign == VCFontStyle::VALIGN_BOTTOM)
            across = float(Height) - rowHeight;
        across = float(int32_t(across + 0.5f));
    } else {
        const float columnWidth = Glyph.Stretch ? float(Width) : bw * Glyph.UW;
        if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
            across = float(Width) - columnWidth;
        else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
            across = (float(Width) - columnWidth) / 2;
    }
    float pos = start;
    for (size_t i = 0; i < C; ++i) {
        const size_t j = IndexText.find(Caption[i]);
        if (j != std::string::npos) {
            // A copy, so that tint, flip and bitmap carry over while the source range narrows to
            // one cell: for cell 7 of 10 in a whole strip, U is 0.7 and UW 0.1.
            VCGlyph cell = Glyph;
            if (vertical) {
                cell.V = Glyph.V + float(j) * cellSource;
                cell.VH = cellSource;
                Canvas.MoveTo(int32_t(across), int32_t(pos + 0.5f));
                Canvas.DrawGlyphSized(Width, int32_t(e), &cell, false);
            } else {
                cell.U = Glyph.U + float(j) * cellSource;
                cell.UW = cellSource;
                Canvas.MoveTo(int32_t(pos + 0.5f), int32_t(across));
                Canvas.DrawGlyphSized(int32_t(e), Height, &cell, false);
            }
        }
        // Moves on for a character that IndexText lacks as well, which leaves a gap one step wide.
        pos += step;
    }
}
