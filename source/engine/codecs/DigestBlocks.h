#pragma once

#include <cstdint>
#include <cstring>

// 32-bit word helpers of the digests and the block cipher.
inline uint32_t RotateLeft32(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline uint32_t RotateRight32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
inline uint32_t LoadBigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The input side shared by the 64-byte-block digests (MD5, SHA-1, SHA-256): adds
// `count` bytes to the bit count (two words, low first, carrying into the
// high word) and to the block buffer, and hands every full block to
// `compress`, straight from the input where it can.
template<typename Compress>
void FeedDigestBlocks(uint32_t bitCount[2], uint8_t buffer[64], const uint8_t* in, uint32_t count, Compress compress)
{
    uint32_t index = (bitCount[0] >> 3) & 63;
    uint32_t low = bitCount[0] + (count << 3);
    if (low < bitCount[0])
        ++bitCount[1];
    bitCount[0] = low;
    bitCount[1] += count >> 29;

    uint32_t done = 0;
    if (count >= 64 - index) {
        done = 64 - index;
        std::memcpy(buffer + index, in, done);
        compress(buffer);
        for (; done + 63 < count; done += 64)
            compress(in + done);
        index = 0;
    }
    std::memcpy(buffer + index, in + done, count - done);
}

// Pads the message (the byte 80 hex, zeros up to 56 modulo 64) and adds the
// eight bytes of the length as the caller has laid them out.
template<typename Feed>
void PadDigestMessage(const uint32_t bitCount[2], const uint8_t lengthBytes[8], Feed feed)
{
    static const uint8_t kPadding[64] = { 0x80 };
    uint32_t index = (bitCount[0] >> 3) & 63;
    feed(kPadding, index < 56 ? 56 - index : 120 - index);
    feed(lengthBytes, 8);
}
