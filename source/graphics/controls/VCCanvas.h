#pragma once

#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCFontStyle.h"
#include "graphics/controls/VCGlyph.h"
#include "graphics/display/DisplayRect.h"

#include <cstdint>
#include <functional>
#include <string>

class VCBitmap;

// The smallest text height, in window pixels, that shrinking to fit goes to.
constexpr int32_t kSmallestTextPixels = 9;
class VisualComponent;

// While it lives, every control drawn on this thread appears moved by
// (dx, dy) from where it stands (added to the shifts around it): a control is
// drawn at another place without being moved, so drawing changes nothing
// (VisualComponent::DrawAt). The canvas applies it; its pen stays absolute
// on the display. Frame thread only.
class VCDrawShift {
public:
    VCDrawShift(int32_t dx, int32_t dy);
    ~VCDrawShift();
    VCDrawShift(const VCDrawShift&) = delete;
    VCDrawShift& operator=(const VCDrawShift&) = delete;

    static int32_t X();
    static int32_t Y();

private:
    int32_t m_dx;
    int32_t m_dy;
};

// Test seam: called on this thread with a canvas's owner each time the
// canvas places something by the owner's corner (null: nothing). Lets a
// test see where a control stood when it was drawn.
void SetCanvasPlaceObserver(std::function<void(const VisualComponent&)> observer);

// A control's drawing state: pen, colour, opacity and text style. Takes
// coordinates relative to the owner's top-left corner and draws on
// CurrentDisplay in absolute desktop pixels. Keeps nothing between frames.
class VCCanvas {
public:
    explicit VCCanvas(VisualComponent* owner) : Owner(owner) { }
    VCCanvas(const VCCanvas&) = delete;
    VCCanvas& operator=(const VCCanvas&) = delete;

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void FrameRect(int32_t w, int32_t h);
    void FillRect(int32_t w, int32_t h);
    // Light edges top-left when raised, dark when lowered.
    void DrawBevel(int32_t w, int32_t h, bool lowered);
    // Convex polygons (a fan from the first point).
    void FillPolygon(const DisplayPoint* points, int32_t count);
    void DrawBitmap(int32_t w, int32_t h, VCBitmap* bitmap);
    void DrawGlyph(const VCGlyph* glyph, bool applyColor);
    void DrawGlyphSized(int32_t w, int32_t h, const VCGlyph* glyph, bool applyColor);
    // With FitRoom set, a text wider than it is drawn smaller (FittedFontSize).
    void DrawText(const std::string& text);
    void MeasureText(const std::string& text, int32_t& width, int32_t& height);
    // The font size at which `text` is at most `room` pixels wide in the
    // current font, never below the size drawn kSmallestTextPixels tall
    // (unless the font is smaller already): a text that does not fit its
    // room is drawn whole and smaller, never cut.
    int32_t FittedFontSize(const std::string& text, int32_t room);
    // The least size shrinking to fit goes to: the size drawn
    // kSmallestTextPixels tall at the display's text scale, or the font's
    // own size when that is smaller already.
    int32_t SmallestFittedSize() const;
    // The size of "W" in the current font.
    void MeasureCharSize(int32_t& width, int32_t& height);
    // Relative to the owner; null clears the display's clip.
    void SetClipRect(const DisplayRect* rect);
    DisplayRect GetClipRect() const;

    int32_t PenX { 0 }; // absolute
    int32_t PenY { 0 };
    VCColor Color { 0, 0, 0, 1 };
    float Opacity { 1 };
    VCFontStyle Font;
    // The width a drawn text may take; 0: any. Set by the control around the
    // drawing of one cell or caption.
    int32_t FitRoom { 0 };
    VisualComponent* Owner;

private:
    // The owner's top-left corner on the display, shifted (VCDrawShift).
    int32_t OriginX() const;
    int32_t OriginY() const;
    bool ShapeGuard() const;
    void DrawGlyphTo(const VCGlyph* glyph, bool applyColor, bool sized, int32_t w, int32_t h);
};
