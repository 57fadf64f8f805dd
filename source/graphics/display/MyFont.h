#pragma once

#include "graphics/display/ShapeFont.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataNode;
class VCBitmap;

// A bitmap font: glyphs cut from one picture, described by an XML file
// ("ui/myfont1.xml" ...). Texts made only of one-byte characters are drawn
// from the picture (top-down rows, positive height); anything else goes to
// the fallback font given at construction, which the display owns as well.
class MyFont : public ShapeFont {
public:
    // One glyph of the picture; `code` 0 means not defined.
    struct Glyph {
        int32_t code { 0 };
        int32_t x { 0 };
        int32_t y { 0 }; // from the picture's top
        int32_t w { 0 }; // advance and width
        int32_t h { 0 };
        int32_t offset { 0 };
    };
    static constexpr int kGlyphCount = 255;

    // `fallback` is borrowed: it must outlive this font.
    explicit MyFont(ShapeFont* fallback);
    ~MyFont() override;

    bool SetBufferSize(uint32_t width, uint32_t height) override;
    bool SetFace(const std::string& faceName, int32_t size, uint32_t style) override;
    bool BeginText(const std::string& text, int32_t& width, int32_t& height) override;
    bool RenderSlice(int32_t xOffset) override;
    void EndText() override;
    bool Measure(const std::string& text, int32_t& width, int32_t& height) override;
    bool Accepts(const std::string& faceName, int32_t size) override;
    const uint8_t* GetPixels() override;
    bool GetBufferSize(uint32_t& width, uint32_t& height) override;

    // Reads the description; true when a glyph picture was loaded.
    bool Load(const std::string& path);

    const std::string& GetName() const { return name; }
    uint32_t GetSize() const { return size; }
    int32_t GetKerning() const { return kerning; }
    const Glyph& GetGlyph(unsigned char code) const { return glyphs[code < kGlyphCount ? code : 0]; }
    const VCBitmap* GetBitmap() const { return bitmap.get(); }
    // Whether the current text is drawn from the picture.
    bool UsesBitmap() const { return useBitmap != 0; }

private:
    void ClearGlyphs();
    void ReadCharSet(const DataNode& charSet);

    std::unique_ptr<VCBitmap> bitmap;
    uint32_t size { 0 };
    std::string name;
    int32_t kerning { 0 };
    int32_t bufferWidth { 0 };
    int32_t bufferHeight { 0 };
    // R, G, B, A, not premultiplied; the first row is the top of the text.
    std::vector<uint8_t> buffer;
    std::array<Glyph, kGlyphCount> glyphs {};
    std::string text;
    uint8_t useBitmap { 0 };
    ShapeFont* fallback { nullptr };
};

// True for an empty text or one whose every character is one byte long.
bool IsSingleByteText(const std::string& text);

// Loads "ui/myfont1.xml" to "ui/myfont3.xml" and registers each font that
// loads with CurrentDisplay (which owns it from then on).
void LoadBitmapFonts(ShapeFont* fallback);
