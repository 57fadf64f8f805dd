// The oscillator sub-panes (KD, RSI, MACD, DMI) and the breakout and
// equivalent panes.

#include "screens/techchart/ViewTechUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCLabel.h"
#include "screens/techchart/PanePlot.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kBreakoutLabelText = 16; // plain "%d": a figure keeps its sign and no padding

using techpane::PanePlot;

// A pane on a real-valued range (MACD, DMI): its plot and clip, with the
// range's end lines and labels laid.
struct RangedPane {
    // The range arrives as top and bottom, kept in t and b. The initialisers follow the order in
    // which the members are declared.
    RangedPane(const VisualComponent* panel, int32_t top, float height, const std::pair<float, float>& range)
        : plot(panel, top, height), clip(&plot), y0(float(panel->Top + top)), px(float(panel->Left)),
          height(height), t(range.first), b(range.second)
    {
        techpane::RealRangeEnds(labels, clip, plot, y0, height, t, b);
    }

    // Lays a grid line through y with its caption right of the pane, then
    // draws all the labels.
    void DrawLabels(VCLabel* label, float y, std::string caption)
    {
        // The labels drawn here include the range ends that the constructor added. A painter that
        // returns early therefore has to call labels.Draw itself, or the pane would show no
        // captions.
        pane::GridLine(clip, &plot, y);
        labels.Add(std::move(caption), y, plot.Left + plot.Width);
        labels.Draw(label, clip);
    }

    // Hands each bar of the window to draw with its slot's middle, then
    // records the bar's date divider where one falls.
    template <typename Draw>
    void EachBar(const std::vector<ChartBar>& bars, int32_t start, int32_t count, float w, VCLabel* dateLabel,
                 pane::KeptShapes& kept, Draw draw)
    {
        // The window from start to start + count must lie inside bars, as nothing is checked here.
        // The dividers are recorded into the kept shapes, so this belongs in the branch that
        // rebuilds them.
        pane::DividerSpacing spacing(dateLabel);
        for (int32_t i = 0; i < count; ++i) {
            const ChartBar& bar = bars[size_t(start + i)];
            // The middle of the slot: with w = 8 the first bar is at px + 4 and the second at px +
            // 12.
            const float x = px + (float(i) + 0.5f) * w;
            draw(bar, x);
            if (spacing.Step(w, bar.axisLabel))
                kept.Line(x, y0, x, y0 + height, 1, pane::DividerGrey);
        }
    }

    // Starts the key of a pane's kept shapes with the window and the plot.
    std::vector<uint8_t>& NewKey(pane::KeptShapes& kept, int32_t start, int32_t count, float w,
                                 const VCLabel* dateLabel) const
    {
        // The caller appends its own colours and bar values to the returned key, and must finish
        // before it asks Same(). Whatever the drawing reads has to be in the key, or a change to
        // it would leave old shapes on screen. The date label's width is part of it because the
        // divider spacing is built from that label; -1 stands for no label.
        std::vector<uint8_t>& key = kept.NewKey();
        pane::AppendKey(key, px, y0, height, t, b, start, count, w, dateLabel ? dateLabel->Width : -1);
        return key;
    }

    // The order of these members matters: clip is built from the address of plot, so plot has to
    // be declared before it.
    const PanePlot plot;
    pane::PaneClip clip;
    const float y0, px, height, t, b;
    techpane::GridLabels labels;
};

} // namespace

void ViewTechUI::PaintPane(int32_t kind, VisualComponent* panel, int32_t top, float height)
{
    // Kinds not listed here draw nothing.
    switch (kind) {
    case PaneKd: PaintKdPane(panel, top, height); break;
    case PaneMacd: PaintMacdPane(panel, top, height); break;
    case PaneRsi: PaintRsiPane(panel, top, height); break;
    case PaneDmi: PaintDmiPane(panel, top, height); break;
    case PaneForeign: PaintForeignPane(panel, top, height); break;
    case PaneInvestment: PaintInvestmentPane(panel, top, height); break;
    case PaneDealers: PaintDealerPane(panel, top, height); break;
    case PaneMainForce: PaintMainForcePane(panel, top, height); break;
    case PaneAtr: PaintAtrPane(panel, top, height); break;
    case PaneBias: PaintBiasPane(panel, top, height); break;
    case PaneBreakout: PaintBreakoutPane(panel, top, height); break;
    case PaneIndicatorData: PaintIndicatorDataPane(panel, top, height); break;
    case PaneEquivalent: PaintEquivalentPane(panel, top, height); break;
    case PaneTurnover: PaintTurnoverPane(panel, top, height); break;
    default: break;
    }
}

void ViewTechUI::PaintKdPane(VisualComponent* panel, int32_t top, float height)
{
    PaintBoundedPane(panel, top, height, false);
}

void ViewTechUI::PaintRsiPane(VisualComponent* panel, int32_t top, float height)
{
    PaintBoundedPane(panel, top, height, true);
}

// Paints KD and RSI, which share a fixed scale, curves and coloured zones. The flag selects the
// scale, the grid, the fields read, the colours and the kept slot, so the two panes do not
// overwrite each other's shapes.
void ViewTechUI::PaintBoundedPane(VisualComponent* panel, int32_t top, float height, bool rsi)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    const PanePlot plot(panel, top, height);
    pane::PaneClip clip(&plot);
    const float y0 = float(panel->Top + top), px = float(panel->Left);
    // RSI stays within 0 to 100. KD gets 10 more at each end because its third curve, 3K - 2D, can
    // overshoot: K = 90 and D = 80 already give 110.
    const float t = rsi ? 100.0f : 110.0f, b = rsi ? 0.0f : -10.0f;
    const int32_t labelLeft = panel->Left + panel->Width;
    techpane::GridLabels labels;
    if (rsi) {
        // Fifths of the height fall on the zone limits: f = 1 is the line at 80 and f = 4 the one
        // at 20.
        for (int f : { 1, 4 }) {
            const float y = y0 + float(int32_t(float(f) * height / 5));
            pane::GridLine(clip, &plot, y);
            labels.Add(pane::Format("%.0f", double(100 - f * 20)), y, labelLeft);
        }
        labels.Draw(label, clip);
        // The middle line at 50 has no caption.
        pane::GridLine(clip, &plot, y0 + height / 2);
    } else {
        // Quarters of the 120 units are 30 apart, which puts the lines at 80, 50 and 20. The one
        // at 50 is left without a caption.
        for (int f = 1; f <= 3; ++f) {
            const float y = y0 + float(int32_t(float(f) * height / 4));
            pane::GridLine(clip, &plot, y);
            if (f != 2)
                labels.Add(pane::Format("%.0f", double(110 - f * 120 / 4)), y, labelLeft);
        }
        labels.Draw(label, clip);
    }
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const int32_t s = WindowStart(), count = WindowCount();
    const float w = m_barWidth;
    const size_t curves = rsi ? 2 : 3;
    // The curves take consecutive palette entries from this one, so the palette's order must match
    // the order of the values below.
    const size_t first = rsi ? ChartPalette::kRsiShort : ChartPalette::kKdK;
    // The curves, zones and dividers come from these alone: kept while they stay.
    pane::KeptShapes& kept = m_keptPanes[size_t(rsi ? PaneRsi : PaneKd)];
    std::vector<uint8_t>& key = kept.NewKey();
    pane::AppendKey(key, px, y0, height, w, s, count, dateLabel ? dateLabel->Width : -1);
    for (size_t k = 0; k < curves; ++k)
        pane::AppendKey(key, pane::PaletteColour(first + k));
    // The third KD curve is computed from K and D, so it needs no entry of its own. Of the axis
    // label only its being empty or not is compared.
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const ChartBar& bar = m_bars[size_t(s) + i];
        return std::make_tuple(rsi ? bar.rsiShort : bar.k, rsi ? bar.rsiLong : bar.d, bar.axisLabel.empty());
    });
    if (!kept.Same()) {
        // Gives pixels below the pane's top, without y0. In a KD pane 120 high, 80 lies at 30 and
        // 20 at 90.
        auto scale = [&](float v) { return (t - v) * height / (t - b); };
        const float l80 = scale(80), l20 = scale(20);
        std::vector<pane::ZoneFill> red, green;
        // Each curve has its own pair of fills, one above 80 and one below 20, as each is advanced
        // with that curve's values alone.
        for (size_t k = 0; k < curves; ++k) {
            red.emplace_back(true, 80.0f, pane::RisingZone);
            green.emplace_back(false, 20.0f, pane::FallingZone);
        }
        std::vector<GLPointList> lines(curves);
        pane::DividerSpacing spacing(dateLabel);
        for (GLPointList& line : lines)
            line.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) {
            const ChartBar& bar = m_bars[size_t(s + i)];
            const float xo = (float(i) + 0.5f) * w;
            // RSI uses only the first two values; the third is the KD pane's 3K - 2D.
            const float values[3] = { rsi ? bar.rsiShort : bar.k, rsi ? bar.rsiLong : bar.d, 3 * bar.k - 2 * bar.d };
            for (size_t k = 0; k < curves; ++k) {
                const float c = scale(values[k]);
                lines[k].push_back({ px + xo, y0 + c });
                red[k].Advance(px, y0, xo, values[k], c, l80);
                green[k].Advance(px, y0, xo, values[k], c, l20);
            }
            // These dividers span only the middle half of the pane, which in the KD pane is the
            // stretch between the lines at 80 and 20.
            if (spacing.Step(w, bar.axisLabel))
                kept.Line(px + xo, y0 + height / 4, px + xo, y0 + 3 * height / 4, 1, pane::DividerGrey);
        }
        // Fewer than three vertices make no triangle, so such a zone is skipped. The zones are
        // recorded ahead of the curves.
        for (const auto* zones : { &red, &green })
            for (const pane::ZoneFill& zone : *zones)
                if (zone.Vertices().size() >= 3)
                    kept.Band(GLColoredList(zone.Vertices()));
        for (size_t k = 0; k < curves; ++k)
            if (!lines[k].empty())
                kept.LineStrip(std::move(lines[k]), 1, pane::PaletteColour(first + k));
    }
    // Runs on both paths: shapes just rebuilt and shapes kept from an earlier paint reach the
    // screen through this call.
    kept.Replay(clip.Shapes());
}

void ViewTechUI::PaintMacdPane(VisualComponent* panel, int32_t top, float height)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    RangedPane osc(panel, top, height, m_paneRanges[RangeMacd]);
    const float y0 = osc.y0, t = osc.t, b = osc.b;
    // Written as comparisons so that NaN fails too. An empty range would divide by zero in zeroY,
    // and a top of zero in the signal's formula. Only the range's end labels are drawn then.
    if (!(t > b || t < b) || !(t > 0 || t < 0)) {
        osc.labels.Draw(label, osc.clip);
        return;
    }
    // The zero line's distance from the top: a range of 3 to -1 in 80 pixels puts it at 3 * 80 / 4
    // = 60.
    const float zeroY = t * height / (t - b);
    osc.DrawLabels(label, y0 + zeroY, "0");
    const int32_t start = WindowStart(), count = WindowCount();
    const float w = m_barWidth;
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const GLColor signalColour = pane::PaletteColour(ChartPalette::kMacdSignal);
    const GLColor difColour = pane::PaletteColour(ChartPalette::kMacdDif);
    pane::KeptShapes& kept = m_keptPanes[PaneMacd];
    std::vector<uint8_t>& key = osc.NewKey(kept, start, count, w, dateLabel);
    pane::AppendKey(key, signalColour, difColour);
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const ChartBar& bar = m_bars[size_t(start) + i];
        return std::make_tuple(bar.macdOsc, bar.macdSignal, bar.axisLabel.empty());
    });
    if (!kept.Same()) {
        GLColoredList columns;
        GLPointList signal, dif;
        columns.reserve(size_t(count) * 6);
        signal.reserve(size_t(count));
        dif.reserve(size_t(count));
        osc.EachBar(m_bars, start, count, w, dateLabel, kept, [&](const ChartBar& bar, float x) {
            techpane::AppendZeroColumn(columns, x, w, bar.macdOsc, t, b, zeroY, height, y0);
            // The same linear scale expressed through zeroY. With a top of 3 and zeroY = 60, a
            // signal of 1.5 lies at (1 - 0.5) * 60 = 30.
            signal.push_back({ x, y0 + (1 - bar.macdSignal / t) * zeroY });
            // The oscillator is DIF minus signal, so their sum gives DIF back. That is why the key
            // holds just the oscillator and the signal.
            dif.push_back({ x, y0 + (1 - (bar.macdSignal + bar.macdOsc) / t) * zeroY });
        });
        if (!columns.empty())
            kept.Triangles(std::move(columns));
        if (!signal.empty())
            kept.LineStrip(std::move(signal), 1, signalColour);
        if (!dif.empty())
            kept.LineStrip(std::move(dif), 1, difColour);
    }
    kept.Replay(osc.clip.Shapes());
}

void ViewTechUI::PaintDmiPane(VisualComponent* panel, int32_t top, float height)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    RangedPane osc(panel, top, height, m_paneRanges[RangeDmi]);
    const float y0 = osc.y0, t = osc.t, b = osc.b;
    // Only the span is a divisor here, so unlike in the MACD pane a top of zero is allowed. NaN
    // ends here as well.
    if (!(t > b || t < b)) {
        osc.labels.Draw(label, osc.clip);
        return;
    }
    // The middle line carries the middle value: a range of 60 to 10 is captioned 35.00.
    osc.DrawLabels(label, y0 + height / 2, pane::Format("%.02f", double(b + (t - b) / 2)));
    const int32_t start = WindowStart(), count = WindowCount();
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    pane::KeptShapes& kept = m_keptPanes[PaneDmi];
    std::vector<uint8_t>& key = osc.NewKey(kept, start, count, m_barWidth, dateLabel);
    // Three consecutive palette entries from kPlusDi, in the order of the values: plusDi, minusDi,
    // adx.
    for (size_t k = 0; k < 3; ++k)
        pane::AppendKey(key, pane::PaletteColour(ChartPalette::kPlusDi + k));
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const ChartBar& bar = m_bars[size_t(start) + i];
        return std::make_tuple(bar.plusDi, bar.minusDi, bar.adx, bar.axisLabel.empty());
    });
    if (!kept.Same()) {
        std::vector<GLPointList> lines(3);
        for (GLPointList& line : lines)
            line.reserve(size_t(count));
        osc.EachBar(m_bars, start, count, m_barWidth, dateLabel, kept, [&](const ChartBar& bar, float x) {
            const float values[3] = { bar.plusDi, bar.minusDi, bar.adx };
            // A bar with none of the three above zero adds no point, and the strips join the bars
            // on either side of it. One positive value is enough to add all three, which keeps the
            // lists equally long.
            if (values[0] > 0 || values[1] > 0 || values[2] > 0)
                for (size_t k = 0; k < 3; ++k)
                    lines[k].push_back({ x, y0 + (t - values[k]) * height / (t - b) });
        });
        for (size_t k = 0; k < 3; ++k)
            if (!lines[k].empty())
                kept.LineStrip(std::move(lines[k]), 1, pane::PaletteColour(ChartPalette::kPlusDi + k));
    }
    kept.Replay(osc.clip.Shapes());
}

void ViewTechUI::PaintBreakoutPane(VisualComponent* panel, int32_t top, float height)
{
    const float t = m_priceTop, b = m_priceBottom;
    // The pane shares the main chart's price range. An empty, reversed or NaN range draws nothing,
    // not even the grid, and the scale below can divide by the span.
    if (!(t - b > 0))
        return;
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    const PanePlot plot(panel, top, height);
    pane::PaneClip clip(&plot);
    const float y0 = float(panel->Top + top), px = float(panel->Left);
    if (label)
        label->Font.TextColor = { 1, 1, 1, 1 };
    techpane::GridLabels labels;
    for (int i = 0; i < 3; ++i) {
        const float y = y0 + float(int32_t(float(i) * height / 2));
        pane::GridLine(clip, &plot, y);
        // The captions are cut to whole numbers: a range of 105 to 98 shows 105, 101 and 98,
        // although the middle line stands for 101.5.
        labels.Add(GetText(kBreakoutLabelText, int32_t(t - float(i) * (t - b) / 2)), y);
    }
    labels.Draw(label, clip);
    auto scale = [&](float v) { return y0 + (t - v) * height / (t - b); };
    const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : float(panel->Width);
    pane::DividerSpacing spacing(dynamic_cast<VCLabel*>(m_dateLabel));
    const int32_t s = WindowStart(), count = WindowCount();
    const float w = m_barWidth;
    GLColoredList boxes;
    boxes.reserve(size_t(count) * 6);
    for (int32_t i = 0; i < count; ++i) {
        const size_t index = size_t(s + i);
        const float c = (float(i) + 0.5f) * w, x = px + c;
        // The box starts at the previous close, which the very first bar lacks. A bar skipped here
        // also gets no date divider, since the spacing step comes later in the loop.
        if (index == 0 || !candle::SlotVisible(c, w, chartWidth, 0.5f))
            continue;
        const ChartBar& bar = m_bars[index];
        const ChartBar& prev = m_bars[index - 1];
        const float a = scale(prev.close), z = scale(bar.close);
        // The box spans the two closes. Equal closes would give it no height, so it becomes one
        // pixel high.
        const float boxTop = std::min(a, z), boxHeight = a == z ? 1.0f : std::fabs(a - z);
        const pane::Rgba colour = pane::ChangeColour(bar.breakout, 0);
        // The column takes three quarters of the slot: with w = 8 it is 6 wide, leaving a gap of 2
        // to its neighbour.
        pane::AppendColumn(boxes, x - 0.375f * w, x + 0.375f * w, boxTop, boxTop + boxHeight, colour);
        if (index >= 2) {
            const ChartBar& back2 = m_bars[index - 2];
            const float e = scale(back2.close);
            // When the sign of breakout turns upward and the close passes the one two bars back,
            // the stretch between those two earlier closes is painted over in the falling colour.
            // Closes of 50, 47 and 52 give a box from 47 to 52 whose part from 47 to 50 is
            // recoloured. The other branch mirrors this for a downward turn, as with 50, 53 and
            // 48. The overlay must be appended after the box to lie on top.
            if (prev.breakout < 0 && bar.breakout > 0 && back2.close < bar.close)
                pane::AppendColumn(boxes, x - 0.375f * w, x + 0.375f * w, std::min(a, e), std::max(a, e), pane::Falling);
            else if (prev.breakout > 0 && bar.breakout < 0 && back2.close > bar.close)
                pane::AppendColumn(boxes, x - 0.375f * w, x + 0.375f * w, std::min(a, e), std::max(a, e), pane::Rising);
        }
        if (spacing.Step(w, bar.axisLabel))
            clip.Shapes().Line(x, y0, x, y0 + height, 1, pane::DividerGrey);
    }
    if (!boxes.empty())
        clip.Shapes().Triangles(boxes);
}

void ViewTechUI::PaintEquivalentPane(VisualComponent* panel, int32_t top, float height)
{
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    const PanePlot plot(panel, top, height);
    pane::PaneClip clip(&plot);
    const float y0 = float(panel->Top + top), y1 = y0 + height, px = float(panel->Left);
    // Two scales share the pane: e is the top for the columns, r the top in percent for the share
    // line. Both lose their fraction here.
    const int32_t e = int32_t(m_paneRanges[RangeEquivalent].first);
    const int32_t r = int32_t(m_paneRanges[RangeEquivalent].second);
    techpane::GridLabels labels;
    for (int i = 0; i < 3; ++i) {
        const float y = y0 + float(int32_t(float(i) * height / 2));
        pane::GridLine(clip, &plot, y);
        // Top, half and zero, cut to whole numbers: e = 5 gives 5, 2 and 0.
        labels.Add(FormatTextArgs("%d", int32_t(float(e) - float(i) * float(e) / 2)), y);
    }
    labels.Draw(label, clip);
    // Placed after the grid and labels, so a pane without values still shows them. The column
    // heights below divide by e.
    if (e <= 0)
        return;
    const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : float(panel->Width);
    pane::DividerSpacing spacing(dynamic_cast<VCLabel*>(m_dateLabel));
    const int32_t s = WindowStart(), count = WindowCount();
    const float w = m_barWidth;
    GLColoredList columns;
    GLPointList share;
    columns.reserve(size_t(count) * 6);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * w, x = px + c;
        if (!candle::SlotVisible(c, w, chartWidth, 0))
            continue;
        const ChartBar& bar = m_bars[size_t(s + i)];
        // With e = 200 and a height of 80, a value of 50 starts 150 * 80 / 200 = 60 pixels down, a
        // column of 20 standing on the pane's bottom.
        const float yTop = y0 + float(e - bar.equivalent) * height / float(e);
        pane::AppendColumn(columns, x - 0.375f * w, x + 0.375f * w, yTop, y1, pane::Unchanged);
        // The share is the value as a percentage of the bar's volume: 50 out of 1000 is 5, halfway
        // up when r = 10. Bars without a value or volume add no point, so the line runs straight
        // across them; the volume test also avoids a division by zero.
        if (bar.equivalent > 0 && bar.volume > 0 && r > 0)
            share.push_back({ x, y0 + (float(r) - float(bar.equivalent) * 100 / float(bar.volume)) * height / float(r) });
        if (spacing.Step(w, bar.axisLabel))
            clip.Shapes().Line(x, y0, x, y1, 1, pane::DividerGrey);
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
    // Drawn after the columns so that the line is not covered by them.
    if (!share.empty())
        pane::DrawLine(clip.Shapes(), share, pane::PaletteColour(ChartPalette::kShare));
}
