#pragma once

// The shapes of the Plen induction screen's indicator plots that go beyond a
// line or a column per bar: the KD and RSI charts with their overbought and
// oversold bands, the two-colour signal line with its fill, and the boxes
// from close to close. Built anew for each draw and kept nowhere; the
// painters draw them and the tests read them. Main thread.

#include "chart/ChartBar.h"
#include "chart/PaneDrawing.h"

#include <cstdint>
#include <functional>
#include <vector>

struct PlenInductionBar;

namespace plen {

// A plot: the panel's x, the plot's top row y0 and height, pixels per bar,
// and the value scale (max at y0, min at y0 + height).
struct PlotFrame {
    float x { 0 }, y0 { 0 }, height { 0 }, barWidth { 0 }, max { 0 }, min { 0 };
};

// Which marked bars of a window get a month line: each one, those at least
// the date label's width from the last line, or none.
enum class MonthMarks { Every, Spaced, None };

// The bar in slot i of a window, null outside its list.
using BarAt = std::function<const ChartBar*(int32_t slot)>;

constexpr float kOverbought = 80;
constexpr float kOversold = 20;

// KD (K, D and J = 3K - 2D) or RSI (short, long) lines; the bands between
// each line and 80 where it lies at or over 80, then those between each line
// and 20 where it lies at or under 20, one triangle strip each, in drawing
// order; the x of each month line.
struct OscillatorGeometry {
    std::vector<GLPointList> lines;
    std::vector<pane::ZoneFill> fills;
    std::vector<float> monthX;
};
OscillatorGeometry BuildOscillator(bool rsi, const PlotFrame& frame, int32_t count, const BarAt& bar,
                                   MonthMarks marks, const VCLabel* dateLabel);

// The signal value: line segments red above the plot's middle and green
// below it, split where they cross it, and the strip that fades from the
// line to the middle. Nothing for a plot without height.
struct SignalGeometry {
    GLColoredList segments;
    GLColoredList fill;
    std::vector<float> monthX;
};
SignalGeometry BuildSignalLine(const PlotFrame& frame, const std::vector<PlenInductionBar>& bars, int32_t first,
                               int32_t count, const VCLabel* dateLabel);

// One box per bar from the previous close to the close, in the breakout
// colour, and over it the previous bar's box where the breakout reverses.
// Bars left of the window's first bar of the list, or whose left edge lies
// beyond `boundWidth`, get none.
struct BoxGeometry {
    GLColoredList boxes;
    std::vector<float> monthX;
};
BoxGeometry BuildCloseBoxes(const PlotFrame& frame, const std::vector<PlenInductionBar>& bars, int32_t first,
                            int32_t count, float boundWidth, const VCLabel* dateLabel);

} // namespace plen
