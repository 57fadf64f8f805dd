// The valuation band screen's pure figures: the band palette, the zone of
// the close, the month walk and the four earnings projections with their
// unguarded divisions.
#include "screens/quomira/AnalyseQMFluidUI.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using qm_fluid::Projection;
using qm_fluid::ProjectionInputs;

TEST(QMFluidBands, APaletteWithFewerThanSixOrUnreadableColoursFallsBackToTheBuiltInOne)
{
    // Six is a minimum, not a cap: all seven readable colours are kept, and full red and full
    // green show that channels are scaled to 0..1.
    const auto good = qm_fluid::BandPalette("#ff0000,#00ff00,#0000ff,#ffffff,#000000,#808080,#123456");
    ASSERT_EQ(good.size(), 7u);
    EXPECT_FLOAT_EQ(good[0].r, 1.0f);
    EXPECT_FLOAT_EQ(good[1].g, 1.0f);
    const auto builtIn = qm_fluid::BandPalette("");
    ASSERT_EQ(builtIn.size(), 6u);
    // The strings fail in turn by count, by a sixth entry that is a word, by one with five hex
    // digits, and by empty entries. The result must match the built-in colours throughout, so five
    // readable colours are not topped up with one default.
    for (const char* text : { "#ff0000,#00ff00", "#ff0000,#00ff00,#0000ff,#ffffff,#000000,red",
                              "#ff0000,#00ff00,#0000ff,#ffffff,#000000,#12345", ",,,,,," }) {
        SCOPED_TRACE(text);
        const auto palette = qm_fluid::BandPalette(text);
        ASSERT_EQ(palette.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(palette[k].r, builtIn[k].r);
            EXPECT_FLOAT_EQ(palette[k].b, builtIn[k].b);
        }
    }
}

TEST(QMFluidBands, TheZoneIsZeroBelowEveryLineThreeAboveAndEmptyForAnUndrawnDay)
{
    ValuationPoint band;
    // The five lines sit at 10, 20, 30, 40 and 50 in values[1] to values[5], so a close of 5 is
    // below all of them and 60 is above all of them.
    for (int32_t k = 0; k < 5; ++k)
        band.values[1 + k] = 10.0f * float(k + 1);
    EXPECT_EQ(qm_fluid::ZoneText(band, 5.0f), "0");
    EXPECT_EQ(qm_fluid::ZoneText(band, 60.0f), "3");
    // A line at 0 is not a line above the close.
    band.values[1] = 0;
    EXPECT_EQ(qm_fluid::ZoneText(band, 60.0f), "3");
    // With no valid value the text is empty rather than "0", which keeps a day that has no lines
    // apart from a close below every line.
    for (bool& v : band.valid)
        v = false;
    EXPECT_EQ(qm_fluid::ZoneText(band, 5.0f), "");
}

TEST(QMFluidBands, MonthsWalkBackAcrossYears)
{
    struct Case {
        int32_t from, back, expected;
    };
    // Going back 11 months from 202312 stays in the year at 202301, and 12 reaches 202212. A plain
    // subtraction on the number would give 202300 for the 12, which is no month.
    for (const Case& c : { Case { 202303, 0, 202303 }, Case { 202301, 1, 202212 }, Case { 202312, 12, 202212 },
                           Case { 202305, 24, 202105 }, Case { 202312, 11, 202301 } }) {
        SCOPED_TRACE(c.from * 100 + c.back);
        EXPECT_EQ(qm_fluid::MonthsBefore(c.from, c.back), c.expected);
    }
}

ProjectionInputs Typical()
{
    // The edge-case tests start from these inputs and change only a field or two, so a different
    // figure can be traced to that change. Every divisor here is non-zero.
    ProjectionInputs in;
    in.par = 10;
    in.capital = 1000;   // cap100 = 100000
    in.rate = 12;
    in.hasSummary = true;
    in.a = 50, in.b = 40, in.c = 50, in.n = 200, in.s = 100; // e0 = 2, growth factor 1.25
    in.r12 = 1200, in.p12 = 1000, in.q12 = 1100;            // g = 0.2
    in.close = 30;
    in.dividends = 1, in.payoutBase = 4;                     // payout 0.25
    return in;
}

TEST(QMFluidBands, TheFourMethodsFollowTheirFormulas)
{
    // Worked through: projected is 1440000, so eps[0] is 200 / 1100 * 14.4, about 2.618. PE is 30
    // / 2 = 15, growth about 30.9 percent and PEG about 0.485.
    const Projection p = qm_fluid::ProjectFigures(Typical());
    const double projected = 1.2 * 1200 * 1000;
    EXPECT_NEAR(p.eps[0], 10.0 / 10 * (200.0 / 1100 * projected / 100000), 1e-3);
    EXPECT_FLOAT_EQ(p.base[0], 2.0f);
    EXPECT_NEAR(p.pe[0], 15.0f, 1e-4);
    EXPECT_NEAR(p.growth[0], (p.eps[0] - 2.0f) / 2.0f * 100, 1e-2);
    EXPECT_NEAR(p.peg[0], p.pe[0] / p.growth[0], 1e-4);
    // Method 1 scales a by a / b: 50 * 1.25 = 62.5, giving a base of 0.625 and an EPS of about
    // 0.818.
    const double x = 50 * 1.25;
    EXPECT_NEAR(p.base[1], x * 1000 / 100000, 1e-5);
    EXPECT_NEAR(p.eps[1], x / 1100 * projected / 100000, 1e-3);
    EXPECT_FLOAT_EQ(p.eps[2], 2.0f);
    // Method 2 takes the retained share of the rate: (1 - 1 / 4) * 12 = 9. Method 3 below takes
    // the rate of 12 as it is.
    EXPECT_NEAR(p.growth[2], 0.75f * 12, 1e-5);
    EXPECT_NEAR(p.peg[2], 15.0f / 9.0f, 1e-4);
    EXPECT_FLOAT_EQ(p.growth[3], 12.0f);
    EXPECT_NEAR(p.peg[3], 15.0f / 12.0f, 1e-4);
}

TEST(QMFluidBands, EdgeCasesOfTheProjection)
{
    // No summary: e0 = 0, so method 0 has no PE or growth but still an EPS.
    ProjectionInputs in = Typical();
    in.hasSummary = false;
    Projection p = qm_fluid::ProjectFigures(in);
    EXPECT_EQ(p.pe[0], 0.0f);
    EXPECT_EQ(p.growth[0], 0.0f);
    EXPECT_EQ(p.base[0], 0.0f);
    // A negative B takes the factor 0.8.
    in = Typical();
    // Dividing by this b would give 50 / -5 = -10 as the factor. With 0.8 the base becomes 40 *
    // 1000 / 100000 = 0.4.
    in.b = -5;
    p = qm_fluid::ProjectFigures(in);
    EXPECT_NEAR(p.base[1], 50 * 0.8 * 1000 / 100000, 1e-5);
    // Dividends equal to the payout base: everything retained.
    in = Typical();
    // A payout of 4 / 4 = 1 put into the method 2 formula would give a growth of 0. This case is
    // treated apart and yields the full rate of 12.
    in.dividends = in.payoutBase = 4;
    p = qm_fluid::ProjectFigures(in);
    EXPECT_FLOAT_EQ(p.growth[2], 12.0f);
    // Rate 0: method 3 has no growth and no PEG.
    in = Typical();
    in.rate = 0;
    p = qm_fluid::ProjectFigures(in);
    EXPECT_EQ(p.growth[3], 0.0f);
    EXPECT_EQ(p.peg[3], 0.0f);
}

TEST(QMFluidBands, ZeroDenominatorsGiveNonNumbersThatShowAsADash)
{
    struct Case {
        const char* name;
        void (*spoil)(ProjectionInputs&);
    };
    // Clearing s alone divides 200 by 0 and gives infinity, while clearing s and n gives 0 / 0,
    // which is NaN. Both kinds have to pass through the later steps without becoming a negative
    // PEG.
    for (const Case& c : { Case { "p12", [](ProjectionInputs& in) { in.p12 = 0; } },
                           Case { "q12", [](ProjectionInputs& in) { in.q12 = 0; } },
                           Case { "s", [](ProjectionInputs& in) { in.s = 0; } },
                           Case { "s and n", [](ProjectionInputs& in) { in.s = in.n = 0; } },
                           Case { "capital", [](ProjectionInputs& in) { in.capital = 0; } } }) {
        SCOPED_TRACE(c.name);
        ProjectionInputs in = Typical();
        c.spoil(in);
        const Projection p = qm_fluid::ProjectFigures(in);
        // Without this flag the test would also pass if every figure came out finite and the dash
        // was never checked.
        bool anyNonFinite = false;
        for (int32_t k = 0; k < 4; ++k)
            for (float v : { p.eps[k], p.pe[k], p.growth[k], p.peg[k] }) {
                if (!std::isfinite(v)) {
                    anyNonFinite = true;
                    EXPECT_EQ(qm_fluid::FigureText(v), "-");
                }
                // The guards compare, and NaN fails every comparison.
                EXPECT_FALSE(p.peg[k] < 0);
            }
        EXPECT_TRUE(anyNonFinite);
    }
    EXPECT_EQ(qm_fluid::FigureText(INFINITY), "-");
    EXPECT_EQ(qm_fluid::FigureText(NAN), "-");
}

} // namespace
