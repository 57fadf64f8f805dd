// The K-line analysis screen's panes under the chart: the indicator
// sub-chart (its legend, then the chart kit's painter of the kind), the guide
// chart of the whole series and the full-size mode's volume pane.
#include "screens/kline/AnalyseKUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>

namespace {

constexpr pane::Rgba kFullVolumeColour { 16, 169, 207, 128 };
// A column fills this share of its slot and stands centred in it: with barWidth 8 it is 6 wide,
// leaving 1 free at each side.
constexpr float kFullVolumeShare = 0.75f;

} // namespace

// Caps visibleBarCount by the bars left from FirstVisible() on: 100 bars, first 90 and a count of
// 60 give 10. The painters read bars[first + i] for i below this result, so the cap keeps them
// inside the series, and a negative rest becomes 0.
int32_t AnalyseKUI::ShownBars() const
{
    const int64_t left = int64_t(bars.size()) - FirstVisible();
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(visibleBarCount, left)));
}

void AnalyseKUI::PaintSubChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        DrawOverPanel(m_noDataLabel, panel);
        return;
    }
    if (VCHTMLViewer* legend = m_subDescriptionViewers[1]) {
        legend->Height = legend->ContentHeight;
        legend->Draw();
    }
    // The window is handed over again on each paint, with the same first bar, count and slot width
    // as the main chart, so both panes' slots line up.
    m_panes.first = FirstVisible();
    m_panes.count = ShownBars();
    m_panes.pitch = barWidth;
    m_panes.DrawPane(subChartKind, panel);
}

void AnalyseKUI::PaintGuideChart(VisualComponent* panel)
{
    // A flat series has no scale to draw on.
    if (!panel || bars.empty() || !(seriesHigh > seriesLow))
        return;
    // The whole series shares the panel's width: 600 bars on 300 pixels get half a pixel each.
    // Bodies take the full slot here.
    const float s = float(panel->Width) / float(bars.size());
    const candle::PriceScale scale { float(panel->Top), float(panel->Height), seriesHigh, seriesLow };
    GLColoredList list;
    list.reserve(bars.size() * 12);
    for (size_t i = 0; i < bars.size(); ++i)
        candle::AppendCandle(list, scale, float(panel->Left) + (float(i) + 0.5f) * s, s, 1.0f, bars[i]);
    pane::PaneClip clip(panel);
    clip.Shapes().Triangles(list);
}

void AnalyseKUI::PaintFullVolume(VisualComponent* panel)
{
    const int32_t shown = ShownBars();
    const int32_t m = visibleMaxVolume;
    if (!panel || shown <= 0 || m <= 0)
        return;
    const int32_t first = FirstVisible();
    bool anyVolume = false;
    for (int32_t i = 0; i < shown && !anyVolume; ++i)
        anyVolume = bars[size_t(first + i)].volume > 0;
    // A range without volume has nothing to show.
    if (!anyVolume)
        return;
    const float w = barWidth, top = float(panel->Top), h = float(panel->Height);
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : panel->Width);
    const float dateWidth = float(m_dateLabel ? m_dateLabel->Width : 0);
    // Starting with a full label width lets the first labelled bar draw its line. After that, with
    // a width of 60 and slots of 8, eight drawn bars must pass (64) before the next one, the
    // spacing rule PaintBars uses too.
    float dateRun = dateWidth;
    GLColoredList columns;
    pane::PaneClip clip(panel);
    for (int32_t i = 0; i < shown; ++i) {
        const AnalyseBar& bar = bars[size_t(first + i)];
        const float cx = (float(i) + 0.5f) * w;
        if (!candle::SlotVisible(cx, w, chartWidth, 0))
            continue;
        const float volume = bar.volumeInShares ? float(bar.volume) / kSharesPerLot : float(bar.volume);
        const float x = float(panel->Left) + cx;
        // The tallest volume reaches the panel's top: with m 200, volume 50 and h 100 the column
        // starts 75 below the top and is 25 high.
        pane::AppendColumn(columns, x - kFullVolumeShare * w / 2, x + kFullVolumeShare * w / 2,
                           top + (float(m) - volume) * h / float(m), top + h, kFullVolumeColour);
        dateRun += w;
        if (!bar.axisLabel.empty() && dateRun >= dateWidth) {
            clip.Shapes().Line(x, top, x, top + h, 1, pane::DividerGrey);
            dateRun = 0;
        }
    }
    clip.Shapes().Triangles(columns);
}
