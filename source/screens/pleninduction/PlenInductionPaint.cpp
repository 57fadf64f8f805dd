// The Plen induction screen's main chart: title, price grid, candles in one
// batch, trade-point markers, the window's highest and lowest prices, the
// three averages with their window-start marks, month lines, pressure and
// support, the line through the high/low marks and the crosshair. Shapes go
// through the pane clip of the panel; texts and pictures are the layout's
// hidden stamps.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the price chart in layers from one pass over the visible bars. PaintMainChart first
// measures the title to find the plot's top and height, draws the grid, then gathers candles,
// averages, markers and month lines into lists and draws these in a fixed order, later layers
// covering earlier ones. Prices become rows through one local function over the screen's price
// scale, and bars are found from FirstVisibleBar. A few layout controls are reused for many texts
// and pictures, so each caption or state must be set just before its draw. Without bars only the
// no-data label is drawn, and with a flat scale only the title and grid.
constexpr int32_t kPlenPriceText = 9;
constexpr float kPlenBodyShare = 0.75f;
// Half a pixel of tolerance at the right edge: on a chart 600 wide, a bar whose left edge is at
// 600.4 is still kept.
constexpr float kPlenEdgeSlack = 0.5f;
// Share of the bar width by which a high/low mark is moved off its price: 3 pixels at a width of
// 8.
constexpr float kPlenMarkLift = 0.375f;
constexpr int32_t kPlenLevelDashes = 50;
// Counted in heights of the marker button, not in pixels.
constexpr int32_t kPlenMarkerLift = 2;
constexpr size_t kPlenCrosshairEntry = 29;
constexpr int32_t kPlenAverages = 3;
// In the order of ma5, ma10 and ma20; the same index picks the check box and the palette entry, so
// all of them must change together.
constexpr int32_t kPlenAveragePeriods[kPlenAverages] = { 5, 10, 20 };
constexpr GLColor kPlenLevelColour { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kPlenMarkLineColour { 1.0f, 221 / 255.0f, 0.0f, 1 };
constexpr GLColor kPlenHighestFrame { 1, 0, 0, 1 };
constexpr GLColor kPlenLowestFrame { 0, 1, 0, 1 };
// Overlays of the bit check boxes.
enum PlenSwitch : int32_t { kPlenMarkLine = 0, kPlenPressure, kPlenSupport, kPlenMa5, kPlenMa10, kPlenMa20,
                            // The values index bitCheckBoxes, and the code adds to them:
                            // kPlenSupport must follow kPlenPressure, and the three averages must
                            // stay in a row.
                            kPlenTradePoints };

// Channels must lie within 0 to 1; the fraction is dropped, so 0.5 becomes 127.
pane::Rgba PlenRgba(const GLColor& c)
{
    return { uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(c.a * 255) };
}

// A stamp drawn at (left, top) outside the pane clip.
void PlenStamp(VisualComponent* c, int32_t left, int32_t top, pane::PaneClip& clip)
{
    // A missing control is skipped here, and the clip is left as it was, so callers need no test
    // of their own. After a draw the clip is on again for the shapes that follow.
    if (!c)
        return;
    clip.Outside();
    DrawControlPlaced(c, left, top);
    clip.Inside();
}

} // namespace

void AnalysePlenInductionUI::PaintMainChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        DrawOverPanel(noDataLabel, panel);
        return;
    }
    int32_t titleHeight = 0;
    if (subDescriptionViewer0) {
        // The height must be set before it is read below, as the plot starts under the title's
        // real content.
        subDescriptionViewer0->Height = subDescriptionViewer0->ContentHeight;
        titleHeight = subDescriptionViewer0->Height;
        subDescriptionViewer0->Draw();
    }
    auto* num = dynamic_cast<VCLabel*>(numLabel);
    // Half a label is kept free above the plot, since price labels are centred on their rows and
    // the top one would otherwise run into the title.
    const int32_t numHalf = num ? num->Height / 2 : 0;
    const float left = float(panel->Left), width = float(panel->Width);
    const float bottom = float(panel->Top + panel->Height);
    const float top = float(panel->Top + titleHeight + numHalf);
    const float height = float(panel->Height - titleHeight - numHalf);
    const float span = priceScaleMax - priceScaleMin;
    // Guards the division in y. With a scale of 100 to 200, top 40 and height 300, price 150 lands
    // at 40 + 50 * 300 / 100 = 190.
    const bool scaled = std::isfinite(span) && span > 0;
    auto y = [&](float p) { return scaled ? top + (priceScaleMax - p) * height / span : top; };
    const float chartWidth = chartPanel ? float(chartPanel->Width) : width;
    const float chartHeight = chartPanel ? float(chartPanel->Height) : height;
    const int32_t first = FirstVisibleBar();
    // A missing check box counts as switched off.
    auto on = [&](int32_t box) { return bitCheckBoxes[size_t(box)] && bitCheckBoxes[size_t(box)]->Checked; };

    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    if (num)
        num->Font.TextColor = { 1, 1, 1, 1 };
    // The grid lines in one call, then their labels.
    auto offset = [&](const PlenPriceLabel& label) {
        // Label rows are given for the full chart height and shrunk to what the title leaves: row
        // 100 of 400 becomes 75 when 300 remain.
        return chartHeight > 0 ? std::trunc(float(label.y) * height / chartHeight) : 0.0f;
    };
    for (const PlenPriceLabel& label : priceAxisLabels)
        clip.Shapes().Line(left, top + offset(label), left + width, top + offset(label), 1, pane::DividerGrey);
    for (const PlenPriceLabel& label : priceAxisLabels) {
        if (num) {
            num->Caption = label.text;
            // The last argument is a shift from the label's own Top, hence the subtraction; the
            // result centres the label on its grid line.
            pane::DrawLabel(num, clip, 0, int32_t(top) - numHalf + int32_t(offset(label)) - num->Top);
        }
    }
    if (!scaled)
        return; // a scale without a span draws its grid only

    GLColoredList candles;
    // The max matters: a negative count cast to size_t would ask for a huge reservation.
    candles.reserve(size_t(std::max(0, visibleBarCount)) * 12);
    GLPointList averages[kPlenAverages];
    pane::DividerSpacing months(dynamic_cast<VCLabel*>(dateLabel));
    pane::DividerLines monthLines;
    pane::PeriodLabels monthLabels;
    struct Marker {
        int32_t left, top;
        bool longPoint;
    };
    std::vector<Marker> markers;
    struct Triangle {
        float x;
        int32_t average;
    };
    std::vector<Triangle> triangles;
    const int32_t count = int32_t(bars.size());
    for (int32_t i = 0; i < visibleBarCount; ++i) {
        const float c = (float(i) + 0.5f) * barWidth;
        // Skips bars wholly outside the chart; one that is cut by an edge stays and is trimmed by
        // the clip.
        if (c + barWidth / 2 < 0 || c - barWidth / 2 > chartWidth + kPlenEdgeSlack)
            continue;
        const int32_t at = first + i;
        // The window may reach past either end of the bar list.
        if (at < 0 || at >= count)
            continue;
        const PlenInductionBar& b = bars[size_t(at)];
        const float x = left + c;
        pane::AppendCandle(candles, x, kPlenBodyShare * barWidth, b.open, b.high, b.low, b.close, y,
                           pane::ThinBody::UnderOne);

        if (on(kPlenTradePoints) && triggerButton && (b.longTradePoint || b.shortTradePoint)) {
            const int32_t markerLeft = int32_t(x) - triggerButton->Width / 2;
            // A marker at a price with no row on the chart is left out.
            const std::optional<int32_t> lowRow = CheckedInt<int32_t>(y(b.low)), highRow = CheckedInt<int32_t>(y(b.high));
            // The marker's top is two button heights below the low: row 200 with a button 12 high
            // gives 224. The short marker mirrors this above the high.
            if (b.longTradePoint && lowRow)
                markers.push_back({ markerLeft, *lowRow + kPlenMarkerLift * triggerButton->Height, true });
            if (b.shortTradePoint && highRow)
                markers.push_back({ markerLeft, *highRow - kPlenMarkerLift * triggerButton->Height, false });
        }
        for (int32_t k = 0; k < kPlenAverages; ++k) {
            const float value = k == 0 ? b.ma5 : k == 1 ? b.ma10 : b.ma20;
            // An average that is not above zero, NaN included, has no point. Leaving here also
            // skips the window mark, so a mark appears only along with its line.
            if (!on(kPlenMa5 + k) || !(value > 0))
                continue;
            averages[k].push_back({ x, y(value) });
            // First bar of the newest window: with 100 bars the 5-bar average is marked at index
            // 95, provided that bar is in view.
            if (at == count - kPlenAveragePeriods[k])
                triangles.push_back({ x, k });
        }
        if (months.Step(barWidth, b.axisLabel)) {
            monthLines.Add(x, top, bottom);
            monthLabels.Add(x, b.axisLabel);
        }
    }
    // Month lines lie lowest, then candles, then averages.
    monthLines.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    for (int32_t k = 0; k < kPlenAverages; ++k)
        if (!averages[k].empty())
            pane::DrawLine(clip.Shapes(), averages[k], pane::PaletteColour(size_t(k)));
    // Each newest average window starts under its mark, a small triangle in
    // the average's colour on the panel's bottom.
    if (!triangles.empty() && trianglePanel) {
        GLColoredList marks;
        const float tw = float(trianglePanel->Width), th = float(trianglePanel->Height);
        for (const Triangle& t : triangles) {
            // Same palette entry as the average's line, turned into bytes for the vertex list.
            const pane::Rgba c = PlenRgba(pane::PaletteColour(size_t(t.average)));
            marks.push_back({ t.x - tw / 2, bottom, c.r, c.g, c.b, c.a });
            marks.push_back({ t.x + tw / 2, bottom, c.r, c.g, c.b, c.a });
            marks.push_back({ t.x, bottom - th, c.r, c.g, c.b, c.a });
        }
        clip.Shapes().Triangles(marks);
    }

    // Pressure and support, dashed, with their price boxes.
    const float levels[2] = { pressurePrice, supportPrice };
    for (int32_t k = 0; k < 2; ++k) {
        const float v = levels[k];
        // Strict on both sides, so a level exactly on an end of the scale is not drawn; a NaN
        // level fails as well.
        if (!on(kPlenPressure + k) || !(priceScaleMin < v && v < priceScaleMax))
            continue;
        clip.Shapes().DashedLine(kPlenLevelDashes, left, y(v), left + width, y(v), 1, kPlenLevelColour);
        const std::optional<int32_t> levelRow = CheckedInt<int32_t>(y(v));
        // Both levels share this one box and label, so the first is stamped before the caption
        // changes for the second.
        if (supportPanel && supportLabel && levelRow) {
            const int32_t boxTop = *levelRow - supportPanel->Height / 2;
            if (auto* label = dynamic_cast<VCLabel*>(supportLabel))
                label->Caption = GetText(kPlenPriceText, double(v));
            PlenStamp(supportPanel, supportPanel->Left, boxTop, clip);
            PlenStamp(supportLabel, supportLabel->Left, boxTop, clip);
        }
    }

    // The line through the high/low marks: a high above its price, a low below.
    if (on(kPlenMarkLine) && !highLowMarks.empty()) {
        GLPointList line;
        // Marks outside the window are kept on purpose of the line's shape: it then enters and
        // leaves the view at the right slope, and the clip cuts the rest. Mark 12 with first bar
        // 10 and width 8 lies at left + 20. A positive kind moves the point down.
        for (const PlenHighLowMark& mark : highLowMarks)
            line.push_back({ left + (std::trunc(mark.barIndex) - float(first) + 0.5f) * barWidth,
                             y(mark.price) + mark.kind * kPlenMarkLift * barWidth });
        pane::DrawLine(clip.Shapes(), line, kPlenMarkLineColour);
    }

    // The window's highest and lowest prices, framed.
    if (auto* mark = dynamic_cast<VCLabel*>(markLabel)) {
        for (const bool highest : { true, false }) {
            const int32_t slot = highest ? highestBarIndex : lowestBarIndex;
            // The slots count from the window's first bar, not from the start of the list. When
            // one bar holds both extremes, only the highest is labelled.
            if ((!highest && slot == highestBarIndex) || slot >= visibleBarCount || first + slot < 0 ||
                first + slot >= count)
                continue;
            const PlenInductionBar& b = bars[size_t(first + slot)];
            const float x = left + (float(slot) + 0.5f) * barWidth;
            // A high or low at no height on the chart has no label.
            const std::optional<int32_t> row = CheckedInt<int32_t>(y(highest ? b.high : b.low));
            if (!row)
                continue;
            mark->Caption = GetText(kPlenPriceText, double(highest ? b.high : b.low));
            // The highest price stands on top of its row, the lowest hangs below it.
            const int32_t markLeft = int32_t(x) - mark->Width / 2, markTop = highest ? *row - mark->Height : *row;
            pane::DrawLabelPlaced(mark, clip, markLeft, markTop);
            clip.Shapes().RectOutline(float(markLeft), float(markTop), float(mark->Width), float(mark->Height), 1,
                                      highest ? kPlenHighestFrame : kPlenLowestFrame);
        }
    }

    // Trade-point markers: the long picture under the low, the short one over the high.
    for (const Marker& m : markers) {
        // The one button serves both pictures, so its state is set before each stamp.
        triggerButton->Down = m.longPoint;
        PlenStamp(triggerButton, m.left, m.top, clip);
    }
    // Month labels and the crosshair are drawn without the pane clip, as they reach beyond the
    // panel.
    clip.Outside();
    monthLabels.Draw(dynamic_cast<VCLabel*>(dateLabel), panel, clip);

    // The crosshair on the selected bar's close.
    if (!crosshairShown)
        return;
    const float cc = (float(cursorBarOffset) + 0.5f) * barWidth;
    const int32_t at = first + cursorBarOffset;
    // The same edge test as for the candles; the index range must hold before the close is read
    // below.
    if (cc + barWidth / 2 < 0 || cc - barWidth / 2 > chartWidth + kPlenEdgeSlack || at < 0 || at >= count)
        return;
    const float cx = left + cc, cy = y(bars[size_t(at)].close);
    {
        // The vertical line runs on to the bottom of the volume panel when there is one. Flushing
        // here puts both lines under the boxes that follow.
        GLBatch cross;
        const GLColor colour = pane::PaletteColour(kPlenCrosshairEntry);
        cross.Line(cx, top, cx, volumePanel ? float(volumePanel->Top + volumePanel->Height) : bottom, 1, colour);
        cross.Line(left, cy, left + width, cy, 1, colour);
        cross.Flush();
    }
    if (xPanel) {
        // Keeps the box within the panel's width: in a panel from 0 to 600, a box 60 wide at x 590
        // moves from 560 to 540. The max keeps the upper bound from falling below the lower one,
        // which std::clamp requires, when the box is wider than the panel.
        const int32_t boxLeft = std::clamp(int32_t(cx) - xPanel->Width / 2, panel->Left,
                                           std::max(panel->Left, panel->Left + panel->Width - xPanel->Width));
        const int32_t boxTop = panel->Top + panel->Height;
        DrawControlPlaced(xPanel, boxLeft, boxTop);
        // The label is aligned with the bottom of its box.
        if (xLabel)
            DrawControlPlaced(xLabel, boxLeft, boxTop + xPanel->Height - xLabel->Height);
    }
    if (yPanel) {
        // Stands just right of the panel, centred on the close.
        const int32_t boxLeft = panel->Left + panel->Width, boxTop = int32_t(cy) - yPanel->Height / 2;
        DrawControlPlaced(yPanel, boxLeft, boxTop);
        DrawControlPlaced(yLabel, boxLeft, boxTop);
    }
}
