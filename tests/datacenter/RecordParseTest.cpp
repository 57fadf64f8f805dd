#include "datacenter/records/RecordParse.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

constexpr int32_t kStart = 77;

struct IntCase {
    const char* text;
    int32_t expected;
    const char* rest;
};

TEST(RecordNumbers, IntReader)
{
    const IntCase cases[] = {
        { "42", 42, "" },
        { " \t\n42", 42, "" },
        { "", kStart, "" },
        { "   ", kStart, "" },
        { "null", 0, "" },
        { "-", 0, "" },
        { "--1", 0, "" },
        { "x1", 0, "" },
        { "12.5", 12, ".5" },
        { "1,234", 1, ",234" },
        { "+5", 5, "" },
        { "0x1A", 0, "x1A" },
        { "-7 tail", -7, " tail" },
        // Past 32 bits: no number (0), not the nearest limit.
        { "99999999999", 0, "" },
        { "-99999999999", 0, "" },
        { "2147483647", std::numeric_limits<int32_t>::max(), "" },
    };
    for (const IntCase& c : cases) {
        int32_t value = kStart;
        EXPECT_EQ(ParseIntPrefix(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

TEST(RecordNumbers, FloatAndDoubleReaders)
{
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        { "1.5e3", 1500 }, { "-0.25x", -0.25 }, { "3,5", 3 }, { "null", 0 }, { "", kStart }, { ".5", 0.5 },
    };
    for (const Case& c : cases) {
        float f = kStart;
        double d = kStart;
        ParseFloatPrefix(c.text, f);
        ParseDoublePrefix(c.text, d);
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.expected)) << c.text;
        EXPECT_DOUBLE_EQ(d, c.expected) << c.text;
    }
}

TEST(RecordNumbers, UnsignedReaderWrapsNegatives)
{
    struct Case {
        const char* text;
        uint32_t expected;
    } const cases[] = {
        { "-1", 4294967295u }, { "-4294967295", 1u }, { "4294967295", 4294967295u }, { "7 lots", 7u },
        { "", kStart }, { "abc", 0u },
    };
    for (const Case& c : cases) {
        uint32_t value = kStart;
        ParseUIntPrefix(c.text, value);
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(RecordNumbers, PairAndTripleStopAtTheFirstFailure)
{
    int32_t pair[2] = { kStart, kStart };
    EXPECT_EQ(ParseIntPairPrefix("3 4 rest", pair), " rest");
    EXPECT_EQ(pair[0], 3);
    EXPECT_EQ(pair[1], 4);
    pair[0] = pair[1] = kStart;
    EXPECT_EQ(ParseIntPairPrefix("x 4", pair), "");
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], kStart);

    float three[3] = { kStart, kStart, kStart };
    EXPECT_EQ(ParseThreeFloatsPrefix(" 1.5 2\t3e1 tail", three), " tail");
    EXPECT_FLOAT_EQ(three[0], 1.5f);
    EXPECT_FLOAT_EQ(three[1], 2.f);
    EXPECT_FLOAT_EQ(three[2], 30.f);

    float partial[3] = { kStart, kStart, kStart };
    EXPECT_EQ(ParseThreeFloatsPrefix("1 x 3", partial), "");
    EXPECT_FLOAT_EQ(partial[0], 1.f);
    EXPECT_FLOAT_EQ(partial[1], 0.f);
    EXPECT_FLOAT_EQ(partial[2], kStart);

    float shortText[3] = { kStart, kStart, kStart };
    EXPECT_EQ(ParseThreeFloatsPrefix("1 2", shortText), "");
    EXPECT_FLOAT_EQ(shortText[1], 2.f);
    EXPECT_FLOAT_EQ(shortText[2], kStart);

    std::istringstream in("4 5 6");
    float streamed[3] = {};
    EXPECT_TRUE(static_cast<bool>(ReadThreeFloats(in, streamed)));
    EXPECT_FLOAT_EQ(streamed[2], 6.f);
}

TEST(RecordKeys, NullQuotedNullAndFlags)
{
    DataNode node = Parsed(R"({"a":null,"b":"null","c":"  8","flag1":"Y","flag2":"y","flag3":"true","n":12.5})");
    int32_t a = -1, b = -1, c = -1, n = -1;
    std::string text = "kept", quoted;
    records::ReadInt(node, "a", a);
    records::ReadText(node, "a", text);
    records::ReadInt(node, "b", b);
    records::ReadText(node, "b", quoted);
    records::ReadInt(node, "c", c);
    records::ReadInt(node, "n", n);
    EXPECT_EQ(a, -1); // bare null: absent
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(b, 0); // the text "null": present, not a number
    EXPECT_EQ(quoted, "null");
    EXPECT_EQ(c, 8);
    EXPECT_EQ(n, 12);

    bool f1 = false, f2 = true, f3 = true, absent = true;
    records::ReadFlag(node, "flag1", "Y", f1);
    records::ReadFlag(node, "flag2", "Y", f2);
    records::ReadFlag(node, "flag3", "Y", f3);
    records::ReadFlag(node, "FLAG1", "Y", absent);
    EXPECT_TRUE(f1);
    EXPECT_FALSE(f2);
    EXPECT_FALSE(f3);
    EXPECT_TRUE(absent); // keys are case-sensitive; an absent key changes nothing
}

TEST(RecordColumns, NullAndEmptyCellsKeepTheirPlace)
{
    DataNode reply = Parsed(R"({"Data":[["2330",null,"","-","5.5"]]})");
    DataNode* row = reply.FindChild("Data");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(records::CellCount(*row), 5u);
    EXPECT_TRUE(records::HasCells(*row, 5));
    EXPECT_FALSE(records::HasCells(*row, 6));

    std::string symbol, nullText = "x";
    int32_t nullInt = kStart, emptyInt = kStart, dash = kStart;
    float price = 0, past = kStart;
    records::ReadCell(*row, 0, symbol);
    records::ReadCell(*row, 1, nullText);
    records::ReadCell(*row, 1, nullInt);
    records::ReadCell(*row, 2, emptyInt);
    records::ReadCell(*row, 3, dash);
    records::ReadCell(*row, 4, price);
    records::ReadCell(*row, 9, past);
    EXPECT_EQ(symbol, "2330");
    EXPECT_EQ(nullText, ""); // a null cell is an empty cell
    EXPECT_EQ(nullInt, kStart);
    EXPECT_EQ(emptyInt, kStart);
    EXPECT_EQ(dash, 0); // a lone minus sign is not a number
    EXPECT_FLOAT_EQ(price, 5.5f);
    EXPECT_FLOAT_EQ(past, kStart);
}

} // namespace
