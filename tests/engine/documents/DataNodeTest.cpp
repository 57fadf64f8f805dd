/*
 * Checks the DataNode tree (child search, child list, comments, shared names) and the XML reader
 * and writer built on it. The node tests build small trees with MakeNode and compare them with
 * literal results or, for the child list, with a std::vector put through the same changes. Most
 * reader tests go through Parse, which also reports where reading stopped; the writer tests
 * compare the exact text, line ends included. No state passes from one test to another, but inside
 * a test the steps build on each other: the search cursor, a list's capacity and a node's
 * moved-out state all come from the lines before.
 */
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <sstream>
#include <vector>

namespace {

DataNode MakeNode(const char* name, const char* value = "")
{
    DataNode node;
    node.name = name;
    node.value = value;
    return node;
}

TEST(DataNode, FindAndNextWalkRepeatedNames)
{
    DataNode root;
    for (const char* n : { "a", "b", "a", "a" })
        root.children.push_back(MakeNode(n));

    EXPECT_EQ(root.FindChild("missing"), nullptr);
    EXPECT_EQ(root.FindCursor(), -1);
    // With no successful FindChild before it, NextChild has nothing to continue: it returns null
    // instead of starting at the first child.
    EXPECT_EQ(root.NextChild(), nullptr);
    EXPECT_EQ(root.FindCursor(), -1);

    // FindChild leaves the index of its match in the cursor, and NextChild goes on from there with
    // the same name. For a, b, a, a the matches are 0, 2 and 3; running out resets the cursor to
    // -1, so a new walk has to begin with FindChild.
    EXPECT_EQ(root.FindChild("a"), &root.children[0]);
    EXPECT_EQ(root.FindCursor(), 0);
    EXPECT_EQ(root.NextChild(), &root.children[2]);
    EXPECT_EQ(root.NextChild(), &root.children[3]);
    EXPECT_EQ(root.NextChild(), nullptr);
    EXPECT_EQ(root.FindCursor(), -1);

    EXPECT_EQ(root.FindChildByString(std::string("b")), &root.children[1]);
    EXPECT_EQ(root.NextChild(), nullptr);
    EXPECT_EQ(root.FindChild("A"), nullptr) << "names compare byte for byte";
}

TEST(DataNode, ChildFindsOrAppendsWithoutTouchingTheCursor)
{
    DataNode root;
    root.children.push_back(MakeNode("a", "1"));
    root.children.push_back(MakeNode("a", "2"));
    root.FindChild("a");
    // Moves the cursor to index 1 on purpose: Child("a") below returns the first match, index 0,
    // so a cursor changed by that lookup would show.
    root.NextChild();
    EXPECT_EQ(root.Child("a").value, "1");
    EXPECT_EQ(root.FindCursor(), 1);
    DataNode& added = root.ChildByString(std::string("z"));
    EXPECT_EQ(root.children.size(), 3u);
    // The returned reference is the element inside the list, not a copy, so writing through it
    // changes the tree.
    EXPECT_EQ(&added, &root.children.back());
    EXPECT_TRUE(added.value.empty() && added.children.empty());
    EXPECT_EQ(root.FindCursor(), 1);
}

// Children behave as a vector of nodes: insertion and erasure keep the
// order, copies are deep, moves leave the source empty.
TEST(DataNode, ChildListInsertsErasesAndCopiesDeeply)
{
    DataNode root;
    for (const char* n : { "a", "b", "c" })
        root.children.push_back(MakeNode(n, n));
    root.children.front().children.push_back(MakeNode("inner", "1"));
    std::vector<DataNode> extra = { MakeNode("x"), MakeNode("y") };
    // The list goes from a,b,c to a,x,y,b,c; erasing index 3 then takes out b, which leaves
    // a,x,y,c.
    root.children.insert(root.children.begin() + 1, extra.begin(), extra.end());
    root.children.erase(root.children.begin() + 3);
    std::string order;
    for (const DataNode& child : root.children)
        order += child.name.str();
    EXPECT_EQ(order, "axyc");

    DataNode copy = root;
    // Writes two levels down, since a copy that shared its grandchildren would still pass a check
    // of the top level alone.
    copy.children[0].children[0].value = "2";
    copy.children[0].name = "renamed";
    EXPECT_EQ(root.children[0].children[0].value, "1");
    EXPECT_EQ(root.children[0].name, "a");

    DataNode moved = std::move(copy);
    // The moved-from node is read deliberately: an empty child list after a move is part of what
    // DataNode promises here.
    EXPECT_TRUE(copy.children.empty());
    EXPECT_EQ(moved.children.size(), 4u);
    moved.children.resize(1);
    moved.children.pop_back();
    EXPECT_TRUE(moved.children.empty());
    moved.children = { MakeNode("p"), MakeNode("q") };
    EXPECT_EQ(moved.children.at(1).name, "q");
}

// A list with room keeps its capacity inside the block; every change of size
// must keep it, checked against a vector doing the same.
TEST(DataNode, ChildListKeepsContentsAndCapacityThroughChanges)
{
    DataNode root;
    std::vector<std::string> model;
    size_t capacity = 0;
    // The size is compared first so that the loop indexes only elements that both lists have. A
    // failed ASSERT returns from this lambda only, so the rounds after it still run.
    auto check = [&](const char* step) {
        ASSERT_EQ(root.children.size(), model.size()) << step;
        ASSERT_GE(root.children.capacity(), model.size()) << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(root.children[i].value, model[i]) << step << " at " << i;
    };
    // A fixed seed gives the same sequence of changes on every run, so a failing round can be
    // reproduced.
    uint32_t seed = 5;
    auto next = [&seed](uint32_t bound) {
        // The product wraps modulo 2^32, and the upper half is used because the low bits of such a
        // generator repeat after few steps. From seed 5 the first state is 1222621274, its upper
        // half 18655, and 18655 % 8 = 7, so round 0 shrinks an empty list. The bound must not be
        // zero.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string text = "v" + std::to_string(round);
        const size_t before = root.children.capacity();
        switch (next(8)) {
        case 0:
        case 1:
            root.children.emplace_back().value = text;
            model.push_back(text);
            // The model has already grown here, so this holds exactly when the new element fitted
            // into the room there was before.
            if (model.size() <= before) {
                EXPECT_EQ(root.children.capacity(), before) << "appending into room keeps the capacity";
            }
            check("append");
            break;
        case 2:
            if (!model.empty()) {
                root.children.pop_back();
                model.pop_back();
                EXPECT_EQ(root.children.capacity(), before);
            }
            check("pop");
            break;
        case 3: {
            // Gives 0 to size inclusive, so inserting at the very end is covered too. An empty
            // list gives a bound of 1 and position 0.
            const size_t at = next(static_cast<uint32_t>(model.size() + 1));
            std::vector<DataNode> two = { MakeNode("i", text.c_str()), MakeNode("j", text.c_str()) };
            root.children.insert(root.children.begin() + static_cast<std::ptrdiff_t>(at), two.begin(), two.end());
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), 2, text);
            check("insert");
            break;
        }
        case 4:
            // An empty list has no position to erase, and its size would be a bound of zero for
            // the remainder in next.
            if (!model.empty()) {
                const size_t at = next(static_cast<uint32_t>(model.size()));
                root.children.erase(root.children.begin() + static_cast<std::ptrdiff_t>(at));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                EXPECT_EQ(root.children.capacity(), before);
            }
            check("erase");
            break;
        case 5:
            capacity = model.size() + next(5);
            root.children.reserve(capacity);
            // Reserve grows to exactly the size asked for and does not shrink: with capacity 10
            // and 3 elements, asking for 5 leaves 10.
            EXPECT_EQ(root.children.capacity(), std::max(capacity, before));
            check("reserve");
            break;
        case 6: {
            // Ranges from 0 to size + 2, so a resize may empty the list, cut it, leave it or add
            // up to two default nodes, whose empty values match the model's empty strings.
            const size_t count = next(static_cast<uint32_t>(model.size() + 3));
            root.children.resize(count);
            model.resize(count);
            check("resize");
            break;
        }
        default:
            root.children.shrink_to_fit();
            EXPECT_EQ(root.children.capacity(), model.size());
            check("shrink");
            break;
        }
        // True in rounds 499, 999, 1499 and 1999. Clearing drops the elements but keeps the block,
        // so the rounds that follow start from an empty list with room.
        if (round % 500 == 499) {
            const size_t had = root.children.capacity();
            root.children.clear();
            model.clear();
            EXPECT_EQ(root.children.capacity(), had);
        }
    }
}

// The comment shares a word with the children, but belongs to the node:
// lists moved or swapped between nodes leave it, nodes moved or copied take it.
TEST(DataNode, CommentStaysWithItsNode)
{
    DataNode a = MakeNode("a");
    a.comment = "note";
    // A comment set before there are children must not make the list look occupied, and the first
    // child added must not displace the comment.
    EXPECT_TRUE(a.children.empty());
    a.children.push_back(MakeNode("x", "1"));
    a.children.push_back(MakeNode("y", "2"));
    EXPECT_EQ(a.comment, "note");
    EXPECT_EQ(a.children.size(), 2u);

    DataNode b = MakeNode("b");
    // Only the list is assigned, not the node, so the comment stays behind in a and b gains none.
    b.children = std::move(a.children);
    EXPECT_EQ(a.comment, "note");
    EXPECT_TRUE(a.children.empty());
    EXPECT_TRUE(b.comment.empty());
    EXPECT_EQ(b.children.size(), 2u);
    a.children.swap(b.children);
    EXPECT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.comment, "note");
    EXPECT_TRUE(b.comment.empty());

    DataNode copy = a;
    EXPECT_EQ(copy.comment, "note");
    EXPECT_EQ(copy.children[1].value, "2");
    // Assigning the whole node, unlike its list, replaces the comment as well.
    b = a;
    EXPECT_EQ(b.comment, "note");
    EXPECT_EQ(b.children.size(), 2u);
    b.comment.clear();
    EXPECT_TRUE(b.comment.empty());
    EXPECT_EQ(b.children.size(), 2u) << "clearing the comment keeps the children";
    EXPECT_EQ(a.comment, "note");

    DataNode moved = std::move(a);
    EXPECT_EQ(moved.comment, "note");
    EXPECT_EQ(moved.children.size(), 2u);
    EXPECT_TRUE(a.comment.empty());
    EXPECT_TRUE(a.children.empty());

    // A node replaced by one of its own children.
    moved.children[0].comment = "inner";
    moved.children[0].children.push_back(MakeNode("z", "3"));
    // The source lives in the list that this assignment replaces, so its contents must be taken
    // out before the old list is freed. The node becomes x with comment "inner" and the one child
    // z; the former sibling y is gone.
    moved = std::move(moved.children[0]);
    EXPECT_EQ(moved.name, "x");
    EXPECT_EQ(moved.comment, "inner");
    ASSERT_EQ(moved.children.size(), 1u);
    EXPECT_EQ(moved.children[0].value, "3");
    DataNode holder = MakeNode("h");
    holder.children.push_back(moved);
    // The same overlap with a copy: the source must be fully copied before the old children, which
    // contain it, are destroyed.
    holder = holder.children[0];
    EXPECT_EQ(holder.comment, "inner");
    EXPECT_EQ(holder.children.at(0).value, "3");
}

// Names shared by copies stay apart when one is renamed.
TEST(DataNode, SharedNamesChangeOnlyWhereWritten)
{
    DataNode a = MakeNode("row");
    DataNode b = a;
    // Copying a node shares the text of its name; the append below has to give b a text of its own
    // first, or a would read "rows" too.
    EXPECT_TRUE(a.name.SharesWith(b.name));
    b.name.append("s");
    EXPECT_EQ(a.name, "row");
    EXPECT_EQ(b.name, "rows");
    b.name.clear();
    EXPECT_TRUE(b.name.empty());
    EXPECT_EQ(std::string("<") + a.name + ">", "<row>");
}

TEST(XmlText, EscapeAndUnescape)
{
    // Only <, > and & are escaped; both kinds of quotation mark pass through.
    EXPECT_EQ(XmlEscape("x<y&z>\"'"), "x&lt;y&amp;z&gt;\"'");
    // Only &lt;, &gt; and &amp; are decoded; other entities and a lone & stay as written. In
    // "&&lt;gt;" the first & is kept, "&lt;" becomes <, and the "gt;" left over is plain text,
    // which gives "&<gt;".
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "1 &amp;lt; 2", "1 &lt; 2" }, // one unescape step only
        { "&lt;&gt;&amp;", "<>&" },
        { "&quot;&#65;&apos;", "&quot;&#65;&apos;" },
        { "&&lt;gt;", "&<gt;" },
        { "&amp;amp;", "&amp;" },
        { "no entities", "no entities" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;
}

// Reads from the start of the text and hands back the position on failure as well as on success,
// so callers can check that a failed parse did not advance.
bool Parse(const std::string& text, DataNode& node, size_t* end = nullptr)
{
    size_t position = 0;
    bool ok = node.ParseXml(text, position);
    if (end)
        *end = position;
    return ok;
}

TEST(XmlReader, DialectCases)
{
    // The text is a string_view because one case contains a zero byte, where a C string would end;
    // its length of 10 is therefore given explicitly. That parse succeeds with the value cut at
    // the zero byte. In the failing cases the fields hold what had been read by then, such as a
    // whole tag with its attribute as the name.
    struct Case {
        std::string_view text;
        bool ok;
        const char* name;
        const char* value;
        size_t childCount;
    } cases[] = {
        { "<?xml version='1.0'?>\r\n<Profile><A>1 &amp;lt; 2</A></Profile>", true, "Profile", "", 1 },
        { "<a><b/></a>", true, "a", "<b/>", 0 },
        { "<a>  raw\r\n text </a>", true, "a", "  raw\r\n text ", 0 },
        { "<a>x<!--c-->y</a>", true, "a", "x<!--c-->y", 0 },
        { std::string_view("<a>x\0y</a>", 10), true, "a", "x", 0 },
        { "<a></a>", true, "a", "", 0 },
        { "<a k=\"1\">x</a>", false, "a k=\"1\"", "", 0 },
        { "<a>x</b>", false, "a", "", 0 },
        { "<a>x", false, "a", "", 0 },
        { "<a><b>1</b><c>2</x></a>", false, "a", "", 1 },
        { "<a", false, "", "", 0 },
        { "<>", false, "", "", 0 },
        { "</a>", false, "", "", 0 },
        { "plain text", false, "", "", 0 },
        { "", false, "", "", 0 },
        { "<a><!-- open", false, "a", "", 0 },
    };
    for (const Case& c : cases) {
        DataNode node;
        std::string text(c.text);
        // Starts at a value other than 0, so the 0 expected after a failure must have come from
        // Parse.
        size_t end = 99;
        EXPECT_EQ(Parse(text, node, &end), c.ok) << text;
        EXPECT_EQ(node.name, c.name) << text;
        EXPECT_EQ(node.value, c.value) << text;
        EXPECT_EQ(node.children.size(), c.childCount) << text;
        if (!c.ok) {
            EXPECT_EQ(end, 0u) << "a failed parse stays where it began: " << text;
        }
    }
}

TEST(XmlReader, ProfileLeafIsUnescapedOnce)
{
    DataNode node;
    ASSERT_TRUE(Parse("<?xml version='1.0'?>\r\n<Profile>\r\n  <A>1 &amp;lt; 2</A>\r\n</Profile>\r\n", node));
    ASSERT_EQ(node.children.size(), 1u);
    EXPECT_EQ(node.children[0].name, "A");
    EXPECT_EQ(node.children[0].value, "1 &lt; 2");
    EXPECT_EQ(node.value, "") << "text between children is dropped";
}

TEST(XmlReader, CommentsLandOnTheNextElementOrTheParent)
{
    DataNode node;
    // "top" precedes the root and "tail" has no element after it, so both end up on r, joined in
    // reading order. The two spaces in "x  y" are those that stood on either side of the dropped
    // '>'.
    ASSERT_TRUE(Parse("<!--top--><r><!--one--><a>1</a><!--x > y--><b>2</b><!--tail--></r>", node));
    EXPECT_EQ(node.comment, "toptail");
    ASSERT_EQ(node.children.size(), 2u);
    EXPECT_EQ(node.children[0].comment, "one");
    EXPECT_EQ(node.children[1].comment, "x  y") << "a '>' inside a comment splits it and is dropped";
}

TEST(XmlReader, RepeatedElementsAndSelfClosingSiblings)
{
    DataNode node;
    // The self-closing skip adds no node, so four elements give three children, and the walk over
    // the rows meets them at 0, 1 and 2.
    ASSERT_TRUE(Parse("<list><row>1</row><skip/><row>2</row><row><c>3</c></row></list>", node));
    ASSERT_EQ(node.children.size(), 3u);
    EXPECT_EQ(node.FindChild("row")->value, "1");
    EXPECT_EQ(node.NextChild()->value, "2");
    EXPECT_EQ(node.NextChild()->children.at(0).value, "3");
}

TEST(XmlReader, FailureKeepsNameAndCompleteChildren)
{
    DataNode node;
    // The attribute on c stops the parse after a and b are complete. A false result therefore does
    // not mean that the node is untouched.
    EXPECT_FALSE(Parse("<r><a>1</a><b>2</b><c k='1'>3</c></r>", node));
    EXPECT_EQ(node.name, "r");
    ASSERT_EQ(node.children.size(), 2u);
    EXPECT_EQ(node.children[1].value, "2");
}

TEST(XmlReader, StreamIsPutBackOnFailureAndMovedOnSuccess)
{
    // Text before the first tag is skipped, and the stream is left right behind the closing tag,
    // so the next reader gets " tail".
    std::istringstream good("junk <a>1</a> tail");
    DataNode node;
    EXPECT_TRUE(node.ParseXml(good));
    std::string rest;
    std::getline(good, rest);
    EXPECT_EQ(rest, " tail");

    std::istringstream bad("xx<a>1</b>");
    // Starts away from 0 to tell a return to the starting position from a plain rewind.
    bad.seekg(2);
    EXPECT_FALSE(node.ParseXml(bad));
    EXPECT_EQ(bad.tellg(), std::streampos(2));

    std::istringstream tags("<?xml v?><!--c--><x/></end>");
    std::string tag;
    bool opening = true;
    DataNode holder;
    // ReadTag passes over the declaration and the self-closing x, stores the comment in the node
    // it is called on, and stops at the closing tag, whose name comes back without the slash. The
    // flag starts as true so that its change is visible.
    EXPECT_TRUE(holder.ReadTag(tags, tag, opening));
    EXPECT_EQ(tag, "end");
    EXPECT_FALSE(opening);
    EXPECT_EQ(holder.comment, "c");
}

TEST(XmlReader, DeepNestingFailsCleanly)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<n>";
        text += "x";
        for (int i = 0; i < depth; ++i)
            text += "</n>";
        return text;
    };
    DataNode node;
    // The limit counts levels below the outermost element, so kMaxDepth + 1 nested elements still
    // fit and one more is refused.
    EXPECT_TRUE(Parse(nested(DataNode::kMaxDepth + 1), node));
    EXPECT_FALSE(Parse(nested(DataNode::kMaxDepth + 2), node));
    // Far beyond the limit the result must be an ordinary failure too, not an exhausted call
    // stack.
    EXPECT_FALSE(Parse(nested(200000), node));
}

TEST(XmlWriter, IndentedCrLfLines)
{
    DataNode root = MakeNode("Profile");
    root.comment = "saved";
    root.children.push_back(MakeNode("A", "x<y&z"));
    root.children.push_back(MakeNode("B", "2"));
    std::ostringstream out;
    root.WriteXml(out, 0);
    EXPECT_EQ(out.str(), "<!--saved-->\r\n<Profile>\r\n  <A>x&lt;y&amp;z</A>\r\n  <B>2</B>\r\n</Profile>\r\n");

    // Reading the output back shows that the escaping is undone and that the comment written
    // before the root returns to the root.
    DataNode back;
    ASSERT_TRUE(Parse(out.str(), back));
    EXPECT_EQ(back.comment, "saved");
    EXPECT_EQ(back.children[0].value, "x<y&z");
}

TEST(XmlWriter, ValueOfANodeWithChildrenIsNotWritten)
{
    DataNode root = MakeNode("r", "lost");
    DataNode mid = MakeNode("m");
    mid.children.push_back(MakeNode("leaf", "v"));
    root.children.push_back(mid);
    std::string out;
    // The second argument is the starting indentation in spaces, not a depth: 2 puts two spaces
    // before r, and each level adds two more. The value "lost" is absent because a node with
    // children writes only those.
    root.AppendXml(out, 2);
    EXPECT_EQ(out, "  <r>\r\n    <m>\r\n      <leaf>v</leaf>\r\n    </m>\r\n  </r>\r\n");
}

} // namespace
