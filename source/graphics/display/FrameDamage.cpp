/*
 * Reads GL state and client arrays to work out which window pixels each draw or clear can light,
 * and folds a hash of it into the 32-pixel tiles there. Frame runs the caller's paint under
 * g_active, which steers DrawArraysInFrame and ClearInFrame to the running FrameDamage. A survey
 * compares its tiles with m_held, DamageBoxes turns the differing ones into a few disjoint boxes,
 * and Draw repeats the paint under scissors cut to them. Draw then stores the hashes of the tiles
 * it covered, which the next survey is compared with. Texture uploads have to be reported through
 * NoteTextureContent to count as a change.
 */
#include "graphics/display/FrameDamage.h"

#include "graphics/display/GLHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Start value of each hash; a tile that nothing lands on keeps it.
constexpr uint64_t kSeed = 0x243F6A8885A308D3ull;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Order counts: folding a then b gives another result than b then a, so two overlapping primitives
// that swap places change the tile. The multiplier is odd, so for a given v two different h stay
// different.
uint64_t Mix(uint64_t h, uint64_t v)
{
    h = (h ^ v) * kMultiplier;
    return h ^ (h >> 29);
}

// The exact bit pattern, so 0.0 and -0.0 count as different. Such a false difference costs a
// redraw, not a wrong picture.
uint64_t Bits(float v)
{
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Boxes that do not meet give right <= left or bottom <= top, which Empty() reports.
DamageBox Cut(const DamageBox& a, const DamageBox& b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom) };
}

DamageBox Join(const DamageBox& a, const DamageBox& b)
{
    // An empty box must not take part: a default one at 0,0 would stretch the result to the
    // window's corner.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom) };
}

// Tests for empty first, as two negative sides would multiply to a positive area.
int64_t Area(const DamageBox& b)
{
    return b.Empty() ? 0 : int64_t(b.right - b.left) * int64_t(b.bottom - b.top);
}

// Boxes that share just an edge do not overlap, since right and bottom lie outside.
bool Overlap(const DamageBox& a, const DamageBox& b)
{
    return !Cut(a, b).Empty();
}

// A draw that cannot be followed (arrays in a buffer, a type we do not read)
// is new in every frame: whatever it reaches is drawn each time.
uint64_t g_unreadableDraws = 0;

// Set while a paint callback runs in Survey or Draw, and null between them, so draws made outside
// a frame go straight to GL.
FrameDamage* g_active = nullptr;

// Texture name to the upload number it last got. Being local to the function, the map is built at
// the first call, whichever static initialiser makes it.
std::unordered_map<uint32_t, uint64_t>& TextureCounts()
{
    static std::unordered_map<uint32_t, uint64_t> counts;
    return counts;
}
// One counter for all textures, so a name that is deleted and used again gets a number it did not
// have before.
uint64_t g_uploads = 0;

// One client array as GL holds it.
struct ClientArray {
    const uint8_t* base { nullptr };
    GLint size { 0 };
    GLint type { 0 };
    GLint stride { 0 };
};

// False when the array is off, with `array` left as it was. The texture coordinate queries answer
// for the client unit that is active, so the caller selects it first.
bool ReadArray(GLenum enabled, GLenum sizeName, GLenum typeName, GLenum strideName, GLenum pointerName,
               ClientArray& array)
{
    if (!glIsEnabled(enabled))
        return false;
    glGetIntegerv(sizeName, &array.size);
    glGetIntegerv(typeName, &array.type);
    glGetIntegerv(strideName, &array.stride);
    GLvoid* pointer = nullptr;
    glGetPointerv(pointerName, &pointer);
    array.base = static_cast<const uint8_t*>(pointer);
    // GL takes stride 0 as tightly packed: two floats become 8 bytes, four unsigned bytes 4. Other
    // types get a stride here too, but the callers refuse them before reading.
    if (array.stride == 0)
        array.stride = array.size * (array.type == GL_UNSIGNED_BYTE ? 1 : 4);
    return true;
}

// At most four components, as the callers copy them into arrays of four floats.
bool ReadableFloats(const ClientArray& a)
{
    return a.base && a.type == GL_FLOAT && a.size >= 1 && a.size <= 4;
}

} // namespace

// Starts a new paint and drops the hashes of the last one. Tile counts round up: a width of 100
// gives 4 columns, the last 4 pixels wide. A size of zero or below leaves no tiles.
void DamageTiles::Begin(int32_t width, int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_columns = (m_width + kSide - 1) / kSide;
    m_rows = (m_height + kSide - 1) / kSide;
    m_hashes.assign(size_t(m_columns) * size_t(m_rows), kSeed);
}

void DamageTiles::Add(uint64_t hash, DamageBox box)
{
    // Cutting first keeps the tile indices below within m_hashes.
    box = Cut(box, { 0, 0, m_width, m_height });
    if (box.Empty())
        return;
    // The right edge is outside, hence the -1: a box from 30 to 64 covers columns 0 and 1, not 2.
    const int32_t c0 = box.left / kSide, c1 = (box.right - 1) / kSide;
    const int32_t r0 = box.top / kSide, r1 = (box.bottom - 1) / kSide;
    for (int32_t r = r0; r <= r1; ++r) {
        uint64_t* row = &m_hashes[size_t(r) * size_t(m_columns)];
        for (int32_t c = c0; c <= c1; ++c)
            row[c] = Mix(row[c], hash);
    }
}

// Tiles of the last column and row are cut to the window, so a box made of tiles stays inside it.
DamageBox DamageTiles::TileBox(int32_t column, int32_t row) const
{
    return { column * kSide, row * kSide, std::min(m_width, (column + 1) * kSide),
             std::min(m_height, (row + 1) * kSide) };
}

// Goes down the rows with one open box that grows while the spans overlap sideways, then joins
// boxes until the limit is met. `changed` needs a flag for each tile of the grid.
std::vector<DamageBox> DamageBoxes(const DamageTiles& tiles, const std::vector<bool>& changed, size_t most)
{
    std::vector<DamageBox> boxes;
    DamageBox open;
    for (int32_t r = 0; r < tiles.Rows(); ++r) {
        int32_t first = -1, last = -1;
        for (int32_t c = 0; c < tiles.Columns(); ++c) {
            if (changed[size_t(r) * size_t(tiles.Columns()) + size_t(c)]) {
                if (first < 0)
                    first = c;
                last = c;
            }
        }
        // A row without changes ends the open box, so boxes are not joined across a gap here.
        if (first < 0) {
            if (!open.Empty())
                boxes.push_back(open);
            open = {};
            continue;
        }
        // Unchanged tiles between the first and last changed one are included.
        const DamageBox span = Join(tiles.TileBox(first, r), tiles.TileBox(last, r));
        // With row 0 changed from 0 to 64 and row 1 from 32 to 96, the box becomes 0 to 96 over
        // both rows. A row goes into one box at most, so the boxes are disjoint at this point.
        if (!open.Empty() && span.left < open.right && open.left < span.right) {
            open = Join(open, span);
        } else {
            if (!open.Empty())
                boxes.push_back(open);
            open = span;
        }
    }
    if (!open.Empty())
        boxes.push_back(open);
    // With 0 the loop below would go on to a single box and look for a second one to join it to.
    most = std::max<size_t>(most, 1);
    // Each box draws the frame's calls again: two boxes may never share a
    // pixel, or what is blended there would be blended twice.
    auto joinOverlapping = [&boxes](size_t joined) {
        // Swallows each box that the joined one now overlaps. The joined box grows with every step
        // and may reach boxes already passed, so the scan starts again from 0.
        for (size_t i = 0; i < boxes.size();) {
            if (i != joined && Overlap(boxes[i], boxes[joined])) {
                boxes[joined] = Join(boxes[joined], boxes[i]);
                boxes.erase(boxes.begin() + std::ptrdiff_t(i));
                // Erasing an earlier box moves the joined one down a place.
                if (i < joined)
                    --joined;
                i = 0;
            } else {
                ++i;
            }
        }
    };
    while (boxes.size() > most) {
        size_t a = 0, b = 1;
        int64_t least = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // The pixels that joining would draw needlessly. Two 32x32 boxes side by side with
                // a 32-pixel gap join into 96x32: 3072 - 1024 - 1024 = 1024 more.
                const int64_t added = Area(Join(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]);
                if (added < least) {
                    least = added;
                    a = i;
                    b = j;
                }
            }
        }
        // a is less than b, so erasing b leaves index a pointing at the joined box.
        boxes[a] = Join(boxes[a], boxes[b]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(b));
        joinOverlapping(a);
    }
    return boxes;
}

FrameDamage::FrameDamage() = default;

FrameDamage::~FrameDamage()
{
    // A frame destroyed while it is being painted must not stay reachable through Active().
    if (g_active == this)
        g_active = nullptr;
}

FrameDamage* FrameDamage::Active()
{
    return g_active;
}

// `paint` runs once when the picture is unknown, once when the survey finds no change, and
// otherwise twice. The result refers to m_boxes, which the next frame overwrites.
const std::vector<DamageBox>& FrameDamage::Frame(int32_t width, int32_t height, const std::function<void()>& paint)
{
    if (Holds(width, height))
        Survey(width, height, paint);
    else
        DamageWhole(width, height);
    // With no damage the held hashes already match the window, so they need no update.
    if (!m_boxes.empty())
        Draw(paint);
    return m_boxes;
}

const std::vector<DamageBox>& FrameDamage::FrameWithin(int32_t width, int32_t height,
                                                       const std::function<void()>& paint,
                                                       const std::vector<DamageBox>& within)
{
    if (!Holds(width, height))
        return Frame(width, height, paint);
    m_width = width;
    // Begun for its grid alone: no paint is surveyed, so its hashes are not compared with the held
    // ones.
    m_height = height;
    // Whole tiles: a tile drawn takes the hash of all that lands on it.
    m_survey.Begin(width, height);
    std::vector<bool> changed(m_survey.Hashes().size());
    const DamageBox window { 0, 0, width, height };
    for (const DamageBox& wanted : within) {
        // Keeps the tile indices below inside the grid; a box wholly outside the window is
        // dropped.
        const DamageBox box = Cut(wanted, window);
        if (box.Empty())
            continue;
        for (int32_t r = box.top / DamageTiles::kSide; r <= (box.bottom - 1) / DamageTiles::kSide; ++r)
            for (int32_t c = box.left / DamageTiles::kSide; c <= (box.right - 1) / DamageTiles::kSide; ++c)
                changed[size_t(r) * size_t(m_survey.Columns()) + size_t(c)] = true;
    }
    m_boxes = DamageBoxes(m_survey, changed, kMostBoxes);
    if (!m_boxes.empty())
        Draw(paint);
    return m_boxes;
}

// Answers while a paint is running and its mapping can be followed; otherwise returns false and
// leaves `box` as it was. The result is not cut to the window or the scissor.
bool FrameDamage::WindowBoxOf(float left, float top, float right, float bottom, DamageBox& box)
{
    FrameDamage* frame = g_active;
    // Called also for its side effect: it refreshes m_map and m_viewport, used below. The mode
    // does not affect them.
    if (!frame || !frame->ReadState(GL_TRIANGLES).readable)
        return false;
    float x[2] {}, y[2] {};
    const float corners[2][2] = { { left, top }, { right, bottom } };
    for (int k = 0; k < 2; ++k) {
        const float nx = frame->m_map[0] * corners[k][0] + frame->m_map[1] * corners[k][1] + frame->m_map[2];
        const float ny = frame->m_map[3] * corners[k][0] + frame->m_map[4] * corners[k][1] + frame->m_map[5];
        x[k] = frame->m_viewport[0] + (nx + 1) * frame->m_viewport[2] / 2;
        // GL counts y from the bottom. With a 600-pixel window and a viewport filling it, ny = 1
        // gives 600 - 600 = 0, the top row.
        y[k] = float(frame->m_height) - (frame->m_viewport[1] + (ny + 1) * frame->m_viewport[3] / 2);
    }
    const auto pixel = [](float v) {
        // Converting a float beyond the int32_t range is undefined. Up to 2^24 a float holds each
        // whole number exactly.
        constexpr float far = 1 << 24;
        return int32_t(std::max(-far, std::min(far, v)));
    };
    // A pixel of room each side, as the draw's own edges may light.
    box = DamageBox { pixel(std::floor(std::min(x[0], x[1]))) - 1, pixel(std::floor(std::min(y[0], y[1]))) - 1,
                      pixel(std::ceil(std::max(x[0], x[1]))) + 1, pixel(std::ceil(std::max(y[0], y[1]))) + 1 };
    return !box.Empty();
}

// The size must match too: another size means another tile grid, and the indices into m_held would
// no longer fit.
bool FrameDamage::Holds(int32_t width, int32_t height) const
{
    return m_holds && width == m_heldWidth && height == m_heldHeight;
}

void FrameDamage::Survey(int32_t width, int32_t height, const std::function<void()>& paint)
{
    // Set before the paint, since reading a draw needs the window height to turn y over.
    m_width = width;
    m_height = height;
    m_survey.Begin(width, height);
    ++m_surveys;
    m_pass = Pass::Survey;
    g_active = this;
    paint();
    m_pass = Pass::None;
    g_active = nullptr;
    const std::vector<uint64_t>& now = m_survey.Hashes();
    std::vector<bool> changed(now.size());
    // Holds() was true, so m_held has the same grid and can be compared index by index.
    for (size_t i = 0; i < now.size(); ++i)
        changed[i] = now[i] != m_held[i];
    m_boxes = DamageBoxes(m_survey, changed, kMostBoxes);
}

void FrameDamage::DamageWhole(int32_t width, int32_t height)
{
    // Makes Draw start m_held afresh for this size. An empty window gets no box, so Frame skips
    // Draw and the picture stays unknown.
    m_holds = false;
    m_width = width;
    m_height = height;
    m_boxes.clear();
    if (width > 0 && height > 0)
        m_boxes.push_back({ 0, 0, width, height });
}

void FrameDamage::Draw(const std::function<void()>& paint)
{
    // Folding in this pass covers the whole paint, but the loop below keeps hashes for tiles
    // inside the boxes alone.
    m_drawn.Begin(m_width, m_height);
    m_pass = Pass::Draw;
    g_active = this;
    paint();
    m_pass = Pass::None;
    g_active = nullptr;
    const std::vector<uint64_t>& drawn = m_drawn.Hashes();
    // Sized for the new grid. The filler differs from kSeed, so it cannot pass for the hash of a
    // tile that nothing landed on.
    if (!m_holds)
        m_held.assign(drawn.size(), kSeed ^ 1);
    // A tile drawn holds what the second paint put there; the rest keep theirs.
    for (const DamageBox& box : m_boxes) {
        for (int32_t r = box.top / DamageTiles::kSide; r <= (box.bottom - 1) / DamageTiles::kSide; ++r) {
            for (int32_t c = box.left / DamageTiles::kSide; c <= (box.right - 1) / DamageTiles::kSide; ++c) {
                const size_t i = size_t(r) * size_t(m_drawn.Columns()) + size_t(c);
                m_held[i] = drawn[i];
            }
        }
    }
    m_heldWidth = m_width;
    m_heldHeight = m_height;
    // Together with the size just stored, this lets the next frame of the same size be surveyed.
    m_holds = true;
}

DamageBox FrameDamage::ScissoredWindow() const
{
    DamageBox box { 0, 0, m_width, m_height };
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint s[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, s);
        // GL's scissor counts from the bottom: in a 600-pixel window, y 100 with height 50 becomes
        // top 450 and bottom 500.
        box = Cut(box, { s[0], m_height - (s[1] + s[3]), s[0] + s[2], m_height - s[1] });
    }
    return box;
}

void FrameDamage::Forget()
{
    // The old hashes may stay in m_held, since Draw refills it while m_holds is false.
    m_holds = false;
}

// Collects what the primitives of one draw share, and leaves the viewport and mapping in members
// for ReadVertices. It must therefore run first, with the draw's GL state already set.
FrameDamage::DrawState FrameDamage::ReadState(uint32_t mode)
{
    DrawState state;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 4; ++k)
        m_viewport[k] = float(viewport[k]);
    // Not cut to the viewport: a wide line or point near its edge lights
    // pixels past it.
    state.clip = ScissoredWindow();
    uint64_t h = Mix(kSeed, mode);
    // Drawing space to window pixels: the projection times the model-view,
    // a plane mapping with no perspective.
    GLfloat m[16] = {}, p[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // Column by column, as GL stores matrices: row r of column c is at c * 4 + r.
    float pm[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            pm[c * 4 + r] = p[r] * m[c * 4] + p[4 + r] * m[c * 4 + 1] + p[8 + r] * m[c * 4 + 2] + p[12 + r] * m[c * 4 + 3];
    // These make up w for a point with z = 0. Unless it is 1 everywhere, positions would need a
    // division that the mapping does not do, so the draw counts as unreadable.
    if (pm[3] != 0 || pm[7] != 0 || pm[15] != 1)
        state.readable = false;
    // The x row, then the y row, each as the factor of x, the factor of y and the offset.
    m_map[0] = pm[0];
    m_map[1] = pm[4];
    m_map[2] = pm[12];
    m_map[3] = pm[1];
    m_map[4] = pm[5];
    m_map[5] = pm[13];
    GLint buffer = 0;
    // With a buffer bound, an array pointer is an offset into that buffer and not an address to
    // read from.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    if (buffer != 0)
        state.readable = false;
    // The current colour has no effect while a colour array is on; ReadVertices hashes the array's
    // colours instead.
    if (!glIsEnabled(GL_COLOR_ARRAY)) {
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (float v : colour)
            h = Mix(h, Bits(v));
    }
    if (glIsEnabled(GL_BLEND)) {
        GLint f[4] = {};
        glGetIntegerv(GL_BLEND_SRC_RGB, &f[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &f[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &f[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &f[3]);
        for (GLint v : f)
            h = Mix(h, uint64_t(v));
    } else {
        // A fixed mark for blending off; alpha test off and texture unit off have marks of their
        // own below.
        h = Mix(h, 1);
    }
    if (glIsEnabled(GL_ALPHA_TEST)) {
        GLint function = 0;
        GLfloat reference = 0;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        h = Mix(Mix(h, uint64_t(function)), Bits(reference));
    } else {
        h = Mix(h, 2);
    }
    // The texture queries answer for the active unit, so the loop switches units and the caller's
    // choice is put back after it.
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (GLenum unit = 0; unit < 2; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!glIsEnabled(GL_TEXTURE_2D)) {
            h = Mix(h, 3);
            continue;
        }
        GLint name = 0, env = 0, minFilter = 0, magFilter = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        // Name and upload count both go in: the count catches new content under the same name.
        h = Mix(Mix(Mix(Mix(Mix(h, uint64_t(name)), TextureContentCount(uint32_t(name))), uint64_t(env)),
                    uint64_t(minFilter)),
                uint64_t(magFilter));
        // The combiner settings affect the picture in this mode alone, so in others a change to
        // them is no damage.
        if (env == GL_COMBINE) {
            static const GLenum kCombine[] = { GL_COMBINE_RGB, GL_COMBINE_ALPHA, GL_SRC0_RGB, GL_SRC1_RGB,
                                               GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_OPERAND0_RGB, GL_OPERAND1_RGB,
                                               GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_RGB_SCALE, GL_ALPHA_SCALE };
            for (GLenum name2 : kCombine) {
                GLint v = 0;
                glGetTexEnviv(GL_TEXTURE_ENV, name2, &v);
                h = Mix(h, uint64_t(v));
            }
        }
    }
    glActiveTexture(GLenum(active));
    if (mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP) {
        GLfloat width = 1;
        glGetFloatv(GL_LINE_WIDTH, &width);
        h = Mix(h, Bits(width));
        // Half the width to each side, rounded up, and one pixel of room: a width of 3 gives 2 + 1
        // = 3.
        state.pad = std::ceil(width / 2) + 1;
    } else if (mode == GL_POINTS) {
        GLfloat size = 1;
        glGetFloatv(GL_POINT_SIZE, &size);
        h = Mix(h, Bits(size));
        state.pad = std::ceil(size / 2) + 1;
    }
    state.hash = h;
    return state;
}

// Fills m_vertices with window positions and hashes, entry 0 being vertex `first`. Returns false
// before any vertex is read when an enabled array has a form it cannot follow.
bool FrameDamage::ReadVertices(int32_t first, int32_t count)
{
    ClientArray position, colour, coords[2];
    if (!ReadArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                   GL_VERTEX_ARRAY_POINTER, position) ||
        !ReadableFloats(position) || position.size < 2)
        return false;
    const bool coloured = ReadArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE,
                                    GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER, colour);
    if (coloured && !(colour.base && (colour.type == GL_FLOAT || colour.type == GL_UNSIGNED_BYTE)))
        return false;
    bool textured[2] = { false, false };
    // The client unit is a state of its own, apart from the active texture unit. The loop notes a
    // failure instead of returning, so that the unit is put back first.
    GLint clientActive = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    bool readable = true;
    for (GLenum unit = 0; unit < 2; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        textured[unit] = ReadArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                                   GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER, coords[unit]);
        if (textured[unit] && !ReadableFloats(coords[unit]))
            readable = false;
    }
    glClientActiveTexture(GLenum(clientActive));
    if (!readable)
        return false;
    const float windowHeight = float(m_height);
    // At most 16 bytes for four float components, which is the size of the buffer it is copied
    // into.
    const size_t colourBytes = coloured ? size_t(colour.size) * (colour.type == GL_FLOAT ? 4 : 1) : 0;
    m_vertices.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const size_t index = size_t(first) + size_t(i);
        // Components the array lacks take GL's defaults, z 0 and w 1.
        float xy[4] = { 0, 0, 0, 1 };
        std::memcpy(xy, position.base + index * size_t(position.stride), size_t(position.size) * 4);
        uint64_t h = Mix(Mix(kSeed, Bits(xy[0])), Bits(xy[1]));
        if (position.size > 2)
            h = Mix(Mix(h, Bits(xy[2])), Bits(xy[3]));
        if (coloured) {
            // Zeroed for each vertex, so the bytes a shorter colour does not fill hash alike every
            // time.
            uint8_t bytes[16] = {};
            std::memcpy(bytes, colour.base + index * size_t(colour.stride), colourBytes);
            uint64_t a = 0, b = 0;
            std::memcpy(&a, bytes, 8);
            std::memcpy(&b, bytes + 8, 8);
            h = Mix(Mix(h, a), b);
        }
        for (int unit = 0; unit < 2; ++unit) {
            if (!textured[unit])
                continue;
            float st[4] = {};
            std::memcpy(st, coords[unit].base + index * size_t(coords[unit].stride), size_t(coords[unit].size) * 4);
            for (int k = 0; k < coords[unit].size; ++k)
                h = Mix(h, Bits(st[k]));
        }
        // Normalised device coordinates, then window pixels (y down).
        const float nx = m_map[0] * xy[0] + m_map[1] * xy[1] + m_map[2];
        const float ny = m_map[3] * xy[0] + m_map[4] * xy[1] + m_map[5];
        Vertex& v = m_vertices[size_t(i)];
        // Device coordinates run from -1 to 1 across the viewport: nx = 0 in one 800 wide at x 0
        // lands on 400.
        v.x = m_viewport[0] + (nx + 1) * m_viewport[2] / 2;
        v.y = windowHeight - (m_viewport[1] + (ny + 1) * m_viewport[3] / 2);
        v.hash = h;
    }
    return true;
}

// Hashes the vertices in the order given on top of the draw's state, and marks the tiles under
// their padded bounding box. `indices` count from the start of m_vertices, not from the draw's
// `first`.
void FrameDamage::AddPrimitive(DamageTiles& tiles, const DrawState& state, const int32_t* indices, int32_t n,
                               DamageBox& reached)
{
    float left = std::numeric_limits<float>::max(), top = left;
    float right = -left, bottom = -left;
    uint64_t h = state.hash;
    for (int32_t k = 0; k < n; ++k) {
        const Vertex& v = m_vertices[size_t(indices[k])];
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
        h = Mix(h, v.hash);
    }
    // Still the starting limits when there was no vertex, or when no x or no y was a number; such
    // a primitive reaches nothing.
    if (!(left <= right && top <= bottom))
        return;
    // Far outside any window: clamped before turning into whole pixels.
    auto pixel = [](float v) {
        constexpr float far = 1 << 24;
        return int32_t(std::max(-far, std::min(far, v)));
    };
    // Rounded outwards after padding: with a pad of 1, edges at 10.4 and 20.2 become 9 and 22.
    DamageBox box { pixel(std::floor(left - state.pad)), pixel(std::floor(top - state.pad)),
                    pixel(std::ceil(right + state.pad)), pixel(std::ceil(bottom + state.pad)) };
    box = Cut(box, state.clip);
    if (box.Empty())
        return;
    // Where it is cut matters: the same shape under another scissor lights other pixels.
    h = Mix(Mix(Mix(Mix(h, uint64_t(box.left)), uint64_t(box.top)), uint64_t(box.right)), uint64_t(box.bottom));
    tiles.Add(h, box);
    // Grows for the caller, which sends the draw to this area.
    reached = Join(reached, box);
}

// Splits a draw into primitives the way GL does, so that a change to one shape in a large batch
// damages just the tiles near it. Returns an empty box when nothing can be lit.
DamageBox FrameDamage::Fold(DamageTiles& tiles, uint32_t mode, int32_t first, int32_t count)
{
    DamageBox reached;
    if (count <= 0 || first < 0)
        return reached;
    const DrawState state = ReadState(mode);
    if (!state.readable || !ReadVertices(first, count)) {
        // The number is new at each call, so these tiles differ from the held ones at the next
        // survey. The whole clip is marked, as the positions are unknown.
        tiles.Add(Mix(kSeed, ++g_unreadableDraws), state.clip);
        return state.clip;
    }
    // Four is the largest run used below, for quads.
    int32_t ix[4];
    // Runs of `n` vertices, one every `step`: lists (step n) and strips (step 1).
    const auto runs = [&](int32_t n, int32_t step) {
        // Vertices left over at the end are ignored, as GL does: 7 vertices as triangles give runs
        // at 0 and 3.
        for (int32_t i = 0; i + n <= count; i += step) {
            for (int32_t k = 0; k < n; ++k)
                ix[k] = i + k;
            AddPrimitive(tiles, state, ix, n, reached);
        }
    };
    switch (mode) {
    case GL_POINTS:
        runs(1, 1);
        break;
    case GL_LINES:
        runs(2, 2);
        break;
    case GL_LINE_STRIP:
        runs(2, 1);
        break;
    case GL_LINE_LOOP:
        runs(2, 1);
        // The segment from the last vertex back to the first, which the strip does not include.
        if (count > 1) {
            ix[0] = count - 1;
            ix[1] = 0;
            AddPrimitive(tiles, state, ix, 2, reached);
        }
        break;
    case GL_TRIANGLES:
        runs(3, 3);
        break;
    case GL_TRIANGLE_STRIP:
        // Each vertex after the second adds a triangle, so 5 vertices give 3.
        runs(3, 1);
        break;
    case GL_TRIANGLE_FAN:
        // All share vertex 0: 5 vertices give 0-1-2, 0-2-3 and 0-3-4.
        for (int32_t i = 1; i + 1 < count; ++i) {
            ix[0] = 0;
            ix[1] = i;
            ix[2] = i + 1;
            AddPrimitive(tiles, state, ix, 3, reached);
        }
        break;
    case GL_QUADS:
        runs(4, 4);
        break;
    default: {
        // One shape of all the vertices (a polygon, a quad strip).
        std::vector<int32_t> all(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            all[size_t(i)] = i;
        AddPrimitive(tiles, state, all.data(), count, reached);
        break;
    }
    }
    return reached;
}

// `reached` is already cut to the caller's scissor, so the narrower scissor set here does not let
// the draw out of it. The boxes do not overlap, so a pixel is sent once per draw.
template <typename Send>
void FrameDamage::InDamage(const DamageBox& reached, Send send) const
{
    if (reached.Empty())
        return;
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    bool set = false;
    for (const DamageBox& box : m_boxes) {
        const DamageBox cut = Cut(box, reached);
        if (cut.Empty())
            continue;
        // Turned back to GL's count from the bottom, so the lower edge of the box gives y.
        glScissor(cut.left, m_height - cut.bottom, cut.right - cut.left, cut.bottom - cut.top);
        if (!set && !scissored)
            glEnable(GL_SCISSOR_TEST);
        set = true;
        send();
    }
    if (!set)
        return;
    // The next draw reads the scissor again for its clip; left as set here, it would be confined
    // to the last box.
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
}

void FrameDamage::DrawArrays(uint32_t mode, int32_t first, int32_t count)
{
    // The survey ends here: the draw is hashed and nothing goes to GL.
    if (m_pass == Pass::Survey) {
        Fold(m_survey, mode, first, count);
        return;
    }
    const DamageBox reached = Fold(m_drawn, mode, first, count);
    InDamage(reached, [&] { glDrawArrays(GLenum(mode), first, count); });
}

// A clear is hashed as one shape over the scissored window, because glClear obeys the scissor but
// not the viewport.
void FrameDamage::Clear(uint32_t mask)
{
    DamageTiles& tiles = m_pass == Pass::Survey ? m_survey : m_drawn;
    const DamageBox box = ScissoredWindow();
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    // Bit 40 lies above the 32-bit mask, so the value cannot equal a draw mode, which is mixed
    // into kSeed the same way.
    uint64_t h = Mix(kSeed, uint64_t(mask) | (uint64_t(1) << 40));
    for (float v : colour)
        h = Mix(h, Bits(v));
    tiles.Add(h, box);
    if (m_pass == Pass::Draw)
        InDamage(box, [&] { glClear(GLbitfield(mask)); });
}

// Name 0 is skipped, as it stands for no texture of the program's own.
void NoteTextureContent(uint32_t name)
{
    if (name != 0)
        TextureCounts()[name] = ++g_uploads;
}

uint64_t TextureContentCount(uint32_t name)
{
    const auto& counts = TextureCounts();
    const auto found = counts.find(name);
    // 0 means no upload was noted; noted ones start at 1.
    return found == counts.end() ? 0 : found->second;
}

// Draw sites can call this at any time: without a running frame it is a plain glDrawArrays.
void DrawArraysInFrame(uint32_t mode, int32_t first, int32_t count)
{
    if (FrameDamage* damage = FrameDamage::Active())
        damage->DrawArrays(mode, first, count);
    else
        glDrawArrays(GLenum(mode), first, count);
}

void ClearInFrame(uint32_t mask)
{
    if (FrameDamage* damage = FrameDamage::Active())
        damage->Clear(mask);
    else
        glClear(GLbitfield(mask));
}
