#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"

#include <cstdint>
#include <cstdlib>

// Feeds arbitrary bytes to an own reader, header-only and then in full, and
// checks that a decoded picture has exactly its size in pixels.
inline int FuzzReader(bool (*decode)(DecodedImage&, ImageInput&, bool), const uint8_t* data, size_t size)
{
    MemoryImageInput header(data, size);
    DecodedImage image;
    bool known = decode(image, header, true);
    // A header its data cannot fill is refused in both passes, so what a
    // full decode allocates follows from the input's size (long runs use
    // -malloc_limit_mb to hold the readers to it).
    MemoryImageInput input(data, size);
    DecodedImage full;
    bool decoded = decode(full, input, false);
    if (decoded && !known)
        std::abort();
    if (decoded && !full.pixels.empty()) {
        size_t expected = size_t(full.width) * size_t(full.height) * (full.hasAlpha ? 4 : 3);
        if (full.pixels.size() != expected)
            std::abort();
    }
    return 0;
}
