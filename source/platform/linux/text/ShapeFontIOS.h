#pragma once

#include "graphics/display/ShapeFont.h"
#include "platform/linux/text/FontCatalog.h"
#include "platform/linux/text/TextLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The system-text font: lays text out with HarfBuzz over faces that
// fontconfig finds and rasterises it with FreeType. Characters the face lacks
// (Chinese, emoji) come from fallback faces, emoji in their own colours.
//
// The face follows the style alone: bold "Helvetica", italic "Helvetica Light
// Oblique", else "Helvetica Light", at (size x 16) / 12 points (pixels).
// Lines are rendered bottom-up (negative height) into a premultiplied RGBA
// buffer, one slice of the buffer's width at a time.
class ShapeFontIOS : public ShapeFont {
public:
    static std::unique_ptr<ShapeFontIOS> Create();
    // The face asked of the catalog for a style (FontStyleBold, ...).
    static FaceRequest RequestForStyle(uint32_t style);
    // Over the shared catalog, or one of the caller's (which must outlive it).
    ShapeFontIOS();
    explicit ShapeFontIOS(FontCatalog& catalog);
    ~ShapeFontIOS() override;

    bool SetBufferSize(uint32_t width, uint32_t height) override;
    bool SetFace(const std::string& faceName, int32_t size, uint32_t style) override;
    bool SetTextColors(const std::string& text, uint32_t style, uint32_t color1, uint32_t color2) override;
    bool BeginText(const std::string& text, int32_t& width, int32_t& height) override;
    bool RenderSlice(int32_t xOffset) override;
    void EndText() override;
    bool Measure(const std::string& text, int32_t& width, int32_t& height) override;
    bool Accepts(const std::string& faceName, int32_t size) override;
    const uint8_t* GetPixels() override;
    bool GetBufferSize(uint32_t& width, uint32_t& height) override;

    // The face currently loaded ("Helvetica", "Helvetica Light", ...), the
    // style and size of the last SetFace, and the installed face standing in.
    const std::string& GetFaceName() const { return faceName; }
    uint32_t GetStyle() const { return style; }
    int32_t GetPixelSize() const { return pixelSize; }
    const FontFace* GetLoadedFace() const { return face; }
    // The line between BeginText and EndText (empty outside).
    const TextLine& GetLine() const { return line; }

private:
    static void Unpack(uint32_t color, double alpha, double out[4]);

    FontCatalog& catalog;
    FaceRequest request;
    FontFace* face { nullptr };
    std::string faceName;
    uint32_t style { 0 };
    int32_t pixelSize { 0 };
    double pointSize { 0 };
    uint32_t bufferWidth { 0 };
    uint32_t bufferHeight { 0 };
    // Premultiplied R, G, B, A; the first row is the bottom of the text.
    std::vector<uint8_t> buffer;
    TextLine line;
    bool lineActive { false };
    TextLine measureLine;
    double ascent { 0 };
    double descent { 0 };
    double lineWidth { 0 };
    double foreground[4] { 1, 1, 1, 1 };
    double secondColor[4] { 0, 0, 0, 0.75 };
    uint32_t clearValue { 0 };
    // The buffer holds `clearedTo` everywhere but its first `dirtyRows` rows.
    uint32_t clearedTo { 0 };
    int dirtyRows { 0 };
};
