// The basic-information block's escaping and the ETF view's holdings,
// industries and pie sectors, built from records without a service.
#include "chart/ColourWheel.h"
#include "screens/quomira/QuomiraSummaries.h"

#include "support/MediaTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EtfSummary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadMediaStringTable()); }
    static void TearDownTestSuite() { StringPreset::Table().Clear(); }
    void Holding(const std::string& name, const std::string& industry, float weight, const std::string& date = "")
    {
        auto h = MakeRef<GameCenter::ETF_ShareHolding>();
        h->text0 = date;
        h->text3 = name;
        h->text4 = industry;
        h->cell7 = weight;
        holdings.Add(h);
    }
    std::string Build() { return quomira::BuildEtfView(holdings, wheel, slices, rows); }

    RecordList<GameCenter::ETF_ShareHolding> holdings;
    std::vector<ColorRGBA> wheel { MakeColourWheel() };
    std::vector<EtfIndustrySlice> slices;
    std::vector<EtfHoldingRow> rows;
};

// The sector's end angle, from its last boundary point (clockwise from
// twelve o'clock in the unit square).
float EndAngle(const std::vector<float>& polygon)
{
    const float x = polygon[polygon.size() - 2] - 0.5f, y = polygon.back() - 0.5f;
    float a = std::atan2(x, -y) * 180.0f / float(M_PI);
    return a <= 0 ? a + 360.0f : a;
}

TEST_F(EtfSummary, ServerTextsOfTheBasicBlockShowLiterally)
{
    GameCenter::BasicData b;
    b.text5 = "A <b>Co</b> & Sons";
    b.text8 = "";
    b.text9 = "x<br>y";
    b.text10 = "&amp;";
    b.cell6 = 12345;
    std::vector<std::string> lines;
    std::string title;
    quomira::BasicInfoLines(b, true, lines, title);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "A &lt;b&gt;Co&lt;/b&gt; &amp; Sons<br>");
    EXPECT_EQ(lines[1], "-<br>"); // an empty value keeps its line beside its label
    EXPECT_EQ(lines[2], "x&lt;br&gt;y<br>");
    EXPECT_EQ(lines[3], GetText(8108) + "<br>");
    EXPECT_EQ(lines[5], "&amp;amp;<br>");
    EXPECT_EQ(title, GetText(8110)); // empty column 8
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("nan"), std::string::npos);
}

TEST_F(EtfSummary, OneIndustryMakesOneSliceInItsFirstHoldingsColour)
{
    Holding("A", "電子", 30, "2024/05/02");
    Holding("B", "金融", 40);
    Holding("C", "電子", 30);
    Holding("D", "", 0, "2024/05/03"); // no industry: in the list, in no slice
    EXPECT_EQ(Build(), "2024/05/03");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "B"); // largest weight first
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].name, "電子");
    EXPECT_FLOAT_EQ(slices[0].amount, 60);
    EXPECT_FLOAT_EQ(slices[0].share, 0.6f);
    EXPECT_EQ(slices[0].colourIndex, 0);
    EXPECT_EQ(slices[1].colourIndex, 1);
    EXPECT_FLOAT_EQ(slices[1].colour.r, wheel[19].r);
    EXPECT_FLOAT_EQ(slices[1].colour.g, wheel[19].g);
    // Shares 0.6 and 0.4: sectors 0-216 and 216-360 degrees.
    EXPECT_NEAR(EndAngle(slices[0].polygon), 216, 0.5);
    EXPECT_NEAR(EndAngle(slices[1].polygon), 360, 0.5);
    EXPECT_EQ(quomira::WheelColour(wheel, 21).r, wheel[15].r); // 399 mod 384
}

TEST_F(EtfSummary, WeightsThatDoNotAddUpToMoreThanZeroDrawNoPie)
{
    for (float total : { 0.0f, -5.0f }) {
        holdings.Clear();
        Holding("A", "電子", total);
        Holding("B", "金融", 0);
        Build();
        EXPECT_TRUE(slices.empty()) << total;
        EXPECT_EQ(rows.size(), 2u) << total;
    }
    // A negative weight beside positive ones: the sectors still close the circle.
    holdings.Clear();
    Holding("A", "電子", 80);
    Holding("B", "金融", -10);
    Holding("C", "航運", 20);
    Build();
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_NEAR(EndAngle(slices[1].polygon), 360, 0.5);
    EXPECT_TRUE(slices[2].polygon.empty());
    for (const EtfIndustrySlice& s : slices)
        for (float v : s.polygon)
            EXPECT_TRUE(std::isfinite(v));
}

} // namespace
