/*
 * Pins how numbers, dates and separated lists are read from text and written back. The prefix
 * parsers store a value through a reference and return the unread rest, so a caller can feed that
 * rest to the next call. Two outcomes recur: an empty or blank text leaves the caller's value as
 * it was, while a text that is no number stores 0, and a failed read returns an empty rest.
 * Overflow differs by type, so each parser has its own cases. The integer parsers are also
 * compared with a stream-based reference on random texts. Tests share no state.
 */
#include "engine/text/DateTimeText.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "engine/text/WholeNumber.h"

#include <climits>
#include <gtest/gtest.h>
#include <istream>
#include <locale>
#include <random>
#include <sstream>
#include <streambuf>
#include <vector>

namespace {

using namespace std::string_literals;

// A start value that none of the listed texts reads as, so a field left alone can be told from one
// set to 0.
constexpr int32_t kPreset = 12345;

// Overflow gives 0 here, not the nearest limit, and drops what follows: "-99999999999 x" returns
// an empty rest, not " x". A number that stops early keeps its tail, so "0x1A" reads 0 and returns
// "x1A".
TEST(ParseIntPrefix, EmptyNonNumberOverflowAndRest)
{
    struct Case {
        const char* text;
        int32_t value;
        const char* rest;
    } cases[] = {
        { "42", 42, "" },
        { " 42 abc", 42, " abc" },
        { "-7", -7, "" },
        { "abc", 0, "" },
        { "", kPreset, "" },
        { " \t ", kPreset, "" },
        { "99999999999", 0, "" },
        { "-99999999999 x", 0, "" },
        { "2147483647", INT_MAX, "" },
        { "2147483648", 0, "" },
        { "-2147483648", INT_MIN, "" },
        { "0x1A", 0, "x1A" },
        { "12 34", 12, " 34" },
        { "+5,", 5, "," },
        { "- 5", 0, "" },
    };
    for (const Case& c : cases) {
        int32_t value = kPreset;
        EXPECT_EQ(ParseIntPrefix(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ParseIntPrefix, ChainsOverABlankSeparatedList)
{
    // The rest after "1" is " -2 3"; the next call skips that leading blank, so nothing has to be
    // trimmed between calls.
    std::string rest = "1 -2 3";
    int32_t values[3] = {};
    for (int32_t& v : values)
        rest = ParseIntPrefix(rest, v);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], -2);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(rest, "");
}

// The second number is tried only if the first was read: "x 4" sets the first to 0 and never
// touches the second. In "3 y" it is tried and fails, so it becomes 0; in "3" there is nothing to
// read and it keeps its preset.
TEST(ParseIntPairPrefix, SecondOnlyAfterFirst)
{
    struct Case {
        const char* text;
        int32_t first, second;
        const char* rest;
    } cases[] = {
        { "3 4", 3, 4, "" },
        { "3 4 5", 3, 4, " 5" },
        { "x 4", 0, kPreset, "" },
        { "", kPreset, kPreset, "" },
        { "3", 3, kPreset, "" },
        { "3 y", 3, 0, "" },
    };
    for (const Case& c : cases) {
        int32_t pair[2] = { kPreset, kPreset };
        EXPECT_EQ(ParseIntPairPrefix(c.text, pair), c.rest) << c.text;
        EXPECT_EQ(pair[0], c.first) << c.text;
        EXPECT_EQ(pair[1], c.second) << c.text;
    }
}

// The integers as the parse family first read them, through a stream in the
// classic locale, kept to show that the direct read gives the same values
// and rests.
class StreamReference {
public:
    static std::string Int(const std::string& text, int32_t& value)
    {
        return Parse(text, [&](std::istream& in) { Read(in, value); });
    }
    static std::string Pair(const std::string& text, int32_t pair[2])
    {
        return Parse(text, [&](std::istream& in) {
            if (Read(in, pair[0]))
                Read(in, pair[1]);
        });
    }

private:
    // Lets a stream read the caller's string in place. It holds pointers into that string, so the
    // string must outlive it and stay unchanged.
    class View : public std::streambuf {
    public:
        explicit View(const std::string& text)
        {
            // setg takes pointers to non-const, but the stream here only extracts, so nothing is
            // written through them.
            char* begin = const_cast<char*>(text.data());
            setg(begin, begin, begin + text.size());
        }
        // Counts the bytes the stream has taken, which is where Parse cuts off the rest.
        size_t Consumed() const { return static_cast<size_t>(gptr() - eback()); }
    };
    template<typename Extract>
    static std::string Parse(const std::string& text, Extract&& extract)
    {
        View buffer(text);
        std::istream in(&buffer);
        // Without this the stream would take the global locale, whose digit grouping could change
        // what counts as a number.
        in.imbue(std::locale::classic());
        extract(in);
        // Reading a number looks one character past its last digit, so "42" ends with eof set
        // although it succeeded; its rest is empty anyway. For "12 34" the read stops at the blank
        // and the rest is " 34".
        if (in.fail() || in.eof())
            return std::string();
        return text.substr(buffer.Consumed());
    }
    static bool Read(std::istream& in, int32_t& value)
    {
        in >> std::ws;
        // Skipping blanks to the end sets eof but need not set fail. Setting it by hand marks the
        // read as failed, and returning here leaves the value untouched, unlike the failure below.
        if (in.eof()) {
            in.setstate(std::ios::failbit);
            return false;
        }
        if (in >> value)
            return true;
        // On overflow the extraction itself stores the nearest limit, INT_MAX for "2147483648";
        // this replaces it with 0, the same as for a text that is no number.
        value = 0;
        return false;
    }
};

// Texts built from what an integer read can trip on: every blank the
// classic locale knows and bytes it does not count as blanks, signs, runs of
// digits up to far past 64 bits, the bounds of the range, and what may
// follow a number.
std::string IntegerLikeText(std::mt19937& random)
{
    static const char* const kPieces[] = {
        " ", "\t", "\n", "\v", "\f", "\r", "\x85", "\xA0", "\x1C", "\x08", "\x0E", "+", "-", "0", "00",
        "2147483647", "2147483648", "2147483649", "4294967296", "18446744073709551616", "9223372036854775808",
        "x", "X", ".", "e", ",", "a", "\xE4\xB8\xAD", "/",
    };
    // The piece index runs two past the table: the first extra value stands for a zero byte, the
    // second for a random run of digits. Up to 24 digits go past the 20 that 64 bits can need.
    std::uniform_int_distribution<int> count(0, 6), piece(0, int(std::size(kPieces)) + 1), digits(1, 24), digit(0, 9);
    std::string text;
    for (int n = count(random); n > 0; --n) {
        int which = piece(random);
        if (which < int(std::size(kPieces))) {
            text += kPieces[which];
        } else if (which == int(std::size(kPieces))) {
            // Added as a character because a zero inside the table's C strings would end the
            // piece.
            text += '\0';
        } else {
            for (int d = digits(random); d > 0; --d)
                text += char('0' + digit(random));
        }
    }
    return text;
}

TEST(ParseIntPrefix, SameValuesAndRestsAsStreamExtraction)
{
    // The "s" suffix applies to the joined literal, so "12\0" "3"s keeps its zero and all four
    // bytes. Splitting "\x85" from "7" keeps the digit out of the hex escape.
    std::vector<std::string> texts = {
        "", " ", "\v\f\r\n\t 7", "\x85" "7", "\xA0" "7", "+", "-", "+-1", "-+1", "--1", "++1", "-0", "+0",
        "007", "-007x", "0x1A", "0X1A", "1e5", "1.5", "-.5", ".5", "12\0" "3"s, "\0" "12"s, "7 ", "7\n",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "+2147483647", "0002147483647 1",
        "99999999999999999999999", "-99999999999999999999999 5", "18446744073709551616", "4294967295",
        "1 2", "1 2 3", "1 x", "1", "1 ", " - 1", "\xE4\xB8\xAD" "5", "5\xE4\xB8\xAD",
    };
    // A fixed seed repeats the same texts from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7302026);
    for (int i = 0; i < 20000; ++i)
        texts.push_back(IntegerLikeText(random));
    for (const std::string& text : texts) {
        // Both sides start from the same preset, so a value that one side leaves alone and the
        // other sets to 0 shows up as a difference.
        int32_t value = kPreset, expected = kPreset;
        ASSERT_EQ(ParseIntPrefix(text, value), StreamReference::Int(text, expected)) << testing::PrintToString(text);
        ASSERT_EQ(value, expected) << testing::PrintToString(text);
        int32_t pair[2] = { kPreset, kPreset }, expectedPair[2] = { kPreset, kPreset };
        ASSERT_EQ(ParseIntPairPrefix(text, pair), StreamReference::Pair(text, expectedPair))
            << testing::PrintToString(text);
        ASSERT_EQ(pair[0], expectedPair[0]) << testing::PrintToString(text);
        ASSERT_EQ(pair[1], expectedPair[1]) << testing::PrintToString(text);
    }
}

TEST(ParseFloatingPrefix, DoubleAndFloat)
{
    struct Case {
        const char* text;
        double value;
        const char* rest;
    } cases[] = {
        { "3.5e2 kg", 350, " kg" },
        { "-0.25", -0.25, "" },
        { "  1.5,2", 1.5, ",2" },
        { ".5x", 0.5, "x" },
        { "abc", 0, "" },
        { "", 7, "" },
        { "1,5", 1, ",5" }, // classic locale: no grouping, full stop only
    };
    for (const Case& c : cases) {
        // Seven is the result expected for the empty text, which must leave the value alone; for
        // "abc" the same start has to turn into 0.
        double d = 7;
        EXPECT_EQ(ParseDoublePrefix(c.text, d), c.rest) << c.text;
        EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        float f = 7;
        EXPECT_EQ(ParseFloatPrefix(c.text, f), c.rest) << c.text;
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
    }
}

// A number no market figure can be (not finite, past 1e15) reads 0, as a
// text that is no number: the nearest limit would be drawn as a plausible
// price or count. As a double every other number is a value, however large
// (the reading of amounts); a float takes past 2^31 only what it holds to
// the unit.
TEST(ParseFloatingPrefix, OnlyNumbersNoFigureCanBeReadZero)
{
    // Between 2^31 and 2^32 neighbouring floats lie 256 apart. 3000000000 is a multiple of 256 and
    // is taken, while 3000000001 is not and reads 0. Below 2^31 rounding is accepted: 20213311
    // becomes 20213312.
    struct Case {
        const char* text;
        double asDouble;
        float asFloat;
    } cases[] = {
        { "1e999 x", 0, 0 },
        { "1e308", 0, 0 },
        { "-1e308", 0, 0 },
        { "1e60", 0, 0 },
        { "NaN", 0, 0 },
        { "inf", 0, 0 },
        { "-inf", 0, 0 },
        { "1.5e", 0, 0 },
        { "340282346638528859811704183484516925440", 0, 0 }, // FLT_MAX
        { "3.40282347e+38", 0, 0 },
        { "1000000000000001", 0, 0 },
        { "-1000000000000001", 0, 0 },
        { "1000000000000000", 1e15, 0 }, // a float holds it as 999999986991104
        { "1e15", 1e15, 0 },
        { "999999999999999", 999999999999999.0, 0 },
        { "-999999999999999", -999999999999999.0, 0 },
        { "300000000000", 3e11, 0 }, // a turnover of 300 billion
        { "2147483649", 2147483649.0, 0 }, // a float would hold it as 2147483648
        { "-2147483649", -2147483649.0, 0 },
        { "3000000001", 3000000001.0, 0 },
        { "3000000000", 3e9, 3e9f },
        { "4294967296", 4294967296.0, 4294967296.0f },
        { "2147483648.0", 2147483648.0, 2147483648.0f },
        { "20213311", 20213311.0, 20213312.0f }, // why an amount is no float's
        { "-12.5", -12.5, -12.5f },
    };
    for (const Case& c : cases) {
        double d = 7;
        ParseDoublePrefix(c.text, d);
        EXPECT_EQ(d, c.asDouble) << c.text;
        float f = 7;
        ParseFloatPrefix(c.text, f);
        EXPECT_EQ(f, c.asFloat) << c.text;
        // The whole-text readers return an empty optional on refusal, so value_or(0) brings them
        // in line with the prefix parsers, which store 0.
        EXPECT_EQ(ReadWholeNumber(c.text).value_or(0), c.asDouble) << c.text;
        EXPECT_EQ(ReadWholeFloat(c.text).value_or(0), c.asFloat) << c.text;
    }
}

// Record parsers and reply readers rely on exactly these values and rests.
TEST(ParseFloatPrefix, ValuesAndRestsCallersRelyOn)
{
    constexpr float kDefault = 42;
    struct Case {
        const char* text;
        float value;
        const char* rest;
    } cases[] = {
        { "12.5%", 12.5f, "%" },
        { " 7 x", 7, " x" },
        { "-0.25%", -0.25f, "%" },
        { "3.5", 3.5f, "" },
        { "abc", 0, "" },
        { "", kDefault, "" }, // an empty field keeps the caller's default
        { "   ", kDefault, "" },
        { "8,9", 8, ",9" },
    };
    for (const Case& c : cases) {
        float value = kDefault;
        EXPECT_EQ(ParseFloatPrefix(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // Only the rest is checked: a refused number takes the text after it along, so " rest" is not
    // returned.
    float huge = 0;
    EXPECT_EQ(ParseFloatPrefix("1e60 rest", huge), ""); // outside the float range: not read
}

TEST(ParseFloatPrefix, ReadsFourUvValuesInTurn)
{
    // The loop relies on the returned rest still starting with its blank, as in the integer list.
    std::string rest = "0 0.5 1 0.25";
    float uv[4] = {};
    for (float& v : uv)
        rest = ParseFloatPrefix(rest, v);
    EXPECT_FLOAT_EQ(uv[1], 0.5f);
    EXPECT_FLOAT_EQ(uv[3], 0.25f);
}

// Any non-zero integer counts as true, but only 0 and 1 count as a clean read. "2 x" therefore
// gives true with an empty rest, while "0 1" gives false and hands back " 1".
TEST(ParseLeadingBool, IntegerRules)
{
    struct Case {
        const char* text;
        bool preset, value;
        const char* rest;
    } cases[] = {
        { "1", false, true, "" },
        { "0 1", true, false, " 1" },
        { "2 x", false, true, "" },
        { "yes", true, false, "" },
        { "", true, true, "" },
        { " ", false, false, "" },
    };
    for (const Case& c : cases) {
        bool value = c.preset;
        EXPECT_EQ(ParseLeadingBool(c.text, value), c.rest) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ParseLeadingUInt, ColourAndFailure)
{
    // The start value is the largest 32-bit number, so an empty text that leaves it alone differs
    // from "x", which stores 0.
    uint32_t value = 0xFFFFFFFFu;
    EXPECT_EQ(ParseLeadingUInt(" 4278190335 rest", value), " rest");
    EXPECT_EQ(value, 4278190335u);
    value = 0xFFFFFFFFu;
    EXPECT_EQ(ParseLeadingUInt("", value), "");
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_EQ(ParseLeadingUInt("x", value), "");
    EXPECT_EQ(value, 0u);
    // Overflow stores the largest value here, not 0 as the signed integer parser does. The value
    // was 0 before this call, so the result was really written.
    EXPECT_EQ(ParseLeadingUInt("99999999999", value), "");
    EXPECT_EQ(value, 0xFFFFFFFFu);
}

// Expected fields use the offsets of std::tm: years count from 1900 and months from zero, so
// 2024/05 is stored as 124 and 4.
struct DateCase {
    const char* text;
    int year, mon, mday, hour, min, sec; // as stored in the record
    const char* rest;
};

TEST(ParseDateTimePrefix, SixFieldsAnySeparator)
{
    // An empty text keeps the defaults, year 0 and day 1. A field that is no number is read as 0
    // and then has its offset taken off, so "x" gives year -1900 and "2024/xx" month -1. Reading
    // stops there, and later fields keep their defaults.
    DateCase cases[] = {
        { "2024/05/06 09:05:00", 124, 4, 6, 9, 5, 0, "" },
        { "2024-05-06T09:05:00", 124, 4, 6, 9, 5, 0, "" },
        { "2024/5/6 9:5:0", 124, 4, 6, 9, 5, 0, "" },
        { "2024/05/06", 124, 4, 6, 0, 0, 0, "" },
        { "2024/05/06 09:05:00.123", 124, 4, 6, 9, 5, 0, ".123" },
        { "", 0, 0, 1, 0, 0, 0, "" },
        { "x", -1900, 0, 1, 0, 0, 0, "" },
        { "2024/xx", 124, -1, 1, 0, 0, 0, "" },
        { "2024/13/40 25:61:99", 124, 12, 40, 25, 61, 99, "" }, // not normalised
    };
    for (const DateCase& c : cases) {
        std::tm t;
        // These two start dirty because no text can set them; finding them 0 afterwards proves
        // that the parser clears the record itself.
        t.tm_wday = 5;
        t.tm_isdst = 1;
        EXPECT_EQ(ParseDateTimePrefix(c.text, t), c.rest) << c.text;
        EXPECT_EQ(t.tm_year, c.year) << c.text;
        EXPECT_EQ(t.tm_mon, c.mon) << c.text;
        EXPECT_EQ(t.tm_mday, c.mday) << c.text;
        EXPECT_EQ(t.tm_hour, c.hour) << c.text;
        EXPECT_EQ(t.tm_min, c.min) << c.text;
        EXPECT_EQ(t.tm_sec, c.sec) << c.text;
        EXPECT_EQ(t.tm_wday, 0) << "the record is cleared first";
        EXPECT_EQ(t.tm_isdst, 0);
    }
}

// A number that does not fit its field once the year or month offset is taken
// off is refused: the read fails there and that field and every later one keep
// their defaults.
TEST(ParseDateTimePrefix, RefusesFieldsOutOfRange)
{
    // The range is checked after the offset is taken off: -2147483000 less 1900 is -2147484900,
    // below INT_MIN, so the year stays 0. -2147481748 less 1900 is exactly INT_MIN and is kept.
    // The limit is written as -2147483647 - 1 because 2147483648 does not fit an int.
    DateCase cases[] = {
        { "-3000000000", 0, 0, 1, 0, 0, 0, "" },
        { "99999999999/05/06", 0, 0, 1, 0, 0, 0, "" },
        { "-2147483000/05/06", 0, 0, 1, 0, 0, 0, "" }, // fits an int, not once 1900 is taken off
        { "2024/-3000000000", 124, 0, 1, 0, 0, 0, "" },
        { "2024/-2147483648/06", 124, 0, 1, 0, 0, 0, "" },
        { "2024/05/99999999999 09:05:00", 124, 4, 1, 0, 0, 0, "" },
        { "2024/05/06 09:05:-99999999999", 124, 4, 6, 9, 5, 0, "" },
        // The widest numbers that still fit are kept as they are.
        { "-2147481748/-2147483647/-2147483648", -2147483647 - 1, -2147483647 - 1, -2147483647 - 1, 0, 0, 0, "" },
        { "2147483647/2147483647/2147483647 2147483647:0:0x", 2147481747, 2147483646, 2147483647, 2147483647, 0, 0,
          "x" },
    };
    for (const DateCase& c : cases) {
        std::tm t {};
        EXPECT_EQ(ParseDateTimePrefix(c.text, t), c.rest) << c.text;
        EXPECT_EQ(t.tm_year, c.year) << c.text;
        EXPECT_EQ(t.tm_mon, c.mon) << c.text;
        EXPECT_EQ(t.tm_mday, c.mday) << c.text;
        EXPECT_EQ(t.tm_hour, c.hour) << c.text;
        EXPECT_EQ(t.tm_min, c.min) << c.text;
        EXPECT_EQ(t.tm_sec, c.sec) << c.text;
    }
}

TEST(AppendFamily, BlankSeparatedList)
{
    std::string text;
    EXPECT_EQ(AppendInt(text, -5), "-5");
    // A blank goes in front only if the text already holds something, so the first entry of a list
    // has no leading blank.
    text = "1";
    EXPECT_EQ(AppendInt(text, 2), "1 2");

    text.clear();
    AppendULong(text, 18446744073709551615ull);
    AppendBool(text, true);
    AppendBool(text, false);
    // Floating values are written with six significant digits, so 1234567 becomes 1.23457e+06 and
    // does not read back exactly.
    AppendFloatField(text, 0.1f);
    AppendDoubleField(text, 1234567.0);
    AppendDoubleField(text, 0.5);
    AppendFloatField(text, 100.0f);
    EXPECT_EQ(text, "18446744073709551615 1 0 0.1 1.23457e+06 0.5 100");

    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 4;
    t.tm_mday = 6;
    t.tm_hour = 9;
    t.tm_min = 5;
    text = "x";
    EXPECT_EQ(AppendDateTime(text, t), "x 2024/05/06 09:05:00");
}

TEST(DateTimeText, WriteThenReadRoundTrips)
{
    std::tm t {};
    // Gives a year of three digits, which is written without leading zeros: "987", not "0987".
    t.tm_year = -1900 + 987;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    std::ostringstream out;
    WriteDateTime(out, t);
    EXPECT_EQ(out.str(), "987/12/31 23:59:58");
    std::istringstream in(out.str());
    std::tm back;
    ReadDateTime(in, back);
    // The first and last fields are enough to catch a shift: seconds read as 58 only if the five
    // fields before them were consumed in place.
    EXPECT_EQ(back.tm_year, t.tm_year);
    EXPECT_EQ(back.tm_sec, 58);
}

// The widest years and months a record can hold are written with their
// offsets added in full, not wrapped, and read back as they were.
TEST(DateTimeText, ExtremeFieldsAreWrittenWithoutOverflow)
{
    struct Case {
        int year, month;
        const char* text;
    };
    // Adding 1900 to INT_MAX gives 2147485547, which needs more than 32 bits. Reading must also
    // take the number wide and subtract before checking the range, or this text would be refused
    // on the way back.
    const Case cases[] = {
        { INT_MAX, INT_MAX, "2147485547/2147483648/01 00:00:00" },
        { INT_MIN, INT_MIN, "-2147481748/-2147483647/01 00:00:00" },
        { INT_MAX - 1900, 11, "2147483647/12/01 00:00:00" },
    };
    for (const Case& c : cases) {
        std::tm t {};
        t.tm_year = c.year;
        t.tm_mon = c.month;
        t.tm_mday = 1;
        std::ostringstream out;
        WriteDateTime(out, t);
        EXPECT_EQ(out.str(), c.text);
        std::istringstream in(out.str());
        std::tm back;
        ReadDateTime(in, back);
        EXPECT_FALSE(in.fail()) << c.text;
        EXPECT_EQ(back.tm_year, c.year) << c.text;
        EXPECT_EQ(back.tm_mon, c.month) << c.text;
    }
}

// Empty pieces are dropped, so an index counts non-empty pieces and not columns. Blanks are not
// trimmed: "a, b" keeps " b".
TEST(StringSplitter, NonEmptyRunsOnly)
{
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> pieces;
    } cases[] = {
        { ",a,,b,", ',', { "a", "b" } },
        { "abc", ',', { "abc" } },
        { "", ',', {} },
        { ",,,", ',', {} },
        { "a, b", ',', { "a", " b" } },
        { "6.29.1", '.', { "6", "29", "1" } },
        { "1,2,,3", ',', { "1", "2", "3" } }, // "3" is field 2
    };
    // One splitter serves the whole table and starts out holding pieces, so a Split that added to
    // the old ones would fail at the first case.
    StringSplitter splitter("left over", ' ');
    for (const Case& c : cases) {
        splitter.Split(c.text, c.separator);
        EXPECT_EQ(splitter.Pieces(), c.pieces) << c.text;
        EXPECT_EQ(splitter.Separator(), c.separator);
    }
}

// A piece that is blank, no number or too large still yields 0, so values stay in step with the
// pieces. "7kg,,  ,99999999999" has three non-empty pieces and gives 7, 0, 0.
TEST(IntSplitter, OneValuePerPiece)
{
    struct Case {
        const char* text;
        std::vector<int32_t> values;
    } cases[] = {
        { "1, 2,x,3", { 1, 2, 0, 3 } },
        { "6.29.1", { 6, 29, 1 } },
        { "7kg,,  ,99999999999", { 7, 0, 0 } },
        { "", {} },
    };
    for (const Case& c : cases) {
        // The version-like text is told apart by its first digit; for the empty text index 0 is
        // the closing zero, so the comma is chosen.
        IntSplitter splitter(c.text, c.text[0] == '6' ? '.' : ',');
        EXPECT_EQ(splitter.Values(), c.values) << c.text;
    }
}

} // namespace

namespace {

// Bytes keep the low eight bits of the number, so 300 becomes 300 - 256 = 44 and -1 becomes 255. A
// short stops at its limit instead: 99999 gives 32767.
TEST(ProfileValueText, ShortAndByteParsing)
{
    struct ByteCase {
        const char* text;
        uint8_t start;
        uint8_t value;
    } bytes[] = {
        { "300", 7, 44 },
        { "-1", 7, 255 },
        { "12", 7, 12 },
        { "", 7, 7 },
        { "  ", 7, 7 },
        { "x", 7, 0 },
    };
    for (const ByteCase& c : bytes) {
        uint8_t v = c.start;
        ParseLeadingByte(c.text, v);
        EXPECT_EQ(v, c.value) << c.text;
    }
    int16_t s = -1;
    EXPECT_EQ(ParseLeadingShort("-123 rest", s), " rest");
    EXPECT_EQ(s, -123);
    ParseLeadingShort("99999", s);
    EXPECT_EQ(s, 32767);
    std::string text;
    AppendShort(text, -1);
    AppendUInt(text, 4000000000u);
    EXPECT_EQ(text, "-1 4000000000");
}

} // namespace

namespace {

// Blanks around the number and one sign are allowed, but the text must hold nothing else. Refusal
// is an empty optional, so it cannot be confused with a real 0, as it can with the prefix parsers.
TEST(ReadWholeInt, OnlyAWholeIntegerWithin32Bits)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        { "2", 2 },           { " +3 ", 3 },          { "-7", -7 },
        { "2147483647", 2147483647 },                 { "2147483649", std::nullopt },
        { "1e308", std::nullopt },                    { "-12.5", std::nullopt },
        { "NaN", std::nullopt }, { "", std::nullopt }, { "+-5", std::nullopt },
        { "4294967296", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadWholeInt(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
