#pragma once

#include "graphics/display/ShapeFont.h"

#include <cstdint>
#include <string>
#include <vector>

// A font without a font library, for drawing tests and benchmarks. Every
// character is a cell 0.6 x size wide (a CJK, full-width or emoji one size
// wide, as real faces draw them) and size high holding a 5 x 7 dot
// pattern taken from the character's code, anti-aliased by 4 x 4
// supersampling, so rendering costs about what a real rasteriser does for
// small sizes. Glyphs are white; alpha carries the coverage.
class TestFont : public ShapeFont {
public:
    // `face` empty: accepts every face.
    explicit TestFont(std::string face = std::string(), bool topDown = false);

    bool SetBufferSize(uint32_t width, uint32_t height) override;
    bool SetFace(const std::string& faceName, int32_t pixelSize, uint32_t style) override;
    bool BeginText(const std::string& text, int32_t& width, int32_t& height) override;
    bool RenderSlice(int32_t xOffset) override;
    void EndText() override;
    bool Measure(const std::string& text, int32_t& width, int32_t& height) override;
    bool Accepts(const std::string& faceName, int32_t size) override;
    const uint8_t* GetPixels() override;
    bool GetBufferSize(uint32_t& width, uint32_t& height) override;

    // A narrow character's advance; WideAdvance() a CJK or full-width one's.
    int32_t Advance() const;
    int32_t WideAdvance() const;
    int32_t LineWidth(const std::string& text) const;

    int beginCount { 0 };
    int sliceCount { 0 };
    int measureCount { 0 };
    int32_t lastPixelSize { 0 };
    std::vector<int32_t> sliceOffsets;

private:
    std::string m_face;
    bool m_topDown { false };
    uint32_t m_width { 0 };
    uint32_t m_height { 0 };
    std::vector<uint8_t> m_buffer;
    std::string m_text;
    int32_t m_size { 12 };
};
