#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Whether six vertices lie in one of the two orders the painters give an
// upright rectangle in: x0 at vertices 0, 1 and 3, x2 at 2, 4 and 5, and y0
// and y1 at 0, 2, 4 and 1, 3, 5 (a strip's four corners cut into two
// triangles) or at 0, 3, 5 and 1, 2, 4 (a merged column's). Either is two
// triangles leaving out opposite corners once x0 != x2 and y0 != y1: the
// rectangle tests below answer such vertices without their general look,
// which costs a chart of thousands of bars more than the rest of its batch.
template<class Vertex>
bool UsualRectOrder(const Vertex* v)
{
    const bool xs = v[1].x == v[0].x && v[3].x == v[0].x && v[4].x == v[2].x && v[5].x == v[2].x;
    const bool strip = v[2].y == v[0].y && v[4].y == v[0].y && v[3].y == v[1].y && v[5].y == v[1].y;
    const bool merged = v[3].y == v[0].y && v[5].y == v[0].y && v[2].y == v[1].y && v[4].y == v[1].y;
    return xs && (strip || merged);
}

// Whether six vertices (each with x, y, r, g, b, a) are two triangles
// filling an upright rectangle in one colour: every corner one of the box's,
// the two triangles leaving out opposite corners. Its box goes to `box`
// (left, top, right, bottom).
template<class Vertex>
bool UprightRect(const Vertex* v, float box[4])
{
    if (UsualRectOrder(v)) {
        // The same box as the look below finds: the first of equal values.
        box[0] = std::min(v[0].x, v[2].x);
        box[1] = std::min(v[0].y, v[1].y);
        box[2] = std::max(v[0].x, v[2].x);
        box[3] = std::max(v[0].y, v[1].y);
        if (!(box[0] < box[2]) || !(box[1] < box[3]))
            return false;
        for (int k = 1; k < 6; ++k)
            if (v[k].r != v[0].r || v[k].g != v[0].g || v[k].b != v[0].b || v[k].a != v[0].a)
                return false;
        return true;
    }
    box[0] = std::min({ v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x });
    box[1] = std::min({ v[0].y, v[1].y, v[2].y, v[3].y, v[4].y, v[5].y });
    box[2] = std::max({ v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x });
    box[3] = std::max({ v[0].y, v[1].y, v[2].y, v[3].y, v[4].y, v[5].y });
    if (!(box[0] < box[2]) || !(box[1] < box[3]))
        return false;
    // Corners numbered 0..3, opposite ones adding up to 3.
    int missing[2] = { 6, 6 };
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = v[t * 3 + k];
            if ((p.x != box[0] && p.x != box[2]) || (p.y != box[1] && p.y != box[3]))
                return false;
            if (p.r != v[0].r || p.g != v[0].g || p.b != v[0].b || p.a != v[0].a)
                return false;
            const int corner = (p.x == box[2] ? 1 : 0) + (p.y == box[3] ? 2 : 0);
            if (seen & (1 << corner))
                return false;
            seen |= 1 << corner;
            missing[t] -= corner;
        }
    }
    return missing[0] + missing[1] == 3;
}

// A picture of long line strips and bands made in memory and put on the
// frame as one textured quad. A software GL sets up every line segment and
// triangle on the drawing thread at a fixed cost (a few hundred nanoseconds
// each), so a chart's twenty series of 2,000 points cost milliseconds a
// frame; filling the same pixels here and sending one picture costs a
// fraction of that. Pixels are lit by GL's own rules for lines a pixel wide
// and for triangles (pixel centres), so the picture matches GL's to within a
// pixel at a segment's ends.
//
// Coordinates are window pixels, x right and y up (as GL's window space);
// the layer covers the pixels [left, left + width) x [bottom, bottom + height)
// and lights none outside them.
//
// The picture is held a column after another: a chart is mostly upright
// (candles, bands filled a column at a time, steep lines), and those walk a
// column's pixels in order. A stripe of columns is one block of memory, so
// stripes can be drawn side by side (Draw).
class SoftwareLayer {
public:
    SoftwareLayer() = default;
    SoftwareLayer(const SoftwareLayer&) = delete;
    SoftwareLayer& operator=(const SoftwareLayer&) = delete;

    // Cleared to transparent.
    void Begin(int32_t left, int32_t bottom, int32_t width, int32_t height);
    // Begin, then `draw` called with stripes of the layer's columns, each a
    // layer of its own that lights only its columns of this one. Many shapes
    // (`shapes`: segments, triangles and rectangles together) are drawn on
    // worker threads, a stripe each at a time, each stripe cleared by the
    // thread that draws it; a few are drawn here, the whole layer at once.
    // `draw` is called from several threads at once: it must only read what
    // it shares, and draw the same shapes in the same order in every stripe.
    // `finished(first, last)`, when given, is called on this thread for runs
    // of columns [first, last] as soon as their pixels are final, in no set
    // order, each column once: they can go on to GL while the workers draw
    // the rest.
    void Draw(int32_t left, int32_t bottom, int32_t width, int32_t height, size_t shapes,
              const std::function<void(SoftwareLayer& stripe)>& draw,
              const std::function<void(int32_t first, int32_t last)>& finished = {});

    // A line a pixel wide through `count` points (x, y pairs `stride` floats
    // apart), in one colour with channels in 0..1. Each segment lights the
    // pixels its start lights and not those of its end, as GL's strips do.
    // `ordered`: x never falls from point to point and lies within
    // kOrderedReach of 0 (a chart's series); only the points near the
    // layer's (or the stripe's) columns are then looked at.
    void LineStrip(const float* xy, size_t stride, size_t count, const float rgba[4], bool ordered = false);
    // A triangle strip of pairs: points 2k and 2k + 1 share an x, and x
    // rises from pair to pair; filled in one colour, each triangle on its own
    // (where a band's edges cross, its triangles overlap). `ordered` as for
    // LineStrip.
    void Band(const float* xy, size_t stride, size_t count, const float rgba[4], bool ordered = false);
    static constexpr float kOrderedReach = 1e6f;
    // Whether the x of `count` points is ordered as LineStrip and Band take it.
    static bool Ordered(const float* xy, size_t stride, size_t count);
    // An upright rectangle between two corners, filled as GL fills its two
    // triangles: the pixels whose centres lie inside.
    void Rect(float x0, float y0, float x1, float y1, const float rgba[4]);

    int32_t Left() const { return m_left; }
    int32_t Bottom() const { return m_bottom; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    // Columns from the left, each from the bottom up (pixel (x, y) at
    // (x - Left()) * Height() + y - Bottom()): a picture Height() wide and
    // Width() high turned a quarter. RGBA bytes with the colour multiplied by
    // alpha (drawn over the frame with GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
    const uint32_t* Pixels() const { return m_data; }
    uint32_t Pixel(int32_t x, int32_t y) const;

    // The picture in cells of kCellWidth x kCellHeight pixels from its
    // bottom-left, and whether a cell has a pixel lit: a chart's lines leave
    // most of its box empty, and only the lit cells need go on the frame.
    static constexpr int32_t kCellWidth = 64;
    static constexpr int32_t kCellHeight = 16;
    int32_t CellColumns() const { return m_cellColumns; }
    int32_t CellRows() const { return m_cellRows; }
    bool CellLit(int32_t column, int32_t row) const
    {
        return m_cellData[size_t(row) * size_t(m_cellColumns) + size_t(column)] != 0;
    }

private:
    // Columns [first, last] of `whole`, drawn into its pixels.
    SoftwareLayer(const SoftwareLayer& whole, int32_t first, int32_t last);
    void Size(int32_t left, int32_t bottom, int32_t width, int32_t height);
    // Nothing to light: no picture, or a stripe without columns.
    bool Empty() const { return m_data == nullptr || m_lastColumn < m_firstColumn; }

    // A colour ready to lay over the picture's pixels.
    struct Paint {
        uint32_t premultiplied { 0 };
        uint32_t keep { 0 }; // 255 - alpha: how much of what lies under stays
    };
    static Paint PaintOf(const float rgba[4]);
    // PaintOf, remembering the last colour asked for (rectangles come in runs of one colour).
    const Paint& CachedPaint(const float rgba[4]);
    void Plot(int32_t x, int32_t y, const Paint& paint);
    void MarkCell(int32_t x, int32_t y)
    {
        m_cellData[size_t(uint32_t(y - m_bottom) / kCellHeight) * size_t(m_cellColumns) +
                   size_t(uint32_t(x - m_left) / kCellWidth)] = 1;
    }
    // Rows [from, to] of column x, both already inside the picture.
    void FillColumn(int32_t x, int32_t from, int32_t to, const Paint& paint);
    // Whether this is a stripe of a layer rather than the whole layer.
    bool Striped() const { return m_firstColumn != m_left || m_lastColumn != m_left + m_width - 1; }
    // Of ordered points `step` points apart, those of [from, end) whose
    // segments to the next may light a pixel of this stripe's columns.
    void NearColumns(const float* xy, size_t step, size_t count, size_t& from, size_t& end) const;
    void Segment(float x0, float y0, float x1, float y1, const Paint& paint);

    int32_t m_left { 0 };
    int32_t m_bottom { 0 };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    // Columns [m_firstColumn, m_lastColumn] are this layer's to light: all
    // of them, or a stripe's.
    int32_t m_firstColumn { 0 };
    int32_t m_lastColumn { -1 };
    // The whole layer's pixels and cells (empty in a stripe, which draws
    // into its layer's).
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_cells;
    uint32_t* m_data { nullptr };
    uint8_t* m_cellData { nullptr };
    int32_t m_cellColumns { 0 };
    int32_t m_cellRows { 0 };
    float m_cachedColour[4] { -1, -1, -1, -1 };
    Paint m_cachedPaint;
};
