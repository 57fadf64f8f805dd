#include "ImageFixtures.h"

#include "graphics/display/BMPReader.h"
#include "graphics/display/GIFReader.h"
#include "graphics/display/TGAReader.h"
#include "graphics/display/VCBitmap.h"

#include "engine/files/IFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

using FileReader = bool (*)(DecodedImage&, const std::string&, bool);
using MemoryReader = bool (*)(DecodedImage&, ImageInput&, bool);

struct Reader {
    const char* ext;
    FileReader file;
    MemoryReader memory;
};

const Reader kReaders[] = {
    { ".bmp", ReadBMP, DecodeBMP },
    { ".tga", ReadTGA, DecodeTGA },
    { ".gif", ReadGIF, DecodeGIF },
};

// Every fixture of every own reader, through the file system and from memory,
// in full and header-only.
TEST(OwnReaders, DecodeFixturesMadeByIndependentTools)
{
    const ImageFixtures& fixtures = ImageFixtures::Get();
    ASSERT_EQ(fixtures.Problem(), "");
    int checked = 0;
    for (const Reader& reader : kReaders) {
        for (const FixtureCase& c : fixtures.Cases(reader.ext)) {
            SCOPED_TRACE(c.file);
            std::string path = fixtures.Path(c.file);
            std::vector<uint8_t> bytes = ReadBytes(path);

            DecodedImage fromFile;
            fromFile.width = 77; // a former size, kept by a file without an image
            bool ok = reader.file(fromFile, path, false);
            DecodedImage fromMemory;
            MemoryImageInput input(bytes);
            EXPECT_EQ(reader.memory(fromMemory, input, false), ok);
            DecodedImage header;
            bool headerOk = reader.file(header, path, true);
            EXPECT_TRUE(header.pixels.empty());

            if (c.kind == "ok") {
                ASSERT_TRUE(ok) << fromFile.message;
                EXPECT_TRUE(headerOk);
                EXPECT_EQ(fromFile.width, c.width);
                EXPECT_EQ(fromFile.height, c.height);
                EXPECT_EQ(fromFile.hasAlpha, c.bytesPerPixel == 4 ? 1 : 0);
                EXPECT_EQ(header.width, c.width);
                EXPECT_EQ(header.height, c.height);
                EXPECT_EQ(header.hasAlpha, fromFile.hasAlpha);
                EXPECT_EQ(CompareBottomUp(fromFile.pixels, c.expected, c.width, c.height, c.bytesPerPixel, 0), "");
                EXPECT_EQ(fromMemory.pixels, fromFile.pixels);
            } else if (c.kind == "fail") {
                EXPECT_FALSE(ok);
                // The LZW data lies past the header.
                EXPECT_EQ(headerOk, c.message == "GIF: LZW decode failed.");
                EXPECT_EQ(fromFile.message, c.message);
                EXPECT_EQ(fromMemory.message, c.message);
                EXPECT_TRUE(fromFile.pixels.empty());
            } else {
                EXPECT_TRUE(ok);
                EXPECT_TRUE(fromFile.pixels.empty());
                EXPECT_EQ(fromFile.width, 77);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 20); // fewer when ImageMagick or cwebp is missing
}

TEST(OwnReaders, MissingFiles)
{
    TempDir dir;
    DecodedImage bitmap;
    EXPECT_FALSE(ReadBMP(bitmap, dir / "none.bmp", false));
    EXPECT_EQ(bitmap.message, "File not found.");
    EXPECT_FALSE(ReadTGA(bitmap, dir / "none.tga", true));
    EXPECT_EQ(bitmap.message, "file not found.");
    bitmap.message = "earlier";
    EXPECT_FALSE(ReadGIF(bitmap, dir / "none.gif", false));
    EXPECT_EQ(bitmap.message, "earlier");
}

std::vector<uint8_t> TGAHeader(int type, int width, int height, int depth, int descriptor)
{
    std::vector<uint8_t> h(18, 0);
    h[2] = uint8_t(type);
    h[12] = uint8_t(width);
    h[13] = uint8_t(width >> 8);
    h[14] = uint8_t(height);
    h[15] = uint8_t(height >> 8);
    h[16] = uint8_t(depth);
    h[17] = uint8_t(descriptor);
    return h;
}

TEST(OwnReaders, RunLengthPacketsStopAtTheLastPixel)
{
    // 2 x 1 picture, one packet claiming 128 copies, then a raw packet of 100.
    std::vector<uint8_t> file = TGAHeader(10, 2, 1, 24, 0);
    file.insert(file.end(), { 0xFF, 1, 2, 3, 0x63 });
    file.insert(file.end(), 300, 9);
    MemoryImageInput input(file);
    DecodedImage bitmap;
    ASSERT_TRUE(DecodeTGA(bitmap, input, false));
    EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t> { 3, 2, 1, 3, 2, 1 }));

    // Data that ends early leaves the rest as allocated (zero).
    std::vector<uint8_t> shortFile = TGAHeader(10, 3, 1, 32, 0);
    shortFile.insert(shortFile.end(), { 0x80, 10, 20, 30, 40 });
    MemoryImageInput shortInput(shortFile);
    ASSERT_TRUE(DecodeTGA(bitmap, shortInput, false));
    EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t> { 30, 20, 10, 40, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

// A GIF of the given size whose LZW data is the given codes at 3 bits
// (minimum code size 2: clear 4, end 5).
std::vector<uint8_t> TinyGIF(int width, int height, const std::vector<int>& codes, int codeSize = 2)
{
    std::vector<uint8_t> file = { 'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0x81, 0, 0 };
    const uint8_t table[] = { 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255 };
    file.insert(file.end(), table, table + sizeof table);
    const uint8_t descriptor[] = { ',', 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                                   uint8_t(height >> 8), 0, uint8_t(codeSize) };
    file.insert(file.end(), descriptor, descriptor + sizeof descriptor);
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    int width_bits = codeSize + 1;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += width_bits;
        while (count >= 8) {
            data.push_back(uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data.push_back(uint8_t(bits));
    for (size_t at = 0; at < data.size(); at += 255) { // sub-blocks of up to 255 bytes
        size_t n = std::min<size_t>(255, data.size() - at);
        file.push_back(uint8_t(n));
        file.insert(file.end(), data.begin() + at, data.begin() + at + n);
    }
    file.push_back(0);
    file.push_back(';');
    return file;
}

TEST(OwnReaders, LZWOutputStopsAtTheLastPixel)
{
    // 2 x 1 picture; the codes give red, green, blue, red.
    std::vector<uint8_t> file = TinyGIF(2, 1, { 4, 1, 2, 3, 1, 5 });
    MemoryImageInput input(file);
    DecodedImage bitmap;
    ASSERT_TRUE(DecodeGIF(bitmap, input, false)) << bitmap.message;
    EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t> { 255, 0, 0, 0, 255, 0 }));

    // Data that runs out: the rest keeps palette index 0 (black here).
    std::vector<uint8_t> shortData = TinyGIF(3, 1, { 4, 2 });
    MemoryImageInput shortInput(shortData);
    ASSERT_TRUE(DecodeGIF(bitmap, shortInput, false));
    EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t> { 0, 255, 0, 0, 0, 0, 0, 0, 0 }));

    // A string code before any string is corrupt data.
    std::vector<uint8_t> corrupt = TinyGIF(2, 1, { 4, 7, 5 });
    MemoryImageInput corruptInput(corrupt);
    bitmap.pixels = { 1, 2, 3 };
    EXPECT_FALSE(DecodeGIF(bitmap, corruptInput, false));
    EXPECT_EQ(bitmap.message, "GIF: LZW decode failed.");
    EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t> { 1, 2, 3 })); // former pixels stay
}

TEST(OwnReaders, InterlacedRowsGoToTheirPasses)
{
    // 1 x 10, decoded row j has colour index j % 4 (red for 1). A clear code
    // before every literal keeps the codes at 3 bits.
    std::vector<int> cleared;
    for (int j = 0; j < 10; ++j) {
        cleared.push_back(4);
        cleared.push_back(j % 4);
    }
    cleared.push_back(5);
    std::vector<uint8_t> file = TinyGIF(1, 10, cleared);
    file[13 + 12 + 9] = 0x40; // interlaced
    MemoryImageInput input(file);
    DecodedImage bitmap;
    ASSERT_TRUE(DecodeGIF(bitmap, input, false)) << bitmap.message;
    // Decoded rows 0..9 land on picture rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int pictureRow[10] = { 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 };
    const uint8_t red[4] = { 0, 255, 0, 0 };
    for (int j = 0; j < 10; ++j) {
        int memoryRow = 9 - pictureRow[j];
        EXPECT_EQ(bitmap.pixels[size_t(memoryRow) * 3], red[j % 4]) << "decoded row " << j;
    }
}

// Literal codes, each after a clear code: index i of the picture is
// (i * step) % 4, so the codes stay 3 bits wide over many sub-blocks.
std::vector<uint8_t> StripedGIF(int width, int height, int step, std::vector<uint8_t>& rgb)
{
    const uint8_t colors[4][3] = { { 0, 0, 0 }, { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } };
    std::vector<int> codes;
    rgb.assign(size_t(width) * height * 3, 0);
    for (int i = 0; i < width * height; ++i) {
        int index = (i * step) % 4;
        codes.push_back(4);
        codes.push_back(index);
        int row = height - 1 - i / width; // bottom row first in memory
        std::memcpy(&rgb[(size_t(row) * width + i % width) * 3], colors[index], 3);
    }
    codes.push_back(5);
    return TinyGIF(width, height, codes);
}

TEST(OwnReaders, GIFDecodersRunSideBySide)
{
    std::vector<uint8_t> firstPixels, secondPixels;
    std::vector<uint8_t> first = StripedGIF(60, 50, 1, firstPixels);
    std::vector<uint8_t> second = StripedGIF(37, 70, 3, secondPixels);
    auto decode = [](const std::vector<uint8_t>& bytes) {
        MemoryImageInput input(bytes);
        DecodedImage bitmap;
        DecodeGIF(bitmap, input, false);
        return bitmap.pixels;
    };
    bool same = true;
    std::thread other([&] {
        for (int i = 0; i < 30; ++i)
            same = same && decode(second) == secondPixels;
    });
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(decode(first), firstPixels);
    other.join();
    EXPECT_TRUE(same);
}

// A picture named by outside input is read below its root and decoded from
// memory: every fixture, of every kind, loads as it does by name.
TEST(OwnReaders, ConfinedPicturesLoadAsByName)
{
    const ImageFixtures& fixtures = ImageFixtures::Get();
    ASSERT_EQ(fixtures.Problem(), "");
    const std::string root = fixtures.Path("");
    int checked = 0;
    for (const char* ext : { ".bmp", ".tga", ".gif", ".png", ".jpg", ".webp" }) {
        for (const FixtureCase& c : fixtures.Cases(ext)) {
            SCOPED_TRACE(c.file);
            VCBitmap byName;
            const bool ok = byName.LoadFromFile(fixtures.Path(c.file), BitmapLoadKeepPixels);
            VCBitmap confined;
            EXPECT_EQ(confined.LoadConfined(root, c.file, BitmapLoadKeepPixels), ok);
            EXPECT_EQ(confined.width, byName.width);
            EXPECT_EQ(confined.height, byName.height);
            EXPECT_EQ(confined.hasAlpha, byName.hasAlpha);
            EXPECT_EQ(confined.type, byName.type);
            EXPECT_TRUE(confined.pixels == byName.pixels);
            // A truncated picture may still have a whole header.
            VCBitmap headerByName;
            const bool headerOk = headerByName.LoadFromFile(fixtures.Path(c.file), BitmapLoadHeader);
            VCBitmap header;
            EXPECT_EQ(header.LoadConfined(root, c.file, BitmapLoadHeader), headerOk);
            EXPECT_EQ(header.width, headerByName.width);
            EXPECT_EQ(header.height, headerByName.height);
            EXPECT_TRUE(header.pixels.empty());
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    VCBitmap outside;
    EXPECT_FALSE(outside.LoadConfined(root, "../" + fixtures.Cases(".png").front().file, BitmapLoadHeader));
}

} // namespace
