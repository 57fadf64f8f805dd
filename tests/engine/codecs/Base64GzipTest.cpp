/*
 * Checks the Base64 codecs against fixed pairs of bytes and text, and the gzip codec against
 * streams built by calling zlib directly. Compress makes those streams, so GzipInflate is tested
 * on data that GzipDeflate had no part in. Sample supplies the text to pack, and Text turns byte
 * vectors back into strings for comparison. No state passes between the tests.
 */
#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

TEST(Base64, EncodeAndDecodeCases)
{
    // FB FF splits into the six-bit values 62, 63 and 60, so that row covers both letters on which
    // the two alphabets differ. Bytes holding a NUL need the explicit length, or the string would
    // end at the NUL.
    struct Case {
        std::string bytes;
        const char* standard;
        const char* urlSafe;
    } cases[] = {
        { "", "", "" },
        { "a", "YQ==", "YQ" },
        { "ab", "YWI=", "YWI" },
        { "abc", "YWJj", "YWJj" },
        { std::string("\xFB\xFF", 2), "+/8=", "-_8" },
        { std::string("\0\x01\x02", 3), "AAEC", "AAEC" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.standard) << c.standard;
        EXPECT_EQ(Base64UrlEncode(c.bytes), c.urlSafe) << c.urlSafe;
        EXPECT_EQ(Base64Decode(c.standard), c.bytes) << c.standard;
        EXPECT_EQ(Base64UrlDecode(c.urlSafe), c.bytes) << c.urlSafe;
    }
}

TEST(Base64, DecodeStopsAtFirstCharacterOutsideTheAlphabet)
{
    // Whole bytes decoded before the stop are kept. "YWI" carries 18 bits, so two bytes come out
    // and two bits are dropped.
    struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        { "YWI", "ab" },
        { "YWJj YWJj", "abc" },
        { "YWJj\nYWJj", "abc" },
        { "Y", "" },
        { "=YWJj", "" },
        { "YWJjY", "abc" }, // a single leftover character carries nothing
        { "-_8", "" }, // URL-safe letters are outside the standard alphabet
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
    // Unlike the standard decoder, this one passes over line breaks. Stopping at the CR would give
    // only "a".
    EXPECT_EQ(Base64UrlDecode("YW\r\nJj"), "abc");
}

std::vector<uint8_t> Compress(const std::string& text, int windowBits)
{
    z_stream s {};
    // windowBits picks the wrapper: 15 gives a zlib header, 15 + 16 a gzip header and trailer.
    EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound depends on the settings above, so it is asked for after the init. With this much
    // room a single Z_FINISH call can end the stream.
    std::vector<uint8_t> out(deflateBound(&s, text.size()) + 64);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Sample()
{
    std::string text;
    // 10007 is prime, so the numbers (0, 7919, 5831, ...) do not repeat within 5000 lines.
    for (int i = 0; i < 5000; ++i)
        text += "2330\t" + std::to_string(i * 7919 % 10007) + "\n";
    return text;
}

TEST(GzipInflate, GzipAndZlibHeadersGiveTheSameBytes)
{
    std::string text = Sample();
    for (int bits : { 15 + 16, 15 }) {
        std::vector<uint8_t> packed = Compress(text, bits);
        std::vector<uint8_t> out { 'x' }; // appended to, not replaced
        EXPECT_TRUE(GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), out));
        EXPECT_EQ(Text(out), "x" + text);
    }
}

TEST(GzipInflate, OwnDeflateRoundTrips)
{
    std::string text = Sample();
    std::vector<uint8_t> packed;
    ASSERT_TRUE(GzipDeflate(text.data(), static_cast<uint32_t>(text.size()), packed));
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1F);
    EXPECT_EQ(packed[1], 0x8B);
    std::vector<uint8_t> out;
    EXPECT_TRUE(GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), out));
    EXPECT_EQ(Text(out), text);
}

TEST(GzipInflate, EmptyInputIsTrueAndAppendsNothing)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(GzipInflate(nullptr, 0, out));
    EXPECT_TRUE(out.empty());
}

TEST(GzipInflate, TruncatedAndCorruptInputFailsKeepingThePrefix)
{
    std::string text = Sample();
    std::vector<uint8_t> packed = Compress(text, 15 + 16);

    // Cut anywhere, including inside the header and inside the trailer.
    for (size_t cut : { size_t(1), size_t(5), packed.size() / 2, packed.size() - 4, packed.size() - 1 }) {
        std::vector<uint8_t> out;
        // The gzip trailer is the last 8 bytes, so the cuts of 4 and 1 bytes lose nothing of the
        // text itself and must still fail.
        EXPECT_FALSE(GzipInflate(packed.data(), static_cast<uint32_t>(cut), out)) << cut;
        EXPECT_LE(out.size(), text.size());
        EXPECT_EQ(Text(out), text.substr(0, out.size())) << cut;
    }

    std::vector<uint8_t> corrupt = packed;
    // The trailer holds four CRC bytes and then four length bytes, so size() - 6 is the third byte
    // of the CRC.
    corrupt[corrupt.size() - 6] ^= 0xFF; // the CRC no longer matches
    std::vector<uint8_t> out;
    EXPECT_FALSE(GzipInflate(corrupt.data(), static_cast<uint32_t>(corrupt.size()), out));

    const char junk[] = "not compressed at all";
    out.clear();
    EXPECT_FALSE(GzipInflate(junk, sizeof junk - 1, out));
    EXPECT_TRUE(out.empty());
}

TEST(GzipInflate, OutputIsCappedAtTheLimit)
{
    std::string zeros(1 << 20, '\0'); // a megabyte of zeros packs into about a kilobyte
    std::vector<uint8_t> packed = Compress(zeros, 15 + 16);
    ASSERT_LT(packed.size(), 4096u);

    std::vector<uint8_t> out;
    // Hitting the limit is a failure, yet the bytes up to it stay in the output.
    EXPECT_FALSE(GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), out, 100000));
    EXPECT_EQ(out.size(), 100000u);

    out.clear();
    // A limit equal to the full size is enough.
    EXPECT_TRUE(GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), out, zeros.size()));
    EXPECT_EQ(out.size(), zeros.size());
}

} // namespace
