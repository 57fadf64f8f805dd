#include "graphics/display/GLDraw.h"

#include "graphics/display/GLHeaders.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/glesSurface.h"

#include <algorithm>
#include <cmath>

const GLColor CandleRising { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const GLColor CandleFalling { 49 / 255.0f, 169 / 255.0f, 59 / 255.0f, 1 };
const GLColor CandleUnchanged { 1, 1, 1, 1 };

namespace {

void Untextured()
{
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
}

void DrawPointArray(const GLPoint* points, int32_t count, GLenum mode)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(GLPoint), points);
    glDrawArrays(mode, 0, count);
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
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(GLColoredVertex), &vertices->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GLColoredVertex), &vertices->r);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

} // namespace

static_assert(sizeof(GLPoint) == 8, "point lists are packed float pairs");
static_assert(sizeof(GLColoredVertex) == 12, "coloured vertices are 12 bytes");

void GLSetColor(const GLColor& c)
{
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
    DrawWithWidth(points, width, GL_LINE_STRIP);
}

void GLDrawPolyline(const GLPointList& points, float width)
{
    glLineWidth(width);
    Untextured();
    DrawPointArray(points.data(), int32_t(points.size()), GL_LINE_STRIP);
}

void GLDrawPoints(const GLPointList& points, float width)
{
    DrawWithWidth(points, width, GL_POINTS);
}

void GLDrawDashedLine(int32_t n, float x1, float y1, float x2, float y2, float width)
{
    if (n <= 0)
        return;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float direction = std::atan2(dy, dx);
    const float piece = std::sqrt(dx * dx + dy * dy) / float(2 * n);
    const float stepX = std::cos(direction) * piece;
    const float stepY = std::sin(direction) * piece;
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
    if (vertices.empty())
        return;
    Untextured();
    DrawColored(vertices.data(), int32_t(vertices.size()), GL_TRIANGLES);
}

void GLDrawColoredVertices(const GLColoredVertex* vertices, int32_t count, uint32_t mode)
{
    if (!vertices || count <= 0)
        return;
    glDisable(GL_TEXTURE_2D);
    DrawColored(vertices, count, mode);
}

void GLDrawCandlestick(const GLBox& box, float xOffset, float bodyWidth, float open, float high, float low, float close,
                       float top, float bottom, float dx, float dy, float, float height)
{
    const float h = height < 0 ? box.height : height;
    const float range = top - bottom;
    if (open <= 0)
        open = low;
    else
        close = std::min(std::max(close, low), high);
    const float x = box.left + dx + xOffset;
    const float y0 = box.top + dy;
    if (range <= 0) {
        const float ym = y0 + h / 2;
        GLDrawLine(x - bodyWidth / 2, ym, x + bodyWidth / 2, ym, 1);
        return;
    }
    auto map = [&](float price) { return (top - price) * h / range; };
    float bodyTop = open;
    float bodyBottom = open;
    const GLColor* colour = &CandleUnchanged;
    if (close > open) {
        colour = &CandleRising;
        bodyTop = close;
    } else if (open > close) {
        colour = &CandleFalling;
        bodyBottom = close;
    }
    GLSetColor(*colour);
    GLDrawLine(x, y0 + map(high), x, y0 + map(low), 1);
    const float bodyHeight = map(bodyBottom) - map(bodyTop);
    // An unchanged candle still shows a one-pixel bar.
    GLFillRect(x - bodyWidth / 2, y0 + map(bodyTop), bodyWidth, std::max(1.0f, bodyHeight));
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
    glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(points.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    // The coordinate array points into the caller's list: leaving it enabled
    // would let a later draw read it after the list is gone.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
