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

bool TestFont::BeginText(const std::string& text, int32_t& width, int32_t& height)
{
    ++beginCount;
    if (text.empty() || m_buffer.empty())
        return false;
    m_text = text;
    width = int32_t(text.size()) * Advance();
    height = m_topDown ? m_size : -m_size;
    return true;
}

bool TestFont::RenderSlice(int32_t xOffset)
{
    ++sliceCount;
    sliceOffsets.push_back(xOffset);
    const int32_t lineWidth = int32_t(m_text.size()) * Advance();
    if (m_text.empty() || xOffset + lineWidth <= 0 || xOffset >= int32_t(m_width))
        return false;
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    const int32_t advance = Advance();
    const int32_t rows = std::min<int32_t>(m_size, int32_t(m_height));
    for (size_t i = 0; i < m_text.size(); ++i) {
        const unsigned code = static_cast<unsigned char>(m_text[i]);
        // 35 dots (5 x 7) from the code, so different characters differ.
        const uint64_t dots = (uint64_t(code) * 0x9E3779B97F4A7C15ull) >> 29;
        const int32_t cellLeft = xOffset + int32_t(i) * advance;
        for (int32_t px = std::max(cellLeft, 0); px < std::min(cellLeft + advance, int32_t(m_width)); ++px) {
            for (int32_t row = 0; row < rows; ++row) {
                int covered = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float u = (float(px - cellLeft) + (sx + 0.5f) / 4) / float(advance);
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
    width = int32_t(text.size()) * Advance();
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
