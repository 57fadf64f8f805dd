#pragma once

// The candle panel that the technical chart and its sibling K-line screens
// draw: price scale, candles, overlay lines and filled bands, gathered into
// vertex and point lists and sent with one call per list. Screens differ in
// the body share of a slot and in which overlays they offer; both are
// parameters here. Main thread, inside a frame.

#include "chart/ChartBar.h"
#include "chart/PaneDrawing.h"
#include "graphics/controls/VCColor.h"
#include "graphics/display/GLDraw.h"

#include <cstddef>
#include <string>
#include <vector>

class VCButton;
class VCLabel;
class VisualComponent;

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

// One candle by the shared rule (pane::AppendCandle): the body `bodyShare`
// of the slot wide centred on x; only a body of no height is drawn one pixel
// high.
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

// The lists of an overlay that are drawn, each one call.
enum class OverlayPart : uint8_t { Area, Upper, Middle, Lower };
// Hands `piece` (overlay index, part) each list that DrawOverlays draws, in
// its order: for each overlay whose upper line holds points, a band's fill
// first, then its lines.
template<typename Piece>
void EachOverlayPiece(const std::vector<Overlay>& overlays, Piece&& piece)
{
    for (size_t k = 0; k < overlays.size(); ++k) {
        const Overlay& o = overlays[k];
        if (o.upper.empty())
            continue;
        if (o.area.size() >= 3)
            piece(k, OverlayPart::Area);
        piece(k, OverlayPart::Upper);
        if (!o.middle.empty())
            piece(k, OverlayPart::Middle);
        if (!o.lower.empty())
            piece(k, OverlayPart::Lower);
    }
}
// Draws one list of an overlay.
void DrawOverlayPiece(GLBatch& shapes, const Overlay& overlay, OverlayPart part);
// Draws, in list order, each overlay whose upper line holds points: a band's
// fill first, then its lines; one call per list.
void DrawOverlays(GLBatch& shapes, const std::vector<Overlay>& overlays);

// Which overlays of the panel are switched on.
struct OverlaySwitches {
    bool shortAverages { false }; // 5, 10, 20
    bool longAverages { false };  // 60, 120, 240
    bool shortEmas { false };
    bool longEmas { false };
    bool ema23 { false };
    bool boll1 { false };
    bool boll2 { false };
    bool keltner { false };
    bool mainForceCost { false };
    bool foreignCost { false };
    bool creditCost { false };
    bool financingCost { false };
};

// The switches from a screen's overlay check boxes: `on` answers for one
// of the screen's Overlay values (Screen::OverlayShort and the rest).
template<typename Screen, typename IsOn>
OverlaySwitches SwitchesOf(IsOn on)
{
    OverlaySwitches s;
    s.shortAverages = on(Screen::OverlayShort);
    s.longAverages = on(Screen::OverlayLong);
    s.shortEmas = on(Screen::OverlayShortEma);
    s.longEmas = on(Screen::OverlayLongEma);
    s.ema23 = on(Screen::OverlayEma);
    s.boll1 = on(Screen::OverlayBoll1);
    s.boll2 = on(Screen::OverlayBoll2);
    s.keltner = on(Screen::OverlayKeltner);
    s.mainForceCost = on(Screen::OverlayMainforce);
    s.foreignCost = on(Screen::OverlayForeign);
    s.creditCost = on(Screen::OverlayCredit);
    s.financingCost = on(Screen::OverlayFinancing);
    return s;
}

// The price overlays of one frame in drawing order: the averages, the
// exponential averages, the 23-bar EMA, the three bands (fill from palette
// entry 12 at alpha 0x20) and the four cost lines, each in its palette
// colour. Add gathers one bar; Draw sends each list with one call.
class OverlaySet {
public:
    // The averages all before the exponential ones, or each simple average
    // right under its exponential one (the K-line analysis screen's order).
    enum class Order { AveragesFirst, EachUnderItsEma };
    explicit OverlaySet(const OverlaySwitches& on, Order order = Order::AveragesFirst);
    // Empties every list, keeping its room, for a new set of bars under
    // `on`; the colours are read again.
    void Reset(const OverlaySwitches& on);
    // The lines' colours and the bands' fill from the palette as it is now;
    // the fill of points added earlier stays as it was.
    void Recolour();
    // Room for `bars` bars in every overlay switched on.
    void Reserve(size_t bars);
    void Add(const ChartBar& bar, float x, const PriceScale& scale);
    void Draw(GLBatch& shapes) const { DrawOverlays(shapes, m_overlays); }
    const std::vector<Overlay>& Overlays() const { return m_overlays; }

private:
    size_t AverageSlot(int32_t a) const;
    size_t EmaSlot(int32_t a) const;

    OverlaySwitches m_on;
    Order m_order;
    std::vector<Overlay> m_overlays;
};

// The average deduction markers of the bar at `index` of `barCount` (its
// centre cx from the panel's left): under the oldest bar of each ticked
// newest N-bar average (5, 10, 20 short; 60, 120, 240 long) whose value is
// above 0, standing on the panel's bottom edge, the marker control's picture
// (a plain triangle without one) tinted in the average's palette colour.
void DrawDeductionMarkers(VisualComponent* panel, const VisualComponent* marker, const ChartBar& bar, size_t index,
                          size_t barCount, float cx, bool shortAverages, bool longAverages, pane::PaneClip& clip);

// The calendar event badges of a bar: names (display text 175), badge
// numbers (177) and colours (176), one entry per event kind. A kind without
// a name, a number or a colour, and a number beyond the badges, is skipped.
class EventBadges {
public:
    EventBadges(VCButton* const* badges, int32_t badgeCount, const std::vector<VCColor>& colours);
    // Places the bar's badges stacked away from it: above its high for
    // alt > 0 (highY and lowY below `top`), below its low otherwise.
    // Answers the side of the next bar with events.
    int32_t Add(const ChartBar& bar, float x, int32_t top, float highY, float lowY, int32_t alt);
    // Draws the badges placed so far, in their order, and forgets them. The
    // caller lifts the pane clip around it (PaneClip::Outside): drawn
    // together, their pictures and captions go out in a few draws rather
    // than a few for each badge.
    void Draw();

private:
    struct Placed {
        VCButton* badge;
        int32_t kind;
        int32_t left;
        int32_t top;
    };
    VCButton* const* m_badges;
    int32_t m_badgeCount;
    const std::vector<VCColor>& m_colours;
    std::vector<std::string> m_names;
    std::vector<int32_t> m_numbers;
    std::vector<Placed> m_placed;
};

// One level of the price-volume profile growing from `left`: a line when
// the level is thinner than 1.3 pixels, else a bar 80 % of its height up
// from y. Opaque when highlighted, half alpha otherwise.
void AppendProfileLevel(GLColoredList& lines, GLColoredList& bars, float left, float length, float y, float height,
                        bool highlighted);
void DrawProfile(GLBatch& shapes, const GLColoredList& lines, const GLColoredList& bars);

// A candle of the whole-series guide: a body the slot wide from close to
// open (one pixel at least) and a one-pixel wick.
void AppendGuideCandle(GLColoredList& list, const PriceScale& scale, float x, float slot, const ChartBar& bar);

// The label of the highest (or lowest) visible price at the bar centred
// `centre` (panel-relative), kept within the panel: standing on y for the
// high, hanging from it for the low, outlined red or green.
void DrawExtremeMark(VCLabel* mark, pane::PaneClip& clip, float left, float width, float centre, float y, float value,
                     bool high);

// The crosshair's template controls.
struct CrosshairLabels {
    VisualComponent* xPanel { nullptr };
    VisualComponent* xLabel { nullptr };
    VisualComponent* yPanel { nullptr };
    VisualComponent* yLabel { nullptr };
};
// The crosshair at absolute x through y, from `top` down to `bottom`, across
// [left, left + width]; the date read-out under it at `dateTop` follows
// pointerX (panel-relative) within the width, the price read-out right of it.
void DrawCrosshair(const CrosshairLabels& labels, float left, float width, float top, float bottom, float x, float y,
                   int32_t dateTop, int32_t pointerX);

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
