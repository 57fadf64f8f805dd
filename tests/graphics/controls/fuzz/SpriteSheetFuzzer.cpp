// Sprite sheets from arbitrary text: the reader must fail cleanly, and a sheet
// it accepts has its frames inside the image, in strictly ascending name order.
#include "graphics/controls/VCAnimation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string image;
    std::vector<SpriteFrame> frames;
    if (!VCAnimation::ParseSpriteSheet(text, image, frames)) {
        if (!frames.empty())
            std::abort();
        return 0;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const SpriteFrame& f = frames[i];
        if (!(f.U >= 0 && f.V >= 0 && f.UW >= 0 && f.VH >= 0 && f.U + f.UW <= 1.0001f && f.V + f.VH <= 1.0001f))
            std::abort();
        if (i > 0 && !(frames[i - 1].Name < f.Name))
            std::abort();
    }
    return 0;
}
