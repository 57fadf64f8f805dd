/*
 * Turns drawing calls in a control's own coordinates into calls on CurrentDisplay in absolute
 * pixels. MoveTo sets the pen from the owner's corner plus the thread's draw shift; lines,
 * rectangles, pictures and text then start at that pen, so callers place it first. Colour, opacity
 * and font are read from the members at the time of each call. Without a display nothing is drawn.
 * Measuring and drawing text both select a font on the display and leave it selected.
 */
#include "graphics/controls/VCCanvas.h"

#include "graphics/controls/VisualComponent.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The sum of all living VCDrawShift objects on this thread: a shift of (1, 1) inside one of (10,
// 0) gives (11, 1).
thread_local int32_t g_shiftX = 0;
thread_local int32_t g_shiftY = 0;
thread_local std::function<void(const VisualComponent&)> g_placeObserver;

} // namespace

void SetCanvasPlaceObserver(std::function<void(const VisualComponent&)> observer)
{
    g_placeObserver = std::move(observer);
}

VCDrawShift::VCDrawShift(int32_t dx, int32_t dy) : m_dx(dx), m_dy(dy)
{
    g_shiftX += dx;
    g_shiftY += dy;
}

VCDrawShift::~VCDrawShift()
{
    // Subtracting its own amount, rather than restoring an old value, leaves the surrounding
    // shifts in place.
    g_shiftX -= m_dx;
    g_shiftY -= m_dy;
}

int32_t VCDrawShift::X() { return g_shiftX; }

int32_t VCDrawShift::Y() { return g_shiftY; }

int32_t VCCanvas::OriginX() const
{
    // Only OriginX reports to the observer, so a MoveTo counts as one placement, not two.
    if (g_placeObserver)
        g_placeObserver(*Owner);
    return Owner->Left + g_shiftX;
}

int32_t VCCanvas::OriginY() const { return Owner->Top + g_shiftY; }

bool VCCanvas::ShapeGuard() const
{
    return Color.a > 0 && Opacity > 0 && CurrentDisplay;
}

void VCCanvas::MoveTo(int32_t x, int32_t y)
{
    PenX = OriginX() + x;
    PenY = OriginY() + y;
}

void VCCanvas::LineTo(int32_t x, int32_t y)
{
    // A line that is skipped also leaves the pen where it was.
    if (!ShapeGuard())
        return;
    CurrentDisplay->SetColor(PackColor(Color));
    const int32_t ax = OriginX() + x;
    const int32_t ay = OriginY() + y;
    CurrentDisplay->DrawLine(PenX, PenY, ax, ay);
    PenX = ax;
    PenY = ay;
}

void VCCanvas::FrameRect(int32_t w, int32_t h)
{
    if (!ShapeGuard())
        return;
    CurrentDisplay->SetColor(PackColor(Color));
    CurrentDisplay->DrawRect(PenX, PenY, w, h);
}

void VCCanvas::FillRect(int32_t w, int32_t h)
{
    if (!ShapeGuard())
        return;
    CurrentDisplay->SetColor(PackColor(Color));
    CurrentDisplay->FillRect(PenX, PenY, w, h);
}

void VCCanvas::DrawBevel(int32_t w, int32_t h, bool lowered)
{
    if (!ShapeGuard())
        return;
    const VCColor saved = Color;
    // The edges are the base colour moved up or down by half, so channels can leave the range 0 to
    // 1 before PackColor gets them: 0.75 gives 1.25 and 0.25. The zero alpha is a filler, replaced
    // before each ring is drawn.
    const VCColor light { saved.r + 0.5f, saved.g + 0.5f, saved.b + 0.5f, 0 };
    const VCColor dark { saved.r - 0.5f, saved.g - 0.5f, saved.b - 0.5f, 0 };
    // An opaque colour gives the outer ring alpha 0.5 and the inner ring 0.375, so the edge fades
    // inward.
    const float outer = saved.a * 0.5f;
    const float inner = outer * 0.75f;
    const VCColor& first = lowered ? dark : light;
    const VCColor& second = lowered ? light : dark;

    // LineTo draws with the Color member, so the method overwrites it for each edge. The first
    // colour takes the left and top edges, the second the right and bottom.
    Color = first;
    Color.a = outer;
    MoveTo(0, h);
    LineTo(0, 0);
    LineTo(w, 0);
    Color.a = inner;
    MoveTo(1, h - 1);
    LineTo(1, 1);
    LineTo(w - 1, 1);
    Color = second;
    Color.a = outer;
    MoveTo(w, 0);
    LineTo(w, h);
    LineTo(0, h);
    Color.a = inner;
    MoveTo(w - 1, 1);
    LineTo(w - 1, h - 1);
    LineTo(1, h - 1);
    // The colour is restored, but the pen is not: it ends at (1, h - 1).
    Color = saved;
    MoveTo(1, h - 1);
}

void VCCanvas::FillPolygon(const DisplayPoint* points, int32_t count)
{
    if (!ShapeGuard() || !points || count <= 0)
        return;
    // The points are relative to the owner and belong to the caller, so a copy is moved to
    // absolute positions.
    std::vector<DisplayPoint> absolute(points, points + count);
    for (auto& p : absolute) {
        p.x += OriginX();
        p.y += OriginY();
    }
    CurrentDisplay->SetColor(PackColor(Color));
    CurrentDisplay->FillPolygon(absolute.data(), count);
}

void VCCanvas::DrawBitmap(int32_t w, int32_t h, VCBitmap* bitmap)
{
    if (!bitmap || !CurrentDisplay)
        return;
    ShapeSurface* surface = bitmap->GetSurface();
    if (!surface)
        return;
    CurrentDisplay->SetColor(PackColor(Color));
    const DisplayRect source { 0, 0, surface->width, surface->height };
    const DisplayRect destination { PenX, PenY, PenX + w, PenY + h };
    CurrentDisplay->DrawSurfaceRect(surface, &source, &destination);
}

void VCCanvas::DrawGlyph(const VCGlyph* glyph, bool applyColor)
{
    DrawGlyphTo(glyph, applyColor, false, 0, 0);
}

void VCCanvas::DrawGlyphSized(int32_t w, int32_t h, const VCGlyph* glyph, bool applyColor)
{
    DrawGlyphTo(glyph, applyColor, true, w, h);
}

void VCCanvas::DrawGlyphTo(const VCGlyph* glyph, bool applyColor, bool sized, int32_t w, int32_t h)
{
    if (!glyph || !glyph->Bitmap || !CurrentDisplay)
        return;
    VCBitmap* bitmap = glyph->Bitmap;
    ShapeSurface* surface = bitmap->GetSurface();
    if (!surface)
        return;
    VCColor tint = glyph->Tint;
    if (applyColor) {
        tint.r *= Color.r;
        tint.g *= Color.g;
        tint.b *= Color.b;
        tint.a *= Color.a;
    }
    tint.a *= Opacity;
    CurrentDisplay->SetColor(PackColor(tint));

    // The blend mode belongs to the surface, which outlives this call, so it is saved here and put
    // back at the end. Brightness is tested last and therefore wins over alpha blending; an opaque
    // glyph without it keeps the surface's own mode.
    const uint32_t savedBlend = surface->blendMode;
    if (tint.a < 1)
        surface->blendMode = ShapeSurface::BlendAlpha;
    if (glyph->Brightness)
        surface->blendMode = ShapeSurface::BlendAdditive;

    const float sw = float(surface->width);
    const float sh = float(surface->height);
    // Half a pixel is added to the right and bottom edges before the cut to an integer, so a float
    // product of 47.9999 still ends at 48.
    const DisplayRect source { TruncToInt(double(glyph->U * sw)), TruncToInt(double(glyph->V * sh)),
                               TruncToInt(double((glyph->U + glyph->UW) * sw + 0.5f)),
                               TruncToInt(double((glyph->V + glyph->VH) * sh + 0.5f)) };
    DisplayRect destination { PenX, PenY, 0, 0 };
    // A stretched glyph fills the given size, or the owner's when none was given. Otherwise w and
    // h are ignored and the size is the glyph's share of the bitmap: UW 0.5 of a 64 wide bitmap
    // draws 32 pixels.
    if (glyph->Stretch) {
        destination.right = PenX + (sized ? w : Owner->Width);
        destination.bottom = PenY + (sized ? h : Owner->Height);
    } else {
        destination.right = TruncToInt(double(glyph->UW * float(bitmap->width) + float(PenX)));
        destination.bottom = TruncToInt(double(glyph->VH * float(bitmap->height) + float(PenY)));
    }

    // Flip 1 mirrors horizontally and 2 vertically, and rotation turns about the middle of the
    // destination. Both are settings of the display, so the earlier values are read first and
    // restored after the draw.
    if (glyph->Flip != 0 || glyph->Rotation != 0) {
        float scaleX = 1, scaleY = 1, angle = 0, centerX = 0, centerY = 0;
        CurrentDisplay->GetScale(scaleX, scaleY);
        CurrentDisplay->GetRotation(angle, centerX, centerY);
        CurrentDisplay->SetScale(glyph->Flip == 1 ? -1.0f : 1.0f, glyph->Flip == 2 ? -1.0f : 1.0f);
        CurrentDisplay->SetRotation(glyph->Rotation, float(destination.left + destination.right) / 2.0f,
                                    float(destination.top + destination.bottom) / 2.0f);
        CurrentDisplay->DrawSurfaceRect(surface, &source, &destination);
        CurrentDisplay->SetScale(scaleX, scaleY);
        CurrentDisplay->SetRotation(angle, centerX, centerY);
    } else {
        CurrentDisplay->DrawSurfaceRect(surface, &source, &destination);
    }
    surface->blendMode = savedBlend;
}

void VCCanvas::DrawText(const std::string& text)
{
    if (text.empty() || text == " " || !CurrentDisplay)
        return;
    CurrentDisplay->SetColor(PackColor(Color));
    // The fit runs before SetFont because it leaves the last size it tried selected on the
    // display.
    const int32_t size = FitRoom > 0 ? FittedFontSize(text, FitRoom) : Font.FontSize;
    CurrentDisplay->SetFont(Font.FontName, size, Font.DisplayStyle());
    int32_t w = 0, h = 0;
    CurrentDisplay->MeasureText(text, w, h);
    int32_t x = PenX, y = PenY;
    // The pen is the anchor of the text: centred text 31 wide with the pen at 100 starts at 85.
    // Default vertical alignment means middle for centred text and top for the rest.
    if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
        x -= w;
    else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
        x -= w / 2;
    if (Font.VAlign == VCFontStyle::VALIGN_MIDDLE || (Font.VAlign == VCFontStyle::VALIGN_DEFAULT && Font.HAlign == VCFontStyle::ALIGN_CENTER))
        y -= h / 2;
    else if (Font.VAlign == VCFontStyle::VALIGN_BOTTOM)
        y -= h;
    VCColor first = Font.TextColor;
    first.a *= Opacity;
    VCColor second = Font.ShadowColor;
    second.a *= Opacity;
    CurrentDisplay->SetTextColors(PackColor(first), PackColor(second));
    CurrentDisplay->DrawText(text, x, y);
}

void VCCanvas::MeasureText(const std::string& text, int32_t& width, int32_t& height)
{
    // Without a display the outputs stay untouched, so callers must initialise them.
    if (!CurrentDisplay)
        return;
    CurrentDisplay->SetFont(Font.FontName, Font.FontSize, Font.DisplayStyle() & 7u);
    CurrentDisplay->MeasureText(text, width, height);
}

int32_t VCCanvas::FittedFontSize(const std::string& text, int32_t room)
{
    const int32_t size = Font.FontSize;
    if (!CurrentDisplay || text.empty() || size <= 1)
        return size;
    const uint32_t style = Font.DisplayStyle() & 7u;
    int32_t w = 0, h = 0;
    // A text that fits, or that cannot be measured, keeps the full size.
    if (!CurrentDisplay->SetFont(Font.FontName, size, style) || !CurrentDisplay->MeasureText(text, w, h) ||
        w <= room)
        return size;
    const int32_t floor = SmallestFittedSize();
    if (room <= 0 || w <= 0)
        return floor;
    // Widths grow about in proportion to the size: start from that guess,
    // then take the largest size near it that fits.
    const auto fits = [&](int32_t candidate) {
        int32_t cw = 0, ch = 0;
        return CurrentDisplay->SetFont(Font.FontName, candidate, style) && CurrentDisplay->MeasureText(text, cw, ch) &&
               cw <= room;
    };
    // Size 20 with a text 100 wide and room 60 starts at 12. The product is 64-bit so it cannot
    // overflow, and the guess stays below the full size, already known to be too wide, unless the
    // floor itself is that size.
    int32_t fitted = std::max(floor, std::min(size - 1, int32_t(int64_t(size) * room / w)));
    constexpr int kMostSteps = 8;
    if (fits(fitted)) {
        for (int steps = 0; fitted + 1 < size && steps < kMostSteps && fits(fitted + 1); ++steps)
            ++fitted;
    } else {
        // The search stops at the floor even if the text is still wider than the room there.
        for (int steps = 0; fitted > floor && steps < kMostSteps && !fits(fitted); ++steps)
            --fitted;
    }
    return fitted;
}

int32_t VCCanvas::SmallestFittedSize() const
{
    const int32_t size = Font.FontSize;
    if (!CurrentDisplay || size <= 1)
        return size;
    float scaleX = 1, scaleY = 1;
    CurrentDisplay->GetTextScale(scaleX, scaleY);
    // Font sizes are design pixels; the display draws them times its scale.
    const float least = scaleX > 0 ? float(kSmallestTextPixels) / scaleX : float(size);
    return least >= float(size) ? size : std::max(1, int32_t(std::ceil(least - 0.001f)));
}

void VCCanvas::MeasureCharSize(int32_t& width, int32_t& height)
{
    MeasureText("W", width, height);
}

void VCCanvas::SetClipRect(const DisplayRect* rect)
{
    if (!CurrentDisplay)
        return;
    if (!rect) {
        CurrentDisplay->SetClipRect(nullptr);
        return;
    }
    // The clip uses the same origin as the drawing, so it follows a VCDrawShift. GetClipRect
    // undoes this, and a rectangle it returned can be set again as long as the owner and the shift
    // have not moved between.
    const DisplayRect absolute { rect->left + OriginX(), rect->top + OriginY(), rect->right + OriginX(),
                                 rect->bottom + OriginY() };
    CurrentDisplay->SetClipRect(&absolute);
}

DisplayRect VCCanvas::GetClipRect() const
{
    if (!CurrentDisplay)
        return {};
    DisplayRect clip = CurrentDisplay->GetClipRect();
    clip.left -= OriginX();
    clip.top -= OriginY();
    clip.right -= OriginX();
    clip.bottom -= OriginY();
    return clip;
}
