#include "graphics/display/GLLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kOpaqueRed[4] = { 1, 0, 0, 1 };
constexpr uint32_t kRed = 0xFF0000FF;

// The pixels of a layer lit (any channel), as "x,y" pairs in order.
std::vector<std::pair<int, int>> Lit(const SoftwareLayer& layer)
{
    std::vector<std::pair<int, int>> lit;
    for (int y = layer.Bottom(); y < layer.Bottom() + layer.Height(); ++y)
        for (int x = layer.Left(); x < layer.Left() + layer.Width(); ++x)
            if (layer.Pixel(x, y) != 0)
                lit.push_back({ x, y });
    return lit;
}

} // namespace

TEST(SoftwareLayer, SegmentsLightTheirStartAndLeaveTheirEndToTheNext)
{
    SoftwareLayer layer;
    layer.Begin(0, 0, 20, 10);
    // Along x from the centre of column 2 to that of column 6: columns 2..5
    // at row 4 (the row whose centre lies within half a pixel of 4.5).
    const float flat[4] = { 2.5f, 4.5f, 6.5f, 4.5f };
    layer.LineStrip(flat, 2, 2, kOpaqueRed);
    EXPECT_EQ(Lit(layer), (std::vector<std::pair<int, int>> { { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 } }));
    EXPECT_EQ(layer.Pixel(2, 4), kRed);

    // Going left and steep lines take the same rule the other way round:
    // the start's pixel, not the end's.
    layer.Begin(0, 0, 20, 10);
    const float back[4] = { 6.5f, 4.5f, 2.5f, 4.5f };
    layer.LineStrip(back, 2, 2, kOpaqueRed);
    EXPECT_EQ(Lit(layer), (std::vector<std::pair<int, int>> { { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 } }));
    layer.Begin(0, 0, 20, 10);
    const float up[4] = { 7.5f, 1.5f, 8.5f, 5.5f };
    layer.LineStrip(up, 2, 2, kOpaqueRed);
    EXPECT_EQ(Lit(layer), (std::vector<std::pair<int, int>> { { 7, 1 }, { 7, 2 }, { 8, 3 }, { 8, 4 } }));

    // A strip lights each joint once: three segments, nine pixels.
    layer.Begin(0, 0, 20, 10);
    const float strip[8] = { 0.5f, 0.5f, 3.5f, 0.5f, 6.5f, 3.5f, 9.5f, 3.5f };
    layer.LineStrip(strip, 2, 4, kOpaqueRed);
    EXPECT_EQ(Lit(layer).size(), 9u);
}

TEST(SoftwareLayer, RectsAndBandsFillThePixelsWhoseCentresLieInside)
{
    SoftwareLayer layer;
    layer.Begin(0, 0, 16, 16);
    layer.Rect(1.2f, 2.0f, 3.4f, 4.9f, kOpaqueRed); // centres 1.5, 2.5 and 2.5, 3.5, 4.5
    EXPECT_EQ(Lit(layer), (std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 2 }, { 1, 3 }, { 2, 3 }, { 1, 4 }, { 2, 4 } }));

    // A band whose edges cross between two pairs fills what the strip's two
    // triangles (p q p' and q p' q') fill, each once: in each column from
    // either edge to the diagonal q p' they share, where they overlap twice.
    layer.Begin(0, 0, 16, 16);
    const float half[4] = { 1, 0, 0, 0.5f };
    const float band[8] = { 0, 2, 0, 10, 8, 10, 8, 2 };
    layer.Band(band, 2, 4, half);
    for (int x = 0; x < 8; ++x) {
        const float t = (float(x) + 0.5f) / 8;
        const float a = 2 + 8 * t, b = 10 - 8 * t, d = 10;
        for (int y = 0; y < 16; ++y) {
            const float c = float(y) + 0.5f;
            const int times = int(c >= std::min(a, d) && c < std::max(a, d)) + int(c >= std::min(b, d) && c < std::max(b, d));
            const uint32_t expected = times == 0 ? 0 : times == 1 ? 0x80000080u : 0xC00000C0u;
            if (std::fabs(c - a) > 0.01f && std::fabs(c - b) > 0.01f) {
                EXPECT_EQ(layer.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(layer.Pixel(8, 5), 0u); // the last pair's column is the next band's
}

TEST(SoftwareLayer, TranslucentColoursLayOverWhatIsThereMultipliedByAlpha)
{
    SoftwareLayer layer;
    layer.Begin(0, 0, 4, 4);
    const float half[4] = { 0, 0, 1, 0.5f }; // blue at half
    layer.Rect(0, 0, 2, 2, half);
    EXPECT_EQ(layer.Pixel(0, 0), 0x80800000u); // blue 128, alpha 128
    layer.Rect(0, 0, 1, 1, half);
    // Over itself: 128 + 128 * 127/255, alpha likewise.
    EXPECT_EQ(layer.Pixel(0, 0), 0xC0C00000u);
    layer.Rect(0, 0, 1, 1, kOpaqueRed);
    EXPECT_EQ(layer.Pixel(0, 0), kRed);

    // Long columns (laid several pixels at a time) give what one pixel at a
    // time gives: each channel the paint's plus the pixel's times 1 - alpha,
    // rounded. Columns of 37 rows with paints starting at rows 0, 3 and 5.
    layer.Begin(0, 0, 3, 37);
    const float coats[3][4] = { { 0.2f, 0.9f, 0.4f, 1 }, { 0, 0, 1, 0.5f }, { 0.9f, 0.1f, 0.3f, 0.3f } };
    const int froms[3] = { 0, 3, 5 };
    for (int c = 0; c < 3; ++c)
        layer.Rect(0, float(froms[c]), 3, 37, coats[c]);
    for (int y = 0; y < 37; ++y) {
        double channel[4] = { 0, 0, 0, 0 };
        for (int c = 0; c < 3; ++c) {
            if (y < froms[c])
                continue;
            const long alpha = std::lround(coats[c][3] * 255);
            for (int k = 0; k < 4; ++k) {
                const long paint = std::lround((k < 3 ? coats[c][k] * coats[c][3] : coats[c][3]) * 255);
                channel[k] = double(paint + std::lround(channel[k] * double(255 - alpha) / 255));
            }
        }
        const uint32_t expected = uint32_t(channel[0]) | uint32_t(channel[1]) << 8 | uint32_t(channel[2]) << 16 |
                                  uint32_t(channel[3]) << 24;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(layer.Pixel(x, y), expected) << x << "," << y;
    }
}

TEST(SoftwareLayer, ShapesFarOutsideOrNotNumbersLightNothingOutsideTheLayer)
{
    SoftwareLayer layer;
    layer.Begin(100, 50, 40, 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float wild[12] = { -1e30f, 60, 1e30f, 61, nan, 60, 120, inf, 120, 60.5f, 1e9f, 1e9f };
    layer.LineStrip(wild, 2, 6, kOpaqueRed);
    layer.Rect(-1e30f, -1e30f, 1e30f, 55, kOpaqueRed);
    layer.Rect(nan, 0, 200, 200, kOpaqueRed);
    const float band[8] = { -1e20f, 0, -1e20f, 1e20f, 1e20f, 0, 1e20f, 1e20f };
    layer.Band(band, 2, 4, kOpaqueRed);
    for (const auto& [x, y] : Lit(layer)) {
        EXPECT_GE(x, 100);
        EXPECT_LT(x, 140);
        EXPECT_GE(y, 50);
        EXPECT_LT(y, 70);
    }
    // The huge rectangle fills the rows below 55 across the whole layer,
    // and the band everything.
    EXPECT_EQ(Lit(layer).size(), 40u * 20u);
    // Only the cells holding lit pixels are marked.
    layer.Begin(0, 0, 3 * SoftwareLayer::kCellWidth, 2 * SoftwareLayer::kCellHeight);
    layer.Rect(float(SoftwareLayer::kCellWidth) + 1, 1, float(SoftwareLayer::kCellWidth) + 2, 2, kOpaqueRed);
    for (int row = 0; row < layer.CellRows(); ++row)
        for (int column = 0; column < layer.CellColumns(); ++column)
            EXPECT_EQ(layer.CellLit(column, row), column == 1 && row == 0);
}

TEST(SoftwareLayer, OrderedPointsGoLeftToRightWithinReach)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float reach = SoftwareLayer::kOrderedReach;
    struct Case {
        std::vector<float> xy;
        bool ordered;
    } cases[] = {
        { { 1, 0, 2, 5, 2, 9, 7, 1 }, true },    // rising, a step in place
        { { 1, 0, 3, 5, 2, 9 }, false },         // falls back
        { { 1, 0, nan, 5, 2, 9 }, false },       // not a number
        { { -reach * 2, 0, 2, 5 }, false },      // too far out for a stripe's search
        { { 1, 0, reach * 2, 5 }, false },
        { {}, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareLayer::Ordered(c.xy.data(), 2, c.xy.size() / 2), c.ordered) << c.xy.size();
}
