#pragma once

#include <cstdint>
#include <string>

// SHA-1. Incremental: Reset (also done by the constructor), Update or
// HashFile, Final; then ReportHash or GetHash.
class Sha1 {
public:
    enum ReportType { ReportHexBytes = 0, ReportDecimal = 1, ReportHexCompact = 2 };

    Sha1() { Reset(); }

    void Reset();
    void Update(const void* bytes, uint32_t count);
    // False for an empty path, a file that cannot be opened or a read error.
    bool HashFile(const char* path);
    // Stores the digest and wipes the working state.
    void Final();

    // 0: "A9 99 3E ..." (upper-case hex bytes, blank-separated); 1: decimal
    // byte values, blank-separated; 2: 40 upper-case hex characters. Any
    // other type: false, output unchanged.
    bool ReportHash(std::string& out, int reportType) const;
    bool GetHash(uint8_t* out20) const;

private:
    void Transform(const uint8_t block[64]);

    uint32_t m_state[5] {};
    uint32_t m_count[2] {}; // bit count, low word first
    uint8_t m_buffer[64] {};
    uint8_t m_digest[20] {};
};
