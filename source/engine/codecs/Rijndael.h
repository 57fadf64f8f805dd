#pragma once

#include <cstddef>
#include <cstdint>

// The Rijndael block cipher with key and block lengths of 16, 24 or 32 bytes
// (with 16-byte blocks it is AES), and buffer encryption in ECB, CBC and CFB
// modes. The chain block carries over from one Encrypt or Decrypt call to the
// next; MakeKey starts it again. One thread at a time per object.
class CRijndael {
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    CRijndael() = default;
    virtual ~CRijndael();

    // keyLength and blockSize are each 16, 24 or 32 (other lengths leave the
    // cipher without a key); chain holds blockSize bytes. Must run before any
    // other operation.
    void MakeKey(const void* key, const void* chain, int keyLength = 16, int blockSize = 16);

    void EncryptBlock(const void* in, void* out);
    void DecryptBlock(const void* in, void* out);
    // Table-driven transforms of 16-byte blocks (what the two above use then).
    void EncryptBlock16(const void* in, void* out);
    void DecryptBlock16(const void* in, void* out);

    // CFB enciphers n bytes as they are. CBC and ECB read the input as a
    // zero-terminated text of at most n bytes (the caller passes its length
    // rounded up to whole blocks) and add PKCS #7 padding: a text that fills
    // whole blocks gets one more block, so `out` must hold n + blockSize
    // bytes then. Returns the bytes written, or -1 when n is 0 or not a
    // multiple of the block size, or too large for the result (nothing
    // written).
    int Encrypt(const void* in, void* out, uint64_t n, int mode = ECB);

    // Deciphers n bytes. After CBC and ECB the PKCS #7 padding is checked and
    // replaced by zero bytes, so a text reply ends in a terminator; on bad
    // padding the whole output is zeroed and the result is false. False
    // without writing for n of 0 or not a multiple of the block size.
    bool Decrypt(const void* in, void* out, uint64_t n, int mode = ECB);

    // The byte-wise transforms for every block length; EncryptBlock and
    // DecryptBlock use them for 24- and 32-byte blocks.
    void EncryptGeneric(const uint8_t* in, uint8_t* out) const;
    void DecryptGeneric(const uint8_t* in, uint8_t* out) const;

    int KeyLength() const { return m_keyLength; }
    int BlockSize() const { return m_blockSize; }
    int Rounds() const { return m_rounds; }

private:

    uint32_t m_Ke[15][8] {}; // encryption round keys
    uint32_t m_Kd[15][8] {}; // decryption round keys (equivalent inverse cipher)
    int m_keyLength = 0;
    int m_blockSize = 0;
    int m_rounds = 0;
    uint8_t m_chain0[32] {}; // chain block given to MakeKey
    uint8_t m_chain[32] {};  // current chain block
};
