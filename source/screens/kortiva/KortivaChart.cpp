// The Kortiva induction screen's candle chart: the price grid and its
// labels, candles, the highest and lowest labels, the three averages,
// month dividers, resistance and support, and the selection crosshair.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "chart/PaneDrawing.h"
#include "chart/SubChartPainters.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the candle panel and the two stacked sub-charts from the bars in the visible window.
// PaintChart turns prices into pixels with priceTop and priceBottom, collects candles, averages
// and dividers in one pass over the slots, and then draws them in layers. PaintSubCharts splits
// its panel into halves and sends each chosen kind through PaintPanelKind to a kit painter or to
// PaintColumnsPanel. The painters read ranges that UpdateScales stored, so these must match the
// current window before a paint.
constexpr float kKortivaBodyShare = 0.75f;
constexpr int32_t kKortivaLevelDashes = 50;
constexpr GLColor kKortivaLevelYellow { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kKortivaHighFrame { 1, 0, 0, 1 };
constexpr GLColor kKortivaLowFrame { 0, 1, 0, 1 };
constexpr GLColor kKortivaTurningYellow { 1, 221 / 255.0f, 0, 1 };
// Same order as the averages in PaintChart: index 0 is MA5, 1 is MA10, 2 is MA20.
constexpr int32_t kKortivaAveragePeriods[3] = { 5, 10, 20 };

int32_t KortivaRight(const VisualComponent* c) { return c->Left + c->Width; }

} // namespace

void AnalyseKVInductionUI::PaintChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    const float px = float(panel->Left), pw = float(panel->Width);
    // Half a price label stays free above the highest price: with the panel at 100 and a label 20
    // high, drawing starts at 110. The bottom edge does not move, so h shrinks by the same 10.
    const float top = float(panel->Top + (m_numLabel ? m_numLabel->Height / 2 : 0));
    const float h = float(panel->Top + panel->Height) - top;
    const float range = priceTop - priceBottom;
    // A flat or broken range has no place for a price: the grid alone.
    const bool scaled = range > 0 && std::isfinite(range) && h > 0;
    // Higher prices get smaller y values. With top 10, h 200 and a range of 110 to 90, a price of
    // 105 lands at 10 + 5 * 200 / 20 = 60.
    auto Y = [&](float v) { return scaled ? top + (priceTop - v) * h / range : top + h / 2; };
    // A missing switch counts as off. Switch 0 is the turning line, 1 and 2 are resistance and
    // support, 3 to 5 the averages.
    auto on = [this](int32_t i) { return LineSwitch(i) && LineSwitch(i)->Checked; };
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    // UpdateScales placed the labels for the full height of m_chartPanel, while the drawing has
    // only h. A label at 160 of 320 moves to 155 when h is 310; without the factor the grid would
    // drift from the candles.
    const float chartHeight = m_chartPanel && m_chartPanel->Height > 0 ? float(m_chartPanel->Height) : h;
    for (const kortiva::PriceLabel& label : priceLabels) {
        const float y = top + float(int32_t(float(label.y) * (h / chartHeight)));
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
        pane::DrawLabelAt(m_numLabel, label.text, y, clip, panel->Left + panel->Width + 4);
    }
    if (!scaled)
        return;
    const int32_t start = WindowStart();
    // The same mapping as Y, given as pixels per price unit, so candles and lines agree on where a
    // price lies.
    const pane::PriceScale scale { top, priceTop, h / range };
    GLColoredList candles;
    GLPointList averages[3];
    pane::DividerLines dividers;
    pane::DividerSpacing spacing(m_dateLabel);
    std::vector<std::pair<float, const std::string*>> months;
    // Under each average's next dropping bar: the slot's centre and the average.
    std::vector<std::pair<float, int32_t>> droppingMarks;
    for (int32_t i = 0; i < visibleBarCount; ++i) {
        // A negative sum would become a huge size_t and end the loop as well, so bars is never
        // read out of range.
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        const kortiva::InductionBar& b = bars[at];
        // The centre of the slot measured from the panel's left edge: with bars 8 wide, slot 0 is
        // at 4 and slot 3 at 28.
        const float cx = (float(i) + 0.5f) * barWidth;
        if (cx + barWidth / 2 < 0 || cx - barWidth / 2 > ChartWidth() + 0.5f)
            continue;
        const float x = px + cx;
        pane::AppendCandle(candles, x, kKortivaBodyShare * barWidth, b, scale);
        // Both offsets count slots in the window, not positions in the series, so they are
        // compared with i. If one bar is both highest and lowest, only the high label is drawn.
        const bool high = i == highestBarOffset, low = !high && i == lowestBarOffset;
        // A high or low at no height on the chart has no label.
        const std::optional<int32_t> row =
            m_markLabel ? CheckedInt<int32_t>(high ? Y(b.high) - float(m_markLabel->Height) : Y(b.low)) : std::nullopt;
        if ((high || low) && m_markLabel && row) {
            // The one template label serves both marks, so its caption must be set before each
            // drawing.
            m_markLabel->Caption = GetText(9, double(high ? b.high : b.low));
            const int32_t lx = int32_t(x - float(m_markLabel->Width / 2));
            const int32_t ly = *row;
            clip.Outside();
            DrawTemplatePlaced(m_markLabel, lx, ly);
            clip.Inside();
            clip.Shapes().RectOutline(float(lx), float(ly), float(m_markLabel->Width), float(m_markLabel->Height), 1,
                                      high ? kKortivaHighFrame : kKortivaLowFrame);
        }
        const float values[3] = { b.ma5, b.ma10, b.ma20 };
        // Averages of 0 or less get no point, which keeps the line from plunging to a price of
        // zero.
        for (int k = 0; k < 3; ++k)
            if (on(3 + k) && values[k] > 0) {
                averages[k].push_back({ x, Y(values[k]) });
                // This is the oldest bar still inside the average, the one that drops out when
                // another day is added. With 20 bars, MA5 covers positions 15 to 19 and the mark
                // goes to 15. The signed type lets a series shorter than the period give a
                // negative number that matches no bar.
                if (int64_t(at) == int64_t(bars.size()) - kKortivaAveragePeriods[k])
                    droppingMarks.emplace_back(cx, k);
            }
        if (spacing.Step(barWidth, b.axisLabel)) {
            dividers.Add(x, top, float(panel->Top + panel->Height));
            // Keeps a pointer to the label inside bars, valid because the series does not change
            // during the paint.
            months.emplace_back(x, &b.axisLabel);
        }
    }
    // Dividers go first so that the candles cover them, and the averages then lie over the
    // candles.
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    // A strip needs two points to make a line. The colours are taken by offset from kAverage5, so
    // the three palette entries must stay consecutive and in this order.
    for (int k = 0; k < 3; ++k)
        if (averages[k].size() > 1)
            clip.Shapes().LineStrip(averages[k], 1, pane::PaletteColour(ChartPalette::kAverage5 + size_t(k)));
    // Levels on or beyond the edge of the price range are left out, not pinned to the border.
    const float levels[2] = { resistance, support };
    for (int k = 0; k < 2; ++k)
        if (on(1 + k) && levels[k] > priceBottom && levels[k] < priceTop)
            clip.Shapes().DashedLine(kKortivaLevelDashes, px, Y(levels[k]), px + pw, Y(levels[k]), 1,
                                     kKortivaLevelYellow);
    // The line through the high and low turning points: highs half a body
    // above their price, lows half a body below.
    if (on(0) && !markers.empty()) {
        GLPointList turning;
        turning.reserve(markers.size());
        const float halfBody = kKortivaBodyShare * barWidth / 2;
        for (const HighLowMarker& m : markers) {
            if (!std::isfinite(m.barIndex) || !std::isfinite(m.price))
                continue;
            // The marker's index counts from the start of the series. Markers outside the window
            // are kept, so lines running in from the side still show: with start 100, a marker at
            // 98 lies one and a half bar widths left of the panel. As y grows downward, a negative
            // direction moves the point up.
            turning.push_back({ px + (float(int32_t(m.barIndex) - start) + 0.5f) * barWidth,
                                Y(m.price) + m.direction * halfBody });
        }
        if (turning.size() > 1)
            clip.Shapes().LineStrip(turning, 1, kKortivaTurningYellow);
    }
    PaintDroppingMarks(panel, droppingMarks, clip);
    // The month names lie below the panel, so each is drawn with the clip lifted, which is then
    // restored.
    if (m_dateLabel)
        for (const auto& [x, text] : months) {
            m_dateLabel->Caption = *text;
            clip.Outside();
            DrawTemplatePlaced(m_dateLabel, int32_t(x) - m_dateLabel->Width / 2, panel->Top + panel->Height);
            clip.Inside();
        }
    // cursorIndex is a slot in the window; adding start gives the position in bars, which is
    // checked because the series may be shorter than the selection expects.
    const int32_t selected = start + cursorIndex;
    if (cursorShown && selected >= 0 && size_t(selected) < bars.size()) {
        const float x = px + (float(cursorIndex) + 0.5f) * barWidth;
        const float y = Y(bars[size_t(selected)].close);
        const GLColor cross = pane::PaletteColour(ChartPalette::kCrosshair);
        clip.Shapes().Line(x, top, x, float(panel->Top + panel->Height), 1, cross);
        clip.Shapes().Line(px, y, px + pw, y, 1, cross);
        clip.Outside();
        // The date and price boxes stay inside the chart's span at both ends.
        if (m_xPanel) {
            // The inner max keeps the upper limit from falling below the lower one when the box is
            // wider than the panel, which std::clamp does not allow. With a panel 300 wide at 0
            // and a box of 60, a pointer at x 290 gives 240 instead of 260.
            const int32_t left = std::clamp(int32_t(x) - m_xPanel->Width / 2, panel->Left,
                                            std::max(panel->Left, panel->Left + panel->Width - m_xPanel->Width));
            DrawTemplatePlaced(m_xPanel, left, panel->Top + panel->Height);
            DrawTemplatePlaced(m_xLabel, left, panel->Top + panel->Height);
        }
        if (m_yPanel) {
            const int32_t ty = std::clamp(int32_t(y) - m_yPanel->Height / 2, panel->Top,
                                          std::max(panel->Top, panel->Top + panel->Height - m_yPanel->Height));
            DrawTemplatePlaced(m_yPanel, panel->Left + panel->Width, ty);
            DrawTemplatePlaced(m_yLabel, panel->Left + panel->Width, ty);
        }
    }
}

// The first value of a mark is the slot's centre without the panel's left edge; the second is the
// average's index, 0 to 2.
void AnalyseKVInductionUI::PaintDroppingMarks(VisualComponent* panel,
                                              const std::vector<std::pair<float, int32_t>>& marks, pane::PaneClip& clip)
{
    pane::DrawDroppingMarks(panel, m_trianglePanel, marks, clip);
}

// Each half holds a title with its pane below. Without bars or visible slots only the no-data
// label is drawn.
void AnalyseKVInductionUI::PaintSubCharts(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty() || visibleBarCount <= 0) {
        if (m_noDataLabel)
            DrawTemplatePlaced(m_noDataLabel, panel->Left, panel->Top);
        return;
    }
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    const float half = float(panel->Height) / 2;
    const int32_t titleHeight = viewer ? viewer->Height : m_funcSelectButton ? m_funcSelectButton->Height : 0;
    const float labelHalf = m_numLabel ? float(m_numLabel->Height / 2) : 0.0f;
    // Half a number label is left free under each pane. A panel of 300 with a title of 24 and a
    // label of 20 leaves 150 - 24 - 10 = 116. The minimum of 1 keeps a tiny panel from giving a
    // zero or negative height.
    const float height = std::max(1.0f, half - float(titleHeight) - labelHalf);
    panel->Canvas.SetClipRect(nullptr);
    // The upper title sits right of the kind drop-down, the lower one at the
    // panel's left edge; both show their kind's document.
    const int32_t upper = std::clamp(upperKind, 0, kKinds - 1), lower = std::clamp(lowerKind, 0, kKinds - 1);
    if (viewer) {
        const int32_t upperLeft = m_funcSelectButton ? std::max(viewer->Left, KortivaRight(m_funcSelectButton))
                                                     : viewer->Left;
        {
            // The braces end this object's life before the second title borrows the same viewer
            // for another document.
            VCHTMLViewer::ShownForDrawing title(*viewer, Document(upper));
            DrawTemplatePlaced(viewer, upperLeft, panel->Top);
        }
        VCHTMLViewer::ShownForDrawing title(*viewer, Document(lower));
        DrawTemplatePlaced(viewer, panel->Left, int32_t(float(panel->Top) + half));
    }
    // The pane's top is passed relative to the panel; the painters add panel->Top themselves.
    PaintPanelKind(upper, panel, titleHeight, height);
    // The lower kind 0 is its title alone.
    if (lower > 0)
        PaintPanelKind(lower, panel, int32_t(half) + titleHeight, height);
}

void AnalyseKVInductionUI::PaintPanelKind(int32_t kind, VisualComponent* panel, int32_t top, float height)
{
    using Painter = void (AnalyseKVInductionUI::*)(VisualComponent*, int32_t, float);
    // The position in this table is the kind's number. PaintColumnsPanel is called with the fixed
    // numbers 1, 2, 7 and 8, so reordering the rows means changing those as well. If kKinds grew
    // without a new row, the added entry would be a null pointer.
    static constexpr Painter kPainters[kKinds] = {
        &AnalyseKVInductionUI::PaintPanelVolume,     &AnalyseKVInductionUI::PaintPanelBigHolders,
        &AnalyseKVInductionUI::PaintPanelMainForce,  &AnalyseKVInductionUI::PaintPanelKdj,
        &AnalyseKVInductionUI::PaintPanelMacd,       &AnalyseKVInductionUI::PaintPanelRsi,
        &AnalyseKVInductionUI::PaintPanelDmi,        &AnalyseKVInductionUI::PaintPanelForeign,
        &AnalyseKVInductionUI::PaintPanelInvestment,
    };
    if (panel && kind >= 0 && kind < kKinds)
        (this->*kPainters[kind])(panel, top, height);
}

// Copies the visible bars, cut at the end of the series: 240 bars with start 230 and 60 visible
// slots give 10. In the copy the first visible bar has index 0, so the kit's painters get the span
// 0 to window.size().
std::vector<ChartBar> AnalyseKVInductionUI::VisibleWindow() const
{
    const int32_t start = WindowStart();
    const int32_t count = std::min(visibleBarCount, int32_t(bars.size()) - start);
    if (count <= 0)
        return {};
    return std::vector<ChartBar>(bars.begin() + start, bars.begin() + start + count);
}

// The kit's painters take the visible bars alone and their top inside the
// page; a top here is measured from the panel's top.
void AnalyseKVInductionUI::PaintPanelVolume(VisualComponent* panel, int32_t top, float height)
{
    const std::vector<ChartBar> window = VisibleWindow();
    DrawVolumePane(panel, m_numLabel, nullptr, window, 0, int32_t(window.size()), float(panel->Top + top), height,
                   float(volumeTop), 0, barWidth, true, false);
}

// Shared call for the kit painters that have the same parameters; the volume pane takes extra
// flags and is called directly.
void AnalyseKVInductionUI::PaintKitPane(KitPanePainter paint, VisualComponent* panel, int32_t top, float height,
                                        float rangeTop, float rangeBottom)
{
    const std::vector<ChartBar> window = VisibleWindow();
    paint(panel, m_numLabel, nullptr, window, 0, int32_t(window.size()), float(panel->Top + top), height, rangeTop,
          rangeBottom, barWidth);
}

void AnalyseKVInductionUI::PaintPanelBigHolders(VisualComponent* panel, int32_t top, float height)
{
    PaintColumnsPanel(panel, 1, float(panel->Top + top), height);
}

void AnalyseKVInductionUI::PaintPanelMainForce(VisualComponent* panel, int32_t top, float height)
{
    PaintColumnsPanel(panel, 2, float(panel->Top + top), height);
}

void AnalyseKVInductionUI::PaintPanelKdj(VisualComponent* panel, int32_t top, float height)
{
    // UpdateScales fixes this range at 110 to -10 whatever the window holds, leaving room around 0
    // to 100.
    PaintKitPane(&DrawKdjPane, panel, top, height, oscillatorTop, oscillatorBottom);
}

void AnalyseKVInductionUI::PaintPanelMacd(VisualComponent* panel, int32_t top, float height)
{
    // macdBottom is the negative of macdTop, which puts zero in the middle of the pane.
    PaintKitPane(&DrawMacdPane, panel, top, height, macdTop, macdBottom);
}

void AnalyseKVInductionUI::PaintPanelRsi(VisualComponent* panel, int32_t top, float height)
{
    PaintKitPane(&DrawRsiPane, panel, top, height, percentTop, percentBottom);
}

void AnalyseKVInductionUI::PaintPanelDmi(VisualComponent* panel, int32_t top, float height)
{
    PaintKitPane(&DrawDmiPane, panel, top, height, dmiTop, dmiBottom);
}

void AnalyseKVInductionUI::PaintPanelForeign(VisualComponent* panel, int32_t top, float height)
{
    PaintColumnsPanel(panel, 7, float(panel->Top + top), height);
}

void AnalyseKVInductionUI::PaintPanelInvestment(VisualComponent* panel, int32_t top, float height)
{
    PaintColumnsPanel(panel, 8, float(panel->Top + top), height);
}

// Draws one column per bar for the holder share or one of three flows. The kind must be 1, 2, 7 or
// 8, since other values would be drawn as investment.
void AnalyseKVInductionUI::PaintColumnsPanel(VisualComponent* panel, int32_t kind, float top, float height)
{
    pane::PaneClip clip(panel);
    const float px = float(panel->Left), pw = float(panel->Width);
    // Big holders rise from the bottom of their range; the flows are signed
    // columns on a zero line in the middle.
    const bool holders = kind == 1;
    const int32_t series = kind == 2 ? 0 : kind == 7 ? 1 : 2;
    // The ranges are stored in pairs of top and negative top, so series * 2 picks the positive
    // one.
    const float span = holders ? bigHolderTop - bigHolderBottom : float(institutionalRanges[size_t(series) * 2]);
    const float zero = holders ? top + height : top + height / 2;
    clip.Shapes().Line(px, zero, px + pw, zero, 1, pane::GridGrey);
    // The zero line is already drawn and stays alone here. Written this way the test also stops a
    // NaN span. A window without holder shares ends here too, because its bottom stays at the huge
    // starting minimum.
    if (!(span > 0) || !std::isfinite(span))
        return;
    GLColoredList columns;
    const int32_t start = WindowStart();
    for (int32_t i = 0; i < visibleBarCount && size_t(start + i) < bars.size(); ++i) {
        const kortiva::InductionBar& b = bars[size_t(start + i)];
        const float x = px + (float(i) + 0.5f) * barWidth;
        const float w = kKortivaBodyShare * barWidth / 2;
        if (holders) {
            if (b.bigHolderShare > 0) {
                // Shares from 41.2 to 43.7 give a range of 41 to 44; in a pane 90 high, 42.5 rises
                // 1.5 / 3 * 90 = 45 pixels. The column keeps at least one pixel, so a share right
                // at the bottom still shows.
                const float h = (b.bigHolderShare - bigHolderBottom) / span * height;
                pane::AppendColumn(columns, x - w, x + w, zero - std::max(1.0f, h), zero, pane::Rising);
            }
            continue;
        }
        const int32_t v = series == 0 ? b.mainforceTotal : series == 1 ? b.foreign : b.investment;
        if (v == 0)
            continue;
        // Each sign has half the pane: a flow of 500 on a range of 1000 in a pane 80 high gives 20
        // pixels. The sign is kept and decides the side of the zero line.
        float h = float(v) / span * height / 2;
        if (!std::isfinite(h))
            continue;
        // However small the count, its column stays a pixel high.
        if (std::fabs(h) < 1)
            h = v > 0 ? 1.0f : -1.0f;
        pane::AppendSignedColumn(columns, x - w, x + w, zero, h);
    }
    clip.Shapes().Triangles(columns);
}
