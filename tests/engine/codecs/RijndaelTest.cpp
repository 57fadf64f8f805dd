/*
 * Checks a block cipher with keys and blocks of 16, 24 and 32 bytes against published vectors, its
 * own inverse and the openssl program. MakeKey sets the key, the starting chain and both lengths,
 * and has to succeed before anything else works. EncryptBlock and DecryptBlock handle one block,
 * while Encrypt and Decrypt run over a longer buffer in ECB, CBC or CFB mode. The object keeps its
 * chain from call to call, so the chained checks decrypt with a second object given the same key
 * and chain.
 */
#include "engine/codecs/Rijndael.h"
#include "support/OpensslTool.h"

#include <gtest/gtest.h>
#include <random>

using testsupport::Hex;
using testsupport::Unhex;

namespace {

// Bytes 0, 1, 2 and so on up to n - 1. The first is a NUL, so the result serves as a key or chain
// and not as text for ECB or CBC.
std::string Sequence(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char(i);
    return s;
}

// Random bytes without zeros: CBC and ECB read their input as a text.
std::string RandomText(std::mt19937& rng, size_t n)
{
    std::string s(n, '\0');
    // rng() % 255 is 0 to 254, so adding 1 gives 1 to 255.
    for (char& c : s)
        c = char(1 + rng() % 255);
    return s;
}

TEST(Rijndael, Fips197BlockVectors)
{
    struct Case {
        std::string key, plain, cipher;
    } cases[] = {
        { Unhex("2b7e151628aed2a6abf7158809cf4f3c"), Unhex("3243f6a8885a308d313198a2e0370734"),
          "3925841d02dc09fbdc118597196a0b32" },
        { Sequence(16), Unhex("00112233445566778899aabbccddeeff"), "69c4e0d86a7b0430d8cdb78070b4c55a" },
        { Sequence(24), Unhex("00112233445566778899aabbccddeeff"), "dda97ca4864cdfe06eaf70a0ec0d7191" },
        { Sequence(32), Unhex("00112233445566778899aabbccddeeff"), "8ea2b7ca516745bfeafc49904b496089" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.size());
        CRijndael aes;
        aes.MakeKey(c.key.data(), std::string(16, '\0').data(), int(c.key.size()), 16);
        uint8_t out[16], back[16], generic[16];
        aes.EncryptBlock(c.plain.data(), out);
        // Cipher bytes may be zero, so the string is built with an explicit length.
        EXPECT_EQ(Hex(std::string((char*)out, 16)), c.cipher);
        aes.EncryptGeneric(reinterpret_cast<const uint8_t*>(c.plain.data()), generic);
        EXPECT_EQ(Hex(std::string((char*)generic, 16)), c.cipher) << "byte-wise transform agrees with the tables";
        aes.DecryptBlock(out, back);
        EXPECT_EQ(std::string((char*)back, 16), c.plain);
        aes.DecryptGeneric(out, generic);
        EXPECT_EQ(std::string((char*)generic, 16), c.plain);
    }
}

TEST(Rijndael, RoundsAndRoundTripForEveryKeyAndBlockLength)
{
    std::mt19937 rng(11);
    // Rows go by key length, columns by block length. The count is the longer of the two in 4-byte
    // words, plus 6: a 16-byte key with a 32-byte block gives 8 + 6 = 14.
    const int expectedRounds[3][3] = { { 10, 12, 14 }, { 12, 12, 14 }, { 14, 14, 14 } };
    for (int ki = 0; ki < 3; ++ki) {
        for (int bi = 0; bi < 3; ++bi) {
            int keyLength = 16 + 8 * ki, block = 16 + 8 * bi;
            SCOPED_TRACE(std::to_string(keyLength) + "/" + std::to_string(block));
            std::string key = RandomText(rng, size_t(keyLength)), chain = RandomText(rng, size_t(block));
            CRijndael cipher;
            cipher.MakeKey(key.data(), chain.data(), keyLength, block);
            EXPECT_EQ(cipher.Rounds(), expectedRounds[ki][bi]);
            for (int trial = 0; trial < 20; ++trial) {
                std::string plain = RandomText(rng, size_t(block));
                std::string out(size_t(block), '\0'), back(size_t(block), '\0');
                cipher.EncryptBlock(plain.data(), out.data());
                EXPECT_NE(out, plain);
                cipher.DecryptBlock(out.data(), back.data());
                // Stops at the first mismatch instead of reporting up to 20 for the same pair of
                // lengths.
                ASSERT_EQ(back, plain);
            }
        }
    }
}

// NIST SP 800-38A F.2 (CBC) and F.3.13-F.3.18 (CFB128), all three key sizes.
TEST(Rijndael, Sp80038aChainingVectors)
{
    const std::string plain = Unhex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string iv = Sequence(16);
    struct Case {
        std::string key;
        const char* cbc;
        const char* cfb;
    } cases[] = {
        { Unhex("2b7e151628aed2a6abf7158809cf4f3c"),
          "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
          "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
          "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
          "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6" },
        { Unhex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"),
          "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
          "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd",
          "cdc80d6fddf18cab34c25909c99a417467ce7f7f81173621961a2b70171d3d7a"
          "2e1e8a1dd59b88b1c8e60fed1efac4c9c05f9f9ca9834fa042ae8fba584b09ff" },
        { Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
          "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
          "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
          "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
          "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.size());
        // CBC: a text filling whole blocks gets one block of padding after
        // the published cipher text.
        CRijndael cbc;
        cbc.MakeKey(c.key.data(), iv.data(), int(c.key.size()), 16);
        // 64 bytes of text and one 16-byte block of padding.
        std::string out(80, '\0');
        ASSERT_EQ(cbc.Encrypt(plain.data(), out.data(), 64, CRijndael::CBC), 80);
        // Only the first 64 bytes have a published value; the rest is the padding block.
        EXPECT_EQ(Hex(out.substr(0, 64)), c.cbc);

        // The chain in the first object has moved on to its last cipher block, so decrypting needs
        // an object that starts from the iv again.
        CRijndael cbcBack;
        cbcBack.MakeKey(c.key.data(), iv.data(), int(c.key.size()), 16);
        // Filled with 'x' so that the zeros expected below must have been written by Decrypt.
        std::string back(80, 'x');
        ASSERT_TRUE(cbcBack.Decrypt(out.data(), back.data(), 80, CRijndael::CBC));
        // The padding comes back as zeros, so the text ends at a NUL and the buffer keeps its full
        // 80 bytes.
        EXPECT_EQ(back, plain + std::string(16, '\0'));

        // CFB in two calls: the chain carries over.
        CRijndael cfb;
        cfb.MakeKey(c.key.data(), iv.data(), int(c.key.size()), 16);
        std::string cfbOut(64, '\0');
        // CFB adds no padding: the return value is the length passed in.
        ASSERT_EQ(cfb.Encrypt(plain.data(), cfbOut.data(), 32, CRijndael::CFB), 32);
        ASSERT_EQ(cfb.Encrypt(plain.data() + 32, cfbOut.data() + 32, 32, CRijndael::CFB), 32);
        EXPECT_EQ(Hex(cfbOut), c.cfb);

        CRijndael cfbBack;
        cfbBack.MakeKey(c.key.data(), iv.data(), int(c.key.size()), 16);
        std::string cfbPlain(64, '\0');
        // One call undoes what two calls made, so where the data was split does not matter.
        ASSERT_TRUE(cfbBack.Decrypt(cfbOut.data(), cfbPlain.data(), 64, CRijndael::CFB));
        EXPECT_EQ(cfbPlain, plain);
    }
}

TEST(Rijndael, LengthsPaddingAndChain)
{
    const std::string key = Sequence(16), iv(16, '\x42');
    CRijndael aes;
    aes.MakeKey(key.data(), iv.data(), 16, 16);
    std::string out(48, '\0');
    // The length is that of the buffer, not of the text, and must be a whole number of blocks
    // above zero. Encrypt answers -1 to anything else, and Decrypt answers false.
    EXPECT_EQ(aes.Encrypt("hello", out.data(), 15, CRijndael::CBC), -1);
    EXPECT_EQ(aes.Encrypt("hello", out.data(), 0, CRijndael::CBC), -1);
    EXPECT_FALSE(aes.Decrypt(out.data(), out.data(), 0, CRijndael::CBC));
    EXPECT_FALSE(aes.Decrypt(out.data(), out.data(), 17, CRijndael::CBC));

    // A 5-byte text in one block: 11 pad bytes; back as the 5 bytes and zeros.
    std::string block5 = std::string("hello") + std::string(11, '\0');
    ASSERT_EQ(aes.Encrypt(block5.data(), out.data(), 16, CRijndael::CBC), 16);
    std::string first = out.substr(0, 16);
    CRijndael fresh;
    fresh.MakeKey(key.data(), iv.data(), 16, 16);
    std::string back(16, 'x');
    // This object starts from the iv, so a match also shows that the refused calls above did not
    // move the chain of the first one.
    ASSERT_TRUE(fresh.Decrypt(first.data(), back.data(), 16, CRijndael::CBC));
    EXPECT_EQ(back, block5);

    // The same text again on the same object continues the chain.
    ASSERT_EQ(aes.Encrypt(block5.data(), out.data(), 16, CRijndael::CBC), 16);
    // The chain is now the previous cipher block, so equal text gives different output.
    EXPECT_NE(out.substr(0, 16), first);

    // Lengths other than 16, 24 and 32 leave the cipher without a key.
    CRijndael odd;
    odd.MakeKey(key.data(), iv.data(), 20, 16);
    // 16 is a length accepted above, so the refusal comes from the 20-byte key.
    EXPECT_EQ(odd.Encrypt("hello", out.data(), 16, CRijndael::CBC), -1);
    odd.MakeKey(key.data(), iv.data(), 16, 40);
    EXPECT_FALSE(odd.Decrypt(out.data(), out.data(), 40, CRijndael::ECB));

    // A 16-byte text gets a whole block of padding.
    CRijndael full;
    full.MakeKey(key.data(), iv.data(), 16, 16);
    // The result is longer than the length passed in, so the output buffer needs room for one more
    // block; here it has 48 bytes.
    EXPECT_EQ(full.Encrypt("0123456789abcdef", out.data(), 16, CRijndael::ECB), 32);
}

// Replies carry tabs and line ends (bytes 9, 10, 13): only the padding goes.
TEST(Rijndael, DecryptKeepsControlBytesAndChecksPadding)
{
    const std::string key = Sequence(32), iv(16, '\x07');
    // Eight bytes, ending in 01 and 10 (hex), which could pass for pad values. Only the eight real
    // pad bytes may be removed.
    const std::string text = "a\tb\r\nc\x01\x10";
    // Adds 1 to 16 zeros, here 8. At least one is always there, so the end of the text can be
    // found inside the buffer.
    std::string padded = text + std::string(16 - text.size() % 16, '\0');
    for (int mode : { CRijndael::ECB, CRijndael::CBC }) {
        SCOPED_TRACE(mode);
        CRijndael enc, dec;
        enc.MakeKey(key.data(), iv.data(), 32, 16);
        dec.MakeKey(key.data(), iv.data(), 32, 16);
        std::string cipher(padded.size(), '\0');
        ASSERT_EQ(enc.Encrypt(padded.data(), cipher.data(), padded.size(), mode), int(padded.size()));
        std::string back(cipher.size(), 'x');
        ASSERT_TRUE(dec.Decrypt(cipher.data(), back.data(), cipher.size(), mode));
        EXPECT_EQ(back, padded);
    }

    // Bad padding: false, and the output is an empty text rather than garbage.
    CRijndael enc;
    enc.MakeKey(key.data(), iv.data(), 32, 16);
    // The last byte claims five bytes of padding, but the bytes before it are not 05.
    std::string raw = Unhex("00112233445566778899aabbccddee05"), cipher(16, '\0');
    // Encrypt would take the leading zero byte for the end of the text and add valid padding, so
    // the block is encrypted directly.
    enc.EncryptBlock(raw.data(), cipher.data());
    std::string back(16, 'x');
    // ECB uses no chain, so the object that encrypted the block can also decrypt it.
    EXPECT_FALSE(enc.Decrypt(cipher.data(), back.data(), 16, CRijndael::ECB));
    EXPECT_EQ(back, std::string(16, '\0'));
}

TEST(Rijndael, LargeBlocksPadToTheirLength)
{
    std::mt19937 rng(5);
    std::string key = RandomText(rng, 24), iv = RandomText(rng, 32);
    CRijndael enc, dec;
    enc.MakeKey(key.data(), iv.data(), 24, 32);
    dec.MakeKey(key.data(), iv.data(), 24, 32);
    std::string text = "twenty-seven bytes of text!";
    // The text has 27 bytes, which leaves 5 of the 32-byte block for padding.
    std::string padded = text + std::string(5, '\0');
    std::string cipher(32, '\0'), back(32, 'x');
    ASSERT_EQ(enc.Encrypt(padded.data(), cipher.data(), 32, CRijndael::CBC), 32);
    ASSERT_TRUE(dec.Decrypt(cipher.data(), back.data(), 32, CRijndael::CBC));
    EXPECT_EQ(back, padded);
}

TEST(Rijndael, AgreesWithOpensslOnRandomInput)
{
    ASSERT_TRUE(testsupport::HaveOpenssl()) << "openssl is not installed (scripts/install-deps)";
    std::mt19937 rng(99);
    for (int keyLength : { 16, 24, 32 }) {
        // The sizes lie just below, at and just above one block, where the amount of padding
        // changes: 15 bytes get 1 pad byte, 16 get 16 and 17 get 15.
        for (size_t n : { 1u, 15u, 16u, 17u, 100u, 4096u }) {
            SCOPED_TRACE(std::to_string(keyLength) + " bytes key, " + std::to_string(n) + " bytes");
            std::string key = RandomText(rng, size_t(keyLength)), iv = RandomText(rng, 16);
            std::string text = RandomText(rng, n);
            // Rounds up to whole blocks: 1 gives 16, 16 stays 16, 17 gives 32.
            size_t rounded = (n + 15) / 16 * 16;
            std::string input = text + std::string(rounded - n, '\0');
            std::string ivArgs = " -K " + Hex(key) + " -iv " + Hex(iv);
            std::string name = "aes-" + std::to_string(keyLength * 8);
            for (int mode : { CRijndael::ECB, CRijndael::CBC }) {
                CRijndael aes;
                aes.MakeKey(key.data(), iv.data(), keyLength, 16);
                // Text that fills its blocks gets one more block, so n = 16 writes 32 bytes while
                // n = 17 also writes 32.
                std::string out(rounded + 16, '\0');
                int written = aes.Encrypt(input.data(), out.data(), rounded, mode);
                ASSERT_GT(written, 0);
                out.resize(size_t(written));
                std::string cipherName = name + (mode == CRijndael::CBC ? "-cbc" : "-ecb");
                // openssl gets the bare text and pads it itself, so a match covers the padding as
                // well as the cipher. ECB takes no iv.
                std::string args = "enc -" + cipherName + " -K " + Hex(key) + (mode == CRijndael::CBC ? " -iv " + Hex(iv) : "");
                EXPECT_EQ(Hex(out), Hex(testsupport::RunOpenssl(args, text))) << cipherName;
            }
            // Encrypt takes whole blocks only and CFB does not pad, so just the sizes 16 and 4096
            // are compared here.
            if (n % 16 == 0) {
                CRijndael aes;
                aes.MakeKey(key.data(), iv.data(), keyLength, 16);
                std::string out(n, '\0');
                ASSERT_EQ(aes.Encrypt(text.data(), out.data(), n, CRijndael::CFB), int(n));
                EXPECT_EQ(Hex(out), Hex(testsupport::RunOpenssl("enc -" + name + "-cfb -nopad" + ivArgs, text)));
            }
        }
    }
}

} // namespace
