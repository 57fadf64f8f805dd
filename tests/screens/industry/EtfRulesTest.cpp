// The ETF page's composition, sort, press-mapping and change rules.
#include "chart/ColourWheel.h"
#include "screens/industry/EtfRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

EtfHolding Held(const char* code, const char* industry, float weight, float value = 0, float change = 0)
{
    return EtfHolding { code, std::string("N") + code, industry, value, weight, change };
}

// The angle of a sector's boundary point (x, y) in degrees from twelve
// o'clock, clockwise, in the unit square with the centre at (0.5, 0.5).
double AngleOf(float x, float y)
{
    const double a = std::atan2(double(x) - 0.5, 0.5 - double(y)) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
}

} // namespace

TEST(EtfComposition, SharesColoursAndSectorsFollowTheReply)
{
    const std::vector<ColorRGBA> palette = MakeColourWheel();
    std::vector<EtfIndustry> industries;
    std::vector<EtfCompany> companies;
    // Three industries met in this order; the third (ordinal 2) is the largest.
    etf::BuildComposition({ Held("1", "A", 10), Held("2", "B", 10), Held("3", "C", 60), Held("4", "A", 20) },
                          palette, industries, companies);
    ASSERT_EQ(industries.size(), 3u);
    ASSERT_EQ(companies.size(), 4u);
    EXPECT_EQ(industries[0].name, "C");
    EXPECT_EQ(industries[0].ordinal, 2);
    EXPECT_FLOAT_EQ(industries[0].share, 0.6f);
    EXPECT_FLOAT_EQ(industries[1].share, 0.3f); // A: two holdings summed
    const ColorRGBA c = industries[0].colour, p38 = palette[38];
    EXPECT_EQ(std::make_tuple(c.r, c.g, c.b), std::make_tuple(p38.r, p38.g, p38.b));
    // The sectors close the circle.
    const std::vector<float>& last = industries.back().sector;
    ASSERT_GE(last.size(), 6u);
    EXPECT_NEAR(AngleOf(last[last.size() - 2], last.back()), 0.0, 0.5);
}

TEST(EtfComposition, TwoIndustriesOfSixAndFourTenthsSplitAt216Degrees)
{
    std::vector<EtfIndustry> industries;
    std::vector<EtfCompany> companies;
    etf::BuildComposition({ Held("1", "small", 0.4f), Held("2", "large", 0.6f) }, MakeColourWheel(), industries,
                          companies);
    ASSERT_EQ(industries.size(), 2u);
    auto same = [](const std::vector<float>& a, float start, float end) {
        std::vector<float> b;
        BuildSectorPolygon(b, start, end);
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > 1e-4f)
                return false;
        return true;
    };
    EXPECT_TRUE(same(industries[0].sector, 0, 216));
    EXPECT_TRUE(same(industries[1].sector, 216, 360));
}

TEST(EtfComposition, EmptyIndustriesAndNonPositiveTotalsDrawNoSlice)
{
    std::vector<EtfIndustry> industries;
    std::vector<EtfCompany> companies;
    // A holding without an industry counts in the total: the pie leaves a gap.
    etf::BuildComposition({ Held("1", "A", 50), Held("2", "", 50) }, {}, industries, companies);
    ASSERT_EQ(industries.size(), 1u);
    EXPECT_EQ(companies.size(), 2u);
    EXPECT_FLOAT_EQ(industries[0].share, 0.5f);
    std::vector<float> half;
    BuildSectorPolygon(half, 0, 180);
    EXPECT_EQ(industries[0].sector, half);
    for (float total : { 0.0f, -3.0f, NAN }) {
        etf::BuildComposition({ Held("1", "A", total), Held("2", "B", 0) }, {}, industries, companies);
        EXPECT_EQ(companies.size(), 2u);
        for (const EtfIndustry& i : industries) {
            EXPECT_EQ(i.share, 0.0f) << total;
            EXPECT_TRUE(i.sector.empty()) << total;
        }
    }
}

TEST(EtfCompanies, HeaderPressesSortFromTheInitialState)
{
    std::vector<EtfCompany> companies { { "a", "", 3, 1, -1 }, { "b", "", 1, 3, 2 }, { "c", "", 2, 2, 0 } };
    int32_t column = etf::SortWeight, direction = etf::Descending;
    auto codes = [&] {
        std::string s;
        for (const EtfCompany& c : companies)
            s += c.code;
        return s;
    };
    etf::PressSortColumn(etf::SortWeight, column, direction);
    etf::SortCompanies(companies, column, direction);
    EXPECT_EQ(codes(), "acb");
    etf::PressSortColumn(etf::SortWeight, column, direction);
    etf::SortCompanies(companies, column, direction);
    EXPECT_EQ(codes(), "bca");
    etf::PressSortColumn(etf::SortChange, column, direction);
    etf::SortCompanies(companies, column, direction);
    EXPECT_EQ(std::make_pair(column, direction), std::make_pair(int32_t(etf::SortChange), int32_t(etf::Descending)));
    EXPECT_EQ(codes(), "bca");
    etf::SortCompanies(companies, 7, 0); // an unknown state keeps the order
    EXPECT_EQ(codes(), "bca");
}

TEST(EtfCompanies, PressesMapToHeaderColumnsAndRowsWithAndWithoutIndustries)
{
    const std::vector<int32_t> widths { 100, 50, 50, 50 };
    struct Case {
        size_t industries;
        int32_t scroll, x, y;
        etf::CompositionHit::Kind kind;
        int32_t index;
    };
    // Pie 200, headers 40, rows 30, three companies. With two industries
    // the company header spans 300..340; without any it follows the pie.
    const Case cases[] = {
        { 2, 0, 120, 320, etf::CompositionHit::Header, 0 },  { 2, 0, 170, 300, etf::CompositionHit::Header, 1 },
        { 2, 0, 220, 340, etf::CompositionHit::Header, 2 },  { 2, 0, 50, 320, etf::CompositionHit::None, -1 },
        { 2, 0, 150, 320, etf::CompositionHit::None, -1 },   { 2, 0, 290, 320, etf::CompositionHit::None, -1 },
        { 2, 0, 50, 345, etf::CompositionHit::Company, 0 },  { 2, 0, 50, 429, etf::CompositionHit::Company, 2 },
        { 2, 0, 50, 431, etf::CompositionHit::None, -1 },    { 2, 0, 50, 250, etf::CompositionHit::None, -1 },
        { 2, 100, 120, 220, etf::CompositionHit::Header, 0 }, { 0, 0, 120, 220, etf::CompositionHit::Header, 0 },
        { 0, 0, 50, 250, etf::CompositionHit::Company, 0 },  { 0, 0, 50, 340, etf::CompositionHit::None, -1 },
    };
    for (const Case& c : cases) {
        etf::CompositionLayout layout;
        layout.pie = 200;
        layout.industryHeader = layout.companyHeader = 40;
        layout.row = 30;
        layout.industries = c.industries;
        layout.companies = 3;
        const etf::CompositionHit hit = etf::HitComposition(layout, widths, c.scroll, c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind) << c.industries << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.index, c.index) << c.industries << " " << c.x << "," << c.y;
        // The scroll range counts what the painter places.
        EXPECT_EQ(layout.ScrollMax(100), layout.CompanyRowTop(3) - 100);
    }
}

TEST(EtfChanges, OnlyInTheSecondThenOnlyInTheFirst)
{
    using Changed = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(etf::ChangedCodes({ "1", "2", "3" }, { "3", "4", "1", "5" }),
              (Changed { { "4", true }, { "5", true }, { "2", false } }));
    EXPECT_TRUE(etf::ChangedCodes({ "1" }, { "1" }).empty());
    EXPECT_EQ(etf::CodeOfChangeRow("台積電 2330"), "2330");
    EXPECT_EQ(etf::CodeOfChangeRow("2330"), "2330");
    EXPECT_EQ(etf::CodeOfChangeRow("A B 1"), "B 1");
}
