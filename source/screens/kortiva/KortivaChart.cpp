// The Kortiva induction screen's candle chart: the price grid and its
// labels, candles, the highest and lowest labels, the three averages,
// month dividers, resistance and support, and the selection crosshair.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "chart/PaneDrawing.h"
#include "chart/SubChartPainters.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kKortivaBodyShare = 0.75f;
constexpr int32_t kKortivaLevelDashes = 50;
constexpr GLColor kKortivaLevelYellow { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kKortivaHighFrame { 1, 0, 0, 1 };
constexpr GLColor kKortivaLowFrame { 0, 1, 0, 1 };

// Draws a template control at (x, y), then puts it back where it was.
void KortivaStampAt(VisualComponent* c, int32_t x, int32_t y)
{
    if (!c)
        return;
    const int32_t left = c->Left, top = c->Top;
    const bool shown = c->Visible;
    c->Left = x;
    c->Top = y;
    c->Visible = true;
    c->Draw();
    c->Visible = shown;
    c->Left = left;
    c->Top = top;
}

} // namespace

void AnalyseKVInductionUI::PaintChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    const float px = float(panel->Left), pw = float(panel->Width);
    const float top = float(panel->Top + (m_numLabel ? m_numLabel->Height / 2 : 0));
    const float h = float(panel->Top + panel->Height) - top;
    const float range = priceTop - priceBottom;
    // A flat or broken range has no place for a price: the grid alone.
    const bool scaled = range > 0 && std::isfinite(range) && h > 0;
    auto Y = [&](float v) { return scaled ? top + (priceTop - v) * h / range : top + h / 2; };
    auto on = [this](int32_t i) { return LineSwitch(i) && LineSwitch(i)->Checked; };
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    const float chartHeight = m_chartPanel && m_chartPanel->Height > 0 ? float(m_chartPanel->Height) : h;
    for (const kortiva::PriceLabel& label : priceLabels) {
        const float y = top + float(int32_t(float(label.y) * (h / chartHeight)));
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
        if (m_numLabel) {
            m_numLabel->Left = panel->Left + panel->Width + 4;
            pane::DrawLabelAt(m_numLabel, label.text, y, clip);
        }
    }
    if (!scaled)
        return;
    const int32_t start = WindowStart();
    const pane::PriceScale scale { top, priceTop, h / range };
    GLColoredList candles;
    GLPointList averages[3];
    pane::DividerLines dividers;
    pane::DividerSpacing spacing(m_dateLabel);
    std::vector<std::pair<float, const std::string*>> months;
    for (int32_t i = 0; i < visibleBarCount; ++i) {
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        const kortiva::InductionBar& b = bars[at];
        const float cx = (float(i) + 0.5f) * barWidth;
        if (cx + barWidth / 2 < 0 || cx - barWidth / 2 > ChartWidth() + 0.5f)
            continue;
        const float x = px + cx;
        pane::AppendCandle(candles, x, kKortivaBodyShare * barWidth, b, scale);
        const bool high = i == highestBarOffset, low = !high && i == lowestBarOffset;
        if ((high || low) && m_markLabel) {
            m_markLabel->Caption = GetText(9, double(high ? b.high : b.low));
            const int32_t lx = int32_t(x - float(m_markLabel->Width / 2));
            const int32_t ly = high ? int32_t(Y(b.high) - float(m_markLabel->Height)) : int32_t(Y(b.low));
            clip.Outside();
            KortivaStampAt(m_markLabel, lx, ly);
            clip.Inside();
            clip.Shapes().RectOutline(float(lx), float(ly), float(m_markLabel->Width), float(m_markLabel->Height), 1,
                                      high ? kKortivaHighFrame : kKortivaLowFrame);
        }
        const float values[3] = { b.ma5, b.ma10, b.ma20 };
        for (int k = 0; k < 3; ++k)
            if (on(3 + k) && values[k] > 0)
                averages[k].push_back({ x, Y(values[k]) });
        if (spacing.Step(barWidth, b.axisLabel)) {
            dividers.Add(x, top, float(panel->Top + panel->Height));
            months.emplace_back(x, &b.axisLabel);
        }
    }
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    for (int k = 0; k < 3; ++k)
        if (averages[k].size() > 1)
            clip.Shapes().LineStrip(averages[k], 1, pane::PaletteColour(ChartPalette::kAverage5 + size_t(k)));
    const float levels[2] = { resistancePrice, supportPrice };
    for (int k = 0; k < 2; ++k)
        if (on(1 + k) && levels[k] > priceBottom && levels[k] < priceTop)
            clip.Shapes().DashedLine(kKortivaLevelDashes, px, Y(levels[k]), px + pw, Y(levels[k]), 1,
                                     kKortivaLevelYellow);
    if (m_dateLabel)
        for (const auto& [x, text] : months) {
            m_dateLabel->Caption = *text;
            clip.Outside();
            KortivaStampAt(m_dateLabel, int32_t(x) - m_dateLabel->Width / 2, panel->Top + panel->Height);
            clip.Inside();
        }
    const int32_t selected = start + selectedOffset;
    if (selectionActive && selected >= 0 && size_t(selected) < bars.size()) {
        const float x = px + (float(selectedOffset) + 0.5f) * barWidth;
        const float y = Y(bars[size_t(selected)].close);
        const GLColor cross = pane::PaletteColour(ChartPalette::kCrosshair);
        clip.Shapes().Line(x, top, x, float(panel->Top + panel->Height), 1, cross);
        clip.Shapes().Line(px, y, px + pw, y, 1, cross);
        clip.Outside();
        // The date and price boxes stay inside the chart's span at both ends.
        if (m_xPanel) {
            const int32_t left = std::clamp(int32_t(x) - m_xPanel->Width / 2, panel->Left,
                                            std::max(panel->Left, panel->Left + panel->Width - m_xPanel->Width));
            KortivaStampAt(m_xPanel, left, panel->Top + panel->Height);
            KortivaStampAt(m_xLabel, left, panel->Top + panel->Height);
        }
        if (m_yPanel) {
            const int32_t ty = std::clamp(int32_t(y) - m_yPanel->Height / 2, panel->Top,
                                          std::max(panel->Top, panel->Top + panel->Height - m_yPanel->Height));
            KortivaStampAt(m_yPanel, panel->Left + panel->Width, ty);
            KortivaStampAt(m_yLabel, panel->Left + panel->Width, ty);
        }
    }
}

void AnalyseKVInductionUI::PaintIndicatorPanels(VisualComponent* panel)
{
    if (!panel || bars.empty() || visibleBarCount <= 0)
        return;
    // The window as the kit's painters take it: the visible bars alone.
    const int32_t start = WindowStart();
    const int32_t count = std::min(visibleBarCount, int32_t(bars.size()) - start);
    if (count <= 0)
        return;
    const std::vector<ChartBar> window(bars.begin() + start, bars.begin() + start + count);
    const float half = float(panel->Height) / 2;
    const float title = m_funcSelectButton ? float(m_funcSelectButton->Height) : 0.0f;
    panel->Canvas.SetClipRect(nullptr);
    for (int32_t p = 0; p < 2; ++p) {
        const int32_t kind = std::clamp(p == 0 ? upperKind : lowerKind, 0, kKinds - 1);
        const float top = float(panel->Top) + half * float(p) + title;
        // The bottom value label stays above the panel's lower edge.
        const float labelHalf = m_numLabel ? float(m_numLabel->Height / 2) : 0.0f;
        const float height = std::max(1.0f, half - title - labelHalf - 2);
        switch (kind) {
        case 0:
            DrawVolumePane(panel, m_numLabel, nullptr, window, 0, count, top, height, float(volumeTop), 0, barWidth,
                           true, false);
            break;
        case 3:
            DrawKdjPane(panel, m_numLabel, nullptr, window, 0, count, top, height, oscillatorTop, oscillatorBottom,
                        barWidth);
            break;
        case 4:
            DrawMacdPane(panel, m_numLabel, nullptr, window, 0, count, top, height, macdTop, macdBottom, barWidth);
            break;
        case 5:
            DrawRsiPane(panel, m_numLabel, nullptr, window, 0, count, top, height, percentTop, percentBottom,
                        barWidth);
            break;
        case 6:
            DrawDmiPane(panel, m_numLabel, nullptr, window, 0, count, top, height, dmiTop, dmiBottom, barWidth);
            break;
        default: PaintColumnsPanel(panel, kind, top, height); break;
        }
    }
}

void AnalyseKVInductionUI::PaintColumnsPanel(VisualComponent* panel, int32_t kind, float top, float height)
{
    pane::PaneClip clip(panel);
    const float px = float(panel->Left), pw = float(panel->Width);
    // Big holders rise from the bottom of their range; the flows are signed
    // columns on a zero line in the middle.
    const bool holders = kind == 1;
    const int32_t series = kind == 2 ? 0 : kind == 7 ? 1 : 2;
    const float span = holders ? bigHolderTop - bigHolderBottom : float(institutionalRanges[size_t(series) * 2]);
    const float zero = holders ? top + height : top + height / 2;
    clip.Shapes().Line(px, zero, px + pw, zero, 1, pane::GridGrey);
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
                const float h = (b.bigHolderShare - bigHolderBottom) / span * height;
                pane::AppendColumn(columns, x - w, x + w, zero - std::max(1.0f, h), zero, pane::Rising);
            }
            continue;
        }
        const int32_t v = series == 0 ? b.mainforceTotal : series == 1 ? b.foreign : b.investment;
        if (v == 0)
            continue;
        const float h = float(v) / span * height / 2;
        pane::AppendColumn(columns, x - w, x + w, std::min(zero, zero - h), std::max(zero, zero - h),
                           v > 0 ? pane::Rising : pane::Falling);
    }
    clip.Shapes().Triangles(columns);
}
