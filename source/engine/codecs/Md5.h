#pragma once

#include <cstdint>
#include <string>

// MD5 message digest. Incremental: Init, any number of Update calls, Final;
// the digest is then in `digest`.
class Md5 {
public:
    Md5() { Init(); }

    void Init();
    void Update(const void* bytes, uint32_t count);
    void Final();

    uint8_t digest[16] {};

private:
    void Transform(const uint8_t block[64]);

    uint32_t m_count[2] {}; // bit count, low word first
    uint32_t m_state[4] {};
    uint8_t m_buffer[64] {};
};

// Lower-case hex of the MD5 digest of the bytes (32 characters).
std::string Md5Hex(const void* bytes, uint32_t count);
