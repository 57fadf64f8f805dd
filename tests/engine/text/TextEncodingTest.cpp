#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace std::string_literals;

// Bytes made of the pieces UTF-8 readers trip on: ASCII runs longer and
// shorter than a machine word, sequences of every length, overlong forms,
// surrogates, code points past U+10FFFF, lead bytes of no sequence, stray and
// missing continuation bytes, zeros.
std::string MixedUtf8Bytes(std::mt19937& random)
{
    static const char* const kPieces[] = {
        "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xDF\xBF",
        "\xE0\xA0\x80", "\xF0\x90\x80\x80", // shortest forms at the overlong bounds
        "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF",
        "\xF8\x88\x80\x80\x80", "\xFF", "\xFE", "\x80", "\xBF",
        "\xC3", "\xE4\xB8", "\xF0\x9F\x98", "\xE4", "\xF0",
    };
    std::uniform_int_distribution<int> count(0, 10), piece(0, int(std::size(kPieces)) + 3), run(1, 19);
    std::string bytes;
    for (int n = count(random); n > 0; --n) {
        int which = piece(random);
        if (which < int(std::size(kPieces)))
            bytes += kPieces[which];
        else if (which == int(std::size(kPieces)))
            bytes += '\0';
        else
            bytes.append(size_t(run(random)), char('a' + which));
    }
    return bytes;
}

TEST(Utf8, DecodeKeepsPrefixOfMalformedText)
{
    struct Case {
        std::string text;
        bool ok;
        std::u32string codePoints;
    };
    const Case cases[] = {
        { "A\xE2\x82\xAC\xF0\x9F\x98\x80", true, U"A\u20AC\U0001F600" },
        { "A\0B"s, true, U"A\0B"s },                 // stored length, not the first zero
        { "\xC1\x81", true, U"A" },                  // overlong form accepted
        { "\xED\xA0\x80", true, std::u32string(1, 0xD800) }, // encoded surrogate accepted
        { "AB\xC3", false, U"AB" },                  // cut off by the end
        { "A\xC3\0"s, false, U"A" },                 // cut off by a zero byte
        { "A\x80" "B", false, U"A" },                // stray continuation byte
        { "A\xF8\x80\x80\x80\x80", false, U"A" },    // no such lead byte
        { "\xE2\x82" "A", false, U"" },
    };
    for (const Case& c : cases) {
        std::u32string out = U"stale";
        EXPECT_EQ(DecodeUtf8(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.codePoints) << c.text;
        EXPECT_EQ(CodePointsFromUtf8(c.text), c.codePoints);
    }
}

TEST(Utf8, WellFormedIsStrict)
{
    struct Case {
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        { "", true },
        { std::string("a\0b", 3), true },
        { "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true },
        { "\xF4\x8F\xBF\xBF", true },  // U+10FFFF
        { "\xC0\xAF", false },           // overlong "/"
        { "\xE0\x80\xAF", false },       // overlong
        { "\xED\xA0\x80", false },       // a surrogate
        { "\xF4\x90\x80\x80", false },   // above U+10FFFF
        { "\xC3", false },               // cut short
        { "\xE4\xB8", false },
        { "\x80", false },               // a lone continuation
        { "ok \xFF", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed) << testing::PrintToString(c.bytes);
}

TEST(Utf8, DecodedPrefixEndsWhereDecodingStops)
{
    struct Case {
        std::string bytes;
        size_t prefix;
        bool overlong;
    };
    const Case cases[] = {
        { "", 0, false },
        { "a text longer than a word", 25, false },
        { "ABCDEFGHIJ\xFF", 10, false },             // malformed after whole words
        { "ABCDEFG\xE4\xB8\xAD!", 11, false },       // a sequence across a word's end
        { "0123456\xC3", 7, false },                  // cut off by the end
        { "\xE4\xB8\xAD\xE6\x96", 3, false },
        { "A\x80", 1, false },
        { "\xF8\x88\x80\x80\x80", 0, false },
        { "a\0b"s, 3, false },                        // zeros are characters here
        { "\xED\xA0\x80", 3, false },                // a surrogate decodes as it is
        { "\xF4\x90\x80\x80\xF7\xBF\xBF\xBF", 8, false }, // so do values past U+10FFFF
        { "\xC1\x81", 2, true },
        { "\xC0\x80", 2, true },
        { "\xE0\x9F\xBF", 3, true },
        { "\xE0\xA0\x80", 3, false },
        { "\xF0\x8F\xBF\xBF", 4, true },
        { "\xF0\x90\x80\x80", 4, false },
        { "\xE4\xB8\xAD\xC1\x81\xFF\xC1\x81", 5, true }, // only what comes before the fault counts
        { "\xFF\xC1\x81", 0, false },
    };
    for (const Case& c : cases) {
        bool overlong = !c.overlong;
        EXPECT_EQ(Utf8DecodedPrefixLength(c.bytes.data(), c.bytes.size(), &overlong), c.prefix)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(overlong, c.overlong) << testing::PrintToString(c.bytes);
    }
}

// Against the decode itself: the longest prefix that DecodeUtf8 takes whole,
// and, where it holds no zero, whether encoding its code points again gives
// other bytes. Each text is read from a buffer of its exact size.
TEST(Utf8, DecodedPrefixAgreesWithTheDecodeOnRandomBytes)
{
    std::mt19937 random(20261230);
    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = MixedUtf8Bytes(random);
        size_t decodable = 0;
        std::u32string codePoints;
        for (size_t n = bytes.size(); n > 0; --n) {
            if (DecodeUtf8(bytes.substr(0, n), codePoints)) {
                decodable = n;
                break;
            }
        }
        auto exact = std::make_unique<char[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), exact.get());
        bool overlong = false;
        ASSERT_EQ(Utf8DecodedPrefixLength(exact.get(), bytes.size(), &overlong), decodable)
            << testing::PrintToString(bytes);
        const std::string prefix = bytes.substr(0, decodable);
        if (prefix.find('\0') == std::string::npos) {
            ASSERT_EQ(overlong, Utf8FromCodePoints(CodePointsFromUtf8(prefix)) != prefix)
                << testing::PrintToString(bytes);
        }
    }
}

TEST(Utf8, EncodeLengthsAndZero)
{
    std::u32string codePoints = { 0x41, 0, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x1F600, 0xDC00 };
    std::string out = "stale";
    EncodeUtf8(codePoints, out);
    EXPECT_EQ(out, "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF0\x9F\x98\x80\xED\xB0\x80");
    EXPECT_EQ(Utf8FromCodePoints(U"\u00E9"), "\xC3\xA9");
}

TEST(Utf8, DisplayedCharacterLength)
{
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9", girl = "\xF0\x9F\x91\xA7",
                      boy = "\xF0\x9F\x91\xA6", zwj = "\xE2\x80\x8D", thumbs = "\xF0\x9F\x91\x8D";
    struct Case {
        std::string text;
        int length;
    };
    const Case cases[] = {
        { man + zwj + woman + zwj + girl + zwj + boy + "x", 25 }, // family of four
        { thumbs + "\xF0\x9F\x8F\xBD" "x", 8 },                   // skin tone
        { "\xE2\x9D\xA4\xEF\xB8\x8F" "x", 6 },                    // heart + variation selector
        { "a" + zwj + "b", 1 },                                   // nothing joins a one-byte character
        { thumbs + zwj + "a", 8 },                                // a joined one-byte character counts
        { thumbs + zwj, 7 },                                      // joiner at the end: stop at the zero
        { thumbs + zwj + "\x80", 7 },                             // malformed after a joiner: so far
        { "\xED\xA0\xBD\xED\xB8\x80", 6 },                        // encoded surrogate pair
        { "\xED\xA0\xBD\xED", 3 },                                // its second half cut off
        { "\xC3\xA9", 2 },
        { "\x80", 0 },
        { "\xC3", 0 },
        { "", 1 },                                                // the zero itself is one byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8CharLength(c.text.c_str()), c.length) << testing::PrintToString(c.text);
}

TEST(Utf8, LengthAtStopsAtEndAndFirstZero)
{
    const std::string text = "a\xC3\xA9\0b"s;
    EXPECT_EQ(Utf8CharLengthAt(text, 0), 1);
    EXPECT_EQ(Utf8CharLengthAt(text, 1), 2);
    EXPECT_EQ(Utf8CharLengthAt(text, 3), 0) << "at the first zero";
    EXPECT_EQ(Utf8CharLengthAt(text, 4), 0) << "past the first zero";
    EXPECT_EQ(Utf8CharLengthAt(text, 99), 0);
    EXPECT_EQ(Utf8CharLengthAt(text.c_str(), 4), 0);
    EXPECT_EQ(Utf8CharLengthAt(static_cast<const char*>(nullptr), 0), 0);

    // Stepping by displayed characters covers the text exactly.
    const std::string mixed = "A\xE2\x9D\xA4\xEF\xB8\x8F\xE5\x8F\xB0" "B";
    size_t index = 0;
    int steps = 0;
    while (int length = Utf8CharLengthAt(mixed, index)) {
        index += length;
        ++steps;
    }
    EXPECT_EQ(index, mixed.size());
    EXPECT_EQ(steps, 4);
}

TEST(Utf16, DecodeEncodeAndLengths)
{
    struct Case {
        std::u16string units;
        size_t bytes;
        bool ok;
        std::u32string codePoints;
    };
    const Case cases[] = {
        { u"A\U0001F600", 6, true, U"A\U0001F600" },
        { std::u16string(1, 0xD83D) + u"A", 4, true, std::u32string(1, 0xD83D) + U"A" }, // unpaired high
        { std::u16string(1, 0xD83D), 2, true, std::u32string(1, 0xD83D) },              // high at the end
        { u"A" + std::u16string(1, 0xDC00) + u"B", 6, false, U"A" },                       // misplaced low
        { u"AB", 3, true, U"A" },                                                          // odd byte ignored
    };
    for (const Case& c : cases) {
        std::u32string out = U"stale";
        EXPECT_EQ(DecodeUtf16(c.units.data(), c.bytes, out), c.ok);
        EXPECT_EQ(out, c.codePoints);
    }

    std::u16string encoded = EncodeUtf16(U"\U0001F600A");
    EXPECT_EQ(encoded, (std::u16string { 0xD83D, 0xDE00, 0x41 }));
    EXPECT_EQ(encoded.c_str()[3], 0);

    const char16_t plain[] = { 0x41, 0 }, pair[] = { 0xD83D, 0xDE00 }, broken[] = { 0xD83D, 0x41 };
    EXPECT_EQ(Utf16CharLength(plain), 2);
    EXPECT_EQ(Utf16CharLength(pair), 4);
    EXPECT_EQ(Utf16CharLength(broken), 0);

    EXPECT_EQ(Utf8BomLength("\xEF\xBB\xBFx", 4), 3);
    EXPECT_EQ(Utf8BomLength("\xEF\xBB", 2), 0);
    EXPECT_EQ(Utf16BomLength("\xFF\xFE", 2), 2);
    EXPECT_EQ(Utf16BomLength("\xFE\xFF", 2), 0);
}

TEST(TextFile, ReadTable)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string before;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        { "empty file", "", "", "", true },
        { "mark only", "\xEF\xBB\xBF", "old", "", true },
        { "cut-off sequence", "\xC0", "old", "", false },
        { "malformed tail dropped", "\x41\xC3\xA9\x42\xFF\x43", "", "\x41\xC3\xA9\x42", true },
        { "overlong shortened", "\xC1\x81", "", "A", true },
        { "overlong among texts", "\xE4\xB8\xAD\tx\xE0\x81\x81\n\xC3\xA9", "", "\xE4\xB8\xAD\tx" "A\n\xC3\xA9", true },
        { "overlong zero dropped", "a\xC0\x80" "b", "", "ab", true },
        { "overlong zero alone", "\xC0\x80", "old", "", false },
        { "surrogate and past U+10FFFF kept", "\xED\xA0\x80\xF4\x90\x80\x80", "", "\xED\xA0\x80\xF4\x90\x80\x80", true },
        { "cut off after a line", "id\tText\n1\t\xE4\xB8", "", "id\tText\n1\t", true },
        { "marked text unvalidated", "\xEF\xBB\xBF\x41\xFF", "", "\x41\xFF", true },
        { "zero cuts plain text", "ab\0cd"s, "", "ab", true },
        { "zero cuts marked text", "\xEF\xBB\xBF" "ab\0cd"s, "", "ab", true },
        { "UTF-16LE", "\xFF\xFE\x41\x00\x3D\xD8\x00\xDE"s, "", "\x41\xF0\x9F\x98\x80", true },
        { "UTF-16LE keeps zero units out", "\xFF\xFE\x41\x00\x00\x00\x42\x00"s, "", "AB", true },
        { "UTF-16LE mark only", "\xFF\xFE", "old", "", true },
        { "misplaced low surrogate", "\xFF\xFE\x00\xDC\x41\x00"s, "kept", "kept", true },
        { "misplaced low, nothing before", "\xFF\xFE\x00\xDC\x41\x00"s, "", "", false },
        { "UTF-16BE is no mark", "\xFE\xFF\x00\x41"s, "", "", false },
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string path = dir.Write("case.txt", c.bytes);
        FILE* file = GetFileSystem()->Open(path, "rb");
        ASSERT_NE(file, nullptr);
        std::string text = c.before;
        EXPECT_EQ(ReadTextFile(file, text), c.ok) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        GetFileSystem()->Close(file);
    }
}

// What a file without a mark read as when every text went through code
// points: up to its first zero, decoded up to the first malformed sequence
// and encoded again.
std::string ReadThroughCodePoints(const std::string& bytes, bool& ok)
{
    std::u32string codePoints;
    DecodeUtf8(bytes.substr(0, bytes.find('\0')), codePoints);
    std::string text;
    EncodeUtf8(codePoints, text);
    ok = !text.empty() || bytes.empty();
    return text;
}

TEST(TextFile, ReadsRandomBytesAsThroughCodePoints)
{
    std::mt19937 random(1230);
    TempDir dir;
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = MixedUtf8Bytes(random);
        if (Utf8BomLength(bytes.data(), bytes.size()) || Utf16BomLength(bytes.data(), bytes.size()))
            continue;
        bool ok = false;
        const std::string expected = ReadThroughCodePoints(bytes, ok);
        std::string text = "stale";
        ASSERT_EQ(ReadTextFile(dir.Write("random.txt", bytes), text), ok) << testing::PrintToString(bytes);
        ASSERT_EQ(text, expected) << testing::PrintToString(bytes);
    }
}

// A directory opens for reading on Linux and reports a huge size; reading it
// must fail cleanly, not try to allocate that size.
TEST(TextFile, DirectoryReadsAsFailure)
{
    TempDir dir;
    FILE* file = GetFileSystem()->Open(dir.Path(), "rb");
    if (!file)
        GTEST_SKIP() << "this system does not open directories";
    std::string text;
    EXPECT_NO_THROW(EXPECT_FALSE(ReadTextFile(file, text)));
    EXPECT_TRUE(text.empty());
    GetFileSystem()->Close(file);
}

TEST(TextFile, WriteTable)
{
    struct Case {
        std::string text;
        bool mark;
        std::string bytes;
        bool ok;
    };
    const Case cases[] = {
        { "\xC3\xA9", false, "\xC3\xA9", true },
        { "\xC3\xA9", true, "\xEF\xBB\xBF\xC3\xA9", true },
        { "a\x80" "b", true, "\xEF\xBB\xBF" "a\x80" "b", true }, // marked: bytes as they are
        { "a\x80" "b", false, "", false },                    // malformed: nothing at all
        { "\xC1\x81", false, "A", true },                      // re-encoded shortest
        { "", false, "", true },
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string path = dir / "out.txt";
        FILE* file = GetFileSystem()->Open(path, "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(WriteTextFile(file, c.text, c.mark), c.ok);
        GetFileSystem()->Close(file);
        EXPECT_EQ(TempDir::Read(path), c.bytes);
    }
}

} // namespace
