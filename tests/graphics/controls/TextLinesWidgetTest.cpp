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
        // Ideographs are 10 pixels here; 20 < 25 fits, 30 does not.
        { "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 25,
          { "\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89\xE5\x9B\x9B", "\xE4\xBA\x94" } },
        // A word wider than the control is cut at the last character that
        // fits; equal to Width overflows in the scan but fits in the cut.
        { "abcdefghij", 30, { "abcde", "fghij" } },
        // Never less than one character a line, even at width 0.
        { "abc", 0, { "a", "b", "c" } },
        // A cut never splits a multi-byte character.
        { "ab\xE4\xB8\x80" "cd", 20, { "ab", "\xE4\xB8\x80", "cd" } },
        { "fits", 100, { "fits" } },
        // An emoji with its skin-tone modifier is one character (8 bytes, two
        // 10-pixel cells here): broken after, never inside, even when too
        // wide alone.
        { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 15,
          { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" } },
        { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "ab", 30, { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "ab" } },
        // A malformed byte is stepped over as one character.
        { "a\xFF" "bcdef", 20, { "a\xFF" "b", "cde", "f" } },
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

namespace {

// The wrap as it was first written, kept to hold the faster one to the same
// breaks: every break copies the rest of the paragraph into the next line and
// scans it again from its start.
bool ReferenceBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int32_t ReferenceMeasure(VisualComponent& control, const std::string& line, size_t end)
{
    int32_t w = 0, h = 0;
    control.Canvas.MeasureText(line.substr(0, end), w, h);
    return w;
}

size_t ReferenceBreak(VisualComponent& control, const std::string& line)
{
    size_t b = 0;
    for (size_t pos = 0; pos < line.size();) {
        const int len = TextCharStep(line, pos);
        const size_t next = pos + len;
        const bool blank = len == 1 && ReferenceBlank(line[pos]);
        const bool last = next >= line.size();
        if (!(len >= 2 || blank || last)) {
            pos = next;
            continue;
        }
        if (ReferenceMeasure(control, line, next) >= control.Width) {
            if (b > 0)
                return b;
            size_t q = 0;
            while (q < next) {
                const size_t after = q + TextCharStep(line, q);
                if (q > 0 && ReferenceMeasure(control, line, after) > control.Width)
                    break;
                q = after;
            }
            return q;
        }
        if (blank && line[pos] == '\n' && !last)
            return pos;
        if (blank)
            b = pos;
        else if (!last)
            b = next;
        pos = next;
    }
    return 0;
}

int ReferenceWrapLine(VisualComponent& control, Lines& lines, size_t index)
{
    int handled = 0;
    for (size_t i = index; i < lines.size(); ++i) {
        std::string& line = lines[i];
        size_t b = ReferenceBreak(control, line);
        while (b < line.size() && ReferenceBlank(line[b]))
            if (line[b++] == '\n')
                break;
        if (b == 0 || b >= line.size())
            return handled;
        std::string rest = line.substr(b);
        line.resize(b);
        if (i + 1 < lines.size() && rest.back() != '\n')
            lines[i + 1].insert(0, rest);
        else
            lines.insert(lines.begin() + std::ptrdiff_t(i) + 1, std::move(rest));
        ++handled;
    }
    return handled;
}

// Counts the bytes the wrap hands to the display to measure.
struct CountingDisplay : RecordingDisplay {
    bool MeasureText(const std::string& text, int32_t& width, int32_t& height) override
    {
        measured += text.size();
        return RecordingDisplay::MeasureText(text, width, height);
    }
    size_t measured = 0;
};

std::string Repeat(const std::string& unit, size_t bytes)
{
    std::string out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

} // namespace

TEST_F(WrapFixture, BreaksMatchTheFirstWrapOnLongAndMixedLines)
{
    const std::string cjk = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89";
    const std::string emoji = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    // Paragraphs longer than the probe distance with and without break
    // opportunities, at widths from below one character to wider than a run.
    const std::string texts[] = {
        Repeat("abcdefghij", 700),
        "short " + Repeat("x", 300) + " tail\nnext line here\n",
        Repeat("the quick brown fox ", 400) + "\n" + Repeat("jumps ", 50),
        Repeat("a" + cjk + "bc ", 300),
        Repeat(std::string(90, 'w') + "\t", 6) + emoji + Repeat("q", 200),
        Repeat("ab\xFF" "cd ", 120) + "\n\n" + Repeat("z", 129),
        Repeat("  \n", 20) + Repeat(std::string(70, 'k') + "\n", 5),
    };
    for (const std::string& text : texts) {
        for (int32_t width : { 0, 6, 30, 59, 60, 61, 200, 383, 384, 385, 1000, 5000 }) {
            control.Width = width;
            TextLines lines;
            lines.SetText(text, false);
            Lines expected(lines);
            int handled = 0, expectedHandled = 0;
            for (size_t i = 0; i < lines.size(); i += size_t(handled) + 1) {
                handled = lines.WrapLine(&control, int(i));
                expectedHandled = ReferenceWrapLine(control, expected, i);
                ASSERT_EQ(handled, expectedHandled) << text.substr(0, 40) << " at " << width << " line " << i;
            }
            ASSERT_EQ(Lines(lines), expected) << text.substr(0, 40) << " at " << width;
        }
    }
}

TEST_F(WrapFixture, RewrappingWrappedLinesAtAnotherWidthMatchesTheFirstWrap)
{
    // Without joining first: the rest of a broken line runs on into the lines
    // below that continue its paragraph.
    const std::string text = Repeat("lorem ipsum " + std::string(80, 'd') + " ", 20) + "\nend\n";
    for (int32_t from : { 40, 300, 900 }) {
        for (int32_t to : { 25, 100, 301, 2000 }) {
            control.Width = from;
            TextLines lines;
            lines.SetText(text, false);
            lines.WrapAll(&control);
            Lines expected(lines);
            control.Width = to;
            const int handled = lines.WrapLine(&control, 0);
            EXPECT_EQ(handled, ReferenceWrapLine(control, expected, 0)) << from << " to " << to;
            EXPECT_EQ(Lines(lines), expected) << from << " to " << to;
        }
    }
}

TEST(TextLinesTest, AVeryLongPastedLineWrapsMeasuringEachByteAFewTimes)
{
    CountingDisplay display;
    CurrentDisplay = &display;
    VisualComponent control;
    control.Canvas.Font.FontSize = 10; // 6 pixels a byte
    control.Width = 30;
    struct Case {
        std::string unit;
        Lines period;
    } cases[] = {
        { "abcdefghij", { "abcde", "fghij" } }, // one word: cut where it overflows
        { "word ", { "word " } },               // a word a line, the blank kept
    };
    for (const Case& c : cases) {
        // The size of the paste that once ran the edit out of memory.
        const std::string text = Repeat(c.unit, 195620);
        TextLines lines;
        lines.SetText(text, false);
        display.measured = 0;
        const int handled = lines.WrapLine(&control, 0);
        EXPECT_EQ(size_t(handled) + 1, lines.size()) << c.unit;
        ASSERT_EQ(lines.size() % c.period.size(), 0u) << c.unit;
        for (size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], c.period[i % c.period.size()]) << c.unit << " line " << i;
        // A line of five bytes is measured as a handful of short prefixes;
        // rescanning the rest of the paste at each break would measure it
        // whole once a line, tens of thousands of times over.
        EXPECT_LT(display.measured, 40 * text.size()) << c.unit;
    }
    CurrentDisplay = nullptr;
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
