// The Plen realtime chart's series as tables: price ranges, the live
// minute's seconds, CDP, the EMA seed, the average volume curve, scout
// letters, stop levels and the retry delay of a failing request.
#include "screens/plenchart/PlenChartSeries.h"

#include <gtest/gtest.h>

using namespace plenchart;

TEST(PlenChartSeries, LimitAndOpenRanges)
{
    struct LimitCase {
        double limitUp, high, low, upper, lower;
    };
    // Reference 100: limits as given; none (9990 or more): ± 10 %, widened
    // in whole 10 % steps symmetric about the reference.
    const LimitCase limits[] = {
        { 110, 130, 70, 110, 90 },        { 9990, 105, 95, 100 * double(1.1f), 100 * double(0.9f) },
        { 9999.95, 125, 99, 130, 70 },    { 10000, 101, 75, 130, 70 },
        { 9990, 200, 100, 200, 0 },       { 9990, 0, 0, 100 * double(1.1f), 100 * double(0.9f) },
    };
    for (const LimitCase& c : limits) {
        const PriceRange r = LimitRange(100, c.limitUp, 90, c.high, c.low);
        EXPECT_NEAR(r.upper, c.upper, 1e-9) << c.limitUp << " " << c.high << " " << c.low;
        EXPECT_NEAR(r.lower, c.lower, 1e-9) << c.limitUp << " " << c.high << " " << c.low;
    }
    // Open 100: the largest distance 3.5 gives 4 %; 20 is capped at 10 %; a
    // reference outside reaches to it; no open, no range.
    struct OpenCase {
        double open, high, low, reference, upper, lower;
    };
    const OpenCase opens[] = {
        { 100, 103.5, 99, 101, 104, 96 }, { 100, 120, 99, 101, 110, 90 },
        { 100, 101, 99, 95, 105, 95 },    { 0, 101, 99, 100, 0, 0 },
    };
    for (const OpenCase& c : opens) {
        const PriceRange r = OpenRange(c.open, c.high, c.low, c.reference);
        EXPECT_NEAR(r.upper, c.upper, 1e-4) << c.high << " " << c.reference;
        EXPECT_NEAR(r.lower, c.lower, 1e-4) << c.high << " " << c.reference;
    }
}

TEST(PlenChartSeries, LiveMinuteSecondsRoundUpToTheMinutesEnd)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "2024/05/06 10:15:00", 4500 }, { "2024/05/06 10:15:01", 4560 }, { "2024/05/06 09:00:59", 60 },
        { "2024/05/06 13:30:00", 16200 },
    };
    for (const auto& [text, expected] : cases) {
        int32_t s = -1;
        ASSERT_TRUE(LiveMinuteSeconds(text, s)) << text;
        EXPECT_EQ(s, expected) << text;
    }
    int32_t s = 7;
    for (const char* bad : { "", "2024/05/06", "2024/05/06 10:1", "garbage" })
        EXPECT_FALSE(LiveMinuteSeconds(bad, s)) << bad;
    EXPECT_EQ(s, 7);
}

TEST(PlenChartSeries, CdpAndTheEmaSeed)
{
    const auto cdp = CdpLevels(105, 95, 100);
    const float expected[kCdpLevels] = { 110, 105, 100, 95, 90 };
    for (size_t k = 0; k < kCdpLevels; ++k)
        EXPECT_FLOAT_EQ(cdp[k], expected[k]) << k;
    std::vector<float> closes;
    for (int i = 0; i < 25; ++i)
        closes.push_back(float(i + 1));
    EXPECT_EQ(Ema23At(closes, 21, 0), 0);
    const float seed = Ema23At(closes, 22, 0);
    EXPECT_FLOAT_EQ(seed, 12); // mean of 1..23
    EXPECT_FLOAT_EQ(Ema23At(closes, 23, seed), seed + (24 - seed) / 12);
    EXPECT_EQ(Ema23At(closes, 99, seed), 0) << "past the list";
}

TEST(PlenChartSeries, AverageVolumeFillsGapsAndSetsFloors)
{
    const AverageVolume a = BuildAverageVolume({ "0901_10", "0904_5" });
    const AverageVolumeEntry expected[] = { { 60, 0, 0 }, { 120, 10, 10 }, { 180, 0, 10 }, { 240, 0, 10 },
                                            { 300, 5, 15 } };
    ASSERT_EQ(a.curve.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a.curve[i].seconds, expected[i].seconds) << i;
        EXPECT_FLOAT_EQ(a.curve[i].volume, expected[i].volume) << i;
        EXPECT_FLOAT_EQ(a.curve[i].cumulative, expected[i].cumulative) << i;
    }
    EXPECT_EQ(a.minuteFloor, 12);
    EXPECT_EQ(a.cumulativeFloor, 16);
    const AverageVolume first = BuildAverageVolume({ "0900_7" });
    ASSERT_EQ(first.curve.size(), 1u);
    EXPECT_EQ(first.curve[0].seconds, 60);
    EXPECT_EQ(BuildAverageVolume({ "0900_11.9" }).minuteFloor, 12);
    EXPECT_EQ(BuildAverageVolume({ "0900_12" }).minuteFloor, 16);
    // 13:59 ends at 14:00; the morning before the first text is filled.
    const AverageVolume last = BuildAverageVolume({ "1358_1", "1359_4", "xx_9", "_3" });
    EXPECT_EQ(last.curve.size(), BuildAverageVolume({ "1358_1", "1359_4" }).curve.size())
        << "unreadable times are skipped";
    EXPECT_EQ(last.curve.size(), 300u);
    EXPECT_EQ(last.curve.back().seconds, 18000);
    EXPECT_FLOAT_EQ(last.curve.back().cumulative, 5);
}

TEST(PlenChartSeries, ScoutLettersCountSignalsOfADirection)
{
    const std::vector<SignalMark> marks =
        ScoutMarks({ "l", "long", "s", "x" }, { "2024/05/06 09:31:00", "2024/05/06 10:02:30", "2024/05/06 10:40:00",
                                                "2024/05/06 10:3" },
                   { 10, 11, 12, 13 });
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].seconds, 1860);
    EXPECT_EQ(marks[0].kinds, "l");
    EXPECT_EQ(marks[1].seconds, 3780);
    EXPECT_EQ(marks[1].kinds, "ll");
    EXPECT_EQ(marks[2].seconds, 6000);
    EXPECT_EQ(marks[2].kinds, "s");
    // Two signals in one minute after moving up: one mark, the later's.
    const std::vector<SignalMark> same =
        ScoutMarks({ "l", "s" }, { "2024/05/06 09:30:10", "2024/05/06 09:30:50" }, { 10, 9 });
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].kinds, "s");
    EXPECT_FLOAT_EQ(same[0].price, 9);
}

TEST(PlenChartSeries, StopLevels)
{
    // The fifth minute record, close 50: the mean with the open, or 1.5 %.
    std::vector<int32_t> seconds;
    std::vector<float> closes(20, 50);
    for (int i = 0; i < 20; ++i)
        seconds.push_back((i + 1) * 60);
    SignalMark early { 300, "l", 50, 0 };
    EXPECT_FLOAT_EQ(StopLevel(early, seconds, closes, 49), 49.5f);
    EXPECT_FLOAT_EQ(StopLevel(early, seconds, closes, 51), 50 * 0.985f);
    early.kinds = "s";
    EXPECT_FLOAT_EQ(StopLevel(early, seconds, closes, 51), 50.5f);
    early.kinds = "ll";
    EXPECT_EQ(StopLevel(early, seconds, closes, 51), 0) << "not one letter";
    // Record 12 after the closes 10, 11, 9, 12, 8, 13, 7, 14, 6, 15: the set
    // {10, 9, 8, 7, 6}, its third value 8.
    const float before[10] = { 10, 11, 9, 12, 8, 13, 7, 14, 6, 15 };
    for (int k = 0; k < 10; ++k)
        closes[size_t(2 + k)] = before[k];
    const int32_t at = seconds[12];
    EXPECT_FLOAT_EQ(StopLevel({ at, "l", 9.5f, 0 }, seconds, closes, 50), 8);
    EXPECT_FLOAT_EQ(StopLevel({ at, "l", 7.5f, 0 }, seconds, closes, 50), 7.5f * 0.995f);
    // Short: the set descending, its third value 8 again.
    EXPECT_FLOAT_EQ(StopLevel({ at, "s", 7.5f, 0 }, seconds, closes, 50), 8);
    EXPECT_FLOAT_EQ(StopLevel({ at, "s", 9.5f, 0 }, seconds, closes, 50), 9.5f * 1.005f);
    // Outside the records: none.
    EXPECT_EQ(StopLevel({ 0, "l", 9, 0 }, seconds, closes, 50), 0);
    EXPECT_EQ(StopLevel({ 99999, "l", 9, 0 }, seconds, closes, 50), 0);
}

TEST(PlenChartSeries, AFailingRequestWaitsLongerEachTimeUpToFiveMinutes)
{
    RetryDelay delay;
    const float expected[] = { 5, 10, 20, 40, 80, 160, 300, 300 };
    for (float e : expected)
        EXPECT_FLOAT_EQ(delay.Next(), e);
    delay.Reset();
    EXPECT_FLOAT_EQ(delay.Next(), 5);
}
