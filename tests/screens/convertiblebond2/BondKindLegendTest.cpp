// The legend lines of the bond induction panel's kinds 2 to 14 with the
// shipped texts.
#include "engine/tables/StringPreset.h"
#include "screens/convertiblebond2/AnalyseCBInductionUI.h"
#include "support/MediaTables.h"

#include <gtest/gtest.h>

namespace {

// The string table is shared by the whole process, so it is loaded before each test and cleared
// afterwards. A failed load is fatal in SetUp, and gtest then skips the test body.
struct BondKindLegend : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(LoadMediaStringTable()); }
    void TearDown() override { StringPreset::Table().Clear(); }
};

TEST_F(BondKindLegend, EachKindWritesItsLineWholeAndMarksAgainstTheBarBefore)
{
    // Both k and d stand 10 above the bar before (80 against 70, 70 against 60), so a comparison
    // of the two bars has a rise to work on.
    BondBar before, bar;
    before.k = 70;
    before.d = 60;
    bar.k = 80;
    bar.d = 70;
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
        bool first;
        const char* line;
    } cases[] = {
        { 2, false, "" },
        { 3, false, "" },
        { 4, false, "" },
        { 5, false, "" },
        { 6, false, "" },
        { 7, false, "" },
        { 8, false, "" },
        { 9, false, "" },
        { 9, true, "" },
        { 10, true, "" },
        { 11, true, "" },
        { 12, false, "" },
        { 13, false, "" },
        { 14, false, "" },
        { 99, false, "" },
    };
    // A row marked first passes null for the bar before. A mismatch prints its kind and the loop
    // goes on.
    for (const auto& c : cases)
        EXPECT_EQ(AnalyseCBInductionUI::KindLegend(c.kind, bar, c.first ? nullptr : &before), c.line) << c.kind;
}

} // namespace
