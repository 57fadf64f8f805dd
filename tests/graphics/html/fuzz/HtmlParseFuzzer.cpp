// Markup from server texts: parsing and laying out any bytes must neither
// crash nor hang, with and without a display to measure with.
#include "graphics/display/ShapeDisplay.h"
#include "graphics/html/HTMLDocument.h"
#include "support/gl/TestFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The test font, with sizes kept sane so its own arithmetic cannot overflow.
struct FuzzFont : TestFont {
    bool SetFace(const std::string& face, int32_t size, uint32_t style) override
    {
        return TestFont::SetFace(face, std::clamp(size, 0, 4096), style);
    }
};

struct MeasuringDisplay : ShapeDisplay {
    MeasuringDisplay()
    {
        AddFont(std::make_unique<FuzzFont>());
        SetTextBuffer(64, 16, 50);
    }
    bool Init() override { return true; }
    void Shutdown() override { }
    void Clear(uint32_t) override { }
    int32_t BeginFrame() override { return 0; }
    int32_t EndFrame() override { return 0; }
    bool DrawSurface(ShapeSurface*, int32_t, int32_t) override { return true; }
    bool DrawSurfaceRect(ShapeSurface*, const DisplayRect*, const DisplayRect*) override { return true; }
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override { }
    void DrawPolygon(const DisplayPoint*, int32_t) override { }
    void FillRect(int32_t, int32_t, int32_t, int32_t) override { }
    void FillPolygon(const DisplayPoint*, int32_t) override { }
    std::unique_ptr<ShapeSurface> CreateSurface() override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static MeasuringDisplay display;
    // The first byte picks the width, the display and the line limit.
    const uint8_t control = data[0];
    const std::string markup(reinterpret_cast<const char*>(data + 1), size - 1);
    CurrentDisplay = (control & 1) ? &display : nullptr;

    HTMLDocument document;
    document.Width = (control >> 1) * 8;
    document.PageHeight = (control & 0x80) ? 0 : 100;
    document.LineSpacing = control & 3;
    document.Parse(markup, (control & 0x40) ? 2 : 0);
    // Appending keeps the open elements; a rewrap runs over whatever was laid out.
    document.Parse(markup.substr(0, markup.size() / 2), 0);
    document.Width = 40;
    document.Arrange(true);
    (void)document.GetItems();
    (void)document.CollectText();
    document.ClearStyleStack();
    document.ClearLines();
    CurrentDisplay = nullptr;
    return 0;
}
