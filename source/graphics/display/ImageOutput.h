#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
