// Compressed replies are untrusted: inflating never overruns and never grows
// past its limit.
#include "engine/codecs/Gzip.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out;
    GzipInflate(data, static_cast<uint32_t>(size), out, 1 << 20);
    if (out.size() > (1u << 20))
        __builtin_trap();
    return 0;
}
