#include "chart/CandlePanel.h"

#include <cmath>

namespace candle {

pane::Rgba CandleColour(float open, float close)
{
    if (close > open)
        return pane::Rising;
    if (open > close)
        return pane::Falling;
    return pane::Unchanged;
}

void AppendCandle(GLColoredList& list, const PriceScale& scale, float x, float slot, float bodyShare,
                  const ChartBar& bar)
{
    const float yO = scale.Y(bar.open), yH = scale.Y(bar.high), yL = scale.Y(bar.low), yC = scale.Y(bar.close);
    float e1 = yC, e2 = yO;
    if (bar.open <= 0)
        e2 = yL;
    else if (bar.close > bar.high)
        e1 = yH;
    const bool rising = bar.close > bar.open;
    const pane::Rgba colour = CandleColour(bar.open, bar.close);
    const float top = rising ? e1 : e2;
    const float height = e1 == e2 ? 1.0f : std::fabs(e2 - e1);
    const float half = slot * bodyShare / 2;
    pane::AppendColumn(list, x - half, x + half, top, top + height, colour);
    pane::AppendColumn(list, x - 0.5f, x + 0.5f, yH, yL, colour);
}

void Overlay::AddBand(float x, const PriceScale& scale, float upperValue, float lowerValue)
{
    const float yu = scale.Y(upperValue), yl = scale.Y(lowerValue);
    area.push_back({ x, yu, fill.r, fill.g, fill.b, fill.a });
    area.push_back({ x, yl, fill.r, fill.g, fill.b, fill.a });
    upper.push_back({ x, yu });
    middle.push_back({ x, (yu + yl) / 2 });
    lower.push_back({ x, yl });
}

void Overlay::Reserve(size_t bars, bool band)
{
    upper.reserve(bars);
    if (!band)
        return;
    middle.reserve(bars);
    lower.reserve(bars);
    area.reserve(2 * bars);
}

pane::Rgba BandFillOf(const GLColor& c)
{
    return { uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 32 };
}

void DrawOverlays(GLBatch& shapes, const std::vector<Overlay>& overlays)
{
    for (const Overlay& o : overlays) {
        if (o.upper.empty())
            continue;
        if (o.area.size() >= 3)
            pane::DrawStrip(shapes, o.area);
        pane::DrawLine(shapes, o.upper, o.colour);
        if (!o.middle.empty())
            pane::DrawLine(shapes, o.middle, o.colour);
        if (!o.lower.empty())
            pane::DrawLine(shapes, o.lower, o.colour);
    }
}

} // namespace candle
