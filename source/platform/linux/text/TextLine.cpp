#include "platform/linux/text/TextLine.h"

#include "platform/linux/text/FontCatalog.h"

#include <hb.h>

#include <algorithm>

namespace {

// Decodes one UTF-8 character at `at`; a malformed byte reads as U+FFFD of
// length 1.
char32_t DecodeAt(const std::string& text, size_t at, size_t& length)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t need;
    char32_t value, minimum;
    if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    if (at + need >= text.size())
        return 0xFFFD;
    for (size_t i = 1; i <= need; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    length = need + 1;
    return value;
}

// Characters that only modify the one before them (joiners, variation
// selectors, skin tones, tags, combining marks): they stay in its face so
// emoji sequences and accents shape as one cluster.
bool JoinsPrevious(char32_t c)
{
    return c == 0x200D || c == 0x20E3 || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF)
        || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x0300 && c <= 0x036F);
}

} // namespace

TextLine::TextLine()
    : m_buffer(hb_buffer_create())
{
}

TextLine::~TextLine()
{
    hb_buffer_destroy(m_buffer);
}

void TextLine::Clear()
{
    m_glyphs.clear();
    m_faces.clear();
    m_width64 = 0;
    m_ascent = m_descent = 0;
}

bool TextLine::Layout(FontCatalog& catalog, FontFace* primary, const FaceRequest& request, const std::string& text,
                      double pixelSize)
{
    Clear();
    m_pixelSize = pixelSize;
    if (text.empty() || !primary || pixelSize <= 0)
        return false;

    FontFace* runFace = nullptr;
    size_t runStart = 0;
    char32_t previous = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 1;
        char32_t c = DecodeAt(text, at, length);
        FontFace* face = nullptr;
        if (runFace && (JoinsPrevious(c) || (previous == 0x200D && runFace->HasGlyph(c))))
            face = runFace;
        else if (c < 0x10000 && primary->HasGlyph(c))
            face = primary;
        else if (!(face = catalog.FallbackFor(c, request)))
            face = primary; // its missing-glyph box
        if (face != runFace) {
            if (runFace)
                ShapeRun(runFace, text, runStart, at - runStart);
            runFace = face;
            runStart = at;
        }
        previous = c;
        at += length;
    }
    ShapeRun(runFace, text, runStart, text.size() - runStart);

    // The main face's extents whichever faces the line drew from: a line of
    // Latin and one of Chinese at the same size then have one height and
    // one baseline, wherever they are drawn side by side.
    m_ascent = primary->Ascent(pixelSize);
    m_descent = primary->Descent(pixelSize);
    return true;
}

void TextLine::ShapeRun(FontFace* face, const std::string& text, size_t start, size_t length)
{
    if (std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end())
        m_faces.push_back(face);
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_add_utf8(m_buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                       static_cast<int>(length));
    hb_buffer_set_language(m_buffer, hb_language_from_string("zh-Hant", -1));
    hb_buffer_guess_segment_properties(m_buffer);
    hb_shape(face->ShapingFont(m_pixelSize), m_buffer, nullptr, 0);

    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        PlacedGlyph glyph;
        glyph.face = face;
        glyph.index = infos[i].codepoint;
        glyph.x64 = static_cast<int32_t>(m_width64 + positions[i].x_offset);
        glyph.y64 = positions[i].y_offset;
        m_glyphs.push_back(glyph);
        m_width64 += positions[i].x_advance;
    }
}
