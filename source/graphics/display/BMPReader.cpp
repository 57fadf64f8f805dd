/*
 * Decodes an uncompressed BMP front to back: signature, info header, palette, then rows. The
 * limits on picture size and on the data left are checked before the pixels are allocated, and a
 * header-only call stops there with the sizes filled in. Each stored row passes through one reused
 * buffer and is written out as RGB or RGBA, bottom row first.
 */
#include "graphics/display/BMPReader.h"

#include "graphics/display/ImageLimits.h"

#include <algorithm>
#include <cstdlib>

bool DecodeBMP(DecodedImage& bitmap, ImageInput& input, bool headerOnly)
{
    // Zeroed first, so an input too short to fill it fails the signature test.
    uint8_t fileHeader[14] = {};
    input.Read(fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return FailDecode(bitmap, "Not a BMP format.");

    uint32_t infoSize = input.ReadLE(4);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    switch (infoSize) {
    case 12:
    case 16:
    case 64: // OS/2 forms: 16-bit sizes, never compressed
        width = input.ReadLE(2);
        height = input.ReadLE(2);
        input.ReadLE(2); // planes
        bits = input.ReadLE(2);
        // The size field counts itself: 4 bytes of it plus the 8 just read make 12, so a 64-byte
        // header leaves 52 to skip.
        input.Skip(infoSize - 12);
        break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        // Read as signed, because a negative height marks rows stored top first.
        width = static_cast<int32_t>(input.ReadLE(4));
        height = static_cast<int32_t>(input.ReadLE(4));
        input.ReadLE(2); // planes
        bits = input.ReadLE(2);
        compression = input.ReadLE(4);
        input.Skip(12); // image size, resolution
        colorsUsed = input.ReadLE(4);
        // 36 bytes are consumed by now, the size field included: a 40-byte header leaves 4, a
        // 124-byte one 88.
        input.Skip(infoSize - 36);
        break;
    default:
        return FailDecode(bitmap, "Unsupport BMP info header.");
    }
    if (compression != 0)
        return FailDecode(bitmap, "Compressed file format is not supported yet.");
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return FailDecode(bitmap, "Only support 32 or 24-bit bitmap.");

    // The palette table always has 2^bits entries, so every index of a row
    // is in it. A Windows header may declare fewer stored entries (the pixel
    // rows follow them directly); the others stay black.
    std::vector<uint8_t> palette;
    if (bits <= 8) {
        palette.assign(size_t(4) << bits, 0);
        // A declared count of 0, or one of 2^bits or more, means the full table. With 4 bits and
        // 10 colours, 40 of the 64 bytes are read.
        size_t stored = colorsUsed > 0 && colorsUsed < (1u << bits) ? colorsUsed : (1u << bits);
        input.Read(palette.data(), stored * 4);
    }

    bool topDown = height < 0;
    // Taken in 64 bits, so the lowest 32-bit height, -2147483648, has a positive counterpart.
    int64_t rows = std::llabs(height);
    int bytesPerPixel = bits == 32 ? 4 : 3;
    size_t bufferSize = 0;
    if (!ImageBufferSize(width, rows, bytesPerPixel, bufferSize))
        return FailDecode(bitmap, kImageSizeMessage);

    // Rows are stored raw: all but a short last one must be there.
    size_t rowBytes = static_cast<size_t>((bits * width + 31) / 32 * 4);
    // Stored rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, rounded up to 16 bytes.
    // Leaving one row out of the count lets a file with a cut last row through.
    if (!DataCanFill(int64_t(rowBytes) * (rows - 1), input.Remaining(), 1))
        return FailDecode(bitmap, kImageDataMessage);

    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(rows);
    bitmap.hasAlpha = bits == 32 ? 1 : 0;
    if (headerOnly)
        return true;

    // The row buffer is charged along with the picture.
    if (!bitmap.memory.Take(bufferSize + rowBytes))
        return FailDecode(bitmap, kPictureMemoryMessage);
    bitmap.pixels.assign(bufferSize, 0);
    size_t outRowBytes = static_cast<size_t>(width) * bytesPerPixel;
    std::vector<uint8_t> row(rowBytes);
    int64_t dataStart = input.Tell();
    for (int64_t i = 0; i < rows; ++i) {
        // A short last row leaves the rest of the picture as allocated.
        if (dataStart < 0 || !input.Seek(dataStart + i * static_cast<int64_t>(rowBytes), 0))
            break;
        size_t got = input.Read(row.data(), rowBytes);
        // The buffer still holds the row before, which would otherwise show in the missing part.
        if (got < rowBytes)
            std::fill(row.begin() + got, row.end(), 0);
        // In a top-down file of 3 rows, stored row 0 goes to output row 2.
        int64_t destRow = topDown ? rows - 1 - i : i;
        uint8_t* out = bitmap.pixels.data() + destRow * outRowBytes;
        if (bits == 32) {
            for (int64_t x = 0; x < width; ++x) {
                const uint8_t* p = &row[x * 4];
                // Stored as blue, green, red; written as red, green, blue.
                out[x * 4 + 0] = p[2];
                out[x * 4 + 1] = p[1];
                out[x * 4 + 2] = p[0];
                out[x * 4 + 3] = 255; // the fourth byte is not alpha
            }
        } else if (bits == 24) {
            for (int64_t x = 0; x < width; ++x) {
                const uint8_t* p = &row[x * 3];
                out[x * 3 + 0] = p[2];
                out[x * 3 + 1] = p[1];
                out[x * 3 + 2] = p[0];
            }
        } else {
            int perByte = 8 / static_cast<int>(bits);
            unsigned mask = (1u << bits) - 1;
            for (int64_t x = 0; x < width; ++x) {
                uint8_t byte = row[static_cast<size_t>(x / perByte)];
                // The leftmost pixel sits in the highest bits. With 4 bits, pixel 0 is shifted by
                // 4 and pixel 1 by 0; with 8 bits the shift is 0.
                int shift = 8 - static_cast<int>(bits) * (static_cast<int>(x % perByte) + 1);
                unsigned index = (byte >> shift) & mask;
                const uint8_t* entry = &palette[index * 4];
                out[x * 3 + 0] = entry[2];
                out[x * 3 + 1] = entry[1];
                out[x * 3 + 2] = entry[0];
            }
        }
    }
    return true;
}

bool ReadBMP(DecodedImage& bitmap, const std::string& path, bool headerOnly)
{
    return DecodePictureFile(bitmap, path, headerOnly, DecodeBMP, "File not found.");
}
