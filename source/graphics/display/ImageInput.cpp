/*
 * Implements byte reading for the picture decoders, from memory or from a file of the current file
 * system. ReadLE and Remaining use only the virtual Read, Seek and Tell, so they work on either
 * source. The memory source keeps a position and an end flag that behave like those of a C stream:
 * a short read sets the flag and a successful seek clears it. DecodePictureFile ties the parts
 * together, holding the file open just for the decode call.
 */
#include "graphics/display/ImageInput.h"

#include "engine/files/IFileSystem.h"
#include "graphics/display/DecodedImage.h"

#include <climits>
#include <cstring>

uint32_t ImageInput::ReadLE(int bytes)
{
    uint8_t raw[4] = { 0, 0, 0, 0 };
    // Checked before reading, because raw has room for four bytes.
    if (bytes < 1 || bytes > 4)
        return 0;
    Read(raw, static_cast<size_t>(bytes));
    uint32_t value = 0;
    // The last byte read is the most significant: 0x34 0x12 gives 0x12 first, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | raw[i];
    return value;
}

int64_t ImageInput::Remaining()
{
    const int64_t at = Tell();
    if (at < 0 || !Seek(0, 2))
        return -1;
    const int64_t end = Tell();
    // The measuring seek moved the position, so it must be put back before the caller reads on.
    if (!Seek(at, 0) || end < at)
        return -1;
    return end - at;
}

size_t MemoryImageInput::Read(void* buffer, size_t size)
{
    // A seek may have left the position past the end, where the plain subtraction would wrap to a
    // huge count.
    size_t available = m_position < m_size ? m_size - m_position : 0;
    size_t n = size < available ? size : available;
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    if (n < size)
        m_atEnd = true;
    return n;
}

int MemoryImageInput::GetChar()
{
    if (m_position >= m_size) {
        m_atEnd = true;
        return -1;
    }
    return m_data[m_position++];
}

bool MemoryImageInput::Seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == 1)
        base = static_cast<int64_t>(m_position);
    else if (whence == 2)
        base = static_cast<int64_t>(m_size);
    else if (whence != 0)
        return false;
    // Guard the addition itself: offsets come from file headers.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return false;
    // Positions beyond m_size are accepted; the next read then returns nothing and sets the end
    // flag.
    m_position = static_cast<size_t>(base + offset);
    m_atEnd = false;
    return true;
}

std::unique_ptr<FileImageInput> FileImageInput::Open(const std::string& path)
{
    IFileSystem* fileSystem = GetFileSystem();
    FILE* file = fileSystem->Open(path, "rb");
    if (!file)
        return nullptr;
    return std::unique_ptr<FileImageInput>(new FileImageInput(fileSystem, file));
}

FileImageInput::~FileImageInput()
{
    m_fileSystem->Close(m_file);
}

size_t FileImageInput::Read(void* buffer, size_t size)
{
    return size == 0 ? 0 : m_fileSystem->Read(buffer, 1, size, m_file);
}

int FileImageInput::GetChar()
{
    int c = m_fileSystem->GetChar(m_file);
    return c == EOF ? -1 : c;
}

bool FileImageInput::Seek(int64_t offset, int whence)
{
    // long has 32 bits on some platforms, where the cast below would cut a larger offset.
    if (offset > LONG_MAX || offset < LONG_MIN)
        return false;
    return m_fileSystem->Seek(m_file, static_cast<long>(offset), whence) == 0;
}

int64_t FileImageInput::Tell()
{
    return m_fileSystem->Tell(m_file);
}

bool FileImageInput::Eof()
{
    return m_fileSystem->Eof(m_file) != 0;
}

bool DecodePictureFile(DecodedImage& bitmap, const std::string& path, bool headerOnly,
                       bool (*decode)(DecodedImage&, ImageInput&, bool), const char* notFound)
{
    std::unique_ptr<FileImageInput> input = FileImageInput::Open(path);
    if (!input) {
        if (notFound)
            bitmap.message = notFound;
        return false;
    }
    return decode(bitmap, *input, headerOnly);
}
