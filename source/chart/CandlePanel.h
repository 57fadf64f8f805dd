#pragma once

// The candle panel that the technical chart and its sibling K-line screens
// draw: price scale, candles, overlay lines and filled bands, gathered into
// vertex and point lists and sent with one call per list. Screens differ in
// the body share of a slot and in which overlays they offer; both are
// parameters here. Main thread, inside a frame.

#include "chart/ChartBar.h"
#include "chart/PaneDrawing.h"
#include "graphics/display/GLDraw.h"

#include <cstddef>
#include <vector>

namespace candle {

// Price `priceTop` lies at `top`, `priceBottom` at `top` + `height`.
struct PriceScale {
    float top { 0 };
    float height { 0 };
    float priceTop { 0 };
    float priceBottom { 0 };

    // A zero (or broken) range draws no price element.
    bool Valid() const { return priceTop > priceBottom || priceTop < priceBottom; }
    float Y(double price) const
    {
        return float(double(top) + (double(priceTop) - price) * double(height) / (double(priceTop) - double(priceBottom)));
    }
};

// Rising above the open, falling below it, unchanged otherwise.
pane::Rgba CandleColour(float open, float close);

// One candle: the body `bodyShare` of the slot wide centred on x (at least
// one pixel high), then a one-pixel wick from high to low, both in the
// candle's colour. A bar without an open spans close to low; a close above
// the high spans high to open.
void AppendCandle(GLColoredList& list, const PriceScale& scale, float x, float slot, float bodyShare,
                  const ChartBar& bar);

// One overlay of the panel: a line (points of values above 0, one strip) or
// a band (upper, middle and lower lines and the fill between upper and
// lower, one triangle strip).
struct Overlay {
    GLColor colour;
    pane::Rgba fill { 0, 0, 0, 0 };
    GLPointList upper, middle, lower;
    GLColoredList area;

    void AddLine(float x, const PriceScale& scale, float value)
    {
        if (value > 0)
            upper.push_back({ x, scale.Y(value) });
    }
    void AddBand(float x, const PriceScale& scale, float upperValue, float lowerValue);
    // Room for `bars` bars of a line (or a band), so the bar loop does not regrow the lists.
    void Reserve(size_t bars, bool band);
};

// The band fill colour from the band's palette colour: bytes of red, green
// and blue, alpha 32.
pane::Rgba BandFillOf(const GLColor& colour);

// Draws, in list order, each overlay whose upper line holds points: a band's
// fill first, then its lines; one call per list.
void DrawOverlays(GLBatch& shapes, const std::vector<Overlay>& overlays);

// Whether the slot centred `centre` (panel-relative) of width `slot` shows
// in a panel `width` wide, `slack` pixels allowed on the right.
inline bool SlotVisible(float centre, float slot, float width, float slack)
{
    return centre + slot / 2 >= 0 && centre - slot / 2 <= width + slack;
}

// The deduction marker's bar for an N-bar average: the oldest bar of the
// newest average, or -1 when the series is shorter.
inline long DeductionIndex(size_t bars, int n)
{
    return long(bars) - long(n);
}

} // namespace candle
