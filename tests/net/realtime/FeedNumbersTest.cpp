#include "engine/text/TextParse.h"
#include "net/FeedFields.h"

#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace {

// The feeds' readers read a number as the text readers do, and tell a
// number no figure can be instead of clamping it to a limit.
TEST(FeedNumbers, ReadAsTheTextReadersAndTellNoFigure)
{
    struct Case {
        const char* text;
        std::optional<double> value; // as a double and as a float
        std::optional<float> asFloat;
    } cases[] = {
        { "593.5", 593.5, 593.5f },
        { " -12.5,x", -12.5, -12.5f },
        { "1.5e2", 150, 150.0f },
        { "1.5e", std::nullopt, std::nullopt },
        { "NaN", std::nullopt, std::nullopt },
        { "inf", std::nullopt, std::nullopt },
        { "-inf", std::nullopt, std::nullopt },
        { "1e308", std::nullopt, std::nullopt },
        { "1e39", std::nullopt, std::nullopt },
        { "2147483649", 2147483649.0, std::nullopt },
        // As doubles every figure is a value; a float takes only what it
        // holds to the unit.
        { "3000000001", 3000000001.0, std::nullopt },
        { "999999999999999", 999999999999999.0, std::nullopt },
        { "1000000000000001", std::nullopt, std::nullopt },
        { "3.40282347e+38", std::nullopt, std::nullopt },
        { "4294967296", 4294967296.0, 4294967296.0f },
        { "abc", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFeedDouble(c.text), c.value) << c.text;
        EXPECT_EQ(ReadFeedFloat(c.text), c.asFloat) << c.text;
        // The plain readers give 0 for nothing, as ParseFloatPrefix stores.
        float parsed = 0;
        ParseFloatPrefix(c.text, parsed);
        EXPECT_EQ(FeedFloat(c.text), parsed) << c.text;
        double parsedDouble = 0;
        ParseDoublePrefix(c.text, parsedDouble);
        EXPECT_EQ(FeedDouble(c.text), parsedDouble) << c.text;
    }
}

// Prices and amounts of every length and every number of places, as the
// feeds write them and with what may follow: the same double, bit for bit,
// as the text readers give.
TEST(FeedNumbers, DecimalsOfEveryLengthReadAsTheTextReaders)
{
    std::mt19937 random(190);
    const char* const kAfter[] = { "", ",", ",7", "x", "e", "e3", ".", "5", " 1" };
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 8 == 0 ? "-" : "";
        const int wholeDigits = int(random() % 18);
        for (int d = 0; d < wholeDigits; ++d)
            text.push_back(char('0' + random() % 10));
        if (random() % 4 != 0) {
            text.push_back('.');
            const int places = int(random() % 18);
            for (int d = 0; d < places; ++d)
                text.push_back(char('0' + random() % 10));
        }
        text += kAfter[random() % std::size(kAfter)];
        double parsed = 0;
        ParseDoublePrefix(text, parsed);
        const double read = FeedDouble(text);
        ASSERT_EQ(std::memcmp(&read, &parsed, sizeof read), 0) << text << ": " << read << " against " << parsed;
    }
}

TEST(FeedNumbers, IntegersPast32BitsAreNoValue)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483649", std::nullopt },
        { "-2147483649", std::nullopt },
        { "4294967296", std::nullopt },
        { "99999999999999999999999", std::nullopt },
        { " 12x", 12 },
        { "x", std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFeedInt(c.text), c.value) << c.text;
        EXPECT_EQ(FeedInt(c.text), c.value.value_or(0)) << c.text;
    }
}

} // namespace
