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

    uint64_t m_totalLength = 0; // bytes of the blocks already compressed
    uint32_t m_waiting = 0;     // bytes waiting in m_block
    uint8_t m_block[128] {};    // two blocks: the padding may spill into the second
    uint32_t m_state[8] {};
};

// Lower-case hex of the SHA-256 digest of the text's bytes (64 characters).
std::string Sha256Hex(const std::string& text);
