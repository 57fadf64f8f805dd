#include "RecordingDisplay.h"
#include "graphics/controls/TextLines.h"
#include "graphics/controls/VisualComponent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The test font at size 10: every byte is 6 pixels wide.
struct WrapFixture : ::testing::Test {
    void SetUp() override { control.Canvas.Font.FontSize = 10; }
    Lines Wrap(const std::string& text, int32_t width)
    {
        control.Width = width;
        TextLines lines;
        lines.SetText(text, false);
        lines.WrapAll(&control);
        return lines;
    }
    ScopedRecordingDisplay scoped;
    VisualComponent control;
};

} // namespace

TEST(TextLinesTest, SplittingKeepsOrStripsLineFeedsAndDropsCarriageReturns)
{
    struct Case {
        const char* text;
        bool strip;
        Lines lines;
    } cases[] = {
        { "a\r\nb\r\n", false, { "a\n", "b\n" } },
        { "a\r\nb\r\n", true, { "a", "b" } },
        { "a\n\nb", false, { "a\n", "\n", "b" } },
        { "a\n\nb", true, { "a", "", "b" } },
        { "", false, {} },
        { "\r", false, {} },
        { "one", true, { "one" } },
    };
    for (const auto& c : cases) {
        TextLines lines;
        lines.SetText(c.text, c.strip);
        EXPECT_EQ(Lines(lines), c.lines) << c.text << " strip " << c.strip;
    }
    TextLines lines;
    lines.SetText("x\r\ny\n\nz", false);
    EXPECT_EQ(lines.GetText(), "x\ny\n\nz");
    std::string joined;
    lines.GetText(joined, true);
    EXPECT_EQ(joined, "x\n\ny\n\n\n\nz");
}

TEST_F(WrapFixture, LatinBreaksBeforeBlanksAndCjkAfterAnyCharacter)
{
    struct Case {
        const char* text;
        int32_t width;
        Lines lines;
    } cases[] = {
        // The blank at a break stays at the end of the upper line.
        { "hello world foo\n", 70, { "hello ", "world foo\n" } },
        { "hello  world", 70, { "hello  ", "world" } },
        // Ideographs are 18 pixels here; 36 < 40 fits, 54 does not.
        { "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 40,
          { "\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89\xE5\x9B\x9B", "\xE4\xBA\x94" } },
        // A word wider than the control is cut at the last character that
        // fits; equal to Width overflows in the scan but fits in the cut.
        { "abcdefghij", 30, { "abcde", "fghij" } },
        // Never less than one character a line, even at width 0.
        { "abc", 0, { "a", "b", "c" } },
        // A cut never splits a multi-byte character.
        { "ab\xE4\xB8\x80" "cd", 20, { "ab", "\xE4\xB8\x80", "cd" } },
        { "fits", 100, { "fits" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;
}

TEST_F(WrapFixture, WrapLineReportsTheLinesItHandledAndLeavesOtherParagraphs)
{
    control.Width = 40;
    TextLines lines;
    lines.SetText("aaa bbb ccc\nshort\n", false);
    EXPECT_EQ(lines.WrapLine(&control, 0), 2);
    EXPECT_EQ(Lines(lines), (Lines { "aaa ", "bbb ", "ccc\n", "short\n" }));
    EXPECT_EQ(lines.WrapLine(&control, 3), 0);
}

TEST_F(WrapFixture, RewrappingAfterAWidthChangeEqualsAFreshWrap)
{
    const std::string text = "the quick brown fox jumps\nover \xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89 the lazy dog\n";
    TextLines lines;
    lines.SetText(text, false);
    control.Width = 50;
    lines.WrapAll(&control);
    EXPECT_EQ(lines.GetText(), text); // wrapping only moves line boundaries
    for (int32_t width : { 90, 30, 200 }) {
        control.Width = width;
        std::string joined = lines.GetText();
        lines.SetText(joined, false);
        lines.WrapAll(&control);
        EXPECT_EQ(Lines(lines), Wrap(text, width)) << width;
    }
}

TEST(TextLinesTest, KeyValueAndSectionLookups)
{
    TextLines lines { "[main]", "a=1", "b=2", "a=3", "=x", "[other]", "c=4", "[bad=1]" };
    std::string value;
    lines.GetValue(value, "a");
    EXPECT_EQ(value, "1");
    lines.GetValue(value, "missing");
    EXPECT_EQ(value, "");
    std::vector<std::string> out;
    lines.GetValues(out, "a");
    EXPECT_EQ(out, (Lines { "1", "3" }));
    lines.GetKeys(out);
    EXPECT_EQ(out, (Lines { "a", "b", "a", "c", "[bad" }));
    lines.GetSections(out);
    EXPECT_EQ(out, (Lines { "main", "other" }));
    lines.GetSection(out, "main");
    EXPECT_EQ(out, (Lines { "a=1", "b=2", "a=3", "=x" }));
    lines.GetSection(out, "nowhere");
    EXPECT_TRUE(out.empty());
    lines.SetValue("b", "9");
    lines.SetValue("new", "v");
    EXPECT_EQ(lines[2], "b=9");
    EXPECT_EQ(lines.back(), "new=v");
}

TEST(TextLinesTest, BinaryListsAndFiles)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        { std::string("\0\0\0\0", 4), {} },
        { std::string("\xff\xff\xff\xff" "ab", 6), {} }, // negative count
        { std::string("\1\0", 2), {} }, // short count
        { std::string("\2\0\0\0ab\0cd", 9), { "ab", "cd" } }, // last string without its NUL
        { std::string("\3\0\0\0x\0", 6), { "x", "", "" } },
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write("list.bin", c.bytes);
        FILE* file = std::fopen(path.c_str(), "rb");
        TextLines lines { "old" };
        lines.Read(file);
        std::fclose(file);
        EXPECT_EQ(Lines(lines), c.lines);
    }
    TextLines written { "one", "", "\xE4\xB8\x80" };
    FILE* file = std::fopen((dir / "out.bin").c_str(), "wb");
    written.Write(file);
    std::fclose(file);
    file = std::fopen((dir / "out.bin").c_str(), "rb");
    TextLines read;
    read.Read(file);
    std::fclose(file);
    EXPECT_EQ(read, written);

    TextLines text;
    text.SetText("a\nb\n", false);
    ASSERT_TRUE(text.SaveToFile(dir / "t.txt", true));
    TextLines loaded { "keep" };
    EXPECT_FALSE(loaded.LoadFromFile(dir / "missing.txt", false));
    EXPECT_EQ(Lines(loaded), Lines { "keep" });
    ASSERT_TRUE(loaded.LoadFromFile(dir / "t.txt", true));
    EXPECT_EQ(Lines(loaded), (Lines { "a", "b" }));
}
