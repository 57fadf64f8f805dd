// The stock detail page's main chart, net-flow panel, guide bar and the two
// strips. Geometry of a frame is gathered in lists and each list goes out in
// one call; the template labels are moved to each place and drawn there.
#include "screens/detail/ViewDetailUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints from state that is ready before the frame: ComputeVisibleRange leaves the price scale,
// grid lines, profile and net-flow ends that are read here. PaintMainChart draws the grid first,
// then the bars through PaintPriceBars, and the crosshair last so that it lies on top. Within a
// painter the clip is switched between Inside for shapes and Outside for labels that reach past
// the panel, and it has to be back Inside before more shapes follow. Bars are addressed by slot,
// counted from FirstVisible.
constexpr float kCandleBody = 0.75f;
constexpr GLColor kSarColour { 1, 128 / 255.0f, 128 / 255.0f, 1 };
constexpr float kSarPoint = 3;

// Draws each entry whose place overlaps the panel: the control moved right
// by its offset less the scroll position, then put back.
void DrawStripEntries(VisualComponent* panel, const std::vector<StripItem>& strip,
                      const VCScrollBar* bar)
{
    pane::PaneClip clip(panel);
    const int32_t scrolled = bar ? bar->Position : 0;
    for (const StripItem& entry : strip) {
        VisualComponent* control = entry.control;
        // An entry cut by an edge is still drawn and the clip trims it. With x 120, width 60 and a
        // scroll of 150, d is -30 and the right half shows; at a scroll of 180 the entry ends at 0
        // and is skipped.
        const int32_t d = entry.x - scrolled;
        if (!control || d >= panel->Width || d + entry.width <= 0)
            continue;
        control->DrawAt(d, 0);
    }
}

} // namespace

// The lower end of the whole chart stack, in the coordinates the panels' Top uses. The dates are
// placed here and the crosshair runs down to it, so both follow the volume panel if there is one
// and the main chart otherwise.
int32_t ViewDetailUI::BottomOfIndicator() const
{
    if (m_volumePanel)
        return m_volumePanel->Top + m_volumePanel->Height;
    return m_chartPanel ? m_chartPanel->Top + m_chartPanel->Height : 0;
}

void ViewDetailUI::PaintMainChart(VisualComponent* panel)
{
    // Labels, badges and read-outs reach past the panel: the paint clip goes.
    panel->Canvas.SetClipRect(nullptr);
    // A control of another type casts to null, which is why the font is touched only after a test.
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    const float px = float(panel->Left), py = float(panel->Top), W = float(panel->Width), H = float(panel->Height);
    const candle::PriceScale scale { py, H, m_chartHigh, m_chartLow };
    {
        pane::PaneClip clip(panel);
        if (numLabel)
            numLabel->Font.TextColor = { 1, 1, 1, 1 };
        // The lines, then their labels right of the panel (the two never
        // meet) in one go.
        for (const GridLine& line : m_priceGridLines)
            pane::LevelLine(clip.Shapes(), px, px + W, py + float(line.y), pane::DividerGrey);
        clip.Outside();
        for (const GridLine& line : m_priceGridLines)
            pane::PlaceLabel(numLabel, line.text, py + float(line.y));
        clip.Inside();
        // The grid is already drawn at this point. Leaving here also skips the crosshair, which
        // needs the same bars and scale.
        if (m_bars.empty() || !scale.Valid())
            return;
        PaintPriceBars(panel, scale, clip);
    }
    PaintMainCrosshair(panel, scale);
}

// Runs in a fixed order: one pass over the slots collects points, badges and dates, then the
// labels go out unclipped, then the candles with profile and points, and the extreme marks come
// last. The caller has checked that there are bars and that the scale is valid, which the
// divisions by the price span rely on.
void ViewDetailUI::PaintPriceBars(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip)
{
    const float px = float(panel->Left), py = float(panel->Top), W = float(panel->Width), H = float(panel->Height);
    const float w = m_barWidth;
    const int32_t first = FirstVisible();
    // The window is cut to the bars that exist: 100 bars with first 80 and 30 visible gives 20. A
    // first bar past the end gives 0, not a negative count.
    const int32_t count = std::max(0, std::min(m_visibleCount, int32_t(m_bars.size()) - first));

    const bool sarOn = OverlayOn(OverlaySar);
    const bool calendarOn = OverlayOn(OverlayCalendar);
    const candle::OverlaySwitches on = candle::SwitchesOf<ViewDetailUI>([this](Overlay o) { return OverlayOn(o); });
    m_keptCandles.Update(m_bars, { size_t(first), size_t(count), px, W, w, 0.5f, kCandleBody }, scale, on);
    candle::EventBadges badges(m_dialogButtons, kDialogButtons, m_eventColours);

    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    const int32_t dateTop = BottomOfIndicator();
    // Starting at a full label width lets the first labelled bar have its date at once.
    float spacing = dateWidth;
    // Passed into each Add and replaced by what it returns, so the placing of a badge can depend
    // on the one before.
    int32_t side = 1;
    GLPointList sar;
    std::vector<std::pair<int32_t, const std::string*>> dates;

    for (int32_t i = 0; i < count; ++i) {
        const float cx = (float(i) + 0.5f) * w, x = px + cx;
        if (!candle::SlotVisible(cx, w, W, 0.5f))
            continue;
        const size_t index = size_t(first + i);
        const ChartBar& bar = m_bars[index];
        // The same mapping as the price scale, worked out in double: m_chartHigh lands on py and
        // m_chartLow on py + H.
        if (sarOn)
            sar.push_back({ x, float(double(py) + (double(m_chartHigh) - bar.sar) * double(H) /
                                                      (double(m_chartHigh) - double(m_chartLow))) });

        candle::DrawDeductionMarkers(panel, m_trianglePanel, bar, index, m_bars.size(), cx, on.shortAverages,
                                     on.longAverages, clip);

        if (calendarOn && !bar.eventCodes.empty())
            side = badges.Add(bar, x, panel->Top, scale.Y(bar.high) - py, scale.Y(bar.low) - py, side);

        // Counts the width passed since the last date. With a label 50 wide and slots of 10, a
        // date at slot 0 blocks the next until slot 5, where the sum is 50 again. The divider line
        // is held back together with its date, so the two stay paired.
        spacing += w;
        if (!bar.axisLabel.empty() && spacing >= dateWidth) {
            clip.Shapes().Line(x, py, x, py + H, 1, pane::DividerGrey);
            if (dateLabel)
                dates.push_back({ int32_t(x - float(dateLabel->Width) / 2), &bar.axisLabel });
            spacing = 0;
        }
    }
    // The event badges over the grid, then the dates under the indicator
    // panes, apart from everything above.
    clip.Outside();
    badges.Draw();
    // One label serves all dates, so each caption must be drawn before the next one replaces it.
    // The list has entries only if dateLabel is not null.
    for (const auto& [left, text] : dates) {
        dateLabel->Caption = *text;
        DrawControlPlaced(dateLabel, left, dateTop);
    }
    clip.Inside();

    GLColoredList levelLines, levelBars;
    if (m_volumeProfileMax > 0) {
        // The largest volume fills the panel's width and the others take their share. A level's
        // height is in hundredths of the price unit: 50 means 0.5, which is 20 pixels when the
        // range is 10 and H is 400.
        const float range = m_chartHigh - m_chartLow;
        for (const ProfileLevel& level : m_volumeProfile)
            candle::AppendProfileLevel(levelLines, levelBars, px, float(level.volume) / float(m_volumeProfileMax) * W,
                                       scale.Y(level.price), float(level.height) * 0.01f * H / range,
                                       level.highlighted);
    }
    // Profile and points are handed over before Draw, as they go out with the candles. Both are
    // passed even when empty, so those of an earlier frame do not stay.
    m_keptCandles.SetProfile(levelLines, levelBars);
    m_keptCandles.SetPoints(sar, kSarPoint, kSarColour);
    m_keptCandles.Draw(clip.Shapes());
    clip.Shapes().Flush();

    // The highest and lowest visible prices; one bar holding both shows the high.
    auto* mark = dynamic_cast<VCLabel*>(m_markLabel);
    for (int32_t i = 0; i < count && mark; ++i) {
        // The two indices are slots within the window, not positions in m_bars, so they are
        // compared with i directly.
        const bool high = i == m_highBarIndex, low = !high && i == m_lowBarIndex;
        const float cx = (float(i) + 0.5f) * w;
        if (!(high || low) || !candle::SlotVisible(cx, w, W, 0))
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        const float value = high ? bar.high : bar.low;
        candle::DrawExtremeMark(mark, clip, px, W, cx, scale.Y(value), value, high);
    }
}

void ViewDetailUI::PaintMainCrosshair(VisualComponent* panel, const candle::PriceScale& scale)
{
    // m_crosshairBar is a slot, so the bar under the crosshair changes when the window scrolls.
    // The upper bound is tested on the sum, since the slot may lie past the newest bar.
    const int32_t index = FirstVisible() + m_crosshairBar;
    if (!m_crosshairOn || m_crosshairBar < 0 || index >= int32_t(m_bars.size()))
        return;
    const float px = float(panel->Left), W = float(panel->Width);
    const float cx = (float(m_crosshairBar) + 0.5f) * m_barWidth;
    if (!candle::SlotVisible(cx, m_barWidth, W, 0.5f))
        return;
    const int32_t bottom = BottomOfIndicator();
    // The height passed is that of the bar's close, not of the pointer, which agrees with the
    // price HitTestBar writes into the label.
    candle::DrawCrosshair({ m_xPanel, m_xLabel, m_yPanel, m_yLabel }, px, W, float(panel->Top), float(bottom), px + cx,
                          scale.Y(m_bars[size_t(index)].close), bottom, m_crosshairX);
}

void ViewDetailUI::PaintNetFlow(VisualComponent* panel)
{
    if (m_bars.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    const float px = float(panel->Left), py = float(panel->Top), H = float(panel->Height);
    const float top = m_ranges.netFlowTop, bottom = m_ranges.netFlowBottom;
    // Equal ends leave no height to share out. The flag keeps the divisions below from dividing by
    // zero and ends the painter after the two edge lines and their labels.
    const bool flat = top == bottom;
    // z is the pixel height above the zero line and zb the height below it. With ends 30 and -30
    // and H 120, both are 60.
    const float z = flat ? 0 : top * H / (top - bottom);
    const float zb = flat ? 0 : (0 - bottom) * H / (top - bottom);
    const float zeroY = py + std::trunc(z);
    pane::GridLine(clip, panel, py);
    pane::GridLine(clip, panel, py + H);
    if (!flat)
        pane::GridLine(clip, panel, zeroY);
    clip.Outside();
    pane::PlaceLabel(numLabel, pane::Format("%.0f", double(top)), py);
    pane::PlaceLabel(numLabel, pane::Format("%.0f", double(bottom)), py + H);
    if (!flat)
        pane::PlaceLabel(numLabel, "0", zeroY);
    clip.Inside();
    if (flat)
        return;

    // A column takes three quarters of its slot, cut to whole pixels: a slot of 10 gives a width
    // of 7 starting 3 left of the centre.
    const float w = m_barWidth, half = std::trunc(0.375f * w), width = std::trunc(0.75f * w);
    const int32_t first = FirstVisible();
    const int32_t count = std::max(0, std::min(m_visibleCount, int32_t(m_bars.size()) - first));
    pane::DividerSpacing spacing(dynamic_cast<VCLabel*>(m_dateLabel));
    pane::DividerLines dividers;
    GLColoredList columns;
    for (int32_t i = 0; i < count; ++i) {
        const float cx = (float(i) + 0.5f) * w;
        if (!candle::SlotVisible(cx, w, float(ChartWidth()), 0))
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        const float v = float(bar.screenValue7);
        const float xl = px + std::trunc(cx - half);
        if (v > 0 && top > 0) {
            // With v 15, top 30 and z 60 the column is 30 high, and its lower edge rests on the
            // zero line. A negative value is measured with zb and hangs down from that line
            // instead.
            const float h = std::trunc(v * z / top);
            pane::AppendColumn(columns, xl, xl + width, py + std::trunc(z - h), py + std::trunc(z - h) + h,
                               pane::Rising);
        } else if (v < 0 && bottom < 0) {
            const float h = std::trunc(v * zb / bottom);
            pane::AppendColumn(columns, xl, xl + width, zeroY, zeroY + h, pane::Falling);
        }
        if (spacing.Step(w, bar.axisLabel))
            dividers.Add(px + cx, py, py + H);
    }
    // The dividers go out before the columns, so a column covers the line behind it.
    dividers.Draw(clip.Shapes());
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
}

void ViewDetailUI::PaintGuideBar(VisualComponent* panel)
{
    if (m_bars.empty())
        return;
    // The guide shows the whole series at once, so it uses the series' own high and low and stays
    // the same while the visible window moves.
    const candle::PriceScale scale { float(panel->Top), float(panel->Height), m_seriesHigh, m_seriesLow };
    if (!scale.Valid())
        return;
    // All bars share the panel's width, so a slot can be less than a pixel: 1200 bars in 600
    // pixels get 0.5 each.
    const float slot = float(panel->Width) / float(m_bars.size());
    GLColoredList list;
    list.reserve(m_bars.size() * 12);
    for (size_t j = 0; j < m_bars.size(); ++j)
        candle::AppendGuideCandle(list, scale, float(panel->Left) + (float(j) + 0.5f) * slot, slot, m_bars[j]);
    GLBatch shapes;
    shapes.Triangles(list);
}

void ViewDetailUI::PaintTabStrip(VisualComponent* panel) { DrawStripEntries(panel, m_tabStrip, m_scrollBar3); }

void ViewDetailUI::PaintOverlayStrip(VisualComponent* panel) { DrawStripEntries(panel, m_overlayStrip, m_scrollBar2); }
