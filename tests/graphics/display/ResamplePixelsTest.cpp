/*
 * Checks the resampler on small pictures worked out by hand, then on a larger one against
 * ImageMagick. Together they pin down area averaging whose result is cut to a whole number, not
 * rounded, in interleaved channels that are averaged separately.
 */
#include "ImageFixtures.h"

#include "graphics/display/ResamplePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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
    // 101 / 4 = 25.25 gives 25, and the last block's 3 / 4 gives 0.
    EXPECT_EQ(dst, (std::vector<uint8_t> { 25, 25, 25, 0 }));

    std::vector<uint8_t> one(3, 0);
    std::vector<uint8_t> rgb = { 10, 0, 255, 20, 1, 255, 30, 2, 255, 41, 3, 254 };
    ResamplePixels(2, 2, 3, rgb.data(), 1, 1, one.data());
    // Sums of 101, 6 and 1019 over four pixels give 25.25, 1.5 and 254.75, each cut.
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
    // Neither 7 to 3 nor 5 to 2 divides evenly, so weights are fractional; if they summed to
    // slightly too little, the cut would turn 255 into 254.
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
    // A zero and a negative height must both leave the destination's ones untouched.
    ResamplePixels(2, 2, 1, src.data(), 2, 0, dst.data());
    ResamplePixels(2, 2, 1, src.data(), 1, -1, dst.data());
    EXPECT_EQ(dst, (std::vector<uint8_t>(4, 1)));
}

TEST(ResamplePixels, MatchesImageMagicksScale)
{
    // ImageMagick's -scale is the same area average, rounded rather than cut.
    std::string convert = FindTool("convert");
    ASSERT_FALSE(convert.empty()) << "ImageMagick's convert is not installed (scripts/install-deps)";
    // Ratios of 37/16 and 23/10 make source pixels straddle destination edges in both directions.
    const int sw = 37, sh = 23, dw = 16, dh = 10;
    const std::string srcHeader = "P6\n37 23\n255\n";
    std::string src = srcHeader;
    for (int i = 0; i < sw * sh * 3; ++i)
        src += char((i * 37 + i / 11) % 256);
    TempDir dir;
    std::string in = dir.Write("src.ppm", src);
    std::string out = dir / "scaled.ppm";
    // The exclamation mark forces exactly 16 x 10 instead of a size fitted to the source's
    // proportions.
    ASSERT_EQ(std::system(("'" + convert + "' '" + in + "' -scale 16x10! -depth 8 '" + out + "'").c_str()), 0);
    std::string scaled = TempDir::Read(out);
    const std::string header = "P6\n16 10\n255\n";
    ASSERT_EQ(scaled.compare(0, header.size(), header), 0);
    // The exact size keeps the indexing in the loop below within the string.
    ASSERT_EQ(scaled.size(), header.size() + dw * dh * 3);

    std::vector<uint8_t> dst(dw * dh * 3);
    ResamplePixels(sw, sh, 3, reinterpret_cast<const uint8_t*>(src.data()) + srcHeader.size(), dw, dh, dst.data());
    for (size_t i = 0; i < dst.size(); ++i) {
        // The cast to uint8_t matters because char may be signed, which would turn bytes above 127
        // negative.
        int difference = int(uint8_t(scaled[header.size() + i])) - int(dst[i]);
        // The allowance is one-sided: an average of 33.6 is 34 rounded and 33 cut, so ImageMagick
        // may be one higher but never lower.
        ASSERT_TRUE(difference == 0 || difference == 1) << "byte " << i << ": " << difference;
    }
}
