#pragma once
// The one-call floor of a frame: the time to draw the frame's own geometry
// again with as few draw calls as its pixels allow. A frame is drawn once
// more with every glDrawArrays recorded (its vertices copied from the bound
// client arrays, in window pixels, with their colours and texture
// coordinates), then the copy is drawn with one call for each state a
// single call cannot share: untextured opaque (unblended: it lights the same
// pixels), untextured translucent, lines of each width, and each texture
// bound once (the text atlas, a kept picture) with its blend and texture
// functions, so a picture drawn 1:1 keeps the software rasteriser's fast
// path the frame has. The states go in the order the frame first drew in
// them. Strips, fans and loops become triangles and line pairs; primitives
// are cut to the viewport and scissor box the frame drew them in (those
// wholly outside left out), as the frame lit no pixel beyond it. Each timed
// floor clears the frame and ends with glFinish, as a timed frame does, and
// is timed by turns with the frame itself: on a loaded machine the two then
// share the same minute.
//
// A program that records must route glDrawArrays through
// OneCallFloorRecord (the screens' benchmarks wrap it through the linker).
#include "graphics/display/GLHeaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

struct OneCallFloor {
    double ms { 0 };           // median time of one floor, clear to glFinish
    double frameMs { 0 };      // median time of the frame, timed by turns with the floor
    int64_t vertices { 0 };    // vertices the floor draws
    int calls { 0 };           // its draw calls: one per state
    int64_t frameCalls { 0 };  // the recorded frame's draw calls
    int64_t unreadCalls { 0 }; // of those, calls whose vertices were not in client memory
    // The share of pixels the floor leaves as the frame did (within a step
    // or two of each channel): near 1 when it drew the frame's own geometry;
    // less where text or shapes overlap in another order than the frame's.
    double samePixels { 0 };
};

namespace one_call_floor {

struct Vertex {
    float x, y, s, t, r, g, b, a;
};

// A state the floor draws in one call.
struct Kind {
    bool textured { false };
    GLuint texture { 0 };
    GLint textureMode { GL_MODULATE };
    bool lines { false };
    bool blended { false };
    GLint blendSource { GL_SRC_ALPHA };
    GLint blendDestination { GL_ONE_MINUS_SRC_ALPHA };
    float width { 1 };
    bool operator<(const Kind& o) const
    {
        return std::tie(textured, texture, textureMode, lines, blended, blendSource, blendDestination, width) <
               std::tie(o.textured, o.texture, o.textureMode, o.lines, o.blended, o.blendSource,
                        o.blendDestination, o.width);
    }
};

struct Recording {
    bool on { false };
    // Each state's vertices, the states in the order the frame first drew
    // in them (which keeps most of its painter's order).
    std::vector<std::pair<Kind, std::vector<Vertex>>> kinds;
    std::map<Kind, size_t> kindIndex;
    int64_t calls { 0 };
    int64_t unread { 0 };

    std::vector<Vertex>& Of(const Kind& kind)
    {
        const auto [at, added] = kindIndex.emplace(kind, kinds.size());
        if (added)
            kinds.push_back({ kind, {} });
        return kinds[at->second].second;
    }
};

inline Recording& TheRecording()
{
    static Recording recording;
    return recording;
}

// Reads `size` components of `type` at `p` into `out` (missing ones as
// `fill`); false for a type the display never submits.
inline bool ReadComponents(const uint8_t* p, GLint size, GLenum type, float* out, int wanted, float fill)
{
    for (int i = 0; i < wanted; ++i) {
        if (i >= size) {
            out[i] = fill;
            continue;
        }
        switch (type) {
        case GL_FLOAT:
            out[i] = reinterpret_cast<const float*>(p)[i];
            break;
        case GL_UNSIGNED_BYTE:
            out[i] = float(p[i]) / 255.0f;
            break;
        case GL_SHORT:
            out[i] = float(reinterpret_cast<const int16_t*>(p)[i]);
            break;
        case GL_INT:
            out[i] = float(reinterpret_cast<const int32_t*>(p)[i]);
            break;
        case GL_DOUBLE:
            out[i] = float(reinterpret_cast<const double*>(p)[i]);
            break;
        default:
            return false;
        }
    }
    return true;
}

inline int ComponentBytes(GLenum type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
        return 2;
    case GL_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

// A client array as glGet reports it; `data` null when it is off or in a
// buffer object.
struct ClientArray {
    const uint8_t* data { nullptr };
    GLint size { 0 };
    GLenum type { GL_FLOAT };
    GLsizei stride { 0 };
    bool inBuffer { false };

    const uint8_t* At(GLint i) const { return data + ptrdiff_t(i) * stride; }
};

inline ClientArray ReadArray(GLenum array, GLenum pointer, GLenum size, GLenum type, GLenum stride, GLenum buffer)
{
    ClientArray a;
    if (!glIsEnabled(array))
        return a;
    GLint value = 0;
    glGetIntegerv(buffer, &value);
    if (value != 0) {
        a.inBuffer = true;
        return a;
    }
    GLvoid* p = nullptr;
    glGetPointerv(pointer, &p);
    glGetIntegerv(size, &a.size);
    glGetIntegerv(type, &value);
    a.type = GLenum(value);
    glGetIntegerv(stride, &value);
    a.stride = value ? value : a.size * ComponentBytes(a.type);
    a.data = static_cast<const uint8_t*>(p);
    return a;
}

inline Vertex Between(const Vertex& a, const Vertex& b, float t)
{
    auto at = [t](float u, float v) { return u + (v - u) * t; };
    return { at(a.x, b.x), at(a.y, b.y), at(a.s, b.s), at(a.t, b.t),
             at(a.r, b.r), at(a.g, b.g), at(a.b, b.b), at(a.a, b.a) };
}

// Cuts a polygon (or, with `line`, a segment) to the box, one side at a
// time; empty when nothing of it is inside.
inline void ClipToBox(std::vector<Vertex>& shape, bool line, float left, float bottom, float right, float top)
{
    std::vector<Vertex> kept;
    for (int side = 0; side < 4 && !shape.empty(); ++side) {
        const float bound = side == 0 ? left : side == 1 ? right : side == 2 ? bottom : top;
        // How far inside the side a vertex is.
        auto inside = [&](const Vertex& v) {
            const float c = side < 2 ? v.x : v.y;
            return side % 2 == 0 ? c - bound : bound - c;
        };
        kept.clear();
        const size_t edges = line ? 1 : shape.size();
        for (size_t i = 0; i < edges; ++i) {
            const Vertex& a = shape[i];
            const Vertex& b = shape[(i + 1) % shape.size()];
            const float da = inside(a), db = inside(b);
            if (da >= 0)
                kept.push_back(a);
            if ((da >= 0) != (db >= 0))
                kept.push_back(Between(a, b, da / (da - db)));
            if (line && db >= 0)
                kept.push_back(b);
        }
        shape.swap(kept);
    }
}

// The window pixel of drawing-space (x, y) under `mvp` (column-major
// projection times modelview) and `viewport`.
inline void ToWindow(const float* mvp, const GLint* viewport, float x, float y, float& wx, float& wy)
{
    const float cx = mvp[0] * x + mvp[4] * y + mvp[12];
    const float cy = mvp[1] * x + mvp[5] * y + mvp[13];
    float w = mvp[3] * x + mvp[7] * y + mvp[15];
    if (w == 0)
        w = 1;
    // On the rasteriser's grid of 1/256 pixel: the rounding of the way
    // there and back leaves a picture drawn 1:1 exactly on its pixels.
    constexpr float kGrid = 256;
    wx = std::round((float(viewport[0]) + (cx / w + 1) * 0.5f * float(viewport[2])) * kGrid) / kGrid;
    wy = std::round((float(viewport[1]) + (cy / w + 1) * 0.5f * float(viewport[3])) * kGrid) / kGrid;
}

// The corners of each primitive of `mode` over `count` vertices, as
// triangles (three a primitive) or line pairs; `lines` says which. False for
// a mode the floor does not draw (points).
inline bool Primitives(GLenum mode, GLsizei count, std::vector<GLint>& corners, bool& lines)
{
    corners.clear();
    lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    switch (mode) {
    case GL_TRIANGLES:
        for (GLint i = 0; i + 2 < count; i += 3)
            corners.insert(corners.end(), { i, i + 1, i + 2 });
        return true;
    case GL_TRIANGLE_STRIP:
        // Every other triangle turned back, as GL takes them.
        for (GLint i = 0; i + 2 < count; ++i)
            corners.insert(corners.end(), { i % 2 ? i + 1 : i, i % 2 ? i : i + 1, i + 2 });
        return true;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (GLint i = 1; i + 1 < count; ++i)
            corners.insert(corners.end(), { 0, i, i + 1 });
        return true;
    case GL_QUADS:
        for (GLint i = 0; i + 3 < count; i += 4)
            corners.insert(corners.end(), { i, i + 1, i + 2, i, i + 2, i + 3 });
        return true;
    case GL_LINES:
        for (GLint i = 0; i + 1 < count; i += 2)
            corners.insert(corners.end(), { i, i + 1 });
        return true;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (GLint i = 1; i < count; ++i)
            corners.insert(corners.end(), { i - 1, i });
        if (mode == GL_LINE_LOOP && count > 2)
            corners.insert(corners.end(), { count - 1, 0 });
        return true;
    default:
        return false;
    }
}

// The surface's pixels, RGBA.
inline std::vector<uint8_t> ReadPixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    return pixels;
}

// The share of pixels of `a` that `b` has within kSameStep of each channel.
inline double SameShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    constexpr int kSameStep = 2;
    if (a.size() != b.size() || a.empty())
        return 0;
    size_t same = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        bool close = true;
        for (size_t c = 0; c < 3; ++c)
            close = close && std::abs(int(a[i + c]) - int(b[i + c])) <= kSameStep;
        same += close;
    }
    return double(same) / double(a.size() / 4);
}

} // namespace one_call_floor

// Called for every glDrawArrays before it draws: while a frame is recorded,
// copies the call's vertices as the bound client arrays and GL state give
// them.
inline void OneCallFloorRecord(GLenum mode, GLint first, GLsizei count)
{
    using namespace one_call_floor;
    Recording& rec = TheRecording();
    if (!rec.on)
        return;
    ++rec.calls;
    if (count <= 0)
        return;
    GLint clientUnit = GL_TEXTURE0;
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientUnit);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0);
    const ClientArray position = ReadArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_POINTER, GL_VERTEX_ARRAY_SIZE,
                                           GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                                           GL_VERTEX_ARRAY_BUFFER_BINDING);
    const ClientArray color = ReadArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_POINTER, GL_COLOR_ARRAY_SIZE,
                                        GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_BUFFER_BINDING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const ClientArray coords =
        texturing ? ReadArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_SIZE,
                              GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE,
                              GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING)
                  : ClientArray {};
    GLint texture = 0;
    GLint textureMode = GL_MODULATE;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
    glClientActiveTexture(GLenum(clientUnit));
    glActiveTexture(GLenum(activeUnit));
    if (!position.data || position.size < 2 || position.inBuffer || color.inBuffer || coords.inBuffer) {
        ++rec.unread;
        return;
    }
    float current[4] = { 1, 1, 1, 1 };
    glGetFloatv(GL_CURRENT_COLOR, current);
    float currentCoords[4] = { 0, 0, 0, 1 };
    if (texturing && !coords.data)
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, currentCoords);
    const bool blend = glIsEnabled(GL_BLEND);
    GLint blendSource = GL_SRC_ALPHA;
    GLint blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    glGetIntegerv(GL_BLEND_SRC, &blendSource);
    glGetIntegerv(GL_BLEND_DST, &blendDestination);
    GLfloat width = 1;
    glGetFloatv(GL_LINE_WIDTH, &width);
    float modelview[16], projection[16], mvp[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + r] * modelview[c * 4 + k];
            mvp[c * 4 + r] = sum;
        }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The pixels the frame can light: the viewport, cut to the scissor box.
    float left = float(viewport[0]), bottom = float(viewport[1]);
    float right = left + float(viewport[2]), top = bottom + float(viewport[3]);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        left = std::max(left, float(box[0]));
        bottom = std::max(bottom, float(box[1]));
        right = std::min(right, float(box[0] + box[2]));
        top = std::min(top, float(box[1] + box[3]));
    }

    std::vector<Vertex> vertices(static_cast<size_t>(count));
    for (GLsizei i = 0; i < count; ++i) {
        Vertex& v = vertices[size_t(i)];
        float p[2];
        float rgba[4] = { current[0], current[1], current[2], current[3] };
        float st[2] = { currentCoords[0], currentCoords[1] };
        bool read = ReadComponents(position.At(first + i), position.size, position.type, p, 2, 0);
        if (color.data)
            read = read && ReadComponents(color.At(first + i), color.size, color.type, rgba, 4, 1);
        if (coords.data)
            read = read && ReadComponents(coords.At(first + i), coords.size, coords.type, st, 2, 0);
        if (!read) {
            ++rec.unread;
            return;
        }
        ToWindow(mvp, viewport, p[0], p[1], v.x, v.y);
        v = { v.x, v.y, st[0], st[1], rgba[0], rgba[1], rgba[2], rgba[3] };
    }

    std::vector<GLint> corners;
    bool lines = false;
    if (!Primitives(mode, count, corners, lines))
        return;
    const size_t each = lines ? 2 : 3;
    // A line lights pixels up to half its width (and half a pixel) beyond
    // its vertices' box.
    const float reach = lines ? width / 2 + 0.5f : 0;
    for (size_t p = 0; p + each <= corners.size(); p += each) {
        float x0 = vertices[size_t(corners[p])].x, x1 = x0;
        float y0 = vertices[size_t(corners[p])].y, y1 = y0;
        bool translucent = false;
        for (size_t k = p; k < p + each; ++k) {
            const Vertex& v = vertices[size_t(corners[k])];
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
            translucent = translucent || v.a < 1;
        }
        if (x1 + reach <= left || x0 - reach >= right || y1 + reach <= bottom || y0 - reach >= top)
            continue;
        Kind kind;
        kind.textured = texturing && !lines;
        if (kind.textured) {
            kind.texture = GLuint(texture);
            kind.textureMode = textureMode;
        }
        kind.lines = lines;
        // Text is blended as the frame blends it; a shape only where its
        // colour needs it: an opaque one lights the same pixels unblended.
        kind.blended = blend && (kind.textured || translucent);
        kind.width = lines ? width : 1;
        if (kind.blended) {
            kind.blendSource = blendSource;
            kind.blendDestination = blendDestination;
        }
        std::vector<Vertex>& into = rec.Of(kind);
        if (x0 >= left && x1 <= right && y0 >= bottom && y1 <= top) {
            for (size_t k = p; k < p + each; ++k)
                into.push_back(vertices[size_t(corners[k])]);
            continue;
        }
        // Partly outside: only the part the frame lit, as a fan of
        // triangles or the cut line.
        std::vector<Vertex> part;
        for (size_t k = p; k < p + each; ++k)
            part.push_back(vertices[size_t(corners[k])]);
        ClipToBox(part, lines, left, bottom, right, top);
        if (lines && part.size() == 2)
            into.insert(into.end(), part.begin(), part.end());
        for (size_t k = 1; !lines && k + 1 < part.size(); ++k)
            into.insert(into.end(), { part[0], part[k], part[k + 1] });
    }
}

namespace one_call_floor {

// The GL state the floor draws in, set up on construction and the state
// before given back on destruction.
class FloorState {
public:
    FloorState(int surfaceWidth, int surfaceHeight)
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeUnit);
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &m_clientUnit);
        glGetIntegerv(GL_MATRIX_MODE, &m_matrixMode);
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, surfaceWidth, 0, surfaceHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        for (const GLenum cap : { GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_ALPHA_TEST,
                                  GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_TEXTURE_2D })
            glDisable(cap);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glDisableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    ~FloorState()
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GLenum(m_matrixMode));
        glActiveTexture(GLenum(m_activeUnit));
        glClientActiveTexture(GLenum(m_clientUnit));
        glPopClientAttrib();
        glPopAttrib();
    }
    FloorState(const FloorState&) = delete;
    FloorState& operator=(const FloorState&) = delete;

private:
    GLint m_activeUnit { GL_TEXTURE0 };
    GLint m_clientUnit { GL_TEXTURE0 };
    GLint m_matrixMode { GL_MODELVIEW };
};

// The floor once: a clear, one call for each state, and glFinish.
inline void DrawFloor(const Recording& rec)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const auto& [kind, vertices] : rec.kinds) {
        if (vertices.empty())
            continue;
        if (kind.textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, kind.texture);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kind.textureMode);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].s);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        if (kind.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GLenum(kind.blendSource), GLenum(kind.blendDestination));
        } else {
            glDisable(GL_BLEND);
        }
        if (kind.lines)
            glLineWidth(kind.width);
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
        glColorPointer(4, GL_FLOAT, sizeof(Vertex), &vertices[0].r);
        glDrawArrays(kind.lines ? GL_LINES : GL_TRIANGLES, 0, GLsizei(vertices.size()));
    }
    glFinish();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace one_call_floor

// Draws `frame` once with its vertices recorded, then draws the frame and
// its floor by turns `repeats` times (after one untimed turn when more than
// one is asked for: a loaded machine moves both alike); the medians. The GL
// state is left as the frame left it, the pixels as the floor left them.
template<typename Frame>
OneCallFloor MeasureOneCallFloor(Frame&& frame, int surfaceWidth, int surfaceHeight, int repeats)
{
    using namespace one_call_floor;
    Recording& rec = TheRecording();
    rec = Recording {};
    rec.on = true;
    frame();
    rec.on = false;
    const std::vector<uint8_t> framePixels = ReadPixels(surfaceWidth, surfaceHeight);

    OneCallFloor floor;
    floor.frameCalls = rec.calls;
    floor.unreadCalls = rec.unread;
    for (const auto& [kind, vertices] : rec.kinds) {
        floor.vertices += int64_t(vertices.size());
        floor.calls += vertices.empty() ? 0 : 1;
    }

    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> frameTimes, floorTimes;
    const int turns = std::max(repeats, 1);
    for (int i = repeats > 1 ? -1 : 0; i < turns; ++i) {
        auto start = Clock::now();
        frame();
        const double frameMs = since(start);
        FloorState state(surfaceWidth, surfaceHeight);
        start = Clock::now();
        DrawFloor(rec);
        const double floorMs = since(start);
        if (i < 0)
            continue;
        frameTimes.push_back(frameMs);
        floorTimes.push_back(floorMs);
    }
    floor.frameMs = Median(frameTimes);
    floor.ms = Median(floorTimes);
    floor.samePixels = SameShare(framePixels, ReadPixels(surfaceWidth, surfaceHeight));
    rec = Recording {};
    return floor;
}
