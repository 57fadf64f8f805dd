/*
 * Reads and writes a byte string of 32-bit integers with the low byte first, floats as their bits,
 * strings ended by a NUL and lists led by their count. The data carries no types, so values must
 * be read back in the order they were written. ReadWholeFile and WriteWholeFile move such bytes
 * between a string and a file.
 */
#include "graphics/controls/VCBinaryStream.h"

#include "engine/files/IFileSystem.h"

#include <cstring>

bool VCBinaryReader::ReadInt(int32_t& value)
{
    if (m_failed || Remaining() < 4)
        return Fail();
    const auto* p = reinterpret_cast<const uint8_t*>(m_bytes.data() + m_position);
    // Taken as unsigned bytes, so one above 127 does not spread its sign over the others. 16, 39,
    // 0, 0 gives 16 + 39 * 256 = 10000.
    value = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    m_position += 4;
    return true;
}

bool VCBinaryReader::ReadFloat(float& value)
{
    int32_t bits = 0;
    if (!ReadInt(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool VCBinaryReader::ReadString(std::string& value)
{
    if (m_failed)
        return false;
    size_t end = m_bytes.find('\0', m_position);
    // Data that stops without a NUL still gives its rest as a string, and at the very end an empty
    // one; neither is a failure.
    if (end == std::string::npos) {
        value.assign(m_bytes, m_position, std::string::npos);
        m_position = m_bytes.size();
    } else {
        value.assign(m_bytes, m_position, end - m_position);
        m_position = end + 1;
    }
    return true;
}

bool VCBinaryReader::ReadStringList(std::vector<std::string>& value)
{
    // A broken count is refused before reserve could ask for the memory: with 3 bytes left at most
    // 4 strings are accepted.
    int32_t count = 0;
    if (!ReadInt(count))
        return false;
    // Every string but a last one cut by the end of the data takes a NUL byte.
    if (count < 0 || size_t(count) > Remaining() + 1)
        return Fail();
    value.clear();
    value.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        std::string item;
        if (!ReadString(item))
            return false;
        value.push_back(std::move(item));
    }
    return true;
}

void VCBinaryWriter::WriteInt(int32_t value)
{
    const auto v = uint32_t(value);
    const char bytes[4] = { char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char(v >> 24) };
    m_bytes.append(bytes, 4);
}

void VCBinaryWriter::WriteFloat(float value)
{
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt(bits);
}

void VCBinaryWriter::WriteString(const std::string& value)
{
    // A NUL inside would end the string early for the reader.
    m_bytes.append(value.c_str());
    m_bytes.push_back('\0');
}

void VCBinaryWriter::WriteStringList(const std::vector<std::string>& value)
{
    WriteInt(int32_t(value.size()));
    for (const auto& item : value)
        WriteString(item);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    IFileSystem* fs = GetFileSystem();
    FILE* file = fs->Open(path, "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        size_t n = fs->Read(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, n);
        // A short read marks the end; a file of exactly 65536 bytes takes a second read that
        // returns 0.
        if (n < sizeof buffer)
            break;
    }
    fs->Close(file);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    IFileSystem* fs = GetFileSystem();
    FILE* file = fs->Open(path, "wb");
    if (!file)
        return false;
    bool ok = fs->Write(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Close stands first so that it runs even after a failed write. Its own failure counts too,
    // since buffered data may only be written then.
    return fs->Close(file) == 0 && ok;
}
