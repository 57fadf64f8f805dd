#include "engine/codecs/Sha1.h"

#include "engine/codecs/DigestBlocks.h"
#include "engine/text/HexText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

} // namespace

void Sha1::Reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_state[4] = 0xc3d2e1f0;
    m_count[0] = m_count[1] = 0;
}

void Sha1::Transform(const uint8_t block[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8
            | uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = RotateLeft32(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        uint32_t t = RotateLeft32(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = RotateLeft32(b, 30);
        b = a;
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}

void Sha1::Update(const void* bytes, uint32_t count)
{
    FeedDigestBlocks(m_count, m_buffer, static_cast<const uint8_t*>(bytes), count,
        [this](const uint8_t* block) { Transform(block); });
}

bool Sha1::HashFile(const char* path)
{
    if (!path || !*path)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    const size_t kChunk = 524800;
    std::vector<uint8_t> chunk(kChunk);
    bool reachedEnd = false;
    for (;;) {
        size_t got = std::fread(chunk.data(), 1, kChunk, file);
        if (got > 0)
            Update(chunk.data(), uint32_t(got));
        if (got < kChunk) {
            reachedEnd = std::feof(file) != 0;
            break;
        }
    }
    std::fclose(file);
    return reachedEnd;
}

void Sha1::Final()
{
    uint8_t bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = uint8_t(m_count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));
    PadDigestMessage(m_count, bits, [this](const uint8_t* bytes, uint32_t n) { Update(bytes, n); });
    for (int i = 0; i < 20; ++i)
        m_digest[i] = uint8_t(m_state[i >> 2] >> ((3 - (i & 3)) * 8));
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_state, 0, sizeof m_state);
    m_count[0] = m_count[1] = 0;
}

bool Sha1::ReportHash(std::string& out, int reportType) const
{
    std::string text;
    switch (reportType) {
    case ReportHexBytes:
        for (int i = 0; i < 20; ++i) {
            if (i)
                text += ' ';
            text += HexText(m_digest + i, 1, true);
        }
        break;
    case ReportDecimal:
        for (int i = 0; i < 20; ++i) {
            if (i)
                text += ' ';
            text += std::to_string(unsigned(m_digest[i]));
        }
        break;
    case ReportHexCompact:
        text = HexText(m_digest, sizeof m_digest, true);
        break;
    default:
        return false;
    }
    out = text;
    return true;
}

bool Sha1::GetHash(uint8_t* out20) const
{
    if (!out20)
        return false;
    std::memcpy(out20, m_digest, sizeof m_digest);
    return true;
}
