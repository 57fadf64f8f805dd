#include "engine/files/TextFile.h"

#include "engine/files/IFileSystem.h"
#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads whole bytes [offset, offset + count) of an open file; fewer when the
// file is shorter than its reported size. Reads in chunks, so a bogus size
// (a directory reports LONG_MAX) never allocates more than what is there.
std::string ReadBytes(IFileSystem* fs, FILE* file, long offset, long count)
{
    std::string bytes;
    if (count <= 0)
        return bytes;
    fs->Seek(file, offset, SEEK_SET);
    const size_t wanted = static_cast<size_t>(count);
    const size_t chunk = 1 << 16;
    while (bytes.size() < wanted) {
        size_t before = bytes.size();
        size_t step = std::min(chunk, wanted - before);
        bytes.resize(before + step);
        size_t got = fs->Read(bytes.data() + before, 1, step, file);
        bytes.resize(before + got);
        if (got < step)
            break;
    }
    return bytes;
}

std::string UpToFirstZero(std::string bytes)
{
    size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}

// Text without a mark is kept up to its first malformed UTF-8 sequence, as
// DecodeUtf8 reads it, and in the form EncodeUtf8 writes: a file's bytes as
// they are but for the rare overlong sequence, which only then takes the
// round trip through code points to be written in its shortest form.
std::string DecodablePrefix(std::string bytes)
{
    bool overlong = false;
    bytes.resize(Utf8DecodedPrefixLength(bytes.data(), bytes.size(), &overlong));
    if (overlong) {
        std::u32string codePoints;
        DecodeUtf8(bytes, codePoints);
        EncodeUtf8(codePoints, bytes);
    }
    return bytes;
}

bool WriteAll(FILE* file, const void* data, size_t size)
{
    if (size == 0)
        return true;
    return GetFileSystem()->Write(data, 1, size, file) == size;
}

} // namespace

bool ReadTextFile(FILE* file, std::string& out)
{
    IFileSystem* fs = GetFileSystem();
    unsigned char head[4] = {};
    fs->Seek(file, 0, SEEK_SET);
    size_t headSize = fs->Read(head, 1, sizeof head, file);
    fs->Seek(file, 0, SEEK_END);
    long size = fs->Tell(file);
    if (size < 0)
        return false;

    if (int mark = Utf8BomLength(head, headSize)) {
        out = UpToFirstZero(ReadBytes(fs, file, mark, size - mark));
        return !out.empty() || size - mark <= 0;
    }
    if (int mark = Utf16BomLength(head, headSize)) {
        std::string bytes = ReadBytes(fs, file, mark, size - mark);
        std::u16string units(bytes.size() / 2, u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
        std::u32string codePoints;
        if (DecodeUtf16(units.data(), bytes.size(), codePoints))
            EncodeUtf8(codePoints, out);
        return !out.empty() || size - mark <= 0;
    }
    out = DecodablePrefix(UpToFirstZero(ReadBytes(fs, file, 0, size)));
    return !out.empty() || size == 0;
}

bool ReadTextFile(const std::string& path, std::string& out)
{
    IFileSystem* fs = GetFileSystem();
    FILE* file = fs->Open(path, "rb");
    if (!file)
        return false;
    bool read = ReadTextFile(file, out);
    fs->Close(file);
    return read;
}

bool WriteTextFile(FILE* file, const std::string& text, bool byteOrderMark)
{
    if (byteOrderMark)
        return WriteAll(file, "\xEF\xBB\xBF", 3) && WriteAll(file, text.data(), text.size());
    std::u32string codePoints;
    if (!DecodeUtf8(text, codePoints))
        return false;
    std::string encoded;
    EncodeUtf8(codePoints, encoded);
    return WriteAll(file, encoded.data(), encoded.size());
}
