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

// -- the series read from the data center's lists

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/plenchart/PlenChartLoaders.h"

namespace {

void PlenDaily(GameCenter& center, const char* date, float high, float low, float close)
{
    auto bar = MakeRef<GameCenter::CandleChartData>();
    bar->date = date;
    bar->high = high;
    bar->low = low;
    bar->close = close;
    center.dailyKLine.Add(bar);
}

time_t PlenPreOpen() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 40, 0)); }
time_t PlenMorning() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); }

} // namespace

TEST(PlenChartLoaders, CdpComesFromTheDayBeforeOfTheOwnersList)
{
    GameCenter center(nullptr, nullptr);
    std::array<float, kCdpLevels> levels {};
    const std::string match = "2024/05/06 10:00:00";
    // One bar, dated today: no day before it.
    center.dailyKLine.SetKey("2330");
    PlenDaily(center, "20240506", 200, 100, 150);
    EXPECT_FALSE(PreviousDayCdp(center, "2330", match, levels));
    EXPECT_EQ(levels[2], 0);
    // Today's bar last: the bar before it.
    center.dailyKLine.Clear();
    center.dailyKLine.SetKey("2330");
    PlenDaily(center, "20240503", 105, 95, 100);
    PlenDaily(center, "20240506", 200, 100, 150);
    ASSERT_TRUE(PreviousDayCdp(center, "2330", match, levels));
    EXPECT_FLOAT_EQ(levels[0], 110);
    EXPECT_FLOAT_EQ(levels[4], 90);
    // Yesterday's bar last: that bar.
    center.dailyKLine.Clear();
    center.dailyKLine.SetKey("2330");
    PlenDaily(center, "20240502", 200, 100, 150);
    PlenDaily(center, "20240503", 105, 95, 100);
    ASSERT_TRUE(PreviousDayCdp(center, "2330", match, levels));
    EXPECT_FLOAT_EQ(levels[2], 100);
    // Another stock's list, or no match time yet: nothing.
    center.dailyKLine.SetKey("2454");
    EXPECT_FALSE(PreviousDayCdp(center, "2330", match, levels));
    EXPECT_EQ(levels[2], 0);
    center.dailyKLine.SetKey("2330");
    EXPECT_FALSE(PreviousDayCdp(center, "2330", "", levels));
    center.dailyKLine.SetKey("");
}

TEST(PlenChartLoaders, TheEmaLineStartsAtNineWithYesterdaysValue)
{
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    RecordList<GameCenter::MinK>& five = center.minuteBars[2];
    five.SetKey("2330");
    // 30 bars of yesterday, then three of today.
    for (int i = 0; i < 33; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        char date[48];
        const int m = i < 30 ? 9 * 60 + 5 * i : 9 * 60 + 5 * (i - 29);
        std::snprintf(date, sizeof date, "%s%02d%02d", i < 30 ? "20240503" : "20240506", m / 60, m % 60);
        bar->date = date;
        bar->close = float(100 + i);
        five.Add(bar);
    }
    std::deque<EmaPoint> line;
    {
        ClockSourceScope clock(PlenMorning);
        ASSERT_TRUE(EmaLine(center, 5, "2330", "2024/05/06 09:16:00", line));
    }
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0].seconds, 0);
    EXPECT_GT(line[0].value, 0) << "the EMA of yesterday's last bar";
    EXPECT_EQ(line[1].seconds, 300);
    EXPECT_EQ(line[3].seconds, 900);
    EXPECT_GT(line[3].value, line[0].value);
    // Another stock's bars, or the pre-opening of a trading day: no line.
    line.clear();
    EXPECT_FALSE(EmaLine(center, 5, "2454", "2024/05/06 09:16:00", line));
    center.isTradingDay = true;
    {
        ClockSourceScope clock(PlenPreOpen);
        EXPECT_FALSE(EmaLine(center, 5, "2330", "2024/05/06 09:16:00", line));
    }
    EXPECT_TRUE(line.empty());
    MainFrameUI::SetDataCenter(nullptr);
}
