/*
 * Checks the PNG, JPEG and WebP codecs against pictures whose contents are known by other means.
 * Loading is compared with fixture cases, and saving is compared with what Pillow reads from the
 * written files. The remaining tests cover failure: missing files, refused layouts, a sink that
 * runs full, damaged data and malformed Exif blocks must all come back as results. Pixel buffers
 * are mostly bottom row first here, while Pillow gives the top row first, so FlipRows and
 * TopDownChannels convert between the two orders.
 */
#include "ImageFixtures.h"

#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/WebPCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Loads one fixture with the wrapper of its format; orientation only for JPEG.
bool LoadFixture(const std::string& path, bool headerOnly, bool bottomUp, int& width, int& height, int& bytesPerPixel,
                 int& rowBytes, std::vector<uint8_t>& pixels, int& orientation)
{
    // The extension keeps its dot. Whatever is neither .png nor .jpg goes to the WebP loader, and
    // a path with no dot at all makes substr throw.
    const std::string ext = path.substr(path.rfind('.'));
    if (ext == ".png")
        return LoadPNGFile(path, width, height, bytesPerPixel, rowBytes, headerOnly, pixels, bottomUp);
    if (ext == ".jpg")
        return LoadJPEGFile(path, width, height, bytesPerPixel, rowBytes, headerOnly, pixels, bottomUp, orientation);
    return LoadWebPFile(path, width, height, bytesPerPixel, rowBytes, headerOnly, pixels, bottomUp);
}

// Reverses the order of the rows and leaves the bytes within each row alone. The row length comes
// from the buffer: 140 bytes in 5 rows are 28 each, so row 0 moves to offset 112.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& pixels, int height)
{
    // Keeps the division below from a zero height, and hands back an empty buffer as it is.
    if (height <= 0 || pixels.empty())
        return pixels;
    size_t rowBytes = pixels.size() / size_t(height);
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + y * rowBytes, rowBytes, flipped.begin() + (height - 1 - y) * rowBytes);
    return flipped;
}

TEST(Codecs, LoadFixturesMadeByIndependentTools)
{
    const ImageFixtures& fixtures = ImageFixtures::Get();
    ASSERT_EQ(fixtures.Problem(), "");
    // Counts finished cases, rejected ones included, because loops over empty case lists would
    // otherwise pass without testing anything.
    int checked = 0;
    for (const char* ext : { ".png", ".jpg", ".webp" }) {
        for (const FixtureCase& c : fixtures.Cases(ext)) {
            SCOPED_TRACE(c.file);
            std::string path = fixtures.Path(c.file);
            // No picture has a size of -1, so a value still at -1 after a failed load shows that
            // the loader did not write it.
            int width = -1, height = -1, bytesPerPixel = -1, rowBytes = -1, orientation = -1;
            std::vector<uint8_t> pixels;
            bool ok = LoadFixture(path, false, true, width, height, bytesPerPixel, rowBytes, pixels, orientation);
            if (c.kind == "fail") {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(pixels.empty());
                EXPECT_EQ(width, -1); // outputs untouched
                ++checked;
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            EXPECT_EQ(bytesPerPixel, c.bytesPerPixel);
            // Rows are packed, with no padding to a multiple of four: 7 RGB pixels take 21 bytes,
            // not 24.
            EXPECT_EQ(rowBytes, c.width * c.bytesPerPixel);
            EXPECT_EQ(CompareBottomUp(pixels, c.expected, c.width, c.height, c.bytesPerPixel, c.tolerance), "");
            if (c.HasExtension(".jpg")) {
                EXPECT_EQ(orientation, c.orientation);
            }

            // Top row first gives the same rows the other way round.
            std::vector<uint8_t> topDown;
            ASSERT_TRUE(LoadFixture(path, false, false, width, height, bytesPerPixel, rowBytes, topDown, orientation));
            EXPECT_EQ(topDown, FlipRows(pixels, height));

            // A header-only load must report the same size and layout without filling the pixels.
            // Orientation starts at -1, so a loader that skips it in this mode is noticed for
            // JPEG.
            int headerWidth = 0, headerHeight = 0, headerBytes = 0, headerRow = 0, headerOrientation = -1;
            std::vector<uint8_t> none;
            ASSERT_TRUE(LoadFixture(path, true, true, headerWidth, headerHeight, headerBytes, headerRow, none,
                                    headerOrientation));
            EXPECT_TRUE(none.empty());
            EXPECT_EQ(headerWidth, c.width);
            EXPECT_EQ(headerHeight, c.height);
            EXPECT_EQ(headerBytes, c.bytesPerPixel);
            if (c.HasExtension(".jpg")) {
                EXPECT_EQ(headerOrientation, c.orientation);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 20); // fewer when ImageMagick or cwebp is missing
}

TEST(Codecs, MissingFilesFail)
{
    TempDir dir;
    int w = -1, h = -1, b = -1, r = -1, o = -1;
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(LoadPNGFile(dir / "none.png", w, h, b, r, false, pixels, true));
    EXPECT_FALSE(LoadJPEGFile(dir / "none.jpg", w, h, b, r, false, pixels, true, o));
    EXPECT_FALSE(LoadWebPFile(dir / "none.webp", w, h, b, r, false, pixels, true));
    // This file exists but holds no bytes, so opening it succeeds and the refusal has to come from
    // its contents.
    EXPECT_FALSE(LoadWebPFile(dir.Write("empty.webp", ""), w, h, b, r, false, pixels, true));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(o, -1);
}

// A 7 x 5 RGBA picture, bottom row first, with fully transparent pixels.
std::vector<uint8_t> TestPixels(int width, int height, int bytesPerPixel)
{
    // Each channel follows from the position, so a swapped row, column or channel shows up. Pixel
    // (1, 2) is { 32, 160, 14, 0 }: its alpha is 0 because 1 + 2 divides by 3, yet it still
    // carries colour. In larger pictures the values wrap modulo 256.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t rgba[4] = { uint8_t(x * 30 + y), uint8_t(200 - y * 20), uint8_t(x * y * 7),
                                      uint8_t((x + y) % 3 == 0 ? 0 : 60 * x) };
            // Takes the first channels only: one byte gives the red value as grey, three leave out
            // alpha.
            pixels.insert(pixels.end(), rgba, rgba + bytesPerPixel);
        }
    }
    return pixels;
}

// Pillow's reading of a written file, as RGB or RGBA top row first.
std::vector<uint8_t> TopDownChannels(const std::vector<uint8_t>& bottomUp, int width, int height, int from, int to)
{
    std::vector<uint8_t> out;
    size_t rowBytes = bottomUp.size() / size_t(height);
    // The buffer's last row is the top of the picture, so it is copied first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // The pixel step is derived from the source, not from the channels copied: 28 bytes a
            // row over 7 pixels is 4, even when only RGB is wanted.
            const uint8_t* p = bottomUp.data() + size_t(y) * rowBytes + size_t(x) * (rowBytes / size_t(width));
            // Channels from `from` up to `to` have no source byte and become 255, which is opaque
            // for alpha.
            for (int c = 0; c < to; ++c)
                out.push_back(c < from ? p[c] : 255);
        }
    }
    return out;
}

TEST(Codecs, SavedFilesReadBackWithIndependentTools)
{
    ASSERT_EQ(PillowProblem(), "");
    TempDir dir;
    const int w = 7, h = 5;
    // The PNG branches do not read quality, so their rows hold 0. For WebP, 100 is expected to
    // give a lossless VP8L file and 90 with alpha an extended VP8X one. Tolerance is 0 wherever
    // the format keeps the exact values.
    struct Case {
        const char* file;
        int bytesPerPixel;
        int quality;
        const char* mode; // Pillow's mode of the written file
        const char* format;
        int tolerance;
    } cases[] = {
        { "grey.png", 1, 0, "L", "PNG", 0 },
        { "rgb.png", 3, 0, "RGB", "PNG", 0 },
        { "rgba.png", 4, 0, "RGBA", "PNG", 0 },
        { "fast_rgba.png", 4, 0, "RGBA", "PNG", 0 }, // as screen captures are written
        { "rgb.jpg", 3, 90, "RGB", "JPEG", 40 },
        { "rgba.jpg", 4, 90, "RGB", "JPEG", 40 }, // alpha dropped
        { "lossless.webp", 4, 100, "RGBA", "VP8L", 0 },
        { "lossless_rgb.webp", 3, 100, "RGB", "VP8L", 0 },
        { "lossy.webp", 4, 90, "RGBA", "VP8X", 60 },
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels = TestPixels(w, h, c.bytesPerPixel);
        std::string path = dir / c.file;
        std::string name = c.file;
        bool ok = false;
        // Tested before the extension, since fast_rgba.png would also match ".png" and then never
        // reach the Fast effort.
        if (name.rfind("fast_", 0) == 0) {
            MemoryImageOutput encoded;
            ok = EncodePNG(encoded, w, h, c.bytesPerPixel, w * c.bytesPerPixel, pixels.data(), true, PNGEffort::Fast);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before Pillow opens it.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(encoded.bytes.data()),
                                                         std::streamsize(encoded.bytes.size()));
        } else if (name.find(".png") != std::string::npos) {
            ok = SavePNGFile(path, w, h, c.bytesPerPixel, w * c.bytesPerPixel, pixels.data(), true);
        } else if (name.find(".jpg") != std::string::npos) {
            ok = SaveJPEGFile(path, w, h, c.bytesPerPixel, w * c.bytesPerPixel, pixels.data(), c.quality, true);
        } else {
            ok = SaveWebPFile(path, w, h, c.bytesPerPixel, w * c.bytesPerPixel, pixels.data(), c.quality, true);
        }
        // Not an ASSERT: the path is added even after a failed save, which keeps paths, cases and
        // pictures on the same index.
        EXPECT_TRUE(ok) << c.file;
        paths.push_back(path);
    }
    std::vector<PillowPicture> pictures = DecodeWithPillow(paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        const Case& c = cases[i];
        const PillowPicture& read = pictures[i];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(read.width, w);
        EXPECT_EQ(read.height, h);
        EXPECT_EQ(read.mode, c.mode);
        EXPECT_EQ(read.format, c.format);
        if (c.quality > 0 && c.quality < 100 && std::string(c.format) == "VP8X") {
            // Extended lossy WebP: an alpha chunk beside a lossy "VP8 " chunk.
            std::vector<uint8_t> bytes = ReadBytes(paths[i]);
            // The trailing space matters: it tells the lossy chunk from VP8L and from the VP8X
            // header that this file also has.
            const std::string lossy = "VP8 ";
            EXPECT_NE(std::search(bytes.begin(), bytes.end(), lossy.begin(), lossy.end()), bytes.end());
        }
        // Pillow's mode names used here have one letter per channel: L is 1, RGB 3 and RGBA 4.
        int channels = int(read.mode.size());
        std::vector<uint8_t> pixels = TestPixels(w, h, c.bytesPerPixel);
        // For rgba.jpg this is min(4, 3) = 3: the source pixels are four bytes apart, but alpha is
        // left out of the comparison.
        std::vector<uint8_t> expected = TopDownChannels(pixels, w, h, std::min(c.bytesPerPixel, channels), channels);
        // The file's top row is the buffer's last row, so Pillow reads the
        // picture top row first: compare with the buffer flipped.
        EXPECT_EQ(CompareBottomUp(FlipRows(read.pixels, h), expected, w, h, channels, c.tolerance), "");
    }
}

TEST(Codecs, SaveRefusesLayoutsBeforeCreatingTheFile)
{
    TempDir dir;
    // 64 bytes cover every layout tried below, so a refusal is due to the arguments and not to a
    // short buffer.
    std::vector<uint8_t> pixels(4 * 4 * 4, 100);
    EXPECT_FALSE(SavePNGFile(dir / "two.png", 4, 4, 2, 8, pixels.data(), false));
    EXPECT_FALSE(SaveJPEGFile(dir / "one.jpg", 4, 4, 1, 4, pixels.data(), 90, false));
    // Four RGBA pixels need 16 bytes a row, and 12 is less.
    EXPECT_FALSE(SaveWebPFile(dir / "short.webp", 4, 4, 4, 12, pixels.data(), 90, false));
    EXPECT_FALSE(SavePNGFile(dir / "empty.png", 0, 4, 4, 0, pixels.data(), false));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // The layout is valid this time; the missing folder is what makes it fail.
    EXPECT_FALSE(SavePNGFile(dir / "no/such/folder.png", 4, 4, 4, 16, pixels.data(), false));
}

// A sink that takes a few bytes and then refuses: disk full.
class FailingOutput : public ImageOutput {
public:
    explicit FailingOutput(size_t room)
        : m_room(room)
    {
    }
    // A write is taken whole or not at all, and a refused one leaves the room unchanged. With 40
    // bytes left, 50 are refused but a following 30 are accepted, so an encoder has to remember a
    // refusal instead of relying on its last write.
    bool Write(const void*, size_t size) override
    {
        if (size > m_room)
            return false;
        m_room -= size;
        return true;
    }

private:
    size_t m_room;
};

TEST(Codecs, WriteErrorsAreResultsNotExits)
{
    // Noise does not compress, so every encoder must write past the room.
    std::vector<uint8_t> pixels(64 * 64 * 3);
    // A fixed seed gives the same noise on every run. The multiplication wraps in 32 bits, and the
    // byte is taken from bit 16 up because the low bits of such a generator repeat quickly. The
    // first byte is 198.
    uint32_t seed = 1;
    for (uint8_t& v : pixels) {
        seed = seed * 1103515245 + 12345;
        v = uint8_t(seed >> 16);
    }
    // Room 0 refuses the first byte; the larger rooms let an encoder begin its output before the
    // sink gives out.
    for (size_t room : { size_t(0), size_t(100), size_t(1000) }) {
        FailingOutput png(room), jpeg(room), webp(room);
        EXPECT_FALSE(EncodePNG(png, 64, 64, 3, 64 * 3, pixels.data(), false));
        EXPECT_FALSE(EncodeJPEG(jpeg, 64, 64, 3, 64 * 3, pixels.data(), 90, false));
        EXPECT_FALSE(EncodeWebP(webp, 64, 64, 3, 64 * 3, pixels.data(), 100, false));
    }
    // The same pixels succeed with an unlimited sink, so the failures above come from the sink.
    // The size shows that even the largest room was too small for this JPEG.
    MemoryImageOutput fine;
    EXPECT_TRUE(EncodeJPEG(fine, 64, 64, 3, 64 * 3, pixels.data(), 90, false));
    EXPECT_GT(fine.bytes.size(), 1000u);
}

TEST(Codecs, CorruptDataIsAResultNotAnExit)
{
    // Every prefix of a valid PNG and JPEG fails or succeeds, never aborts.
    std::vector<uint8_t> pixels = TestPixels(16, 16, 4);
    MemoryImageOutput png, jpeg;
    ASSERT_TRUE(EncodePNG(png, 16, 16, 4, 64, pixels.data(), false));
    ASSERT_TRUE(EncodeJPEG(jpeg, 16, 16, 4, 64, pixels.data(), 80, false));
    // The cut stays below the full size, so every input lacks between 1 byte and the whole file;
    // cut 0 is an empty input. A PNG with any of its end missing must fail.
    for (size_t cut = 0; cut < png.bytes.size(); cut += 7) {
        MemoryImageInput input(png.bytes.data(), cut);
        DecodedImage image;
        EXPECT_FALSE(DecodePNG(image, input, false, true)) << cut;
    }
    int decoded = 0;
    for (size_t cut = 0; cut < jpeg.bytes.size(); cut += 5) {
        MemoryImageInput input(jpeg.bytes.data(), cut);
        DecodedImage image;
        int orientation = 0;
        // libjpeg ends truncated scans with a warning and grey rows.
        decoded += DecodeJPEG(image, input, false, true, orientation) ? 1 : 0;
    }
    EXPECT_GT(decoded, 0);
    std::vector<uint8_t> flipped = jpeg.bytes;
    // The first 20 bytes stay intact, so the data still opens as a JPEG and the damage is met
    // further in.
    for (size_t i = 20; i < flipped.size(); i += 3)
        flipped[i] ^= 0x5A;
    MemoryImageInput input(flipped);
    DecodedImage image;
    int orientation = 0;
    // The result is not checked, as either answer will do; the test is that the call returns.
    DecodeJPEG(image, input, false, true, orientation);
}

TEST(Codecs, ExifOrientationReadsOnlyWhatLiesInTheMarker)
{
    // "Exif", two zero bytes, a big-endian TIFF header, one IFD entry.
    std::vector<uint8_t> exif = { 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, '*', 0, 0, 0, 8, 0, 1,
                                  1, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0 };
    // The IFD offset of 8 counts from the TIFF header at byte 6, so the entry count is at byte 14
    // and the entry at 16. Its tag 0x0112 is orientation, and the value 6 is in bytes 24 and 25.
    EXPECT_EQ(ExifOrientation(exif.data(), exif.size()), 6);
    EXPECT_EQ(ExifOrientation(exif.data(), 31), 0); // shorter than 32 bytes
    std::vector<uint8_t> farIFD = exif;
    // 200 from the TIFF header is byte 206 of a 32-byte marker.
    farIFD[13] = 200; // IFD beyond the marker
    EXPECT_EQ(ExifOrientation(farIFD.data(), farIFD.size()), 0);
    std::vector<uint8_t> manyEntries = exif;
    // Nine entries of 12 bytes from byte 16 would end at 124. The first one still lies inside and
    // holds an orientation, but the whole directory is expected to be rejected.
    manyEntries[15] = 9; // entries beyond the marker
    EXPECT_EQ(ExifOrientation(manyEntries.data(), manyEntries.size()), 0);
    std::vector<uint8_t> offsetOverflow = exif;
    // 0xFFFFFFFF plus the 6 bytes before the TIFF header wraps to 5 in 32 bits, which would pass a
    // careless range check.
    offsetOverflow[10] = offsetOverflow[11] = offsetOverflow[12] = offsetOverflow[13] = 0xFF;
    EXPECT_EQ(ExifOrientation(offsetOverflow.data(), offsetOverflow.size()), 0);
    std::vector<uint8_t> notExif = exif;
    notExif[0] = 'X';
    EXPECT_EQ(ExifOrientation(notExif.data(), notExif.size()), 0);
}

} // namespace
