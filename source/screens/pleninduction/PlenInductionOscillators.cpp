// The Plen induction screen's KD and RSI charts (in a half of the indicator
// panel and in a lower panel), the signal line of kind 4 and the boxes of
// kind 14. Grid lines and labels first, then month lines, then the bands or
// the fill, then the lines: each kind's shapes in one call per strip, all
// inside the plot's clip (a J beyond the scale stays in its half); labels
// are drawn outside it at the places the grid gives.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pleninduction/PlenInductionGeometry.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPlenBoxLabelText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr float kPlenBoxBoundSlack = 0.5f;

// The grid labels of one plot, drawn in their order once its shapes are out:
// the grid lines then go in one call with the rest.
class PlenGridLabels {
public:
    // The labels stand with their left edges at `left`.
    PlenGridLabels(VCLabel* label, int32_t left) : m_label(label), m_left(left) { }
    void Add(std::string text, float y)
    {
        if (m_label)
            m_labels.emplace_back(std::move(text), y);
    }
    void Draw(pane::PaneClip& clip) const
    {
        for (const auto& [text, y] : m_labels)
            pane::DrawLabelAt(m_label, text, y, clip, m_left);
    }

private:
    VCLabel* m_label;
    int32_t m_left;
    std::vector<std::pair<std::string, float>> m_labels;
};

// The plot's clip: from its top row to its bottom label's lower edge.
int32_t PlenPlotClipHeight(float height, const VCLabel* label)
{
    return int32_t(std::ceil(std::max(0.0f, height))) + (label ? label->Height / 2 : 0) + 1;
}

// KD: lines at 80, 50 and 20 (a quarter of the height apart); RSI: at 80 and
// 20 (a fifth), then the middle once the scale has a span.
void PlenOscillatorGrid(bool rsi, pane::PaneClip& clip, const VisualComponent* panel, PlenGridLabels& labels,
                        float y0, float height, float max, float min)
{
    const float range = max - min;
    static constexpr int32_t kKdRows[3] = { 1, 2, 3 }, kRsiRows[2] = { 1, 4 };
    for (size_t k = 0; k < (rsi ? 2u : 3u); ++k) {
        const float i = float(rsi ? kRsiRows[k] : kKdRows[k]);
        const float y = std::trunc(rsi ? i * height / 5 : i * height * 0.25f) + y0;
        pane::GridLine(clip, panel, y);
        const float value = rsi ? max + i * (range / -5) : max + i * (-0.25f * range);
        labels.Add(pane::Format("%.02f", value), y);
    }
    if (!rsi || !(range != 0) || !std::isfinite(range))
        return;
    const float ym = 0.5f * height + y0;
    pane::GridLine(clip, panel, ym);
    labels.Add(pane::Format("%.02f", min + 0.5f * range), ym);
}

void PlenDrawOscillator(pane::PaneClip& clip, const plen::OscillatorGeometry& g, bool rsi, float y0, float height)
{
    pane::DividerLines months;
    for (float x : g.monthX)
        months.Add(x, y0 + height / 5, y0 + 4 * height / 5);
    months.Draw(clip.Shapes());
    for (const pane::ZoneFill& fill : g.fills)
        if (!fill.Vertices().empty())
            pane::DrawStrip(clip.Shapes(), fill.Vertices());
    const size_t kd[3] = { ChartPalette::kKdK, ChartPalette::kKdD, ChartPalette::kKdJ };
    const size_t rs[2] = { ChartPalette::kRsiShort, ChartPalette::kRsiLong };
    for (size_t s = 0; s < g.lines.size(); ++s)
        if (!g.lines[s].empty())
            pane::DrawLine(clip.Shapes(), g.lines[s], pane::PaletteColour(rsi ? rs[s] : kd[s]));
}

// The chart's KD or RSI panel over the visible bars. The KD labels stand
// where the layout puts them, the RSI labels at the panel's right edge.
void PlenMainOscillator(AnalysePlenInductionUI& screen, bool rsi, VisualComponent* panel, int32_t top, float height)
{
    if (!panel)
        return;
    auto* num = dynamic_cast<VCLabel*>(screen.numLabel);
    const float y0 = float(panel->Top + top);
    const float max = rsi ? screen.rsiScaleMax : screen.kdScaleMax;
    const float min = rsi ? screen.rsiScaleMin : screen.kdScaleMin;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel->Left, panel->Top + top, panel->Width, PlenPlotClipHeight(height, num));
    PlenGridLabels labels(num, rsi ? panel->Left + panel->Width : pane::kLabelOwnLeft);
    PlenOscillatorGrid(rsi, clip, panel, labels, y0, height, max, min);
    const int32_t first = screen.FirstVisibleBar();
    const std::vector<PlenInductionBar>& bars = screen.bars;
    const plen::OscillatorGeometry g = plen::BuildOscillator(
        rsi, { float(panel->Left), y0, height, screen.barWidth, max, min }, screen.visibleBarCount,
        [&](int32_t i) { return first + i >= 0 && first + i < int32_t(bars.size()) ? &bars[size_t(first + i)] : nullptr; },
        rsi ? plen::MonthMarks::Spaced : plen::MonthMarks::Every,
        rsi ? dynamic_cast<VCLabel*>(screen.dateLabel) : nullptr);
    PlenDrawOscillator(clip, g, rsi, y0, height);
    labels.Draw(clip);
}

} // namespace

void AnalysePlenInductionUI::PaintKd(VisualComponent* panel, int32_t top, float height)
{
    PlenMainOscillator(*this, false, panel, top, height);
}

void AnalysePlenInductionUI::PaintRsi(VisualComponent* panel, int32_t top, float height)
{
    PlenMainOscillator(*this, true, panel, top, height);
}

namespace {

// The lower panels' copy: nothing over a flat scale or an empty list, its own
// label, no month lines.
void PlenPeriodOscillator(bool rsi, VisualComponent* panel, VCLabel* label, const std::vector<ChartBar>& barList,
                          int32_t top, const VCScrollBar* barWindow, int32_t count, float height, float max, float min,
                          float barWidth)
{
    if (!panel || barList.empty() || !(max != min) || !std::isfinite(max - min))
        return;
    const float y0 = float(panel->Top + top);
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel->Left, panel->Top + top, panel->Width, PlenPlotClipHeight(height, label));
    PlenGridLabels labels(label, panel->Left + panel->Width);
    PlenOscillatorGrid(rsi, clip, panel, labels, y0, height, max, min);
    const int32_t first = barWindow ? barWindow->Position : 0;
    const plen::OscillatorGeometry g = plen::BuildOscillator(
        rsi, { float(panel->Left), y0, height, barWidth, max, min }, count,
        [&](int32_t i) {
            return first + i >= 0 && first + i < int32_t(barList.size()) ? &barList[size_t(first + i)] : nullptr;
        },
        plen::MonthMarks::None, nullptr);
    PlenDrawOscillator(clip, g, rsi, y0, height);
    labels.Draw(clip);
}

} // namespace

void AnalysePlenInductionUI::PaintPeriodKd(VisualComponent* panel, const std::vector<ChartBar>& barList, int32_t top,
                                           const VCScrollBar* barWindow, int32_t count, float height, float scaleMax,
                                           float scaleMin, float panelBarWidth)
{
    PlenPeriodOscillator(false, panel, dynamic_cast<VCLabel*>(mNumLabel), barList, top, barWindow, count, height,
                         scaleMax, scaleMin, panelBarWidth);
}

void AnalysePlenInductionUI::PaintPeriodRsi(VisualComponent* panel, const std::vector<ChartBar>& barList, int32_t top,
                                            const VCScrollBar* barWindow, int32_t count, float height, float scaleMax,
                                            float scaleMin, float panelBarWidth)
{
    PlenPeriodOscillator(true, panel, dynamic_cast<VCLabel*>(mNumLabel), barList, top, barWindow, count, height,
                         scaleMax, scaleMin, panelBarWidth);
}

void AnalysePlenInductionUI::PaintSignalData(VisualComponent* panel, int32_t top, float height)
{
    if (!panel || bars.empty())
        return;
    auto* num = dynamic_cast<VCLabel*>(numLabel);
    const float h = std::trunc(height);
    const float y0 = float(panel->Top + top);
    const float max = signalDataScaleMax, min = signalDataScaleMin;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel->Left, panel->Top + top, panel->Width, PlenPlotClipHeight(h, num));
    // The labels stand where the layout puts them.
    PlenGridLabels labels(num, pane::kLabelOwnLeft);
    auto grid = [&](float y, std::string text) {
        pane::GridLine(clip, panel, y);
        labels.Add(std::move(text), y);
    };
    grid(y0, pane::Format("%.01f", max));
    grid(y0 + h, pane::Format("%.01f", min));
    if (!(max != min) || !std::isfinite(max - min)) {
        labels.Draw(clip);
        return;
    }
    grid(y0 + max * h / (max - min), "0");
    const plen::SignalGeometry g = plen::BuildSignalLine({ float(panel->Left), y0, h, barWidth, max, min }, bars,
                                                         FirstVisibleBar(), visibleBarCount,
                                                         dynamic_cast<VCLabel*>(dateLabel));
    pane::DividerLines months;
    for (float x : g.monthX)
        months.Add(x, y0, y0 + h);
    months.Draw(clip.Shapes());
    if (!g.segments.empty())
        clip.Shapes().ColoredLines(g.segments, 1);
    if (!g.fill.empty())
        pane::DrawStrip(clip.Shapes(), g.fill);
    labels.Draw(clip);
}

void AnalysePlenInductionUI::PaintCloseBoxes(VisualComponent* panel, int32_t top, float height)
{
    const float range = priceScaleMax - priceScaleMin;
    if (!panel || !(range > 0) || !std::isfinite(range))
        return; // a flat price scale draws nothing at all
    auto* num = dynamic_cast<VCLabel*>(numLabel);
    const float y0 = float(panel->Top + top);
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel->Left, panel->Top + top, panel->Width, PlenPlotClipHeight(height, num));
    // The labels stand where the layout puts them.
    PlenGridLabels labels(num, pane::kLabelOwnLeft);
    for (int32_t i = 0; i < 3; ++i) {
        const float y = float(panel->Top) + std::trunc(float(i) * height * 0.5f + float(top));
        pane::GridLine(clip, panel, y);
        const float value = std::trunc(priceScaleMax - float(i) * range * 0.5f);
        if (std::fabs(value) < 2e9f)
            labels.Add(GetText(kPlenBoxLabelText, int(value)), y);
    }
    const float bound = (chartPanel ? float(chartPanel->Width) : float(panel->Width)) + kPlenBoxBoundSlack;
    const plen::BoxGeometry g =
        plen::BuildCloseBoxes({ float(panel->Left), y0, height, barWidth, priceScaleMax, priceScaleMin }, bars,
                              FirstVisibleBar(), visibleBarCount, bound, dynamic_cast<VCLabel*>(dateLabel));
    pane::DividerLines months;
    for (float x : g.monthX)
        months.Add(x, y0, y0 + height);
    months.Draw(clip.Shapes());
    clip.Shapes().Triangles(g.boxes);
    labels.Draw(clip);
}
