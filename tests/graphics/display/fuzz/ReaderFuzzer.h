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
    // Huge pictures only cost time (allocating and clearing); the limits
    // themselves are checked in the header pass.
    if (known && int64_t(image.width) * image.height > (int64_t(1) << 16))
        return 0;
    MemoryImageInput input(data, size);
    DecodedImage full;
    if (decode(full, input, false) && !full.pixels.empty()) {
        size_t expected = size_t(full.width) * size_t(full.height) * (full.hasAlpha ? 4 : 3);
        if (full.pixels.size() != expected)
            std::abort();
    }
    return 0;
}
