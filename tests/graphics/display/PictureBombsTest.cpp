// Pictures whose header asks for far more than their data or their use: made
// here by hand, loaded through the bitmaps as a page's pictures are, and
// measured by what the heap gave while they loaded. This program counts every
// operator new, so it holds these tests alone.
#include "graphics/display/ImageOutput.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/WebPCodec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <thread>
#include <zlib.h>

namespace {

std::atomic<size_t> g_live { 0 };
std::atomic<size_t> g_peak { 0 };

void Counted(void* block)
{
    const size_t now = g_live += malloc_usable_size(block);
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    Counted(block);
    return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (block)
        Counted(block);
    return block;
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// The replaced operators pair malloc with free: the optimiser, seeing this
// free reached from a delete of what operator new returned, takes it for a
// mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    if (!block)
        return;
    g_live -= malloc_usable_size(block);
    std::free(block);
}
#pragma GCC diagnostic pop
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }

namespace {

constexpr size_t kMiB = size_t(1) << 20;

// The most the heap held beyond what it held when the measure began.
class HeapPeak {
public:
    HeapPeak()
        : m_start(g_live.load())
    {
        g_peak = m_start;
    }
    size_t Above() const { return g_peak.load() - m_start; }

private:
    size_t m_start;
};

void Append(std::vector<uint8_t>& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.push_back(uint8_t(b));
}

void BigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    Append(out, { int(value >> 24), int((value >> 16) & 255), int((value >> 8) & 255), int(value & 255) });
}

void Chunk(std::vector<uint8_t>& png, const char* kind, const std::vector<uint8_t>& data)
{
    BigEndian32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), kind, kind + 4);
    png.insert(png.end(), data.begin(), data.end());
    BigEndian32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// Rows of zero RGBA pixels, each with its filter byte, deflated as a stream:
// a picture of 8192 x 8192 takes about 260 KB.
std::vector<uint8_t> DeflatedZeroRows(uint32_t width, uint32_t height)
{
    z_stream z {};
    deflateInit(&z, 9);
    std::vector<uint8_t> row(1 + size_t(width) * 4, 0);
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    for (uint32_t y = 0; y <= height; ++y) {
        z.next_in = row.data();
        z.avail_in = y < height ? uInt(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// An RGBA PNG of the given size holding `idat` as its data.
std::vector<uint8_t> PNGWith(uint32_t width, uint32_t height, const std::vector<uint8_t>& idat)
{
    std::vector<uint8_t> png = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<uint8_t> header;
    BigEndian32(header, width);
    BigEndian32(header, height);
    Append(header, { 8, 6, 0, 0, 0 });
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", idat);
    Chunk(png, "IEND", {});
    return png;
}

// 35 bytes: a logical screen and an image of 14648 x 3681, two colours and
// one sub-block of data.
std::vector<uint8_t> GIFBomb()
{
    std::vector<uint8_t> gif = { 'G', 'I', 'F', '8', '9', 'a' };
    Append(gif, { 0x38, 0x39, 0x61, 0x0e, 0x80, 0, 0 }); // 14648 x 3681, two-entry table
    Append(gif, { 0, 0, 0, 255, 255, 255 });
    Append(gif, { ',', 0, 0, 0, 0, 0x38, 0x39, 0x61, 0x0e, 0 });
    Append(gif, { 2, 2, 0x4c, 0x01, 0, ';' });
    return gif;
}

std::vector<uint8_t> Encoded(bool (*encode)(MemoryImageOutput&))
{
    MemoryImageOutput output;
    EXPECT_TRUE(encode(output));
    return output.bytes;
}

// `bytes` with `size` written `offset` bytes past the first `marker`.
std::vector<uint8_t> Resized(std::vector<uint8_t> bytes, const std::string& marker, size_t offset,
                             std::initializer_list<int> size)
{
    auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end(),
                          [](uint8_t byte, char c) { return byte == uint8_t(c); });
    if (at == bytes.end() || size_t(bytes.end() - at) < offset + size.size()) {
        ADD_FAILURE() << "no " << marker;
        return bytes;
    }
    std::copy(size.begin(), size.end(), at + offset);
    return bytes;
}

// A small grey JPEG whose frame header is made to say 8000 x 8000 (length,
// precision, height, width follow the marker).
std::vector<uint8_t> JPEGBomb()
{
    std::vector<uint8_t> jpeg = Encoded([](MemoryImageOutput& out) {
        std::vector<uint8_t> pixels(16 * 16 * 3, 128);
        return EncodeJPEG(out, 16, 16, 3, 48, pixels.data(), 90, false);
    });
    return Resized(jpeg, "\xFF\xC0", 5, { 0x1F, 0x40, 0x1F, 0x40 });
}

// A small lossy WebP whose key frame is made to say 8000 x 8000 (chunk size,
// frame tag and start code come first).
std::vector<uint8_t> WebPBomb()
{
    std::vector<uint8_t> webp = Encoded([](MemoryImageOutput& out) {
        std::vector<uint8_t> pixels(16 * 16 * 3, 128);
        return EncodeWebP(out, 16, 16, 3, 48, pixels.data(), 90, false);
    });
    return Resized(webp, "VP8 ", 14, { 0x40, 0x1F, 0x40, 0x1F });
}

std::vector<uint8_t> LittleEndian(std::initializer_list<std::pair<uint32_t, int>> fields)
{
    std::vector<uint8_t> out;
    for (auto [value, bytes] : fields)
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(value >> (8 * i)));
    return out;
}

// 8000 x 8000 at 24 bits with 100 bytes of rows.
std::vector<uint8_t> BMPBomb()
{
    std::vector<uint8_t> bmp = { 'B', 'M' };
    std::vector<uint8_t> rest = LittleEndian({ { 154, 4 }, { 0, 4 }, { 54, 4 }, { 40, 4 }, { 8000, 4 }, { 8000, 4 },
                                               { 1, 2 }, { 24, 2 }, { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 4 },
                                               { 0, 4 }, { 0, 4 } });
    bmp.insert(bmp.end(), rest.begin(), rest.end());
    bmp.insert(bmp.end(), 100, 7);
    return bmp;
}

// 8000 x 8000 run-length TGA with three packets.
std::vector<uint8_t> TGABomb()
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 10;
    tga[12] = 0x40;
    tga[13] = 0x1F;
    tga[14] = 0x40;
    tga[15] = 0x1F;
    tga[16] = 24;
    Append(tga, { 0xFF, 1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 7, 8, 9 });
    return tga;
}

struct Bomb {
    const char* file;
    std::vector<uint8_t> bytes;
};

// Each declares a canvas of 64 to 256 MiB over a few hundred bytes of data
// (the PNG's IDAT is that of a 16 x 16 picture): refused, at header and in
// full, for little more than the file itself.
TEST(PictureBombs, AHugeCanvasOverLittleDataIsRefusedForTheCostOfTheData)
{
    TempDir dir;
    const Bomb bombs[] = {
        { "screen.gif", GIFBomb() },
        { "canvas.png", PNGWith(8192, 8192, DeflatedZeroRows(16, 16)) },
        { "frame.jpg", JPEGBomb() },
        { "frame.webp", WebPBomb() },
        { "rows.bmp", BMPBomb() },
        { "runs.tga", TGABomb() },
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.file);
        const std::string path = dir.Write(bomb.file, std::string(bomb.bytes.begin(), bomb.bytes.end()));
        HeapPeak heap;
        VCBitmap header;
        EXPECT_FALSE(header.LoadFromFile(path, BitmapLoadHeader));
        VCBitmap full;
        EXPECT_FALSE(full.LoadFromFile(path, BitmapLoadKeepPixels));
        EXPECT_FALSE(full.HasPixels());
        EXPECT_LT(heap.Above(), 2 * kMiB);
    }
    // The GIF's 35 bytes as the issue found them.
    EXPECT_EQ(GIFBomb().size(), 35u);

    // A picture whose data holds its canvas still loads, pixels and all.
    const std::vector<uint8_t> small = Encoded([](MemoryImageOutput& out) {
        const uint8_t pixels[] = { 255, 0, 0, 0, 0, 255 };
        return EncodePNG(out, 2, 1, 3, 6, pixels, false);
    });
    VCBitmap shown;
    ASSERT_TRUE(shown.LoadFromFile(dir.Write("small.png", std::string(small.begin(), small.end())),
                                   BitmapLoadKeepPixels))
        << shown.message;
    EXPECT_EQ(shown.pixels, (std::vector<uint8_t> { 255, 0, 0, 0, 0, 255 }));
}

// Eight pages' pictures of 16 MiB each decoding at once hold no more than
// the budget of pictures in flight between them; those past it are refused
// and those within it load.
TEST(PictureBombs, PicturesInFlightStayWithinTheirShare)
{
    TempDir dir;
    const std::vector<uint8_t> png = PNGWith(2048, 2048, DeflatedZeroRows(2048, 2048));
    const std::string path = dir.Write("zeros.png", std::string(png.begin(), png.end()));
    const size_t budget = 40 * kMiB;
    PictureMemory::SetBudget(budget);

    std::atomic<int> ready { 0 };
    std::atomic<int> loaded { 0 };
    std::atomic<int> refused { 0 };
    HeapPeak heap;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            ++ready;
            while (ready.load() < 8)
                std::this_thread::yield();
            for (int round = 0; round < 3; ++round) {
                VCBitmap bitmap;
                if (bitmap.LoadFromFile(path, BitmapLoadTexture))
                    ++loaded;
                else
                    ++refused;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    PictureMemory::SetBudget(kPicturesInFlightBytes);

    EXPECT_LT(heap.Above(), budget + 4 * kMiB);
    EXPECT_GT(loaded.load(), 0);
    EXPECT_EQ(loaded + refused, 24);
    EXPECT_EQ(PictureMemory::InFlight(), 0u);
}

// Left half red, right half blue.
std::vector<uint8_t> HalvesPNG(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 3, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[(size_t(y) * width + x) * 3 + (x < width / 2 ? 0 : 2)] = 255;
    MemoryImageOutput out;
    EXPECT_TRUE(EncodePNG(out, width, height, 3, width * 3, pixels.data(), false));
    return out.bytes;
}

// A page's picture is kept no larger than twice its largest use, and refused
// past eight times it, before its pixels are decoded.
TEST(PictureBombs, APictureIsKeptWithinItsLargestUse)
{
    TempDir dir;
    const std::vector<uint8_t> wide = HalvesPNG(1000, 500);
    const std::string path = dir.Write("wide.png", std::string(wide.begin(), wide.end()));
    {
        VCBitmapManager bitmaps;
        VCBitmap* bitmap = bitmaps.GetBitmap(path, { 200, 0 });
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, 1000); // its header, for the page's layout
        ASSERT_TRUE(bitmap->LoadFromFile(path, BitmapLoadKeepPixels)) << bitmap->message;
        EXPECT_EQ(bitmap->width, 400);
        EXPECT_EQ(bitmap->height, 200);
        ASSERT_EQ(bitmap->pixels.size(), size_t(400 * 200 * 3));
        const uint8_t* left = &bitmap->pixels[0];
        const uint8_t* right = &bitmap->pixels[399 * 3];
        EXPECT_EQ(std::vector<uint8_t>(left, left + 3), (std::vector<uint8_t> { 255, 0, 0 }));
        EXPECT_EQ(std::vector<uint8_t>(right, right + 3), (std::vector<uint8_t> { 0, 0, 255 }));

        // A wider use of the same picture widens what is kept.
        EXPECT_EQ(bitmaps.GetBitmap(path, { 600, 0 }), bitmap);
        ASSERT_TRUE(bitmap->LoadFromFile(path, BitmapLoadKeepPixels));
        EXPECT_EQ(bitmap->width, 1000);
        EXPECT_EQ(bitmap->height, 500);
    }

    // 8192 x 8192 zeros (256 MiB decoded, 260 KB of file) shown 800 wide.
    const std::vector<uint8_t> bomb = PNGWith(8192, 8192, DeflatedZeroRows(8192, 8192));
    EXPECT_LT(bomb.size(), 300000u);
    const std::string bombPath = dir.Write("bomb.png", std::string(bomb.begin(), bomb.end()));
    HeapPeak heap;
    VCBitmapManager bitmaps;
    EXPECT_EQ(bitmaps.GetBitmap(bombPath, { 800, 0 }), nullptr);
    VCBitmap bitmap;
    bitmap.ShownAt({ 800, 0 });
    EXPECT_FALSE(bitmap.LoadFromFile(bombPath, BitmapLoadKeepPixels));
    EXPECT_EQ(bitmap.message, "Picture far larger than it is shown.");
    EXPECT_LT(heap.Above(), 2 * kMiB);
}

} // namespace
