/*
 * Keeps the vertices of a window of candles and overlays and rebuilds them when their inputs
 * change. Update writes the inputs into a byte key and compares it, then the bars' values, with
 * those of the last build; on a difference it builds the lists anew. Renumber then lists the draw
 * calls under a new owner number, which tells the batch that the old picture no longer stands.
 * SetProfile and SetPoints renumber in the same way when their lists differ, and MakeCall replays
 * a call by its index.
 */
#include "chart/KeptCandles.h"

#include "chart/KeptShapes.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cstring>

namespace candle {

namespace {

// The values of a bar that its candle and price overlays are drawn from.
constexpr size_t kBarValues = 28;

// A bar value that AppendCandle or the overlays start to draw from must be added here and counted
// in kBarValues; otherwise SameBars misses its changes and the old picture stays.
void BarValues(const ChartBar& bar, float* v)
{
    const float values[kBarValues] = {
        bar.open,         bar.high,       bar.low,        bar.close,        bar.ma5,           bar.ma10,
        bar.ma20,         bar.ma60,       bar.ma120,      bar.ma240,        bar.ema5,          bar.ema10,
        bar.ema20,        bar.ema60,      bar.ema120,     bar.ema240,       bar.ema23,         bar.bollUpper1,
        bar.bollLower1,   bar.bollUpper2, bar.bollLower2, bar.keltnerUpper, bar.keltnerMiddle, bar.keltnerLower,
        bar.screenValue6, bar.costLine1,  bar.costLine2,  bar.costLine3,
    };
    std::memcpy(v, values, sizeof values);
}

bool SameColour(const GLColor& a, const GLColor& b)
{
    // By bytes, 0 and -0 differ, which costs no more than a needless renumbering.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Byte for byte (lists of plain points or vertices).
template<typename T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b)
{
    // The size test comes first so that memcmp stays within both lists; an empty vector's data()
    // may be null, which memcmp must not be given.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

} // namespace

// Calls hold indexes into the overlay list, so this must run after whatever changes that list. The
// colours are copied here for Update to compare with.
void KeptCandles::Renumber()
{
    m_owner = NewOwner();
    m_calls.clear();
    // These four get a call even when their list is empty; MakeCall then draws nothing. Their
    // overlay index and piece are fillers it does not read.
    for (Part part : { Part::ProfileLines, Part::ProfileBars, Part::Candles, Part::Points })
        m_calls.push_back({ part, 0, OverlayPart::Area });
    const std::vector<Overlay>& overlays = m_overlays.Overlays();
    EachOverlayPiece(overlays, [&](size_t k, OverlayPart piece) { m_calls.push_back({ Part::Overlay, k, piece }); });
    m_colours.clear();
    for (const Overlay& o : overlays)
        m_colours.push_back(o.colour);
}

void KeptCandles::SetProfile(const GLColoredList& lines, const GLColoredList& bars)
{
    if (SameList(lines, m_profileLines) && SameList(bars, m_profileBars))
        return;
    m_profileLines = lines;
    m_profileBars = bars;
    Renumber();
}

void KeptCandles::SetPoints(const GLPointList& points, float size, const GLColor& colour)
{
    if (size == m_pointSize && SameColour(colour, m_pointColour) && SameList(points, m_points))
        return;
    m_points = points;
    m_pointSize = size;
    m_pointColour = colour;
    Renumber();
}

void KeptCandles::MakeCall(GLBatch& shapes, uint32_t call) const
{
    const Call& c = m_calls[call];
    switch (c.part) {
    // As DrawProfile draws them.
    case Part::ProfileLines:
        if (!m_profileLines.empty())
            shapes.ColoredLines(m_profileLines, 1);
        break;
    case Part::ProfileBars:
        if (!m_profileBars.empty())
            shapes.Triangles(m_profileBars);
        break;
    case Part::Candles:
        if (!m_candles.empty())
            shapes.Triangles(m_candles);
        break;
    case Part::Points:
        if (!m_points.empty())
            shapes.Points(m_points, m_pointSize, m_pointColour);
        break;
    case Part::Overlay: DrawOverlayPiece(shapes, m_overlays.Overlays()[c.overlay], c.piece); break;
    }
}

bool KeptCandles::Update(const std::vector<ChartBar>& bars, const CandleWindow& window, const PriceScale& scale,
                         const OverlaySwitches& on)
{
    CandleWindow cut = window;
    // first is cut before count, as the unsigned subtraction would wrap otherwise. With 100 bars,
    // first 90 and count 20 become 90 and 10; first 120 becomes 100 with count 0.
    cut.first = std::min(cut.first, bars.size());
    cut.count = std::min(cut.count, bars.size() - cut.first);
    // Must come before the colours are compared below.
    m_overlays.Recolour();
    // A colour changed in place draws the overlays anew.
    const std::vector<Overlay>& overlays = m_overlays.Overlays();
    // A differing size settles it, and keeps the loop from indexing past m_colours.
    bool recoloured = overlays.size() != m_colours.size();
    for (size_t k = 0; k < overlays.size() && !recoloured; ++k)
        recoloured = !SameColour(overlays[k].colour, m_colours[k]);
    MakeHead(m_nextHead, cut, scale, on);
    // The key goes first: it is the cheaper test, and it holds the window that SameBars walks.
    if (m_built && m_nextHead == m_head && SameBars(bars, cut)) {
        // The vertices still stand, so new numbers are enough. The result is false even so: it
        // tells of a rebuild, not of an unchanged picture.
        if (recoloured)
            Renumber();
        return false;
    }
    // Swapped rather than copied, so both buffers keep their room for the next frames.
    m_head.swap(m_nextHead);
    // Taken from the same cut window that Build draws, so the next frame compares against what is
    // on display.
    m_values.resize(cut.count * kBarValues);
    for (size_t i = 0; i < cut.count; ++i)
        BarValues(bars[cut.first + i], m_values.data() + i * kBarValues);
    Build(bars, cut, scale, on);
    m_built = true;
    Renumber();
    return true;
}

// Whatever else Build comes to depend on, apart from the bar values, must be appended here, or a
// change in it leaves the old lists standing.
void KeptCandles::MakeHead(std::vector<uint8_t>& head, const CandleWindow& window, const PriceScale& scale,
                           const OverlaySwitches& on)
{
    head.clear();
    pane::AppendKey(head, window.first, window.count, window.left, window.width, window.slot, window.slack,
                    window.bodyShare, scale.top, scale.height, scale.priceTop, scale.priceBottom);
    pane::AppendKey(head, on.shortAverages, on.longAverages, on.shortEmas, on.longEmas, on.ema23, on.boll1, on.boll2,
                    on.keltner, on.mainForceCost, on.foreignCost, on.creditCost, on.financingCost);
    // The band's fill is part of the key, so a new Bollinger palette colour that alters it leads
    // to a rebuild and not just a renumbering.
    const pane::Rgba fill = BandFillOf(pane::PaletteColour(ChartPalette::kBollinger));
    pane::AppendKey(head, fill.r, fill.g, fill.b, fill.a);
}

// Expects a window already cut to the bars, since it indexes them unchecked. Slots that do not
// show are compared as well.
bool KeptCandles::SameBars(const std::vector<ChartBar>& bars, const CandleWindow& window) const
{
    // Compared as bytes: a value that is not a number is then the same as itself.
    if (m_values.size() != window.count * kBarValues)
        return false;
    const float* kept = m_values.data();
    for (size_t i = 0; i < window.count; ++i, kept += kBarValues) {
        float v[kBarValues];
        BarValues(bars[window.first + i], v);
        if (std::memcmp(kept, v, sizeof v) != 0)
            return false;
    }
    return true;
}

void KeptCandles::Build(const std::vector<ChartBar>& bars, const CandleWindow& window, const PriceScale& scale,
                        const OverlaySwitches& on)
{
    m_candles.clear();
    m_candles.reserve(window.count * 12);
    m_overlays.Reset(on);
    m_overlays.Reserve(window.count);
    const float w = window.slot;
    for (size_t i = 0; i < window.count; ++i) {
        // c is measured from the window's left edge, as SlotVisible is given it, and x is on
        // screen. With left 100 and slots of 8, slot 2 has c = 20 and x = 120.
        const float c = (float(i) + 0.5f) * w, x = window.left + c;
        if (!SlotVisible(c, w, window.width, window.slack))
            continue;
        const ChartBar& bar = bars[window.first + i];
        AppendCandle(m_candles, scale, x, w, window.bodyShare, bar);
        m_overlays.Add(bar, x, scale);
    }
}

} // namespace candle
