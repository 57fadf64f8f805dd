#include "graphics/display/glesDisplay.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/GLLayer.h"
#include "graphics/display/glesSurface.h"
#include "graphics/display/glesTextAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool glesDisplay::npotSupported = false;
int32_t glesDisplay::maxTextureSize = 0;

namespace {

glesSurface* TexturedSurface(ShapeSurface* surface)
{
    auto* s = dynamic_cast<glesSurface*>(surface);
    return s && s->textureId != 0 ? s : nullptr;
}

void SetFilter(GLint filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

// Texture coordinates of a source rectangle (or the whole picture), with t
// reversed for surfaces that hold bottom-up pictures.
void SourceCoords(const glesSurface& s, const DisplayRect* source, float& sl, float& tt, float& sr, float& tb)
{
    const float tw = float(s.textureWidth);
    const float th = float(s.textureHeight);
    if (s.originY >= 0) {
        // A shared texture: the picture's rows go up from originY, its top row last.
        const float x0 = float(s.originX);
        const float top = float(s.originY + s.height);
        sl = (x0 + float(source ? source->left : 0)) / tw;
        sr = (x0 + float(source ? source->right : s.width)) / tw;
        tt = (top - float(source ? source->top : 0)) / th;
        tb = (top - float(source ? source->bottom : s.height)) / th;
        return;
    }
    if (source) {
        sl = float(source->left) / tw;
        tt = float(source->top) / th;
        sr = float(source->right) / tw;
        tb = float(source->bottom) / th;
    } else {
        sl = 0;
        tt = 0;
        sr = float(s.width) / tw;
        tb = float(s.height) / th;
    }
    if (s.owner) {
        tt = 1 - tt;
        tb = 1 - tb;
    }
}

void SetBlend(uint32_t mode)
{
    if (mode == ShapeSurface::BlendAdditive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (mode == ShapeSurface::BlendAlpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void SetAlphaTest(int32_t colorKey)
{
    if (colorKey == -1) {
        glDisable(GL_ALPHA_TEST);
    } else {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0);
    }
}

std::vector<float> PolygonVertices(const DisplayPoint* points, int32_t count, float offset)
{
    std::vector<float> v(size_t(count) * 2);
    for (int32_t i = 0; i < count; ++i) {
        v[2 * i] = float(points[i].x) + offset;
        v[2 * i + 1] = float(points[i].y) + offset;
    }
    return v;
}

} // namespace

glesDisplay::glesDisplay() : m_atlas(std::make_unique<glesTextAtlas>(this)) { }

glesDisplay::~glesDisplay()
{
    m_rows.clear();
    ReleaseLayerTextures();
}

namespace {

// The software GL driver takes a large block from the heap within a draw
// call and frees it before the call returns. At glibc's default trim
// threshold a freed block at the top of the heap goes back to the system
// every time and the next draw call faults it in again page by page: a frame
// of a few hundred draw calls then spends most of its time in page faults
// (measured: the margin page 104 ms against 8 ms a frame). The heap keeps up
// to this much freed memory at its top instead.
constexpr int kKeptHeapTop = 64 << 20;
// Setting the trim threshold also stops glibc from raising its mmap threshold
// as large blocks are freed: it would stay at 128 KiB, and every larger block
// (a list of thousands of rows, the nodes of a long JSON reply) would be
// mapped afresh and faulted in page by page each time (measured: loading
// 50,000 list rows 0.16 us a row against 0.03). Blocks up to glibc's largest
// threshold come from the heap instead.
constexpr int kHeapBlocksUpTo = 32 << 20;

void KeepFreedHeapTop()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
    mallopt(M_MMAP_THRESHOLD, kHeapBlocksUpTo);
#endif
}

} // namespace

bool glesDisplay::Init()
{
    KeepFreedHeapTop();
    Shutdown();
    GLuint probe = 0;
    glGenTextures(1, &probe);
    if (probe != 0) {
        glBindTexture(GL_TEXTURE_2D, probe);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SetFilter(GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
        glGetError();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        npotSupported = glGetError() == GL_NO_ERROR;
        glDeleteTextures(1, &probe);
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize = maxSize;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_softwareLayers = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                                    std::strstr(renderer, "swrast"));
    SetTextBuffer(128, 128, 200);
    return true;
}

void glesDisplay::Shutdown()
{
    m_rows.clear();
    m_rowCount = 0;
    m_heldBounds = HeldBox {};
    m_heldNeedsScissor = false;
    ClearTextCache();
    ReleaseLayerTextures();
}

namespace {

// At most this many pieces in a row of fills are looked at for cover, by
// opaque pieces of at least this many pixels.
constexpr size_t kTrimmedFills = 256;
constexpr float kLargeFill = 16384;
// A rectangle is drawn as the pieces around a cover inside it only where
// the cover hides at least this many of its pixels (each piece costs the
// driver's setup about what some ten thousand pixels cost its fill), and as
// at most this many pieces.
constexpr float kSplitFill = 32768;
constexpr size_t kMostPieces = 8;

} // namespace

void glesDisplay::TrimCoveredFills(std::vector<ShapeVertex>& shapes, std::vector<CoverBox>& later)
{
    const size_t n = shapes.size() / 6;
    if (shapes.size() % 6 != 0 || n == 0 || n > kTrimmedFills)
        return;
    // Only a large piece is worth the look (a panel, a window's background).
    auto large = [](const ShapeVertex* v) {
        const float w = std::max({ v[0].x, v[1].x, v[2].x }) - std::min({ v[0].x, v[1].x, v[2].x });
        const float h = std::max({ v[0].y, v[1].y, v[2].y }) - std::min({ v[0].y, v[1].y, v[2].y });
        return v[0].a >= 1 && w * h >= kLargeFill;
    };
    bool anyLarge = false;
    for (size_t k = 0; k < n && !anyLarge; ++k)
        anyLarge = large(&shapes[k * 6]);
    // No cover in the row and none after it: nothing to do.
    if (!anyLarge && later.empty())
        return;
    // Each piece's box when it is an upright rectangle in one colour: its
    // six corners all corners of the box, two triangles leaving out
    // opposite corners.
    struct Fill {
        float left, top, right, bottom;
        bool rect;
        bool opaque;
    };
    thread_local std::vector<Fill> fills;
    fills.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const ShapeVertex* v = &shapes[k * 6];
        Fill& f = fills[k];
        f.left = std::min({ v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x });
        f.right = std::max({ v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x });
        f.top = std::min({ v[0].y, v[1].y, v[2].y, v[3].y, v[4].y, v[5].y });
        f.bottom = std::max({ v[0].y, v[1].y, v[2].y, v[3].y, v[4].y, v[5].y });
        f.rect = f.left < f.right && f.top < f.bottom;
        int missing[2] = { 6, 6 };
        for (int t = 0; t < 2 && f.rect; ++t) {
            int seen = 0;
            for (int c = 0; c < 3 && f.rect; ++c) {
                const ShapeVertex& p = v[t * 3 + c];
                const int corner = (p.x == f.right ? 1 : 0) + (p.y == f.bottom ? 2 : 0);
                f.rect = (p.x == f.left || p.x == f.right) && (p.y == f.top || p.y == f.bottom) &&
                         p.r == v[0].r && p.g == v[0].g && p.b == v[0].b && p.a == v[0].a && !(seen & (1 << corner));
                seen |= 1 << corner;
                missing[t] -= corner;
            }
        }
        f.rect = f.rect && missing[0] + missing[1] == 3;
        f.opaque = f.rect && v[0].a >= 1;
    }
    // The covers a piece is cut by: the large opaque rectangles after it in
    // the row (their indices), then those of the rows after it.
    thread_local std::vector<size_t> covers;
    covers.clear();
    for (size_t k = 0; k < n; ++k)
        if (fills[k].opaque && large(&shapes[k * 6]))
            covers.push_back(k);
    const size_t laterCount = later.size();
    // What later opaque rectangles cover of a rectangle is never seen (each
    // pixel is lit by one side of a shared edge), so it is cut away. A cover
    // reaching across the rectangle leaves it one smaller rectangle; a large
    // one lying inside it leaves the rectangles around it (at most four),
    // which later covers go on cutting. A cut can open the way for another
    // (a background under a left panel, then under the right one), so the
    // covers are gone through until none cuts.
    thread_local std::vector<Fill> pieces;
    thread_local std::vector<size_t> firstPiece;
    pieces.clear();
    firstPiece.clear();
    bool changed = false;
    constexpr int kCutPasses = 4;
    for (size_t k = 0; k < n; ++k) {
        firstPiece.push_back(pieces.size());
        pieces.push_back(fills[k]);
        if (!fills[k].rect)
            continue;
        const size_t first = pieces.size() - 1;
        const auto ownFirst = std::upper_bound(covers.begin(), covers.end(), k);
        const size_t ownCount = size_t(covers.end() - ownFirst);
        auto coverAt = [&](size_t c) -> CoverBox {
            if (c >= ownCount)
                return later[c - ownCount];
            const Fill& f = fills[ownFirst[std::ptrdiff_t(c)]];
            return { f.left, f.top, f.right, f.bottom };
        };
        bool cutSome = true;
        for (int pass = 0; pass < kCutPasses && cutSome; ++pass) {
            cutSome = false;
            for (size_t c = 0; c < ownCount + laterCount; ++c) {
                const CoverBox q = coverAt(c);
                for (size_t r = first; r < pieces.size(); ++r) {
                    const Fill p = pieces[r];
                    if (p.left >= p.right || q.right <= p.left || q.left >= p.right || q.bottom <= p.top ||
                        q.top >= p.bottom)
                        continue;
                    // What the cover leaves: the bands above and below it,
                    // then what lies left and right of it between them.
                    Fill rest[4];
                    size_t left = 0;
                    const float top = std::max(p.top, q.top), bottom = std::min(p.bottom, q.bottom);
                    if (q.top > p.top)
                        rest[left++] = { p.left, p.top, p.right, q.top, true, p.opaque };
                    if (q.bottom < p.bottom)
                        rest[left++] = { p.left, q.bottom, p.right, p.bottom, true, p.opaque };
                    if (q.left > p.left)
                        rest[left++] = { p.left, top, q.left, bottom, true, p.opaque };
                    if (q.right < p.right)
                        rest[left++] = { q.right, top, p.right, bottom, true, p.opaque };
                    const float hidden = (std::min(p.right, q.right) - std::max(p.left, q.left)) * (bottom - top);
                    if (left > 1 && (hidden < kSplitFill || pieces.size() - first + left - 1 > kMostPieces))
                        continue;
                    if (left == 0) {
                        pieces[r].right = p.left;
                    } else {
                        pieces[r] = rest[0];
                        pieces.insert(pieces.end(), rest + 1, rest + left);
                    }
                    cutSome = true;
                    changed = true;
                }
            }
        }
    }
    firstPiece.push_back(pieces.size());
    // The row's covers for the rows before it, as they were: what a cut
    // took away of one lies under a later cover all the same.
    for (size_t c = 0; c < covers.size() && later.size() < kTrimmedFills; ++c) {
        const Fill& q = fills[covers[c]];
        later.push_back({ q.left, q.top, q.right, q.bottom });
    }
    if (!changed)
        return;
    thread_local std::vector<ShapeVertex> cut;
    cut.clear();
    for (size_t k = 0; k < n; ++k) {
        const Fill& was = fills[k];
        for (size_t r = firstPiece[k]; r < firstPiece[k + 1]; ++r) {
            const Fill& now = pieces[r];
            if (was.rect && now.left >= now.right)
                continue;
            for (size_t c = 0; c < 6; ++c) {
                ShapeVertex v = shapes[k * 6 + c];
                if (was.rect) {
                    v.x = v.x == was.left ? now.left : now.right;
                    v.y = v.y == was.top ? now.top : now.bottom;
                }
                cut.push_back(v);
            }
        }
    }
    shapes.swap(cut);
}

void glesDisplay::ReleaseLayerTextures()
{
    for (LayerTexture& t : m_layerTextures)
        if (t.name != 0)
            glDeleteTextures(1, &t.name);
    m_layerTextures.clear();
    m_layer = nullptr;
    m_patched = nullptr;
}

void glesDisplay::TrimLayerTextures(const LayerTexture& keep)
{
    auto texels = [](const LayerTexture& t) { return t.name != 0 ? int64_t(t.width) * int64_t(t.height) : 0; };
    int64_t total = 0;
    for (const LayerTexture& t : m_layerTextures)
        total += texels(t);
    while (total > kLayerTexels) {
        LayerTexture* oldest = nullptr;
        for (LayerTexture& t : m_layerTextures)
            if (t.name != 0 && &t != &keep && (!oldest || t.used < oldest->used))
                oldest = &t;
        if (!oldest)
            return;
        total -= texels(*oldest);
        glDeleteTextures(1, &oldest->name);
        if (m_patched == oldest)
            m_patched = nullptr;
        *oldest = LayerTexture();
    }
}

namespace {

bool SameKey(const std::vector<uint8_t>& kept, const glesDisplay::LayerKey& key)
{
    if (kept.size() != key.size)
        return false;
    size_t at = 0;
    for (const glesDisplay::LayerKey::Part& part : key.parts) {
        if (part.size > 0 && std::memcmp(kept.data() + at, part.data, part.size) != 0)
            return false;
        at += part.size;
    }
    return true;
}

} // namespace

glesDisplay::LayerKey::LayerKey(std::vector<Part> pieces)
    : parts(std::move(pieces))
{
    for (const Part& part : parts)
        size += part.size;
}

bool glesDisplay::RedrawLayer(const LayerKey& key)
{
    if (key.size == 0 || key.size > kMaxLayerKey)
        return false;
    for (LayerTexture& t : m_layerTextures) {
        if (t.name == 0 || !SameKey(t.key, key))
            continue;
        TagPut(t);
        PutAgain(t);
        return true;
    }
    return false;
}

void glesDisplay::PutAgain(LayerTexture& texture)
{
    texture.used = ++m_layerUses;
    ++m_layersRedrawn;
    PutLayer(texture);
}

void glesDisplay::TagNextLayer(uint64_t owner, uint32_t from, uint32_t to)
{
    m_nextOwner = owner;
    m_nextOwnerFrom = from;
    m_nextOwnerTo = to;
}

void glesDisplay::TagPut(LayerTexture& texture)
{
    if (m_nextOwner == 0 || texture.key.empty())
        return;
    texture.owner = m_nextOwner;
    texture.ownerFrom = m_nextOwnerFrom;
    texture.ownerTo = m_nextOwnerTo;
}

bool glesDisplay::PictureOf(uint64_t owner, uint32_t from, uint32_t& to) const
{
    if (owner == 0)
        return false;
    for (const LayerTexture& t : m_layerTextures) {
        if (t.name != 0 && t.owner == owner && t.ownerFrom == from && !t.key.empty()) {
            to = t.ownerTo;
            return true;
        }
    }
    return false;
}

bool glesDisplay::RedrawPictureOf(uint64_t owner, uint32_t from, uint32_t to, const void* prefix, size_t prefixSize)
{
    if (owner == 0)
        return false;
    for (LayerTexture& t : m_layerTextures) {
        if (t.name == 0 || t.owner != owner || t.ownerFrom != from || t.ownerTo != to || t.key.size() < prefixSize ||
            (prefixSize > 0 && std::memcmp(t.key.data(), prefix, prefixSize) != 0))
            continue;
        PutAgain(t);
        return true;
    }
    return false;
}

bool glesDisplay::BeginLayer(int32_t width, int32_t height)
{
    m_layer = nullptr;
    if (width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize)
        return false;
    Flush();
    if (m_layerTextures.size() < kLayerTextures)
        m_layerTextures.resize(kLayerTextures);
    LayerTexture& t = *std::min_element(m_layerTextures.begin(), m_layerTextures.end(),
                                        [](const LayerTexture& a, const LayerTexture& b) { return a.used < b.used; });
    t.used = ++m_layerUses;
    t.key.clear();
    t.owner = 0;
    t.quads.clear();
    if (m_patched == &t)
        m_patched = nullptr;
    glActiveTexture(GL_TEXTURE0);
    if (t.name == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0)
            return false;
        t.name = name;
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.name);
    }
    // Held turned: the texture is as wide as the layer is high.
    if (t.width < height || t.height < width) {
        int32_t tw = std::max(t.width, height);
        int32_t th = std::max(t.height, width);
        if (!npotSupported) {
            // Sides already within the largest texture: no overflow.
            auto up = [](int32_t side) {
                int32_t p = 1;
                while (p < side)
                    p <<= 1;
                return p;
            };
            tw = up(tw);
            th = up(th);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        NoteTextureContent(t.name);
        t.width = tw;
        t.height = th;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    TrimLayerTextures(t);
    m_layer = &t;
    return true;
}

void glesDisplay::UploadLayer(const SoftwareLayer& layer, int32_t first, int32_t last)
{
    first = std::max(first, layer.Left());
    last = std::min(last, layer.Left() + layer.Width() - 1);
    if (!m_layer || !layer.Pixels() || last < first || layer.Height() > m_layer->width ||
        layer.Width() > m_layer->height)
        return;
    UploadColumns(*m_layer, layer.Pixels() + size_t(first - layer.Left()) * size_t(layer.Height()), layer.Height(),
                  first - layer.Left(), last - first + 1);
}

void glesDisplay::UploadColumns(const LayerTexture& texture, const uint32_t* pixels, int32_t height, int32_t row,
                                int32_t count)
{
    // The layer's columns are the texture's rows, one block of memory.
    GLint rowLength = 0;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, height, count, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    NoteTextureContent(texture.name);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void glesDisplay::DrawLayer(const SoftwareLayer& layer, float left, float top, float right, float bottom,
                            const LayerKey* keep)
{
    LayerTexture* texture = m_layer;
    m_layer = nullptr;
    const int32_t w = layer.Width();
    const int32_t h = layer.Height();
    if (!texture || w <= 0 || h <= 0 || h > texture->width || w > texture->height)
        return;
    texture->boxLeft = layer.Left();
    texture->boxBottom = layer.Bottom();
    texture->boxWidth = w;
    texture->boxHeight = h;
    texture->corners[0] = left;
    texture->corners[1] = top;
    texture->corners[2] = right;
    texture->corners[3] = bottom;
    texture->cellColumns = layer.CellColumns();
    texture->cellRows = layer.CellRows();
    texture->cells.resize(size_t(layer.CellColumns()) * size_t(layer.CellRows()));
    for (int32_t row = 0; row < layer.CellRows(); ++row)
        for (int32_t column = 0; column < layer.CellColumns(); ++column)
            texture->cells[size_t(row) * size_t(layer.CellColumns()) + size_t(column)] = layer.CellLit(column, row);
    BuildQuads(*texture);
    if (keep) {
        Keep(*texture, *keep);
        TagPut(*texture);
    }
    PutLayer(*texture);
}

const std::vector<uint8_t>* glesDisplay::KeptLayerAt(int32_t left, int32_t bottom, int32_t width, int32_t height,
                                                     const void* prefix, size_t prefixSize)
{
    m_patched = nullptr;
    for (LayerTexture& t : m_layerTextures) {
        if (t.name == 0 || t.key.size() < prefixSize || t.boxLeft != left || t.boxBottom != bottom ||
            t.boxWidth != width || t.boxHeight != height || (m_patched && m_patched->used > t.used) ||
            (prefixSize > 0 && std::memcmp(t.key.data(), prefix, prefixSize) != 0))
            continue;
        m_patched = &t;
    }
    return m_patched ? &m_patched->key : nullptr;
}

bool glesDisplay::PatchLayer(const SoftwareLayer& columns, const LayerKey& key)
{
    LayerTexture* texture = m_patched;
    m_patched = nullptr;
    if (!texture)
        return false;
    const int32_t first = columns.Left() - texture->boxLeft;
    // Whole cells of the picture, as high as it: anything else is not a patch of it.
    if (!columns.Pixels() || columns.Width() <= 0 || first < 0 || first % SoftwareLayer::kCellWidth != 0 ||
        first + columns.Width() > texture->boxWidth || columns.Bottom() != texture->boxBottom ||
        columns.Height() != texture->boxHeight || columns.CellRows() != texture->cellRows)
        return false;
    Flush();
    UploadColumns(*texture, columns.Pixels(), columns.Height(), first, columns.Width());
    const int32_t firstCell = first / SoftwareLayer::kCellWidth;
    for (int32_t row = 0; row < texture->cellRows; ++row)
        for (int32_t column = 0; column < columns.CellColumns(); ++column)
            texture->cells[size_t(row) * size_t(texture->cellColumns) + size_t(firstCell + column)] =
                columns.CellLit(column, row);
    BuildQuads(*texture);
    Keep(*texture, key);
    TagPut(*texture);
    texture->used = ++m_layerUses;
    ++m_layersPatched;
    PutLayer(*texture);
    return true;
}

void glesDisplay::Keep(LayerTexture& texture, const LayerKey& key)
{
    texture.owner = 0;
    if (key.size == 0 || key.size > kMaxLayerKey) {
        texture.key.clear();
        return;
    }
    texture.key.resize(key.size);
    size_t at = 0;
    for (const LayerKey::Part& part : key.parts) {
        if (part.size > 0)
            std::memcpy(texture.key.data() + at, part.data, part.size);
        at += part.size;
    }
}

void glesDisplay::BuildQuads(LayerTexture& texture)
{
    const int32_t w = texture.boxWidth;
    const int32_t h = texture.boxHeight;
    const int32_t columns = texture.cellColumns;
    const int32_t rows = texture.cellRows;
    auto lit = [&](int32_t column, int32_t row) {
        return texture.cells[size_t(row) * size_t(columns) + size_t(column)] != 0;
    };
    // Quads over the runs of lit cells in each row of cells: the pixels
    // between the lines are transparent, and leaving them out spares the
    // driver most of the picture. A run that the rows above repeat exactly
    // goes up with them in one quad (a pane crossed by its lines all over is
    // one). The layer's rows run from the window's bottom up: its first row
    // is the one at `bottom` in drawing space.
    struct CellRun {
        int32_t row;
        int32_t first; // cell columns [first, end)
        int32_t end;
        int32_t rows;  // rows it goes up, 0 once taken into a run below
    };
    thread_local std::vector<CellRun> runs;
    runs.clear();
    thread_local std::vector<size_t> rowStart;
    rowStart.assign(size_t(rows) + 1, 0);
    for (int32_t row = 0; row < rows; ++row) {
        rowStart[size_t(row)] = runs.size();
        for (int32_t column = 0; column < columns;) {
            if (!lit(column, row)) {
                ++column;
                continue;
            }
            const int32_t first = column;
            while (column < columns && lit(column, row))
                ++column;
            runs.push_back({ row, first, column, 1 });
        }
    }
    rowStart[size_t(rows)] = runs.size();
    for (size_t i = 0; i < runs.size(); ++i) {
        CellRun& run = runs[i];
        if (run.rows == 0)
            continue;
        // The same run in the rows above, one after another (a row's runs
        // never share a start, so each is taken at most once).
        for (int32_t row = run.row + 1; row < rows; ++row) {
            const auto begin = runs.begin() + std::ptrdiff_t(rowStart[size_t(row)]);
            const auto end = runs.begin() + std::ptrdiff_t(rowStart[size_t(row) + 1]);
            const auto same = std::find_if(begin, end, [&](const CellRun& r) {
                return r.first == run.first && r.end == run.end;
            });
            if (same == end)
                break;
            same->rows = 0;
            ++run.rows;
        }
    }
    std::vector<GLfloat>& quads = texture.quads;
    quads.clear();
    const float left = texture.corners[0], top = texture.corners[1];
    const float right = texture.corners[2], bottom = texture.corners[3];
    const float toX = (right - left) / float(w);
    const float toY = (top - bottom) / float(h);
    for (const CellRun& run : runs) {
        if (run.rows == 0)
            continue;
        const int32_t x0 = run.first * SoftwareLayer::kCellWidth;
        const int32_t x1 = std::min(w, run.end * SoftwareLayer::kCellWidth);
        const int32_t y0 = run.row * SoftwareLayer::kCellHeight;
        const int32_t y1 = std::min(h, (run.row + run.rows) * SoftwareLayer::kCellHeight);
        const float px0 = left + float(x0) * toX, px1 = left + float(x1) * toX;
        const float py0 = bottom + float(y0) * toY, py1 = bottom + float(y1) * toY;
        // The picture is held turned: its columns are the texture's rows,
        // so s runs up the layer and t across it.
        const float s0 = float(y0) / float(texture.width), s1 = float(y1) / float(texture.width);
        const float t0 = float(x0) / float(texture.height), t1 = float(x1) / float(texture.height);
        // Two triangles: position, then texture coordinates.
        const GLfloat quad[24] = { px0, py0, s0, t0, px1, py0, s0, t1, px0, py1, s1, t0,
                                   px1, py0, s0, t1, px1, py1, s1, t1, px0, py1, s1, t0 };
        quads.insert(quads.end(), quad, quad + 24);
    }
}

void glesDisplay::PutLayer(const LayerTexture& texture)
{
    const std::vector<GLfloat>& quads = texture.quads;
    if (quads.empty())
        return;
    Flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glEnable(GL_TEXTURE_2D);
    // The texels as they are: a software GL spares the multiply by the
    // colour for each pixel.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1, 1, 1, 1);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), quads.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), quads.data() + 2);
    // The picture's colours are multiplied by their alpha already.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() / 4));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void glesDisplay::DrawArrays(uint32_t mode, int32_t first, int32_t count)
{
    ++m_drawCalls;
    DrawArraysInFrame(mode, first, count);
    GLDrawn(count);
}

void glesDisplay::SetViewport(const DisplayRect* rect)
{
    Flush();
    ShapeDisplay::SetViewport(rect);
    ApplyViewport();
}

void glesDisplay::ApplyViewport()
{
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    glViewport(viewport.left, surfaceHeight - viewport.bottom, w, h);
    if (w <= 0 || h <= 0)
        return;
    // Pixels relative to the viewport's top-left, y down; z flattened to 0.
    GLfloat m[16] = {};
    m[0] = 2.0f / float(w);
    m[5] = -2.0f / float(h);
    m[12] = -1;
    m[13] = 1;
    m[15] = 1;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

void glesDisplay::Clear(uint32_t c)
{
    Flush();
    glClearColor(ColorRed(c) / 255.0f, ColorGreen(c) / 255.0f, ColorBlue(c) / 255.0f, ColorAlpha(c) / 255.0f);
    ClearInFrame(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int32_t glesDisplay::BeginFrame()
{
    Flush();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    GLint units = 8;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint i = 0; i < units; ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ApplyViewport();
    return int32_t(glGetError());
}

int32_t glesDisplay::EndFrame()
{
    Flush();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    return int32_t(glGetError());
}

bool glesDisplay::DrawSurface(ShapeSurface* surface, int32_t x, int32_t y)
{
    if (!TexturedSurface(surface))
        return false;
    const DisplayRect destination { x, y, x + surface->width, y + surface->height };
    DrawTexturedQuad(surface, nullptr, &destination);
    return true;
}

bool glesDisplay::DrawSurfaceRect(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination)
{
    if (!TexturedSurface(surface))
        return false;
    DrawTexturedQuad(surface, source, destination);
    return true;
}

bool glesDisplay::SetClipRect(const DisplayRect* rect)
{
    // What is held stays held: AdmitUnderClip keeps each row drawable
    // under one scissor.
    ShapeDisplay::SetClipRect(rect);
    m_scissorOn = rect != nullptr;
    if (rect)
        m_scissor = { viewport.left + clip.left, surfaceHeight - (viewport.top + clip.bottom), clip.Width(), clip.Height() };
    ApplyScissor(m_scissorOn, m_scissor);
    return true;
}

void glesDisplay::ApplyScissor(bool enabled, const ScissorBox& box) const
{
    if (enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

bool glesDisplay::InsideScissor(const HeldBox& box, const ScissorBox& scissor) const
{
    // Pixel columns and rows (from the top of the window) whose centres
    // the box holds.
    const float left = std::ceil(box.left - 0.5f) + float(viewport.left);
    const float right = std::floor(box.right - 0.5f) + float(viewport.left);
    const float top = std::ceil(box.top - 0.5f) + float(viewport.top);
    const float bottom = std::floor(box.bottom - 0.5f) + float(viewport.top);
    const float scissorTop = float(surfaceHeight - (scissor.y + scissor.height));
    return left >= float(scissor.x) && right <= float(scissor.x + scissor.width - 1) && top >= scissorTop &&
           bottom <= scissorTop + float(scissor.height - 1);
}

glesDisplay::HeldBox glesDisplay::Intersection(const HeldBox& a, const HeldBox& b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom) };
}

glesDisplay::HeldBox glesDisplay::ScissorInDrawingSpace() const
{
    // The viewport's pixels, y down.
    HeldBox clip;
    clip.left = float(m_scissor.x - viewport.left);
    clip.top = float(surfaceHeight - (m_scissor.y + m_scissor.height) - viewport.top);
    clip.right = clip.left + float(m_scissor.width);
    clip.bottom = clip.top + float(m_scissor.height);
    return clip;
}

bool glesDisplay::CutToScissor(HeldBox& box, float& sl, float& tt, float& sr, float& tb) const
{
    const auto whole = [](float v) { return v == std::floor(v); };
    if (!whole(box.left) || !whole(box.top) || !whole(box.right) || !whole(box.bottom) || !(box.left < box.right) ||
        !(box.top < box.bottom))
        return true;
    const HeldBox cut = Intersection(box, ScissorInDrawingSpace());
    if (!(cut.left < cut.right) || !(cut.top < cut.bottom))
        return false;
    const float w = box.right - box.left, h = box.bottom - box.top;
    const float s0 = sl, s1 = sr, t0 = tt, t1 = tb;
    sl = s0 + (s1 - s0) * (cut.left - box.left) / w;
    sr = s0 + (s1 - s0) * (cut.right - box.left) / w;
    tt = t0 + (t1 - t0) * (cut.top - box.top) / h;
    tb = t0 + (t1 - t0) * (cut.bottom - box.top) / h;
    box = cut;
    return true;
}

void glesDisplay::AdmitUnderClip(const HeldBox& box)
{
    const bool inside = !m_scissorOn || InsideScissor(box, m_scissor);
    if (m_rowCount > 0) {
        // Drawn under the held rows' scissor (or none), the new piece must
        // light what it lights under its own clip, and the other way round.
        const bool fits = m_heldNeedsScissor
                              ? (inside ? InsideScissor(box, m_heldScissor) : !(m_heldScissor != m_scissor))
                              : inside || InsideScissor(m_heldBounds, m_scissor);
        if (!fits)
            Flush();
    }
    if (m_rowCount == 0) {
        m_heldNeedsScissor = false;
        m_heldBounds = HeldBox {};
    }
    if (!inside) {
        m_heldNeedsScissor = true;
        m_heldScissor = m_scissor;
    }
    m_heldBounds.left = std::min(m_heldBounds.left, box.left);
    m_heldBounds.top = std::min(m_heldBounds.top, box.top);
    m_heldBounds.right = std::max(m_heldBounds.right, box.right);
    m_heldBounds.bottom = std::max(m_heldBounds.bottom, box.bottom);
}

void glesDisplay::SetColor(uint32_t c)
{
    const float a = ColorAlpha(c) / 255.0f;
    glColor4f(ColorRed(c) / 255.0f, ColorGreen(c) / 255.0f, ColorBlue(c) / 255.0f, a);
    ShapeDisplay::SetColor(c);
    if (a < 1)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void glesDisplay::DrawUntextured(float* vertices, int32_t count, uint32_t mode)
{
    TransformVertices(vertices, count);
    if (HoldShape(vertices, count, mode))
        return;
    Flush();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 8, vertices);
    DrawArrays(mode, 0, count);
}

void glesDisplay::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    float v[4] = { x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f };
    DrawUntextured(v, 2, GL_LINE_LOOP);
}

void glesDisplay::DrawPolygon(const DisplayPoint* points, int32_t count)
{
    if (!points || count <= 0)
        return;
    // Outlines sit on pixel centres; fills do not.
    std::vector<float> v = PolygonVertices(points, count, 0.5f);
    DrawUntextured(v.data(), count, GL_LINE_LOOP);
}

void glesDisplay::FillRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Without area the rectangle lights no pixel (an empty progress bar).
    if (w == 0 || h == 0)
        return;
    float v[8] = { float(x), float(y), float(x), float(y + h), float(x + w), float(y), float(x + w), float(y + h) };
    if (ClearForFill(v))
        return;
    DrawUntextured(v, 4, GL_TRIANGLE_STRIP);
}

// An opaque fill over the whole window gives every pixel that the scissor
// and the frame's damage let through one colour, as a clear does: the clear
// needs no shader, where the software drivers build one for the fill's
// state (the start screen's background panels cost some 7 ms of code
// generation before the first frame on one core).
bool glesDisplay::ClearForFill(const float* corners)
{
    if (angle != 0 || viewport.left != 0 || viewport.top != 0 || viewport.Width() != surfaceWidth ||
        viewport.Height() != surfaceHeight || surfaceWidth <= 0 || surfaceHeight <= 0)
        return false;
    float placed[8];
    std::copy_n(corners, 8, placed);
    TransformVertices(placed, 4);
    float box[4] = { placed[0], placed[1], placed[0], placed[1] };
    for (int32_t i = 1; i < 4; ++i) {
        box[0] = std::min(box[0], placed[2 * i]);
        box[1] = std::min(box[1], placed[2 * i + 1]);
        box[2] = std::max(box[2], placed[2 * i]);
        box[3] = std::max(box[3], placed[2 * i + 1]);
    }
    if (box[0] > 0 || box[1] > 0 || box[2] < float(surfaceWidth) || box[3] < float(surfaceHeight))
        return false;
    // Opaque, and neither blended nor tested in a way that keeps what lies under it.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (colour[3] < 1 || (glIsEnabled(GL_BLEND) && !UsualBlendFunction()) || glIsEnabled(GL_ALPHA_TEST))
        return false;
    // What is held goes first, as it would before the fill.
    Flush();
    GLfloat cleared[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, cleared);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    ClearInFrame(GL_COLOR_BUFFER_BIT);
    glClearColor(cleared[0], cleared[1], cleared[2], cleared[3]);
    return true;
}

void glesDisplay::FillPolygon(const DisplayPoint* points, int32_t count)
{
    if (!points || count <= 0)
        return;
    std::vector<float> v = PolygonVertices(points, count, 0);
    DrawUntextured(v.data(), count, GL_TRIANGLE_FAN);
}

std::unique_ptr<ShapeSurface> glesDisplay::CreateSurface()
{
    return std::make_unique<glesSurface>(this);
}

void glesDisplay::DrawTexturedQuad(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination)
{
    glesSurface* s = TexturedSurface(surface);
    if (!s)
        return;
    const DisplayRect d = destination ? *destination : DisplayRect { 0, 0, viewport.Width(), viewport.Height() };
    if (HoldQuad(*s, source, d))
        return;
    Flush();
    SetBlend(s->blendMode);
    SetAlphaTest(s->colorKey);
    float sl, tt, sr, tb;
    SourceCoords(*s, source, sl, tt, sr, tb);
    const int32_t sw = source ? source->Width() : s->width;
    const int32_t sh = source ? source->Height() : s->height;
    const bool scaled = sw != d.Width() || sh != d.Height();

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s->textureId);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    float positions[8] = { float(d.left), float(d.top), float(d.left), float(d.bottom),
                           float(d.right), float(d.top), float(d.right), float(d.bottom) };
    const float coords[8] = { sl, tt, sl, tb, sr, tt, sr, tb };
    TransformVertices(positions, 4);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 8, positions);
    glTexCoordPointer(2, GL_FLOAT, 8, coords);
    // Nearest keeps 1:1 pictures and text sharp; linear only when stretched or turned.
    if (scaled || angle != 0) {
        SetFilter(GL_LINEAR);
        DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SetFilter(GL_NEAREST);
    } else {
        DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

bool glesDisplay::DrawSurfaceMasked(ShapeSurface* surface, const DisplayRect* source, ShapeSurface* mask,
                                    const DisplayRect* maskSource, const DisplayRect* destination, float maskAngle)
{
    glesSurface* s = TexturedSurface(surface);
    if (!s)
        return false;
    Flush();
    glesSurface* m = TexturedSurface(mask);
    if (!m) {
        DrawTexturedQuad(surface, source, destination);
        return true;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const DisplayRect d = destination ? *destination : DisplayRect { 0, 0, viewport.Width(), viewport.Height() };

    float sl, tt, sr, tb;
    SourceCoords(*s, source, sl, tt, sr, tb);
    float positions[8] = { float(d.left), float(d.top), float(d.left), float(d.bottom),
                           float(d.right), float(d.top), float(d.right), float(d.bottom) };
    const float coords[8] = { sl, tt, sl, tb, sr, tt, sr, tb };
    TransformVertices(positions, 4);

    float ml, mt, mr, mb;
    SourceCoords(*m, maskSource, ml, mt, mr, mb);
    float maskCoords[8] = { ml, mt, ml, mb, mr, mt, mr, mb };
    if (maskAngle != 0) {
        const float cx = (ml + mr) / 2;
        const float cy = (mt + mb) / 2;
        const float r = float(double(maskAngle) * M_PI / 180.0);
        const float c = std::cos(r);
        const float sn = std::sin(r);
        for (int i = 0; i < 4; ++i) {
            const float dx = maskCoords[2 * i] - cx;
            const float dy = maskCoords[2 * i + 1] - cy;
            maskCoords[2 * i] = dx * c - dy * sn + cx;
            maskCoords[2 * i + 1] = dx * sn + dy * c + cy;
        }
    }
    const int32_t msw = maskSource ? maskSource->Width() : m->width;
    const int32_t msh = maskSource ? maskSource->Height() : m->height;
    const bool linear = msw != d.Width() || msh != d.Height() || angle != 0;

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s->textureId);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (linear)
        SetFilter(GL_LINEAR);

    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m->textureId);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 8, positions);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 8, coords);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 8, maskCoords);

    DrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    if (linear)
        SetFilter(GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    return true;
}

bool glesDisplay::DrawTexturedArrays(ShapeSurface* surface, const float* positions, int32_t positionStride,
                                     const float* texCoords, int32_t texCoordStride, int32_t count, uint32_t mode)
{
    if (!positions || texCoordStride == 0)
        return false;
    Flush();
    glesSurface* s = TexturedSurface(surface);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, surface && surface->blendMode == ShapeSurface::BlendAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    if (s) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s->textureId);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        SetFilter(GL_LINEAR);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, texCoordStride, texCoords);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, positionStride, positions);
    DrawArrays(mode, 0, count);
    if (s)
        SetFilter(GL_NEAREST);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

bool glesDisplay::DrawColoredArrays(const float* positions, int32_t positionStride, const uint8_t* colors,
                                    int32_t colorStride, int32_t count, uint32_t mode)
{
    if (!positions || colorStride == 0)
        return false;
    Flush();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, positionStride, positions);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, colorStride, colors);
    DrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    return true;
}

std::unique_ptr<ShapeSurface> glesDisplay::CreateTextSlice(const uint8_t* pixels, int32_t stride, int32_t width,
                                                          int32_t height)
{
    if (m_useAtlas) {
        if (auto slice = m_atlas->Store(pixels, stride, width, height))
            return slice;
    }
    return ShapeDisplay::CreateTextSlice(pixels, stride, width, height);
}

void glesDisplay::SetTextAtlas(bool enabled)
{
    if (enabled == m_useAtlas)
        return;
    Flush();
    ClearTextCache();
    m_useAtlas = enabled;
}

bool glesDisplay::HoldQuad(const glesSurface& s, const DisplayRect* source, const DisplayRect& d)
{
    // Turned quads go one call each (their box is no held box).
    if (angle != 0)
        return false;
    const int32_t sw = source ? source->Width() : s.width;
    const int32_t sh = source ? source->Height() : s.height;
    // A text slice 1:1 as an atlas page draws it, in the display's colour;
    // anything else as its own quad would: in GL's current colour, with its
    // blending and colour key, filtered linearly when stretched.
    const bool oneToOne = s.blendMode == ShapeSurface::BlendAlpha && s.colorKey == -1 && scaleX == 1 &&
                          scaleY == 1 && sw == d.Width() && sh == d.Height();
    const bool text = s.originY >= 0 && oneToOne;
    // A picture shared with the texts goes out from its copy beside them,
    // the same texels under the same state, in their calls.
    const glesSurface& from = !text && oneToOne && s.textCopy ? *s.textCopy : s;
    HeldRow like;
    like.textured = true;
    like.kind.texture = from.textureId;
    like.kind.blendMode = text ? uint32_t(ShapeSurface::BlendAlpha) : s.blendMode;
    like.kind.alphaTest = !text && s.colorKey != -1;
    like.kind.linear = !text && (sw != d.Width() || sh != d.Height());

    float p[8] = { float(d.left), float(d.top), float(d.left), float(d.bottom),
                   float(d.right), float(d.top), float(d.right), float(d.bottom) };
    TransformVertices(p, 4);
    HeldBox box { std::min(p[0], p[6]), std::min(p[1], p[7]), std::max(p[0], p[6]), std::max(p[1], p[7]) };
    float sl, tt, sr, tb;
    SourceCoords(from, source, sl, tt, sr, tb);
    // A text running past its control's clip (a label's descent, a caption
    // wider than its box) is cut to it here rather than scissored, so it
    // joins the texts of the controls around it in one call.
    if (text && m_scissorOn && !InsideScissor(box, m_scissor)) {
        if (!CutToScissor(box, sl, tt, sr, tb))
            return true;
        p[0] = p[2] = box.left;
        p[4] = p[6] = box.right;
        p[1] = p[5] = box.top;
        p[3] = p[7] = box.bottom;
    }
    HeldRow& into = Admit(like, box);
    if (!text) {
        // The state drawing it now would leave behind.
        SetBlend(s.blendMode);
        SetAlphaTest(s.colorKey);
    }

    float r, g, b, a;
    if (text) {
        r = ColorRed(color) / 255.0f;
        g = ColorGreen(color) / 255.0f;
        b = ColorBlue(color) / 255.0f;
        a = ColorAlpha(color) / 255.0f;
    } else {
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        r = current[0];
        g = current[1];
        b = current[2];
        a = current[3];
    }
    // The strip (l, t), (l, b), (r, t), (r, b) as two triangles; a picture
    // keeps the corner order GL takes from the strip.
    const TextVertex v[4] = { { p[0], p[1], sl, tt, r, g, b, a },
                              { p[2], p[3], sl, tb, r, g, b, a },
                              { p[4], p[5], sr, tt, r, g, b, a },
                              { p[6], p[7], sr, tb, r, g, b, a } };
    if (text)
        into.quads.insert(into.quads.end(), { v[0], v[1], v[2], v[1], v[2], v[3] });
    else
        into.quads.insert(into.quads.end(), { v[0], v[1], v[2], v[2], v[1], v[3] });
    return true;
}

bool glesDisplay::HoldShape(const float* vertices, int32_t count, uint32_t mode)
{
    const bool lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    if (!lines && mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_TRIANGLE_FAN)
        return false;
    // Held shapes go out blended, which lights the same pixels as drawing
    // now only under the usual blend function, or for an opaque colour.
    if (!UsualBlendFunction())
        return false;
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    if (c[3] < 1 && !glIsEnabled(GL_BLEND))
        return false;
    if (count <= 0)
        return true;
    GLfloat width = 1;
    if (lines)
        glGetFloatv(GL_LINE_WIDTH, &width);
    HeldRow like;
    like.mode = lines ? GL_LINES : GL_TRIANGLES;
    like.lineWidth = lines ? width : 1;
    HeldRow& into = Admit(like, LitBox(vertices, count, 2, lines, width));
    into.opaque = into.opaque && c[3] >= 1;

    // Each primitive in the order and with the corners GL takes them from
    // the strip, fan or loop (the last vertex provoking).
    auto add = [&](int32_t i) {
        into.shapes.push_back({ vertices[2 * i], vertices[2 * i + 1], c[0], c[1], c[2], c[3] });
    };
    switch (mode) {
    case GL_LINES:
        for (int32_t i = 0; i + 1 < count; i += 2) {
            add(i);
            add(i + 1);
        }
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (int32_t i = 1; i < count; ++i) {
            add(i - 1);
            add(i);
        }
        if (mode == GL_LINE_LOOP && count > 1) {
            add(count - 1);
            add(0);
        }
        break;
    case GL_TRIANGLES:
        for (int32_t i = 0; i + 2 < count; i += 3) {
            add(i);
            add(i + 1);
            add(i + 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (int32_t i = 0; i + 2 < count; ++i) {
            add(i % 2 ? i + 1 : i);
            add(i % 2 ? i : i + 1);
            add(i + 2);
        }
        break;
    default: // GL_TRIANGLE_FAN
        for (int32_t i = 1; i + 1 < count; ++i) {
            add(0);
            add(i);
            add(i + 1);
        }
        break;
    }
    return true;
}

bool glesDisplay::HoldColored(const float* vertices, int32_t count, uint32_t mode, float lineWidth)
{
    // A line strip stays as it is: cut into segments it lights other
    // pixels at its joints on the software rasteriser. A triangle strip's
    // triangles are its own.
    const bool lines = mode == GL_LINES;
    if (!lines && mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP)
        return false;
    if (!UsualBlendFunction())
        return false;
    // Held pieces go out under the clip the display set; a scissor set
    // past it (straight through GL) holds for drawing now only.
    const bool scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    if (scissorOn != m_scissorOn)
        return false;
    if (scissorOn) {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        if (ScissorBox { box[0], box[1], box[2], box[3] } != m_scissor)
            return false;
    }
    constexpr int32_t kStride = 6;
    if (count <= 0)
        return true;
    static_assert(sizeof(ShapeVertex) == kStride * sizeof(float), "six floats a vertex");
    const auto* from = reinterpret_cast<const ShapeVertex*>(vertices);
    // Grid lines reaching a pixel past their pane's clip, cut to it, need no
    // scissor: they go out with the labels drawn outside the clip between
    // them instead of taking turns with them.
    HeldBox clip;
    bool inClip = false;
    if (lines && lineWidth == 1 && scissorOn) {
        inClip = CutLinesToScissor(from, count, clip);
        from = m_cutLines.data();
        count = int32_t(m_cutLines.size());
        if (count == 0)
            return true;
    }
    HeldRow like;
    like.mode = lines ? GL_LINES : GL_TRIANGLES;
    like.lineWidth = lines ? lineWidth : 1;
    HeldBox lit = LitBox(&from->x, count, kStride, lines, lineWidth);
    if (inClip)
        lit = Intersection(lit, clip);
    HeldRow& into = Admit(like, lit);
    into.opaque = into.opaque && std::all_of(from, from + count, [](const ShapeVertex& v) { return v.a >= 1; });
    if (mode != GL_TRIANGLE_STRIP) {
        into.shapes.insert(into.shapes.end(), from, from + count);
        return true;
    }
    // The strip's triangles as GL takes them, in its order and with its
    // corners (every other one turned back).
    for (int32_t i = 0; i + 2 < count; ++i)
        into.shapes.insert(into.shapes.end(), { from[i % 2 ? i + 1 : i], from[i % 2 ? i : i + 1], from[i + 2] });
    return true;
}

bool glesDisplay::CutLinesToScissor(const ShapeVertex* vertices, int32_t count, HeldBox& clip)
{
    clip = ScissorInDrawingSpace();
    m_cutLines.clear();
    bool inside = true;
    for (int32_t i = 0; i + 1 < count; i += 2) {
        ShapeVertex a = vertices[i], b = vertices[i + 1];
        const bool level = a.y == b.y && a.x != b.x;
        const bool upright = a.x == b.x && a.y != b.y;
        if (!level && !upright) {
            inside = false;
            m_cutLines.push_back(a);
            m_cutLines.push_back(b);
            continue;
        }
        // Along the segment (x for a level one) from start to end, and across it.
        float& start = level ? a.x : a.y;
        float& end = level ? b.x : b.y;
        const float across = level ? a.y : a.x;
        const float from = level ? clip.left : clip.top, to = level ? clip.right : clip.bottom;
        const float side0 = level ? clip.top : clip.left, side1 = level ? clip.bottom : clip.right;
        const float low = std::min(start, end), high = std::max(start, end);
        // Half a pixel or more past the clip it lights nothing inside.
        if (high <= from - 0.5f || low >= to + 0.5f || across <= side0 - 0.5f || across >= side1 + 0.5f)
            continue;
        if (high <= from || low >= to || across <= side0 || across >= side1) {
            // Its pixels next to the clip's edge are the rasteriser's to say.
            inside = false;
        } else {
            // An end on the clip's edge or past it goes a quarter pixel from
            // the edge the way the segment runs: the columns it lights up to
            // the edge stay lit and none past it is, for any place across
            // the pixels, with no end on a pixel's diamond.
            const float way = end > start ? 0.25f : -0.25f;
            if (start <= from || start >= to)
                start = (start <= from ? from : to) + way;
            if (end <= from || end >= to)
                end = (end <= from ? from : to) + way;
        }
        m_cutLines.push_back(a);
        m_cutLines.push_back(b);
    }
    return inside;
}

glesDisplay::HeldBox glesDisplay::LitBox(const float* vertices, int32_t count, int32_t stride, bool lines, float width)
{
    // Within the vertices' box, and for a line within half a pixel beyond
    // its ends and to its sides (a wider line: half its width and half a
    // pixel).
    const float reach = !lines ? 0 : width <= 1 ? 0.5f : width / 2 + 0.5f;
    HeldBox box;
    for (int32_t i = 0; i < count; ++i) {
        const float* v = vertices + i * stride;
        box.left = std::min(box.left, v[0]);
        box.right = std::max(box.right, v[0]);
        box.top = std::min(box.top, v[1]);
        box.bottom = std::max(box.bottom, v[1]);
    }
    return { box.left - reach, box.top - reach, box.right + reach, box.bottom + reach };
}

bool glesDisplay::SameKind(const HeldRow& row, const HeldRow& like)
{
    if (row.textured != like.textured)
        return false;
    if (row.textured)
        return !(row.kind != like.kind);
    return row.mode == like.mode && (row.mode != GL_LINES || row.lineWidth == like.lineWidth);
}

bool glesDisplay::Touches(const HeldRow& row, const HeldBox& box)
{
    auto overlaps = [&box](const HeldBox& o) {
        return box.left < o.right && o.left < box.right && box.top < o.bottom && o.top < box.bottom;
    };
    if (!overlaps(row.bounds))
        return false;
    // Past the boxes it keeps, the row's bounds must do.
    if (row.boxes.size() >= kRowBoxes)
        return true;
    for (const HeldBox& held : row.boxes) {
        if (overlaps(held))
            return true;
    }
    return false;
}

size_t glesDisplay::RowFor(const HeldRow& like, const HeldBox& box) const
{
    // Rows are drawn in order: a piece may join an earlier row only when it
    // lights no pixel of anything held in the rows after it. It joins the
    // first such row of its kind, which leaves the later ones for what is
    // drawn over it: the rows of a list (a panel, a chart's lines over it, a
    // caption) then take the same few rows one after another.
    size_t after = 0;
    for (size_t row = m_rowCount; row-- > 0;) {
        if (Touches(m_rows[row], box)) {
            after = row;
            break;
        }
    }
    for (size_t row = after; row < m_rowCount; ++row) {
        if (SameKind(m_rows[row], like))
            return row;
    }
    return m_rowCount;
}

glesDisplay::HeldRow& glesDisplay::Admit(const HeldRow& like, const HeldBox& box)
{
    // Shapes are compared a pixel wider all round: what the rasteriser
    // lights at their edges is never in doubt.
    const HeldBox reach = like.textured ? box : HeldBox { box.left - 1, box.top - 1, box.right + 1, box.bottom + 1 };
    if (m_rowCount == kMaxRows && RowFor(like, reach) == m_rowCount)
        Flush();
    AdmitUnderClip(box);
    size_t row = RowFor(like, reach);
    if (row == m_rowCount) {
        if (m_rows.size() == m_rowCount)
            m_rows.emplace_back();
        HeldRow& fresh = m_rows[row];
        fresh.textured = like.textured;
        fresh.kind = like.kind;
        fresh.mode = like.mode;
        fresh.lineWidth = like.lineWidth;
        fresh.opaque = true;
        fresh.shapes.clear();
        fresh.quads.clear();
        fresh.boxes.clear();
        fresh.bounds = HeldBox {};
        ++m_rowCount;
    }
    HeldRow& into = m_rows[row];
    if (into.boxes.size() < kRowBoxes)
        into.boxes.push_back(reach);
    into.bounds.left = std::min(into.bounds.left, reach.left);
    into.bounds.top = std::min(into.bounds.top, reach.top);
    into.bounds.right = std::max(into.bounds.right, reach.right);
    into.bounds.bottom = std::max(into.bounds.bottom, reach.bottom);
    return into;
}

void glesDisplay::ShareWithTexts(ShapeSurface* surface)
{
    // Pictures the size of a badge or an icon: a copy of each shares the
    // texts' pages without crowding them out.
    constexpr int32_t kLongestSide = 128;
    auto* s = dynamic_cast<glesSurface*>(surface);
    if (!s || s->textCopyTried || !m_useAtlas || s->originY >= 0 || s->textureId == 0 || !s->hasAlpha ||
        s->width <= 0 || s->height <= 0 || s->width > kLongestSide || s->height > kLongestSide ||
        s->width > s->textureWidth || s->height > s->textureHeight)
        return;
    s->textCopyTried = true;
    // The texture as GL holds it: the picture's bottom-up rows are its last rows.
    std::vector<uint8_t> texels(size_t(s->textureWidth) * size_t(s->textureHeight) * 4);
    glGetError();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s->textureId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (glGetError() != GL_NO_ERROR)
        return;
    const uint8_t* picture = texels.data() + size_t(s->textureHeight - s->height) * size_t(s->textureWidth) * 4;
    s->textCopy = m_atlas->Store(picture, s->textureWidth, s->width, s->height);
}

void glesDisplay::SurfaceChanging(const ShapeSurface* surface)
{
    const auto* s = dynamic_cast<const glesSurface*>(surface);
    if (!s || s->textureId == 0)
        return;
    for (size_t row = 0; row < m_rowCount; ++row) {
        if (m_rows[row].textured && m_rows[row].kind.texture == s->textureId) {
            Flush();
            return;
        }
    }
}

bool glesDisplay::ScissorForHeld()
{
    if (m_heldNeedsScissor) {
        if (m_scissorOn && !(m_scissor != m_heldScissor))
            return false;
        ApplyScissor(true, m_heldScissor);
        return true;
    }
    // Everything held lies inside its own clip: any scissor around all of it will do.
    if (!m_scissorOn || InsideScissor(m_heldBounds, m_scissor))
        return false;
    ApplyScissor(false, m_scissor);
    return true;
}

void glesDisplay::Flush()
{
    if (m_rowCount == 0)
        return;
    const bool scissored = ScissorForHeld();
    // Leave the colour, blending, blend function, alpha test and line width
    // as the drawing before left them.
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean alphaTest = glIsEnabled(GL_ALPHA_TEST);
    GLint source = GL_SRC_ALPHA;
    GLint destination = GL_ONE_MINUS_SRC_ALPHA;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    GLint alphaFunction = GL_ALWAYS;
    GLfloat alphaReference = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaReference);
    GLfloat width = 1;
    glGetFloatv(GL_LINE_WIDTH, &width);

    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    bool texturing = true;
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    float lineWidth = width;
    // Fills are cut to what the opaque fills drawn after them leave
    // showing, the last row first: all rows go out under one scissor, so a
    // later fill hides what lies under it whatever came between.
    thread_local std::vector<CoverBox> covers;
    covers.clear();
    for (size_t row = m_rowCount; row-- > 0;)
        if (!m_rows[row].textured && m_rows[row].mode == GL_TRIANGLES)
            TrimCoveredFills(m_rows[row].shapes, covers);
    for (size_t row = 0; row < m_rowCount; ++row) {
        const HeldRow& held = m_rows[row];
        if (held.textured != texturing) {
            texturing = held.textured;
            if (texturing) {
                glEnable(GL_TEXTURE_2D);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            } else {
                glDisable(GL_TEXTURE_2D);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        if (held.textured) {
            if (held.quads.empty())
                continue;
            const QuadKind& kind = held.kind;
            glBindTexture(GL_TEXTURE_2D, kind.texture);
            SetBlend(kind.blendMode);
            SetAlphaTest(kind.alphaTest ? 0 : -1);
            if (kind.linear)
                SetFilter(GL_LINEAR);
            glVertexPointer(2, GL_FLOAT, sizeof(TextVertex), &held.quads[0].x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(TextVertex), &held.quads[0].s);
            glColorPointer(4, GL_FLOAT, sizeof(TextVertex), &held.quads[0].r);
            DrawArrays(GL_TRIANGLES, 0, int32_t(held.quads.size()));
            if (kind.linear)
                SetFilter(GL_NEAREST);
            continue;
        }
        if (held.shapes.empty())
            continue;
        if (held.mode == GL_LINES && held.lineWidth != lineWidth) {
            lineWidth = held.lineWidth;
            glLineWidth(lineWidth);
        }
        // Shapes are held only under the usual blend function. Blending an
        // opaque colour leaves what drawing it unblended does, at a read of
        // every covered pixel more (the software drivers fill whole tiles of
        // an unblended shape much faster, and skip what lay under them).
        SetBlend(held.opaque ? ShapeSurface::BlendOpaque : ShapeSurface::BlendAlpha);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        SetAlphaTest(-1);
        glVertexPointer(2, GL_FLOAT, sizeof(ShapeVertex), &held.shapes[0].x);
        glColorPointer(4, GL_FLOAT, sizeof(ShapeVertex), &held.shapes[0].r);
        DrawArrays(held.mode, 0, int32_t(held.shapes.size()));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    // What the rows cover, for the driver's start: each piece's reach while
    // the row keeps them, else the row's bounds.
    double pixels = 0;
    auto area = [](const HeldBox& b) {
        return b.right > b.left && b.bottom > b.top ? double(b.right - b.left) * double(b.bottom - b.top) : 0.0;
    };
    for (size_t row = 0; row < m_rowCount; ++row) {
        const HeldRow& held = m_rows[row];
        if (held.boxes.size() < kRowBoxes)
            for (const HeldBox& box : held.boxes)
                pixels += area(box);
        else
            pixels += area(held.bounds);
    }
    GLDrawn(0, pixels);
    m_rowCount = 0;
    m_heldBounds = HeldBox {};
    m_heldNeedsScissor = false;

    glColor4f(current[0], current[1], current[2], current[3]);
    if (blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(GLenum(source), GLenum(destination));
    if (alphaTest)
        glEnable(GL_ALPHA_TEST);
    else
        glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GLenum(alphaFunction), alphaReference);
    if (lineWidth != width)
        glLineWidth(width);
    if (scissored)
        ApplyScissor(m_scissorOn, m_scissor);
}
