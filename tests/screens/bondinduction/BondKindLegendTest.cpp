// The legend lines of the bond induction panel's kinds 2 to 14 with the
// shipped texts.
#include "engine/tables/StringPreset.h"
#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "support/MediaTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Legend texts come from the shared string table, so each test loads it first and clears it
// afterwards; a failed load skips the test body.
struct BondKindLegend : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(LoadMediaStringTable()); }
    void TearDown() override { StringPreset::Table().Clear(); }
};

TEST_F(BondKindLegend, EachKindWritesItsLineWholeAndMarksAgainstTheBarBefore)
{
    BondBar before, bar;
    before.k = 70;
    before.d = 60;
    bar.k = 80;
    bar.d = 70;
    // The sign shows in the word or colour, not in the digits: foreign -56 reads 賣超 56 in green,
    // and a zero investment gives an empty line.
    bar.mainforceTotal = 1234;
    bar.foreign = -56;
    bar.investment = 0;
    bar.selfEmploy = 7;
    bar.selfHedging = 3;
    bar.indicatorValue = -9;
    bar.screenValue8 = 4500;
    bar.screenValue9 = 0;
    bar.bias = -2.5f;
    bar.plusDi = 20;
    const struct {
        int32_t kind;
        // True passes null as the earlier bar, which turns every mark into －. With a bar before, K
        // rises 70 to 80 and D 60 to 70; J, as 3K - 2D, goes from 90 to 100, hence ▲.
        bool first;
        const char* line;
    } cases[] = {
        { 2, false, "買超 <font color=\"#e13b3b\">1234</font> 張" },
        { 3, false, "指標 <font color=\"#31a931\">9</font>" },
        { 4, false, "賣超 <font color=\"#31a931\">56</font> 張" },
        { 5, false, "" },
        { 6, false, "買超 <font color=\"#e13b3b\">7</font> 張（避險 3）" },
        { 7, false, "融資4500張" },
        { 8, false, "融券0張" },
        { 9, false, "KD K 80.00▲ D 70.00▲ J 100.00▲" },
        { 9, true, "KD K 80.00－ D 70.00－ J 100.00－" },
        { 10, true, "MACD DIF 0.00－ MACD 0.00－ OSC 0.00－" },
        { 11, true, "RSI3 0.00－ RSI6 0.00－" },
        { 12, false, "DMI +DI 20.00▲ -DI 0.00－ ADX 0.00－" },
        { 13, false, "乖離率 <font color=\"#ff8c1a\">-2.50%</font>" },
        { 14, false, "" },
        { 99, false, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyseCBInductionUI::KindLegend(c.kind, bar, c.first ? nullptr : &before), c.line) << c.kind;
}

// The most negative count has no 32-bit opposite: its magnitude is written
// whole, not overflowed.
TEST_F(BondKindLegend, TheMostNegativeNetCountIsWrittenWhole)
{
    BondBar bar;
    // int32_t ends at 2147483647, one short of the magnitude expected here, so negating the value
    // within 32 bits would overflow.
    bar.foreign = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(AnalyseCBInductionUI::KindLegend(4, bar, nullptr), "賣超 <font color=\"#31a931\">2147483648</font> 張");
}

} // namespace
