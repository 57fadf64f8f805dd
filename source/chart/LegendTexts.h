#pragma once

// The legend texts of a K-line chart's bar that the technical chart and the
// stock detail page share: the price overlays' segments and the indicator
// panes' lines. Numbers go through the display texts' typed formatter.
// Main thread.

#include "chart/CandlePanel.h"
#include "chart/ChartBar.h"

#include <cstdint>
#include <string>

class StockInfo;

namespace legend {

// The indicator kinds of the legend lines, as the tabs number them.
enum IndicatorKind : int32_t {
    IndicatorKd = 1,
    IndicatorMacd = 2,
    IndicatorRsi = 3,
    IndicatorDmi = 4,
    IndicatorForeign = 5,
    IndicatorInvestment = 6,
    IndicatorDealers = 7,
    IndicatorMainForce = 8,
    IndicatorAtr = 9,
    IndicatorBias = 10,
    IndicatorBreakout = 11,
    IndicatorData = 12,
    IndicatorEquivalent = 13,
    IndicatorTurnover = 14,
};

constexpr const char* kUpColour = "#e13b3b";
constexpr const char* kDownColour = "#31a931";
constexpr const char* kFlatColour = "#ffffff";

// How a change reads once shown with `decimals` decimals: 1 up, -1 down, 0
// flat. A float difference of -0.001 prints as "0.00", and a zero is neither
// up nor down, so the sign is taken from the printed digits.
int ChangeDirection(double change, int decimals);
// The change as it reads with `decimals` decimals: 0 when it prints as zero
// (so its sign, colour and percent are flat too), else the change itself.
double ShownChange(double change, int decimals);
// A change and its percent rate with two decimals, a sign on a rise, in the
// rise, fall or flat colour with the arrow of display text 1 or 2 (none when
// flat), followed by a blank. A flat change shows "0.00(0.00%)".
std::string ChangePiece(double change, double rate);

// The arrow of a value against the same value of the bar before (display
// texts 1, 2, 3); unchanged without a bar before.
std::string Mark(float value, const ChartBar* previous, float before);
// The value's number text (display text 9) and its arrow.
std::string WithMark(float value, const ChartBar* previous, float before);
// A net institutional quantity: buy or sell, the amount and its unit; empty
// for 0.
std::string NetLine(int32_t quantity);

// A bar's volume as a legend shows it: lots as plain digits, a volume kept
// in shares as lots with up to three decimals, "—" below zero.
std::string VolumeFigure(const ChartBar& bar);

// The segments of the switched-on overlays, each followed by a blank: the
// averages, the exponential averages, the 23-bar EMA, the bands, the SAR
// and the four cost lines.
std::string OverlaySegments(const ChartBar& bar, const ChartBar* previous, const candle::OverlaySwitches& on,
                            bool sar);

// The line of indicator `kind` (1 to 14); empty for other kinds. The BIAS
// value is written in `biasColour`.
std::string IndicatorLine(int32_t kind, const ChartBar& bar, const ChartBar* previous, const std::string& biasColour);

// The title line of a stock: the name link ("1=" and the code), the group
// link ("2=" and the classification code) and the quote. The table texts
// are escaped whole, the link targets as attributes.
std::string TitleLine(const StockInfo& stock);

} // namespace legend
