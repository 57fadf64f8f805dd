#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class IFileSystem;
struct DecodedImage;

// Byte source the picture readers decode from: an open file of the current
// file system, or memory (tests, fuzzing, pictures already downloaded).
// Reads past the end return short counts; nothing throws.
class ImageInput {
public:
    virtual ~ImageInput() = default;

    // Bytes actually read (short at the end of the data).
    virtual size_t Read(void* buffer, size_t size) = 0;
    // Next byte, or -1 at the end of the data.
    virtual int GetChar() = 0;
    // whence: 0 from the start, 1 from the current position, 2 from the end.
    virtual bool Seek(int64_t offset, int whence) = 0;
    // Current position, or -1 when unknown.
    virtual int64_t Tell() = 0;
    virtual bool Eof() = 0;

    // Little-endian unsigned integer of 1 to 4 bytes; missing bytes read as 0.
    uint32_t ReadLE(int bytes);
    // Skips count bytes forward.
    bool Skip(int64_t count) { return Seek(count, 1); }
    // Bytes from the current position to the end, or -1 when unknown.
    int64_t Remaining();
};

// Reads from a caller's buffer, which must outlive it.
class MemoryImageInput : public ImageInput {
public:
    MemoryImageInput(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    explicit MemoryImageInput(const std::vector<uint8_t>& data)
        : MemoryImageInput(data.data(), data.size())
    {
    }

    size_t Read(void* buffer, size_t size) override;
    int GetChar() override;
    bool Seek(int64_t offset, int whence) override;
    int64_t Tell() override { return static_cast<int64_t>(m_position); }
    bool Eof() override { return m_atEnd; }

private:
    const uint8_t* m_data { nullptr };
    size_t m_size { 0 };
    size_t m_position { 0 };
    bool m_atEnd { false };
};

// Reads an open file of the current file system and closes it when done.
class FileImageInput : public ImageInput {
public:
    // Opens path with mode "rb"; null when it does not open.
    static std::unique_ptr<FileImageInput> Open(const std::string& path);
    ~FileImageInput() override;
    FileImageInput(const FileImageInput&) = delete;
    FileImageInput& operator=(const FileImageInput&) = delete;

    size_t Read(void* buffer, size_t size) override;
    int GetChar() override;
    bool Seek(int64_t offset, int whence) override;
    int64_t Tell() override;
    bool Eof() override;

private:
    FileImageInput(IFileSystem* fileSystem, FILE* file)
        : m_fileSystem(fileSystem)
        , m_file(file)
    {
    }

    IFileSystem* m_fileSystem;
    FILE* m_file;
};

// Runs an own reader's decode on the file at path (current file system).
// When the file does not open: false, and notFound (unless null) becomes
// the bitmap's message.
bool DecodePictureFile(DecodedImage& bitmap, const std::string& path, bool headerOnly,
                       bool (*decode)(DecodedImage&, ImageInput&, bool), const char* notFound);
