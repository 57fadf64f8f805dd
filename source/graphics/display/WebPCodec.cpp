/*
 * Converts between WebP data and rows of RGB or RGBA bytes through libwebp, in memory or by file.
 * Loading reads the whole file into a buffer, passes it to DecodeWebP and moves the decoded
 * picture into the caller's variables as the last step, so a failed load leaves them untouched.
 * Saving runs EncodeWebP inside EncodeToFile, which supplies the output. Both directions can turn
 * the row order over for bottom-up pictures.
 */
#include "graphics/display/WebPCodec.h"

#include "graphics/display/ImageInput.h"
#include "graphics/display/ImageLimits.h"

#include <cstdio>
#include <memory>

#include <webp/decode.h>
#include <webp/encode.h>

bool DecodeWebP(DecodedImage& image, const uint8_t* data, size_t size, bool headerOnly, bool bottomUp)
{
    WebPDecoderConfig config;
    if (!data || !WebPInitDecoderConfig(&config))
        return false;
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK)
        return false;
    int bytesPerPixel = config.input.has_alpha ? 4 : 3;
    size_t total = 0;
    // Sized before the header-only return, so a header-only load refuses the same dimensions a
    // full one would.
    if (!ImageBufferSize(config.input.width, config.input.height, bytesPerPixel, total))
        return false;
    // Lossless runs and skipped blocks have no firm bound: this one is far
    // past any picture but a flat one.
    constexpr int64_t kMostPixelsPerByte = 4096;
    if (!DataCanFill(int64_t(config.input.width) * config.input.height, int64_t(size), kMostPixelsPerByte))
        return false;
    if (headerOnly) {
        image.width = config.input.width;
        image.height = config.input.height;
        image.hasAlpha = bytesPerPixel == 4 ? 1 : 0;
        return true;
    }

    // Claimed before the vector is allocated, so a refusal costs no pixel buffer; on success the
    // claim moves into the image along with the pixels.
    PictureMemory memory;
    if (!memory.Take(total))
        return false;
    std::vector<uint8_t> pixels(total);
    config.output.colorspace = bytesPerPixel == 4 ? MODE_RGBA : MODE_RGB;
    // libwebp writes straight into `pixels`, so WebPFreeDecBuffer below leaves that buffer alone,
    // and the vector must outlive the decode.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.data();
    // Rows are packed without padding: an RGB picture 5 pixels wide has a stride of 15.
    config.output.u.RGBA.stride = config.input.width * bytesPerPixel;
    config.output.u.RGBA.size = total;
    config.options.flip = bottomUp ? 1 : 0;
    VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return false;
    image.width = config.input.width;
    image.height = config.input.height;
    image.hasAlpha = bytesPerPixel == 4 ? 1 : 0;
    image.pixels = std::move(pixels);
    image.memory = std::move(memory);
    return true;
}

bool EncodeWebP(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels,
                int quality, bool bottomUp)
{
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || !ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;
    WebPConfig config;
    WebPPicture picture;
    // The preset fills the whole config, so it has to come before the settings below; its 75 is
    // only a placeholder for `quality`.
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 75) || !WebPPictureInit(&picture))
        return false;
    config.quality = static_cast<float>(quality);
    config.lossless = quality >= 100 ? 1 : 0;
    config.exact = 1; // keep colours under transparent pixels
    if (!WebPValidateConfig(&config))
        return false;

    // ARGB words: bytes B, G, R, A in memory.
    std::vector<uint32_t> argb(size_t(width) * size_t(height));
    for (int i = 0; i < height; ++i) {
        // The encoder wants the top row first: with bottomUp and height 3, i = 0 reads stored row
        // 2. Stepping by rowBytes skips any padding.
        const uint8_t* src = pixels + size_t(bottomUp ? height - 1 - i : i) * size_t(rowBytes);
        uint32_t* dest = argb.data() + size_t(i) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + x * bytesPerPixel;
            uint32_t alpha = bytesPerPixel == 4 ? p[3] : 255;
            // RGB bytes 10 20 30 (hex) become the word FF102030.
            dest[x] = (alpha << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }

    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    // Borrowed: WebPPictureFree releases only what libwebp allocated itself, so the vector keeps
    // its memory.
    picture.argb = argb.data();
    picture.argb_stride = width;
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    bool ok = WebPEncode(&config, &picture) != 0;
    // The encoded bytes collect in `writer` first, so a failed encode sends nothing to `output`;
    // the two clean-up calls run either way.
    if (ok)
        ok = output.Write(writer.mem, writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return ok;
}

bool LoadWebPFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                  bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp)
{
    std::unique_ptr<FileImageInput> input = FileImageInput::Open(path);
    if (!input) {
        std::fprintf(stderr, "cannot open input file '%s'\n", path.c_str());
        return false;
    }
    // The size is the position after seeking to the end; a failed seek becomes -1 and shares the
    // error below.
    int64_t size = input->Seek(0, 2) ? input->Tell() : -1;
    if (size < 0) {
        std::fprintf(stderr, "error getting size of '%s'\n", path.c_str());
        return false;
    }
    // The whole file is read before the picture size is known; a file larger
    // than the largest picture stored raw is no picture of ours.
    if (size > kMaxImagePixels * 4) {
        std::fprintf(stderr, "file too large: '%s'\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size) + 1, 0);
    input->Seek(0, 0);
    // An empty file takes this branch without a read. The spare zero byte in `data` is not counted
    // in the size given to the decoder.
    if (size == 0 || input->Read(data.data(), static_cast<size_t>(size)) != static_cast<size_t>(size)) {
        std::fprintf(stderr, "Could not read %d bytes of data from file %s\n", static_cast<int>(size), path.c_str());
        return false;
    }
    input.reset();

    DecodedImage image;
    if (!DecodeWebP(image, data.data(), static_cast<size_t>(size), headerOnly, bottomUp))
        return false;
    image.MoveTo(width, height, bytesPerPixel, rowBytes, pixels, headerOnly);
    return true;
}

bool SaveWebPFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                  const uint8_t* pixels, int quality, bool bottomUp)
{
    // Checked here as well as in EncodeWebP, so a bad layout is refused before EncodeToFile is
    // called.
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || !ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;
    return EncodeToFile(path, [&](ImageOutput& output) {
        return EncodeWebP(output, width, height, bytesPerPixel, rowBytes, pixels, quality, bottomUp);
    });
}
