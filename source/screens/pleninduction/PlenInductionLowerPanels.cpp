// The Plen induction screen's three lower panels (view 1): each a K-line of
// its period over its window and, under it, one of five indicators (MACD,
// volume, KD, RSI, DMI) on the panel's own scales.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/PaneDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the upper and lower box of each lower panel from bars collected in one pass. Both painters
// start at PlenPanelPlot::Of, which turns the panel control into a slot, a series, a scale and
// pixel measures, and both stop when it leaves the series null. The two boxes of a slot share its
// bar count, bar width and scroll bar, so bar i falls at the same offset in each. KD and RSI are
// handed on to PaintPeriodKd and PaintPeriodRsi; the other indicators are drawn here, their shapes
// going through a pane clip.
constexpr float kPlenPanelBodyShare = 0.75f;
// The DMI lines in the order of series1, series2 and series3 in PaintSubPanel.
constexpr size_t kPlenPanelFast = ChartPalette::kPlusDi, kPlenPanelSlow = ChartPalette::kMinusDi,
                 kPlenPanelThird = ChartPalette::kAdx;
// Lower-panel indicators drawn by the KD and RSI charts.
constexpr int32_t kPlenPanelKd = 2, kPlenPanelRsi = 3;
// Palette entries used for MACD only: the first for series1, the second for series2.
constexpr size_t kPlenPanelSignalEntry = 21, kPlenPanelDifEntry = 20;

// Which of the three panels a control is, -1 for none.
template<size_t N>
int32_t PlenPanelOf(const std::array<VisualComponent*, N>& panels, const VisualComponent* control)
{
    // The null test keeps a missing control from matching an empty slot of the array.
    for (size_t i = 0; i < N; ++i)
        if (control && panels[i] == control)
            return int32_t(i);
    return -1;
}

// What both painters of a lower panel take: its slot, series and scale, the
// bars in view from the first its scroll bar shows, and the panel's box.
// No series when the control is none of the panels, or when the series is
// empty or the scale flat: such a panel draws nothing.
struct PlenPanelPlot {
    template<size_t N>
    static PlenPanelPlot Of(AnalysePlenInductionUI& screen, const std::array<VisualComponent*, N>& panels,
                            const std::array<PlenScale, N>& scales, const VisualComponent* panel)
    {
        PlenPanelPlot plot;
        plot.index = PlenPanelOf(panels, panel);
        // Must come before the slot is used: -1 as size_t would index far outside the arrays.
        if (plot.index < 0)
            return plot;
        const size_t i = size_t(plot.index);
        const std::vector<ChartBar>& series = screen.PanelSeries(plot.index);
        plot.scale = scales[i];
        plot.span = plot.scale.max - plot.scale.min;
        plot.count = screen.panelBarCount[i];
        // Written as !(span > 0) so that a NaN span fails too; an infinite one needs the second
        // test. The index stays set here, so callers must test the series, not the index.
        if (series.empty() || plot.count <= 0 || !(plot.span > 0) || !std::isfinite(plot.span))
            return plot;
        // Set only once all checks have passed; a non-null series is what tells the painters that
        // Y may be used.
        plot.series = &series;
        plot.bar = screen.multiScrollBars[i];
        // A negative scroll position, or no scroll bar, starts at the oldest bar in the list.
        plot.first = plot.bar ? std::max(0, plot.bar->Position) : 0;
        plot.w = screen.panelBarWidth[i];
        plot.left = float(panel->Left);
        plot.top = float(panel->Top);
        plot.height = float(panel->Height);
        return plot;
    }
    // The offset of value `v` on the scale.
    float Y(float v) const { return top + (scale.max - v) * height / span; }

    int32_t index { -1 };
    // Borrowed from the screen, not owned; null means nothing is drawn.
    const std::vector<ChartBar>* series { nullptr };
    PlenScale scale;
    // Divisor in Y, above zero whenever the series is set. With a scale of 10 to 20, top 50 and
    // height 100, value 15 lands at 50 + 5 * 100 / 10 = 100.
    float span { 0 };
    // May exceed the bars left after `first`, so the loops also test the series' size.
    int32_t count { 0 };
    const VCScrollBar* bar { nullptr };
    int32_t first { 0 };
    float w { 0 };
    float left { 0 }, top { 0 }, height { 0 };
};

} // namespace

void AnalysePlenInductionUI::PaintMainPanel(VisualComponent* panel)
{
    const PlenPanelPlot plot = PlenPanelPlot::Of(*this, mainPanels, panelPriceScale, panel);
    if (!plot.series)
        return;
    const std::vector<ChartBar>& series = *plot.series;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    GLColoredList candles;
    pane::DividerSpacing months(dynamic_cast<VCLabel*>(mDateLabel));
    pane::DividerLines lines;
    pane::PeriodLabels dates;
    for (int32_t i = 0; i < plot.count && plot.first + i < int32_t(series.size()); ++i) {
        const ChartBar& b = series[size_t(plot.first + i)];
        // Centre of the bar's slot: with left 100 and width 8, bar 2 is at 120 and its body runs
        // from 117 to 123.
        const float x = plot.left + (float(i) + 0.5f) * plot.w;
        const pane::Rgba colour = pane::ChangeColour(b.close, b.open);
        // Rows grow downwards, so the higher price has the smaller y; min and max give the body's
        // upper and lower edge for rising and falling bars alike.
        const float y1 = std::min(plot.Y(b.open), plot.Y(b.close)), y2 = std::max(plot.Y(b.open), plot.Y(b.close));
        pane::AppendColumn(candles, x - 0.5f, x + 0.5f, plot.Y(b.high), plot.Y(b.low), colour);
        // At least one pixel tall, so a bar that closes at its open still shows a body.
        pane::AppendColumn(candles, x - kPlenPanelBodyShare * plot.w / 2, x + kPlenPanelBodyShare * plot.w / 2, y1,
                           std::max(y2, y1 + 1), colour);
        if (months.Step(plot.w, b.axisLabel)) {
            lines.Add(x, plot.top, plot.top + plot.height);
            dates.Add(x, b.axisLabel);
        }
    }
    // Month lines go first so that the candles cover them.
    lines.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    if (auto* num = dynamic_cast<VCLabel*>(mNumLabel)) {
        const int32_t numLeft = panel->Left + panel->Width;
        pane::DrawLabelAt(num, pane::Format("%.2f", plot.scale.max), plot.top, clip, numLeft);
        pane::DrawLabelAt(num, pane::Format("%.2f", plot.scale.min), plot.top + plot.height, clip, numLeft);
    }
    clip.Outside();
    dates.Draw(dynamic_cast<VCLabel*>(mDateLabel), panel, clip);
}

void AnalysePlenInductionUI::PaintSubPanel(VisualComponent* panel)
{
    const PlenPanelPlot plot = PlenPanelPlot::Of(*this, subPanels, panelIndicatorScale, panel);
    if (!plot.series)
        return;
    const std::vector<ChartBar>& series = *plot.series;
    const int32_t kind = panelIndicatorKind[size_t(plot.index)];
    // KD and RSI set up their own clip and grid, so they leave before the one below is made. They
    // take the scroll bar itself and read its position again.
    if (kind == kPlenPanelKd) {
        PaintPeriodKd(panel, series, 0, plot.bar, plot.count, plot.height, plot.scale.max, plot.scale.min, plot.w);
        return;
    }
    if (kind == kPlenPanelRsi) {
        PaintPeriodRsi(panel, series, 0, plot.bar, plot.count, plot.height, plot.scale.max, plot.scale.min, plot.w);
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    GLColoredList columns;
    GLPointList series1, series2, series3;
    const float zero = plot.Y(0);
    for (int32_t i = 0; i < plot.count && plot.first + i < int32_t(series.size()); ++i) {
        const int32_t at = plot.first + i;
        const ChartBar& b = series[size_t(at)];
        const float x = plot.left + (float(i) + 0.5f) * plot.w;
        const float half = kPlenPanelBodyShare * plot.w / 2;
        switch (kind) {
        case 0: {
            // MACD: the histogram around zero, truncated to whole pixels.
            const float a = std::trunc(std::fabs(plot.Y(b.macdOsc) - zero));
            // A histogram value less than a pixel from zero draws no column.
            if (a > 0)
                pane::AppendColumn(columns, x - half, x + half, b.macdOsc > 0 ? zero - a : zero,
                                   b.macdOsc > 0 ? zero : zero + a, b.macdOsc > 0 ? pane::Rising : pane::Falling);
            series1.push_back({ x, plot.Y(b.macdSignal) });
            // The second line is rebuilt as signal plus histogram: 1.2 and 0.3 give 1.5.
            series2.push_back({ x, plot.Y(b.macdSignal + b.macdOsc) });
            break;
        }
        case 1: {
            // Volume is coloured by the change from the previous close, not from the bar's own
            // open as the candles are. The previous bar may lie left of the view; the first bar of
            // the series has none and counts as unchanged.
            const float previous = at > 0 ? series[size_t(at - 1)].close : b.close;
            const pane::Rgba colour = at == 0 || b.close == previous ? pane::Unchanged
                                      : b.close > previous          ? pane::Rising
                                                                    : pane::Falling;
            pane::AppendColumn(columns, x - half, x + half, plot.Y(float(b.rawVolume)), plot.top + plot.height, colour);
            break;
        }
        default:
            // A bar with none of the three values above zero adds no point.
            if (b.plusDi > 0 || b.minusDi > 0 || b.adx > 0) {
                series1.push_back({ x, plot.Y(b.plusDi) });
                series2.push_back({ x, plot.Y(b.minusDi) });
                series3.push_back({ x, plot.Y(b.adx) });
            }
            break;
        }
    }
    // Drawn before the columns, which then stand on top of it.
    if (kind == 0)
        clip.Shapes().Line(plot.left, zero, plot.left + float(panel->Width), zero, 1, pane::GridGrey);
    clip.Shapes().Triangles(columns);
    const bool macd = kind == 0;
    // The lists filled above decide what is drawn: two for MACD, none for volume, three for DMI.
    if (!series1.empty())
        pane::DrawLine(clip.Shapes(), series1, pane::PaletteColour(macd ? kPlenPanelSignalEntry : kPlenPanelFast));
    if (!series2.empty())
        pane::DrawLine(clip.Shapes(), series2, pane::PaletteColour(macd ? kPlenPanelDifEntry : kPlenPanelSlow));
    if (!series3.empty())
        pane::DrawLine(clip.Shapes(), series3, pane::PaletteColour(kPlenPanelThird));
}
