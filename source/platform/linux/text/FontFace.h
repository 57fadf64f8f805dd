#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StrokerRec_* FT_Stroker;
typedef struct hb_font_t hb_font_t;

// One rasterised glyph. Rows run top-down; `top` is the distance from the
// baseline up to the first row, `left` from the pen to the first column.
struct GlyphImage {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    // Colour glyphs hold premultiplied R, G, B, A; others one coverage byte.
    bool color { false };
    std::vector<uint8_t> pixels;
};

// One font file face opened with FreeType, with a HarfBuzz font over the same
// data for shaping. Sizes are pixels (the text service renders at 72 dpi, so
// points and pixels are the same number).
class FontFace {
public:
    // Null when FreeType cannot open the face.
    static std::unique_ptr<FontFace> Open(FT_Library library, const std::string& file, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codepoint) const;
    bool IsColor() const { return m_color; }
    const std::string& File() const { return m_file; }
    // The face's place among the faces of its file.
    int Index() const { return m_index; }
    const std::string& FamilyName() const { return m_family; }
    const std::string& StyleName() const { return m_style; }

    // Ascent and descent (both positive) at a pixel size: the ascender and
    // descender, or the OS/2 clipping extents where those reach further.
    double Ascent(double pixelSize) const;
    double Descent(double pixelSize) const;

    // The shaping font scaled so that positions come out in 26.6 pixels.
    hb_font_t* ShapingFont(double pixelSize);

    // The glyph at a pixel size with the pen `quarterX` quarter pixels right
    // of a pixel edge; `strokeWidth` > 0 gives the glyph's outline stroked
    // with that many pixels (half inside, half outside) instead of filled.
    // Null when the glyph cannot be rendered (or a colour glyph is stroked).
    const GlyphImage* Glyph(unsigned glyph, double pixelSize, int quarterX, int strokeWidth);

private:
    FontFace() = default;
    bool RenderScalable(GlyphImage& image, unsigned glyph, double pixelSize, int quarterX, int strokeWidth);
    bool RenderFixedSize(GlyphImage& image, unsigned glyph, double pixelSize);

    FT_Library m_library { nullptr };
    FT_Face m_face { nullptr };
    FT_Stroker m_stroker { nullptr };
    hb_font_t* m_shaping { nullptr };
    bool m_sfnt { false };
    bool m_scalable { false };
    bool m_color { false };
    long m_loadedSize64 { -1 };
    long m_ascentUnits { 0 };
    long m_descentUnits { 0 };
    std::string m_file;
    int m_index { 0 };
    std::string m_family;
    std::string m_style;
    // Rendered glyphs by glyph, size, quarter pixel and stroke; dropped
    // wholesale when it grows past its byte budget.
    std::unordered_map<uint64_t, std::unique_ptr<GlyphImage>> m_glyphs;
    size_t m_glyphBytes { 0 };
};
