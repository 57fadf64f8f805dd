// Feeds arbitrary bytes to the BMP reader, header-only and full.
#include "graphics/display/BMPReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool headerOnly : { true, false }) {
        MemoryImageInput input(data, size);
        DecodedImage image;
        if (DecodeBMP(image, input, headerOnly) && !image.pixels.empty()) {
            size_t expected = size_t(image.width) * size_t(image.height) * (image.hasAlpha ? 4 : 3);
            if (image.pixels.size() != expected)
                std::abort();
        }
    }
    return 0;
}
