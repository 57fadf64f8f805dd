/*
 * Decodes 24 and 32-bit TGA pictures into tightly packed RGB or RGBA rows, bottom row first. The
 * header is read strictly in file order, then checked against the size limits and the bytes left
 * before picture memory is taken. Raw or run-length data lands in a temporary buffer in file
 * order, and a final pass reorders channels, rows and columns into the bitmap.
 */
#include "graphics/display/TGAReader.h"

#include "graphics/display/ImageLimits.h"


#include <cstring>

namespace {

// Run-length packets: a count byte, then one pixel repeated or count raw
// pixels. Packets are cut at the end of the picture; data that ends early
// leaves the rest as allocated.
void ReadRunLength(ImageInput& input, uint8_t* out, size_t pixelCount, int bytesPerPixel)
{
    size_t done = 0;
    uint8_t pixel[4] = {};
    while (done < pixelCount) {
        int packet = input.GetChar();
        if (packet < 0)
            return;
        // The low seven bits hold the count less one, the top bit marks a repeat: 0x82 gives 3
        // copies of one pixel, 0x02 gives 3 raw pixels.
        size_t n = static_cast<size_t>(packet & 127) + 1;
        // Keeps the writes inside `out`: with 5 pixels left, a packet of 8 fills 5 and ends the
        // loop.
        if (n > pixelCount - done)
            n = pixelCount - done;
        uint8_t* dest = out + done * bytesPerPixel;
        if (packet & 128) {
            if (input.Read(pixel, bytesPerPixel) != static_cast<size_t>(bytesPerPixel))
                return;
            for (size_t i = 0; i < n; ++i)
                std::memcpy(dest + i * bytesPerPixel, pixel, bytesPerPixel);
        } else {
            size_t want = n * bytesPerPixel;
            if (input.Read(dest, want) != want)
                return;
        }
        done += n;
    }
}

} // namespace

bool DecodeTGA(DecodedImage& bitmap, ImageInput& input, bool headerOnly)
{
    int idLength = input.GetChar();
    input.GetChar(); // colour-map type
    int imageType = input.GetChar();
    input.Skip(9); // colour-map layout (first entry, length, entry size) and origin
    int64_t width = input.ReadLE(2);
    int64_t height = input.ReadLE(2);
    int depth = input.GetChar();
    int descriptor = input.GetChar();
    // Masking out bit 8 lets both 2 and 10 through; the sign test catches input that ended early.
    if (imageType < 0 || (imageType & ~8) != 2)
        return FailDecode(bitmap, "TGA: unsupported compression method.");
    if (idLength > 0)
        input.Skip(idLength);

    int bytesPerPixel = 0;
    if (depth == 24)
        bytesPerPixel = 3;
    else if (depth == 32)
        bytesPerPixel = 4;
    else
        return FailDecode(bitmap, "only support 24-bit RGB or 32-bit RGBA TGA file.");
    size_t bufferSize = 0;
    if (!ImageBufferSize(width, height, bytesPerPixel, bufferSize))
        return FailDecode(bitmap, kImageSizeMessage);
    // Raw rows must all be there but a short last one; a run-length packet
    // gives at most 128 pixels for its count byte and one pixel.
    const int64_t rowBytes = width * bytesPerPixel;
    // At 24 bits a repeat packet turns 4 bytes into 128 pixels, hence 32 pixels per byte.
    const bool canFill = imageType == 2 ? DataCanFill(rowBytes * (height - 1), input.Remaining(), 1)
                                        : DataCanFill(width * height, input.Remaining(), 128 / (1 + bytesPerPixel));
    if (!canFill)
        return FailDecode(bitmap, kImageDataMessage);

    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.hasAlpha = bytesPerPixel == 4 ? 1 : 0;
    // A header-only call leaves with size and alpha set, before any picture memory is taken.
    if (headerOnly)
        return true;

    // Twice the size, since `stored` and `bitmap.pixels` exist together.
    if (!bitmap.memory.Take(2 * bufferSize))
        return FailDecode(bitmap, kPictureMemoryMessage);
    // Zero-filled, so pixels the data never reaches stay zero.
    std::vector<uint8_t> stored(bufferSize, 0);
    if (imageType == 2)
        input.Read(stored.data(), stored.size());
    else
        ReadRunLength(input, stored.data(), static_cast<size_t>(width * height), bytesPerPixel);

    bitmap.pixels.assign(bufferSize, 0);
    // The sign test matters because a negative descriptor such as -1 would show both bits as set.
    bool topFirst = descriptor >= 0 && (descriptor & 0x20);
    bool rightToLeft = descriptor >= 0 && (descriptor & 0x10);
    for (int64_t k = 0; k < height; ++k) {
        const uint8_t* src = stored.data() + k * rowBytes;
        // In a top-first file of 4 rows, row 0 goes to row 3.
        int64_t destRow = topFirst ? height - 1 - k : k;
        uint8_t* dest = bitmap.pixels.data() + destRow * rowBytes;
        for (int64_t j = 0; j < width; ++j) {
            const uint8_t* p = src + j * bytesPerPixel;
            uint8_t* q = dest + (rightToLeft ? width - 1 - j : j) * bytesPerPixel;
            // The file stores blue first, so the outer two channels swap.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            if (bytesPerPixel == 4)
                q[3] = p[3];
        }
    }
    return true;
}

bool ReadTGA(DecodedImage& bitmap, const std::string& path, bool headerOnly)
{
    return DecodePictureFile(bitmap, path, headerOnly, DecodeTGA, "file not found.");
}
