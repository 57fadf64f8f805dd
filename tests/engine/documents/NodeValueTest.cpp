#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/NodeValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// What a value must hold: the same bytes as the std::string, and a zero
// right after them for the C readers.
void ExpectHolds(const NodeValue& value, const std::string& expected)
{
    ASSERT_EQ(value.size(), expected.size());
    EXPECT_EQ(std::string(value.data(), value.size()), expected);
    EXPECT_EQ(value.c_str()[value.size()], '\0');
    EXPECT_GE(value.capacity(), value.size());
    EXPECT_EQ(value.empty(), expected.empty());
}

} // namespace

TEST(NodeValue, HoldsTextsOnEitherSideOfTheInlineLimitThroughCopiesAndMoves)
{
    // Lengths around where a value leaves the object for the heap, with a
    // zero byte inside (values are bytes, not C strings).
    const std::string texts[] = { "", "7", std::string("a\0b", 3), std::string(NodeValue::kInline, 'x'),
                                  std::string(NodeValue::kInline + 1, 'y'), std::string(100, 'z') + std::string(1, '\0') + "!" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        NodeValue value;
        value = text;
        ExpectHolds(value, text);

        NodeValue copy(value);
        ExpectHolds(copy, text);
        NodeValue moved(std::move(copy));
        ExpectHolds(moved, text);
        ExpectHolds(copy, "");

        // Over every other length: the old text goes, the new one stays whole.
        for (const std::string& other : texts) {
            NodeValue target;
            target = other;
            target = value;
            ExpectHolds(target, text);
            target = std::move(moved);
            ExpectHolds(target, text);
            moved = target;
        }
    }
}

TEST(NodeValue, GrowsAndShrinksAsAStdStringDoes)
{
    NodeValue value;
    std::string expected;
    // Byte by byte across the limit, then by runs, then back down.
    for (int i = 0; i < 40; ++i) {
        const char c = char('a' + i % 26);
        value.push_back(c);
        expected.push_back(c);
        ExpectHolds(value, expected);
    }
    value.append(20, '-');
    expected.append(20, '-');
    ExpectHolds(value, expected);
    value += "tail";
    expected += "tail";
    ExpectHolds(value, expected);
    value.resize(3);
    expected.resize(3);
    ExpectHolds(value, expected);
    value.resize(30, '#');
    expected.resize(30, '#');
    ExpectHolds(value, expected);
    value.pop_back();
    expected.pop_back();
    ExpectHolds(value, expected);
    value.clear();
    ExpectHolds(value, "");

    // Reserving keeps the text.
    value = "abc";
    value.reserve(200);
    ExpectHolds(value, "abc");
    EXPECT_GE(value.capacity(), 200u);
}

TEST(NodeValue, TakesPartsOfItsOwnText)
{
    for (size_t length : { size_t(10), size_t(40) }) {
        SCOPED_TRACE(length);
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text.push_back(char('A' + i % 26));
        NodeValue value;
        value = text;
        // Appending itself grows past its room while reading the old text.
        value.append(value.view());
        ExpectHolds(value, text + text);
        value.assign(value.data() + 3, 5);
        ExpectHolds(value, text.substr(3, 5));
    }
}

TEST(NodeValue, ComparesAndConvertsAsText)
{
    NodeValue value;
    value = "2330";
    const std::string same = "2330";
    EXPECT_TRUE(value == "2330");
    EXPECT_TRUE("2330" == value);
    EXPECT_TRUE(value == same);
    EXPECT_TRUE(value == std::string_view("2330"));
    EXPECT_TRUE(value != "2331");
    EXPECT_FALSE(value == "233");
    NodeValue other;
    other = "2331";
    EXPECT_TRUE(value < other);
    EXPECT_EQ(value + ".TW", "2330.TW");
    EXPECT_EQ("TW." + value, "TW.2330");
    const std::string converted = value;
    EXPECT_EQ(converted, "2330");
    EXPECT_EQ(std::stoi(value), 2330);
    EXPECT_EQ(value.find('3'), 1u);
    EXPECT_EQ(value.substr(2), "30");
}

TEST(NodeValue, ShortCopiesFromTheReplyStopAtTheValue)
{
    // Values right at the end of the text, where fewer than 16 bytes follow
    // them, and short escaped ones, beside the same values further in.
    const char* replies[] = { R"({"a":"0123456789abcd"})", R"({"a":"x"})", R"({"a":"b\n","z":"0123456789abcd","y":1})",
                              R"({"a":12.5})", R"(["0123456789abcde",7])" };
    const std::string expected[][3] = { { "0123456789abcd" }, { "x" }, { "b\n", "0123456789abcd", "1" }, { "12.5" },
                                        { "0123456789abcde", "7" } };
    for (size_t i = 0; i < std::size(replies); ++i) {
        SCOPED_TRACE(replies[i]);
        DataNode root;
        JsonParser(root).Parse(replies[i]);
        ASSERT_FALSE(root.children.empty());
        for (size_t k = 0; k < root.children.size(); ++k)
            ExpectHolds(root.children[k].value, expected[i][k]);
    }
}
