#pragma once

#include "graphics/display/glesSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

// Rendered text slices packed into a few large textures, so that the texts
// of a frame (a list's rows, a chart's labels) draw from one texture and the
// display can send them in one call. Rows of slices (shelves) fill a page
// top to bottom; a page is reused once every slice in it is gone. The first
// page starts a few shelves high and grows to a full page, its slices moving
// with it, when they run out. Main thread, with the display's GL context
// current.
class glesTextAtlas {
public:
    struct Page;

    // Called before a page is emptied for reuse: nothing drawn from it may wait.
    explicit glesTextAtlas(ShapeDisplay* display) : m_display(display) { }

    // A surface over the first `width` x `height` pixels of `pixels` (RGBA,
    // rows `stride` pixels apart, bottom-up); null when the slice does not
    // fit a page or the texture could not be made.
    std::unique_ptr<glesSurface> Store(const uint8_t* pixels, int32_t stride, int32_t width, int32_t height);
    size_t PageCount() const { return m_pages.size(); }
    // The page side: 1024, or the texture size limit when smaller.
    static int32_t PageSide();

private:
    class Slice;

    std::shared_ptr<Page> PageWithRoom(int32_t width, int32_t height, int32_t& x, int32_t& y);

    ShapeDisplay* m_display;
    std::vector<std::shared_ptr<Page>> m_pages;
    // The bordered copy of the slice being stored.
    std::vector<uint8_t> m_scratch;
};
