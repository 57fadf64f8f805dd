#include "RecordingDisplay.h"
#include "graphics/controls/VCMarquee.h"
#include "graphics/controls/stdtimer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

struct Drawn {
    std::string text;
    int32_t x, y;
    bool operator==(const Drawn& o) const { return text == o.text && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "'" << d.text << "'@" << d.x << "," << d.y;
}

// The test font at size 17 is 10 pixels a character: CharWidth 10.
struct MarqueeTest : ::testing::Test {
    void SetUp() override
    {
        g_now = 50000;
        stdtimer::SetTickSource(FakeTicks);
    }
    void TearDown() override { stdtimer::SetTickSource(nullptr); }

    std::unique_ptr<VCMarquee> Make(int32_t type, int32_t width, int32_t height, std::vector<std::string> lines,
                                    float speed, VCPropertyBag extra = {})
    {
        auto m = std::make_unique<VCMarquee>();
        VCFontStyle font;
        font.FontSize = 17;
        std::vector<std::string> items;
        for (auto& line : lines)
            items.push_back(line + "\n");
        VCPropertyBag bag = { { "Width", width }, { "Height", height }, { "Lines", items }, { "Font", font },
                              { "MarqueeType", VCMarquee::MarqueeTypes(type) }, { "Speed", speed } };
        bag.insert(bag.end(), extra.begin(), extra.end());
        m->LoadProperties(bag, "");
        return m;
    }

    // One update after `ms`, then one draw; the texts drawn.
    std::vector<Drawn> Frame(VCMarquee& m, int ms = 100)
    {
        g_now += uint64_t(ms);
        m.Update();
        screen.display.calls.clear();
        m.Draw();
        std::vector<Drawn> out;
        for (const auto& c : screen.display.Only("text"))
            out.push_back({ c.text, c.box.left, c.box.top });
        return out;
    }

    ScopedRecordingDisplay screen;
};

} // namespace

TEST_F(MarqueeTest, DefaultRunsEachLineAcrossFromTheRight)
{
    // Width 200, lines 100 pixels wide, 30 characters a second: 3 per step.
    auto m = Make(VCMarquee::DEFAULT, 200, 20, { "ABCDEFGHIJ", "abcdefghij" }, 30);
    EXPECT_EQ(m->CharWidth, 10);
    EXPECT_EQ(m->LineWidth, 100);
    struct Step {
        int steps;
        Drawn drawn;
    } table[] = {
        { 0, { "ABCDEFGHIJ", 200, 0 } }, { 1, { "ABCDEFGHIJ", 170, 0 } }, { 5, { "ABCDEFGHIJ", 50, 0 } },
        { 10, { "ABCDEFGHIJ", -99, 0 } }, // Position 30, still 30 < 32; -99.5 truncated
        { 11, { "abcdefghij", 200, 0 } }, // Position 33 > 32: the next line
        { 21, { "abcdefghij", -99, 0 } },
        { 23, { "ABCDEFGHIJ", 200, 0 } }, // the update after the last line counts a play
    };
    int done = 0;
    for (const Step& s : table) {
        std::vector<Drawn> drawn = Frame(*m, 0);
        for (; done < s.steps; ++done)
            drawn = Frame(*m);
        ASSERT_EQ(drawn.size(), 1u) << s.steps;
        EXPECT_EQ(drawn[0], s.drawn) << s.steps;
    }
    EXPECT_EQ(m->PlayCount, 1);
}

TEST_F(MarqueeTest, NewsStandsCentredThenRunsOut)
{
    auto m = Make(VCMarquee::NEWS, 200, 20, { "ABCDEFGHIJ" }, 30);
    const int32_t expected[] = { 50, 50, 50, 50, 50, 50, 20, -9, -39 }; // Position 0, 3, ... 24
    for (size_t i = 0; i < std::size(expected); ++i) {
        auto drawn = Frame(*m, i == 0 ? 0 : 100);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, expected[i]) << m->Position;
    }
    // A line wider than the control stands at 0.
    auto wide = Make(VCMarquee::NEWS, 50, 20, { "ABCDEFGHIJ" }, 30);
    EXPECT_EQ(Frame(*wide, 0)[0].x, 0);
}

TEST_F(MarqueeTest, StarWarsCrawlsUpAndStartsAgainFromBelow)
{
    // 100 high, lines 20 apart: 5 visible, starting at -6. Ten lines a second
    // and 100 ms steps make one line per step.
    auto m = Make(VCMarquee::STARWAR, 100, 100, { "one", "two", "three" }, 10, { { "LineHeight", 20 } });
    EXPECT_EQ(m->VisibleLines, 5);
    EXPECT_EQ(m->Position, -6);
    struct Step {
        float position;
        std::vector<Drawn> drawn;
    } table[] = {
        { -6, {} },
        { -5, {} },
        { -4, { { "one", 0, 80 } } },
        { -3, { { "one", 0, 60 }, { "two", 0, 80 } } },
        { 0, { { "one", 0, 0 }, { "two", 0, 20 }, { "three", 0, 40 } } },
        { 2, { { "three", 0, 0 } } },
        { 3, {} }, // "three" at -20 is out
        { -6, {} }, // Position 4 > 3 lines: a play ends, from below again
        { -5, {} },
    };
    std::vector<Drawn> drawn = Frame(*m, 0);
    for (const Step& s : table) {
        while (m->Position < s.position - 0.5f)
            drawn = Frame(*m);
        EXPECT_EQ(m->Position, s.position);
        EXPECT_EQ(drawn, s.drawn) << s.position;
        drawn = Frame(*m);
    }
    EXPECT_EQ(m->PlayCount, 1);

    // Half a line: y is truncated toward zero.
    auto half = Make(VCMarquee::STARWAR, 100, 100, { "one" }, 5, { { "LineHeight", 20 } });
    half->Position = -4.5f;
    EXPECT_EQ(Frame(*half, 0), (std::vector<Drawn> { { "one", 0, 90 } }));
}

TEST_F(MarqueeTest, RpgTypesPagesByteByByte)
{
    // Two lines a page, lines of 5, 5 and 4 bytes, ten bytes a second.
    const VCPropertyBag extra = { { "LineHeight", 20 } };
    auto m = Make(VCMarquee::RPG, 200, 40, { "abcde", "fghij", "klmn" }, 10, extra);
    EXPECT_EQ(m->VisibleLines, 2);
    struct Step {
        int steps;
        std::vector<Drawn> drawn;
    } table[] = {
        { 0, {} },
        { 3, { { "abc", 0, 0 } } },
        { 5, { { "abcde", 0, 0 } } },
        { 9, { { "abcde", 0, 0 }, { "fghi", 0, 20 } } },
        { 10, {} }, // after one second the page is complete: the next one starts
        { 13, { { "klm", 0, 0 } } },
        { 14, {} }, // all typed: the play ends and starts again
        { 16, { { "ab", 0, 0 } } },
    };
    int done = 0;
    std::vector<Drawn> drawn = Frame(*m, 0);
    for (const Step& s : table) {
        for (; done < s.steps; ++done)
            drawn = Frame(*m);
        EXPECT_EQ(drawn, s.drawn) << s.steps;
    }
    EXPECT_EQ(m->PlayCount, 1);

    // With AutoPause the complete page stays until Continue.
    VCPropertyBag pausing = extra;
    pausing.emplace_back("AutoPause", true);
    auto p = Make(VCMarquee::RPG, 200, 40, { "abcde", "fghij", "klmn" }, 10, pausing);
    for (int i = 0; i < 10; ++i)
        drawn = Frame(*p);
    EXPECT_TRUE(p->Paused);
    for (int i = 0; i < 10; ++i)
        drawn = Frame(*p);
    EXPECT_EQ(drawn, (std::vector<Drawn> { { "abcde", 0, 0 }, { "fghij", 0, 20 } }));
    p->Continue();
    EXPECT_FALSE(p->Paused);
    EXPECT_EQ(p->FirstLine, 2);
    EXPECT_EQ(Frame(*p), (std::vector<Drawn> { { "k", 0, 0 } }));
}

TEST_F(MarqueeTest, RpgTypesWholeCharacters)
{
    // "a", a three-byte character, "b", then a malformed byte and "c".
    const std::string line = "a\xE4\xB8\xAD" "b\xFF" "c";
    auto m = Make(VCMarquee::RPG, 200, 20, { line }, 0, { { "LineHeight", 20 } });
    const struct {
        float position;
        const char* shown;
    } table[] = {
        { 0, nullptr }, { 1, "a" }, { 3, "a" }, { 4, "a\xE4\xB8\xAD" }, { 5, "a\xE4\xB8\xAD" "b" },
        { 6, "a\xE4\xB8\xAD" "b\xFF" },
    };
    for (const auto& c : table) {
        m->Position = c.position;
        auto drawn = Frame(*m, 0);
        if (!c.shown) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << c.position;
        EXPECT_EQ(drawn[0].text, c.shown) << c.position;
    }
}

TEST_F(MarqueeTest, RepeatsFinishingAndEmptyLists)
{
    auto once = Make(VCMarquee::DEFAULT, 100, 20, { "AB" }, 1000, { { "RepeatCount", 1 } });
    Frame(*once); // Position 100: the line is gone
    Frame(*once); // past the last line: one play, finished
    EXPECT_TRUE(once->Finished);
    const float position = once->Position;
    Frame(*once, 5000);
    EXPECT_EQ(once->Position, position);
    EXPECT_TRUE(Frame(*once).empty());

    // An empty list counts a play on every update.
    auto empty = Make(VCMarquee::NEWS, 100, 20, {}, 10, { { "RepeatCount", 3 } });
    EXPECT_TRUE(Frame(*empty).empty());
    Frame(*empty);
    EXPECT_FALSE(empty->Finished);
    Frame(*empty);
    EXPECT_TRUE(empty->Finished);
    EXPECT_EQ(empty->PlayCount, 3);

    // A new marquee does nothing until its properties are loaded.
    VCMarquee fresh;
    fresh.Lines = { "x" };
    fresh.Update();
    EXPECT_EQ(fresh.Position, 0);

    // Other styles update and draw nothing; a zero-height control has no page.
    auto odd = Make(7, 100, 20, { "x" }, 10);
    EXPECT_TRUE(Frame(*odd).empty());
    auto flat = Make(VCMarquee::RPG, 100, 0, { "abc" }, 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Frame(*flat).empty());
}

TEST_F(MarqueeTest, LineHeightFromTheFontAndProperties)
{
    VCFontStyle font;
    font.FontSize = 16;
    font.TextColor = { 1, 0, 0, 1 };
    auto m = std::make_unique<VCMarquee>();
    m->LoadProperties({ { "Height", 40 }, { "Font", font }, { "AutoLineHeight", true } }, "");
    EXPECT_EQ(m->LineHeight, 18); // 16 x 1.1 + 0.5
    EXPECT_EQ(m->VisibleLines, 2);
    EXPECT_EQ(m->CharWidth, 9);
    EXPECT_EQ(m->Canvas.Font.FontSize, 16);
    EXPECT_EQ(m->Font.TextColor.g, 1); // only face, style, size and alignment are taken

    m->Lines = { "one", "two" };
    m->MarqueeType = VCMarquee::STARWAR;
    m->Speed = 2.5f;
    m->RepeatCount = 4;
    m->AutoPause = true;
    VCPropertyBag bag;
    m->SaveProperties(bag, "");
    std::vector<std::string> names;
    for (size_t i = bag.size() - 8; i < bag.size(); ++i)
        names.push_back(bag[i].Name);
    EXPECT_EQ(names, (std::vector<std::string> { "Lines", "Font", "LineHeight", "AutoLineHeight", "MarqueeType",
                                                 "Speed", "RepeatCount", "AutoPause" }));
    EXPECT_EQ(bag[size_t(FindProperty(bag, "MarqueeType"))].TextForm, "STARWAR");
    for (VCProperty& entry : bag)
        entry.Parse(); // as a layout file would give them back
    VCMarquee copy;
    copy.LoadProperties(bag, "");
    EXPECT_EQ(copy.Lines, m->Lines);
    EXPECT_EQ(copy.MarqueeType, VCMarquee::STARWAR);
    EXPECT_EQ(copy.Speed, 2.5f);
    EXPECT_EQ(copy.RepeatCount, 4);
    EXPECT_TRUE(copy.AutoPause);
    EXPECT_EQ(copy.Position, -3); // restarted below the control

    // Without a display to measure, the units stay usable.
    CurrentDisplay = nullptr;
    VCMarquee blind;
    blind.LoadProperties({ { "LineHeight", 0 }, { "Lines", std::vector<std::string> { "a\n" } } }, "");
    EXPECT_EQ(blind.CharWidth, 8);
    EXPECT_EQ(blind.LineHeight, 1);
    g_now += 100;
    blind.Update();
    CurrentDisplay = &screen.display;
}

TEST_F(MarqueeTest, WrapLinesToTheWidth)
{
    auto m = Make(VCMarquee::DEFAULT, 60, 20, { "aaa bbb ccc", "dd" }, 1);
    m->WrapLines();
    EXPECT_EQ(m->Lines, (std::vector<std::string> { "aaa ", "bbb ", "ccc", "dd" }));
}
