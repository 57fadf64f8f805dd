#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FontCatalog;
class FontFace;
struct FaceRequest;
typedef struct hb_buffer_t hb_buffer_t;

// One glyph of a laid-out line: its face, glyph index and pen position in
// 26.6 pixels from the line's start (x) and above the baseline (y).
struct PlacedGlyph {
    FontFace* face { nullptr };
    unsigned index { 0 };
    int32_t x64 { 0 };
    int32_t y64 { 0 };
};

// One line of UTF-8 text shaped into glyphs. Characters the main face lacks
// come from fallback faces (CJK, colour emoji), one run per face; width is
// the sum of the advances, ascent and descent the main face's, so every line
// of one face and size has one height and one baseline, whatever it holds.
// Measuring and drawing both read this one layout, so they agree.
class TextLine {
public:
    TextLine();
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    // False for an empty text or without a main face.
    bool Layout(FontCatalog& catalog, FontFace* primary, const FaceRequest& request, const std::string& text,
                double pixelSize);
    void Clear();

    bool IsEmpty() const { return m_glyphs.empty() && m_width64 == 0; }
    double Width() const { return m_width64 / 64.0; }
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double PixelSize() const { return m_pixelSize; }
    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    // The faces the line was drawn from, in order of first use.
    const std::vector<FontFace*>& Faces() const { return m_faces; }

private:
    void ShapeRun(FontFace* face, const std::string& text, size_t start, size_t length);

    hb_buffer_t* m_buffer { nullptr };
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<FontFace*> m_faces;
    int64_t m_width64 { 0 };
    double m_ascent { 0 };
    double m_descent { 0 };
    double m_pixelSize { 0 };
};
