#pragma once

#include <cstdint>

class TextLine;

// How a line is painted. Colours are straight R, G, B, A in 0..1; style bits
// as the fonts use them (4 underline, 8 outline, 16 shadow).
struct TextPaint {
    uint32_t style { 0 };
    double foreground[4] { 1, 1, 1, 1 };
    double second[4] { 0, 0, 0, 0.75 };
    int underlineWidth { 1 };
};

// Paints laid-out lines into an RGBA buffer with premultiplied alpha whose
// first row is the bottom of the picture. Every drawing is "source over", so
// a buffer cleared to a colour with alpha 0 comes out as that colour with
// the glyph coverage in alpha (no dark fringes when the display tints it).
class TextPainter {
public:
    // Outline strokes are this wide, half of it outside the glyph.
    static constexpr int kOutlineWidth = 4;

    TextPainter(uint8_t* pixels, int width, int height);

    // Sets every pixel to a packed colour (red in bits 0-7 ... alpha 24-31).
    void Clear(uint32_t value);
    // Sets the first `rows` rows only (the rest already holds the colour).
    void ClearRows(uint32_t value, int rows);
    // Rows from the first up to the last one drawn into since construction.
    int TouchedRows() const { return m_touchedRows; }

    // Draws the line with its pen starting at column x (0, -width, -2 x
    // width, ... for successive slices) and its baseline `baseline` rows
    // above the bottom of the buffer. The shadow falls one pixel right and
    // one down; the outline is drawn under the fill; the underline runs from
    // x to the end of the line, half the descent below the baseline.
    void DrawLine(const TextLine& line, int x, double baseline, const TextPaint& paint);

private:
    // `flat`: colour glyphs are painted as their alpha in `color` (shadows).
    void DrawGlyphs(const TextLine& line, int x, int baseRow, int strokeWidth, const double color[4], bool flat);
    void FillRows(int left, int right, int bottom, int rows, const double color[4]);
    void Blend(int column, int row, const uint8_t source[4]);

    uint8_t* m_pixels;
    int m_width;
    int m_height;
    int m_touchedRows { 0 };
};
