#include "graphics/display/ResamplePixels.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ResamplePixels, HalvingAveragesBlocksAndDropsTheFraction)
{
    // One channel, 4 x 4: each 2 x 2 block is 10, 20, 30, 41 (sum 101).
    std::vector<uint8_t> src = {
        10, 20, 10, 20,
        30, 41, 30, 41,
        10, 20, 0, 0,
        30, 41, 0, 3,
    };
    std::vector<uint8_t> dst(4, 99);
    ResamplePixels(4, 4, 1, src.data(), 2, 2, dst.data());
    EXPECT_EQ(dst, (std::vector<uint8_t> { 25, 25, 25, 0 }));

    std::vector<uint8_t> one(3, 0);
    std::vector<uint8_t> rgb = { 10, 0, 255, 20, 1, 255, 30, 2, 255, 41, 3, 254 };
    ResamplePixels(2, 2, 3, rgb.data(), 1, 1, one.data());
    EXPECT_EQ(one, (std::vector<uint8_t> { 25, 1, 254 }));
}

TEST(ResamplePixels, AreaAveragingWeighsPartlyCoveredPixels)
{
    // 3 -> 2 columns: the middle source pixel is split half and half.
    std::vector<uint8_t> src = { 0, 100, 200 };
    std::vector<uint8_t> dst(2, 0);
    ResamplePixels(3, 1, 1, src.data(), 2, 1, dst.data());
    EXPECT_EQ(dst[0], 33); // (0 * 1 + 100 * 0.5) / 1.5
    EXPECT_EQ(dst[1], 166); // (100 * 0.5 + 200 * 1) / 1.5

    // Enlarging repeats pixels; a uniform picture stays uniform at any ratio.
    std::vector<uint8_t> big(3 * 3, 0);
    std::vector<uint8_t> two = { 7, 9 };
    ResamplePixels(2, 1, 1, two.data(), 3, 3, big.data());
    EXPECT_EQ(big[0], 7);
    EXPECT_EQ(big[2], 9);
    std::vector<uint8_t> uniform(7 * 5 * 4, 255);
    std::vector<uint8_t> out(3 * 2 * 4, 0);
    ResamplePixels(7, 5, 4, uniform.data(), 3, 2, out.data());
    for (uint8_t v : out)
        EXPECT_EQ(v, 255);
}

TEST(ResamplePixels, EmptyDestinationWritesNothing)
{
    std::vector<uint8_t> src(4, 50);
    std::vector<uint8_t> dst(4, 1);
    ResamplePixels(2, 2, 1, src.data(), 2, 0, dst.data());
    ResamplePixels(2, 2, 1, src.data(), 1, -1, dst.data());
    EXPECT_EQ(dst, (std::vector<uint8_t>(4, 1)));
}
