/*
 * Turns bar values into vertex lists in screen coordinates for three kinds of plot: oscillator
 * lines with zone fills, a two-colour signal line with a fading strip, and boxes between closes.
 * Each builder checks the value range first, then walks the window's slots from left to right and
 * centres each bar in its slot. Nothing is kept between calls. The slot order matters, because the
 * strips, the segments and the month-line spacing build on the bars before.
 */
#include "screens/pleninduction/PlenInductionGeometry.h"

#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include <algorithm>
#include <cmath>

namespace plen {

namespace {

constexpr float kPlenBoxShare = 0.375f;
constexpr float kPlenFadeAlpha = 127;

pane::Rgba PlenBreakoutColour(int32_t flag)
{
    return flag > 0 ? pane::Rising : flag < 0 ? pane::Falling : pane::Unchanged;
}

void PlenPush(GLColoredList& list, float x, float y, pane::Rgba c, uint8_t alpha)
{
    list.push_back({ x, y, c.r, c.g, c.b, alpha });
}

// A box between rows a and b, one pixel high where they meet.
void PlenBox(GLColoredList& list, float cx, float halfWidth, float a, float b, pane::Rgba colour)
{
    const float top = std::min(a, b);
    const float height = a == b ? 1.0f : std::fabs(a - b);
    pane::AppendColumn(list, cx - halfWidth, cx + halfWidth, top, top + height, colour);
}

} // namespace

OscillatorGeometry BuildOscillator(bool rsi, const PlotFrame& f, int32_t count, const BarAt& bar, MonthMarks marks,
                                   const VCLabel* dateLabel)
{
    OscillatorGeometry g;
    const size_t series = rsi ? 2 : 3;
    g.lines.resize(series);
    // The overbought fills come first and the oversold ones follow, so line s owns fills[s] and
    // fills[series + s]; for RSI that is 0 and 2, then 1 and 3.
    for (size_t s = 0; s < series; ++s)
        g.fills.emplace_back(true, kOverbought, pane::RisingZone);
    for (size_t s = 0; s < series; ++s)
        g.fills.emplace_back(false, kOversold, pane::FallingZone);
    const float range = f.max - f.min;
    if (!(range != 0) || !std::isfinite(range))
        return g;
    // Gives rows from the plot's top, without y0, which is added as points are stored: on a scale
    // of 0 to 100 with a height of 200, the value 80 lands at 40 and 20 at 160.
    auto map = [&](float v) { return (1 - (v - f.min) / range) * f.height; };
    const float l80 = map(kOverbought), l20 = map(kOversold);
    pane::DividerSpacing spacing(dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const ChartBar* b = bar(i);
        if (!b)
            continue;
        const float xo = (float(i) + 0.5f) * f.barWidth;
        // J can leave the 0 to 100 scale, as K 90 and D 60 give 150, and it is not clamped here.
        // RSI uses only the first two entries.
        const float v[3] = { rsi ? b->rsiShort : b->k, rsi ? b->rsiLong : b->d, 3 * b->k - 2 * b->d };
        for (size_t s = 0; s < series; ++s) {
            const float o = map(v[s]);
            g.lines[s].push_back({ f.x + xo, f.y0 + o });
            g.fills[s].Advance(f.x, f.y0, xo, v[s], o, l80);
            g.fills[series + s].Advance(f.x, f.y0, xo, v[s], o, l20);
        }
        if (marks == MonthMarks::Every ? !b->axisLabel.empty()
                                       : marks == MonthMarks::Spaced && spacing.Step(f.barWidth, b->axisLabel))
            g.monthX.push_back(f.x + xo);
    }
    return g;
}

SignalGeometry BuildSignalLine(const PlotFrame& f, const std::vector<PlenInductionBar>& bars, int32_t first,
                               int32_t count, const VCLabel* dateLabel)
{
    SignalGeometry g;
    const float range = f.max - f.min;
    const float h = f.height;
    // The fade divides by the middle: a plot without height has none.
    if (!(h > 0) || !(range != 0) || !std::isfinite(range))
        return g;
    const float mid = 0.5f * h, lower = h - mid;
    float px = 0, py = mid;
    bool started = false;
    pane::DividerSpacing spacing(dateLabel);
    auto alpha = [](float a) { return uint8_t(std::clamp(std::trunc(a), 0.0f, 255.0f)); };
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = first + i;
        if (at < 0 || at >= int32_t(bars.size()))
            continue;
        const float v = bars[size_t(at)].signalData;
        if (!std::isfinite(v))
            continue;
        const float x = (float(i) + 0.5f) * f.barWidth;
        const float y = (f.max - v) * h / range;
        // The first finite value only sets the starting point: a segment takes two, and a month
        // line needs a later bar.
        if (!started) {
            started = true;
            px = x;
            py = y;
            continue;
        }
        const float d1 = py - mid, d2 = y - mid;
        // The colour follows the value's sign but the split follows the plot's middle row; the two
        // match on a scale that is symmetric about zero.
        const bool up = v > 0;
        const pane::Rgba side = up ? pane::Rising : pane::Falling;
        const pane::Rgba other = up ? pane::Falling : pane::Rising;
        if (d1 * d2 >= 0) {
            // A value of exactly zero takes the colour of the side the line comes from, and is
            // unchanged only if the previous point was on the middle too.
            const pane::Rgba c = v > 0 ? pane::Rising
                                 : v < 0 ? pane::Falling
                                 : d1 > 0 ? pane::Falling
                                 : d1 < 0 ? pane::Rising
                                          : pane::Unchanged;
            PlenPush(g.segments, f.x + px, f.y0 + py, c, c.a);
            PlenPush(g.segments, f.x + x, f.y0 + y, c, c.a);
        } else {
            // The rows lie strictly on opposite sides here, so y - py is not zero. From (10, 40)
            // to (20, 120) with the middle at 100, the crossing is at x 17.5.
            const float xc = (x - px) * (mid - py) / (y - py) + px;
            PlenPush(g.segments, f.x + px, f.y0 + py, other, other.a);
            PlenPush(g.segments, f.x + xc, f.y0 + mid, other, other.a);
            PlenPush(g.segments, f.x + xc, f.y0 + mid, side, side.a);
            PlenPush(g.segments, f.x + x, f.y0 + y, side, side.a);
            // Two invisible vertices at the crossing close the strip to a point, so the colours
            // change there without a visible blend.
            PlenPush(g.fill, f.x + xc, f.y0 + mid, other, 0);
            PlenPush(g.fill, f.x + xc, f.y0 + mid, side, 0);
        }
        PlenPush(g.fill, f.x + x, f.y0 + y, side,
                 alpha(up ? kPlenFadeAlpha * (mid - y) / mid : kPlenFadeAlpha * (y - mid) / lower));
        PlenPush(g.fill, f.x + x, f.y0 + mid, side, 0);
        if (spacing.Step(f.barWidth, bars[size_t(at)].axisLabel))
            g.monthX.push_back(f.x + x);
        px = x;
        py = y;
    }
    return g;
}

BoxGeometry BuildCloseBoxes(const PlotFrame& f, const std::vector<PlenInductionBar>& bars, int32_t first,
                            int32_t count, float boundWidth, const VCLabel* dateLabel)
{
    BoxGeometry g;
    const float range = f.max - f.min;
    if (!(range > 0) || !std::isfinite(range))
        return g;
    auto Y = [&](float p) { return f.y0 + (f.max - p) * f.height / range; };
    const float half = kPlenBoxShare * f.barWidth;
    pane::DividerSpacing spacing(dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = first + i;
        const float cx = (float(i) + 0.5f) * f.barWidth;
        if (n <= 0 || n >= int32_t(bars.size()) || cx + f.barWidth / 2 < 0 || cx - f.barWidth / 2 > boundWidth)
            continue;
        const PlenInductionBar& b = bars[size_t(n)];
        const PlenInductionBar& p = bars[size_t(n - 1)];
        const float x = f.x + cx;
        PlenBox(g.boxes, x, half, Y(b.close), Y(p.close), PlenBreakoutColour(b.breakout));
        if (n >= 2) {
            const float before = bars[size_t(n - 2)].close;
            // A turn counts only when the close passes the one two bars back. Closes of 100, 95
            // and 103 with breakouts -1 then 1 draw a box from 95 to 103, then the earlier fall
            // from 100 to 95 over its lower part.
            const bool upTurn = b.breakout > 0 && p.breakout < 0 && b.close > before;
            const bool downTurn = b.breakout < 0 && p.breakout > 0 && before > b.close;
            if (upTurn || downTurn)
                PlenBox(g.boxes, x, half, Y(p.close), Y(before), p.breakout > 0 ? pane::Rising : pane::Falling);
        }
        if (spacing.Step(f.barWidth, b.axisLabel))
            g.monthX.push_back(x);
    }
    return g;
}

} // namespace plen
