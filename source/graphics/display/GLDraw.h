#pragma once

#include <cstdint>
#include <vector>

class VCBitmap;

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
extern const GLColor CandleFalling; // (49, 169, 59)
extern const GLColor CandleUnchanged; // white

void GLSetColor(const GLColor& color);
void GLDrawLine(float x1, float y1, float x2, float y2, float width);
void GLDrawLines(const GLPointList& points, float width);
void GLDrawLineStrip(const GLPointList& points, float width);
void GLDrawPolyline(const GLPointList& points, float width);
void GLDrawPoints(const GLPointList& points, float width);
// n dashes from (x1, y1) towards (x2, y2), each followed by an equal gap.
void GLDrawDashedLine(int32_t n, float x1, float y1, float x2, float y2, float width);
void GLDrawRectOutline(float x, float y, float w, float h, float width);
void GLFillRect(float x, float y, float w, float h);
void GLDrawColoredLines(const GLColoredList& vertices, float width);
void GLDrawColoredTriangles(const GLColoredList& vertices);
void GLDrawColoredVertices(const GLColoredVertex* vertices, int32_t count, uint32_t mode);
// One K-line candle. Prices from top to bottom map onto `height` pixels (the
// box's height when negative); x = box left + dx + xOffset, y0 = box top + dy.
void GLDrawCandlestick(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                       float top, float bottom, float dx, float dy, float spare, float height);
// A triangle fan over `points` in the unit square, cut from `glyph`'s
// texture; any number of points.
void GLDrawTexturedFan(VCBitmap* glyph, const GLBox& box, float x, float y, const GLPointList& points,
                       const GLColor& tint);
