// The indicator sub-panes under the K-line panel: the pane stack, the
// bar-series kinds and the single-line kinds.

#include "screens/techchart/ViewTechUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/techchart/PanePlot.h"
#include "ui/ChartPalette.h"

#include <cmath>

namespace {

constexpr int32_t kRealLabelText = 9;
constexpr int32_t kIntegerLabelText = 16;
constexpr GLColor kPaneLineYellow { 232 / 255.0f, 245 / 255.0f, 137 / 255.0f, 1 };

using techpane::PanePlot;

} // namespace

// Gives each kind in m_paneKinds an equal share of the panel's height. Within a share the gap
// comes first, then a row as high as the first switch button, and PaintPane gets what is left. The
// crosshair comes last because the panes would cover it.
void ViewTechUI::PaintPanes(VisualComponent* panel)
{
    if (m_bars.empty() || m_paneKinds.empty())
        return;
    VCHTMLViewer* viewer = m_legendViewers[1];
    // Kept as a float, so that rounding each pane's top down never adds up over the stack. With a
    // panel 300 high, three kinds, a gap of 4 and a row of 20, the tops are 24, 124 and 224 and
    // each plot is 76 high.
    const float paneHeight = float(panel->Height) / float(m_paneKinds.size());
    const int32_t gap = m_seperatePanel ? m_seperatePanel->Height : 0;
    const int32_t row = m_switchButtons[0] ? m_switchButtons[0]->Height : 0;
    for (size_t i = 0; i < m_paneKinds.size(); ++i) {
        const int32_t kind = m_paneKinds[i];
        if (viewer) {
            // A kind without a legend document just leaves its row empty. The second offset is
            // counted from the viewer's own Top, hence the subtraction.
            if (HTMLDocument* doc = KindLegend(kind))
                viewer->DrawDocumentAt(doc, 0,
                                       int32_t(float(panel->Top) + float(i) * paneHeight + float(gap)) - viewer->Top);
        }
        panel->Canvas.SetClipRect(nullptr);
        const int32_t top = int32_t(float(i) * paneHeight + float(gap + row));
        const float height = paneHeight - float(gap) - float(row);
        // On a low panel the gap and the row can use up the whole share. The pane is then left
        // out, since the painters scale their values by this height.
        if (height > 0)
            PaintPane(kind, panel, top, height);
    }
    // The panes paint over the crosshair's vertical line: draw their part of it again.
    if (m_cursorMode && m_cursorOffset >= 0 && m_cursorOffset < WindowCount()) {
        const float c = (float(m_cursorOffset) + 0.5f) * m_barWidth;
        const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : float(panel->Width);
        if (candle::SlotVisible(c, m_barWidth, chartWidth, 0.5f)) {
            // The line starts from the chart panel's left edge when there is one, not from this
            // panel's, so it stands on the same slot as the bars above.
            const float x = float(m_chartPanel ? m_chartPanel->Left : panel->Left) + c;
            pane::PaneClip clip(panel);
            clip.Shapes().Line(x, float(panel->Top), x, float(panel->Top + panel->Height), 1,
                               pane::PaletteColour(ChartPalette::kCrosshair));
        }
    }
}

void ViewTechUI::PaintForeignPane(VisualComponent* panel, int32_t top, float height)
{
    PaintBarSeriesPane(panel, top, height, RangeForeign, &ChartBar::foreign, nullptr, true);
}

void ViewTechUI::PaintInvestmentPane(VisualComponent* panel, int32_t top, float height)
{
    PaintBarSeriesPane(panel, top, height, RangeInvestment, &ChartBar::investment, nullptr, true);
}

void ViewTechUI::PaintDealerPane(VisualComponent* panel, int32_t top, float height)
{
    // The only series here with a second member: selfEmploy makes the columns and selfHedging the
    // line over them.
    PaintBarSeriesPane(panel, top, height, RangeDealers, &ChartBar::selfEmploy, &ChartBar::selfHedging, true);
}

void ViewTechUI::PaintMainForcePane(VisualComponent* panel, int32_t top, float height)
{
    PaintBarSeriesPane(panel, top, height, RangeMainForce, &ChartBar::mainforceTotal, nullptr, true);
}

void ViewTechUI::PaintIndicatorDataPane(VisualComponent* panel, int32_t top, float height)
{
    PaintBarSeriesPane(panel, top, height, RangeIndicatorData, &ChartBar::indicatorValue, nullptr, false);
}

// The shared painter of the bar-series kinds. The member pointers choose the fields, and a null
// line means columns only. The range index picks both the scale in m_paneRanges and the slot in
// m_keptSeries, so two series must not share one index, or each would keep replacing the other's
// shapes.
void ViewTechUI::PaintBarSeriesPane(VisualComponent* panel, int32_t top, float height, int32_t range,
                                    int32_t ChartBar::*value, int32_t ChartBar::*line, bool labelRight)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    const PanePlot plot(panel, top, height);
    pane::PaneClip clip(&plot);
    const float y0 = float(panel->Top + top);
    // The ends are cut to whole numbers before they are compared: a range of 0.9 to 0.4 becomes 0
    // to 0 and counts as flat, so only its labels are drawn and nothing is divided by t - b.
    const int32_t t = int32_t(m_paneRanges[size_t(range)].first), b = int32_t(m_paneRanges[size_t(range)].second);
    const int32_t labelLeft = labelRight ? panel->Left + panel->Width : pane::kLabelOwnLeft;
    const float px = float(panel->Left);
    techpane::GridLabels labels;
    techpane::RangeEnds(labels, clip, plot, y0, height, FormatTextArgs("%d", t), FormatTextArgs("%d", b), labelLeft);
    if (t == b) {
        labels.Draw(label, clip);
        return;
    }
    // The zero line's distance from the pane's top. With t = 300, b = -100 and a height of 80 it
    // is 300 * 80 / 400 = 60. If both ends have the same sign it falls outside 0 to height.
    const float zeroY = float(t) * height / float(t - b);
    pane::GridLine(clip, &plot, y0 + zeroY);
    labels.Add("0", y0 + zeroY);
    labels.Draw(label, clip);

    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const int32_t s = WindowStart(), count = WindowCount();
    const float w = m_barWidth;
    const GLColor hedgeColour = pane::PaletteColour(ChartPalette::kHedge);
    // The columns, the line and the dividers come from these alone: kept while they stay.
    pane::KeptShapes& kept = m_keptSeries[size_t(range)];
    std::vector<uint8_t>& key = kept.NewKey();
    // Whatever the shapes below depend on must be in this key; a new input left out would leave
    // old shapes on screen. A missing date label counts as -1, which keeps it apart from a label
    // of width 0.
    pane::AppendKey(key, px, y0, height, t, b, s, count, w, dateLabel ? dateLabel->Width : -1, hedgeColour,
                    line != nullptr);
    // Of the axis label only its presence goes in, as this pane never draws its text. The null
    // test on line must stay: a null member pointer may not be applied to a bar.
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const ChartBar& bar = m_bars[size_t(s) + i];
        return std::make_tuple(bar.*value, line ? bar.*line : 0, bar.axisLabel.empty());
    });
    if (!kept.Same()) {
        pane::DividerSpacing spacing(dateLabel);
        GLColoredList columns;
        GLPointList hedge;
        // Six vertices a column, for two triangles.
        columns.reserve(size_t(count) * 6);
        if (line)
            hedge.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) {
            const ChartBar& bar = m_bars[size_t(s + i)];
            const float x = px + (float(i) + 0.5f) * w;
            techpane::AppendZeroColumn(columns, x, w, float(bar.*value), float(t), float(b), zeroY, height, y0);
            // The top of the range lands on y0 and the bottom on y0 + height. With t = 300, b =
            // -100 and a height of 80, a value of 100 lies 40 below the top.
            if (line)
                hedge.push_back({ x, y0 + (float(t) - float(bar.*line)) * height / float(t - b) });
            // Called for each bar, labelled or not, since it is handed the width of one slot at a
            // time.
            if (spacing.Step(w, bar.axisLabel))
                kept.Line(x, y0, x, y0 + height, 1, pane::DividerGrey);
        }
        if (!columns.empty())
            kept.Triangles(std::move(columns));
        if (!hedge.empty())
            kept.LineStrip(std::move(hedge), 1, hedgeColour);
    }
    // Runs whether the shapes were just rebuilt or kept from an earlier paint, so both cases reach
    // the screen the same way.
    kept.Replay(clip.Shapes());
}

void ViewTechUI::PaintAtrPane(VisualComponent* panel, int32_t top, float height)
{
    PaintLinePane(panel, top, height, RangeAtr, &ChartBar::atr14, kRealLabelText, kPaneLineYellow, true, false);
}

void ViewTechUI::PaintBiasPane(VisualComponent* panel, int32_t top, float height)
{
    // Unlike the other two line kinds, this one skips the slot test and has its labels at the
    // panel's right edge.
    PaintLinePane(panel, top, height, RangeBias, &ChartBar::bias, kIntegerLabelText,
                  pane::PaletteColour(ChartPalette::kBias), false, true);
}

void ViewTechUI::PaintTurnoverPane(VisualComponent* panel, int32_t top, float height)
{
    PaintLinePane(panel, top, height, RangeTurnover, &ChartBar::turnover, kIntegerLabelText, kPaneLineYellow, true,
                  false);
}

// The shared painter of the single-line kinds. It keeps no shapes: the points are worked out again
// at each paint. labelText chooses the text and also the type of its argument, so a new text id
// with a real-number conversion needs its own case in the loop below.
void ViewTechUI::PaintLinePane(VisualComponent* panel, int32_t top, float height, int32_t range, float ChartBar::*value,
                               int32_t labelText, const GLColor& colour, bool slotTest, bool labelRight)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    const PanePlot plot(panel, top, height);
    pane::PaneClip clip(&plot);
    const float y0 = float(panel->Top + top);
    const float t = m_paneRanges[size_t(range)].first, b = m_paneRanges[size_t(range)].second;
    const float px = float(panel->Left), pw = float(panel->Width);
    const int32_t labelLeft = labelRight ? panel->Left + panel->Width : pane::kLabelOwnLeft;
    if (label)
        label->Font.TextColor = { 1, 1, 1, 1 };
    techpane::GridLabels labels;
    // Three levels: top, middle and bottom. A range of 12 to 4 on a height of 75 gives 12, 8 and 4
    // at offsets 0, 37 and 75.
    for (int i = 0; i < 3; ++i) {
        const float y = y0 + float(int32_t(float(i) * height / 2));
        pane::LevelLine(clip.Shapes(), px, px + pw, y, pane::GridGrey);
        const float shown = t - float(i) * (t - b) / 2;
        // The text is the format: its conversion takes the value's own type.
        labels.Add(labelText == kRealLabelText ? GetText(labelText, double(shown)) : GetText(labelText, int32_t(shown)),
                   y, labelLeft);
    }
    labels.Draw(label, clip);
    // False for equal ends and also when either end is NaN, which a plain t != b would let through
    // to the division below. An upside-down range is still drawn.
    if (!(t > b || t < b))
        return;
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    pane::DividerSpacing spacing(dateLabel);
    GLPointList points;
    const int32_t s = WindowStart(), count = WindowCount();
    points.reserve(size_t(count));
    const float w = m_barWidth;
    const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : pw;
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * w, x = px + c;
        // The oldest bar of the whole series gets no point, which matters only while the window
        // starts at 0. Skipped bars do not reach spacing.Step either, so they add nothing to the
        // divider spacing.
        if (s + i == 0 || (slotTest && !candle::SlotVisible(c, w, chartWidth, 0.5f)))
            continue;
        const ChartBar& bar = m_bars[size_t(s + i)];
        points.push_back({ x, y0 + (t - bar.*value) * height / (t - b) });
        if (spacing.Step(w, bar.axisLabel))
            clip.Shapes().Line(x, y0, x, y0 + height, 1, pane::DividerGrey);
    }
    // Empty when the window holds no bars or all of them were skipped.
    if (!points.empty())
        pane::DrawLine(clip.Shapes(), points, colour);
}
