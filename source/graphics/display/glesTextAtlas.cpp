#include "graphics/display/glesTextAtlas.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/glesDisplay.h"

#include <algorithm>

namespace {

constexpr int32_t PreferredPageSide = 1024;
// An atlas's first page starts this many rows high and grows to the full
// side once its shelves reach the bottom: the first frame's few texts then
// cost the driver a small texture to clear, not 4 MiB of page faults.
constexpr int32_t FirstPageRows = 128;
// Each slice is stored with a border of copies of its edge pixels: a
// stretched or turned slice, filtered linearly, reads its own edge beyond
// the edge as a texture of its own does (clamped), never a neighbour.
constexpr int32_t Border = 1;
static_assert(Border == 1, "the border is copied one pixel a side");
// Pages kept with nothing in them, ready for the next texts.
constexpr size_t SparePages = 1;

} // namespace

struct glesTextAtlas::Page {
    struct Shelf {
        int32_t y;
        int32_t height;
        int32_t x;
    };

    Page(int32_t side, int32_t rows) : side(side), rows(rows) { }
    ~Page()
    {
        if (textureId != 0) {
            GLuint id = textureId;
            glDeleteTextures(1, &id);
        }
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // A texture `width` x `height` with the pages' filtering, or 0.
    static uint32_t MakeTexture(int32_t width, int32_t height)
    {
        GLuint id = 0;
        glGetError();
        glGenTextures(1, &id);
        if (id == 0)
            return 0;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
        // Left undefined: a slice's quad samples only the slice and its
        // border, which Store writes.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &id);
            return 0;
        }
        return id;
    }

    bool Create()
    {
        textureId = MakeTexture(side, rows);
        if (textureId == 0)
            return false;
        Wipe();
        return true;
    }

    // Every shelf gone; the pixels stay, as nothing samples them any more.
    // Texts stored after it take the places of earlier ones, so a draw of
    // the page is a changed draw from here on.
    void Wipe()
    {
        NoteTextureContent(textureId);
        shelves.clear();
        nextShelf = 0;
        dirty = false;
    }

    // A place for width x height, or false when full.
    bool Place(int32_t width, int32_t height, int32_t& x, int32_t& y)
    {
        const int32_t w = width;
        const int32_t h = height;
        for (Shelf& shelf : shelves) {
            // A shelf takes slices of its height or a little lower.
            if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= side) {
                x = shelf.x;
                y = shelf.y;
                shelf.x += w;
                return true;
            }
        }
        if (nextShelf + h > rows || w > side)
            return false;
        shelves.push_back({ nextShelf, h, w });
        x = 0;
        y = nextShelf;
        nextShelf += h;
        return true;
    }

    // Whether a slice that does not fit would fit once the page is grown.
    bool FitsGrown(int32_t width, int32_t height) const
    {
        return rows < side && width <= side && nextShelf + height <= side;
    }

    // The page as a full square: its shelves' pixels copied to a texture
    // side rows high, which its slices then draw from. Whatever still draws
    // from the old texture must have been sent first. False, with the page as
    // it was, when the texture cannot be made or read.
    bool Grow();

    const int32_t side;
    // Rows of the texture: side, or fewer for a first page not yet grown.
    int32_t rows;
    uint32_t textureId { 0 };
    std::vector<Shelf> shelves;
    int32_t nextShelf { 0 };
    // The slices alive in the page, each knowing its place here.
    std::vector<Slice*> slices;
    // Something was stored since the last wipe.
    bool dirty { false };
};

// A slice of an atlas page: its texture is the page's, which it keeps alive.
class glesTextAtlas::Slice : public glesSurface {
public:
    Slice(ShapeDisplay* display, std::shared_ptr<glesTextAtlas::Page> page)
        : glesSurface(display), m_page(std::move(page))
    {
        m_member = m_page->slices.size();
        m_page->slices.push_back(this);
    }
    ~Slice() override { Slice::Release(); }

    bool Upload(const uint8_t*, int32_t, int32_t, bool) override { return false; }
    void Release() override;
    // The page's texture changed under the slice (it grew).
    void Follow(const glesTextAtlas::Page& page)
    {
        textureId = page.textureId;
        textureHeight = page.rows;
    }

private:
    std::shared_ptr<glesTextAtlas::Page> m_page;
    // Its place in the page's list of slices.
    size_t m_member { 0 };
};

void glesTextAtlas::Slice::Release()
{
    if (!m_page)
        return;
    std::vector<Slice*>& slices = m_page->slices;
    slices[m_member] = slices.back();
    slices[m_member]->m_member = m_member;
    slices.pop_back();
    m_page.reset();
    // The texture is the page's: the base class must not delete it.
    textureId = 0;
    textureWidth = 0;
    textureHeight = 0;
    width = 0;
    height = 0;
}

bool glesTextAtlas::Page::Grow()
{
    if (rows >= side)
        return false;
    std::vector<uint8_t> pixels(size_t(side) * size_t(rows) * 4);
    glGetError();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    const uint32_t grown = MakeTexture(side, side);
    if (grown == 0)
        return false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (nextShelf > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side, nextShelf, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        GLuint id = grown;
        glDeleteTextures(1, &id);
        return false;
    }
    GLuint old = textureId;
    glDeleteTextures(1, &old);
    textureId = grown;
    rows = side;
    NoteTextureContent(textureId);
    for (Slice* slice : slices)
        slice->Follow(*this);
    return true;
}

int32_t glesTextAtlas::PageSide()
{
    const int32_t limit = glesDisplay::maxTextureSize;
    return limit > 0 ? std::min(PreferredPageSide, limit) : PreferredPageSide;
}

std::shared_ptr<glesTextAtlas::Page> glesTextAtlas::PageWithRoom(int32_t width, int32_t height, int32_t& x, int32_t& y)
{
    for (const auto& page : m_pages) {
        if (page->dirty && page->slices.empty()) {
            // Every text in it is gone: start it again, after what still draws from it.
            if (m_display)
                m_display->Flush();
            page->Wipe();
        }
        if (page->Place(width, height, x, y))
            return page;
        if (page->FitsGrown(width, height)) {
            // After what still draws from its texture as it is.
            if (m_display)
                m_display->Flush();
            if (page->Grow() && page->Place(width, height, x, y))
                return page;
        }
    }
    // Drop empty pages beyond the spare ones before making another (after
    // what still draws from them).
    if (m_display)
        m_display->Flush();
    size_t empty = 0;
    m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                                 [&](const std::shared_ptr<Page>& p) { return p->slices.empty() && ++empty > SparePages; }),
                  m_pages.end());
    const int32_t side = PageSide();
    auto page = std::make_shared<Page>(side, m_pages.empty() ? std::min(FirstPageRows, side) : side);
    if (!page->Create() || !page->Place(width, height, x, y))
        return nullptr;
    m_pages.push_back(page);
    return page;
}

std::unique_ptr<glesSurface> glesTextAtlas::Store(const uint8_t* pixels, int32_t stride, int32_t width, int32_t height)
{
    const int32_t side = PageSide();
    if (!pixels || width <= 0 || height <= 0 || width > stride || width + 2 * Border > side ||
        height + 2 * Border > side)
        return nullptr;
    int32_t x = 0;
    int32_t y = 0;
    std::shared_ptr<Page> page = PageWithRoom(width + 2 * Border, height + 2 * Border, x, y);
    if (!page)
        return nullptr;
    // The slice with its border: row r and column c of the bordered copy
    // take the nearest pixel of the slice.
    const int32_t bw = width + 2 * Border;
    const int32_t bh = height + 2 * Border;
    m_scratch.resize(size_t(bw) * size_t(bh) * 4);
    for (int32_t r = 0; r < bh; ++r) {
        const int32_t sr = std::min(std::max(r - Border, 0), height - 1);
        const uint8_t* from = pixels + size_t(sr) * size_t(stride) * 4;
        uint8_t* to = &m_scratch[size_t(r) * size_t(bw) * 4];
        std::copy_n(from, 4, to);
        std::copy_n(from, size_t(width) * 4, to + 4 * Border);
        std::copy_n(from + size_t(width - 1) * 4, 4, to + size_t(bw - 1) * 4);
    }
    glGetError();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page->textureId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, m_scratch.data());
    if (glGetError() != GL_NO_ERROR)
        return nullptr;
    page->dirty = true;
    auto slice = std::make_unique<Slice>(m_display, page);
    slice->textureId = page->textureId;
    slice->textureWidth = page->side;
    slice->textureHeight = page->rows;
    slice->originX = x + Border;
    slice->originY = y + Border;
    slice->width = width;
    slice->height = height;
    slice->hasAlpha = 1;
    return slice;
}
