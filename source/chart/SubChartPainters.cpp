/*
 * Paints five indicator panes under a bar chart: volume, KDJ, MACD, RSI and DMI. The Draw
 * functions at the end pack their arguments into a Frame with `kit` left true and hand it to the
 * Paint function of the same kind. A painter draws its grid and value labels first, returns early
 * if the range gives no scale, and then draws the indicator. All but volume record the bar loop's
 * shapes on a KeptShapes and replay them. When the key is the same as before, the loop is skipped
 * and the dates alone are worked out again.
 */
#include "chart/SubChartPainters.h"

#include "chart/KeptShapes.h"
#include "chart/PaneDrawing.h"
#include "chart/SubChartCore.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace pane {

namespace {

// In the indicator's own units; KeepZonedCurves turns both levels into pixel offsets for the range
// at hand.
constexpr float UpperLevel = 80;
constexpr float LowerLevel = 20;

// Shapes need this added to a bar's offset, while PeriodLabels takes the bare offset from the
// pane's edge.
float PaneX(const Frame& f)
{
    return float(f.pane->Left);
}

// The lower edge of the pane itself, which the MACD and DMI dividers reach even where the plot,
// `top` plus `height`, ends elsewhere.
float PaneBottom(const Frame& f)
{
    return float(f.pane->Top + f.pane->Height);
}

// A divider under the spacing rule; kit copies print the period under the pane.
void SpacedDivider(const Frame& f, DividerSpacing& spacing, DividerLines& dividers, const ChartBar& bar, float xo,
                   float y1, float y2, PeriodLabels& periods)
{
    // Step carries state from bar to bar, so it must see the drawn bars once each and in order.
    // SpacedPeriods makes the same calls and so lands on the same bars.
    if (!spacing.Step(f.pitch, bar.axisLabel))
        return;
    dividers.Add(PaneX(f) + xo, y1, y2);
    if (f.kit)
        periods.Add(xo, bar.axisLabel);
}

// DMI draws only the bars with a value above 0.
bool DmiDrawn(const ChartBar& bar)
{
    // The bar loop and SpacedPeriods must both use this test. If one of them counted other bars,
    // the dates would no longer stand under the kept dividers.
    return bar.plusDi > 0 || bar.minusDi > 0 || bar.adx > 0;
}

bool EveryBar(const ChartBar&)
{
    return true;
}

// The dates SpacedDivider prints over the bars the loop draws, for a frame
// whose dividers are kept.
void SpacedPeriods(const Frame& f, PeriodLabels& periods, bool (*drawn)(const ChartBar&) = EveryBar)
{
    // Starts afresh, like the bar loop that recorded the dividers, because the spacing depends on
    // every divider before it in the window.
    DividerSpacing spacing(f.dateLabel);
    for (int32_t i = 0; i < f.count; ++i) {
        const ChartBar& bar = (*f.bars)[int64_t(f.first) + i];
        // `drawn` is tested first so that a bar left out never reaches Step, just as the DMI loop
        // skips it before its divider.
        if (drawn(bar) && spacing.Step(f.pitch, bar.axisLabel))
            periods.Add((float(i) + 0.5f) * f.pitch, bar.axisLabel);
    }
}

// Record what DrawLine and DrawStrip draw: nothing of a line under two
// points or a strip under three.
void KeepLine(KeptShapes& kept, GLPointList& points, const GLColor& colour)
{
    // The points are handed over by move, so the caller must not count on the list afterwards.
    if (points.size() >= 2)
        kept.LineStrip(std::move(points), 1, colour);
}

template<size_t N>
void KeepStrips(KeptShapes& kept, const ZoneFill (&fills)[N])
{
    // RSI never advances the two fills of the third curve; the size test is what keeps an unfilled
    // strip from being recorded.
    for (const ZoneFill& fill : fills)
        if (fill.Vertices().size() >= 3)
            kept.Band(GLColoredList(fill.Vertices()));
}

// The bar loop of an oscillator with zones over 80 and under 20 (KDJ, RSI)
// on the range from `lo` spanning `range`, recorded on `kept`: `curves` (at
// most three) lines of the values `values` gives each bar, in the palette's
// colours from `firstColour`, each with its two zones, and the dividers. Kit
// copies space their dividers over the middle three fifths and print their
// dates; the screen's mark every period between `screenTop` and
// `screenBottom`.
template<typename Values>
void KeepZonedCurves(const Frame& f, KeptShapes& kept, float lo, float range, size_t curves, size_t firstColour,
                     float screenTop, float screenBottom, PeriodLabels& periods, Values values)
{
    // Sizes the lines, the fills and the value buffer alike, so `values` may write at most this
    // many floats.
    constexpr size_t kMostCurves = 3;
    curves = std::min(curves, kMostCurves);
    const float top = f.top;
    const float H = f.height;
    // Pixels below the plot's top: with `lo` 0, `range` 100 and H 200, a value of 80 lies at 40
    // and one of 20 at 160. A range of 0 would divide by zero, so the painters return before they
    // get here.
    auto off = [&](float u) { return (1 - (u - lo) / range) * H; };
    // A level outside the range gives an offset outside the plot: on a range of 30 to 70, 80 maps
    // to -0.25 H, above the top.
    const float l80 = off(UpperLevel);
    const float l20 = off(LowerLevel);
    // With `top` 100 and H 50, kit dividers run from 110 to 140.
    const float dividerTop = f.kit ? top + H / 5 : screenTop;
    const float dividerBottom = f.kit ? top + 4 * H / 5 : screenBottom;
    const float x0 = PaneX(f);
    GLPointList lines[kMostCurves];
    // The zones over 80, then those under 20, of each curve in turn.
    ZoneFill fills[2 * kMostCurves] = { { true, UpperLevel, RisingZone },   { true, UpperLevel, RisingZone },
                                        { true, UpperLevel, RisingZone },   { false, LowerLevel, FallingZone },
                                        { false, LowerLevel, FallingZone }, { false, LowerLevel, FallingZone } };
    DividerSpacing spacing(f.dateLabel);
    DividerLines dividers;
    for (int32_t i = 0; i < f.count; ++i) {
        const ChartBar& bar = (*f.bars)[int64_t(f.first) + i];
        const float xo = (float(i) + 0.5f) * f.pitch;
        const float x = x0 + xo;
        // Zeroed for each bar, as the callback fills just the entries of its own curves; RSI
        // leaves the third at 0, and the loop below does not read it.
        float v[kMostCurves] = {};
        values(bar, v);
        for (size_t s = 0; s < curves; ++s) {
            const float c = off(v[s]);
            lines[s].push_back({ x, top + c });
            // Both fills get every point, inside the zone or not, together with the level's
            // offset; what belongs to the zone is left to ZoneFill.
            fills[s].Advance(x0, top, xo, v[s], c, l80);
            // The lower zones start at kMostCurves and not at `curves`, so they stay in their own
            // half of `fills` when two curves are drawn.
            fills[kMostCurves + s].Advance(x0, top, xo, v[s], c, l20);
        }
        // SpacedDivider wants the offset within the pane and adds the left edge itself, whereas
        // dividers.Add takes the absolute x.
        if (f.kit)
            SpacedDivider(f, spacing, dividers, bar, xo, dividerTop, dividerBottom, periods);
        else if (!bar.axisLabel.empty())
            dividers.Add(x, dividerTop, dividerBottom);
    }
    // Dividers go in first, then fills, then lines, so that a replay in the recorded order leaves
    // the curves on top.
    dividers.Keep(kept);
    KeepStrips(kept, fills);
    for (size_t s = 0; s < curves; ++s)
        KeepLine(kept, lines[s], PaletteColour(firstColour + s));
}

// The shapes to record the frame's bar loop on: the frame's kept ones, keyed
// by what they all come from (the pane's place, the plot, the range, the
// window, the divider rule and spacing), the palette `colours` drawn with
// and each bar's `values`; or `made`, for this frame alone.
template<typename Values>
KeptShapes& KeptFor(const Frame& f, KeptShapes& made, std::initializer_list<size_t> colours, Values values)
{
    // `made` is a local of the painter, so the reference returned here must not outlive that call.
    if (!f.kept)
        return made;
    // The key has to be complete before the painter asks Same().
    std::vector<uint8_t>& key = f.kept->NewKey();
    // Whatever the bar loop reads must be in the key, or old shapes would be drawn after that
    // input changed. The date label's width is part of it because it sets the divider spacing; -1
    // stands for no label and differs from a label of width 0. The value label is left out, as
    // grid values are drawn on every frame.
    AppendKey(key, PaneX(f), PaneBottom(f), f.top, f.height, f.rangeTop, f.rangeBottom, f.first, f.count, f.pitch,
              f.kit, f.dateLabel ? f.dateLabel->Width : -1);
    // Keyed by the colour itself and not by the entry number, so a changed palette makes the lines
    // anew.
    for (const size_t entry : colours)
        AppendKey(key, PaletteColour(entry));
    // Reads each bar of the window on every frame. A painter whose loop starts using another bar
    // field must add it to its tuple as well.
    AppendKeyEach(key, size_t(f.count), [&](size_t i) { return values((*f.bars)[int64_t(f.first) + int64_t(i)]); });
    return *f.kept;
}

} // namespace

// Scales from 0 at the plot's bottom to `rangeTop` at its top. One pass gathers dividers, columns
// and averages in lists, and nothing but the grid is drawn before it ends.
void PaintVolume(const Frame& f, bool shortAverages, bool longAverages)
{
    PaneClip clip(f.pane);
    const float top = f.top;
    const float H = f.height;
    const float bottom = top + H;
    const float max = f.rangeTop;
    for (int k = 0; k < 3; ++k) {
        // Cut to whole pixels: with H 101 the three lines lie 0, 50 and 101 below the top, and for
        // a maximum of 900 they read 900, 450 and 0.
        const float y = top + float(int32_t(float(k) * H * 0.5f));
        GridLine(clip, f.pane, y);
        DrawLabelAt(f.valueLabel, FormatInt(int64_t(max - float(k) * max * 0.5f)), y, clip);
    }
    // Without a maximum there is no scale to put a column on.
    if (!(max > 0))
        return;
    const float x0 = PaneX(f);
    const float w = f.pitch;
    GLColoredList columns;
    GLPointList averages[6];
    DividerSpacing spacing(f.dateLabel);
    DividerLines dividers;
    PeriodLabels periods;
    for (int32_t i = 0; i < f.count; ++i) {
        const float c = (float(i) + 0.5f) * w;
        // A culled slot does not step the divider spacing either, so the spacing starts at the
        // first slot in view. With a pitch of 10, a slot is dropped once its centre is left of -5.
        if (f.Culled(c))
            continue;
        const int64_t j = int64_t(f.first) + i;
        const ChartBar& bar = (*f.bars)[j];
        Rgba colour = Unchanged;
        // Bar 0 of the series has no close before it and stays Unchanged. Otherwise the first
        // visible column is compared with the bar just left of the window, which is why the index
        // runs over the whole series.
        if (j > 0 && !(f.firstSlotUnchanged && i == 0)) {
            const float previous = (*f.bars)[j - 1].close;
            if (bar.close > previous)
                colour = Rising;
            else if (bar.close < previous)
                colour = Falling;
        }
        // Share counts are brought to thousands by integer division: 12999 shares count as 12 and
        // 999 as 0.
        const int32_t v = bar.volumeInShares ? bar.volume / 1000 : bar.volume;
        // With a maximum of 200, H 100 and a volume of 50, the column starts 75 below the top and
        // fills the lowest quarter.
        const float yTop = (max - float(v)) * H / max + top;
        // Three quarters of the pitch wide, which leaves a quarter of it free between neighbours.
        AppendColumn(columns, x0 + c - 0.375f * w, x0 + c + 0.375f * w, yTop, bottom, colour);
        // The order must match the palette entries from kAverage5 on, and the first three are the
        // ones `shortAverages` switches.
        const float values[6] = { bar.volMa5, bar.volMa10, bar.volMa20, bar.volMa60, bar.volMa120, bar.volMa240 };
        for (int a = 0; a < 6; ++a) {
            // An average of 0 or less adds no point, so its line begins at the first bar that has
            // one and runs straight across any bar without.
            if (!(a < 3 ? shortAverages : longAverages) || !(values[a] > 0))
                continue;
            averages[a].push_back({ x0 + c, (max - values[a]) * H / max + top });
        }
        SpacedDivider(f, spacing, dividers, bar, c, top, bottom, periods);
    }
    // Drawn from back to front: dividers, columns, then the averages, which would otherwise be
    // hidden behind the columns.
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(columns);
    for (int a = 0; a < 6; ++a)
        DrawLine(clip.Shapes(), averages[a], PaletteColour(ChartPalette::kAverage5 + size_t(a)));
    periods.Draw(f.dateLabel, f.pane, clip);
}

// The grid is drawn on every frame; the dividers, zones and the three curves go through the kept
// shapes.
void PaintKdj(const Frame& f)
{
    PaneClip clip(f.pane);
    const float top = f.top;
    const float H = f.height;
    const float max = f.rangeTop;
    const float min = f.rangeBottom;
    const float range = max - min;
    // Quarter lines without the top and bottom edges: a range of 0 to 100 is labelled 75, 50 and
    // 25.
    for (int i = 1; i <= 3; ++i) {
        const float y = top + float(int32_t(float(i) * H * 0.25f));
        GridLine(clip, f.pane, y);
        DrawLabelAt(f.valueLabel, Format("%.02f", double(float(i) * (range * -0.25f) + max)), y, clip);
    }
    // A flat range still shows its grid and values, but the curves divide by `range`.
    if (max == min)
        return;
    // The dividers, zones and lines come from these alone (the zone colours
    // and the divider grey are constants): kept while they stay.
    KeptShapes made;
    // J is not in the tuple because it follows from K and D. Of the period label only its being
    // empty counts, as the text is printed anew on each frame.
    KeptShapes& kept = KeptFor(
        f, made, { ChartPalette::kKdK, ChartPalette::kKdK + 1, ChartPalette::kKdK + 2 },
        [](const ChartBar& bar) { return std::make_tuple(bar.k, bar.d, bar.axisLabel.empty()); });
    PeriodLabels periods;
    // The kept shapes hold the dividers but not their dates, so a kit copy has to collect the
    // dates again here.
    if (kept.Same()) {
        if (f.kit)
            SpacedPeriods(f, periods);
    } else {
        // The screen's dividers run between whole fifths of the pane.
        KeepZonedCurves(f, kept, min, range, 3, ChartPalette::kKdK, top + float(int32_t(H) / 5),
                        top + float((4 * int32_t(H)) / 5), periods, [](const ChartBar& bar, float* v) {
                            v[0] = bar.k;
                            v[1] = bar.d;
                            // J can leave the span of K and D: K 70 and D 60 give 210 - 120 = 90,
                            // which lies in the upper zone although neither of the others does.
                            v[2] = 3 * bar.k - (bar.d + bar.d);
                        });
    }
    // Needed on both paths: after the bar loop it draws what was just recorded, otherwise what an
    // earlier frame left.
    kept.Replay(clip.Shapes());
    periods.Draw(f.dateLabel, f.pane, clip);
}

// The top and bottom values are drawn first, then the zero line, whose place depends on how the
// range is split between the two signs.
void PaintMacd(const Frame& f)
{
    PaneClip clip(f.pane);
    const float top = f.top;
    const float H = f.height;
    const float hi = f.rangeTop;
    const float lo = f.rangeBottom;
    const float range = hi - lo;
    GridLine(clip, f.pane, top);
    DrawLabelAt(f.valueLabel, Format("%.02f", hi), top, clip);
    GridLine(clip, f.pane, top + H);
    DrawLabelAt(f.valueLabel, Format("%.02f", lo), top + H, clip);
    if (hi == lo)
        return;
    // With `hi` 3, `lo` -1 and H 200 the zero line lies 150 below the top. If the range is wholly
    // on one side of zero, the line falls outside the plot.
    const float zeroOffset = hi * H / range;
    const float y0 = top + zeroOffset;
    GridLine(clip, f.pane, y0);
    DrawLabelAt(f.valueLabel, "0", y0, clip);
    // The dividers, columns and lines come from these alone (the column
    // colours and the divider grey are constants): kept while they stay.
    KeptShapes made;
    // The DIF line needs no entry of its own, being drawn from the signal and the oscillator.
    KeptShapes& kept =
        KeptFor(f, made, { ChartPalette::kMacdSignal, ChartPalette::kMacdDif }, [](const ChartBar& bar) {
            return std::make_tuple(bar.macdOsc, bar.macdSignal, bar.axisLabel.empty());
        });
    PeriodLabels periods;
    if (kept.Same()) {
        if (f.kit)
            SpacedPeriods(f, periods);
    } else {
        // The pixels between the zero line and the plot's bottom, 50 in the example of `hi` 3,
        // `lo` -1 and H 200.
        const float belowOffset = (0 - lo) * H / range;
        auto y = [&](float u) { return top + (hi - u) * H / range; };
        const float x0 = PaneX(f);
        GLColoredList columns;
        GLPointList signal;
        GLPointList dif;
        DividerSpacing spacing(f.dateLabel);
        DividerLines dividers;
        for (int32_t i = 0; i < f.count; ++i) {
            const ChartBar& bar = (*f.bars)[int64_t(f.first) + i];
            const float xo = (float(i) + 0.5f) * f.pitch;
            const float x = x0 + xo;
            const float v = bar.macdOsc;
            // A column stands only on the side of the zero line the range has.
            float h = 0;
            float T = 0;
            Rgba colour = Unchanged;
            // Testing `hi` and `lo` as well keeps the divisions below from meeting 0. With `hi` 3,
            // `lo` -1 and H 200, an oscillator of 1.5 gives a column 75 high that ends on the zero
            // line, and one of -0.5 gives a column 25 high that hangs from it.
            if (v > 0 && hi > 0) {
                colour = Rising;
                h = std::trunc(zeroOffset * v / hi);
                T = top + std::trunc(zeroOffset - h);
            } else if (v < 0 && lo < 0) {
                colour = Falling;
                h = std::trunc(belowOffset * v / lo);
                T = top + std::trunc(zeroOffset);
            }
            // The height was cut to whole pixels, so a column of less than one pixel is 0 here and
            // is left out.
            if (h > 0)
                AppendColumn(columns, x - 0.375f * f.pitch, x + 0.375f * f.pitch, T, T + h, colour);
            signal.push_back({ x, y(bar.macdSignal) });
            // The oscillator is the DIF less the signal, so adding the signal gives the DIF back.
            dif.push_back({ x, y(bar.macdSignal + v) });
            // Every bar steps the spacing, with or without a column, which matches the default
            // filter of SpacedPeriods.
            SpacedDivider(f, spacing, dividers, bar, xo, top, PaneBottom(f), periods);
        }
        dividers.Keep(kept);
        if (!columns.empty())
            kept.Triangles(std::move(columns));
        KeepLine(kept, signal, PaletteColour(ChartPalette::kMacdSignal));
        KeepLine(kept, dif, PaletteColour(ChartPalette::kMacdDif));
    }
    kept.Replay(clip.Shapes());
    periods.Draw(f.dateLabel, f.pane, clip);
}

// Two fifth lines come first, since they are drawn for a flat range too; the middle line waits
// until the range is known to have a height.
void PaintRsi(const Frame& f)
{
    PaneClip clip(f.pane);
    const float top = f.top;
    const float H = f.height;
    const float hi = f.rangeTop;
    const float lo = f.rangeBottom;
    const float range = hi - lo;
    float fifths[2];
    for (int n = 0; n < 2; ++n) {
        // One and four fifths down: a range of 0 to 100 is labelled 80 and 20.
        const int k = n == 0 ? 1 : 4;
        fifths[n] = top + float(int32_t(float(k) * H / 5));
        GridLine(clip, f.pane, fifths[n]);
        DrawLabelAt(f.valueLabel, Format("%.02f", double(float(k) * (range / -5) + hi)), fifths[n], clip);
    }
    if (hi == lo)
        return;
    // With H 101 a kit copy puts the middle at 50.5 and the screen's copy at the whole pixel 50.
    const float middle = f.kit ? top + 0.5f * H : top + float(int32_t(H) / 2);
    GridLine(clip, f.pane, middle);
    DrawLabelAt(f.valueLabel, Format("%.02f", double(0.5f * range + lo)), middle, clip);
    // The dividers, zones and lines come from these alone (the zone colours
    // and the divider grey are constants): kept while they stay.
    KeptShapes made;
    KeptShapes& kept =
        KeptFor(f, made, { ChartPalette::kRsiShort, ChartPalette::kRsiLong }, [](const ChartBar& bar) {
            return std::make_tuple(bar.rsiShort, bar.rsiLong, bar.axisLabel.empty());
        });
    PeriodLabels periods;
    if (kept.Same()) {
        if (f.kit)
            SpacedPeriods(f, periods);
    } else {
        // The screen's dividers run exactly between the two fifth lines drawn above; a kit copy
        // ignores these two arguments.
        KeepZonedCurves(f, kept, lo, range, 2, ChartPalette::kRsiShort, fifths[0], fifths[1], periods,
                        [](const ChartBar& bar, float* v) {
                            v[0] = bar.rsiShort;
                            v[1] = bar.rsiLong;
                        });
    }
    kept.Replay(clip.Shapes());
    periods.Draw(f.dateLabel, f.pane, clip);
}

// Differs from the other kept painters in that bars can be left out, so the loop and the date pass
// must agree on DmiDrawn.
void PaintDmi(const Frame& f)
{
    PaneClip clip(f.pane);
    const float top = f.top;
    const float H = f.height;
    const float hi = f.rangeTop;
    const float lo = f.rangeBottom;
    const float range = hi - lo;
    if (f.kit) {
        const float values[3] = { hi, 0.5f * range + lo, lo };
        for (int i = 0; i < 3; ++i) {
            const float y = top + float(int32_t(float(i) * H / 2));
            GridLine(clip, f.pane, y);
            DrawLabelAt(f.valueLabel, Format("%.02f", values[i]), y, clip);
        }
    } else {
        GridLine(clip, f.pane, top);
        DrawLabelAt(f.valueLabel, Format("%.02f", hi), top, clip);
        GridLine(clip, f.pane, top + H);
        DrawLabelAt(f.valueLabel, Format("%.02f", lo), top + H, clip);
        // On a flat range the middle line would carry the same value as the other two; the
        // screen's copy leaves it out, while a kit copy still draws all three.
        if (hi != lo) {
            const float y = top + float(int32_t(H) / 2);
            GridLine(clip, f.pane, y);
            DrawLabelAt(f.valueLabel, Format("%.02f", double(0.5f * range + lo)), y, clip);
        }
    }
    if (hi == lo)
        return;
    // The dividers and lines come from these alone (the divider grey is a
    // constant): kept while they stay.
    KeptShapes made;
    KeptShapes& kept = KeptFor(
        f, made, { ChartPalette::kPlusDi, ChartPalette::kPlusDi + 1, ChartPalette::kPlusDi + 2 },
        [](const ChartBar& bar) { return std::make_tuple(bar.plusDi, bar.minusDi, bar.adx, bar.axisLabel.empty()); });
    PeriodLabels periods;
    // The date pass gets DmiDrawn here because the recorded loop stepped its spacing over the
    // drawn bars alone.
    if (kept.Same()) {
        if (f.kit)
            SpacedPeriods(f, periods, DmiDrawn);
    } else {
        auto y = [&](float u) { return top + (1 - (u - lo) / range) * H; };
        const float x0 = PaneX(f);
        GLPointList lines[3];
        DividerSpacing spacing(f.dateLabel);
        DividerLines dividers;
        for (int32_t i = 0; i < f.count; ++i) {
            const ChartBar& bar = (*f.bars)[int64_t(f.first) + i];
            // A bar left out makes no gap: each line runs straight from the drawn bar before it to
            // the next one.
            if (!DmiDrawn(bar))
                continue;
            const float xo = (float(i) + 0.5f) * f.pitch;
            const float x = x0 + xo;
            // The order of the three lines must match the palette entries that follow kPlusDi.
            lines[0].push_back({ x, y(bar.plusDi) });
            lines[1].push_back({ x, y(bar.minusDi) });
            lines[2].push_back({ x, y(bar.adx) });
            SpacedDivider(f, spacing, dividers, bar, xo, top, PaneBottom(f), periods);
        }
        dividers.Keep(kept);
        for (int s = 0; s < 3; ++s)
            KeepLine(kept, lines[s], PaletteColour(ChartPalette::kPlusDi + size_t(s)));
    }
    kept.Replay(clip.Shapes());
    periods.Draw(f.dateLabel, f.pane, clip);
}

} // namespace pane

namespace {

// Leaves the remaining fields at their defaults: kit rules, no culling, and no kept shapes, so
// each call runs its bar loop.
pane::Frame KitFrame(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const pane::BarView& bars,
                     int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                     float pitch)
{
    pane::Frame f;
    f.pane = pane;
    f.valueLabel = valueLabel;
    f.dateLabel = dateLabel;
    // Only the address is stored, so the view must live until the painter returns; the Draw
    // functions hold it in a local for that.
    f.bars = &bars;
    f.first = first;
    f.count = count;
    f.top = top;
    f.height = height;
    f.rangeTop = rangeTop;
    f.rangeBottom = rangeBottom;
    f.pitch = pitch;
    return f;
}

} // namespace

void DrawVolumePane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                    int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                    float pitch, bool shortAverages, bool longAverages)
{
    // The view points into `bars` without copying, so the vector must not grow or be replaced
    // while the pane is painted.
    const pane::BarView view(bars);
    pane::PaintVolume(
        KitFrame(pane, valueLabel, dateLabel, view, first, count, top, height, rangeTop, rangeBottom, pitch),
        shortAverages, longAverages);
}

void DrawKdjPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom, float pitch)
{
    const pane::BarView view(bars);
    pane::PaintKdj(
        KitFrame(pane, valueLabel, dateLabel, view, first, count, top, height, rangeTop, rangeBottom, pitch));
}

void DrawMacdPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                  int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom,
                  float pitch)
{
    const pane::BarView view(bars);
    pane::PaintMacd(
        KitFrame(pane, valueLabel, dateLabel, view, first, count, top, height, rangeTop, rangeBottom, pitch));
}

// With equal bounds the pane shows the two fifth lines and their values but no middle line and no
// curves.
void DrawRsiPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom, float pitch)
{
    const pane::BarView view(bars);
    pane::PaintRsi(
        KitFrame(pane, valueLabel, dateLabel, view, first, count, top, height, rangeTop, rangeBottom, pitch));
}

void DrawDmiPane(VisualComponent* pane, VCLabel* valueLabel, VCLabel* dateLabel, const std::vector<ChartBar>& bars,
                 int32_t first, int32_t count, float top, float height, float rangeTop, float rangeBottom, float pitch)
{
    const pane::BarView view(bars);
    pane::PaintDmi(
        KitFrame(pane, valueLabel, dateLabel, view, first, count, top, height, rangeTop, rangeBottom, pitch));
}
