/*
 * Decodes PNG data into 8-bit RGB or RGBA rows and encodes grey, RGB or RGBA rows back, over
 * abstract byte inputs and outputs. The path functions at the end only open or create the file and
 * hand the work to DecodePNG and EncodePNG. Those two create the libpng structs, attach the
 * callbacks, run the work in ReadPNGStructs or WritePNGStructs, and destroy the structs whether it
 * succeeded or not. Pixel settings must be made in the order libpng expects: header, conversions,
 * then rows.
 */
#include "graphics/display/PNGCodec.h"

#include "graphics/display/ImageLimits.h"

#include <csetjmp>
#include <png.h>

// libpng reports errors by longjmp back to the setjmp in the functions below.
// Those functions and every callback keep no C++ object with a destructor in
// their frames; buffers belong to the callers, which clean up afterwards.

namespace {

// A short read counts as an error, so a truncated picture fails as a whole. png_error does not
// return: it jumps back to the setjmp in ReadPNGStructs.
void ReadFromInput(png_structp png, png_bytep data, size_t length)
{
    ImageInput* input = static_cast<ImageInput*>(png_get_io_ptr(png));
    if (input->Read(data, length) != length)
        png_error(png, "Read Error");
}

void WriteToOutput(png_structp png, png_bytep data, size_t length)
{
    ImageOutput* output = static_cast<ImageOutput*>(png_get_io_ptr(png));
    if (!output->Write(data, length))
        png_error(png, "Write Error");
}

// Must stay even though it does nothing: given a null flush function, libpng installs its stdio
// one, which would take the ImageOutput pointer for a FILE*.
void FlushOutput(png_structp) { }

// Deflate gives at most 1032 bytes for one.
constexpr int64_t kMostRowBytesPerByte = 1032;

// Samples per pixel as stored in the file, before any conversion; a palette index counts as one.
int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1; // grey, palette
    }
}

bool ReadPNGStructs(png_structp png, png_infop info, ImageInput* input, DecodedImage* image, bool headerOnly,
                    bool bottomUp)
{
    // Any libpng error below lands here a second time with a nonzero value, and the function then
    // returns normally, so the caller's cleanup still runs.
    if (setjmp(png_jmpbuf(png)))
        return false;

    // Has to precede png_read_info, which then raises an error for a header with a larger side.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // The packed rows the compressed data must give (without the filter
    // bytes: a lower bound for interlaced pictures too).
    const int64_t packedRows = int64_t(height) * ((int64_t(width) * ChannelsOf(colorType) * depth + 7) / 8);
    // Stops a small input that declares a huge picture before pixel memory is claimed. An 8-bit
    // RGB picture of 1000 x 1000 needs 3,000,000 packed bytes, so at 1032 to one at least 2,907
    // compressed bytes must remain.
    if (!DataCanFill(packedRows, input->Remaining(), kMostRowBytesPerByte))
        return false;

    // Expansion turns palette entries into RGB, low-depth grey into 8 bits and tRNS into alpha.
    // RGB pictures are not expanded, so they stay at 3 bytes per pixel.
    if (colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY
        || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_expand(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Gives 7 passes for an interlaced picture and 1 otherwise; it must be asked for before
    // png_read_update_info.
    int passes = png_set_interlace_handling(png);
    // Applies the conversions to info, so the header values and row size read next describe the
    // output rows, no longer the stored ones.
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);

    int bytesPerPixel = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    size_t rowBytes = png_get_rowbytes(png, info);
    size_t total = 0;
    // png_read_row writes rowBytes without knowing the buffer's size, so the layout computed here
    // must match libpng's exactly.
    if (!ImageBufferSize(width, height, bytesPerPixel, total) || rowBytes != size_t(width) * bytesPerPixel)
        return false;

    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->hasAlpha = bytesPerPixel == 4 ? 1 : 0;
    if (headerOnly)
        return true;

    if (!image->memory.Take(total))
        return false;
    image->pixels.assign(total, 0);
    uint8_t* base = image->pixels.data();
    // Each pass fills in only its own pixels and leaves the others in the row alone, so every pass
    // must be given the same rows again.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 i = 0; i < height; ++i) {
            // With bottomUp and a height of 4, file rows 0, 1, 2, 3 go to buffer rows 3, 2, 1, 0.
            png_uint_32 row = bottomUp ? height - 1 - i : i;
            png_read_row(png, base + size_t(row) * rowBytes, nullptr);
        }
    }
    // Reads on to the end of the file's chunks; an error there still fails the decode, though all
    // rows are in.
    png_read_end(png, nullptr);
    return true;
}

bool WritePNGStructs(png_structp png, png_infop info, int width, int height, int colorType, int bytesPerPixel,
                     int rowBytes, const uint8_t* pixels, bool bottomUp, PNGEffort effort)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    // Smallest keeps libpng's own filter and compression defaults. The settings must be in place
    // before the rows are written.
    if (effort == PNGEffort::Fast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }

    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Declares all 8 bits of each channel present as significant; only the fields that match the
    // colour type are set.
    png_color_8 significant {};
    if (bytesPerPixel == 1) {
        significant.gray = 8;
    } else {
        significant.red = significant.green = significant.blue = 8;
        if (bytesPerPixel == 4)
            significant.alpha = 8;
    }
    png_set_sBIT(png, info, &significant);
    png_write_info(png, info);
    for (int i = 0; i < height; ++i) {
        int row = bottomUp ? height - 1 - i : i;
        png_write_row(png, pixels + size_t(row) * size_t(rowBytes));
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool DecodePNG(DecodedImage& image, ImageInput& input, bool headerOnly, bool bottomUp)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, ReadFromInput);
    // Lives here, outside the frame that libpng jumps into, so its buffer is released properly
    // after an error and the caller's image changes only on success.
    DecodedImage result;
    bool ok = ReadPNGStructs(png, info, &input, &result, headerOnly, bottomUp);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return false;
    image.width = result.width;
    image.height = result.height;
    image.hasAlpha = result.hasAlpha;
    // A header-only call leaves whatever pixels the caller's image already held.
    if (!headerOnly) {
        image.pixels = std::move(result.pixels);
        image.memory = std::move(result.memory);
    }
    return true;
}

bool EncodePNG(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels,
               bool bottomUp, PNGEffort effort)
{
    int colorType = 0;
    if (bytesPerPixel == 4)
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    else if (bytesPerPixel == 3)
        colorType = PNG_COLOR_TYPE_RGB;
    else if (bytesPerPixel == 1)
        colorType = PNG_COLOR_TYPE_GRAY;
    else
        return false;
    // Both argument checks come before the first byte reaches the output.
    if (!ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &output, WriteToOutput, FlushOutput);
    bool ok = WritePNGStructs(png, info, width, height, colorType, bytesPerPixel, rowBytes, pixels, bottomUp, effort);
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool LoadPNGFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                 bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp)
{
    std::unique_ptr<FileImageInput> input = FileImageInput::Open(path);
    DecodedImage image;
    if (!input || !DecodePNG(image, *input, headerOnly, bottomUp))
        return false;
    image.MoveTo(width, height, bytesPerPixel, rowBytes, pixels, headerOnly);
    return true;
}

bool SavePNGFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                 const uint8_t* pixels, bool bottomUp)
{
    if ((bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4)
        || !ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;
    // Passes no effort, so files are written with PNGEffort::Smallest.
    return EncodeToFile(path, [&](ImageOutput& output) {
        return EncodePNG(output, width, height, bytesPerPixel, rowBytes, pixels, bottomUp);
    });
}
