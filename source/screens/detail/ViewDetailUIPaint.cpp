// The stock detail page's painters: the price grid and candles of the
// visible bars, the volume and net-flow columns, the series overview and the
// two strips, which draw their template controls at their strip places.
#include "screens/detail/ViewDetailUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCandleBody = 0.75f;
constexpr pane::Rgba kVolumeColumn { 240, 160, 32, 255 };

// Draws each entry's control moved to its strip place in `panel` (scrolled
// by `bar`), then puts the control back.
void DrawStripEntries(VisualComponent* panel, const std::vector<ViewDetailUI::StripEntry>& strip,
                      const VCScrollBar* bar)
{
    pane::PaneClip clip(panel);
    const int32_t scrolled = bar ? bar->Position : 0;
    for (const ViewDetailUI::StripEntry& entry : strip) {
        VisualComponent* control = entry.control;
        if (!control)
            continue;
        const int32_t left = control->Left, top = control->Top;
        control->Left = panel->Left + entry.x - scrolled;
        control->Top = panel->Top + (panel->Height - control->Height) / 2;
        if (control->Left + entry.width >= panel->Left && control->Left <= panel->Left + panel->Width)
            control->Draw();
        control->Left = left;
        control->Top = top;
    }
}

} // namespace

void ViewDetailUI::PaintMainChart(VisualComponent* panel)
{
    pane::PaneClip clip(panel);
    for (const GridLine& line : m_priceGridLines)
        pane::GridLine(clip, panel, float(panel->Top + line.y));
    if (m_bars.empty())
        return;
    const candle::PriceScale scale { float(panel->Top), float(panel->Height), m_chartHigh, m_chartLow };
    if (!scale.Valid())
        return;
    GLColoredList candles;
    const int32_t first = FirstVisible();
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float centre = (float(i) + 0.5f) * m_barWidth;
        if (!candle::SlotVisible(centre, m_barWidth, float(panel->Width), 0))
            continue;
        candle::AppendCandle(candles, scale, float(panel->Left) + centre, m_barWidth, kCandleBody,
                             m_bars[size_t(first + i)]);
    }
    pane::DrawStrip(clip.Shapes(), candles);
    if (m_crosshairOn) {
        const float x = float(panel->Left + m_crosshairX), y = float(panel->Top + m_crosshairY);
        clip.Shapes().Line(x, float(panel->Top), x, float(panel->Top + panel->Height), 1, pane::GridGrey);
        clip.Shapes().Line(float(panel->Left), y, float(panel->Left + panel->Width), y, 1, pane::GridGrey);
    }
}

void ViewDetailUI::PaintVolume(VisualComponent* panel)
{
    if (m_bars.empty() || m_ranges.volumeTop <= 0)
        return;
    pane::PaneClip clip(panel);
    const float bottom = float(panel->Top + panel->Height), height = float(panel->Height);
    GLColoredList columns;
    const int32_t first = FirstVisible();
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float centre = (float(i) + 0.5f) * m_barWidth;
        if (!candle::SlotVisible(centre, m_barWidth, float(ChartWidth()), 0))
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        // The scale counts share volumes in lots; the columns do too.
        const float volume = bar.volumeInShares ? float(bar.volume / 1000 + 1) : float(bar.volume);
        const float top = bottom - std::clamp(volume / float(m_ranges.volumeTop), 0.0f, 1.0f) * height;
        const float x = float(panel->Left) + centre;
        pane::AppendColumn(columns, x - kCandleBody * m_barWidth / 2, x + kCandleBody * m_barWidth / 2, top, bottom,
                           kVolumeColumn);
    }
    pane::DrawStrip(clip.Shapes(), columns);
}

void ViewDetailUI::PaintIndicatorPanel(VisualComponent* panel) { PaintVolume(panel); }

void ViewDetailUI::PaintNetFlow(VisualComponent* panel)
{
    pane::PaneClip clip(panel);
    const float middle = float(panel->Top) + float(panel->Height) / 2;
    pane::GridLine(clip, panel, middle);
    const float top = m_ranges.netFlowTop;
    if (m_bars.empty() || !(top > 0))
        return;
    GLColoredList columns;
    const int32_t first = FirstVisible();
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float flow = float(m_bars[size_t(first + i)].screenValue7);
        if (flow == 0)
            continue;
        const float x = float(panel->Left) + (float(i) + 0.5f) * m_barWidth;
        const float y = middle - std::clamp(flow / top, -1.0f, 1.0f) * float(panel->Height) / 2;
        pane::AppendColumn(columns, x - m_barWidth * 0.375f, x + m_barWidth * 0.375f, std::min(y, middle),
                           std::max(y, middle), flow > 0 ? pane::Rising : pane::Falling);
    }
    pane::DrawStrip(clip.Shapes(), columns);
}

void ViewDetailUI::PaintGuideBar(VisualComponent* panel)
{
    if (m_bars.empty() || !(m_seriesHigh > m_seriesLow))
        return;
    const candle::PriceScale scale { float(panel->Top), float(panel->Height), m_seriesHigh, m_seriesLow };
    const float slot = float(panel->Width) / float(m_bars.size());
    GLPointList closes;
    closes.reserve(m_bars.size());
    for (size_t i = 0; i < m_bars.size(); ++i)
        closes.push_back({ float(panel->Left) + (float(i) + 0.5f) * slot, scale.Y(m_bars[i].close) });
    GLBatch shapes;
    shapes.LineStrip(closes, 1, pane::GridGrey);
    shapes.Flush();
}

void ViewDetailUI::PaintTabStrip(VisualComponent* panel)
{
    // The tab buttons take the unselected and selected looks of "DownLabel0"
    // and "DownLabel1" by their pressed mark.
    DrawStripEntries(panel, m_tabStrip, m_scrollBar3);
}

void ViewDetailUI::PaintOverlayStrip(VisualComponent* panel) { DrawStripEntries(panel, m_overlayStrip, m_scrollBar2); }
