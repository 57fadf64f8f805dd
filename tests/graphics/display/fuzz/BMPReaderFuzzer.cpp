// Feeds arbitrary bytes to the BMP reader, header-only and full.
#include "graphics/display/BMPReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryImageInput header(data, size);
    DecodedImage image;
    bool known = DecodeBMP(image, header, true);
    // Huge pictures only cost time (allocating and clearing); the limits
    // themselves are checked in the header pass.
    if (known && int64_t(image.width) * image.height > (int64_t(1) << 20))
        return 0;
    MemoryImageInput input(data, size);
    DecodedImage full;
    if (DecodeBMP(full, input, false) && !full.pixels.empty()) {
        size_t expected = size_t(full.width) * size_t(full.height) * (full.hasAlpha ? 4 : 3);
        if (full.pixels.size() != expected)
            std::abort();
    }
    return 0;
}
