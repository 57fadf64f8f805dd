#pragma once

// The daily candle chart of the margin, day-trade and institutional-investor
// pages: the window of days shown and its wheel zoom, the candles with their
// three averages, the averages' window markers and the date marks, the
// extremes' labels and the crosshair. Main thread, inside a frame.

#include "graphics/display/GLDraw.h"

#include <cstdint>
#include <functional>
#include <string>

class VCBitPanel;
class VCLabel;
class VisualComponent;

namespace daily_candles {

// The first day shown, for `days` days, `visible` slots and the scroll bar
// at `position` (the window never runs past the newest day).
int32_t FirstVisible(int32_t days, int32_t visible, int32_t position);
// The slots that hold a day from `first` on.
int32_t VisibleCount(int32_t days, int32_t visible, int32_t first);

// The window after a wheel step of `steps` (up narrows it): slots, scroll
// position and its maximum. The newest day shown stays at the right; never
// fewer than ten slots (or every day), never more than the days.
struct Window {
    int32_t visible { 0 };
    int32_t position { 0 };
    int32_t max { 0 };
};
Window Zoom(int32_t days, int32_t visible, int32_t position, float steps);

// One day as the chart draws it.
struct Day {
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float averages[3] { 0, 0, 0 }; // 0 where the average has no value
    const std::string* mark { nullptr }; // the date mark over the day (empty: none)
};

// What the chart draws on: the panel, the days of the window (slots 0 to
// count - 1 hold days first to first + count - 1 of `days`), each slot's
// centre from the panel's left and whether it stands in the chart, and a
// price's height from the panel's top.
struct Chart {
    VisualComponent* panel { nullptr };
    int32_t first { 0 };
    int32_t count { 0 };
    int32_t days { 0 };
    float slotWidth { 0 };
    std::function<float(int32_t slot)> centre;
    std::function<bool(int32_t slot)> inChart;
    std::function<float(float price)> y;
    std::function<Day(int32_t index)> day;
    // Flat bodies are one pixel high; with this set, any body under a pixel.
    bool thinBodiesOnePixel { false };
};

// Puts a label at (left, top) with `text` and draws it.
void Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text);

// Date marks (grey lines and the date label, spaced by the label's width),
// candles in one batch, then the 5, 20 and 60 day averages in their palette
// colours, each with the window marker under the day its window starts on.
void DrawCandles(const Chart& chart, const VCBitPanel* marker, VCLabel* dateLabel);

// The labels of the highest high (slot `highest`, above it, red frame) and
// the lowest low (slot `lowest`, below it, green frame), kept in the chart.
void DrawExtremes(const Chart& chart, VCLabel* label, int32_t highest, int32_t lowest,
                  const std::function<std::string(float price)>& text);

// The crosshair at (x, y) from the panel's corner: its two lines, the date
// box under `under` held within [left, left + width) and the price box.
struct Crosshair {
    int32_t x { -1 };
    int32_t y { -1 };
    VisualComponent* xPanel { nullptr };
    VCLabel* xLabel { nullptr };
    VisualComponent* yPanel { nullptr };
    VCLabel* yLabel { nullptr };
};
void DrawCrossDate(const Crosshair& cross, VisualComponent* under, int32_t left, int32_t width);
void DrawCrosshair(const Chart& chart, const Crosshair& cross);

} // namespace daily_candles
