/*
 * Checks a printf-like formatter by its exact output: typed arguments go in, through
 * FormatTextArgs or as a FormatArg array through FormatText, and a finished string comes out. A
 * conversion may carry the number of its argument, as in "%1:s". Failures show in the text itself:
 * a missing or mismatched argument leaves a "[?...]" marker, while a number not below the count of
 * conversions empties the output. The tests also pin the limits on conversions and on length, and
 * share no state, so their order does not matter.
 */
#include "engine/text/FormatText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

TEST(FormatText, PrintfFormsAndNumbering)
{
    EXPECT_EQ(FormatTextArgs("Price %s rose %.2f%%", "2330", 1.5), "Price 2330 rose 1.50%");
    EXPECT_EQ(FormatTextArgs("%1:s %0:s", "A", "B"), "B A");
    EXPECT_EQ(FormatTextArgs("%1:s", "A"), ""); // number 1 is not below one conversion
    // The repeated number gets neither a second copy of the argument nor a marker: the first
    // "%0:s" uses it up and the second prints nothing.
    EXPECT_EQ(FormatTextArgs("%0:s-%0:s", "A"), "A-");
    EXPECT_EQ(FormatTextArgs("%1:d/%0:s", "x", 7), "7/x"); // kinds follow the numbering
    EXPECT_EQ(FormatTextArgs("%5.1f|%-4d|", 3.14159, 7), "  3.1|7   |");
    EXPECT_EQ(FormatTextArgs("%04d/%02d/%02d", 2024, 5, 6), "2024/05/06");
    EXPECT_EQ(FormatTextArgs("%c%c", 'O', 'K'), "OK");
    EXPECT_EQ(FormatTextArgs("%x %X %o %u", 255, 255, 8, 42u), "ff FF 10 42");
    // A 32-bit argument prints as 32 bits: eight digits, not the sixteen that widening -1 to 64
    // bits first would give.
    EXPECT_EQ(FormatTextArgs("%x", -1), "ffffffff");
    EXPECT_EQ(FormatTextArgs("%d", int64_t(9000000000)), "9000000000"); // never cut to 32 bits
    EXPECT_EQ(FormatTextArgs("%lld|%ld", int64_t(-5), int64_t(6)), "-5|6");
    EXPECT_EQ(FormatTextArgs("%.3s|%5s", "abcdef", "ab"), "abc|   ab");
    // The string holds nine bytes, but "%s" stops at its zero byte as it would for a C string.
    EXPECT_EQ(FormatTextArgs("%s", std::string("with\0zero", 9)), "with");
    EXPECT_EQ(FormatTextArgs("%g %e", 0.5f, 1250.0), "0.5 1.250000e+03");
    // Flags that mean nothing for a letter do no harm: "#" changes nothing on "%d", and "0" on
    // "%s" pads with blanks.
    EXPECT_EQ(FormatTextArgs("%#x|%#d|%05s|%+d", 255, 7, "ab", 3), "0xff|7|   ab|+3");
}

// A negative figure that rounds to zero where it is shown reads as zero, with
// the width and flags it asked for; anything that shows a digit keeps its sign.
TEST(FormatText, NegativeFiguresRoundingToZeroPrintAsZero)
{
    // The shown digits decide, not the value: -0.005001 rounds to -0.01 and keeps its sign, while
    // -0.001 under "%+.2f" becomes "+0.00" because the plus was asked for.
    const struct {
        const char* format;
        double value;
        const char* shown;
    } cases[] = {
        { "%.2f", -0.001, "0.00" },   { "%.2f", -0.0, "0.00" },     { "%.02f%%", -0.004, "0.00%" },
        { "%6.2f|", -0.001, "  0.00|" }, { "%+.2f", -0.001, "+0.00" }, { "%.0f", -0.4, "0" },
        { "%.2f", -0.005001, "-0.01" }, { "%.2f", -12.0, "-12.00" },  { "%g", -1e-7, "-1e-07" },
        { "%e", -0.0, "0.000000e+00" }, { "%f", -INFINITY, "-inf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTextArgs(c.format, c.value), c.shown) << c.format << " " << c.value;
}

// Plain "%d" forms are written without snprintf; they must print what it does.
TEST(FormatText, PlainIntegersMatchPrintf)
{
    const char* flags[] = { "", "0", "-", "0-", "-0", "00" };
    const char* widths[] = { "", "1", "2", "4", "12", "25" };
    const int64_t values[] = { 0, 7, -7, 42, -2024, INT32_MIN, INT32_MAX, int64_t(9000000000), INT64_MIN, INT64_MAX };
    for (const char* flag : flags) {
        for (const char* width : widths) {
            for (const char* letter : { "d", "i" }) {
                const std::string format = std::string("<%") + flag + width + letter + ">";
                // snprintf needs "ll" to read a long long; the format under test goes without it,
                // since the argument brings its own size.
                const std::string reference = std::string("<%") + flag + width + "ll" + letter + ">";
                for (int64_t value : values) {
                    // The longest expected text is 27 characters, width 25 between the two
                    // brackets, so 64 bytes hold it with its closing zero.
                    char expected[64];
                    std::snprintf(expected, sizeof expected, reference.c_str(), static_cast<long long>(value));
                    EXPECT_EQ(FormatTextArgs(format, value), expected) << format << " " << value;
                }
            }
        }
    }
}

TEST(FormatText, PercentSignsAndTexts)
{
    struct Case {
        const char* format;
        const char* result;
    } cases[] = {
        { "100%", "100%" },
        { "100%%", "100%" },
        { "plain", "plain" },
        { "", "" },
        { "a%%b%%", "a%b%" },
        { "%9:", "" }, // numbered 9 among one conversion: no output at all
        { "50%", "50%" },
    };
    // With no arguments at all a null array is accepted, and a lone "%" at the end stays as text.
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.format, nullptr, 0), c.result) << c.format;
}

TEST(FormatText, TenConversionsAtMost)
{
    std::string format;
    for (int i = 0; i < 11; ++i)
        format += "%d,";
    format += "%%";
    // There is an argument for the eleventh "%d" too, so it is the limit of ten that stops it and
    // not a missing value.
    FormatArg args[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // The eleventh "%d" and the later pair stay as they are.
    EXPECT_EQ(FormatText(format, args, 11), "0,1,2,3,4,5,6,7,8,9,%d,%%");
}

TEST(FormatText, UnsafeOrMismatchedConversionsShowAMarker)
{
    // A marker runs from the percent sign to the first letter the formatter knows, so "%n, %d"
    // becomes one marker that swallows the "%d". With no such letter it runs to the end of the
    // text. A marker still uses up its argument, which is why "y" lands in the second conversion.
    struct Case {
        const char* name;
        std::string result;
        std::string expected;
    } cases[] = {
        { "text for %d", FormatTextArgs("n=%d", "12"), "n=[?%d]" },
        { "integer for %s", FormatTextArgs("s=%s", 12), "s=[?%s]" },
        { "integer for %f", FormatTextArgs("f=%f", 12), "f=[?%f]" },
        { "double for %d", FormatTextArgs("d=%d", 1.5), "d=[?%d]" },
        { "text for %c", FormatTextArgs("c=%c", "x"), "c=[?%c]" },
        { "%n", FormatTextArgs("%n, %d", 1), "[?%n, %d]" },
        { "* width", FormatTextArgs("[%*d]", 5, 7), "[[?%*d]]" },
        { "positional $", FormatTextArgs("%1$s", "a"), "[?%1$s]" },
        { "%p", FormatTextArgs("%p, %s", "a"), "[?%p, %s]" },
        { "more conversions than arguments", FormatTextArgs("%s %s %d", "a"), "a [?%s] [?%d]" },
        { "no letter", FormatTextArgs("rate %5", 3), "rate [?%5]" },
        { "marker keeps later arguments in place", FormatTextArgs("%d %s", "x", "y"), "[?%d] y" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(FormatText, LongOutputIsCutAtACharacterBoundary)
{
    std::string wide;
    for (int i = 0; i < 600; ++i)
        wide += "台"; // three bytes each
    std::string text = "a" + wide;
    std::string out = FormatTextArgs("%s", text);
    // One leading byte and 340 characters of three bytes make 1021; one more would need 1024, past
    // the 1023 bytes a conversion may write.
    EXPECT_EQ(out.size(), 1021u); // not 1023: that would end in two thirds of a character
    EXPECT_EQ(out, text.substr(0, out.size()));

    // The limit holds for one conversion, not for the output: the padding is cut to 1023 bytes and
    // the bar after it still follows, giving 1024.
    std::string padded = FormatTextArgs("%2000000000d|", 1);
    EXPECT_EQ(padded.size(), 1024u);
    EXPECT_EQ(padded.back(), '|');
}

} // namespace
