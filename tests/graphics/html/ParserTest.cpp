/*
 * Feeds small pieces of markup to the parser and checks the items, styles and document fields that
 * come out. Parsing appends to state the document keeps: laid-out lines, the stack of open styles,
 * the current link and the body colours. Tests that need a clean start therefore use a fresh
 * HTMLDocument, while those about carried-over state parse twice into the fixture's document with
 * ClearLines or ClearStyleStack in between. Widths and heights rest on the test font, so a literal
 * such as 21 is three characters of 7 pixels.
 */
#include "HtmlFixture.h"

#include "graphics/html/HStatus.h"

struct HtmlParser : HtmlFixture { };

TEST_F(HtmlParser, NewDocumentIsEmpty)
{
    EXPECT_TRUE(doc.Lines.empty());
    EXPECT_TRUE(doc.GetItems().empty());
    // Registering or dropping a tag handler changes this count, so the number has to move with the
    // handler table.
    EXPECT_EQ(doc.Handlers.size(), 19u);
    EXPECT_EQ(doc.Width, 800);
    EXPECT_EQ(doc.BackgroundColor, 0x00FFFFFFu);
}

// Size forms differ: 22 is taken as given, 3 gives 12, a signed value is added to the default 12
// (+2 gives 14, -2 gives 10), and 12px becomes 9, three quarters of the number. Blanks around '='
// lose the value, so "color = red" leaves the colour at 0. Colours hold red in the low byte, which
// makes red 0x0000FF.
TEST_F(HtmlParser, FontTagSizesAndColours)
{
    const struct {
        const char* markup;
        int32_t size;
        uint32_t color;
    } cases[] = {
        { "<font size=22>x</font>", 22, 0 },           { "<font size=3>x</font>", 12, 0 },
        { "<font size=+2>x</font>", 14, 0 },           { "<font size=\"+2\">x</font>", 14, 0 },
        { "<font size=-2>x</font>", 10, 0 },           { "<font size=12px>x</font>", 9, 0 },
        { "<font color = red>x</font>", 12, 0 },       { "<font color=red>x</font>", 12, 0x0000FF },
        { "<FONT COLOR=\"#00ff00\">x</FONT>", 12, 0x00FF00 },
    };
    for (const auto& c : cases) {
        HTMLDocument d;
        d.Parse(c.markup, 0);
        auto items = d.GetItems();
        ASSERT_EQ(items.size(), 1u) << c.markup;
        EXPECT_EQ(items[0]->Size, c.size) << c.markup;
        EXPECT_EQ(items[0]->Color, c.color) << c.markup;
        // The end tag must pop what its start tag pushed; an entry left here would style later
        // text.
        EXPECT_TRUE(d.StyleStack.empty()) << c.markup;
    }
}

TEST_F(HtmlParser, LineBreaksAndStrayEndTags)
{
    // "<br/>" without a blank is not taken as a break, so a and b share a line, whereas "<br />"
    // and "<br>" each start a new one.
    Parse("a<br/>b<br />c<br>d");
    EXPECT_EQ(Runs(), "ab|c|d");

    // The end tag closes bold although italic was opened later, and italic stays in force for the
    // y.
    HTMLDocument d1;
    d1.Parse("<b><i>x</b>y", 0);
    auto items = d1.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->Bold && items[0]->Italic);
    EXPECT_TRUE(items[1]->Italic);
    EXPECT_FALSE(items[1]->Bold);

    // An end tag with no matching start leaves the style alone, so x and y keep equal styles and
    // merge.
    HTMLDocument d2;
    d2.Parse("<b>x</i>y</br></img>", 0);
    items = d2.GetItems();
    ASSERT_EQ(items.size(), 1u); // one merged bold run
    EXPECT_EQ(items[0]->Text, "xy");
    EXPECT_TRUE(items[0]->Bold);
}

TEST_F(HtmlParser, MalformedMarkupDegrades)
{
    const struct {
        const char* markup;
        const char* text;
    } cases[] = {
        { "a <<b>x", "a <x" },          // a '<' starting no complete tag shows
        { "1 < 2", "1 " },             // an unterminated tag at the end is processed (and ignored)
        { "<div>x</div>", "x" },        // unknown elements: content shows
        { "<!-- c -->x", "x" },
        { "<a href=\"x>y\">z</a>", "z" }, // '>' inside quotes belongs to the tag
        { "<>x", "<>x" },               // an empty tag is text
        { "<b", "" },
    };
    for (const auto& c : cases) {
        HTMLDocument d;
        d.Parse(c.markup, 0);
        const auto text = d.CollectText();
        // Markup that yields no text may give an empty vector, where reading text[0] would be
        // undefined, hence the check first.
        EXPECT_EQ(text.empty() ? std::string() : text[0], c.text) << c.markup;
    }
}

TEST_F(HtmlParser, UnorderedAndOrderedListMarkers)
{
    Parse("<ul><li>a</li><li>b</li></ul>");
    // The first line became the blank line of the list; the last one closes it.
    EXPECT_EQ(Runs(), "|  * a|  * b|");
    EXPECT_TRUE(doc.Lines.front()->Closed);
    EXPECT_TRUE(doc.Lines.back()->Closed);
    EXPECT_TRUE(doc.Lines.back()->Items.empty());
    EXPECT_EQ(doc.CurrentList, nullptr);

    // Items here have no end tags: the next item or the end of the list finishes them. The second
    // list counts from one again, in roman numerals.
    HTMLDocument ordered;
    ordered.Parse("<ol><li>a<li>b</ol><ol style=\"list-style-type:lower-roman\"><li>c<li>d</ol>", 0);
    const auto text = ordered.CollectText();
    std::string joined;
    for (const auto& t : text)
        joined += t + "|";
    EXPECT_NE(joined.find("  1.a"), std::string::npos) << joined;
    EXPECT_NE(joined.find("  2.b"), std::string::npos) << joined;
    EXPECT_NE(joined.find("  i.c"), std::string::npos) << joined;
    EXPECT_NE(joined.find("  ii.d"), std::string::npos) << joined;

    // After a nested list ends, an item before any further text has no marker.
    HTMLDocument nested;
    nested.Parse("<ol><li>a<ul><li>b</ul><li>c</ol>", 0);
    std::string all;
    for (const auto& t : nested.CollectText())
        all += t + "|";
    EXPECT_EQ(all.find("2."), std::string::npos) << all;
    EXPECT_NE(all.find("c"), std::string::npos);

    // A list item outside any list adds nothing.
    HTMLDocument loose;
    loose.Parse("<li>x", 0);
    EXPECT_EQ(loose.CollectText(), std::vector<std::string> { "x" });
}

TEST_F(HtmlParser, HeadTitleAndBody)
{
    Parse("<html><head><title>Quotes</title>hidden</head>still hidden<body bgcolor=#102030 text=red "
          "link=green>shown</body></html>");
    EXPECT_EQ(doc.Title, "Quotes");
    EXPECT_EQ(doc.CollectText(), std::vector<std::string> { "shown" });
    // The markup writes red first, but red is stored in the low byte: #102030 becomes 0x302010.
    EXPECT_EQ(doc.BackgroundColor, 0x302010u);
    EXPECT_EQ(doc.LinkColor, 0x00FF00u);
    // The text colour reaches the next parse, not the text it encloses.
    EXPECT_EQ(doc.TextColor, 0x0000FFu);
    EXPECT_EQ(TextItems()[0]->Color, 0u);
    doc.ClearStyleStack();
    doc.ClearLines();
    doc.Parse("next", 0);
    EXPECT_EQ(TextItems()[0]->Color, 0x0000FFu);
}

TEST_F(HtmlParser, OpenElementsSurviveClearLines)
{
    Parse("<b><a href=\"2330\">x");
    // Dropping the lines leaves the unclosed b and a open, so the next text is still bold and
    // linked; ClearStyleStack is what ends the link.
    doc.ClearLines();
    EXPECT_TRUE(doc.GetItems().empty());
    doc.Parse("y", 0);
    auto items = TextItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->Bold);
    EXPECT_EQ(items[0]->Link, "2330");
    doc.ClearStyleStack();
    EXPECT_TRUE(doc.CurrentLink.empty());
}

TEST_F(HtmlParser, MaximumLinesStopsAtTheSecondLine)
{
    // 10 bytes of 7 pixels fit a 70 pixel line; "k" starts line 2.
    Parse("abcdefghijklmnop", 70, 1);
    EXPECT_EQ(Runs(), "abcdefghij|k");
}

TEST_F(HtmlParser, FormItems)
{
    Parse("<input type=text name=q value=abc size=3><input type=checkbox name=b>"
          "<input type=hidden name=h value=1><input type=submit name=go value=ok>"
          "<textarea name=t cols=2 rows=1>hi there</textarea>");
    std::vector<HTMLItem*> form;
    // The text area also leaves text runs among the items, so they are filtered out to keep the
    // form indexes steady.
    for (HTMLItem* item : doc.GetItems())
        if (item->Kind != HTML_ITEM_TEXT)
            form.push_back(item);
    ASSERT_EQ(form.size(), 5u);
    EXPECT_EQ(form[0]->Kind, HTML_ITEM_EDIT);
    EXPECT_EQ(form[0]->Text, "q=abc");
    EXPECT_EQ(form[0]->Width, 21); // 3 x the W width
    EXPECT_EQ(form[0]->Height, 20); // W height + 8
    EXPECT_EQ(form[1]->Kind, HTML_ITEM_CHECKBOX);
    EXPECT_EQ(form[1]->Width, 24);
    EXPECT_EQ(form[1]->Height, 20);
    EXPECT_EQ(form[2]->Kind, HTML_ITEM_HIDDEN);
    EXPECT_EQ(form[2]->Width, 0);
    EXPECT_EQ(form[3]->Kind, HTML_ITEM_SUBMIT);
    // The width is measured over name and value together: 5 bytes x 7 = 35.
    EXPECT_EQ(form[3]->Width, 35); // "go=ok"
    EXPECT_EQ(form[3]->Height, 20);
    EXPECT_EQ(form[4]->Kind, HTML_ITEM_TEXTAREA);
    EXPECT_EQ(form[4]->Text, "t=hi there");
    // Two columns x 7 = 14 wide, and one row x 12 = 12 high, without the 8 extra pixels the text
    // field gets.
    EXPECT_EQ(form[4]->Width, 14);
    EXPECT_EQ(form[4]->Height, 12);
    // The text area's runs are kept at size 0: never measured or seen.
    for (HTMLItem* item : TextItems())
        EXPECT_EQ(item->Size, 0);
}

TEST_F(HtmlParser, HeadingsParagraphsAndSpans)
{
    Parse("<h1>T</h1><p align=right>r</p><p style=\"text-align:center\">c</p>"
          "<span style=\"font-size:16pt;color:#0000ff;font-style:italic;text-decoration:underline\">s</span>");
    auto items = TextItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->Size, 24);
    EXPECT_TRUE(items[0]->Bold);
    EXPECT_EQ(items[3]->Size, 16);
    EXPECT_EQ(items[3]->Color, 0xFF0000u);
    EXPECT_TRUE(items[3]->Italic && items[3]->Underline);
    // The right line ends at the document's width, the centred one sits mid-way.
    EXPECT_EQ(items[1]->X + items[1]->Width, 800);
    // Integer division: 793 / 2 gives 396.
    EXPECT_EQ(items[2]->X, (800 - 7) / 2);
}
