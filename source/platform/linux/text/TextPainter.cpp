/*
 * Composites a laid-out line into the caller's premultiplied RGBA buffer, whose row 0 is the
 * bottom. DrawLine stacks the layers back to front, using DrawGlyphs for text and FillRows for
 * underlines; both clip, so a line may start left of the buffer or run past its right side.
 * Drawing also raises m_touchedRows, the count of rows from the bottom that the caller must clear
 * before reusing the buffer.
 */
#include "platform/linux/text/TextPainter.h"

#include "platform/linux/text/FontFace.h"
#include "platform/linux/text/TextLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Premultiplied 8-bit form of a straight colour.
void Premultiply(const double color[4], uint8_t out[4])
{
    double alpha = std::clamp(color[3], 0.0, 1.0);
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::lround(std::clamp(color[k], 0.0, 1.0) * alpha * 255));
    out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
}

// a x b / 255, rounded.
inline uint8_t Scale(int a, int b)
{
    // Rounds without a division: 128 x 128 gives 64 (64.25). Scaling by 255 returns the other
    // factor unchanged.
    int x = a * b + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

// Premultiplied "source over".
inline void BlendPixel(uint8_t* pixel, const uint8_t source[4])
{
    // A premultiplied source cannot push the sum past 255; the cap keeps a byte from wrapping if a
    // channel exceeds its alpha.
    int keep = 255 - source[3];
    for (int k = 0; k < 4; ++k)
        pixel[k] = static_cast<uint8_t>(std::min(255, source[k] + Scale(pixel[k], keep)));
}

} // namespace

TextPainter::TextPainter(uint8_t* pixels, int width, int height)
    : m_pixels(pixels)
    , m_width(width)
    , m_height(height)
{
}

void TextPainter::Clear(uint32_t value)
{
    ClearRows(value, m_height);
}

void TextPainter::ClearRows(uint32_t value, int rows)
{
    rows = std::min(rows, m_height);
    if (rows <= 0 || m_width <= 0)
        return;
    // Lowest byte first on any host, the same R, G, B order that the colours are unpacked in.
    uint8_t bytes[4] = { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                         static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24) };
    // Row 0 has to be complete before the loop below copies it to the others.
    for (int column = 0; column < m_width; ++column)
        std::memcpy(m_pixels + column * 4, bytes, 4);
    size_t rowBytes = static_cast<size_t>(m_width) * 4;
    for (int row = 1; row < rows; ++row)
        std::memcpy(m_pixels + row * rowBytes, m_pixels, rowBytes);
}

void TextPainter::Blend(int column, int row, const uint8_t source[4])
{
    // Leaving early for a transparent source also keeps its row out of the touched count.
    if (column < 0 || column >= m_width || row < 0 || row >= m_height || source[3] == 0)
        return;
    m_touchedRows = std::max(m_touchedRows, row + 1);
    BlendPixel(m_pixels + (static_cast<size_t>(row) * m_width + column) * 4, source);
}

void TextPainter::DrawGlyphs(const TextLine& line, int x, int baseRow, int strokeWidth, const double color[4],
                             bool flat)
{
    uint8_t paint[4];
    Premultiply(color, paint);
    for (const PlacedGlyph& glyph : line.Glyphs()) {
        // Pen in quarter pixels: glyphs are rendered at four horizontal
        // phases so spacing follows the shaped advances.
        int32_t quarters = (glyph.x64 + 8) >> 4;
        // x64 = 100 (1.56 pixels) makes 6 quarters: one whole column and phase 2, so 1.5 pixels.
        // The shift rounds down, so a pen left of the start still gets a phase from 0 to 3.
        int column = x + (quarters >> 2);
        // The image stays in the face's cache, which may drop it on a later call, so the pointer
        // is not kept beyond this glyph.
        const GlyphImage* image = glyph.face->Glyph(glyph.index, line.PixelSize(), quarters & 3, strokeWidth);
        if (!image)
            continue;
        int left = column + image->left;
        // Buffer row of the image's first row. With baseRow 4 and image->top 10 that is row 13, so
        // ten image rows end on row 4.
        int top = baseRow + static_cast<int>(std::lround(glyph.y64 / 64.0)) + image->top - 1;
        // The part of the image inside the buffer: image columns [c0, c1),
        // image rows [k0, k1) (row top - k of the buffer).
        int c0 = std::max(0, -left), c1 = std::min(image->width, m_width - left);
        // Image rows run down while buffer rows run up: with 16 buffer rows, top 17 and 20 image
        // rows, k goes from 2 (row 15) to 17 (row 0).
        int k0 = std::max(0, top - (m_height - 1)), k1 = std::min(image->height, top + 1);
        if (c0 >= c1 || k0 >= k1)
            continue;
        m_touchedRows = std::max(m_touchedRows, top - k0 + 1);
        for (int k = k0; k < k1; ++k) {
            // Points at buffer column left + c0 (never before the buffer).
            uint8_t* out = m_pixels + (static_cast<size_t>(top - k) * m_width + (left + c0)) * 4;
            if (image->color) {
                const uint8_t* in = image->pixels.data() + static_cast<size_t>(k) * image->width * 4;
                for (int c = c0; c < c1; ++c) {
                    const uint8_t* p = in + c * 4;
                    if (p[3] == 0)
                        continue;
                    uint8_t source[4];
                    // Flat turns a colour glyph into a one-colour silhouette by using only its
                    // alpha; otherwise the glyph's own colours are drawn and the paint is ignored.
                    if (flat) {
                        for (int i = 0; i < 4; ++i)
                            source[i] = Scale(paint[i], p[3]);
                    } else {
                        std::copy(p, p + 4, source);
                    }
                    BlendPixel(out + (c - c0) * 4, source);
                }
            } else {
                const uint8_t* in = image->pixels.data() + static_cast<size_t>(k) * image->width;
                for (int c = c0; c < c1; ++c) {
                    int coverage = in[c];
                    if (coverage == 0)
                        continue;
                    if (coverage == 255) {
                        BlendPixel(out + (c - c0) * 4, paint);
                        continue;
                    }
                    uint8_t source[4] = { Scale(paint[0], coverage), Scale(paint[1], coverage),
                                          Scale(paint[2], coverage), Scale(paint[3], coverage) };
                    BlendPixel(out + (c - c0) * 4, source);
                }
            }
        }
    }
}

void TextPainter::FillRows(int left, int right, int bottom, int rows, const double color[4])
{
    uint8_t paint[4];
    Premultiply(color, paint);
    for (int row = bottom; row < bottom + rows; ++row) {
        // Columns are clipped here, rows inside Blend; `right` is exclusive.
        for (int column = std::max(left, 0); column < std::min(right, m_width); ++column)
            Blend(column, row, paint);
    }
}

void TextPainter::DrawLine(const TextLine& line, int x, double baseline, const TextPaint& paint)
{
    int baseRow = static_cast<int>(std::lround(baseline));
    bool shadow = paint.style & 16;
    bool outline = paint.style & 8;
    bool underline = paint.style & 4;
    int end = static_cast<int>(line.Width() + x);
    // Centred halfway down the descent: baseline 4, descent 4 and width 2 give centre 2 and bottom
    // 1, filling rows 1 and 2.
    double underlineCentre = baseline - line.Descent() * 0.5;
    int underlineBottom = static_cast<int>(std::lround(underlineCentre - paint.underlineWidth / 2.0));

    // Goes first so the text covers it, one pixel right and one row down.
    if (shadow) {
        DrawGlyphs(line, x + 1, baseRow - 1, 0, paint.second, true);
        if (outline)
            DrawGlyphs(line, x + 1, baseRow - 1, kOutlineWidth, paint.second, true);
        if (underline)
            FillRows(x + 1, end + 1, underlineBottom - 1, paint.underlineWidth, paint.second);
    }
    // Drawn before the fill, which then covers the inner half of the stroke.
    if (outline)
        DrawGlyphs(line, x, baseRow, kOutlineWidth, paint.second, false);
    DrawGlyphs(line, x, baseRow, 0, paint.foreground, false);
    if (underline)
        FillRows(x, end, underlineBottom, paint.underlineWidth, paint.foreground);
}
