#include "chart/CandlePanel.h"

#include "ui/ChartPalette.h"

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

pane::Rgba BandFillOf(const GLColor& c)
{
    return { uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 32 };
}

std::vector<Overlay> MakeOverlays()
{
    std::vector<Overlay> overlays(kOverlaySlots);
    for (size_t i = 0; i < 6; ++i) {
        overlays[SlotMa5 + 2 * i].colour = pane::PaletteColour(ChartPalette::kAverage5 + i);
        overlays[SlotEma5 + 2 * i].colour = pane::PaletteColour(ChartPalette::kEma5 + i);
    }
    overlays[SlotEma23].colour = pane::PaletteColour(ChartPalette::kEma23);
    overlays[SlotBoll1].colour = overlays[SlotBoll2].colour = pane::PaletteColour(ChartPalette::kBollinger);
    overlays[SlotKeltner].colour = pane::PaletteColour(ChartPalette::kKeltner);
    const pane::Rgba fill = BandFillOf(overlays[SlotBoll1].colour);
    for (size_t band : { SlotBoll1, SlotBoll2, SlotKeltner })
        overlays[band].fill = fill;
    overlays[SlotMainForceCost].colour = pane::PaletteColour(ChartPalette::kMainForceCost);
    overlays[SlotForeignCost].colour = pane::PaletteColour(ChartPalette::kForeignCost);
    overlays[SlotCreditCost].colour = pane::PaletteColour(ChartPalette::kCreditCost);
    overlays[SlotFinancingCost].colour = pane::PaletteColour(ChartPalette::kFinancingCost);
    return overlays;
}

void AddBarOverlays(std::vector<Overlay>& overlays, const OverlaySwitches& on, float x, const PriceScale& scale,
                    const ChartBar& bar)
{
    const float ma[6] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240 };
    const float ema[6] = { bar.ema5, bar.ema10, bar.ema20, bar.ema60, bar.ema120, bar.ema240 };
    for (size_t a = 0; a < 6; ++a) {
        if (a < 3 ? on.shortMa : on.longMa)
            overlays[SlotMa5 + 2 * a].AddLine(x, scale, ma[a]);
        if (a < 3 ? on.shortEma : on.longEma)
            overlays[SlotEma5 + 2 * a].AddLine(x, scale, ema[a]);
    }
    if (on.ema23)
        overlays[SlotEma23].AddLine(x, scale, bar.ema23);
    if (on.boll1 && bar.bollUpper1 > 0)
        overlays[SlotBoll1].AddBand(x, scale, bar.bollUpper1, bar.bollLower1);
    if (on.boll2 && bar.bollUpper1 > 0)
        overlays[SlotBoll2].AddBand(x, scale, bar.bollUpper2, bar.bollLower2);
    if (on.keltner && bar.keltnerMiddle > 0)
        overlays[SlotKeltner].AddBand(x, scale, bar.keltnerUpper, bar.keltnerLower);
    if (on.mainForceCost)
        overlays[SlotMainForceCost].AddLine(x, scale, bar.screenValue6);
    if (on.foreignCost)
        overlays[SlotForeignCost].AddLine(x, scale, bar.costLine1);
    if (on.creditCost)
        overlays[SlotCreditCost].AddLine(x, scale, bar.costLine2);
    if (on.financingCost)
        overlays[SlotFinancingCost].AddLine(x, scale, bar.costLine3);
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
