// The EXIF orientation parser reads marker data from downloaded JPEGs.
#include "graphics/display/JPEGCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int orientation = ExifOrientation(data, size);
    if (orientation < 0 || orientation > 8)
        std::abort();
    return 0;
}
