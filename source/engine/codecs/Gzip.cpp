#include "engine/codecs/Gzip.h"

#include <zlib.h>

namespace {

constexpr size_t kChunk = 16384;

} // namespace

bool GzipInflate(const void* data, uint32_t size, std::vector<uint8_t>& output, size_t limit)
{
    z_stream stream {};
    // 15 + 32: largest window, gzip or zlib header detected by zlib.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    if (size == 0) {
        inflateEnd(&stream);
        return true;
    }
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = size;

    std::vector<uint8_t> buffer(kChunk);
    size_t produced = 0;
    bool ok = false;
    for (;;) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        int rc = inflate(&stream, Z_NO_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
            break;
        size_t got = buffer.size() - stream.avail_out;
        if (produced + got > limit) {
            output.insert(output.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(limit - produced));
            break;
        }
        output.insert(output.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        produced += got;
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
        // Z_BUF_ERROR with room left, or nothing produced and no input left:
        // the stream ended before its trailer.
        if (got == 0 && (rc == Z_BUF_ERROR || stream.avail_in == 0))
            break;
    }
    inflateEnd(&stream);
    return ok;
}

bool GzipDeflate(const void* data, uint32_t size, std::vector<uint8_t>& output)
{
    z_stream stream {};
    // 15 + 16: gzip header and trailer; memory level 8, default strategy.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = size;
    std::vector<uint8_t> buffer(kChunk);
    int rc;
    do {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        rc = deflate(&stream, Z_FINISH);
        if (rc == Z_STREAM_ERROR)
            break;
        output.insert(output.end(), buffer.begin(), buffer.end() - stream.avail_out);
    } while (rc != Z_STREAM_END);
    deflateEnd(&stream);
    return rc == Z_STREAM_END;
}
