#include "support/gl/TestFont.h"

#include <algorithm>
#include <cstring>

TestFont::TestFont(std::string face, bool topDown)
    : m_face(std::move(face))
    , m_topDown(topDown)
{
}

bool TestFont::SetBufferSize(uint32_t width, uint32_t height)
{
    if (width > 0 && height > 0 && (width != m_width || height != m_height)) {
        m_width = width;
        m_height = height;
        m_buffer.assign(size_t(width) * height * 4, 0);
    }
    return !m_buffer.empty();
}

bool TestFont::SetFace(const std::string&, int32_t pixelSize, uint32_t)
{
    m_size = std::max(pixelSize, 1);
    lastPixelSize = pixelSize;
    return true;
}

int32_t TestFont::Advance() const
{
    return std::max(1, m_size * 6 / 10);
}

int32_t TestFont::WideAdvance() const
{
    return std::max(1, m_size);
}

namespace {

struct Cell {
    uint32_t code;
    bool wide;
};

// East Asian wide and full-width ranges and emoji: real faces draw these
// about one em wide, everything else about 0.6 em.
bool IsWide(uint32_t code)
{
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF)
        || (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF)
        || (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60)
        || (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1FAFF)
        || (code >= 0x20000 && code <= 0x3FFFD);
}

// The cell of the character starting at `i`, and its length in bytes; a
// byte that starts no well-formed sequence is a narrow cell of its own, so
// any bytes measure.
size_t CellAt(const std::string& text, size_t i, Cell& cell)
{
    const unsigned lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    uint32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    bool wellFormed = length > 1 && i + length <= text.size();
    for (size_t k = 1; wellFormed && k < length; ++k) {
        const unsigned next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            wellFormed = false;
        else
            code = (code << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
        length = 1;
        code = lead;
    }
    cell = { code, length > 1 && IsWide(code) };
    return length;
}

std::vector<Cell> Cells(const std::string& text)
{
    std::vector<Cell> cells;
    cells.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Cell cell;
        i += CellAt(text, i, cell);
        cells.push_back(cell);
    }
    return cells;
}

}

// Measured over and over on long texts (an edit measures its prefixes at
// each step): one pass, no cells kept.
int32_t TestFont::LineWidth(const std::string& text) const
{
    const int32_t narrow = Advance(), wide = WideAdvance();
    int32_t width = 0;
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            width += narrow;
            ++i;
            continue;
        }
        Cell cell;
        i += CellAt(text, i, cell);
        width += cell.wide ? wide : narrow;
    }
    return width;
}

bool TestFont::BeginText(const std::string& text, int32_t& width, int32_t& height)
{
    ++beginCount;
    if (text.empty() || m_buffer.empty())
        return false;
    m_text = text;
    width = LineWidth(text);
    height = m_topDown ? m_size : -m_size;
    return true;
}

bool TestFont::RenderSlice(int32_t xOffset)
{
    ++sliceCount;
    sliceOffsets.push_back(xOffset);
    const int32_t lineWidth = LineWidth(m_text);
    if (m_text.empty() || xOffset + lineWidth <= 0 || xOffset >= int32_t(m_width))
        return false;
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    const int32_t rows = std::min<int32_t>(m_size, int32_t(m_height));
    int32_t cellLeft = xOffset;
    for (const Cell& cell : Cells(m_text)) {
        const uint32_t code = cell.code;
        const int32_t advance = cell.wide ? WideAdvance() : Advance();
        // 35 dots (5 x 7) from the code, so different characters differ.
        const uint64_t dots = (uint64_t(code) * 0x9E3779B97F4A7C15ull) >> 29;
        const int32_t left = cellLeft;
        cellLeft += advance;
        for (int32_t px = std::max(left, 0); px < std::min(left + advance, int32_t(m_width)); ++px) {
            for (int32_t row = 0; row < rows; ++row) {
                int covered = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float u = (float(px - left) + (sx + 0.5f) / 4) / float(advance);
                        const float v = (float(row) + (sy + 0.5f) / 4) / float(m_size);
                        const int dx = std::min(4, int(u * 5));
                        const int dy = std::min(6, int(v * 7));
                        covered += int((dots >> (dy * 5 + dx)) & 1);
                    }
                }
                // Row 0 is the text's top; bottom-up buffers start at the bottom.
                const int32_t bufferRow = m_topDown ? row : m_size - 1 - row;
                if (bufferRow < 0 || bufferRow >= int32_t(m_height))
                    continue;
                uint8_t* p = &m_buffer[(size_t(bufferRow) * m_width + size_t(px)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(covered * 255 / 16);
            }
        }
    }
    return true;
}

void TestFont::EndText()
{
    m_text.clear();
}

bool TestFont::Measure(const std::string& text, int32_t& width, int32_t& height)
{
    ++measureCount;
    if (text.empty() || m_buffer.empty())
        return false;
    width = LineWidth(text);
    height = m_size;
    return true;
}

bool TestFont::Accepts(const std::string& faceName, int32_t)
{
    return m_face.empty() || faceName == m_face;
}

const uint8_t* TestFont::GetPixels()
{
    return m_buffer.data();
}

bool TestFont::GetBufferSize(uint32_t& width, uint32_t& height)
{
    if (m_buffer.empty())
        return false;
    width = m_width;
    height = m_height;
    return true;
}
