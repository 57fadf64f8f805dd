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

constexpr float kPlenPanelBodyShare = 0.75f;
constexpr size_t kPlenPanelFast = ChartPalette::kPlusDi, kPlenPanelSlow = ChartPalette::kMinusDi,
                 kPlenPanelThird = ChartPalette::kAdx;
// Lower-panel indicators drawn by the KD and RSI charts.
constexpr int32_t kPlenPanelKd = 2, kPlenPanelRsi = 3;
constexpr size_t kPlenPanelSignalEntry = 21, kPlenPanelDifEntry = 20;

// Which of the three panels a control is, -1 for none.
template<size_t N>
int32_t PlenPanelOf(const std::array<VisualComponent*, N>& panels, const VisualComponent* control)
{
    for (size_t i = 0; i < N; ++i)
        if (control && panels[i] == control)
            return int32_t(i);
    return -1;
}

} // namespace

void AnalysePlenInductionUI::PaintMainPanel(VisualComponent* panel)
{
    const int32_t index = PlenPanelOf(mainPanels, panel);
    if (index < 0)
        return;
    const std::vector<ChartBar>& series = PanelSeries(index);
    const PlenScale scale = panelPriceScale[size_t(index)];
    const float span = scale.max - scale.min;
    const int32_t count = panelBarCount[size_t(index)];
    if (series.empty() || count <= 0 || !(span > 0) || !std::isfinite(span))
        return; // an empty series or a flat scale draws nothing
    const VCScrollBar* bar = multiScrollBars[size_t(index)];
    const int32_t first = bar ? std::max(0, bar->Position) : 0;
    const float w = panelBarWidth[size_t(index)];
    const float left = float(panel->Left), top = float(panel->Top), height = float(panel->Height);
    auto y = [&](float p) { return top + (scale.max - p) * height / span; };
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    GLColoredList candles;
    pane::DividerSpacing months(dynamic_cast<VCLabel*>(mDateLabel));
    pane::DividerLines lines;
    pane::PeriodLabels dates;
    for (int32_t i = 0; i < count && first + i < int32_t(series.size()); ++i) {
        const ChartBar& b = series[size_t(first + i)];
        const float x = left + (float(i) + 0.5f) * w;
        const pane::Rgba colour = pane::ChangeColour(b.close, b.open);
        const float y1 = std::min(y(b.open), y(b.close)), y2 = std::max(y(b.open), y(b.close));
        pane::AppendColumn(candles, x - 0.5f, x + 0.5f, y(b.high), y(b.low), colour);
        pane::AppendColumn(candles, x - kPlenPanelBodyShare * w / 2, x + kPlenPanelBodyShare * w / 2, y1,
                           std::max(y2, y1 + 1), colour);
        if (months.Step(w, b.axisLabel)) {
            lines.Add(x, top, top + height);
            dates.Add(x, b.axisLabel);
        }
    }
    lines.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    if (auto* num = dynamic_cast<VCLabel*>(mNumLabel)) {
        const int32_t numLeft = panel->Left + panel->Width;
        pane::DrawLabelAt(num, pane::Format("%.2f", scale.max), top, clip, numLeft);
        pane::DrawLabelAt(num, pane::Format("%.2f", scale.min), top + height, clip, numLeft);
    }
    clip.Outside();
    dates.Draw(dynamic_cast<VCLabel*>(mDateLabel), panel, clip);
}

void AnalysePlenInductionUI::PaintSubPanel(VisualComponent* panel)
{
    const int32_t index = PlenPanelOf(subPanels, panel);
    if (index < 0)
        return;
    const std::vector<ChartBar>& series = PanelSeries(index);
    const PlenScale scale = panelIndicatorScale[size_t(index)];
    const float span = scale.max - scale.min;
    const int32_t count = panelBarCount[size_t(index)];
    if (series.empty() || count <= 0 || !(span > 0) || !std::isfinite(span))
        return;
    const VCScrollBar* bar = multiScrollBars[size_t(index)];
    const int32_t first = bar ? std::max(0, bar->Position) : 0;
    const float w = panelBarWidth[size_t(index)];
    const float left = float(panel->Left), top = float(panel->Top), height = float(panel->Height);
    auto y = [&](float v) { return top + (scale.max - v) * height / span; };
    const int32_t kind = panelIndicatorKind[size_t(index)];
    if (kind == kPlenPanelKd || kind == kPlenPanelRsi) {
        if (kind == kPlenPanelKd)
            PaintPeriodKd(panel, series, 0, bar, count, height, scale.max, scale.min, w);
        else
            PaintPeriodRsi(panel, series, 0, bar, count, height, scale.max, scale.min, w);
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    GLColoredList columns;
    GLPointList series1, series2, series3;
    const float zero = y(0);
    for (int32_t i = 0; i < count && first + i < int32_t(series.size()); ++i) {
        const int32_t at = first + i;
        const ChartBar& b = series[size_t(at)];
        const float x = left + (float(i) + 0.5f) * w;
        const float half = kPlenPanelBodyShare * w / 2;
        switch (kind) {
        case 0: {
            // MACD: the histogram around zero, truncated to whole pixels.
            const float a = std::trunc(std::fabs(y(b.macdOsc) - zero));
            if (a > 0)
                pane::AppendColumn(columns, x - half, x + half, b.macdOsc > 0 ? zero - a : zero,
                                   b.macdOsc > 0 ? zero : zero + a, b.macdOsc > 0 ? pane::Rising : pane::Falling);
            series1.push_back({ x, y(b.macdSignal) });
            series2.push_back({ x, y(b.macdSignal + b.macdOsc) });
            break;
        }
        case 1: {
            const float previous = at > 0 ? series[size_t(at - 1)].close : b.close;
            const pane::Rgba colour = at == 0 || b.close == previous ? pane::Unchanged
                                      : b.close > previous          ? pane::Rising
                                                                    : pane::Falling;
            pane::AppendColumn(columns, x - half, x + half, y(float(b.rawVolume)), top + height, colour);
            break;
        }
        default:
            if (b.plusDi > 0 || b.minusDi > 0 || b.adx > 0) {
                series1.push_back({ x, y(b.plusDi) });
                series2.push_back({ x, y(b.minusDi) });
                series3.push_back({ x, y(b.adx) });
            }
            break;
        }
    }
    if (kind == 0)
        clip.Shapes().Line(left, zero, left + float(panel->Width), zero, 1, pane::GridGrey);
    clip.Shapes().Triangles(columns);
    const bool macd = kind == 0;
    if (!series1.empty())
        pane::DrawLine(clip.Shapes(), series1, pane::PaletteColour(macd ? kPlenPanelSignalEntry : kPlenPanelFast));
    if (!series2.empty())
        pane::DrawLine(clip.Shapes(), series2, pane::PaletteColour(macd ? kPlenPanelDifEntry : kPlenPanelSlow));
    if (!series3.empty())
        pane::DrawLine(clip.Shapes(), series3, pane::PaletteColour(kPlenPanelThird));
}
