/*
 * Feeds 130 made-up daily bars through ChipsBuildBarSeries and checks the trimming, labels,
 * averages and range flags of the result. The same series then goes to ChipsComputeScales for a
 * ten-bar window. Branch nets are edited in place between the calls, so the order of the checks
 * matters.
 */
#include "screens/chips/ChipsBars.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "support/MediaTables.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ChipsBars, NewestHundredTwentyWithAveragesAndRange)
{
    ASSERT_TRUE(LoadMediaStringTable());
    GameCenter center(nullptr, nullptr);
    // 130 days: 2024-09-01 on, one a calendar day (the page does not care).
    char date[32];
    for (int i = 0; i < 130; ++i) {
        // Every month gets 30 days; i = 129 gives month 13, day 10, written as 20250110.
        const int month = 9 + i / 30, day = 1 + i % 30;
        std::snprintf(date, sizeof date, "%04d%02d%02d", month > 12 ? 2025 : 2024, month > 12 ? month - 12 : month, day);
        RefPtr<GameCenter::CandleChartData> bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->open = bar->close = float(i);
        bar->high = float(i) + 1;
        bar->low = float(i) - 1;
        bar->volume = i * 10;
        center.dailyKLine.Add(bar.Detach()); // the data center keeps the oldest first
    }
    std::vector<ChipsBar> bars = ChipsBuildBarSeries(center, "20241201", "20241205");
    ASSERT_EQ(bars.size(), kChipsMostBars);
    // The oldest ten are dropped, so bars[n] closes at n + 10.
    EXPECT_EQ(bars.front().dateKey, "20240911");
    EXPECT_EQ(bars.front().axisLabel, "09");
    EXPECT_EQ(bars.back().dateKey, "20250110");
    // Dropped bars do not feed the averages: four kept bars give 0.
    EXPECT_FLOAT_EQ(bars[3].ma5, 0.0f);
    EXPECT_FLOAT_EQ(bars[4].ma5, (10 + 11 + 12 + 13 + 14) / 5.0f);
    EXPECT_FLOAT_EQ(bars[59].ma60, (10 + 69) / 2.0f);
    size_t inRange = 0, newYear = 0;
    for (const ChipsBar& bar : bars) {
        inRange += bar.inRange;
        newYear += bar.axisLabel == "2025";
    }
    EXPECT_EQ(inRange, 5u);
    EXPECT_EQ(newYear, 1u);

    ChipsScales s = ChipsComputeScales(bars, 110, 10);
    ASSERT_TRUE(s.valid);
    // These are bar indexes, not prices: the window's highs reach 130 and its lows start at 119.
    EXPECT_EQ(s.highest, 119);
    EXPECT_EQ(s.lowest, 110);
    EXPECT_EQ(s.volumeMax, 2000); // largest 1290
    EXPECT_EQ(s.branchNetMax, 0); // no branch chosen
    bars[112].branchNet = -2500;
    bars[115].branchNet = 1999;
    // Whole thousands of the largest magnitude: 2500 gives 2.
    EXPECT_EQ(ChipsComputeScales(bars, 110, 10).branchNetMax, 2);
    EXPECT_FALSE(ChipsComputeScales(bars, 120, 10).valid);
    EXPECT_FALSE(ChipsComputeScales({}, 0, 10).valid);
}
