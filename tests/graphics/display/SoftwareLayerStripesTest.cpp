#include "graphics/display/GLLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

// Stripes of a layer drawn on worker threads side by side must light what
// the whole layer drawn on one thread lights, pixel for pixel: shapes that
// cross from stripe to stripe, steep lines along a stripe's edge,
// translucent bands laid over themselves, and coordinates far outside.
// Each run of columns is handed on, on the calling thread, once it is final.

namespace {

// Enough shapes that Draw hands the stripes to its workers.
constexpr size_t kManyShapes = 1000000;

struct Scene {
    std::vector<float> zigzag;  // a steep line across many stripes
    std::vector<float> edge;    // an upright line on a stripe's first and last columns
    std::vector<float> band;    // a band whose edges cross
    std::vector<float> rects;   // candles: left, bottom, right, top
    std::vector<float> wild;    // far outside and not numbers
};

Scene MakeScene(int32_t left, int32_t bottom, int32_t width, int32_t height)
{
    Scene s;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int32_t i = 0; i <= width * 2; ++i) {
        s.zigzag.push_back(float(left) + float(i) * 0.5f + 0.25f);
        s.zigzag.push_back(float(bottom) + next() * float(height));
    }
    for (int32_t column = 0; column < width; column += SoftwareLayer::kCellWidth) {
        for (const float x : { float(left + column) - 0.3f, float(left + column) + 0.7f }) {
            s.edge.push_back(x);
            s.edge.push_back(float(bottom) + 1.5f);
            s.edge.push_back(x + 0.4f);
            s.edge.push_back(float(bottom + height) - 1.5f);
        }
    }
    for (int32_t i = 0; i <= width / 8; ++i) {
        const float x = float(left) + float(i) * 8 + 0.3f;
        const float middle = float(bottom) + float(height) / 2;
        const float swing = std::sin(float(i) * 0.4f) * float(height) / 3;
        s.band.insert(s.band.end(), { x, middle + swing, x, middle - swing });
    }
    for (int32_t i = 0; i < width / 3; ++i) {
        const float x = float(left) + float(i) * 3 + 0.5f;
        const float a = float(bottom) + next() * float(height);
        const float b = float(bottom) + next() * float(height);
        s.rects.insert(s.rects.end(), { x, std::min(a, b), x + 2, std::max(a, b) });
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.wild = { -1e30f, float(bottom) + 3, 1e30f, float(bottom) + 4, nan, 5, float(left) + 70, 1e9f,
               float(left) + 200.5f, float(bottom) + 2.5f, 1e8f, float(bottom) + 9.5f };
    return s;
}

void DrawScene(const Scene& s, SoftwareLayer& layer)
{
    const float opaqueBlue[4] = { 0.1f, 0.3f, 0.9f, 1 };
    const float faintGold[4] = { 0.9f, 0.7f, 0.1f, 0.125f };
    const float halfRed[4] = { 0.9f, 0.2f, 0.2f, 0.5f };
    const float white[4] = { 1, 1, 1, 1 };
    // The series go left to right: a stripe looks only at their points near it.
    layer.Band(s.band.data(), 2, s.band.size() / 2, faintGold, SoftwareLayer::Ordered(s.band.data(), 2, s.band.size() / 2));
    for (size_t i = 0; i + 3 < s.rects.size(); i += 4)
        layer.Rect(s.rects[i], s.rects[i + 1], s.rects[i + 2], s.rects[i + 3], i % 8 ? opaqueBlue : halfRed);
    layer.LineStrip(s.zigzag.data(), 2, s.zigzag.size() / 2, halfRed,
                    SoftwareLayer::Ordered(s.zigzag.data(), 2, s.zigzag.size() / 2));
    for (size_t i = 0; i + 3 < s.edge.size(); i += 4)
        layer.LineStrip(&s.edge[i], 2, 2, white);
    layer.LineStrip(s.wild.data(), 2, s.wild.size() / 2, opaqueBlue);
}

void ExpectSamePicture(const SoftwareLayer& whole, const SoftwareLayer& striped)
{
    ASSERT_EQ(whole.Width(), striped.Width());
    ASSERT_EQ(whole.Height(), striped.Height());
    size_t differing = 0, lit = 0;
    for (int32_t x = whole.Left(); x < whole.Left() + whole.Width(); ++x)
        for (int32_t y = whole.Bottom(); y < whole.Bottom() + whole.Height(); ++y) {
            differing += whole.Pixel(x, y) != striped.Pixel(x, y);
            lit += whole.Pixel(x, y) != 0;
        }
    EXPECT_EQ(differing, 0u) << "of " << lit << " lit pixels";
    EXPECT_GT(lit, size_t(whole.Width()) * size_t(whole.Height()) / 4);
    for (int32_t row = 0; row < whole.CellRows(); ++row)
        for (int32_t column = 0; column < whole.CellColumns(); ++column)
            EXPECT_EQ(whole.CellLit(column, row), striped.CellLit(column, row)) << column << "," << row;
}

} // namespace

TEST(SoftwareLayerStripes, LightWhatTheWholeLayerLightsOnOneThread)
{
    // A layer whose left edge is no multiple of a cell's width.
    const int32_t left = 37, bottom = -20, width = 1000, height = 300;
    const Scene scene = MakeScene(left, bottom, width, height);
    ASSERT_TRUE(SoftwareLayer::Ordered(scene.zigzag.data(), 2, scene.zigzag.size() / 2));
    ASSERT_TRUE(SoftwareLayer::Ordered(scene.band.data(), 2, scene.band.size() / 2));
    SoftwareLayer whole;
    whole.Begin(left, bottom, width, height);
    DrawScene(scene, whole);
    SoftwareLayer striped;
    // Every column is handed on once, here, and only when its pixels are
    // final: a copy taken then must be the finished picture.
    std::vector<int> handed(size_t(width), 0);
    std::vector<uint32_t> copied(size_t(width) * size_t(height), 0);
    const std::thread::id caller = std::this_thread::get_id();
    striped.Draw(
        left, bottom, width, height, kManyShapes, [&](SoftwareLayer& stripe) { DrawScene(scene, stripe); },
        [&](int32_t first, int32_t last) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ASSERT_LE(left, first);
            ASSERT_LE(first, last);
            ASSERT_LT(last, left + width);
            for (int32_t x = first; x <= last; ++x) {
                ++handed[size_t(x - left)];
                for (int32_t y = 0; y < height; ++y)
                    copied[size_t(x - left) * size_t(height) + size_t(y)] = striped.Pixel(x, bottom + y);
            }
        });
    ExpectSamePicture(whole, striped);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), 1), width);
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), striped.Pixels()));

    // Drawn again over the same memory, smaller and elsewhere: nothing of
    // the first picture stays, as each stripe clears its own columns.
    const Scene small = MakeScene(300, 10, 400, 120);
    whole.Begin(300, 10, 400, 120);
    DrawScene(small, whole);
    striped.Draw(300, 10, 400, 120, kManyShapes, [&](SoftwareLayer& stripe) { DrawScene(small, stripe); });
    ExpectSamePicture(whole, striped);

    // A few shapes, or a layer narrower than two cells, are drawn whole here.
    size_t calls = 0;
    striped.Draw(0, 0, 100, 50, kManyShapes, [&](SoftwareLayer& stripe) {
        ++calls;
        EXPECT_EQ(&stripe, &striped);
    });
    std::vector<std::pair<int32_t, int32_t>> runs;
    striped.Draw(
        0, 0, 1000, 50, 10,
        [&](SoftwareLayer& stripe) {
            ++calls;
            EXPECT_EQ(&stripe, &striped);
        },
        [&](int32_t first, int32_t last) { runs.emplace_back(first, last); });
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(runs, (std::vector<std::pair<int32_t, int32_t>> { { 0, 999 } }));
}
