#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFileSystem;

// Byte sink the picture writers encode into: a file of the current file
// system or memory.
class ImageOutput {
public:
    virtual ~ImageOutput() = default;
    // False when not every byte was written.
    virtual bool Write(const void* data, size_t size) = 0;
};

class MemoryImageOutput : public ImageOutput {
public:
    bool Write(const void* data, size_t size) override
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return true;
    }

    std::vector<uint8_t> bytes;
};

// Writes a file of the current file system.
class FileImageOutput : public ImageOutput {
public:
    // Opens path with mode "wb"; null when it does not open.
    static std::unique_ptr<FileImageOutput> Open(const std::string& path);
    // Closes the file unless Close was called.
    ~FileImageOutput() override;
    FileImageOutput(const FileImageOutput&) = delete;
    FileImageOutput& operator=(const FileImageOutput&) = delete;

    bool Write(const void* data, size_t size) override;
    // False when the last buffered bytes could not be written.
    bool Close();

private:
    FileImageOutput(IFileSystem* fileSystem, FILE* file)
        : m_fileSystem(fileSystem)
        , m_file(file)
    {
    }

    IFileSystem* m_fileSystem;
    FILE* m_file;
};

// Creates the file at path (current file system) and runs encode on it; true
// when the file opened, encode succeeded and the file closed cleanly.
bool EncodeToFile(const std::string& path, const std::function<bool(ImageOutput&)>& encode);
