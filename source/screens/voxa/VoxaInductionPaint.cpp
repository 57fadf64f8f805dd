// The Voxa induction screen's painters: the candle chart with its grid,
// averages, EMA 23, levels and cursor; the four strips of "VolumePanel"
// with their legends; the switch strip and the trigger board. Shapes are
// gathered per pane and drawn together inside it; texts are stamped with
// the layout's hidden controls.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "chart/PaneDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kVoxaIndBodyShare = 0.7f;
constexpr GLColor kVoxaIndLevel { 0.97254902f, 0.78823531f, 0.10980392f, 1 };
constexpr GLColor kVoxaIndCursor { 0.8f, 0.8f, 0.8f, 1 };
constexpr int32_t kVoxaIndDashes = 60;
constexpr int32_t kVoxaIndStrips = 4;

pane::Rgba VoxaIndCandleColour(const ChartBar& b)
{
    return pane::ChangeColour(b.close, b.open);
}

VCColor VoxaIndColour(const voxa::Rgb& c) { return VCColor { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1 }; }

// Draws a template control moved by (dx, dy), then puts it back.
void VoxaIndStamp(VisualComponent* c, int32_t dx, int32_t dy)
{
    if (!c)
        return;
    const bool shown = c->Visible;
    c->Left += dx;
    c->Top += dy;
    c->Visible = true;
    c->Draw();
    c->Visible = shown;
    c->Left -= dx;
    c->Top -= dy;
}

} // namespace

void AnalyseVoxaInductionUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        if (m_noDataLabel)
            VoxaIndStamp(m_noDataLabel, panel->Left - m_noDataLabel->Left,
                         panel->Top + (panel->Height - m_noDataLabel->Height) / 2 - m_noDataLabel->Top);
        return;
    }
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float range = priceTop - priceBottom;
    // A flat or inverted range has no place for a price: the grid alone.
    const bool scaled = range > 0 && std::isfinite(range);
    auto Y = [&](float v) { return scaled ? py + (priceTop - v) * ph / range : py + ph / 2; };
    // Labels and tags lie around the chart: the panel's own clip is lifted.
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    for (const voxa::AxisLabel& label : priceLabels) {
        const float y = py + float(std::min(label.offset, panel->Height - 1));
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
        if (m_numLabel) {
            m_numLabel->Left = panel->Left + panel->Width + 4;
            pane::DrawLabelAt(m_numLabel, label.text, y, clip);
        }
    }
    if (!scaled)
        return;
    const int32_t start = WindowStart();
    const float w = barWidth;
    GLColoredList candles;
    candles.reserve(size_t(std::max(0, visibleCount)) * 12);
    const pane::PriceScale scale { py, priceTop, ph / range };
    GLPointList lines[4];
    const bool lineOn[4] = { Switch(3) && Switch(3)->Checked, Switch(4) && Switch(4)->Checked,
                             Switch(5) && Switch(5)->Checked, Switch(6) && Switch(6)->Checked };
    pane::DividerLines dividers;
    std::vector<std::pair<float, const std::string*>> months;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        const InductionBar& b = bars[at];
        const float x = px + (float(i) + 0.5f) * w;
        pane::AppendCandle(candles, x, kVoxaIndBodyShare * w, b, scale);
        const float values[4] = { b.ma5, b.ma10, b.ma20, b.ema23 };
        for (int k = 0; k < 4; ++k)
            if (lineOn[k] && values[k] > 0)
                lines[k].push_back({ x, Y(values[k]) });
        if (!b.axisLabel.empty()) {
            dividers.Add(x - w / 2, py, py + ph);
            months.emplace_back(x - w / 2, &b.axisLabel);
        }
    }
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    const size_t colours[4] = { 0, 1, 2, ChartPalette::kEma23 };
    for (int k = 0; k < 4; ++k)
        if (lines[k].size() > 1)
            clip.Shapes().LineStrip(lines[k], 1, pane::PaletteColour(colours[k]));
    const float levels[2] = { resistance, support };
    for (int k = 0; k < 2; ++k)
        if (Switch(1 + k) && Switch(1 + k)->Checked && levels[k] > priceBottom && levels[k] < priceTop)
            clip.Shapes().DashedLine(kVoxaIndDashes, px, Y(levels[k]), px + pw, Y(levels[k]), 1, kVoxaIndLevel);
    if (m_dateLabel)
        for (const auto& [x, text] : months) {
            m_dateLabel->Caption = *text;
            m_dateLabel->Left = int32_t(x) + 2;
            m_dateLabel->Top = panel->Top + panel->Height;
            pane::DrawLabel(m_dateLabel, clip);
        }
    if (cursorShown && cursorIndex >= 0 && size_t(start + cursorIndex) < bars.size()) {
        const float x = px + (float(cursorIndex) + 0.5f) * w;
        const float y = Y(bars[size_t(start + cursorIndex)].close);
        clip.Shapes().Line(x, py, x, py + ph, 1, kVoxaIndCursor);
        clip.Shapes().Line(px, y, px + pw, y, 1, kVoxaIndCursor);
        clip.Outside();
        // The tags stay inside the chart's span at both ends.
        if (m_xPanel && m_xLabel) {
            const int32_t left = std::clamp(int32_t(x) - m_xPanel->Width / 2, panel->Left,
                                            panel->Left + panel->Width - m_xPanel->Width);
            const int32_t top = panel->Top + panel->Height;
            VoxaIndStamp(m_xPanel, left - m_xPanel->Left, top - m_xPanel->Top);
            VoxaIndStamp(m_xLabel, left - m_xLabel->Left, top - m_xLabel->Top);
        }
        if (m_yPanel && m_yLabel) {
            const int32_t top = std::clamp(int32_t(y) - m_yPanel->Height / 2, panel->Top,
                                           panel->Top + panel->Height - m_yPanel->Height);
            const int32_t left = panel->Left + panel->Width;
            VoxaIndStamp(m_yPanel, left - m_yPanel->Left, top - m_yPanel->Top);
            VoxaIndStamp(m_yLabel, left - m_yLabel->Left, top - m_yLabel->Top);
        }
    }
}

void AnalyseVoxaInductionUI::PaintVolumePanel(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    const float px = float(panel->Left), pw = float(panel->Width);
    const float quarter = float(panel->Height) / kVoxaIndStrips;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t start = WindowStart();
    VCHTMLViewer* viewer = m_subDescriptionViewer1;
    for (int32_t s = 0; s < kVoxaIndStrips; ++s) {
        const float top = float(panel->Top) + quarter * float(s);
        const float legend = viewer ? float(viewer->Height) : 0.0f;
        const float plotTop = top + legend, plotH = std::max(1.0f, quarter - legend - 2);
        GLColoredList columns;
        {
            pane::PaneClip clip(panel);
            clip.Shapes().Line(px, top, px + pw, top, 1, pane::DividerGrey);
            const int32_t range = s == 1 ? foreignRange[0] : s == 2 ? investmentRange[0] : dealerRange[0];
            const float zero = s == 0 ? plotTop + plotH : plotTop + plotH / 2;
            if (s > 0)
                clip.Shapes().Line(px, zero, px + pw, zero, 1, pane::GridGrey);
            for (int32_t i = 0; i < visibleCount; ++i) {
                const size_t at = size_t(start + i);
                if (at >= bars.size())
                    break;
                const InductionBar& b = bars[at];
                const float x = px + (float(i) + 0.5f) * barWidth;
                const float half = kVoxaIndBodyShare * barWidth / 2;
                if (s == 0) {
                    const float lots = float(voxa::InductionVolumeLots(b.volume, b.volumeInShares));
                    const float h = volumeScale > 0 ? lots / float(volumeScale) * plotH : 0.0f;
                    pane::AppendColumn(columns, x - half, x + half, zero - h, zero, VoxaIndCandleColour(b));
                    continue;
                }
                const int32_t v = s == 1 ? b.foreign : s == 2 ? b.investment : b.selfEmploy;
                if (range <= 0 || range >= 999999 || v == 0)
                    continue;
                const float h = float(v) / float(range) * plotH / 2;
                pane::AppendColumn(columns, x - half, x + half, std::min(zero, zero - h), std::max(zero, zero - h),
                                   v > 0 ? pane::Rising : pane::Falling);
            }
            clip.Shapes().Triangles(columns);
        }
        // The strip's legend document over its top.
        if (viewer && LegendDocument(s)) {
            HTMLDocument* own = viewer->GetDocument();
            const bool shown = viewer->Visible;
            const int32_t y = viewer->Top;
            viewer->SetDocument(LegendDocument(s), true);
            viewer->Top = int32_t(top);
            viewer->Visible = true;
            viewer->Draw();
            viewer->Visible = shown;
            viewer->Top = y;
            viewer->SetDocument(own, true);
        }
    }
}

void AnalyseVoxaInductionUI::PaintStatePanel(VisualComponent*) { }

void AnalyseVoxaInductionUI::PaintCheckPanel(VisualComponent* panel)
{
    strips::Paint(checkStrip, m_scrollBar2 ? m_scrollBar2->Position : 0, panel);
}

void AnalyseVoxaInductionUI::PaintTriggerBoard(VisualComponent* panel)
{
    if (!panel || !m_boardPanel)
        return;
    const int32_t scroll = m_scrollBar1 ? m_scrollBar1->Position : 0;
    // The templates stand where the first row lies; each row moves them.
    const int32_t base = panel->Top - m_boardPanel->Top;
    for (const voxa::TriggerRow& row : triggerRows) {
        const int32_t dy = base + row.y - scroll;
        if (!row.visible || row.y - scroll >= panel->Height || row.y + row.height - scroll <= 0)
            continue;
        if (row.header) {
            if (m_triggerLabel)
                m_triggerLabel->Caption = row.date;
            VoxaIndStamp(m_triggerPanel, 0, dy);
            VoxaIndStamp(m_triggerLabel, 0, dy);
        } else {
            VoxaIndStamp(m_linePanel, 0, dy);
        }
        if (m_nameLabel) {
            m_nameLabel->Caption = row.name;
            m_nameLabel->Font.TextColor = VoxaIndColour(row.nameColour);
        }
        if (m_timeLabel)
            m_timeLabel->Caption = row.time;
        if (m_priceLabel) {
            m_priceLabel->Caption = row.priceText;
            m_priceLabel->Font.TextColor = VoxaIndColour(row.changeColour);
        }
        if (m_decLabel) {
            m_decLabel->Caption = row.changeText;
            m_decLabel->Font.TextColor = VoxaIndColour(row.changeColour);
        }
        for (VisualComponent* c : std::initializer_list<VisualComponent*> { m_nameLabel, m_timeLabel, m_priceLabel,
                                                                            m_decLabel, m_messageLabel, m_stateLabel })
            VoxaIndStamp(c, 0, dy);
    }
}
