/*
 * Turns the bytes of a downloaded picture into premultiplied RGBA. The leading bytes pick one
 * codec, which fills a DecodedImage of three or four bytes a pixel, and a flag set beside it tells
 * the copy loop which end to read the rows from. The outputs are assigned only after the last
 * check has passed.
 */
#include "platform/linux/http/ReplyImage.h"

#include "graphics/display/BMPReader.h"
#include "graphics/display/DecodedImage.h"
#include "graphics/display/GIFReader.h"
#include "graphics/display/ImageInput.h"
#include "graphics/display/ImageLimits.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/WebPCodec.h"

#include <cstring>

namespace {

// The size test comes first, so memcmp never reads past a short reply.
bool Begins(const uint8_t* data, size_t size, const char* magic, size_t offset = 0)
{
    size_t length = std::strlen(magic);
    return size >= offset + length && std::memcmp(data + offset, magic, length) == 0;
}

bool Decode(const uint8_t* data, size_t size, DecodedImage& image, bool& bottomUp)
{
    MemoryImageInput input(data, size);
    bottomUp = false;
    if (Begins(data, size, "\x89PNG"))
        return DecodePNG(image, input, false, false);
    if (Begins(data, size, "\xFF\xD8")) {
        int orientation = 0;
        return DecodeJPEG(image, input, false, false, orientation);
    }
    // Bytes 4 to 7 of a RIFF file hold its length, so the format name is looked for at 8.
    if (Begins(data, size, "RIFF") && Begins(data, size, "WEBP", 8))
        return DecodeWebP(image, data, size, false, false);
    // The BMP and GIF readers give the bottom row first.
    bottomUp = true;
    if (Begins(data, size, "GIF8"))
        return DecodeGIF(image, input, false);
    if (Begins(data, size, "BM"))
        return DecodeBMP(image, input, false);
    return false;
}

} // namespace

bool DecodeReplyImage(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
                      PictureMemory& memory)
{
    if (!data || size == 0)
        return false;
    DecodedImage image;
    bool bottomUp = false;
    if (!Decode(data, size, image, bottomUp))
        return false;
    size_t bytes = 0;
    int source = image.hasAlpha ? 4 : 3;
    // The copy loop reads rows packed without padding: a 10 x 10 picture without alpha must bring
    // at least 300 bytes.
    if (!ImageBufferSize(image.width, image.height, 4, bytes)
        || image.pixels.size() < size_t(image.width) * size_t(image.height) * size_t(source))
        return false;
    PictureMemory kept;
    // Claimed before the output buffer is allocated, so a picture past the budget never costs that
    // memory.
    if (!kept.Take(bytes))
        return false;
    std::vector<uint8_t> out(bytes);
    size_t w = static_cast<size_t>(image.width);
    size_t h = static_cast<size_t>(image.height);
    for (size_t y = 0; y < h; ++y) {
        // With three rows stored bottom first, output row 0 reads source row 2.
        const uint8_t* in = image.pixels.data() + (bottomUp ? h - 1 - y : y) * w * size_t(source);
        uint8_t* to = out.data() + y * w * 4;
        for (size_t x = 0; x < w; ++x, in += source, to += 4) {
            unsigned a = source == 4 ? in[3] : 255;
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
            // division gives 100. Alpha 255 leaves the colour unchanged.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((in[c] * a + 127) / 255);
            to[3] = static_cast<uint8_t>(a);
        }
    }
    rgba = std::move(out);
    width = image.width;
    height = image.height;
    memory = std::move(kept);
    return true;
}
