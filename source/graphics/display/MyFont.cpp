/*
 * Draws text with glyphs cut from a picture, as laid out in a font description file, and hands
 * other text to a fallback ShapeFont. Load fills the glyph table and the picture, and
 * SetBufferSize provides the RGBA buffer. BeginText then picks the picture or the fallback for the
 * text and records it in useBitmap, which RenderSlice, GetPixels, GetBufferSize and EndText
 * follow. The picture is used only when it is loaded, the buffer exists and every character takes
 * one byte.
 */
#include "graphics/display/MyFont.h"

#include "engine/documents/DataNode.h"
#include "engine/files/DirectoryStack.h"
#include "engine/files/FilePath.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Width of blanks and of undefined characters when the description does not say.
constexpr int32_t kDefaultCharWidth = 12;

int32_t ReadInt(DataNode& root, const char* element, int32_t fallback)
{
    int32_t value = fallback;
    if (const DataNode* node = root.FindChild(element))
        ParseIntPrefix(node->value, value);
    return value;
}

} // namespace

// Tells whether the glyph table can serve the text. An empty text passes.
bool IsSingleByteText(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        if (Utf8CharLengthAt(text, at) != 1)
            return false;
        ++at;
    }
    return true;
}

MyFont::MyFont(ShapeFont* fallback)
    : fallback(fallback)
{
}

MyFont::~MyFont() = default;

bool MyFont::SetBufferSize(uint32_t width, uint32_t height)
{
    // Only a change of both sides replaces the buffer.
    if (width > 0 && height > 0 && int64_t(width) != bufferWidth && int64_t(height) != bufferHeight) {
        buffer.assign(size_t(width) * height * 4, 0);
        bufferWidth = int32_t(width);
        bufferHeight = int32_t(height);
    }
    return !buffer.empty();
}

// The requested face name is ignored and the fallback is set to Arial; the picture glyphs have one
// fixed size.
bool MyFont::SetFace(const std::string&, int32_t pixelSize, uint32_t style)
{
    return fallback && fallback->SetFace("Arial", pixelSize, style);
}

bool MyFont::BeginText(const std::string& newText, int32_t& width, int32_t& height)
{
    // The picture serves only when it can: a text that goes to the fallback
    // is rendered, read and ended there too.
    useBitmap = IsSingleByteText(newText) && bitmap && !buffer.empty() ? 1 : 0;
    if (useBitmap)
        Measure(newText, width, height);
    else if (!fallback || !fallback->BeginText(newText, width, height))
        return false;
    text = newText;
    return true;
}

// Redraws the buffer from scratch with the text starting at xOffset. A negative offset shifts the
// text left, so a caller can show a long line slice by slice.
bool MyFont::RenderSlice(int32_t xOffset)
{
    if (text.empty())
        return false;
    // For fallback text, BeginText stored the text only after the fallback had accepted it.
    if (useBitmap != 1)
        return fallback->RenderSlice(xOffset);

    std::fill(buffer.begin(), buffer.end(), 0);
    const int32_t pictureWidth = bitmap->width, pictureHeight = bitmap->height;
    const uint8_t* picture = bitmap->pixels.data();
    float pen = float(xOffset);
    for (unsigned char c : text) {
        // A byte outside the table uses entry 0, which Load gives the unknown-character width.
        const Glyph& g = glyphs[c < kGlyphCount ? c : 0];
        const int32_t start = int32_t(pen);
        const int32_t end = int32_t(float(g.w) + pen);
        // Glyphs wholly outside the buffer are skipped but still advance the pen below.
        if (start < bufferWidth && end > 0) {
            for (int32_t column = std::max(start, 0); column < std::min(end, bufferWidth); ++column) {
                // Measured from the unclipped start, so a glyph cut off at the left edge shows its
                // right part.
                const int32_t sourceX = g.x + (column - start);
                if (sourceX < 0 || sourceX >= pictureWidth)
                    continue;
                for (int32_t j = 0; j < g.h && j < bufferHeight; ++j) {
                    // Picture rows are stored bottom-up.
                    const int32_t sourceRow = pictureHeight - 1 - g.y - j;
                    // In a picture 64 rows high, the top row of a glyph at y 10 comes from stored
                    // row 53. Glyph rectangles come from the description file and may reach
                    // outside the picture.
                    if (sourceRow < 0 || sourceRow >= pictureHeight)
                        continue;
                    const uint8_t* source = picture + (size_t(sourceRow) * pictureWidth + sourceX) * 4;
                    uint8_t* target = buffer.data() + (size_t(j) * bufferWidth + column) * 4;
                    if (source[3] == 0)
                        continue;
                    // An untouched pixel takes the source as it is, alpha included. Where glyphs
                    // overlap, as with negative kerning, all four channels are mixed: 200 at alpha
                    // 128 over 100 gives 150.
                    if (target[3] == 0) {
                        std::copy(source, source + 4, target);
                        continue;
                    }
                    const float a = source[3] / 255.0f;
                    for (int k = 0; k < 4; ++k)
                        target[k] = uint8_t(int32_t(source[k] * a + target[k] * (1 - a)));
                }
            }
        }
        pen += float(g.w + kerning);
    }
    return true;
}

void MyFont::EndText()
{
    text.clear();
    // The fallback is ended only for a text it was given.
    if (useBitmap == 0 && fallback)
        fallback->EndText();
}

// Adds up glyph widths with kerning between neighbors but not after the last: widths 10, 12 and 8
// with kerning 2 give 34. The height is that of the tallest glyph. An empty text measures 0 x 0
// and returns false.
bool MyFont::Measure(const std::string& measured, int32_t& width, int32_t& height)
{
    if (!IsSingleByteText(measured))
        return fallback && fallback->Measure(measured, width, height);
    int32_t w = 0, h = 0;
    for (size_t i = 0; i < measured.size(); ++i) {
        const Glyph& g = GetGlyph(static_cast<unsigned char>(measured[i]));
        w += g.w;
        if (i + 1 < measured.size())
            w += kerning;
        h = std::max(h, g.h);
    }
    width = w;
    height = h;
    return w != 0 && h != 0;
}

// Matches on the name alone; the requested pixel size plays no part.
bool MyFont::Accepts(const std::string& faceName, int32_t)
{
    return faceName == name;
}

const uint8_t* MyFont::GetPixels()
{
    if (useBitmap == 1)
        return buffer.empty() ? nullptr : buffer.data();
    return fallback ? fallback->GetPixels() : nullptr;
}

bool MyFont::GetBufferSize(uint32_t& width, uint32_t& height)
{
    if (useBitmap != 1)
        return fallback && fallback->GetBufferSize(width, height);
    width = uint32_t(bufferWidth);
    height = uint32_t(bufferHeight);
    return !buffer.empty();
}

void MyFont::ClearGlyphs()
{
    glyphs.fill(Glyph {});
}

// Each child line holds a character followed by x, y, width and height: "A 10 20 8 16" defines
// code 65 as an 8 x 16 cell at 10, 20. If a character appears twice, the later line wins.
void MyFont::ReadCharSet(const DataNode& charSet)
{
    const int32_t pictureWidth = bitmap ? bitmap->width : 0;
    for (const DataNode& line : charSet.children) {
        const std::string& value = line.value;
        // Leading blanks are skipped, so a space cannot be defined here; Load gives it
        // SpaceCharWidth.
        size_t at = value.find_first_not_of(" \t\r\n");
        if (at == std::string::npos)
            continue;
        const unsigned char c = static_cast<unsigned char>(value[at]);
        // Only one-byte characters are ever drawn from the picture.
        if (c >= 128)
            continue;
        Glyph g;
        g.code = c;
        std::string rest = ParseIntPrefix(value.substr(at + 1), g.x);
        rest = ParseIntPrefix(rest, g.y);
        rest = ParseIntPrefix(rest, g.w);
        ParseIntPrefix(rest, g.h);
        g.offset = int32_t((int64_t(g.y) * pictureWidth * 4 + g.x) & 0x7FFFFFFF);
        glyphs[c] = g;
    }
}

bool MyFont::Load(const std::string& path)
{
    // Names inside the description are relative to its own directory. The matching PopDirectory
    // runs whether or not the file loads.
    PushDirectory();
    const std::string file = ChangeToFileDirectory(path);
    DataNode root;
    if (root.Load(file)) {
        if (const DataNode* node = root.FindChild("Name"))
            name = node->value;
        size = uint32_t(ReadInt(root, "Size", 0));
        kerning = ReadInt(root, "Kerning", 0);

        // A description without a Bitmap element keeps a picture loaded earlier and may still
        // replace its glyphs.
        bool readCharSet = bitmap != nullptr;
        if (const DataNode* node = root.FindChild("Bitmap")) {
            auto loaded = std::make_unique<VCBitmap>();
            // RenderSlice reads four bytes per pixel and tests the alpha byte, so a picture that
            // has no alpha channel must gain one.
            if (loaded->LoadFromFile(node->value, BitmapLoadKeepPixels) && loaded->HasPixels()
                && (loaded->hasAlpha || loaded->SetAlphaChannel(true))) {
                // The font owns its picture; the manager only lists it and
                // leaves its size alone.
                loaded->externallyOwned = true;
                if (VCBitmapManager* manager = VCBitmapManager::GetCurrent())
                    manager->AddBitmap(loaded.get());
                // Moving the pointer does not move the bitmap, so the address given to the manager
                // stays the same.
                bitmap = std::move(loaded);
                readCharSet = true;
            } else {
                // A named picture that fails also drops the earlier one, which makes Load return
                // false.
                bitmap.reset();
                readCharSet = false;
            }
        }
        ClearGlyphs();
        if (readCharSet) {
            if (const DataNode* charSet = root.FindChild("CharSet"))
                ReadCharSet(*charSet);
        }
        const int32_t spaceWidth = ReadInt(root, "SpaceCharWidth", kDefaultCharWidth);
        const int32_t unknownWidth = ReadInt(root, "UnknownCharWidth", kDefaultCharWidth);
        for (int i = 0; i < kGlyphCount; ++i) {
            // Code 0 marks an entry that ReadCharSet did not fill.
            if (glyphs[i].code != 0)
                continue;
            // Undefined characters advance the pen and draw nothing.
            glyphs[i] = Glyph {};
            glyphs[i].code = i;
            glyphs[i].w = i == ' ' ? spaceWidth : unknownWidth;
        }
    }
    PopDirectory();
    return bitmap != nullptr;
}

// Tries ui/myfont1.xml to ui/myfont3.xml. Fonts that load pass to the display, and the others are
// destroyed at the end of their turn. All of them share the one fallback pointer.
void LoadBitmapFonts(ShapeFont* fallback)
{
    for (int i = 1; i <= 3; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "ui/myfont%d.xml", i);
        auto font = std::make_unique<MyFont>(fallback);
        if (font->Load(path) && CurrentDisplay)
            CurrentDisplay->AddFont(std::move(font));
    }
}
