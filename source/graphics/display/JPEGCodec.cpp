/*
 * Decodes and encodes JPEG by connecting libjpeg to ImageInput and ImageOutput through 4096-byte
 * buffers. The public functions own the buffers, the library structs and the results, while
 * DecompressStructs and CompressStructs make the library calls under setjmp. A library error jumps
 * back there and becomes false, after which the public function destroys the struct in the normal
 * way. Orientation is found separately, by parsing the EXIF marker that libjpeg was told to save.
 */
#include "graphics/display/JPEGCodec.h"

#include "graphics/display/ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

// libjpeg reports errors through error_exit, which longjmps back to the setjmp
// in the functions below. Those functions and every callback keep no C++
// object with a destructor in their frames; buffers belong to the callers.

namespace {

constexpr size_t kIOBufferSize = 4096;
// Every 8 x 8 block takes at least one bit of Huffman code.
constexpr int64_t kMostPixelsPerByte = 64 * 8;

struct ErrorManager {
    // Has to stay the first member: libjpeg passes around a pointer to pub, and ErrorExit casts it
    // back to the whole ErrorManager.
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return, so control leaves through the jump. The jump
// buffer must have been set by a function that is still running.
void ErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Zeroed so that destroying is safe wherever creation stopped; errors exit
// through the long jump.
template<typename Struct>
void PrepareStruct(Struct& cinfo, ErrorManager& errors)
{
    std::memset(&cinfo, 0, sizeof cinfo);
    // Set before the create call, which can itself raise an error.
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
}

struct SourceManager {
    // First member, so that the callbacks can cast cinfo->src back to SourceManager.
    jpeg_source_mgr pub;
    ImageInput* input;
    JOCTET* buffer;
    bool startOfFile;
};

void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<SourceManager*>(cinfo->src)->startOfFile = true;
}

// Refills the whole buffer and always returns TRUE, so libjpeg never suspends waiting for data.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    SourceManager* src = reinterpret_cast<SourceManager*>(cinfo->src);
    size_t n = src->input->Read(src->buffer, kIOBufferSize);
    if (n == 0) {
        // An input without a single byte is an error, while data that stops later is just a
        // warning, so a truncated picture can still decode successfully.
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Truncated data: end the picture as libjpeg's own source does.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    src->startOfFile = false;
    return TRUE;
}

// Drops buffered bytes and refills until the rest of the skip lies inside the buffer. Skipping
// 5000 with 100 buffered leaves 4900, a full refill leaves 804, and those come off the next one.
// At the end of the data each refill still supplies two bytes, so the loop finishes.
void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        (*src->fill_input_buffer)(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Nothing to release, since the input and the buffer belong to the caller.
void TermSource(j_decompress_ptr) { }

struct DestinationManager {
    // First member, for the same cast from cinfo->dest.
    jpeg_destination_mgr pub;
    ImageOutput* output;
    JOCTET* buffer;
};

void InitDestination(j_compress_ptr cinfo)
{
    DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kIOBufferSize;
}

// libjpeg calls this when the buffer is full. The whole buffer has to be written whatever
// free_in_buffer says, because libjpeg does not keep that field current at this call.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    if (!dest->output->Write(dest->buffer, kIOBufferSize))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kIOBufferSize;
    return TRUE;
}

// Writes the part-filled tail when jpeg_finish_compress runs: with 4000 bytes free, the remaining
// 96 go out. Compression that fails earlier does not get here.
void TermDestination(j_compress_ptr cinfo)
{
    DestinationManager* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    size_t n = kIOBufferSize - dest->pub.free_in_buffer;
    if (n > 0 && !dest->output->Write(dest->buffer, n))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Reads an unsigned value of up to four bytes in the byte order of the TIFF header. The bytes 01
// 12 in big-endian order and 12 01 in little-endian order both give 0x0112, which is 274.
uint32_t ReadTiff(const uint8_t* p, int bytes, bool bigEndian)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(p[bigEndian ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
    return value;
}

int OrientationOfMarkers(j_decompress_ptr cinfo)
{
    jpeg_saved_marker_ptr exif = nullptr;
    // The loop has no break, so the last matching marker wins. The Exif prefix is tested because
    // other kinds of data also use APP1.
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            exif = m;
    }
    return exif ? ExifOrientation(exif->data, exif->data_length) : 0;
}

// Runs the libjpeg calls in their required order and fills image. The struct is left for the
// caller to destroy on every path, including the jump back after an error.
bool DecompressStructs(jpeg_decompress_struct* cinfo, ErrorManager* errors, SourceManager* source,
                       DecodedImage* image, bool headerOnly, bool bottomUp, int* orientation)
{
    if (setjmp(errors->jump))
        return false;

    jpeg_create_decompress(cinfo);
    // Attached after creation, because jpeg_create_decompress clears the struct apart from a few
    // fields such as err.
    cinfo->src = &source->pub;
    // Must come before the header is read, since libjpeg otherwise discards APP1 markers. 0xFFFF
    // is enough to keep a marker whole.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    *orientation = OrientationOfMarkers(cinfo);
    // Set between reading the header, which chooses a default, and starting the decompressor. A
    // color space libjpeg cannot turn into RGB ends in ErrorExit.
    cinfo->out_color_space = JCS_RGB;
    size_t total = 0;
    if (!ImageBufferSize(cinfo->image_width, cinfo->image_height, 3, total))
        return false;
    // Reading the header already pulled data into the buffer, so the unread buffered bytes are
    // added to what the input has left. At 512 pixels per byte, a 1024 x 1024 picture needs at
    // least 2048 bytes, less the slack.
    const int64_t remaining = source->input->Remaining();
    if (remaining < 0
        || !DataCanFill(int64_t(cinfo->image_width) * cinfo->image_height,
                        remaining + int64_t(source->pub.bytes_in_buffer), kMostPixelsPerByte))
        return false;
    image->width = static_cast<int>(cinfo->image_width);
    image->height = static_cast<int>(cinfo->image_height);
    image->hasAlpha = 0;
    if (headerOnly)
        return true;

    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != cinfo->image_width || cinfo->output_height != cinfo->image_height
        || cinfo->output_components != 3)
        return false;
    // A progressive picture also keeps every block's coefficients.
    if (!image->memory.Take(cinfo->progressive_mode ? 3 * total : total))
        return false;
    // The vector belongs to the caller's image, so an error jump out of the row loop skips no
    // destructor. The triple claim for progressive pictures counts one byte per sample for the
    // pixels and two for its 16-bit coefficient.
    image->pixels.assign(total, 0);
    size_t rowBytes = size_t(cinfo->output_width) * 3;
    JDIMENSION height = cinfo->output_height;
    while (cinfo->output_scanline < height) {
        JDIMENSION s = cinfo->output_scanline;
        // For a bottom-up picture 10 rows high, scanline 0 is stored in row 9 and scanline 9 in
        // row 0.
        JSAMPROW row = image->pixels.data() + size_t(bottomUp ? height - 1 - s : s) * rowBytes;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

bool CompressStructs(jpeg_compress_struct* cinfo, ErrorManager* errors, DestinationManager* destination, int width,
                     int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels, int quality, bool bottomUp,
                     uint8_t* rowBuffer)
{
    if (setjmp(errors->jump))
        return false;

    jpeg_create_compress(cinfo);
    // Creation clears this struct too, so the destination follows it.
    cinfo->dest = &destination->pub;

    cinfo->image_width = JDIMENSION(width);
    cinfo->image_height = JDIMENSION(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality call then replaces
    // the default tables.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JDIMENSION s = cinfo->next_scanline;
        const uint8_t* src = pixels + size_t(bottomUp ? JDIMENSION(height) - 1 - s : s) * size_t(rowBytes);
        // libjpeg takes non-const rows but only reads them when compressing.
        JSAMPROW row = const_cast<JSAMPROW>(src);
        // Four-byte pixels are packed to three in rowBuffer, which must hold width x 3 bytes.
        // Three-byte rows are passed straight from the caller's memory.
        if (bytesPerPixel == 4) {
            for (int x = 0; x < width; ++x)
                std::memcpy(rowBuffer + x * 3, src + x * 4, 3);
            row = rowBuffer;
        }
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

int ExifOrientation(const uint8_t* data, size_t length)
{
    if (!data || length < 32 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 0;
    size_t tiff = 0;
    bool bigEndian = false;
    bool found = false;
    // With the usual layout the TIFF header follows the six-byte prefix at offset 6; the search
    // tolerates it anywhere in the first 16 positions.
    for (size_t i = 0; i < 16 && i + 4 <= length; ++i) {
        if (std::memcmp(data + i, "II*\0", 4) == 0 || std::memcmp(data + i, "MM\0*", 4) == 0) {
            tiff = i;
            bigEndian = data[i] == 'M';
            found = true;
            break;
        }
    }
    if (!found || tiff + 8 > length)
        return 0;
    const uint8_t* base = data + tiff;
    // Offsets count from the TIFF header, not from the start of data. The 64-bit sums cannot wrap
    // even when the file gives a 32-bit offset near its maximum.
    uint64_t available = length - tiff;
    uint64_t ifd = ReadTiff(base + 4, 4, bigEndian);
    if (ifd + 2 > available)
        return 0;
    uint64_t count = ReadTiff(base + ifd, 2, bigEndian);
    // Checks the whole directory at once, so the loop needs no further bounds tests. Three entries
    // at offset 8 need 8 + 2 + 36 = 46 bytes.
    if (ifd + 2 + count * 12 > available)
        return 0;
    for (uint64_t e = 0; e < count; ++e) {
        const uint8_t* entry = base + ifd + 2 + e * 12;
        if (ReadTiff(entry, 2, bigEndian) != 274)
            continue;
        // The tag must be a single SHORT. The first orientation entry decides: if it is malformed,
        // later ones are not tried.
        if (ReadTiff(entry + 2, 2, bigEndian) != 3 || ReadTiff(entry + 4, 4, bigEndian) != 1)
            return 0;
        // A SHORT sits in the first two bytes of the four-byte value field in either byte order.
        uint32_t value = ReadTiff(entry + 8, 2, bigEndian);
        return value < 9 ? static_cast<int>(value) : 0;
    }
    return 0;
}

bool DecodeJPEG(DecodedImage& image, ImageInput& input, bool headerOnly, bool bottomUp, int& orientation)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    PrepareStruct(cinfo, errors);

    // Lives in this frame, which the error jump does not cross, so it is freed normally.
    std::vector<JOCTET> buffer(kIOBufferSize);
    SourceManager source;
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInputBuffer;
    source.pub.skip_input_data = SkipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    // An empty buffer makes libjpeg call FillInputBuffer for its first byte.
    source.pub.bytes_in_buffer = 0;
    source.pub.next_input_byte = nullptr;
    source.input = &input;
    source.buffer = buffer.data();
    source.startOfFile = true;

    // Decoding goes into a temporary, so a failure halfway leaves the caller's image and
    // orientation as they were.
    DecodedImage result;
    int foundOrientation = 0;
    bool ok = DecompressStructs(&cinfo, &errors, &source, &result, headerOnly, bottomUp, &foundOrientation);
    // Needed after success and failure alike, as it frees the memory libjpeg allocated.
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return false;
    image.width = result.width;
    image.height = result.height;
    image.hasAlpha = 0;
    if (!headerOnly)
        image.pixels = std::move(result.pixels);
    orientation = foundOrientation;
    return true;
}

bool EncodeJPEG(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels,
                int quality, bool bottomUp)
{
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || !ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;
    if (quality < 0)
        quality = 0;
    if (quality > 100)
        quality = 100;

    jpeg_compress_struct cinfo;
    ErrorManager errors;
    PrepareStruct(cinfo, errors);

    std::vector<JOCTET> buffer(kIOBufferSize);
    DestinationManager destination;
    destination.pub.init_destination = InitDestination;
    destination.pub.empty_output_buffer = EmptyOutputBuffer;
    destination.pub.term_destination = TermDestination;
    destination.output = &output;
    destination.buffer = buffer.data();

    // Allocated here and passed down as a raw pointer, to keep the vector out of the frame that
    // calls setjmp.
    std::vector<uint8_t> rowBuffer(size_t(width) * 3);
    bool ok = CompressStructs(&cinfo, &errors, &destination, width, height, bytesPerPixel, rowBytes, pixels, quality, bottomUp,
                              rowBuffer.data());
    jpeg_destroy_compress(&cinfo);
    return ok;
}

bool LoadJPEGFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                  bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp, int& orientation)
{
    std::unique_ptr<FileImageInput> input = FileImageInput::Open(path);
    DecodedImage image;
    int found = 0;
    // The null test comes first, so the input is dereferenced only when the file opened.
    if (!input || !DecodeJPEG(image, *input, headerOnly, bottomUp, found))
        return false;
    image.MoveTo(width, height, bytesPerPixel, rowBytes, pixels, headerOnly);
    orientation = found;
    return true;
}

bool SaveJPEGFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                  const uint8_t* pixels, int quality, bool bottomUp)
{
    // Repeats the test in EncodeJPEG because opening with "wb" empties an existing file; a bad
    // layout is refused before that happens.
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || !ValidPixelLayout(width, height, bytesPerPixel, rowBytes, pixels))
        return false;
    return EncodeToFile(path, [&](ImageOutput& output) {
        return EncodeJPEG(output, width, height, bytesPerPixel, rowBytes, pixels, quality, bottomUp);
    });
}
