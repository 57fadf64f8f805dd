#include "graphics/display/GIFReader.h"

#include "graphics/display/ImageLimits.h"


#include <cstring>

namespace {

constexpr int kMaxCodeBits = 12;
// A 12-bit code gives at most a string of 4096 indices.
constexpr int64_t kMostPixelsPerByte = 4096 * 8 / kMaxCodeBits;
constexpr int kTableSize = 1 << kMaxCodeBits;

// Reads variable-width codes least significant bit first across the data
// sub-blocks (a length byte, then that many bytes).
class GifCodeReader {
public:
    explicit GifCodeReader(ImageInput& input)
        : m_input(input)
    {
    }

    // Next code of the given width, or -1 when the data has run out.
    int Next(int width)
    {
        while (m_bitCount < width) {
            int byte = NextByte();
            if (byte < 0)
                return -1;
            m_bits |= static_cast<uint32_t>(byte) << m_bitCount;
            m_bitCount += 8;
        }
        int code = static_cast<int>(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    int NextByte()
    {
        if (m_blockLeft == 0) {
            if (m_ended)
                return -1;
            int length = m_input.GetChar();
            if (length <= 0) { // block terminator or end of file
                m_ended = true;
                return -1;
            }
            m_blockLeft = length;
        }
        int byte = m_input.GetChar();
        if (byte < 0) {
            m_ended = true;
            return -1;
        }
        --m_blockLeft;
        return byte;
    }

    ImageInput& m_input;
    uint32_t m_bits { 0 };
    int m_bitCount { 0 };
    int m_blockLeft { 0 };
    bool m_ended { false };
};

void ReadColorTable(ImageInput& input, int flags, uint8_t (&palette)[256][3])
{
    size_t entries = size_t(2) << (flags & 7);
    input.Read(palette, entries * 3);
}

} // namespace

int GifDecodeLZW(ImageInput& input, std::vector<uint8_t>& indices, int rowWidth)
{
    (void)rowWidth; // rows are packed back to back, so the offset runs on
    int codeSize = input.GetChar();
    if (codeSize < 0)
        return codeSize;
    if (codeSize < 2 || codeSize > 9)
        return kGifLZWBadCodeSize;

    // Each table entry is a prefix code plus one last index; a string is
    // unwound through its prefixes into the stack, last index first.
    std::vector<uint16_t> prefix(kTableSize, 0);
    std::vector<uint16_t> suffix(kTableSize, 0);
    std::vector<uint16_t> stack(kTableSize + 1);

    const int clearCode = 1 << codeSize;
    const int endCode = clearCode + 1;
    int nextCode = clearCode + 2;
    int width = codeSize + 1;
    int previous = -1;
    uint16_t firstOfPrevious = 0;
    size_t out = 0;
    const size_t limit = indices.size();
    GifCodeReader reader(input);

    while (out < limit) {
        int code = reader.Next(width);
        if (code < 0 || code == endCode)
            return 0;
        if (code == clearCode) {
            width = codeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code > clearCode)
                return kGifLZWBadCode;
            if (code > 255)
                return kGifLZWBadIndex;
            indices[out++] = static_cast<uint8_t>(code);
            previous = code;
            firstOfPrevious = static_cast<uint16_t>(code);
            continue;
        }
        if (code > nextCode)
            code = previous;

        size_t depth = 0;
        int walk = code;
        if (code == nextCode) {
            // The string of the previous code followed by its own first index.
            stack[depth++] = firstOfPrevious;
            walk = previous;
        }
        while (walk >= clearCode) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        if (walk > 255)
            return kGifLZWBadIndex;
        stack[depth++] = static_cast<uint16_t>(walk);
        uint16_t first = static_cast<uint16_t>(walk);

        while (depth > 0 && out < limit)
            indices[out++] = static_cast<uint8_t>(stack[--depth]);

        if (nextCode < kTableSize) {
            prefix[nextCode] = static_cast<uint16_t>(previous);
            suffix[nextCode] = first;
            ++nextCode;
            if (nextCode == (1 << width) && width < kMaxCodeBits)
                ++width;
        }
        previous = code;
        firstOfPrevious = first;
    }
    return 0;
}

bool DecodeGIF(DecodedImage& bitmap, ImageInput& input, bool headerOnly)
{
    char signature[6] = {};
    input.Read(signature, sizeof signature);
    if (std::memcmp(signature, "GIF89a", 6) != 0 && std::memcmp(signature, "GIF87a", 6) != 0)
        return FailDecode(bitmap, "GIF: invalid header.");

    input.Skip(4); // logical screen size
    int screenFlags = input.GetChar();
    input.Skip(2); // background colour and aspect
    uint8_t palette[256][3] = {};
    if (screenFlags >= 0 && (screenFlags & 0x80))
        ReadColorTable(input, screenFlags, palette);

    for (;;) {
        int block = input.GetChar();
        if (block < 0 || block == ';')
            return true; // no image: success without pixels
        if (block == '!') {
            input.GetChar(); // label
            for (;;) {
                int length = input.GetChar();
                if (length <= 0)
                    break;
                input.Skip(length);
            }
            continue;
        }
        if (block == ',')
            break;
        // Anything else between blocks is passed over.
    }

    input.Skip(4); // left, top
    int64_t width = input.ReadLE(2);
    int64_t height = input.ReadLE(2);
    size_t bufferSize = 0;
    if (!ImageBufferSize(width, height, 3, bufferSize))
        return FailDecode(bitmap, kImageSizeMessage);
    if (!DataCanFill(width * height, input.Remaining(), kMostPixelsPerByte))
        return FailDecode(bitmap, kImageDataMessage);
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.hasAlpha = 0;
    if (headerOnly)
        return true;

    int imageFlags = input.GetChar();
    if (imageFlags >= 0 && (imageFlags & 0x80))
        ReadColorTable(input, imageFlags, palette);
    bool interlaced = imageFlags >= 0 && (imageFlags & 0x40);

    // The indices, each row's place and the pixels.
    if (!bitmap.memory.Take(bufferSize + size_t(width * height) + size_t(height) * sizeof(int64_t)))
        return FailDecode(bitmap, kPictureMemoryMessage);
    // Undecoded pixels keep index 0.
    std::vector<uint8_t> indices(static_cast<size_t>(width * height), 0);
    if (GifDecodeLZW(input, indices, static_cast<int>(width)) < 0)
        return FailDecode(bitmap, "GIF: LZW decode failed.");

    // Picture row of each decoded row: the four interlace passes in turn.
    std::vector<int64_t> pictureRow(static_cast<size_t>(height));
    if (interlaced) {
        static const int kStart[4] = { 0, 4, 2, 1 };
        static const int kStep[4] = { 8, 8, 4, 2 };
        size_t j = 0;
        for (int pass = 0; pass < 4; ++pass)
            for (int64_t r = kStart[pass]; r < height; r += kStep[pass])
                pictureRow[j++] = r;
    } else {
        for (int64_t j = 0; j < height; ++j)
            pictureRow[static_cast<size_t>(j)] = j;
    }

    bitmap.pixels.assign(bufferSize, 0);
    size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int64_t j = 0; j < height; ++j) {
        const uint8_t* src = indices.data() + j * width;
        uint8_t* dest = bitmap.pixels.data() + (height - 1 - pictureRow[static_cast<size_t>(j)]) * rowBytes;
        for (int64_t x = 0; x < width; ++x)
            std::memcpy(dest + x * 3, palette[src[x]], 3);
    }
    return true;
}

bool ReadGIF(DecodedImage& bitmap, const std::string& path, bool headerOnly)
{
    return DecodePictureFile(bitmap, path, headerOnly, DecodeGIF, nullptr); // no message for a GIF that does not open
}
