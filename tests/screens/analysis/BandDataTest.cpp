// The band page's figures: quarters with their gaps filled, the quarter a
// trading day knows, day rows and their averages, band rows and the axis.
#include "screens/analysis/AnalyseFluidUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Labels(const std::vector<FluidRow>& rows)
{
    std::vector<std::string> labels;
    for (const FluidRow& row : rows)
        labels.push_back(row.label);
    return labels;
}

// Gives each period the same nonzero figures, 1.0 and 20.0, so a held quarter can be told from a
// gap row, whose values are zero. The list comes in by value, so its strings can be moved out.
std::vector<fluidband::QuarterFigures> Periods(std::vector<std::string> periods)
{
    std::vector<fluidband::QuarterFigures> out;
    for (std::string& p : periods)
        out.push_back({ std::move(p), 1.0f, 20.0f });
    return out;
}

} // namespace

TEST(BandData, QuarterGapsAreFilledWithEmptyRows)
{
    // Quarter 4 is followed by quarter 1 of the next year, so 202204 to 202301 is no gap and only
    // 202302 is added.
    EXPECT_EQ(Labels(fluidband::QuarterRows(Periods({ "202204", "202301", "202303" }))),
              (std::vector<std::string> { "202204", "202301", "202302", "202303" }));
    // Two held quarters more than two years apart: eight rows are added between them, across two
    // year ends.
    const std::vector<FluidRow> rows = fluidband::QuarterRows(Periods({ "202102", "202303" }));
    EXPECT_EQ(Labels(rows), (std::vector<std::string> { "202102", "202103", "202104", "202201", "202202", "202203",
                                                        "202204", "202301", "202302", "202303" }));
    EXPECT_FLOAT_EQ(rows[1].value[0], 0.0f); // a filled quarter earns nothing
    EXPECT_FLOAT_EQ(rows[1].value[2], 0.0f);
    EXPECT_FLOAT_EQ(rows.back().value[0], 1.0f);
    // A period that does not read restarts the walk; one from a far year
    // never makes thousands of rows.
    EXPECT_EQ(fluidband::QuarterRows(Periods({ "202301", "junk", "202303" })).size(), 3u);
    // Filling from year 1 to 2023 would take 8088 quarter steps. Past such a distance the rows
    // come back as given, with nothing between them.
    EXPECT_EQ(fluidband::QuarterRows(Periods({ "000101", "202301" })).size(), 2u);
    EXPECT_EQ(fluidband::QuarterRows(Periods({ "202301", "999904" })).size(), 2u);
}

TEST(BandData, ReportDeadlinesDecideTheQuarterADayKnows)
{
    // The dates stand in pairs on both sides of each change: 1 April, 16 May, 15 August and 15
    // November. Until 31 March the answer is still quarter 3 of the year before, so the year has
    // to change along with the quarter.
    const struct {
        int32_t date, quarter, year;
    } cases[] = {
        { 20230101, 3, 2022 }, { 20230331, 3, 2022 }, { 20230401, 4, 2022 }, { 20230515, 4, 2022 },
        { 20230516, 1, 2023 }, { 20230814, 1, 2023 }, { 20230815, 2, 2023 }, { 20231114, 2, 2023 },
        { 20231115, 3, 2023 }, { 20231231, 3, 2023 },
    };
    for (const auto& c : cases) {
        // Reset for each case, so a result left unwritten cannot pass on the figures of the case
        // before.
        int32_t q = 0, y = 0;
        fluidband::PublishedQuarter(c.date, q, y);
        EXPECT_EQ(q, c.quarter) << c.date;
        EXPECT_EQ(y, c.year) << c.date;
    }
}

TEST(BandData, DayRowsUseTheTrailingFiguresOfTheirQuarter)
{
    // 2022Q1..2023Q2: eps 1, 2, 3, 4, 5, 6; book value 10 .. 60.
    std::vector<fluidband::QuarterFigures> quarters;
    const char* periods[] = { "202201", "202202", "202203", "202204", "202301", "202302" };
    for (int i = 0; i < 6; ++i)
        quarters.push_back({ periods[i], float(i + 1), float(10 * (i + 1)) });
    const std::vector<FluidRow> q = fluidband::QuarterRows(quarters);
    const std::vector<std::pair<std::string, float>> bars = {
        { "20230101", 50 }, // knows 2022Q3: before the fourth quarter row, no row
        { "20230401", 50 }, // 2022Q4: 1+2+3+4
        { "20230516", 70 }, // 2023Q1: 2+3+4+5
        { "20240516", 90 }, // beyond the newest: the newest figures, 3+4+5+6
    };
    const std::vector<FluidRow> days = fluidband::DayRows(bars, q);
    // Four bars give three rows, because the first bar has only three quarters behind it. The
    // assert stops the test before the indexing below could run past the end.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].label, "20230401");
    EXPECT_FLOAT_EQ(days[0].value[1], 10.0f);
    // Close over the trailing four quarters' eps: 50 / (1 + 2 + 3 + 4) = 5.
    EXPECT_FLOAT_EQ(days[0].value[0], 5.0f);
    // Book value is taken from the day's own quarter, 2022Q4, and is not summed like eps.
    EXPECT_FLOAT_EQ(days[0].value[4], 40.0f);
    EXPECT_FLOAT_EQ(days[0].value[3], 50.0f / 40.0f);
    EXPECT_FLOAT_EQ(days[1].value[1], 14.0f);
    // By its date this day would know 2024Q1, which is not held, so it falls back to 2023Q2: 3 + 4
    // + 5 + 6 = 18.
    EXPECT_FLOAT_EQ(days[2].value[1], 18.0f);
    EXPECT_FLOAT_EQ(days[2].value[4], 60.0f);
    EXPECT_FALSE(days[0].quarterLabel.empty());
    EXPECT_EQ(days[0].quarterLabel.substr(0, 3), "22Q");
    EXPECT_EQ(days[1].quarterLabel.substr(0, 3), "23Q");
    // Fewer than four quarters: no rows.
    EXPECT_TRUE(fluidband::DayRows(bars, fluidband::QuarterRows(Periods({ "202301", "202302" }))).empty());
}

TEST(BandData, AveragesStartWhenTheWindowIsFullAndSkipNonPositiveValues)
{
    std::vector<FluidRow> days(70);
    for (size_t i = 0; i < days.size(); ++i) {
        // Day 65 lies inside the last window, days 10 to 69. Skipped, it leaves 590 / 59 = 10;
        // counted as a zero it would pull the mean down to about 9.83.
        days[i].value[0] = i == 65 ? 0.0f : 10.0f; // a day without earnings
        days[i].value[3] = 2.0f;
    }
    fluidband::ComputeAverages(days, 60);
    // Days 0 to 58 have fewer than 60 days up to them and keep an average of 0; day 59 is the
    // first with a full window.
    for (size_t i = 0; i < 59; ++i)
        EXPECT_FLOAT_EQ(days[i].average[0], 0.0f) << i;
    EXPECT_FLOAT_EQ(days[59].average[0], 10.0f);
    EXPECT_FLOAT_EQ(days[69].average[0], 10.0f);
    // The second average is built from value[3], as the first is from value[0].
    EXPECT_FLOAT_EQ(days[69].average[1], 2.0f);
}

TEST(BandData, BandRowsAreNotDrawnAtThreeTimesTheClose)
{
    FluidRow day;
    day.value[1] = 2.0f;  // eps
    day.value[2] = 30.0f; // close
    day.value[4] = 10.0f; // book value
    day.average[0] = 12.0f;
    day.average[1] = 9.5f;
    const FluidRow per = fluidband::BandRow(day, false);
    EXPECT_FLOAT_EQ(per.close, 30.0f);
    // The middle level is the average multiple itself times eps: 12 * 2 = 24. The outer levels
    // scale the multiple first, the lowest by 0.618.
    EXPECT_FLOAT_EQ(per.value[2], 24.0f);
    EXPECT_FLOAT_EQ(per.multiple[0], 12.0f * 0.618f);
    EXPECT_TRUE(per.valid[0]);
    const FluidRow pbr = fluidband::BandRow(day, true);
    // 9.5 * 10 = 95 passes three times the close, 90. The level keeps its value and only its flag
    // is cleared.
    EXPECT_FLOAT_EQ(pbr.value[2], 95.0f); // three times the close or more
    EXPECT_FALSE(pbr.valid[2]);
    // Without an average there is no multiple to draw, so the level is flagged off.
    day.average[0] = 0;
    EXPECT_FALSE(fluidband::BandRow(day, false).valid[4]);
}

TEST(BandData, AxisRunsInNiceStepsFromTopToBottom)
{
    std::vector<FluidRow> rows(2);
    // With the levels switched off, the two closes alone set the range.
    for (FluidRow& row : rows)
        for (bool& v : row.valid)
            v = false;
    rows[0].close = 87.5f;
    rows[1].close = 143.2f;
    const BandAxis axis = fluidband::AxisOf(rows, 400);
    // With steps of 20, 143.2 rounds up to 160 and 87.5 down to 80.
    EXPECT_FLOAT_EQ(axis.top, 160.0f);
    EXPECT_FLOAT_EQ(axis.bottom, 80.0f);
    ASSERT_EQ(axis.labels.size(), 5u);
    const char* texts[] = { "160", "140", "120", "100", "80" };
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(axis.labels[size_t(j)].text, texts[j]);
        // Offsets run down from the top: four steps over a height of 400 put the labels 100 apart.
        EXPECT_EQ(axis.labels[size_t(j)].offset, 100 * j);
    }
}

TEST(BandData, AxisWithoutValuesOrWithOneValueDividesByNothing)
{
    std::vector<FluidRow> none(3);
    for (FluidRow& row : none)
        for (bool& v : row.valid)
            v = false;
    const BandAxis empty = fluidband::AxisOf(none, 300);
    EXPECT_TRUE(empty.labels.empty());
    // Top and bottom are equal on an empty axis, so code that scales by their difference must
    // check for labels first.
    EXPECT_FLOAT_EQ(empty.top - empty.bottom, 0.0f);
    // Every figure is 50, a range of zero height; the axis has to widen it to have a span to scale
    // by.
    std::vector<FluidRow> one(1);
    for (float& v : one[0].value)
        v = 50.0f;
    one[0].close = 50.0f;
    const BandAxis flat = fluidband::AxisOf(one, 300);
    EXPECT_GT(flat.top, flat.bottom);
    EXPECT_FALSE(flat.labels.empty());
    EXPECT_TRUE(fluidband::AxisOf({}, 300).labels.empty());
}

// Figures of a hostile reply: an axis over a billion or more takes a few
// round steps (the step of 1 it once took asked for a label per unit), and
// figures past what the axis draws leave it empty.
TEST(BandData, AxisOverHugeFiguresTakesAFewRoundSteps)
{
    struct Case {
        float low, high;
        bool drawn;
    } cases[] = {
        { 50, 50, true }, { -4e8f, -1e8f, true }, { 1, 1e9f, true }, { -1e9f, 1e9f, true },
        { 1, 3e9f, false }, { 1, 1e15f, false }, { 1, INFINITY, false }, { 1, NAN, true }, // no number is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        std::vector<FluidRow> rows(1);
        for (bool& v : rows[0].valid)
            v = false;
        rows[0].valid[0] = rows[0].valid[1] = true;
        rows[0].value[0] = c.low;
        rows[0].value[1] = c.high;
        const BandAxis axis = fluidband::AxisOf(rows, 400);
        // An empty axis ends the case here, since front() and back() below need at least one
        // label.
        if (!c.drawn) {
            EXPECT_TRUE(axis.labels.empty());
            continue;
        }
        ASSERT_GE(axis.labels.size(), 2u);
        EXPECT_LE(axis.labels.size(), 12u);
        // A comparison with NaN is false, so for that case the top is checked against the low
        // figure, the only one that counts.
        EXPECT_GE(axis.top, std::isnan(c.high) ? c.low : c.high);
        EXPECT_LE(axis.bottom, c.low);
        EXPECT_EQ(axis.labels.front().offset, 0);
        // The height need not divide evenly by the number of steps, 400 over three for example, so
        // the last label may be a pixel off.
        EXPECT_NEAR(axis.labels.back().offset, 400, 1);
    }
}
