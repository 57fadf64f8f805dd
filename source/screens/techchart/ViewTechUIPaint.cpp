// The main K-line panel, the volume overlay and the guide thumbnail.

#include "screens/techchart/ViewTechUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>

namespace {

constexpr float kBodyShare = 0.75f;
constexpr pane::Rgba kVolumeColour { 16, 169, 207, 128 };

} // namespace

int32_t ViewTechUI::WindowStart() const
{
    const int32_t s = m_scrollBar0 ? m_scrollBar0->Position : 0;
    return std::max<int32_t>(0, s);
}

int32_t ViewTechUI::WindowCount() const
{
    // The window pass keeps start + count within the series; never read past it.
    const int64_t left = int64_t(m_bars.size()) - WindowStart();
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(m_visibleCount, left)));
}

void ViewTechUI::PaintChart(VisualComponent* panel)
{
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    VCHTMLViewer* legend = m_legendViewers[0];
    if (legend) {
        legend->Height = legend->LaidOutHeight;
        legend->Draw();
    }
    const int32_t numHeight = numLabel ? numLabel->Height : 0;
    const int32_t m = numHeight / 2 + (legend ? legend->Height : 0);
    const candle::PriceScale scale { float(panel->Top + m), float(panel->Height - m), m_priceTop, m_priceBottom };
    const float px = float(panel->Left), pw = float(panel->Width);
    panel->Canvas.SetClipRect(nullptr);

    {
        // Shapes stay inside the panel: values beyond the scale must not
        // spill over the sub-panes or the controls around it.
        pane::PaneClip clip(panel);
        // The price labels' middles on the grid lines from the top down.
        const int32_t labelDy = numLabel ? int32_t(scale.top) - numHeight / 2 - numLabel->Top : 0;
        if (numLabel)
            numLabel->Font.TextColor = { 1, 1, 1, 1 };
        if (!m_priceAxisLabels.empty() && scale.Valid()) {
            const float range = m_priceTop - m_priceBottom, step = range / 5;
            std::vector<int32_t> offsets;
            for (size_t i = 0; i < m_priceAxisLabels.size(); ++i) {
                const int32_t yi = int32_t(float(i) * step * scale.height / range);
                const float y = scale.top + float(yi);
                pane::LevelLine(clip.Shapes(), px, px + pw, y, pane::DividerGrey);
                offsets.push_back(yi);
            }
            // The labels after all the lines, in one lift of the clip: each
            // stands clear of the lines but its own.
            if (numLabel) {
                clip.Outside();
                for (size_t i = 0; i < offsets.size(); ++i) {
                    numLabel->Caption = m_priceAxisLabels[i].text;
                    numLabel->DrawAt(0, labelDy + offsets[i]);
                }
                clip.Inside();
            }
        }
        if (m_bars.empty())
            return;
        clip.Shapes().Flush();
        PaintVolumeOverlay(panel, panel->Height / 2, float(panel->Height / 2));
        if (scale.Valid())
            PaintPricePass(panel, scale, clip);
    }
    if (scale.Valid())
        PaintCrosshair(panel, scale);
}

void ViewTechUI::PaintPricePass(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip)
{
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const int32_t s = WindowStart(), count = WindowCount();

    const bool sarOn = OverlayOn(OverlaySar);
    const bool calendarOn = OverlayOn(OverlayCalendar);
    const candle::OverlaySwitches on = candle::SwitchesOf<ViewTechUI>([this](Overlay o) { return OverlayOn(o); });
    m_keptCandles.Update(m_bars, { size_t(s), size_t(count), px, pw, w, 0.5f, kBodyShare }, scale, on);
    candle::EventBadges badges(m_dialogButtons, kDialogButtons, m_palette);

    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    float acc = dateWidth;
    int32_t alt = 1;
    std::vector<DisplayRect> dots;
    // The period labels under the panel, by left edge: drawn after the bar
    // loop, clear of everything the panel draws.
    std::vector<std::pair<int32_t, const std::string*>> dates;

    for (int32_t i = 0; i < count; ++i) {
        const ChartBar& bar = m_bars[size_t(s + i)];
        const float c = (float(i) + 0.5f) * w, x = px + c;
        if (!candle::SlotVisible(c, w, pw, 0.5f))
            continue;
        // The first bars have no parabolic value yet (0): no dot at price 0.
        // Slots under 4/3 pixel give the dot no size: nothing to draw.
        if (sarOn && bar.sar > 0 && m_dotPanel && int32_t(0.75f * w) > 0) {
            const int32_t side = int32_t(0.75f * w);
            const int32_t left = int32_t(x - 0.375f * w);
            const int32_t top = int32_t(double(scale.Y(bar.sar)) - 0.375 * double(w));
            dots.push_back({ left, top, left + side, top + side });
        }

        // Deduction markers under the oldest bar of each newest average.
        candle::DrawDeductionMarkers(panel, m_trianglePanel, bar, size_t(s + i), m_bars.size(), c, on.shortAverages,
                                     on.longAverages, clip);

        if (calendarOn && !bar.eventCodes.empty()) {
            const float range = m_priceTop - m_priceBottom;
            alt = badges.Add(bar, x, int32_t(scale.top), (m_priceTop - bar.high) * scale.height / range,
                             (m_priceTop - bar.low) * scale.height / range, alt);
        }

        acc += w;
        if (!bar.axisLabel.empty() && acc >= dateWidth) {
            // Kept within the panel's width: the first and last labels would
            // reach past its edges. The first one so moved right may leave
            // the next, a short series' narrow bars on, no room: that one
            // waits for a later label.
            int32_t left = 0;
            if (dateLabel) {
                left = int32_t(px + (c - float(dateLabel->Width / 2)));
                left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - dateLabel->Width));
            }
            if (!dateLabel || dates.empty() || left >= dates.back().first + dateLabel->Width) {
                clip.Shapes().Line(x, scale.top, x, float(panel->Top + panel->Height), 1, pane::DividerGrey);
                if (dateLabel)
                    dates.emplace_back(left, &bar.axisLabel);
                acc = 0;
            }
        }
    }

    // The event badges over the grid, the SAR dots over them, all under the
    // candles and lines: drawn together, outside the pane clip once.
    clip.Outside();
    for (const auto& [left, caption] : dates) {
        dateLabel->Caption = *caption;
        DrawControlPlaced(dateLabel, left, panel->Top + panel->Height);
    }
    badges.Draw();
    for (const DisplayRect& dot : dots) {
        m_dotPanel->Width = dot.Width();
        m_dotPanel->Height = dot.Height();
        DrawControlPlaced(m_dotPanel, dot.left, dot.top);
    }
    clip.Inside();

    // The price-level histogram grows from the left edge.
    GLColoredList levelLines, levelBars;
    if (!m_priceLevels.empty() && m_priceLevelMax > 0) {
        const float range = m_priceTop - m_priceBottom;
        for (const PriceLevel& level : m_priceLevels)
            candle::AppendProfileLevel(levelLines, levelBars, px, float(level.total) / float(m_priceLevelMax) * pw,
                                       scale.Y(level.price), float(level.step) * 0.01f * scale.height / range,
                                       level.highlighted);
    }
    m_keptCandles.SetProfile(levelLines, levelBars);
    m_keptCandles.Draw(clip.Shapes());
    clip.Shapes().Flush();
    PaintMarks(panel, scale, clip);
}

void ViewTechUI::PaintMarks(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip)
{
    auto* mark = dynamic_cast<VCLabel*>(m_markLabel);
    if (!mark)
        return;
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const int32_t count = WindowCount(), s = WindowStart();
    for (int32_t i = 0; i < count; ++i) {
        const bool high = i == m_highBarIndex, low = !high && i == m_lowBarIndex;
        const float c = (float(i) + 0.5f) * w;
        if (!(high || low) || !candle::SlotVisible(c, w, pw, 0))
            continue;
        const ChartBar& bar = m_bars[size_t(s + i)];
        const float value = high ? bar.high : bar.low;
        candle::DrawExtremeMark(mark, clip, px, pw, c, scale.Y(value), value, high);
    }
}

void ViewTechUI::PaintCrosshair(VisualComponent* panel, const candle::PriceScale& scale)
{
    const int32_t count = WindowCount();
    if (!m_cursorMode || m_cursorOffset < 0 || m_cursorOffset >= count)
        return;
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const float c = (float(m_cursorOffset) + 0.5f) * w;
    if (!candle::SlotVisible(c, w, pw, 0.5f))
        return;
    const ChartBar& bar = m_bars[size_t(WindowStart() + m_cursorOffset)];
    const float bottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height)
                                       : float(panel->Top + panel->Height);
    candle::DrawCrosshair({ m_xPanel, m_xLabel, m_yPanel, m_yLabel }, px, pw, scale.top, bottom, px + c,
                          scale.Y(bar.close), panel->Top + panel->Height, m_crossX);
}

void ViewTechUI::PaintVolumeOverlay(VisualComponent* panel, int32_t top, float height)
{
    const int32_t count = WindowCount();
    if (count == 0 || m_volumeMax <= 0)
        return;
    const float y0 = float(panel->Top + top), y1 = y0 + height;
    const float px = float(panel->Left), w = m_barWidth;
    const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : float(panel->Width);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    const int32_t s = WindowStart();
    pane::PaneClip clip(panel);
    // The columns and dividers come from these alone: kept while they stay.
    std::vector<uint8_t>& key = m_keptVolume.NewKey();
    pane::AppendKey(key, y0, height, px, w, chartWidth, dateWidth, s, count, m_volumeMax);
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const ChartBar& bar = m_bars[size_t(s) + i];
        return std::make_tuple(bar.volume, bar.volumeInShares, bar.axisLabel.empty());
    });
    if (!m_keptVolume.Same()) {
        float acc = dateWidth;
        GLColoredList columns;
        columns.reserve(size_t(count) * 6);
        for (int32_t i = 0; i < count; ++i) {
            const ChartBar& bar = m_bars[size_t(s + i)];
            const float c = (float(i) + 0.5f) * w, x = px + c;
            if (!candle::SlotVisible(c, w, chartWidth, 0))
                continue;
            // The scale counts bars kept in shares as lots; draw them so too.
            const float volume = bar.volumeInShares ? float(bar.volume / 1000 + 1) : float(bar.volume);
            const float yTop = y0 + (float(m_volumeMax) - volume) * height / float(m_volumeMax);
            pane::AppendColumn(columns, x - 0.375f * w, x + 0.375f * w, yTop, y1, kVolumeColour);
            acc += w;
            if (!bar.axisLabel.empty() && acc >= dateWidth) {
                m_keptVolume.Line(x, y0, x, y1, 1, pane::DividerGrey);
                acc = 0;
            }
        }
        if (!columns.empty())
            m_keptVolume.Triangles(std::move(columns));
    }
    m_keptVolume.Replay(clip.Shapes());
}

void ViewTechUI::PaintGuide(VisualComponent* guide)
{
    if (m_bars.empty() || !(m_seriesHigh > m_seriesLow))
        return;
    const float w = float(guide->Width) / float(m_bars.size());
    const candle::PriceScale scale { float(guide->Top), float(guide->Height), m_seriesHigh, m_seriesLow };
    GLColoredList list;
    list.reserve(m_bars.size() * 12);
    for (size_t t = 0; t < m_bars.size(); ++t)
        candle::AppendGuideCandle(list, scale, float(guide->Left) + (float(t) + 0.5f) * w, w, m_bars[t]);
    GLBatch shapes;
    shapes.Triangles(list);
    shapes.Flush();
}
