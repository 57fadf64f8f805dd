#pragma once

#include <cstdint>
#include <string>

// SHA-256. Incremental: Init, any number of Update calls, Final.
class Sha256 {
public:
    Sha256() { Init(); }

    void Init();
    void Update(const void* bytes, uint32_t count);
    void Final(uint8_t digest[32]);

private:
    void Compress(const uint8_t* block);

    uint32_t m_count[2] {}; // bits fed so far, low word first
    uint8_t m_buffer[64] {}; // the partial block
    uint32_t m_state[8] {};
};

// Lower-case hex of the SHA-256 digest of the text's bytes (64 characters).
std::string Sha256Hex(const std::string& text);
