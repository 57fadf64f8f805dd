/*
 * Checks BondIndicators against stored reference values, small hand-worked series and itself. The
 * reference test fills bars from the included tables, runs ComputeAll and looks up each expected
 * value by field name through kIndicatorFields. UpdateLast is held against ComputeAll, since the
 * two must agree on the newest bar. Random input comes from a fixed seed, so a failure can be
 * repeated.
 */
#include "chart/BondBar.h"
#include "chart/IndicatorFields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace chart_test;

struct ReferenceBar {
    float open, high, low, close;
    int32_t volume;
    bool inShares;
    double amount;
    int32_t weight1, weight2, weight3;
};
struct ReferenceValue {
    const char* field;
    int bar;
    double value;
};
#include "chart/IndicatorReference.inc"

// Copies inputs only, so each output starts at BondBar's default. bondClose is not set, which
// leaves the bond close averages to the later tests.
std::vector<BondBar> BondReferenceSeries()
{
    std::vector<BondBar> bars;
    for (const ReferenceBar& r : kReferenceBars) {
        BondBar bar;
        bar.open = r.open;
        bar.high = r.high;
        bar.low = r.low;
        bar.close = r.close;
        bar.volume = r.volume;
        bar.volumeInShares = r.inShares;
        bar.amount = r.amount;
        bar.costWeight1 = r.weight1;
        bar.costWeight2 = r.weight2;
        bar.costWeight3 = r.weight3;
        bars.push_back(bar);
    }
    return bars;
}

// Compares exactly, without a tolerance. An unknown field name ends this helper at the assertion
// but not the calling test; the bar index is used as given, so tables and series must match.
void ExpectValues(const std::vector<BondBar>& bars, const ReferenceValue* begin, const ReferenceValue* end,
                  const std::set<std::pair<std::string, int>>& skip = {})
{
    for (const ReferenceValue* v = begin; v != end; ++v) {
        if (skip.count({ v->field, v->bar }))
            continue;
        const IndicatorField* field = FindField(v->field);
        ASSERT_NE(field, nullptr) << v->field;
        EXPECT_EQ(field->read(bars[size_t(v->bar)]), v->value) << v->field << " of bar " << v->bar;
    }
}

} // namespace

// The bond copy gives the kit's values except where its own rules differ
// (short RSI seed, BIAS on MA5, no close EMAs, Keltner from 0, SAR set-up).
TEST(BondIndicatorsTest, FullPassMatchesIndependentReference)
{
    std::vector<BondBar> bars = BondReferenceSeries();
    BondIndicators::ComputeAll(bars);
    // Each (field, bar) pair collected here is skipped in the general table and then checked
    // against its own table below, so no row is dropped unchecked.
    std::set<std::pair<std::string, int>> own;
    for (const ReferenceValue& v : kReferenceBond)
        own.insert({ v.field, v.bar });
    for (const ReferenceValue& v : kReferenceBias5)
        own.insert({ v.field, v.bar });
    for (const ReferenceValue& v : kReferenceRsiShortSeed)
        own.insert({ v.field, v.bar });
    ExpectValues(bars, std::begin(kReferenceValues), std::end(kReferenceValues), own);
    ExpectValues(bars, std::begin(kReferenceBias5), std::end(kReferenceBias5));
    ExpectValues(bars, std::begin(kReferenceRsiShortSeed), std::end(kReferenceRsiShortSeed));
    ExpectValues(bars, std::begin(kReferenceBond), std::end(kReferenceBond));
}

TEST(BondIndicatorsTest, FirstBarsKeltnerFromZeroAndSarSetUpWithoutFactor)
{
    std::vector<BondBar> bars(2);
    bars[0].open = bars[0].close = 10;
    bars[0].high = 12;
    bars[0].low = 9;
    bars[1].open = bars[1].close = 8;
    bars[1].high = 11; // lower high and lower low: a falling start
    bars[1].low = 7;
    std::vector<BondBar> one(bars.begin(), bars.begin() + 1);
    BondIndicators::ComputeAll(one);
    EXPECT_EQ(one[0].ema23, 10.0f);
    EXPECT_EQ(one[0].macdFast, (10.0f + 10.0f + 12.0f + 9.0f) * 0.25f);
    EXPECT_EQ(one[0].macdSlow, one[0].macdFast);
    EXPECT_EQ(one[0].macdSignal, 0.0f);
    EXPECT_EQ(one[0].keltnerMiddle, 0.0f);
    EXPECT_EQ(one[0].sarTrend, 0);
    EXPECT_EQ(one[0].ma5, 0.0f);
    EXPECT_EQ(one[0].bias, 0.0f); // no MA5 yet: no division by 0

    BondIndicators::ComputeAll(bars);
    // (8 + 8 + 18) / 4 = 8.5; from a previous middle of 0 the 2/11 step gives about 1.545.
    const float typical = (8.0f + 8.0f + (11.0f + 7.0f)) * 0.25f;
    EXPECT_EQ(bars[1].keltnerMiddle, (typical - 0.0f) * (2.0f / 11.0f));
    EXPECT_EQ(bars[0].keltnerEma, typical); // the bar before is rewritten
    EXPECT_EQ(bars[1].sarTrend, -1);
    // A falling start puts the SAR at the first bar's high, 12, and the extreme at its low, 9,
    // though the newer low is 7.
    EXPECT_EQ(bars[1].sar, 12.0);
    EXPECT_EQ(bars[1].sarExtreme, 9.0f);
    EXPECT_EQ(bars[1].sarFactor, 0.0f);
    EXPECT_EQ(bars[1].ema5, 0.0f);
}

TEST(BondIndicatorsTest, EmptyListIsLeftAlone)
{
    std::vector<BondBar> bars;
    BondIndicators::ComputeAll(bars);
    BondIndicators::UpdateLast(bars);
    EXPECT_TRUE(bars.empty());
}

TEST(BondIndicatorsTest, BondCloseAveragesNeedAFullWindowOfBondCloses)
{
    struct Case {
        std::vector<float> closes;
        float ma5, ma10;
    };
    // A close of 0 counts as missing: the window 2, 3, 4, 5, 0 gives 0, not 2.8, while a 0 older
    // than the window does not matter. For 1 to 10 the last five average 40 / 5 = 8 and all ten 55
    // / 10 = 5.5.
    const Case cases[] = {
        { { 1, 2, 3, 4 }, 0, 0 },
        { { 1, 2, 3, 4, 5 }, 3, 0 },
        { { 9, 0, 1, 2, 3, 4, 5 }, 3, 0 },
        { { 1, 2, 3, 4, 5, 0 }, 0, 0 },
        { { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 8, 5.5f },
    };
    for (const Case& c : cases) {
        std::vector<BondBar> bars(c.closes.size());
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i].bondClose = c.closes[i];
        BondIndicators::ComputeAll(bars);
        EXPECT_EQ(bars.back().bondMa5, c.ma5) << c.closes.size();
        EXPECT_EQ(bars.back().bondMa10, c.ma10) << c.closes.size();
        EXPECT_EQ(bars.back().bondMa20, 0.0f);
        float full = bars.back().bondMa5;
        BondIndicators::UpdateLast(bars);
        EXPECT_EQ(bars.back().bondMa5, full);
    }
}

// A realtime update of the newest bar gives what a full pass gives it.
TEST(BondIndicatorsTest, LastBarUpdateMatchesFullPassOverRandomSeries)
{
    std::mt19937 random(115);
    std::uniform_real_distribution<float> step(-2.0f, 2.0f);
    // The lengths reach different cases: 3 bars fill no average window, 30 fill the 20-bar one,
    // 300 has a bond close of 0 at bar 296, inside the last five, and with 1000 the newest bar
    // itself, 999 = 27 * 37, has a close of 0.
    for (size_t count : { size_t(3), size_t(30), size_t(300), size_t(1000) }) {
        std::vector<BondBar> bars(count);
        float price = 50;
        for (size_t i = 0; i < count; ++i) {
            BondBar& bar = bars[i];
            bar.open = price;
            price = std::max(1.0f, price + step(random));
            bar.close = price;
            bar.high = std::max(bar.open, bar.close) + 0.5f;
            bar.low = std::min(bar.open, bar.close) - 0.5f;
            bar.volume = int32_t(random() % 5000);
            bar.amount = double(bar.volume) * 1000.0 * double(price);
            bar.costWeight1 = int32_t(random() % 400);
            bar.costWeight2 = i % 5 == 0 ? 0 : int32_t(random() % 300);
            bar.costWeight3 = int32_t(random() % 200) + 1;
            bar.bondClose = i % 37 == 0 ? 0.0f : price * 1.1f;
        }
        BondIndicators::ComputeAll(bars);
        const BondBar full = bars.back();
        // Scramble the newest bar's outputs, then update it alone.
        BondBar& last = bars.back();
        // UpdateLast must overwrite these marks: an output it left out would still hold -1 and
        // differ from the saved copy.
        last.ma5 = last.rsiShort = last.k = last.macdSignal = last.bondMa5 = last.keltnerMiddle = -1;
        last.sar = -1;
        BondIndicators::UpdateLast(bars);
        for (const IndicatorField& field : kIndicatorFields)
            EXPECT_EQ(field.read(bars.back()), field.read(full)) << field.name << " over " << count;
        // The bond averages are not in kIndicatorFields, whose readers take a ChartBar, so they
        // are compared one by one.
        EXPECT_EQ(bars.back().bondMa5, full.bondMa5);
        EXPECT_EQ(bars.back().bondMa10, full.bondMa10);
        EXPECT_EQ(bars.back().bondMa20, full.bondMa20);
    }
}
