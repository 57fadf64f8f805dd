/*
 * Checks that DataNode trees survive saving and loading as XML and as binary, and how damaged
 * input is refused. The binary tests build records by hand with U32 and Record and pass them to
 * ReadBinary; the file tests go through Save and Load in a temporary folder. A node's record is
 * three strings, the name first, then a child count and the children's records in the same form.
 * The smallest record is thus 16 bytes, and several cases rest on that size.
 */
#include "engine/documents/DataNode.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Least significant byte first, whatever the machine's byte order: 0x12000002 becomes 02 00 00 12.
std::string U32(uint32_t v)
{
    return std::string { char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF) };
}

// The low 24 bits hold the length in bytes and a top byte of FF marks the text as raw. "Hello" as
// raw text starts with 05 00 00 FF.
std::string Record(const std::string& bytes, bool raw)
{
    return U32(static_cast<uint32_t>(bytes.size()) | (raw ? 0xFF000000u : 0)) + bytes;
}

const std::string kEmpty = U32(0);

TEST(DataNodeBinary, RecordCases)
{
    struct Case {
        const char* what;
        std::string bytes; // after the FF FF mark
        bool ok;
        std::string name;
        size_t children;
    } cases[] = {
        { "raw leaf", Record("Hello", true) + kEmpty + kEmpty + U32(0), true, "Hello", 0 },
        { "normalised malformed", Record("\xC3\x28", false) + kEmpty + kEmpty + U32(0), true, "", 0 },
        { "normalised keeps valid prefix", Record("a\xC3\xA9\xFFz", false) + kEmpty + kEmpty + U32(0), true, "a\xC3\xA9", 0 },
        { "raw stops at zero", Record(std::string("ab\0cd", 5), true) + kEmpty + kEmpty + U32(0), true, "ab", 0 },
        { "top byte other than FF normalises", U32(0x12000002) + "\xC3\x28" + kEmpty + kEmpty + U32(0), true, "", 0 },
        { "cut inside child count", Record("n", true) + kEmpty + kEmpty + "\x01\x00", false, "n", 0 },
        { "cut inside a string", U32(0xFF000010) + "abc", false, "abc", 0 },
        { "negative child count", Record("n", true) + kEmpty + kEmpty + U32(0xFFFFFFFF), false, "n", 0 },
        { "count beyond the bytes", Record("n", true) + kEmpty + kEmpty + U32(0x7FFFFFFF), false, "n", 0 },
        { "children", Record("p", true) + kEmpty + kEmpty + U32(2) + Record("a", true) + kEmpty + kEmpty + U32(0)
                + Record("b", true) + kEmpty + kEmpty + U32(0),
            true, "p", 2 },
        { "second child cut off", Record("p", true) + kEmpty + kEmpty + U32(2) + Record("a", true) + kEmpty + kEmpty
                + U32(0) + kEmpty + kEmpty + kEmpty + "\x01",
            false, "p", 2 },
    };
    for (const Case& c : cases) {
        DataNode node;
        // The old value must be gone even when reading fails, so a reused node does not mix old
        // and new content.
        node.value = "old";
        size_t position = 0;
        EXPECT_EQ(node.ReadBinary(c.bytes, position), c.ok) << c.what;
        EXPECT_EQ(node.name, c.name) << c.what;
        EXPECT_EQ(node.value, "") << c.what;
        // A count that cannot fit is refused before any child is created, giving 0. A plausible
        // count creates all children first, so the case with a cut second child still shows 2.
        EXPECT_EQ(node.children.size(), c.children) << c.what;
        EXPECT_LE(position, c.bytes.size());
    }
}

TEST(DataNodeBinary, DeclaredCountsCannotOutgrowTheFile)
{
    // Each level claims as many children as the bytes allow; the claims of
    // all levels together must still fit, or memory would grow with depth.
    std::string bytes;
    // Taken alone each claim fits, since 4000 children of at least 16 bytes need 64000 bytes. All
    // 200 levels together claim 800000 children, or 12.8 million bytes, while the input has 67200.
    for (int level = 0; level < 200; ++level)
        bytes += kEmpty + kEmpty + kEmpty + U32(4000);
    bytes.append(64000, '\0');
    DataNode node;
    size_t position = 0;
    EXPECT_FALSE(node.ReadBinary(bytes, position));
}

TEST(DataNodeBinary, DeepNestingFails)
{
    std::string bytes;
    for (int level = 0; level < DataNode::kMaxDepth + 5; ++level)
        bytes += kEmpty + kEmpty + kEmpty + U32(1);
    // The innermost node is complete, so the input has no other defect and only its depth can make
    // the read fail.
    bytes += kEmpty + kEmpty + kEmpty + U32(0);
    DataNode node;
    size_t position = 0;
    EXPECT_FALSE(node.ReadBinary(bytes, position));
}

// Covers what could get lost on the way: characters that XML must escape, multi-byte text, a
// comment, nested children, siblings of the same name and empty values.
DataNode SampleTree()
{
    DataNode root;
    root.name = "Profile";
    root.comment = "note";
    root.children.resize(3);
    root.children[0].name = "A";
    root.children[0].value = "1 < 2 & \xE5\x8F\xB0";
    root.children[1].name = "Rows";
    root.children[1].children.resize(2);
    root.children[1].children[0].name = "r";
    root.children[1].children[0].value = "x";
    root.children[1].children[1].name = "r";
    root.children[2].name = "B";
    return root;
}

void ExpectSame(const DataNode& a, const DataNode& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.comment, b.comment);
    // Stops this call when the sizes differ, because the loop would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(a.children.size(), b.children.size()) << a.name;
    for (size_t i = 0; i < a.children.size(); ++i)
        ExpectSame(a.children[i], b.children[i]);
}

TEST(DataNodeFile, SaveAndLoadBothForms)
{
    TempDir dir;
    DataNode tree = SampleTree();
    for (bool binary : { false, true }) {
        for (bool mark : { false, true }) {
            std::string path = dir / (std::string(binary ? "b" : "x") + (mark ? "m" : ""));
            ASSERT_TRUE(tree.Save(path, binary, mark));
            DataNode back;
            // Load is not told which form the file has, so it must recognise all four from their
            // content.
            ASSERT_TRUE(back.Load(path)) << path;
            ExpectSame(back, tree);
        }
    }
    std::string xml = TempDir::Read(dir / "x");
    EXPECT_EQ(xml.substr(0, 23), "<?xml version='1.0'?>\r\n");
    EXPECT_EQ(TempDir::Read(dir / "xm").substr(0, 3), "\xEF\xBB\xBF");
    // The FF FF mark is followed by the length and raw flag of "Profile", 7 bytes long. The
    // explicit length 6 is needed because the literal contains zero bytes.
    EXPECT_EQ(TempDir::Read(dir / "bm").substr(0, 6), std::string("\xFF\xFF\x07\x00\x00\xFF", 6));
}

TEST(DataNodeFile, LoadResults)
{
    TempDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        const char* name;
    } cases[] = {
        { "empty file", "", true, "keep" },
        { "malformed UTF-8 only", "\xC0", false, "keep" },
        { "well formed", "<r><a>1</a></r>", true, "r" },
        { "malformed XML keeps what was parsed", "<r><a>1</a><b x='1'>2</b></r>", false, "r" },
        { "text without tags", "just text", false, "" },
        { "binary", "\xFF\xFF" + Record("bin", true) + kEmpty + kEmpty + U32(0), true, "bin" },
        { "binary cut short", "\xFF\xFF\x01", false, "" },
    };
    for (const Case& c : cases) {
        DataNode node;
        // Shows whether Load touched the node: an empty file succeeds and leaves it alone, whereas
        // text without tags fails and leaves the name empty.
        node.name = "keep";
        EXPECT_EQ(node.Load(dir.Write("f", c.bytes)), c.ok) << c.what;
        EXPECT_EQ(node.name, c.name) << c.what;
    }
    DataNode node;
    node.name = "keep";
    EXPECT_FALSE(node.Load(dir / "missing.xml"));
    EXPECT_EQ(node.name, "keep");
}

TEST(DataNodeFile, FailedSaveKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir.Write("profile.xml", "<old>1</old>");
    DataNode bad;
    // The byte FF cannot occur in UTF-8, so this name makes the save fail because of its text,
    // with a path that is writable.
    bad.name = "bad\xFF";
    EXPECT_FALSE(bad.Save(path, false, false)) << "malformed text cannot be written without the mark";
    EXPECT_EQ(TempDir::Read(path), "<old>1</old>");
    EXPECT_FALSE(SampleTree().Save(dir / "no/such/folder/x.xml", false, false));
}

} // namespace
