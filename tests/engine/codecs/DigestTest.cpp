/*
 * Checks three hash classes against published digests, against their own one-call results when the
 * input comes in pieces, and against the openssl program on random bytes. A hash object takes its
 * data through Update, is closed by Final, and only then is its digest read. The generators have
 * fixed seeds, so a failure comes back with the same bytes. SHA-1 text is upper case while the
 * other two are lower case, which is why the tables differ in case and Lower exists.
 */
#include "engine/codecs/Md5.h"
#include "engine/codecs/Sha1.h"
#include "engine/codecs/Sha256.h"
#include "engine/text/HexText.h"
#include "support/OpensslTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using testsupport::HaveOpenssl;
using testsupport::RunOpenssl;

namespace {

std::string Sha1Hex(const std::string& text)
{
    Sha1 sha;
    sha.Update(text.data(), uint32_t(text.size()));
    sha.Final();
    std::string hex;
    sha.ReportHash(hex, Sha1::ReportHexCompact);
    return hex;
}

std::string Lower(std::string s)
{
    // The cast keeps a byte above 127 from reaching tolower as a negative number, which is
    // undefined.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string RandomBytes(std::mt19937& rng, size_t n)
{
    // Zero bytes can occur here, so a hasher must go by the length it is given and not stop at a
    // NUL.
    std::string s(n, '\0');
    for (char& c : s)
        c = char(rng() & 255);
    return s;
}

// A null digest means the table has no value for that hash, and the check is skipped.
struct Vector {
    std::string input;
    const char* md5;
    const char* sha1;
    const char* sha256;
};

// RFC 1321 appendix A.5, FIPS 180 examples.
const Vector kVectors[] = {
    { "", "d41d8cd98f00b204e9800998ecf8427e", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
    { "abc", "900150983cd24fb0d6963f7d28e17f72", "A9993E364706816ABA3E25717850C26C9CD0D89D",
      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
    { "message digest", "f96b697d7cb7938d525a2f31aaf161d0", nullptr, nullptr },
    { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", nullptr, nullptr },
    { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
      "57edf4a22be3c955ac49da2e2107b67a", nullptr, nullptr },
    { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", nullptr,
      "84983E441C3BD26EBAAE4AA1F95129E5E54670F1", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
    { std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21", "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F",
      "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
};

TEST(Digest, PublishedVectors)
{
    for (const Vector& v : kVectors) {
        // Cut to 40 characters so that the input of a million letters does not flood a failure
        // message.
        SCOPED_TRACE(v.input.substr(0, 40));
        if (v.md5) {
            EXPECT_EQ(Md5Hex(v.input.data(), uint32_t(v.input.size())), v.md5);
        }
        if (v.sha1) {
            EXPECT_EQ(Sha1Hex(v.input), v.sha1);
        }
        if (v.sha256) {
            EXPECT_EQ(Sha256Hex(v.input), v.sha256);
        }
    }
}

// Pieces fed in odd sizes give the one-call digest: the buffering across
// block edges is where incremental hashers go wrong.
TEST(Digest, IncrementalMatchesOneCall)
{
    std::mt19937 rng(7);
    std::string data = RandomBytes(rng, 1000);
    // The hashes work on 64-byte blocks, so the sizes sit on both sides of one block and of two.
    // The piece of 1 fills a block byte by byte, and 500 spans several blocks in one call.
    for (size_t piece : { 1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u, 500u }) {
        SCOPED_TRACE(piece);
        Md5 md5;
        Sha1 sha1;
        Sha256 sha256;
        for (size_t off = 0; off < data.size(); off += piece) {
            // The last piece may be short: with pieces of 3, the 1000 bytes end in a piece of 1.
            uint32_t n = uint32_t(std::min(piece, data.size() - off));
            md5.Update(data.data() + off, n);
            sha1.Update(data.data() + off, n);
            sha256.Update(data.data() + off, n);
        }
        md5.Final();
        sha1.Final();
        uint8_t d256[32];
        sha256.Final(d256);
        std::string sha1Text;
        sha1.ReportHash(sha1Text, Sha1::ReportHexCompact);
        EXPECT_EQ(HexText(md5.digest, 16, false), Md5Hex(data.data(), uint32_t(data.size())));
        EXPECT_EQ(sha1Text, Sha1Hex(data));
        EXPECT_EQ(HexText(d256, 32, false), Sha256Hex(data));
    }
}

TEST(Digest, AgreesWithOpensslAroundPaddingEdges)
{
    // Without the program the test fails rather than passing with nothing compared.
    ASSERT_TRUE(HaveOpenssl()) << "openssl is not installed (scripts/install-deps)";
    std::mt19937 rng(2024);
    // Padding adds at least one marker byte and an 8-byte length. 55 + 9 fills one block exactly
    // and 119 + 9 fills two, while 56 and 120 spill into a further block.
    for (size_t n : { 0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 70000u }) {
        SCOPED_TRACE(n);
        std::string data = RandomBytes(rng, n);
        EXPECT_EQ(Md5Hex(data.data(), uint32_t(n)), testsupport::Hex(RunOpenssl("dgst -md5 -binary", data)));
        EXPECT_EQ(Sha256Hex(data), testsupport::Hex(RunOpenssl("dgst -sha256 -binary", data)));
        EXPECT_EQ(Lower(Sha1Hex(data)), testsupport::Hex(RunOpenssl("dgst -sha1 -binary", data)));
    }
}

TEST(Sha1, ReportForms)
{
    Sha1 sha;
    sha.Update("abc", 3);
    sha.Final();
    std::string text = "unchanged";
    // An unsupported form is refused and leaves the caller's text as it was; a supported one
    // replaces the text, as the next checks show.
    EXPECT_FALSE(sha.ReportHash(text, 3));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(sha.ReportHash(text, Sha1::ReportHexBytes));
    EXPECT_EQ(text, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
    ASSERT_TRUE(sha.ReportHash(text, Sha1::ReportDecimal));
    EXPECT_EQ(text.substr(0, 16), "169 153 62 54 71");
    uint8_t raw[20];
    EXPECT_FALSE(sha.GetHash(nullptr));
    ASSERT_TRUE(sha.GetHash(raw));
    EXPECT_EQ(raw[0], 0xA9);
}

TEST(Sha1, HashFile)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from sharing a file.
    fs::path path = fs::temp_directory_path() / ("vc-sha1-" + std::to_string(getpid()));
    // Longer than one read chunk, so the chunk loop runs twice.
    std::string data(600000, 'x');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // HashFile opens the path.
    std::ofstream(path, std::ios::binary) << data;
    Sha1 sha;
    EXPECT_TRUE(sha.HashFile(path.c_str()));
    // HashFile only feeds the contents in; closing the hash is still up to the caller.
    sha.Final();
    std::string text;
    sha.ReportHash(text, Sha1::ReportHexCompact);
    EXPECT_EQ(text, Sha1Hex(data));
    fs::remove(path);

    Sha1 missing;
    EXPECT_FALSE(missing.HashFile(nullptr));
    EXPECT_FALSE(missing.HashFile((path.string() + "-absent").c_str()));
}

} // namespace
