#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A compact picture of a tree: name=value, children in braces.
std::string Show(const DataNode& node)
{
    std::string out = node.name;
    if (!node.value.empty())
        out += "=" + node.value;
    if (!node.children.empty()) {
        out += "{";
        for (size_t i = 0; i < node.children.size(); ++i)
            out += (i ? "," : "") + Show(node.children[i]);
        out += "}";
    }
    return out;
}

std::string ShowChildren(const DataNode& node)
{
    std::string out;
    for (size_t i = 0; i < node.children.size(); ++i)
        out += (i ? "," : "") + Show(node.children[i]);
    return out;
}

TEST(JsonParser, MappingOntoNodes)
{
    struct Case {
        const char* json;
        bool ok;
        const char* tree; // the target's children
    } cases[] = {
        { R"({"a":"x","b":12,"c":null})", true, "a=x,b=12" },
        { R"({"a":[1,2,3]})", true, "a=1,a=2,a=3" },
        { R"({"list":[{"id":1},{"id":2}]})", true, "list{id=1},list{id=2}" },
        { R"({"a":[null,"x"]})", true, "a,a=x" },
        { R"({})", false, "" },
        { R"({"e":[],"b":"y"})", true, "b=y" },
        { R"({"c":null})", true, "" },
        { R"({"o":{"p":{"q":"deep"}},"t":true,"f":false})", true, "o{p{q=deep}},t=true,f=false" },
        { R"({"m":[[1,2],[3]]})", true, "m{=1,=2},m{=3}" },
        { R"([1,"two",{"k":"v"},null])", true, "=1,=two,{k=v}," },
        { R"([])", true, "" },
        { R"({"n":-1.5e3,"s":"a\"b"})", true, "n=-1.5e3,s=a\"b" },
        { "{\"s\":\"ends\\\\\",\"t\":1}", true, "s=ends\\,t=1" },
        { R"({"w":abc def,"x":1})", true, "w=abc,x=1" },
        { R"({"a":"x" "b":"y"})", true, "a=x,b=y" },
        { R"({,,"a":1,,})", true, "a=1" },
        { R"({"a":1,"b":})", false, "a=1" },
        { R"({"a":,"b":2})", false, "a=b" }, // the string reader skips the stray comma
        { R"({"k\u00e9y":"v\n"})", true, "k\xC3\xA9y=v\n" },
        { R"({"a":"x")", false, "a=x" },
        { R"({"a":"x", garbage})", false, "a=x" },
        { R"({"a":{"b":1)", false, "a" }, // a bare value cut off by the end is lost
        { R"({"a":"unterminated)", false, "" },
        { R"("just a string")", false, "" },
        { "", false, "" },
        { "  \r\n\t ", false, "" },
        { R"({"a":[1,2)", false, "a=1" },
        { R"([1,2)", true, "=1" },
        { R"([{"a":1},,{"b":2}])", true, "{a=1},{b=2}" },
        { R"({"a":[1,,2]})", true, "a=1,a=2" },
    };
    for (const Case& c : cases) {
        DataNode root;
        JsonParser parser(root);
        EXPECT_EQ(parser.Parse(c.json), c.ok) << c.json;
        EXPECT_EQ(ShowChildren(root), c.tree) << c.json;
        EXPECT_FALSE(parser.TooDeep());
    }
}

// Values are copied into the node's string by their own path below the
// string's inline size and, with escapes, below the unescaping buffer's size,
// and their ends are looked for sixteen bytes at a time: every length around
// those sizes, with the stop at each place, as members and as elements.
TEST(JsonParser, ValuesOfEveryLengthAroundTheShortPaths)
{
    for (size_t length = 0; length <= 70; ++length) {
        std::string plain;
        for (size_t i = 0; i < length; ++i)
            plain += static_cast<char>('a' + i % 26);
        // The same length of raw text with "\n" at its end (two raw bytes, one
        // in the value).
        std::string escapedRaw = length >= 2 ? plain.substr(0, length - 2) + "\\n" : plain;
        std::string escapedValue = length >= 2 ? plain.substr(0, length - 2) + "\n" : plain;
        std::string bare = length ? std::string(length, '7') : "0";
        // A character of three bytes at the end, where the scan stops.
        std::string wide = length >= 3 ? plain.substr(0, length - 3) + "\xE5\x8F\xB0" : plain;
        std::string text = "{\"p\":\"" + plain + "\",\"e\":\"" + escapedRaw + "\",\"b\":" + bare + ",\"w\":\"" + wide
            + "\",\"a\":[\"" + plain + "\",\"" + escapedRaw + "\"," + bare + ",\"" + wide + "\"]}";
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse(text)) << length;
        ASSERT_EQ(root.children.size(), 8u) << length;
        for (size_t at : { 0, 4 }) {
            EXPECT_EQ(root.children[at].value, plain) << length;
            EXPECT_EQ(root.children[at + 1].value, escapedValue) << length;
            EXPECT_EQ(root.children[at + 2].value, bare) << length;
            EXPECT_EQ(root.children[at + 3].value, wide) << length;
        }
        // A value keeps its text when its node is moved out of the tree.
        DataNode kept = std::move(root.children[5]);
        root = DataNode();
        EXPECT_EQ(kept.value, escapedValue) << length;
    }
}

// A string with one escape among its first sixteen bytes is closed from one
// look at them: every escape (one that stands for a quotation mark or a
// backslash, an unknown one, one before a character of two bytes) at each
// place around that look, with a few bytes after it, ends where it does and
// lets the next member be read.
TEST(JsonParser, OneEscapeAtEveryPlaceOfTheFirstLook)
{
    for (const std::string escape : { "\\n", "\\\"", "\\\\", "\\u00e9", "\\\xC3\xA9", "\\/", "\\q" }) {
        for (size_t before = 0; before < 20; ++before) {
            for (size_t after = 0; after < 4; ++after) {
                const std::string raw = std::string(before, 'x') + escape + std::string(after, 'y');
                DataNode root;
                JsonParser(root).Parse("{\"v\":\"" + raw + "\",\"w\":1}");
                ASSERT_EQ(ShowChildren(root), "v=" + JsonUnescape(raw) + ",w=1") << raw;
            }
        }
    }
}

// Short values are unescaped in place: every escape, written out rather than
// read back by JsonUnescape, around the size a node holds inside (fourteen
// bytes; an unknown escape keeps both of its bytes).
TEST(JsonParser, EscapesInValuesThatFitInsideTheirNode)
{
    struct Case {
        const char* raw;
        const char* value;
    } cases[] = {
        { R"(\b)", "\b" },
        { R"(\f)", "\f" },
        { R"(\n)", "\n" },
        { R"(\r)", "\r" },
        { R"(\t)", "\t" },
        { R"(\")", "\"" },
        { R"(\\)", "\\" },
        { R"(\/)", "/" },
        { R"(a\q)", "a\\q" },
        { R"(\u00e9\n)", "\xC3\xA9\n" },
        { R"(x\u4e2d)", "x\xE4\xB8\xAD" },
        { R"(\t\\\"\/\b)", "\t\\\"/\b" },
        { R"(abcdefghijklm\n)", "abcdefghijklm\n" },
        { R"(abcdefghijklm\q)", "abcdefghijklm\\q" },
        { R"(abcdefghijklmn\n)", "abcdefghijklmn\n" },
        { R"(abcdefghijk\r\n)", "abcdefghijk\r\n" },
    };
    for (const Case& c : cases) {
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse(std::string("{\"v\":\"") + c.raw + "\",\"a\":[\"" + c.raw + "\"],\"w\":1}"))
            << c.raw;
        ASSERT_EQ(root.children.size(), 3u) << c.raw;
        EXPECT_EQ(root.children[0].value, c.value) << c.raw;
        EXPECT_EQ(root.children[1].value, c.value) << c.raw;
        EXPECT_EQ(root.children[2].value, "1") << c.raw;
        // Held in a form that ends where the text does, as C strings are read.
        EXPECT_STREQ(root.children[0].value.c_str(), c.value) << c.raw;
    }
    // A bare value with a backslash at its end keeps it.
    DataNode root;
    ASSERT_TRUE(JsonParser(root).Parse(R"({"v":ab\,"w":1})"));
    EXPECT_EQ(ShowChildren(root), "v=ab\\,w=1");
}

// A member that is an array is read in place, its elements added to the
// object's own children: what follows it reads as ever (a bare value ends at
// the object's brace again), containers inside it are nodes of their own,
// and it counts as a level.
TEST(JsonParser, MemberArraysAmongTheOtherMembers)
{
    struct Case {
        const char* json;
        const char* tree;
    } cases[] = {
        { R"({"t":["a","b\n"],"k":[1,2,3,4],"x":{"pe":9.5,"f":true}})", "t=a,t=b\n,k=1,k=2,k=3,k=4,x{pe=9.5,f=true}" },
        { R"({"a":[1,2],"b":3})", "a=1,a=2,b=3" },
        { R"({"a":[],"b":3,"c":[]})", "b=3" },
        { R"({"a": [ 1 , null ] ,"b":3})", "a=1,a,b=3" },
        { R"({"a":[{"x":1},[2,[3]],"s"],"b":true})", "a{x=1},a{=2,{=3}},a=s,b=true" },
        { R"({"a":[1,2,"b":3})", "a=1,a=2,a=b" },
    };
    for (const Case& c : cases) {
        DataNode root;
        JsonParser(root).Parse(c.json);
        EXPECT_EQ(ShowChildren(root), c.tree) << c.json;
    }

    // Long enough for the object's list to grow by estimate while the
    // array is read.
    std::string text = R"({"first":"f","a":[)";
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(i);
    text += R"(],"last":7})";
    DataNode root;
    ASSERT_TRUE(JsonParser(root).Parse(text));
    ASSERT_EQ(root.children.size(), size_t(count + 2));
    EXPECT_EQ(Show(root.children[0]), "first=f");
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(Show(root.children[size_t(i) + 1]), "a=" + std::to_string(i));
    EXPECT_EQ(Show(root.children.back()), "last=7");

    for (const int objects : { DataNode::kMaxDepth - 1, DataNode::kMaxDepth }) {
        std::string nested;
        for (int i = 0; i < objects; ++i)
            nested += "{\"a\":";
        nested += "[1]" + std::string(size_t(objects), '}');
        DataNode deep;
        JsonParser parser(deep);
        EXPECT_EQ(parser.Parse(nested), objects < DataNode::kMaxDepth) << objects;
        EXPECT_EQ(parser.TooDeep(), objects == DataNode::kMaxDepth) << objects;
    }
}

TEST(JsonParser, PositionIsWrittenBackAfterAnObject)
{
    std::string text = R"(  {"a":1} {"b":2})";
    DataNode first, second;
    size_t position = 0;
    EXPECT_TRUE(JsonParser(first).Parse(text, &position));
    EXPECT_EQ(position, 9u);
    EXPECT_TRUE(JsonParser(second).Parse(text, &position));
    EXPECT_EQ(ShowChildren(second), "b=2");
    EXPECT_EQ(position, text.size());

    size_t beyond = text.size() + 1;
    EXPECT_FALSE(JsonParser(first).Parse(text, &beyond));
}

TEST(JsonParser, StreamFormReadsTheSameAndLeavesTheRest)
{
    const char* texts[] = {
        R"({"a":[1,2],"b":{"c":"d"},"e":null})",
        R"([{"id":1},{"id":2}])",
        R"({"a":1,"b":})",
    };
    for (const char* text : texts) {
        DataNode fromText, fromStream;
        bool textResult = JsonParser(fromText).Parse(text);
        std::istringstream in(text);
        EXPECT_EQ(JsonParser(fromStream).ParseStream(in), textResult) << text;
        EXPECT_EQ(Show(fromStream), Show(fromText)) << text;
    }
    std::istringstream in(R"(xx{"a":1}tail)");
    in.seekg(2);
    DataNode node;
    EXPECT_TRUE(JsonParser(node).ParseStream(in));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "tail");
}

TEST(JsonParser, DeepNestingFailsCleanly)
{
    for (const char* open : { "[", "{\"a\":" }) {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += open;
        DataNode root;
        JsonParser parser(root);
        EXPECT_FALSE(parser.Parse(text)) << open;
        EXPECT_TRUE(parser.TooDeep()) << open;
    }
    std::string fits = "{\"a\":";
    for (int i = 1; i < DataNode::kMaxDepth; ++i)
        fits += "{\"a\":";
    fits += "1" + std::string(DataNode::kMaxDepth, '}');
    DataNode root;
    EXPECT_TRUE(JsonParser(root).Parse(fits));
}

// Nodes at every level count once: a text that makes exactly the limit is
// read whole; one node more refuses the whole text and leaves the target as
// it was, however the nodes are nested.
TEST(JsonParser, NodeLimitRefusesTheWholeTextAndKeepsTheTarget)
{
    struct Case {
        const char* json;
        size_t nodes;
    } cases[] = {
        { "{\"a\":1,\"b\":\"x\",\"n\":null}", 2 },
        { "[[],[],[]]", 3 },
        { "{\"rows\":[[1,2],[3,4]]}", 6 },
        { "{\"o\":{\"p\":{\"q\":[null,1]}}}", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        DataNode fits;
        JsonParser exact(fits);
        exact.SetNodeLimit(c.nodes);
        EXPECT_TRUE(exact.Parse(c.json));
        EXPECT_FALSE(exact.TooManyNodes());

        DataNode held;
        held.Child("kept").value = "1";
        JsonParser capped(held);
        capped.SetNodeLimit(c.nodes - 1);
        EXPECT_FALSE(capped.Parse(c.json));
        EXPECT_TRUE(capped.TooManyNodes());
        EXPECT_EQ(ShowChildren(held), "kept=1");
    }

    // "[],[],..." is the cheapest way to make nodes: it stops at the limit
    // instead of building millions of them; the limit is per parse.
    std::string flood = "[";
    for (int i = 0; i < 1000000; ++i)
        flood += "[],";
    flood += "]";
    DataNode root;
    JsonParser parser(root);
    parser.SetNodeLimit(1000);
    EXPECT_FALSE(parser.Parse(flood));
    EXPECT_TRUE(parser.TooManyNodes());
    EXPECT_TRUE(root.children.empty());
    EXPECT_TRUE(parser.Parse("{\"a\":1}"));
    EXPECT_FALSE(parser.TooManyNodes());
    EXPECT_EQ(ShowChildren(root), "a=1");
}

// The cap of a shape leaves room for rows of twice the cells it names and a
// slack around the list; twice the rows is refused whole, with a line that
// says why.
TEST(JsonParser, CappedParseReadsItsShapeWithHeadroomAndRefusesMore)
{
    constexpr size_t kRows = 500, kCells = 6;
    auto list = [](size_t rows) {
        std::string text = "{\"title\":\"t\",\"data\":[";
        for (size_t r = 0; r < rows; ++r) {
            text += r ? ",{" : "{";
            for (size_t c = 0; c < 2 * kCells; ++c)
                text += (c ? ",\"m" : "\"m") + std::to_string(c) + "\":" + std::to_string(r);
            text += "}";
        }
        return text + "]}";
    };
    DataNode read;
    EXPECT_TRUE(ParseCappedJson(list(kRows), read, JsonNodeCap(kRows, kCells)));
    EXPECT_EQ(read.children.size(), kRows + 1);

    DataNode held;
    held.Child("kept").value = "1";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ParseCappedJson(list(2 * kRows), held, JsonNodeCap(kRows, kCells)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ShowChildren(held), "kept=1");
    const std::string cap = std::to_string(JsonNodeCap(kRows, kCells));
    EXPECT_NE(said.find("more than " + cap + " nodes"), std::string::npos) << said;

    // Text that is not JSON fails as before, and says nothing of a cap.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ParseCappedJson("{\"a\":", held, JsonNodeCap(kRows, kCells)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Rows share their member names, but every node holds a counted share: one
// renamed leaves the others alone, and a copy outlives the tree it came from.
TEST(JsonParser, SharedMemberNamesAreCountedForEveryNode)
{
    DataNode root;
    ASSERT_TRUE(JsonParser(root).Parse(R"({"rows":[{"id":1,"p":"a"},{"id":2,"p":"b"},{"id":3,"p":"c"}],"id":"top"})"));
    ASSERT_EQ(root.children.size(), 4u);
    DataNode& first = root.children[0];
    EXPECT_TRUE(first.children[0].name.SharesWith(root.children[1].children[0].name));
    first.children[0].name.append("x");
    EXPECT_EQ(first.children[0].name, "idx");
    EXPECT_EQ(root.children[1].children[0].name, "id") << "a name held by many is not changed in place";
    EXPECT_EQ(root.children[3].name, "id");

    DataNode kept = root.children[2];
    root = DataNode();
    EXPECT_EQ(kept.name, "rows");
    ASSERT_EQ(kept.children.size(), 2u);
    EXPECT_EQ(kept.children[0].name, "id");
    EXPECT_EQ(kept.children[1].name, "p");
    EXPECT_EQ(kept.children[1].value, "c");
}

// A row's member is matched against the name the row before had at its place
// without reading the shared text: names that differ only in a byte past the
// eighth, in their length, in an escape or by being empty, one after the
// other at one place (the last right at the end of the text), each keep
// their own.
TEST(JsonParser, MembersAtOnePlaceKeepTheirOwnNames)
{
    const std::vector<std::pair<std::string, std::string>> names = {
        { "price", "price" }, { "pricf", "pricf" }, { "pric", "pric" }, { "prices12", "prices12" },
        { "prices13", "prices13" }, { "prices123", "prices123" }, { "prices124", "prices124" },
        { "prices124", "prices124" }, { "", "" }, { "p\\u00e9", "p\xC3\xA9" }, { "p\xC3\xA9", "p\xC3\xA9" },
        { "a\\nb", "a\nb" }, { "a\\tb", "a\tb" }, { "a", "a" },
    };
    std::string rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows += (i ? ",{\"" : "{\"") + names[i].first + "\":" + std::to_string(i) + "}";
    for (const std::string& text : { "{\"rows\":[" + rows + "]}", "[" + rows + "]" }) {
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse(text)) << text;
        ASSERT_EQ(root.children.size(), names.size()) << text;
        for (size_t i = 0; i < names.size(); ++i) {
            const DataNode& row = root.children[i];
            ASSERT_EQ(row.children.size(), 1u) << names[i].first;
            EXPECT_EQ(row.children[0].name, names[i].second) << names[i].first;
            EXPECT_EQ(row.children[0].value, std::to_string(i)) << names[i].first;
        }
    }
    // The last member name ends two bytes before the text does.
    DataNode root;
    ASSERT_TRUE(JsonParser(root).Parse(R"([{"ab":1},{"ac":2},{"ac":3},{"ab":4}])"));
    EXPECT_EQ(ShowChildren(root), "{ab=1},{ac=2},{ac=3},{ab=4}");
}

// A row's member is first taken as the name the row before had at its place
// when the text holds those bytes between quotation marks and a colon right
// after. Text that only looks like it (no colon, a longer name, a name the
// row before had read from an escape) reads as it would in the first row.
TEST(JsonParser, RowsOfOneShapeReadAsTheFirstRow)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { R"([{"a":1},{"a" :2},{"a":3}])", "{a=1},{a=2},{a=3}" },
        { R"([{"ab":1},{"abc":2},{"ab":3},{"a":4}])", "{ab=1},{abc=2},{ab=3},{a=4}" },
        { R"([{"abcdefgh":1},{"abcdefgh":2},{"abcdefghi":3},{"abcdefgh":4}])",
            "{abcdefgh=1},{abcdefgh=2},{abcdefghi=3},{abcdefgh=4}" },
        { R"([{"a\"b":1},{"a"b":2},{"c":3}])", R"({a"b=1},,=b":2},{c=3})" },
        { R"([{"a\"b":1},{"a\"b":2},{"c":3}])", R"({a"b=1},{a"b=2},{c=3})" },
        { R"([{"a":1},{"a",2},{"a"}])", "{a=1},,=2}," },
        { R"([{"k":1,"k":2},{"k":3,"j":4},{"k":5,"k":6}])", "{k=1,k=2},{k=3,j=4},{k=5,k=6}" },
        { R"([{"a":{"b":1}},{"a":{"b":2,"b":3}}])", "{a{b=1}},{a{b=2,b=3}}" },
    };
    for (const auto& [text, tree] : cases) {
        DataNode root;
        EXPECT_TRUE(JsonParser(root).Parse(text)) << text;
        EXPECT_EQ(ShowChildren(root), tree) << text;
    }
}

// Each row is read into a list made at the size of the row before, and an
// array member into its row's list beside the other members: rows that
// change shape and length from one to the next, with filler of every kind
// between their tokens, read as each row alone, in a reply as on their own.
TEST(JsonParser, RowsOfChangingShapesReadAsEachRowAlone)
{
    const auto numbered = [](const char* name, int count) {
        std::string out;
        for (int i = 1; i <= count; ++i)
            out += (i > 1 ? "," : "") + std::string(name) + "=" + std::to_string(i);
        return out;
    };
    const std::vector<std::pair<std::string, std::string>> rows = {
        { R"({"a":[1,2],"b":"x"})", "a=1,a=2,b=x" },
        { R"({"a":[1,2,3,4,5,6,7,8,9,10,11,12],"b":"y","c":{"d":[true,false]}})",
            numbered("a", 12) + ",b=y,c{d=true,d=false}" },
        { R"({"b":"z"})", "b=z" },
        { R"({"a":[],"b":null,"e":[[1],[2,3]],"f":"w"})", "e{=1},e{=2,=3},f=w" },
        { R"({"a":[{"x":1},{"x":2,"y":[3,4,5]}],"b":"v","a":[6]})", "a{x=1},a{x=2,y=3,y=4,y=5},b=v,a=6" },
        { R"({"n":[null,"null",nul,nulls,Null],"m":null,"k":nul})", "n,n=null,n=nul,n=nulls,n=Null,k=nul" },
        { R"({"t":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],"u":"\n"})", numbered("t", 20) + ",u=\n" },
        { "{\"p\" :\r\n[ 1 ,\t2 ],\r\n\t\"q\":\r\"r\",,\"s\": \"\xE5\x8F\xB0\" }", "p=1,p=2,q=r,s=\xE5\x8F\xB0" },
    };
    std::string all;
    std::string expected;
    for (const auto& [row, picture] : rows) {
        DataNode alone;
        EXPECT_TRUE(JsonParser(alone).Parse(row)) << row;
        EXPECT_EQ(ShowChildren(alone), picture) << row;
        all += (all.empty() ? "" : ",") + row;
        expected += (expected.empty() ? "rows{" : ",rows{") + picture + "}";
    }
    DataNode root;
    ASSERT_TRUE(JsonParser(root).Parse("{\"rows\":[" + all + "]}"));
    EXPECT_EQ(ShowChildren(root), expected);
}

// Freeing a tree counts its names a text at a time in a small table; rows
// with more member names than the table holds must still drop each share
// exactly once (the sanitizer tells a text freed early or never).
TEST(JsonParser, RowsWithManyMemberNamesFreeEveryShareOnce)
{
    std::string row;
    for (int i = 0; i < 600; ++i)
        row += (i ? ",\"m" : "{\"m") + std::to_string(i) + "\":" + std::to_string(i);
    row += "}";
    DataNode kept;
    {
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse("{\"rows\":[" + row + "," + row + "," + row + "]}"));
        ASSERT_EQ(root.children.size(), 3u);
        kept = root.children[1];
        root.children[2].children.clear();
    }
    ASSERT_EQ(kept.children.size(), 600u);
    for (int i : { 0, 255, 256, 599 }) {
        EXPECT_EQ(kept.children[static_cast<size_t>(i)].name, "m" + std::to_string(i));
        EXPECT_EQ(kept.children[static_cast<size_t>(i)].value, std::to_string(i));
    }
}

// A reply's child lists are cut from shared slabs: whatever part of the tree
// is kept, copied, moved into another tree, changed or freed on another
// thread, in any order, must stay whole after the rest is gone.
TEST(JsonParser, PartsOfAReplyOutliveItAnywhere)
{
    std::string rows;
    for (int i = 0; i < 3000; ++i) // many slabs' worth
        rows += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"tags\":[\"a\",\"b\"],\"x\":{\"n\":\"" + std::to_string(i)
            + "\"}}";
    const std::string json = "{\"rows\":[" + rows + "]}";
    auto whole = [](const DataNode& row, int i) {
        return row.name == "rows" && row.children.size() == 4 && row.children[0].value == std::to_string(i)
            && row.children[3].children.size() == 1 && row.children[3].children[0].value == std::to_string(i);
    };

    DataNode other;
    DataNode copied;
    DataNode moved;
    DataNode changed;
    std::thread elsewhere;
    {
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse(json));
        ASSERT_EQ(root.children.size(), 3000u);
        EXPECT_FALSE(root.children.FromArena()) << "too long for a slab";
        EXPECT_TRUE(root.children[7].children.FromArena());
        copied = root.children[10];
        moved = std::move(root.children[20]);
        other.children.push_back(std::move(root.children[30]));
        changed = std::move(root.children[2999]);
        // Grown, erased and appended to outside the parse: its block is
        // replaced, the old one given back to its slab.
        changed.Child("extra").value = "e";
        changed.children.erase(changed.children.begin() + 1);
        changed.children[2].children.push_back(changed.children[0]);
        EXPECT_FALSE(changed.children.FromArena());
        // A second reply into the same tree, and a part of it moved into the first.
        DataNode second;
        ASSERT_TRUE(JsonParser(second).Parse(json));
        root.children[40] = std::move(second.children[41]);
        other.children.push_back(std::move(second.children[42]));
        DataNode far = std::move(second.children[2000]);
        elsewhere = std::thread([far = std::move(far)]() mutable {
            EXPECT_EQ(far.children[0].value, "2000");
            far = DataNode(); // its blocks go back from this thread
        });
        second = DataNode();
        EXPECT_TRUE(whole(root.children[40], 41));
        other.children.push_back(root.children[40]);
    }
    elsewhere.join();
    EXPECT_TRUE(whole(copied, 10));
    EXPECT_TRUE(whole(moved, 20));
    ASSERT_EQ(other.children.size(), 3u);
    EXPECT_TRUE(whole(other.children[0], 30));
    EXPECT_TRUE(whole(other.children[1], 42));
    EXPECT_TRUE(whole(other.children[2], 41));
    ASSERT_EQ(changed.children.size(), 4u);
    EXPECT_EQ(changed.children[0].value, "2999");
    EXPECT_EQ(changed.children[1].value, "b");
    EXPECT_EQ(Show(changed.children[2]), "x{n=2999,id=2999}");
    EXPECT_EQ(changed.children[3].value, "e");
}

// Lists made while an arena is open come from it, nested arenas included,
// and stay valid after it closes.
TEST(NodeArena, ListsMadeWhileOpenOutliveIt)
{
    DataNode kept;
    {
        NodeArena outer;
        kept.Child("a").value = "1";
        {
            NodeArena inner;
            kept.children[0].Child("b").value = "2";
            EXPECT_TRUE(kept.children[0].children.FromArena());
        }
        kept.Child("c").value = "3";
        EXPECT_TRUE(kept.children.FromArena());
        std::vector<DataNode> big(1);
        big[0].children.resize(2000); // too large for a slab
        EXPECT_FALSE(big[0].children.FromArena());
    }
    EXPECT_EQ(Show(kept), "{a=1{b=2},c=3}");
    DataNode after;
    after.Child("d");
    EXPECT_FALSE(after.children.FromArena());
}

// A long array is kept in a list close to its length (memory is a multiple
// of the reply, so spare room counts), whether it is the whole text or has
// more text after it that the reader cannot see ahead.
TEST(JsonParser, LongArraysAreHeldCloseToTheirLength)
{
    const size_t count = 17000; // doubling would leave it nearly half spare
    std::string rows;
    for (size_t i = 0; i < count; ++i)
        rows += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"p\":\"x\"}";
    struct Case {
        const char* what;
        std::string json;
        size_t (*elements)(const DataNode&);
        double spare;
    } cases[] = {
        { "whole text", "[" + rows + "]", [](const DataNode& n) { return n.children.size(); }, 1.2 },
        { "text after it", "{\"rows\":[" + rows + "],\"tail\":\"" + std::string(count * 40, 'z') + "\"}",
            [](const DataNode& n) { return n.children.size() - 1; }, 2.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataNode root;
        ASSERT_TRUE(JsonParser(root).Parse(c.json));
        ASSERT_EQ(c.elements(root), count);
        EXPECT_LE(double(root.children.capacity()), double(root.children.size()) * c.spare);
        EXPECT_EQ(root.children[count - 1].Child("id").value, std::to_string(count - 1));
        // Every row where the text has it, with its own members: the list
        // is grown and moved on the way.
        size_t misplaced = 0;
        for (size_t i = 0; i < count; ++i) {
            DataNode& row = root.children[i];
            const DataNode* id = row.FindChild("id");
            const DataNode* p = row.FindChild("p");
            if (row.children.size() != 2 || !id || id->value != std::to_string(i) || !p || p->value != "x")
                ++misplaced;
        }
        EXPECT_EQ(misplaced, 0u);
    }
}

TEST(JsonUnescape, EscapesAndSurrogateRuns)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80" },
        { R"(\uDC00\u0041)", R"(\uDC00\u0041)" },
        { R"(\uD83Dx)", "\xED\xA0\xBD" "x" },
        { R"(a\u0000b)", "ab" },
        { R"(\u4e2d\u6587)", "\xE4\xB8\xAD\xE6\x96\x87" },
        { R"(a\u00E9\u4E2D\n)", "a\xC3\xA9\xE4\xB8\xAD\n" },
        // A run is read as one: a unit that needs decoding takes the others along.
        { R"(\u4e2d\u0041)", "\xE4\xB8\xAD" "A" },
        { R"(\u4e2d\u12zz)", "\xE4\xB8\xAD\x12" },
        { R"(\u4e2d\uDE00)", R"(\u4e2d\uDE00)" },
        { R"(\u12zz)", "\x12" }, // the four characters are read as %x reads them
        { R"(\uzzzz)", R"(\uzzzz)" },
        { R"(\u00)", R"(\u00)" },
        { R"(\"\\\/\b\f\n\r\t)", "\"\\/\b\f\n\r\t" },
        { R"(\\n)", R"(\n)" },
        { R"(\x\q)", R"(\x\q)" },
        { R"(end\)", R"(end\)" },
        { "plain", "plain" },
    };
    // A short text is read in one pass unless a \u in it needs decoding;
    // behind a long prefix the same text goes the general way: both read
    // alike.
    const std::string prefix(70, 'p');
    for (const Case& c : cases) {
        EXPECT_EQ(JsonUnescape(c.in), c.out) << c.in;
        EXPECT_EQ(JsonUnescape(prefix + c.in), prefix + c.out) << c.in;
    }
}

DataNode Leaf(const char* name, const char* value, const char* comment = "")
{
    DataNode node;
    node.name = name;
    node.value = value;
    node.comment = comment;
    return node;
}

std::string Written(const DataNode& node)
{
    std::ostringstream out;
    JsonWrite(node, out, 0);
    return out.str();
}

TEST(JsonWriter, ScalarsQuotedAndArraysMarked)
{
    DataNode root;
    root.children = { Leaf("a", "x"), Leaf("b", "12") };
    EXPECT_EQ(Written(root), R"({"a":"x","b":"12"})");

    root.children = { Leaf("item", "1"), Leaf("item", "2") };
    EXPECT_EQ(Written(root), R"({"item":["1","2"]})");

    root.children = { Leaf("empty", "", "array"), Leaf("one", "v", "array") };
    EXPECT_EQ(Written(root), R"({"empty":[],"one":["v"]})");

    root.children = { Leaf("q", "say \"hi\"/\n") };
    EXPECT_EQ(Written(root), R"({"q":"say \"hi\"\/\n"})");

    DataNode named = Leaf("n", "v");
    EXPECT_EQ(Written(named), R"({"n":"v"})");
}

TEST(JsonWriter, GroupsAreWrittenAtTheirFirstMember)
{
    DataNode row;
    row.name = "row";
    row.children = { Leaf("id", "1") };
    DataNode row2 = row;
    row2.children[0].value = "2";
    DataNode root;
    root.children = { row, Leaf("mid", "m"), row2 };
    EXPECT_EQ(Written(root), R"({"row":[{"id":"1"},{"id":"2"}],"mid":"m"})");

    // A one-element array of objects keeps its object.
    DataNode marked = row;
    marked.comment = "array";
    root.children = { marked };
    EXPECT_EQ(Written(root), R"({"row":[{"id":"1"}]})");

    DataNode nested;
    nested.name = "o";
    nested.children = { Leaf("k", "v") };
    root.children = { nested };
    EXPECT_EQ(Written(root), R"({"o":{"k":"v"}})");
}

TEST(JsonWriter, ReadBackGivesTheSameTree)
{
    const char* replies[] = {
        R"({"code":"0","data":[{"id":"1","v":["a","b"]},{"id":"2","v":["c","d"]}],"meta":{"n":"2"}})",
        R"({"m":[["1","2"],["3","4"]]})",
        R"({"s":"\u4e2d \"q\" \\ \/"})",
    };
    for (const char* reply : replies) {
        DataNode tree;
        ASSERT_TRUE(JsonParser(tree).Parse(reply)) << reply;
        std::string written = Written(tree);
        DataNode back;
        ASSERT_TRUE(JsonParser(back).Parse(written)) << written;
        EXPECT_EQ(Show(back), Show(tree)) << written;
    }
}

TEST(JsonWriter, PrettyPrintUsesCrLfAndIndentation)
{
    DataNode root;
    root.children = { Leaf("a", "1"), Leaf("b", "2") };
    SetJsonPrettyPrint(true);
    std::string pretty = Written(root);
    SetJsonPrettyPrint(false);
    EXPECT_EQ(pretty, "{\r\n  \"a\":\"1\",\r\n  \"b\":\"2\"\r\n}");
}

TEST(JsonFile, SaveAndLoad)
{
    TempDir dir;
    DataNode root;
    root.children = { Leaf("a", "\xE5\x8F\xB0"), Leaf("l", "1"), Leaf("l", "2") };
    ASSERT_TRUE(root.SaveJson(dir / "x.json", true));
    EXPECT_EQ(TempDir::Read(dir / "x.json"), "\xEF\xBB\xBF{\"a\":\"\xE5\x8F\xB0\",\"l\":[\"1\",\"2\"]}");

    DataNode back;
    JsonParser parser(back);
    EXPECT_TRUE(back.LoadJson(parser, dir / "x.json"));
    EXPECT_EQ(ShowChildren(back), "a=\xE5\x8F\xB0,l=1,l=2");

    DataNode none;
    JsonParser other(none);
    EXPECT_FALSE(none.LoadJson(other, dir / "missing.json"));
    EXPECT_TRUE(none.LoadJson(other, dir.Write("bad.json", "not json"))) << "only the read is reported";
    EXPECT_TRUE(none.children.empty());
}

} // namespace
