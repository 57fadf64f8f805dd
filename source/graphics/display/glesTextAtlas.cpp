#include "graphics/display/glesTextAtlas.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/glesDisplay.h"

#include <algorithm>

namespace {

constexpr int32_t PreferredPageSide = 1024;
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

    explicit Page(int32_t side) : side(side) { }
    ~Page()
    {
        if (textureId != 0) {
            GLuint id = textureId;
            glDeleteTextures(1, &id);
        }
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    bool Create()
    {
        GLuint id = 0;
        glGetError();
        glGenTextures(1, &id);
        if (id == 0)
            return false;
        textureId = id;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
        // Left undefined: a slice's quad samples only the slice and its
        // border, which Store writes. Clearing 4 MiB the first text does not
        // need costs the first frame its page faults.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        Wipe();
        return glGetError() == GL_NO_ERROR;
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
        if (nextShelf + h > side || w > side)
            return false;
        shelves.push_back({ nextShelf, h, w });
        x = 0;
        y = nextShelf;
        nextShelf += h;
        return true;
    }

    const int32_t side;
    uint32_t textureId { 0 };
    std::vector<Shelf> shelves;
    int32_t nextShelf { 0 };
    // Slices alive in the page.
    int32_t slices { 0 };
    // Something was stored since the last wipe.
    bool dirty { false };
};

namespace {

// A slice of an atlas page: its texture is the page's, which it keeps alive.
class AtlasSlice : public glesSurface {
public:
    AtlasSlice(ShapeDisplay* display, std::shared_ptr<glesTextAtlas::Page> page) : glesSurface(display), m_page(std::move(page)) { }
    ~AtlasSlice() override { AtlasSlice::Release(); }

    bool Upload(const uint8_t*, int32_t, int32_t, bool) override { return false; }
    void Release() override;

private:
    std::shared_ptr<glesTextAtlas::Page> m_page;
};

} // namespace

void AtlasSlice::Release()
{
    if (!m_page)
        return;
    --m_page->slices;
    m_page.reset();
    // The texture is the page's: the base class must not delete it.
    textureId = 0;
    textureWidth = 0;
    textureHeight = 0;
    width = 0;
    height = 0;
}

int32_t glesTextAtlas::PageSide()
{
    const int32_t limit = glesDisplay::maxTextureSize;
    return limit > 0 ? std::min(PreferredPageSide, limit) : PreferredPageSide;
}

std::shared_ptr<glesTextAtlas::Page> glesTextAtlas::PageWithRoom(int32_t width, int32_t height, int32_t& x, int32_t& y)
{
    for (const auto& page : m_pages) {
        if (page->dirty && page->slices == 0) {
            // Every text in it is gone: start it again, after what still draws from it.
            if (m_display)
                m_display->Flush();
            page->Wipe();
        }
        if (page->Place(width, height, x, y))
            return page;
    }
    // Drop empty pages beyond the spare ones before making another (after
    // what still draws from them).
    if (m_display)
        m_display->Flush();
    size_t empty = 0;
    m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                                 [&](const std::shared_ptr<Page>& p) { return p->slices == 0 && ++empty > SparePages; }),
                  m_pages.end());
    auto page = std::make_shared<Page>(PageSide());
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
    ++page->slices;
    auto slice = std::make_unique<AtlasSlice>(m_display, page);
    slice->textureId = page->textureId;
    slice->textureWidth = page->side;
    slice->textureHeight = page->side;
    slice->originX = x + Border;
    slice->originY = y + Border;
    slice->width = width;
    slice->height = height;
    slice->hasAlpha = 1;
    return slice;
}
