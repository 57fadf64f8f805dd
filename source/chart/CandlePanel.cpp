/*
 * Builds and draws what lies on a price panel: candles, overlay lines and bands, deduction
 * markers, event badges, profile levels, extreme marks and the crosshair. Most of it works in two
 * steps: a walk over the visible bars turns prices into pixel vertices through a PriceScale and
 * collects them in lists, then a draw call sends the lists out together. An OverlaySet is built or
 * Reset with the switches, then Reserve and one Add per bar fill it. EventBadges likewise queues
 * positions in Add and paints them in Draw. Canvas and label drawing bypasses the shape batches,
 * so batches are flushed where the stacking order matters.
 */
#include "chart/CandlePanel.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextAppend.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace candle {

void AppendCandle(GLColoredList& list, const PriceScale& scale, float x, float slot, float bodyShare,
                  const ChartBar& bar)
{
    pane::AppendCandle(list, x, slot * bodyShare, bar.open, bar.high, bar.low, bar.close,
                       [&scale](float price) { return scale.Y(price); }, pane::ThinBody::Flat);
}

// Each bar gives the area two vertices, upper edge then lower edge, and DrawStrip relies on that
// alternation to fill the band. The middle line is the midpoint in pixels (edges at 100 and 140
// give 120), so a bar's own middle value plays no part here.
void Overlay::AddBand(float x, const PriceScale& scale, float upperValue, float lowerValue)
{
    const float yu = scale.Y(upperValue), yl = scale.Y(lowerValue);
    area.push_back({ x, yu, fill.r, fill.g, fill.b, fill.a });
    area.push_back({ x, yl, fill.r, fill.g, fill.b, fill.a });
    upper.push_back({ x, yu });
    middle.push_back({ x, (yu + yl) / 2 });
    lower.push_back({ x, yl });
}

// Sets capacity only, so leaving it out changes no picture. A plain line uses `upper` alone; a
// band needs all four lists, with two area vertices per bar as AddBand writes them.
void Overlay::Reserve(size_t bars, bool band)
{
    upper.reserve(bars);
    if (!band)
        return;
    middle.reserve(bars);
    lower.reserve(bars);
    area.reserve(2 * bars);
}

// Expects channels from 0 to 1 and truncates them to bytes: 0.5 becomes 127. The colour's own
// alpha is ignored; 32 of 255 leaves the fill about one eighth opaque, so what is behind it still
// shows.
pane::Rgba BandFillOf(const GLColor& c)
{
    return { uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 32 };
}

void DrawOverlayPiece(GLBatch& shapes, const Overlay& o, OverlayPart part)
{
    switch (part) {
    case OverlayPart::Area: pane::DrawStrip(shapes, o.area); break;
    case OverlayPart::Upper: pane::DrawLine(shapes, o.upper, o.colour); break;
    case OverlayPart::Middle: pane::DrawLine(shapes, o.middle, o.colour); break;
    case OverlayPart::Lower: pane::DrawLine(shapes, o.lower, o.colour); break;
    }
}

void DrawOverlays(GLBatch& shapes, const std::vector<Overlay>& overlays)
{
    EachOverlayPiece(overlays, [&](size_t k, OverlayPart part) { DrawOverlayPiece(shapes, overlays[k], part); });
}

namespace {

// Indexes into m_overlays. The first twelve must stay together, six averages and then six EMAs,
// because AverageSlot and EmaSlot calculate positions from Ma5 and Ema5. With
// Order::EachUnderItsEma those twelve names no longer tell the content: slot 1, named Ma10, then
// holds the 5-bar EMA.
enum OverlaySlot {
    Ma5, Ma10, Ma20, Ma60, Ma120, Ma240, Ema5, Ema10, Ema20, Ema60, Ema120, Ema240, Ema23, Boll1, Boll2, Keltner,
    MainForceCost, ForeignCost, CreditCost, FinancingCost, kOverlaySlots
};

constexpr int32_t kEventNamesText = 175;
constexpr int32_t kEventBadgesText = 177;
constexpr pane::Rgba kProfileColour { 138, 164, 234, 255 };
constexpr uint8_t kProfileFaintAlpha = 128;
// A price step thinner than this draws its level as a line.
constexpr float kThinLevel = 1.3f;
constexpr float kLevelBarShare = 0.8f;
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };

} // namespace

// `a` runs from 0 to 5 for periods 5, 10, 20, 60, 120 and 240. In the paired order averages take
// the even slots and EMAs the odd ones: for the 20-bar pair (a = 2) that is 4 and 5, otherwise 2
// and 8. Both functions must change together, or two overlays would share a slot.
size_t OverlaySet::AverageSlot(int32_t a) const
{
    return size_t(m_order == Order::EachUnderItsEma ? Ma5 + 2 * a : Ma5 + a);
}

size_t OverlaySet::EmaSlot(int32_t a) const
{
    return size_t(m_order == Order::EachUnderItsEma ? Ma5 + 2 * a + 1 : Ema5 + a);
}

OverlaySet::OverlaySet(const OverlaySwitches& on, Order order) : m_on(on), m_order(order), m_overlays(kOverlaySlots)
{
    Recolour();
}

// Empties the lists but keeps their capacity, so a set reused for the next frame need not allocate
// again. The slot order stays as constructed, and the colours are read anew in case the palette
// has changed.
void OverlaySet::Reset(const OverlaySwitches& on)
{
    m_on = on;
    for (Overlay& o : m_overlays) {
        o.upper.clear();
        o.middle.clear();
        o.lower.clear();
        o.area.clear();
    }
    Recolour();
}

void OverlaySet::Recolour()
{
    auto colour = [](size_t entry) { return pane::PaletteColour(entry); };
    // Relies on the palette holding six consecutive entries from kAverage5 and from kEma5, in the
    // same period order as the slots.
    for (int32_t i = 0; i < 6; ++i) {
        m_overlays[AverageSlot(i)].colour = colour(ChartPalette::kAverage5 + size_t(i));
        m_overlays[EmaSlot(i)].colour = colour(ChartPalette::kEma5 + size_t(i));
    }
    m_overlays[Ema23].colour = colour(ChartPalette::kEma23);
    m_overlays[Boll1].colour = m_overlays[Boll2].colour = colour(ChartPalette::kBollinger);
    m_overlays[Keltner].colour = colour(ChartPalette::kKeltner);
    // One fill serves all three bands, so the Keltner area has the Bollinger tint while its lines
    // keep their own colour.
    const pane::Rgba fill = BandFillOf(colour(ChartPalette::kBollinger));
    for (OverlaySlot band : { Boll1, Boll2, Keltner })
        m_overlays[band].fill = fill;
    m_overlays[MainForceCost].colour = colour(ChartPalette::kMainForceCost);
    m_overlays[ForeignCost].colour = colour(ChartPalette::kForeignCost);
    m_overlays[CreditCost].colour = colour(ChartPalette::kCreditCost);
    m_overlays[FinancingCost].colour = colour(ChartPalette::kFinancingCost);
}

void OverlaySet::Reserve(size_t bars)
{
    for (int32_t a = 0; a < 6; ++a) {
        if (a < 3 ? m_on.shortAverages : m_on.longAverages)
            m_overlays[AverageSlot(a)].Reserve(bars, false);
        if (a < 3 ? m_on.shortEmas : m_on.longEmas)
            m_overlays[EmaSlot(a)].Reserve(bars, false);
    }
    const struct {
        bool on;
        OverlaySlot slot;
        bool band;
    } others[] = { { m_on.ema23, Ema23, false },           { m_on.boll1, Boll1, true },
                   { m_on.boll2, Boll2, true },            { m_on.keltner, Keltner, true },
                   { m_on.mainForceCost, MainForceCost, false }, { m_on.foreignCost, ForeignCost, false },
                   { m_on.creditCost, CreditCost, false }, { m_on.financingCost, FinancingCost, false } };
    for (const auto& other : others)
        if (other.on)
            m_overlays[other.slot].Reserve(bars, other.band);
}

// Call once per bar, in order along the x axis, since each call extends the lines from their last
// point. The switches tested here are the same as in Reserve.
void OverlaySet::Add(const ChartBar& bar, float x, const PriceScale& scale)
{
    const float ma[6] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240 };
    const float ema[6] = { bar.ema5, bar.ema10, bar.ema20, bar.ema60, bar.ema120, bar.ema240 };
    for (int32_t a = 0; a < 6; ++a) {
        if (a < 3 ? m_on.shortAverages : m_on.longAverages)
            m_overlays[AverageSlot(a)].AddLine(x, scale, ma[a]);
        if (a < 3 ? m_on.shortEmas : m_on.longEmas)
            m_overlays[EmaSlot(a)].AddLine(x, scale, ema[a]);
    }
    if (m_on.ema23)
        m_overlays[Ema23].AddLine(x, scale, bar.ema23);
    // Both Bollinger bands start with the 1-deviation band.
    if (m_on.boll1 && bar.bollUpper1 > 0)
        m_overlays[Boll1].AddBand(x, scale, bar.bollUpper1, bar.bollLower1);
    if (m_on.boll2 && bar.bollUpper1 > 0)
        m_overlays[Boll2].AddBand(x, scale, bar.bollUpper2, bar.bollLower2);
    // The middle value serves only as the test that the channel exists for this bar; the line
    // drawn comes from AddBand's midpoint.
    if (m_on.keltner && bar.keltnerMiddle > 0)
        m_overlays[Keltner].AddBand(x, scale, bar.keltnerUpper, bar.keltnerLower);
    if (m_on.mainForceCost)
        m_overlays[MainForceCost].AddLine(x, scale, bar.screenValue6);
    if (m_on.foreignCost)
        m_overlays[ForeignCost].AddLine(x, scale, bar.costLine1);
    if (m_on.creditCost)
        m_overlays[CreditCost].AddLine(x, scale, bar.costLine2);
    if (m_on.financingCost)
        m_overlays[FinancingCost].AddLine(x, scale, bar.costLine3);
}

// Marks the bars that lie exactly 5, 10, 20, 60, 120 or 240 places from the end of the series:
// with 100 bars, index 95 is 5 back and belongs to the 5-bar average. The marker stands on the
// panel's bottom edge, centred on `cx`, in that average's colour.
void DrawDeductionMarkers(VisualComponent* panel, const VisualComponent* marker, const ChartBar& bar, size_t index,
                          size_t barCount, float cx, bool shortAverages, bool longAverages, pane::PaneClip& clip)
{
    static constexpr int kAverages[6] = { 5, 10, 20, 60, 120, 240 };
    if (!marker)
        return;
    // Called for every bar of the window: most are none of the six.
    const long back = long(barCount) - long(index);
    if (std::find(std::begin(kAverages), std::end(kAverages), back) == std::end(kAverages))
        return;
    const float ma[6] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240 };
    for (int a = 0; a < 6; ++a) {
        // Written as a negated comparison so that a NaN average is skipped along with 0 and
        // negative ones.
        if (!(a < 3 ? shortAverages : longAverages) || !(ma[a] > 0))
            continue;
        if (long(index) != DeductionIndex(barCount, kAverages[a]))
            continue;
        const int32_t w = marker->Width, h = marker->Height;
        const int32_t x = int32_t(cx - float(w / 2)), y = panel->Height - h;
        // Shapes still waiting in the batch must go out first, or they would later be painted over
        // this marker, which the canvas draws at once.
        clip.Shapes().Flush();
        panel->Canvas.Color = ChartPalette::Instance().Get(ChartPalette::kAverage5 + size_t(a));
        const auto* picture = dynamic_cast<const VCBitPanel*>(marker);
        if (picture && picture->Glyph.Bitmap) {
            panel->Canvas.MoveTo(x, y);
            panel->Canvas.DrawGlyphSized(w, h, &picture->Glyph, true);
            continue;
        }
        // Without a picture a triangle takes the marker's box: tip at the top centre, base on the
        // panel's bottom edge.
        const DisplayPoint points[3] = { { x + w / 2, y }, { x + w, y + h }, { x, y + h } };
        panel->Canvas.FillPolygon(points, 3);
    }
}

// The two text lists run in parallel, indexed by event code: one gives the caption, the other the
// number of the button to use. atoi turns a piece that is not a number into 0, which selects the
// first button. The button array is used again in Add, so it must outlive this object.
EventBadges::EventBadges(VCButton* const* badges, int32_t badgeCount, const std::vector<VCColor>& colours)
    : m_badges(badges)
    , m_badgeCount(badgeCount)
    , m_colours(colours)
    , m_names(StringSplitter(GetText(kEventNamesText), ',').Pieces())
{
    const StringSplitter numbers(GetText(kEventBadgesText), ',');
    for (const std::string& piece : numbers.Pieces())
        m_numbers.push_back(std::atoi(piece.c_str()));
}

// `alt` is 1 to stack badges upwards above the high and -1 to stack them downwards below the low.
// With top 10, badge height 20 and a high at 100, the first sits at 70 and the next at 50; with a
// low at 200 they sit at 230 and 250. The negated `alt` is returned, even if nothing was placed,
// so the next bar can use the other side.
int32_t EventBadges::Add(const ChartBar& bar, float x, int32_t top, float highY, float lowY, int32_t alt)
{
    const int32_t h0 = m_badgeCount > 0 && m_badges[0] ? m_badges[0]->Height : 0;
    const int32_t base = alt > 0 ? top + int32_t(highY - 2.0f * float(h0)) : top + int32_t(lowY + float(h0));
    int32_t k = 0;
    for (int32_t kind : bar.eventCodes) {
        // A code must have a name, a number and a colour. Skipped codes do not raise `k`, so they
        // leave no gap in the stack.
        if (kind < 0 || size_t(kind) >= m_names.size() || size_t(kind) >= m_numbers.size() ||
            size_t(kind) >= m_colours.size())
            continue;
        const int32_t number = m_numbers[size_t(kind)];
        if (number < 0 || number >= m_badgeCount || !m_badges[number])
            continue;
        VCButton* badge = m_badges[number];
        m_placed.push_back({ badge, kind, int32_t(x - float(badge->Width / 2)), base - k * alt * badge->Height });
        ++k;
    }
    return -alt;
}

void EventBadges::Draw()
{
    for (const Placed& placed : m_placed) {
        VCButton* badge = placed.badge;
        // One button serves many events, so its caption and tint have to be set right before each
        // drawing and not in Add.
        badge->Caption = m_names[size_t(placed.kind)];
        if (auto* picture = dynamic_cast<VCBitButton*>(badge)) {
            picture->Glyph.Tint = m_colours[size_t(placed.kind)];
            // Badges closer together than their width overlap one
            // another's captions: with their pictures beside the texts, all
            // of them still go out in a few calls.
            ShapeSurface* surface = picture->Glyph.Bitmap ? picture->Glyph.Bitmap->GetSurface() : nullptr;
            if (surface && CurrentDisplay)
                CurrentDisplay->ShareWithTexts(surface);
        }
        DrawControlPlaced(badge, placed.left, placed.top);
    }
    // The queue is used up by drawing; otherwise the next frame would repeat these badges at their
    // old places.
    m_placed.clear();
}

// `y` is the level's lower edge and the bar grows upwards from it: y 200 with height 10 covers 192
// to 200, leaving a gap to the next level. Each level goes into just one of the two lists, as a
// pair of line vertices or as a column.
void AppendProfileLevel(GLColoredList& lines, GLColoredList& bars, float left, float length, float y, float height,
                        bool highlighted)
{
    pane::Rgba c = kProfileColour;
    if (!highlighted)
        c.a = kProfileFaintAlpha;
    if (height < kThinLevel) {
        lines.push_back({ left, y, c.r, c.g, c.b, c.a });
        lines.push_back({ left + length, y, c.r, c.g, c.b, c.a });
    } else {
        pane::AppendColumn(bars, left, left + length, y - kLevelBarShare * height, y, c);
    }
}

void DrawProfile(GLBatch& shapes, const GLColoredList& lines, const GLColoredList& bars)
{
    if (!lines.empty())
        shapes.ColoredLines(lines, 1);
    if (!bars.empty())
        shapes.Triangles(bars);
}

void AppendGuideCandle(GLColoredList& list, const PriceScale& scale, float x, float slot, const ChartBar& bar)
{
    const float yO = scale.Y(bar.open), yC = scale.Y(bar.close);
    const pane::Rgba colour = pane::ChangeColour(bar.close, bar.open);
    const float top = bar.close > bar.open ? yC : yO;
    // An open and close on the same pixel would give a body without height, so it gets one pixel
    // and stays visible.
    const float height = yO == yC ? 1.0f : std::abs(yO - yC);
    pane::AppendColumn(list, x - slot / 2, x + slot / 2, top, top + height, colour);
    pane::AppendColumn(list, x - 0.5f, x + 0.5f, scale.Y(bar.high), scale.Y(bar.low), colour);
}

void DrawExtremeMark(VCLabel* mark, pane::PaneClip& clip, float left, float width, float centre, float y, float value,
                     bool high)
{
    if (!mark)
        return;
    const int32_t hM = mark->Height, half = mark->Width / 2;
    // Keeps the mark inside the plot: with width 300 and a mark 60 wide, the centre is held
    // between 30 and 270. `centre` counts from the plot's left edge, which is added only when
    // drawing.
    const float xm = std::min(std::max(centre, float(half)), width - float(half));
    const int32_t markTop = high ? int32_t(y - float(hM)) : int32_t(y);
    mark->Caption.clear();
    AppendFloatField(mark->Caption, value);
    pane::DrawLabelPlaced(mark, clip, int32_t(left + xm - float(half)), markTop);
    clip.Shapes().RectOutline(left + float(int32_t(xm - float(half))), float(markTop), float(mark->Width), float(hM),
                              1, high ? kHighFrame : kLowFrame);
}

void DrawCrosshair(const CrosshairLabels& labels, float left, float width, float top, float bottom, float x, float y,
                   int32_t dateTop, int32_t pointerX)
{
    GLBatch lines;
    const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
    lines.Line(x, top, x, bottom, 1, colour);
    lines.Line(left, y, left + width, y, 1, colour);
    // The lines go out before the labels are drawn, so the label boxes cover them.
    lines.Flush();
    const int32_t l = int32_t(left), w = int32_t(width);
    if (labels.xPanel) {
        int32_t xl = l + pointerX - labels.xPanel->Width / 2;
        // `pointerX` counts from the plot's left edge, unlike `x`. With left 0, width 400 and a
        // panel 80 wide, a pointer at 390 asks for 350 and gets 320. The left limit is applied
        // last, so it wins when the panel is wider than the plot.
        xl = std::max(l, std::min(xl, l + w - labels.xPanel->Width));
        DrawControlPlaced(labels.xPanel, xl, dateTop);
        if (labels.xLabel)
            DrawControlPlaced(labels.xLabel, xl, dateTop + labels.xPanel->Height - labels.xLabel->Height);
    }
    if (labels.yPanel) {
        const int32_t boxTop = int32_t(y - float(labels.yPanel->Height / 2));
        DrawControlPlaced(labels.yPanel, l + w, boxTop);
        DrawControlPlaced(labels.yLabel, l + w, boxTop);
    }
}

} // namespace candle
