#pragma once

#include <cstdint>
#include <string>

// Text style bits shared by the fonts and the display.
enum FontStyleBits : uint32_t {
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleOutline = 8,
    FontStyleShadow = 16,
};

// One font kind: lays out one line of UTF-8 text and renders it, slice by
// slice, into its own RGBA render buffer (w x h pixels, 4 bytes each).
//
// Contract the display relies on:
// - BeginText returns the line's width in pixels and a signed height: -h means
//   the line fills the first h buffer rows bottom-up (first row = bottom of
//   the text); +h means the first h rows top-down.
// - RenderSlice(x) clears the buffer and renders the line shifted by x
//   (x = 0, -w, -2w, ...); false when nothing of the line falls in the slice.
// - SetTextColors answers true when the rendered pixels carry their final
//   colours (the display must not tint them), false for white glyphs that the
//   drawing colour tints.
class ShapeFont {
public:
    ShapeFont() = default;
    ShapeFont(const ShapeFont&) = delete;
    ShapeFont& operator=(const ShapeFont&) = delete;
    virtual ~ShapeFont();

    virtual bool SetBufferSize(uint32_t width, uint32_t height) = 0;
    virtual bool SetFace(const std::string& faceName, int32_t pixelSize, uint32_t style) = 0;
    // Base rule: true for outline or shadow styles, or when the text holds a
    // character of four or more bytes (emoji come back in colour).
    virtual bool SetTextColors(const std::string& text, uint32_t style, uint32_t color1, uint32_t color2);
    virtual bool BeginText(const std::string& text, int32_t& width, int32_t& height) = 0;
    virtual bool RenderSlice(int32_t xOffset) = 0;
    virtual void EndText() = 0;
    virtual bool Measure(const std::string& text, int32_t& width, int32_t& height) = 0;
    virtual bool Accepts(const std::string& faceName, int32_t size) = 0;
    virtual const uint8_t* GetPixels() = 0;
    virtual bool GetBufferSize(uint32_t& width, uint32_t& height) = 0;
};
