#include "graphics/display/GLDraw.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/GLLayer.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/glesDisplay.h"
#include "graphics/display/glesSurface.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>

const GLColor CandleRising { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const GLColor CandleFalling { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const GLColor CandleUnchanged { 1, 1, 1, 1 };

namespace {

// Vertices drawn between two starts of the driver: small enough that the
// driver's threads start well before the frame ends, large enough that the
// cost of each start stays small against what it sends.
constexpr int32_t kVerticesPerStart = 16384;
// Pixels drawn between two starts: a few large fills (a window's
// background) are as much work for the driver's threads as many shapes.
constexpr double kPixelsPerStart = 800000;
// Vertices and pixels drawn since the driver last started (GL thread only).
int32_t g_verticesSinceStart = 0;
double g_pixelsSinceStart = 0;
// Set when the driver was last started, signalled once it has drawn what it
// had then; null before the first start, where the context has no fences,
// and once seen signalled (GL thread only).
GLsync g_lastStart = nullptr;
int64_t g_starts = 0;

// Whether the driver is still drawing what it was last started on. A start
// then would only queue the new work behind it and cost the driver's
// threads one more round of waking and meeting at its end, which on a host
// that keeps taking their processors away costs more than the overlap
// gains: the work waits for the next start, the frame's end at the latest.
bool DriverStillDrawing()
{
    if (!g_lastStart)
        return false;
    // A fence of a context since destroyed, or of another one, is no name
    // here (and asking it is no error).
    if (!glIsSync(g_lastStart)) {
        g_lastStart = nullptr;
        return false;
    }
    if (glClientWaitSync(g_lastStart, 0, 0) == GL_TIMEOUT_EXPIRED)
        return true;
    glDeleteSync(g_lastStart);
    g_lastStart = nullptr;
    return false;
}

void StartDriver()
{
    g_verticesSinceStart = 0;
    g_pixelsSinceStart = 0;
    glFlush();
    ++g_starts;
    // Null where the context has no fences: each start then goes as it
    // comes.
    g_lastStart = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

} // namespace

void GLDrawn(int32_t vertices, double pixels)
{
    g_verticesSinceStart += std::max(vertices, 0);
    g_pixelsSinceStart += std::max(pixels, 0.0);
    if (g_verticesSinceStart < kVerticesPerStart && g_pixelsSinceStart < kPixelsPerStart)
        return;
    if (!DriverStillDrawing())
        StartDriver();
}

void GLStartDriver()
{
    if (g_verticesSinceStart == 0 && g_pixelsSinceStart == 0)
        return;
    if (!DriverStillDrawing())
        StartDriver();
}

int64_t GLDriverStarts()
{
    return g_starts;
}

namespace {

// Drawing straight with GL goes after what the display still holds back.
void FlushDisplay()
{
    if (CurrentDisplay)
        CurrentDisplay->Flush();
}

void Untextured()
{
    FlushDisplay();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
}

void DrawPointArray(const GLPoint* points, int32_t count, GLenum mode)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(GLPoint), points);
    DrawArraysInFrame(mode, 0, count);
    GLDrawn(count);
}

// A line-width primitive over a point list; nothing for an empty list.
void DrawWithWidth(const GLPointList& points, float width, GLenum mode)
{
    if (points.empty())
        return;
    glLineWidth(width);
    Untextured();
    DrawPointArray(points.data(), int32_t(points.size()), mode);
}

void DrawColored(const GLColoredVertex* vertices, int32_t count, GLenum mode)
{
    FlushDisplay();
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(GLColoredVertex), &vertices->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GLColoredVertex), &vertices->r);
    DrawArraysInFrame(mode, 0, count);
    GLDrawn(count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

// One candle in drawing space: a flat range has only its middle line.
struct CandleShape {
    bool flat { false };
    float x { 0 };
    float middle { 0 };
    float wickTop { 0 };
    float wickBottom { 0 };
    float bodyTop { 0 };
    float bodyHeight { 0 };
    const GLColor* colour { &CandleUnchanged };
};

CandleShape ShapeCandle(const GLBox& box, float xOffset, float open, float high, float low, float close, float top,
                        float bottom, float dx, float dy, float height)
{
    CandleShape c;
    const float h = height < 0 ? box.height : height;
    const float range = top - bottom;
    if (open <= 0)
        open = low;
    else
        close = std::min(std::max(close, low), high);
    c.x = box.left + dx + xOffset;
    const float y0 = box.top + dy;
    if (range <= 0) {
        c.flat = true;
        c.middle = y0 + h / 2;
        return c;
    }
    auto map = [&](float price) { return (top - price) * h / range; };
    float bodyTop = open;
    float bodyBottom = open;
    if (close > open) {
        c.colour = &CandleRising;
        bodyTop = close;
    } else if (open > close) {
        c.colour = &CandleFalling;
        bodyBottom = close;
    }
    c.wickTop = y0 + map(high);
    c.wickBottom = y0 + map(low);
    c.bodyTop = y0 + map(bodyTop);
    // An unchanged candle still shows a one-pixel bar.
    c.bodyHeight = std::max(1.0f, map(bodyBottom) - map(bodyTop));
    return c;
}

// A pixel centre closer than this to an edge may fall on either side of it
// once GL snaps the edge to its sub-pixel grid: such a rectangle is left as
// it is.
constexpr float kNearCentre = 1 / 128.0f;

// An opaque rectangle of one colour given as two triangles, as the columns
// and candles of the charts are.
struct ColumnRect {
    float left, right, top, bottom;
    uint32_t colour;
};

uint32_t ColourKey(const GLColoredVertex& v)
{
    return uint32_t(v.r) | uint32_t(v.g) << 8 | uint32_t(v.b) << 16 | uint32_t(v.a) << 24;
}

// True, with `rect` set, when the six vertices are two triangles that share
// a diagonal of an axis-aligned rectangle, all in one opaque colour.
bool AsColumnRect(const GLColoredVertex* v, ColumnRect& rect)
{
    float box[4];
    if (v[0].a != 255 || !UprightRect(v, box))
        return false;
    rect = { box[0], box[2], box[1], box[3], ColourKey(v[0]) };
    return true;
}

// Whether a pixel centre (k + 0.5) lies too near `edge` to say on which side GL puts it.
bool NearCentre(float edge)
{
    const float offset = edge - 0.5f - std::floor(edge - 0.5f);
    return offset < kNearCentre || offset > 1 - kNearCentre;
}

// The triangles of `vertices` (n a multiple of three) into `out`, lighting
// the same pixels in the same colours. Columns a pixel wide or narrower
// light one pixel column each (or none): each becomes that whole column, and
// columns that follow one another in one pixel column merge where the
// picture stays the same: one of the same colour overlapping it, or one
// covering it. A chart zoomed out to bars under a pixel wide then sends GL
// one column a pixel column instead of two rectangles (wick and body) a bar.
void MergeColumns(const GLColoredVertex* vertices, size_t n, GLColoredList& out)
{
    out.clear();
    // Only where an opaque colour replaces what lies under it: under
    // another blend function (an added colour) overlaps show.
    if (!UsualBlendFunction()) {
        out.assign(vertices, vertices + n);
        return;
    }
    bool pending = false;
    ColumnRect held {};
    GLColoredVertex heldColour {};
    auto emit = [&]() {
        if (!pending)
            return;
        pending = false;
        auto at = [&](float x, float y) {
            GLColoredVertex c = heldColour;
            c.x = x;
            c.y = y;
            return c;
        };
        out.insert(out.end(), { at(held.left, held.top), at(held.left, held.bottom), at(held.right, held.bottom),
                                at(held.left, held.top), at(held.right, held.bottom), at(held.right, held.top) });
    };
    size_t i = 0;
    for (; i + 6 <= n; i += 6) {
        const GLColoredVertex* group = vertices + i;
        ColumnRect rect;
        if (!AsColumnRect(group, rect) || rect.right - rect.left > 1 || NearCentre(rect.left) ||
            NearCentre(rect.right) || NearCentre(rect.top) || NearCentre(rect.bottom)) {
            emit();
            out.insert(out.end(), group, group + 6);
            continue;
        }
        const float column = std::ceil(rect.left - 0.5f);
        const bool lit = column + 0.5f < rect.right && std::ceil(rect.top - 0.5f) + 0.5f < rect.bottom;
        if (!lit)
            continue;
        rect.left = column;
        rect.right = column + 1;
        if (pending && held.left == rect.left) {
            if (held.colour == rect.colour && rect.top <= held.bottom && held.top <= rect.bottom) {
                held.top = std::min(held.top, rect.top);
                held.bottom = std::max(held.bottom, rect.bottom);
                continue;
            }
            if (rect.top <= held.top && rect.bottom >= held.bottom) {
                held = rect;
                heldColour = group[0];
                continue;
            }
        }
        emit();
        pending = true;
        held = rect;
        heldColour = group[0];
    }
    emit();
    out.insert(out.end(), vertices + i, vertices + n);
}

// What a pure function of a list made of the lists a frame gives it again.
// A chart repainted unchanged (a crosshair moved, a hover) merges and thins
// the same series every frame: a list compared byte for byte with a kept
// one costs a fraction of working it out anew. Kept by the calling thread;
// a result stays valid until the thread's next Keep.
template<class In, class Out>
class KeptResults {
public:
    // The result kept for the list, or null.
    const std::vector<Out>* Find(const In* list, size_t count)
    {
        if (count == 0 || count > kLongestKept)
            return nullptr;
        for (Entry& e : m_entries)
            if (e.input.size() == count && std::memcmp(e.input.data(), list, count * sizeof(In)) == 0) {
                e.used = ++m_uses;
                return &e.output;
            }
        return nullptr;
    }
    // Room for the result of the list, kept in place of the one used longest
    // ago (a list too long to keep gets room of its own, not kept).
    std::vector<Out>& Keep(const In* list, size_t count)
    {
        if (count == 0 || count > kLongestKept) {
            m_unkept.clear();
            return m_unkept;
        }
        if (m_entries.size() < kEntries)
            m_entries.emplace_back();
        Entry* e = &m_entries[0];
        for (Entry& other : m_entries)
            if (other.used < e->used)
                e = &other;
        m_kept -= e->input.size();
        // Within the budget: the others used longest ago let go (some hold
        // lists while what is kept besides `e` is over it).
        while (m_kept + count > kKeptInput) {
            Entry* other = nullptr;
            for (Entry& k : m_entries)
                if (&k != e && !k.input.empty() && (!other || k.used < other->used))
                    other = &k;
            m_kept -= other->input.size();
            *other = Entry();
        }
        e->used = ++m_uses;
        e->input.assign(list, list + count);
        e->output.clear();
        m_kept += count;
        return e->output;
    }

private:
    // Enough for the series of a chart screen's panes. Their lists together
    // are at most 4 MB, and no result has more vertices than its list.
    static constexpr size_t kEntries = 32;
    static constexpr size_t kKeptInput = (size_t(4) << 20) / sizeof(In);
    static constexpr size_t kLongestKept = kKeptInput / 4;
    struct Entry {
        std::vector<In> input;
        std::vector<Out> output;
        uint64_t used { 0 };
    };
    std::vector<Entry> m_entries;
    std::vector<Out> m_unkept;
    // The length of the lists kept.
    size_t m_kept { 0 };
    uint64_t m_uses { 0 };
};

// The whole triangles of `vertices` with their narrow columns merged, in a
// buffer of the calling thread that the next call reuses.
const GLColoredList& MergedTriangles(const GLColoredList& vertices)
{
    thread_local GLColoredList merged;
    const size_t n = vertices.size() / 3 * 3;
    if (n == 0) {
        merged.clear();
        return merged;
    }
    // Merging depends on the blend function as well as on the list.
    if (!UsualBlendFunction()) {
        MergeColumns(vertices.data(), n, merged);
        return merged;
    }
    thread_local KeptResults<GLColoredVertex, GLColoredVertex> kept;
    if (const GLColoredList* found = kept.Find(vertices.data(), n))
        return *found;
    GLColoredList& out = kept.Keep(vertices.data(), n);
    MergeColumns(vertices.data(), n, out);
    return out;
}

// How far (in rows) a point a long strip leaves out may lie from the line
// drawn past it: half a row, so it stays inside a line a pixel wide (and a
// band's edge moves by under a pixel).
constexpr float kStripTolerance = 0.5f;
// Strips from this many points are thinned so (shorter ones cost little).
constexpr int32_t kLongStrip = 128;

// The points of a strip that going left to right keep every point left out
// within kStripTolerance rows of the segment drawn past it; a point that
// does not lie right of the one before is kept, as are both ends. A chart's
// series over more bars than its pane has pixel columns draws a few
// segments where it bends instead of one a bar.
void KeptStripPoints(const GLPointList& points, std::vector<GLPoint>& kept)
{
    kept.clear();
    const size_t n = points.size();
    GLPoint anchor = points[0];
    kept.push_back(anchor);
    // The last point the segment from the anchor may end on (none while
    // `open` is false), and the slopes from the anchor that pass every
    // point after it within the tolerance.
    bool open = false;
    GLPoint end {};
    float low = 0, high = 0;
    auto start = [&](const GLPoint& p) {
        const float dx = p.x - anchor.x;
        if (dx > 0) {
            const float dy = p.y - anchor.y;
            low = (dy - kStripTolerance) / dx;
            high = (dy + kStripTolerance) / dx;
            end = p;
            open = true;
        } else {
            kept.push_back(p);
            anchor = p;
            open = false;
        }
    };
    for (size_t i = 1; i < n; ++i) {
        const GLPoint& p = points[i];
        if (!open) {
            start(p);
            continue;
        }
        const float dx = p.x - anchor.x;
        if (dx > 0) {
            const float dy = p.y - anchor.y;
            const float slope = dy / dx;
            if (slope >= low && slope <= high) {
                low = std::max(low, (dy - kStripTolerance) / dx);
                high = std::min(high, (dy + kStripTolerance) / dx);
                end = p;
                continue;
            }
        }
        kept.push_back(end);
        anchor = end;
        start(p);
    }
    if (open)
        kept.push_back(end);
}

// A band drawn as a triangle strip of pairs (x, one edge), (x, the other
// edge) going right in one colour, with the pairs whose edges lie within
// kStripTolerance rows of the edges drawn past them left out, as a long
// strip's points are. False (`kept` empty) for any other strip.
bool KeptBandPairs(const GLColoredVertex* v, size_t count, GLColoredList& kept)
{
    kept.clear();
    if (count % 2 != 0 || count < 4)
        return false;
    const uint32_t colour = ColourKey(v[0]);
    for (size_t i = 0; i < count; i += 2) {
        if (v[i].x != v[i + 1].x || ColourKey(v[i]) != colour || ColourKey(v[i + 1]) != colour)
            return false;
        if (i > 0 && !(v[i].x > v[i - 2].x))
            return false;
    }
    // As KeptStripPoints, for both edges at once.
    const GLColoredVertex* anchor = v;
    kept.insert(kept.end(), v, v + 2);
    const GLColoredVertex* end = nullptr;
    float low[2] = { 0, 0 }, high[2] = { 0, 0 };
    auto start = [&](const GLColoredVertex* p) {
        const float dx = p[0].x - anchor[0].x;
        for (int e = 0; e < 2; ++e) {
            const float dy = p[e].y - anchor[e].y;
            low[e] = (dy - kStripTolerance) / dx;
            high[e] = (dy + kStripTolerance) / dx;
        }
        end = p;
    };
    start(v + 2);
    for (size_t i = 4; i < count; i += 2) {
        const GLColoredVertex* p = v + i;
        const float dx = p[0].x - anchor[0].x;
        bool within = true;
        for (int e = 0; e < 2 && within; ++e) {
            const float slope = (p[e].y - anchor[e].y) / dx;
            within = slope >= low[e] && slope <= high[e];
        }
        if (within) {
            for (int e = 0; e < 2; ++e) {
                const float dy = p[e].y - anchor[e].y;
                low[e] = std::max(low[e], (dy - kStripTolerance) / dx);
                high[e] = std::min(high[e], (dy + kStripTolerance) / dx);
            }
            end = p;
            continue;
        }
        kept.insert(kept.end(), end, end + 2);
        anchor = end;
        start(p);
    }
    kept.insert(kept.end(), end, end + 2);
    return true;
}

// KeptStripPoints of a long strip, in a buffer of the calling thread that
// its next call may reuse.
const GLPointList& ThinnedStrip(const GLPointList& points)
{
    thread_local KeptResults<GLPoint, GLPoint> kept;
    if (const GLPointList* found = kept.Find(points.data(), points.size()))
        return *found;
    GLPointList& out = kept.Keep(points.data(), points.size());
    KeptStripPoints(points, out);
    return out;
}

// KeptBandPairs of a long strip, as ThinnedStrip keeps its points: null for
// a strip that is no band.
const GLColoredList* ThinnedBand(const GLColoredVertex* v, size_t count)
{
    thread_local KeptResults<GLColoredVertex, GLColoredVertex> kept;
    const GLColoredList* found = kept.Find(v, count);
    if (!found) {
        GLColoredList& out = kept.Keep(v, count);
        KeptBandPairs(v, count, out);
        found = &out;
    }
    // A band keeps at least its two ends; anything else keeps nothing.
    return found->empty() ? nullptr : found;
}

} // namespace

static_assert(sizeof(GLPoint) == 8, "point lists are packed float pairs");
static_assert(sizeof(GLColoredVertex) == 12, "coloured vertices are 12 bytes");

void GLSetColor(const GLColor& c)
{
    FlushDisplay();
    glColor4f(c.r, c.g, c.b, c.a);
    if (c.a < 1)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GLDrawLine(float x1, float y1, float x2, float y2, float width)
{
    const GLPoint line[2] = { { x1, y1 }, { x2, y2 } };
    glLineWidth(width);
    Untextured();
    DrawPointArray(line, 2, GL_LINE_LOOP);
}

void GLDrawLines(const GLPointList& points, float width)
{
    DrawWithWidth(points, width, GL_LINES);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GLDrawLineStrip(const GLPointList& points, float width)
{
    if (points.size() < size_t(kLongStrip)) {
        DrawWithWidth(points, width, GL_LINE_STRIP);
        return;
    }
    DrawWithWidth(ThinnedStrip(points), width, GL_LINE_STRIP);
}

void GLDrawPolyline(const GLPointList& points, float width)
{
    glLineWidth(width);
    Untextured();
    DrawPointArray(points.data(), int32_t(points.size()), GL_LINE_STRIP);
}

namespace {

// One dash or gap of a line cut into n dashes and n gaps.
void DashStep(int32_t n, float x1, float y1, float x2, float y2, float& stepX, float& stepY)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float direction = std::atan2(dy, dx);
    const float piece = std::sqrt(dx * dx + dy * dy) / float(2 * n);
    stepX = std::cos(direction) * piece;
    stepY = std::sin(direction) * piece;
}

} // namespace

void GLDrawPoints(const GLPointList& points, float width)
{
    DrawWithWidth(points, width, GL_POINTS);
}

void GLDrawDashedLine(int32_t n, float x1, float y1, float x2, float y2, float width)
{
    if (n <= 0)
        return;
    float stepX = 0, stepY = 0;
    DashStep(n, x1, y1, x2, y2, stepX, stepY);
    GLPointList points(size_t(2) * size_t(n));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = { x1 + stepX * float(i), y1 + stepY * float(i) };
    glLineWidth(width);
    Untextured();
    DrawPointArray(points.data(), int32_t(points.size()), GL_LINES);
}

void GLDrawRectOutline(float x, float y, float w, float h, float width)
{
    const GLPoint outline[4] = { { x, y }, { x, y + h }, { x + w, y + h }, { x + w, y } };
    glLineWidth(width);
    Untextured();
    DrawPointArray(outline, 4, GL_LINE_LOOP);
}

void GLFillRect(float x, float y, float w, float h)
{
    const GLPoint strip[4] = { { x, y }, { x, y + h }, { x + w, y }, { x + w, y + h } };
    Untextured();
    DrawPointArray(strip, 4, GL_TRIANGLE_STRIP);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GLDrawColoredLines(const GLColoredList& vertices, float width)
{
    if (vertices.empty())
        return;
    glLineWidth(width);
    Untextured();
    DrawColored(vertices.data(), int32_t(vertices.size()), GL_LINES);
}

void GLDrawColoredTriangles(const GLColoredList& vertices)
{
    const GLColoredList& merged = MergedTriangles(vertices);
    if (merged.empty())
        return;
    Untextured();
    DrawColored(merged.data(), int32_t(merged.size()), GL_TRIANGLES);
}

void GLDrawColoredVertices(const GLColoredVertex* vertices, int32_t count, uint32_t mode)
{
    if (!vertices || count <= 0)
        return;
    if (mode == GL_TRIANGLE_STRIP && count >= kLongStrip) {
        if (const GLColoredList* kept = ThinnedBand(vertices, size_t(count))) {
            vertices = kept->data();
            count = int32_t(kept->size());
        }
    }
    glDisable(GL_TEXTURE_2D);
    DrawColored(vertices, count, mode);
}

void GLDrawCandlestick(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                       float top, float bottom, float dx, float dy, float, float height)
{
    const CandleShape c = ShapeCandle(box, xOffset, open, high, low, close, top, bottom, dx, dy, height);
    if (c.flat) {
        GLDrawLine(c.x - bodyWidth / 2, c.middle, c.x + bodyWidth / 2, c.middle, 1);
        return;
    }
    GLSetColor(*c.colour);
    GLDrawLine(c.x, c.wickTop, c.x, c.wickBottom, 1);
    GLFillRect(c.x - bodyWidth / 2, c.bodyTop, bodyWidth, c.bodyHeight);
}

void GLDrawTexturedFan(VCBitmap* glyph, const GLBox& box, float x, float y, const GLPointList& points,
                       const GLColor& tint)
{
    if (points.empty() || !glyph)
        return;
    auto* surface = dynamic_cast<glesSurface*>(glyph->GetSurface());
    if (!surface || surface->textureId == 0)
        return;
    std::vector<GLPoint> positions(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        positions[i] = { x + points[i].x * box.width, y + points[i].y * box.height };
    FlushDisplay();
    glColor4f(tint.r, tint.g, tint.b, tint.a);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, surface->textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GLPoint), points.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(GLPoint), positions.data());
    DrawArraysInFrame(GL_TRIANGLE_FAN, 0, int32_t(points.size()));
    GLDrawn(int32_t(points.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    // The coordinate array points into the caller's list: leaving it enabled
    // would let a later draw read it after the list is gone.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// The batch.

namespace {

constexpr float ChannelScale = 1 / 255.0f;

GLColor ColorOf(const GLColoredVertex& v)
{
    return { float(v.r) * ChannelScale, float(v.g) * ChannelScale, float(v.b) * ChannelScale,
             float(v.a) * ChannelScale };
}

// ColorOf for a list whose vertices mostly share their neighbour's colour:
// converted once per change.
class ColourRun {
public:
    ColourRun() : m_colour(ColorOf({ 0, 0, 255, 255, 255, 255 })) { }
    const GLColor& operator()(const GLColoredVertex& v)
    {
        const uint32_t key = uint32_t(v.r) | uint32_t(v.g) << 8 | uint32_t(v.b) << 16 | uint32_t(v.a) << 24;
        if (key != m_key) {
            m_key = key;
            m_colour = ColorOf(v);
        }
        return m_colour;
    }

private:
    uint32_t m_key { 0xFFFFFFFF };
    GLColor m_colour;
};

// Pixel columns whose centres lie in [left, right).
int32_t FirstColumn(float left)
{
    return int32_t(std::ceil(left - 0.5f));
}

int32_t LastColumn(float right)
{
    return int32_t(std::ceil(right - 0.5f)) - 1;
}

} // namespace

namespace {

// Lists kept for the thread's next batches: enough for the batches alive at
// once in a frame (a pane's inside another's), and none that grew past
// what a busy chart needs.
constexpr size_t kKeptLists = 8;
constexpr size_t kKeptVertices = size_t(1) << 20;
// From this many vertices a strip is drawn as one: the vertices it saves
// GL cost more than a call.
constexpr int32_t kStripOfItsOwn = 128;
// Vertices from which an opaque run is worth drawing with blending off.
constexpr size_t kUnblendedRun = 1024;
// Batches of at most this many vertices are held with the display's own
// shapes: under 150 segments or triangles, which no software layer takes
// (see kShapeCost and kLayerCost).
constexpr size_t kHeldBatch = 256;
// The mode of a run that is a kept picture (GLBatch::Picture): no GL mode.
constexpr uint32_t kPictureRun = 0xFFFFFFFFu;

} // namespace

std::unique_ptr<GLBatch::Lists> GLBatch::TakeLists()
{
    auto& pool = Pool();
    if (pool.empty())
        return std::make_unique<Lists>();
    std::unique_ptr<Lists> lists = std::move(pool.back());
    pool.pop_back();
    return lists;
}

void GLBatch::GiveBack(std::unique_ptr<Lists> lists)
{
    auto& pool = Pool();
    if (pool.size() >= kKeptLists || lists->vertices.capacity() > kKeptVertices)
        return;
    lists->vertices.clear();
    lists->runs.clear();
    lists->wicks.clear();
    lists->bodies.clear();
    pool.push_back(std::move(lists));
}

std::vector<std::unique_ptr<GLBatch::Lists>>& GLBatch::Pool()
{
    thread_local std::vector<std::unique_ptr<Lists>> pool;
    return pool;
}

GLBatch::GLBatch()
    : m_lists(TakeLists())
    , m_vertices(m_lists->vertices)
    , m_runs(m_lists->runs)
    , m_owners(m_lists->owners)
    , m_wicks(m_lists->wicks)
    , m_bodies(m_lists->bodies)
{
}

GLBatch::~GLBatch()
{
    Flush();
    GiveBack(std::move(m_lists));
}

void GLBatch::PushRun(const Run& run)
{
    m_runs.push_back(run);
    m_owners.push_back({ m_keptOwner, m_keptCall, m_keptCall, m_keptOwner != 0, nullptr });
}

void GLBatch::GrewLastRun()
{
    RunOwner& last = m_owners.back();
    if (last.pure && m_keptOwner == last.owner && m_keptCall >= last.lastCall && m_keptCall <= last.lastCall + 1)
        last.lastCall = m_keptCall;
    else
        last.pure = false;
}

void GLBatch::KeptCall(uint64_t owner, uint32_t call)
{
    m_keptOwner = owner;
    m_keptCall = call;
}

bool GLBatch::KeptPicture(uint64_t owner, uint32_t from, uint32_t& to) const
{
    // Shapes are merged and converted differently under another blend
    // function, and then drawn with no layer.
    auto* gles = dynamic_cast<glesDisplay*>(CurrentDisplay);
    return gles && gles->SoftwareLayers() && UsualBlendFunction() && gles->PictureOf(owner, from, to) && to > from;
}

void GLBatch::Picture(uint64_t owner, uint32_t from, uint32_t to, const GLKeptCalls& calls)
{
    if (m_candle.pending || !m_wicks.empty() || !m_bodies.empty())
        CloseCandles();
    m_runs.push_back({ kPictureRun, 0, m_vertices.size(), 0 });
    m_owners.push_back({ owner, from, to - 1, true, &calls });
    // What follows starts afresh, as after the calls' own last shape.
    m_lastLastColumn = -1;
    m_lastFirstColumn = 0;
}

bool GLBatch::OwnedRuns(size_t first, size_t end, uint64_t& owner, uint32_t& from, uint32_t& to) const
{
    if (first >= end || end > m_owners.size())
        return false;
    const RunOwner& head = m_owners[first];
    if (!head.pure || head.owner == 0 || head.calls)
        return false;
    uint32_t next = head.firstCall;
    for (size_t r = first; r < end; ++r) {
        const RunOwner& o = m_owners[r];
        // Each run after the last one's calls (a call that spans two runs is
        // in both); calls between two runs drew nothing, as their shapes would
        // be in a run between them.
        if (!o.pure || o.owner != head.owner || o.calls || (r > first && o.firstCall + 1 < next))
            return false;
        next = o.lastCall + 1;
    }
    // No call before or after shares their first or last run.
    if (first > 0 && m_owners[first - 1].owner == head.owner && m_owners[first - 1].lastCall >= head.firstCall)
        return false;
    if (end < m_owners.size() && m_owners[end].owner == head.owner && m_owners[end].firstCall < next)
        return false;
    owner = head.owner;
    from = head.firstCall;
    to = next;
    return true;
}

GLBatch::Vertex* GLBatch::Append(uint32_t mode, float width, size_t count)
{
    if (m_candle.pending || !m_wicks.empty() || !m_bodies.empty())
        CloseCandles();
    if (m_runs.empty() || m_runs.back().mode != mode || (mode == GL_LINES && m_runs.back().width != width))
        PushRun({ mode, width, m_vertices.size(), 0 });
    else
        GrewLastRun();
    m_runs.back().count += count;
    m_vertices.resize(m_vertices.size() + count);
    return &m_vertices[m_vertices.size() - count];
}

GLBatch::Vertex* GLBatch::AppendStrip(uint32_t mode, float width, size_t count)
{
    if (m_candle.pending || !m_wicks.empty() || !m_bodies.empty())
        CloseCandles();
    PushRun({ mode, width, m_vertices.size(), 0 });
    m_runs.back().count += count;
    m_vertices.resize(m_vertices.size() + count);
    return &m_vertices[m_vertices.size() - count];
}

void GLBatch::Segment(float x1, float y1, float x2, float y2, float width, const GLColor& c)
{
    Vertex* v = Append(GL_LINES, width, 2);
    v[0] = { x1, y1, c.r, c.g, c.b, c.a };
    v[1] = { x2, y2, c.r, c.g, c.b, c.a };
}

void GLBatch::FillRect(float x, float y, float w, float h, const GLColor& c)
{
    // The strip (x, y), (x, y + h), (x + w, y), (x + w, y + h) as two triangles.
    Vertex* v = Append(GL_TRIANGLES, 0, 6);
    v[0] = { x, y, c.r, c.g, c.b, c.a };
    v[1] = { x, y + h, c.r, c.g, c.b, c.a };
    v[2] = { x + w, y, c.r, c.g, c.b, c.a };
    v[3] = v[1];
    v[4] = v[2];
    v[5] = { x + w, y + h, c.r, c.g, c.b, c.a };
}

void GLBatch::Triangles(const GLColoredList& vertices)
{
    const size_t n = vertices.size() / 3 * 3;
    if (n == 0)
        return;
    if (!UsualBlendFunction()) {
        const GLColoredList& merged = MergedTriangles(vertices);
        if (!merged.empty())
            Convert(merged.data(), merged.size(), Append(GL_TRIANGLES, 0, merged.size()));
        return;
    }
    // Kept merged and converted: a chart's candles and columns are its
    // longest lists, given again unchanged frame after frame.
    thread_local KeptResults<GLColoredVertex, Vertex> kept;
    const std::vector<Vertex>* found = kept.Find(vertices.data(), n);
    if (!found) {
        thread_local GLColoredList merged;
        MergeColumns(vertices.data(), n, merged);
        std::vector<Vertex>& out = kept.Keep(vertices.data(), n);
        out.resize(merged.size());
        Convert(merged.data(), merged.size(), out.data());
        found = &out;
    }
    if (!found->empty())
        std::copy(found->begin(), found->end(), Append(GL_TRIANGLES, 0, found->size()));
}

void GLBatch::Convert(const GLColoredVertex* from, size_t count, Vertex* to)
{
    ColourRun colour;
    for (size_t i = 0; i < count; ++i) {
        const GLColor& c = colour(from[i]);
        to[i] = { from[i].x, from[i].y, c.r, c.g, c.b, c.a };
    }
}

void GLBatch::TriangleStrip(const GLColoredVertex* vertices, int32_t count)
{
    if (!vertices || count < 3)
        return;
    if (count >= kStripOfItsOwn) {
        if (const GLColoredList* kept = ThinnedBand(vertices, size_t(count))) {
            vertices = kept->data();
            count = int32_t(kept->size());
        }
        Convert(vertices, size_t(count), AppendStrip(GL_TRIANGLE_STRIP, 0, size_t(count)));
        return;
    }
    Vertex* v = Append(GL_TRIANGLES, 0, size_t(count - 2) * 3);
    ColourRun colour;
    auto convert = [&colour](const GLColoredVertex& s) {
        const GLColor& c = colour(s);
        return Vertex { s.x, s.y, c.r, c.g, c.b, c.a };
    };
    // Each vertex converted once, then copied into its triangles.
    Vertex a = convert(vertices[0]), b = convert(vertices[1]);
    for (int32_t i = 2; i < count; ++i) {
        const Vertex c = convert(vertices[i]);
        *v++ = a;
        *v++ = b;
        *v++ = c;
        a = b;
        b = c;
    }
}

void GLBatch::Line(float x1, float y1, float x2, float y2, float width, const GLColor& c)
{
    // A loop of two points: there and back, so both ends are lit.
    Vertex* v = Append(GL_LINES, width, 4);
    v[0] = { x1, y1, c.r, c.g, c.b, c.a };
    v[1] = { x2, y2, c.r, c.g, c.b, c.a };
    v[2] = v[1];
    v[3] = v[0];
}

void GLBatch::Lines(const GLPointList& points, float width, const GLColor& c)
{
    const size_t n = points.size() / 2 * 2;
    if (n == 0)
        return;
    Vertex* v = Append(GL_LINES, width, n);
    for (size_t i = 0; i < n; ++i)
        v[i] = { points[i].x, points[i].y, c.r, c.g, c.b, c.a };
}

void GLBatch::LineStrip(const GLPointList& points, float width, const GLColor& c)
{
    if (points.size() < 2)
        return;
    if (points.size() >= size_t(kStripOfItsOwn)) {
        const GLPointList& kept = ThinnedStrip(points);
        Vertex* v = AppendStrip(GL_LINE_STRIP, width, kept.size());
        for (const GLPoint& p : kept)
            *v++ = { p.x, p.y, c.r, c.g, c.b, c.a };
        return;
    }
    // Each segment on its own: the strip shares a run with other lines.
    Vertex* v = Append(GL_LINES, width, (points.size() - 1) * 2);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        *v++ = { points[i].x, points[i].y, c.r, c.g, c.b, c.a };
        *v++ = { points[i + 1].x, points[i + 1].y, c.r, c.g, c.b, c.a };
    }
}

void GLBatch::ColoredLines(const GLColoredList& vertices, float width)
{
    const size_t n = vertices.size() / 2 * 2;
    if (n == 0)
        return;
    Convert(vertices.data(), n, Append(GL_LINES, width, n));
}

void GLBatch::Points(const GLPointList& points, float size, const GLColor& colour)
{
    // GL rounds a point's size to whole pixels and centres an odd square on
    // the pixel holding the point, an even one on the nearest pixel corner.
    const float side = std::max(1.0f, std::round(size));
    const bool odd = std::fmod(side, 2.0f) == 1;
    const float half = side / 2;
    for (const GLPoint& p : points) {
        // Window rows run up: the corner or pixel is found going up from the point.
        const float x = odd ? std::floor(p.x) + 0.5f : std::floor(p.x + 0.5f);
        const float y = odd ? std::ceil(p.y) - 0.5f : std::ceil(p.y - 0.5f);
        FillRect(x - half, y - half, side, side, colour);
    }
}

void GLBatch::DashedLine(int32_t n, float x1, float y1, float x2, float y2, float width, const GLColor& colour)
{
    if (n <= 0)
        return;
    float stepX = 0, stepY = 0;
    DashStep(n, x1, y1, x2, y2, stepX, stepY);
    for (int32_t i = 0; i < 2 * n; i += 2)
        Segment(x1 + stepX * float(i), y1 + stepY * float(i), x1 + stepX * float(i + 1), y1 + stepY * float(i + 1),
                width, colour);
}

void GLBatch::RectOutline(float x, float y, float w, float h, float width, const GLColor& colour)
{
    const GLPoint loop[5] = { { x, y }, { x, y + h }, { x + w, y + h }, { x + w, y }, { x, y } };
    for (int i = 0; i < 4; ++i)
        Segment(loop[i].x, loop[i].y, loop[i + 1].x, loop[i + 1].y, width, colour);
}

void GLBatch::Candle(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                     float top, float bottom, float dx, float dy, float height, const GLColor& flat)
{
    const CandleShape shape = ShapeCandle(box, xOffset, open, high, low, close, top, bottom, dx, dy, height);
    const float x = shape.x;
    if (shape.flat) {
        Line(x - bodyWidth / 2, shape.middle, x + bodyWidth / 2, shape.middle, 1, flat);
        return;
    }
    const GLColor colour = *shape.colour;
    PendingCandle c;
    c.pending = true;
    c.x = x;
    c.wickTop = shape.wickTop;
    c.wickBottom = shape.wickBottom;
    c.left = x - bodyWidth / 2;
    c.right = c.left + bodyWidth;
    c.bodyTop = shape.bodyTop;
    c.bodyBottom = shape.bodyTop + shape.bodyHeight;
    const int32_t wickColumn = int32_t(std::floor(x));
    c.firstColumn = std::min(FirstColumn(c.left), wickColumn);
    c.lastColumn = std::max(LastColumn(c.right), wickColumn);
    c.colour = colour;
    c.lastX = x;
    if (m_candle.pending && std::fabs(x - m_candle.lastX) < 1) {
        // Bars narrower than a pixel: each pixel column shows one candle,
        // the range of the bars whose wicks fall in it in the last one's colour.
        if (std::floor(x) == std::floor(m_candle.x)) {
            m_candle.wickTop = std::min(m_candle.wickTop, c.wickTop);
            m_candle.wickBottom = std::max(m_candle.wickBottom, c.wickBottom);
            m_candle.bodyTop = std::min(m_candle.bodyTop, c.bodyTop);
            m_candle.bodyBottom = std::max(m_candle.bodyBottom, c.bodyBottom);
            m_candle.colour = colour;
            m_candle.lastX = x;
            m_candle.SnapToColumn();
            return;
        }
        m_candle.SnapToColumn();
        c.SnapToColumn();
    }
    EmitCandle();
    // Wicks go before every body: a candle that lights a column of the one
    // before would be drawn under it, so the runs start again there.
    if (!m_bodies.empty() && c.firstColumn <= m_lastLastColumn && c.lastColumn >= m_lastFirstColumn)
        CloseCandles();
    m_candle = c;
}

void GLBatch::PendingCandle::SnapToColumn()
{
    const float column = std::floor(x);
    left = column;
    right = column + 1;
    x = column + 0.5f;
    firstColumn = lastColumn = int32_t(column);
}

void GLBatch::EmitCandle()
{
    if (!m_candle.pending)
        return;
    const PendingCandle& c = m_candle;
    const GLColor& k = c.colour;
    // The wick there and back, as GLDrawLine lights both ends.
    m_wicks.push_back({ c.x, c.wickTop, k.r, k.g, k.b, k.a });
    m_wicks.push_back({ c.x, c.wickBottom, k.r, k.g, k.b, k.a });
    m_wicks.push_back({ c.x, c.wickBottom, k.r, k.g, k.b, k.a });
    m_wicks.push_back({ c.x, c.wickTop, k.r, k.g, k.b, k.a });
    const Vertex a { c.left, c.bodyTop, k.r, k.g, k.b, k.a };
    const Vertex b { c.left, c.bodyBottom, k.r, k.g, k.b, k.a };
    const Vertex d { c.right, c.bodyTop, k.r, k.g, k.b, k.a };
    const Vertex e { c.right, c.bodyBottom, k.r, k.g, k.b, k.a };
    m_bodies.insert(m_bodies.end(), { a, b, d, b, d, e });
    m_lastFirstColumn = c.firstColumn;
    m_lastLastColumn = c.lastColumn;
    m_candle.pending = false;
}

void GLBatch::CloseCandles()
{
    EmitCandle();
    for (auto* list : { &m_wicks, &m_bodies }) {
        if (list->empty())
            continue;
        const bool wicks = list == &m_wicks;
        PushRun({ uint32_t(wicks ? GL_LINES : GL_TRIANGLES), wicks ? 1.0f : 0.0f, m_vertices.size(), list->size() });
        m_owners.back().pure = false;
        m_vertices.insert(m_vertices.end(), list->begin(), list->end());
        list->clear();
    }
    m_lastLastColumn = -1;
    m_lastFirstColumn = 0;
}

size_t GLBatch::Runs() const
{
    size_t n = m_runs.size();
    if (!m_wicks.empty() || m_candle.pending)
        ++n;
    if (!m_bodies.empty() || m_candle.pending)
        ++n;
    return n;
}

namespace {

// How drawing space maps onto window pixels (x right, y up) under the
// current GL state, and the window pixels drawing may light there.
struct WindowMap {
    float ax { 1 }, bx { 0 }, ay { 1 }, by { 0 };
    int32_t left { 0 }, bottom { 0 }, right { 0 }, top { 0 };
};

// False when the state draws in ways a layer does not (a turned or
// projected view, tests, smoothing, stipples, multisampling) or lights nothing.
bool ReadWindowMap(WindowMap& map)
{
    for (const GLenum cap : { GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_LINE_SMOOTH, GL_LINE_STIPPLE,
                              GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_COLOR_LOGIC_OP, GL_TEXTURE_2D })
        if (glIsEnabled(cap))
            return false;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0 && glIsEnabled(GL_MULTISAMPLE))
        return false;
    GLfloat modelview[16];
    GLfloat projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    float m[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelview[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    // x and y each scaled and moved on their own, w left at 1.
    if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[15] != 1)
        return false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    map.ax = m[0] * float(viewport[2]) / 2;
    map.bx = float(viewport[0]) + (m[12] + 1) * float(viewport[2]) / 2;
    map.ay = m[5] * float(viewport[3]) / 2;
    map.by = float(viewport[1]) + (m[13] + 1) * float(viewport[3]) / 2;
    if (!(map.ax > 0) || !(map.ay != 0) || !std::isfinite(map.bx) || !std::isfinite(map.by))
        return false;
    map.left = viewport[0];
    map.bottom = viewport[1];
    map.right = viewport[0] + viewport[2];
    map.top = viewport[1] + viewport[3];
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        map.left = std::max(map.left, box[0]);
        map.bottom = std::max(map.bottom, box[1]);
        map.right = std::min(map.right, box[0] + box[2]);
        map.top = std::min(map.top, box[1] + box[3]);
    }
    return map.right > map.left && map.top > map.bottom;
}

// A window coordinate on the grid of 1/256 pixel GL rasterisers snap
// vertices to: a corner the transform puts a hair off a pixel centre lands
// on it as GL's does, and lights the pixels GL's lights. Far coordinates
// stay as they are.
float OnSubpixelGrid(float v)
{
    // Rounded to the nearest 1/256 (ties to even, as lrint in the default
    // rounding mode) by adding and taking away 1.5 * 2^52, which leaves no
    // fraction in a double: no call into the maths library per vertex.
    constexpr double kRounder = 6755399441055744.0;
    return std::fabs(v) < 1e6f ? float((double(v * 256) + kRounder) - kRounder) / 256 : v;
}

// What one segment or triangle costs a software GL's drawing thread, and
// what a layer costs for each of its pixels and once, in nanoseconds.
constexpr double kShapeCost = 200;
constexpr double kLayerPixelCost = 0.2;
constexpr double kLayerCost = 30000;

} // namespace

bool GLBatch::LayerRun(const Run& run) const
{
    if (run.mode == kPictureRun || run.count == 0)
        return false;
    const Vertex* v = &m_vertices[run.first];
    const size_t n = run.count;
    if (run.mode == GL_LINE_STRIP) {
        if (run.width != 1 || n < 2)
            return false;
    } else if (run.mode == GL_TRIANGLE_STRIP) {
        if (n < 4 || n % 2 != 0)
            return false;
        for (size_t i = 0; i < n; i += 2)
            if (v[i].x != v[i + 1].x || (i > 0 && !(v[i].x > v[i - 2].x)))
                return false;
    } else if (run.mode == GL_TRIANGLES) {
        // Upright rectangles, each two triangles in a colour of its own.
        if (n % 6 != 0)
            return false;
        float box[4];
        for (size_t i = 0; i < n; i += 6)
            if (!UprightRect(v + i, box))
                return false;
        return true;
    } else {
        return false;
    }
    for (size_t i = 1; i < n; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a)
            return false;
    return true;
}

bool GLBatch::ChangedColumns(const std::vector<uint8_t>& kept, size_t mapSize, size_t from, size_t end, float ax,
                             float bx, int32_t left, int32_t right, int32_t& patchLeft, int32_t& patchRight) const
{
    // The kept key: the window mapping, the number of runs, the runs (their
    // vertices counted from the first's) and the vertices. Runs of the same
    // kinds in the same order are compared from both ends, as a series moved
    // at its end (or thinned anew there) keeps its other points where they were.
    const uint64_t runCount = end - from;
    uint64_t keptRunCount = 0;
    if (kept.size() < mapSize + sizeof keptRunCount)
        return false;
    std::memcpy(&keptRunCount, kept.data() + mapSize, sizeof keptRunCount);
    const size_t head = mapSize + sizeof keptRunCount + runCount * sizeof(Run);
    if (keptRunCount != runCount || kept.size() < head || (kept.size() - head) % sizeof(Vertex) != 0)
        return false;
    const uint8_t* keptRuns = kept.data() + mapSize + sizeof keptRunCount;
    const uint8_t* keptVertices = kept.data() + head;
    const size_t keptCount = (kept.size() - head) / sizeof(Vertex);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    auto reach = [&](float x) {
        x = OnSubpixelGrid(ax * x + bx);
        if (std::isfinite(x)) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
    };
    for (size_t r = 0; r < size_t(runCount); ++r) {
        Run was;
        std::memcpy(&was, keptRuns + r * sizeof(Run), sizeof was);
        const Run& run = m_runs[from + r];
        if (was.mode != run.mode || was.width != run.width || was.first > keptCount || was.count > keptCount - was.first)
            return false;
        const uint8_t* old = keptVertices + was.first * sizeof(Vertex);
        const Vertex* now = &m_vertices[run.first];
        const size_t both = std::min(was.count, run.count);
        size_t same = 0; // from the start
        while (same < both && std::memcmp(old + same * sizeof(Vertex), &now[same], sizeof(Vertex)) == 0)
            ++same;
        if (same == was.count && same == run.count)
            continue;
        size_t tail = 0; // from the end
        while (tail < both - same &&
               std::memcmp(old + (was.count - 1 - tail) * sizeof(Vertex), &now[run.count - 1 - tail], sizeof(Vertex)) == 0)
            ++tail;
        // The shapes a changed vertex is part of: a strip's segments on
        // either side, a band's triangles up to two pairs on, a list's
        // rectangles (six vertices each) whole. A strip or band takes its
        // colour from its first vertex: changed, all of it is.
        size_t first = same, wasEnd = was.count - tail, nowEnd = run.count - tail;
        if (run.mode == GL_TRIANGLES) {
            first -= first % 6;
            wasEnd = std::min(was.count, (wasEnd + 5) / 6 * 6);
            nowEnd = std::min(run.count, (nowEnd + 5) / 6 * 6);
        } else {
            const size_t around = run.mode == GL_LINE_STRIP ? 1 : 3;
            first = same == 0 ? 0 : first - std::min(first, around);
            wasEnd = same == 0 ? was.count : std::min(was.count, wasEnd + around);
            nowEnd = same == 0 ? run.count : std::min(run.count, nowEnd + around);
        }
        for (size_t i = first; i < wasEnd; ++i) {
            float x;
            std::memcpy(&x, old + i * sizeof(Vertex) + offsetof(Vertex, x), sizeof x);
            reach(x);
        }
        for (size_t i = first; i < nowEnd; ++i)
            reach(now[i].x);
    }
    // Whole cells from the layer's left, with a pixel of room for what a
    // line's ends light; nothing changed is one cell put on again.
    const int32_t cell = SoftwareLayer::kCellWidth;
    int32_t x0 = left, x1 = left;
    if (low <= high) {
        x0 = int32_t(std::max(float(left), std::floor(low) - 2));
        x1 = int32_t(std::min(float(right - 1), std::ceil(high) + 2));
    }
    patchLeft = left + (x0 - left) / cell * cell;
    patchRight = std::min(right, left + ((x1 - left) / cell + 1) * cell);
    // Worth it while it spares a third of the picture or more.
    return patchRight > patchLeft && (patchRight - patchLeft) * 3 <= (right - left) * 2;
}

bool GLBatch::DrawLayer(glesDisplay& display, size_t from, size_t end)
{
    WindowMap map;
    if (!ReadWindowMap(map))
        return false;
    const size_t base = m_runs[from].first;
    const size_t vertexEnd = m_runs[end - 1].first + m_runs[end - 1].count;
    // What the picture is drawn from: where it goes, the runs (their vertices
    // counted from the first run's) and every vertex. A picture of the same
    // is still on its texture when the chart is repainted unchanged.
    static_assert(sizeof(Run) == 2 * sizeof(uint32_t) + 2 * sizeof(size_t) && sizeof(Vertex) == 6 * sizeof(float) &&
                      sizeof(WindowMap) == 8 * sizeof(float),
                  "no padding: a key is compared byte for byte");
    thread_local std::vector<Run> runs;
    runs.assign(m_runs.begin() + std::ptrdiff_t(from), m_runs.begin() + std::ptrdiff_t(end));
    for (Run& run : runs)
        run.first -= base;
    const uint64_t runCount = runs.size();
    const glesDisplay::LayerKey key({ { &map, sizeof map },
                                      { &runCount, sizeof runCount },
                                      { runs.data(), runs.size() * sizeof(Run) },
                                      { &m_vertices[base], (vertexEnd - base) * sizeof(Vertex) } });
    // A kept picture goes out with what follows it: no driver start of its
    // own, as each start costs this thread a wake of every driver thread
    // and the driver a pass over its tiles, and nothing here keeps this
    // thread from drawing on.
    if (display.RedrawLayer(key))
        return true;
    // The runs' vertices in window pixels, once: for their bounds, then the picture.
    thread_local std::vector<float> xy;
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    size_t shapes = 0;
    xy.resize((vertexEnd - base) * 2);
    for (size_t r = from; r < end; ++r) {
        const Run& run = m_runs[r];
        shapes += run.mode == GL_TRIANGLES ? run.count / 3 : run.count - (run.mode == GL_LINE_STRIP ? 1 : 2);
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            const float x = OnSubpixelGrid(map.ax * m_vertices[i].x + map.bx);
            const float y = OnSubpixelGrid(map.ay * m_vertices[i].y + map.by);
            xy[(i - base) * 2] = x;
            xy[(i - base) * 2 + 1] = y;
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // A pixel of room on each side for the pixels a line's ends light.
    const int32_t left = int32_t(std::max(float(map.left), std::floor(minX) - 1));
    const int32_t right = int32_t(std::min(float(map.right), std::ceil(maxX) + 1));
    const int32_t bottom = int32_t(std::max(float(map.bottom), std::floor(minY) - 1));
    const int32_t top = int32_t(std::min(float(map.top), std::ceil(maxY) + 1));
    if (!(minX <= maxX) || right <= left || top <= bottom)
        return true; // nothing of it shows
    const double pixels = double(right - left) * double(top - bottom);
    if (double(shapes) * kShapeCost < pixels * kLayerPixelCost + kLayerCost)
        return false;
    // Which strips and bands run left to right (a chart's series): a stripe
    // of the layer then looks only at their points near its columns.
    thread_local std::vector<uint8_t> ordered;
    ordered.assign(end - from, 0);
    for (size_t r = from; r < end; ++r) {
        const Run& run = m_runs[r];
        if (run.mode != GL_TRIANGLES)
            ordered[r - from] = SoftwareLayer::Ordered(&xy[(run.first - base) * 2], 2, run.count);
    }
    thread_local SoftwareLayer layer;
    // This thread's lists: a worker's own thread-locals are not these.
    const float* const window = xy.data();
    const uint8_t* const inOrder = ordered.data();
    auto draw = [&](SoftwareLayer& stripe) {
        for (size_t r = from; r < end; ++r) {
            const Run& run = m_runs[r];
            const Vertex* v = &m_vertices[run.first];
            const float* points = window + (run.first - base) * 2;
            const float rgba[4] = { v[0].r, v[0].g, v[0].b, v[0].a };
            if (run.mode == GL_LINE_STRIP) {
                stripe.LineStrip(points, 2, run.count, rgba, inOrder[r - from] != 0);
            } else if (run.mode == GL_TRIANGLE_STRIP) {
                stripe.Band(points, 2, run.count, rgba, inOrder[r - from] != 0);
            } else {
                for (size_t i = 0; i < run.count; i += 6) {
                    const float* p = points + i * 2;
                    const float colour[4] = { v[i].r, v[i].g, v[i].b, v[i].a };
                    stripe.Rect(std::min({ p[0], p[2], p[4] }), std::min({ p[1], p[3], p[5] }),
                                std::max({ p[0], p[2], p[4] }), std::max({ p[1], p[3], p[5] }), colour);
                }
            }
        }
    };
    // A kept picture of the same place that differs over a few columns (a
    // quote moved the last bar) has only those drawn anew.
    int32_t patchLeft = 0, patchRight = 0;
    const std::vector<uint8_t>* kept = display.KeptLayerAt(left, bottom, right - left, top - bottom, &map, sizeof map);
    if (kept && ChangedColumns(*kept, sizeof map, from, end, map.ax, map.bx, left, right, patchLeft, patchRight)) {
        GLStartDriver();
        layer.Draw(patchLeft, bottom, patchRight - patchLeft, top - bottom, shapes, draw);
        if (display.PatchLayer(layer, key)) {
            GLStartDriver();
            return true;
        }
    }
    // No texture for it (larger than GL takes, or none to be had): sent as
    // it is.
    if (!display.BeginLayer(right - left, top - bottom))
        return false;
    // The fill below keeps this thread busy for a while: the driver's
    // threads start on what is drawn before it.
    GLStartDriver();
    layer.Draw(left, bottom, right - left, top - bottom, shapes, draw,
               [&](int32_t first, int32_t last) { display.UploadLayer(layer, first, last); });
    display.DrawLayer(layer, (float(left) - map.bx) / map.ax, (float(top) - map.by) / map.ay,
                      (float(right) - map.bx) / map.ax, (float(bottom) - map.by) / map.ay, &key);
    // However few its quads, its pixels are a good deal of work for the
    // driver's threads: they start on it at once.
    GLStartDriver();
    return true;
}

void GLBatch::Flush()
{
    CloseCandles();
    if (m_runs.empty())
        return;
    auto* gles = dynamic_cast<glesDisplay*>(CurrentDisplay);
    // A small batch (a row's candle, a few grid lines) goes with the
    // display's own held shapes, so that the rows of a list share their
    // calls: its triangles and lines light the same pixels there, in the
    // same order against everything else. Too few shapes for a software
    // layer ever to be worth it; a line strip and what follows it are drawn
    // as they are, after the display's.
    size_t held = 0;
    if (gles && m_vertices.size() <= kHeldBatch) {
        while (held < m_runs.size() && m_runs[held].mode != kPictureRun &&
               gles->HoldColored(&m_vertices[m_runs[held].first].x, int32_t(m_runs[held].count), m_runs[held].mode,
                                 m_runs[held].width))
            ++held;
    }
    if (held == m_runs.size()) {
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        m_runs.clear();
        m_owners.clear();
        m_vertices.clear();
        return;
    }
    if (held > 0) {
        m_runs.erase(m_runs.begin(), m_runs.begin() + std::ptrdiff_t(held));
        m_owners.erase(m_owners.begin(), m_owners.begin() + std::ptrdiff_t(held));
    }
    Untextured();
    // The colour and blending stay as they were: the display's own
    // primitives draw in the colour it set last.
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The batch's vertices as GL's arrays (none when the batch is only kept pictures).
    auto pointAtVertices = [this] {
        if (m_vertices.empty())
            return;
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &m_vertices[0].x);
        glColorPointer(4, GL_FLOAT, sizeof(Vertex), &m_vertices[0].r);
    };
    pointAtVertices();
    float width = -1;
    // A long run whose every vertex is opaque lights the same pixels with
    // blending off, and a software rasteriser then writes them without
    // reading the frame back: a chart's long strips are most of its frame.
    // Short runs stay blended: on llvmpipe each switch between two draws
    // costs more than blending a few shapes.
    // Only under the usual blend function: an added colour is no opaque one.
    const bool usual = UsualBlendFunction();
    int blending = -1;
    const bool layers = usual && gles && gles->SoftwareLayers();
    // Runs a layer was weighed for and not worth drawing: drawn as they are.
    size_t plainUntil = 0;
    for (size_t i = 0; i < m_runs.size();) {
        if (layers && i >= plainUntil) {
            size_t end = i;
            while (end < m_runs.size() && LayerRun(m_runs[end]))
                ++end;
            plainUntil = end;
            // A picture of exactly a maker's kept calls is tagged with them.
            uint64_t owner = 0;
            uint32_t from = 0, to = 0;
            if (end > i && OwnedRuns(i, end, owner, from, to))
                gles->TagNextLayer(owner, from, to);
            const bool drawn = end > i && DrawLayer(*gles, i, end);
            gles->TagNextLayer(0, 0, 0);
            if (drawn) {
                i = end;
                // The layer left its own arrays and blending behind.
                glEnableClientState(GL_COLOR_ARRAY);
                pointAtVertices();
                blending = -1;
                continue;
            }
        }
        const Run& run = m_runs[i++];
        if (run.mode == kPictureRun) {
            DrawPicture(m_owners[i - 1], layers);
            // The picture (or its calls, drawn) left arrays, blending and line width of their own.
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            pointAtVertices();
            blending = -1;
            width = -1;
            continue;
        }
        if ((run.mode == GL_LINES || run.mode == GL_LINE_STRIP) && run.width != width) {
            width = run.width;
            glLineWidth(width);
        }
        const auto first = m_vertices.begin() + std::ptrdiff_t(run.first);
        const bool opaque = usual && run.count >= kUnblendedRun &&
                            std::all_of(first, first + std::ptrdiff_t(run.count),
                                        [](const Vertex& v) { return v.a >= 1; });
        const int blends = opaque ? 0 : 1;
        if (blends != blending) {
            blending = blends;
            if (blends)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        DrawArraysInFrame(run.mode, int32_t(run.first), int32_t(run.count));
        GLDrawn(int32_t(run.count));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(current[0], current[1], current[2], current[3]);
    if (blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (width != 1 && width >= 0)
        glLineWidth(1);
    m_runs.clear();
    m_owners.clear();
    m_vertices.clear();
}

uint64_t GLKeptCalls::NewOwner()
{
    // One count for every kind of maker: the display finds pictures by it.
    static uint64_t last = 0;
    return ++last;
}

void GLKeptCalls::MakeCalls(GLBatch& batch, uint32_t from, uint32_t to) const
{
    const uint64_t owner = Owner();
    for (uint32_t i = from; i < to && i < CallCount(); ++i) {
        batch.KeptCall(owner, i);
        MakeCall(batch, i);
    }
    batch.KeptCall(0, 0);
}

void GLKeptCalls::Replay(GLBatch& batch, uint32_t from, uint32_t to) const
{
    const uint64_t owner = Owner();
    to = std::min(to, CallCount());
    for (uint32_t i = from; i < to;) {
        uint32_t end = 0;
        if (batch.KeptPicture(owner, i, end) && end <= to) {
            batch.Picture(owner, i, end, *this);
            i = end;
            continue;
        }
        batch.KeptCall(owner, i);
        MakeCall(batch, i);
        ++i;
    }
    batch.KeptCall(0, 0);
}

void GLBatch::DrawPicture(const RunOwner& picture, bool layers)
{
    auto* gles = dynamic_cast<glesDisplay*>(CurrentDisplay);
    WindowMap map;
    if (layers && gles && ReadWindowMap(map) &&
        gles->RedrawPictureOf(picture.owner, picture.firstCall, picture.lastCall + 1, &map, sizeof map))
        return;
    // Let go since (or drawn to another place): the calls are made again
    // and drawn as they would have been, their picture kept anew.
    if (!picture.calls)
        return;
    GLBatch again;
    picture.calls->MakeCalls(again, picture.firstCall, picture.lastCall + 1);
    again.Flush();
}
