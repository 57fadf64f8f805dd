/*
 * Pins down the small text rules behind the HTML view: colours, font sizes, attributes, style
 * values, tag names, list markers and entities. Apart from the entities, these are plain functions
 * driven by tables of input and expected result, so a new rule is a new row. The entity tests go
 * through a parsed document instead and check that escaped text survives the parser.
 */
#include "HtmlFixture.h"
#include "graphics/html/HTMLGrammar.h"

#include <gtest/gtest.h>

TEST(HtmlGrammar, Colours)
{
    // The digits are read as one number whose red and blue bytes are then swapped: #abc is
    // 0x000ABC, so green is 0A and blue BC. With eight digits the top byte stays in place. -1
    // means no colour, which #ffffffff yields too. Names must be in lower case.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        { "#ff0000", 0x0000FF },   { "#00ff00", 0x00FF00 },   { "#0000FF", 0xFF0000 },
        { "#abc", 0xBC0A00 },      { "#12345678", 0x12785634 }, { "#ffffffff", -1 },
        { "#zz", -1 },             { "#f", -1 },              { "", -1 },
        { "Red", -1 },             { "black", 0x000000 },     { "white", 0xFFFFFF },
        { "red", 0x0000FF },       { "green", 0x00FF00 },     { "blue", 0xFF0000 },
        { "yellow", 0x00FFFF },    { "pink", 0xFF00FF },      { "gray", 0x808080 },
        { "purple", 0x800040 },    { "cyan", 0xFFFF00 },      { "orange", 0x0080FF },
        { "grey", -1 },            { "#-1", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLParseColor(c.text), c.expected) << c.text;
}

TEST(HtmlGrammar, FontSizes)
{
    // Bare 1 to 6 go through a size table; 7 and above, or a value with a unit, count as numbers.
    // Pixels become points at three quarters, rounded down: 3px is 2.25 and gives 2. Too large a
    // number stops at the 32-bit maximum.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        { "22", 22 }, { "1", 8 },     { "2", 10 },     { "3", 12 },    { "4", 16 },   { "5", 20 },
        { "6", 24 },  { "7", 7 },     { "12px", 9 },   { "3px", 2 },   { "3pt", 3 },  { "12 pt", 12 },
        { "x", 0 },   { "", 0 },      { "0", 0 },      { "-2", -2 },   { " 4", 16 },  { "99999999999", 2147483647 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLParseFontSize(c.text), c.expected) << c.text;
}

TEST(HtmlGrammar, Attributes)
{
    // The name must stand on its own outside double quotes, and its case is ignored. An unquoted
    // value runs to the next blank, so the slash in a.png/ belongs to it.
    const struct {
        const char* tag;
        const char* name;
        const char* expected;
    } cases[] = {
        { "font color=red", "color", "red" },
        { "font color = red", "color", "" }, // blanks around '=' hide it
        { "body bgcolor=#fff", "color", "" }, // not inside a longer name
        { "body bgcolor=#fff color=red", "color", "red" },
        { "FONT COLOR=\"Red Blue\" size=3", "color", "Red Blue" },
        { "a href=\"never closed", "href", "never closed" },
        { "img src=a.png/", "src", "a.png/" },
        { "img src='a b.png'", "src", "'a" }, // single quotes mean nothing
        { "p\talign=right", "align", "right" },
        { "a title=\"X=HREF=1\" href=y", "href", "y" },
        { "font color=", "color", "" },
        { "font", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLGetAttribute(c.tag, c.name), c.expected) << c.tag << " / " << c.name;
}

TEST(HtmlGrammar, StyleValues)
{
    // The name has to match a whole property. Blanks after the colon are skipped, those before the
    // semicolon stay, and the value keeps its case.
    const struct {
        const char* style;
        const char* name;
        const char* expected;
    } cases[] = {
        { "color:red;background-color:blue", "background-color", "blue" },
        { "background-color:blue;color:red", "color", "red" },
        { "border_color:red", "color", "" },
        { "font-size:  12px ;x:y", "font-size", "12px " },
        { "Font-Size:12px", "font-size", "12px" },
        { "list-style-type:upper-roman", "list-style-type", "upper-roman" },
        { "text-align:Center", "text-align", "Center" },
        { "color", "color", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLGetStyleValue(c.style, c.name), c.expected) << c.style << " / " << c.name;
}

TEST(HtmlGrammar, TagNames)
{
    // A space ends the name, but a slash or a tab does not, so br/ is a different name. Blanks
    // after a closing slash are skipped.
    const struct {
        const char* tag;
        const char* name;
        bool is;
        bool end;
    } cases[] = {
        { "br", "br", true, false },     { "BR", "br", true, false },   { "br/", "br", false, false },
        { "br /", "br", true, false },   { "/b", "b", true, true },     { "/ \n b", "b", true, true },
        { "", "br", false, false },      { "br\tx", "br", false, false }, { "brx", "br", false, false },
        { "p align=right", "p", true, false }, { "/", "", true, true },
    };
    for (const auto& c : cases) {
        // Starting from the opposite value proves that the call writes end itself; for an empty
        // tag that is left unchecked.
        bool end = !c.end;
        EXPECT_EQ(HTMLTagIs(c.tag, c.name, end), c.is) << c.tag;
        if (c.tag[0] != '\0') {
            EXPECT_EQ(end, c.end) << c.tag;
        }
    }
}

TEST(HtmlGrammar, ListMarkers)
{
    // Rows with a known type pass the flag whose fallback, 0 for ordered and 3 for unordered,
    // differs from the expected value, so falling back would fail them. The match is exact: Disc
    // and a trailing blank do fall back.
    const struct {
        const char* type;
        bool ordered;
        int32_t expected;
    } types[] = {
        { "decimal", false, 0 },    { "decimal-leading-zero", false, 0 }, { "none", true, 1 },
        { "disc", true, 2 },        { "circle", true, 3 },                { "square", true, 4 },
        { "upper-roman", false, 5 }, { "lower-roman", false, 6 },         { "upper-alpha", false, 7 },
        { "lower-alpha", false, 8 }, { "lower-latin", false, 8 },         { "", true, 0 },
        { "", false, 3 },           { "Disc", false, 3 },                 { "disc ", true, 0 },
    };
    for (const auto& c : types)
        EXPECT_EQ(HTMLListMarkerType(c.type, c.ordered), c.expected) << c.type;

    // Roman numerals reach from 1 to 100: 49 is XL plus IX, while 0 and 101 give no marker.
    const struct {
        int32_t type;
        int32_t counter;
        const char* expected;
    } markers[] = {
        { 0, 3, "3." },  { 0, 12, "12." }, { 1, 1, "" },     { 2, 1, ". " },    { 3, 5, "* " },
        { 4, 1, "- " },  { 5, 4, "IV." },  { 5, 49, "XLIX." }, { 5, 100, "C." }, { 5, 101, "" },
        { 5, 0, "" },    { 6, 9, "ix." },  { 7, 1, "A." },   { 7, 26, "Z." },   { 8, 2, "b." },
    };
    for (const auto& c : markers)
        EXPECT_EQ(HTMLListMarker(c.type, c.counter), c.expected) << c.type << " " << c.counter;
}

struct HtmlEntities : HtmlFixture { };

TEST_F(HtmlEntities, NamedEntitiesAndWhatVanishes)
{
    // Unknown or upper-case entities vanish, as does a lone ampersand. The semicolon may be
    // missing at the end of the text or before a character such as the hyphen.
    const struct {
        const char* markup;
        const char* text;
    } cases[] = {
        { "a &amp; b", "a & b" },  { "a & b", "a  b" },     { "&#65;", "" },      { "x&lt", "x<" },
        { "&gt;&quot;", ">\"" },    { "&nbsp;x", " x" },     { "&AMP;", "" },      { "&amp", "&" },
        { "&ampx", "" },          { "&lt-", "<-" },        { "a\tb\r\nc", "abc" }, { "a  b", "a  b" },
    };
    for (const auto& c : cases) {
        HTMLDocument doc;
        doc.Parse(c.markup, 0);
        const auto text = doc.CollectText();
        EXPECT_EQ(text.empty() ? std::string() : text[0], c.text) << c.markup;
    }
}

TEST_F(HtmlEntities, EscapedServerTextComesBackUnchanged)
{
    const std::string server = "<b>Tom & \"Jerry\"</b> > 3 &amp; <a href=x>";
    HTMLDocument doc;
    doc.Parse("<font color=red>" + HtmlEscape(server) + "</font>", 0);
    ASSERT_EQ(doc.CollectText().size(), 1u);
    EXPECT_EQ(doc.CollectText()[0], server);
    for (HTMLItem* item : doc.GetItems()) {
        EXPECT_FALSE(item->Bold);
        EXPECT_TRUE(item->Link.empty());
    }
    // These characters become blanks because the parser drops them, which would run the words
    // together.
    EXPECT_EQ(HtmlEscape("a\nb\tc\rd"), "a b c d");

    // In an attribute value only the quote could break out.
    const std::string href = "2330?x=1&y=<2>\" onclick=1";
    HTMLDocument linked;
    linked.Parse("<a href=\"" + HtmlEscapeAttribute(href) + "\">go</a>", 0);
    const auto items = linked.GetItems();
    ASSERT_FALSE(items.empty());
    // The attribute value is not decoded on the way back, so the quote stays in its escaped form.
    EXPECT_EQ(items.back()->Link, "2330?x=1&y=<2>&quot; onclick=1");
}
