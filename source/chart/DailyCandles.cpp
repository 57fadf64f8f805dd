/*
 * Computes which days a candle window shows and draws that window through the callbacks of a
 * Chart. FirstVisible, VisibleCount and Zoom are pure arithmetic on day counts; the drawing
 * functions take the resulting first and count, and turn slots into screen positions with centre
 * and y, which answer relative to the panel. DrawCandles gathers vertices in one pass and sends
 * them afterwards, while labels and markers are drawn at once through shared controls that are
 * moved and recaptioned for each use.
 */
#include "chart/DailyCandles.h"

#include "chart/PaneDrawing.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace daily_candles {

namespace {

constexpr int32_t kFewestSlots = 10;
// Runs parallel to kAverageEntries and Day::averages: index k must mean the same average in all
// three.
constexpr int32_t kAveragePeriods[3] = { 5, 20, 60 };
constexpr size_t kAverageEntries[3] = { ChartPalette::kAverage5, ChartPalette::kAverage5 + 2,
                                        ChartPalette::kAverage5 + 3 };
constexpr float kBodyHalf = 0.375f; // the body takes three quarters of a slot
constexpr GLColor kCrosshairColour { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };

} // namespace

int32_t FirstVisible(int32_t days, int32_t visible, int32_t position)
{
    // With 30 days and 10 slots, position 25 is held at 20, so days 20 to 29 show. Counting at
    // least one slot keeps the result on an existing day when visible is 0.
    return std::clamp(position, 0, std::max(0, days - std::max(visible, 1)));
}

int32_t VisibleCount(int32_t days, int32_t visible, int32_t first) { return std::max(0, std::min(visible, days - first)); }

Window Zoom(int32_t days, int32_t visible, int32_t position, float steps)
{
    Window window { visible, position, std::max(0, days - visible) };
    if (days <= 0)
        return window;
    const float wanted = float(visible) - steps;
    // The cap is applied while still in float, since converting an oversized float to int is
    // undefined. A non-finite or non-positive wish becomes 0 and is raised to the minimum below.
    int32_t count = std::isfinite(wanted) && wanted > 0 ? int32_t(std::min(wanted, float(days))) : 0;
    // float(days) can round up for very large counts, so the integer is capped again.
    if (count > days)
        count = days;
    if (count < kFewestSlots)
        count = std::min(kFewestSlots, days);
    window.visible = count;
    window.max = std::max(0, days - count);
    // Moving the start by the change in slots keeps the last day in place: 100 days, 30 slots at
    // 50 and 5 steps give 25 slots at 55, and both windows end at day 79.
    window.position = std::clamp(position + visible - count, 0, window.max);
    return window;
}

void Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    DrawControlPlaced(label, left, top);
}

void DrawCandles(const Chart& chart, const VCBitPanel* marker, VCLabel* dateLabel)
{
    VisualComponent* panel = chart.panel;
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    GLColoredList candles;
    candles.reserve(size_t(std::max(chart.count, 0)) * 12);
    GLPointList averages[3];
    GLPointList marks;
    const float dateWidth = dateLabel ? float(dateLabel->Width) : 0;
    // Starting at a full label width lets the first mark through. Without a label the width is 0
    // and no mark is held back.
    float distance = dateWidth;
    for (int32_t i = 0; i < chart.count; ++i) {
        if (!chart.inChart(i))
            continue;
        const int32_t index = chart.first + i;
        const Day d = chart.day(index);
        const float xi = chart.centre(i);
        const float X = px + xi;
        pane::AppendCandle(candles, X, 2 * kBodyHalf * chart.slotWidth, d.open, d.high, d.low, d.close,
                           [&](float price) { return py + chart.y(price); },
                           chart.thinBodiesOnePixel ? pane::ThinBody::UnderOne : pane::ThinBody::Flat);

        for (size_t k = 0; k < 3; ++k) {
            // Written as a negation so that NaN is skipped too. The strip then joins the
            // neighbouring points straight across the gap.
            if (!(d.averages[k] > 0))
                continue;
            averages[k].push_back({ X, py + chart.y(d.averages[k]) });
            // With 100 days the 20-day window starts at day 80, the oldest of 80 to 99. A series
            // shorter than the period gives a negative number, which no index matches.
            if (index == chart.days - kAveragePeriods[k] && marker && marker->Glyph.Bitmap) {
                panel->Canvas.Color = ChartPalette::Instance().Get(kAverageEntries[k]);
                // The canvas takes panel-relative positions, hence xi here and not X.
                panel->Canvas.MoveTo(int32_t(xi) - marker->Width / 2, panel->Height - marker->Height);
                panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
            }
        }
        // Only slots in the chart add to the distance. With 8-pixel slots and a 40-pixel label,
        // the next mark can come five drawn slots after the last one.
        distance += chart.slotWidth;
        if (d.mark && !d.mark->empty() && distance >= dateWidth) {
            marks.push_back({ X, py });
            marks.push_back({ X, py + ph });
            if (dateLabel)
                Stamp(dateLabel, int32_t(X) - dateLabel->Width / 2, panel->Top + panel->Height, *d.mark);
            distance = 0;
        }
    }
    // Sent in this order so that candles are drawn over the grey lines and averages over the
    // candles.
    if (!marks.empty()) {
        GLSetColor(pane::DividerGrey);
        GLDrawLines(marks, 1);
    }
    if (!candles.empty())
        GLDrawColoredTriangles(candles);
    for (size_t k = 0; k < 3; ++k) {
        if (averages[k].empty())
            continue;
        GLSetColor(pane::PaletteColour(kAverageEntries[k]));
        GLDrawLineStrip(averages[k], 1);
    }
}

void DrawExtremes(const Chart& chart, VCLabel* label, int32_t highest, int32_t lowest,
                  const std::function<std::string(float price)>& text)
{
    if (!label)
        return;
    const float px = float(chart.panel->Left), py = float(chart.panel->Top), pw = float(chart.panel->Width);
    const float half = float(label->Width) / 2;
    for (int32_t i = 0; i < chart.count; ++i) {
        // highest and lowest are slots of the window, not day indices. If both name the same slot,
        // only the high is labelled.
        const bool high = i == highest;
        if ((!high && i != lowest) || !chart.inChart(i))
            continue;
        const Day d = chart.day(chart.first + i);
        // In a 300-pixel panel a 60-pixel label centred at 290 moves to 270, ending flush with the
        // right edge. A label wider than the panel is aligned to the left edge.
        const float cx = std::max(half, std::min(chart.centre(i), pw - half));
        const int32_t left = int32_t(px + cx - half);
        const float value = high ? d.high : d.low;
        const int32_t top = high ? int32_t(py + chart.y(value)) - label->Height : int32_t(py + chart.y(value));
        Stamp(label, left, top, text(value));
        GLSetColor(high ? kHighFrame : kLowFrame);
        GLDrawRectOutline(float(left), float(top), float(label->Width), float(label->Height), 1);
    }
}

void DrawCrossDate(const Crosshair& cross, VisualComponent* under, int32_t left, int32_t width)
{
    if (!cross.xPanel || !under)
        return;
    const int32_t right = left + width - cross.xPanel->Width;
    // cross.x counts from left. The outer max makes the left edge win when the box is wider than
    // the range.
    const int32_t boxLeft = std::max(left, std::min(left + cross.x - cross.xPanel->Width / 2, right));
    const int32_t boxTop = under->Top + under->Height;
    DrawControlPlaced(cross.xPanel, boxLeft, boxTop);
    // Shares the box's left edge and stands on its bottom edge.
    if (cross.xLabel)
        DrawControlPlaced(cross.xLabel, boxLeft, boxTop + cross.xPanel->Height - cross.xLabel->Height);
}

void DrawCrosshair(const Chart& chart, const Crosshair& cross)
{
    VisualComponent* panel = chart.panel;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    GLSetColor(kCrosshairColour);
    GLDrawLine(px + float(cross.x), py, px + float(cross.x), py + ph, 1);
    GLDrawLine(px, py + float(cross.y), px + pw, py + float(cross.y), 1);
    DrawCrossDate(cross, panel, panel->Left, panel->Width);
    // Centres the price box on the horizontal line; the label takes the same top, so both start at
    // one height. Without a box the label starts at the line itself.
    const int32_t top = panel->Top + cross.y - (cross.yPanel ? cross.yPanel->Height / 2 : 0);
    if (cross.yPanel)
        cross.yPanel->DrawAt(0, top - cross.yPanel->Top);
    if (cross.yLabel)
        cross.yLabel->DrawAt(0, top - cross.yLabel->Top);
}

} // namespace daily_candles
