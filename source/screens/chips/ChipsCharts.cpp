// The charts of the chips page: the bar series, its scales, the K-line,
// volume and branch-net charts with the period shaded, and the crosshair.
#include "screens/chips/AnalyseChipsUI.h"

#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/kline/IntradayScreen.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace chips_charts {

constexpr int32_t kNumberText = 9;
// Measured from the bar's centre to either side: a barWidth of 10 gives a body 7.5 wide.
constexpr float kBodyHalf = 0.375f; // bodies take three quarters of a bar
constexpr pane::Rgba kShade { 136, 119, 44, 128 };
constexpr GLColor kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };
// The periods of ma5, ma10 and ma20, in the order PaintKLine fills its averages.
constexpr int32_t kMarkerPeriods[3] = { 5, 10, 20 };

} // namespace chips_charts


// One label control serves as a stamp for many texts: its caption is replaced before each drawing,
// so it keeps the last text stamped.
void AnalyseChipsUI::Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    DrawControlPlaced(label, left, top);
}

void AnalyseChipsUI::DrawScaleGrid(VisualComponent* panel, int32_t steps,
                                   const std::function<std::string(int32_t line)>& label)
{
    const float px = float(panel->Left), py = float(panel->Top);
    // Whole pixels: a height of 203 in 4 steps gives 50, so the last line lies at 200, 3 pixels
    // above the bottom.
    const int32_t step = panel->Height / steps;
    GLPointList grid;
    for (int32_t i = 0; i <= steps; ++i) {
        const float gy = py + float(i * step);
        grid.push_back({ px, gy });
        grid.push_back({ px + float(panel->Width), gy });
        if (m_numLabel)
            Stamp(m_numLabel, panel->Left - m_numLabel->Width, int32_t(gy) - m_numLabel->Height / 2, label(i));
    }
    GLSetColor(pane::DividerGrey);
    GLDrawLines(grid, 1);
}

// Two steps make three lines, one for each entry of `labels`, from top to bottom.
void AnalyseChipsUI::DrawLevelGrid(VisualComponent* panel, const int32_t (&labels)[3])
{
    DrawScaleGrid(panel, 2, [&labels](int32_t line) { return FormatTextArgs("%d", labels[line]); });
}

void AnalyseChipsUI::BuildBarSeries()
{
    // Cleared before anything can return, so a missing centre or another stock's list leaves the
    // charts without bars instead of with old ones.
    bars.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    {
        RefMutexLock lock(center->dailyKLine.mutex());
        // A list held for another stock gives no bars.
        if (center->dailyKLine.Key() != Symbol() || center->dailyKLine.Count() == 0)
            return;
        bars = ChipsBuildBarSeries(*center, rangeStart, rangeEnd);
    }
    if (bars.empty())
        return;
    // The lock has ended by here; BuildDetailList below takes the same mutex itself.
    firstBarDate = bars.front().dateKey;
    lastBarDate = bars.back().dateKey;
    // Fills the branch figures of the new bars and may move the period, so it needs the finished
    // series. It also computes scales, but with the old bar width, hence the second ComputeScales
    // at the end.
    BuildDetailList();
    visibleCount = std::min(visibleCount, int32_t(bars.size()));
    const float width = m_rightChartPanel ? float(m_rightChartPanel->Width) : 0;
    // A panel 600 wide showing 60 of 120 bars gives a barWidth of 10, a totalWidth of 1200 and an
    // xOffset of -600: the newest bar ends at the right edge and the older half lies off to the
    // left.
    barWidth = visibleCount > 0 ? width / float(visibleCount) : 0;
    totalWidth = barWidth * float(bars.size());
    xOffset = width - totalWidth;
    ComputeScales();
}

bool AnalyseChipsUI::BarVisible(int32_t i) const
{
    const float centre = BarCentre(i);
    const float width = m_rightChartPanel ? float(m_rightChartPanel->Width) : 0;
    // A bar that is only partly inside counts as visible, and so does one that just touches the
    // left edge: centred at -5 with a barWidth of 10, it ends at 0. The half pixel on the right
    // absorbs rounding.
    return !(centre + barWidth / 2 < 0) && !(centre - barWidth / 2 > width + 0.5f);
}

// Scales cover only the visible bars, so this has to run again after a change of bar width, offset
// or branch figures. With no bar visible the scales are the defaults, with valid false.
void AnalyseChipsUI::ComputeScales()
{
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < int32_t(bars.size()); ++i)
        if (BarVisible(i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    scales = first < 0 ? ChipsScales() : ChipsComputeScales(bars, first, last - first + 1);
}

// Date lines (and, on the K-line chart, their labels) walking the visible
// bars; the labels keep a label's width apart.
void AnalyseChipsUI::DrawChartCommon(VisualComponent* panel, bool dateLabels)
{
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    // Starting at a full label's width lets the first labelled bar have its line at once.
    float distance = dateWidth;
    GLPointList lines;
    for (int32_t i = 0; i < int32_t(bars.size()); ++i) {
        if (!BarVisible(i))
            continue;
        distance += barWidth;
        // With a barWidth of 10 and a label 45 wide, the next date comes at least five bars after
        // the last. The choice does not depend on the panel, so all three charts mark the same
        // days.
        if (bars[size_t(i)].axisLabel.empty() || distance < dateWidth)
            continue;
        const float x = float(panel->Left) + BarCentre(i);
        lines.push_back({ x, float(panel->Top) });
        lines.push_back({ x, float(panel->Top + panel->Height) });
        if (dateLabels && m_dateLabel)
            Stamp(m_dateLabel, int32_t(x) - m_dateLabel->Width / 2, panel->Top + panel->Height,
                  bars[size_t(i)].axisLabel);
        distance = 0;
    }
    if (!lines.empty()) {
        GLSetColor(pane::DividerGrey);
        GLDrawLines(lines, 1);
    }
}

// The period is shaded as one rectangle from the first to the last visible bar in range. The chart
// painters call this last, so shade and crosshair lie over the columns and candles.
void AnalyseChipsUI::DrawShadingAndCrosshair(VisualComponent* panel)
{
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < int32_t(bars.size()); ++i)
        if (BarVisible(i) && bars[size_t(i)].inRange) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first >= 0) {
        GLColoredList shade;
        pane::AppendColumn(shade, float(panel->Left) + BarCentre(first) - barWidth / 2,
                           float(panel->Left) + BarCentre(last) + barWidth / 2, float(panel->Top),
                           float(panel->Top + panel->Height), chips_charts::kShade);
        GLDrawColoredTriangles(shade);
    }
    // Only the vertical line is drawn; crossY is merely tested here.
    if (crosshairOn && crossX >= 0 && crossY >= 0) {
        GLSetColor(chips_charts::kCrosshair);
        GLDrawLine(float(panel->Left + crossX), float(panel->Top), float(panel->Left + crossX),
                   float(panel->Top + panel->Height), 1);
    }
}

void AnalyseChipsUI::PaintKLine(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    if (bars.empty()) {
        DrawOverPanel(m_noDataLabel, panel);
        return;
    }
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    const float range = scales.priceTop - scales.priceBottom;
    // Maps priceTop to the panel's top and priceBottom to its bottom: with 112 and 88 on a height
    // of 240, a price of 100 lies 120 down. Without a range each price goes to the middle, which
    // avoids dividing by 0.
    auto y = [&](float price) { return py + (range > 0 ? (scales.priceTop - price) * ph / range : ph / 2); };
    DrawScaleGrid(panel, 4, [&](int32_t line) {
        return FormatTextArgs("%.02f", double(scales.priceTop - float(line) * range / 4));
    });
    DrawChartCommon(panel, true);

    GLColoredList candles;
    candles.reserve(bars.size() * 12);
    GLPointList averages[3];
    // Null when the layout has no such panel or it is of another type; the averages are then drawn
    // without markers.
    const auto* marker = dynamic_cast<const VCBitPanel*>(m_trianglePanel);
    const int32_t n = int32_t(bars.size());
    for (int32_t i = 0; i < n; ++i) {
        if (!BarVisible(i))
            continue;
        const ChipsBar& b = bars[size_t(i)];
        const float x = px + BarCentre(i);
        pane::AppendCandle(candles, x, 2 * chips_charts::kBodyHalf * barWidth, b.open, b.high, b.low, b.close, y,
                           pane::ThinBody::UnderOne);
        const float values[3] = { b.ma5, b.ma10, b.ma20 };
        for (size_t k = 0; k < 3; ++k) {
            // 0 stands for an average with too few bars; such a point would drag the line far off
            // the prices.
            if (!(values[k] > 0))
                continue;
            averages[k].push_back({ x, y(values[k]) });
            // Marks the oldest bar the newest average covers: of 120 bars, the 5-bar marker stands
            // under bar 115, as bars 115 to 119 make up the last ma5. That bar needs an average of
            // its own, so a series of 8 bars has no 5-bar marker.
            if (i == n - chips_charts::kMarkerPeriods[k] && marker && marker->Glyph.Bitmap) {
                panel->Canvas.Color = ChartPalette::Instance().Get(ChartPalette::kAverage5 + k);
                // The canvas counts from the panel's own corner, so px is left out here, unlike in
                // the GL coordinates.
                panel->Canvas.MoveTo(int32_t(BarCentre(i)) - marker->Width / 2, panel->Height - marker->Height);
                panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
            }
        }
    }
    if (m_markLabel && scales.valid) {
        for (int32_t which = 0; which < 2; ++which) {
            const int32_t i = which == 0 ? scales.highest : scales.lowest;
            // When one bar holds both extremes, only its high is labelled.
            if (which == 1 && scales.lowest == scales.highest)
                continue;
            if (i < 0 || i >= n || !BarVisible(i))
                continue;
            const ChipsBar& b = bars[size_t(i)];
            const float value = which == 0 ? b.high : b.low;
            // A high or low at no height on the chart has no label.
            const std::optional<int32_t> row = CheckedInt<int32_t>(y(value));
            if (!row)
                continue;
            const int32_t left = int32_t(px + BarCentre(i)) - m_markLabel->Width / 2;
            // The label of the high stands on its price and that of the low hangs below, so
            // neither covers its candle's tip.
            const int32_t top = which == 0 ? *row - m_markLabel->Height : *row;
            Stamp(m_markLabel, left, top, GetText(chips_charts::kNumberText, double(value)));
            GLSetColor(which == 0 ? chips_charts::kHighFrame : chips_charts::kLowFrame);
            GLDrawRectOutline(float(left), float(top), float(m_markLabel->Width), float(m_markLabel->Height), 1);
        }
    }
    if (!candles.empty())
        GLDrawColoredTriangles(candles);
    // Drawn after the candles so that the average lines stay visible across the bodies.
    for (size_t k = 0; k < 3; ++k)
        if (!averages[k].empty()) {
            GLSetColor(pane::PaletteColour(ChartPalette::kAverage5 + k));
            GLDrawLineStrip(averages[k], 1);
        }
    DrawShadingAndCrosshair(panel);
}

void AnalyseChipsUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    // Keeps the divisor below at 1 or more.
    const int32_t maximum = std::max(scales.volumeMax, 1);
    // An axis top of 3000 is labelled 3000, 1500 and 0.
    DrawLevelGrid(panel, { maximum, maximum - maximum / 2, maximum - 2 * (maximum / 2) });
    DrawChartCommon(panel, false);
    GLColoredList columns;
    columns.reserve(bars.size() * 6);
    for (int32_t i = 0; i < int32_t(bars.size()); ++i) {
        if (!BarVisible(i))
            continue;
        const ChipsBar& b = bars[size_t(i)];
        // The colour follows the close against the previous bar's close, not the bar's own open.
        // That previous bar may be out of view; only the very first bar of the series has none.
        const pane::Rgba colour = i == 0                               ? pane::Unchanged
                                  : b.close > bars[size_t(i - 1)].close ? pane::Rising
                                  : b.close < bars[size_t(i - 1)].close ? pane::Falling
                                                                        : pane::Unchanged;
        const float x = px + BarCentre(i);
        // Volume 1800 on an axis of 3000 and a height of 100 starts 40 pixels down and fills the
        // lower 60. The 64-bit difference keeps its sign, and the larger of top and py below holds
        // the column inside the panel.
        const float top = py + float(int64_t(maximum) - b.volume) * ph / float(maximum);
        pane::AppendColumn(columns, x - chips_charts::kBodyHalf * barWidth, x + chips_charts::kBodyHalf * barWidth,
                           std::max(top, py), py + ph, colour);
    }
    if (!columns.empty())
        GLDrawColoredTriangles(columns);
    DrawShadingAndCrosshair(panel);
}

void AnalyseChipsUI::PaintBranchNet(VisualComponent* panel)
{
    // A branchNetMax of 0 means there is nothing to show, and it would be the divisor further
    // down.
    if (!panel || bars.empty() || scales.branchNetMax <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top);
    const int32_t maximum = scales.branchNetMax;
    // DrawScaleGrid halves the height in the same whole pixels, so the columns start exactly on
    // the line labelled 0.
    const int32_t half = panel->Height / 2;
    DrawLevelGrid(panel, { maximum, 0, -maximum });
    DrawChartCommon(panel, false);
    const float middle = py + float(half);
    GLColoredList columns;
    for (int32_t i = 0; i < int32_t(bars.size()); ++i) {
        if (!BarVisible(i))
            continue;
        const ChipsBar& b = bars[size_t(i)];
        const int64_t units = NetSharesToUnits(b.branchNet);
        // With a half of 40 and a maximum of 500, a net of -125,000 shares is -125 units and hangs
        // 10 pixels below the middle. The product is 64 bits wide so that it cannot overflow, and
        // a column under one pixel is left out.
        const int64_t d = std::llabs(units) * half / maximum;
        if (d <= 0)
            continue;
        const float x = px + BarCentre(i);
        if (b.branchNet > 0)
            pane::AppendColumn(columns, x - chips_charts::kBodyHalf * barWidth,
                               x + chips_charts::kBodyHalf * barWidth, middle - float(d), middle, pane::Rising);
        else
            pane::AppendColumn(columns, x - chips_charts::kBodyHalf * barWidth,
                               x + chips_charts::kBodyHalf * barWidth, middle, middle + float(d), pane::Falling);
    }
    if (!columns.empty())
        GLDrawColoredTriangles(columns);
    DrawShadingAndCrosshair(panel);
}

void AnalyseChipsUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // Hands over two steps: one drops pendingBar and calls ShowBarTexts with null, the other puts
    // the crosshair on the bar at x.
    intraday::ToggleCursor(
        crosshairOn, pointerX, pointerY, x, y,
        [this] {
            pendingBar = -1;
            ShowBarTexts(nullptr);
        },
        [this, x] { TrackCrosshair(x); });
}

void AnalyseChipsUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(crosshairOn, pointerX, pointerY, x, y, [this, x] { TrackCrosshair(x); });
}

// Walks the visible bars from the left, with x counted from the panel's left edge. An x beyond the
// last bar changes nothing.
void AnalyseChipsUI::TrackCrosshair(int32_t x)
{
    const float px = float(x);
    for (int32_t i = 0; i < int32_t(bars.size()); ++i) {
        if (!BarVisible(i))
            continue;
        const float left = BarCentre(i) - barWidth / 2, right = BarCentre(i) + barWidth / 2;
        if (left < px && px < right) {
            SetCrosshairBar(i);
            return;
        }
        // Reached when x falls exactly on a border, which the strict test above gives to neither
        // bar. With borders at 10, 20 and 30, x = 20 is passed by both neighbours, and the bar
        // starting at 30 hands it to the one from 20 to 30.
        if (left > px) {
            SetCrosshairBar(std::max(0, i - 1));
            return;
        }
    }
}

// Records the bar and places the crosshair, but does not show the bar's texts itself.
void AnalyseChipsUI::SetCrosshairBar(int32_t index)
{
    if (index < 0 || size_t(index) >= bars.size())
        return;
    hoveredBar = index;
    pendingBar = index;
    const float range = scales.priceTop - scales.priceBottom;
    const float height = m_rightChartPanel ? float(m_rightChartPanel->Height) : 0;
    // Counted from a panel's left edge, so the same crossX serves all three charts; each adds its
    // own Left when drawing.
    crossX = int32_t((float(index) + 0.5f) * barWidth + xOffset);
    // The height of the close on the K-line's price scale, 0 when the scale has no range.
    crossY = range > 0 ? int32_t((scales.priceTop - bars[size_t(index)].close) * height / range) : 0;
}
