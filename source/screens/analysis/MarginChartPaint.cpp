// The candle chart of the margin and day-trade pages: grid and price
// labels, candles in one batch, the three averages with their window
// markers, date marks, the extremes and the crosshair.
#include "screens/analysis/MarginPages.h"

#include "chart/DailyCandles.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "engine/text/FormatText.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"

#include <algorithm>
#include <cmath>

namespace margin_paint {

constexpr int32_t kPriceText = 9;
constexpr GLColor kCrosshair { 0.972549f, 0.7882353f, 0.10980392f, 1 };

} // namespace margin_paint


void MarginChartUI::StampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    daily_candles::Stamp(label, left, top, text);
}

void MarginChartUI::DrawEmpty(VisualComponent*, int32_t left, int32_t top, int32_t width, int32_t height)
{
    DrawOverRect(m_emptyLabel, left, top, width, height);
}

// The crosshair's date box under a panel.
void MarginChartUI::DrawCrossDate(VisualComponent* panel)
{
    if (panel)
        daily_candles::DrawCrossDate(Cross(), panel, panel->Left, panel->Width);
}

void MarginChartUI::DrawBandScale(VisualComponent* panel, int32_t top, int32_t h, int32_t max, int32_t min)
{
    const float left = float(panel->Left), width = float(panel->Width);
    const float y0 = float(panel->Top + top);
    GLSetColor(pane::GridGrey);
    const int32_t lines[3] = { 0, h / 2, h };
    GLPointList grid;
    for (int32_t line : lines) {
        grid.push_back({ left, y0 + float(line) });
        grid.push_back({ left + width, y0 + float(line) });
    }
    GLDrawLines(grid, 1);
    if (m_numLabel) {
        const int32_t values[3] = { max, int32_t(int64_t(min) + (int64_t(max) - int64_t(min)) / 2), min };
        for (int32_t j = 0; j < 3; ++j)
            StampLabel(m_numLabel, m_numLabel->Left, panel->Top + top + lines[j] - m_numLabel->Height / 2,
                       FormatTextArgs("%d", values[j]));
    }
}

void MarginChartUI::DrawBandCrosshair(VisualComponent* panel)
{
    if (!crosshairOn || crossX < 0 || crossY < 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    GLSetColor(margin_paint::kCrosshair);
    GLDrawLine(float(panel->Left + crossX), float(panel->Top), float(panel->Left + crossX),
               float(panel->Top + panel->Height), 1);
    DrawCrossDate(panel);
}

void MarginChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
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

    const daily_candles::Chart chart = CandleChart(panel);
    daily_candles::DrawCandles(chart, dynamic_cast<const VCBitPanel*>(m_trianglePanel), m_dateLabel);

    // The highest high and the lowest low, their labels kept in the chart.
    panel->Canvas.SetClipRect(nullptr);
    daily_candles::DrawExtremes(chart, m_markLabel, highIndex, lowIndex,
                                [](float price) { return GetText(margin_paint::kPriceText, double(price)); });

    if (crosshairOn && crossX >= 0 && crossY >= 0)
        daily_candles::DrawCrosshair(chart, Cross());
}

daily_candles::Chart MarginChartUI::CandleChart(VisualComponent* panel) const
{
    daily_candles::Chart chart;
    chart.panel = panel;
    chart.first = FirstVisible();
    chart.count = VisibleBars();
    chart.days = int32_t(DayCount());
    chart.slotWidth = slotWidth;
    chart.centre = [this](int32_t i) { return BarCentre(i); };
    chart.inChart = [this](int32_t i) { return BarInChart(i); };
    const float height = float(panel->Height);
    chart.y = [this, height](float price) { return PriceY(price, height); };
    chart.day = [this](int32_t index) {
        const MarginChartDay& d = DayAt(size_t(index));
        daily_candles::Day day;
        day.open = d.open;
        day.high = d.high;
        day.low = d.low;
        day.close = d.close;
        day.averages[0] = d.ma5;
        day.averages[1] = d.ma20;
        day.averages[2] = d.ma60;
        day.mark = &d.mark;
        return day;
    };
    return chart;
}

daily_candles::Crosshair MarginChartUI::Cross() const
{
    daily_candles::Crosshair cross;
    cross.x = crossX;
    cross.y = crossY;
    cross.xPanel = m_xPanel;
    cross.xLabel = m_xLabel;
    cross.yPanel = m_yPanel;
    cross.yLabel = m_yLabel;
    return cross;
}
