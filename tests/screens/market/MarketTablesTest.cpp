// The overview's computations on their own: index ranges and series, the
// viewer lines, bucket arguments, futures rows and contribution bodies.
#include "DialogFixture.h"

#include "engine/tables/FuturePreset.h"
#include "engine/text/TextEncoding.h"
#include "screens/market/MarketUI.h"

#include <cmath>
#include <limits>

using namespace market;

namespace {

// Feeds literal quotes, feed lines and JSON bodies to free functions and checks the plain values
// they return or write through reference arguments, without creating a screen. Several tests reuse
// one output object across calls, so an empty result also proves that the function cleared what an
// earlier call left there. The struct adds nothing to DialogTest; the state shared beyond a test
// is the FuturePreset table, which the ranking test fills and empties itself. Bad input has to end
// as a missing row, an unchanged text or an empty result, not as a made-up figure.
struct MarketTables : DialogTest { };

TEST_F(MarketTables, TheIndexRangeAddsOneWholePercentToTheLargerExcursion)
{
    IndexChart chart;
    // The high lies 10 % above the reference and the low 5 % below, so 10 wins and becomes 11;
    // both ends then sit 11 % from 100, at 111 and 89.
    IndexRange(110, 95, 100, 200, chart);
    EXPECT_FLOAT_EQ(chart.top, 111);
    EXPECT_FLOAT_EQ(chart.bottom, 89);
    const std::vector<std::string> texts { "111.00", "105.50", "100.00", "94.50", "89.00" };
    ASSERT_EQ(chart.marks.size(), texts.size());
    // Five marks divide the height of 200 into four steps of 50, listed from the top down, with
    // the reference in the middle.
    for (size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(chart.marks[k].text, texts[k]);
        EXPECT_EQ(chart.marks[k].offset, int32_t(k * 50));
    }
    // Equal excursions keep the day's own range; TXF centres anyway.
    IndexRange(102, 98, 100, 200, chart);
    EXPECT_FLOAT_EQ(chart.top, 102);
    IndexRange(102, 98, 100, 200, chart, true);
    EXPECT_FLOAT_EQ(chart.top, 103);
    // A high and low of 0 count as no excursion, not as a fall of 100 %, so only the added percent
    // remains: 101 and 99.
    IndexRange(0, 0, 100, 200, chart, true);
    EXPECT_FLOAT_EQ(chart.top, 101);
    EXPECT_FLOAT_EQ(chart.bottom, 99);
    // No reference: no range, no marks (and no division by it).
    IndexRange(110, 95, 0, 200, chart);
    // The chart still held five marks from the call before, so this also needs the early exit to
    // clear them.
    EXPECT_TRUE(chart.marks.empty());
    EXPECT_FLOAT_EQ(chart.top, chart.bottom);
}

TEST_F(MarketTables, IndexLinesLandOnTheirMinuteAndTheCloseFoldsIntoTheLastPoint)
{
    std::vector<ChartPoint> points;
    // Seconds count from 09:00, so the 10:16 point is 76 x 60 = 4560. The last two lines, one with
    // only two fields and one with an unreadable time, must add no point.
    BuildIndexPoints({ "20240506090000,100,0,0,0,1", "20240506101520,101,0,0,0,2", "20240506101600,102,0,0,0,3",
                       "20240506133000,103,0,0,0,4", "20240506133100,104,0,0,0,5", "20240506140000,105,0,0,0,6",
                       "20240506100000,99", "bad,1,2,3,4,5" },
                     points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].seconds, 0);
    EXPECT_EQ(points[0].label, "09");
    // 10:15:20 is the 10:16 point; the 10:16:00 line replaces its price.
    EXPECT_EQ(points[1].seconds, 4560);
    EXPECT_FLOAT_EQ(points[1].price, 102);
    EXPECT_TRUE(points[1].label.empty());
    // 13:30 is 270 minutes after 09:00 and 270 x 60 = 16200; the 13:31 line changes this point's
    // price but not its time.
    EXPECT_EQ(points[2].seconds, 16200);
    EXPECT_FLOAT_EQ(points[2].price, 104); // 13:31 folded in, 14:00 ignored
}

// Index lines whose price cannot be drawn are left out, and a day range or
// reference that fits no percentage keeps the chart flat, without marks.
TEST_F(MarketTables, IndexNumbersThatCannotBeDrawnLeaveTheChartFlat)
{
    std::vector<ChartPoint> points;
    // 1e39 is an ordinary decimal number but exceeds the largest float, about 3.4e38, so it has to
    // be dropped along with inf and nan.
    BuildIndexPoints({ "20240506090000,100,0,0,0,1", "20240506090100,inf,0,0,0,2", "20240506090200,nan,0,0,0,3",
                       "20240506090300,1e39,0,0,0,4", "20240506090400,101,0,0,0,5" },
                     points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[1].price, 101);

    const float inf = std::numeric_limits<float>::infinity();
    // Finite input can fail too: 110 divided by a reference of 1e-40 is about 1e42, more than a
    // float holds, and 3e38 minus -3e38 overflows in the same way.
    struct Case {
        float hi, lo, ref;
    } const cases[] = {
        { inf, 95, 100 }, { 110, -inf, 100 }, { std::nanf(""), 95, 100 }, { 3e38f, 95, 100 },
        { 3e38f, -3e38f, 100 }, { 110, 95, inf }, { 110, 95, 1e-40f }, { 110, 95, std::nanf("") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hi << " " << c.lo << " " << c.ref);
        IndexChart chart;
        // Fills the chart with a valid range first; on a fresh chart the empty marks below would
        // prove nothing about clearing.
        IndexRange(110, 95, 100, 200, chart);
        ASSERT_FALSE(chart.marks.empty());
        IndexRange(c.hi, c.lo, c.ref, 200, chart, true);
        EXPECT_TRUE(chart.marks.empty());
        EXPECT_FLOAT_EQ(chart.top, chart.bottom);
    }
}

TEST_F(MarketTables, AViewerLineIsCutToItsBufferOnACharacterBoundary)
{
    std::string hint;
    for (int i = 0; i < 120; ++i)
        hint += "加";
    // The hint is the format itself. These placeholders start after 360 bytes, well past the cut,
    // so none of the arguments should be needed for the result.
    hint += "%s%s%s%s";
    const std::string line = FormatViewerLine(hint, "#e13b3b", "100.00", "#e13b3b", "x");
    // Each character takes 3 bytes: 84 of them make 252, and an 85th would need 255. The lower
    // bound catches a cut that drops more than the one split character.
    EXPECT_LE(line.size(), 254u);
    EXPECT_GE(line.size(), 252u);
    EXPECT_TRUE(IsWellFormedUtf8(line.data(), line.size()));
    // A format asking for more than it is given, or for a number, is not
    // filled from memory.
    EXPECT_EQ(FormatViewerLine("%s %d %s", "a", "b", "c", "d").find("b"), std::string::npos);
    EXPECT_EQ(FormatViewerLine("<font color=\"%s\">%s</font>", "#fff", "1.00", "", ""),
              "<font color=\"#fff\">1.00</font>");
}

TEST_F(MarketTables, BucketCaptionsAndTrendMaxima)
{
    // A sign followed by digits becomes up or down plus the digits, without the percent sign; a
    // lone sign, an empty text or an unsigned text comes back unchanged.
    const std::pair<const char*, const char*> captions[] = { { "+2", "up2" }, { "-8", "down8" }, { "+0%", "up0" },
                                                             { "-", "-" },   { "", "" },         { "x2", "x2" } };
    for (const auto& c : captions)
        EXPECT_EQ(BucketArgument(c.first), c.second) << c.first;
    // The three results fit the next multiple of 4 strictly above the value: 8 gives 12, not 8,
    // and 0 still gives a maximum above zero.
    EXPECT_EQ(TrendMaximum(8), 12);
    EXPECT_EQ(TrendMaximum(9), 12);
    EXPECT_EQ(TrendMaximum(0), 4);
}

TEST_F(MarketTables, RankingTextsLookUpTheFirstThreeCharactersOfTheirSymbol)
{
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
    // Only the first two entries give rows. The others lack a comma, have a code shorter than
    // three characters, name a code with no table entry, or are empty.
    const std::vector<FuturesRow> rows = FuturesRowsOf({ "2330,CDF05", "2317,DHF", "2330", "2330,CD", "1,ZZZ99", "" });
    // Cleared before the assertions, so a failing one cannot leave the shared table filled for
    // later tests. The rows are read afterwards and therefore must own their texts.
    FuturePreset::Table().Clear();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].feedSymbol, "2330");
    EXPECT_EQ(rows[0].code, "CDF");
    EXPECT_EQ(rows[0].destination, "/topic/futures.CDF");
    EXPECT_EQ(rows[0].name, "台積電期貨");
    EXPECT_EQ(rows[1].feedSymbol, "2317");
}

TEST_F(MarketTables, ContributionBodies)
{
    std::vector<ContributionItem> up, down;
    // One unreadable point costs only its own row; the call still succeeds and the rest of both
    // lists is kept.
    ASSERT_TRUE(ParseContributions(R"({"upList":[{"symbol":"2330","name":"台積電","point":"+1.23"},)"
                                   R"({"symbol":"2317","name":"鴻海","point":"bad"}],)"
                                   R"("downList":[{"symbol":"2454","name":"聯發科","point":"-0.50"}]})",
                                   up, down));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].pointText, "+1.23");
    EXPECT_EQ(up[0].name, "台積電");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].pointText, "-0.50");
    // A point that is no signed figure leaves its row out, rather than
    // showing its first character as a sign and the rest as the number.
    for (const char* point : { "NaN", "inf", "-inf", "1e308", "+1e308", "2147483649", "-2147483649", "4294967296",
                               "-12.5x", "+" }) {
        const std::string body = std::string(R"({"upList":[{"symbol":"2330","name":"台積電","point":")") + point +
                                 R"("}],"downList":[{"symbol":"2454","name":"聯發科","point":"-12.5"}]})";
        ASSERT_TRUE(ParseContributions(body, up, down)) << point;
        EXPECT_TRUE(up.empty()) << point << " " << (up.empty() ? "" : up[0].pointText);
        ASSERT_EQ(down.size(), 1u);
        // A good figure is rewritten with two decimals, -12.5 as -12.50, while the same digits
        // with a trailing x are refused above.
        EXPECT_EQ(down[0].pointText, "-12.50");
    }
    // The down list still holds a row from the loop above, so a failed parse must empty both lists
    // as well as return false.
    for (const char* bad : { "", "not json", "{\"upList\":" }) {
        EXPECT_FALSE(ParseContributions(bad, up, down)) << bad;
        EXPECT_TRUE(up.empty() && down.empty());
    }
}


// Up and down lists of every stock of the market are read; a flood beside
// them refuses the body.
TEST_F(MarketTables, AWholeMarketOfContributionsIsReadAndAFloodIsRefused)
{
    std::string upList, downList;
    for (int i = 0; i < 2000; ++i) {
        const std::string element = R"({"symbol":")" + std::to_string(1000 + i) + R"(","name":"股","point":"+0.01",)"
                                    R"("price":"100","change":"1.5","changeRate":"1.5"})";
        upList += (i ? "," : "") + element;
        downList += (i ? "," : "") + element;
    }
    std::vector<ContributionItem> up, down;
    // Left without its closing brace, so that the same lists can be ended here or continued with
    // the flood below.
    const std::string body = R"({"upList":[)" + upList + R"(],"downList":[)" + downList + "]";
    ASSERT_TRUE(ParseContributions(body + "}", up, down));
    EXPECT_EQ(up.size(), 2000u);
    EXPECT_EQ(down.size(), 2000u);
    std::string flood;
    flood.reserve(size_t(16) << 20);
    // About 5.6 million empty arrays of 3 bytes each, close to 16 MiB. The finished body is still
    // well-formed JSON, so its refusal comes from its extent, not from a syntax error.
    for (size_t i = 0; i < (size_t(16) << 20) / 3; ++i)
        flood += ",[]";
    EXPECT_FALSE(ParseContributions(body + R"(,"more":[[])" + flood + "]}", up, down));
    // Both lists stand before the flood in the body, yet nothing read from them may remain after
    // the refusal.
    EXPECT_TRUE(up.empty() && down.empty());
}

} // namespace
