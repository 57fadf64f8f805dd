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

constexpr GLColor kCrosshair { 0.972549f, 0.7882353f, 0.10980392f, 1 };

} // namespace margin_paint


// Draws the grid of one band and, when the number label exists, the three scale values beside it.
// The top offset is relative to the panel, and the caller keeps max minus min even so that the
// middle value is exact.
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
        // The span is taken in 64 bits, so far-apart ends cannot overflow. Ends of 10 and 22 give
        // a middle of 10 + 12 / 2 = 16.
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
    // crossX is an offset from the panel's left edge, so the panel's Left is added for the line
    // below.
    panel->Canvas.SetClipRect(nullptr);
    GLSetColor(margin_paint::kCrosshair);
    GLDrawLine(float(panel->Left + crossX), float(panel->Top), float(panel->Left + crossX),
               float(panel->Top + panel->Height), 1);
    DrawCrossDate(panel, panel->Left, panel->Width);
}

void MarginChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    if (DayCount() == 0) {
        DrawEmpty(panel->Left, panel->Top, panel->Width, panel->Height);
        return;
    }

    // The grid goes first so that the candles cover it. DrawMarks comes last because it needs the
    // chart that DrawCandleBars returns.
    DrawPriceGrid(panel, priceLabels);
    const daily_candles::Chart chart = DrawCandleBars(panel);
    // The highest high and the lowest low, their labels kept in the chart.
    panel->Canvas.SetClipRect(nullptr);
    DrawMarks(chart, highIndex, lowIndex);
}

// The index must be below DayCount(), since the pages' DayAt reads their vector without a check.
daily_candles::Day MarginChartUI::CandleDay(int32_t index) const
{
    const MarginChartDay& day = DayAt(size_t(index));
    return CandleOf(day, day.mark);
}
