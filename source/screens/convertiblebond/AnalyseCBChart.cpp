// The bond analysis screen's chart: the value ranges of the bars in view,
// the stock's candles with the bond's milestone bands, the two indicator
// panels and the legends.
#include "screens/convertiblebond/AnalyseCBChartState.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/convertiblebond/CBLegendTexts.h"
#include "screens/pageframe/StratKindTitles.h"
#include "screens/stockchart/VisibleExtents.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCbChartBody = 0.375f; // half the candle body: bodies are 0.75 of the bar width
constexpr int32_t kCbPriceText = 9;
// Milestone k takes the text with this id plus k, so k = 2 reads 8215; the texts must stay
// consecutive.
constexpr int32_t kCbFirstMilestoneText = 8213;
constexpr uint8_t kCbBandAlpha = 96;
// Candles and the crosshair pass the same slack to InView, so a bar at the edge that has a candle
// can carry the crosshair too.
constexpr float kCbCandleSlack = 0.5f;

constexpr int32_t kCbMilestones = cbpanel::kMilestones;
// Indexed by milestone, like the names and the lists in ChartState; reordering one means
// reordering all. An alpha of 96 out of 255 lets what lies beneath show through.
constexpr pane::Rgba kCbBandColours[kCbMilestones] = {
    { 0x10, 0xa9, 0xcf, kCbBandAlpha }, { 0x76, 0x77, 0xd8, kCbBandAlpha }, { 0xca, 0x76, 0xd8, kCbBandAlpha },
    { 0xf6, 0xff, 0x00, kCbBandAlpha }, { 0x61, 0xe9, 0xf0, kCbBandAlpha },
};

} // namespace

// Deleting needs the complete type, which is known here, where Chart() also creates the object.
void AnalyseCBUI::DeleteChartState(ChartState* state) { delete state; }

// Creates the state on first use and returns the same object afterwards, so the scales and point
// lists last from one paint to the next.
AnalyseCBUI::ChartState& AnalyseCBUI::Chart()
{
    if (!chartState)
        chartState.reset(new ChartState());
    return *chartState;
}

// Works out the value ranges of the bars in view and places the price labels. Run it after the
// bars, the scroll position or the bar width change and before painting: PaintChart takes the
// price range, the labels and the offsets of the highest and lowest bar from here.
void AnalyseCBUI::UpdateScales()
{
    if (bars.empty())
        return;
    ChartState& chart = Chart();
    cbpanel::Window window { scrollBar0 ? scrollBar0->Position : 0, visibleBarCount, barWidth,
                             chartPanel ? float(chartPanel->Width) : 0 };
    cbpanel::ComputeScales(bars, window, chart.scales);
    priceTop = chart.scales.priceTop;
    priceBottom = chart.scales.priceBottom;
    const float span = priceTop - priceBottom;
    const int32_t height = chartPanel ? chartPanel->Height : 0;
    // Turns a distance in price from the top into pixels: 300 pixels over a span of 20 put a step
    // of 5 at 75. A value that is not finite becomes 0, since converting it to an integer is
    // undefined.
    PlacePriceLabels(priceLabels, priceTop, span, [&](float step) {
        const float y = span > 0 ? float(height) * step / span : 0;
        return std::isfinite(y) ? int32_t(y) : 0;
    });
}

// Paints from back to front: grid, price labels, bands, candles, averages, the marks of the
// extremes and last the crosshair. Positions are in the coordinates the panel's Left and Top are
// given in, except where the panel's own canvas is used.
void AnalyseCBUI::PaintChart(VisualComponent* panel)
{
    if (bars.empty() || !panel || !volumePanel || visibleBarCount <= 0)
        return;
    ChartState& chart = Chart();
    const cbpanel::Window window { scrollBar0 ? scrollBar0->Position : 0, visibleBarCount, barWidth,
                                   float(panel->Width) };
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    const float bottom = float(volumePanel->Top + volumePanel->Height);
    const float span = priceTop - priceBottom;
    // Written as a negation so that a span that is not a number is turned away as well as zero or
    // less.
    if (!(span > 0))
        return;
    const float perUnit = float(panel->Height) / span;
    // Higher prices lie further up. With the panel's top at 100, a height of 300, a top price of
    // 120 and a span of 20, one unit is 15 pixels and a price of 110 falls at 250.
    auto Y = [&](float v) { return py + (priceTop - v) * perUnit; };
    // The price labels stand right of the panel and the bands reach down
    // over the indicator panels: the panel's own clip is lifted first.
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(DisplayRect { panel->Left, panel->Top, panel->Left + panel->Width, int32_t(bottom) });

    // Price grid.
    // The price labels' middles on the grid lines from the panel's top down.
    const int32_t labelDy = numLabel ? panel->Top - numLabel->Height / 2 - numLabel->Top : 0;
    if (numLabel)
        numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
    // The lines first, then the labels together: one call each.
    for (const PriceAxisLabel& label : priceLabels) {
        const float y = py + float(label.y);
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
    }
    if (numLabel && !priceLabels.empty()) {
        // The labels lie right of the clip, so it is left for them and taken up again afterwards;
        // the drawing below relies on it.
        clip.Outside();
        for (const PriceAxisLabel& label : priceLabels) {
            numLabel->Caption = label.text;
            // The offset counts from the label's own place, hence its Top taken off in `labelDy`.
            // For a panel top of 100, a label 16 high at Top 5 and a grid line at 40, the offset
            // is 127: the label starts at 132 and its middle is on 140.
            numLabel->DrawAt(0, labelDy + label.y);
        }
        clip.Inside();
    }

    // Candles, averages, milestones and the month and year labels.
    chart.candles.clear();
    for (GLPointList& line : chart.averages)
        line.clear();
    // Limits the window to bars that exist: 60 visible from bar 70 of 100 leaves 30. A position
    // past the end gives 0.
    const int32_t slots = std::max(0, std::min(visibleBarCount, int32_t(bars.size()) - window.first));
    const float w = barWidth;
    // Starts at a full label width so that the first date in view may be drawn at once. After each
    // label it counts from 0 again: with a label 40 wide and bars of 8, the next one comes at
    // least five bars later, which keeps labels from overlapping.
    float running = dateLabel ? float(dateLabel->Width) : 0;
    const int32_t first = window.first;
    for (int32_t i = 0; i < slots; ++i) {
        if (!window.InView(i, kCbCandleSlack))
            continue;
        const BondBar& bar = bars[size_t(first + i)];
        // The middle of the bar's slot: offset 2 at a width of 8 lies 20 from the left edge, and
        // the candle body there is 6 wide.
        const float X = px + (float(i) + 0.5f) * w;
        pane::AppendCandle(chart.candles, X, 2 * kCbChartBody * w, bar.open, bar.high, bar.low, bar.close, Y,
                           pane::ThinBody::Flat);
        if (bar.ma20 > 0)
            chart.averages[0].push_back(GLPoint { X, Y(bar.ma20) });
        if (bar.ma240 > 0)
            chart.averages[1].push_back(GLPoint { X, Y(bar.ma240) });
        running += w;
        if (dateLabel && !bar.axisLabel.empty() && running >= float(dateLabel->Width)) {
            dateLabel->Caption = bar.axisLabel;
            pane::DrawLabelPlaced(dateLabel, clip, int32_t(X - float(dateLabel->Width / 2)), int32_t(bottom));
            running = 0;
        }
    }

    // Milestone bands with their names.
    const BondMilestones& m = milestones;
    // The bands come back as offsets within the window, not as indexes into the bars, so they are
    // placed with the same half-slot formula as the candles.
    const auto bands = cbpanel::FindMilestoneBands(bars, window,
                                                   { m.approvalDate, m.receiveDate, m.effectiveDate,
                                                     m.inquiryBidDateBegin, m.inquiryBidDateEnd, m.listingDate });
    for (int32_t k = 0; k < kCbMilestones; ++k) {
        GLColoredList& list = chart.bands[size_t(k)];
        list.clear();
        const cbpanel::MilestoneBand& band = bands[size_t(k)];
        // A negative mark means there is nothing to draw. The list was emptied just before, so a
        // band from an earlier paint goes away.
        if (band.marked < 0)
            continue;
        // Runs from the left edge of the first bar's body to the right edge of the last one's:
        // offsets 2 to 4 at a width of 8 cover 17 to 39.
        pane::AppendColumn(list, px + (float(band.start) + 0.5f) * w - kCbChartBody * w,
                           px + (float(band.end) + 0.5f) * w + kCbChartBody * w, py, bottom, kCbBandColours[k]);
        if (nameLabel) {
            nameLabel->Caption = GetText(kCbFirstMilestoneText + k);
            // Just above the panels' middle: the lower panel's title starts there.
            pane::DrawLabelPlaced(nameLabel, clip,
                                  int32_t(px + (float(band.marked) + 0.5f) * w - float(nameLabel->Width / 2)),
                                  int32_t(float(volumePanel->Top) + float(volumePanel->Height) / 2) - nameLabel->Height);
        }
    }
    // The bands go first so that candles and averages lie on top of their colour.
    for (const GLColoredList& list : chart.bands)
        if (!list.empty())
            clip.Shapes().Triangles(list);
    if (!chart.candles.empty())
        clip.Shapes().Triangles(chart.candles);
    const size_t averageColours[2] = { ChartPalette::kAverage5 + 2, ChartPalette::kAverage5 + 5 };
    for (size_t k = 0; k < 2; ++k)
        if (!chart.averages[k].empty())
            pane::DrawLine(clip.Shapes(), chart.averages[k], pane::PaletteColour(averageColours[k]));

    // The highest high and the lowest low.
    const cbpanel::Scales& s = chart.scales;
    for (int32_t i = 0; i < slots && markLabel; ++i) {
        if (!window.InView(i))
            continue;
        // A single bar can hold both extremes; it is then marked as the highest only.
        const bool highest = i == s.highestBarOffset, lowest = !highest && i == s.lowestBarOffset;
        if (!highest && !lowest)
            continue;
        const BondBar& bar = bars[size_t(first + i)];
        const float halfWidth = float(markLabel->Width) / 2;
        float centre = (float(i) + 0.5f) * w;
        // Keeps the label within the panel's width: in a panel 400 wide, a label of 60 for a bar
        // centred at 4 is moved to a centre of 30.
        centre = std::max(halfWidth, std::min(centre, pw - halfWidth));
        const float value = highest ? bar.high : bar.low;
        // A high or low at no height on the chart has no label.
        const std::optional<int32_t> row =
            CheckedInt<int32_t>(highest ? Y(value) - float(markLabel->Height) : Y(value));
        if (!row)
            continue;
        markLabel->Caption = GetText(kCbPriceText, double(value));
        const int32_t markLeft = int32_t(px + centre - halfWidth);
        clip.Outside();
        DrawControlPlaced(markLabel, markLeft, *row);
        panel->Canvas.Color = highest ? VCColor { 1, 0, 0, 1 } : VCColor { 0, 1, 0, 1 };
        // The canvas counts from the panel's own corner, while the label was placed in the outer
        // coordinates, so the panel's place is taken off for the frame.
        panel->Canvas.MoveTo(markLeft - panel->Left, *row - panel->Top);
        panel->Canvas.FrameRect(markLabel->Width, markLabel->Height);
        clip.Inside();
    }

    // The crosshair of the selected bar.
    if (!selectionActive || selectedOffset < 0 || selectedOffset >= slots ||
        !window.InView(selectedOffset, kCbCandleSlack))
        return;
    // The test above keeps the offset below `slots`, which never reaches past the last bar, so the
    // index stays within the series.
    const BondBar& selected = bars[size_t(first + selectedOffset)];
    const GLColor cross = pane::PaletteColour(ChartPalette::kCrosshair);
    const float cx = px + (float(selectedOffset) + 0.5f) * w;
    clip.Shapes().Line(cx, py, cx, bottom, 1, cross);
    // The horizontal line follows the selected bar's close, while the box beside it stands at
    // `crosshairY`.
    clip.Shapes().Line(px, Y(selected.close), px + pw, Y(selected.close), 1, cross);
    clip.Outside();
    if (yPanel && yLabel) {
        const int32_t boxLeft = panel->Left + panel->Width, boxTop = panel->Top + crosshairY - yPanel->Height / 2;
        DrawControlPlaced(yPanel, boxLeft, boxTop);
        DrawControlPlaced(yLabel, boxLeft, boxTop);
    }
    if (xPanel && xLabel) {
        int32_t x = crosshairX - xPanel->Width / 2 + panel->Left;
        if (x < panel->Left)
            x = panel->Left;
        else if (x > panel->Left + panel->Width - xPanel->Width)
            x = panel->Left + panel->Width - (yPanel ? yPanel->Width : xPanel->Width);
        DrawControlPlaced(xPanel, x, int32_t(bottom));
        DrawControlPlaced(xLabel, x, int32_t(bottom) + xPanel->Height - xLabel->Height);
    }
    clip.Inside();
}

// Splits the panel into two halves, each with its title document on top and its plot beneath.
void AnalyseCBUI::PaintIndicatorPanels(VisualComponent* panel)
{
    VCHTMLViewer* viewer = subDescriptionViewers[1];
    if (bars.empty() || !panel || !viewer)
        return;
    // Axis labels stand right of the panel.
    panel->Canvas.SetClipRect(nullptr);
    ChartState& chart = Chart();
    const float half = float(panel->Height) / 2;
    const float title = float(viewer->Height);
    cbpanel::PanelInput in;
    in.bars = &bars;
    in.window = cbpanel::Window { scrollBar0 ? scrollBar0->Position : 0, visibleBarCount, barWidth,
                                  chartPanel ? float(chartPanel->Width) : float(panel->Width) };
    in.panel = panel;
    // What the title leaves of a half: a panel 200 high with a title of 20 gives plots 80 high,
    // the upper starting at 20 and the lower at 120.
    in.height = half - title;
    in.numLabel = numLabel;
    in.markLabel = markLabel;
    in.scales = &chart.scales;
    // Hands the current price range on to the scales, so that the plots use the same one as
    // PaintChart.
    chart.scales.priceTop = priceTop;
    chart.scales.priceBottom = priceBottom;
    struct Half {
        int32_t kind;
        float offset;
        bool drawn;
    };
    // The kinds index `kindDocuments` below, so values out of range are brought back to the
    // nearest valid one.
    const int32_t upper = std::clamp(upperPanelKind, 0, kLastKind), lower = std::clamp(lowerPanelKind, 0, kLastKind);
    // A kind that does not belong to its half still gets its title, but no plot.
    const Half halves[2] = {
        { upper, 0, upper <= cbpanel::kLastUpperKind },
        { lower, half, lower >= cbpanel::kFirstLowerKind && lower <= cbpanel::kLastLowerKind },
    };
    for (const Half& h : halves) {
        if (HTMLDocument* doc = kindDocuments[size_t(h.kind)].get()) {
            viewer->DrawDocumentAt(doc, 0, int32_t(float(panel->Top) + h.offset) - viewer->Top);
        }
        if (h.drawn) {
            in.top = int32_t(h.offset + title);
            cbpanel::PaintPanel(h.kind, in, chart.panelLists);
        }
    }
}

// Fills the legends for one bar. `previous` may be out of range, as it is for the first bar; the
// texts then get a null pointer for the bar before. An invalid `index` leaves the legends as they
// are.
void AnalyseCBUI::ShowBarLegend(int32_t index, int32_t previous)
{
    if (index < 0 || size_t(index) >= bars.size())
        return;
    const BondBar& bar = bars[size_t(index)];
    const BondBar* before = previous >= 0 && size_t(previous) < bars.size() ? &bars[size_t(previous)] : nullptr;
    if (VCHTMLViewer* legend = subDescriptionViewers[0]) {
        legend->Document = { "<b>", cblegend::PriceLine(bar, before), "</b>" };
        legend->UpdateDocument(false, 0);
        ShowControl(legend, true); // hidden at creation, shown once it holds a bar
    }
    VCHTMLViewer* viewer = subDescriptionViewers[1];
    if (!viewer)
        return;
    // Lays the titles into the documents that PaintIndicatorPanels later draws, so a new bar's
    // values appear there with the next paint.
    screen_kit::LayKindTitles(
        *viewer, kKinds, [this](int32_t k) { return kindDocuments[size_t(k)].get(); },
        [&](int32_t k) { return cblegend::KindTitle(k, bar, before); });
}
