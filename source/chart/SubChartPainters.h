#pragma once

#include "chart/ChartBar.h"

#include <cstdint>
#include <vector>

class VCLabel;
class VisualComponent;

// The chart kit's sub-chart painters: one indicator of a bar series drawn
// into a pane under a K-line chart, bar for bar with the chart above (slot i
// centred (i + 0.5) x pitch right of the pane's left edge). Each draws its
// grid lines with their values through `valueLabel`, period dividers spaced
// at least `dateLabel`'s width apart with the period printed under the pane,
// then the indicator; every shape stays inside the pane. `top` and `height`
// are the plot's (the pane's) y and height; the range maps onto them. The
// caller keeps first >= 0 and first + count within `bars`. Main thread,
// inside a frame.

// Volume columns coloured by the close against the previous close, scaled
// to `rangeTop` (the volume maximum; `rangeBottom` is not read), and the
// volume averages 5/10/20 (`shortAverages`) and 60/120/240 (`longAverages`).
void DrawVolumePane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                    int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                    float pitch, bool shortAverages, bool longAverages);
// K, D and J = 3K - 2D with their fills at or above 80 and at or below 20.
void DrawKdjPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                 float pitch);
// MACD oscillator columns on the zero line, the signal and the DIF lines.
void DrawMacdPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                  int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                  float pitch);
// The short and long RSI with their fills at or above 80 and at or below 20.
void DrawRsiPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                 float pitch);
// +DI, -DI and ADX; bars where all three are 0 or below are left out.
void DrawDmiPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                 float pitch);
