// The Plen induction screen's band strips, signal line and close boxes as
// vertex lists: where the bands start and end at the 80 and 20 levels, the
// colours and the fade of the signal line, the boxes and their reversal
// overlays, and which marked bars get a month line.
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "screens/pleninduction/PlenInductionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using PlenPoints = std::vector<std::pair<float, float>>;

// The vertices as (x, y) pairs, to a thousandth of a pixel.
PlenPoints PlenXY(const GLColoredList& list)
{
    PlenPoints out;
    auto round = [](float v) { return std::round(v * 1000) / 1000; };
    for (const GLColoredVertex& v : list)
        out.emplace_back(round(v.x), round(v.y));
    return out;
}

// Bars of K and D (or RSI short and long) values, 10 pixels apart.
std::vector<ChartBar> PlenOscillatorBars(const std::vector<std::pair<float, float>>& values)
{
    std::vector<ChartBar> bars(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        bars[i].k = bars[i].rsiShort = values[i].first;
        bars[i].d = bars[i].rsiLong = values[i].second;
    }
    return bars;
}

plen::OscillatorGeometry PlenOscillator(bool rsi, const std::vector<ChartBar>& bars,
                                        plen::MonthMarks marks = plen::MonthMarks::None,
                                        const VCLabel* dateLabel = nullptr)
{
    // KD: 110 at row 0 and -10 at 120, so a value v lies on row 110 - v.
    // RSI: 100 at row 0 and 0 at 100, so v lies on row 100 - v.
    const plen::PlotFrame frame { 0, 0, rsi ? 100.0f : 120.0f, 10, rsi ? 100.0f : 110.0f, rsi ? 0.0f : -10.0f };
    return plen::BuildOscillator(rsi, frame, int32_t(bars.size()),
                                 [&](int32_t i) { return i < int32_t(bars.size()) ? &bars[size_t(i)] : nullptr; },
                                 marks, dateLabel);
}

TEST(PlenInductionGeometry, KdBandsStartAndEndWhereTheLinesCrossTheLevels)
{
    // Fills: 0-2 K, D, J over 80 (row 30 on this plot), 3-5 under 20 (row 90).
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> kd;
        size_t fill;
        PlenPoints expected;
    };
    const Case cases[] = {
        // 70 -> 90 crosses 80 half way (x 10): the crossing twice, then the
        // pair of the bar; back to 70 closes at the next crossing (x 20).
        { "K 70, 90, 70", { { 70, 70 }, { 90, 70 }, { 70, 70 } }, 0,
          { { 10, 30 }, { 10, 30 }, { 15, 20 }, { 15, 30 }, { 20, 30 }, { 20, 30 } } },
        { "a first bar at exactly 80 starts nothing", { { 80, 50 } }, 0, {} },
        { "80 then 75 adds nothing", { { 80, 50 }, { 75, 50 } }, 0, {} },
        // A bar on 80 after one above closes the band with zero height.
        { "85, 80, 75", { { 85, 50 }, { 80, 50 }, { 75, 50 } }, 0, { { 5, 25 }, { 5, 30 }, { 15, 30 }, { 15, 30 } } },
        // K 100 and D 70 make J 160, drawn 50 pixels over the plot's top.
        { "J 160", { { 100, 70 } }, 2, { { 5, -50 }, { 5, 30 } } },
        { "D under 20", { { 50, 10 } }, 4, { { 5, 90 }, { 5, 100 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plen::OscillatorGeometry g = PlenOscillator(false, PlenOscillatorBars(c.kd));
        ASSERT_EQ(g.lines.size(), 3u);
        ASSERT_EQ(g.fills.size(), 6u);
        EXPECT_EQ(PlenXY(g.fills[c.fill].Vertices()), c.expected);
    }
    const plen::OscillatorGeometry j = PlenOscillator(false, PlenOscillatorBars({ { 100, 70 } }));
    ASSERT_EQ(j.lines[2].size(), 1u);
    EXPECT_FLOAT_EQ(j.lines[2][0].y, -50); // J is plotted, not held to the scale
    // Bands are the up red and the down green at half opacity.
    const GLColoredVertex over = PlenOscillator(false, PlenOscillatorBars({ { 90, 10 } })).fills[0].Vertices()[0];
    const GLColoredVertex under = PlenOscillator(false, PlenOscillatorBars({ { 90, 10 } })).fills[4].Vertices()[0];
    EXPECT_EQ(std::vector<int>({ over.r, over.g, over.b, over.a }), std::vector<int>({ 225, 59, 59, 128 }));
    EXPECT_EQ(std::vector<int>({ under.r, under.g, under.b, under.a }), std::vector<int>({ 49, 169, 49, 128 }));
}

TEST(PlenInductionGeometry, RsiBandsFollowEachLineAndMonthLinesKeepTheirSpacing)
{
    // RSI 3 at 85 and RSI 6 at 75 after 82 and 70: RSI 3 keeps its band,
    // RSI 6 never reaches a level.
    const plen::OscillatorGeometry g = PlenOscillator(true, PlenOscillatorBars({ { 82, 70 }, { 85, 75 } }));
    ASSERT_EQ(g.fills.size(), 4u);
    EXPECT_EQ(PlenXY(g.fills[0].Vertices()), (PlenPoints { { 5, 18 }, { 5, 20 }, { 15, 15 }, { 15, 20 } }));
    for (size_t fill : { 1u, 2u, 3u })
        EXPECT_TRUE(g.fills[fill].Vertices().empty()) << fill;

    // Marks on bars 0, 8 and 20, a 100-pixel date label, 10-pixel bars.
    std::vector<ChartBar> bars = PlenOscillatorBars(std::vector<std::pair<float, float>>(24, { 50, 50 }));
    for (size_t i : { 0u, 8u, 20u })
        bars[i].axisLabel = "2024/0" + std::to_string(i % 9 + 1);
    VCLabel date;
    date.Width = 100;
    EXPECT_EQ(PlenOscillator(true, bars, plen::MonthMarks::Spaced, &date).monthX, (std::vector<float> { 5, 205 }));
    EXPECT_EQ(PlenOscillator(false, bars, plen::MonthMarks::Every, &date).monthX,
              (std::vector<float> { 5, 85, 205 }));
    EXPECT_TRUE(PlenOscillator(true, bars, plen::MonthMarks::None, &date).monthX.empty());
    // A flat scale: no lines, no bands.
    const plen::OscillatorGeometry flat =
        plen::BuildOscillator(false, { 0, 0, 100, 10, 50, 50 }, 1, [&](int32_t) { return &bars[0]; },
                              plen::MonthMarks::Every, nullptr);
    EXPECT_TRUE(flat.lines[0].empty());
}

std::vector<PlenInductionBar> PlenSignalBars(const std::vector<float>& values)
{
    std::vector<PlenInductionBar> bars(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        bars[i].signalData = values[i];
    return bars;
}

std::vector<int> PlenRgbA(const GLColoredVertex& v) { return { v.r, v.g, v.b, v.a }; }

TEST(PlenInductionGeometry, TheSignalLineChangesColourAtTheMiddleAndFadesToIt)
{
    // 10 at row 0, -10 at row 100: v lies on row 50 - 5v, the middle on 50.
    const plen::PlotFrame frame { 0, 0, 100, 10, 10, -10 };
    const auto bars = PlenSignalBars({ -2, 4, 0, 0 });
    const plen::SignalGeometry g = plen::BuildSignalLine(frame, bars, 0, 4, nullptr);
    // Rising through the middle between x 5 (row 60) and 15 (row 30): green
    // up to the crossing at x 8.33, red on; then 0 after a point above the
    // middle is red, and 0 after 0 white.
    ASSERT_EQ(g.segments.size(), 8u);
    EXPECT_NEAR(g.segments[1].x, 5 + 10.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(g.segments[1].y, 50);
    const std::vector<int> red { 225, 59, 59, 255 }, green { 49, 169, 49, 255 }, white { 255, 255, 255, 255 };
    const std::vector<std::vector<int>> colours { green, green, red, red, red, red, white, white };
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(PlenRgbA(g.segments[i]), colours[i]) << i;
    // The fill: both crossing points clear, the bar at 4 at alpha
    // 127 x 20 / 50, its foot on the middle clear; the bars at 0 clear.
    ASSERT_EQ(g.fill.size(), 8u);
    EXPECT_EQ(PlenRgbA(g.fill[0]), (std::vector<int> { 49, 169, 49, 0 }));
    EXPECT_EQ(PlenRgbA(g.fill[1]), (std::vector<int> { 225, 59, 59, 0 }));
    EXPECT_EQ(PlenRgbA(g.fill[2]), (std::vector<int> { 225, 59, 59, 50 }));
    EXPECT_EQ(PlenXY({ g.fill[2], g.fill[3] }), (PlenPoints { { 15, 30 }, { 15, 50 } }));
    EXPECT_EQ(g.fill[3].a, 0);
    EXPECT_EQ(g.fill[4].a, 0);
    // The first bar alone draws nothing; nor does a plot without height.
    EXPECT_TRUE(plen::BuildSignalLine(frame, bars, 0, 1, nullptr).segments.empty());
    const plen::SignalGeometry flat = plen::BuildSignalLine({ 0, 0, 0, 10, 10, -10 }, bars, 0, 4, nullptr);
    EXPECT_TRUE(flat.segments.empty() && flat.fill.empty());
    // Falling through it: red, then green.
    const plen::SignalGeometry down = plen::BuildSignalLine(frame, PlenSignalBars({ 2, -2 }), 0, 2, nullptr);
    ASSERT_EQ(down.segments.size(), 4u);
    EXPECT_EQ(PlenRgbA(down.segments[0]), red);
    EXPECT_EQ(PlenRgbA(down.segments[3]), green);
}

TEST(PlenInductionGeometry, CloseBoxesRunFromClosesToClosesWithReversalOverlays)
{
    // 110 at row 0, 90 at row 100: a close p lies on row (110 - p) x 5.
    const plen::PlotFrame frame { 0, 0, 100, 10, 110, 90 };
    std::vector<PlenInductionBar> bars(4);
    const float closes[4] = { 100, 100, 96, 104 };
    const int32_t flags[4] = { 0, 0, -1, 1 };
    for (size_t i = 0; i < 4; ++i) {
        bars[i].close = closes[i];
        bars[i].breakout = flags[i];
    }
    const plen::BoxGeometry g = plen::BuildCloseBoxes(frame, bars, 0, 4, 1000, nullptr);
    // Bar 0 has no box; bar 1 a one-pixel box; bar 2 a green fall; bar 3, an
    // up reversal over bar 1's close, its red box and over it bar 2's green one.
    struct Box {
        float left, top, bottom;
        std::vector<int> colour;
    };
    const std::vector<int> red { 225, 59, 59, 255 }, green { 49, 169, 49, 255 }, white { 255, 255, 255, 255 };
    const Box expected[] = { { 11.25f, 50, 51, white }, { 21.25f, 50, 70, green }, { 31.25f, 30, 70, red },
                             { 31.25f, 50, 70, green } };
    ASSERT_EQ(g.boxes.size(), 6 * std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(g.boxes[6 * i].x, expected[i].left);
        EXPECT_FLOAT_EQ(g.boxes[6 * i].y, expected[i].top);
        EXPECT_FLOAT_EQ(g.boxes[6 * i + 1].y, expected[i].bottom);
        EXPECT_EQ(PlenRgbA(g.boxes[6 * i]), expected[i].colour);
    }
    // From bar 1 on, its box but no overlay; a left edge past the bound, none.
    EXPECT_EQ(plen::BuildCloseBoxes(frame, bars, 1, 1, 1000, nullptr).boxes.size(), 6u);
    EXPECT_EQ(plen::BuildCloseBoxes(frame, bars, 0, 4, 24.5f, nullptr).boxes.size(), 12u);
    // A flat price scale draws nothing.
    EXPECT_TRUE(plen::BuildCloseBoxes({ 0, 0, 100, 10, 100, 100 }, bars, 0, 4, 1000, nullptr).boxes.empty());
}

} // namespace
