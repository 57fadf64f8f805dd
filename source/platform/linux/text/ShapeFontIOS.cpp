/*
 * Turns a UTF-8 string into RGBA pixels, one buffer width at a time. BeginText and Measure need a
 * buffer and a face first; BeginText lays the line out, RenderSlice paints parts of it and EndText
 * drops it. Colours are read at RenderSlice, so new ones need no new layout. Measure keeps its own
 * layout and leaves the line being drawn alone.
 */
#include "platform/linux/text/ShapeFontIOS.h"

#include "platform/linux/text/TextPainter.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

// Whole pixels of a typographic measure, as both measuring and drawing
// report them (so the two always agree).
int32_t WholePixels(double value)
{
    // The fraction is cut, not rounded: 17.9 gives 17. Going through float first lifts 16.99999999
    // to 17.
    return static_cast<int32_t>(static_cast<float>(value));
}

} // namespace

FaceRequest ShapeFontIOS::RequestForStyle(uint32_t style)
{
    if (style & FontStyleBold)
        return { "Helvetica", "Helvetica", FC_WEIGHT_BOLD, FC_SLANT_ROMAN };
    if (style & FontStyleItalic)
        return { "Helvetica Light Oblique", "Helvetica", FC_WEIGHT_LIGHT, FC_SLANT_OBLIQUE };
    return { "Helvetica Light", "Helvetica", FC_WEIGHT_LIGHT, FC_SLANT_ROMAN };
}

std::unique_ptr<ShapeFontIOS> ShapeFontIOS::Create()
{
    return std::make_unique<ShapeFontIOS>();
}

ShapeFontIOS::ShapeFontIOS()
    : catalog(FontCatalog::Shared())
{
}

ShapeFontIOS::ShapeFontIOS(FontCatalog& catalog)
    : catalog(catalog)
{
}

ShapeFontIOS::~ShapeFontIOS() = default;

void ShapeFontIOS::Unpack(uint32_t color, double alpha, double out[4])
{
    // Red is the lowest byte: 0xFF8000 unpacks to 0, 0.502, 1. The top byte is ignored.
    out[0] = (color & 0xFF) / 255.0;
    out[1] = ((color >> 8) & 0xFF) / 255.0;
    out[2] = ((color >> 16) & 0xFF) / 255.0;
    out[3] = alpha;
}

bool ShapeFontIOS::SetBufferSize(uint32_t width, uint32_t height)
{
    // Only a change of both sides replaces the buffer.
    if (width > 0 && height > 0 && width != bufferWidth && height != bufferHeight) {
        // The zero fill matches clearedTo 0 with no dirty rows, so they are reset together.
        // Pointers from an earlier GetPixels become stale.
        buffer.assign(static_cast<size_t>(width) * height * 4, 0);
        clearedTo = 0;
        dirtyRows = 0;
        bufferWidth = width;
        bufferHeight = height;
    }
    return !buffer.empty();
}

bool ShapeFontIOS::SetFace(const std::string&, int32_t size, uint32_t newStyle)
{
    // Stored before the early return: styles differing only in underline, outline or shadow share
    // a face but draw differently.
    style = newStyle;
    FaceRequest wanted = RequestForStyle(newStyle);
    if (face && faceName == wanted.label && pixelSize == size)
        return true;
    request = wanted;
    face = catalog.Match(request);
    faceName = wanted.label;
    pixelSize = size;
    // Integer division drops the fraction: size 10 gives 160 / 12 = 13.
    pointSize = static_cast<double>((static_cast<int64_t>(size) * 16) / 12);
    return face != nullptr;
}

bool ShapeFontIOS::SetTextColors(const std::string& text, uint32_t textStyle, uint32_t color1, uint32_t color2)
{
    bool baked = ShapeFont::SetTextColors(text, textStyle, color1, color2);
    if (baked) {
        Unpack(color1, 1, foreground);
        Unpack(color2, 0.95, secondColor);
        // Alpha is 0 but RGB is the text colour, so blending that colour over it at partial
        // coverage raises alpha and keeps RGB, give or take rounding.
        clearValue = color1 & 0x00FFFFFF;
    } else {
        Unpack(0xFFFFFF, 1, foreground);
        Unpack(0, 0.95, secondColor);
        clearValue = 0x00FFFFFF;
    }
    return baked;
}

bool ShapeFontIOS::BeginText(const std::string& text, int32_t& width, int32_t& height)
{
    if (text.empty() || buffer.empty() || !face)
        return false;
    if (!line.Layout(catalog, face, request, text, pointSize))
        return false;
    lineActive = true;
    ascent = line.Ascent();
    descent = line.Descent();
    lineWidth = line.Width();
    width = WholePixels(lineWidth);
    // An ascent of 12.4 and a descent of 3.9 give -16 here, 16 from Measure.
    height = -WholePixels(ascent + descent);
    return true;
}

bool ShapeFontIOS::RenderSlice(int32_t xOffset)
{
    // xOffset is where the line starts in the buffer: 600 pixels of text in a 256 pixel buffer
    // draw at 0, -256 and -512, but -768 is refused. Without the 64-bit cast a negative offset
    // would compare as a huge unsigned number.
    if (!lineActive || static_cast<int64_t>(bufferWidth) <= xOffset || static_cast<int32_t>(lineWidth + xOffset) < 0)
        return false;
    TextPainter painter(buffer.data(), static_cast<int>(bufferWidth), static_cast<int>(bufferHeight));
    // Only rows drawn since the last clear to the same colour need clearing
    // again (a whole 256 x 256 buffer would cost more than the text).
    if (clearValue == clearedTo)
        painter.ClearRows(clearValue, dirtyRows);
    else
        painter.Clear(clearValue);
    clearedTo = clearValue;
    TextPaint paint;
    paint.style = style;
    std::copy(foreground, foreground + 4, paint.foreground);
    std::copy(secondColor, secondColor + 4, paint.second);
    // A thinner line than one pixel would not show.
    paint.underlineWidth = std::max(1, (style & FontStyleBold) ? pixelSize / 8 : pixelSize / 12);
    painter.DrawLine(line, xOffset, static_cast<float>(descent), paint);
    dirtyRows = painter.TouchedRows();
    return true;
}

void ShapeFontIOS::EndText()
{
    line.Clear();
    lineActive = false;
}

bool ShapeFontIOS::Measure(const std::string& text, int32_t& width, int32_t& height)
{
    if (text.empty() || buffer.empty() || !face)
        return false;
    if (!measureLine.Layout(catalog, face, request, text, pointSize))
        return false;
    width = WholePixels(measureLine.Width());
    height = WholePixels(measureLine.Ascent() + measureLine.Descent());
    return true;
}

bool ShapeFontIOS::Accepts(const std::string&, int32_t)
{
    return true;
}

const uint8_t* ShapeFontIOS::GetPixels()
{
    // The next RenderSlice overwrites these pixels, so a slice has to be used or copied before
    // then.
    return buffer.empty() ? nullptr : buffer.data();
}

bool ShapeFontIOS::GetBufferSize(uint32_t& width, uint32_t& height)
{
    if (buffer.empty())
        return false;
    width = bufferWidth;
    height = bufferHeight;
    return true;
}
