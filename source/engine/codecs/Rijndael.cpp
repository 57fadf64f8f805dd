#include "engine/codecs/Rijndael.h"

#include "engine/codecs/DigestBlocks.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uint8_t Mul(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = uint8_t((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return product;
}

// S-boxes and the round tables of 16-byte blocks, built once.
struct Tables {
    uint8_t s[256];
    uint8_t si[256];
    uint32_t te[4][256];
    uint32_t td[4][256];

    Tables()
    {
        // S-box: multiplicative inverse in GF(2^8), then the affine map.
        for (int x = 0; x < 256; ++x) {
            uint8_t inverse = 0;
            for (int y = 1; y < 256 && x; ++y) {
                if (Mul(uint8_t(x), uint8_t(y)) == 1) {
                    inverse = uint8_t(y);
                    break;
                }
            }
            uint8_t b = inverse, r = 0x63;
            for (int i = 0; i < 5; ++i) {
                r ^= b;
                b = uint8_t((b << 1) | (b >> 7));
            }
            s[x] = r;
            si[r] = uint8_t(x);
        }
        for (int x = 0; x < 256; ++x) {
            uint8_t v = s[x];
            uint32_t e = uint32_t(Mul(v, 2)) << 24 | uint32_t(v) << 16 | uint32_t(v) << 8 | Mul(v, 3);
            uint8_t w = si[x];
            uint32_t d = uint32_t(Mul(w, 14)) << 24 | uint32_t(Mul(w, 9)) << 16 | uint32_t(Mul(w, 13)) << 8 | Mul(w, 11);
            for (int k = 0; k < 4; ++k) {
                te[k][x] = k ? (e >> (8 * k)) | (e << (32 - 8 * k)) : e;
                td[k][x] = k ? (d >> (8 * k)) | (d << (32 - 8 * k)) : d;
            }
        }
    }
};

const Tables& T()
{
    static const Tables tables;
    return tables;
}


inline void StoreBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

inline uint32_t SubWord(uint32_t w)
{
    const uint8_t* s = T().s;
    return uint32_t(s[w >> 24]) << 24 | uint32_t(s[(w >> 16) & 255]) << 16 | uint32_t(s[(w >> 8) & 255]) << 8
        | s[w & 255];
}

// Inverse mix-columns of one column word.
uint32_t InvMixWord(uint32_t w)
{
    uint8_t a[4] = { uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w) };
    uint8_t r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = Mul(a[i], 14) ^ Mul(a[(i + 1) & 3], 11) ^ Mul(a[(i + 2) & 3], 13) ^ Mul(a[(i + 3) & 3], 9);
    return uint32_t(r[0]) << 24 | uint32_t(r[1]) << 16 | uint32_t(r[2]) << 8 | r[3];
}

// Left rotation of row r for a block of nb columns.
int RowShift(int nb, int row)
{
    static const int kShift[3][4] = { { 0, 1, 2, 3 }, { 0, 1, 2, 3 }, { 0, 1, 3, 4 } };
    return kShift[nb == 4 ? 0 : nb == 6 ? 1 : 2][row];
}

} // namespace

CRijndael::~CRijndael()
{
    // Leave no key material behind.
    std::memset(m_Ke, 0, sizeof m_Ke);
    std::memset(m_Kd, 0, sizeof m_Kd);
}

void CRijndael::MakeKey(const void* key, const void* chain, int keyLength, int blockSize)
{
    auto valid = [](int length) { return length == 16 || length == 24 || length == 32; };
    if (!valid(keyLength) || !valid(blockSize)) {
        // Round keys of other lengths would not fit: stay without a key, so
        // Encrypt and Decrypt refuse every buffer.
        m_keyLength = m_blockSize = m_rounds = 0;
        return;
    }
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    int nk = keyLength / 4, nb = blockSize / 4;
    m_rounds = (nk > nb ? nk : nb) + 6;
    std::memcpy(m_chain0, chain, size_t(blockSize));
    std::memcpy(m_chain, chain, size_t(blockSize));

    const uint8_t* k = static_cast<const uint8_t*>(key);
    int total = nb * (m_rounds + 1);
    std::vector<uint32_t> w(static_cast<size_t>(total));
    for (int i = 0; i < nk; ++i)
        w[size_t(i)] = LoadBigEndian32(k + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t t = w[size_t(i - 1)];
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (uint32_t(rcon) << 24);
            rcon = Mul(rcon, 2);
        } else if (nk > 6 && i % nk == 4) {
            t = SubWord(t);
        }
        w[size_t(i)] = w[size_t(i - nk)] ^ t;
    }
    std::memset(m_Ke, 0, sizeof m_Ke);
    std::memset(m_Kd, 0, sizeof m_Kd);
    for (int r = 0; r <= m_rounds; ++r) {
        for (int j = 0; j < nb; ++j) {
            uint32_t word = w[size_t(r * nb + j)];
            m_Ke[r][j] = word;
            int dr = m_rounds - r;
            m_Kd[dr][j] = (dr == 0 || dr == m_rounds) ? word : InvMixWord(word);
        }
    }
    std::fill(w.begin(), w.end(), 0u);
}

void CRijndael::EncryptGeneric(const uint8_t* in, uint8_t* out) const
{
    const Tables& t = T();
    int nb = m_blockSize / 4;
    uint8_t s[32], tmp[32];
    for (int c = 0; c < nb; ++c)
        StoreBe32(s + 4 * c, LoadBigEndian32(in + 4 * c) ^ m_Ke[0][c]);
    for (int r = 1; r <= m_rounds; ++r) {
        // SubBytes and ShiftRows (state is column-major: byte row + 4 * column).
        for (int c = 0; c < nb; ++c)
            for (int row = 0; row < 4; ++row)
                tmp[row + 4 * c] = t.s[s[row + 4 * ((c + RowShift(nb, row)) % nb)]];
        for (int c = 0; c < nb; ++c) {
            uint8_t* col = tmp + 4 * c;
            uint32_t word;
            if (r < m_rounds) {
                uint8_t m[4];
                for (int i = 0; i < 4; ++i)
                    m[i] = Mul(col[i], 2) ^ Mul(col[(i + 1) & 3], 3) ^ col[(i + 2) & 3] ^ col[(i + 3) & 3];
                word = LoadBigEndian32(m);
            } else {
                word = LoadBigEndian32(col);
            }
            StoreBe32(s + 4 * c, word ^ m_Ke[r][c]);
        }
    }
    std::memcpy(out, s, size_t(m_blockSize));
}

void CRijndael::DecryptGeneric(const uint8_t* in, uint8_t* out) const
{
    const Tables& t = T();
    int nb = m_blockSize / 4;
    uint8_t s[32], tmp[32];
    for (int c = 0; c < nb; ++c)
        StoreBe32(s + 4 * c, LoadBigEndian32(in + 4 * c) ^ m_Kd[0][c]);
    for (int r = 1; r <= m_rounds; ++r) {
        // InvShiftRows and InvSubBytes.
        for (int c = 0; c < nb; ++c)
            for (int row = 0; row < 4; ++row)
                tmp[row + 4 * ((c + RowShift(nb, row)) % nb)] = t.si[s[row + 4 * c]];
        for (int c = 0; c < nb; ++c) {
            uint32_t word = LoadBigEndian32(tmp + 4 * c);
            if (r < m_rounds)
                word = InvMixWord(word);
            StoreBe32(s + 4 * c, word ^ m_Kd[r][c]);
        }
    }
    std::memcpy(out, s, size_t(m_blockSize));
}

void CRijndael::EncryptBlock16(const void* input, void* output)
{
    const Tables& t = T();
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint32_t s[4], n[4];
    for (int i = 0; i < 4; ++i)
        s[i] = LoadBigEndian32(in + 4 * i) ^ m_Ke[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < 4; ++i)
            n[i] = t.te[0][s[i] >> 24] ^ t.te[1][(s[(i + 1) & 3] >> 16) & 255] ^ t.te[2][(s[(i + 2) & 3] >> 8) & 255]
                ^ t.te[3][s[(i + 3) & 3] & 255] ^ m_Ke[r][i];
        std::memcpy(s, n, sizeof s);
    }
    uint8_t* out = static_cast<uint8_t*>(output);
    for (int i = 0; i < 4; ++i) {
        uint32_t w = uint32_t(t.s[s[i] >> 24]) << 24 | uint32_t(t.s[(s[(i + 1) & 3] >> 16) & 255]) << 16
            | uint32_t(t.s[(s[(i + 2) & 3] >> 8) & 255]) << 8 | t.s[s[(i + 3) & 3] & 255];
        StoreBe32(out + 4 * i, w ^ m_Ke[m_rounds][i]);
    }
}

void CRijndael::DecryptBlock16(const void* input, void* output)
{
    const Tables& t = T();
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint32_t s[4], n[4];
    for (int i = 0; i < 4; ++i)
        s[i] = LoadBigEndian32(in + 4 * i) ^ m_Kd[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < 4; ++i)
            n[i] = t.td[0][s[i] >> 24] ^ t.td[1][(s[(i + 3) & 3] >> 16) & 255] ^ t.td[2][(s[(i + 2) & 3] >> 8) & 255]
                ^ t.td[3][s[(i + 1) & 3] & 255] ^ m_Kd[r][i];
        std::memcpy(s, n, sizeof s);
    }
    uint8_t* out = static_cast<uint8_t*>(output);
    for (int i = 0; i < 4; ++i) {
        uint32_t w = uint32_t(t.si[s[i] >> 24]) << 24 | uint32_t(t.si[(s[(i + 3) & 3] >> 16) & 255]) << 16
            | uint32_t(t.si[(s[(i + 2) & 3] >> 8) & 255]) << 8 | t.si[s[(i + 1) & 3] & 255];
        StoreBe32(out + 4 * i, w ^ m_Kd[m_rounds][i]);
    }
}

void CRijndael::EncryptBlock(const void* in, void* out)
{
    if (m_blockSize == 16)
        EncryptBlock16(in, out);
    else
        EncryptGeneric(static_cast<const uint8_t*>(in), static_cast<uint8_t*>(out));
}

void CRijndael::DecryptBlock(const void* in, void* out)
{
    if (m_blockSize == 16)
        DecryptBlock16(in, out);
    else
        DecryptGeneric(static_cast<const uint8_t*>(in), static_cast<uint8_t*>(out));
}

int CRijndael::Encrypt(const void* input, void* output, uint64_t n, int mode)
{
    const uint64_t b = uint64_t(m_blockSize);
    // The count of bytes written must fit the result.
    if (b == 0 || n == 0 || n % b != 0 || n > uint64_t(INT32_MAX) - b)
        return -1;
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint8_t* out = static_cast<uint8_t*>(output);

    if (mode == CFB) {
        for (uint64_t off = 0; off < n; off += b) {
            EncryptBlock(m_chain, out + off);
            for (uint64_t i = 0; i < b; ++i)
                out[off + i] ^= in[off + i];
            std::memcpy(m_chain, out + off, size_t(b));
        }
        return int(n);
    }

    // The text ends at its terminator or at n, whichever comes first.
    const void* terminator = std::memchr(in, 0, size_t(n));
    uint64_t length = terminator ? uint64_t(static_cast<const uint8_t*>(terminator) - in) : n;
    uint64_t total = length == n ? n + b : n;
    std::vector<uint8_t> work(size_t(total), uint8_t(b - length % b));
    std::memcpy(work.data(), in, size_t(length));

    for (uint64_t off = 0; off < total; off += b) {
        if (mode == CBC) {
            for (uint64_t i = 0; i < b; ++i)
                m_chain[i] ^= work[size_t(off + i)];
            EncryptBlock(m_chain, out + off);
            std::memcpy(m_chain, out + off, size_t(b));
        } else {
            EncryptBlock(work.data() + off, out + off);
        }
    }
    std::fill(work.begin(), work.end(), uint8_t(0));
    return int(total);
}

bool CRijndael::Decrypt(const void* input, void* output, uint64_t n, int mode)
{
    const uint64_t b = uint64_t(m_blockSize);
    if (b == 0 || n == 0 || n % b != 0)
        return false;
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint8_t* out = static_cast<uint8_t*>(output);
    uint8_t saved[32];

    for (uint64_t off = 0; off < n; off += b) {
        // Input and output may be the same buffer: keep the cipher block.
        std::memcpy(saved, in + off, size_t(b));
        if (mode == CFB) {
            EncryptBlock(m_chain, out + off);
            for (uint64_t i = 0; i < b; ++i)
                out[off + i] ^= saved[i];
        } else if (mode == CBC) {
            DecryptBlock(saved, out + off);
            for (uint64_t i = 0; i < b; ++i)
                out[off + i] ^= m_chain[i];
        } else {
            DecryptBlock(saved, out + off);
        }
        if (mode == CFB || mode == CBC)
            std::memcpy(m_chain, saved, size_t(b));
    }
    if (mode == CFB)
        return true;

    // PKCS #7: the last byte gives the pad length, and every pad byte holds it.
    uint8_t pad = out[n - 1];
    bool valid = pad >= 1 && pad <= b;
    for (uint64_t i = 0; valid && i < pad; ++i)
        valid = out[n - 1 - i] == pad;
    if (!valid) {
        std::memset(out, 0, size_t(n));
        return false;
    }
    std::memset(out + n - pad, 0, pad);
    return true;
}
