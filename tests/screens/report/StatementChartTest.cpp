#include <gtest/gtest.h>

#include "screens/report/StatementChart.h"

namespace {

std::vector<ChartPoint> ChartOf(std::initializer_list<double> values)
{
    std::vector<ChartPoint> points;
    for (double v : values) {
        points.emplace_back();
        points.back().value[0] = v;
    }
    return points;
}

TEST(StatementChartTest, ScalesFitNearAndFarFromZero)
{
    struct Case {
        std::vector<ChartPoint> points;
        double min, max, step;
    };
    const Case cases[] = {
        { ChartOf({ 50, 80, 65 }), 45, 81, 9 },
        { ChartOf({ 1000, 1100, 1050 }), 990, 1110, 30 },
        { ChartOf({ -5, 0.2 }), -6, 2, 2 }, // q = 1.3 prints "1": step 2
    };
    for (const Case& c : cases) {
        statement::ChartScale scale;
        ASSERT_TRUE(statement::FindChartScale(c.points, scale));
        EXPECT_DOUBLE_EQ(scale.step, c.step);
        EXPECT_DOUBLE_EQ(scale.min, c.min);
        EXPECT_DOUBLE_EQ(scale.max, c.max);
        EXPECT_LE(scale.top - scale.bottom, 12);
    }
    EXPECT_DOUBLE_EQ(statement::ChartStep(372 * 4), 400);
    EXPECT_DOUBLE_EQ(statement::ChartStep(0.3 * 4), 1);
    // No spread: no scale, nothing changed.
    statement::ChartScale keep;
    keep.max = 7;
    EXPECT_FALSE(statement::FindChartScale(ChartOf({ 5, 5, 0 }), keep));
    EXPECT_FALSE(statement::FindChartScale(ChartOf({}), keep));
    EXPECT_EQ(keep.max, 7);
    // Zeros are left out: 0 does not pull the bottom down.
    statement::ChartScale scale;
    ASSERT_TRUE(statement::FindChartScale(ChartOf({ 50, 0, 80 }), scale));
    EXPECT_DOUBLE_EQ(scale.min, 45);
}

TEST(StatementChartTest, TheNewestTwentyPeriodsAndFirstQuarterLabels)
{
    StatementRows rows;
    auto row = std::make_unique<StatementRow>();
    row->chartSlot = 1;
    int y = 2024, q = 4;
    for (int k = 0; k < 25; ++k) { // newest first
        row->periodCodes.push_back(y * 100 + q);
        // The oldest five are far out: they must not reach the scale.
        row->values.push_back(StatementValue { k >= 20 ? 1e6 : 50.0 + k, 0, false, false });
        if (--q == 0) {
            q = 4;
            --y;
        }
    }
    rows.push_back(std::move(row));
    std::vector<int> slots;
    std::vector<ChartPoint> points = statement::BuildChartPoints(rows, 0, 0, slots);
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(slots, std::vector<int>({ 1 }));
    EXPECT_EQ(points.back().value[0], 50); // newest at the right
    for (const ChartPoint& p : points)
        EXPECT_TRUE(p.label.empty() || p.label.size() == 4);
    EXPECT_EQ(points[24 - 3].label, "2024"); // 2024Q1 is index 3 from the newest
    EXPECT_TRUE(points[24].label.empty());
    statement::ChartScale scale;
    ASSERT_TRUE(statement::FindChartScale(points, scale));
    EXPECT_LT(scale.max, 100);
    // A function without rows has no points.
    EXPECT_TRUE(statement::BuildChartPoints(rows, 2, 0, slots).empty());
}

} // namespace
