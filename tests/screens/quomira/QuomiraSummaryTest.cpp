// The Quomira summary's pieces that need no service: title marks, the topic
// list chosen by the stock table, band levels, column widths from a hint and
// the colour wheel.
#include "chart/ColourWheel.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/SummaryTopic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QuomiraTitles, MarksAreCutByPositionAndOnlyFromAOneByteFirstCharacter)
{
    struct Case {
        const char* text;
        const char* title;
        int32_t titleTip;
        int32_t lineTip;
        int32_t line;
    };
    // The mark is cut off even when its characters are not a number: "ixxxxword" still becomes
    // "word", with the tip left at 0. A text too short for its mark is kept whole.
    const Case cases[] = {
        { "i1234word", "word", 1234, 0, 0 },
        { "s21234word", "word", 0, 1234, 2 },
        { "價值i1234", "價值i1234", 0, 0, 0 }, // a two-byte first character: no mark
        { "s2", "s2", 0, 0, 0 },               // shorter than its mark: the whole text
        { "i12", "i12", 0, 0, 0 },
        { "s21234", "", 0, 1234, 2 },          // exactly the mark: an empty title
        { "ixxxxword", "word", 0, 0, 0 },      // no number: the field stays 0
        { "plain", "plain", 0, 0, 0 },
        { "", "", 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SummaryTopic topic;
        quomira::ParseStateTitle(c.text, topic);
        EXPECT_EQ(topic.title, c.title);
        EXPECT_EQ(topic.titleTipId, c.titleTip);
        EXPECT_EQ(topic.lineTipId, c.lineTip);
        EXPECT_EQ(topic.lineTipLine, c.line);
    }
    SummaryTopic tip;
    quomira::ParseTipTitle("#8451價格", tip);
    EXPECT_EQ(tip.titleTipId, 8451);
    EXPECT_EQ(tip.title, "價格");
    SummaryTopic shortTip;
    quomira::ParseTipTitle("#84", shortTip);
    EXPECT_EQ(shortTip.title, "#84");
    EXPECT_EQ(shortTip.titleTipId, 0);
}

TEST(QuomiraTitles, TipCodesBreakBeforeTheirParenthesis)
{
    // The doubled comma shows that an empty piece is dropped, so four pieces give three codes. The
    // line break goes in before the first parenthesis only; "(註)" stays on the same line as the
    // one before it.
    const std::vector<std::string> codes = quomira::SplitTipCodes("74法人,75融資(近五日)(註),,76");
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0], "74法人");
    EXPECT_EQ(codes[1], "75融資\n(近五日)(註)");
    EXPECT_EQ(codes[2], "76");
}

TEST(QuomiraBands, LevelIsOnePlusTheFirstBandPriceAbovePrice)
{
    const float band[5] = { 5, 10, 20, 30, 40 };
    const float none[5] = { 0, 0, 0, 0, 0 };
    struct Case {
        const float* prices;
        double price;
        int32_t level;
    };
    // A price equal to a band price is not below it, so 10 is already level 2 while 9.99 is level
    // 1. When no band price lies above, the level is 4: that covers 41, the all-zero band, and
    // NaN, for which each comparison is false.
    const Case cases[] = {
        { band, 9.99, 1 }, { band, 10, 2 },  { band, 19.99, 2 }, { band, 20, 3 },     { band, 30, 4 },
        { band, 35, 4 },   { band, 41, 4 },  { band, 1, 1 },     { none, 12.5, 4 },   { none, 0, 4 },
        { band, std::numeric_limits<double>::quiet_NaN(), 4 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(quomira::BandLevel(c.prices, c.price), c.level) << c.price;
}

TEST(QuomiraLists, ColumnWidthsComeFromTheHintsFractions)
{
    EXPECT_EQ(quomira::ColumnWidthsFromHint("0.5 0.25 0.25", 400), (std::vector<int32_t> { 200, 100, 100 }));
    EXPECT_TRUE(quomira::ColumnWidthsFromHint("", 400).empty());
    // The first piece that is not a number ends the list, so the 0.25 after "x" is dropped as well
    // and one width of 0.5 x 400 remains.
    EXPECT_EQ(quomira::ColumnWidthsFromHint("0.5 x 0.25", 400), (std::vector<int32_t> { 200 }));
    // A negative or absurd fraction ends the list: no negative width.
    EXPECT_EQ(quomira::ColumnWidthsFromHint("0.5 -0.25 0.25", 400), (std::vector<int32_t> { 200 }));
    // 1e30 x 400 would not fit an int32_t, so the fraction has to be refused before the
    // conversion.
    EXPECT_TRUE(quomira::ColumnWidthsFromHint("1e30", 400).empty());
}

TEST(QuomiraColours, TheWheelRunsThroughSixSegments)
{
    const std::vector<ColorRGBA> wheel = MakeColourWheel();
    ASSERT_EQ(wheel.size(), 384u);
    // Exact float comparison works here because the values checked are 0, 1 and 1/64, all exact in
    // binary.
    auto is = [](const ColorRGBA& c, float r, float g, float b) {
        return c.r == r && c.g == g && c.b == b && c.a == 1;
    };
    // Six segments of 64 steps make 384 colours. The first entry is already one step in, at 1/64
    // blue, so each segment reaches its full colour on its last index: 63, 127, 191 and so on.
    EXPECT_TRUE(is(wheel[0], 1, 0, 1.0f / 64));
    EXPECT_TRUE(is(wheel[63], 1, 0, 1));
    EXPECT_TRUE(is(wheel[127], 0, 0, 1));
    EXPECT_TRUE(is(wheel[191], 0, 1, 1));
    EXPECT_TRUE(is(wheel[255], 0, 1, 0));
    EXPECT_TRUE(is(wheel[319], 1, 1, 0));
    EXPECT_TRUE(is(wheel[383], 1, 0, 0));
}

} // namespace
