// The candle chart of the margin and day-trade pages: grid and price
// labels, candles in one batch, the three averages with their window
// markers, date marks, the extremes and the crosshair.
#include "screens/analysis/MarginPages.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace margin_paint {

constexpr int32_t kPriceText = 9;
constexpr float kBodyHalf = 0.375f; // the body takes three quarters of a slot
constexpr GLColor kCrosshair { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };
constexpr size_t kAverageEntries[3] = { ChartPalette::kAverage5, ChartPalette::kAverage5 + 2,
                                        ChartPalette::kAverage5 + 3 };

} // namespace margin_paint


void MarginChartUI::StampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Left = left;
    label->Top = top;
    label->Caption = text;
    label->Draw();
}

void MarginChartUI::DrawEmpty(VisualComponent*, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!m_emptyLabel)
        return;
    m_emptyLabel->Left = left;
    m_emptyLabel->Top = top;
    m_emptyLabel->Width = width;
    m_emptyLabel->Height = height;
    m_emptyLabel->Draw();
}

// The crosshair's date box under a panel.
void MarginChartUI::DrawCrossDate(VisualComponent* panel)
{
    if (!m_xPanel || !panel)
        return;
    const int32_t right = panel->Left + panel->Width - m_xPanel->Width;
    const int32_t left = std::max(panel->Left, std::min(panel->Left + crossX - m_xPanel->Width / 2, right));
    m_xPanel->Left = left;
    m_xPanel->Top = panel->Top + panel->Height;
    m_xPanel->Draw();
    if (m_xLabel) {
        m_xLabel->Left = left;
        m_xLabel->Top = m_xPanel->Top + m_xPanel->Height - m_xLabel->Height;
        m_xLabel->Draw();
    }
}

void MarginChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    if (DayCount() == 0) {
        DrawEmpty(panel, panel->Left, panel->Top, panel->Width, panel->Height);
        return;
    }

    // Grid and price labels.
    GLPointList grid;
    for (const MarginPriceLabel& label : priceLabels) {
        grid.push_back({ px, py + float(label.offset) });
        grid.push_back({ px + pw, py + float(label.offset) });
    }
    GLSetColor(pane::DividerGrey);
    GLDrawLines(grid, 1);
    if (m_numLabel) {
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };
        const int32_t top = panel->Top - m_numLabel->Height / 2;
        for (const MarginPriceLabel& label : priceLabels)
            StampLabel(m_numLabel, m_numLabel->Left, top + label.offset, label.text);
    }

    const int32_t first = FirstVisible(), count = VisibleBars();
    const int32_t days = int32_t(DayCount());
    GLColoredList candles;
    candles.reserve(size_t(count) * 12);
    GLPointList averages[3];
    GLPointList marks;
    const auto* marker = dynamic_cast<const VCBitPanel*>(m_trianglePanel);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    float distance = dateWidth;
    auto y = [&](float price) { return PriceY(price, ph); };
    for (int32_t i = 0; i < count; ++i) {
        const float xi = BarCentre(i);
        if (!BarInChart(i))
            continue;
        const int32_t index = first + i;
        const MarginChartDay& d = DayAt(size_t(index));
        const pane::Rgba colour = d.close > d.open ? pane::Rising : d.close < d.open ? pane::Falling : pane::Unchanged;
        float upper = d.close, lower = d.open;
        if (d.open <= 0)
            lower = d.low;
        else if (d.close > d.high)
            upper = d.high;
        const float yUpper = y(upper), yLower = y(lower);
        const float top = std::min(yUpper, yLower);
        float height = std::fabs(yUpper - yLower);
        if (height == 0)
            height = 1;
        const float X = px + xi;
        if (std::isfinite(top) && std::isfinite(height))
            pane::AppendColumn(candles, X - margin_paint::kBodyHalf * slotWidth, X + margin_paint::kBodyHalf * slotWidth, py + top,
                               py + top + height, colour);
        pane::AppendColumn(candles, X - 0.5f, X + 0.5f, py + y(d.high), py + y(d.low), colour);

        const float values[3] = { d.ma5, d.ma20, d.ma60 };
        for (size_t k = 0; k < 3; ++k) {
            if (!(values[k] > 0))
                continue;
            averages[k].push_back({ X, py + y(values[k]) });
            if (index == days - kAveragePeriods[k] && marker && marker->Glyph.Bitmap) {
                panel->Canvas.Color = ChartPalette::Instance().Get(margin_paint::kAverageEntries[k]);
                panel->Canvas.MoveTo(int32_t(xi) - marker->Width / 2, panel->Height - marker->Height);
                panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
            }
        }
        distance += slotWidth;
        if (!d.mark.empty() && distance >= dateWidth) {
            marks.push_back({ X, py });
            marks.push_back({ X, py + ph });
            if (m_dateLabel)
                StampLabel(m_dateLabel, int32_t(X) - m_dateLabel->Width / 2, panel->Top + panel->Height, d.mark);
            distance = 0;
        }
    }
    if (!marks.empty()) {
        GLSetColor(pane::DividerGrey);
        GLDrawLines(marks, 1);
    }
    if (!candles.empty())
        GLDrawColoredTriangles(candles);
    for (size_t k = 0; k < 3; ++k) {
        if (averages[k].empty())
            continue;
        GLSetColor(pane::PaletteColour(margin_paint::kAverageEntries[k]));
        GLDrawLineStrip(averages[k], 1);
    }

    // The highest high and the lowest low, their labels kept in the chart.
    panel->Canvas.SetClipRect(nullptr);
    if (m_markLabel) {
        const float half = float(m_markLabel->Width) / 2;
        for (int32_t i = 0; i < count; ++i) {
            const bool high = i == highIndex;
            if ((!high && i != lowIndex) || !BarInChart(i))
                continue;
            const MarginChartDay& d = DayAt(size_t(first + i));
            const float cx = std::max(half, std::min(BarCentre(i), pw - half));
            const int32_t left = int32_t(px + cx - half);
            const float value = high ? d.high : d.low;
            const int32_t top = high ? int32_t(py + y(value)) - m_markLabel->Height : int32_t(py + y(value));
            StampLabel(m_markLabel, left, top, GetText(margin_paint::kPriceText, double(value)));
            GLSetColor(high ? margin_paint::kHighFrame : margin_paint::kLowFrame);
            GLDrawRectOutline(float(left), float(top), float(m_markLabel->Width), float(m_markLabel->Height), 1);
        }
    }

    // The crosshair.
    if (crosshairOn && crossX >= 0 && crossY >= 0) {
        GLSetColor(margin_paint::kCrosshair);
        GLDrawLine(px + float(crossX), py, px + float(crossX), py + ph, 1);
        GLDrawLine(px, py + float(crossY), px + pw, py + float(crossY), 1);
        DrawCrossDate(panel);
        const int32_t top = panel->Top + crossY - (m_yPanel ? m_yPanel->Height / 2 : 0);
        if (m_yPanel) {
            m_yPanel->Top = top;
            m_yPanel->Draw();
        }
        if (m_yLabel) {
            m_yLabel->Top = top;
            m_yLabel->Draw();
        }
    }
}
