#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The little-endian fields of binary layouts over bytes in memory. Files are
// read whole first, so every count and length is checked against the bytes
// that are really there: a reader that runs out fails (and stays failed)
// instead of reading past the end.
class VCBinaryReader {
public:
    explicit VCBinaryReader(std::string bytes) : m_bytes(std::move(bytes)) { }

    bool ReadInt(int32_t& value);
    bool ReadFloat(float& value);
    // Bytes up to a NUL (consumed) or the end of the data.
    bool ReadString(std::string& value);
    // An int32 count, then that many strings; a count larger than the bytes
    // left could hold fails before anything is allocated.
    bool ReadStringList(std::vector<std::string>& value);

    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return m_position >= m_bytes.size(); }
    bool Failed() const { return m_failed; }
    bool Fail()
    {
        m_failed = true;
        return false;
    }

private:
    std::string m_bytes;
    size_t m_position { 0 };
    bool m_failed { false };
};

class VCBinaryWriter {
public:
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    void WriteString(const std::string& value);
    void WriteStringList(const std::vector<std::string>& value);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Whole file through the current file system; false when it cannot be opened
// or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
