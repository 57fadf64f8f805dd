#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class VCBitmap;
class glesDisplay;

// Chart drawing primitives: free functions that draw straight with
// fixed-function GL inside a frame of CurrentDisplay, in its drawing space
// (pixels from the viewport's top-left, y down). Unlike the display's own
// primitives they apply no rotation or scale, and they set only the GL state
// each needs: colour and blending persist from GLSetColor across calls.

struct GLPoint {
    float x { 0 };
    float y { 0 };
};
using GLPointList = std::vector<GLPoint>;

// 12 bytes: position, then red, green, blue, alpha.
struct GLColoredVertex {
    float x { 0 };
    float y { 0 };
    uint8_t r { 0 };
    uint8_t g { 0 };
    uint8_t b { 0 };
    uint8_t a { 0 };
};
using GLColoredList = std::vector<GLColoredVertex>;

// Channels in 0..1.
struct GLColor {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };
};

// The geometry of the control a candle or fan is drawn for (its Left, Top,
// Width and Height in drawing space). The controls pass their own.
struct GLBox {
    float left { 0 };
    float top { 0 };
    float width { 0 };
    float height { 0 };
};

extern const GLColor CandleRising; // (225, 59, 59)
extern const GLColor CandleFalling; // (49, 169, 49)
extern const GLColor CandleUnchanged; // white

void GLSetColor(const GLColor& color);
void GLDrawLine(float x1, float y1, float x2, float y2, float width);
void GLDrawLines(const GLPointList& points, float width);
// A long strip leaves out the points that lie within half a row of
// the segment drawn past them (a series over more bars than pixel columns).
void GLDrawLineStrip(const GLPointList& points, float width);
// Called after each draw call with its vertex count (and, where known, about
// how many pixels it covers): once enough has piled up since the last time,
// the driver is told to start on it (glFlush). A software driver then fills
// pixels on its own threads while the rest of the frame is still being drawn
// instead of only at the frame's end; a GPU driver gets its commands a little
// sooner. While the driver is still drawing what it was last started on, it
// is not started again: the new work waits for the next time, the frame's
// end at the latest. GL thread only.
void GLDrawn(int32_t vertices, double pixels = 0);
// Tells the driver to start on whatever was drawn since it last started,
// however little, unless it is still drawing what it got then: called
// before this thread spends a while without drawing (filling a picture in
// memory), so that work and the driver's overlap. GL thread only.
void GLStartDriver();
// How many times the driver has been started (GL thread only).
int64_t GLDriverStarts();
void GLDrawPolyline(const GLPointList& points, float width);
void GLDrawPoints(const GLPointList& points, float width);
// n dashes from (x1, y1) towards (x2, y2), each followed by an equal gap.
void GLDrawDashedLine(int32_t n, float x1, float y1, float x2, float y2, float width);
void GLDrawRectOutline(float x, float y, float w, float h, float width);
void GLFillRect(float x, float y, float w, float h);
void GLDrawColoredLines(const GLColoredList& vertices, float width);
// Columns (rectangles as two triangles) a pixel wide or narrower that
// follow one another in one pixel column merge where the picture stays the same.
void GLDrawColoredTriangles(const GLColoredList& vertices);
// A long triangle strip that is a band of one colour (pairs of points at
// one x on its two edges, going right) is thinned on both edges as
// GLDrawLineStrip thins a strip.
void GLDrawColoredVertices(const GLColoredVertex* vertices, int32_t count, uint32_t mode);
// One K-line candle. Prices from top to bottom map onto `height` pixels (the
// box's height when negative); x = box left + dx + xOffset, y0 = box top + dy.
void GLDrawCandlestick(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                       float top, float bottom, float dx, float dy, float spare, float height);

class GLBatch;

// A maker of shapes kept between frames, each call it makes on a batch
// numbered under a number of its own (its owner, renewed whenever its calls
// change), which can make its calls again on demand.
class GLKeptCalls {
public:
    virtual ~GLKeptCalls() = default;
    // Makes its calls [from, to) on `batch`, each noted as its own.
    void MakeCalls(GLBatch& batch, uint32_t from, uint32_t to) const;
    // The same, where the display keeps the picture some of them made last
    // time putting that on in their place.
    void Replay(GLBatch& batch, uint32_t from, uint32_t to) const;

protected:
    // A number no maker has had (GL thread).
    static uint64_t NewOwner();
    virtual uint64_t Owner() const = 0;
    virtual uint32_t CallCount() const = 0;
    virtual void MakeCall(GLBatch& batch, uint32_t call) const = 0;
};

// Coloured triangles and lines collected in drawing order and drawn with
// one glDrawArrays per run: shapes added one after another of the same kind
// (triangles, or lines of one width) share a run, so a chart's shapes of one
// layer cost one call. Short strips and loops are cut into separate
// triangles and segments, which light the same pixels; a long strip is a
// run of its own, drawn as a strip: one call more, but a third (triangles)
// or half (lines) of the vertices for GL to take. Candles added one after another
// share two runs, the wicks and then the bodies (a wick and its own body
// share one colour). Bars narrower than a pixel (wicks less than a pixel
// apart) are merged: each pixel column shows one candle filling it, the
// union of the ranges of the bars whose wicks fall in it, in the last
// one's colour.
//
// Nothing is drawn until Flush, which the destructor calls; flush before
// anything else is drawn where the order against it matters. Main thread,
// inside a frame of CurrentDisplay.
//
// A batch borrows its lists from a small pool of the thread's and gives
// them back emptied, their room kept: the painters make a batch or two per
// pane every frame, and the next frame's batches reuse the room of this
// one's instead of growing new lists. Batches may nest; each has its own.
class GLBatch {
public:
    GLBatch();
    ~GLBatch();
    GLBatch(const GLBatch&) = delete;
    GLBatch& operator=(const GLBatch&) = delete;

    void FillRect(float x, float y, float w, float h, const GLColor& colour);
    // As GLDrawColoredTriangles: narrow columns in one pixel column merge.
    void Triangles(const GLColoredList& vertices);
    // A long band is thinned as GLDrawColoredVertices thins it.
    void TriangleStrip(const GLColoredVertex* vertices, int32_t count);
    // Both ends lit, as GLDrawLine draws it.
    void Line(float x1, float y1, float x2, float y2, float width, const GLColor& colour);
    void Lines(const GLPointList& points, float width, const GLColor& colour);
    // A long strip is thinned as GLDrawLineStrip thins it.
    void LineStrip(const GLPointList& points, float width, const GLColor& colour);
    void ColoredLines(const GLColoredList& vertices, float width);
    // As GLDrawPoints: a square of `size` whole pixels at each point, placed
    // as GL places a point that size in drawing space (y down).
    void Points(const GLPointList& points, float size, const GLColor& colour);
    void DashedLine(int32_t n, float x1, float y1, float x2, float y2, float width, const GLColor& colour);
    void RectOutline(float x, float y, float w, float h, float width, const GLColor& colour);
    // As GLDrawCandlestick; a flat range draws the middle line in `flat`.
    void Candle(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                float top, float bottom, float dx, float dy, float height, const GLColor& flat = CandleUnchanged);

    // The calls that follow are call `call` of the kept shapes of `owner`
    // (a number no other shapes have; 0: of none). A software layer drawn
    // of exactly an owner's calls [from, to) is tagged with them, and while
    // the display keeps it a frame of the same calls puts it on in their
    // place: KeptPicture gives `to` of such a picture whose calls begin at
    // `from`, and Picture puts it in the batch, in order. Should it be gone
    // at Flush, `calls` makes those calls again there.
    void KeptCall(uint64_t owner, uint32_t call);
    bool KeptPicture(uint64_t owner, uint32_t from, uint32_t& to) const;
    void Picture(uint64_t owner, uint32_t from, uint32_t to, const GLKeptCalls& calls);

    // Draws what was collected (after the display's own pending drawing) and empties the batch.
    void Flush();
    bool Empty() const { return m_runs.empty() && m_wicks.empty() && m_bodies.empty() && !m_candle.pending; }
    // Draw calls the next Flush makes.
    size_t Runs() const;

private:
    struct Vertex {
        // Left unset: room appended for vertices is written at once.
        Vertex() { }
        Vertex(float x_, float y_, float r_, float g_, float b_, float a_) : x(x_), y(y_), r(r_), g(g_), b(b_), a(a_) { }
        float x, y, r, g, b, a;
    };
    struct Run {
        uint32_t mode;
        float width;
        size_t first;
        size_t count;
    };
    // Whose kept calls made a run: `owner`'s calls [firstCall, lastCall],
    // and nothing else when `pure`. A picture's run (no vertices) has
    // `calls` to make its calls again.
    struct RunOwner {
        uint64_t owner { 0 };
        uint32_t firstCall { 0 };
        uint32_t lastCall { 0 };
        bool pure { false };
        const GLKeptCalls* calls { nullptr };
    };
    // The lists of one batch, kept between batches.
    struct Lists {
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
        std::vector<RunOwner> owners; // one for each run
        // The candles since the last other shape: wicks (lines) and bodies.
        std::vector<Vertex> wicks;
        std::vector<Vertex> bodies;
    };
    // Lists from the thread's pool (new ones when it is empty), and back.
    static std::unique_ptr<Lists> TakeLists();
    static void GiveBack(std::unique_ptr<Lists> lists);
    static std::vector<std::unique_ptr<Lists>>& Pool();

    // A candle waiting for its neighbour, in pixels: body [left, right) x
    // [bodyTop, bodyBottom), wick at x from wickTop to wickBottom, lighting
    // the pixel columns firstColumn..lastColumn; lastX is the wick of the
    // last bar merged into it.
    struct PendingCandle {
        // Body and wick fill exactly the pixel column of the wick.
        void SnapToColumn();

        bool pending { false };
        float left { 0 }, right { 0 }, x { 0 }, wickTop { 0 }, wickBottom { 0 }, bodyTop { 0 }, bodyBottom { 0 };
        float lastX { 0 };
        int32_t firstColumn { 0 }, lastColumn { 0 };
        GLColor colour;
    };

    // A new run, with whose calls make it.
    void PushRun(const Run& run);
    // Notes that the call going on added to the last run.
    void GrewLastRun();
    // The owner and calls [from, to) whose runs are exactly [first, end), if any.
    bool OwnedRuns(size_t first, size_t end, uint64_t& owner, uint32_t& from, uint32_t& to) const;
    // Puts a picture's run on (or has its calls made again and drawn).
    void DrawPicture(const RunOwner& picture, bool layers);
    Vertex* Append(uint32_t mode, float width, size_t count);
    // Coloured vertices into batch vertices.
    static void Convert(const GLColoredVertex* from, size_t count, Vertex* to);
    // Room for a strip drawn as one (a run of its own).
    Vertex* AppendStrip(uint32_t mode, float width, size_t count);
    void Segment(float x1, float y1, float x2, float y2, float width, const GLColor& c);
    // Moves the pending candle into the candle lists.
    void EmitCandle();
    // Ends a run of candles: its wicks and bodies become two runs.
    void CloseCandles();
    // Whether a run can be drawn in a software layer: a strip a pixel wide
    // or a band (pairs of one x, going right) in one colour, or upright
    // rectangles.
    bool LayerRun(const Run& run) const;
    // Draws the runs [from, end) through a software layer, in order; false
    // (nothing drawn) when the GL state or their cost says to send them as
    // they are.
    bool DrawLayer(glesDisplay& display, size_t from, size_t end);
    // The columns [patchLeft, patchRight) of the layer [left, right) in
    // which runs [from, end) differ from those of a kept picture's key
    // (`mapSize` bytes of window mapping, then runs and vertices), in whole
    // cells; false when they differ in kind or over much of the picture.
    bool ChangedColumns(const std::vector<uint8_t>& kept, size_t mapSize, size_t from, size_t end, float ax, float bx,
                        int32_t left, int32_t right, int32_t& patchLeft, int32_t& patchRight) const;

    std::unique_ptr<Lists> m_lists;
    std::vector<Vertex>& m_vertices;
    std::vector<Run>& m_runs;
    std::vector<RunOwner>& m_owners;
    // The kept call going on (KeptCall).
    uint64_t m_keptOwner { 0 };
    uint32_t m_keptCall { 0 };
    PendingCandle m_candle;
    std::vector<Vertex>& m_wicks;
    std::vector<Vertex>& m_bodies;
    int32_t m_lastFirstColumn { 0 };
    int32_t m_lastLastColumn { -1 };
};

// A triangle fan over `points` in the unit square, cut from `glyph`'s
// texture; any number of points.
void GLDrawTexturedFan(VCBitmap* glyph, const GLBox& box, float x, float y, const GLPointList& points,
                       const GLColor& tint);
