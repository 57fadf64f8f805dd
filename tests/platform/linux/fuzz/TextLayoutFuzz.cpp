// Quote texts come from servers: any bytes must lay out, measure and render
// inside the buffer. First byte: style; second: size; the rest: the text.
#include "platform/linux/text/ShapeFontIOS.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// fontconfig keeps parts of its parsed configuration unreachable for the
// life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static ShapeFontIOS* font = [] {
        auto* made = new ShapeFontIOS;
        made->SetBufferSize(64, 24);
        return made;
    }();
    uint32_t style = data[0] & 31;
    int32_t fontSize = data[1] % 48;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    font->SetFace("", fontSize, style);
    font->SetTextColors(text, style, 0xFF00FF00, 0xFF0000FF);
    int32_t mw = 0, mh = 0, w = 0, h = 0;
    bool measured = font->Measure(text, mw, mh);
    if (font->BeginText(text, w, h)) {
        if (!measured || mw != w || mh != -h)
            std::abort();
        for (int32_t x = 0; x > -w - 64; x -= 64)
            font->RenderSlice(x);
        font->EndText();
    }
    return 0;
}
